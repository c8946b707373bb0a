#include "platform/ui/DesktopHost.h"

#include "platform/os/Shell.h"

#include <QDialog>
#include <QFileDialog>
#include <QMessageBox>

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

} // namespace

int DesktopHost::execModal(QDialog& dialog) {
    return dialog.exec();
}

void DesktopHost::message(QWidget* parent, const QString& caption, const QString& text, MessageIcon icon) {
    QMessageBox box(boxIcon(icon), caption, text, QMessageBox::Ok, parent);
    box.exec();
}

QString DesktopHost::openFileName(QWidget* parent, const QString& caption, const QString& dir,
                                  const QString& filter) {
    return QFileDialog::getOpenFileName(parent, caption, dir, filter);
}

QString DesktopHost::saveFileName(QWidget* parent, const QString& caption, const QString& dir,
                                  const QString& filter) {
    return QFileDialog::getSaveFileName(parent, caption, dir, filter);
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
                               const QString& workingDir) {
    return os::startProgram(program, arguments, workingDir);
}

} // namespace ui
