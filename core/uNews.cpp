/*
 * Fetches one text file from the configured address into the program-data folder and shows it in a
 * read-only memo. Showing the window empties the memo and arms PaintPending; the first paint
 * disarms it and queues FormPaint, which disables OK, downloads, loads the saved file and enables
 * OK again. DownloadFile reports its own failures, so its callers need just the bool.
 */
#include "core/uNews.h"

#include "core/uDefinicje.h"
#include "core/uErrorLog.h"
#include "core/uProgramConfig.h"
#include "core/uResourceTranslator.h"
#include "platform/net/HttpDownload.h"
#include "platform/os/TextEncoding.h"
#include "platform/ui/NamedWidgets.h"
#include "platform/ui/SpeedButton.h"

#include <QDir>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTimer>

TfNews* fNews = nullptr;

const QString TfNews::DownloadFolder = QStringLiteral("download");

TfNews::TfNews()
    : TfNews(QStringLiteral("fNews"), QStringLiteral("Wiadomości"),
             QStringLiteral("Wiadomości programu Drovana")) {}

TfNews::TfNews(const QString& Name, const QString& Caption, const QString& HeadingText)
    : TplainDialog(Name, Caption, HeadingText) {
    news = new QPlainTextEdit(this);
    news->setObjectName(QStringLiteral("news"));
    news->setReadOnly(true);
    news->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    news->setMinimumSize(520, 300);
    AddBody(news, 1);
    uwagi = ui::namedLabel(this, QStringLiteral("uwagi"), QString());
    uwagi->setWordWrap(true);
    Buttons->addWidget(uwagi, 1);
    ok1 = AddButton(QStringLiteral("ok1"), QStringLiteral("    &OK        "));
    DefaultButton = ok1;
    connect(ok1, &QAbstractButton::clicked, this, &TfNews::SpeedButton1Click);
}

QString TfNews::DownloadedFile(const QString& FileName) {
    return GetProgramDataDir() + QLatin1Char('/') + DownloadFolder + QLatin1Char('/') + FileName;
}

bool TfNews::DownloadFile(const QString& Folder, const QString& FileName) {
    // Gives back false so that a failed check can return it directly. The user sees Text in the
    // label and the error box, while Detail goes to the log; code 59 marks a failed transfer, 60 a
    // refused name or a disk error.
    const auto fail = [this](const QString& Text, const QString& Detail, int Code) {
        uwagi->setText(Text);
        ShowDatabaseError(Text, false, Code);
        AppendErrorLog(QStringLiteral("[9999999999]  ") + Detail);
        return false;
    };
    const QString fileError =
        Translate(QStringLiteral("Nastąpił błąd podczas zapisywania pliku na dysku (1)"));
    // The name is tested before it is joined to a path, so a refused one creates no folder and
    // starts no download.
    if (!IsPlainFileName(FileName))
        return fail(Translate(QStringLiteral("Odrzucono plik do pobrania o niepoprawnej nazwie:")) +
                        QLatin1Char(' ') + FileName,
                    QStringLiteral("odrzucona nazwa pliku do pobrania: ") + FileName, 60);
    const QString folder = GetProgramDataDir() + QLatin1Char('/') + Folder;
    // mkpath also succeeds when the folder is already there, so false here means it could not be
    // made.
    if (!QDir().mkpath(folder))
        return fail(fileError, QStringLiteral("nie można utworzyć folderu ") + folder, 60);
    const net::DownloadResult result =
        net::download(net::fileUrl(ProgramConfig.newsURL, FileName), folder + QLatin1Char('/') + FileName,
                      DownloadTimeout, DownloadSizeLimit);
    // Tested ahead of the general check below, which would otherwise report a disk error as a
    // failed Internet download.
    if (result.status == net::DownloadStatus::FileFailed)
        return fail(fileError, FileName + QStringLiteral(": ") + result.detail, 60);
    if (!result.ok())
        return fail(Translate(QStringLiteral("Nastąpił błąd podczas pobierania pliku z Internetu (0)")),
                    FileName + QStringLiteral(": ") + result.detail, 59);
    return true;
}

bool TfNews::LoadNewsFile() {
    bool ok = false;
    const QString text = os::readTextFile(DownloadedFile(ProgramConfig.newsFileName), &ok);
    if (!ok)
        return false;
    news->setPlainText(text);
    return true;
}

void TfNews::SetWaiting() {
    ok1->setEnabled(false);
    uwagi->setText(Translate(QStringLiteral("proszę czekać...")));
}

void TfNews::FormShow() {
    news->clear();
    PaintPending = true;
}

void TfNews::showEvent(QShowEvent* Event) {
    TplainDialog::showEvent(Event);
    FormShow();
}

// The work runs once the first paint is done, so the window is seen while it waits.
void TfNews::paintEvent(QPaintEvent* Event) {
    TplainDialog::paintEvent(Event);
    if (!PaintPending)
        return;
    // Cleared before the work is queued, so a repaint during the wait cannot queue a second
    // download.
    PaintPending = false;
    // The zero timer fires once control is back in the event loop, outside the paint event. With
    // this as its context the call is dropped if the window is destroyed, and a window closed in
    // the meantime starts no download.
    QTimer::singleShot(0, this, [this] {
        if (isVisible())
            FormPaint();
    });
}

void TfNews::FormPaint() {
    // Out of the box no news file is named: there is nothing to fetch, and nothing has failed.
    if (ProgramConfig.newsURL.trimmed().isEmpty() || ProgramConfig.newsFileName.trimmed().isEmpty()) {
        uwagi->setText(
            Translate(QStringLiteral("Nie ustawiono adresu ani nazwy pliku wiadomości programu.")));
        // Leaves before SetWaiting, so OK is not disabled here.
        return;
    }
    SetWaiting();
    // The label is cleared on success alone; after a failure it keeps the message that
    // DownloadFile put there.
    if (DownloadFile(DownloadFolder, ProgramConfig.newsFileName)) {
        LoadNewsFile();
        uwagi->clear();
    }
    // Reached after success and failure alike; otherwise a failed download would leave OK
    // disabled.
    ok1->setEnabled(true);
}

void TfNews::SpeedButton1Click() {
    close();
}
