// Every register's insert, update and delete, read back through the table and the register's list.

#include "test_DataBaseFixture.h"

#include "core/uErrorLog.h"
#include "core/uTabele.h"
#include "support/Files.h"
#include "support/NoOverride.h"
#include "support/Planted.h"

#include <QElapsedTimer>
#include <QLabel>
#include <QSet>
#include <sys/stat.h>

namespace {

// Says where a row's key comes from. Auto is read back from the insert, Typed is the value the
// test itself wrote, and VehicleAndDate has no single key column: the date is held in Key and the
// vehicle is added wherever a row is looked up, updated or deleted.
enum class KeyKind { Auto, Typed, VehicleAndDate };

// The names that lead the round trip through one register. Statements and lists are looked up by
// these names in the data module, the columns through the layout of Table.
struct Register {
    const char* Table;
    const char* Insert;
    const char* Update;
    const char* Delete;
    const char* List; // nullptr: the register has no list
    // Must name a column of the table's layout. For VehicleAndDate it is just the date part of the
    // key.
    const char* Key;
    KeyKind Kind;
    // Separated by commas; an empty string means that the statements cover every column apart from
    // a key the table fills itself.
    const char* NotWritten; // columns no statement writes
};

// The round trip runs once for each entry, so a register added here is tested without further
// code. A typed key can be text, like NREW, or a whole number, like DATAOD of stawki.DB; the test
// picks the setter from the column's type.
const Register Registers[] = {
    {"pojazdy.DB", "DBFInsertPojazdy", "DBFUpdatePojazdy", "DBFDeletePojazdy", "DBFpojazdy", "IDPOJAZD",
     KeyKind::Auto, ""},
    {"przejazdy.DB", "DBFInsertPrzejazdy", "DBFUpdatePrzejazdy", "DBFDeletePrzejazdy", "DBFPrzejazdy",
     "IDPRZEJAZD", KeyKind::Auto, "KWOTA"},
    {"osobowa.DB", "DBFInsertOsobowa", "DBFUpdateOsobowa", "DBFDeleteOsobowa", "DBFosobowa", "NREW",
     KeyKind::Typed, ""},
    {"koszty.DB", "DBFInsertKoszty", "DBFUpdateKoszty", "DBFDeleteKoszty", "DBFKoszty", "IDKOSZT",
     KeyKind::Auto, ""},
    {"naprawy.DB", "DBFInsertNaprawy", "DBFUpdateNaprawy", "DBFDeleteNaprawy", "DBFNaprawy", "IDNAPRAWY",
     KeyKind::Auto, ""},
    {"dokumenty.DB", "DBFInsertDokumenty", "DBFUpdateDokumenty", "DBFDeleteDokumenty", "DBFDokumenty",
     "IDDOKUMENT", KeyKind::Auto, ""},
    {"kpaliwowe.DB", "DBFInsertKPaliwowe", "DBFUpdateKPaliwowe", "DBFDeleteKPaliwowe", "DBFKpaliwowe",
     "IDKARTY", KeyKind::Typed, ""},
    {"wyposazenie.DB", "DBFInsertWyposazenie", "DBFUpdateWyposazenie", "DBFDeleteWyposazenie",
     "DBFwyposazenie", "IDWYPOS", KeyKind::Auto, ""},
    {"zuzycie.DB", "DBFInsertZuzycie", "DBFUpdateZuzycie", "DBFDeleteZuzycie", "DBFZuzycie", "DATA",
     KeyKind::VehicleAndDate, "ZUZYCIE"},
    {"zuzyciekm.DB", "DBFInsertZuzycieKm", "DBFUpdateZuzycieKm", "DBFDeleteZuzycieKm", "DBFZuzycieKm", "DATA",
     KeyKind::VehicleAndDate, ""},
    {"zuzyciemth.DB", "DBFInsertZuzycieMth", "DBFUpdateZuzycieMth", "DBFDeleteZuzycieMth", "DBFZuzycieMth",
     "DATA", KeyKind::VehicleAndDate, ""},
    {"terminy.DB", "DBFInsertTerminarz", "DBFUpdateTerminarz", "DBFDeleteTerminarz", "DBFTerminarz",
     "IDTERMINU", KeyKind::Auto, ""},
    {"opony.DB", "DBFInsertOpony", "DBFUpdateOpony", "DBFDeleteOpony", "DBFOpony", "IDOPONY", KeyKind::Auto,
     ""},
    {"rozliczenia.DB", "DBFInsertRozliczenia", "DBFUpdateRozliczenia", "DBFDeleteRozliczenia",
     "DBFRozliczenia", "IDROZLICZENIA", KeyKind::Auto, ""},
    {"zlecenia.DB", "DBFInsertZlecenia", "DBFUpdateZlecenia", "DBFDeleteZlecenia", "DBFZlecenia",
     "IDZLECENIA", KeyKind::Auto, ""},
    {"przebiegi.DB", "DBFInsertPrzebiegi", "DBFUpdatePrzebiegi", "DBFDeletePrzebiegi", "DBFPrzebiegi",
     "IDPRZEBIEGI", KeyKind::Auto, ""},
    {"szkody.DB", "DBFInsertSzkody", "DBFUpdateSzkody", "DBFDeleteSzkody", "DBFSzkody", "IDSZKODY",
     KeyKind::Auto, ""},
    {"kartydrogowe.DB", "DBFInsertKDrogowe", "DBFUpdateKDrogowe", "DBFDeleteKDrogowe", "DBFKDrogowe",
     "IDDROGOWA", KeyKind::Auto, ""},
    {"cenypaliw.DB", "DBFInsertCenyPaliw", "DBFUpdateCenyPaliw", "DBFDeleteCenyPaliw", "DBFCenyPaliw", "ID",
     KeyKind::Auto, ""},
    {"magazyn.DB", "DBFInsertMagazyn", "DBFUpdateMagazyn", "DBFDeleteMagazyn", "DBFMagazyn", "ID",
     KeyKind::Auto, ""},
    {"stawki.DB", "DBFInsertStawki", "DBFUpdateStawki", "DBFDeleteStawki", "DBFStawki", "DATAOD",
     KeyKind::Typed, ""},
    {"slowniki.DB", "DBFInsertSlowniki", "DBFUpdateSlowniki", "DBFDeleteSlowniki", "DBFSlowniki", "KOD",
     KeyKind::Auto, ""},
    {"userzy.DB", "DBFInsertUserzy", "DBFUpdateUserzy", "DBFDeleteUserzy", nullptr, "NAZWA", KeyKind::Typed,
     "SUPERVISOR"},
};

// Both text types are written through SetText and SetKeyText, so the rest of the test need not
// tell them apart.
bool isText(const TableColumn& c) {
    return c.type == engine::ColumnType::Text || c.type == engine::ColumnType::TextKey;
}

} // namespace

