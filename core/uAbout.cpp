/*
 * Builds the About dialog and makes two of its labels behave as links. The labels for version,
 * home page and mail start empty, and whoever shows the dialog fills them. The dialog watches the
 * two link labels through an event filter and passes a left click to the handler of the label
 * concerned, which opens the address or a mail link.
 */
#include "core/uAbout.h"

#include "core/uErrorLog.h"
#include "core/uProgramConfig.h"
#include "platform/ui/NamedWidgets.h"
#include "platform/ui/ProgramIcon.h"
#include "platform/ui/SpeedButton.h"

#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QUrl>
#include <QUrlQuery>

TfAbout* fAbout = nullptr;

// Body counts only together with a Subject; without one the link is the bare address and Body is
// dropped. Blanks around the address are cut off, as they would end up encoded in the link.
QString MailtoLink(const QString& Address, const QString& Subject, const QString& Body) {
    QUrl link;
    link.setScheme(QStringLiteral("mailto"));
    link.setPath(Address.trimmed());
    if (!Subject.isEmpty()) {
        QUrlQuery query;
        query.setQueryItems({{QStringLiteral("subject"), Subject}, {QStringLiteral("body"), Body}});
        link.setQuery(query);
    }
    return link.toString(QUrl::FullyEncoded);
}

TfAbout::TfAbout()
    : TplainDialog(QStringLiteral("fAbout"), QStringLiteral("O programie"), QStringLiteral("O programie")) {
    logo = ui::namedLabel(this, QStringLiteral("logo"), QString());
    logo->setPixmap(ui::programIcon().pixmap(96, 96));
    logo->setAlignment(Qt::AlignCenter);
    AddBody(logo);
    nazwa = ui::namedLabel(this, QStringLiteral("nazwa"), QStringLiteral("Drovana"));
    QFont big = nazwa->font();
    // Scaled from the label's own font, so the name grows with the desktop's font size.
    big.setPointSizeF(big.pointSizeF() * 2.2);
    big.setBold(true);
    nazwa->setFont(big);
    nazwa->setAlignment(Qt::AlignCenter);
    AddBody(nazwa);

    auto* rows = new QGridLayout;
    rows->setContentsMargins(20, 10, 20, 14);
    rows->setHorizontalSpacing(8);
    rows->setVerticalSpacing(6);
    Label1 = ui::namedLabel(this, QStringLiteral("Label1"), QStringLiteral("wersja"));
    wersja = ui::namedLabel(this, QStringLiteral("wersja"), QString());
    Label2 = ui::namedLabel(this, QStringLiteral("Label2"), QStringLiteral("Zapraszamy na:"));
    urlMain = ui::namedLabel(this, QStringLiteral("urlMain"), QString());
    email = ui::namedLabel(this, QStringLiteral("email"), QString());
    // Plain labels are dressed as links: underlined, blue and with a hand cursor. A QLabel has no
    // clicked signal, so the dialog filters their events instead.
    for (QLabel* link : {urlMain, email}) {
        QFont underlined = link->font();
        underlined.setUnderline(true);
        link->setFont(underlined);
        QPalette blue = link->palette();
        // WindowText is the palette role in which a label draws its text.
        blue.setColor(QPalette::WindowText, QColor(0, 0, 204));
        link->setPalette(blue);
        link->setCursor(Qt::PointingHandCursor);
        link->installEventFilter(this);
    }
    rows->addWidget(Label1, 0, 0, Qt::AlignRight);
    rows->addWidget(wersja, 0, 1);
    rows->addWidget(Label2, 1, 0, Qt::AlignRight);
    rows->addWidget(urlMain, 1, 1);
    rows->addWidget(email, 2, 1);
    rows->setColumnStretch(1, 1);
    AddBody(rows);

    // Equal stretches before and after the button keep it centred.
    Buttons->addStretch(1);
    SpeedButton2 = AddButton(QStringLiteral("SpeedButton2"), QStringLiteral("    &OK       "));
    DefaultButton = SpeedButton2;
    Buttons->addStretch(1);
    connect(SpeedButton2, &QAbstractButton::clicked, this, &TfAbout::SpeedButton2Click);
    setMinimumWidth(380);
}

// The cast to QMouseEvent is valid only because the event type is tested first. The click acts on
// release of the left button, and the event still goes on to the base class, so the label handles
// it as usual.
bool TfAbout::eventFilter(QObject* Watched, QEvent* Event) {
    if (Event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(Event)->button() == Qt::LeftButton) {
        if (Watched == urlMain)
            urlMainClick();
        else if (Watched == email)
            emailClick();
    }
    return TplainDialog::eventFilter(Watched, Event);
}

// The label's text is itself what gets opened, so it must be a complete URL.
void TfAbout::urlMainClick() {
    OpenUrlOrLog(urlMain->text());
}

// The address comes from the settings, not from the label, so the text shown may differ without
// breaking the link.
void TfAbout::emailClick() {
    OpenUrlOrLog(MailtoLink(ProgramConfig.Email));
}

void TfAbout::SpeedButton2Click() {
    close();
}
