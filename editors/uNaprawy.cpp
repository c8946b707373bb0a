/*
 * Builds the editor for a repair and checks it before a save. The constructor creates the visible
 * fields and a set of amount fields that it hides at once, then binds them all to naprawy. Hidden
 * or not, the amounts take part in filling, checking and saving like any other field. The
 * descriptions in fOPIS come from the RDNAP dictionary through reloadRODZAJ.
 */
#include "editors/uNaprawy.h"

#include "core/uDataBase.h"
#include "editors/uAmountChain.h"
#include "platform/ui/DBLookupComboBox.h"
#include "platform/ui/MaskedDateEdit.h"
#include "platform/ui/NamedWidgets.h"
#include "platform/ui/NumberEdit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>

TfNaprawy* fNaprawy = nullptr;

TfNaprawy::TfNaprawy()
    : TeditorBase(QStringLiteral("fNaprawy"), QStringLiteral("Naprawa"),
                  QStringLiteral("Informacja o naprawie")) {
    fDONE = AddCheck(QStringLiteral("fDONE"), QStringLiteral("Naprawa wykonana?"));
    fDONE->setToolTip(QStringLiteral("Zaznacz to pole jeśli naprawa została wykonana"));
    SetKeyRole(fDONE, TkeyRole::None);
    fNRREJ = AddLookup(QStringLiteral("fNRREJ"), QStringLiteral("Wskaż pojazd"), &TmyDataBase::DSnrrej,
                       QStringLiteral("IDPOJAZD"), QStringLiteral("NRREJ"));
    fDATA = AddDate(QStringLiteral("fDATA"), QStringLiteral("DTPDATA"), QStringLiteral("Data naprawy"), true);
    fLICZTERM = AddNumber(QStringLiteral("fLICZTERM"), QStringLiteral("Termin przy stanie licznika"),
                          TnumberFormat::Money, 15);
    fLICZTERM->setToolTip(QStringLiteral("Informuj o naprawie przy stanie licznika"));
    fOPIS = AddDictionaryCombo(QStringLiteral("fOPIS"), QStringLiteral("Opis"), 0);
    fOPIS->setToolTip(QStringLiteral("Opis naprawy"));
    OpenSlowniki1 = AddDictionaryButton(fOPIS, QStringLiteral("OpenSlowniki1"), QStringLiteral("RDNAP"),
                                        [this] { reloadRODZAJ(); });
    // Needs fNRREJ to exist, and sets SpeedButton3 as well as returning the lookup.
    fIDKIEROWCY = AddDriverLookup(fNRREJ, QStringLiteral("SpeedButton3"), SpeedButton3);

    // The user neither sees nor types the amounts; the chain keeps them consistent while they are filled.
    Amounts = AddAmountRows(
        fWARTNETTO, stawkaVAT, fWARTVAT, fWARTBRUTTO,
        {QStringLiteral("fWARTNETTO"), QStringLiteral("fWARTVAT"), QStringLiteral("fWARTBRUTTO")}, 16);
    // The rate is hidden with the amounts although it has no column of its own, because it belongs
    // to the same chain.
    for (QWidget* amount : {static_cast<QWidget*>(fWARTNETTO), static_cast<QWidget*>(stawkaVAT),
                            static_cast<QWidget*>(fWARTVAT), static_cast<QWidget*>(fWARTBRUTTO)}) {
        amount->hide();
        // Finds the caption by name, an L followed by the name of the field: for fWARTNETTO that
        // is LfWARTNETTO. The result is used without a null test, so every amount must keep a
        // label named this way inside Body.
        Body->findChild<QLabel*>(QLatin1Char('L') + amount->objectName())->hide();
    }

    fUWAGI = AddText(QStringLiteral("fUWAGI"), QStringLiteral("Inne"), 0);
    fUWAGI->setToolTip(QStringLiteral("Pozostałe informacje"));
    fLICZNIK = AddNumber(QStringLiteral("fLICZNIK"), QStringLiteral("Stan licznika przed naprawą"),
                         TnumberFormat::Money, 18);

    dodajDoKosztow = ui::namedCheckBox(this, QStringLiteral("dodajDoKosztow"),
                                       QStringLiteral("Dodaj powyższe dane do rejestru kosztów"));
    BottomRow->addWidget(dodajDoKosztow);
    // Named explicitly because the date is not the first control created: fDONE and fNRREJ come
    // before it.
    FirstField = fDATA;
    // Neither stawkaVAT nor dodajDoKosztow is listed, so the rate and the wish to copy the repair
    // into the costs are not stored with the repair.
    BindColumns(
        QStringLiteral("naprawy"),
        {{.Column = QStringLiteral("DATA"), .Kind = TbindingKind::Date, .Control = fDATA},
         {.Column = QStringLiteral("IDPOJAZD"), .Kind = TbindingKind::Key, .Control = fNRREJ},
         {.Column = QStringLiteral("OPIS"), .Kind = TbindingKind::DictionaryText, .Control = fOPIS},
         {.Column = QStringLiteral("WARTNETTO"), .Kind = TbindingKind::Number, .Control = fWARTNETTO},
         {.Column = QStringLiteral("WARTVAT"), .Kind = TbindingKind::Number, .Control = fWARTVAT},
         {.Column = QStringLiteral("WARTBRUTTO"), .Kind = TbindingKind::Number, .Control = fWARTBRUTTO},
         {.Column = QStringLiteral("UWAGI"), .Kind = TbindingKind::Text, .Control = fUWAGI},
         {.Column = QStringLiteral("IDKIEROWCY"), .Kind = TbindingKind::TextKey, .Control = fIDKIEROWCY},
         {.Column = QStringLiteral("LICZNIK"), .Kind = TbindingKind::Number, .Control = fLICZNIK},
         {.Column = QStringLiteral("LICZTERM"), .Kind = TbindingKind::Number, .Control = fLICZTERM},
         {.Column = QStringLiteral("DONE"), .Kind = TbindingKind::Flag, .Control = fDONE}});
}

void TfNaprawy::reloadRODZAJ() {
    // Passes null where the cost editor passes its VAT marks, as no list parallel to the
    // descriptions is kept here.
    ReloadDictionaryCombo(fOPIS, QStringLiteral("RDNAP"), nullptr, true);
}

bool TfNaprawy::SaveChecks() {
    // Normalising comes before the checks, so it happens even when one of them refuses. The checks
    // then run from left to right and stop at the first failure: date, vehicle, amounts.
    NormalizeNumber(fLICZNIK);
    NormalizeNumber(fLICZTERM);
    // The amounts are hidden: a refusal of theirs leaves the focus where it was.
    return CheckOptionalDate(fDATA, QStringLiteral("Niepoprawny format daty naprawy. Popraw pole")) &&
           CheckLookup(fNRREJ, QStringLiteral("Nie wskazano pojazdu. Popraw pole")) &&
           CheckAmountFields(*Amounts);
}