// Writes a row through a register's own statements and reads it back. fill() gives a statement its
// values, the test runs it, and expectStored() and listed() look for the result in the table and
// in the list. Written and expected values both come from valueFor(), which depends on nothing but
// the column, the generation and the vehicle, so nothing has to be remembered between writing and
// checking.
class RegisterRoundTrip : public DataBaseTest {
protected:
    // Generation 1 is what the insert writes, 2 what the update writes. Texts carry both quote marks; the
    // amount of the insert is typed "12,50" and parsed as the editors parse it.
    QVariant valueFor(const TableColumn& c, int generation) const {
        // The vehicle stays the same in both generations, under either spelling of the column,
        // because the fuel logs are found and filtered by it.
        if (c.name == QLatin1String("IDPOJAZD") || c.name == QLatin1String("IDPOJAZDU"))
            return vehicle;
        if (isText(c))
            return QStringLiteral("%1 %2 O'Hara \"Żółw\"").arg(c.name).arg(generation);
        if (c.type == engine::ColumnType::Number) {
            double amount = 0;
            // The comma has to be read as a decimal sign, giving 12.5. Both amounts are exact in
            // binary, so they can be compared for equality after the round trip.
            EXPECT_TRUE(ParseLeadingNumber(generation == 1 ? QStringLiteral("12,50") : QStringLiteral("7.25"),
                                           amount));
            return amount;
        }
        // The number looks like a date and differs between columns whose names differ in length:
        // DATA in generation 1 gives 20240000 + 100 + 4 = 20240104, DATAOD in generation 2 gives
        // 20240206.
        return qint64(20240000 + generation * 100 + c.name.size());
    }

    // Sets every column of the table that the statement takes; gives the names it took.
    QSet<QString> fill(TwriteStatement& s, const TtableLayout& layout, int generation) const {
        QSet<QString> taken;
        for (const TableColumn& c : layout.columns) {
            const QVariant v = valueFor(c, generation);
            try {
                if (isText(c))
                    s.SetText(c.name, v.toString());
                else if (c.type == engine::ColumnType::Number)
                    s.SetNumber(c.name, v.toDouble());
                else
                    s.SetInt(c.name, v.toLongLong());
                // Reached only when the setter did not throw, so the set holds just the columns
                // that really received a value.
                taken.insert(c.name);
            } catch (const std::logic_error&) {
                // not a column of this statement
            }
        }
        return taken;
    }

