/*
 * Builds the two-column editor of a vehicle record and checks it before it is saved. Most controls
 * come from the helpers of TeditorBase; the capacity and year fields are made by hand and placed
 * with AddRow. BindColumns then pairs the controls with columns of pojazdy. SaveChecks normalises
 * the decimal numbers first and then runs its checks in a fixed order, stopping at the first that
 * fails. Of the two checks written here, CheckYear only judges its field, while CheckCapacity also
 * rewrites it.
 */
#include "editors/uPojazdy.h"

#include "core/uDataBase.h"
#include "core/uDefinicje.h"
#include "platform/ui/DBLookupComboBox.h"
#include "platform/ui/MaskedDateEdit.h"
#include "platform/ui/NumberEdit.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

TfPojazdy* fPojazdy = nullptr;

namespace {

// The lowest year CheckYear accepts, itself included. That check has no upper bound; the four
// characters of the year field keep it at 9999 or below.
constexpr int FirstYear = 1970;

// Takes a pointer to member, so a caller can name a data source without touching myDataBase. With
// no data module the result is null instead of an address computed from a null pointer, and the
// window can still be built.
engine::DataSource* lookupSource(engine::DataSource TmyDataBase::*Source) {
    return myDataBase ? &(myDataBase->*Source) : nullptr;
}

// A number in "0.00" that is left as typed when it is no number (Save normalises it).
void keepInvalidText(ui::NumberEdit* Field, bool ConvertSeparator) {
    Field->setKeepsInvalidText(true);
    // The callers pass false for the two odometer readings and true for the hourly rate and the
    // two fuel norms.
    Field->setConvertsTypedSeparator(ConvertSeparator);
}

// A whole number written in digits only, with an optional sign.
bool digitsNumber(const QString& Text, qint64& Value) {
    // Text that is no whole number, such as "2,5" or "1e3", or one too large for 64 bits, leaves
    // ok false and Value at 0. Since 0 is also a valid value, callers have to go by the result and
    // not by Value.
    bool ok = false;
    Value = Text.trimmed().toLongLong(&ok);
    return ok;
}

} // namespace

