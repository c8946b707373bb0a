/*
 * Builds the editor for one damage record and checks its fields before a save. The net, VAT and
 * gross fields and the rate box are created together by AddAmountRows; the chain it returns is
 * kept in Amounts, which SaveChecks needs to test the amounts. BindColumns ties the fields to the
 * columns of szkody. The cost check box and the VAT rate have no binding there, so code that needs
 * them has to read the controls themselves.
 */
#include "editors/uSzkody.h"

#include "core/uDataBase.h"
#include "editors/uAmountChain.h"
#include "platform/ui/DBLookupComboBox.h"
#include "platform/ui/MaskedDateEdit.h"
#include "platform/ui/NamedWidgets.h"
#include "platform/ui/NumberEdit.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLineEdit>

TfSzkody* fSzkody = nullptr;

TfSzkody::TfSzkody()
    : TeditorBase(QStringLiteral("fSzkody"), QStringLiteral("Opis szkody - stłuczki"),
                  QStringLiteral("Informacja o szkodzie, stłuczce")) {
    // First in the tab order, at the bottom left.
    dodajDoKosztow = ui::namedCheckBox(this, QStringLiteral("dodajDoKosztow"),
                                       QStringLiteral("Dodaj powyższe dane do rejestru kosztów"));
    BottomRow->addWidget(dodajDoKosztow);

    fDATA = AddDate(QStringLiteral("fDATA"), QStringLiteral("DTPDATA"), QStringLiteral("Data szkody"), true);
    fDATA->setToolTip(QStringLiteral("Data powstania szkody"));
    fNRREJ = AddLookup(QStringLiteral("fNRREJ"), QStringLiteral("Wskaż pojazd"), &TmyDataBase::DSnrrej,
                       QStringLiteral("IDPOJAZD"), QStringLiteral("NRREJ"));
    // The driver lookup is built on the vehicle lookup, so fNRREJ has to exist before this call.
    fIDKIEROWCY = AddDriverLookup(fNRREJ, QStringLiteral("SpeedButton3"), SpeedButton3);
    fLICZNIK = AddNumber(QStringLiteral("fLICZNIK"), QStringLiteral("Stan licznika w trakcie zdarzenia"),
                         TnumberFormat::Money, 15);
    fLICZNIK->setToolTip(QStringLiteral("Stan licznika w trakcie powstania szkody"));
    fOPIS = AddText(QStringLiteral("fOPIS"), QStringLiteral("Opis zdarzenia"), 0);

    // The call sets the four control members passed to it; the key role of stawkaVAT and the
    // bindings below can only come after it.
    Amounts = AddAmountRows(
        fWARTNETTO, stawkaVAT, fWARTVAT, fWARTBRUTTO,
        {QStringLiteral("fWARTNETTO"), QStringLiteral("fWARTVAT"), QStringLiteral("fWARTBRUTTO")}, 16);
    // Enter and Esc in the rate box do nothing, whether its list is open or not.
    SetKeyRole(stawkaVAT, TkeyRole::None);

    fUWAGI = AddText(QStringLiteral("fUWAGI"), QStringLiteral("Inne"), 0);
    fUWAGI->setToolTip(QStringLiteral("Pozostałe informacje"));
    BindColumns(
        QStringLiteral("szkody"),
        {{.Column = QStringLiteral("DATA"), .Kind = TbindingKind::Date, .Control = fDATA},
         {.Column = QStringLiteral("IDPOJAZD"), .Kind = TbindingKind::Key, .Control = fNRREJ},
         {.Column = QStringLiteral("OPIS"), .Kind = TbindingKind::Text, .Control = fOPIS},
         {.Column = QStringLiteral("WARTNETTO"), .Kind = TbindingKind::Number, .Control = fWARTNETTO},
         {.Column = QStringLiteral("WARTVAT"), .Kind = TbindingKind::Number, .Control = fWARTVAT},
         {.Column = QStringLiteral("WARTBRUTTO"), .Kind = TbindingKind::Number, .Control = fWARTBRUTTO},
         {.Column = QStringLiteral("UWAGI"), .Kind = TbindingKind::Text, .Control = fUWAGI},
         {.Column = QStringLiteral("IDKIEROWCY"), .Kind = TbindingKind::TextKey, .Control = fIDKIEROWCY},
         {.Column = QStringLiteral("LICZNIK"), .Kind = TbindingKind::Number, .Control = fLICZNIK}});
}

bool TfSzkody::SaveChecks() {
    // Runs before the checks, so the odometer text is rewritten even when the save is then
    // refused.
    NormalizeNumber(fLICZNIK);
    // The chain stops at the first failure: with a good date and no vehicle, the user hears about
    // the vehicle and the amounts are not looked at.
    return CheckRequiredDate(fDATA, QStringLiteral("Niepoprawny format daty szkody. Popraw pole")) &&
           CheckLookup(fNRREJ, QStringLiteral("Nie wskazano pojazdu. Popraw pole")) &&
           CheckAmountFields(*Amounts);
}