    // The stored row, by the key value (and the vehicle for the fuel logs).
    QVariantList storedRow(const Register& r, const QVariant& key) {
        engine::Query q(&dm->DatabaseFirma);
        QString sql = QStringLiteral("SELECT * FROM %1 WHERE %2 = :KEY")
                          .arg(QString::fromLatin1(r.Table), QString::fromLatin1(r.Key));
        // Two vehicles may have an entry on the same day, so the date alone would not identify a
        // fuel log's row.
        if (r.Kind == KeyKind::VehicleAndDate)
            sql += QStringLiteral(" AND IDPOJAZD = %1").arg(vehicle);
        q.setSql(sql);
        q.paramByName(QStringLiteral("KEY")).setValue(key);
        q.open();
        if (q.recordCount() != 1)
            return {};
        QVariantList row;
        for (int i = 0; i < q.fieldCount(); ++i)
            row.append(q.field(i).value());
        return row;
    }

    // Relies on SELECT * giving the columns in the order of the layout, since values and columns
    // are matched by position. The size is checked first, which also catches a row that was not
    // found, as that comes back as an empty list.
    void expectStored(const Register& r, const QVariant& key, const QSet<QString>& columns, int generation) {
        const TtableLayout& layout = TableLayoutOf(QString::fromLatin1(r.Table));
        const QVariantList row = storedRow(r, key);
        ASSERT_EQ(row.size(), layout.columns.size()) << r.Table;
        for (qsizetype i = 0; i < layout.columns.size(); ++i) {
            const TableColumn& c = layout.columns[i];
            // Columns the statement did not take, such as a key filled by the table, have no
            // expected value.
            if (!columns.contains(c.name))
                continue;
            const QVariant expected = valueFor(c, generation);
            // Numbers are compared as doubles and the rest as text, so a whole number and its
            // stored value match even if the variants hold different types.
            if (c.type == engine::ColumnType::Number)
                EXPECT_EQ(row[i].toDouble(), expected.toDouble()) << r.Table << " " << c.name.toStdString();
            else
                EXPECT_EQ(row[i].toString(), expected.toString()) << r.Table << " " << c.name.toStdString();
        }
    }

    // Whether the register's list shows the key, with every filter and period open.
    bool listed(const Register& r, const QVariant& key) {
        if (!r.List)
            return !storedRow(r, key).isEmpty();
        // The dictionary window gives the dictionary's list its statement.
        if (qstrcmp(r.List, "DBFSlowniki") == 0)
            dm->OpenDictionary();
        else
            dm->OpenList(QString::fromLatin1(r.List));
        engine::Query& list = dm->Query(QString::fromLatin1(r.List));
        EXPECT_TRUE(list.active()) << r.Table;
        // Keys are compared as text in the key column. For the fuel logs that is the date alone,
        // which is enough because their lists are filtered to the one vehicle.
        const int c = list.fieldByName(QString::fromLatin1(r.Key)).index();
        for (int row = 0; row < list.recordCount(); ++row)
            if (list.value(row, c).toString() == key.toString())
                return true;
        return false;
    }

    // Has to be set before values are made or fuel logs are looked up; it stays 0 in tests that
    // add no vehicle.
    qint64 vehicle = 0;
};