// Controls whose column argument is 1 go to the second column; the calls that leave it out fill
// the first. Buttons and notes take the control they belong to, so they come after it, and the
// binding table comes last because it copies the pointers of all the controls it names.
TfPojazdy::TfPojazdy()
    : TeditorBase(QStringLiteral("fPojazdy"), QStringLiteral("Pojazd"),
                  QStringLiteral("Informacje o pojeździe")) {
    fNRREJ = AddText(QStringLiteral("fNRREJ"), QStringLiteral("Numer rejestracyjny"));
    fNRREJ->setToolTip(QStringLiteral("Numer rejestracyjny pojazdu"));
    fLP = AddNumber(QStringLiteral("fLP"), QStringLiteral("Lp"), TnumberFormat::Whole, 6);
    fLP->setToolTip(QStringLiteral("Liczba porządkowa pojazdu"));
    // An ordinal number has no decimal separator to convert.
    fLP->setConvertsTypedSeparator(false);
    fNREWID = AddText(QStringLiteral("fNREWID"), QStringLiteral("ID pojazdu"));
    fNREWID->setToolTip(QStringLiteral("Numer identyfikacyjny pojazdu"));
    fNRFLOTY =
        AddLookup(QStringLiteral("fNRFLOTY"), QStringLiteral("Numer Floty"),
                  lookupSource(&TmyDataBase::DSNrFloty), QStringLiteral("KOD"), QStringLiteral("OPIS"));
    fNRFLOTY->setToolTip(QStringLiteral("Numer Floty, do której przypisano pojazd"));
    // The callback uses myDataBase without the null check that lookupSource has, so the data
    // module must exist by the time it runs.
    OpenSlowniki1 = AddDictionaryButton(fNRFLOTY, QStringLiteral("OpenSlowniki1"), QStringLiteral("FLOTA"),
                                        [] { myDataBase->RefreshFleetLookup(); });
    SpeedButton2 = AddClearButton(fNRFLOTY, QStringLiteral("SpeedButton2"),
                                  QStringLiteral("Nie wskazuj żadnego numeru floty"));
    fPOPRZNRREJ = AddText(QStringLiteral("fPOPRZNRREJ"), QStringLiteral("Poprzedni nr rejestr."));
    fPOPRZNRREJ->setToolTip(QStringLiteral("Poprzedni numer rejestracyjny pojazdu"));
    fMARKA = AddText(QStringLiteral("fMARKA"), QStringLiteral("Marka / typ / model"));
    fRODZAJ =
        AddLookup(QStringLiteral("fRODZAJ"), QStringLiteral("Rodzaj pojazdu"),
                  lookupSource(&TmyDataBase::DSRodzajPoj), QStringLiteral("KOD"), QStringLiteral("OPIS"));
    // The capacity and the year are short fields that stay at the left of their rows.
    fPOJEMNOSC = new QLineEdit;
    fPOJEMNOSC->setObjectName(QStringLiteral("fPOJEMNOSC"));
    // Five characters hold 99999 at most, so CheckCapacity cannot meet a number too large to read.
    fPOJEMNOSC->setMaxLength(5);
    fPOJEMNOSC->setFixedWidth(80);
    fPOJEMNOSC->setToolTip(QStringLiteral("Pojemność silnika w cm3"));
    // The field was made without a parent, so it depends on AddRow to bring it into the window.
    // The same holds for the year below.
    AddRow(fPOJEMNOSC, QStringLiteral("Pojemność"));
    AddNote(fPOJEMNOSC, QStringLiteral("LfPOJEMNOSCUnit"), QStringLiteral("w cm3"));
    fROCZNIK = new QComboBox;
    fROCZNIK->setObjectName(QStringLiteral("fROCZNIK"));
    // Has to come before lineEdit() is used: a combo box that is not editable has no line edit and
    // would return null there.
    fROCZNIK->setEditable(true);
    // A year typed and confirmed with Enter stays in the edit and is not added to the list.
    fROCZNIK->setInsertPolicy(QComboBox::NoInsert);
    fROCZNIK->lineEdit()->setMaxLength(4);
    fROCZNIK->setFixedWidth(80);
    fROCZNIK->setToolTip(QStringLiteral("Rocznik pojazdu"));
    AddRow(fROCZNIK, QStringLiteral("Rocznik"));
    // The names come from a static function, so unlike the lookups this list does not depend on
    // the data module being there.
    fSTATUS = AddChoice(QStringLiteral("fSTATUS"), QStringLiteral("Status pojazdu"),
                        TmyDataBase::VehicleStatusNames());
    fSERIADREJ = AddText(QStringLiteral("fSERIADREJ"), QStringLiteral("Seria dow. rejestrac."));
    fSERIADREJ->setToolTip(QStringLiteral("Seria dowodu rejestracyjnego"));
    fDATAPRZE = AddDate(QStringLiteral("fDATAPRZE"), QStringLiteral("DTPDATAPRZE"),
                        QStringLiteral("Następny przegląd techniczny"));
    fNRSILNIKA = AddText(QStringLiteral("fNRSILNIKA"), QStringLiteral("Numer silnika"));
    fLICZPRZEG = AddNumber(QStringLiteral("fLICZPRZEG"), QStringLiteral("Przegl.tech. przy stanie licznika"),
                           TnumberFormat::Money, 15);
    fLICZPRZEG->setToolTip(
        QStringLiteral("Informuj o konieczności dokonania przeglądu technicznego przy stanie licznika"));
    // Text that is no number stays in the field until SaveChecks normalises it. The same goes for
    // the other fields passed to keepInvalidText, which are the ones SaveChecks loops over.
    keepInvalidText(fLICZPRZEG, false);
    AddNote(fLICZPRZEG, QStringLiteral("LfLICZPRZEGUnit"), QStringLiteral("km"));

    // In this record NREW is the owner, chosen from a dictionary combo and bound as
    // DictionaryText. It is not the register number that the field of the same name holds in
    // TfOsobowa.
    fNREW = AddDictionaryCombo(QStringLiteral("fNREW"), QStringLiteral("Właściciel"), 0, 1);
    fNREW->setToolTip(QStringLiteral("Właściciel pojazdu"));
    fNRNADWOZIA = AddText(QStringLiteral("fNRNADWOZIA"), QStringLiteral("Numer nadwozia"), 0, 1);
    fNRPOLOC = AddText(QStringLiteral("fNRPOLOC"), QStringLiteral("Numer polisy OC"), 0, 1);
    fDATAOC = AddDate(QStringLiteral("fDATAOC"), QStringLiteral("DTPDATAOC"),
                      QStringLiteral("Data ważności OC"), false, 1);
    fDATAOC->setToolTip(QStringLiteral("Ubezpieczenie OC ważne do..."));
    fNRPOLAC = AddText(QStringLiteral("fNRPOLAC"), QStringLiteral("Numer polisy AC"), 0, 1);
    fDATAAC = AddDate(QStringLiteral("fDATAAC"), QStringLiteral("DTPDATAAC"),
                      QStringLiteral("Data ważności AC"), false, 1);
    fDATAAC->setToolTip(QStringLiteral("Ubezpieczenie AC ważne do..."));
    fLICZGWAR =
        AddNumber(QStringLiteral("fLICZGWAR"), QStringLiteral("Przegląd gwaranyjny po stanie licznika"),
                  TnumberFormat::Money, 15, 1);
    fLICZGWAR->setToolTip(
        QStringLiteral("Informuj o konieczności dokonania przeglądu gwarancyjnego przy stanie licznika"));
    keepInvalidText(fLICZGWAR, false);
    AddNote(fLICZGWAR, QStringLiteral("LfLICZGWARUnit"), QStringLiteral("km"));
    fDATAPRZEGW = AddDate(QStringLiteral("fDATAPRZEGW"), QStringLiteral("DTPDATAPRZEGW"),
                          QStringLiteral("Data przeglądu gwarancyjnego"), false, 1);
    fDATAPRZEGW->setToolTip(QStringLiteral("Data następnego przeglądu gwarancyjnego"));
    fDATATACHO = AddDate(QStringLiteral("fDATATACHO"), QStringLiteral("DTPDATATACHO"),
                         QStringLiteral("Data legalizacji tachografu"), false, 1);
    fSTAWKA = AddNumber(QStringLiteral("fSTAWKA"), QStringLiteral("Stawka za godzinę pracy"),
                        TnumberFormat::Money, 15, 1);
    fSTAWKA->setToolTip(QStringLiteral("Stawka w PLN za godzinę pracy pojazdu"));
    keepInvalidText(fSTAWKA, true);
    AddNote(fSTAWKA, QStringLiteral("LfSTAWKAUnit"), QStringLiteral("PLN / h"));
    // The lower end of the fuel norm; fNORMADO below is the upper end, so its label is just "do"
    // and it carries the unit for both.
    fNORMAOD = AddNumber(QStringLiteral("fNORMAOD"), QStringLiteral("Norma zużycia paliwa od"),
                         TnumberFormat::Money, 15, 1);
    fNORMAOD->setToolTip(QStringLiteral("Norma zużycia paliwa przez pojazd - od"));
    keepInvalidText(fNORMAOD, true);
    fNORMADO = AddNumber(QStringLiteral("fNORMADO"), QStringLiteral("do"), TnumberFormat::Money, 15, 1);
    fNORMADO->setToolTip(QStringLiteral("Norma zużycia paliwa przez pojazd - do"));
    keepInvalidText(fNORMADO, true);
    AddNote(fNORMADO, QStringLiteral("LfNORMADOUnit"), QStringLiteral("litrów"));
    // The key is the person's NREW and the list shows the surname. That key is text, so IDKIEROWCY
    // is bound as TextKey, while the vehicle kind and the fleet number are bound as Key.
    fIDKIEROWCY =
        AddLookup(QStringLiteral("fIDKIEROWCY"), QStringLiteral("Kierowca"),
                  lookupSource(&TmyDataBase::DSKiero), QStringLiteral("NREW"), QStringLiteral("NAZWISKO"), 1);
    SpeedButton1 = AddClearButton(fIDKIEROWCY, QStringLiteral("SpeedButton1"),
                                  QStringLiteral("Nie wskazuj żadnego kierowcy"));
    // A plain label in a row of its own, with an empty row caption and no key role. It has no
    // column, so a local pointer is enough.
    auto* driverNote = new QLabel(QStringLiteral("Jeśli brakuje kierowcy, dopisz go w kartotece osobowej"));
    driverNote->setObjectName(QStringLiteral("LKierowcaUwaga"));
    AddRow(driverNote, QString(), 1, TkeyRole::None);
    fUWAGI = AddText(QStringLiteral("fUWAGI"), QStringLiteral("Inne"), 0, 1);
    fUWAGI->setToolTip(QStringLiteral("Pozostałe informacje"));
    // ZeroBlank is set for the year alone. A year may stay blank in CheckYear, whereas
    // CheckCapacity writes a 0 into a blank capacity, so for the capacity 0 is an ordinary text to
    // show. A new stored field needs an entry here as well as its control above.
    BindColumns(
        QStringLiteral("pojazdy"),
        {{.Column = QStringLiteral("NRREJ"), .Kind = TbindingKind::Text, .Control = fNRREJ},
         {.Column = QStringLiteral("POPRZNRREJ"), .Kind = TbindingKind::Text, .Control = fPOPRZNRREJ},
         {.Column = QStringLiteral("MARKA"), .Kind = TbindingKind::Text, .Control = fMARKA},
         {.Column = QStringLiteral("SERIADREJ"), .Kind = TbindingKind::Text, .Control = fSERIADREJ},
         {.Column = QStringLiteral("NRSILNIKA"), .Kind = TbindingKind::Text, .Control = fNRSILNIKA},
         {.Column = QStringLiteral("NRNADWOZIA"), .Kind = TbindingKind::Text, .Control = fNRNADWOZIA},
         {.Column = QStringLiteral("NRPOLOC"), .Kind = TbindingKind::Text, .Control = fNRPOLOC},
         {.Column = QStringLiteral("NRPOLAC"), .Kind = TbindingKind::Text, .Control = fNRPOLAC},
         {.Column = QStringLiteral("UWAGI"), .Kind = TbindingKind::Text, .Control = fUWAGI},
         {.Column = QStringLiteral("NREWID"), .Kind = TbindingKind::Text, .Control = fNREWID},
         {.Column = QStringLiteral("NREW"), .Kind = TbindingKind::DictionaryText, .Control = fNREW},
         {.Column = QStringLiteral("RODZAJ"), .Kind = TbindingKind::Key, .Control = fRODZAJ, .None = 0},
         {.Column = QStringLiteral("POJEMNOSC"),
          .Kind = TbindingKind::Whole,
          .Control = fPOJEMNOSC,
          .None = 0},
         {.Column = QStringLiteral("ROCZNIK"),
          .Kind = TbindingKind::Whole,
          .Control = fROCZNIK,
          .None = 0,
          .ZeroBlank = true},
         {.Column = QStringLiteral("IDKIEROWCY"), .Kind = TbindingKind::TextKey, .Control = fIDKIEROWCY},
         {.Column = QStringLiteral("DATAOC"), .Kind = TbindingKind::Date, .Control = fDATAOC},
         {.Column = QStringLiteral("DATAAC"), .Kind = TbindingKind::Date, .Control = fDATAAC},
         {.Column = QStringLiteral("DATAPRZE"), .Kind = TbindingKind::Date, .Control = fDATAPRZE},
         {.Column = QStringLiteral("DATAPRZEGW"), .Kind = TbindingKind::Date, .Control = fDATAPRZEGW},
         {.Column = QStringLiteral("DATATACHO"), .Kind = TbindingKind::Date, .Control = fDATATACHO},
         {.Column = QStringLiteral("STAWKA"), .Kind = TbindingKind::Number, .Control = fSTAWKA},
         {.Column = QStringLiteral("NORMAOD"), .Kind = TbindingKind::Number, .Control = fNORMAOD},
         {.Column = QStringLiteral("NORMADO"), .Kind = TbindingKind::Number, .Control = fNORMADO},
         {.Column = QStringLiteral("LICZPRZEG"), .Kind = TbindingKind::Number, .Control = fLICZPRZEG},
         {.Column = QStringLiteral("LICZGWAR"), .Kind = TbindingKind::Number, .Control = fLICZGWAR},
         {.Column = QStringLiteral("LP"), .Kind = TbindingKind::Whole, .Control = fLP},
         {.Column = QStringLiteral("NRFLOTY"), .Kind = TbindingKind::Key, .Control = fNRFLOTY},
         {.Column = QStringLiteral("STATUS"), .Kind = TbindingKind::Choice, .Control = fSTATUS}});
}

