// The filters under the lists (vehicle, month and year, from-to), the costs page filters, the fuel kind
// of the fuel-log pages, and what every list grid shares: sorting by a title click, Edit on double click
// or Enter. A filter only rewrites the view state of the data module's lists and reopens the list in view.

#include "mainwindow/uMain.h"

#include "core/uDataBase.h"
#include "core/uDefinicje.h"
#include "core/uErrorLog.h"
#include "core/uResourceTranslator.h"
#include "mainwindow/uRegister.h"
#include "platform/engine/EngineError.h"
#include "platform/ui/Colors.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DBLookupComboBox.h"
#include "platform/ui/DateTextPicker.h"
#include "platform/ui/Locale.h"
#include "platform/ui/MaskedDateEdit.h"
#include "platform/ui/NumberEdit.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QSignalBlocker>
#include <QStackedWidget>
#include <QTimer>

#include <functional>

namespace {

// These two backgrounds are also state: YearFilterInForce reads the year box's colour to learn
// which period filter counts. White must therefore stay equal to Qt::white.
constexpr quint32 White = 0x00FFFFFF;
constexpr quint32 Grey = 12303291; // red, green and blue 187

// How the limits of a period are compared: Exclusive leaves out the limits themselves and serves
// the month and year boxes, Inclusive keeps them and serves the from-to dates, None drops the
// condition.
enum class Tbounds { None, Exclusive, Inclusive };

// Writes the bounds in force for the reports and the period fragment of every period list.
void SetPeriodFilter(TmyDataBase& Module, Tbounds Kind, int Lower, int Upper) {
    // The report bounds are set first because the fragments below take their numbers from them.
    // Without a period both are 0 and the fragments are empty.
    ReportDateFrom = Kind == Tbounds::None ? 0 : Lower;
    ReportDateTo = Kind == Tbounds::None ? 0 : Upper;
    const QString low = Kind == Tbounds::Inclusive ? QStringLiteral(">=") : QStringLiteral(">");
    const QString high = Kind == Tbounds::Inclusive ? QStringLiteral("<=") : QStringLiteral("<");
    // A register's PeriodFilter is a template. Its place markers, from the lowest number up, take
    // the lower operator, the lower number, the upper operator and the upper number. A register
    // without a template is passed over and its view state stays as it was.
    for (const Tregister& list : Registers())
        if (list.PeriodFilter)
            Module.Param(list.Data->View.Name).PeriodFilter =
                Kind == Tbounds::None
                    ? QString()
                    : QString::fromLatin1(list.PeriodFilter)
                          .arg(low, QString::number(ReportDateFrom), high, QString::number(ReportDateTo));
}

// The lists of one kind of vehicle filter.
QList<TqueryParam*> VehicleFilteredLists(TvehicleFilter Kind) {
    // The pointers lead to the data module's own parameters, so a caller that writes through them
    // changes the lists' view state directly.
    QList<TqueryParam*> lists;
    for (const Tregister& r : Registers())
        if (r.VehicleFilter == Kind)
            lists.append(&myDataBase->Param(r.Data->View.Name));
    return lists;
}

// Finds the register by comparing grid pointers. The check on Grid matters: registers without a
// grid also give null, so a null argument would otherwise match the first of them.
const Tregister* RegisterOfGrid(const TfMain& Main, const ui::DBGrid* Grid) {
    for (const Tregister& r : Registers())
        if (Grid && Main.GridOf(r) == Grid)
            return &r;
    return nullptr;
}

// Whether a combo box's list is dropped down. The list closes before it reports the item picked in it, so
// the flag drops one event round later: that pick still counts as made while the list was down.
class DroppedList : public QObject {
public:
    // The combo is the parent, so the watcher lives as long as it does. The popup is a window of
    // its own, and its show and hide events reach only a filter set on that window.
    explicit DroppedList(QComboBox* Combo) : QObject(Combo) {
        Combo->view()->window()->installEventFilter(this);
    }
    bool Down() const { return Down_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        // The timer has this object as its context, so a combo destroyed before the next event
        // round cancels the pending call. Events are only observed here and go on to the base
        // class.
        if (event->type() == QEvent::Show)
            Down_ = true;
        else if (event->type() == QEvent::Hide)
            QTimer::singleShot(0, this, [this] { Down_ = false; });
        return QObject::eventFilter(watched, event);
    }

private:
    bool Down_ = false;
};

// Runs an action on Enter in the watched control; the key goes no further.
class EnterKey : public QObject {
public:
    EnterKey(QObject* parent, std::function<void()> action) : QObject(parent), action_(std::move(action)) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            // Return is the key of the main block and Enter that of the keypad; both must be
            // tested. Returning true stops the key from reaching the combo after the action has
            // run.
            if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                action_();
                return true;
            }
        }
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> action_;
};

