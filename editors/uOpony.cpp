/*
 * Builds the editor of a tyre record and checks its fields before they are saved. The constructor
 * makes the controls in two columns with the helpers of TeditorBase and then gives BindColumns a
 * table pairing columns of opony with those controls. AddAmountRows supplies the net, rate, VAT
 * and gross controls along with the chain that links them; the odometer field uses that chain as
 * its event filter, and SaveChecks passes it to CheckAmountFields. SaveChecks first rewrites the
 * number fields and then runs its checks until one fails.
 */
#include "editors/uOpony.h"

#include "core/uDataBase.h"
#include "editors/uAmountChain.h"
#include "platform/ui/DBLookupComboBox.h"
#include "platform/ui/MaskedDateEdit.h"
#include "platform/ui/NamedWidgets.h"
#include "platform/ui/NumberEdit.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QRegularExpression>

TfOpony* fOpony = nullptr;

namespace {

// Shared by the tyre count, the maximum mileage and the amount rows; the odometer field has its
// own value, 15.
constexpr int TyreNumberLength = 18;

// A whole number in plain decimal form: digits with an optional sign, blanks around allowed.
bool wholeNumber(const QString& Text, qlonglong& Value) {
    // Static, so the pattern is built once and reused by later calls. The whole text has to match:
    // " 4 " passes, while "4.5", "4 szt" and an empty text do not.
    static const QRegularExpression whole(QStringLiteral("^\\s*[-+]?\\d+\\s*$"));
    bool number = false;
    // A text that does not match gives 0 and leaves number false. Digits alone are not enough: a
    // value too large for 64 bits matches the pattern, but toLongLong then reports failure and the
    // result is again 0 and false.
    Value = whole.match(Text).hasMatch() ? Text.trimmed().toLongLong(&number) : 0;
    return number;
}

} // namespace