// Takes every register through insert, update and delete, checking table and list after each step.
// The row made by the insert is the one updated and then deleted, so the key is carried along and
// replaced when the update changes it.
TEST_F(RegisterRoundTrip, InsertListUpdateDeleteInEveryRegister) {
    vehicle = addVehicle(QStringLiteral("WA 1234"));
    openAllPeriods();
    // The three fuel logs are narrowed to the test's vehicle, because listed() compares nothing
    // but the date there.
    for (TqueryParam* p :
         {&dm->Param(QStringLiteral("FuelLogParam")), &dm->Param(QStringLiteral("FuelLogKmParam")),
          &dm->Param(QStringLiteral("FuelLogMthParam"))})
        p->VehicleFilter = QStringLiteral("AND IDPOJAZD = %1").arg(vehicle);
    // OpenDictionary() builds its list from these parts. The condition 1 = 1 lets entries of any
    // dictionary through, which is needed because the code the test writes belongs to no real
    // dictionary.
    dm->DictionarySql = {QStringLiteral("KOD, OPIS, UZUP1, UZUP2"), QStringLiteral("slowniki.DB"),
                         QStringLiteral("1 = 1"), QStringLiteral("KOD")};

    for (const Register& r : Registers) {
        SCOPED_TRACE(r.Table);
        const TtableLayout& layout = TableLayoutOf(QString::fromLatin1(r.Table));
        // The result is dereferenced without a check, so a Key that is not in the layout would
        // break the test here.
        const TableColumn& keyColumn =
            *std::find_if(layout.columns.begin(), layout.columns.end(),
                          [&](const TableColumn& c) { return c.name == QLatin1String(r.Key); });
        TwriteStatement& insert = dm->Statement(QString::fromLatin1(r.Insert));
        TwriteStatement& update = dm->Statement(QString::fromLatin1(r.Update));
        TwriteStatement& remove = dm->Statement(QString::fromLatin1(r.Delete));

        const QSet<QString> inserted = fill(insert, layout, 1);
        ASSERT_NO_THROW(insert.Run());
        // lastInsertKey() has a meaning only after the insert has run. A typed key is worked out
        // again instead: DATAOD of stawki.DB was written as 20240106.
        const QVariant key =
            r.Kind == KeyKind::Auto ? QVariant(insert.lastInsertKey()) : valueFor(keyColumn, 1);
        // Every column is written but the key the table fills and the columns the program never writes.
        QSet<QString> unwritten;
        for (const TableColumn& c : layout.columns)
            if (!inserted.contains(c.name))
                unwritten.insert(c.name);
        if (r.Kind == KeyKind::Auto)
            unwritten.remove(QString::fromLatin1(r.Key));
        // SkipEmptyParts turns the empty string into no names at all instead of one empty name.
        for (const QString& c : QString::fromLatin1(r.NotWritten).split(QLatin1Char(','), Qt::SkipEmptyParts))
            unwritten.remove(c);
        // The message lists the columns that no setter accepted, for instance one added to the
        // layout but not to the insert statement.
        EXPECT_TRUE(unwritten.isEmpty())
            << QStringList(unwritten.values()).join(QLatin1Char(',')).toStdString();
        expectStored(r, key, inserted, 1);
        EXPECT_TRUE(listed(r, key));

        // The update finds the row by its old key, also where the key itself changes.
        const QSet<QString> updated = fill(update, layout, 2);
        // Key values are set apart from column values, so the same column can be searched by its
        // old value and given a new one in a single statement.
        if (r.Kind == KeyKind::VehicleAndDate) {
            update.SetKeyInt(QStringLiteral("IDPOJAZD"), vehicle);
            update.SetKeyInt(QStringLiteral("DATA"), key.toLongLong());
        } else if (isText(keyColumn)) {
            update.SetKeyText(keyColumn.name, key.toString());
        } else {
            update.SetKeyInt(keyColumn.name, key.toLongLong());
        }
        ASSERT_NO_THROW(update.Run());
        // If the update takes the key column, the row now stands under the value of generation 2:
        // a fuel log moves from 20240104 to 20240204. Otherwise the key is unchanged.
        const QVariant newKey = updated.contains(keyColumn.name) ? valueFor(keyColumn, 2) : key;
        expectStored(r, newKey, updated, 2);
        // The row must have moved, not been copied, so nothing may be left under the old key.
        if (newKey != key) {
            EXPECT_TRUE(storedRow(r, key).isEmpty());
        }
        EXPECT_TRUE(listed(r, newKey));

        // Only the vehicle is set here. The date is a whole number and follows in the last branch
        // below, as with any other numeric key.
        if (r.Kind == KeyKind::VehicleAndDate)
            remove.SetKeyInt(QStringLiteral("IDPOJAZD"), vehicle);
        if (isText(keyColumn))
            remove.SetKeyText(keyColumn.name, newKey.toString());
        else
            remove.SetKeyInt(keyColumn.name, newKey.toLongLong());
        ASSERT_NO_THROW(remove.Run());
        EXPECT_TRUE(storedRow(r, newKey).isEmpty());
        EXPECT_FALSE(listed(r, newKey));
    }
}

