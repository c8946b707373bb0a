#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <memory>

class QDialog;
class QWidget;

namespace ui {

enum class MessageIcon { None, Information, Warning, Critical, Question };

// Slow work the person waits for, shown from its start until this object goes: a busy cursor and a window
// with a bar. It asks nothing and cannot be cancelled.
class Progress {
public:
    virtual ~Progress() = default;
    // Steps done of those announced.
    virtual void setValue(int done) = 0;
};

// The one place where the program waits for a person. Every modal dialog, message box, file or folder
// chooser, URL, document or program start passes through the installed host; tests install a scripted one.
class Host {
public:
    virtual ~Host() = default;

    // Shows the dialog modally and returns its result (QDialog::Accepted / Rejected or a done() code).
    virtual int execModal(QDialog& dialog) = 0;
    // A plain message box with an OK button.
    virtual void message(QWidget* parent, const QString& caption, const QString& text,
                         MessageIcon icon = MessageIcon::Information) = 0;
    // Empty result: the person cancelled.
    virtual QString openFileName(QWidget* parent, const QString& caption, const QString& dir,
                                 const QString& filter) = 0;
    virtual QString saveFileName(QWidget* parent, const QString& caption, const QString& dir,
                                 const QString& filter) = 0;
    virtual QString existingDirectory(QWidget* parent, const QString& caption, const QString& dir) = 0;
    // Only http, https and mailto addresses; false when refused or failed.
    virtual bool openUrl(const QString& url) = 0;
    // A local document in the desktop's program for it.
    virtual bool openDocument(const QString& path) = 0;
    // Starts a program without a shell; false when it could not start. A standard input given is what
    // the program reads there, then the end of its input.
    virtual bool startProgram(const QString& program, const QStringList& arguments,
                              const QString& workingDir = {}, const QByteArray& standardInput = {}) = 0;
    // Shown at once, drawn before the work begins.
    virtual std::unique_ptr<Progress> showProgress(QWidget* parent, const QString& caption,
                                                   const QString& text, int steps) = 0;
};

// The default extension of a file chooser: that of the first pattern of its first filter ("csv" of
// "Arkusz (*.csv);;Wszystkie pliki (*)"), empty when that pattern names none.
QString defaultSuffix(const QString& filter);
// A chosen file name without any extension gets the chooser's default one, as the chooser does.
QString withDefaultSuffix(const QString& file, const QString& filter);

// The installed host (the desktop host unless another was installed).
Host& host();
// Installs a host; nullptr restores the desktop host. The caller keeps ownership.
void setHost(Host* host);

} // namespace ui
