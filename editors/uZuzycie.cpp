/*
 * Builds the three fuel-log dialogs from one shared constructor, each subclass passing only its
 * texts, its table and the column of the first quantity. The constructor creates the fields first
 * and then binds them to columns, so the same controls serve all three tables. On Save the shared
 * checks turn blank numbers into zero and then test the fields one after another. The distance
 * dialog adds a button that fills the first quantity from the odometer field, the refuelling date
 * and an earlier reading from the database.
 */
#include "editors/uZuzycie.h"

#include "core/uDataBase.h"
#include "core/uDefinicje.h"
#include "core/uInfoForm.h"
#include "core/uResourceTranslator.h"
#include "platform/ui/MaskedDateEdit.h"
#include "platform/ui/NamedWidgets.h"
#include "platform/ui/NumberEdit.h"
#include "platform/ui/SpeedButton.h"

#include <QCheckBox>
#include <QHBoxLayout>

TfZuzycie* fZuzycie = nullptr;
TfZuzycieKm* fZuzycieKm = nullptr;
TfZuzycieMth* fZuzycieMth = nullptr;

namespace {

// One length for all three quantities, so the fields stay alike in every dialog.
constexpr int FuelNumberLength = 12;

} // namespace

// FFirstMessage is taken as a QString of its own because SaveChecks needs it long after the
// temporary Texts is gone; the other texts are used up during construction.
TfuelLogEditor::TfuelLogEditor(const Ttexts& Texts)
    : TeditorBase(QString::fromUtf8(Texts.Name), QString::fromUtf8(Texts.Caption),
                  QString::fromUtf8(Texts.Header)),
      FFirstMessage(QString::fromUtf8(Texts.FirstMessage)) {
    FDATA =
        AddDate(QStringLiteral("FDATA"), QStringLiteral("DTPicker"), QStringLiteral("Data tankowania"), true);
    FDATA->setToolTip(QStringLiteral("Data tankowania"));
    // The field is named fBAK in every dialog, but its label, hint, unit and column come from
    // Texts. The other two quantities have fixed units: litres and kilometres.
    fBAK = AddNumber(QStringLiteral("fBAK"), QString::fromUtf8(Texts.FirstLabel), TnumberFormat::Money,
                     FuelNumberLength);
    fBAK->setToolTip(QString::fromUtf8(Texts.FirstHint));
    AddNote(fBAK, QStringLiteral("LJednostkaBak"), QString::fromUtf8(Texts.FirstUnit));
    fTANKOWANIE = AddNumber(QStringLiteral("fTANKOWANIE"), QString::fromUtf8(Texts.SecondLabel),
                            TnumberFormat::Money, FuelNumberLength);
    fTANKOWANIE->setToolTip(QString::fromUtf8(Texts.SecondHint));
    AddNote(fTANKOWANIE, QStringLiteral("LJednostkaTankowanie"), QStringLiteral("litrów"));
    fLICZNIK = AddNumber(QStringLiteral("fLICZNIK"), QStringLiteral("Stan licznika w trakcie tankowania"),
                         TnumberFormat::Money, FuelNumberLength);
    fLICZNIK->setToolTip(QStringLiteral("Stan licznika w trakcie tankowania"));
    AddNote(fLICZNIK, QStringLiteral("LJednostkaLicznik"), QStringLiteral("km"));

    dodajDoKosztow =
        ui::namedCheckBox(this, QStringLiteral("dodajDoKosztow"), QStringLiteral("Dodaj dane do kosztów"));
    BottomRow->addWidget(dodajDoKosztow);
    // Must follow the creation of the controls, since the list holds their pointers. Only the
    // first number's column varies: BAK for TfZuzycie, PRZEBIEG for the other two. dodajDoKosztow
    // is left out, so its tick is not bound to a column.
    BindColumns(
        QString::fromLatin1(Texts.Table),
        {{.Column = QStringLiteral("DATA"), .Kind = TbindingKind::Date, .Control = FDATA},
         {.Column = QString::fromLatin1(Texts.FirstColumn), .Kind = TbindingKind::Number, .Control = fBAK},
         {.Column = QStringLiteral("TANKOWANIE"), .Kind = TbindingKind::Number, .Control = fTANKOWANIE},
         {.Column = QStringLiteral("LICZNIK"), .Kind = TbindingKind::Number, .Control = fLICZNIK}});
}

