/*
 * Stands in for a person at the user interface. The expect methods queue steps, and each dialog,
 * message box or chooser the program asks for goes through takeStep, which compares it with the
 * front of the queue and either uses that step up or reports a failure. Requests to the desktop
 * and progress displays need no step and are only recorded. ScriptedHostInstaller puts such a host
 * in place, and on its end restores the one before and reports the steps left over.
 */
#include "support/ScriptedHost.h"

#include "platform/os/Shell.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QKeyEvent>

namespace ui {

namespace {

// Takes an int because Kind is private to ScriptedHost; the names must stay in the order of that
// enum.
QString kindName(int kind) {
    static const char* const names[] = {"dialog", "message box", "open-file chooser", "save-file chooser",
                                        "folder chooser"};
    return QString::fromLatin1(names[kind]);
}

} // namespace

ScriptedHost::ScriptedHost()
    : onFailure_([](const QString& what) { qFatal("Scripted UI host: %s", qPrintable(what)); }) {}

void ScriptedHost::setFailureHandler(FailureHandler handler) {
    onFailure_ = std::move(handler);
}

ScriptedHost& ScriptedHost::expect(Kind kind, const QString& name, DialogAction action) {
    steps_.push_back(Step{kind, name, std::move(action)});
    return *this;
}

ScriptedHost& ScriptedHost::expectDialog(const QString& name, DialogAction action) {
    return expect(Kind::Dialog, name, std::move(action));
}

ScriptedHost& ScriptedHost::expectMessage(const QString& caption) {
    return expect(Kind::Message, caption);
}

ScriptedHost& ScriptedHost::expectOpenFileName(const QString& answer) {
    return expect(Kind::OpenFileName, answer);
}

ScriptedHost& ScriptedHost::expectSaveFileName(const QString& answer) {
    return expect(Kind::SaveFileName, answer);
}

ScriptedHost& ScriptedHost::expectExistingDirectory(const QString& answer) {
    return expect(Kind::ExistingDirectory, answer);
}

void ScriptedHost::setShellResult(bool ok) {
    shellResult_ = ok;
}

// Each step leaves the queue before it is reported, so the loop ends whatever the handler does and
// a second call reports nothing.
void ScriptedHost::verifyFinished() {
    while (!steps_.empty()) {
        const Step step = steps_.front();
        steps_.pop_front();
        fail(QStringLiteral("expected %1 '%2' was never shown").arg(kindName(int(step.kind)), step.name));
    }
}

void ScriptedHost::fail(const QString& what) {
    onFailure_(what);
}

// A request that does not match leaves the queue as it was. With a message "A" scripted, a dialog
// "B" fails, yet a message "A" after it still matches; if none comes, verifyFinished reports that
// step as well.
bool ScriptedHost::takeStep(Kind kind, const QStringList& names, const QString& request, Step& step) {
    if (steps_.empty()) {
        fail(QStringLiteral("unexpected %1 '%2': nothing more was scripted")
                 .arg(kindName(int(kind)), request));
        return false;
    }
    const Step& next = steps_.front();
    // A chooser step holds its answer and a message step may leave the caption open: both match any
    // request of their kind.
    const bool matches = kind == Kind::Dialog    ? names.contains(next.name)
                         : kind == Kind::Message ? next.name.isEmpty() || names.contains(next.name)
                                                 : true;
    if (next.kind != kind || !matches) {
        fail(QStringLiteral("unexpected %1 '%2' where %3 '%4' was scripted")
                 .arg(kindName(int(kind)), request, kindName(int(next.kind)), next.name));
        return false;
    }
    // Copied out before the pop, which destroys the element that next refers to.
    step = next;
    steps_.pop_front();
    return true;
}

// A step may name the dialog by its object name or its class name; failures show the object name
// when there is one.
int ScriptedHost::execModal(QDialog& dialog) {
    const QString className = QString::fromLatin1(dialog.metaObject()->className());
    const QString shown = dialog.objectName().isEmpty() ? className : dialog.objectName();
    Step step;
    if (!takeStep(Kind::Dialog, {dialog.objectName(), className}, shown, step))
        return QDialog::Rejected;
    // Shown without a modal loop; the events after showing (first paint included) run before the action.
    dialog.setResult(0);
    dialog.show();
    QCoreApplication::processEvents();
    if (step.action)
        step.action(dialog);
    // Lets events that the action queued, such as a delayed close, run before the dialog is
    // checked.
    QCoreApplication::processEvents();
    if (dialog.isVisible()) {
        fail(QStringLiteral("dialog '%1' was still open after its scripted action").arg(shown));
        dialog.reject();
    }
    return dialog.result();
}

// Only a message that matched its step is recorded; an unexpected one appears in the failure text
// alone.
void ScriptedHost::message(QWidget*, const QString& caption, const QString& text, MessageIcon icon) {
    Step step;
    if (takeStep(Kind::Message, {caption}, caption + QStringLiteral(": ") + text, step))
        messages_.append(Message{caption, text, icon});
}

// The proposed path is recorded before the step is checked, so an unexpected chooser leaves its
// entry too. It is then answered with an empty name, as if cancelled.
QString ScriptedHost::chooser(Kind kind, const QString& caption, const QString& proposed) {
    proposedPaths_.append(proposed);
    Step step;
    return takeStep(kind, {}, caption, step) ? step.name : QString();
}

// The answer is the name as typed; the chooser adds its default extension as the desktop one does.
QString ScriptedHost::openFileName(QWidget*, const QString& caption, const QString& dir,
                                   const QString& filter) {
    return withDefaultSuffix(chooser(Kind::OpenFileName, caption, dir), filter);
}

QString ScriptedHost::saveFileName(QWidget*, const QString& caption, const QString& dir,
                                   const QString& filter) {
    return withDefaultSuffix(chooser(Kind::SaveFileName, caption, dir), filter);
}

QString ScriptedHost::existingDirectory(QWidget*, const QString& caption, const QString& dir) {
    return chooser(Kind::ExistingDirectory, caption, dir);
}

// An address that openableUrl turns into nothing is refused and not recorded. Others are recorded
// as given, even when the scripted result is false.
bool ScriptedHost::openUrl(const QString& url) {
    if (os::openableUrl(url).isEmpty())
        return false;
    openedUrls_.append(url);
    return shellResult_;
}

bool ScriptedHost::openDocument(const QString& path) {
    openedDocuments_.append(path);
    return shellResult_;
}

bool ScriptedHost::startProgram(const QString& program, const QStringList& arguments,
                                const QString& workingDir, const QByteArray& standardInput) {
    startedPrograms_.append(StartedProgram{program, arguments, workingDir, standardInput});
    return shellResult_;
}

// Qt ignores a click on a disabled button, so without the check the test would go on as if it had
// been pressed.
void ScriptedHost::clickButton(QWidget& parent, const QString& objectName) {
    auto* button = parent.findChild<QAbstractButton*>(objectName);
    if (!button)
        fail(QStringLiteral("no button '%1' in '%2'").arg(objectName, parent.objectName()));
    else if (!button->isEnabled())
        fail(QStringLiteral("button '%1' of '%2' is disabled").arg(objectName, parent.objectName()));
    else
        button->click();
}

// The target is chosen once, so the release reaches the same widget even when the press moves the
// focus.
void ScriptedHost::pressKey(QWidget& window, int key, const QString& text) {
    QWidget* target = window.focusWidget() ? window.focusWidget() : &window;
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
    QApplication::sendEvent(target, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
    QApplication::sendEvent(target, &release);
}

// Letter key codes are those of the capitals: "a" is sent as key 0x41 with the text "a". The focus
// is looked up again for each character.
void ScriptedHost::typeText(QWidget& window, const QString& text) {
    for (const QChar c : text)
        pressKey(window, c.toUpper().unicode(), QString(c));
}

// The current host is remembered before it is replaced, so installers can nest if they end in
// reverse order.
ScriptedHostInstaller::ScriptedHostInstaller(ScriptedHost& host) : host_(host), previous_(ui::host()) {
    setHost(&host_);
}

ScriptedHostInstaller::~ScriptedHostInstaller() {
    setHost(&previous_);
    host_.verifyFinished();
}

namespace {

// Writes a progress display's changes into the host's list, so the host must outlive it. It keeps
// an index, not a pointer to the entry, because a later append may move the entries.
class RecordedProgress : public Progress {
public:
    RecordedProgress(QList<ScriptedHost::ShownProgress>& list, qsizetype index)
        : list_(list), index_(index) {}
    ~RecordedProgress() override { list_[index_].open = false; }
    void setValue(int done) override { list_[index_].done = done; }

private:
    QList<ScriptedHost::ShownProgress>& list_;
    qsizetype index_;
};

} // namespace

std::unique_ptr<Progress> ScriptedHost::showProgress(QWidget*, const QString& caption, const QString& text,
                                                     int steps) {
    // A new entry starts with 0 done and open. Entries are only ever appended, so the index taken
    // here stays right: the first display gets 0, the next 1.
    progresses_.append({caption, text, steps, 0, true});
    return std::make_unique<RecordedProgress>(progresses_, progresses_.size() - 1);
}

} // namespace ui
