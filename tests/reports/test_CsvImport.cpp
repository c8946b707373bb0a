/*
 * Checks the import of CSV sheets from raw bytes to stored rows. The first tests need no database:
 * they split text, pick the encoding, probe the size limits and read numbers. The fixture tests
 * run on the Demo company: a sheet is parsed, Verify reads it through a column mapping and leaves
 * values and a remark for each row, Import writes the rows that passed and gives their number, and
 * SQL reads the tables back. An import object holds the rows of its last Verify, and a cost sheet
 * already imported needs a new Verify before it is written again.
 */
#include "core/test_DataBaseFixture.h"
#include "reports/uCsvImport.h"

#include <QFile>
#include <QStringDecoder>
#include <QStringEncoder>

// --- reading

TEST(CsvReadTest, SplitsWhatPeopleHave) {
    // CR LF, LF and CR each end a line and may be mixed: in the fourth case "d\r\re" has an empty
    // line between its two CRs, while "\r\n" is a single end. A final line end adds no row, and
    // empty text gives no rows at all.
    struct Case {
        const char* text;
        char separator;
        QList<QStringList> rows;
    } cases[] = {
        {"a;b\r\nc;d\r\n", ';', {{"a", "b"}, {"c", "d"}}},
        {"a;b\nc;d", ';', {{"a", "b"}, {"c", "d"}}},   // LF, no last line end
        {"a;b\rc;d\r", ';', {{"a", "b"}, {"c", "d"}}}, // CR alone
        {"a\rb\nc\r\nd\r\re", ';', {{"a"}, {"b"}, {"c"}, {"d"}, {""}, {"e"}}},
        {"\"x\ry\";z\r", ';', {{"x\ry", "z"}}},     // a CR inside quotes
        {"a;\n\nb", ';', {{"a", ""}, {""}, {"b"}}}, // empty cell, empty line
        {"\"x;y\";\"say \"\"hi\"\"\"\n", ';', {{"x;y", "say \"hi\""}}},
        {"\"two\r\nlines\",z\n", ',', {{"two\r\nlines", "z"}}}, // a line break inside quotes
        {"1,5;2\n", ';', {{"1,5", "2"}}},
        {"", ';', {}},
    };
    for (const Case& c : cases) {
        const TcsvSheet sheet = ParseCsvText(QString::fromUtf8(c.text), QLatin1Char(c.separator));
        EXPECT_EQ(sheet.Rows, c.rows) << c.text;
    }
    // Rows keep their own length, here 1 and 3 cells, and Columns is that of the longest.
    const TcsvSheet ragged = ParseCsvText(QStringLiteral("a\nb;c;d\n"), QLatin1Char(';'));
    EXPECT_EQ(ragged.Columns, 3);
    const QString longCell(300, QLatin1Char('x'));
    const TcsvSheet wide = ParseCsvText(longCell + QStringLiteral(";after"), QLatin1Char(';'));
    EXPECT_EQ(wide.Rows.at(0), (QStringList{longCell, QStringLiteral("after")}));
}

