#pragma once

#include "core/uTabele.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <memory>

namespace engine {
class Database;
class Session;
} // namespace engine

// Writes new table files into one folder through the engine, every file keyed with one password and one
// salt of the writer's own, so that the folder's key is derived once (when it is opened, and when a new
// database re-keys its copies). The template generator builds data/ with it; tests build company folders
// of older layouts with it.
class TtemplateWriter {
public:
    TtemplateWriter(QString folder, const QString& password);
    ~TtemplateWriter();
    TtemplateWriter(const TtemplateWriter&) = delete;
    TtemplateWriter& operator=(const TtemplateWriter&) = delete;

    QString folder() const { return folder_; }

    // Creates the empty table file with the columns of that layout; the file must not exist yet.
    void createTable(const QString& table, LayoutVersion version = LayoutVersion::Current);
    // Creates fileName holding the table layoutOf (firmyblank.DB holds the table firmy, and becomes a
    // company list once copied to firmy.DB).
    void createTable(const QString& fileName, const QString& layoutOf, LayoutVersion version);

    // Inserts the rows (values in the order of columns) in one transaction; gives the key of each insert.
    QList<qint64> insertRows(const QString& table, const QStringList& columns,
                             const QList<QVariantList>& rows);

private:
    QString folder_;
    QByteArray salt_;
    std::unique_ptr<engine::Session> session_;
    std::unique_ptr<engine::Database> db_;
};

// The keys the standard dictionary entries were written under.
class DictionaryKeys {
public:
    void add(const QString& code, const QString& text, qint64 key);
    // Throws std::out_of_range for an entry that was not written.
    qint64 key(const QString& code, const QString& text) const;

private:
    QHash<QString, qint64> keys_;
};

// Writes the standard dictionaries of that layout into slowniki.DB.
DictionaryKeys WriteStandardDictionaries(TtemplateWriter& writer,
                                         LayoutVersion version = LayoutVersion::Current);

// Writes the account ADMIN (SUPERVISOR "T") with password stored as a digest.
void WriteAdminAccount(TtemplateWriter& writer, const QString& adminPassword);

// The one row of firma.DB a company starts with: IDFIRMA 1 and every text of that layout empty.
struct TcompanyDataRow {
    QStringList columns;
    QVariantList values;
};
TcompanyDataRow BlankCompanyDataRow(LayoutVersion version = LayoutVersion::Current);

// Creates the company tables of that layout in the writer's folder, with the standard dictionaries and ADMIN
// and no other rows (the caller writes firma.DB's row).
DictionaryKeys WriteEmptyCompany(TtemplateWriter& writer, const QString& adminPassword,
                                 LayoutVersion version = LayoutVersion::Current);
// The same into folder (created when missing), keyed with password, with the blank row of firma.DB.
void WriteEmptyCompany(const QString& folder, const QString& password, const QString& adminPassword,
                       LayoutVersion version = LayoutVersion::Current);

// Writes the empty marker files of every numbered version up to version into a company folder, as a
// company created at that version holds them; false when one could not be written.
bool WriteUpgradeMarkers(const QString& folder, LayoutVersion version = LayoutVersion::Current);
