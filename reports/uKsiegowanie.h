#pragma once

// The yearly cost and mileage statement of one vehicle: month by month the mileage allowance its trips
// earned and the operating costs booked for it, and what of the two can be booked when the smaller side
// is booked and the larger side's excess is carried into the next month. Printed as a yearly statement
// (zest_m.frf), one month as an internal voucher (dw_miesiac.frf), or written to a CSV file.

#include "platform/report/Report.h"

#include <QDialog>
#include <QStringList>
#include <array>

class QComboBox;
class QLabel;
class QLineEdit;
class QPainter;
class QProgressBar;
class QTableWidget;
namespace ui {
class DateTextPicker;
class MaskedDateEdit;
class SpeedButton;
} // namespace ui

class TfKsiegowanie : public QDialog {
    Q_OBJECT
public:
    TfKsiegowanie();

    QLabel* Label7;
    QLabel* rok;
    QLabel* pojazd;
    QLabel* wlasciciel;
    QLabel* pojemnosc;
    QLabel* firma;
    // 6 columns by 13 rows: the month column and the header row hold the titles.
    QTableWidget* SGTabela;
    QLabel* Suma1;
    QLabel* suma2;
    QLabel* suma3;
    QLabel* suma4;
    QLabel* suma5;
    QComboBox* CBDWMiesiac;
    QLineEdit* nrDowodu;
    ui::MaskedDateEdit* dataRap;
    ui::DateTextPicker* DTPDataRap;
    ui::SpeedButton* SpeedButton3;
    ui::SpeedButton* SpeedButton1;
    ui::SpeedButton* SBcsv;
    ui::SpeedButton* SpeedButton4;

    // The yearly statement and the voucher.
    report::Report frRaport;
    report::Report frRaport2;
    report::UserDataSet frWiersz{QStringLiteral("frWiersz")};
    report::UserDataSet frKolumna{QStringLiteral("frKolumna")};

    // The columns of the table.
    enum Tcolumn { Przebieg = 1, Eksploatacja, DoZaksiegowania, NadwyzkaPrzebiegu, NadwyzkaEksploatacji };
    static constexpr int ColumnCount = 5;

    int Year = 0;
    // Values[column - 1][month - 1] in zł.
    std::array<std::array<double, 12>, ColumnCount> Values{};
    int RowNo = 0;
    int ColNo = 0;
    QString VoucherAmount;
    QStringList AddressLines;
    QString Town;

    // Called by the main window in this order. Calculate leaves the period filters of the trip and cost
    // lists on December: the caller puts its own back.
    void PrepareTable();
    void Calculate(QProgressBar& Gauge);
    void FillGrid();

    // The text of a cell (column, row as the grid counts them).
    QString Cell(int Col, int Row) const;

    void FormShow();
    void DTPDataRapChange();
    void SGTabelaDrawCell(QPainter& Canvas, const QRect& Rect, int Col, int Row, const QString& Text) const;
    // The yearly statement.
    void SpeedButton1Click();
    // The internal voucher of the month chosen.
    void SpeedButton3Click();
    void SBcsvClick();
    void SpeedButton4Click();
    void frRaportGetValue(const QString& ParName, QString& ParValue);
    void frRaport2GetValue(const QString& ParName, QString& ParValue);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void SetCell(int Col, int Row, const QString& Text);
    // The header row and the month column, each text translated.
    void WriteTitles();
    // The column widths the titles and the font need; the totals stand under their columns.
    void SizeColumns();
    void ReadCompanyAddress();
    QLabel* TotalLabel(int Column) const;

    QWidget* FTotalsIndent = nullptr;
};

extern TfKsiegowanie* fKsiegowanie;
