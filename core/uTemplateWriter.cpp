/*
 * Creates keyed table files in one folder and fills them with the rows a new company starts with.
 * The writer keeps one engine session and one database over the folder: createTable makes the
 * files with the session's password and the shared salt, and insertRows fills them through that
 * database, so a table has to be created before rows go in. The free functions build on these two
 * calls, from the dictionaries and the ADMIN account to a whole company. Upgrade markers are a
 * separate step that needs no writer.
 */
#include "core/uTemplateWriter.h"

#include "core/uPasswordDigest.h"
#include "core/uStandardDictionaries.h"
#include "platform/engine/Database.h"
#include "platform/engine/Query.h"
#include "platform/engine/Session.h"
#include "platform/engine/TableFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <stdexcept>

// The password goes to the session before it opens, and createTable later reads it back as the
// session's first one. The folder itself is made by createTable, not here.
TemplateWriter::TemplateWriter(QString folder, const QString& password)
    : folder_(std::move(folder)), salt_(engine::tablefile::newSalt()),
      session_(std::make_unique<engine::Session>(QStringLiteral("TemplateWriter"))) {
    session_->addPassword(password);
    session_->open();
    db_ = std::make_unique<engine::Database>(*session_);
    db_->setParams({QStringLiteral("PATH=") + folder_});
}

// The database was built on the session, so it closes first.
TemplateWriter::~TemplateWriter() {
    db_->close();
    session_->close();
}

void TemplateWriter::createTable(const QString& table, LayoutVersion version) {
    createTable(TableLayoutOf(table).fileName, table, version);
}

// Throws before touching the disk when the table has no columns in that layout, as for one that a
// later version introduced.
void TemplateWriter::createTable(const QString& fileName, const QString& layoutOf, LayoutVersion version) {
    const QList<engine::ColumnDef> columns = TableColumns(layoutOf, version);
    if (columns.isEmpty())
        throw std::invalid_argument("table " + layoutOf.toStdString() + " does not exist in that layout");
    QDir().mkpath(folder_);
    const QString password = session_->passwords().first();
    const QString target = folder_ + QLatin1Char('/') + fileName;
    const QString tableFile = TableLayoutOf(layoutOf).fileName;
    if (fileName == tableFile) {
        engine::tablefile::create(target, columns, password, salt_);
        const QStringList indexes = CreateIndexStatements(layoutOf, version);
        // The index statements address the table through its attached base name, so the new file
        // is attached before they run.
        if (!indexes.isEmpty())
            db_->attachTables({engine::tablefile::tableNameOf(fileName)});
        for (const QString& index : indexes)
            db_->exec(index);
        return;
    }
    // A file holds the table named after the file it is created as; made under the table's own name, it
    // still holds that table once copied back to that name.
    QTemporaryDir staging(folder_ + QStringLiteral("/.staging-XXXXXX"));
    const QString staged = staging.path() + QLatin1Char('/') + tableFile;
    engine::tablefile::create(staged, columns, password, salt_);
    // The staging folder lies inside the target folder, so this is a rename within one directory
    // tree rather than a copy. An existing target is refused, not replaced.
    if (QFileInfo::exists(target) || !QFile::rename(staged, target))
        throw std::runtime_error("cannot create " + target.toStdString());
}

// Builds one INSERT with numbered places, (:V0,:V1) for two columns, and runs it again for each
// row with new values. The keys come back in row order, so keys[i] belongs to rows[i]. A row of
// the wrong length throws before the commit.
QList<qint64> TemplateWriter::insertRows(const QString& table, const QStringList& columns,
                                         const QList<QVariantList>& rows) {
    QList<qint64> keys;
    if (rows.isEmpty())
        return keys;
    const QString name = engine::tablefile::tableNameOf(table);
    QStringList places;
    for (int i = 0; i < columns.size(); ++i)
        places << QStringLiteral(":V%1").arg(i);
    engine::Query insert(db_.get());
    insert.setSql(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                      .arg(name, columns.join(QLatin1Char(',')), places.join(QLatin1Char(','))));
    engine::Transaction transaction(*db_, {name});
    for (const QVariantList& row : rows) {
        if (row.size() != columns.size())
            throw std::invalid_argument("a row of " + name.toStdString() + " does not match its columns");
        for (int i = 0; i < columns.size(); ++i)
            insert.param(i).setValue(row[i]);
        insert.execSql();
        keys << insert.lastInsertKey();
    }
    transaction.commit();
    return keys;
}