// Uses one insert statement throughout, since the checks build on its state: refused values first,
// then a run with a gap, a complete run and a run with nothing set.
TEST_F(DataBaseTest, StatementRefusesMissingOrMistypedValuesAndForgetsValuesAfterRunning) {
    TwriteStatement& s = dm->Statement(QStringLiteral("DBFInsertCenyPaliw"));
    // BRUTTO is a number, so text is refused outright whatever it contains and never gets as far
    // as the SQL.
    EXPECT_THROW(s.SetText(QStringLiteral("BRUTTO"), QStringLiteral("5.19; DROP TABLE koszty")),
                 std::logic_error);
    EXPECT_THROW(s.SetInt(QStringLiteral("NOSUCH"), 1), std::logic_error);
    // The column and the type are right and only the value is unusable, hence a different
    // exception.
    EXPECT_THROW(s.SetNumber(QStringLiteral("BRUTTO"), std::nan("")), std::invalid_argument);
    s.SetInt(QStringLiteral("DATA"), 20240105);
    s.SetInt(QStringLiteral("RODZAJPALIWA"), 1);
    s.SetNumber(QStringLiteral("BRUTTO"), 6.49);
    EXPECT_THROW(s.Run(), std::logic_error); // MIEJSCE is missing
    // An empty text counts as a given value, unlike one that was never set. The refused run kept
    // the three earlier values, so this one completes the row.
    s.SetText(QStringLiteral("MIEJSCE"), QString());
    s.Run();
    // Exactly one row shows that the refused run wrote nothing.
    EXPECT_EQ(column(QStringLiteral("SELECT BRUTTO FROM cenypaliw.DB")), QStringList{QStringLiteral("6.49")});
    // The next row must be given all of its values again.
    EXPECT_THROW(s.Run(), std::logic_error);
    for (int i = 0; i < s.paramCount(); ++i)
        EXPECT_TRUE(s.param(i).isNull()) << i;
}

// The statement's text is the same for every row, so it stays prepared: each run must still write its
// own values with their own SQL types, also after the files were detached under it.
TEST_F(DataBaseTest, AStatementRunRowAfterRowWritesEachRowsValuesWithTheirTypes) {
    // One cost to write. Gross goes into every number column and Date into the whole-number
    // columns, apart from the key and the references that are cleared.
    struct Row {
        qint64 Date;
        double Gross; // an integral amount stays a real
        const char* Name;
        bool Cleared; // the optional references left NULL
    };
    // The amounts cover a whole number, a fraction binary cannot hold exactly, a very large value
    // and a negative one. Cleared alternates, so a NULL or a value carried over from the previous
    // run would show in the next row.
    const Row rows[] = {
        {20260101, 100.0, "Olej silnikowy", false},
        {20260102, 12.5, "Źdźbło żółtej łąki", true},
        {20260103, 0.1, "", false},
        {20260104, 1e15, "'; DROP TABLE koszty; --", true},
        {20260105, -7.25, "Łożysko \"ŚĆ\"", false},
    };
    TwriteStatement& s = dm->Statement(QStringLiteral("DBFInsertKoszty"));
    const TtableLayout& layout = TableLayoutOf(QStringLiteral("koszty.DB"));
    QList<qint64> keys;
    for (const Row& r : rows) {
        for (const TableColumn& c : layout.columns) {
            const bool text = c.type == engine::ColumnType::Text;
            // The table fills this key itself; it is read back after the run.
            if (c.name == QLatin1String("IDKOSZT"))
                continue;
            if (c.name == QLatin1String("NAZWATOWAR"))
                s.SetText(c.name, QString::fromUtf8(r.Name));
            else if (text)
                s.SetText(c.name, c.name.left(1));
            else if (r.Cleared && (c.name == QLatin1String("CK") || c.name == QLatin1String("IDDROGOWA")))
                s.SetNull(c.name);
            else if (c.type == engine::ColumnType::Number)
                s.SetNumber(c.name, r.Gross);
            else
                s.SetInt(c.name, r.Date);
        }
        s.Run();
        keys << s.lastInsertKey();
        // The files are released between the second and the third row, so the same statement
        // object has to work both before and after they are detached.
        if (keys.size() == 2)
            dm->DatabaseFirma.releaseFiles();
    }
    // A set drops duplicates, so equal sizes mean that each run made a row with a key of its own.
    EXPECT_EQ(QSet<qint64>(keys.begin(), keys.end()).size(), keys.size());

    engine::Query q(&dm->DatabaseFirma);
    // typeof gives the type SQLite really stored. An amount of 100.0 bound as a whole number could
    // have the right value and still show the wrong type.
    q.setSql(
        QStringLiteral("SELECT IDKOSZT, DATA || ' ' || typeof(DATA), WARTBRUTTO, typeof(WARTBRUTTO), "
                       "NAZWATOWAR, typeof(IDDROGOWA) || ' ' || typeof(CK) FROM koszty.DB ORDER BY IDKOSZT"));
    q.open();
    // The loop below reads one record for each entry of rows, so a different count has to end the
    // test here.
    ASSERT_EQ(q.recordCount(), int(std::size(rows)));
    for (const Row& r : rows) {
        // The record number counts from 0 and serves as the index into keys; the check of the
        // first field confirms that table order and insert order agree.
        const int i = q.recNo();
        EXPECT_EQ(q.field(0).asInteger(), keys[i]);
        EXPECT_EQ(q.field(1).asString(), QStringLiteral("%1 integer").arg(r.Date));
        EXPECT_EQ(q.field(2).asFloat(), r.Gross);
        EXPECT_EQ(q.field(3).asString(), QStringLiteral("real"));
        EXPECT_EQ(q.field(4).asString(), QString::fromUtf8(r.Name));
        EXPECT_EQ(q.field(5).asString(),
                  r.Cleared ? QStringLiteral("null null") : QStringLiteral("integer integer"));
        q.next();
    }
}