QString TwoDecimals(double Value) {
    return ui::NumberEdit::format(Value, 2, ui::decimalSeparator());
}

// A cost filter on a lookup's key: empty unless the box is ticked and the key is an integer.
QString KeyFragment(const QCheckBox& Box, const ui::DBLookupComboBox& Lookup, const QString& Prefix) {
    if (!Box.isChecked())
        return {};
    bool ok = false;
    // The conversion fails for an empty key, so a ticked box with nothing chosen adds no condition
    // instead of comparing with 0. With the prefix "AND CK=" and the key 7 the result is "AND
    // CK=7".
    const qint64 key = Lookup.keyValue().toLongLong(&ok);
    return ok ? Prefix + QString::number(key) : QString();
}

// Liquid fuel (item 0) or LPG (item 1) for one fuel-log family; the reports page's box follows silently.
void ApplyFuelKind(TfMain& Main, QComboBox& Box, void (TmyDataBase::*Use)(bool), const QString& List,
                   void (TfMain::*Summary)(), ui::DBGrid& Grid) {
    (myDataBase->*Use)(Box.currentIndex() == 1);
    {
        // The blocker lives only inside these braces: the reports box changes its item without
        // emitting signals, and the box is heard again before the list is opened.
        auto* reports = FindControl<QComboBox>(Main, "rodzajPaliwaRaport");
        const QSignalBlocker quiet(reports);
        reports->setCurrentIndex(Box.currentIndex());
    }
    // The fuel kind has been switched above, before the list opens, so that the list is opened for
    // the kind just chosen. The summary follows the opening, the same order as in
    // ReopenVisibleList.
    myDataBase->OpenList(List);
    (Main.*Summary)();
    Grid.setFocus();
}

// Close-up handlers take whatever goes wrong inside them in their stride; it is only logged.
void Quietly(const std::function<void()>& Action) {
    // An exception ends the action where it was thrown, and the steps done before it stay done: a
    // filter box ticked before a failed opening remains ticked.
    try {
        Action();
    } catch (const std::exception& e) {
        LogDatabaseError(e, 3107);
    }
}

} // namespace

