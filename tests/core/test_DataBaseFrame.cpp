// The data module's frame: the stored database password, table maintenance in temporary sessions, the
// engine configuration and the small class-level helpers.

#include "test_DataBaseFixture.h"

#include "core/uBXCrypt.h"
#include "core/uErrorLog.h"
#include "core/uInstallSettings.h"
#include "platform/engine/Database.h"
#include "platform/engine/EngineError.h"
#include "platform/os/RegistryStore.h"
#include "support/CrashPoint.h"
#include "support/Files.h"

#include <QDirIterator>
#include <QRandomGenerator>
#include <QRegularExpression>

namespace {

const QString Key = QStringLiteral("HKEY_LOCAL_MACHINE\\SOFTWARE\\Brenvalix\\Drovana\\DataBase");

// Reports which of the four password values exist, in the order of the loop and not the
// registry's, so that a test can compare the whole list at once. An empty list means either that
// the key could not be opened or that it holds none of the four.
QStringList storedValues() {
    os::RegistryStore registry;
    QStringList names;
    if (!registry.openKey(Key, false))
        return names;
    for (const char* name : {"param2", "param1s", "param1", "Driver"})
        if (registry.valueExists(QString::fromLatin1(name)))
            names.append(QString::fromLatin1(name));
    return names;
}

} // namespace

TEST_F(DataBaseTest, StoredPasswordOlderFormsAreReadThenStoredProtected) {
    EXPECT_EQ(dm->ReadDbPassword(), QString()); // no key at all
    {
        os::RegistryStore registry;
        ASSERT_TRUE(registry.openKey(Key, true));
        // An unrelated value makes the key exist, so the next read takes the path of a key that
        // opens but holds no password. It must answer with an empty text and store nothing of its
        // own.
        registry.writeString(QStringLiteral("Location"), root);
    }
    EXPECT_EQ(dm->ReadDbPassword(), QString()); // a key without a password
    EXPECT_TRUE(storedValues().isEmpty());

    // A letter outside ASCII, spaces and both kinds of quote must survive each form. The text has
    // 13 characters but 14 bytes in UTF-8, because ł takes two.
    const QString password = QStringLiteral("Hasło 'x' \"y\"");
    const struct {
        const char* Form;
        std::function<void(os::RegistryStore&)> Store;
    } forms[] = {
        {"param1s and param1",
         [&](os::RegistryStore& r) {
             const QByteArray bytes = password.toUtf8();
             // param1s counts bytes, not characters: 14 here. The reader has to cut param1 at that
             // length, or the extra text written after the password would become part of it.
             r.writeInteger(QStringLiteral("param1s"), int(bytes.size()));
             r.writeBinary(QStringLiteral("param1"), bytes + "trailing bytes beyond the length");
         }},
        {"Driver",
         [&](os::RegistryStore& r) {
             // TBXCrypt works in place: Cryptogram holds the plain text before Encrypt and the
             // encrypted text after it. A failing ASSERT_TRUE leaves only this lambda; Driver then
             // stays unwritten and the read below fails as well.
             TBXCrypt crypt;
             crypt.Key = ReadInstallSettings().LegacyRegistryKey;
             crypt.Cryptogram = password;
             ASSERT_TRUE(crypt.Encrypt());
             r.writeString(QStringLiteral("Driver"), crypt.Cryptogram);
         }},
    };
    for (const auto& form : forms) {
        SCOPED_TRACE(form.Form);
        {
            os::RegistryStore registry;
            ASSERT_TRUE(registry.openKey(Key, false));
            // The previous round left the password in param2. Without this delete the read could
            // be answered from there, and the older form just stored would go untested.
            registry.deleteValue(QStringLiteral("param2"));
            form.Store(registry);
        }
        // The first read finds the older form and converts it: the old values are gone and only
        // param2 remains. The second read therefore has nothing but param2 to work from and shows
        // that the converted value still gives the same text.
        EXPECT_EQ(dm->ReadDbPassword(), password);
        EXPECT_EQ(storedValues(), QStringList{QStringLiteral("param2")});
        EXPECT_EQ(dm->ReadDbPassword(), password);
    }

    dm->WriteDbPassword(QStringLiteral("nowe-haslo"));
    EXPECT_EQ(storedValues(), QStringList{QStringLiteral("param2")});
    EXPECT_EQ(dm->ReadDbPassword(), QStringLiteral("nowe-haslo"));
    os::RegistryStore registry;
    EXPECT_FALSE(fileBytes(registry.filePath()).contains("nowe-haslo"));
}