// Runs the statements that stand outside the registers: company data, user rights and the emptying
// of a dictionary.
TEST_F(DataBaseTest, CompanyDataUsersAndRights) {
    // The update can only change an existing row, so row 1 is added if the company data starts
    // without it.
    if (column(QStringLiteral("SELECT IDFIRMA FROM firma.DB WHERE IDFIRMA = 1")).isEmpty())
        exec(QStringLiteral("INSERT INTO firma.DB (IDFIRMA, NAZWA) VALUES (1, 'x')"));
    const TtableLayout& firma = TableLayoutOf(QStringLiteral("firma.DB"));
    // The statement is fetched anew for each column and must be the same object every time, as the
    // values pile up in it until the run. The texts hold both kinds of quote mark.
    for (const TableColumn& c : firma.columns)
        if (c.type == engine::ColumnType::Text)
            dm->Statement(QStringLiteral("DBFUpdateFirma"))
                .SetText(c.name, c.name + QStringLiteral(" \"S.A.\" 'x'"));
    dm->Statement(QStringLiteral("DBFUpdateFirma")).SetKeyInt(QStringLiteral("IDFIRMA"), 1);
    dm->Statement(QStringLiteral("DBFUpdateFirma")).Run();
    EXPECT_EQ(column(QStringLiteral("SELECT NAZWA FROM firma.DB WHERE IDFIRMA = 1")),
              QStringList{QStringLiteral("NAZWA \"S.A.\" 'x'")});
    dm->emptyFirma.Run();
    // One empty result means that the row is still there and just its texts are gone; a deleted
    // row would give an empty list.
    EXPECT_EQ(column(QStringLiteral("SELECT NAZWA || INNE || ULICA FROM firma.DB")), QStringList{QString()});

    TwriteStatement& grant = dm->DBFInsertRights;
    // Both values are set in each round because a run forgets them.
    for (const char* right : {"17", "18", "19"}) {
        grant.SetText(QStringLiteral("NAZWA"), QStringLiteral("JAN"));
        grant.SetText(QStringLiteral("UPR"), QString::fromLatin1(right));
        grant.Run();
    }
    // The delete takes the name and the right together, so JAN's 17 and 19 stay.
    dm->DBFDeleteRights.SetKeyText(QStringLiteral("NAZWA"), QStringLiteral("JAN"));
    dm->DBFDeleteRights.SetKeyText(QStringLiteral("UPR"), QStringLiteral("18"));
    dm->DBFDeleteRights.Run();
    EXPECT_EQ(column(QStringLiteral("SELECT UPR FROM uprawnienia.DB WHERE NAZWA = 'JAN' ORDER BY UPR")),
              (QStringList{QStringLiteral("17"), QStringLiteral("19")}));
    dm->DBFDeleteAllRights.SetKeyText(QStringLiteral("NAZWA"), QStringLiteral("JAN"));
    dm->DBFDeleteAllRights.Run();
    EXPECT_TRUE(column(QStringLiteral("SELECT UPR FROM uprawnienia.DB WHERE NAZWA = 'JAN'")).isEmpty());

    // Both counts are taken before the delete, as the expected remainder is worked out from them.
    const int entries = int(column(QStringLiteral("SELECT KOD FROM slowniki.DB")).size());
    const int vatRates =
        int(column(QStringLiteral("SELECT KOD FROM slowniki.DB WHERE IDSLOWNIK = 'STVAT'")).size());
    // With no VAT rates to delete, the comparison at the end would hold even if the statement did
    // nothing.
    ASSERT_GT(vatRates, 0);
    dm->emptySlownik.SetKeyText(QStringLiteral("IDSLOWNIK"), QStringLiteral("STVAT"));
    dm->emptySlownik.Run();
    EXPECT_EQ(column(QStringLiteral("SELECT KOD FROM slowniki.DB")).size(), entries - vatRates);
}

