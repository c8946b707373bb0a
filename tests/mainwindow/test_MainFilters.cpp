// The filters under the lists, the costs page filters, the fuel kind and sorting by a title click, over
// the sample company.

#include "CompanySql.h"
#include "MainWindowFixture.h"

#include "platform/ui/DBGrid.h"
#include "platform/ui/DBLookupComboBox.h"
#include "platform/ui/DateTextPicker.h"
#include "platform/ui/MaskedDateEdit.h"
#include "support/TestDay.h"

#include <QCalendarWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLocale>

namespace {

// Delivers the key through sendEvent, so the handlers of the widget have run by the time this
// returns and a test can check the result on its next line. The event lives on the stack, which
// suits sendEvent but would not suit postEvent, since that takes ownership.
void PressEnter(QWidget* widget) {
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QCoreApplication::sendEvent(widget, &press);
}

// What a person does: pick an item in the list of a combo box.
void Choose(QComboBox* combo, int index) {
    // setCurrentIndex emits currentIndexChanged but not activated, which Qt keeps for a pick by
    // the user. The second step emits it by hand, after the index has changed, so that a slot
    // reading currentIndex() sees the new item.
    combo->setCurrentIndex(index);
    emit combo->activated(index);
}

// Gives one field of the open query as text, one entry per row in the order of the query, so
// callers can test both content and sorting. Numbers and dates come back as text too and need
// toInt() before they are compared. The name must be one of the query's field names, as indexOf
// gives -1 for another.
QStringList Column(const engine::Query& query, const QString& name) {
    QStringList values;
    const int column = int(query.fieldNames().indexOf(name));
    for (int row = 0; row < query.recordCount(); ++row)
        values << query.value(row, column).toString();
    return values;
}

// Gives the position in the grid's column list, which the tests also use as the header section, or
// -1 when no column shows the field.
int ColumnOf(const ui::DBGrid& grid, const QString& field) {
    for (int c = 0; c < grid.columns().size(); ++c)
        if (grid.columns()[c].fieldName == field)
            return c;
    return -1;
}

// Asks the grid's model for the colour, as the header does when it paints, so no painting is
// needed. A title without a colour gives an invalid QColor, which equals neither white nor black
// and so fails either check.
QColor TitleColor(const ui::DBGrid& grid, const QString& field) {
    return grid.model()
        ->headerData(ColumnOf(grid, field), Qt::Horizontal, Qt::ForegroundRole)
        .value<QColor>();
}

} // namespace

// Adds to the window fixture the year list and two ways to set a period: month and year boxes, or
// a from-to pair of dates. Both end with Enter, so the period is applied when the helper returns.
// Tests then compare the global bounds, the SQL fragments held in the data module's parameters and
// the rows of the opened queries.
class MainFiltersTest : public MainWindowTest {
protected:
    // The base set-up goes first because the window searched here has to exist. The years are
    // appended, so 1970 lands on item 1 only if the list already holds its item 0, the one that
    // stands for every year.
    void SetUp() override {
        MainWindowTest::SetUp();
        // The year list as the session start fills it: item i is the year 1969 + i.
        for (int year = 1970; year <= 2100; ++year)
            window->findChild<QComboBox*>(QStringLiteral("CBcurrentYear"))->addItem(QString::number(year));
    }

    // Rows go in through the data module's own company connection, past the window, so a list
    // shows them only once its query is opened again.
    void exec(const QString& sql) { CompanySql::Exec(dm->DatabaseFirma, sql); }
    qint64 scalar(const QString& sql) { return CompanySql::Scalar(dm->DatabaseFirma, sql); }

    // Year 0 picks item 0, meaning every year; another year picks year - 1969, so 1971 is item 2.
    // Month 0 means the whole year and 1 to 12 a single month. Setting an index does not emit
    // activated, so one Enter at the end applies both boxes together.
    void chooseMonth(int year, int month) {
        window->findChild<QComboBox*>(QStringLiteral("CBcurrentYear"))
            ->setCurrentIndex(year == 0 ? 0 : year - 1969);
        window->findChild<QComboBox*>(QStringLiteral("CBCurrentMonth"))->setCurrentIndex(month);
        PressEnter(window->findChild<QComboBox*>(QStringLiteral("CBCurrentMonth")));
    }

