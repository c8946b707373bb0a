/*
 * Builds a small fixed-size window holding a two-row grid, with a checkbox and a close button
 * under it. Text enters through SetCell and is kept in the grid itself, so Cell reads back the
 * same store and no second copy needs syncing. Painting goes through a callback registered in the
 * constructor, which gives row 0 a different look from the rows below it.
 */
#include "mainwindow/uSumy.h"

#include "platform/ui/Colors.h"
#include "platform/ui/SpeedButton.h"
#include "platform/ui/StringGrid.h"
#include "platform/ui/WindowPlacement.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QIcon>
#include <QPainter>
#include <QPixmap>
#include <QTableWidget>
#include <QVBoxLayout>

// Starts null and the constructor does not fill it in, so whoever creates the window must assign
// it, and code using it must allow for null.
TfSumy* fSumy = nullptr;

namespace {

// Both colours hold blue in the high byte: 13680832 is 0xD0C0C0, giving red 192, green 192, blue
// 208 through colorFromBgr. Read as RGB, red and blue would swap.
constexpr quint32 SumsColor = 13680832;
constexpr quint32 TitleRowColor = 12628144;
constexpr QSize ClientSize(779, 75);

// A small dark cross: the close button carries no caption.
QIcon CloseGlyph() {
    QPixmap glyph(12, 12);
    glyph.fill(Qt::transparent);
    QPainter painter(&glyph);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(60, 60, 70), 2, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(QPointF(2, 2), QPointF(10, 10));
    painter.drawLine(QPointF(10, 2), QPointF(2, 10));
    return QIcon(glyph);
}

} // namespace

// The window has no parent, so Qt will not delete it with another widget; the three controls are
// its children and go with it.
TfSumy::TfSumy()
    : QWidget(nullptr, Qt::Tool), SumyGrid(new QTableWidget(2, 1, this)),
      cbTop(new QCheckBox(QStringLiteral("Okno zawsze na wierzchu"), this)),
      SpeedButton1(new ui::SpeedButton(QString(), this)) {
    setObjectName(QStringLiteral("fSumy"));
    setWindowTitle(QStringLiteral("Sumy wybranych kolumn dla tabeli"));
    setFixedSize(ClientSize);
    ui::centreWhenFirstShown(*this);
    ui::setBackgroundColor(*this, SumsColor);

    SumyGrid->setObjectName(QStringLiteral("SumyGrid"));
    SumyGrid->horizontalHeader()->hide();
    SumyGrid->verticalHeader()->hide();
    SumyGrid->horizontalHeader()->setDefaultSectionSize(150);
    // Lowered before the 16-pixel height is set, because a style's own minimum may be larger and
    // would stretch the rows.
    SumyGrid->verticalHeader()->setMinimumSectionSize(1);
    SumyGrid->verticalHeader()->setDefaultSectionSize(16);
    SumyGrid->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    SumyGrid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    SumyGrid->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    SumyGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    SumyGrid->setSelectionMode(QAbstractItemView::NoSelection);
    SumyGrid->setFocusPolicy(Qt::NoFocus);
    SumyGrid->setFrameShape(QFrame::NoFrame);
    SumyGrid->setMinimumHeight(0);
    ui::setDrawCell(*SumyGrid, [this](QPainter& Canvas, const QRect& Rect, int, int Row,
                                      const QString& Text) { SumyGridDrawCell(Canvas, Rect, Row, Text); });
    QPalette pal = SumyGrid->palette();
    // SumyGridDrawCell reads this Base colour back for the value row, so changing it here also
    // recolours those cells.
    pal.setColor(QPalette::Base, ui::colorFromBgr(SumsColor));
    SumyGrid->setPalette(pal);

    cbTop->setObjectName(QStringLiteral("cbTop"));
    SpeedButton1->setObjectName(QStringLiteral("SpeedButton1"));
    SpeedButton1->setToolTip(QStringLiteral("Zamknij to okno"));
    SpeedButton1->setIcon(CloseGlyph());
    SpeedButton1->setToolButtonStyle(Qt::ToolButtonIconOnly);
    SpeedButton1->setFixedSize(24, 24);

    auto* bottom = new QHBoxLayout;
    bottom->setContentsMargins(6, 0, 4, 2);
    bottom->addWidget(cbTop);
    bottom->addStretch();
    bottom->addWidget(SpeedButton1);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    // The stretch gives the grid the height left over: with a 26-pixel bottom strip, 75 - 2 - 26 =
    // 47, enough for two 16-pixel rows.
    layout->addWidget(SumyGrid, 1);
    layout->addLayout(bottom);

    connect(SpeedButton1, &QAbstractButton::clicked, this, &TfSumy::SpeedButton1Click);
    // The clicked signal comes from user action, not from setChecked, so code that ticks the box
    // must call cbTopClick itself.
    connect(cbTop, &QAbstractButton::clicked, this, &TfSumy::cbTopClick);
}

QString TfSumy::Cell(int Col, int Row) const {
    return ui::cellText(*SumyGrid, Col, Row);
}

void TfSumy::SetCell(int Col, int Row, const QString& Text) {
    ui::setCellText(*SumyGrid, Col, Row, Text);
}

// The title row is shaded with its text centred; values stand right-aligned with one blank after them.
// Both on one line from the top of the cell.
void TfSumy::SumyGridDrawCell(QPainter& Canvas, const QRect& Rect, int Row, const QString& Text) const {
    const bool title = Row == 0;
    // The background goes first, since the fill would cover text already drawn.
    Canvas.fillRect(Rect,
                    title ? ui::colorFromBgr(TitleRowColor) : SumyGrid->palette().color(QPalette::Base));
    Canvas.setPen(Qt::black);
    Canvas.setFont(SumyGrid->font());
    const int align = Qt::AlignTop | Qt::TextSingleLine | (title ? Qt::AlignHCenter : Qt::AlignRight);
    Canvas.drawText(Rect, align, title ? Text : Text + QLatin1Char(' '));
}

void TfSumy::SpeedButton1Click() {
    // The constructor leaves WA_DeleteOnClose unset, so closing hides the window and its cell
    // texts survive until it is shown again.
    close();
}

void TfSumy::cbTopClick() {
    ui::setStaysOnTop(*this, cbTop->isChecked());
}
