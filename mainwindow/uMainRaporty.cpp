#include "mainwindow/uMainRaporty.h"

#include "core/uDataBase.h"
#include "core/uErrorLog.h"
#include "core/uInfoForm.h"
#include "core/uProgramConfig.h"
#include "core/uResourceTranslator.h"
#include "core/uRights.h"
#include "mainwindow/uMain.h"
#include "mainwindow/uMainKsiegowanie.h"
#include "mainwindow/uRegister.h"
#include "platform/os/Folders.h"
#include "platform/report/ReportError.h"
#include "platform/report/Translation.h"
#include "platform/ui/DBLookupComboBox.h"
#include "platform/ui/DateTextPicker.h"
#include "platform/ui/Host.h"
#include "platform/ui/MaskedDateEdit.h"
#include "platform/ui/NamedWidgets.h"
#include "platform/ui/SpeedButton.h"
#include "reports/uRaporty.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPalette>
#include <QPlainTextEdit>
#include <QScopeGuard>
#include <QTabWidget>
#include <QVBoxLayout>

QString ReportTemplateDir;

namespace {

using M = TfMain;

// What narrows the list beyond its page's filters. The text values travel as the statement parameter
// :ReportValue; the key filters are integers written in decimal.
enum class Tprepare : quint8 {
    List,             // the list with its own filters (and a text filter when Filter says so)
    DriversWithTrips, // the vehicle list, then the drivers who drove the chosen vehicle
    RoadCardPrint,    // the chosen road card alone
    RoadCardCosts,    // the cost list narrowed to the chosen road card
    FuelPurchase,     // fuel costs per vehicle, of one cost centre when "Dla CK:" is ticked
    AllVehicles,      // the vehicle list without the vehicle filter
    FuelPrices,       // the fuel-price list, of one fuel kind when "Wskazane paliwo" is ticked
};

// Where the value of a text filter comes from.
enum class Tvalue : quint8 { None, Driver, FuelCard, OrderNumber };

struct TreportCommand {
    const char* Button;
    const char* Caption; // of the menu item; the button's is padded with blanks
    const char* Tab;     // its name
    int Kind;            // of CheckReportFilter; -1: no precondition
    Tprepare Prepare;
    // The page of the register whose list feeds the report (its view state is the one changed); nullptr
    // for the lists of their own (drivers with trips, the road-card print, fuel costs per vehicle).
    const char* List;
    report::Report TDMRaporty::*Component;
    const char* Template;
    Tvalue Value = Tvalue::None;
    const char* FilterColumn = nullptr;
    const char* Order = nullptr; // the sort column while the report runs
    bool VehicleList = false;    // opened after the list: the report reads the chosen vehicle from it
    bool Reopen = false;         // the list is opened again once its view state is back
};

constexpr int NoKind = -1;
using Tlist = const char*;
using Ttab = const char*;
using Tcomponent = report::Report TDMRaporty::*;

// A report of the chosen vehicle: its rows of the register's list, and the vehicle list.
constexpr TreportCommand Vehicle(const char* Button, const char* Caption, Tlist List, Tcomponent Component,
                                 const char* Template) {
    return {.Button = Button,
            .Caption = Caption,
            .Tab = "Tab1",
            .Kind = 1,
            .Prepare = Tprepare::List,
            .List = List,
            .Component = Component,
            .Template = Template,
            .VehicleList = true};
}
// A report of the rows whose Column holds the chosen driver, in Order while it runs.
constexpr TreportCommand Driver(const char* Button, const char* Caption, Tlist List, const char* Column,
                                const char* Order, Tcomponent Component, const char* Template) {
    return {.Button = Button,
            .Caption = Caption,
            .Tab = "Tab2",
            .Kind = 3,
            .Prepare = Tprepare::List,
            .List = List,
            .Component = Component,
            .Template = Template,
            .Value = Tvalue::Driver,
            .FilterColumn = Column,
            .Order = Order,
            .VehicleList = true,
            .Reopen = true};
}
// A report of a list as the page filters it.
constexpr TreportCommand Listing(Ttab Tab, const char* Button, const char* Caption, Tlist List,
                                 Tcomponent Component, const char* Template) {
    return {.Button = Button,
            .Caption = Caption,
            .Tab = Tab,
            .Kind = NoKind,
            .Prepare = Tprepare::List,
            .List = List,
            .Component = Component,
            .Template = Template};
}
// A report prepared in a way of its own.
constexpr TreportCommand Special(Ttab Tab, int Kind, const char* Button, const char* Caption,
                                 Tprepare Prepare, Tlist List, Tcomponent Component, const char* Template,
                                 bool Reopen = false) {
    return {.Button = Button,
            .Caption = Caption,
            .Tab = Tab,
            .Kind = Kind,
            .Prepare = Prepare,
            .List = List,
            .Component = Component,
            .Template = Template,
            .Reopen = Reopen};
}

using R = TDMRaporty;
using P = Tprepare;

const TreportCommand Commands[] = {
    Vehicle("SpeedButton2", "Zużycie paliwa - ciągłe", "IZuzycie", &R::frReport1, "zuzycie_p"),
    Vehicle("SpeedButton3", "Koszty związane ze wskazanym pojazdem", "IKoszty", &R::frReport2, "koszty_p"),
    Vehicle("SpeedButton4", "Przejazdy wskazanego pojazdu", "IPrzejazdy", &R::frReport3, "przejazdy_p"),
    Vehicle("SpeedButton5", "Naprawy wskazanego pojazdu", "INaprawy", &R::frReport4, "naprawy_p"),
    Vehicle("SpeedButton8", "Wyposażenie wskazanego pojazdu", "IWyposazenie", &R::frReport5, "wyposazenie_p"),
    Vehicle("SpeedButton6", "Dokumenty związane ze wskazanym pojazdem", "IDokumenty", &R::frReport6,
            "dokumenty_p"),
    Special("Tab1", 1, "SpeedButton7", "Kierowcy prowadzący wskazany pojazd", P::DriversWithTrips, nullptr,
            &R::frReport9, "kierujacy_p"),
    Vehicle("SpeedButton21", "Terminy związane z pojazdem", "ITerminarz", &R::frReport15, "terminarz_p"),
    Vehicle("SpeedButton20", "Opony przypisane do pojazdu", "IOpony", &R::frReport16, "opony_p"),
    Vehicle("SpeedButton19", "Rozliczenia związane z pojazdem", "IRozliczenia", &R::frReport17,
            "rozliczenia_p"),
    Vehicle("SpeedButton17", "Zlecenia związane z pojazdem", "IZlecenia", &R::frReport18, "zlecenia_p"),
    Vehicle("SpeedButton30", "Zużycie paliwa na podstawie przebiegu", "IZuzycieKm", &R::frReport26,
            "zuzyciekm_p"),
    Vehicle("SpeedButton31", "Zużycie paliwa na podstawie motogodzin", "IZuzycieMth", &R::frReport27,
            "zuzyciemth_p"),
    Vehicle("SpeedButton32", "Przebieg dla wskazanego pojazdu", "IPrzebiegi", &R::frReport28, "przebiegi_p"),
    Vehicle("SpeedButton33", "Szkody, stłuczki wskazanego pojazdu", "ISzkody", &R::frReport29, "szkody_p"),

    Driver("SpeedButton10", "Koszty związane ze wskazanym kierowcą", "IKoszty", "IDKIEROWCY", "IDPOJAZD",
           &R::frReport12, "kier_koszty"),
    Driver("SpeedButton11", "Przejazdy wskazanego kierowcy", "IPrzejazdy", "IDKIEROWCY", "IDPOJAZD",
           &R::frReport13, "kier_przejazdy"),
    Driver("SpeedButton12", "Naprawy wskazanego kierowcy", "INaprawy", "IDKIEROWCY", "IDPOJAZD",
           &R::frReport14, "kier_naprawy"),
    Driver("SpeedButton22", "Terminy związane z kierowcą", "ITerminarz", "NREW", nullptr, &R::frReport19,
           "kier_terminarz"),
    Driver("SpeedButton23", "Rozliczenia związane z kierowcą", "IRozliczenia", "NREW", nullptr,
           &R::frReport20, "kier_rozliczenia"),
    Driver("SpeedButton24", "Zlecenia związane z kierowcą", "IZlecenia", "NREW", nullptr, &R::frReport21,
           "kier_zlecenia"),
    Driver("SpeedButton34", "Szkody związane z kierowcą", "ISzkody", "IDKIEROWCY", nullptr, &R::frReport30,
           "kier_szkody"),

    Special("Tab5", 4, "SpeedButton37", "Wydruk karty drogowej", P::RoadCardPrint, nullptr, &R::frReport33,
            "kartadrogowa"),
    Special("Tab5", 4, "SpeedButton38", "Koszty związane z kartą drogową", P::RoadCardCosts, "IKoszty",
            &R::frReport35, "koszty_karta"),
    Listing("Tab5", "SpeedButton39", "Zestawienie kart drogowych", "IKartyDrogowe", &R::frReport34,
            "kdrogowe"),
    Special("Tab5", NoKind, "SpeedButton36", "koszty zakupu paliwa", P::FuelPurchase, nullptr, &R::frReport32,
            "koszty_paliwa"),

    Special("Tab3", NoKind, "SpeedButton15", "Zestawienie pojazdów", P::AllVehicles, "pojazdy",
            &R::frReport10, "pojazdy", true),
    Listing("Tab3", "SpeedButton14", "Zestawienie kart paliwowych", "IKartyPaliwowe", &R::frReport7,
            "kpaliwowe"),
    Listing("Tab3", "SpeedButton13", "Kartoteka osobowa", "slOsobowa", &R::frReport8, "osobowa"),
    {.Button = "SpeedButton9",
     .Caption = "Koszty przypisane do wskazanej karty paliwowej",
     .Tab = "Tab3",
     .Kind = 2,
     .Prepare = P::List,
     .List = "IKoszty",
     .Component = &R::frReport11,
     .Template = "koszty_k",
     .Value = Tvalue::FuelCard,
     .FilterColumn = "IDKARTY",
     .VehicleList = true},
    Listing("Tab3", "SpeedButton27", "Zdarzenia zapisane w terminarzu", "ITerminarz", &R::frReport22,
            "terminarz"),
    Listing("Tab3", "SpeedButton26", "Zestawienie opon", "IOpony", &R::frReport23, "opony"),
    Listing("Tab3", "SpeedButton25", "Zestawienie rozliczeń", "IRozliczenia", &R::frReport24, "rozliczenia"),
    Listing("Tab3", "SpeedButton28", "Zestawienie zleceń", "IZlecenia", &R::frReport25, "zlecenia"),
    {.Button = "SpeedButton29",
     .Caption = "Drukuj wskazane zlecenie",
     .Tab = "Tab3",
     .Kind = NoKind,
     .Prepare = P::List,
     .List = "IZlecenia",
     .Component = &R::frReport25,
     .Template = "zlecenie",
     .Value = Tvalue::OrderNumber,
     .FilterColumn = "NRDOKUMENTU",
     .VehicleList = true,
     .Reopen = true},
    Listing("Tab3", "SpeedButton35", "Zestawienie szkód, stłuczek", "ISzkody", &R::frReport31, "szkody"),

    Special("Tab6", NoKind, "SpeedButton40", "Rejestr cen paliw", P::FuelPrices, "ICenyPaliw", &R::frReport36,
            "cenypaliw"),
    Listing("Tab6", "SpeedButton41", "Stany magazynowe", "IMagazyn", &R::frReport37, "magazyn"),
};

// The "&Widok" submenu of each tab's reports.
QMenu* MenuOf(TfMain& Main, const char* Tab) {
    const std::pair<const char*, const char*> menus[] = {
        {"Tab1", "Raporty1"}, {"Tab2", "Raporty2"},          {"Tab5", "Kartydrogowe2"},
        {"Tab3", "Raporty3"}, {"Tab6", "Pozostaeraporty21"}, {"Tab4", "Raporty4"},
    };
    for (const auto& [tab, menu] : menus)
        if (qstrcmp(tab, Tab) == 0)
            return FindControl<QMenu>(Main, menu);
    return nullptr;
}

const TreportCommand& CommandOf(const char* Button) {
    for (const TreportCommand& c : Commands)
        if (qstrcmp(c.Button, Button) == 0)
            return c;
    Q_UNREACHABLE();
}

// A lookup counts as chosen when it shows a text.
bool Shows(const QComboBox& Lookup) {
    return !Lookup.currentText().trimmed().isEmpty();
}

// A lookup's key as an integer; false when it does not read as one.
bool IntegerKey(const ui::DBLookupComboBox& Lookup, qint64& Key) {
    bool ok = false;
    Key = Lookup.keyValue().toString().trimmed().toLongLong(&ok);
    return ok;
}

QString TextValue(TfMain& Main, Tvalue Value) {
    switch (Value) {
    case Tvalue::Driver:
        return FindControl<ui::DBLookupComboBox>(Main, "fIDKIEROWCY")->keyValue().toString();
    case Tvalue::FuelCard:
        return FindControl<ui::DBLookupComboBox>(Main, "fIDKARTY")->keyValue().toString();
    case Tvalue::OrderNumber:
        // Matched exactly as the combo shows it.
        return FindControl<QComboBox>(Main, "RapNrZlecenia")->currentText();
    case Tvalue::None:
        break;
    }
    return {};
}

// The fields of a list's view state that a report command may change, and the module's average flag.
struct TviewState {
    QString ReportFilter;
    QString ReportValue;
    QString RoadCardFilter;
    QString OrderField;
    QString VehicleFilter;
    bool ShowAveragePrice = false;

