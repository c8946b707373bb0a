#pragma once

#include <QDialog>

class QCheckBox;
class QLabel;
class QLineEdit;
namespace ui {
class NumberEdit;
class SpeedButton;
} // namespace ui

// The one-field entry dialog of the dictionary window: the entry's text, and for routes their length or
// for cost kinds whether their VAT is booked. The dictionary window sets the caption, the labels and what
// is visible, fills the fields, shows it and writes the entry when Accepted is set.
class TfEditBibliotekaAll : public QDialog {
    Q_OBJECT
public:
    TfEditBibliotekaAll();

    QLabel* LOpisPola1;
    QLineEdit* FOpis;
    QLabel* LOpisPola2;
    ui::NumberEdit* FUzup1;
    QLabel* LKilometry; // "w kilometrach"
    QLabel* LProcenty;  // "w procentach %"
    QCheckBox* czyVAT;
    ui::SpeedButton* SpeedButton4; // "&Zapisz"
    ui::SpeedButton* SpeedButton6; // "&Anuluj"

    bool Accepted = false;
    // The dictionary code of the entry (IDSLOWNIK): VAT rates are checked as numbers.
    QString DictionaryCode;
    // Set by the first route edit and kept for the rest of the run: from then on a visible route length
    // must be a number.
    bool CheckRouteLength = false;

    void FormShow();
    void SpeedButton4Click();
    void SpeedButton6Click();

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
};

extern TfEditBibliotekaAll* fEditBibliotekaAll;
