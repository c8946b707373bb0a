/*
 * Declares the cost variant of the shared import window: two symbol combos, created before the
 * form is built, whose texts the overrides pass to TcostImport.
 */
#pragma once

#include "reports/uImportWindow.h"

// Cost documents from a CSV sheet into koszty.DB.
class TfImportKoszty : public TfImportWindow {
    Q_OBJECT
public:
    TfImportKoszty();

    QComboBox* symbolVAT;
    QComboBox* symbolISFUEL;

protected:
    void AddOptions(QHBoxLayout* options) override;
    QStringList FieldLabels() const override;
    std::unique_ptr<TcsvImport> MakeImport() override;
    void ApplyOptions(TcsvImport& import) override;
    void ResetOptions() override;
};

extern TfImportKoszty* fImportKoszty;