// A company table that the engine finds damaged is told in Polish, naming the file and what to do, and takes
// no write once it has been found so. With the key counter's page zeroed the list still reads, a new cost
// finds the damage and a cost changed right after would be written but for it; a file that is not whole
// pages is damaged as soon as it is attached.
TEST_F(RegisterRoundTrip, ADamagedCompanyTableIsToldInPolishAndTakesNoWrite) {
    // The costs written below are dated 2026 and have to fall within the list's period.
    openAllPeriods();
    const QString costs = company + QStringLiteral("/koszty.DB");
    exec(QStringLiteral(
        "WITH RECURSIVE n(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM n WHERE x < 300) "
        "INSERT INTO koszty (IDPOJAZD, DATA, RODZWYD, NAZWATOWAR) SELECT 1, 20260101 + x % 28, "
        "'Paliwo', hex(randomblob(30)) FROM n"));
    // The connection is closed before the bytes are read, so the copy is the complete file and
    // nothing holds it when it is replaced.
    dm->DatabaseFirma.close();
    const QByteArray good = fileBytes(costs);
    QByteArray pageZeroed = good;
    // Pages count from 1, so with pages of 1024 bytes page 3 starts at 2 * 1024.
    pageZeroed.replace(2 * 1024, 1024, QByteArray(1024, '\0'));
    const QString told =
        QStringLiteral("Plik bazy danych %1 jest uszkodzony. Przywróć plik z kopii zapasowej "
                       "bazy danych.")
            .arg(QDir::toNativeSeparators(QFileInfo(costs).canonicalFilePath()));
    const struct {
        const char* what;
        QByteArray contents;
        // True if opening the list already has to report the damage, which adds one box to the
        // expected number.
        bool listTells;
    } cases[] = {{"page 3 zeroed", pageZeroed, false}, {"one byte short", good.chopped(1), true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The file is swapped while the connection is closed, so the next use attaches it anew and
        // meets the damaged contents.
        dm->DatabaseFirma.close();
        putBytes(costs, c.contents);
        QStringList boxes;
        // Has to be called before each step that shows a box. It notes the text and closes the
        // dialog, so that the step can return.
        const auto expectBox = [&] {
            host.expectDialog(QStringLiteral("infoForm"), [&](QDialog& d) {
                boxes << infoForm->napis1->text();
                d.close();
            });
        };
        if (c.listTells)
            expectBox();
        dm->OpenList(QStringLiteral("DBFKoszty"));
        // The order matters: the insert comes upon the damage, and the update after it has to be
        // refused because of that finding.
        for (const char* statement : {"DBFInsertKoszty", "DBFUpdateKoszty"}) {
            SCOPED_TRACE(statement);
            TwriteStatement& s = dm->Statement(QString::fromLatin1(statement));
            fill(s, TableLayoutOf(QStringLiteral("koszty.DB")), 1);
            // The insert has no key to search by. The update aims at the cost with key 1.
            if (qstrcmp(statement, "DBFUpdateKoszty") == 0)
                s.SetKeyInt(QStringLiteral("IDKOSZT"), 1);
            expectBox();
            try {
                s.Run();
                ADD_FAILURE() << "written";
            } catch (const engine::EngineError& e) {
                // The statement itself only throws; the message reaches the user through this
                // call, which opens the box expected above.
                ShowDatabaseError(e, true, 7);
            }
        }
        EXPECT_EQ(fileBytes(costs), c.contents);
        // One box for each of the two statements and one more if the list reports too, all with
        // the same text.
        EXPECT_EQ(boxes, QStringList(c.listTells ? 3 : 2, told));
    }
}

// A cost journal that is no regular file: the cost list and a new cost are told in one Polish message each,
// naming the journal, at once; the table takes no write, the other tables stay as they were and nothing
// outside the folder is created or changed.
TEST_F(RegisterRoundTrip, ACostJournalThatIsNoRegularFileIsToldInPolishAndNothingIsWrittenThroughIt) {
    openAllPeriods();
    const OutsideFolder outside;
    const QString costs = company + QStringLiteral("/koszty.DB");
    const QString journal = costs + QStringLiteral("-journal");
    const QString repairs = company + QStringLiteral("/naprawy.DB");
    // Closed before the contents are read, so the bytes compared later were not taken from a file
    // in use.
    dm->DatabaseFirma.close();
    const QByteArray costsBefore = fileBytes(costs), repairsBefore = fileBytes(repairs);
    const QString told =
        QStringLiteral("Plik %1 nie jest zwykłym plikiem dziennika bazy danych. Tabela nie została "
                       "zmieniona. Usuń ten plik z folderu bazy danych, gdy nikt nie pracuje z "
                       "danymi.")
            .arg(QDir::toNativeSeparators(journal));
    // The kinds are given naprawy.DB and the outside folder, which is why both are compared again
    // after each round.
    for (const PlantedKind& kind : notRegularKinds(QStringLiteral("naprawy.DB"), outside)) {
        SCOPED_TRACE(kind.what);
        // Planted while the database is closed, so the journal's place is already taken when the
        // cost table is next used.
        kind.plant(journal);
        QStringList boxes;
        const auto expectBox = [&] {
            host.expectDialog(QStringLiteral("infoForm"), [&](QDialog& d) {
                boxes << infoForm->napis1->text();
                d.close();
            });
        };
        // Opening a FIFO can wait until its other end is opened, hence a feeder for both folders
        // that lives through the round, and the time limits below.
        const FifoFeeder feeder({company, outside.folder()});
        QElapsedTimer took;
        took.start();
        expectBox();
        dm->OpenList(QStringLiteral("DBFKoszty"));
        // restart() gives the time so far and starts again from zero, so the save is timed on its
        // own.
        EXPECT_LT(took.restart(), PlantedBound.count()) << "the list";
        TwriteStatement& insert = dm->Statement(QStringLiteral("DBFInsertKoszty"));
        fill(insert, TableLayoutOf(QStringLiteral("koszty.DB")), 1);
        expectBox();
        try {
            insert.Run();
            ADD_FAILURE() << "written";
        } catch (const engine::EngineError& e) {
            ShowDatabaseError(e, true, 7);
        }
        EXPECT_LT(took.elapsed(), PlantedBound.count()) << "the save";
        // One box for the list and one for the save, each naming the journal.
        EXPECT_EQ(boxes, QStringList(2, told));
        // Closed first, so that anything written on closing would show in the comparisons too.
        dm->DatabaseFirma.close();
        EXPECT_EQ(fileBytes(costs), costsBefore);
        EXPECT_EQ(fileBytes(repairs), repairsBefore);
        EXPECT_EQ(outside.snapshot(), outside.before);
        // The program must not delete or replace the foreign entry. The test removes it afterwards
        // to make room for the next kind.
        EXPECT_TRUE(planted(journal));
        removePlanted(journal);
    }
}

// A cost journal the program may neither read nor write (here one no write began, left read-only): a new cost
// is told in one Polish message naming the journal, and the table takes no write.
TEST_F(RegisterRoundTrip, ACostJournalThatCannotBeWrittenIsToldInPolishNamingIt) {
    openAllPeriods();
    const QString costs = company + QStringLiteral("/koszty.DB");
    const QString journal = costs + QStringLiteral("-journal");
    dm->DatabaseFirma.close();
    const QByteArray costsBefore = fileBytes(costs);
    // Written while the database is closed. It is all zeros, so it holds no header of a begun
    // write and nothing to roll back.
    putBytes(journal, QByteArray(4096, '\0'));
    // Mode 0444 leaves the right to read and takes away the right to write. If it cannot be set,
    // the rest would test nothing, so the test stops.
    ASSERT_EQ(::chmod(QFile::encodeName(journal).constData(), 0444), 0);
    QStringList boxes;
    // Exactly one dialog is announced, before the write that leads to it.
    host.expectDialog(QStringLiteral("infoForm"), [&](QDialog& d) {
        boxes << infoForm->napis1->text();
        d.close();
    });
    {
        // A superuser is not bound by file modes, so the write is tried while this object lives.
        // The braces end its life before the files are compared and cleaned up.
        const NoOverride asAnyUser;
        TwriteStatement& insert = dm->Statement(QStringLiteral("DBFInsertKoszty"));
        fill(insert, TableLayoutOf(QStringLiteral("koszty.DB")), 1);
        try {
            insert.Run();
            ADD_FAILURE() << "written";
        } catch (const engine::EngineError& e) {
            // Shown inside the same scope, so the message is made under the conditions the write
            // met.
            ShowDatabaseError(e, true, 7);
        }
    }
    EXPECT_EQ(boxes,
              QStringList{QStringLiteral("Nie można odczytać ani zapisać pliku dziennika bazy danych %1. "
                                         "Tabela nie została zmieniona. Przywróć prawo odczytu i zapisu "
                                         "tego pliku i spróbuj ponownie.")
                              .arg(QDir::toNativeSeparators(journal))});
    // The bytes are compared after closing, when the connection can no longer write to the table.
    dm->DatabaseFirma.close();
    EXPECT_EQ(fileBytes(costs), costsBefore);
    // The read-only mode does not prevent this, because on POSIX systems removing a file depends
    // on the rights to its folder.
    QFile::remove(journal);
}
