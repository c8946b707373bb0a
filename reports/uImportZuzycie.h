#pragma once

#include "reports/uImportWindow.h"

// Refuellings from a CSV sheet into one of the three fuel logs, each row into the liquid-fuel or the LPG
// table of its own kind.
class TfImportZuzycie : public TfImportWindow {
    Q_OBJECT
public:
    TfImportZuzycie();

    QComboBox* rodzajPaliwa;
    QComboBox* pominSumuj;

    TfuelImportKind Kind() const { return kind_; }

protected:
    TfImportZuzycie(TfuelImportKind kind, const QString& name, const QString& caption, const QString& header);
    void AddOptions(QHBoxLayout* options) override;
    QStringList FieldLabels() const override;
    QStringList FixedChoices(int Field) const override;
    std::unique_ptr<TcsvImport> MakeImport() override;
    void ApplyOptions(TcsvImport& import) override;
    void ResetOptions() override;

private:
    TfuelImportKind kind_;
};

class TfImportZuzycieKm : public TfImportZuzycie {
    Q_OBJECT
public:
    TfImportZuzycieKm();
};

class TfImportZuzycieMth : public TfImportZuzycie {
    Q_OBJECT
public:
    TfImportZuzycieMth();
};

extern TfImportZuzycie* fImportZuzycie;
extern TfImportZuzycieKm* fImportZuzycieKm;
extern TfImportZuzycieMth* fImportZuzycieMth;
