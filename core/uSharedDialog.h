#pragma once

#include <QDialog>

class QKeyEvent;
class QLabel;
namespace ui {
class SpeedButton;
}

enum class TdialogIcon { Info, Warning, Error, Question, Prompt };

// The window the information, question and prompt boxes share: a fixed-size window without a maximise
// button, centred on the screen, in the dialogs' colour, with the 31 x 31 icon Image1 at the left of
// the word-wrapped, vertically centred text napis1.
class TsharedDialog : public QDialog {
    Q_OBJECT
public:
    QLabel* Image1;
    QLabel* napis1;

    void SetIcon(TdialogIcon icon);
    void setVisible(bool visible) override;

protected:
    TsharedDialog(const QString& name, const QString& caption, QSize clientSize, const QRect& labelGeometry,
                  TdialogIcon icon);
    // A speed button of the dialogs' size (89 x 30) at this position.
    ui::SpeedButton* addButton(const QString& name, const QString& caption, QPoint position);
    void showEvent(QShowEvent* event) override;

private:
    // Grows the window downwards when the text needs more lines than the design gives it.
    void fitText();

    QSize designSize_;
    QRect designLabel_;
};

// A shared dialog that answers yes or no: SpeedButton1 says yes, SpeedButton2, Esc and closing the
// window say no, and Enter on the window does nothing, so a stray Enter never says yes.
class TanswerDialog : public TsharedDialog {
    Q_OBJECT
public:
    ui::SpeedButton* SpeedButton1;
    ui::SpeedButton* SpeedButton2;

protected:
    TanswerDialog(const QString& name, const QString& caption, QSize clientSize, const QRect& labelGeometry,
                  TdialogIcon icon, const QString& yesCaption, const QString& noCaption, int buttonTop);
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

    void FormShow();
    void BitBtn1Click();
    void SpeedButton2Click();
    void FormKeyPress(QKeyEvent* event);

    bool FAnswer = false;
};
