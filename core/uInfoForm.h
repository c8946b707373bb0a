#pragma once

#include "core/uSharedDialog.h"

class QKeyEvent;

// The information box: a caption, a text and OK; Enter and Esc close it too.
class TinfoForm : public TsharedDialog {
    Q_OBJECT
public:
    TinfoForm();

    ui::SpeedButton* SpeedButton1;

    // Shows the text modally; returns at once, without a window, while the program is closing.
    void ShowInfo(const QString& Caption, const QString& Text);

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void SpeedButton1Click();
    void FormKeyPress(QKeyEvent* event);
};

extern TinfoForm* infoForm;

// The "Uwaga" box with the message; then the field (unless hidden) takes the focus, with its text selected
// when Select is set.
void RefuseField(const QString& Message, QWidget* Field, bool Select = false);
// The field takes the focus with its text (of an editable combo box too) selected.
void FocusWithTextSelected(QWidget* Field);

// Opens a local document in the desktop's program for it. When it is missing or nothing could open it,
// the information box names the file and its folder, so the person can open it some other way.
void OpenDocumentOrTell(const QString& Path);

// Set once the program has begun to close (the main window's closing, the end of the message loop).
bool ApplicationTerminating();
void SetApplicationTerminating(bool terminating);