    static TviewState Of(const TqueryParam* Param) {
        TviewState s;
        if (Param)
            s = {Param->ReportFilter, Param->ReportValue, Param->RoadCardFilter, Param->OrderField,
                 Param->VehicleFilter};
        s.ShowAveragePrice = DMRaporty->ShowAveragePrice;
        return s;
    }
    void PutBack(TqueryParam* Param) const {
        if (Param) {
            Param->ReportFilter = ReportFilter;
            Param->ReportValue = ReportValue;
            Param->RoadCardFilter = RoadCardFilter;
            Param->OrderField = OrderField;
            Param->VehicleFilter = VehicleFilter;
        }
        DMRaporty->ShowAveragePrice = ShowAveragePrice;
    }
};

void Prepare(TfMain& Main, const TreportCommand& C, const Tregister* Register, TqueryParam* Param) {
    TmyDataBase& db = *myDataBase;
    qint64 key = 0;
    switch (C.Prepare) {
    case Tprepare::List:
        if (C.Value != Tvalue::None) {
            Param->ReportFilter = QStringLiteral("AND ") + QString::fromLatin1(C.FilterColumn) +
                                  QStringLiteral(" = :ReportValue");
            Param->ReportValue = TextValue(Main, C.Value);
        }
        if (C.Order)
            Param->OrderField = QString::fromLatin1(C.Order);
        db.OpenList(Register->Data->List.Name);
        if (C.VehicleList)
            db.OpenList(QStringLiteral("DBFpojazdy"));
        break;
    case Tprepare::DriversWithTrips:
        db.OpenList(QStringLiteral("DBFpojazdy"));
        db.OpenDriversWithTrips();
        break;
    case Tprepare::RoadCardPrint:
        IntegerKey(*FindControl<ui::DBLookupComboBox>(Main, "filtrRaportDrogowa"), key);
        db.OpenRoadCardPrint(key);
        break;
    case Tprepare::RoadCardCosts:
        // A key that is not an integer leaves the filter as it was.
        if (IntegerKey(*FindControl<ui::DBLookupComboBox>(Main, "filtrRaportDrogowa"), key))
            Param->RoadCardFilter = QStringLiteral("AND IDDROGOWA=") + QString::number(key);
        db.OpenList(QStringLiteral("DBFKoszty"));
        break;
    case Tprepare::FuelPurchase: {
        qint64 centre = -1;
        if (FindControl<QCheckBox>(Main, "filtrRaportIsCk")->isChecked() &&
            !IntegerKey(*FindControl<ui::DBLookupComboBox>(Main, "filtrRaportCk"), centre))
            centre = -1;
        db.OpenFuelCostPerVehicle(int(centre));
        break;
    }
    case Tprepare::AllVehicles:
        Param->VehicleFilter.clear();
        db.OpenList(QStringLiteral("DBFpojazdy"));
        break;
    case Tprepare::FuelPrices:
        DMRaporty->ShowAveragePrice = false;
        Param->ReportFilter.clear();
        if (FindControl<QCheckBox>(Main, "filtrRaportPaliwo")->isChecked() &&
            IntegerKey(*FindControl<ui::DBLookupComboBox>(Main, "filtrPaliwoTyp"), key)) {
            Param->ReportFilter = QStringLiteral("AND RODZAJPALIWA=") + QString::number(key);
            DMRaporty->ShowAveragePrice = true;
        }
        db.OpenList(QStringLiteral("DBFCenyPaliw"));
        // The report walks the list as opened; the page takes its own filters at its next opening.
        Param->ReportFilter.clear();
        break;
    }
}

// The page's controls that the report variables read.
void HandOverControls(TfMain& Main) {
    TReportPageControls& c = DMRaporty->MainControls;
    c.lFirma = FindControl<QLabel>(Main, "lFirma");
    c.fIDKIEROWCY = FindControl<ui::DBLookupComboBox>(Main, "fIDKIEROWCY");
    c.fIDKARTY = FindControl<ui::DBLookupComboBox>(Main, "fIDKARTY");
    c.dataNaRaporcie = FindControl<QCheckBox>(Main, "dataNaRaporcie");
    c.dataRap = FindControl<ui::MaskedDateEdit>(Main, "dataRap");
    c.rodzajPaliwaRaport = FindControl<QComboBox>(Main, "rodzajPaliwaRaport");
    c.rapZlecTresc = FindControl<QPlainTextEdit>(Main, "rapZlecTresc");
    c.filtrRaportIsCk = FindControl<QCheckBox>(Main, "filtrRaportIsCk");
    c.filtrRaportCk = FindControl<ui::DBLookupComboBox>(Main, "filtrRaportCk");
}

} // namespace