// First shows that the maintenance calls work on a free file, then repeats them while a second
// connection holds it. The row inserted at the start is read again at the end, to show that
// packing, two password changes and two refusals lost no data.
TEST_F(DataBaseTest, TableMaintenanceRefusesAFileHeldByAnotherConnection) {
    const QString table = QStringLiteral("koszty.DB");
    const QString file = company + QLatin1Char('/') + table;
    const qint64 car = addVehicle(QStringLiteral("WA 9"));
    exec(QStringLiteral("INSERT INTO koszty (IDPOJAZD, DATA, RODZWYD) VALUES (%1, 20240101, 'Paliwo')")
             .arg(car));

    EXPECT_TRUE(dm->CanOpenTable(company, table, password));
    EXPECT_FALSE(dm->CanOpenTable(company, table, QStringLiteral("zle")));
    EXPECT_TRUE(errorLog().contains(QStringLiteral("[0000003104]  ")));
    EXPECT_FALSE(dm->CanOpenTable(company, QStringLiteral("nosuch.DB"), password));

    EXPECT_TRUE(dm->PackTable(company, table, password));
    // The new password comes before the old one in the arguments. The table goes to the new
    // password and back again, since everything after this opens it with the fixture's password.
    EXPECT_TRUE(dm->ProtectTable(company, table, QStringLiteral("nowe"), password));
    EXPECT_TRUE(dm->CanOpenTable(company, table, QStringLiteral("nowe")));
    EXPECT_FALSE(dm->CanOpenTable(company, table, password));
    EXPECT_TRUE(dm->ProtectTable(company, table, password, QStringLiteral("nowe")));

    {
        engine::Session session(QStringLiteral("other"));
        session.addPassword(password);
        engine::Database other(session);
        other.setParams({QStringLiteral("PATH=") + company});
        // The transaction holds koszty until the end of the block. Destruction runs in reverse
        // order of declaration, so the transaction ends before its database and the database
        // before its session; keep the three in this order.
        engine::Transaction holding(other, {QStringLiteral("koszty")});
        const QByteArray before = fileBytes(file);

        expectErrorBox();
        EXPECT_FALSE(dm->PackTable(company, table, password));
        EXPECT_TRUE(errorLog().contains(QStringLiteral("[0000000370]  ")));
        expectErrorBox();
        EXPECT_FALSE(dm->ProtectTable(company, table, QStringLiteral("nowe"), password));
        EXPECT_TRUE(errorLog().contains(QStringLiteral("[0000000220]  ")));

        // A refusal must leave the table the same byte for byte. The koszty* pattern below would
        // also catch a half-made copy or a journal left beside it.
        EXPECT_EQ(fileBytes(file), before);
        QStringList leftovers;
        for (QDirIterator it(company, {QStringLiteral("koszty*")}, QDir::Files); it.hasNext();)
            leftovers.append(QFileInfo(it.next()).fileName());
        EXPECT_EQ(leftovers, QStringList{table});
    }
    EXPECT_TRUE(dm->CanOpenTable(company, table, password));
    EXPECT_EQ(column(QStringLiteral("SELECT RODZWYD FROM koszty")), QStringList{QStringLiteral("Paliwo")});
}

