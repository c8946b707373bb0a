/*
 * Builds the editor for one schedule entry and refuses a period that ends before it starts. The
 * optional parts, which are person, vehicle, contractor and kind, each get a button that clears
 * them, and the contractor and the kind also get one that leads to their dictionary. What a clear
 * button puts in has to agree with what the column's binding takes as "none", since BindColumns
 * describes how each control maps to the table terminy. SaveChecks works on the two dates and
 * tidies the odometer reading first.
 */
#include "editors/uTerminarz.h"

#include "core/uDataBase.h"
#include "core/uDefinicje.h"
#include "platform/ui/DBLookupComboBox.h"
#include "platform/ui/MaskedDateEdit.h"
#include "platform/ui/NumberEdit.h"

#include <QComboBox>
#include <QLineEdit>

TfTerminarz* fTerminarz = nullptr;

TfTerminarz::TfTerminarz()
    : TeditorBase(QStringLiteral("fTerminarz"), QStringLiteral("Edytuj termin"),
                  QStringLiteral("Edytuj termin")) {
    fDATAOD =
        AddDate(QStringLiteral("fDATAOD"), QStringLiteral("DTPDATAOD"), QStringLiteral("Data od"), true);
    fDATAOD->setToolTip(QStringLiteral("Data od terminu"));
    fDATADO =
        AddDate(QStringLiteral("fDATADO"), QStringLiteral("DTPDATADO"), QStringLiteral("Data do"), true);
    fDATADO->setToolTip(QStringLiteral("Data do terminu"));
    fLICZTERM = AddNumber(QStringLiteral("fLICZTERM"), QStringLiteral("Termin przy stanie licznika"),
                          TnumberFormat::Money, 15);
    fLICZTERM->setToolTip(QStringLiteral("Informuj o terminie przy stanie licznika"));
    // The order of these items is shared with TwatchedDate and with the Items of the SPRODDO
    // binding: index 0 is the "to" date, WatchDateTo and "D"; index 1 is the "from" date,
    // WatchDateFrom and "O". Reordering one of them alone would change the meaning of stored
    // entries.
    fSPRODDO = AddChoice(QStringLiteral("fSPRODDO"),
                         QStringLiteral("Którą date uwzględnić przy sprawdzaniu terminów?"),
                         {QStringLiteral("Datę do"), QStringLiteral("Datę od")});

    // The entry stores the key 0 for no vehicle and no kind.
    fNREW = AddLookup(QStringLiteral("fNREW"), QStringLiteral("Pracownik"), &TmyDataBase::DSKiero,
                      QStringLiteral("NREW"), QStringLiteral("NAZWISKO"));
    fNREW->setToolTip(QStringLiteral("Wybierz z kartoteki osobowej pracownika"));
    // The person is a text key: none is the empty text, as for a new entry.
    SpeedButton1 = AddClearButton(fNREW, QStringLiteral("SpeedButton1"),
                                  QStringLiteral("Nie wskazuj żadnego pracownika"));
    fIDPOJAZDU = AddLookup(QStringLiteral("fIDPOJAZDU"), QStringLiteral("Pojazd"), &TmyDataBase::DSnrrej,
                           QStringLiteral("IDPOJAZD"), QStringLiteral("NRREJ"));
    // The 0 matches .None = 0 in the binding of IDPOJAZDU, so clearing the box and an entry
    // without a vehicle come to the same key.
    SpeedButton3 = AddClearButton(fIDPOJAZDU, QStringLiteral("SpeedButton3"),
                                  QStringLiteral("Nie wskazuj żadnego pojazdu"), QVariant(0));
    fKONTRAHENT = AddDictionaryCombo(QStringLiteral("fKONTRAHENT"), QStringLiteral("Kontrahent"), 0);
    fKONTRAHENT->setToolTip(QStringLiteral("Wybierz kontrahenta"));
    // The contractor is kept as text and not as a key, so clearing means emptying the edit text of
    // the combo.
    SpeedButton5 = AddClearButton(fKONTRAHENT, QStringLiteral("SpeedButton5"),
                                  QStringLiteral("Nie wskazuj żadnego kontrahenta"),
                                  [this] { fKONTRAHENT->setEditText(QString()); });
    // The combo holds its own list of contractors, which is filled again through this callback.
    goToSlownik2 = AddDictionaryButton(
        fKONTRAHENT, QStringLiteral("goToSlownik2"), QStringLiteral("KONTR"),
        [this] { myDataBase->FillContractorCombo(fKONTRAHENT); }, TdictionaryGate::Always);
    fRODZAJTERMINU = AddLookup(QStringLiteral("fRODZAJTERMINU"), QStringLiteral("Rodzaj terminu"),
                               &TmyDataBase::DSRodzajTerminu, QStringLiteral("KOD"), QStringLiteral("OPIS"));
    fRODZAJTERMINU->setToolTip(QStringLiteral("Rodzaj terminu ze słownika klasyfikacji terminów"));
    // As with the vehicle, the key 0 stands for "none" and has to stay equal to .None in the
    // RODZAJTERMINU binding.
    SpeedButton2 = AddClearButton(fRODZAJTERMINU, QStringLiteral("SpeedButton2"),
                                  QStringLiteral("Nie wskazuj żadnego rodzaju"), QVariant(0));
    // The callback refreshes the lookup data in myDataBase and not the box itself, so it needs
    // nothing from this form.
    goToSlownik1 = AddDictionaryButton(
        fRODZAJTERMINU, QStringLiteral("goToSlownik1"), QStringLiteral("RTERM"),
        [] { myDataBase->RefreshScheduleKindLookup(); }, TdictionaryGate::Always);
    fOPIS = AddText(QStringLiteral("fOPIS"), QStringLiteral("Opis"), 0);
    fOPIS->setToolTip(QStringLiteral("Opis terminu"));
    BindColumns(
        QStringLiteral("terminy"),
        {{.Column = QStringLiteral("DATAOD"), .Kind = TbindingKind::Date, .Control = fDATAOD},
         {.Column = QStringLiteral("DATADO"), .Kind = TbindingKind::Date, .Control = fDATADO},
         {.Column = QStringLiteral("RODZAJTERMINU"),
          .Kind = TbindingKind::Key,
          .Control = fRODZAJTERMINU,
          .None = 0},
         {.Column = QStringLiteral("IDPOJAZDU"), .Kind = TbindingKind::Key, .Control = fIDPOJAZDU, .None = 0},
         {.Column = QStringLiteral("SPRODDO"),
          .Kind = TbindingKind::Choice,
          .Control = fSPRODDO,
          .Items = {QStringLiteral("D"), QStringLiteral("O")}},
         {.Column = QStringLiteral("NREW"), .Kind = TbindingKind::TextKey, .Control = fNREW},
         {.Column = QStringLiteral("KONTRAHENT"),
          .Kind = TbindingKind::DictionaryText,
          .Control = fKONTRAHENT},
         {.Column = QStringLiteral("OPIS"), .Kind = TbindingKind::Text, .Control = fOPIS},
         {.Column = QStringLiteral("LICZTERM"), .Kind = TbindingKind::Number, .Control = fLICZTERM}});
}

void TfTerminarz::FormShow() {
    // The base comes first; deselecting before it would be undone by any selection it makes.
    TeditorBase::FormShow();
    fDATAOD->deselect();
}

bool TfTerminarz::SaveChecks() {
    NormalizeNumber(fLICZTERM);
    // Both dates have to pass their own check before they are compared as numbers. Equal dates are
    // allowed, so an entry can cover a single day: from 20240310 to 20240310 passes, while from
    // 20240310 to 20240309 is refused with the "from" date as the field to correct.
    return CheckRequiredDate(fDATAOD, QStringLiteral("Niepoprawny format daty od. Popraw pole")) &&
           CheckRequiredDate(fDATADO, QStringLiteral("Niepoprawny format daty do. Popraw pole")) &&
           (DateTextToInt(fDATADO->text(), false) >= DateTextToInt(fDATAOD->text(), false) ||
            Refuse(QStringLiteral("Data od większa niż data do. Popraw pola"), fDATAOD));
}
