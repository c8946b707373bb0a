#pragma once

#include "editors/uEditorBase.h"

// What a settlement and a work order share: a document number, the period of the work, the person, the
// vehicle, the contractor, the kind of work, the route and a description, with the same lookups, clear
// buttons, dictionary buttons and Save checks. Each dialog adds its own texts and what it has more.
class TworkDocumentEditor : public TeditorBase {
    Q_OBJECT
public:
    QLineEdit* fNRDOKUMENTU;
    ui::MaskedDateEdit* fDATAOD;
    ui::MaskedDateEdit* fDATADO;
    ui::DBLookupComboBox* fNREW;
    ui::SpeedButton* SpeedButton1; // no person
    ui::DBLookupComboBox* fIDPOJAZDU;
    ui::SpeedButton* SpeedButton3; // no vehicle
    QComboBox* fKONTRAHENT;
    ui::SpeedButton* goToSlownik3;
    ui::SpeedButton* SpeedButton5; // no contractor
    ui::DBLookupComboBox* fRODZAJPRAC;
    ui::SpeedButton* goToSlownik1;
    ui::SpeedButton* SpeedButton2; // no kind of work
    QComboBox* fTRASA;
    ui::SpeedButton* goToSlownik2;
    ui::SpeedButton* TabelaOdleglosci;
    QLineEdit* fOPIS;

    // Accepted := False; the number focused, its text not selected; the pickers from their fields.
    void FormShow() override;
    // The routes of the dictionary; the typed text stays.
    void reloadTRASA();

protected:
    // The texts in which the two dialogs differ.
    struct Ttexts {
        QString Name, Caption, Header, NumberLabel, NumberHint, DateFromHint, DateToHint, PersonHint,
            ContractorHint, DescriptionHint, NumberMissing;
    };
    explicit TworkDocumentEditor(const Ttexts& Texts);

    // The checks from the number to the period, in their order.
    bool CheckDocument();
    // The columns both tables share and their controls, for the binding list.
    Tbindings DocumentBindings() const;

private:
    QString FNumberMissing;
};