// Needs the grids made by BuildGrids, because GridOf and ListGrids read the slots created there.
// The combos use activated, which is emitted for a user's choice and not for setCurrentIndex, so
// handlers that reset a combo do not call themselves again.
void TfMain::InitFilters() {
    connect(FFilters.CBPojazd, &QComboBox::activated, this, &TfMain::CBPojazdChange);
    // A month or year picked in the dropped-down list waits for Enter, as the combos' hints say.
    for (QComboBox* combo : {FFilters.CBCurrentMonth, FFilters.CBcurrentYear}) {
        // With the list closed, a change made by the arrow keys or the wheel is applied at once.
        // With the list down, the choice is ignored here and the Enter filter below applies it.
        const auto* list = new DroppedList(combo);
        connect(combo, &QComboBox::activated, this, [this, list] {
            if (!list->Down())
                CBCurrentMonthChange();
        });
        combo->installEventFilter(new EnterKey(combo, [this] { CBCurrentMonthChange(); }));
    }
    // Typed dates are applied on Enter, picked ones as soon as they are picked. Both ends share
    // one handler, which reads both boxes anew.
    for (ui::MaskedDateEdit* edit : {FFilters.filtrOd, FFilters.filtrDo})
        connect(edit, &QLineEdit::returnPressed, this, &TfMain::filtrOdExit);
    for (ui::DateTextPicker* picker : {FFilters.DTPFiltrOd, FFilters.DTPFiltrDo})
        connect(picker, &ui::DateTextPicker::datePicked, this, &TfMain::filtrOdExit);

    // The signal clicked is not emitted by setChecked. The close-up handlers tick a box from code
    // and then call its click handler themselves, so toggled would open the list twice.
    connect(FCostFilters.filtrIsFuel, &QAbstractButton::clicked, this, &TfMain::filtrIsFuelClick);
    connect(FCostFilters.filtrIsCK, &QAbstractButton::clicked, this, &TfMain::filtrIsCKClick);
    connect(FCostFilters.filtrIsDROGOWA, &QAbstractButton::clicked, this, &TfMain::filtrIsDROGOWAClick);
    connect(FCostFilters.filtrCK, &ui::DBLookupComboBox::closeUp, this, &TfMain::filtrCKCloseUp);
    connect(FCostFilters.filtrDROGOWA, &ui::DBLookupComboBox::closeUp, this, &TfMain::filtrDROGOWACloseUp);
    connect(FReportsPage.filtrRaportDrogowa, &ui::DBLookupComboBox::closeUp, this,
            &TfMain::filtrDROGOWACloseUp);
    connect(FReportsPage.filtrPaliwoTyp, &ui::DBLookupComboBox::closeUp, this,
            &TfMain::filtrPaliwoTypCloseUp);

    connect(FFuelLogs.rodzajPaliwa, &QComboBox::activated, this, &TfMain::rodzajPaliwaChange);
    connect(FFuelLogs.rodzajPaliwaKm, &QComboBox::activated, this, &TfMain::rodzajPaliwaKmChange);
    connect(FFuelLogs.rodzajPaliwaMth, &QComboBox::activated, this, &TfMain::rodzajPaliwaMthChange);

    // Only registers marked as sorted get the title handler, and those without a grid are skipped.
    // The lambda keeps the grid pointer, since the signal itself carries just the field name.
    for (const Tregister& sorted : Registers()) {
        ui::DBGrid* grid = GridOf(sorted);
        if (!grid || !sorted.Sorted)
            continue;
        connect(grid, &ui::DBGrid::titleClicked, this,
                [this, grid](const QString& field) { GridTitleClick(grid, field); });
    }
    for (ui::DBGrid* grid : ListGrids()) {
        connect(grid, &QAbstractItemView::doubleClicked, this, &TfMain::PojazdyGridDblClick);
        connect(grid, &ui::DBGrid::enterPressed, this, &TfMain::PojazdyGridDblClick);
    }
}

QWidget* TfMain::VisiblePage() const {
    // The sections in the table hold a second stack of pages, so for them the page in view lies
    // one level deeper. A page outside the table is returned as it is.
    QWidget* page = FPages.zakladki->currentWidget();
    const std::pair<QWidget*, QStackedWidget*> sections[] = {
        {FPages.tabFinansowe, FPages.I4Zakladki}, {FPages.tabPaliwa, FPages.I2Zakladki},
        {FPages.tabCzas, FPages.I3Zakladki},      {FPages.tabRejestry, FPages.I1Zakladki},
        {FPages.Slowniki, FPages.SlZakladki},
    };
    for (const auto& [section, inner] : sections)
        if (page == section)
            return inner->currentWidget();
    return page;
}

// The flag tells whether the vehicle filter is the caller. Registers marked OnVehicleFilter are
// reopened only then, those marked Never are left alone, and the others are reopened after period
// changes too. Lists out of view are not opened here, though their view state has already changed.
void TfMain::ReopenVisibleList(bool VehicleFilter) {
    QWidget* page = VisiblePage();
    // The reports page is handled before the register search: its order number box is filled again
    // and no list is opened.
    if (page == FPages.Raporty) {
        myDataBase->FillOrderNumbers(FReportsPage.RapNrZlecenia);
        return;
    }
    const Tregister* r = RegisterOfPage(*this, page);
    if (!r || r->Reopen == Treopen::Never || (r->Reopen == Treopen::OnVehicleFilter && !VehicleFilter))
        return;
    myDataBase->OpenList(r->Data->List.Name);
    if (r->Summary)
        (this->*r->Summary)();
}

// --- vehicle filter