void RunReport(TfMain& Main, const char* Button) {
    const TreportCommand& c = CommandOf(Button);
    if (!TmyDataBase::UserRights[Right::Reports] || !myDataBase || !DMRaporty)
        return;
    if (!CheckReportFilter(Main, c.Kind))
        return;
    const Tregister* reg = c.List ? &RegisterOf(c.List) : nullptr;
    TqueryParam* param = reg ? &myDataBase->Param(reg->Data->View.Name) : nullptr;
    const TviewState saved = TviewState::Of(param);
    // However the command ends (a template that does not load, a failed preparation, an error of the
    // engine), the list's view state is put back and, where the command says so, the list shows it again.
    const auto putBack = qScopeGuard([&] {
        saved.PutBack(param);
        if (c.Reopen)
            try {
                myDataBase->OpenList(reg->Data->List.Name);
            } catch (const std::exception& e) {
                ShowDatabaseError(QString::fromUtf8(e.what()), true, 0);
            }
    });
    Prepare(Main, c, reg, param);
    LaunchReport(DMRaporty->*c.Component, QString::fromLatin1(c.Template), Main);
}

namespace {

// The reports page on one of its tabs.
void ShowReportTab(TfMain& Main, const char* Tab) {
    Main.SBRaportyClick();
    FindControl<QTabWidget>(Main, "RaportyTab")->setCurrentWidget(FindControl<QWidget>(Main, Tab));
}

// The link label opens its text when clicked.
class TlinkClick : public QObject {
public:
    TlinkClick(QLabel* Label, TfMain& Main) : QObject(Label), Main_(Main) { Label->installEventFilter(this); }

protected:
    bool eventFilter(QObject* Watched, QEvent* Event) override {
        if (Event->type() == QEvent::MouseButtonRelease &&
            static_cast<QMouseEvent*>(Event)->button() == Qt::LeftButton) {
            urlMainClick(Main_);
            return true;
        }
        return QObject::eventFilter(Watched, Event);
    }

private:
    TfMain& Main_;
};

// A menu item's name as the class library made it from the caption: its ASCII letters and digits and a
// number that makes it unique in the window.
QString MenuItemName(TfMain& Main, const QString& Caption) {
    QString base;
    for (const QChar ch : Caption)
        if (ch.unicode() < 128 && ch.isLetterOrNumber())
            base += ch;
    for (int n = 1;; ++n) {
        const QString name = base + QString::number(n);
        if (!Main.findChild<QObject*>(name))
            return name;
    }
}

// The tab's column of report buttons, under its choices: two buttons to a row.
QGridLayout* ButtonGrid(QWidget* Tab) {
    auto* column = static_cast<QVBoxLayout*>(Tab->layout());
    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(8);
    grid->setVerticalSpacing(4);
    grid->setColumnMinimumWidth(0, 380);
    grid->setColumnStretch(2, 1);
    // Below the choices, above the stretch.
    column->insertLayout(1, grid);
    column->insertSpacing(1, 8);
    return grid;
}

ui::SpeedButton* ReportButton(QWidget* Tab, QGridLayout* Grid, const char* Name, const QString& Caption) {
    ui::SpeedButton* b = ui::namedSpeedButton(Tab, QString::fromLatin1(Name),
                                              QStringLiteral("  ") + Caption + QStringLiteral("  "));
    const int at = Grid->count();
    Grid->addWidget(b, at / 2, at % 2, Qt::AlignLeft);
    return b;
}

} // namespace