// A byte-order mark decides the encoding (UTF-8, UTF-16 LE or BE); without one, UTF-8, else Windows-1250.
// Bytes the marked encoding does not take refuse the sheet, saying where, rather than reading it in
// another code page.
TEST(CsvReadTest, ReadsTheEncodingItsMarkNamesAndRefusesBytesOutsideIt) {
    QTemporaryDir dir;
    // The same file is written again for each sample; Truncate keeps the tail of a longer one from
    // staying behind, and closing it flushes the bytes before they are read. ASSERT_TRUE would not
    // compile in a lambda that returns a value.
    const auto read = [&](const QByteArray& bytes, TcsvSheet& sheet, QString& error) {
        QFile file(dir.filePath(QStringLiteral("k.csv")));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes);
        file.close();
        return ReadCsvFile(file.fileName(), QLatin1Char(';'), sheet, error);
    };
    const QString text = QStringLiteral("Łódź żółć;1\r\nWA 1;12,50\rWA 2;3\n");
    const QList<QStringList> rows{{"Łódź żółć", "1"}, {"WA 1", "12,50"}, {"WA 2", "3"}};
    // All five samples must give the same rows. Without a mark, the byte A3 cannot begin a UTF-8
    // character, so the last sample falls back to Windows-1250. Its literal is broken before the d
    // because a hex escape would take that letter in as a further digit.
    const struct {
        const char* What;
        QByteArray Bytes;
    } readable[] = {
        {"UTF-8 with its mark", "\xEF\xBB\xBF" + text.toUtf8()},
        {"UTF-8", text.toUtf8()},
        {"UTF-16 LE", "\xFF\xFE" + QStringEncoder(QStringConverter::Utf16LE).encode(text)},
        {"UTF-16 BE", "\xFE\xFF" + QStringEncoder(QStringConverter::Utf16BE).encode(text)},
        {"Windows-1250", "\xA3\xF3"
                         "d\x9F \xBF\xF3\xB3\xE6;1\r\nWA 1;12,50\rWA 2;3\n"},
    };
    for (const auto& c : readable) {
        SCOPED_TRACE(c.What);
        TcsvSheet sheet;
        QString error;
        EXPECT_EQ(read(c.Bytes, sheet, error), TcsvRead::Read) << error.toStdString();
        EXPECT_EQ(sheet.Rows, rows);
    }
    // The row number counts CR LF, CR and LF as one end each: three lines precede the bad bytes of
    // the first sample, hence row 4. In the second, D800 is half of a surrogate pair and a
    // semicolon follows instead of the other half. In the third, the seventh byte is half a UTF-16
    // unit. Samples with zero bytes give their length, since a QByteArray made from a plain C
    // string stops at the first zero.
    const struct {
        const char* What;
        QByteArray Bytes;
        const char* Error;
    } refused[] = {
        {"UTF-8 with its mark and a byte of Windows-1250",
         "\xEF\xBB\xBF" + text.toUtf8() +
             "\xA3\xF3"
             "d\x9F;2\r\n",
         "plik oznaczony jako UTF-8 ma w wierszu 4 bajty niepoprawne w tym kodowaniu"},
        {"UTF-16 LE with a surrogate alone",
         "\xFF\xFE" + QStringEncoder(QStringConverter::Utf16LE).encode(QStringLiteral("a;1\n")) +
             QByteArray("\x00\xD8;\x00", 4),
         "plik oznaczony jako UTF-16 LE ma w wierszu 2 bajty niepoprawne w tym kodowaniu"},
        {"UTF-16 BE with an odd last byte",
         QByteArray("\xFE\xFF\x00"
                    "a\x00;\x00",
                    7),
         "plik oznaczony jako UTF-16 BE ma w wierszu 1 bajty niepoprawne w tym kodowaniu"},
    };
    for (const auto& c : refused) {
        SCOPED_TRACE(c.What);
        TcsvSheet sheet;
        QString error;
        EXPECT_EQ(read(c.Bytes, sheet, error), TcsvRead::Refused);
        EXPECT_EQ(error, QString::fromUtf8(c.Error));
        EXPECT_TRUE(sheet.Rows.isEmpty());
    }
    TcsvSheet sheet;
    QString error;
    EXPECT_EQ(ReadCsvFile(dir.filePath(QStringLiteral("brak.csv")), QLatin1Char(';'), sheet, error),
              TcsvRead::NotOpened);
    EXPECT_FALSE(error.isEmpty());
}