// A crash while the company list or a company table was being written leaves a journal beside the file:
// the password check and the next list open roll the change back, and the right password stays right.
TEST_F(DataBaseTest, AJournalLeftByACrashIsRolledBackBeforeTheFileIsJudged) {
    const qint64 car = addVehicle(QStringLiteral("WA 9"));
    exec(QStringLiteral("INSERT INTO koszty (IDPOJAZD, DATA, RODZWYD) VALUES (%1, 20260101, 'Paliwo')")
             .arg(car));
    // Both of the module's connections are closed, so that the writer below works on files the
    // module does not have open and the module later has to open them anew, with the journals in
    // place.
    dm->DatabaseFirma.close();
    dm->DatabaseMain.close();
    // Runs one statement that must fail and leave its journal behind. The crash point is set
    // before the writer opens the table and outlives it; the inner block destroys query, database
    // and session first, and only then does restore() run and the journal get looked for.
    const auto crashWhile = [&](const QString& folder, const QString& table, const QString& sql) {
        const CrashPoint crash(folder + QLatin1Char('/') + table);
        {
            engine::Session session(QStringLiteral("crashing"));
            session.addPassword(password);
            engine::Database writer(session);
            writer.setParams({QStringLiteral("PATH=") + folder});
            engine::Query q(&writer);
            q.setSql(sql);
            EXPECT_THROW(q.execSql(), engine::EngineError);
        }
        crash.restore();
        EXPECT_TRUE(QFileInfo::exists(folder + QLatin1Char('/') + table + QStringLiteral("-journal")));
    };
    crashWhile(root, CompanyListTable, QStringLiteral("UPDATE firmy SET NAZWA = 'Przerwana'"));
    crashWhile(company, QStringLiteral("koszty.DB"), QStringLiteral("DELETE FROM koszty"));

    // ConnectCompany sets the period filters to the current year, so openAllPeriods has to follow
    // it; in the other order the cost of 20260101 could be filtered out and look like a lost row.
    dm->ConnectCompany();
    openAllPeriods();
    dm->OpenList(QStringLiteral("DBFKoszty"));
    EXPECT_EQ(listColumn(dm->Query(QStringLiteral("DBFKoszty")), QStringLiteral("RODZWYD")),
              QStringList{QStringLiteral("Paliwo")});
    EXPECT_TRUE(dm->CanOpenTable(root, CompanyListTable, password));
    EXPECT_FALSE(errorLog().contains(QStringLiteral("[0000003104]")));
    engine::Query names(&dm->DatabaseMain);
    names.setSql(QStringLiteral("SELECT NAZWA FROM firmy"));
    names.open();
    EXPECT_EQ(names.fieldByName(QStringLiteral("NAZWA")).asString(), QStringLiteral("Nowa firma"));
}