// The date comes first, so a refused date returns before any blank number has been changed.
bool TfuelLogEditor::SaveChecks() {
    if (!CheckRequiredDate(FDATA, QStringLiteral("Niepoprawny format daty. Popraw pole")))
        return false;
    // A blank quantity counts as zero: with fBAK empty and 40 in fTANKOWANIE, fBAK becomes "0" and
    // fTANKOWANIE keeps its text. This has to happen before the number checks, which then never
    // meet a blank field.
    for (ui::NumberEdit* number : {fBAK, fTANKOWANIE, fLICZNIK})
        if (!IsNotBlank(number->text())) {
            const TfillScope quiet(*this);
            number->setText(QStringLiteral("0"));
        }
    // The chain stops at the first refusal, so the user gets one message at a time, in the order
    // of the fields on the dialog.
    return CheckNumber(fBAK, FFirstMessage, true) &&
           CheckNumber(fTANKOWANIE, QStringLiteral("Niepoprawna ilość zatankowanego paliwa"), true) &&
           CheckNumber(fLICZNIK, QStringLiteral("Niepoprawny stan licznika"), true);
}

// The strings fill Ttexts by position. All are const char*, so two swapped entries would still
// compile and show up only as a wrong label, table or column.
TfZuzycie::TfZuzycie()
    : TfuelLogEditor({"fZuzycie", "zuzycie", "BAK", "Zużycie paliwa", "Informacje o tankowaniu",
                      "Ilość paliwa w baku przed tankowaniem", "litrów",
                      "Ilość paliwa w baku przed zatankowaniem", "Niepoprawny stan baku przed tankowaniem",
                      "Ilość zatankowanego paliwa", "Ilość zatankowanego paliwa"}) {}

TfZuzycieKm::TfZuzycieKm()
    : TfuelLogEditor({"fZuzycieKm", "zuzyciekm", "PRZEBIEG", "Zużycie paliwa - przebieg",
                      "Zużycie paliwa na podstawie przebiegu [Km]", "Przejechano kilometrów", "km",
                      "Ile kilometrów przebyto na zużytym paliwie",
                      "Niepoprawna ilość przejechanych kilometrów", "Zużyto paliwa",
                      "Ilość zużytego paliwa"}) {
    SpeedButton1 = ui::namedSpeedButton(
        Body, QStringLiteral("SpeedButton1"), QStringLiteral("Oblicz"),
        QStringLiteral(
            "Wylicz ilość przejechanych kilometrów na podstawie stanu licznika (bieżącego i poprzedniego)"));
    SpeedButton1->setFixedHeight(24);
    // The button sits beside fBAK because that is the field it fills; the user can still type the
    // distance by hand.
    AddBeside(fBAK, SpeedButton1, TkeyRole::None);
    connect(SpeedButton1, &QAbstractButton::clicked, this, &TfZuzycieKm::SpeedButton1Click);
}

// Works out the distance in three steps, each of which returns early with fBAK untouched: a usable
// odometer reading, a valid date, then an earlier reading to subtract.
void TfZuzycieKm::SpeedButton1Click() {
    bool number = false;
    double odometer = fLICZNIK->value(&number);
    // Text that is no number is treated as zero, so the single test below covers unreadable and
    // zero readings alike.
    if (!number)
        odometer = 0;
    const auto notice = [](const char* Text, QWidget* Field) {
        infoForm->ShowInfo(Translate(QStringLiteral("Informacja")), Translate(QString::fromUtf8(Text)));
        Field->setFocus();
    };
    if (odometer == 0) {
        notice("Aby obliczyć ilość przejechanych kilometrów należy podać stan licznika w trakcie tankowania. "
               "Uzupełnij pole.",
               fLICZNIK);
        return;
    }
    if (!IsValidDateText(FDATA->text())) {
        notice("Aby obliczyć ilość przejechanych kilometrów należy podać date tankowania. Uzupełnij pole.",
               FDATA);
        return;
    }
    // The date text has passed IsValidDateText by now, so the conversion works on a valid date. An
    // empty result means there is no reading to subtract.
    const std::optional<double> previous = myDataBase->LastOdometerBefore(DateTextToInt(FDATA->text(), true));
    if (!previous) {
        Refuse(QStringLiteral("Niepoprawny stan licznika. Popraw pole."), fLICZNIK, true);
        return;
    }
    // With 12500 in fLICZNIK and 12000 as the earlier reading, fBAK gets 500. Formatting with the
    // field's own decimals and separator keeps the text in the form that field uses.
    fBAK->setText(ui::NumberEdit::format(odometer - *previous, fBAK->decimals(), fBAK->decimalSeparator()));
}

TfZuzycieMth::TfZuzycieMth()
    : TfuelLogEditor({"fZuzycieMth", "zuzyciemth", "PRZEBIEG", "Zużycie paliwa - motogodziny",
                      "Zużycie na podstawie przepracowanego czasu - Motogodziny [Mth]",
                      "Przepracowanych godzin", "h", "Ilość przepracowanych godzin",
                      "Niepoprawna ilość przepracowanych godzin", "Zużyto paliwa", "Ilość zużytego paliwa"}) {
}