// The order of the calls matters. Clear and dictionary buttons take the lookup they belong to, so
// that lookup is made first, and the binding table at the end copies the control pointers, so each
// of them must be set by then. A new stored field needs both a control and an entry in that table.
// Two controls have no entry: dodajDoKosztow and stawkaVAT.
TfOpony::TfOpony()
    : TeditorBase(QStringLiteral("fOpony"), QStringLiteral("Opony"), QStringLiteral("Informacje o oponach")) {
    // Fixes AddText's third argument at 0, so the calls below give just name, label and column.
    const auto text = [this](const QString& Name, const QString& Label, int Column) {
        return AddText(Name, Label, 0, Column);
    };
    // First in the tab order, at the bottom left.
    dodajDoKosztow = ui::namedCheckBox(this, QStringLiteral("dodajDoKosztow"),
                                       QStringLiteral("Dodaj powyższe dane do rejestru kosztów"));
    BottomRow->addWidget(dodajDoKosztow);

    // --- the tyres
    fNREWID = text(QStringLiteral("fNREWID"), QStringLiteral("Numer ewidencyjny"), FirstColumn);
    fILOSC = AddNumber(QStringLiteral("fILOSC"), QStringLiteral("Ilość opon (jeśli komplet)"),
                       TnumberFormat::Whole, TyreNumberLength, FirstColumn);
    fILOSC->setToolTip(QStringLiteral("Ilość opon w komplecie"));
    // A count has no decimal part, so there is no separator to convert.
    fILOSC->setConvertsTypedSeparator(false);
    fMARKA = text(QStringLiteral("fMARKA"), QStringLiteral("Marka"), FirstColumn);
    fMARKA->setToolTip(QStringLiteral("Marka opon(y)"));
    fRODZAJ =
        AddLookup(QStringLiteral("fRODZAJ"), QStringLiteral("Rodzaj opon(y)"), &TmyDataBase::DSRodzajOpon,
                  QStringLiteral("KOD"), QStringLiteral("OPIS"), FirstColumn);
    SpeedButton1 = AddClearButton(fRODZAJ, QStringLiteral("SpeedButton1"),
                                  QStringLiteral("Nie wskazuj żadnego rodzaju opony"));
    // The callback uses myDataBase without a check, so the data module must exist by the time it
    // runs. It renews the VAT rates along with the tyre kinds, as the size button below does with
    // the sizes.
    OpenSlowniki1 =
        AddDictionaryButton(fRODZAJ, QStringLiteral("OpenSlowniki1"), QStringLiteral("RODOP"), [] {
            myDataBase->RefreshTyreKindLookup();
            myDataBase->RefreshVatRateLookup();
        });
    fROZMIAR =
        AddLookup(QStringLiteral("fROZMIAR"), QStringLiteral("Rozmiar opon(y)"), &TmyDataBase::DSRozmiarOpon,
                  QStringLiteral("KOD"), QStringLiteral("OPIS"), FirstColumn);
    SpeedButton3 = AddClearButton(fROZMIAR, QStringLiteral("SpeedButton3"),
                                  QStringLiteral("Nie wskazuj żadnego rozmiaru opony"));
    OpenSlowniki2 =
        AddDictionaryButton(fROZMIAR, QStringLiteral("OpenSlowniki2"), QStringLiteral("ROZOP"), [] {
            myDataBase->RefreshTyreSizeLookup();
            myDataBase->RefreshVatRateLookup();
        });
    fBIEZNIK = text(QStringLiteral("fBIEZNIK"), QStringLiteral("Rodzaj bieżnika"), FirstColumn);
    fPRZEBMAX = AddNumber(QStringLiteral("fPRZEBMAX"), QStringLiteral("Przebieg maksymalny"),
                          TnumberFormat::Money, TyreNumberLength, FirstColumn);
    fCECHY = text(QStringLiteral("fCECHY"), QStringLiteral("Cechy opon(y)"), FirstColumn);

    // --- the purchase
    fDATAZAKUPU = AddDate(QStringLiteral("fDATAZAKUPU"), QStringLiteral("DTPDATAZAKUPU"),
                          QStringLiteral("Data zakupu"), true, FirstColumn);
    fDATAZAKUPU->setToolTip(QStringLiteral("Data zakupu opon"));
    fNRDOKUMENTU =
        text(QStringLiteral("fNRDOKUMENTU"), QStringLiteral("Numer dokumentu zakupu"), FirstColumn);
    fNRDOKUMENTU->setToolTip(QStringLiteral("Numer dokumentu / faktury"));
    // Besides returning the chain, the call sets the four control pointers passed to it. It has to
    // stay ahead of the filter on fLICZTERM and of the binding table, which use them.
    Amounts = AddAmountRows(fNETTO, stawkaVAT, fVAT, fBRUTTO,
                            {QStringLiteral("fNETTO"), QStringLiteral("fVAT"), QStringLiteral("fBRUTTO")},
                            TyreNumberLength, SecondColumn);

    // --- where the tyres are and when they are due
    fIDPOJAZDU =
        AddLookup(QStringLiteral("fIDPOJAZDU"), QStringLiteral("Przypisane do pojazdu"),
                  &TmyDataBase::DSnrrej, QStringLiteral("IDPOJAZD"), QStringLiteral("NRREJ"), SecondColumn);
    // The lookup shows the registration number (NRREJ), but its key, the value bound to IDPOJAZDU,
    // is the vehicle's IDPOJAZD.
    fIDPOJAZDU->setToolTip(QStringLiteral("Wskaż pojazd, do którego przypisano opony"));
    // The set stores the key 0 for "no vehicle".
    SpeedButton5 = AddClearButton(fIDPOJAZDU, QStringLiteral("SpeedButton5"),
                                  QStringLiteral("Nie wskazuj żadnego pojazdu"), QVariant(0));
    fDATAWYMIANY = AddDate(QStringLiteral("fDATAWYMIANY"), QStringLiteral("DTPDATAWYMIANY"),
                           QStringLiteral("Data kolejnej wymiany"), true, SecondColumn);
    fMAGAZYN = AddCheck(QStringLiteral("fMAGAZYN"), QStringLiteral("Czy w magazynie?"), SecondColumn);
    fMAGAZYN->setToolTip(
        QStringLiteral("Zaznacz to pole jeśli opony zostały zdemontowane i są przechowywane w magazynie"));
    // Made after the amount rows because Amounts must already exist when it becomes this field's
    // event filter.
    fLICZTERM = AddNumber(QStringLiteral("fLICZTERM"), QStringLiteral("Wymiana przy stanie licznika"),
                          TnumberFormat::Money, 15, SecondColumn);
    fLICZTERM->setToolTip(QStringLiteral("Informuj o konieczności wymiany przy stanie licznika"));
    // A key typed here clears the rate choice, as in the amounts.
    fLICZTERM->installEventFilter(Amounts);
    fINNE = text(QStringLiteral("fINNE"), QStringLiteral("Inne"), SecondColumn);
    fINNE->setToolTip(QStringLiteral("Pozostałe informacje"));
    // An unreadable kind, size or vehicle shows the key 0, as none does.
    BindColumns(
        QStringLiteral("opony"),
        {{.Column = QStringLiteral("ILOSC"), .Kind = TbindingKind::Whole, .Control = fILOSC},
         {.Column = QStringLiteral("RODZAJ"),
          .Kind = TbindingKind::Key,
          .Control = fRODZAJ,
          .None = 0,
          .Null = 0},
         {.Column = QStringLiteral("ROZMIAR"),
          .Kind = TbindingKind::Key,
          .Control = fROZMIAR,
          .None = 0,
          .Null = 0},
         {.Column = QStringLiteral("IDPOJAZDU"),
          .Kind = TbindingKind::Key,
          .Control = fIDPOJAZDU,
          .None = 0,
          .Null = 0},
         {.Column = QStringLiteral("PRZEBMAX"), .Kind = TbindingKind::Number, .Control = fPRZEBMAX},
         {.Column = QStringLiteral("NETTO"), .Kind = TbindingKind::Number, .Control = fNETTO},
         {.Column = QStringLiteral("VAT"), .Kind = TbindingKind::Number, .Control = fVAT},
         {.Column = QStringLiteral("BRUTTO"), .Kind = TbindingKind::Number, .Control = fBRUTTO},
         {.Column = QStringLiteral("LICZTERM"), .Kind = TbindingKind::Number, .Control = fLICZTERM},
         {.Column = QStringLiteral("DATAZAKUPU"), .Kind = TbindingKind::Date, .Control = fDATAZAKUPU},
         {.Column = QStringLiteral("DATAWYMIANY"), .Kind = TbindingKind::Date, .Control = fDATAWYMIANY},
         {.Column = QStringLiteral("NREWID"), .Kind = TbindingKind::Text, .Control = fNREWID},
         {.Column = QStringLiteral("MARKA"), .Kind = TbindingKind::Text, .Control = fMARKA},
         {.Column = QStringLiteral("BIEZNIK"), .Kind = TbindingKind::Text, .Control = fBIEZNIK},
         {.Column = QStringLiteral("CECHY"), .Kind = TbindingKind::Text, .Control = fCECHY},
         {.Column = QStringLiteral("NRDOKUMENTU"), .Kind = TbindingKind::Text, .Control = fNRDOKUMENTU},
         {.Column = QStringLiteral("INNE"), .Kind = TbindingKind::Text, .Control = fINNE},
         {.Column = QStringLiteral("MAGAZYN"),
          .Kind = TbindingKind::Flag,
          .Control = fMAGAZYN,
          .Unticked = QStringLiteral("N")}});
}