void TfMain::CBPojazdChange() {
    // Key for the lists filtered by IDPOJAZD: -1 when no vehicle is chosen or the query failed, 0
    // when the query found no row for the registration, otherwise the key that was read.
    qint64 vehicle = -1;
    // Item 0 stands for no choice and -1 is an empty combo; both clear the filter.
    if (FFilters.CBPojazd->currentIndex() < 1) {
        CurrentVehicleText.clear();
        for (TqueryParam* list : VehicleFilteredLists(TvehicleFilter::Registration)) {
            list->VehicleFilter.clear();
            list->VehicleValue.clear();
        }
        const QString choose = Translate(QStringLiteral("(Wybierz pojazd)"));
        for (QLabel* label : {FFuelLogs.PojazdZuzycie, FFuelLogs.PojazdZuzycieKm, FFuelLogs.pojazdZuzycieMth})
            label->setText(choose);
        FFilters.lPojazd->setText(QStringLiteral("-"));
    } else {
        CurrentVehicleText = FFilters.CBPojazd->currentText();
        // The registration travels as a bound value, so any character in it is only data.
        for (TqueryParam* list : VehicleFilteredLists(TvehicleFilter::Registration)) {
            // The fragment names the parameter that VehicleValue fills, so the two are set
            // together here and cleared together in the other branch.
            list->VehicleFilter = QStringLiteral("AND NRREJ = :VehicleValue");
            list->VehicleValue = CurrentVehicleText;
        }
        // This query object belongs to the data module and is used by other handlers as well. It
        // is closed before its text is replaced and again on both ways out, so no result stays
        // open behind it.
        engine::Query& query = myDataBase->mySQL;
        try {
            query.close();
            query.setSql(QStringLiteral("SELECT IDPOJAZD, NRREJ, MARKA, POJEMNOSC, NORMAOD, NORMADO FROM "
                                        "pojazdy.DB WHERE NRREJ = :NRREJ"));
            query.paramByName(QStringLiteral("NRREJ")).setAsString(CurrentVehicleText);
            query.open();
            // Reaching this line means the query ran. The 0 stays when there is no row, and in
            // that case the labels keep their previous text.
            vehicle = 0;
            if (!query.isEmpty()) {
                const QString make = query.fieldByName(QStringLiteral("MARKA")).asString();
                FFuelLogs.PojazdZuzycie->setText(query.fieldByName(QStringLiteral("NRREJ")).asString() +
                                                 QStringLiteral(", ") + make);
                FFuelLogs.zuzycieNormaOd->setText(
                    TwoDecimals(query.fieldByName(QStringLiteral("NORMAOD")).asFloat()));
                FFuelLogs.zuzycieNormaDo->setText(
                    TwoDecimals(query.fieldByName(QStringLiteral("NORMADO")).asFloat()));
                // The km and Mth pages copy their texts from the labels just filled, so these
                // loops must stay below those assignments.
                for (QLabel* label : {FFuelLogs.PojazdZuzycieKm, FFuelLogs.pojazdZuzycieMth})
                    label->setText(FFuelLogs.PojazdZuzycie->text());
                for (QLabel* label : {FFuelLogs.zuzycieKmNormaOd, FFuelLogs.zuzycieMthNormaOd})
                    label->setText(FFuelLogs.zuzycieNormaOd->text());
                for (QLabel* label : {FFuelLogs.zuzycieKmNormaDo, FFuelLogs.zuzycieMthNormaDo})
                    label->setText(FFuelLogs.zuzycieNormaDo->text());
                FFilters.lPojazd->setText(make);
                vehicle = query.fieldByName(QStringLiteral("IDPOJAZD")).asInteger();
            }
            query.close();
        } catch (const engine::EngineError& e) {
            query.close();
            // Reading a field can fail after the value has already become 0, hence the return to
            // -1.
            vehicle = -1;
            ShowDatabaseError(e, true, 161);
        }
    }
    // This waits for the query because the key comes from it. Unlike the registration lists, these
    // always carry a condition: key 12 gives "AND IDPOJAZD = 12", and no choice gives -1.
    for (TqueryParam* list : VehicleFilteredLists(TvehicleFilter::VehicleKey))
        list->VehicleFilter = QStringLiteral("AND IDPOJAZD = ") + QString::number(vehicle);
    ReopenVisibleList(true);
}

QString TfMain::FilterRegistration() const {
    return FFilters.CBPojazd->currentIndex() < 1 ? QString() : FFilters.CBPojazd->currentText();
}