    // A blank date leaves its field blank.
    void chooseFromTo(const QDate& from, const QDate& to) {
        // Both fields are cleared before a date is set, or an earlier case would leave its date
        // behind when this one passes an invalid QDate for an open end.
        for (const auto& [edit, date] :
             {std::pair{window->findChild<ui::MaskedDateEdit*>(QStringLiteral("filtrOd")), from},
              std::pair{window->findChild<ui::MaskedDateEdit*>(QStringLiteral("filtrDo")), to}}) {
            edit->clear();
            if (date.isValid())
                edit->setDate(date);
        }
        // Enter in the start field alone applies both ends; the case without a start relies on
        // this for its upper bound.
        PressEnter(window->findChild<ui::MaskedDateEdit*>(QStringLiteral("filtrOd")));
    }

    // Expected dates are built on the year of the test day, so they move along with it.
    const int year = TestDay.year();
};

TEST_F(MainFiltersTest, PeriodFiltersSetTheBoundsAndTheFragmentsOfEveryPeriodList) {
    // One way to choose a period and what must follow from it. A null low means that no period
    // filter is expected, so the fragments have to be empty.
    struct Case {
        const char* name;
        std::function<void()> choose;
        int lower, upper;
        const char* low; // comparisons of the fragments
        const char* high;
    };
    // Dates are whole numbers of the form year * 10000 + month * 100 + day, so 1 March is Y + 301.
    // A month uses exclusive bounds at day 0 of itself and of the next: December is above Y + 1200
    // and below Y + 1300, which takes in 1201 to 1231. A from-to period uses inclusive bounds,
    // with 0 or 99999999 standing in for a blank end.
    const int Y = year * 10000;
    const QDate march1(year, 3, 1), march31(year, 3, 31);
    const Case cases[] = {
        {"December", [&] { chooseMonth(year, 12); }, Y + 1200, Y + 1300, ">", "<"},
        {"January", [&] { chooseMonth(year, 1); }, Y + 100, Y + 200, ">", "<"},
        {"year only", [&] { chooseMonth(year, 0); }, Y, Y + 1300, ">", "<"},
        {"every year", [&] { chooseMonth(0, 3); }, 0, 0, nullptr, nullptr},
        {"from and to", [&] { chooseFromTo(march1, march31); }, Y + 301, Y + 331, ">=", "<="},
        {"no end", [&] { chooseFromTo(march1, {}); }, Y + 301, 99999999, ">=", "<="},
        {"no start", [&] { chooseFromTo({}, march31); }, 0, Y + 331, ">=", "<="},
        {"neither", [&] { chooseFromTo({}, {}); }, 0, 99999999, ">=", "<="},
        {"picked in the calendar",
         [&] {
             // With both fields blank, the expected bounds 0 and Y + 331 can come only from the
             // picked day. No Enter is sent here: the click in the calendar must apply the period
             // by itself.
             window->findChild<ui::MaskedDateEdit*>(QStringLiteral("filtrOd"))->clear();
             window->findChild<ui::MaskedDateEdit*>(QStringLiteral("filtrDo"))->clear();
             emit window->findChild<ui::DateTextPicker*>(QStringLiteral("DTPFiltrDo"))
                 ->calendar()
                 ->clicked(march31);
         },
         0, Y + 331, ">=", "<="},
    };
    // The trips page is opened before the cases so that each change of period has a list in view
    // to reopen; the row checks further down read that list.
    window->OpenPage("IPrzejazdy");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.choose();
        EXPECT_EQ(ReportDateFrom, c.lower);
        EXPECT_EQ(ReportDateTo, c.upper);
        const QString lo = QString::number(c.lower), hi = QString::number(c.upper);
        // Fills a pattern with the low comparison, lower bound, high comparison and upper bound,
        // in that order. For January 2024 the trips pattern becomes AND DATA > 20240100 AND DATA <
        // 20240200.
        const auto fragment = [&](const char* pattern) {
            return c.low ? QString::fromLatin1(pattern).arg(c.low, lo, c.high, hi) : QString();
        };
        EXPECT_EQ(dm->Param(QStringLiteral("TripListParam")).PeriodFilter,
                  fragment("AND DATA %1 %2 AND DATA %3 %4"));
        EXPECT_EQ(dm->Param(QStringLiteral("FuelLogMthParam")).PeriodFilter,
                  fragment("AND DATA %1 %2 AND DATA %3 %4"));
        // Repairs with date 0 stay in the list whatever the period, so the OR needs its own
        // brackets; without them it would also loosen the other conditions joined by AND.
        EXPECT_EQ(dm->Param(QStringLiteral("RepairListParam")).PeriodFilter,
                  fragment("AND ((DATA %1 %2 AND DATA %3 %4) OR (DATA = 0))"));
        // An entry with a start and an end must lie wholly inside the period: its start is held
        // against the lower bound and its end against the upper one.
        EXPECT_EQ(dm->Param(QStringLiteral("SettlementListParam")).PeriodFilter,
                  fragment("AND DATAOD %1 %2 AND DATADO %3 %4"));
        EXPECT_EQ(dm->Param(QStringLiteral("TimetableListParam")).PeriodFilter,
                  fragment("AND DATAOD %1 %2 AND DATADO %3 %4"));
        // As with repairs, a purchase date of 0 passes each period.
        EXPECT_EQ(dm->Param(QStringLiteral("TyreListParam")).PeriodFilter,
                  fragment("AND (DATAZAKUPU=0 OR (DATAZAKUPU %1 %2 AND DATAZAKUPU %3 %4))"));
        EXPECT_EQ(dm->Param(QStringLiteral("RoadCardListParam")).PeriodFilter,
                  fragment("AND DATAWYST %1 %2 AND DATAWYST %3 %4"));
        // The trips in view were reopened under the new period.
        const bool exclusive = c.low && QLatin1String(c.low) == QLatin1String(">");
        for (const QString& text :
             Column(dm->Query(QStringLiteral("DBFPrzejazdy")), QStringLiteral("DATA"))) {
            // The bounds themselves are outside a month or year period but inside a from-to
            // period, so the comparison follows the operator of the case.
            const int date = text.toInt();
            EXPECT_TRUE(!c.low ||
                        (exclusive ? date > c.lower && date < c.upper : date >= c.lower && date <= c.upper))
                << date;
        }
        // The every-year case picked month 3, but a month means nothing without a year, so the box
        // must have gone back to item 0.
        if (!c.low) {
            EXPECT_EQ(window->findChild<QComboBox*>(QStringLiteral("CBCurrentMonth"))->currentIndex(), 0);
        }
    }
    // The whole current year of the sample company has trips, and a month filter shows them.
    chooseMonth(year, 0);
    // Counts the same period directly in the table, with the exclusive bounds of a whole year.
    EXPECT_EQ(dm->Query(QStringLiteral("DBFPrzejazdy")).recordCount(),
              scalar(QStringLiteral("SELECT COUNT(*) FROM przejazdy WHERE DATA > %1 AND DATA < %2")
                         .arg(Y)
                         .arg(Y + 1300)));
    // Two equal counts could both be 0, and the row loop above passes on an empty list, so this
    // makes sure there were trips to filter.
    EXPECT_GT(dm->Query(QStringLiteral("DBFPrzejazdy")).recordCount(), 0);
}

