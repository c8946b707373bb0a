#pragma once

// The widget-free core of the CSV imports: reading a sheet, verifying its rows against a column mapping
// and writing the rows that passed. The import windows (uImportKoszty, uImportZuzycie) sit on top of it.

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

class TmyDataBase;

// What the import windows take: their grid holds every cell of a sheet, so a larger one is refused whole.
constexpr qint64 MaxCsvFileBytes = 32 * 1024 * 1024;
constexpr int MaxCsvRows = 100000;
constexpr int MaxCsvColumns = 256;
constexpr qint64 MaxCsvCells = 2000000; // rows times the columns of the longest row

// The limit a split stopped at.
enum class TcsvLimit { None, Rows, Columns, Cells };

// A CSV sheet as read: its lines as rows of cells, Columns the number of cells of the longest row.
struct TcsvSheet {
    QList<QStringList> Rows;
    int Columns = 0;
    TcsvLimit Exceeded = TcsvLimit::None; // not None: the text goes on beyond the rows read
};

// Splits CSV text. A cell in double quotes may hold the separator, line breaks and doubled quotes (one
// quote each); CR, LF and CR LF each end a line; a last line without a line end counts; an empty line is
// one empty cell. The split stops at the first row beyond the limits above.
TcsvSheet ParseCsvText(const QString& Text, QChar Separator);

enum class TcsvRead {
    Read,
    NotOpened, // with the system's message
    Refused,   // no sheet the windows take, with why
};
// The sheet in a file the person chose: a regular file (a link is followed only to one) of at most
// MaxCsvFileBytes, decoded in the encoding its byte-order mark names (UTF-8, UTF-16 LE or BE; bytes that
// encoding does not take refuse the sheet), without one as UTF-8, else as Windows-1250, and split within
// the limits above.
TcsvRead ReadCsvFile(const QString& FileName, QChar Separator, TcsvSheet& Sheet, QString& Error);

// A number in a cell as ui::parseNumber reads it (a decimal comma or point, digits grouped in threes);
// a blank cell is 0.
bool ImportNumber(const QString& Cell, double& Value);
// The number as the "0.00" text with a decimal point, as the write statements take it.
QString ImportNumberText(double Value);

// What the verification made of one data row.
struct TimportRow {
    QString Status;     // "Ok", "Błędy" or empty (not verified, or the skipped header line)
    QString Remark;     // why the row failed
    QStringList Values; // the converted values, one per result column
    bool Passed = false;
};

// One import: the pieces of information the mapping combos offer, the per-row check and the write.
// A mapping holds, per piece, the index of the sheet's column (-1: not in the file) or, for pieces with
// fixed choices before the columns, the choice as a negative number -2, -3, ... (see FixedChoices).
class TcsvImport {
public:
    explicit TcsvImport(TmyDataBase& Data);
    virtual ~TcsvImport() = default;

    // The labels of the mapping combos cb1, cb2, ...
    virtual QStringList FieldLabels() const = 0;
    // The fixed items a combo offers before the sheet's columns (the fuel kind); empty: "Brak danych".
    virtual QStringList FixedChoices(int Field) const;

    // Whether a row from FirstRow (0-based in the sheet) on holds anything but blank cells: an empty
    // file, a header line alone or blank lines have nothing to import.
    static bool HasDataRows(const TcsvSheet& Sheet, int FirstRow);
    // Verifies the data rows from FirstRow (0-based in the sheet) on; rows before it lose their marks.
    // True when a row failed.
    bool Verify(const TcsvSheet& Sheet, int FirstRow, const QList<int>& Mapping);
    // Writes every row that passed, all in one transaction: either every good row is written or, when
    // the engine fails, none, and the rows say so. Returns the number of rows added. A verification is
    // written once: the next import writes nothing until the sheet is verified again.
    int Import();
    // True when the last import had a failing row.
    bool ImportHadErrors() const { return importErrors_; }
    // When the last import wrote nothing because another user holds a table: that, in the person's words.
    const QString& ImportInUse() const { return inUse_; }

    const QList<TimportRow>& Rows() const { return rows_; }
    // The sheet with the two status columns "Zaimportowano?" and "Uwagi" and a header row, as the
    // result file holds it.
    QList<QStringList> ResultGrid(const TcsvSheet& Sheet) const;

protected:
    // Fills Row.Values; on the first failure returns its message (Row.Passed stays false).
    virtual QString VerifyRow(const QStringList& Cells, const QList<int>& Mapping, TimportRow& Row) = 0;
    // Writes one verified row; an engine failure throws engine::EngineError. False with a remark when
    // the row is refused for a reason of its own (a day that exists already).
    virtual bool WriteRow(TimportRow& Row) = 0;
    // The tables the write reaches, attached before the transaction begins.
    virtual QStringList WrittenTables() const = 0;

    // The mapped cell, empty when the piece is not mapped or the row is short.
    static QString Cell(const QStringList& Cells, const QList<int>& Mapping, int Field);
    static bool Mapped(const QList<int>& Mapping, int Field);
    // The cell as the vehicle, card and dictionary lookups compare it: quotes turned into blanks, trimmed,
    // upper-cased.
    static QString LookupValue(const QString& Cell);
    // The first key column of a row found by a statement with one bound text (:PARAM0); empty when none.
    QString LookupKey(const QString& Sql, const QString& Value);

    TmyDataBase& Data;
    QString DateLayout = QStringLiteral("DD-MM-RRRR");

public:
    void SetDateLayout(const QString& Layout) { DateLayout = Layout; }

private:
    QList<TimportRow> rows_;
    QHash<QString, QString> lookups_; // LookupKey's answers during one verification
    int firstRow_ = 0;
    bool verified_ = false; // rows verified and not yet written
    bool importErrors_ = false;
    QString inUse_;
};

// koszty.DB from a cost sheet.
class TcostImport : public TcsvImport {
public:
    using TcsvImport::TcsvImport;
    static QStringList Labels();
    QStringList FieldLabels() const override { return Labels(); }
    QString VatSymbol = QStringLiteral("TAK");
    QString FuelSymbol = QStringLiteral("TAK");

protected:
    QString VerifyRow(const QStringList& Cells, const QList<int>& Mapping, TimportRow& Row) override;
    bool WriteRow(TimportRow& Row) override;
    QStringList WrittenTables() const override;
};

// One of the three fuel logs, each with its liquid-fuel and LPG table.
enum class TfuelImportKind { Continuous, Km, Mth };

class TfuelImport : public TcsvImport {
public:
    TfuelImport(TmyDataBase& Data, TfuelImportKind Kind);
    static QStringList Labels(TfuelImportKind Kind);
    static QStringList Choices(int Field);
    QStringList FieldLabels() const override { return Labels(kind_); }
    QStringList FixedChoices(int Field) const override { return Choices(Field); }
    TfuelImportKind Kind() const { return kind_; }

    QString LpgMark = QStringLiteral("Gaz LPG");
    bool SumExistingDay = true; // "Sumuj "; false: "Pomiń"

protected:
    QString VerifyRow(const QStringList& Cells, const QList<int>& Mapping, TimportRow& Row) override;
    bool WriteRow(TimportRow& Row) override;
    QStringList WrittenTables() const override;

private:
    TfuelImportKind kind_;
};
