/*
 * Provides a fixed-size message dialog with a drawn icon and a plain-text label, and a two-button
 * dialog on top of it that keeps a yes or no answer. The constructor stores the design size and
 * label rectangle; whenever the dialog goes from hidden to visible, it is stretched to fit its
 * text, then centred, and the answer dialog resets its answer. Text should therefore be set before
 * showing. The buttons and Escape set the answer and close the window.
 */
#include "core/uSharedDialog.h"

#include "platform/ui/Colors.h"
#include "platform/ui/SpeedButton.h"
#include "platform/ui/WindowPlacement.h"

#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>

namespace {

// Side of the square picture in pixels. The pencil and the sign sizes use fixed numbers that suit
// 31, so they need adjusting along with it.
constexpr int IconSize = 31;

void drawBadge(QPainter& painter, const QColor& color, const QString& sign) {
    painter.setPen(QPen(color.darker(140), 1));
    painter.setBrush(color);
    // The circle spans 1.5 to 29.5 in both directions, leaving an even margin so that the smoothed
    // outline is not cut at the picture's edge.
    painter.drawEllipse(QRectF(1.5, 1.5, IconSize - 3, IconSize - 3));
    QFont font(QStringLiteral("Serif"));
    font.setPixelSize(21);
    font.setBold(true);
    painter.setFont(font);
    painter.setPen(Qt::white);
    painter.drawText(QRect(0, 0, IconSize, IconSize), Qt::AlignCenter, sign);
}

void drawWarning(QPainter& painter) {
    QPainterPath triangle;
    triangle.moveTo(IconSize / 2.0, 2);
    triangle.lineTo(IconSize - 1.5, IconSize - 3);
    triangle.lineTo(1.5, IconSize - 3);
    triangle.closeSubpath();
    painter.setPen(QPen(QColor(150, 100, 0), 1));
    painter.setBrush(QColor(245, 190, 30));
    painter.drawPath(triangle);
    QFont font(QStringLiteral("Sans"));
    font.setPixelSize(18);
    font.setBold(true);
    painter.setFont(font);
    painter.setPen(QColor(40, 30, 0));
    // The text box runs from y 7 to 29, so its middle is near 18 instead of 15.5, and the sign
    // sits in the wider lower part of the triangle.
    painter.drawText(QRect(0, 7, IconSize, IconSize - 9), Qt::AlignCenter, QStringLiteral("!"));
}

void drawPencil(QPainter& painter) {
    // With the origin at the centre and the axes turned, the pencil can be drawn lying flat from x
    // -15 (rubber) to 14 (tip); on screen it points to the upper right. The painter is left
    // transformed, so nothing else should be drawn with it afterwards.
    painter.translate(IconSize / 2.0, IconSize / 2.0);
    painter.rotate(-45);
    const QRectF body(-11, -4, 17, 8);
    painter.setPen(QPen(QColor(90, 60, 20), 1));
    painter.setBrush(QColor(240, 190, 40));
    painter.drawRect(body);
    painter.setBrush(QColor(230, 120, 140));
    painter.drawRect(QRectF(-15, -4, 4, 8));
    QPainterPath tip;
    tip.moveTo(6, -4);
    tip.lineTo(14, 0);
    tip.lineTo(6, 4);
    tip.closeSubpath();
    painter.setBrush(QColor(240, 215, 170));
    painter.drawPath(tip);
    painter.setBrush(QColor(50, 50, 50));
    painter.drawEllipse(QPointF(12.5, 0), 1.3, 1.3);
}

QPixmap dialogIcon(TdialogIcon icon) {
    QPixmap picture(IconSize, IconSize);
    // A new pixmap has undefined contents, so it must be cleared before painting; transparent lets
    // the dialog's colour show around the icon.
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    switch (icon) {
    case TdialogIcon::Info:
        drawBadge(painter, QColor(40, 100, 200), QStringLiteral("i"));
        break;
    case TdialogIcon::Warning:
        drawWarning(painter);
        break;
    case TdialogIcon::Error:
        drawBadge(painter, QColor(200, 40, 40), QStringLiteral("\u00d7"));
        break;
    case TdialogIcon::Question:
        drawBadge(painter, QColor(40, 140, 90), QStringLiteral("?"));
        break;
    case TdialogIcon::Prompt:
        drawPencil(painter);
        break;
    }
    return picture;
}

} // namespace