bool TfPojazdy::SaveChecks() {
    // Runs before the checks, so these fields are rewritten even when the save is refused
    // afterwards. fLP is a whole number and is not part of this loop.
    for (ui::NumberEdit* number : {fSTAWKA, fNORMAOD, fNORMADO, fLICZPRZEG, fLICZGWAR})
        NormalizeNumber(number);
    // The && chain ends at the first failure, so one message appears at a time: registration
    // number, year, the five dates, then capacity. CheckCapacity stands last because it changes
    // its field; it does so only once the other checks have passed.
    return CheckNotBlank(fNRREJ, QStringLiteral("Nie wprowadzono numeru rejestracyjnego. Popraw pole")) &&
           CheckYear() &&
           CheckOptionalDate(fDATATACHO,
                             QStringLiteral("Niepoprawny format daty legalizacji tachografu. Popraw pole")) &&
           CheckOptionalDate(fDATAPRZE, QStringLiteral("Niepoprawny format daty przeglądu. Popraw pole")) &&
           CheckOptionalDate(
               fDATAOC, QStringLiteral("Niepoprawny format daty ważności ubezpieczenia OC. Popraw pole")) &&
           CheckOptionalDate(
               fDATAAC, QStringLiteral("Niepoprawny format daty ważności ubezpieczenia AC. Popraw pole")) &&
           CheckOptionalDate(fDATAPRZEGW,
                             QStringLiteral("Niepoprawny format daty przeglądu gwaranyjnego. Popraw pole")) &&
           CheckCapacity();
}

