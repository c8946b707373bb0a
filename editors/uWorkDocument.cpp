/*
 * Holds what the editors of work documents have in common: number, period, person, vehicle,
 * contractor, kind of work, route and description. The constructor takes the wording that differs
 * from a Ttexts and creates the shared fields, but binds nothing itself. DocumentBindings returns
 * the bindings of these fields, so that a derived editor can add its own columns before binding
 * them to its table. CheckDocument tests the shared fields in a fixed order and ends at the first
 * refusal.
 */
#include "editors/uWorkDocument.h"

#include "core/uDataBase.h"
#include "core/uDefinicje.h"
#include "editors/uOdleglosci.h"
#include "platform/ui/DBLookupComboBox.h"
#include "platform/ui/MaskedDateEdit.h"
#include "platform/ui/SpeedButton.h"

#include <QComboBox>
#include <QLineEdit>

namespace {

// Turns a pointer to a member such as &TmyDataBase::DSKiero into the address of that list in the
// current database. Without a database it gives null in place of reading through a null pointer.
engine::DataSource* lookupList(engine::DataSource TmyDataBase::*List) {
    return myDataBase ? &(myDataBase->*List) : nullptr;
}

} // namespace

// The message for a missing number is kept, because CheckDocument needs it long after the
// constructor is done.
TworkDocumentEditor::TworkDocumentEditor(const Ttexts& Texts)
    : TeditorBase(Texts.Name, Texts.Caption, Texts.Header), FNumberMissing(Texts.NumberMissing) {
    fNRDOKUMENTU = AddText(QStringLiteral("fNRDOKUMENTU"), Texts.NumberLabel);
    if (!Texts.NumberHint.isEmpty())
        fNRDOKUMENTU->setToolTip(Texts.NumberHint);
    fDATAOD =
        AddDate(QStringLiteral("fDATAOD"), QStringLiteral("DTPDATAOD"), QStringLiteral("Data od"), true);
    fDATAOD->setToolTip(Texts.DateFromHint);
    fDATADO =
        AddDate(QStringLiteral("fDATADO"), QStringLiteral("DTPDATADO"), QStringLiteral("Data do"), true);
    fDATADO->setToolTip(Texts.DateToHint);
    fNREW = AddLookup(QStringLiteral("fNREW"), QStringLiteral("Pracownik"), lookupList(&TmyDataBase::DSKiero),
                      QStringLiteral("NREW"), QStringLiteral("NAZWISKO"));
    fNREW->setToolTip(Texts.PersonHint);
    SpeedButton1 = AddClearButton(fNREW, QStringLiteral("SpeedButton1"),
                                  QStringLiteral("Nie wskazuj żadnego pracownika"), 0);
    fIDPOJAZDU =
        AddLookup(QStringLiteral("fIDPOJAZDU"), QStringLiteral("Wskaż pojazd"),
                  lookupList(&TmyDataBase::DSnrrej), QStringLiteral("IDPOJAZD"), QStringLiteral("NRREJ"));
    SpeedButton3 = AddClearButton(fIDPOJAZDU, QStringLiteral("SpeedButton3"),
                                  QStringLiteral("Nie wskazuj żadnego pojazdu"), 0);
    fKONTRAHENT = AddDictionaryCombo(QStringLiteral("fKONTRAHENT"), QStringLiteral("Kontrahent"), 100);
    fKONTRAHENT->setToolTip(Texts.ContractorHint);
    // The contractors come from myDataBase at the time the callback runs, not when the form is
    // built.
    goToSlownik3 = AddDictionaryButton(
        fKONTRAHENT, QStringLiteral("goToSlownik3"), QStringLiteral("KONTR"),
        [this] { myDataBase->FillContractorCombo(fKONTRAHENT); }, TdictionaryGate::Always);
    // The contractor is text without a key, so the button empties the edit text where the lookups
    // are given a key.
    SpeedButton5 = AddClearButton(fKONTRAHENT, QStringLiteral("SpeedButton5"),
                                  QStringLiteral("Nie wskazuj żadnego kontrahenta"),
                                  [this] { fKONTRAHENT->setEditText(QString()); });
    fRODZAJPRAC =
        AddLookup(QStringLiteral("fRODZAJPRAC"), QStringLiteral("Rodzaj pracy"),
                  lookupList(&TmyDataBase::DSRodzajPrac), QStringLiteral("KOD"), QStringLiteral("OPIS"));
    fRODZAJPRAC->setToolTip(QStringLiteral("Rodzaj pracy wykonywanej przez pojazd"));
    // Refreshes the shared list of work kinds in myDataBase; the callback does not touch the
    // lookup box.
    goToSlownik1 = AddDictionaryButton(
        fRODZAJPRAC, QStringLiteral("goToSlownik1"), QStringLiteral("RPRAC"),
        [] { myDataBase->RefreshWorkKindLookup(); }, TdictionaryGate::Always);
    SpeedButton2 = AddClearButton(fRODZAJPRAC, QStringLiteral("SpeedButton2"),
                                  QStringLiteral("Nie wskazuj żadnego rodzaju"), 0);
    fTRASA = AddDictionaryCombo(QStringLiteral("fTRASA"), QStringLiteral("Trasa"), 100);
    // The button and reloadTRASA both name the dictionary TRASY; they have to stay the same, or
    // the combo would show other entries than the ones just edited.
    goToSlownik2 = AddDictionaryButton(
        fTRASA, QStringLiteral("goToSlownik2"), QStringLiteral("TRASY"), [this] { reloadTRASA(); },
        TdictionaryGate::Always);
    TabelaOdleglosci = AddDistanceTableButton(fTRASA, PickRouteFromDistanceTable);
    fOPIS = AddText(QStringLiteral("fOPIS"), QStringLiteral("Opis"));
    fOPIS->setToolTip(Texts.DescriptionHint);
    // The document number is the form's first field, the same one whose selection FormShow clears.
    FirstField = fNRDOKUMENTU;
}

