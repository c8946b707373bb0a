#pragma once

#include "editors/uEditorBase.h"

// One observed fuel price of cenypaliw.DB: the day, the kind of fuel, where it was seen and the gross price
// of one litre.
class TfCenyPaliw : public TeditorBase {
    Q_OBJECT
public:
    TfCenyPaliw();

    ui::MaskedDateEdit* fDATA;
    ui::DBLookupComboBox* fRODZAJPALIWA;
    ui::SpeedButton* goToSlownik1;
    QComboBox* fMIEJSCE;
    ui::SpeedButton* goToSlownik2;
    ui::NumberEdit* fBRUTTO;

    // The date field takes the focus with its text not selected.
    void FormShow() override;
    // The filling stations; the typed text stays.
    void reloadMIEJSCE();

protected:
    bool SaveChecks() override;
};

extern TfCenyPaliw* fCenyPaliw;
