// The totals window on its own: how it draws its two rows, the stay-on-top switch and the close button.

#include "mainwindow/uSumy.h"
#include "platform/ui/Colors.h"
#include "platform/ui/SpeedButton.h"
#include "support/TempHome.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QImage>
#include <QTableWidget>

namespace {

// Fills a totals window with three titles over three values and checks it both by its pixels and
// by its window flags. The drawing test grabs the shown form as an image and lets InkColumns
// measure where the text of a cell lies. The other tests click the form's own controls and look at
// visibility and flags. The form is a member, so each test gets a new one.
class SumyWindow : public TempHomeTest {
protected:
    void SetUp() override {
        TempHomeTest::SetUp();
        form.SumyGrid->setColumnCount(3);
        const QStringList titles{"Ilość przejazdów", "Przejechanych km", "Kwota przejazdów"};
        const QStringList values{"12", "1234.50", "0.00"};
        for (int c = 0; c < 3; ++c) {
            form.SetCell(c, 0, titles[c]);
            form.SetCell(c, 1, values[c]);
        }
        form.setWindowTitle(QStringLiteral("Sumy dla tabeli PRZEJAZDY"));
    }

    // The dark pixels of one grid cell, as columns from the cell's left edge.
    QList<int> InkColumns(const QImage& image, int col, int row) const {
        // The cell's rectangle is relative to the grid's viewport, while the image shows the whole
        // form, so it is moved into form coordinates. Note that the model takes the row first,
        // unlike SetCell and this method.
        const QRect cell = form.SumyGrid->visualRect(form.SumyGrid->model()->index(row, col))
                               .translated(form.SumyGrid->viewport()->mapTo(&form, QPoint(0, 0)));
        QList<int> ink;
        // The outermost pixels are skipped so that grid lines do not count as ink. In a cell 100
        // wide, columns 1 to 98 are scanned; each is listed once, in rising order, so first() and
        // last() bound the text.
        for (int x = cell.left() + 1; x < cell.right(); ++x)
            for (int y = cell.top() + 1; y < cell.bottom(); ++y)
                if (qGray(image.pixel(x, y)) < 80) {
                    ink << x - cell.left();
                    break;
                }
        return ink;
    }

    TfSumy form;
};

} // namespace

TEST_F(SumyWindow, TitlesAreShadedAndCentredValuesStandRightAligned) {
    form.show();
    QApplication::processEvents();
    const QImage image = form.grab().toImage();
    const QString shots = qEnvironmentVariable("DROVANA_SHOTS");
    if (!shots.isEmpty() && QDir().mkpath(shots))
        image.save(shots + QStringLiteral("/fSumy.png"));

    const QRect title = form.SumyGrid->visualRect(form.SumyGrid->model()->index(0, 1));
    const QRect value = form.SumyGrid->visualRect(form.SumyGrid->model()->index(1, 1));
    const QPoint origin = form.SumyGrid->viewport()->mapTo(&form, QPoint(0, 0));
    EXPECT_EQ(QColor(image.pixel(origin + title.topLeft() + QPoint(2, 2))), ui::colorFromBgr(12628144));
    EXPECT_EQ(QColor(image.pixel(origin + value.topLeft() + QPoint(2, 2))), ui::colorFromBgr(13680832));

    // The title's ink lies about the middle of its cell; the value's ends one blank before the right edge.
    const QList<int> titleInk = InkColumns(image, 1, 0);
    const QList<int> valueInk = InkColumns(image, 1, 1);
    ASSERT_FALSE(titleInk.isEmpty());
    ASSERT_FALSE(valueInk.isEmpty());
    EXPECT_NEAR((titleInk.first() + titleInk.last()) / 2.0, title.width() / 2.0, 4);
    EXPECT_GT(valueInk.first(), value.width() / 2);
    // Column width - 2 is the last one scanned, so it must be free of ink: at width 100 the text
    // may reach 97 but not 98.
    EXPECT_LT(valueInk.last(), value.width() - 2);
}

TEST_F(SumyWindow, StaysOnTopOnlyWhileTickedAndKeepsShowing) {
    form.show();
    for (const bool top : {true, false}) {
        form.cbTop->click();
        EXPECT_EQ(form.cbTop->isChecked(), top);
        EXPECT_EQ(form.windowFlags().testFlag(Qt::WindowStaysOnTopHint), top);
        EXPECT_TRUE(form.windowFlags().testFlag(Qt::Tool));
        EXPECT_TRUE(form.isVisible());
    }
    // A hidden window stays hidden when the switch changes.
    form.hide();
    // The loop left the box unticked, so this click ticks it.
    form.cbTop->click();
    EXPECT_FALSE(form.isVisible());
    EXPECT_TRUE(form.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
}

TEST_F(SumyWindow, TheCloseButtonHidesTheWindow) {
    form.show();
    form.SpeedButton1->click();
    EXPECT_FALSE(form.isVisible());
    EXPECT_EQ(form.SpeedButton1->toolTip(), QStringLiteral("Zamknij to okno"));
}
