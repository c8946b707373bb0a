#pragma once

#include <QDialog>

class QLabel;
class QLineEdit;
namespace ui {
class SpeedButton;
}

// The account dialog of the users window: name, description and the password typed twice. The users
// window fills it, shows it and writes the account when Accepted is set; the dialog touches no table.
// The name field is enabled only while an account is added (names never change afterwards).
class TfUserEdit : public QDialog {
    Q_OBJECT
public:
    TfUserEdit();

    QLabel* Label1;
    QLabel* Label2;
    QLabel* Label3;
    QLabel* Label4;
    QLineEdit* fNAZWA;
    QLineEdit* fOPIS;
    QLineEdit* fHASLO;
    QLineEdit* fHASLO2;
    ui::SpeedButton* SpeedButton1; // "&Zapisz"
    ui::SpeedButton* SpeedButton2; // "&Anuluj"

    bool Accepted = false;

    void FormShow();
    void SpeedButton1Click();
    void SpeedButton2Click();

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Shows the refusal and puts the focus into the field at fault.
};

extern TfUserEdit* fUserEdit;