// A sheet is taken up to each limit and refused one past it, the split ending there.
TEST(CsvReadTest, SheetsAreTakenUpToTheLimitsOnly) {
    const auto lines = [](qint64 count, const QByteArray& line) {
        QByteArray text;
        for (qint64 i = 0; i < count; ++i)
            text += line;
        return text;
    };
    // One separator fewer than the limit gives exactly MaxCsvColumns empty cells, so one more in
    // front goes over it.
    const QByteArray wide = QByteArray(MaxCsvColumns - 1, ';') + "\n";
    const struct {
        const char* What;
        QByteArray Text;
        // Cells are counted as rows times the longest row. That is why many one-cell rows pass
        // until a full-width row comes last and raises the count for all of them.
        TcsvLimit Exceeded;
        // Rows kept when the split stops. The row that breaks a limit is not among them, which
        // gives 0 for the single row that is too wide.
        qsizetype Rows;
    } cases[] = {
        {"rows", lines(MaxCsvRows, "x\r\n"), TcsvLimit::None, MaxCsvRows},
        {"a row more", lines(MaxCsvRows + 1, "x\n"), TcsvLimit::Rows, MaxCsvRows},
        {"a last row more without a line end", lines(MaxCsvRows, "x\n") + "x", TcsvLimit::Rows, MaxCsvRows},
        {"columns", wide, TcsvLimit::None, 1},
        {"a column more", ";" + wide, TcsvLimit::Columns, 0},
        {"cells", lines(MaxCsvCells / MaxCsvColumns, wide), TcsvLimit::None, MaxCsvCells / MaxCsvColumns},
        {"a row of cells more", lines(MaxCsvCells / MaxCsvColumns + 1, wide), TcsvLimit::Cells,
         MaxCsvCells / MaxCsvColumns},
        // The longest row counts for every row, whichever comes first.
        {"a wide row last", lines(MaxCsvCells / MaxCsvColumns, "x\n") + wide, TcsvLimit::Cells,
         MaxCsvCells / MaxCsvColumns},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.What);
        const TcsvSheet sheet = ParseCsvText(QString::fromLatin1(c.Text), QLatin1Char(';'));
        EXPECT_EQ(sheet.Exceeded, c.Exceeded);
        EXPECT_EQ(sheet.Rows.size(), c.Rows);
    }

    // A file is read up to its size limit, however it is filled.
    QTemporaryDir dir;
    const QString name = dir.filePath(QStringLiteral("zera.csv"));
    for (const qint64 size : {MaxCsvFileBytes, MaxCsvFileBytes + 1}) {
        QFile file(name);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        // Growing a file with resize fills it with zero bytes. These are valid UTF-8 and hold
        // neither separator nor line end, so the largest file allowed reads as one row; one byte
        // more is refused and leaves none.
        ASSERT_TRUE(file.resize(size));
        file.close();
        TcsvSheet sheet;
        QString error;
        const TcsvRead read = ReadCsvFile(name, QLatin1Char(';'), sheet, error);
        EXPECT_EQ(read, size > MaxCsvFileBytes ? TcsvRead::Refused : TcsvRead::Read) << size;
        EXPECT_EQ(sheet.Rows.size(), size > MaxCsvFileBytes ? 0 : 1) << size;
    }
}

// Blanks, no-break spaces and points may group thousands, so "89.421,5" is 89421.5, but a comma
// followed by a point is refused. An empty cell counts as 0. A 1 with 400 zeros exceeds the range
// of a double and must be refused, not read as infinity.
TEST(CsvReadTest, NumbersTakeCommaOrPointAndGroupsOfThree) {
    const std::string huge = "1" + std::string(400, '0');
    struct Case {
        const char* cell;
        bool ok;
        double value;
    } cases[] = {{"12,50", true, 12.5},
                 {" 12.5 ", true, 12.5},
                 {"", true, 0},
                 {"1 200,00", true, 1200},
                 {"89.421,5", true, 89421.5},
                 {"1\u00A0234,56", true, 1234.56},
                 {"abc", false, 0},
                 {"-3", true, -3},
                 {"inf", false, 0},
                 {"1,234.5", false, 0},
                 {"1e3", false, 0},
                 {huge.c_str(), false, 0}};
    for (const Case& c : cases) {
        // Starts at -1 so that the 0 expected for an empty cell must have been written by the
        // call.
        double value = -1;
        EXPECT_EQ(ImportNumber(QString::fromUtf8(c.cell), value), c.ok) << c.cell;
        if (c.ok) {
            EXPECT_DOUBLE_EQ(value, c.value) << c.cell;
        }
    }
}

// --- verification and writing against the sample company

class CsvImportTest : public DataBaseTest {
protected:
    TemplateCompany::Kind kind() const override { return TemplateCompany::Kind::Demo; }

    static TcsvSheet sheet(const char* text) {
        return ParseCsvText(QString::fromUtf8(text), QLatin1Char(';'));
    }
    // The company may already hold rows, so the tests compare counts before and after an import
    // and do not expect fixed totals.
    int count(const QString& table) {
        return column(QStringLiteral("SELECT COUNT(*) FROM ") + table).value(0).toInt();
    }
};