void DictionaryKeys::add(const QString& code, const QString& text, qint64 key) {
    // The newline keeps the two parts apart: without it "AB" with "C" and "A" with "BC" would
    // share a key. Adding the same pair again replaces the earlier number.
    keys_.insert(code + QLatin1Char('\n') + text, key);
}

qint64 DictionaryKeys::key(const QString& code, const QString& text) const {
    const auto found = keys_.constFind(code + QLatin1Char('\n') + text);
    // A plain value() lookup would give 0 for a missing entry, which a caller could store as if it
    // were a real key.
    if (found == keys_.constEnd())
        throw std::out_of_range("no dictionary entry " + code.toStdString() + " " + text.toStdString());
    return *found;
}

DictionaryKeys WriteStandardDictionaries(TemplateWriter& writer, LayoutVersion version) {
    QList<const StandardDictionaryEntry*> entries;
    QList<QVariantList> rows;
    for (const StandardDictionaryEntry& entry : StandardDictionaries()) {
        // Entries newer than the layout are left out of both lists, which keeps entries[i] and
        // rows[i] about the same entry; the key loop below depends on that.
        if (entry.since > version)
            continue;
        entries << &entry;
        rows << QVariantList{entry.kod > 0 ? QVariant(entry.kod) : QVariant(), entry.code, entry.text,
                             entry.extra, QString()};
    }
    const QList<qint64> written =
        writer.insertRows(QStringLiteral("slowniki.DB"),
                          {QStringLiteral("KOD"), QStringLiteral("IDSLOWNIK"), QStringLiteral("OPIS"),
                           QStringLiteral("UZUP1"), QStringLiteral("UZUP2")},
                          rows);
    DictionaryKeys keys;
    for (int i = 0; i < entries.size(); ++i)
        keys.add(entries[i]->code, entries[i]->text, written[i]);
    return keys;
}

void WriteAdminAccount(TemplateWriter& writer, const QString& adminPassword) {
    writer.insertRows(QStringLiteral("userzy.DB"),
                      {QStringLiteral("NAZWA"), QStringLiteral("HASLO"), QStringLiteral("OPIS"),
                       QStringLiteral("SUPERVISOR")},
                      {{QStringLiteral("ADMIN"), makePasswordDigest(adminPassword),
                        QStringLiteral("Administrator systemu"), QStringLiteral("T")}});
}

DictionaryKeys WriteEmptyCompany(TemplateWriter& writer, const QString& adminPassword,
                                 LayoutVersion version) {
    // All tables exist before the first insert, since the dictionaries and the account go into two
    // of them.
    for (const QString& table : CompanyTablesAt(version))
        writer.createTable(table, version);
    DictionaryKeys keys = WriteStandardDictionaries(writer, version);
    WriteAdminAccount(writer, adminPassword);
    return keys;
}

// Takes the column names from the layout, so an older version gets only the texts it had. Each
// name is added together with its value, which keeps the two lists the same length, as insertRows
// demands. Columns of other types are not named in the insert.
CompanyDataRow BlankCompanyDataRow(LayoutVersion version) {
    CompanyDataRow row{{QStringLiteral("IDFIRMA")}, {1}};
    for (const engine::ColumnDef& c : TableColumns(QStringLiteral("firma.DB"), version))
        if (c.type == engine::ColumnType::Text) {
            row.columns << c.name;
            row.values << QString(QLatin1String(""));
        }
    return row;
}

// Writes no upgrade markers. A folder meant to pass as a finished company of that version also
// needs WriteUpgradeMarkers, or the upgrade runs its version steps on it.
void WriteEmptyCompany(const QString& folder, const QString& password, const QString& adminPassword,
                       LayoutVersion version) {
    TemplateWriter writer(folder, password);
    WriteEmptyCompany(writer, adminPassword, version);
    const CompanyDataRow row = BlankCompanyDataRow(version);
    writer.insertRows(QStringLiteral("firma.DB"), row.columns, {row.values});
}

bool WriteUpgradeMarkers(const QString& folder, LayoutVersion version) {
    // Walks the enum by number, so its values must stay consecutive. For V1_0_6, which is 3, it
    // passes 0 to 3, skips Original and Lpg, and creates update1.0.5 and update1.0.6.
    for (int v = int(LayoutVersion::Original); v <= int(version); ++v) {
        const QString marker = UpgradeMarkerOf(LayoutVersion(v));
        if (marker.isEmpty())
            continue;
        QFile file(folder + QLatin1Char('/') + marker);
        // Opening for writing is enough to create the empty file. On a failure the markers already
        // made stay in the folder.
        if (!file.open(QIODevice::WriteOnly))
            return false;
    }
    return true;
}
