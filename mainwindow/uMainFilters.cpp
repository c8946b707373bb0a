// The filters under the lists (vehicle, month and year, from-to), the costs page filters, the fuel kind
// of the fuel-log pages, and what every list grid shares: sorting by a title click, Edit on double click
// or Enter. A filter only rewrites the view state of the data module's lists and reopens the list in view.

#include "mainwindow/uMain.h"

#include "core/uDataBase.h"
#include "core/uDefinicje.h"
#include "core/uErrorLog.h"
#include "core/uResourceTranslator.h"
#include "platform/engine/EngineError.h"
#include "platform/ui/Colors.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DBLookupComboBox.h"
#include "platform/ui/DateTextPicker.h"
#include "platform/ui/Locale.h"
#include "platform/ui/MaskedDateEdit.h"
#include "platform/ui/NumberEdit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QSignalBlocker>
#include <QStackedWidget>

#include <functional>

namespace {

constexpr quint32 White = 0x00FFFFFF;
constexpr quint32 Grey = 12303291; // red, green and blue 187

using TparamOf = TqueryParam TmyDataBase::*;
using TopenOf = void (TmyDataBase::*)();

// The lists whose vehicle filter names a registration.
const TparamOf RegistrationLists[] = {
    &TmyDataBase::VehicleListParam,  &TmyDataBase::TripListParam,      &TmyDataBase::CostListParam,
    &TmyDataBase::RepairListParam,   &TmyDataBase::OdometerListParam,  &TmyDataBase::DamageListParam,
    &TmyDataBase::DocumentListParam, &TmyDataBase::EquipmentListParam, &TmyDataBase::FuelCardListParam,
    &TmyDataBase::ScheduleListParam, &TmyDataBase::TyreListParam,      &TmyDataBase::SettlementListParam,
    &TmyDataBase::OrderListParam,    &TmyDataBase::RoadCardListParam,
};

// The fuel logs filter by the vehicle's key.
const TparamOf FuelLogLists[] = {&TmyDataBase::FuelLogParam, &TmyDataBase::FuelLogKmParam,
                                 &TmyDataBase::FuelLogMthParam};

// The period fragment of each list with a period column: %1 and %3 the comparisons, %2 and %4 the
// bounds. Undated repairs and tyre sets pass every period; schedule entries, settlements and orders pass
// only when they start and end inside it.
struct TperiodList {
    TparamOf Param;
    const char* Fragment;
};
const TperiodList PeriodLists[] = {
    {&TmyDataBase::TripListParam, "AND DATA %1 %2 AND DATA %3 %4"},
    {&TmyDataBase::CostListParam, "AND DATA %1 %2 AND DATA %3 %4"},
    {&TmyDataBase::OdometerListParam, "AND DATA %1 %2 AND DATA %3 %4"},
    {&TmyDataBase::DamageListParam, "AND DATA %1 %2 AND DATA %3 %4"},
    {&TmyDataBase::DocumentListParam, "AND DATA %1 %2 AND DATA %3 %4"},
    {&TmyDataBase::EquipmentListParam, "AND DATA %1 %2 AND DATA %3 %4"},
    {&TmyDataBase::FuelLogParam, "AND DATA %1 %2 AND DATA %3 %4"},
    {&TmyDataBase::FuelLogKmParam, "AND DATA %1 %2 AND DATA %3 %4"},
    {&TmyDataBase::FuelLogMthParam, "AND DATA %1 %2 AND DATA %3 %4"},
    {&TmyDataBase::FuelPriceListParam, "AND DATA %1 %2 AND DATA %3 %4"},
    {&TmyDataBase::RepairListParam, "AND ((DATA %1 %2 AND DATA %3 %4) OR (DATA = 0))"},
    {&TmyDataBase::ScheduleListParam, "AND DATAOD %1 %2 AND DATADO %3 %4"},
    {&TmyDataBase::SettlementListParam, "AND DATAOD %1 %2 AND DATADO %3 %4"},
    {&TmyDataBase::OrderListParam, "AND DATAOD %1 %2 AND DATADO %3 %4"},
    {&TmyDataBase::TimetableListParam, "AND DATAOD %1 %2 AND DATADO %3 %4"},
    {&TmyDataBase::TyreListParam, "AND (DATAZAKUPU=0 OR (DATAZAKUPU %1 %2 AND DATAZAKUPU %3 %4))"},
    {&TmyDataBase::RoadCardListParam, "AND DATAWYST %1 %2 AND DATAWYST %3 %4"},
};

enum class Tbounds { None, Exclusive, Inclusive };

// Writes the bounds in force for the reports and the period fragment of every period list.
void SetPeriodFilter(TmyDataBase& Module, Tbounds Kind, int Lower, int Upper) {
    ReportDateFrom = Kind == Tbounds::None ? 0 : Lower;
    ReportDateTo = Kind == Tbounds::None ? 0 : Upper;
    const QString low = Kind == Tbounds::Inclusive ? QStringLiteral(">=") : QStringLiteral(">");
    const QString high = Kind == Tbounds::Inclusive ? QStringLiteral("<=") : QStringLiteral("<");
    for (const TperiodList& list : PeriodLists)
        (Module.*list.Param).PeriodFilter =
            Kind == Tbounds::None
                ? QString()
                : QString::fromLatin1(list.Fragment)
                      .arg(low, QString::number(ReportDateFrom), high, QString::number(ReportDateTo));
}

// The lists a vehicle or period filter reopens when their page is in view.
struct TreopenedPage {
    QWidget* TfMain::*Page;
    TopenOf Open;
    void (TfMain::*Summary)(); // the fuel-log pages' labels, nullptr elsewhere
};
const TreopenedPage ReopenedPages[] = {
    {&TfMain::pojazdy, &TmyDataBase::OpenVehicleList, nullptr},
    {&TfMain::IPrzejazdy, &TmyDataBase::OpenTripList, nullptr},
    {&TfMain::IKoszty, &TmyDataBase::OpenCostList, nullptr},
    {&TfMain::IKartyDrogowe, &TmyDataBase::OpenRoadCardList, nullptr},
    {&TfMain::IRozliczenia, &TmyDataBase::OpenSettlementList, nullptr},
    {&TfMain::IZlecenia, &TmyDataBase::OpenOrderList, nullptr},
    {&TfMain::INaprawy, &TmyDataBase::OpenRepairList, nullptr},
    {&TfMain::IDokumenty, &TmyDataBase::OpenDocumentList, nullptr},
    {&TfMain::IWyposazenie, &TmyDataBase::OpenEquipmentList, nullptr},
    {&TfMain::ISzkody, &TmyDataBase::OpenDamageList, nullptr},
    {&TfMain::IOpony, &TmyDataBase::OpenTyreList, nullptr},
    {&TfMain::IPrzebiegi, &TmyDataBase::OpenOdometerList, nullptr},
    {&TfMain::ITerminarz, &TmyDataBase::OpenScheduleList, nullptr},
    {&TfMain::ICenyPaliw, &TmyDataBase::OpenFuelPriceList, nullptr},
    {&TfMain::IZuzycie, &TmyDataBase::OpenFuelLog, &TfMain::ShowFuelLogSummary},
    {&TfMain::IZuzycieKm, &TmyDataBase::OpenFuelLogKm, &TfMain::ShowFuelLogKmSummary},
    {&TfMain::IZuzycieMth, &TmyDataBase::OpenFuelLogMth, &TfMain::ShowFuelLogMthSummary},
};

// The grids sorted by a title click, with their list and the grid whose titles mark the sort column.
// The road-card list shows in two grids; its sort is marked on the road-card page's grid.
struct TsortedGrid {
    ui::DBGrid* TfMain::*Grid;
    TparamOf Param;
    TopenOf Open;
    ui::DBGrid* TfMain::*Marked;
};
const TsortedGrid SortedGrids[] = {
    {&TfMain::PojazdyGrid, &TmyDataBase::VehicleListParam, &TmyDataBase::OpenVehicleList,
     &TfMain::PojazdyGrid},
    {&TfMain::PrzejazdyGrid, &TmyDataBase::TripListParam, &TmyDataBase::OpenTripList, &TfMain::PrzejazdyGrid},
    {&TfMain::osobowaGrid, &TmyDataBase::PersonListParam, &TmyDataBase::OpenPersonList, &TfMain::osobowaGrid},
    {&TfMain::KosztyGrid, &TmyDataBase::CostListParam, &TmyDataBase::OpenCostList, &TfMain::KosztyGrid},
    {&TfMain::NaprawyGrid, &TmyDataBase::RepairListParam, &TmyDataBase::OpenRepairList, &TfMain::NaprawyGrid},
    {&TfMain::DokumentyGrid, &TmyDataBase::DocumentListParam, &TmyDataBase::OpenDocumentList,
     &TfMain::DokumentyGrid},
    {&TfMain::stawkiGrid, &TmyDataBase::RateListParam, &TmyDataBase::OpenRateList, &TfMain::stawkiGrid},
    {&TfMain::KartyPaliwoweGrid, &TmyDataBase::FuelCardListParam, &TmyDataBase::OpenFuelCardList,
     &TfMain::KartyPaliwoweGrid},
    {&TfMain::WyposazenieGrid, &TmyDataBase::EquipmentListParam, &TmyDataBase::OpenEquipmentList,
     &TfMain::WyposazenieGrid},
    {&TfMain::RozliczeniaGrid, &TmyDataBase::SettlementListParam, &TmyDataBase::OpenSettlementList,
     &TfMain::RozliczeniaGrid},
    {&TfMain::ZleceniaGrid, &TmyDataBase::OrderListParam, &TmyDataBase::OpenOrderList, &TfMain::ZleceniaGrid},
    {&TfMain::OponyGrid, &TmyDataBase::TyreListParam, &TmyDataBase::OpenTyreList, &TfMain::OponyGrid},
    {&TfMain::TerminarzGrid, &TmyDataBase::ScheduleListParam, &TmyDataBase::OpenScheduleList,
     &TfMain::TerminarzGrid},
    {&TfMain::przebiegiGrid, &TmyDataBase::OdometerListParam, &TmyDataBase::OpenOdometerList,
     &TfMain::przebiegiGrid},
    {&TfMain::szkodyGrid, &TmyDataBase::DamageListParam, &TmyDataBase::OpenDamageList, &TfMain::szkodyGrid},
    {&TfMain::KDrogoweGrid, &TmyDataBase::RoadCardListParam, &TmyDataBase::OpenRoadCardList,
     &TfMain::KDrogoweGrid},
    {&TfMain::HarmonogramGrid, &TmyDataBase::RoadCardListParam, &TmyDataBase::OpenRoadCardList,
     &TfMain::KDrogoweGrid},
    {&TfMain::CenyPaliwGrid, &TmyDataBase::FuelPriceListParam, &TmyDataBase::OpenFuelPriceList,
     &TfMain::CenyPaliwGrid},
    {&TfMain::magazynGrid, &TmyDataBase::StockListParam, &TmyDataBase::OpenStockList, &TfMain::magazynGrid},
};

// Runs an action on Enter in the watched control; the key goes no further.
class EnterKey : public QObject {
public:
    EnterKey(QObject* parent, std::function<void()> action) : QObject(parent), action_(std::move(action)) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(event)->key();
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

QString Fixed2(double Value) {
    return ui::NumberEdit::format(Value, 2, ui::decimalSeparator());
}

// A cost filter on a lookup's key: empty unless the box is ticked and the key is an integer.
QString KeyFragment(const QCheckBox& Box, const ui::DBLookupComboBox& Lookup, const QString& Prefix) {
    if (!Box.isChecked())
        return {};
    bool ok = false;
    const qint64 key = Lookup.keyValue().toLongLong(&ok);
    return ok ? Prefix + QString::number(key) : QString();
}

// Liquid fuel (item 0) or LPG (item 1) for one fuel-log family; the reports page's box follows silently.
void ApplyFuelKind(TfMain& Main, QComboBox& Box, void (TmyDataBase::*Use)(bool), TopenOf Open,
                   void (TfMain::*Summary)(), ui::DBGrid& Grid) {
    (myDataBase->*Use)(Box.currentIndex() == 1);
    {
        const QSignalBlocker quiet(Main.rodzajPaliwaRaport);
        Main.rodzajPaliwaRaport->setCurrentIndex(Box.currentIndex());
    }
    (myDataBase->*Open)();
    (Main.*Summary)();
    Grid.setFocus();
}

// Close-up handlers swallow whatever goes wrong inside them.
void Quietly(const std::function<void()>& Action) {
    try {
        Action();
    } catch (const std::exception&) {
    }
}

} // namespace

void TfMain::InitFilters() {
    connect(CBPojazd, &QComboBox::activated, this, &TfMain::CBPojazdChange);
    for (QComboBox* combo : {CBCurrentMonth, CBcurrentYear}) {
        connect(combo, &QComboBox::activated, this, &TfMain::CBCurrentMonthChange);
        combo->installEventFilter(new EnterKey(combo, [this] { CBCurrentMonthChange(); }));
    }
    for (ui::MaskedDateEdit* edit : {filtrOd, filtrDo})
        connect(edit, &QLineEdit::returnPressed, this, &TfMain::filtrOdExit);
    for (ui::DateTextPicker* picker : {DTPFiltrOd, DTPFiltrDo})
        connect(picker, &ui::DateTextPicker::datePicked, this, &TfMain::filtrOdExit);

    connect(filtrIsFuel, &QAbstractButton::clicked, this, &TfMain::filtrIsFuelClick);
    connect(filtrIsCK, &QAbstractButton::clicked, this, &TfMain::filtrIsCKClick);
    connect(filtrIsDROGOWA, &QAbstractButton::clicked, this, &TfMain::filtrIsDROGOWAClick);
    connect(filtrCK, &ui::DBLookupComboBox::closeUp, this, &TfMain::filtrCKCloseUp);
    connect(filtrDROGOWA, &ui::DBLookupComboBox::closeUp, this, &TfMain::filtrDROGOWACloseUp);
    connect(filtrRaportDrogowa, &ui::DBLookupComboBox::closeUp, this, &TfMain::filtrDROGOWACloseUp);
    connect(filtrPaliwoTyp, &ui::DBLookupComboBox::closeUp, this, &TfMain::filtrPaliwoTypCloseUp);

    connect(rodzajPaliwa, &QComboBox::activated, this, &TfMain::rodzajPaliwaChange);
    connect(rodzajPaliwaKm, &QComboBox::activated, this, &TfMain::rodzajPaliwaKmChange);
    connect(rodzajPaliwaMth, &QComboBox::activated, this, &TfMain::rodzajPaliwaMthChange);

    for (const TsortedGrid& sorted : SortedGrids) {
        ui::DBGrid* grid = this->*sorted.Grid;
        connect(grid, &ui::DBGrid::titleClicked, this,
                [this, grid](const QString& field) { GridTitleClick(grid, field); });
    }
    for (ui::DBGrid* grid : ListGrids()) {
        connect(grid, &QAbstractItemView::doubleClicked, this, &TfMain::PojazdyGridDblClick);
        connect(grid, &ui::DBGrid::enterPressed, this, &TfMain::PojazdyGridDblClick);
    }
}

QWidget* TfMain::VisiblePage() const {
    QWidget* page = zakladki->currentWidget();
    const std::pair<QWidget*, QStackedWidget*> sections[] = {
        {tabFinansowe, I4Zakladki}, {tabPaliwa, I2Zakladki}, {tabCzas, I3Zakladki},
        {tabRejestry, I1Zakladki},  {Slowniki, SlZakladki},
    };
    for (const auto& [section, inner] : sections)
        if (page == section)
            return inner->currentWidget();
    return page;
}

void TfMain::ReopenVisibleList(bool VehicleFilter) {
    QWidget* page = VisiblePage();
    if (page == IKartyPaliwowe) {
        if (VehicleFilter)
            myDataBase->OpenFuelCardList();
        return;
    }
    if (page == Raporty) {
        myDataBase->FillOrderNumbers(RapNrZlecenia);
        return;
    }
    for (const TreopenedPage& reopened : ReopenedPages) {
        if (page != this->*reopened.Page)
            continue;
        (myDataBase->*reopened.Open)();
        if (reopened.Summary)
            (this->*reopened.Summary)();
        return;
    }
}

// --- vehicle filter

void TfMain::CBPojazdChange() {
    qint64 vehicle = -1;
    if (CBPojazd->currentIndex() < 1) {
        CurrentVehicleText.clear();
        for (TparamOf list : RegistrationLists) {
            (myDataBase->*list).VehicleFilter.clear();
            (myDataBase->*list).VehicleValue.clear();
        }
        const QString choose = Translate(QStringLiteral("(Wybierz pojazd)"));
        for (QLabel* label : {PojazdZuzycie, PojazdZuzycieKm, pojazdZuzycieMth})
            label->setText(choose);
        lPojazd->setText(QStringLiteral("-"));
    } else {
        CurrentVehicleText = CBPojazd->currentText();
        // The registration travels as a bound value, so any character in it is only data.
        for (TparamOf list : RegistrationLists) {
            (myDataBase->*list).VehicleFilter = QStringLiteral("AND NRREJ = :VehicleValue");
            (myDataBase->*list).VehicleValue = CurrentVehicleText;
        }
        engine::Query& query = myDataBase->mySQL;
        try {
            query.close();
            query.setSql(QStringLiteral("SELECT IDPOJAZD, NRREJ, MARKA, POJEMNOSC, NORMAOD, NORMADO FROM "
                                        "pojazdy.DB WHERE NRREJ = :NRREJ"));
            query.paramByName(QStringLiteral("NRREJ")).setAsString(CurrentVehicleText);
            query.open();
            vehicle = 0;
            if (!query.isEmpty()) {
                const QString make = query.fieldByName(QStringLiteral("MARKA")).asString();
                PojazdZuzycie->setText(query.fieldByName(QStringLiteral("NRREJ")).asString() +
                                       QStringLiteral(", ") + make);
                zuzycieNormaOd->setText(Fixed2(query.fieldByName(QStringLiteral("NORMAOD")).asFloat()));
                zuzycieNormaDo->setText(Fixed2(query.fieldByName(QStringLiteral("NORMADO")).asFloat()));
                for (QLabel* label : {PojazdZuzycieKm, pojazdZuzycieMth})
                    label->setText(PojazdZuzycie->text());
                for (QLabel* label : {zuzycieKmNormaOd, zuzycieMthNormaOd})
                    label->setText(zuzycieNormaOd->text());
                for (QLabel* label : {zuzycieKmNormaDo, zuzycieMthNormaDo})
                    label->setText(zuzycieNormaDo->text());
                lPojazd->setText(make);
                vehicle = query.fieldByName(QStringLiteral("IDPOJAZD")).asInteger();
            }
            query.close();
        } catch (const engine::EngineError& e) {
            query.close();
            vehicle = -1;
            ShowDatabaseError(e.message(), true, 161);
        }
    }
    for (TparamOf list : FuelLogLists)
        (myDataBase->*list).VehicleFilter = QStringLiteral("AND IDPOJAZD = ") + QString::number(vehicle);
    ReopenVisibleList(true);
}

// --- period filters

void TfMain::CBCurrentMonthChange() {
    for (QWidget* combo : {static_cast<QWidget*>(CBcurrentYear), static_cast<QWidget*>(CBCurrentMonth)})
        ui::setBackgroundColor(*combo, White);
    for (QWidget* edit : {static_cast<QWidget*>(filtrOd), static_cast<QWidget*>(filtrDo)})
        ui::setBackgroundColor(*edit, Grey);
    if (CBcurrentYear->currentIndex() < 1) {
        CBCurrentMonth->setCurrentIndex(0);
        SetPeriodFilter(*myDataBase, Tbounds::None, 0, 0);
    } else {
        const int year = 1969 + CBcurrentYear->currentIndex();
        const int month = CBCurrentMonth->currentIndex();
        const int lower = year * 10000 + (month >= 1 ? month * 100 : 0);
        SetPeriodFilter(*myDataBase, Tbounds::Exclusive, lower, lower + (month >= 1 ? 100 : 1300));
    }
    ReopenVisibleList(false);
}

void TfMain::filtrOdExit() {
    for (QWidget* combo : {static_cast<QWidget*>(CBcurrentYear), static_cast<QWidget*>(CBCurrentMonth)})
        ui::setBackgroundColor(*combo, Grey);
    for (QWidget* edit : {static_cast<QWidget*>(filtrOd), static_cast<QWidget*>(filtrDo)})
        ui::setBackgroundColor(*edit, White);
    const int lower = DateTextToInt(filtrOd->text(), true);
    const int upper = DateTextToInt(filtrDo->text(), true);
    SetPeriodFilter(*myDataBase, Tbounds::Inclusive, lower, upper == 0 ? 99999999 : upper);
    ReopenVisibleList(false);
}

// --- costs page filters

void TfMain::filtrIsFuelClick() {
    myDataBase->CostListParam.FuelOnlyFilter =
        filtrIsFuel->isChecked() ? QStringLiteral("AND ISFUEL='T'") : QString();
    myDataBase->OpenCostList();
}

void TfMain::filtrIsCKClick() {
    myDataBase->CostListParam.CostCentreFilter = KeyFragment(*filtrIsCK, *filtrCK, QStringLiteral("AND CK="));
    myDataBase->OpenCostList();
}

void TfMain::filtrIsDROGOWAClick() {
    myDataBase->CostListParam.RoadCardFilter =
        KeyFragment(*filtrIsDROGOWA, *filtrDROGOWA, QStringLiteral("AND IDDROGOWA="));
    myDataBase->OpenCostList();
}

void TfMain::filtrCKCloseUp() {
    Quietly([this] {
        filtrIsCK->setChecked(true);
        filtrIsCKClick();
    });
}

void TfMain::filtrDROGOWACloseUp() {
    Quietly([this] {
        filtrIsDROGOWA->setChecked(true);
        filtrIsDROGOWAClick();
    });
}

void TfMain::filtrPaliwoTypCloseUp() {
    Quietly([this] { filtrRaportPaliwo->setChecked(true); });
}

// --- fuel kind

void TfMain::rodzajPaliwaChange() {
    ApplyFuelKind(*this, *rodzajPaliwa, &TmyDataBase::UseLpgFuelLog, &TmyDataBase::OpenFuelLog,
                  &TfMain::ShowFuelLogSummary, *ZuzycieGrid);
}

void TfMain::rodzajPaliwaKmChange() {
    ApplyFuelKind(*this, *rodzajPaliwaKm, &TmyDataBase::UseLpgFuelLogKm, &TmyDataBase::OpenFuelLogKm,
                  &TfMain::ShowFuelLogKmSummary, *zuzycieKmGrid);
}

void TfMain::rodzajPaliwaMthChange() {
    ApplyFuelKind(*this, *rodzajPaliwaMth, &TmyDataBase::UseLpgFuelLogMth, &TmyDataBase::OpenFuelLogMth,
                  &TfMain::ShowFuelLogMthSummary, *zuzycieMthGrid);
}

// --- grids

void TfMain::GridTitleClick(ui::DBGrid* Grid, const QString& FieldName) {
    for (const TsortedGrid& sorted : SortedGrids) {
        if (this->*sorted.Grid != Grid)
            continue;
        // The trip list computes its rate and amount: they cannot sort it.
        if (Grid == PrzejazdyGrid &&
            (FieldName == QLatin1String("STAWKA") || FieldName == QLatin1String("KWOTA")))
            return;
        TqueryParam& param = myDataBase->*sorted.Param;
        if (param.OrderField == FieldName)
            param.Ascending = !param.Ascending;
        param.OrderField = FieldName;
        (myDataBase->*sorted.Open)();
        ui::DBGrid* marked = this->*sorted.Marked;
        for (int column = 0; column < marked->columns().size(); ++column)
            marked->setTitleColor(column,
                                  marked->columns()[column].fieldName == FieldName ? Qt::white : Qt::black);
        return;
    }
}

void TfMain::PojazdyGridDblClick() {
    SBEdytujClick();
}
