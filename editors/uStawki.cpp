/*
 * Builds the editor for one set of mileage rates: a start date and, in a scrolling box, one row
 * per vehicle kind. Four kinds have fields of their own; the numbered kinds from FirstOwnKind to
 * LastOwnKind live in two arrays reached through rodz and lab. The constructor makes each row with
 * AddRate and then ties the fields to columns of the table stawki, which needs the arrays to be
 * filled already. SaveChecks goes through the date, the four fixed kinds and the numbered kinds in
 * that order and stops at the first one that fails.
 */
#include "editors/uStawki.h"

#include "core/uDefinicje.h"
#include "core/uResourceTranslator.h"
#include "platform/ui/MaskedDateEdit.h"
#include "platform/ui/NumberEdit.h"

#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QScrollArea>

TfStawki* fStawki = nullptr;

namespace {

// The label is made without a parent; the grid in AddRate gives it to the widget inside the scroll
// box, which then owns it.
QLabel* rateLabel(const QString& Name, const QString& Caption) {
    auto* label = new QLabel(Caption);
    label->setObjectName(Name);
    return label;
}

} // namespace

TfStawki::TfStawki()
    : TeditorBase(QStringLiteral("fStawki"), QStringLiteral("Stawki"), QStringLiteral("Stawki")) {
    FDataOd = AddDate(QStringLiteral("FDataOd"), QStringLiteral("DTPicker"),
                      QStringLiteral("Od kiedy obowiązują stawki"), true);
    FDataOd->setToolTip(QStringLiteral("Data od kiedy obowiązują poniższe stawki"));
    AddHeading(QStringLiteral("LStawki"), QStringLiteral("Stawki w PLN w zależności od rodzaju pojazdu:"));

    auto* box = new QScrollArea;
    box->setObjectName(QStringLiteral("ScrollBox1"));
    box->setFrameShape(QFrame::StyledPanel);
    box->setWidgetResizable(true);
    box->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* inner = new QWidget;
    inner->setObjectName(QStringLiteral("ScrollBoxRates"));
    auto* rates = new QGridLayout(inner);
    rates->setContentsMargins(8, 6, 8, 6);
    rates->setHorizontalSpacing(8);
    rates->setVerticalSpacing(4);
    // The label column takes all the spare width, which keeps the rates and their "PLN" lined up
    // at the right.
    rates->setColumnStretch(0, 1);

    FLW900 = AddRate(rates, QStringLiteral("FLW900"),
                     rateLabel(QStringLiteral("LFLW900"), QStringLiteral("Poniżej 900 cm3")), 12);
    FLW900->setToolTip(QStringLiteral("Stawki dla pojazdów poniżej 900 cm3"));
    FGT900 = AddRate(rates, QStringLiteral("FGT900"),
                     rateLabel(QStringLiteral("LFGT900"), QStringLiteral("Powyżej 900 cm3")), 12);
    FGT900->setToolTip(QStringLiteral("Stawki dla pojazdów powyżej 900 cm3"));
    Motocykl = rateLabel(QStringLiteral("Motocykl"), QStringLiteral("Motocykl"));
    FMotocykl = AddRate(rates, QStringLiteral("FMotocykl"), Motocykl, 12);
    Motorower = rateLabel(QStringLiteral("Motorower"), QStringLiteral("Motorower"));
    FMotorower = AddRate(rates, QStringLiteral("FMotorower"), Motorower, 12);
    // The kind number is the name and the index at once: kind 5 becomes "rodz5" and "lab5" with
    // the caption "5." at index 0, and kind 20 ends at index 15. Changing FirstOwnKind shifts the
    // indexes, the widget names and the column names together.
    for (int kind = FirstOwnKind; kind <= LastOwnKind; ++kind) {
        const QString number = QString::number(kind);
        FLab[kind - FirstOwnKind] = rateLabel(QStringLiteral("lab") + number, number + QLatin1Char('.'));
        FRodz[kind - FirstOwnKind] =
            AddRate(rates, QStringLiteral("rodz") + number, FLab[kind - FirstOwnKind], 50);
        FRodz[kind - FirstOwnKind]->setToolTip(QStringLiteral("Stawki dla ..."));
    }

    box->setWidget(inner);
    // Wide enough for the names the vehicle kinds get later.
    box->setFixedSize(440, 300);
    // The box is the last row and spans the labels and the fields.
    box->setParent(Body);
    // The row count is read here, after the date and the heading were added, so the box lands
    // below them.
    Grid->addWidget(box, Grid->rowCount(), 0, 1, 2);

    Tbindings bindings{
        {.Column = QStringLiteral("DATAOD"), .Kind = TbindingKind::Date, .Control = FDataOd},
        {.Column = QStringLiteral("LW900"), .Kind = TbindingKind::Number, .Control = FLW900},
        {.Column = QStringLiteral("GT900"), .Kind = TbindingKind::Number, .Control = FGT900},
        {.Column = QStringLiteral("MOTOCYKL"), .Kind = TbindingKind::Number, .Control = FMotocykl},
        {.Column = QStringLiteral("MOTOROWER"), .Kind = TbindingKind::Number, .Control = FMotorower}};
    // The column names follow the same numbers as the fields, RDPOJ5 to RDPOJ20, so the range of
    // kinds has to match the columns of the table.
    for (int kind = FirstOwnKind; kind <= LastOwnKind; ++kind)
        bindings.append({.Column = QStringLiteral("RDPOJ") + QString::number(kind),
                         .Kind = TbindingKind::Number,
                         .Control = rodz(kind)});
    BindColumns(QStringLiteral("stawki"), std::move(bindings));
}

