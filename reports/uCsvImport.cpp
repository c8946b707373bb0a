/*
 * Turns a CSV file into cost or fuel-log records in three steps. ReadCsvFile decodes the file and
 * splits it into a sheet; Verify has the subclass's VerifyRow turn the cells of a row into checked
 * texts in Row.Values; Import hands the rows that passed to WriteRow inside one transaction.
 * Mapping ties a field number to a sheet column. Import works on what Verify left in rows_ and
 * clears the verified mark, so each Import needs its own Verify before it. ResultGrid then shows
 * the sheet with the outcome beside each row.
 */
#include "reports/uCsvImport.h"

#include "core/uDataBase.h"
#include "core/uDefinicje.h"
#include "core/uErrorLog.h"
#include "core/uRegisterData.h"
#include "core/uResourceTranslator.h"
#include "platform/engine/Database.h"
#include "platform/engine/EngineError.h"
#include "platform/os/RegularFile.h"
#include "platform/os/TextEncoding.h"
#include "platform/ui/Locale.h"

// --- reading

TcsvSheet ParseCsvText(const QString& Text, QChar Separator) {
    // One pass with a single state, quoted: inside quotes, separators and line ends belong to the
    // cell. With ; as the separator, a;"b;""c""";d gives the cells a, b;"c" and d.
    TcsvSheet sheet;
    QStringList row;
    QString cell;
    bool quoted = false;
    // Each returns false once the sheet is beyond a limit: the rest of the text is not split.
    const auto endCell = [&] {
        // Checked before the append, so a row of exactly MaxCsvColumns cells still passes and the
        // next cell trips the limit.
        if (row.size() == MaxCsvColumns) {
            sheet.Exceeded = TcsvLimit::Columns;
            return false;
        }
        row.append(cell);
        cell.clear();
        return true;
    };
    const auto endRow = [&] {
        // The last cell of a row has no separator after it, so the row's end closes it. A blank
        // line therefore becomes a row with one empty cell, and the rows after it keep their
        // places.
        if (!endCell())
            return false;
        if (sheet.Rows.size() == MaxCsvRows) {
            sheet.Exceeded = TcsvLimit::Rows;
            return false;
        }
        const int columns = std::max(sheet.Columns, int(row.size()));
        // Counts the full rectangle, since ResultGrid pads short rows to the widest: after 3 rows
        // of 2 cells, a row of 5 makes 4 * 5 = 20 cells, not 11. The product is taken in 64 bits,
        // whatever the size of an int.
        if (qint64(sheet.Rows.size() + 1) * columns > MaxCsvCells) {
            sheet.Exceeded = TcsvLimit::Cells;
            return false;
        }
        sheet.Columns = columns;
        sheet.Rows.append(row);
        row.clear();
        return true;
    };
    const qsizetype n = Text.size();
    bool more = true;
    for (qsizetype i = 0; more && i < n; ++i) {
        const QChar c = Text.at(i);
        if (quoted) {
            if (c != QLatin1Char('"'))
                cell += c;
            else if (i + 1 < n && Text.at(i + 1) == QLatin1Char('"'))
                cell += Text.at(++i);
            else
                quoted = false;
        } else if (c == QLatin1Char('"') && cell.isEmpty()) {
            // Quoting opens only at the start of a cell; a quote further in, as in 5"x, is kept as
            // a character.
            quoted = true;
        } else if (c == Separator) {
            more = endCell();
        } else if (c == QLatin1Char('\r')) {
            // CR LF is one line end, and a CR alone ends the row too.
            if (i + 1 < n && Text.at(i + 1) == QLatin1Char('\n'))
                ++i;
            more = endRow();
        } else if (c == QLatin1Char('\n')) {
            more = endRow();
        } else {
            cell += c;
        }
    }
    // A last line without a line end still makes a row, while a text that ends in one adds no
    // empty row. The quoted test covers a text that stops right after an opening quote. Past a
    // limit the unfinished row is dropped.
    if (more && (!cell.isEmpty() || !row.isEmpty() || quoted))
        endRow();
    return sheet;
}