// The rewriting comes first, so the later checks and the user see the numbers in their final form,
// even when the save is then refused.
bool TfOpony::SaveChecks() {
    NormalizeNumber(fLICZTERM);
    NormalizeNumber(fPRZEBMAX);
    // No whole number, or none at all, is one tyre.
    qlonglong count = 0;
    // The field is rewritten in every case. " 04 " becomes "4"; an empty text, "0", "2,5" and a
    // number beyond 64 bits all become "1". wholeNumber runs before count is compared, so count
    // holds the parsed value by then.
    fILOSC->setText(wholeNumber(fILOSC->text(), count) && count != 0 ? QString::number(count)
                                                                     : QStringLiteral("1"));
    // The && chain stops at the first check that fails, so the user gets one message at a time:
    // purchase date, change date, amounts, then inventory number. The last check calls Refuse just
    // when the inventory number is empty, and its result then decides the save.
    return CheckOptionalDate(fDATAZAKUPU,
                             QStringLiteral("Niepoprawny format daty powstania kosztu. Popraw pole")) &&
           CheckOptionalDate(fDATAWYMIANY, QStringLiteral("Niepoprawny format daty wymiany. Popraw pole")) &&
           CheckAmountFields(*Amounts) &&
           // Blanks are a number all the same.
           (!fNREWID->text().isEmpty() || Refuse(QStringLiteral("Nie podano numeru ewidencyjnego"), fNREWID));
}
