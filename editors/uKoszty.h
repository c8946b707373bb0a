#pragma once

#include "editors/uEditorBase.h"

#include <QStringList>

// One cost document of koszty.DB: what was bought, for which vehicle, when, the net, VAT and gross
// amounts, how it was paid, on which fuel or road card, for which cost centre and driver. The bottom row
// asks for the same data to be added to a second register after the cost is saved (the follow-on
// choice), which the main window carries out.
class TfKoszty : public TeditorBase {
    Q_OBJECT
public:
    TfKoszty();

    // Follow-on targets, the items of dodajDo.
    enum TfollowOn { ToRepairs, ToFuelLog, ToTyres, ToFuelLogKm, ToFuelLogMth };

    ui::MaskedDateEdit* fDATA;
    ui::DBLookupComboBox* fNRREJ;
    ui::DBLookupComboBox* fIDDROGOWA;
    ui::SpeedButton* SpeedButton7; // no road card
    QComboBox* fRODZWYD;
    ui::SpeedButton* OpenSlowniki1;
    QLineEdit* fNAZWATOWAR;
    ui::NumberEdit* fWARTNETTO;
    ui::DBLookupComboBox* stawkaVAT;
    ui::NumberEdit* fWARTVAT;
    ui::NumberEdit* fWARTBRUTTO;
    QCheckBox* fCZYVAT;
    ui::DBLookupComboBox* fIDKARTY;
    ui::SpeedButton* SpeedButton2; // no fuel card
    QCheckBox* fISFUEL;
    ui::NumberEdit* fFUEL;
    ui::DBLookupComboBox* fCK;
    ui::SpeedButton* OpenSlowniki2;
    ui::SpeedButton* SpeedButton5; // no cost centre
    ui::DBLookupComboBox* fIDKIEROWCY;
    ui::SpeedButton* SpeedButton3; // no driver
    QLabel* LDokument;
    ui::MaskedDateEdit* fDATAWYSTAW;
    QLineEdit* fNRDOKUMENT;
    ui::DBLookupComboBox* fRODZAJPLAT;
    ui::SpeedButton* SpeedButton1; // no payment kind
    ui::NumberEdit* fLICZNIK;
    QLineEdit* fUWAGI;

    // The follow-on choice.
    QCheckBox* dodaj;
    QComboBox* dodajDo;
    QLabel* rPaliwaLabel;
    QComboBox* rPaliwaCombo;

    TamountChain* Amounts;

    // UZUP1 of each cost kind, in the order of fRODZWYD's items.
    QStringList VatMarks;

    void FormShow() override;
    // Reloads the cost kinds and their VAT marks; the typed text stays.
    void reloadRODZWYD();
    // The fuel kind is asked for only when a fuel log is the follow-on target.
    void dodajDoChange();

protected:
    bool SaveChecks() override;
    bool eventFilter(QObject* Watched, QEvent* Event) override;

private:
    void fRODZWYDChange(int Index);
    void fFUELChange();
};

extern TfKoszty* fKoszty;