// Sheet holds rows only when Read is returned: it is emptied first, and again when a limit was
// passed, so the caller never gets the first part of a larger sheet.
TcsvRead ReadCsvFile(const QString& FileName, QChar Separator, TcsvSheet& Sheet, QString& Error) {
    Sheet = {};
    QByteArray bytes;
    switch (os::readRegularFile(FileName, MaxCsvFileBytes, bytes, Error)) {
    case os::RegularFileRead::Read:
        break;
    case os::RegularFileRead::CannotOpen:
        return TcsvRead::NotOpened;
    case os::RegularFileRead::NotRegular:
        Error = Translate(QStringLiteral("plik nie jest zwykłym plikiem"));
        return TcsvRead::Refused;
    case os::RegularFileRead::TooLarge:
        // The shift turns bytes into whole MiB: 1048576 bytes give 1.
        Error = Translate(QStringLiteral("plik jest większy niż %1 MiB")).arg(MaxCsvFileBytes >> 20);
        return TcsvRead::Refused;
    }
    const os::DecodedText decoded = os::decodeTextAndEncoding(bytes);
    if (decoded.invalidLine > 0) {
        Error = Translate(QStringLiteral(
                              "plik oznaczony jako %1 ma w wierszu %2 bajty niepoprawne w tym kodowaniu"))
                    .arg(os::encodingName(decoded.encoding))
                    .arg(decoded.invalidLine);
        return TcsvRead::Refused;
    }
    Sheet = ParseCsvText(decoded.text, Separator);
    const auto beyond = [&](const char* text, qint64 limit) {
        // In groups of three, as Polish writes it (Qt's Polish locale leaves "2000 000").
        QString digits = QString::number(limit);
        // Works from the right, so that the positions still to come stay valid: 2000000 becomes
        // 2000 000 at i = 4, then 2 000 000 at i = 1. The no-break space keeps the number on one
        // line.
        for (qsizetype i = digits.size() - 3; i > 0; i -= 3)
            digits.insert(i, QChar(0x00A0));
        Sheet = {};
        Error = Translate(QString::fromUtf8(text)).arg(digits);
        return TcsvRead::Refused;
    };
    switch (Sheet.Exceeded) {
    case TcsvLimit::None:
        return TcsvRead::Read;
    case TcsvLimit::Rows:
        return beyond("arkusz ma więcej niż %1 wierszy", MaxCsvRows);
    case TcsvLimit::Columns:
        return beyond("arkusz ma więcej niż %1 kolumn", MaxCsvColumns);
    case TcsvLimit::Cells:
        return beyond("arkusz ma więcej niż %1 komórek", MaxCsvCells);
    }
    return TcsvRead::Read;
}

bool ImportNumber(const QString& Cell, double& Value) {
    bool ok = true;
    // A blank cell is a valid 0 and does not reach parseNumber, so an empty amount does not fail
    // its row.
    Value = Cell.trimmed().isEmpty() ? 0 : ui::parseNumber(Cell, &ok);
    return ok;
}

QString ImportNumberText(double Value) {
    // Writes a dot whatever the program's locale, so that the WriteRow methods can read the text
    // back: 12.5 is held as 12.50.
    return QString::number(Value, 'f', 2);
}

// --- the shared verification and write

TcsvImport::TcsvImport(TmyDataBase& Data) : Data(Data) {}

QStringList TcsvImport::FixedChoices(int) const {
    return {};
}

QString TcsvImport::Cell(const QStringList& Cells, const QList<int>& Mapping, int Field) {
    // A column counts from 0 and a negative one means none. A field beyond the mapping and a row
    // too short both give an empty text: with Mapping {2, -1}, field 0 reads the third cell and
    // field 1 reads nothing.
    const int column = Field < Mapping.size() ? Mapping.at(Field) : -1;
    return column >= 0 && column < Cells.size() ? Cells.at(column) : QString();
}

// Looks at the mapping alone, not at the row: a mapped field can still read as empty from a blank
// cell or a short row. The VerifyRow methods use it to tell a column that was not chosen from a
// cell left empty.
bool TcsvImport::Mapped(const QList<int>& Mapping, int Field) {
    return Field < Mapping.size() && Mapping.at(Field) >= 0;
}