// Text that is not a number, as well as an empty box, gives 0.
int TfMain::FilterYear() const {
    return FFilters.CBcurrentYear->currentText().toInt();
}

// The colour is the only record of which filter was used last: CBCurrentMonthChange paints the
// year box white, filtrOdExit paints it grey. Styling that changes the box's Base colour would
// also change the filter.
bool TfMain::YearFilterInForce() const {
    return FFilters.CBcurrentYear->palette().color(QPalette::Base) == QColor(Qt::white);
}

// --- period filters

void TfMain::CBCurrentMonthChange() {
    // The colours come before ApplyPeriodBoxes, which decides by them whether to read the combos
    // or the date boxes.
    for (QWidget* combo :
         {static_cast<QWidget*>(FFilters.CBcurrentYear), static_cast<QWidget*>(FFilters.CBCurrentMonth)})
        ui::setBackgroundColor(*combo, White);
    for (QWidget* edit : {static_cast<QWidget*>(FFilters.filtrOd), static_cast<QWidget*>(FFilters.filtrDo)})
        ui::setBackgroundColor(*edit, Grey);
    // A month means nothing without a year, so the month goes back to item 0 before the boxes are
    // read.
    if (FFilters.CBcurrentYear->currentIndex() < 1)
        FFilters.CBCurrentMonth->setCurrentIndex(0);
    ApplyPeriodBoxes();
    ReopenVisibleList(false);
}

void TfMain::filtrOdExit() {
    // The mirror of CBCurrentMonthChange: greying the year box is what makes ApplyPeriodBoxes take
    // the from-to dates.
    for (QWidget* combo :
         {static_cast<QWidget*>(FFilters.CBcurrentYear), static_cast<QWidget*>(FFilters.CBCurrentMonth)})
        ui::setBackgroundColor(*combo, Grey);
    for (QWidget* edit : {static_cast<QWidget*>(FFilters.filtrOd), static_cast<QWidget*>(FFilters.filtrDo)})
        ui::setBackgroundColor(*edit, White);
    ApplyPeriodBoxes();
    ReopenVisibleList(false);
}

void TfMain::ApplyPeriodBoxes() {
    if (!YearFilterInForce()) {
        // An upper date that converts to 0 is replaced by 99999999, the largest number of eight
        // digits, which leaves that end open. A lower 0 needs no such change, since it already
        // lies below every date number.
        const int lower = DateTextToInt(FFilters.filtrOd->text(), true);
        const int upper = DateTextToInt(FFilters.filtrDo->text(), true);
        SetPeriodFilter(*myDataBase, Tbounds::Inclusive, lower, upper == 0 ? 99999999 : upper);
    } else if (FFilters.CBcurrentYear->currentIndex() < 1) {
        SetPeriodFilter(*myDataBase, Tbounds::None, 0, 0);
    } else {
        // Item 1 is 1970, so item 55 is 2024. With March the limits are 20240300 and 20240400, and
        // the exclusive comparison keeps 20240301 to 20240331. Without a month they are 20240000
        // and 20241300, which takes in the whole year.
        const int year = 1969 + FFilters.CBcurrentYear->currentIndex();
        const int month = FFilters.CBCurrentMonth->currentIndex();
        const int lower = year * 10000 + (month >= 1 ? month * 100 : 0);
        SetPeriodFilter(*myDataBase, Tbounds::Exclusive, lower, lower + (month >= 1 ? 100 : 1300));
    }
}

// The period and cost steps only rewrite view state and open no list.
void TfMain::ApplyFilterBoxes() {
    ApplyPeriodBoxes();
    ApplyCostFilterBoxes();
    ReloadVehicleFilter();
}

// --- costs page filters

void TfMain::ApplyCostFilterBoxes() {
    // Rewrites the conditions only; the caller has to open DBFKoszty for them to show. Each
    // fragment begins with AND, so it can only follow a condition already in the query.
    TqueryParam& costs = myDataBase->Param(QStringLiteral("CostListParam"));
    costs.FuelOnlyFilter =
        FCostFilters.filtrIsFuel->isChecked() ? QStringLiteral("AND ISFUEL='T'") : QString();
    costs.CostCentreFilter =
        KeyFragment(*FCostFilters.filtrIsCK, *FCostFilters.filtrCK, QStringLiteral("AND CK="));
    costs.RoadCardFilter = KeyFragment(*FCostFilters.filtrIsDROGOWA, *FCostFilters.filtrDROGOWA,
                                       QStringLiteral("AND IDDROGOWA="));
}

