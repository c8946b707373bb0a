/*
 * Writes empty companies in older layouts and checks that each has just what its version had:
 * tables, columns, dictionary rows and upgrade markers. The fixture creates a folder per version
 * in the temporary home, and the tests read it back through FolderReader or by listing its files.
 * A table of expectations drives the largest test, which writes each version's folder once and
 * shares it among all rows for that version.
 */
#include "FolderReader.h"
#include "support/TempHome.h"

#include "core/uTabele.h"
#include "core/uTemplateWriter.h"
#include "platform/engine/TableFile.h"

#include <QDir>
#include <QFileInfo>
#include <gtest/gtest.h>
#include <memory>

namespace {

using V = LayoutVersion;

class OldLayoutTest : public TempHomeTest {
protected:
    const QString password = QStringLiteral("stare-haslo");
    QString writeCompany(V version) {
        // The version number is part of the name, so one test can hold several layouts side by
        // side.
        const QString folder = home() + QStringLiteral("/firma%1").arg(int(version));
        WriteEmptyCompany(folder, password, QStringLiteral("tovri"), version);
        return folder;
    }
};

// Folders as older releases left them: what a later upgrade step adds is not there yet.
TEST_F(OldLayoutTest, LaterTablesAndColumnsAreMissing) {
    // Without a column, present tells whether the file exists. With one, the file must exist in
    // any case and present tells whether it has that column.
    struct Expectation {
        V version;
        const char* table;
        const char* column; // nullptr: the table itself
        bool present;
    };
    // Many rows come in pairs around an upgrade step: zuzycielpg.DB is absent at Original and
    // there at Lpg, and LICZTERM of opony.DB is absent at V1_0_5 and there at V1_0_6. One side
    // alone would not show which step adds it.
    const Expectation expectations[] = {
        {V::Original, "zuzycielpg.DB", nullptr, false}, {V::Original, "stawki.DB", "MOTOROWER", true},
        {V::Original, "stawki.DB", "RDPOJ5", false},    {V::Original, "pojazdy.DB", "UWAGI", true},
        {V::Original, "pojazdy.DB", "STAWKA", false},   {V::Original, "terminy.DB", nullptr, false},
        {V::Lpg, "zuzycielpg.DB", nullptr, true},       {V::Lpg, "terminy.DB", nullptr, false},
        {V::V1_0_5, "pojazdy.DB", "STAWKA", true},      {V::V1_0_5, "pojazdy.DB", "NORMAOD", false},
        {V::V1_0_5, "stawki.DB", "RDPOJ20", true},      {V::V1_0_5, "opony.DB", "LICZTERM", false},
        {V::V1_0_5, "zuzyciekm.DB", nullptr, false},    {V::V1_0_6, "opony.DB", "LICZTERM", true},
        {V::V1_0_6, "szkody.DB", nullptr, true},        {V::V1_0_6, "koszty.DB", "ISFUEL", false},
        {V::V1_0_6, "naprawy.DB", "DONE", false},       {V::V1_0_6, "kartydrogowe.DB", nullptr, false},
        {V::V1_0_7, "koszty.DB", "IDDROGOWA", true},    {V::V1_0_7, "naprawy.DB", "DONE", true},
        {V::V1_0_7, "pojazdy.DB", "NREWID", true},      {V::V1_0_7, "cenypaliw.DB", nullptr, false},
        {V::Current, "magazyn.DB", nullptr, true},
    };
    std::map<V, QString> folders;
    std::map<V, std::unique_ptr<FolderReader>> readers;
    for (const Expectation& e : expectations) {
        // Only the first row of a version writes its folder; later rows find it in the map.
        if (!folders.count(e.version))
            folders[e.version] = writeCompany(e.version);
        const QString folder = folders[e.version];
        const bool exists = QFileInfo::exists(folder + QLatin1Char('/') + QLatin1String(e.table));
        if (!e.column) {
            EXPECT_EQ(exists, e.present) << e.table << " at " << int(e.version);
            continue;
        }
        // Keeps a missing table from being mistaken for a missing column.
        ASSERT_TRUE(exists) << e.table << " at " << int(e.version);
        // A reference to the map's slot, which starts out null, so the reader made below stays
        // there. The three column rows of V1_0_7 thus share one reader.
        std::unique_ptr<FolderReader>& reader = readers[e.version];
        if (!reader)
            reader = std::make_unique<FolderReader>(folder, password);
        EXPECT_EQ(reader->columns(QLatin1String(e.table)).contains(QLatin1String(e.column)), e.present)
            << e.table << "." << e.column << " at " << int(e.version);
    }
    // Each folder holds the tables of its layout and nothing else, every one keyed with the password given.
    for (const auto& [version, folder] : folders) {
        QStringList found = QDir(folder).entryList({QStringLiteral("*.DB")}, QDir::Files);
        // Compares the whole set of files, which also catches tables that no row above mentions.
        QStringList expected = CompanyTablesAt(version);
        found.sort();
        expected.sort();
        EXPECT_EQ(found, expected) << int(version);
        for (const QString& table : found)
            EXPECT_TRUE(engine::tablefile::opens(folder + QLatin1Char('/') + table, password))
                << table.toStdString();
    }
}

// The step to 1.0.5 rewrote the vehicle kinds above 4 and added the payment card, so older dictionaries lack
// them.
TEST_F(OldLayoutTest, DictionariesOfTheirLayout) {
    // Despite the variable's name this is the Lpg layout, the one compared with V1_0_5 below: 4
    // vehicle kinds here, 20 there.
    FolderReader original(writeCompany(V::Lpg), password);
    EXPECT_EQ(original.count(QStringLiteral("slowniki"), QStringLiteral("IDSLOWNIK = 'RDPOJ'")), 4);
    EXPECT_EQ(original.count(QStringLiteral("slowniki"), QStringLiteral("OPIS = 'Karta płatnicza'")), 0);
    // Shows that the payment dictionary is filled, so the count of 0 above means the card is
    // missing and not the whole dictionary.
    EXPECT_GT(original.count(QStringLiteral("slowniki"), QStringLiteral("IDSLOWNIK = 'RDPLA'")), 0);
    EXPECT_EQ(
        original.count(QStringLiteral("userzy"), QStringLiteral("NAZWA = 'ADMIN' AND SUPERVISOR = 'T'")), 1);

    FolderReader current(writeCompany(V::V1_0_5), password);
    EXPECT_EQ(current.count(QStringLiteral("slowniki"), QStringLiteral("IDSLOWNIK = 'RDPOJ'")), 20);
    EXPECT_EQ(current.count(QStringLiteral("slowniki"), QStringLiteral("OPIS = 'Karta płatnicza'")), 1);
}

TEST_F(OldLayoutTest, MarkersOfAllVersionsUpToTheLayout) {
    const QString folder = makeDir(QStringLiteral("markers"));
    // Given a version, the call writes the markers up to and including it and no later ones.
    ASSERT_TRUE(WriteUpgradeMarkers(folder, V::V1_0_7));
    QStringList found = QDir(folder).entryList(QDir::Files);
    found.sort();
    EXPECT_EQ(found, (QStringList{"update1.0.5", "update1.0.6", "update1.0.7"}));
    // Called again on the same folder without a version: the three markers already there do not
    // make it fail, and the total must match the number of all markers after Original.
    ASSERT_TRUE(WriteUpgradeMarkers(folder));
    EXPECT_EQ(QDir(folder).entryList(QDir::Files).size(), UpgradeMarkersAfter(V::Original).size());
    // A folder that does not exist is reported as false.
    EXPECT_FALSE(WriteUpgradeMarkers(folder + QStringLiteral("/missing")));
}

} // namespace