// ---------------------------------------------------------------------------------------------------------
// Building

void BuildReportControls(TfMain& Main) {
    QHash<QWidget*, QGridLayout*> grids;
    const auto gridOf = [&](QWidget* tab) {
        QGridLayout*& grid = grids[tab];
        if (!grid)
            grid = ButtonGrid(tab);
        return grid;
    };
    for (const TreportCommand& c : Commands) {
        QWidget* tab = FindControl<QWidget>(Main, c.Tab);
        // The button carries the caption with a capital letter, the menu item as it has always been.
        QString caption = QString::fromUtf8(c.Caption);
        QString buttonCaption = caption;
        buttonCaption[0] = buttonCaption[0].toUpper();
        ui::SpeedButton* b = ReportButton(tab, gridOf(tab), c.Button, buttonCaption);
        QAction* item = ui::namedMenuAction(MenuOf(Main, c.Tab), MenuItemName(Main, caption), caption);
        const char* button = c.Button;
        const auto run = [&Main, button] { RunReport(Main, button); };
        QObject::connect(b, &QAbstractButton::clicked, &Main, run);
        QObject::connect(item, &QAction::triggered, &Main, run);
    }

    // The yearly statement opens its own window.
    auto* vehicles = FindControl<QWidget>(Main, "Tab1");
    ui::SpeedButton* yearly =
        ReportButton(vehicles, gridOf(vehicles), "SpeedButton1", QStringLiteral("Zestawienie roczne"));
    QAction* yearlyItem =
        ui::namedMenuAction(FindControl<QMenu>(Main, "Raporty1"), QStringLiteral("Zestawienieroczne1"),
                            QStringLiteral("Zestawienie roczne"));
    QObject::connect(yearly, &QAbstractButton::clicked, &Main, [&Main] { SpeedButton1Click(Main); });
    QObject::connect(yearlyItem, &QAction::triggered, &Main, [&Main] { SpeedButton1Click(Main); });

    // The private-reports tab: the two web addresses beside the link label.
    auto* own = FindControl<QWidget>(Main, "Tab4");
    QGridLayout* web = gridOf(own);
    ui::SpeedButton* propose = ReportButton(own, web, "SpeedButton16", QStringLiteral("Zaproponuj raport"));
    web->addItem(new QSpacerItem(0, 0), 0, 1);
    ui::SpeedButton* offer = ReportButton(own, web, "SpeedButton48",
                                          QStringLiteral("Zobacz ofertę dostępnych raportów dodatkowych"));
    QAction* proposeItem =
        ui::namedMenuAction(FindControl<QMenu>(Main, "Raporty4"), QStringLiteral("Zaproponujraport1"),
                            QStringLiteral("Zaproponuj raport"));
    QObject::connect(propose, &QAbstractButton::clicked, &Main, [&Main] { SpeedButton16Click(Main); });
    QObject::connect(proposeItem, &QAction::triggered, &Main, [&Main] { SpeedButton16Click(Main); });
    QObject::connect(offer, &QAbstractButton::clicked, &Main, [&Main] { SpeedButton48Click(Main); });
    new TlinkClick(FindControl<QLabel>(Main, "urlMain"), Main);

    QObject::connect(FindControl<QComboBox>(Main, "rodzajPaliwaRaport"), &QComboBox::activated, &Main,
                     [&Main] { rodzajPaliwaRaportChange(Main); });
    QObject::connect(FindControl<QCheckBox>(Main, "dataNaRaporcie"), &QAbstractButton::clicked, &Main,
                     [&Main] { dataNaRaporcieClick(Main); });
    QObject::connect(FindControl<ui::DBLookupComboBox>(Main, "filtrRaportCk"), &ui::DBLookupComboBox::closeUp,
                     &Main, [&Main] { filtrRaportCkCloseUp(Main); });

    // The submenus run when they open.
    const std::pair<const char*, void (*)(TfMain&)> submenus[] = {
        {"Raporty2", Raporty2Click},
        {"Raporty3", Raporty3Click},
        {"Raporty4", Raporty4Click},
        {"Kartydrogowe2", Kartydrogowe2Click},
        {"Pozostaeraporty21", Pozostaeraporty21Click},
    };
    for (const auto& [menu, click] : submenus)
        QObject::connect(FindControl<QMenu>(Main, menu), &QMenu::aboutToShow, &Main,
                         [&Main, click] { click(Main); });
}