void TfMain::filtrIsFuelClick() {
    // All three cost conditions are rebuilt whichever box was clicked, so they combine and none is
    // left over from an earlier state.
    ApplyCostFilterBoxes();
    myDataBase->OpenList(QStringLiteral("DBFKoszty"));
}

void TfMain::filtrIsCKClick() {
    ApplyCostFilterBoxes();
    myDataBase->OpenList(QStringLiteral("DBFKoszty"));
}

void TfMain::filtrIsDROGOWAClick() {
    ApplyCostFilterBoxes();
    myDataBase->OpenList(QStringLiteral("DBFKoszty"));
}

void TfMain::filtrCKCloseUp() {
    Quietly([this] {
        // Choosing a value switches its filter on. Ticking from code emits no clicked signal, so
        // the handler is called directly afterwards.
        FCostFilters.filtrIsCK->setChecked(true);
        filtrIsCKClick();
    });
}

void TfMain::filtrDROGOWACloseUp() {
    Quietly([this] {
        FCostFilters.filtrIsDROGOWA->setChecked(true);
        filtrIsDROGOWAClick();
    });
}

void TfMain::filtrPaliwoTypCloseUp() {
    Quietly([this] { FReportsPage.filtrRaportPaliwo->setChecked(true); });
}

// --- fuel kind

void TfMain::rodzajPaliwaChange() {
    // The method, the list name, the summary and the grid must all belong to the same fuel-log
    // family; nothing in ApplyFuelKind checks that they match.
    ApplyFuelKind(*this, *FFuelLogs.rodzajPaliwa, &TmyDataBase::UseLpgFuelLog, QStringLiteral("DBFZuzycie"),
                  &TfMain::ShowFuelLogSummary, *GridOf(RegisterOf("IZuzycie")));
}

void TfMain::rodzajPaliwaKmChange() {
    ApplyFuelKind(*this, *FFuelLogs.rodzajPaliwaKm, &TmyDataBase::UseLpgFuelLogKm,
                  QStringLiteral("DBFZuzycieKm"), &TfMain::ShowFuelLogKmSummary,
                  *GridOf(RegisterOf("IZuzycieKm")));
}

void TfMain::rodzajPaliwaMthChange() {
    ApplyFuelKind(*this, *FFuelLogs.rodzajPaliwaMth, &TmyDataBase::UseLpgFuelLogMth,
                  QStringLiteral("DBFZuzycieMth"), &TfMain::ShowFuelLogMthSummary,
                  *GridOf(RegisterOf("IZuzycieMth")));
}

// --- grids

void TfMain::GridTitleClick(ui::DBGrid* Grid, const QString& FieldName) {
    const Tregister* own = RegisterOfGrid(*this, Grid);
    if (!own || !own->Sorted)
        return;
    // The list and grid of the register it sorts like: its own, or the road cards for the timetable.
    const Tregister* sorted = own->SortsLike ? &RegisterOf(own->SortsLike) : own;
    // The excluded fields are separated by single spaces and compared as whole names, so a field
    // whose name is merely part of another is still sortable.
    if (own->UnsortedColumns &&
        QString::fromLatin1(own->UnsortedColumns).split(QLatin1Char(' ')).contains(FieldName))
        return;
    TqueryParam& param = myDataBase->Param(sorted->Data->View.Name);
    // A second click on the same title turns the direction round. A click on another title keeps
    // the current direction: after a descending sort, the new column starts descending too.
    if (param.OrderField == FieldName)
        param.Ascending = !param.Ascending;
    param.OrderField = FieldName;
    myDataBase->OpenList(sorted->Data->List.Name);
    ui::DBGrid* marked = GridOf(*sorted);
    // The colours go to the grid whose list was sorted, which is not the clicked one when
    // SortsLike names another register. Every title is repainted, so the previous mark disappears.
    for (int column = 0; column < marked->columns().size(); ++column)
        marked->setTitleColor(column,
                              marked->columns()[column].fieldName == FieldName ? Qt::white : Qt::black);
}

void TfMain::PojazdyGridDblClick() {
    SBEdytujClick();
}
