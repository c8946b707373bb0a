/*
 * Pins which tables and columns each layout version holds. For versions up to LastReleased the
 * expected lists are written out by hand, so an edit of the layout data that would alter a
 * released layout fails here. Later versions are held to general rules instead: tables ordered by
 * age, and step-by-step upgrades ending in the same columns as a new table. The tests share no
 * state and need no database files, since they only query the layout functions.
 */
#include "core/uTabele.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <map>
#include <stdexcept>

namespace {

using V = LayoutVersion;

QStringList namesOf(const QList<TableColumn>& columns) {
    QStringList names;
    for (const TableColumn& c : columns)
        names << c.name;
    return names;
}

// Both overloads drop type and width, so comparisons made through them see just names and their
// order; KeysAndColumnKinds samples the rest.
QStringList namesOf(const QList<engine::ColumnDef>& columns) {
    QStringList names;
    for (const engine::ColumnDef& c : columns)
        names << c.name;
    return names;
}

// Every layout, oldest first.
QList<V> AllVersions() {
    QList<V> versions;
    // Counting through the integer values needs enumerators without gaps, in order of age from
    // Original to Current.
    for (int v = int(V::Original); v <= int(V::Current); ++v)
        versions << V(v);
    return versions;
}

// The layouts company folders out there were made with: what they hold never changes.
constexpr V LastReleased = V::V1_0_13;

// Archive, restore, packing and deletion go through the tables in this order, and the program finds the
// dictionary by its place (TableNames[1]): the tables of the released layouts keep their places, and each
// later table comes after the tables older than it.
TEST(Tabele, CompanyTablesInTheirFixedOrder) {
    const QStringList expected = QStringLiteral("userzy.DB slowniki.DB stawki.DB uprawnienia.DB pojazdy.DB "
                                                "osobowa.DB notatki.DB naprawy.DB kpaliwowe.DB "
                                                "koszty.DB firma.DB dokumenty.DB przejazdy.DB wyposazenie.DB "
                                                "zuzycie.DB zuzycielpg.DB terminy.DB opony.DB "
                                                "rozliczenia.DB zlecenia.DB zuzyciekm.DB zuzyciekmlpg.DB "
                                                "zuzyciemth.DB zuzyciemthlpg.DB przebiegi.DB "
                                                "szkody.DB kartydrogowe.DB cenypaliw.DB magazyn.DB")
                                     .split(QLatin1Char(' '));
    // Compares the first 29 names only, so a later layout may append tables without changing this
    // list, while the next check wants exactly these 29 for the last released layout.
    EXPECT_EQ(CompanyTableNames().mid(0, expected.size()), expected);
    EXPECT_EQ(CompanyTablesAt(LastReleased), expected);
    // Comparing neighbours is enough to prove the whole list sorted by age; tables of the same
    // version may follow each other.
    for (qsizetype i = 1; i < CompanyTableNames().size(); ++i)
        EXPECT_LE(TableLayoutOf(CompanyTableNames()[i - 1]).since,
                  TableLayoutOf(CompanyTableNames()[i]).since)
            << CompanyTableNames()[i].toStdString();
}

// What each released upgrade step adds, as the steps add it: tables copied whole, columns by ALTER TABLE in
// this order.
TEST(Tabele, EachVersionAddsWhatItsUpgradeStepAdds) {
    QStringList rates;
    for (int kind = 5; kind <= 20; ++kind)
        rates << QStringLiteral("RDPOJ%1").arg(kind);
    const std::map<V, QStringList> newTables{
        {V::Lpg, {"zuzycielpg.DB"}},
        {V::V1_0_5, {"terminy.DB", "opony.DB", "rozliczenia.DB", "zlecenia.DB"}},
        {V::V1_0_6,
         {"zuzyciekm.DB", "zuzyciekmlpg.DB", "zuzyciemth.DB", "zuzyciemthlpg.DB", "przebiegi.DB",
          "szkody.DB"}},
        {V::V1_0_7, {"kartydrogowe.DB"}},
        {V::V1_0_8, {"cenypaliw.DB", "magazyn.DB"}},
    };
    // A pair not listed here means that no column is expected. This covers a table's first version
    // too: opony.DB arrives whole at V1_0_5, so nothing counts as added then, and its first added
    // column is LICZTERM at V1_0_6.
    const std::map<std::pair<V, QString>, QStringList> newColumns{
        {{V::V1_0_5, "pojazdy.DB"}, {"STAWKA"}},
        {{V::V1_0_5, "stawki.DB"}, rates},
        {{V::V1_0_6, "pojazdy.DB"}, {"NORMAOD", "NORMADO", "DATATACHO", "LICZPRZEG", "LICZGWAR"}},
        {{V::V1_0_6, "dokumenty.DB"}, {"LICZTERM"}},
        {{V::V1_0_6, "naprawy.DB"}, {"LICZTERM"}},
        {{V::V1_0_6, "opony.DB"}, {"LICZTERM"}},
        {{V::V1_0_6, "terminy.DB"}, {"LICZTERM"}},
        {{V::V1_0_6, "wyposazenie.DB"}, {"LICZTERM"}},
        {{V::V1_0_7, "pojazdy.DB"}, {"LP", "NRFLOTY", "STATUS", "NREWID"}},
        {{V::V1_0_7, "naprawy.DB"}, {"DONE"}},
        {{V::V1_0_7, "koszty.DB"}, {"ISFUEL", "FUEL", "CK", "IDDROGOWA"}},
    };
    for (V v : AllVersions()) {
        // A later layout is checked as every layout is, by UpgradedTableEqualsANewOne.
        if (v > LastReleased)
            break;
        QStringList created;
        for (const QString& table : CompanyTableNames()) {
            // New at v means present at v and absent one version earlier. Original has no earlier
            // version, so the first half of the condition keeps the cast from going below it.
            if (TableExistsAt(table, v) && (v == V::Original || !TableExistsAt(table, V(int(v) - 1))))
                created << table;
            const auto expected = newColumns.find({v, table});
            EXPECT_EQ(namesOf(ColumnsAddedIn(table, v)),
                      expected == newColumns.end() ? QStringList() : expected->second)
                << table.toStdString() << " at " << int(v);
        }
        // At Original every existing table counts as created, so that version is checked by number
        // after the loop.
        if (v != V::Original) {
            const auto expected = newTables.find(v);
            EXPECT_EQ(created, expected == newTables.end() ? QStringList() : expected->second) << int(v);
        }
    }
    // The 29 released tables less the 14 in newTables (1 + 4 + 6 + 1 + 2).
    EXPECT_EQ(CompanyTablesAt(V::Original).size(), 15);
}

// A table brought up to date step by step ends with the columns, in the order, of one created new.
TEST(Tabele, UpgradedTableEqualsANewOne) {
    for (const QString& table : CompanyTableNames()) {
        const V since = TableLayoutOf(table).since;
        QStringList upgraded = namesOf(TableColumns(table, since));
        // Starts one past the first version, whose columns the list already holds. For pojazdy.DB
        // the original columns are followed by STAWKA, then NORMAOD to LICZGWAR, then LP to
        // NREWID.
        for (int v = int(since) + 1; v <= int(V::Current); ++v)
            upgraded << namesOf(ColumnsAddedIn(table, V(v)));
        // Order counts because ALTER TABLE puts a new column last: one inserted mid-layout would
        // sit elsewhere in upgraded files than in new ones.
        EXPECT_EQ(upgraded, namesOf(TableColumns(table))) << table.toStdString();
        if (since != V::Original) {
            // Asking for a version before the table existed gives an empty list, not an exception.
            EXPECT_TRUE(TableColumns(table, V(int(since) - 1)).isEmpty()) << table.toStdString();
        }
    }
}

TEST(Tabele, KeysAndColumnKinds) {
    struct Case {
        const char* table;
        const char* column;
        engine::ColumnType type;
        int width;
    };
    // Text and text keys carry a width; the other kinds have 0.
    const Case cases[] = {
        {"userzy", "NAZWA", engine::ColumnType::TextKey, 20},
        {"stawki", "DATAOD", engine::ColumnType::IntegerKey, 0},
        {"osobowa", "NREW", engine::ColumnType::TextKey, 15},
        {"kpaliwowe", "IDKARTY", engine::ColumnType::TextKey, 30},
        {"koszty", "IDKOSZT", engine::ColumnType::AutoKey, 0},
        {"slowniki", "KOD", engine::ColumnType::AutoKey, 0},
        {"firma", "IDFIRMA", engine::ColumnType::IntegerKey, 0},
        {"koszty", "DATA", engine::ColumnType::Integer, 0},
        {"koszty", "WARTBRUTTO", engine::ColumnType::Number, 0},
        {"koszty", "IDKIEROWCY", engine::ColumnType::Text, 15},
        {"kartydrogowe", "GODZSTART", engine::ColumnType::Integer, 0},
        {"pojazdy", "UWAGI", engine::ColumnType::Text, 254},
        {"notatki", "OPIS", engine::ColumnType::Text, 255},
        {"firmy", "DIR", engine::ColumnType::Text, 50},
    };
    for (const Case& c : cases) {
        const TtableLayout& layout = TableLayoutOf(QLatin1String(c.table));
        const auto found =
            std::find_if(layout.columns.begin(), layout.columns.end(),
                         [&](const TableColumn& col) { return col.name == QLatin1String(c.column); });
        // Must stop the test here, as the next lines dereference found.
        ASSERT_NE(found, layout.columns.end()) << c.table << "." << c.column;
        EXPECT_EQ(found->type, c.type) << c.table << "." << c.column;
        EXPECT_EQ(found->width, c.width) << c.table << "." << c.column;
    }
    // Only the typed keys are keys other than autoincrement ones; the fuel logs and rights have none.
    for (const char* table : {"zuzycie", "zuzyciekmlpg", "uprawnienia", "notatki", "odleglosci"})
        for (const TableColumn& c : TableLayoutOf(QLatin1String(table)).columns)
            EXPECT_TRUE(c.type == engine::ColumnType::Text || c.type == engine::ColumnType::Integer ||
                        c.type == engine::ColumnType::Number)
                << table << "." << c.name.toStdString();
}

TEST(Tabele, TableNamesInAnySpelling) {
    EXPECT_EQ(TableLayoutOf(QStringLiteral("KOSZTY")).fileName, QStringLiteral("koszty.DB"));
    EXPECT_EQ(TableLayoutOf(QStringLiteral("koszty.db")).fileName, QStringLiteral("koszty.DB"));
    EXPECT_EQ(TableLayoutOf(QStringLiteral("Odleglosci.DB")).fileName, DistanceTable);
    // The whole name has to match: neither a longer name nor a path is accepted, and an unknown
    // one throws instead of giving an empty layout.
    EXPECT_THROW(TableLayoutOf(QStringLiteral("kosztyx")), std::invalid_argument);
    EXPECT_THROW(TableLayoutOf(QStringLiteral("../koszty")), std::invalid_argument);
}

TEST(Tabele, MarkersOfTheNumberedVersions) {
    // Versions without a marker give an empty name, which callers must test for first: joined to a
    // folder path it would name the folder itself.
    EXPECT_EQ(UpgradeMarkerOf(V::Original), QString());
    EXPECT_EQ(UpgradeMarkerOf(V::Lpg), QString());
    EXPECT_EQ(UpgradeMarkerOf(V::V1_0_5), QStringLiteral("update1.0.5"));
    // As text this sorts before update1.0.5, so compare versions by enumerator, not by marker
    // name.
    EXPECT_EQ(UpgradeMarkerOf(V::V1_0_10), QStringLiteral("update1.0.10"));
    EXPECT_EQ(UpgradeMarkerOf(V::V1_0_13), QStringLiteral("update1.0.13"));
}

} // namespace
