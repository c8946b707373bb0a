/*
 * Checks a read-only list of text lines in three respects: its model, its plain text and what it
 * copies. The lines are gathered in a TextLines, moved into the view and read back as one row
 * each, empty ones included. The second test shows the view in a small window to measure its
 * scrolling against the width of the text.
 */
#include "platform/ui/LinesView.h"

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QScrollBar>
#include <gtest/gtest.h>

TEST(LinesView, ShowsEachLineAsARowAndCopiesTheSelectedOnesInOrder) {
    ui::TextLines lines;
    for (const QString& line : {QStringLiteral("Ważność OC: WA 1"), QString(), QStringLiteral("Żarówka H7"),
                                QStringLiteral("ostatnia")})
        lines.append(line);
    ui::LinesView view;
    view.setLines(std::move(lines));
    ASSERT_EQ(view.model()->rowCount(), 4);
    EXPECT_EQ(view.model()->index(2, 0).data().toString(), "Żarówka H7");
    EXPECT_EQ(view.model()->index(1, 0).data().toString(), "");
    EXPECT_EQ(view.toPlainText(), "Ważność OC: WA 1\n\nŻarówka H7\nostatnia");

    // The last row is selected before the first, so the copy has to follow the order of rows, not
    // of selection.
    view.selectionModel()->select(view.model()->index(3, 0), QItemSelectionModel::Select);
    view.selectionModel()->select(view.model()->index(0, 0), QItemSelectionModel::Select);
    QKeyEvent copy(QEvent::KeyPress, Qt::Key_C, Qt::ControlModifier);
    QApplication::sendEvent(&view, &copy);
    // Each copied line ends with a newline, the last one too, whereas toPlainText() puts newlines
    // only between lines.
    EXPECT_EQ(QApplication::clipboard()->text(), "Ważność OC: WA 1\nostatnia\n");

    view.setLines({});
    EXPECT_EQ(view.model()->rowCount(), 0);
    EXPECT_EQ(view.toPlainText(), "");
}

// A memo without word wrap: each line shows whole, however long, and the view scrolls both ways to it.
TEST(LinesView, ShowsLongLinesWholeAndScrollsBothWaysToThem) {
    const QString longLine =
        QStringLiteral("17.06.2026 Termin dokumentu dla pojazdu WA 12345, Iveco Daily, ") +
        QString(300, QLatin1Char('x')) + QStringLiteral(" koniec");
    ui::TextLines lines;
    // Row 50 of 201 starts out of sight below a view 160 pixels high.
    for (int i = 0; i < 200; ++i)
        lines.append(i == 50 ? longLine : QStringLiteral("wiersz %1").arg(i));
    lines.append(QString());
    ui::LinesView view;
    view.resize(240, 160);
    view.setLines(std::move(lines));
    view.show();
    // Scroll bar ranges are settled by pending layout events, so these must run before anything is
    // measured.
    QApplication::processEvents();

    EXPECT_TRUE(view.horizontalScrollBar()->isVisible());
    EXPECT_TRUE(view.verticalScrollBar()->isVisible());
    EXPECT_GT(view.verticalScrollBar()->maximum(), 0);
    const int width = view.fontMetrics().horizontalAdvance(longLine);
    EXPECT_GE(view.horizontalScrollBar()->maximum() + view.viewport()->width(), width);
    const QModelIndex row = view.model()->index(50, 0);
    EXPECT_GE(view.visualRect(row).width(), width);
    EXPECT_FALSE(row.data(Qt::ToolTipRole).isValid()) << "the line itself shows whole";

    // Scrolled to its end, the end of the long line is in sight.
    view.scrollTo(row);
    view.horizontalScrollBar()->setValue(view.horizontalScrollBar()->maximum());
    QApplication::processEvents();
    EXPECT_TRUE(view.viewport()->rect().intersects(view.visualRect(row)));
    // Scrolling right makes left() negative: at -2000 in a viewport 220 wide, the view reaches
    // 2220 pixels into the line.
    EXPECT_GE(view.viewport()->width() - view.visualRect(row).left(), width);

    // Everything can be selected and copied.
    QKeyEvent all(QEvent::KeyPress, Qt::Key_A, Qt::ControlModifier);
    QApplication::sendEvent(&view, &all);
    QKeyEvent copy(QEvent::KeyPress, Qt::Key_C, Qt::ControlModifier);
    QApplication::sendEvent(&view, &copy);
    EXPECT_EQ(QApplication::clipboard()->text(), view.toPlainText() + QLatin1Char('\n'));
}