// ---------------------------------------------------------------------------------------------------------
// Precondition and launch

bool CheckReportFilter(TfMain& Main, int Kind) {
    struct Ttest {
        QList<int> Kinds;
        bool (*Passes)(TfMain&);
        const char* Message;
    };
    static const Ttest tests[] = {
        {{4},
         [](TfMain& m) { return Shows(*FindControl<ui::DBLookupComboBox>(m, "filtrRaportDrogowa")); },
         "Nie wskazano karty drogowej. Wybierz kartę z rozwijanej listy obok."},
        {{3},
         [](TfMain& m) { return Shows(*FindControl<ui::DBLookupComboBox>(m, "fIDKIEROWCY")); },
         "Nie wskazano kierowcy, dla którego wygenerować zestawienie. Wybierz kierowcę z rozwijanej listy "
         "powyżej."},
        {{2},
         [](TfMain& m) { return Shows(*FindControl<ui::DBLookupComboBox>(m, "fIDKARTY")); },
         "Nie wskazano karty paliwowej, dla której wygenerować zestawienie. Wybierz kartę z rozwijanej listy "
         "powyżej."},
        {{1, 0},
         [](TfMain& m) { return !m.FilterRegistration().isEmpty(); },
         "Nie wskazano pojazdu, dla którego wygenerować zestawienie. Wybierz pojazd z filtra poniżej: \"Dane "
         "dla pojazdu\"."},
        // The active period filter is the one painted white.
        {{0},
         [](TfMain& m) { return m.YearFilterInForce(); },
         "Filtr \"Dane dla <ROK>\" u dołu ekranu nieaktywny. Aktywuj filtr i wskaż w nim rok, dla którego "
         "wygenerować zestawienie."},
        {{0},
         [](TfMain& m) { return m.FilterYear() > 0; },
         "Nie wskazano roku, dla którego wygenerować zestawienie. Wybierz rok z filtru \"Dane dla <ROK>\" u "
         "dołu ekranu."},
    };
    for (const Ttest& t : tests)
        if (t.Kinds.contains(Kind) && !t.Passes(Main)) {
            infoForm->ShowInfo(Translate(QStringLiteral("Informacja")),
                               Translate(QString::fromUtf8(t.Message)));
            return false;
        }
    return true;
}