QString TcsvImport::LookupValue(const QString& Cell) {
    // Upper case matches the UPPER() in the vehicle and dictionary queries. A quote left in the
    // cell becomes a space before the trim, so "wx 123" with its quotes is looked up as WX 123.
    return QString(Cell).replace(QLatin1Char('"'), QLatin1Char(' ')).trimmed().toUpper();
}

// Gives the first field of the first row found, or an empty text when there is none. Sql has to
// take its one value as PARAM0.
QString TcsvImport::LookupKey(const QString& Sql, const QString& Value) {
    // A sheet names the same few vehicles and dictionary entries on thousands of rows.
    const QString cacheKey = Sql + QChar(0) + Value;
    if (const auto known = lookups_.constFind(cacheKey); known != lookups_.constEnd())
        return *known;
    engine::Query query(&Data.DatabaseFirma);
    query.setSql(Sql);
    query.paramByName(QStringLiteral("PARAM0")).setAsString(Value);
    query.open();
    const QString key = query.isEmpty() ? QString() : query.field(0).asString();
    // A miss is kept as well, as an empty text, so an unknown registration is asked for once in a
    // verification. A query that throws stores nothing, and the next row with that value asks
    // again.
    lookups_.insert(cacheKey, key);
    return key;
}

bool TcsvImport::HasDataRows(const TcsvSheet& Sheet, int FirstRow) {
    for (int r = std::max(FirstRow, 0); r < Sheet.Rows.size(); ++r)
        for (const QString& cell : Sheet.Rows.at(r))
            if (IsNotBlank(cell))
                return true;
    return false;
}

// Returns true when at least one row failed. rows_ runs parallel to Sheet.Rows, so an index means
// the same row in both; rows before FirstRow keep their initial state and are neither checked nor
// written.
bool TcsvImport::Verify(const TcsvSheet& Sheet, int FirstRow, const QList<int>& Mapping) {
    rows_ = QList<TimportRow>(Sheet.Rows.size());
    firstRow_ = FirstRow;
    verified_ = true;
    // Keys from an earlier run may be out of date, so each verification asks the database anew.
    lookups_.clear();
    bool errors = false;
    for (int r = FirstRow; r < Sheet.Rows.size(); ++r) {
        TimportRow& row = rows_[r];
        row.Status = QStringLiteral("Ok");
        try {
            // An empty message means the row passed. VerifyRow returns its text untranslated, and
            // the translation happens here.
            const QString message = VerifyRow(Sheet.Rows.at(r), Mapping, row);
            row.Passed = message.isEmpty();
            if (!row.Passed) {
                row.Status = QStringLiteral("Błędy");
                row.Remark = Translate(message);
            }
        } catch (const engine::EngineError& e) {
            // The error stays with this row and the loop goes on, so the rest of the sheet is
            // still checked.
            row.Passed = false;
            row.Status = QStringLiteral("Błędy");
            row.Remark = Translate(QStringLiteral("Błąd bazy danych")) + QLatin1Char(' ') + e.message();
            ShowDatabaseError(e, true, 802);
        }
        errors = errors || !row.Passed;
    }
    return errors;
}

// Returns the number of rows written, 0 when the import failed as a whole or nothing was verified.
int TcsvImport::Import() {
    importErrors_ = false;
    inUse_.clear();
    if (!verified_)
        return 0;
    // Cleared before the writing starts, so a second call without a new Verify returns 0 instead
    // of writing the same rows again.
    verified_ = false;
    int added = 0;
    int current = -1;
    try {
        engine::Transaction transaction(Data.DatabaseFirma, WrittenTables());
        for (int r = firstRow_; r < rows_.size(); ++r) {
            TimportRow& row = rows_[r];
            if (!row.Passed)
                continue;
            current = r;
            if (WriteRow(row)) {
                ++added;
            } else {
                // A refusal does not stop the import: WriteRow leaves its reason in the row's
                // Remark, and the other rows are still committed.
                row.Status = QStringLiteral("Błędy");
                importErrors_ = true;
            }
        }
        transaction.commit();
        return added;
    } catch (const engine::EngineError& e) {
        // Nothing was written: every row that was to go in says why.
        inUse_ = InUseText(e);
        const QString remark = !inUse_.isEmpty() ? inUse_
                                                 : Translate(QStringLiteral("Błąd bazy danych")) +
                                                       QLatin1Char(' ') + e.message();
        for (int r = firstRow_; r < rows_.size(); ++r) {
            // Rows that failed verification keep their own remark. A row already written, or
            // refused by WriteRow, still has Passed set, so its outcome is replaced here too.
            if (rows_[r].Passed || r == current) {
                rows_[r].Status = QStringLiteral("Błędy");
                rows_[r].Remark = remark;
            }
        }
        importErrors_ = true;
        return 0;
    }
}

