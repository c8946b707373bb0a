#pragma once

#include <QDialog>

class QComboBox;
class QLabel;
class QLineEdit;
class QTabWidget;
namespace ui {
class DBLookupComboBox;
class SpeedButton;
} // namespace ui

// The distance between two towns from the distance table of the main database. Opened from the main
// window's menu it only shows the distance; opened from an editor's distance-table button it also hands
// the pair of towns over as the editor's route (TakeRoute).
class TfOdleglosci : public QDialog {
    Q_OBJECT
public:
    TfOdleglosci();
    // Binds the town lists to the data module, which is made after this window.
    void BindDataModule();

    QTabWidget* BlZakladki;        // one page, no tabs shown
    ui::DBLookupComboBox* Cz;      // departure
    ui::DBLookupComboBox* Cdo;     // arrival
    QLabel* wynik;                 // "<km> km"
    QLineEdit* cboard;             // hidden: the distance as bare text
    ui::SpeedButton* SpeedButton2; // copy to the clipboard
    ui::SpeedButton* SpeedButton1; // OK
    ui::SpeedButton* CancelBtn;    // only while a caller shows the window for a route

    // True from the showing until OK is pressed.
    bool Cancelled = true;

    void FormShow();
    // The distance of the chosen pair into wynik and cboard; an error leaves both as they were.
    void CdoCloseUp();
    void SpeedButton2Click();
    void SpeedButton1Click();
    void CancelBtnClick();

    // Shows the window modally with its Cancel button; on OK (with a distance text) Route becomes
    // "Z: <departure>, DO: <arrival>". Nothing else of the editor changes.
    void TakeRoute(QComboBox& Route);

    void done(int Result) override;
    void setVisible(bool Visible) override;

protected:
    void keyPressEvent(QKeyEvent* Event) override;
    bool eventFilter(QObject* Watched, QEvent* Event) override;
};

extern TfOdleglosci* fOdleglosci;

// The route from the distance table, when its window exists.
void PickRouteFromDistanceTable(QComboBox& Route);
