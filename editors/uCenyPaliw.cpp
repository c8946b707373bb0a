/*
 * Builds the editing form for one fuel price and ties its inputs to the columns of cenypaliw. The
 * constructor creates each control through TeditorBase and hands them to BindColumns at the end,
 * since the binding list takes the finished pointers. The two dictionary buttons each carry a
 * dictionary code and a callback that refreshes the input beside them.
 */
#include "editors/uCenyPaliw.h"

#include "core/uDataBase.h"
#include "platform/ui/DBLookupComboBox.h"
#include "platform/ui/MaskedDateEdit.h"
#include "platform/ui/NumberEdit.h"

#include <QComboBox>

TfCenyPaliw* fCenyPaliw = nullptr;

TfCenyPaliw::TfCenyPaliw()
    : TeditorBase(QStringLiteral("fCenyPaliw"), QStringLiteral("Edytuj informacje o cenie wskazanego paliwa"),
                  QStringLiteral("Edytuj informacje o cenie wskazanego paliwa")) {
    fDATA = AddDate(QStringLiteral("fDATA"), QStringLiteral("DTPDATA"), QStringLiteral("Data"), true);
    fDATA->setToolTip(QStringLiteral("Data z kiedy pochodzi cena paliwa"));
    // Without a data module the lookup gets a null source in place of an address taken through a
    // null pointer.
    fRODZAJPALIWA = AddLookup(QStringLiteral("fRODZAJPALIWA"), QStringLiteral("Rodzaj paliwa"),
                              myDataBase ? &myDataBase->DSRodzajPaliwa : nullptr, QStringLiteral("KOD"),
                              QStringLiteral("OPIS"));
    // The callback reads the global myDataBase when it runs, not when the form is built.
    goToSlownik1 = AddDictionaryButton(
        fRODZAJPALIWA, QStringLiteral("goToSlownik1"), QStringLiteral("RDPAL"),
        [] { myDataBase->RefreshFuelKindLookup(); }, TdictionaryGate::Always);
    fMIEJSCE = AddDictionaryCombo(QStringLiteral("fMIEJSCE"), QStringLiteral("Miejsce"), 100);
    fMIEJSCE->setToolTip(QStringLiteral("Miejsce skąd pochodzi cena paliwa"));
    goToSlownik2 = AddDictionaryButton(
        fMIEJSCE, QStringLiteral("goToSlownik2"), QStringLiteral("PMIEJ"), [this] { reloadMIEJSCE(); },
        TdictionaryGate::Always);
    fBRUTTO = AddNumber(QStringLiteral("fBRUTTO"), QStringLiteral("Cena brutto za 1 litr"),
                        TnumberFormat::Money, 18);
    fBRUTTO->setToolTip(QStringLiteral("Cena brutto 1 litra paliwa"));
    BindColumns(
        QStringLiteral("cenypaliw"),
        {{.Column = QStringLiteral("DATA"), .Kind = TbindingKind::Date, .Control = fDATA},
         {.Column = QStringLiteral("RODZAJPALIWA"),
          .Kind = TbindingKind::Key,
          .Control = fRODZAJPALIWA,
          .None = 0},
         {.Column = QStringLiteral("BRUTTO"), .Kind = TbindingKind::Number, .Control = fBRUTTO},
         {.Column = QStringLiteral("MIEJSCE"), .Kind = TbindingKind::DictionaryText, .Control = fMIEJSCE}});
}

void TfCenyPaliw::FormShow() {
    TeditorBase::FormShow();
    // Has to follow the base class's FormShow, so that a selection made there is removed.
    fDATA->deselect();
}

void TfCenyPaliw::reloadMIEJSCE() {
    ReloadDictionaryCombo(fMIEJSCE, QStringLiteral("PMIEJ"));
}

// The price is normalised even if a check then refuses the record. The checks stop at the first
// failure, so the user sees one message at a time, the fuel kind before the date.
bool TfCenyPaliw::SaveChecks() {
    NormalizeNumber(fBRUTTO, true);
    return CheckLookup(fRODZAJPALIWA, QStringLiteral("Nie wskazano rodzaju paliwa. Popraw pole")) &&
           CheckRequiredDate(fDATA, QStringLiteral("Niepoprawny format daty od. Popraw pole"));
}
