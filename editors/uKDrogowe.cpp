/*
 * Builds the road card dialog, binds its controls to the kartydrogowe table and checks a card on
 * Save. The constructor adds the rows in tab order, then attaches the lookup lists through
 * BindDataModule and hands over the column list. AddTime puts a time field into the row of an
 * existing date, so the date has to be added first. On Save the number fields are put in order
 * before they are compared, and the remaining checks stop at the first refusal.
 */
#include "editors/uKDrogowe.h"

#include "core/uDataBase.h"
#include "core/uDefinicje.h"
#include "platform/ui/DBLookupComboBox.h"
#include "platform/ui/MaskedDateEdit.h"
#include "platform/ui/NumberEdit.h"
#include "platform/ui/SpeedButton.h"
#include "platform/ui/TimeEdit.h"

#include <QComboBox>
#include <QLineEdit>

TfKDrogowe* fKDrogowe = nullptr;

namespace {

// Maximum number of characters in the five number fields, odometer readings and hours alike.
constexpr int TollNumberLength = 18;

} // namespace

TfKDrogowe::TfKDrogowe()
    : TpurposeRouteEditor(QStringLiteral("fKDrogowe"), QStringLiteral("Karta drogowa"),
                          QStringLiteral("Informacje o karcie drogowej")) {
    fDATAWYST = AddDate(QStringLiteral("fDATAWYST"), QStringLiteral("DTPDATAWYST"),
                        QStringLiteral("Data wystawienia"), true);
    fDATAWYST->setToolTip(QStringLiteral("Data wystawienia karty"));
    // The cast picks the AddLookup overload that takes a list directly; a bare nullptr would fit
    // the pointer-to-member overload equally well and not compile. Added this way the lookup is
    // unknown to the base's BindDataModule, so this class attaches the list itself.
    fIDPOJAZD = AddLookup(QStringLiteral("fIDPOJAZD"), QStringLiteral("Wskaż pojazd"),
                          static_cast<engine::DataSource*>(nullptr), QStringLiteral("IDPOJAZD"),
                          QStringLiteral("NRREJ"));
    // The final 0 is the key that the clear button chooses, not a grid column. The list stays null
    // until BindDataModule runs.
    fIDKIEROWCY = AddDriverLookup(QStringLiteral("fIDKIEROWCY"), nullptr, QStringLiteral("SpeedButton1"), 0);
    // Fills the driver only while that box is empty, so a driver already chosen survives a change
    // of vehicle.
    ConnectDefaultDriver(fIDPOJAZD, fIDKIEROWCY);
    fNRKARTY = AddText(QStringLiteral("fNRKARTY"), QStringLiteral("Numer karty"));
    fNRKARTY->setToolTip(QStringLiteral("Numer karty drogowej"));
    fPRAWOJAZDY = AddText(QStringLiteral("fPRAWOJAZDY"), QStringLiteral("Nr prawa jazdy"));
    fPRAWOJAZDY->setToolTip(QStringLiteral("Numer prawa jazdy kierowcy"));
    // A picked route brings no distance here.
    AddPurposeAndRoute();

    fDATASTART = AddDate(QStringLiteral("fDATASTART"), QStringLiteral("DTPDATASTART"),
                         QStringLiteral("Data i godzina rozpoczęcia"));
    fDATASTART->setToolTip(QStringLiteral("Data rozpoczęcia pracy"));
    // Date and time share one row but remain two controls, bound to two separate columns below.
    fGODZSTART =
        AddTime(fDATASTART, QStringLiteral("fGODZSTART"), QStringLiteral("Godzina rozpoczęcia pracy"));
    fDATAEND =
        AddDate(QStringLiteral("fDATAEND"), QStringLiteral("DTPDATAEND"), QStringLiteral("Zakończenia"));
    fDATAEND->setToolTip(QStringLiteral("Data zakończenia pracy"));
    fGODZEND = AddTime(fDATAEND, QStringLiteral("fGODZEND"), QStringLiteral("Godzina zakończenia pracy"));

    fLICZSTART = AddNumber(QStringLiteral("fLICZSTART"), QStringLiteral("Stan licznika przed wyjazdem"),
                           TnumberFormat::Money, TollNumberLength);
    AddNote(fLICZSTART, QStringLiteral("LKmStart"), QStringLiteral("km"));
    fLICZEND = AddNumber(QStringLiteral("fLICZEND"), QStringLiteral("Stan licznika po powrocie"),
                         TnumberFormat::Money, TollNumberLength);
    fLICZEND->setToolTip(QStringLiteral("Stan licznika po powrocie z wyjazdu"));
    AddNote(fLICZEND, QStringLiteral("LKmEnd"), QStringLiteral("km"));
    fCZAS = AddNumber(QStringLiteral("fCZAS"), QStringLiteral("Czas prowadzenia pojazdu"),
                      TnumberFormat::Money, TollNumberLength);
    fCZAS->setToolTip(QStringLiteral("Czas prowadzenia pojazdu ogółem (w godzinach)"));
    fODPOCZYNEK = AddNumber(QStringLiteral("fODPOCZYNEK"), QStringLiteral("Dobowy czas odpoczynku"),
                            TnumberFormat::Money, TollNumberLength);
    fODPOCZYNEK->setToolTip(QStringLiteral("Dobowy czas odpoczynku (w godzinach)"));
    fGODZSUMA = AddNumber(QStringLiteral("fGODZSUMA"), QStringLiteral("Ogółem godzin pracy"),
                          TnumberFormat::Money, TollNumberLength);
    fGODZSUMA->setToolTip(QStringLiteral("Ogółem godzin pracy (w godzinach)"));
    fUWAGI = AddText(QStringLiteral("fUWAGI"), QStringLiteral("Inne"));
    fUWAGI->setToolTip(QStringLiteral("Pozostałe informacje"));
    // Must follow the creation of both lookups, whose pointers it uses. It takes effect here only
    // if the data module already exists.
    BindDataModule();
    // The purpose and route controls in this list are inherited members, not ones this class
    // declares. The vehicle entry sets no None value, and SaveChecks refuses a card without a
    // vehicle.
    BindColumns(
        QStringLiteral("kartydrogowe"),
        {{.Column = QStringLiteral("NRKARTY"), .Kind = TbindingKind::Text, .Control = fNRKARTY},
         {.Column = QStringLiteral("DATAWYST"), .Kind = TbindingKind::Date, .Control = fDATAWYST},
         {.Column = QStringLiteral("IDPOJAZD"), .Kind = TbindingKind::Key, .Control = fIDPOJAZD},
         {.Column = QStringLiteral("IDKIEROWCY"), .Kind = TbindingKind::TextKey, .Control = fIDKIEROWCY},
         {.Column = QStringLiteral("CELWYJAZDU"),
          .Kind = TbindingKind::DictionaryText,
          .Control = fCELWYJAZDU},
         {.Column = QStringLiteral("TRASA"), .Kind = TbindingKind::DictionaryText, .Control = fTRASA},
         {.Column = QStringLiteral("LICZSTART"), .Kind = TbindingKind::Number, .Control = fLICZSTART},
         {.Column = QStringLiteral("LICZEND"), .Kind = TbindingKind::Number, .Control = fLICZEND},
         {.Column = QStringLiteral("DATASTART"), .Kind = TbindingKind::Date, .Control = fDATASTART},
         {.Column = QStringLiteral("GODZSTART"), .Kind = TbindingKind::Time, .Control = fGODZSTART},
         {.Column = QStringLiteral("DATAEND"), .Kind = TbindingKind::Date, .Control = fDATAEND},
         {.Column = QStringLiteral("GODZEND"), .Kind = TbindingKind::Time, .Control = fGODZEND},
         {.Column = QStringLiteral("CZAS"), .Kind = TbindingKind::Number, .Control = fCZAS},
         {.Column = QStringLiteral("UWAGI"), .Kind = TbindingKind::Text, .Control = fUWAGI},
         {.Column = QStringLiteral("PRAWOJAZDY"), .Kind = TbindingKind::Text, .Control = fPRAWOJAZDY},
         {.Column = QStringLiteral("ODPOCZYNEK"), .Kind = TbindingKind::Number, .Control = fODPOCZYNEK},
         {.Column = QStringLiteral("GODZSUMA"), .Kind = TbindingKind::Number, .Control = fGODZSUMA}});
}