QList<QStringList> TcsvImport::ResultGrid(const TcsvSheet& Sheet) const {
    QList<QStringList> grid;
    QStringList header;
    for (int c = 1; c <= Sheet.Columns; ++c)
        header << Translate(QStringLiteral("Kolumna #")) + QString::number(c);
    header << Translate(QStringLiteral("Zaimportowano?")) << Translate(QStringLiteral("Uwagi"));
    grid << header;
    for (int r = 0; r < Sheet.Rows.size(); ++r) {
        QStringList line = Sheet.Rows.at(r);
        // Without the padding a short row's status would land under the wrong heading: in a sheet
        // of 4 columns, a row of 2 cells gets 2 empty ones, then its status as the fifth.
        while (line.size() < Sheet.Columns)
            line << QString();
        // rows_ may be shorter than the sheet, as it is before a Verify; the two result cells then
        // stay blank.
        const TimportRow* row = r < rows_.size() ? &rows_.at(r) : nullptr;
        line << (row ? row->Status : QString()) << (row ? row->Remark : QString());
        grid << line;
    }
    return grid;
}

// --- costs

namespace {

// The values index both Mapping and Row.Values, and Labels lists its texts in the same order, so a
// new field has to go into both at the same place. cCostFields stays last because it is the count,
// 19 here.
enum TcostField {
    cDate,
    cVehicle,
    cKind,
    cGoods,
    cCard,
    cDriver,
    cOdometer,
    cOther,
    cIssued,
    cDocument,
    cPayment,
    cNet,
    cVat,
    cGross,
    cBookVat,
    cIsFuel,
    cFuel,
    cCentre,
    cRoadCard,
    cCostFields
};

// Should two vehicles share a registration, the ordering makes LookupKey, which reads just the
// first row, take the lowest IDPOJAZD each time.
const QString VehicleByRegistration =
    QStringLiteral("SELECT IDPOJAZD FROM pojazdy WHERE UPPER(NRREJ) = :PARAM0 ORDER BY IDPOJAZD");

// A date cell in the chosen layout, as YYYYMMDD text.
bool ImportDate(const QString& Cell, const QString& Layout, QString& Date) {
    Date = Cell.trimmed();
    return NormalizeImportDate(Date, Layout);
}

// The dictionary's name becomes part of the SQL text and comes from constants in this code; the
// entry from the sheet is bound as PARAM0. As the SQL is part of the cache key, equal entries of
// two dictionaries do not mix.
QString DictionaryCode(const char* Dictionary) {
    return QStringLiteral("SELECT KOD FROM slowniki WHERE IDSLOWNIK = '%1' AND UPPER(OPIS) = :PARAM0")
        .arg(QLatin1String(Dictionary));
}

} // namespace

QStringList TcostImport::Labels() {
    return {QStringLiteral("Data powstania kosztu"),
            QStringLiteral("Numer rejestracyjny pojazdu"),
            QStringLiteral("Rodzaj wydatku"),
            QStringLiteral("Nazwa towaru"),
            QStringLiteral("Karta paliwowa (ID karty)"),
            QStringLiteral("Numer ewidencyjny kierowcy"),
            QStringLiteral("Stan licznika w trakcie zakupu"),
            QStringLiteral("Inne"),
            QStringLiteral("Data wystawienia"),
            QStringLiteral("Numer dokumentu"),
            QStringLiteral("Rodzaj płatności"),
            QStringLiteral("Wartość netto"),
            QStringLiteral("Kwota VAT"),
            QStringLiteral("Wartość brutto"),
            QStringLiteral("Czy księgować VAT?"),
            QStringLiteral("Czy zakup paliwa?"),
            QStringLiteral("Ilość paliwa"),
            QStringLiteral("CK"),
            QStringLiteral("Karta drogowa")};
}