TEST_F(CsvImportTest, CostRowsAreCheckedInOrderAndOnlyGoodOnesWritten) {
    // Columns: date, registration, kind, gross, VAT flag, cost centre, payment, fuel flag, fuel amount.
    const TcsvSheet s = sheet("Data;Pojazd;Rodzaj;Brutto;VAT;CK;Płatność;Paliwo;Litry\n"
                              "31-12-2026;wa 5287k;Paliwo;123,45;tak;ck02 handel;GOTÓWKA;TAK;40,5\n"
                              "2026-12-31;WA 5287K;Paliwo;1;;;;;\n"
                              "31-12-2026;XX 0000;Paliwo;1;;;;;\n"
                              "31-12-2026;WA 5287K;Myjnia;1,2,3;;;Gotówka;;\n"
                              "31-12-2026;WA 5287K;Myjnia;10; TAK;CK01 Administracja;przelew;;x\n"
                              "31-12-2026;WA 5287K;Myjnia;1;;Nieznane;Gotówka;;\n"
                              "31-12-2026;WA 5287K;Myjnia;1;;CK01 Administracja;Barter;;\n"
                              "31-12-2026;WA 5287K;Myjnia;1;;CK01 Administracja;;;\n");
    TcostImport import(*dm);
    // cb1 date, cb2 vehicle, cb3 kind, cb14 gross, cb15 VAT, cb18 centre, cb11 payment, cb16 fuel, cb17
    // litres
    QList<int> mapping(19, -1);
    // The index is the field, one less than its cb number; the value is the sheet column, and -1
    // means not mapped. So mapping[13] = 3 reads the gross amount, cb14, from the fourth column.
    mapping[0] = 0, mapping[1] = 1, mapping[2] = 2, mapping[13] = 3, mapping[14] = 4, mapping[17] = 5,
    mapping[10] = 6, mapping[15] = 7, mapping[16] = 8;
    // The 1 skips the header line, which still keeps its place in Rows, so indexes match the
    // sheet. The result is true when some row has an error, not when the sheet is good.
    EXPECT_TRUE(import.Verify(s, 1, mapping));
    const QStringList remarks = [&] {
        QStringList out;
        for (const TimportRow& row : import.Rows())
            out << row.Remark;
        return out;
    }();
    // A row carries the remark of its first failed check only: the second data row has both a
    // wrong date and an empty payment, yet the date alone is named. An empty payment by itself is
    // an error, as the last row shows.
    EXPECT_EQ(remarks, (QStringList{"", "", "Niepoprawny format daty powstania kosztu",
                                    "Nie znaleziono podanego pojazdu", "Niepoprawny format kwoty brutto", "",
                                    "Podane CK nie istnieje w słowniku", "Nie rozpoznano rodzaju płatności",
                                    "Nie rozpoznano rodzaju płatności"}));
    EXPECT_TRUE(import.Rows().at(0).Status.isEmpty()) << "the skipped header line keeps no mark";
    const TimportRow& first = import.Rows().at(1);
    EXPECT_EQ(first.Values.at(14), "T");
    EXPECT_EQ(first.Values.at(15), "T");
    EXPECT_EQ(first.Values.at(16), "40.50");
    // A leading blank is no VAT symbol, and litres of a row that is no fuel purchase are ignored.
    EXPECT_EQ(import.Rows().at(5).Values.at(14), "N");
    EXPECT_EQ(import.Rows().at(5).Values.at(16), "0");

    const int before = count("koszty");
    // Two of the eight data rows passed. ImportHadErrors stays false despite the six refused ones,
    // since it speaks of the writing, not of Verify.
    EXPECT_EQ(import.Import(), 2);
    EXPECT_FALSE(import.ImportHadErrors());
    EXPECT_EQ(count("koszty"), before + 2);
    // The cost centre is stored as its dictionary code, found although the sheet writes the name
    // in small letters.
    EXPECT_EQ(
        column("SELECT WARTBRUTTO || '|' || CZYVAT || '|' || CK FROM koszty WHERE RODZWYD = 'Paliwo' "
               "AND DATA = 20261231"),
        QStringList{"123.45|T|" + column("SELECT KOD FROM slowniki WHERE OPIS = 'CK02 Handel'").value(0)});
    // The same verification imports nothing again; verified again, the sheet is imported again.
    EXPECT_EQ(import.Import(), 0);
    EXPECT_EQ(count("koszty"), before + 2);
    import.Verify(s, 1, mapping);
    EXPECT_EQ(import.Import(), 2);
    EXPECT_EQ(count("koszty"), before + 4);

    // The grid puts a title row before the sheet, so grid row 4 is sheet row 3, the one with the
    // unknown vehicle. mid(9) skips the nine columns of the sheet itself.
    const QList<QStringList> grid = import.ResultGrid(s);
    EXPECT_EQ(grid.at(0).mid(9), (QStringList{"Zaimportowano?", "Uwagi"}));
    EXPECT_EQ(grid.at(4).mid(9), (QStringList{"Błędy", "Nie znaleziono podanego pojazdu"}));
}

