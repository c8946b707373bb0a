/*
 * Checks the generated template files themselves: which files exist, which password opens them,
 * which columns they have and the few rows the program relies on. Most tests walk the sample and
 * the empty company in turn and read them in place through FolderReader. Only the blank company
 * list is copied first, into a temporary home, because it has to be read under the name of the
 * ordinary list.
 */
#include "FolderReader.h"
#include "support/TempHome.h"
#include "support/TemplateCompany.h"

#include "core/uTabele.h"
#include "platform/engine/TableFile.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace {

QString templateFile(const QString& relative) {
    return TemplateCompany::templateDir() + QLatin1Char('/') + relative;
}

// Paths are relative to the template folder, ready for templateFile(): the three root tables, then
// each company table once per company.
QStringList allTemplateFiles() {
    QStringList files{CompanyListTable, BlankCompanyListTable, DistanceTable};
    for (const QString& company : {SampleCompanyDir, EmptyCompanyDir})
        for (const QString& table : CompanyTableNames())
            files << company + QLatin1Char('/') + table;
    return files;
}

TEST(GeneratedTemplates, CompanyFoldersHoldExactlyTheCompanyTables) {
    for (const QString& company : {SampleCompanyDir, EmptyCompanyDir}) {
        QStringList found = QDir(templateFile(company)).entryList({QStringLiteral("*.DB")}, QDir::Files);
        QStringList expected = CompanyTableNames();
        // Both lists are sorted because only the set of names matters. A missing table and a
        // surplus one both fail.
        found.sort();
        expected.sort();
        EXPECT_EQ(found, expected) << company.toStdString();
    }
}

TEST(GeneratedTemplates, EveryFileOpensUnderTheTemplatePasswordOnly) {
    const QString password = TemplateCompany::templatePassword();
    for (const QString& file : allTemplateFiles()) {
        EXPECT_TRUE(engine::tablefile::opens(templateFile(file), password)) << file.toStdString();
        // One added character must be refused; without this check an unencrypted file or a check
        // that accepts anything could pass.
        EXPECT_FALSE(engine::tablefile::opens(templateFile(file), password + QLatin1Char('0')))
            << file.toStdString();
    }
}

// A new database re-keys every copied table: one key derivation per folder, not one per file.
TEST(GeneratedTemplates, EachFolderOpensWithOneKeyDerivation) {
    const QString password = TemplateCompany::templatePassword();
    const QStringList root{CompanyListTable, BlankCompanyListTable, DistanceTable};
    // The empty name stands for the template folder itself with its three root tables.
    for (const QString& company : {SampleCompanyDir, EmptyCompanyDir, QString()}) {
        // Starts each folder without remembered keys, so its first file has to derive one. If the
        // counter stood at 5 before, it must be 6 after all tables: a higher number means that a
        // file did not share the key of its folder.
        engine::forgetDerivedKeys();
        const int before = engine::keyDerivationCount();
        for (const QString& table : company.isEmpty() ? root : CompanyTableNames())
            engine::tablefile::verifyOpens(
                templateFile(company.isEmpty() ? table : company + QLatin1Char('/') + table), password);
        EXPECT_EQ(engine::keyDerivationCount() - before, 1) << company.toStdString();
    }
}

// Reports, the yearly statement and the company data command read firma.DB's one row.
TEST(GeneratedTemplates, BothCompaniesHoldTheCompanyDataRow) {
    for (const QString& company : {SampleCompanyDir, EmptyCompanyDir}) {
        FolderReader reader(templateFile(company), TemplateCompany::templatePassword());
        const QList<QVariantList> rows = reader.rows(QStringLiteral("SELECT IDFIRMA FROM firma"));
        // Stops the test here on a wrong count, since the next line indexes the first row.
        ASSERT_EQ(rows.size(), 1) << company.toStdString();
        EXPECT_EQ(rows[0][0].toInt(), 1) << company.toStdString();
    }
}