// Checks the fields in a fixed order and returns at the first error, leaving the later Values
// unset; Import skips such a row. Only the cost date and the vehicle must have a column, the other
// fields fall back to a default or an empty text.
QString TcostImport::VerifyRow(const QStringList& Cells, const QList<int>& Mapping, TimportRow& Row) {
    QStringList& v = Row.Values;
    v = QStringList(cCostFields);
    const auto cell = [&](int field) { return Cell(Cells, Mapping, field); };
    // With fixed the number is rounded to two decimals, otherwise it is the shortest text that
    // reads back as the same double: 12.346 becomes 12.35 or stays 12.346.
    const auto number = [&](int field, QString& out, bool fixed) {
        double value = 0;
        if (!ImportNumber(cell(field), value))
            return false;
        out = fixed ? ImportNumberText(value) : QString::number(value, 'g', QLocale::FloatingPointShortest);
        return true;
    };

    if (!Mapped(Mapping, cDate))
        return QStringLiteral("Brak daty powstania kosztu");
    if (!ImportDate(cell(cDate), DateLayout, v[cDate]))
        return QStringLiteral("Niepoprawny format daty powstania kosztu");
    // Without a column the issue date stays 0; a mapped cell overwrites it and has to be a valid
    // date.
    v[cIssued] = QStringLiteral("0");
    if (Mapped(Mapping, cIssued) && !ImportDate(cell(cIssued), DateLayout, v[cIssued]))
        return QStringLiteral("Niepoprawny format daty wystawienia dokumentu kosztowego");
    if (!Mapped(Mapping, cVehicle))
        return QStringLiteral("Brak numeru rejestracyjnego");
    v[cVehicle] = LookupKey(VehicleByRegistration, LookupValue(cell(cVehicle)));
    if (v[cVehicle].isEmpty())
        return QStringLiteral("Nie znaleziono podanego pojazdu");
    v[cKind] = cell(cKind).trimmed();
    v[cGoods] = cell(cGoods).trimmed();
    v[cCard] = cell(cCard).trimmed();
    // The card is optional, so only a filled cell is looked up. The key found serves as proof that
    // the card exists; the text from the sheet is what gets stored.
    if (!v[cCard].isEmpty() &&
        LookupKey(QStringLiteral("SELECT IDKARTY FROM kpaliwowe WHERE IDKARTY = :PARAM0"), v[cCard])
            .isEmpty())
        return QStringLiteral("Nie znaleziono karty paliwowej o podanym ID");
    v[cDriver] = cell(cDriver).trimmed();
    if (!number(cOdometer, v[cOdometer], true))
        return QStringLiteral("Niepoprawny format stanu licznika");
    v[cOther] = cell(cOther).trimmed();
    v[cDocument] = cell(cDocument).trimmed();
    // Without a column the payment is 0. With one, every row has to match a dictionary entry: a
    // blank cell is looked up like any other text.
    v[cPayment] = QStringLiteral("0");
    if (Mapped(Mapping, cPayment)) {
        v[cPayment] = LookupKey(DictionaryCode("RDPLA"), LookupValue(cell(cPayment)));
        if (v[cPayment].isEmpty())
            return QStringLiteral("Nie rozpoznano rodzaju płatności");
    }
    if (!number(cNet, v[cNet], false))
        return QStringLiteral("Niepoprawny format kwoty netto");
    if (!number(cVat, v[cVat], false))
        return QStringLiteral("Niepoprawny format kwoty VAT");
    if (!number(cGross, v[cGross], false))
        return QStringLiteral("Niepoprawny format kwoty brutto");
    // The Mapped test keeps a field without a column, which reads as empty, from matching an empty
    // symbol. The comparison ignores case but not spaces around the cell's text.
    v[cBookVat] = Mapped(Mapping, cBookVat) && cell(cBookVat).toUpper() == VatSymbol.toUpper()
                      ? QStringLiteral("T")
                      : QStringLiteral("N");
    // A row that is not fuel gets an empty text here, not N as for VAT, and the quantity check
    // below relies on that.
    v[cIsFuel] = Mapped(Mapping, cIsFuel) && cell(cIsFuel).toUpper() == FuelSymbol.toUpper()
                     ? QStringLiteral("T")
                     : QString();
    v[cFuel] = QStringLiteral("0");
    // Has to follow cIsFuel. On a row that is not fuel the quantity is not read at all, so a cell
    // such as abc passes and 0 is stored.
    if (Mapped(Mapping, cFuel) && !v[cIsFuel].isEmpty() && !number(cFuel, v[cFuel], true))
        return QStringLiteral("Niepoprawna ilość paliwa");
    // -1 means that no column was chosen, here and for the road card below; a mapped cell that
    // finds no entry fails the row instead.
    v[cCentre] = QStringLiteral("-1");
    if (Mapped(Mapping, cCentre)) {
        v[cCentre] = LookupKey(DictionaryCode("CKKOD"), LookupValue(cell(cCentre)));
        if (v[cCentre].isEmpty())
            return QStringLiteral("Podane CK nie istnieje w słowniku");
    }
    v[cRoadCard] = QStringLiteral("-1");
    if (Mapped(Mapping, cRoadCard)) {
        v[cRoadCard] = LookupKey(QStringLiteral("SELECT IDDROGOWA FROM kartydrogowe WHERE NRKARTY = :PARAM0"),
                                 LookupValue(cell(cRoadCard)));
        if (v[cRoadCard].isEmpty())
            return QStringLiteral("Podany nr karty drogowej nie istnieje");
    }
    return {};
}

