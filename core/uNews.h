#pragma once

#include "core/uPlainDialog.h"

#include <chrono>

class QPlainTextEdit;
class QLabel;
namespace ui {
class SpeedButton;
}

// The news window: fetches the news file from the download address of the settings into the download
// folder of the program-data folder and shows it. The download runs at the first paint after showing, so
// the window is visible while it waits; OK is disabled meanwhile.
class TfNews : public TplainDialog {
    Q_OBJECT
public:
    TfNews();

    QPlainTextEdit* news;
    QLabel* uwagi;
    ui::SpeedButton* ok1;

    // Set when shown, cleared by the first paint, which does the work.
    bool PaintPending = false;
    // How long one download may take before it is given up.
    static inline std::chrono::milliseconds DownloadTimeout{15000};
    // The news, the update descriptor, the tips and a settings patch are small texts: a longer answer is
    // given up.
    static constexpr qint64 DownloadSizeLimit = 1024 * 1024;

    // Fetches the settings' download address + FileName into the folder Folder of the program-data folder,
    // replacing a file of that name only when the whole file came. A name that is not one plain file
    // name is refused. A failure is shown in uwagi and in the error box; false then.
    bool DownloadFile(const QString& Folder, const QString& FileName);
    // The folder "download" of the program-data folder, and where a downloaded file of this name lies.
    static const QString DownloadFolder;
    static QString DownloadedFile(const QString& FileName);
    // The news file, downloaded, into news; false when it cannot be read.
    bool LoadNewsFile();
    virtual void FormShow();
    virtual void FormPaint();
    void SpeedButton1Click();

protected:
    TfNews(const QString& Name, const QString& Caption, const QString& HeadingText);
    void showEvent(QShowEvent* Event) override;
    void paintEvent(QPaintEvent* Event) override;

    // "proszę czekać..." with OK disabled.
    void SetWaiting();
};

extern TfNews* fNews;