// A month or year picked in the dropped-down list does nothing until Enter; one picked with the list closed
// (arrow keys) applies at once.
TEST_F(MainFiltersTest, APeriodPickedInTheDroppedDownListAppliesOnEnter) {
    window->OpenPage("IPrzejazdy");
    chooseMonth(year, 0);
    const int Y = year * 10000;
    // The starting bound has to be Y, because the checks below take an unchanged Y as proof that
    // nothing was applied.
    ASSERT_EQ(ReportDateFrom, Y);
    for (QComboBox* combo : {window->findChild<QComboBox*>(QStringLiteral("CBCurrentMonth")),
                             window->findChild<QComboBox*>(QStringLiteral("CBcurrentYear"))}) {
        // Both picks would move the lower bound once applied: March to Y + 300, and the year
        // before the test year to Y - 10000.
        const int item =
            combo == window->findChild<QComboBox*>(QStringLiteral("CBCurrentMonth")) ? 3 : year - 1969 - 1;
        combo->showPopup();
        combo->setCurrentIndex(item); // the list closes, then reports the pick, as Qt does
        combo->hidePopup();
        emit combo->activated(item);
        EXPECT_EQ(ReportDateFrom, Y) << combo->objectName().toStdString();
        // Handles what the closing list has queued, so that Enter arrives after it, as it would
        // from a person.
        QCoreApplication::processEvents();
        PressEnter(combo);
        EXPECT_NE(ReportDateFrom, Y) << combo->objectName().toStdString();
        // Goes back to the whole year, so the next box again starts from Y.
        chooseMonth(year, 0);
    }
    // The list was never dropped down here, so the pick of May applies without Enter and gives the
    // exclusive bounds Y + 500 and Y + 600.
    Choose(window->findChild<QComboBox*>(QStringLiteral("CBCurrentMonth")), 5);
    EXPECT_EQ(ReportDateFrom, Y + 500);
    EXPECT_EQ(ReportDateTo, Y + 600);
}