// Reads back the texts VerifyRow prepared, so it must get only rows that passed: toInt and
// toLongLong would turn an unset text into 0 without complaint. It refuses no row itself and so
// returns true.
bool TcostImport::WriteRow(TimportRow& Row) {
    const QStringList& v = Row.Values;
    TwriteStatement& insert = Data.Statement(QStringLiteral("DBFInsertKoszty"));
    const auto setNumber = [&](const char* column, int field) {
        // VerifyRow wrote these texts with a dot, so they are read in the C locale and not in the
        // program's.
        insert.SetNumber(QLatin1String(column), QLocale::c().toDouble(v.at(field)));
    };
    insert.SetText(QStringLiteral("RODZWYD"), v.at(cKind));
    insert.SetText(QStringLiteral("NAZWATOWAR"), v.at(cGoods));
    insert.SetText(QStringLiteral("NRDOKUMENT"), v.at(cDocument));
    insert.SetText(QStringLiteral("UWAGI"), v.at(cOther));
    insert.SetText(QStringLiteral("CZYVAT"), v.at(cBookVat));
    insert.SetText(QStringLiteral("IDKARTY"), v.at(cCard));
    insert.SetText(QStringLiteral("IDKIEROWCY"), v.at(cDriver));
    insert.SetText(QStringLiteral("ISFUEL"), v.at(cIsFuel));
    insert.SetInt(QStringLiteral("IDPOJAZD"), v.at(cVehicle).toLongLong());
    insert.SetInt(QStringLiteral("DATA"), v.at(cDate).toInt());
    setNumber("WARTNETTO", cNet);
    setNumber("WARTVAT", cVat);
    setNumber("WARTBRUTTO", cGross);
    insert.SetInt(QStringLiteral("DATAWYSTAW"), v.at(cIssued).toInt());
    insert.SetInt(QStringLiteral("RODZAJPLAT"), v.at(cPayment).toLongLong());
    setNumber("LICZNIK", cOdometer);
    setNumber("FUEL", cFuel);
    insert.SetInt(QStringLiteral("CK"), v.at(cCentre).toLongLong());
    insert.SetInt(QStringLiteral("IDDROGOWA"), v.at(cRoadCard).toLongLong());
    insert.Run();
    return true;
}

QStringList TcostImport::WrittenTables() const {
    return {QStringLiteral("koszty")};
}

// --- fuel logs

