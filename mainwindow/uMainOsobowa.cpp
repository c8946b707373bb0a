// The record commands of the fuel cards and the persons: the two registers whose key the user types
// (IDKARTY, NREW). Both keys must be unique, Edit may change them, and after a write the list is located
// by the typed key.

#include "mainwindow/uMain.h"

#include "core/uDataBase.h"
#include "editors/uKPaliwowe.h"
#include "editors/uOsobowa.h"
#include "mainwindow/uRecordColumns.h"
#include "platform/ui/DBLookupComboBox.h"
#include "platform/ui/MaskedDateEdit.h"

#include <QLineEdit>

namespace {

const QString FuelCardTaken = QStringLiteral("Istnieje już karta paliwowa o podanym ID");
const QString PersonTaken = QStringLiteral("Istnieje już osoba o podanym numerze ewidencyjnym");

template <class Dialog> struct TtextColumn {
    const char* Column;
    QLineEdit* Dialog::*Field;
};

const TtextColumn<TfKPaliwowe> FuelCardTexts[] = {
    {"IDKARTY", &TfKPaliwowe::fIDKARTY}, {"NAZWA", &TfKPaliwowe::fNAZWA}, {"STACJA", &TfKPaliwowe::fSTACJA},
    {"PIN", &TfKPaliwowe::fPIN},         {"WWW", &TfKPaliwowe::fWWW},     {"EMAIL", &TfKPaliwowe::fEMAIL},
    {"UWAGI", &TfKPaliwowe::fUWAGI}};

const TtextColumn<TfOsobowa> PersonTexts[] = {
    {"NREW", &TfOsobowa::fNREW},       {"NAZWISKO", &TfOsobowa::fNAZWISKO}, {"IMIE", &TfOsobowa::fIMIE},
    {"ADRES", &TfOsobowa::fADRES},     {"NUMER", &TfOsobowa::fNUMER},       {"KOD", &TfOsobowa::fKOD},
    {"MIASTO", &TfOsobowa::fMIASTO},   {"KRAJ", &TfOsobowa::fKRAJ},         {"TELEFON", &TfOsobowa::fTELEFON},
    {"KONTAKT", &TfOsobowa::fKONTAKT}, {"UWAGI", &TfOsobowa::fUWAGI}};

// The stored values, never the lists' display texts (the PIN shows as "****", a surname with the name).
template <class Dialog, std::size_t N>
void ShowTexts(Dialog& Form, const TtextColumn<Dialog> (&Texts)[N], engine::Query& List) {
    for (const auto& text : Texts)
        (Form.*text.Field)->setText(List.fieldByName(QString::fromLatin1(text.Column)).asString());
}

template <class Dialog, std::size_t N> void ClearTexts(Dialog& Form, const TtextColumn<Dialog> (&Texts)[N]) {
    for (const auto& text : Texts)
        (Form.*text.Field)->clear();
}

template <class Dialog, std::size_t N>
void SetTexts(TwriteStatement& Statement, const Dialog& Form, const TtextColumn<Dialog> (&Texts)[N]) {
    for (const auto& text : Texts)
        Statement.SetText(QString::fromLatin1(text.Column), (Form.*text.Field)->text());
}

void FillFuelCardStatement(TwriteStatement& Statement) {
    const TfKPaliwowe& dialog = *fKPaliwowe;
    SetTexts(Statement, dialog, FuelCardTexts);
    SetTextKeyColumn(Statement, QStringLiteral("IDKIEROWCY"), *dialog.fIDKIEROWCY);
    SetKeyColumn(Statement, QStringLiteral("IDPOJAZD"), *dialog.fNRREJ, 0);
    SetDateColumn(Statement, QStringLiteral("TERMIN"), *dialog.fTERMIN);
}

void FillPersonStatement(TwriteStatement& Statement) {
    SetTexts(Statement, *fOsobowa, PersonTexts);
}

QString TypedFuelCard() {
    return fKPaliwowe->fIDKARTY->text();
}

QString TypedPerson() {
    return fOsobowa->fNREW->text();
}

bool FuelCardExists(const QString& Id) {
    return myDataBase->RecordExistsText(Id, QStringLiteral("kpaliwowe"), QStringLiteral("IDKARTY"));
}

bool PersonExists(const QString& Nrew) {
    return myDataBase->RecordExistsText(Nrew, QStringLiteral("osobowa"), QStringLiteral("NREW"));
}

} // namespace

// --- fuel cards