// Dates the calendar does not have are refused with the row's date message; grouped amounts are read.
TEST_F(CsvImportTest, ImpossibleDatesAreRefusedAndGroupedAmountsRead) {
    TcostImport costs(*dm);
    QList<int> mapping(19, -1);
    mapping[0] = 0, mapping[1] = 1, mapping[8] = 2, mapping[11] = 3;
    EXPECT_TRUE(costs.Verify(sheet("31-02-2026;WA 5287K;;1\n"
                                   "29-02-2024;WA 5287K;31-04-2026;1\n"
                                   "29-02-2024;WA 5287K;01-03-2024;1 234,56\n"),
                             0, mapping));
    EXPECT_EQ(costs.Rows().at(0).Remark, "Niepoprawny format daty powstania kosztu");
    EXPECT_EQ(costs.Rows().at(1).Remark, "Niepoprawny format daty wystawienia dokumentu kosztowego");
    ASSERT_TRUE(costs.Rows().at(2).Passed) << costs.Rows().at(2).Remark.toStdString();
    EXPECT_EQ(costs.Rows().at(2).Values.at(11), "1234.56");

    TfuelImport fuel(*dm, TfuelImportKind::Continuous);
    const TcsvSheet s = sheet("31-11-2031;WA 5287K;;48 213,7;;40\n"
                              "30-11-2031;WA 5287K;;48 213,7;;89.421,5\n");
    // The places are date, vehicle, kind, odometer, one left unmapped, and the fuel amount. The -2
    // is a fixed choice of kind instead of a column and sends the rows to zuzycie. The result is
    // true because of the first row.
    EXPECT_TRUE(fuel.Verify(s, 0, {0, 1, -2, 3, -1, 5}));
    EXPECT_EQ(fuel.Rows().at(0).Remark, "Niepoprawny format daty tankowania");
    const int before = count("zuzycie");
    EXPECT_EQ(fuel.Import(), 1);
    EXPECT_EQ(count("zuzycie"), before + 1);
    EXPECT_EQ(column("SELECT LICZNIK || '|' || TANKOWANIE FROM zuzycie WHERE DATA = 20311130"),
              QStringList{"48213.7|89421.5"});
    // The refused date must not be stored as a bare number either.
    EXPECT_TRUE(column("SELECT DATA FROM zuzycie WHERE DATA = 20311131").isEmpty());
}

// An empty file, a header line alone or blank lines hold nothing to import.
TEST(CsvReadTest, DataRowsAreRowsWithSomethingInThem) {
    // Rows before firstRow are ignored, and cells that are empty or hold only a blank do not
    // count. The same header line is therefore data with firstRow 0 and nothing with 1.
    const struct {
        const char* text;
        int firstRow;
        bool hasRows;
    } cases[] = {{"", 0, false},
                 {"Data;Pojazd\r\n", 1, false},
                 {"Data;Pojazd\r\n", 0, true},
                 {"\r\n;\r\n \n", 0, false},
                 {"Data\n\n01-01-2026\n", 1, true}};
    for (const auto& c : cases)
        EXPECT_EQ(
            TcsvImport::HasDataRows(ParseCsvText(QString::fromLatin1(c.text), QLatin1Char(';')), c.firstRow),
            c.hasRows)
            << c.text;
}