TEST_F(MainFiltersTest, UndatedRepairsAndTyresShowInEveryPeriodButASpanningScheduleEntryDoesNot) {
    // A date of 0 stands for no date. The texts of the inserted rows are distinctive, so the
    // checks can find each row by its text among the sample data.
    exec(QStringLiteral("INSERT INTO naprawy (IDPOJAZD, DATA, OPIS) VALUES (1, 0, 'Bez daty')"));
    exec(QStringLiteral("INSERT INTO opony (IDPOJAZDU, DATAZAKUPU, NREWID) VALUES (1, 0, 'BEZ-DATY')"));
    // The entry runs from 10 March to 15 April. In March the bounds are Y + 300 and Y + 400: the
    // start 310 passes but the end 415 does not, so the entry is left out. For the whole year the
    // upper bound is Y + 1300 and both ends pass.
    exec(QStringLiteral("INSERT INTO terminy (IDPOJAZDU, DATAOD, DATADO, KONTRAHENT) VALUES (1, %1, %2, 'Dwa "
                        "miesiace')")
             .arg(year * 10000 + 310)
             .arg(year * 10000 + 415));
    struct Case {
        const char* name;
        std::function<void()> choose;
        bool spanningEntryShown;
    };
    const Case cases[] = {
        {"March", [&] { chooseMonth(year, 3); }, false},
        {"the year", [&] { chooseMonth(year, 0); }, true},
        {"a year without data", [&] { chooseMonth(1971, 0); }, false},
        {"March from-to", [&] { chooseFromTo(QDate(year, 3, 1), QDate(year, 3, 31)); }, false},
        {"every year", [&] { chooseMonth(0, 0); }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.choose();
        // Each page is opened after the period is chosen, so its query runs with the new fragment.
        window->OpenPage("INaprawy");
        EXPECT_TRUE(Column(dm->Query(QStringLiteral("DBFNaprawy")), QStringLiteral("OPIS"))
                        .contains(QStringLiteral("Bez daty")));
        window->OpenPage("IOpony");
        EXPECT_TRUE(Column(dm->Query(QStringLiteral("DBFOpony")), QStringLiteral("NREWID"))
                        .contains(QStringLiteral("BEZ-DATY")));
        window->OpenPage("ITerminarz");
        EXPECT_EQ(Column(dm->Query(QStringLiteral("DBFTerminarz")), QStringLiteral("KONTRAHENT"))
                      .contains(QStringLiteral("Dwa miesiace")),
                  c.spanningEntryShown);
    }
}

TEST_F(MainFiltersTest, ATitleClickSortsAndASecondClickTurnsTheDirection) {
    window->OpenPage("IPrzejazdy");
    ui::DBGrid* grid = window->findChild<ui::DBGrid*>("PrzejazdyGrid");
    TqueryParam& trips = dm->Param(QStringLiteral("TripListParam"));
    // The steps below count on this start: because the list is already sorted by date ascending,
    // the very first click on DATA must turn it to descending.
    ASSERT_EQ(trips.OrderField, QStringLiteral("DATA"));
    ASSERT_TRUE(trips.Ascending);
    // With fewer rows the comparison of neighbours would prove little or nothing.
    ASSERT_GT(dm->Query(QStringLiteral("DBFPrzejazdy")).recordCount(), 2);
    // Emits the header's own signal for a click, with the section found by field name, so the test
    // does not depend on the order or width of the columns.
    const auto click = [&](ui::DBGrid* g, const char* field) {
        emit g->horizontalHeader()->sectionClicked(ColumnOf(*g, QString::fromLatin1(field)));
    };

    // The clicked field and the sort expected afterwards. The two fields differ where the click
    // must change nothing.
    struct Step {
        const char* field;
        const char* order;
        bool ascending;
    };
    // The direction does not reset when the column changes; the computed rate and amount do not sort.
    const Step steps[] = {{"DATA", "DATA", false},
                          {"NRREJ", "NRREJ", false},
                          {"NRREJ", "NRREJ", true},
                          {"STAWKA", "NRREJ", true},
                          {"KWOTA", "NRREJ", true}};
    // The steps build on one another and must keep their order. From DATA ascending, a click on
    // DATA gives descending; NRREJ takes over the sort and keeps descending; NRREJ again gives
    // ascending; STAWKA and KWOTA leave NRREJ ascending as it was.
    for (const Step& s : steps) {
        SCOPED_TRACE(s.field);
        click(grid, s.field);
        EXPECT_EQ(trips.OrderField, QLatin1String(s.order));
        EXPECT_EQ(trips.Ascending, s.ascending);
        const QStringList values = Column(dm->Query(QStringLiteral("DBFPrzejazdy")), QLatin1String(s.order));
        // Row order is checked for dates only, as numbers; for NRREJ the test relies on the
        // parameter. Neighbours may be equal, since several trips can share a day.
        if (QLatin1String(s.order) == QLatin1String("DATA")) {
            for (int i = 1; i < values.size(); ++i)
                EXPECT_TRUE(s.ascending ? values[i - 1].toInt() <= values[i].toInt()
                                        : values[i - 1].toInt() >= values[i].toInt());
        }
        // The sorted title is white and the others black. MARKA is not clicked in these steps, so
        // it serves as the unsorted title to compare with.
        EXPECT_EQ(TitleColor(*grid, QLatin1String(s.order)), QColor(Qt::white));
        EXPECT_EQ(TitleColor(*grid, QStringLiteral("MARKA")), QColor(Qt::black));
    }

    // The tyre grid marks its own titles; the timetable's grid sorts the road cards and marks the road-card
    // page's grid.
    window->OpenPage("IOpony");
    click(window->findChild<ui::DBGrid*>("OponyGrid"), "MARKA");
    EXPECT_EQ(dm->Param(QStringLiteral("TyreListParam")).OrderField, QStringLiteral("MARKA"));
    EXPECT_EQ(TitleColor(*window->findChild<ui::DBGrid*>("OponyGrid"), QStringLiteral("MARKA")),
              QColor(Qt::white));
    click(window->findChild<ui::DBGrid*>("HarmonogramGrid"), "NRKARTY");
    EXPECT_EQ(dm->Param(QStringLiteral("RoadCardListParam")).OrderField, QStringLiteral("NRKARTY"));
    EXPECT_EQ(TitleColor(*window->findChild<ui::DBGrid*>("KDrogoweGrid"), QStringLiteral("NRKARTY")),
              QColor(Qt::white));
    EXPECT_EQ(TitleColor(*window->findChild<ui::DBGrid*>("KDrogoweGrid"), QStringLiteral("DATAWYST")),
              QColor(Qt::black));

    // The fuel logs keep their date order.
    click(window->findChild<ui::DBGrid*>("ZuzycieGrid"), "LICZNIK");
    EXPECT_TRUE(dm->Param(QStringLiteral("FuelLogParam")).OrderField.isEmpty());
}

TEST_F(MainFiltersTest, ARegistrationHoldingQuotesFiltersTheListsAsAnyOther) {
    // The text holds a single quote, a double quote, a semicolon and the SQL comment mark, each of
    // which would upset a statement if pasted in unescaped.
    const QString registration = QStringLiteral("KR 'O\"7; --");
    // The doubled single quote is the SQL spelling of one, so the stored value equals the
    // registration above.
    exec(QStringLiteral("INSERT INTO pojazdy (NRREJ, MARKA, NORMAOD, NORMADO, STATUS) VALUES "
                        "('KR ''O\"7; --', 'Żuk', 7.5, 9.25, 0)"));
    // Takes the highest key as that of the vehicle just added.
    const qint64 key = scalar(QStringLiteral("SELECT MAX(IDPOJAZD) FROM pojazdy"));
    exec(QStringLiteral("INSERT INTO przejazdy (DATA, IDPOJAZD, CELWYJAZDU) VALUES (%1, %2, 'Dostawa')")
             .arg(year * 10000 + 515)
             .arg(key));
    window->OpenPage("IPrzejazdy");
    // Counted with the new trip already in the table and no vehicle chosen, so the last check can
    // expect exactly this number again.
    const int everyTrip = dm->Query(QStringLiteral("DBFPrzejazdy")).recordCount();
    // The vehicle was added by SQL, past the window, so the box has to be filled again before it
    // can offer the registration.
    window->ReloadVehicleFilter();
    const int item = window->findChild<QComboBox*>(QStringLiteral("CBPojazd"))->findText(registration);
    // Item 0 means no vehicle and findText gives -1 when nothing matches, so a real vehicle is
    // above 0.
    ASSERT_GT(item, 0);

    Choose(window->findChild<QComboBox*>(QStringLiteral("CBPojazd")), item);
    EXPECT_EQ(CurrentVehicleText, registration);
    EXPECT_EQ(Column(dm->Query(QStringLiteral("DBFPrzejazdy")), QStringLiteral("CELWYJAZDU")),
              QStringList{QStringLiteral("Dostawa")});
    // The fragment names the vehicle by its key, so the quotes in the registration do not become
    // part of it.
    EXPECT_EQ(dm->Param(QStringLiteral("FuelLogKmParam")).VehicleFilter,
              QStringLiteral("AND IDPOJAZD = %1").arg(key));
    // The labels show the norms with two decimals and the separator of the current locale, so 7.5
    // reads 7.50 or 7,50.
    const QString point = QLocale().decimalPoint();
    EXPECT_EQ(window->findChild<QLabel*>(QStringLiteral("PojazdZuzycie"))->text(),
              registration + QStringLiteral(", Żuk"));
    EXPECT_EQ(window->findChild<QLabel*>(QStringLiteral("pojazdZuzycieMth"))->text(),
              window->findChild<QLabel*>(QStringLiteral("PojazdZuzycie"))->text());
    EXPECT_EQ(window->findChild<QLabel*>(QStringLiteral("zuzycieNormaOd"))->text(),
              QStringLiteral("7") + point + QStringLiteral("50"));
    EXPECT_EQ(window->findChild<QLabel*>(QStringLiteral("zuzycieKmNormaDo"))->text(),
              QStringLiteral("9") + point + QStringLiteral("25"));
    EXPECT_EQ(window->findChild<QLabel*>(QStringLiteral("lPojazd"))->text(), QStringLiteral("Żuk"));
    // The other lists take the filter when they are opened.
    window->OpenPage("IKoszty");
    // No cost was entered for the new vehicle, so the filtered list must be empty.
    EXPECT_EQ(dm->Query(QStringLiteral("DBFKoszty")).recordCount(), 0);

    Choose(window->findChild<QComboBox*>(QStringLiteral("CBPojazd")), 0);
    EXPECT_TRUE(CurrentVehicleText.isEmpty());
    EXPECT_TRUE(dm->Param(QStringLiteral("CostListParam")).VehicleFilter.isEmpty());
    // Without a vehicle the cost list drops its filter and shows all costs, while the fuel log
    // asks for key -1 rather than getting an empty filter.
    EXPECT_EQ(dm->Param(QStringLiteral("FuelLogParam")).VehicleFilter, QStringLiteral("AND IDPOJAZD = -1"));
    EXPECT_EQ(window->findChild<QLabel*>(QStringLiteral("PojazdZuzycieKm"))->text(),
              QStringLiteral("(Wybierz pojazd)"));
    EXPECT_EQ(window->findChild<QLabel*>(QStringLiteral("lPojazd"))->text(), QStringLiteral("-"));
    // The costs page is still in view, so the choice has reopened its list at once; the trips are
    // compared after their page is opened again.
    EXPECT_GT(dm->Query(QStringLiteral("DBFKoszty")).recordCount(), 0);
    window->OpenPage("IPrzejazdy");
    EXPECT_EQ(dm->Query(QStringLiteral("DBFPrzejazdy")).recordCount(), everyTrip);
}

TEST_F(MainFiltersTest, CostPageFiltersNarrowTheCostList) {
    // With no period filter, the list can be compared with counts over the whole table.
    chooseMonth(0, 0);
    window->OpenPage("IKoszty");
    const int every = dm->Query(QStringLiteral("DBFKoszty")).recordCount();
    window->findChild<QCheckBox*>(QStringLiteral("filtrIsFuel"))->click();
    EXPECT_EQ(dm->Query(QStringLiteral("DBFKoszty")).recordCount(),
              scalar(QStringLiteral("SELECT COUNT(*) FROM koszty WHERE ISFUEL = 'T'")));
    // Without this, a company whose costs were all fuel would pass even if the box filtered
    // nothing.
    EXPECT_LT(dm->Query(QStringLiteral("DBFKoszty")).recordCount(), every);
    EXPECT_EQ(
        Column(dm->Query(QStringLiteral("DBFKoszty")), QStringLiteral("ISFUEL")).count(QStringLiteral("T")),
        dm->Query(QStringLiteral("DBFKoszty")).recordCount());
    window->findChild<QCheckBox*>(QStringLiteral("filtrIsFuel"))->click();
    EXPECT_EQ(dm->Query(QStringLiteral("DBFKoszty")).recordCount(), every);

    // Closing the cost-centre list with a centre chosen ticks its box; nothing chosen filters nothing.
    const qint64 centre =
        scalar(QStringLiteral("SELECT CK FROM koszty WHERE CK > 0 GROUP BY CK ORDER BY COUNT(*) DESC"));
    // The query takes the centre with the most costs; a result of 0 would mean the sample has none
    // to filter by.
    ASSERT_GT(centre, 0);
    // Setting the key in code is not a pick by a person, so the signal of the closing list is
    // emitted by hand after it.
    window->findChild<ui::DBLookupComboBox*>(QStringLiteral("filtrCK"))->setKeyValue(centre);
    emit window->findChild<ui::DBLookupComboBox*>(QStringLiteral("filtrCK"))->closeUp();
    EXPECT_TRUE(window->findChild<QCheckBox*>(QStringLiteral("filtrIsCK"))->isChecked());
    EXPECT_EQ(dm->Param(QStringLiteral("CostListParam")).CostCentreFilter,
              QStringLiteral("AND CK=%1").arg(centre));
    EXPECT_EQ(dm->Query(QStringLiteral("DBFKoszty")).recordCount(),
              scalar(QStringLiteral("SELECT COUNT(*) FROM koszty WHERE CK = %1").arg(centre)));
    // Clears the centre and calls the click handler directly. A real click would also flip the
    // box, and the case wanted here is a ticked box with no centre.
    window->findChild<ui::DBLookupComboBox*>(QStringLiteral("filtrCK"))->setKeyValue(QString());
    window->filtrIsCKClick();
    EXPECT_TRUE(dm->Param(QStringLiteral("CostListParam")).CostCentreFilter.isEmpty());
    EXPECT_EQ(dm->Query(QStringLiteral("DBFKoszty")).recordCount(), every);
}

TEST_F(MainFiltersTest, TheFuelKindSwitchesOnlyItsOwnLogAndTheReportsBoxFollows) {
    // Ties a fuel kind box to the flag it must set and the grid it must refresh. The flag is a
    // pointer to member, so one loop can read a different field of the data module for each row.
    struct Family {
        const char* Box;
        bool TmyDataBase::*Lpg;
        const char* Grid;
    };
    const Family families[] = {{"rodzajPaliwa", &TmyDataBase::LpgMode, "ZuzycieGrid"},
                               {"rodzajPaliwaKm", &TmyDataBase::LpgModeKm, "zuzycieKmGrid"},
                               {"rodzajPaliwaMth", &TmyDataBase::LpgModeMth, "zuzycieMthGrid"}};
    for (const Family& f : families) {
        SCOPED_TRACE(f.Box);
        // Kind 1 is LPG. Going back to 0 last leaves the flag false, and the check that the other
        // flags are false depends on that when the next family has its turn.
        for (const int kind : {1, 0}) {
            Choose(window->findChild<QComboBox*>(QString::fromLatin1(f.Box)), kind);
            // The raw pointer is taken because the ->* operator works on it and not on a standard
            // smart pointer.
            EXPECT_EQ(dm.get()->*f.Lpg, kind == 1);
            // The reports box follows whichever of the boxes was changed last.
            EXPECT_EQ(window->findChild<QComboBox*>(QStringLiteral("rodzajPaliwaRaport"))->currentIndex(),
                      kind);
            EXPECT_TRUE(window->findChild<ui::DBGrid*>(QString::fromLatin1(f.Grid))->query()->active());
            for (const Family& other : families) {
                // Rows are told apart by address, which works because both loops go over the array
                // by reference.
                if (&other != &f) {
                    EXPECT_FALSE(dm.get()->*other.Lpg);
                }
            }
        }
    }
}
