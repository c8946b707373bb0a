#pragma once

#include "platform/ui/Host.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <deque>
#include <functional>

namespace ui {

// The host tests install. Every wait for a person must have been scripted in order: a dialog by its
// objectName (or class name) with an action that fills it in and closes it, a message box, or the
// answer of a file or folder chooser. Anything unscripted is a failure at once and answered with
// "cancel", so no test can hang. Addresses, documents and programs are recorded, never opened.
class ScriptedHost : public Host {
public:
    using DialogAction = std::function<void(QDialog&)>;
    using FailureHandler = std::function<void(const QString&)>;

    struct Message {
        QString caption;
        QString text;
        MessageIcon icon;
    };
    struct StartedProgram {
        QString program;
        QStringList arguments;
        QString workingDir;
        QByteArray standardInput;
    };
    struct ShownProgress {
        QString caption;
        QString text;
        int steps = 0;
        int done = 0; // the last value set
        bool open = true;
    };

    // Failures abort the process until a handler is set (tests set one that adds a test failure).
    ScriptedHost();
    void setFailureHandler(FailureHandler handler);

    // The next wait is this dialog; the action runs while it is shown and must close it.
    ScriptedHost& expectDialog(const QString& name, DialogAction action);
    // The next wait is a message box; with a caption, only one with that caption.
    ScriptedHost& expectMessage(const QString& caption = {});
    // The next wait is that chooser, answered with this path (empty: cancelled).
    ScriptedHost& expectOpenFileName(const QString& answer);
    ScriptedHost& expectSaveFileName(const QString& answer);
    ScriptedHost& expectExistingDirectory(const QString& answer);
    // What openUrl, openDocument and startProgram report for requests they accept (default true).
    void setShellResult(bool ok);

    // Reports every scripted step that was not used, and forgets them.
    void verifyFinished();
    int pendingSteps() const { return static_cast<int>(steps_.size()); }

    const QList<Message>& messages() const { return messages_; }
    const QStringList& openedUrls() const { return openedUrls_; }
    const QStringList& openedDocuments() const { return openedDocuments_; }
    const QList<StartedProgram>& startedPrograms() const { return startedPrograms_; }
    // The folder or file name each chooser was opened on, in order.
    const QStringList& proposedPaths() const { return proposedPaths_; }
    // Every progress shown, in order; nothing is scripted for them, as a person does nothing with them.
    const QList<ShownProgress>& progresses() const { return progresses_; }

    // Clicks the button with this objectName inside the widget, as a person would; a missing or
    // disabled button is a failure.
    void clickButton(QWidget& parent, const QString& objectName);
    // Sends a key press and release to the focus widget of the window (the window itself when none
    // has focus); unaccepted keys travel up to the window, as real key presses do.
    static void pressKey(QWidget& window, int key, const QString& text = {});
    // Types the text character by character into the focus widget of the window.
    static void typeText(QWidget& window, const QString& text);

    int execModal(QDialog& dialog) override;
    void message(QWidget* parent, const QString& caption, const QString& text, MessageIcon icon) override;
    QString openFileName(QWidget* parent, const QString& caption, const QString& dir,
                         const QString& filter) override;
    QString saveFileName(QWidget* parent, const QString& caption, const QString& dir,
                         const QString& filter) override;
    QString existingDirectory(QWidget* parent, const QString& caption, const QString& dir) override;
    bool openUrl(const QString& url) override;
    bool openDocument(const QString& path) override;
    bool startProgram(const QString& program, const QStringList& arguments, const QString& workingDir,
                      const QByteArray& standardInput = {}) override;
    std::unique_ptr<Progress> showProgress(QWidget* parent, const QString& caption, const QString& text,
                                           int steps) override;

private:
    enum class Kind { Dialog, Message, OpenFileName, SaveFileName, ExistingDirectory };
    struct Step {
        Kind kind = Kind::Dialog;
        QString name; // dialog name, message caption or chooser answer
        DialogAction action;
    };

    ScriptedHost& expect(Kind kind, const QString& name, DialogAction action = {});
    // The next step when it is of this kind and matches; otherwise reports the request and gives false.
    bool takeStep(Kind kind, const QStringList& names, const QString& request, Step& step);
    QString chooser(Kind kind, const QString& caption, const QString& proposed);
    void fail(const QString& what);

    std::deque<Step> steps_;
    FailureHandler onFailure_;
    bool shellResult_ = true;
    QList<Message> messages_;
    QStringList openedUrls_;
    QStringList openedDocuments_;
    QList<StartedProgram> startedPrograms_;
    QStringList proposedPaths_;
    QList<ShownProgress> progresses_;
};

// Installs a scripted host for its lifetime and puts the previous host back afterwards; every step
// still unused by then is reported as a failure.
class ScriptedHostInstaller {
public:
    explicit ScriptedHostInstaller(ScriptedHost& host);
    ~ScriptedHostInstaller();
    ScriptedHostInstaller(const ScriptedHostInstaller&) = delete;
    ScriptedHostInstaller& operator=(const ScriptedHostInstaller&) = delete;

private:
    ScriptedHost& host_;
    Host& previous_;
};

} // namespace ui
