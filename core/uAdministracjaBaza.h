#pragma once

#include "core/uPlainDialog.h"

#include <QList>
#include <QString>
#include <QStringList>

class QComboBox;
class QTabWidget;

// Maintenance of the open company: emptying one register or dictionary, packing every table, and the
// error log viewed or cleared.
class TfAdministracjaBaza : public TplainDialog {
    Q_OBJECT
public:
    TfAdministracjaBaza();

    // The place of the company data's entry, which no register gives, among the registers' (TclearData).
    static constexpr int CompanyEntryPosition = 18;

    // What one entry of the list empties.
    enum class TclearKind {
        Table,     // the tables as a whole, together (the six fuel-log tables)
        Company,   // the fields of the company-data row
        Dictionary // the entries of one dictionary code of slowniki.DB
    };
    struct TclearEntry {
        QStringList Targets; // table files, or the dictionary code
        QString Caption;     // translated
        TclearKind Kind;
    };
    QList<TclearEntry> ClearList;

    QTabWidget* PageControl1;
    QWidget* zarz; // "Zarządzanie zbiorami"
    QWidget* pack; // "Optymalizacja bazy"
    QWidget* log;  // "Log błędów"
    QComboBox* tabela;
    ui::SpeedButton* SpeedButton4; // empty
    ui::SpeedButton* SpeedButton6; // pack
    ui::SpeedButton* SpeedButton5; // open the log
    ui::SpeedButton* SpeedButton3; // clear the log
    ui::SpeedButton* SpeedButton1; // close

    void FormCreate();
    void FormShow();
    void SpeedButton4Click();
    void SpeedButton6Click();
    void SpeedButton5Click();
    void SpeedButton3Click();
    void SpeedButton1Click();

    // Empties what the entry names, all of it in one transaction; an engine error is reported (code 300).
    bool ClearEntry(const TclearEntry& Entry);
    // Packs the company's tables in their order up to the first that fails; true when every one was packed.
    bool PackCompanyTables();

protected:
    void showEvent(QShowEvent* Event) override;
};

extern TfAdministracjaBaza* fAdministracjaBaza;
