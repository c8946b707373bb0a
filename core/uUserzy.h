#pragma once

#include "core/uRights.h"

#include <QDialog>

class QCheckBox;
class QLabel;
class QMenu;
class QTabWidget;
namespace ui {
class DBGrid;
class DBLookupComboBox;
class SpeedButton;
} // namespace ui

// The user accounts of the open company (userzy.DB) and their numbered rights (uprawnienia.DB). Every
// change is written at once and takes effect at the user's next login.
class TfUserzy : public QDialog {
    Q_OBJECT
public:
    TfUserzy();

    static constexpr int RightBoxCount = Right::Count; // a box for every right
    // The place of the reports' row, which no register gives, among the registers' rows (TrightsRow).
    static constexpr int ReportsRowPosition = 12;

    QTabWidget* PageControl1;
    QWidget* TabSheet1; // "Użytkownicy"
    QWidget* TabSheet2; // "Uprawnienia"

    ui::DBGrid* UserzyGRID;
    ui::SpeedButton* SBDodaj;
    ui::SpeedButton* SBEdytuj;
    ui::SpeedButton* SBUsun;
    QMenu* PopupMenu1;
    QAction* Dodajpozycje1;  // Insert
    QAction* Edytujpozycje1; // F2
    QAction* Usunpozycje1;   // Delete

    QLabel* Label1; // "Uprawnienia dla:"
    ui::DBLookupComboBox* UserID;
    QCheckBox* cb[RightBoxCount];  // cb[n] is named "cb" + n and stands for right n
    ui::SpeedButton* SpeedButton1; // "  &Ok   "

    // Set while the window sets the boxes itself, so that those changes write nothing.
    bool Loading = false;

    void FormShow();
    void PageControl1Change();
    void UserIDCloseUp();
    void SBDodajClick();
    void SBEdytujClick();
    void SBUsunClick();
    void SpeedButton1Click();
    void cbClick(int Right, bool Granted);

    // Grants the right (inserting its row unless there is one) or takes it away; false when the table
    // could not be written.
    bool SetRight(const QString& Right, const QString& User, bool Granted);

protected:
    void showEvent(QShowEvent* event) override;

private:
    QWidget* BuildUsersPage();
    QWidget* BuildRightsPage();
    // The row label of each box (single rights have their own label).
    QLabel* RightLabel[RightBoxCount] = {};
    void ShowRight(int Right, bool Visible);
    // NAZWA shown in UserID; empty when no user is chosen.
    QString ChosenUser() const;
    // NAZWA of the grid's current row; empty when the list is empty.
    QString CurrentUser();
    void SetBoxes(bool Checked, bool Enabled);
    // Re-opens the list and moves it to that account when it is there.
    void ReopenList(const QString& Name);
};

extern TfUserzy* fUserzy;