void TfMain::LoadFuelCardDialog() {
    myDataBase->RefreshRegistrationLookup();
    myDataBase->RefreshDriverLookup();
    engine::Query& list = myDataBase->DBFKpaliwowe;
    TfKPaliwowe& dialog = *fKPaliwowe;
    const TeditorBase::TfillScope filling(dialog);
    ShowTexts(dialog, FuelCardTexts, list);
    dialog.fIDKIEROWCY->setKeyValue(list.fieldByName(QStringLiteral("IDKIEROWCY")).asString());
    dialog.fNRREJ->setKeyValue(list.fieldByName(QStringLiteral("IDPOJAZD")).value());
    ShowDate(*dialog.fTERMIN, list.fieldByName(QStringLiteral("TERMIN")));
}

void TfMain::AddFuelCard() {
    if (TakeAddMode().Copy) {
        LoadFuelCardDialog();
    } else {
        myDataBase->RefreshRegistrationLookup();
        myDataBase->RefreshDriverLookup();
        TfKPaliwowe& dialog = *fKPaliwowe;
        const TeditorBase::TfillScope filling(dialog);
        ClearTexts(dialog, FuelCardTexts);
        dialog.fTERMIN->clear();
        dialog.fNRREJ->setKeyValue(QString());
        dialog.fIDKIEROWCY->setKeyValue(QString());
    }
    if (!ShowRecordDialog(
            *fKPaliwowe, [] { return FuelCardExists(TypedFuelCard()); }, FuelCardTaken))
        return;
    const QString id = TypedFuelCard();
    WriteRecord(myDataBase->DBFInsertKPaliwowe, FillFuelCardStatement, 93, [id](qint64) {
        myDataBase->OpenFuelCardList();
        myDataBase->LocateFuelCard(id);
    });
}

void TfMain::EditFuelCard() {
    LoadFuelCardDialog();
    const QString oldId = myDataBase->DBFKpaliwowe.fieldByName(QStringLiteral("IDKARTY")).asString();
    const auto taken = [oldId] {
        const QString typed = TypedFuelCard();
        return typed != oldId && FuelCardExists(typed);
    };
    if (!ShowRecordDialog(*fKPaliwowe, taken, FuelCardTaken))
        return;
    const QString id = TypedFuelCard();
    WriteRecord(
        myDataBase->DBFUpdateKPaliwowe,
        [oldId](TwriteStatement& Statement) {
            FillFuelCardStatement(Statement);
            Statement.SetKeyText(QStringLiteral("IDKARTY"), oldId);
        },
        97,
        [id](qint64) {
            myDataBase->OpenFuelCardList();
            myDataBase->LocateFuelCard(id);
        });
}

// --- persons

void TfMain::LoadPersonDialog() {
    const TeditorBase::TfillScope filling(*fOsobowa);
    ShowTexts(*fOsobowa, PersonTexts, myDataBase->DBFosobowa);
}

void TfMain::AddPerson() {
    if (TakeAddMode().Copy) {
        LoadPersonDialog();
    } else {
        const TeditorBase::TfillScope filling(*fOsobowa);
        ClearTexts(*fOsobowa, PersonTexts);
    }
    if (!ShowRecordDialog(
            *fOsobowa, [] { return PersonExists(TypedPerson()); }, PersonTaken))
        return;
    const QString nrew = TypedPerson();
    WriteRecord(myDataBase->DBFInsertOsobowa, FillPersonStatement, 9, [nrew](qint64) {
        myDataBase->OpenPersonList();
        myDataBase->LocatePerson(nrew);
    });
}

// Other tables keep referring to a re-keyed person by the old number.
void TfMain::EditPerson() {
    LoadPersonDialog();
    const QString oldNrew = myDataBase->DBFosobowa.fieldByName(QStringLiteral("NREW")).asString();
    const auto taken = [oldNrew] {
        const QString typed = TypedPerson();
        return typed != oldNrew && PersonExists(typed);
    };
    if (!ShowRecordDialog(*fOsobowa, taken, PersonTaken))
        return;
    const QString nrew = TypedPerson();
    WriteRecord(
        myDataBase->DBFUpdateOsobowa,
        [oldNrew](TwriteStatement& Statement) {
            FillPersonStatement(Statement);
            Statement.SetKeyText(QStringLiteral("NREW"), oldNrew);
        },
        15,
        [nrew](qint64) {
            myDataBase->OpenPersonList();
            myDataBase->LocatePerson(nrew);
        });
}