namespace {

// The last two amounts change meaning with the import kind: fuel in the tank and fuel taken on for
// Continuous, fuel used and distance or hours for the others.
enum TfuelField { fDate, fVehicle, fKind, fOdometer, fFirst, fSecond, fFuelFields };

// Holds what differs between the fuel logs, so that one VerifyRow and one WriteRow serve them all.
struct TfuelFamily {
    const char* Table;
    void (TmyDataBase::*UseLpg)(bool);
    bool (TmyDataBase::*DayExists)(int, qint64);
    // The day's amounts in the operation's own order: tank and refuelling, or distance and fuel used.
    bool (TmyDataBase::*AddToDay)(int, qint64, double, double, double);
    const char* FirstLabel;
    const char* SecondLabel;
    const char* FirstFormatError;
    const char* SecondMissing;
    const char* SecondFormatError;
};

const TfuelFamily& Family(TfuelImportKind Kind) {
    // Indexed by the number behind TfuelImportKind, so the entries must stay in that enum's order.
    static const TfuelFamily families[] = {
        {"zuzycie", &TmyDataBase::UseLpgFuelLog, &TmyDataBase::FuelLogDayExists,
         &TmyDataBase::AddToFuelLogDay, "Ilość paliwa w baku przed tankowaniem", "Ilość zatankowanego paliwa",
         "Niepoprawny format ilości paliwa w baku przed tankowaniem", "Brak ilości zatankowanego paliwa",
         "Niepoprawny format ilości zatankowanego paliwa"},
        {"zuzyciekm", &TmyDataBase::UseLpgFuelLogKm, &TmyDataBase::FuelLogKmDayExists,
         &TmyDataBase::AddToFuelLogKmDay, "Zużyto paliwa", "Przejechano kilometrów",
         "Niepoprawny format ilości zużytego paliwa", "Brak ilości przejechanych kilometrów",
         "Niepoprawny format ilości przejechanych kilometrów"},
        {"zuzyciemth", &TmyDataBase::UseLpgFuelLogMth, &TmyDataBase::FuelLogMthDayExists,
         &TmyDataBase::AddToFuelLogMthDay, "Zużyto paliwa", "Przepracowano godzin",
         "Niepoprawny format ilości zużytego paliwa", "Brak ilości przepracowanych godzin",
         "Niepoprawny format ilości przepracowanych godzin"},
    };
    return families[int(Kind)];
}

// The fixed items of the fuel-kind combo: every row liquid fuel, every row LPG.
constexpr int AllLiquid = -2;
// Both values lie below -1, so Mapped sees no column in them and VerifyRow has to look at fKind's
// mapping itself.
constexpr int AllLpg = -3;

} // namespace

TfuelImport::TfuelImport(TmyDataBase& Data, TfuelImportKind Kind) : TcsvImport(Data), kind_(Kind) {}

QStringList TfuelImport::Labels(TfuelImportKind Kind) {
    const TfuelFamily& family = Family(Kind);
    return {QStringLiteral("Data tankowania"),    QStringLiteral("Numer rejestracyjny pojazdu"),
            QStringLiteral("Rodzaj paliwa"),      QStringLiteral("Stan licznika w trakcie tankowania"),
            QString::fromUtf8(family.FirstLabel), QString::fromUtf8(family.SecondLabel)};
}

// Only the fuel kind has fixed items, listed in the order of AllLiquid and AllLpg.
QStringList TfuelImport::Choices(int Field) {
    if (Field == fKind)
        return {QStringLiteral("Paliwo płynne"), QStringLiteral("Gaz LPG")};
    return {};
}