// Only a real key failure is a wrong password: a company list that the file shows is broken is named in
// a message, once, and no password is asked again for it.
TEST_F(DataBaseTest, TheOpenTestTellsADamagedCompanyListFromAWrongPassword) {
    using Result = TmyDataBase::TtableTest;
    const QString list = root + QLatin1Char('/') + CompanyListTable;
    const QString shown = QDir::toNativeSeparators(list);
    const QByteArray good = fileBytes(list);
    const auto random = [](int size) {
        QByteArray bytes(size, '\0');
        for (char& b : bytes)
            b = char(QRandomGenerator::global()->generate());
        return bytes;
    };
    const QString restore = QStringLiteral(" Hasło nie zostało sprawdzone. Przywróć plik z kopii zapasowej "
                                           "bazy danych.");
    struct Case {
        const char* what;
        QByteArray contents;
        QString password;
        Result expected;
        QString message; // empty: no message
    };
    const QString damaged = QStringLiteral("Plik bazy danych %1 jest uszkodzony.").arg(shown);
    const auto zeroedPage = [&](int page) {
        QByteArray bytes = good;
        return bytes.replace((page - 1) * 1024, 1024, QByteArray(1024, '\0'));
    };
    // The cases below count on exactly two pages of 1024 bytes: one is cut off, either is zeroed,
    // and good.size() - 700 gives 1348 bytes, which ends inside the second page.
    ASSERT_EQ(good.size(), 2048);
    // A long name spills onto overflow pages, which only a whole check reads.
    {
        engine::Query q(&dm->DatabaseMain);
        q.setSql(QStringLiteral("UPDATE firmy SET NAZWA = :PARAM0"));
        q.paramByName(QStringLiteral("PARAM0")).setAsString(QString(3000, QLatin1Char('n')));
        q.execSql();
        dm->DatabaseMain.close();
    }
    QByteArray overflowZeroed = fileBytes(list);
    // Two pages as before and at least three more for 3000 characters, at no more than 1024 bytes
    // a page, make five. Offset 2 * 1024 is the third page, the first one past the original two.
    ASSERT_GE(overflowZeroed.size(), 5 * 1024);
    overflowZeroed.replace(2 * 1024, 1024, QByteArray(1024, '\0'));
    // For random bytes the length decides: 3000 is no multiple of 1024, so the file is called no
    // table at all, while 4096 is exactly four pages and could be a table under another key. The
    // file cut to 1348 bytes is uneven too, but its first page is whole, so it counts as damaged.
    const std::vector<Case> cases = {
        {"intact, wrong password", good, QStringLiteral("zle"), Result::WrongPassword, {}},
        {"zero length",
         {},
         password,
         Result::Unusable,
         QStringLiteral("Plik bazy danych %1 jest pusty.").arg(shown)},
        {"random bytes", random(3000), password, Result::Unusable,
         QStringLiteral("Plik %1 nie jest plikiem tabeli bazy danych.").arg(shown)},
        // Under a key every page looks like random bytes: whole pages of them cannot be told from a wrong
        // key, unless the password opens the company tables of the database.
        {"random whole pages", random(4096), QStringLiteral("zle"), Result::WrongPassword, {}},
        {"random whole pages, the company's password", random(4096), password, Result::Unusable, damaged},
        {"every page zero", QByteArray(good.size(), '\0'), password, Result::Unusable, damaged},
        {"every page zero, wrong password", QByteArray(good.size(), '\0'), QStringLiteral("zle"),
         Result::Unusable, damaged},
        {"cut to one page", good.left(1024), password, Result::Unusable, damaged},
        {"first page zeroed", zeroedPage(1), password, Result::Unusable, damaged},
        {"second page zeroed", zeroedPage(2), password, Result::Unusable, damaged},
        {"an overflow page zeroed", overflowZeroed, password, Result::Unusable, damaged},
        {"cut short", good.left(good.size() - 700), password, Result::Unusable,
         QStringLiteral("Plik bazy danych %1 jest uszkodzony.").arg(shown)},
        {"another table's file", fileBytes(root + QStringLiteral("/odleglosci.DB")), password,
         Result::Unusable, QStringLiteral("Plik bazy danych %1 zawiera inną tabelę.").arg(shown)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Two calls may give only one message, and DamageShown remembers what was told. It is
        // cleared for each case because all of them use the same path, and a message from an
        // earlier case would silence the next.
        dm->DamageShown.clear();
        putBytes(list, c.contents);
        const qsizetype before = host.messages().size();
        if (!c.message.isEmpty())
            host.expectMessage();
        EXPECT_EQ(dm->TestTable(root, CompanyListTable, c.password), c.expected);
        EXPECT_EQ(dm->TestTable(root, CompanyListTable, c.password), c.expected); // told once
        ASSERT_EQ(host.messages().size(), before + (c.message.isEmpty() ? 0 : 1));
        if (!c.message.isEmpty()) {
            EXPECT_EQ(host.messages().last().text, c.message + restore);
        }
    }
}

TEST_F(DataBaseTest, AnEngineErrorLogsTheFailedStatementButNeverAKey) {
    dm->Param(QStringLiteral("VehicleListParam")).VehicleFilter = QStringLiteral("AND NOSUCHCOLUMN = 1");
    expectErrorBox();
    dm->OpenList(QStringLiteral("DBFpojazdy"));
    EXPECT_FALSE(dm->Query(QStringLiteral("DBFpojazdy")).active());
    const QString listLog = errorLog();
    EXPECT_TRUE(listLog.contains(QRegularExpression(QStringLiteral(
        "\\[0000000041\\]  [^\r]*NOSUCHCOLUMN[^\r]*\r\n    SELECT \\* FROM \\(SELECT A\\.IDPOJAZD"))))
        << listLog.toStdString();
    EXPECT_TRUE(listLog.contains(QStringLiteral("\r\n    AND NOSUCHCOLUMN = 1\r\n")));

    // A company table read with a wrong key: neither the engine's ATTACH nor a key is logged.
    const QString wrong = QStringLiteral("Klucz-9f3e");
    engine::Session session(QStringLiteral("wrongkey"));
    session.addPassword(wrong);
    engine::Database other(session);
    other.setParams({QStringLiteral("PATH=") + company});
    engine::Query query(&other);
    query.setSql(QStringLiteral("SELECT * FROM koszty.DB"));
    try {
        query.open();
        FAIL() << "a wrong key opened the table";
    } catch (const engine::EngineError& e) {
        expectErrorBox();
        ShowDatabaseError(e, true, 5);
    }
    // Cuts off what the first error logged, so only the text added by the wrong key is searched.
    // This relies on the log growing at its end.
    const QString keyLog = errorLog().mid(listLog.size());
    EXPECT_TRUE(keyLog.contains(QStringLiteral("[0000000005]  "))) << keyLog.toStdString();
    for (const QString& secret : {QStringLiteral("ATTACH"), wrong, password})
        EXPECT_FALSE(keyLog.contains(secret, Qt::CaseInsensitive)) << keyLog.toStdString();
}

TEST_F(DataBaseTest, ColumnsLocksAndEngineConfiguration) {
    EXPECT_TRUE(dm->ColumnsExist(QStringLiteral("naprawy.DB"), QStringLiteral("DONE")));
    EXPECT_FALSE(dm->ColumnsExist(QStringLiteral("naprawy.DB"), QStringLiteral("NOSUCH")));
    EXPECT_FALSE(dm->mySQL.active());

    dm->OpenList(QStringLiteral("DBFpojazdy"));
    dm->RefreshRegistrationLookup();
    ASSERT_TRUE(dm->Query(QStringLiteral("DBFpojazdy")).active());
    dm->CloseAllDatasets();
    EXPECT_FALSE(dm->Query(QStringLiteral("DBFpojazdy")).active());
    EXPECT_FALSE(dm->DBFnrrej.active());

    for (const char* lock : {"PDOXUSRS.LCK", "PARADOX.LCK"}) {
        QFile f(root + QLatin1Char('/') + QString::fromLatin1(lock));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    TmyDataBase::DeleteLockFiles(root + QLatin1Char('/'));
    EXPECT_FALSE(QFile::exists(root + QStringLiteral("/PDOXUSRS.LCK")));
    EXPECT_FALSE(QFile::exists(root + QStringLiteral("/PARADOX.LCK")));

    // The entry's name follows the semicolon, after the path of its section. An unknown entry
    // reads as an empty text, which tells it apart from one set to FALSE.
    const QString localShare = QStringLiteral("\\SYSTEM\\INIT\\;LOCAL SHARE");
    EXPECT_EQ(TmyDataBase::GetEngineConfigValue(localShare), QStringLiteral("FALSE"));
    EXPECT_EQ(TmyDataBase::GetEngineConfigValue(QStringLiteral("\\SYSTEM\\INIT\\;NO SUCH ENTRY")), QString());
    TmyDataBase::SetEngineConfigValue(localShare, QStringLiteral("TRUE"));
    EXPECT_EQ(TmyDataBase::GetEngineConfigValue(localShare), QStringLiteral("TRUE"));
    EXPECT_NE(TmyDataBase::EngineVersionText(), QStringLiteral("-1"));
}