// One row of the box: the kind's label, the rate and "PLN"; Enter saves and Esc cancels in the rate.
ui::NumberEdit* TfStawki::AddRate(QGridLayout* Rates, const QString& Name, QLabel* Label, int MaxLength) {
    // The count grows with each call, so the rows stand in the order of the calls and no caller
    // has to pass a row number.
    const int row = Rates->rowCount();
    auto* rate = new ui::NumberEdit;
    rate->setObjectName(Name);
    rate->setDecimals(4);
    rate->setMaxLength(MaxLength);
    rate->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    rate->setFixedWidth(110);
    Label->setBuddy(rate);
    auto* unit = new QLabel(QStringLiteral("PLN"));
    unit->setObjectName(QStringLiteral("LPLN") + Name);
    Rates->addWidget(Label, row, 0);
    Rates->addWidget(rate, row, 1);
    Rates->addWidget(unit, row, 2);
    SetKeyRole(rate, TkeyRole::SaveCancel);
    return rate;
}

bool TfStawki::SaveChecks() {
    if (!CheckRequiredDate(FDataOd, QStringLiteral("Niepoprawny format daty. Popraw pole")))
        return false;
    const std::pair<ui::NumberEdit*, const char*> fixedKinds[] = {
        {FLW900, "Niepoprawna wartość stawki dla pojazdów poniżej 900 cm3"},
        {FGT900, "Niepoprawna wartość stawki dla pojazdów powyżej 900 cm3"},
        {FMotocykl, "Niepoprawna wartość stawki dla Motocykli"},
        {FMotorower, "Niepoprawna wartość stawki dla Motorowerów"}};
    // A fixed rate left blank counts as 0. This runs over all four before the first check, so the
    // blanks are filled even when a check then stops the save. The numbered kinds are not filled
    // in here; their text goes to CheckNumber as it stands.
    for (const auto& [rate, message] : fixedKinds)
        if (!IsNotBlank(rate->text()))
            rate->setText(QStringLiteral("0"));
    for (const auto& [rate, message] : fixedKinds)
        if (!CheckNumber(rate, QString::fromUtf8(message), true))
            return false;
    // The message ends with the label's present text, so it names the kind as the user sees it:
    // "5." at first, or the name the label has been given since.
    for (int kind = FirstOwnKind; kind <= LastOwnKind; ++kind)
        if (!CheckNumber(rodz(kind),
                         Translate(QStringLiteral("Niepoprawna wartość stawki dla")) + QLatin1Char(' ') +
                             lab(kind)->text(),
                         true))
            return false;
    return true;
}
