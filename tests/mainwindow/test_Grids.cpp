// The columns of the list grids: the report and chart modules read them by position, so each grid shows
// its register's columns in their order; every column names a field its list has and shows a title.

#include "MainWindowFixture.h"

#include "mainwindow/uRegister.h"
#include "platform/ui/DBGrid.h"

#include <QFontMetrics>

TEST_F(MainWindowTest, EveryColumnNamesAFieldOfItsListAndATitle) {
    showFuelLogs();
    for (const Tregister& r : Registers())
        if (r.Open)
            (dm.get()->*r.Open)();
    for (const Tregister& r : Registers()) {
        if (!r.GridName)
            continue;
        SCOPED_TRACE(r.GridName);
        auto* grid = window->findChild<ui::DBGrid*>(QString::fromLatin1(r.GridName));
        ASSERT_NE(grid, nullptr);
        EXPECT_EQ(grid->dataSource(), &(dm.get()->*r.Source));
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