QString TfuelImport::VerifyRow(const QStringList& Cells, const QList<int>& Mapping, TimportRow& Row) {
    const TfuelFamily& family = Family(kind_);
    QStringList& v = Row.Values;
    v = QStringList(fFuelFields);
    const auto cell = [&](int field) { return Cell(Cells, Mapping, field); };
    const auto number = [&](int field, QString& out) {
        double value = 0;
        if (!ImportNumber(cell(field), value))
            return false;
        out = ImportNumberText(value);
        return true;
    };

    if (!Mapped(Mapping, fDate))
        return QStringLiteral("Brak daty tankowania");
    if (!ImportDate(cell(fDate), DateLayout, v[fDate]))
        return QStringLiteral("Niepoprawny format daty tankowania");
    if (!Mapped(Mapping, fVehicle))
        return QStringLiteral("Brak numeru rejestracyjnego");
    v[fVehicle] = LookupKey(VehicleByRegistration, LookupValue(cell(fVehicle)));
    if (v[fVehicle].isEmpty())
        return QStringLiteral("Nie znaleziono podanego pojazdu");
    // No mapping for the kind means liquid fuel. A chosen column is compared with LpgMark,
    // ignoring case and outer spaces, and whatever does not match counts as liquid, so the fuel
    // kind never fails a row.
    const int kind = fKind < Mapping.size() ? Mapping.at(fKind) : AllLiquid;
    const bool lpg =
        kind == AllLpg || (kind >= 0 && cell(fKind).trimmed().toUpper() == LpgMark.trimmed().toUpper());
    v[fKind] = lpg ? QStringLiteral("G") : QStringLiteral("P");
    if (!number(fOdometer, v[fOdometer]))
        return QStringLiteral("Niepoprawny format stanu licznika");
    // Only the Continuous log can do without the first amount, which then counts as 0. The others
    // need the column, though a blank cell in it is read as 0.
    if (!Mapped(Mapping, fFirst)) {
        if (kind_ != TfuelImportKind::Continuous)
            return QStringLiteral("Brak ilości zużytego paliwa");
        v[fFirst] = QStringLiteral("0");
    } else if (!number(fFirst, v[fFirst])) {
        return QString::fromUtf8(family.FirstFormatError);
    }
    if (!Mapped(Mapping, fSecond))
        return QString::fromUtf8(family.SecondMissing);
    if (!number(fSecond, v[fSecond]))
        return QString::fromUtf8(family.SecondFormatError);
    return {};
}

// Merges the row into the day's existing record or inserts a new one. False is a refusal that
// leaves the other rows standing, while a failed merge throws and so ends the whole import.
bool TfuelImport::WriteRow(TimportRow& Row) {
    const QStringList& v = Row.Values;
    const bool lpg = v.at(fKind) != QLatin1String("P");
    const int date = v.at(fDate).toInt();
    const qint64 vehicle = v.at(fVehicle).toLongLong();
    const double odometer = v.at(fOdometer).toDouble();
    const double first = v.at(fFirst).toDouble();
    const double second = v.at(fSecond).toDouble();
    const TfuelFamily& family = Family(kind_);
    const bool continuous = kind_ == TfuelImportKind::Continuous;
    // The member-function calls go through a local reference: GCC 12 built with -fsanitize=vptr
    // miscompiles such a call made on a reference member (the sanitizer build crashed here).
    TmyDataBase& data = Data;
    (data.*family.UseLpg)(lpg);
    // Depends on the UseLpg call before it: neither this check nor the merge is told the fuel
    // kind, so the log has to be selected first, anew for each row.
    if ((data.*family.DayExists)(date, vehicle)) {
        if (!SumExistingDay) {
            Row.Remark = Translate(QStringLiteral("Na dany dzień istnieje już tankowanie"));
            return false;
        }
        // The merge reported its own failure and rolled the whole import back.
        if (!(data.*family.AddToDay)(date, vehicle, continuous ? first : second, continuous ? second : first,
                                     odometer))
            throw engine::EngineError(engine::ErrorCategory::Sql,
                                      Translate(QStringLiteral("Nie udało się dopisać tankowania do dnia")));
        return true;
    }
    TwriteStatement& insert = data.Statement(RegisterDataOf(QString::fromLatin1(family.Table)).Writes.Insert);
    insert.SetInt(QStringLiteral("DATA"), date);
    insert.SetInt(QStringLiteral("IDPOJAZD"), vehicle);
    if (continuous) {
        insert.SetNumber(QStringLiteral("BAK"), first);
        insert.SetNumber(QStringLiteral("TANKOWANIE"), second);
    } else {
        // First is the fuel used and Second the distance or hours: a row with 40 of fuel and 500
        // km stores PRZEBIEG 500 and TANKOWANIE 40. The AddToDay call swaps the two amounts in the
        // same way.
        insert.SetNumber(QStringLiteral("PRZEBIEG"), second);
        insert.SetNumber(QStringLiteral("TANKOWANIE"), first);
    }
    insert.SetNumber(QStringLiteral("LICZNIK"), odometer);
    insert.Run();
    return true;
}

QStringList TfuelImport::WrittenTables() const {
    // One sheet can hold rows of both fuel kinds, so the transaction names the LPG table beside
    // the liquid one.
    const QString table = QString::fromLatin1(Family(kind_).Table);
    return {table, table + QStringLiteral("lpg")};
}
