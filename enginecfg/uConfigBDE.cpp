/*
 * Writes the shared network control folder into the Paradox driver's configuration entry and logs
 * each step. Showing the window starts the job: it empties the log, makes the folder, opens an
 * engine session on it, reads the current entry and then overwrites it. The session and the entry
 * both depend on the same SharedNetDir, fixed at construction. The two setting buttons repeat only
 * the write and then read the entry back, so the edit field shows what the store holds. Only a
 * missing log or a failed write changes the exit code.
 */
#include "enginecfg/uConfigBDE.h"

#include "platform/engine/ConfigStore.h"
#include "platform/os/Folders.h"
#include "platform/ui/Host.h"
#include "platform/ui/NamedWidgets.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>
#include <exception>

namespace {

const QString kTitle = QStringLiteral("Konfiguracja BDE");
// Reading and writing share this one path, so the value read back is that of the entry just
// written.
const QString kNetDirEntry = QStringLiteral("\\DRIVERS\\PARADOX\\INIT\\;NET DIR");

QPushButton* makeButton(QWidget* parent, const char* name, const QString& text) {
    auto* button = new QPushButton(text, parent);
    button->setObjectName(QLatin1String(name));
    return button;
}

} // namespace

// The labels, field and buttons are children of the window, which deletes them; no destructor is
// needed. Members are initialised in their order in the class, so this list should keep to it.
TfConfigBDE::TfConfigBDE(QWidget* parent)
    : QWidget(parent), Label1(ui::namedLabel(this, QStringLiteral("Label1"), kTitle)),
      Label2(ui::namedLabel(this, QStringLiteral("Label2"),
                            QStringLiteral("Katalog w którym tworzony jest plik PDOXUSRS.NET:"))),
      Edit1(new QLineEdit(this)),
      Label3(ui::namedLabel(
          this, QStringLiteral("Label3"),
          QStringLiteral("* Powyższy katalog musi posiadać uprawnienia zezwalające na odczyt i zapis"))),
      Button1(makeButton(this, "Button1", QStringLiteral("Zapisz ustawienia"))),
      Button2(makeButton(this, "Button2", QStringLiteral("Ustawienia domyślne"))),
      Button3(makeButton(this, "Button3", QStringLiteral("Otwórz log"))), SharedNetDir(SharedNetDirPath()) {
    setObjectName(QStringLiteral("fConfigBDE"));
    setWindowTitle(kTitle);
    Edit1->setObjectName(QStringLiteral("Edit1"));

    QFont headingFont = Label1->font();
    headingFont.setBold(true);
    // Scaled from the default font instead of fixed, so the heading follows the desktop setting:
    // 10 points become 16.
    headingFont.setPointSizeF(headingFont.pointSizeF() * 1.6);
    Label1->setFont(headingFont);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(Button1);
    buttons->addWidget(Button2);
    buttons->addStretch();
    buttons->addWidget(Button3);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(16, 12, 16, 12);
    layout->addWidget(Label1);
    layout->addSpacing(8);
    layout->addWidget(Label2);
    layout->addWidget(Edit1);
    layout->addWidget(Label3);
    layout->addSpacing(8);
    layout->addLayout(buttons);
    setMinimumWidth(540);

    connect(Button1, &QPushButton::clicked, this, &TfConfigBDE::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &TfConfigBDE::Button2Click);
    connect(Button3, &QPushButton::clicked, this, &TfConfigBDE::Button3Click);
}

QString TfConfigBDE::SharedNetDirPath() {
    return os::dataRoot() + QStringLiteral("/paradoxnetdir");
}

QString TfConfigBDE::LogFilePath() {
    return os::dataRoot() + QStringLiteral("/output.txt");
}

void TfConfigBDE::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // A window restored by the desktop is not a new showing.
    if (!event->spontaneous())
        FormShow();
}

// The order matters: the log must exist before the first Log call, the folder before the session
// that needs it, and the old entry must be read before it is overwritten.
void TfConfigBDE::FormShow() {
    // Each new showing is a fresh run, so the result of an earlier one must not linger.
    exitCode_ = 0;
    // Without a log nothing else is attempted, and the configuration entry stays as it was.
    if (!CreateLog()) {
        exitCode_ = 1;
        return;
    }
    Log(QStringLiteral("init net dir = ") + SharedNetDir);
    CreateSharedNetDir();
    OpenSession();
    // Edit1 gets the value found before the automatic write and keeps it afterwards; only the
    // buttons refresh it.
    Edit1->setText(ReadNetDir());
    Log(QStringLiteral("current net dir = ") + Edit1->text());
    // A folder or session that failed earlier is only logged. The entry is still written, and that
    // write alone decides between 0 and 1 here.
    if (!SetNetDir(SharedNetDir, QStringLiteral("before auto set"), QStringLiteral("after auto set"),
                   QStringLiteral("auto set failed")))
        exitCode_ = 1;
}