bool LaunchReport(report::Report& Component, const QString& Template, TfMain& Main) {
    {
        TfrTranslation texts;
        if (ResourceTranslator)
            ResourceTranslator->CopyReportStrings(texts);
        report::setTranslation(texts);
    }
    const QString folder =
        ReportTemplateDir.isEmpty() ? os::programDir() + QStringLiteral("/raporty") : ReportTemplateDir;
    try {
        Component.loadFromFile(folder + QLatin1Char('/') + Template + QStringLiteral(".frf"));
    } catch (const report::ReportError& e) {
        ShowDatabaseError(e.message(), true, 0);
        return false;
    }
    if (ResourceTranslator)
        ResourceTranslator->TranslateReport(Component);
    if (DMRaporty)
        HandOverControls(Main);
    // The report walks the lists row by row; their grids follow once it is done, not at every row.
    QList<engine::Query*> lists;
    for (const Tregister& r : Registers())
        if (!r.Data->List.Name.isEmpty() && myDataBase)
            lists << &myDataBase->Query(r.Data->List.Name);
    for (engine::Query* list : lists)
        list->disableControls();
    const auto follow = qScopeGuard([&] {
        for (engine::Query* list : lists)
            list->enableControls();
    });
    return Component.showReport(&Main);
}

// ---------------------------------------------------------------------------------------------------------
// Report commands

