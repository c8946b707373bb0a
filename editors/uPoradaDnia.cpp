/*
 * The tips are read once, when the dialog is constructed, and one of them is drawn each time the
 * dialog is shown. ShowTipOfTheDay turns the stored setting into the tick, runs the dialog modally
 * when it is wanted and turns the tick back into the setting. The dialog must exist before that
 * call, which otherwise does nothing.
 */
#include "editors/uPoradaDnia.h"

#include "core/uDefinicje.h"
#include "core/uProgramConfig.h"
#include "platform/os/Folders.h"
#include "platform/os/TextEncoding.h"
#include "platform/ui/Host.h"
#include "platform/ui/NamedWidgets.h"
#include "platform/ui/SpeedButton.h"

#include <QCheckBox>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QRandomGenerator>

TfPoradaDnia* fPoradaDnia = nullptr;

namespace {
const QString TipsFile = QStringLiteral("porady.dat");
} // namespace

void ShowTipOfTheDay(bool Always) {
    if (!fPoradaDnia)
        return;
    // The tick is the opposite of the setting, so it is negated here and again at the end. When
    // the window stays closed the tick is unchanged and the setting gets its own value back.
    fPoradaDnia->niePokazuj->setChecked(!ProgramConfig.pokazujPoradeDnia);
    if (Always || ProgramConfig.pokazujPoradeDnia)
        ui::host().execModal(*fPoradaDnia);
    ProgramConfig.pokazujPoradeDnia = !fPoradaDnia->niePokazuj->isChecked();
}

void InstallTipsFile() {
    const QString shipped = os::programDir() + QLatin1Char('/') + TipsFile;
    // The copy is the user's own, so that a download of new tips can replace it.
    if (!QFileInfo::exists(TipsFileName()) && QFileInfo::exists(shipped) &&
        QFile::copy(shipped, TipsFileName()))
        QFile::setPermissions(TipsFileName(), QFile::permissions(TipsFileName()) | QFileDevice::ReadOwner |
                                                  QFileDevice::WriteOwner);
}

TfPoradaDnia::TfPoradaDnia()
    : TplainDialog(QStringLiteral("fPoradaDnia"), QStringLiteral("Porada dnia"),
                   QStringLiteral("Czy wiesz, że...")) {
    porada = ui::namedLabel(this, QStringLiteral("porada"), QString());
    porada->setWordWrap(true);
    porada->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    porada->setMinimumSize(600, 120);
    porada->setFrameShape(QFrame::StyledPanel);
    porada->setMargin(8);
    porada->setAutoFillBackground(true);
    QPalette paper = porada->palette();
    paper.setColor(QPalette::Window, Qt::white);
    porada->setPalette(paper);
    niePokazuj = ui::namedCheckBox(this, QStringLiteral("niePokazuj"),
                                   QStringLiteral("Nie pokazuj tego okna przy następnym uruchomieniu"));
    AddBody(porada, 1);
    Buttons->addWidget(niePokazuj);
    SpeedButton1 =
        AddButton(QStringLiteral("SpeedButton1"), QStringLiteral("&Następna porada >>"), 150, true);
    SpeedButton51 = AddButton(QStringLiteral("SpeedButton51"), QStringLiteral("   &OK        "));
    DefaultButton = SpeedButton51;
    // The size is fixed only after the body and the buttons are in the layout, since the hint is
    // worked out from them.
    setFixedSize(sizeHint());

    connect(SpeedButton1, &QAbstractButton::clicked, this, &TfPoradaDnia::SpeedButton1Click);
    connect(SpeedButton51, &QAbstractButton::clicked, this, &TfPoradaDnia::SpeedButton51Click);
    FormCreate();
}

void TfPoradaDnia::FormCreate() {
    InstallTipsFile();
    FTips.clear();
    FLastTip = -1;
    bool ok = false;
    const QString text = os::readTextFile(TipsFileName(), &ok);
    if (!ok)
        return;
    // An empty file still splits into one empty string, so last() has an element to look at.
    QStringList lines = text.split(QLatin1Char('\n'));
    // The line break that ends the last line starts no tip.
    if (lines.last().isEmpty())
        lines.removeLast();
    // A file with CRLF line ends leaves a carriage return on each line: "a\r\nb\r\n" gives the
    // tips "a" and "b".
    for (const QString& line : lines.mid(0, MaxTips))
        FTips << (line.endsWith(QLatin1Char('\r')) ? line.chopped(1) : line);
}

void TfPoradaDnia::showEvent(QShowEvent* Event) {
    TplainDialog::showEvent(Event);
    ShowNextTip();
}

void TfPoradaDnia::ShowNextTip() {
    if (FTips.isEmpty())
        return;
    // Tips are numbered from 1: with three of them bounded(3) gives 0 to 2, so tip is 1 to 3. A
    // single tip skips the loop, which would never end on its second showing.
    int tip = 1;
    if (FTips.size() > 1)
        do
            tip = int(QRandomGenerator::global()->bounded(FTips.size())) + 1;
        while (tip == FLastTip);
    FLastTip = tip;
    porada->setText(FTips.at(tip - 1));
}

void TfPoradaDnia::SpeedButton1Click() {
    ShowNextTip();
}

void TfPoradaDnia::SpeedButton51Click() {
    accept();
}