void TworkDocumentEditor::FormShow() {
    // The base has to run first, so that a selection made while showing is gone afterwards.
    TeditorBase::FormShow();
    fNRDOKUMENTU->deselect();
}

void TworkDocumentEditor::reloadTRASA() {
    ReloadDictionaryCombo(fTRASA, QStringLiteral("TRASY"));
}

// The controls have to exist when this is called, since the bindings take the pointers as they are
// at that moment. For the vehicle and the kind of work, the key 0 means that none is chosen, which
// is also what their clear buttons are given.
Tbindings TworkDocumentEditor::DocumentBindings() const {
    using K = TbindingKind;
    return {{.Column = QStringLiteral("NRDOKUMENTU"), .Kind = K::Text, .Control = fNRDOKUMENTU},
            {.Column = QStringLiteral("DATAOD"), .Kind = K::Date, .Control = fDATAOD},
            {.Column = QStringLiteral("DATADO"), .Kind = K::Date, .Control = fDATADO},
            {.Column = QStringLiteral("IDPOJAZDU"), .Kind = K::Key, .Control = fIDPOJAZDU, .None = 0},
            {.Column = QStringLiteral("RODZAJPRAC"), .Kind = K::Key, .Control = fRODZAJPRAC, .None = 0},
            {.Column = QStringLiteral("TRASA"), .Kind = K::DictionaryText, .Control = fTRASA},
            {.Column = QStringLiteral("NREW"), .Kind = K::TextKey, .Control = fNREW},
            {.Column = QStringLiteral("KONTRAHENT"), .Kind = K::DictionaryText, .Control = fKONTRAHENT},
            {.Column = QStringLiteral("OPIS"), .Kind = K::Text, .Control = fOPIS}};
}

// Checks the number, the vehicle, each date and then the order of the dates. Only an empty number
// is refused; a text of three blanks gets past this first test.
bool TworkDocumentEditor::CheckDocument() {
    // A number of blanks is a number.
    if (fNRDOKUMENTU->text().isEmpty())
        return Refuse(FNumberMissing, fNRDOKUMENTU);
    // The dates are compared only once both have passed their own check. A one-day document is
    // accepted: 20240501 to 20240501 passes, but 20240502 to 20240501 is refused with the "from"
    // date as the field to correct.
    return CheckLookup(fIDPOJAZDU, QStringLiteral("Nie wskazano pojazdu. Popraw pole")) &&
           CheckRequiredDate(fDATAOD, QStringLiteral("Niepoprawny format daty od. Popraw pole")) &&
           CheckRequiredDate(fDATADO, QStringLiteral("Niepoprawny format daty do. Popraw pole")) &&
           (DateTextToInt(fDATADO->text(), true) >= DateTextToInt(fDATAOD->text(), true) ||
            Refuse(QStringLiteral("Data od większa niż data do. Popraw pola"), fDATAOD));
}
