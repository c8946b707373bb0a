/*
 * Builds the fuel card dialog, binds it to the kpaliwowe table and checks the expiry date and card
 * ID on Save. Both lookups name their lists as members of the data module, so the base attaches
 * them at once or later through its own BindDataModule. Explanatory notes are rows of their own,
 * placed directly after the field they belong to because the order of calls fixes the layout.
 */
#include "editors/uKPaliwowe.h"

#include "core/uDataBase.h"
#include "platform/ui/DBLookupComboBox.h"
#include "platform/ui/DateTextPicker.h"
#include "platform/ui/MaskedDateEdit.h"
#include "platform/ui/SpeedButton.h"

#include <QLabel>
#include <QLineEdit>

TfKPaliwowe* fKPaliwowe = nullptr;

namespace {

// A note in a row of its own under the field it explains, wrapped to the width of the fields.
QLabel* noteLine(QWidget* parent, const QString& name, const QString& text, bool wrap) {
    auto* note = new QLabel(text, parent);
    note->setObjectName(name);
    // Without wrapping the text stays on one line and asks for its full width; with it, a long
    // note breaks and grows downwards.
    note->setWordWrap(wrap);
    note->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    note->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    return note;
}

} // namespace

TfKPaliwowe::TfKPaliwowe()
    : TeditorBase(QStringLiteral("fKPaliwowe"), QStringLiteral("Karta paliwowa"),
                  QStringLiteral("Informacja o karcie paliwowej")) {
    fIDKARTY = AddText(QStringLiteral("fIDKARTY"), QStringLiteral("ID karty"));
    fIDKARTY->setToolTip(QStringLiteral("ID Karty"));
    fNAZWA = AddText(QStringLiteral("fNAZWA"), QStringLiteral("Nazwa"));
    fNAZWA->setToolTip(QStringLiteral("Nazwa karty"));
    fSTACJA = AddText(QStringLiteral("fSTACJA"), QStringLiteral("Stacja"));
    fSTACJA->setToolTip(QStringLiteral("Stacja paliw"));
    fTERMIN = AddDate(QStringLiteral("fTERMIN"), QStringLiteral("DTPTERMIN"), QStringLiteral("Termin"), true);
    fTERMIN->setToolTip(QStringLiteral("Termin ważności karty"));

    // Shows the registration number but holds the vehicle's IDPOJAZD as its key, which is why this
    // control is bound to the IDPOJAZD column and not to one named like itself.
    fNRREJ = AddLookup(QStringLiteral("fNRREJ"), QStringLiteral("Wskaż pojazd"), &TmyDataBase::DSnrrej,
                       QStringLiteral("IDPOJAZD"), QStringLiteral("NRREJ"));
    // Both clear buttons choose the key 0, which the card stores as "no vehicle" and "no driver".
    SpeedButton2 = AddClearButton(fNRREJ, QStringLiteral("SpeedButton2"),
                                  QStringLiteral("Nie wskazuj żadnego pojazdu"), QVariant(0));
    fIDKIEROWCY = AddLookup(QStringLiteral("fIDKIEROWCY"), QStringLiteral("Kierowca"), &TmyDataBase::DSKiero,
                            QStringLiteral("NREW"), QStringLiteral("NAZWISKO"));
    // Room for "surname first name (ID number)".
    fIDKIEROWCY->setMinimumWidth(320);
    SpeedButton1 = AddClearButton(fIDKIEROWCY, QStringLiteral("SpeedButton1"),
                                  QStringLiteral("Nie wskazuj żadnego kierowcy"), QVariant(0));
    LKierowcaUwaga =
        noteLine(Body, QStringLiteral("LKierowcaUwaga"),
                 QStringLiteral("Jeśli brakuje kierowcy, dopisz go w kartotece osobowej"), false);
    // With the role None the label is not registered for Enter and Esc, since it takes no input.
    AddRow(LKierowcaUwaga, QString(), 0, TkeyRole::None);
    // Needs both lookups to exist. The default is applied when the vehicle list closes and again
    // on leaving the box, as long as no driver is chosen. A user who wants a vehicle without a
    // driver therefore has to clear the driver after leaving the vehicle box.
    ConnectDefaultDriver(fNRREJ, fIDKIEROWCY);

    fWWW = AddText(QStringLiteral("fWWW"), QStringLiteral("WWW"));
    fWWW->setToolTip(QStringLiteral("WWW serwisu obsługi karty"));
    fEMAIL = AddText(QStringLiteral("fEMAIL"), QStringLiteral("Email"));
    fPIN = AddText(QStringLiteral("fPIN"), QStringLiteral("PIN"));
    // Changes only what is displayed: text() still returns the typed characters, so PIN can be
    // bound like the other text columns.
    fPIN->setEchoMode(QLineEdit::Password);
    fPIN->setStyleSheet(QStringLiteral("QLineEdit { lineedit-password-character: 42; }")); // "*"
    LPINUwaga =
        noteLine(Body, QStringLiteral("LPINUwaga"),
                 QStringLiteral(
                     "Jawne przechowywanie PIN kodu w tym polu jest niezalecane ze względów bezpieczeństwa"),
                 true);
    AddRow(LPINUwaga, QString(), 0, TkeyRole::None);
    fUWAGI = AddText(QStringLiteral("fUWAGI"), QStringLiteral("Inne"));
    fUWAGI->setToolTip(QStringLiteral("Pozostałe informacje"));
    // The vehicle's None value of 0 matches the key that SpeedButton2 chooses, so change the two
    // together.
    BindColumns(
        QStringLiteral("kpaliwowe"),
        {{.Column = QStringLiteral("IDKARTY"), .Kind = TbindingKind::Text, .Control = fIDKARTY},
         {.Column = QStringLiteral("NAZWA"), .Kind = TbindingKind::Text, .Control = fNAZWA},
         {.Column = QStringLiteral("STACJA"), .Kind = TbindingKind::Text, .Control = fSTACJA},
         {.Column = QStringLiteral("PIN"), .Kind = TbindingKind::Text, .Control = fPIN},
         {.Column = QStringLiteral("WWW"), .Kind = TbindingKind::Text, .Control = fWWW},
         {.Column = QStringLiteral("EMAIL"), .Kind = TbindingKind::Text, .Control = fEMAIL},
         {.Column = QStringLiteral("UWAGI"), .Kind = TbindingKind::Text, .Control = fUWAGI},
         {.Column = QStringLiteral("IDKIEROWCY"), .Kind = TbindingKind::TextKey, .Control = fIDKIEROWCY},
         {.Column = QStringLiteral("IDPOJAZD"), .Kind = TbindingKind::Key, .Control = fNRREJ, .None = 0},
         {.Column = QStringLiteral("TERMIN"), .Kind = TbindingKind::Date, .Control = fTERMIN}});
}

bool TfKPaliwowe::SaveChecks() {
    // The date is checked first: with 31-02 as the date and a blank card ID, only the date is
    // reported. A blank date passes. Vehicle and driver are not checked, as a card may have
    // neither.
    return CheckOptionalDate(fTERMIN,
                             QStringLiteral("Niepoprawny format terminu ważności karty. Popraw pole")) &&
           CheckNotBlank(fIDKARTY, QStringLiteral("Nie wprowadzono ID karty. Popraw pole"));
}