void SpeedButton1Click(TfMain& Main) {
    if (!TmyDataBase::UserRights[Right::Reports] || !CheckReportFilter(Main, 0))
        return;
    // The statement prints the company and issue date of the reports page.
    if (DMRaporty)
        HandOverControls(Main);
    ShowYearlyStatement(Main);
}

// ---------------------------------------------------------------------------------------------------------
// The page's choices

void rodzajPaliwaRaportChange(TfMain& Main) {
    const int kind = FindControl<QComboBox>(Main, "rodzajPaliwaRaport")->currentIndex();
    struct Tlog {
        void (TmyDataBase::*Use)(bool);
        const char* Box;
        const char* List;
        void (TfMain::*Summary)();
    };
    const Tlog logs[] = {
        {&TmyDataBase::UseLpgFuelLog, "rodzajPaliwa", "DBFZuzycie", &M::ShowFuelLogSummary},
        {&TmyDataBase::UseLpgFuelLogKm, "rodzajPaliwaKm", "DBFZuzycieKm", &M::ShowFuelLogKmSummary},
        {&TmyDataBase::UseLpgFuelLogMth, "rodzajPaliwaMth", "DBFZuzycieMth", &M::ShowFuelLogMthSummary},
    };
    for (const Tlog& log : logs) {
        (myDataBase->*log.Use)(kind == 1);
        FindControl<QComboBox>(Main, log.Box)->setCurrentIndex(kind);
        myDataBase->OpenList(QString::fromLatin1(log.List));
        (Main.*log.Summary)();
    }
}

