/*
 * Carries out the host's requests with Qt's dialogs and the os functions. Messages and choosers
 * hold the caller until the user has answered, while other events go on being handled. Opening and
 * saving share chooseFile(), differing only in its mode. Progress works the other way round:
 * showProgress() returns at once, and the object it hands out keeps the dialog up while the caller
 * works.
 */
#include "platform/ui/DesktopHost.h"

#include "platform/os/Shell.h"

#include <QApplication>
#include <QDialog>
#include <QFileDialog>
#include <QMessageBox>
#include <QProgressDialog>
#include <algorithm>

namespace ui {

namespace {

QMessageBox::Icon boxIcon(MessageIcon icon) {
    switch (icon) {
    case MessageIcon::Information:
        return QMessageBox::Information;
    case MessageIcon::Warning:
        return QMessageBox::Warning;
    case MessageIcon::Critical:
        return QMessageBox::Critical;
    case MessageIcon::Question:
        return QMessageBox::Question;
    case MessageIcon::None:
        break;
    }
    return QMessageBox::NoIcon;
}

// Ties the wait cursor to the dialog's life. Override cursors form a stack, so the one pushed by
// the constructor needs exactly the one restore in the destructor.
class DesktopProgress : public Progress {
public:
    // At least one step, because QProgressDialog shows a range of 0 to 0 as a busy indicator
    // without progress.
    DesktopProgress(QWidget* parent, const QString& caption, const QString& text, int steps)
        : dialog_(text, QString(), 0, std::max(steps, 1), parent) {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        dialog_.setWindowTitle(caption);
        dialog_.setCancelButton(nullptr);
        dialog_.setWindowModality(Qt::ApplicationModal);
        // By default the dialog waits to see whether the work takes long; zero drops that delay.
        dialog_.setMinimumDuration(0);
        dialog_.setMinimumWidth(360);
        dialog_.setValue(0);
        dialog_.show();
        // Whatever the last box covered is drawn again before the work holds the window.
        QApplication::processEvents();
    }
    ~DesktopProgress() override { QApplication::restoreOverrideCursor(); }
    // With 10 steps, a done of 12 counts as 10. Reaching the maximum resets and hides the dialog,
    // though the wait cursor stays until destruction. As the dialog is modal, setValue() also
    // processes events, so other slots can run inside this call.
    void setValue(int done) override { dialog_.setValue(std::min(done, dialog_.maximum())); }

private:
    QProgressDialog dialog_;
};

} // namespace

int DesktopHost::execModal(QDialog& dialog) {
    return dialog.exec();
}

void DesktopHost::message(QWidget* parent, const QString& caption, const QString& text, MessageIcon icon) {
    QMessageBox box(boxIcon(icon), caption, text, QMessageBox::Ok, parent);
    box.exec();
}

namespace {

// The dialog adds the default extension before it checks that an opened file exists or asks before a
// file is overwritten; a native dialog that does not is mended afterwards.
QString chooseFile(QWidget* parent, const QString& caption, const QString& dir, const QString& filter,
                   QFileDialog::AcceptMode mode) {
    QFileDialog dialog(parent, caption, dir, filter);
    dialog.setAcceptMode(mode);
    // Both modes choose a single file, so the first selected name is the whole answer; AnyFile
    // also admits a name that does not exist yet.
    dialog.setFileMode(mode == QFileDialog::AcceptOpen ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    dialog.setDefaultSuffix(defaultSuffix(filter));
    // Cancelling yields an empty string, which callers must tell from a path.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return withDefaultSuffix(dialog.selectedFiles().constFirst(), filter);
}

} // namespace

QString DesktopHost::openFileName(QWidget* parent, const QString& caption, const QString& dir,
                                  const QString& filter) {
    return chooseFile(parent, caption, dir, filter, QFileDialog::AcceptOpen);
}

QString DesktopHost::saveFileName(QWidget* parent, const QString& caption, const QString& dir,
                                  const QString& filter) {
    return chooseFile(parent, caption, dir, filter, QFileDialog::AcceptSave);
}

QString DesktopHost::existingDirectory(QWidget* parent, const QString& caption, const QString& dir) {
    return QFileDialog::getExistingDirectory(parent, caption, dir);
}

bool DesktopHost::openUrl(const QString& url) {
    return os::openUrl(url);
}

bool DesktopHost::openDocument(const QString& path) {
    return os::openDocument(path);
}

bool DesktopHost::startProgram(const QString& program, const QStringList& arguments,
                               const QString& workingDir, const QByteArray& standardInput) {
    return os::startProgram(program, arguments, workingDir, standardInput);
}

std::unique_ptr<Progress> DesktopHost::showProgress(QWidget* parent, const QString& caption,
                                                    const QString& text, int steps) {
    // The caller owns the object; destroying it closes the dialog and restores the cursor.
    return std::make_unique<DesktopProgress>(parent, caption, text, steps);
}

} // namespace ui
