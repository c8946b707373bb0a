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
#include <functional>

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

// What the add and edit steps of a register with a typed key need to know of it.
struct TtypedKeyRegister {
    TeditorBase* Dialog;
    QLineEdit* Key;
    QString Table;
    QString Column;
    QString TakenMessage;
    engine::Query* List;
    TwriteStatement* Insert;
    TwriteStatement* Update;
    void (*Fill)(TwriteStatement&);
    void (TmyDataBase::*Open)();
    void (TmyDataBase::*Locate)(const QString&);
};

TtypedKeyRegister FuelCards() {
    return {fKPaliwowe,
            fKPaliwowe->fIDKARTY,
            QStringLiteral("kpaliwowe"),
            QStringLiteral("IDKARTY"),
            FuelCardTaken,
            &myDataBase->DBFKpaliwowe,
            &myDataBase->DBFInsertKPaliwowe,
            &myDataBase->DBFUpdateKPaliwowe,
            FillFuelCardStatement,
            &TmyDataBase::OpenFuelCardList,
            &TmyDataBase::LocateFuelCard};
}

TtypedKeyRegister Persons() {
    return {fOsobowa,
            fOsobowa->fNREW,
            QStringLiteral("osobowa"),
            QStringLiteral("NREW"),
            PersonTaken,
            &myDataBase->DBFosobowa,
            &myDataBase->DBFInsertOsobowa,
            &myDataBase->DBFUpdateOsobowa,
            FillPersonStatement,
            &TmyDataBase::OpenPersonList,
            &TmyDataBase::LocatePerson};
}

bool KeyExists(const TtypedKeyRegister& Register, const QString& Key) {
    return myDataBase->RecordExistsText(Key, Register.Table, Register.Column);
}

// After a write the list is found by the typed key: no key is read back.
std::function<void(qint64)> ReopenAt(const TtypedKeyRegister& Register) {
    return [Register, key = Register.Key->text()](qint64) {
        (myDataBase->*Register.Open)();
        (myDataBase->*Register.Locate)(key);
    };
}

// The filled dialog until it is cancelled or holds a free key; then the insert.
void AddRecord(TfMain& Main, const TtypedKeyRegister& Register, int Code) {
    if (!Main.ShowRecordDialog(
            *Register.Dialog, [&Register] { return KeyExists(Register, Register.Key->text()); },
            Register.TakenMessage))
        return;
    Main.WriteRecord(*Register.Insert, Register.Fill, Code, ReopenAt(Register));
}

// The same for the current row, whose own key never clashes; the update writes the typed key into the
// row found by the old one.
void EditRecord(TfMain& Main, const TtypedKeyRegister& Register, int Code) {
    const QString oldKey = Register.List->fieldByName(Register.Column).asString();
    const auto taken = [&Register, oldKey] {
        const QString typed = Register.Key->text();
        return typed != oldKey && KeyExists(Register, typed);
    };
    if (!Main.ShowRecordDialog(*Register.Dialog, taken, Register.TakenMessage))
        return;
    Main.WriteRecord(
        *Register.Update,
        [&Register, oldKey](TwriteStatement& Statement) {
            Register.Fill(Statement);
            Statement.SetKeyText(Register.Column, oldKey);
        },
        Code, ReopenAt(Register));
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
    AddRecord(*this, FuelCards(), 93);
}

void TfMain::EditFuelCard() {
    LoadFuelCardDialog();
    EditRecord(*this, FuelCards(), 97);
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
    AddRecord(*this, Persons(), 9);
}

// Other tables keep referring to a re-keyed person by the old number.
void TfMain::EditPerson() {
    LoadPersonDialog();
    EditRecord(*this, Persons(), 15);
}
