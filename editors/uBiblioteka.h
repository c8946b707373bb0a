#pragma once

#include <QDialog>
#include <QList>
#include <QString>

class QAction;
class QComboBox;
class QLineEdit;
class QMenu;
class QStackedWidget;
class TwriteStatement;
namespace ui {
class DBGrid;
class SpeedButton;
} // namespace ui

// The dictionary library: one dictionary of slowniki.DB at a time, chosen in CBSlownik, with its entries
// added, copied, edited and deleted through fEditBibliotekaAll, and the page that renames the vehicle
// kinds. Changing anything needs right 19; opening the window needs right 18.
class TfBiblioteka : public QDialog {
    Q_OBJECT
public:
    // Selector positions with a meaning of their own.
    static constexpr int VehicleKindsPosition = 6;
    static constexpr int DictionaryCount = 18;

    TfBiblioteka();

    // Shows the window modally on the dictionary at that selector position (-1 keeps the last one); without
    // right 18 nothing is shown and the answer is false. Callers reload their own lists afterwards.
    bool Execute(int Position = -1);

    // The dictionary code (IDSLOWNIK) of a selector position.
    static QString DictionaryCode(int Position);

    bool CopyMode = false; // true only while Copy runs Add

    QComboBox* CBSlownik;
    QStackedWidget* BlZakladki;
    // The grid of each page; nullptr at the vehicle-kind page.
    QList<ui::DBGrid*> DictionaryGrids;
    QLineEdit* rodzajMotocykl;
    QLineEdit* rodzajMotorower;
    QList<QLineEdit*> rodz;            // rodz5 to rodz20
    ui::SpeedButton* ZapamietajButton; // "&Zapamiętaj zmiany"
    ui::SpeedButton* DodajButton;
    ui::SpeedButton* EdytujButton;
    ui::SpeedButton* UsunButton;
    ui::SpeedButton* KopiujButton;
    ui::SpeedButton* ZamknijButton;
    QMenu* PopupMenu1;
    QAction* Dodajpozycje1;
    QAction* EdytujPozycje1;
    QAction* UsunPozycje1;
    QAction* KopiujPozycje1;

    void FormShow();
    void FormClose();
    void CBSlownikChange();
    void DodajButtonClick();
    void KopiujButtonClick();
    void EdytujButtonClick();
    void UsunButtonClick();
    void ZapamietajButtonClick();
    void ZamknijButtonClick();

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* BuildVehicleKindPage();
    // Enables the commands that change entries: right 19 and a dictionary page.
    void EnableEntryCommands();
    bool CanChangeEntries() const;
    // Caption, labels and visible fields of the entry dialog for the current dictionary.
    void SetUpEntryDialog();
    // Writes the entry dialog's fields into the insert or update statement of the dictionary.
    void FillEntryStatement(TwriteStatement& Statement);
    void ReopenAt(qint64 Key);
    void LoadVehicleKinds();
};

extern TfBiblioteka* fBiblioteka;

// The VAT-booking flag of a cost kind (UZUP1 of RDWYD): ticked when the stored text is the translated
// "Tak" or "YES", the form the template tables may hold; stored as the translated "Tak" or "Nie".
bool CostKindBooksVat(const QString& Stored);
QString CostKindVatFlag(bool Ticked);
