#pragma once

#include "platform/ui/Host.h"

namespace ui {

// The host of a running program: real modal loops, the desktop's message boxes and file choosers,
// and the desktop's programs for addresses and documents.
class DesktopHost : public Host {
public:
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
                      const QByteArray& standardInput) override;
    std::unique_ptr<Progress> showProgress(QWidget* parent, const QString& caption, const QString& text,
                                           int steps) override;
};

} // namespace ui
