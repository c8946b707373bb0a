#pragma once

#include "platform/engine/Session.h"

#include <QString>
#include <QWidget>

class QLabel;
class QLineEdit;
class QPushButton;
class QShowEvent;

// Points the engine's Paradox driver at the shared network control folder. The whole job runs when the
// window is first shown; every step goes into the log file.
class TfConfigBDE : public QWidget {
    Q_OBJECT

public:
    explicit TfConfigBDE(QWidget* parent = nullptr);

    // The network control folder every instance of the engine shares.
    static QString SharedNetDirPath();
    // The log of the last run. The program folder may be read-only, so it lives in the data root.
    static QString LogFilePath();

    // 0 after a run that did its job; 1 when the log could not be created or the entry was not written.
    int ExitCode() const { return exitCode_; }

    QLabel* Label1;
    QLabel* Label2;
    QLineEdit* Edit1;
    QLabel* Label3;
    QPushButton* Button1;
    QPushButton* Button2;
    QPushButton* Button3;

    QString SharedNetDir;

    void FormShow();
    void Button1Click();
    void Button2Click();
    void Button3Click();

protected:
    void showEvent(QShowEvent* event) override;

private:
    bool CreateLog();
    void Log(const QString& line);
    void CreateSharedNetDir();
    void OpenSession();
    // Sets the entry between the two log lines; a failure adds its own line.
    bool SetNetDir(const QString& value, const QString& before, const QString& after, const QString& failed);
    QString ReadNetDir() const;
    // A button's change: the value read back into Edit1 and the log, then "Gotowe" or the failure.
    void FinishManualChange(bool written);

    engine::Session session_;
    int exitCode_ = 0;
};
