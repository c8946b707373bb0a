#include "platform/ui/LinesView.h"

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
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

    view.selectionModel()->select(view.model()->index(3, 0), QItemSelectionModel::Select);
    view.selectionModel()->select(view.model()->index(0, 0), QItemSelectionModel::Select);
    QKeyEvent copy(QEvent::KeyPress, Qt::Key_C, Qt::ControlModifier);
    QApplication::sendEvent(&view, &copy);
    EXPECT_EQ(QApplication::clipboard()->text(), "Ważność OC: WA 1\nostatnia\n");

    view.setLines({});
    EXPECT_EQ(view.model()->rowCount(), 0);
    EXPECT_EQ(view.toPlainText(), "");
}