TEST_F(CsvImportTest, AnEngineFailureWritesNoRowAtAll) {
    const TcsvSheet s = sheet("31-12-2026;WA 5287K\n30-12-2026;WA 5287K\n");
    TcostImport import(*dm);
    QList<int> mapping(19, -1);
    // With payment not mapped at all, its absence is no error, unlike an empty cell in a mapped
    // column. Both rows pass, so Verify gives false.
    mapping[0] = 0, mapping[1] = 1;
    EXPECT_FALSE(import.Verify(s, 0, mapping));
    const int before = count("koszty");
    // The second row's insert fails: a trigger stands for a full disk or a damaged table.
    exec("CREATE TRIGGER koszty.nie_30 BEFORE INSERT ON koszty WHEN NEW.DATA = 20261230 "
         "BEGIN SELECT RAISE(ABORT, 'zapis odrzucony'); END");
    EXPECT_EQ(import.Import(), 0);
    EXPECT_TRUE(import.ImportHadErrors());
    // ABORT in SQLite undoes only the failing statement, so the first row can be gone only if the
    // import takes back the whole batch. Both rows then carry the database error, including the
    // one whose own insert had worked.
    EXPECT_EQ(count("koszty"), before);
    for (const TimportRow& row : import.Rows()) {
        EXPECT_EQ(row.Status, "Błędy");
        EXPECT_TRUE(row.Remark.startsWith("Błąd bazy danych ")) << row.Remark.toStdString();
    }
}

TEST_F(CsvImportTest, FuelRowsGoToTheirKindsTableAndSameDayRowsAddUp) {
    // Gives one entry for each stored row of that day, so comparing with a one-element list also
    // proves that the rows were merged.
    const auto km = [&](const char* table) {
        return column(QStringLiteral("SELECT PRZEBIEG || '|' || TANKOWANIE || '|' || LICZNIK FROM ") +
                      QLatin1String(table) + " WHERE DATA = 20311215");
    };
    // date, registration, kind, odometer, used, km
    const TcsvSheet s = sheet("15-12-2031;WA 5287K; lpg ;1000;15;200\n"
                              "15-12-2031;WA 5287K;LPG;1120;9,5;120\n"
                              "15-12-2031;WA 5287K;Gaz LPG;900;5;50\n"
                              "15-12-2031;WA 5287K;LPG;1;;abc\n");
    TfuelImport import(*dm, TfuelImportKind::Km);
    import.LpgMark = QStringLiteral("LPG");
    QList<int> mapping{0, 1, 2, 3, 4, 5};
    EXPECT_TRUE(import.Verify(s, 0, mapping));
    EXPECT_EQ(import.Rows().at(3).Remark, "Niepoprawny format ilości przejechanych kilometrów");
    EXPECT_EQ(import.Import(), 3);
    // Distance and fuel are summed, 200 + 120 and 15 + 9.5, while the odometer is the 1120 of the
    // second row. " lpg " matches the mark despite its blanks and small letters.
    EXPECT_EQ(km("zuzyciekmlpg"), QStringList{"320.0|24.5|1120.0"});
    EXPECT_EQ(km("zuzyciekm"), QStringList{"50.0|5.0|900.0"}); // "Gaz LPG" is not the mark "LPG"

    // Skipping a day that exists refuses the row and says so.
    import.SumExistingDay = false;
    // The first import has already stored this day in both tables, so with summing off no row can
    // be written and the stored sums must stay as they are.
    EXPECT_TRUE(import.Verify(s, 0, mapping));
    EXPECT_EQ(import.Import(), 0);
    EXPECT_TRUE(import.ImportHadErrors());
    EXPECT_EQ(import.Rows().at(0).Remark, "Na dany dzień istnieje już tankowanie");
    EXPECT_EQ(km("zuzyciekmlpg"), QStringList{"320.0|24.5|1120.0"});

    // Fixed choices: every row into the LPG table; the per-distance log needs the fuel used.
    mapping = {0, 1, -3, -1, -1, 5};
    EXPECT_TRUE(import.Verify(sheet("16-12-2031;WA 5287K;x;;;10\n"), 0, mapping));
    EXPECT_EQ(import.Rows().at(0).Remark, "Brak ilości zużytego paliwa");
    TfuelImport continuous(*dm, TfuelImportKind::Continuous);
    // The same mapping passes here because the last place means fuel amount for this kind, not
    // distance: the 10 is stored in TANKOWANIE, and BAK, which has no column, becomes 0.
    EXPECT_FALSE(continuous.Verify(sheet("16-12-2031;WA 5287K;x;;;10\n"), 0, mapping));
    EXPECT_EQ(continuous.Rows().at(0).Values.at(2), "G");
    EXPECT_EQ(continuous.Import(), 1);
    EXPECT_EQ(column("SELECT BAK || '|' || TANKOWANIE FROM zuzycielpg WHERE DATA = 20311216"),
              QStringList{"0.0|10.0"});
}