// A blank year passes; anything else must be a whole number from 1970 on.
bool TfPojazdy::CheckYear() {
    // For an editable combo box this is the text in its edit, whether typed or picked from the
    // list.
    const QString text = fROCZNIK->currentText();
    qint64 year = 0;
    // The blank test comes first, so an empty year is not parsed at all. digitsNumber sets year
    // before it is compared: "1970" passes, "1969" is too early, "98" is read as the year 98 and
    // refused, and "19a5" is no number.
    if (!IsNotBlank(text) || (digitsNumber(text, year) && year >= FirstYear))
        return true;
    // The result of Refuse is also the result of the check, so it ends the chain in SaveChecks.
    return Refuse(QStringLiteral("Niepoprawny rocznik pojazdu. Popraw pole"), fROCZNIK);
}

// Blank means 0; a whole number is written back plainly ("0042" becomes "42").
bool TfPojazdy::CheckCapacity() {
    // The zero goes into the field itself and then takes the same path as a typed number, so a
    // blank capacity passes the parse below.
    if (!IsNotBlank(fPOJEMNOSC->text()))
        fPOJEMNOSC->setText(QStringLiteral("0"));
    qint64 capacity = 0;
    // A decimal such as "1.6" or a text with a unit is refused here, before the field is
    // rewritten, so the user finds the entry as typed.
    if (!digitsNumber(fPOJEMNOSC->text(), capacity))
        return Refuse(QStringLiteral("Niepoprawna pojemność silnika. Podaj pojemność jako liczę całkowitą "
                                     "wyrażoną w centymetrach sześciennych. Popraw pole"),
                      fPOJEMNOSC, true);
    // Writes back the parsed value, which drops leading zeros and blanks around the number, so the
    // field bound to POJEMNOSC holds plain digits when the checks end.
    fPOJEMNOSC->setText(QString::number(capacity));
    return true;
}
