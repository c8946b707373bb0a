/*
 * Draws the start-up picture in code and shows it in a borderless window, so no image file is
 * loaded. The constructor makes both picture labels as children of the window, fixes the window's
 * size to theirs and then lets FormCreate choose the visible one. StartupSplash starts as null and
 * is cleared again by CloseStartupSplash.
 */
#include "core/uSplashScreen.h"

#include "platform/ui/Colors.h"
#include "platform/ui/WindowPlacement.h"

#include <QLabel>
#include <QPainter>

TfSplashScreen* StartupSplash = nullptr;
TfSplashScreen* fSplashScreen = nullptr;

void CloseStartupSplash() {
    // Deleting a null pointer does nothing and the pointer is cleared afterwards, so a second call
    // is harmless. fSplashScreen is not touched.
    delete StartupSplash;
    StartupSplash = nullptr;
}

namespace {

constexpr quint32 SplashColor = 13680832;
constexpr QSize ClientSize(302, 49);

QPixmap splashPicture(const QString& tagline) {
    QPixmap picture(ClientSize);
    picture.fill(ui::colorFromBgr(SplashColor));
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);

    const QColor ink(30, 50, 110);
    painter.setPen(QPen(ink, 2));
    painter.setBrush(Qt::NoBrush);
    // The pen is 2 pixels wide and reaches 1 pixel to each side of the line, so the rectangle from
    // 1 to 301 and 1 to 48 fills the 302 x 49 picture exactly to its edges.
    painter.drawRect(QRectF(1, 1, ClientSize.width() - 2, ClientSize.height() - 2));

    QFont name(QStringLiteral("Sans Serif"));
    name.setPixelSize(26);
    name.setBold(true);
    painter.setFont(name);
    painter.drawText(QRect(12, 2, 150, 45), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Drovana"));

    QFont small(QStringLiteral("Sans Serif"));
    small.setPixelSize(12);
    painter.setFont(small);
    painter.setPen(ink.lighter(130));
    painter.drawText(QRect(140, 2, 152, 45), Qt::AlignRight | Qt::AlignVCenter | Qt::TextWordWrap, tagline);
    return picture;
}

QLabel* makePicture(QWidget* parent, const QString& name, const QString& tagline) {
    auto* picture = new QLabel(parent);
    picture->setObjectName(name);
    picture->setPixmap(splashPicture(tagline));
    picture->move(0, 0);
    picture->adjustSize();
    return picture;
}

} // namespace

TfSplashScreen::TfSplashScreen()
    : QWidget(nullptr, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint),
      ImagePl(makePicture(this, QStringLiteral("ImagePl"), QStringLiteral("Rejestr floty pojazdów"))),
      // The picture shown carries the Polish tagline as well, as the start page's pictures do.
      ImageEn(makePicture(this, QStringLiteral("ImageEn"), QStringLiteral("Rejestr floty pojazdów"))) {
    setObjectName(QStringLiteral("fSplashScreen"));
    setFixedSize(ClientSize);
    ui::setBackgroundColor(*this, SplashColor);
    FormCreate();
}

void TfSplashScreen::FormCreate() {
    // A child that is not hidden explicitly appears together with its window.
    ImagePl->hide();
    ImageEn->show();
}

void TfSplashScreen::showEvent(QShowEvent* event) {
    ui::centreOnScreen(*this);
    QWidget::showEvent(event);
}
