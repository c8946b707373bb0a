#pragma once

#include "editors/uEditorBase.h"

// One item of the small warehouse magazyn.DB (a part or a supply): its name, the quantity in stock, the
// quantity at which the stock check reminds, and a remark.
class TfMagazyn : public TeditorBase {
    Q_OBJECT
public:
    TfMagazyn();

    QLineEdit* fCZESC;
    ui::NumberEdit* fILOSC;
    ui::NumberEdit* fPRZYPOMNIJ;
    QLineEdit* fUWAGI;

protected:
    bool SaveChecks() override;
};

extern TfMagazyn* fMagazyn;
