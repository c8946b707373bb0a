// The columns of the list grids: the report and chart modules read them by position, so each grid shows
// its register's columns in their order; every column names a field its list has and shows a title.

#include "MainWindowFixture.h"

#include "mainwindow/uRegister.h"
#include "platform/ui/DBGrid.h"

#include <QFontMetrics>

TEST_F(MainWindowTest, EveryColumnNamesAFieldOfItsListAndATitle) {
    showFuelLogs();
    for (const Tregister& r : Registers())
        if (r.Data)
            dm->OpenList(r.Data->List.Name);
    for (const Tregister& r : Registers()) {
        if (!r.GridName)
            continue;
        SCOPED_TRACE(r.GridName);
        auto* grid = window->findChild<ui::DBGrid*>(QString::fromLatin1(r.GridName));
        ASSERT_NE(grid, nullptr);
        EXPECT_EQ(grid->dataSource(), &dm->Source(r.Data->List.Source));
        EXPECT_EQ(grid->contextMenuPolicy(), Qt::CustomContextMenu);
        ASSERT_TRUE(grid->query() && grid->query()->active());
        ASSERT_EQ(grid->model()->columnCount(), r.Columns.size());
        for (int c = 0; c < grid->model()->columnCount(); ++c) {
            SCOPED_TRACE(c);
            EXPECT_EQ(grid->columns()[c].fieldName, r.Columns[c].fieldName);
            EXPECT_NE(grid->columnField(c), nullptr) << grid->columns()[c].fieldName.toStdString();
            EXPECT_FALSE(grid->model()->headerData(c, Qt::Horizontal).toString().trimmed().isEmpty());
        }
    }
    // The road-card list feeds both road-card grids.
    EXPECT_EQ(window->findChild<ui::DBGrid*>(QStringLiteral("HarmonogramGrid"))->dataSource(),
              window->findChild<ui::DBGrid*>(QStringLiteral("KDrogoweGrid"))->dataSource());
}

// An inventory number fits its column, so two sets of tyres never look alike.
TEST_F(MainWindowTest, InventoryNumbersFitTheirColumn) {
    const auto* tyres = window->findChild<ui::DBGrid*>(QStringLiteral("OponyGrid"));
    const QFontMetrics metrics(tyres->font());
    EXPECT_GE(tyres->columnWidth(1), metrics.horizontalAdvance(QStringLiteral("OP/2025/00012")) + 8);
}

// The schedule list shows the longest standard schedule kinds whole, whatever rows it held first.
TEST_F(MainWindowTest, ScheduleKindsFitTheirColumn) {
    const auto* schedule = window->findChild<ui::DBGrid*>(QStringLiteral("TerminarzGrid"));
    const QFontMetrics metrics(schedule->font());
    for (const char* kind : {"Badania lekarskie kierowcy", "Szkolenie okresowe kierowcy"})
        EXPECT_GE(schedule->columnWidth(2), metrics.horizontalAdvance(QString::fromUtf8(kind)) + 12) << kind;
}

// Each column is aligned one way in every row: a number column to the right, the amounts and consumptions
// the lists compute over an empty column too.
TEST_F(MainWindowTest, EachColumnIsAlignedOneWayAndNumbersToTheRight) {
    showFuelLogs();
    for (const Tregister& r : Registers())
        if (r.Data)
            dm->OpenList(r.Data->List.Name);
    const std::pair<const char*, const char*> computed[] = {{"PrzejazdyGrid", "STAWKA"},
                                                            {"PrzejazdyGrid", "KWOTA"},
                                                            {"ZuzycieGrid", "ZUZYCIE"},
                                                            {"zuzycieKmGrid", "ZUZYCIE"},
                                                            {"zuzycieMthGrid", "ZUZYCIE"}};
    for (const Tregister& r : Registers()) {
        if (!r.GridName)
            continue;
        SCOPED_TRACE(r.GridName);
        const auto* grid = window->findChild<ui::DBGrid*>(QString::fromLatin1(r.GridName));
        const QAbstractItemModel* model = grid->model();
        ASSERT_GT(model->rowCount(), 0);
        for (int c = 0; c < model->columnCount(); ++c) {
            SCOPED_TRACE(grid->columns()[c].fieldName.toStdString());
            QSet<int> alignments;
            for (int row = 0; row < model->rowCount(); ++row)
                if (!model->index(row, c).data().toString().trimmed().isEmpty())
                    alignments.insert(model->index(row, c).data(Qt::TextAlignmentRole).toInt());
            EXPECT_LE(alignments.size(), 1);
            for (const auto& [gridName, field] : computed) {
                if (qstrcmp(gridName, r.GridName) == 0 &&
                    grid->columns()[c].fieldName == QLatin1String(field)) {
                    EXPECT_EQ(alignments, QSet<int>{int(Qt::AlignRight | Qt::AlignVCenter)});
                }
            }
        }
    }
}