void dataNaRaporcieClick(TfMain& Main) {
    const bool on = FindControl<QCheckBox>(Main, "dataNaRaporcie")->isChecked();
    FindControl<ui::MaskedDateEdit>(Main, "dataRap")->setEnabled(on);
    FindControl<ui::DateTextPicker>(Main, "DTPDataRap")->setEnabled(on);
}

void filtrRaportCkCloseUp(TfMain& Main) {
    FindControl<QCheckBox>(Main, "filtrRaportIsCk")->setChecked(true);
}

void Raporty2Click(TfMain& Main) {
    ShowReportTab(Main, "Tab2");
}
void Raporty3Click(TfMain& Main) {
    ShowReportTab(Main, "Tab3");
}
void Raporty4Click(TfMain& Main) {
    ShowReportTab(Main, "Tab4");
}
void Kartydrogowe2Click(TfMain& Main) {
    ShowReportTab(Main, "Tab5");
}
void Pozostaeraporty21Click(TfMain& Main) {
    ShowReportTab(Main, "Tab6");
}

void SpeedButton16Click(TfMain&) {
    OpenUrlOrLog(ProgramConfig.URLRaporty);
}
void SpeedButton48Click(TfMain&) {
    OpenUrlOrLog(ProgramConfig.URLOfertaRaporty);
}
void urlMainClick(TfMain& Main) {
    OpenUrlOrLog(FindControl<QLabel>(Main, "urlMain")->text());
}