// Makes the time field by hand, so it sets the object name itself. Both the field and its note are
// placed relative to Date, because the row was made for that control. The calls run left to right:
// the field first, then the note, labelled for example "LfGODZSTART".
ui::TimeEdit* TfKDrogowe::AddTime(ui::MaskedDateEdit* Date, const QString& Name, const QString& Hint) {
    auto* time = new ui::TimeEdit(Body);
    time->setObjectName(Name);
    time->setToolTip(Hint);
    // Measured in the control's own font: one digit more than HH:MM needs, plus 14 pixels.
    time->setFixedWidth(time->fontMetrics().horizontalAdvance(QStringLiteral("00:000")) + 14);
    AddBeside(Date, time);
    AddNote(Date, QLatin1Char('L') + Name, QStringLiteral("HH:MM"));
    return time;
}

// Hides the base method of the same name, which is not virtual: a call through a TeditorBase
// pointer would not attach these two lists. When the dialog is made before the data module, call
// this again once the module exists.
void TfKDrogowe::BindDataModule() {
    if (!myDataBase)
        return;
    fIDPOJAZD->setListSource(&myDataBase->DSnrrej);
    fIDKIEROWCY->setListSource(&myDataBase->DSKiero);
}

bool TfKDrogowe::CheckOptionalTime(ui::TimeEdit* Field, const QString& Message) {
    // The order matters: a blank field passes before its text is tested, and Refuse runs only for
    // a filled, invalid time. Refuse returns false, which becomes the result.
    return Field->isBlank() || IsValidTimeText(Field->text()) || Refuse(Message, Field);
}