// Writes the text exactly as typed, without checking that such a folder exists.
void TfConfigBDE::Button1Click() {
    FinishManualChange(SetNetDir(Edit1->text(), QStringLiteral("before manual save"),
                                 QStringLiteral("after manual save"), QStringLiteral("manual save failed")));
}

void TfConfigBDE::Button2Click() {
    FinishManualChange(SetNetDir(SharedNetDir, QStringLiteral("before manual set"),
                                 QStringLiteral("after manual set"), QStringLiteral("manual set failed")));
}

void TfConfigBDE::Button3Click() {
    ui::host().openDocument(LogFilePath());
}

bool TfConfigBDE::CreateLog() {
    const QString path = LogFilePath();
    QFile file(path);
    // Truncating drops the log of the previous run. The file closes again on return, so Log can
    // reopen it for appending.
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return true;
    ui::host().message(this, kTitle,
                       QStringLiteral("Nie można utworzyć pliku \"%1\".\n%2").arg(path, file.errorString()),
                       ui::MessageIcon::Critical);
    return false;
}

void TfConfigBDE::Log(const QString& line) {
    // Opened and closed for each line, so every line is on disk before the next step runs.
    QFile file(LogFilePath());
    // A line that cannot be written is dropped silently, so a logging problem does not stop the
    // job.
    if (file.open(QIODevice::WriteOnly | QIODevice::Append))
        file.write((line + QLatin1Char('\n')).toUtf8());
}

void TfConfigBDE::CreateSharedNetDir() {
    if (QFileInfo(SharedNetDir).isDir()) {
        Log(QStringLiteral("dir exists"));
        return;
    }
    Log(QStringLiteral("dir not exists"));
    // Only its owner may reach the engine's control files.
    const QFile::Permissions ownerOnly = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner;
    // The parents are made first, with default permissions; only the last folder gets the
    // owner-only ones. If the parents cannot be made, mkdir is not tried.
    if (QDir().mkpath(QFileInfo(SharedNetDir).absolutePath()) && QDir().mkdir(SharedNetDir, ownerOnly))
        Log(QStringLiteral("dir created"));
    else
        Log(QStringLiteral("mkDir exception"));
}

void TfConfigBDE::OpenSession() {
    // Both folders are set before open, so that the session starts with them.
    session_.setNetDir(SharedNetDir);
    session_.setPrivateDir(SharedNetDir);
    // The engine keeps its control files in these folders, so a session without them is useless.
    bool opened = QFileInfo(SharedNetDir).isDir();
    if (opened) {
        try {
            // An exception ends here and becomes a log line, which lets FormShow go on to read and
            // write the entry.
            session_.open();
        } catch (const std::exception&) {
            opened = false;
        }
    }
    if (!opened)
        Log(QStringLiteral("session exception"));
}

bool TfConfigBDE::SetNetDir(const QString& value, const QString& before, const QString& after,
                            const QString& failed) {
    Log(before);
    // The "after" line follows even a failed write, so a failure shows in the log as three lines:
    // before, after, failed.
    const bool written = engine::ConfigStore().set(kNetDirEntry, value);
    Log(after);
    if (!written)
        Log(failed);
    return written;
}

QString TfConfigBDE::ReadNetDir() const {
    QString value;
    engine::ConfigStore().get(kNetDirEntry, value);
    return value;
}

// The entry is read back before the message appears, so after a failed save Edit1 shows the stored
// value in place of the typed one.
void TfConfigBDE::FinishManualChange(bool written) {
    Edit1->setText(ReadNetDir());
    Log(QStringLiteral("net dir = ") + Edit1->text());
    if (written)
        ui::host().message(this, kTitle, QStringLiteral("Gotowe"));
    else
        ui::host().message(this, kTitle, QStringLiteral("Nie udało się zapisać ustawienia."),
                           ui::MessageIcon::Critical);
}