// The program copies firmyblank.DB to firmy.DB; read so, it is an empty company list.
class BlankCompanyListTest : public TempHomeTest {
protected:
    // Uses EXPECT_TRUE because the ASSERT macros return without a value and cannot stand in a
    // function that returns a reader.
    FolderReader copied() {
        const QString folder = makeDir(QStringLiteral("baza"));
        EXPECT_TRUE(
            QFile::copy(templateFile(BlankCompanyListTable), folder + QLatin1Char('/') + CompanyListTable));
        return FolderReader(folder, TemplateCompany::templatePassword());
    }
};

TEST_F(BlankCompanyListTest, CopiedToTheCompanyListItIsAnEmptyOne) {
    FolderReader list = copied();
    QStringList expected;
    for (const engine::ColumnDef& c : TableColumns(CompanyListTable))
        expected << c.name;
    // Checks the columns besides the count: a list with no rows is still useful only if its layout
    // is that of firmy.DB.
    EXPECT_EQ(list.columns(QStringLiteral("firmy")), expected);
    EXPECT_EQ(list.count(QStringLiteral("firmy")), 0);
}

TEST(GeneratedTemplates, EveryTableHasTheColumnsOfTheCurrentLayout) {
    const QString password = TemplateCompany::templatePassword();
    // Keeps the declared order, so the comparisons below also fail when columns are the same but
    // stand in another order.
    auto namesOf = [](const QString& table) {
        QStringList names;
        for (const engine::ColumnDef& c : TableColumns(table))
            names << c.name;
        return names;
    };
    // The root reader covers the two tables outside the company folders; each company folder needs
    // a reader of its own.
    FolderReader root(TemplateCompany::templateDir(), password);
    EXPECT_EQ(root.columns(QStringLiteral("firmy")), namesOf(CompanyListTable));
    EXPECT_EQ(root.columns(QStringLiteral("odleglosci")), namesOf(DistanceTable));
    for (const QString& company : {SampleCompanyDir, EmptyCompanyDir}) {
        FolderReader reader(templateFile(company), password);
        for (const QString& table : CompanyTableNames())
            EXPECT_EQ(reader.columns(table), namesOf(table))
                << (company + QLatin1Char('/') + table).toStdString();
    }
}

TEST(GeneratedTemplates, CompanyListNamesTheSampleCompany) {
    FolderReader root(TemplateCompany::templateDir(), TemplateCompany::templatePassword());
    const QList<QVariantList> companies = root.rows(QStringLiteral("SELECT NAZWA, DIR FROM firmy"));
    // Exactly one company is expected, and the lines below index it.
    ASSERT_EQ(companies.size(), 1);
    EXPECT_FALSE(companies[0][0].toString().trimmed().isEmpty());
    EXPECT_EQ(companies[0][1].toString(), SampleCompanyDir);
}

// The lookup does not swap the towns, so every pair must be there in both directions with one distance.
TEST(GeneratedTemplates, DistancesRunBothWaysWithTheSameLength) {
    FolderReader root(TemplateCompany::templateDir(), TemplateCompany::templatePassword());
    const QList<QVariantList> rows = root.rows(QStringLiteral("SELECT M1, M2, KM FROM odleglosci"));
    // A lower bound, so that an empty or nearly empty table cannot pass the loops below unnoticed.
    EXPECT_GE(rows.size(), 100);
    QHash<QString, double> km;
    for (const QVariantList& r : rows) {
        // The direction is part of the key: "A>B" and "B>A" are two entries, and a second "A>B" is
        // reported as a duplicate.
        const QString key = r[0].toString() + QLatin1Char('>') + r[1].toString();
        EXPECT_FALSE(km.contains(key)) << "twice: " << key.toStdString();
        EXPECT_GT(r[2].toDouble(), 0.0);
        EXPECT_NE(r[0].toString(), r[1].toString());
        km.insert(key, r[2].toDouble());
    }
    // A second pass, because the way back may stand later in the table than the way out. If "A>B"
    // is 120, "B>A" must be there with exactly 120.
    for (const QVariantList& r : rows) {
        const QString back = r[1].toString() + QLatin1Char('>') + r[0].toString();
        // QHash::value gives 0 for a missing key, so presence is settled before the lengths are
        // compared.
        ASSERT_TRUE(km.contains(back)) << back.toStdString();
        EXPECT_EQ(km.value(back), r[2].toDouble()) << back.toStdString();
    }
}

} // namespace