// Has no parent window, and the customised flags leave only a title and a close button. The size
// and label rectangle are kept as design values because fitText calculates from them each time.
TsharedDialog::TsharedDialog(const QString& name, const QString& caption, QSize clientSize,
                             const QRect& labelGeometry, TdialogIcon icon)
    : QDialog(nullptr,
              Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      Image1(new QLabel(this)), napis1(new QLabel(this)), designSize_(clientSize),
      designLabel_(labelGeometry) {
    setObjectName(name);
    setWindowTitle(caption);
    setFixedSize(clientSize);
    ui::setBackgroundColor(*this, ui::DialogColor);

    Image1->setObjectName(QStringLiteral("Image1"));
    SetIcon(icon);
    // Centres the icon on the label: for a label at y 10 with height 40, the centre is 29 and the
    // icon's top is 29 - 15 = 14.
    Image1->setGeometry(8, labelGeometry.center().y() - IconSize / 2, IconSize, IconSize);

    napis1->setObjectName(QStringLiteral("napis1"));
    napis1->setGeometry(labelGeometry);
    napis1->setWordWrap(true);
    napis1->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // Messages carry file names and database errors: never read them as markup.
    napis1->setTextFormat(Qt::PlainText);
}

void TsharedDialog::SetIcon(TdialogIcon icon) {
    // Every icon has the same size, so it can be changed without a new layout.
    Image1->setPixmap(dialogIcon(icon));
}

// The button is a direct child of the dialog, which owns it and lets fitText move it along with
// the text.
ui::SpeedButton* TsharedDialog::addButton(const QString& name, const QString& caption, QPoint position) {
    auto* button = new ui::SpeedButton(caption, this);
    button->setObjectName(name);
    button->setGeometry(QRect(position, QSize(89, 30)));
    return button;
}

// Makes room for text taller than the label was designed for. If the label is 40 high and the text
// needs 64 at the design width, extra is 24: dialog and label grow by 24 and the controls below
// move down by 24. Shorter text gives 0, so the dialog never gets smaller than its design.
// Everything starts from design values, so repeated calls do not add up.
void TsharedDialog::fitText() {
    const int extra = std::max(0, napis1->heightForWidth(designLabel_.width()) - designLabel_.height());
    setFixedSize(designSize_ + QSize(0, extra));
    napis1->setGeometry(designLabel_.adjusted(0, 0, 0, extra));
    Image1->move(Image1->x(), designLabel_.adjusted(0, 0, 0, extra).center().y() - Image1->height() / 2);
    // Everything below the text (buttons, the input line) moves down with it.
    for (QWidget* child : findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
        if (child == napis1 || child == Image1)
            continue;
        // The first call stores each child's y as its design position, and later calls start from
        // that. Without it, every showing would push the buttons further down. A child moved by
        // other code after that goes back to the stored position.
        QVariant designY = child->property("designY");
        if (!designY.isValid()) {
            designY = child->y();
            child->setProperty("designY", designY);
        }
        child->move(child->x(), designY.toInt() + extra);
    }
}

// Sized to its text before the window is mapped: a window that changes its size while being shown is not
// always drawn again by the display server.
void TsharedDialog::setVisible(bool visible) {
    // Only the change from hidden to visible refits; a text changed while the dialog is open gets
    // no new layout from here.
    if (visible && !isVisible())
        fitText();
    QDialog::setVisible(visible);
}

void TsharedDialog::showEvent(QShowEvent* event) {
    // The size is already final, because setVisible fits the text before QDialog sends this event.
    ui::centreOnScreen(*this);
    QDialog::showEvent(event);
}

// The base constructor has finished when the buttons are made, so addButton can be used in the
// initializer list. The buttons are 89 wide, so the first ends at 165, 20 pixels before the
// second.
TanswerDialog::TanswerDialog(const QString& name, const QString& caption, QSize clientSize,
                             const QRect& labelGeometry, TdialogIcon icon, const QString& yesCaption,
                             const QString& noCaption, int buttonTop)
    : TsharedDialog(name, caption, clientSize, labelGeometry, icon),
      SpeedButton1(addButton(QStringLiteral("SpeedButton1"), yesCaption, QPoint(76, buttonTop))),
      SpeedButton2(addButton(QStringLiteral("SpeedButton2"), noCaption, QPoint(185, buttonTop))) {
    connect(SpeedButton1, &QAbstractButton::clicked, this, &TanswerDialog::BitBtn1Click);
    connect(SpeedButton2, &QAbstractButton::clicked, this, &TanswerDialog::SpeedButton2Click);
}

void TanswerDialog::showEvent(QShowEvent* event) {
    TsharedDialog::showEvent(event);
    FormShow();
}

void TanswerDialog::FormShow() {
    // Clears the answer of an earlier showing, so closing by the title bar counts as no.
    FAnswer = false;
}

void TanswerDialog::BitBtn1Click() {
    // Set before close(), so the answer is in place once the dialog has closed.
    FAnswer = true;
    close();
}

void TanswerDialog::SpeedButton2Click() {
    FAnswer = false;
    close();
}

void TanswerDialog::keyPressEvent(QKeyEvent* event) {
    FormKeyPress(event);
}

void TanswerDialog::FormKeyPress(QKeyEvent* event) {
    switch (event->key()) {
    case Qt::Key_Escape:
        // Escape takes the same path as the second button instead of QDialog's own rejection.
        SpeedButton2Click();
        break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Enter is swallowed here, so it neither answers the question nor reaches QDialog, which
        // would use it to press a default button.
        break;
    default:
        QDialog::keyPressEvent(event);
    }
}
