/*
 * The tests make whole databases in a temporary home with TemplateCompany::make and open the
 * result again under the password it should have. The Database value it returns gives the folder,
 * the company's subfolder and its name, which the checks compare with the tables. One test hands
 * each table file to the sqlcipher shell to show that it can be read outside the program.
 */
#include "FolderReader.h"
#include "support/StockShell.h"
#include "support/TempHome.h"
#include "support/TemplateCompany.h"

#include "core/uTabele.h"
#include "platform/engine/TableFile.h"

#include <QFileInfo>
#include <gtest/gtest.h>

namespace {

class TemplateCompanyTest : public TempHomeTest {};

TEST_F(TemplateCompanyTest, SampleCompanyUnderItsOwnPassword) {
    const TemplateCompany::Database db = TemplateCompany::make(
        home() + QStringLiteral("/baza"), TemplateCompany::Kind::Demo, QStringLiteral("sekret"));
    EXPECT_EQ(db.companyDir, SampleCompanyDir);
    EXPECT_TRUE(db.folder.startsWith(home()));
    // The root folder holds the company list and the distances, the subfolder the company's own
    // tables, so each needs its own reader.
    FolderReader root(db.folder, QStringLiteral("sekret"));
    EXPECT_EQ(root.value(QStringLiteral("SELECT NAZWA FROM firmy WHERE DIR = 'demo'")).toString(),
              db.companyName);
    EXPECT_GT(root.count(QStringLiteral("odleglosci")), 0);
    FolderReader company(db.companyFolder(), QStringLiteral("sekret"));
    EXPECT_GT(company.count(QStringLiteral("koszty")), 0);
    // Reading costs with the new password proves one table only. This loop makes sure that no
    // company table still opens with the template password.
    for (const QString& table : CompanyTableNames())
        EXPECT_FALSE(engine::tablefile::opens(db.companyFolder() + QLatin1Char('/') + table,
                                              TemplateCompany::templatePassword()))
            << table.toStdString();
    // There must be a marker file for each layout from V1_0_5 to the current one. Counting through
    // the integers relies on the enumerators having consecutive values.
    for (int v = int(LayoutVersion::V1_0_5); v <= int(LayoutVersion::Current); ++v)
        EXPECT_TRUE(
            QFileInfo::exists(db.companyFolder() + QLatin1Char('/') + UpgradeMarkerOf(LayoutVersion(v))));
}

// Any SQLite tool can check and query the tables; the program sorts texts in Polish order by itself.
TEST_F(TemplateCompanyTest, TheStockShellChecksAndQueriesEveryTableOfTheSampleDatabase) {
    const TemplateCompany::Database db = TemplateCompany::make(
        home() + QStringLiteral("/baza"), TemplateCompany::Kind::Demo, QStringLiteral("sekret"));
    // The two tables of the root folder are added by hand, because CompanyTableNames covers only
    // those of the company folder.
    QStringList files{db.folder + QLatin1Char('/') + CompanyListTable,
                      db.folder + QLatin1Char('/') + DistanceTable};
    for (const QString& table : CompanyTableNames())
        files << db.companyFolder() + QLatin1Char('/') + table;
    // The skip comes after the database is made, so making it is exercised even on machines
    // without the shell.
    if (!StockShellInstalled())
        GTEST_SKIP() << "the sqlcipher shell is not installed";
    for (const QString& file : std::as_const(files))
        EXPECT_EQ(StockShellCheck(file, QStringLiteral("sekret")).toStdString(), "ok") << file.toStdString();
}

TEST_F(TemplateCompanyTest, EmptyCompanyUnderTheTemplatePassword) {
    // The password is left to its default, and the readers below open the files with the template
    // password.
    const TemplateCompany::Database db =
        TemplateCompany::make(home() + QStringLiteral("/baza"), TemplateCompany::Kind::Empty);
    EXPECT_EQ(db.companyDir, EmptyCompanyDir);
    FolderReader root(db.folder, TemplateCompany::templatePassword());
    // Comparing all rows also proves that no second company is listed. The extra parentheses are
    // needed because the macro would take the comma inside the braces as one between its
    // arguments.
    EXPECT_EQ(root.rows(QStringLiteral("SELECT NAZWA, DIR FROM firmy")),
              (QList<QVariantList>{{db.companyName, db.companyDir}}));
    FolderReader company(db.companyFolder(), TemplateCompany::templatePassword());
    EXPECT_EQ(company.count(QStringLiteral("koszty")), 0);
    EXPECT_EQ(company.count(QStringLiteral("userzy")), 1);
}

} // namespace
