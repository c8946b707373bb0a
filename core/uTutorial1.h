#pragma once

#include <QDialog>

class QKeyEvent;
class QTextBrowser;
namespace ui {
class SpeedButton;
}

// The first-run window: how to create a database or point to an existing one, also one that several
// computers share. OK, Enter and Esc close it.
class TfTutorial1 : public QDialog {
    Q_OBJECT
public:
    TfTutorial1();

    QTextBrowser* RichEdit1;
    ui::SpeedButton* SpeedButton1;

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void SpeedButton1Click();
};

extern TfTutorial1* fTutorial1;
