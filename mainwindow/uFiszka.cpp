/*
 * Builds a floating note window whose text lives only in its memo widget. The constructor lays out
 * the controls, writes the introductory lines through ResetText and connects the handlers. The
 * close button and Escape both end in close(), which hides the window without deleting it, so the
 * notes are still there when it is shown again.
 */
#include "mainwindow/uFiszka.h"

#include "core/uResourceTranslator.h"
#include "platform/ui/Colors.h"
#include "platform/ui/NamedWidgets.h"
#include "platform/ui/SpeedButton.h"
#include "platform/ui/WindowPlacement.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QVBoxLayout>

TfFiszka* fFiszka = nullptr;

namespace {
constexpr quint32 WindowColor = 13680832;
// Blue stands in the high byte: 8454143 is 0x80FFFF, so red 255, green 255, blue 128.
constexpr quint32 MemoColor = 8454143; // light yellow
} // namespace

TfFiszka::TfFiszka()
    : QWidget(nullptr, Qt::Tool), MemoFiszka(new QPlainTextEdit(this)),
      cbTop(ui::namedCheckBox(this, QStringLiteral("cbTop"), QStringLiteral("Okno zawsze na wierzchu"))),
      SpeedButton2(ui::namedSpeedButton(this, QStringLiteral("SpeedButton2"), QStringLiteral("Zamknij"),
                                        QStringLiteral("Zamknij to okno"))) {
    setObjectName(QStringLiteral("fFiszka"));
    setWindowTitle(QStringLiteral("Fiszka - notatki tymczasowe"));
    ui::setBackgroundColor(*this, WindowColor);
    MemoFiszka->setObjectName(QStringLiteral("MemoFiszka"));
    ui::setBackgroundColor(*MemoFiszka, MemoColor);
    // The memo's background is fixed and light, so its text is fixed to black too; a dark desktop
    // theme would otherwise supply light text on it.
    QPalette ink = MemoFiszka->palette();
    ink.setColor(QPalette::Text, Qt::black);
    MemoFiszka->setPalette(ink);
    QFont font = MemoFiszka->font();
    font.setPixelSize(13);
    MemoFiszka->setFont(font);
    SpeedButton2->setFixedSize(89, 26);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(cbTop);
    bottom->addStretch(1);
    bottom->addWidget(SpeedButton2);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 6, 6, 6);
    layout->addWidget(MemoFiszka, 1);
    layout->addLayout(bottom);
    resize(420, 300);
    ui::centreWhenFirstShown(*this);
    ResetText();

    connect(SpeedButton2, &QAbstractButton::clicked, this, &TfFiszka::SpeedButton2Click);
    connect(cbTop, &QAbstractButton::clicked, this, &TfFiszka::cbTopClick);
    // The memo receives the keys while it has the focus, so Escape has to be caught on its way
    // there.
    MemoFiszka->installEventFilter(this);
}

// Each sentence is translated by itself in the language in force at the call. Whatever the user
// has written is lost.
void TfFiszka::ResetText() {
    MemoFiszka->setPlainText(
        Translate(QStringLiteral("To jest notatnik, w którym możesz zapisywać informacje tymczasowe.")) +
        QLatin1Char('\n') +
        Translate(QStringLiteral("Zawartość tego notatnika czyszczona jest po zakończeniu pracy.")));
}

void TfFiszka::SpeedButton2Click() {
    close();
}

void TfFiszka::cbTopClick() {
    ui::setStaysOnTop(*this, cbTop->isChecked());
}

bool TfFiszka::eventFilter(QObject* Watched, QEvent* Event) {
    if (Watched == MemoFiszka && Event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(Event)->key() == Qt::Key_Escape) {
        close();
        // True ends the handling here, so the memo never sees the Escape that closed the window.
        return true;
    }
    return QWidget::eventFilter(Watched, Event);
}