bool TfKDrogowe::SaveChecks() {
    // Has to come before the comparison: a field without a number becomes "0.00" instead of being
    // refused. The rewritten text stays in the fields even if a later check refuses the Save.
    for (ui::NumberEdit* number : {fCZAS, fGODZSUMA, fODPOCZYNEK, fLICZSTART, fLICZEND})
        NormalizeNumber(number);
    // Equal readings pass, so two blank fields (0.00 and 0.00) are accepted. A start of 120500
    // with a blank end compares 120500 with 0 and is refused, with the focus on the start field.
    if (fLICZSTART->value() > fLICZEND->value())
        return Refuse(
            QStringLiteral("Stan licznika po powrocie mniejszy od licznika przed wyjazdem. Popraw pole"),
            fLICZSTART);
    // The && chain stops at the first failure, so the user sees one message at a time. The driver
    // is not checked, which lets a card be saved with the clear button's key 0.
    return CheckNotBlank(fNRKARTY, QStringLiteral("Nie podano numeru karty drogowej. Popraw pole")) &&
           CheckRequiredDate(fDATAWYST, QStringLiteral("Niepoprawny format daty wystawienia. Popraw pole")) &&
           CheckOptionalDate(fDATASTART,
                             QStringLiteral("Niepoprawny format daty rozpoczęcia pracy. Popraw pole")) &&
           CheckOptionalTime(fGODZSTART,
                             QStringLiteral("Niepoprawny format godziny rozpoczęcia pracy. Popraw pole")) &&
           CheckOptionalDate(fDATAEND,
                             QStringLiteral("Niepoprawny format daty zakończenia pracy. Popraw pole")) &&
           CheckOptionalTime(fGODZEND,
                             QStringLiteral("Niepoprawny format godziny zakończenia pracy. Popraw pole")) &&
           CheckLookup(fIDPOJAZD, QStringLiteral("Nie wskazano pojazdu. Popraw pole"));
}
