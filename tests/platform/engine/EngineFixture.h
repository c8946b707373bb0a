/*
 * Gives each engine test its own temporary folder, a session that knows one password and a
 * database whose PATH is that folder. A test first creates its table files with makeTable, then
 * runs SQL on them through exec, or through column for the first field of each row.
 */
#pragma once

#include "platform/engine/Database.h"
#include "platform/engine/Query.h"
#include "platform/engine/Session.h"
#include "platform/engine/TableFile.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

// A folder of real table files and a database over it.
class EngineTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        session.addPassword(password);
        db = std::make_unique<engine::Database>(session, "TEST");
        db->setParams({"PATH=" + dir.path()});
    }
    QString file(const QString& table) const { return dir.path() + "/" + table + ".DB"; }
    // Without pw the file gets the password the session already knows; with another one, queries
    // fail until the test adds it to the session.
    void makeTable(const QString& table, const QList<engine::ColumnDef>& cols, const QString& pw = {}) {
        engine::tablefile::create(file(table), cols, pw.isEmpty() ? password : pw);
    }
    void exec(const QString& sql) {
        engine::Query q(db.get());
        q.setSql(sql);
        q.execSql();
    }
    QStringList column(const QString& sql) {
        engine::Query q(db.get());
        q.setSql(sql);
        q.open();
        QStringList out;
        for (q.first(); !q.eof(); q.next())
            out.append(q.field(0).asString());
        return out;
    }

    // Members are destroyed in reverse order, so db goes before the session and the folder it
    // works on.
    QTemporaryDir dir;
    QString password = "sekret";
    engine::Session session;
    std::unique_ptr<engine::Database> db;
};

inline const QList<engine::ColumnDef> costColumns = {
    {"IDKOSZT", engine::ColumnType::AutoKey},   {"IDPOJAZD", engine::ColumnType::Integer},
    {"DATA", engine::ColumnType::Integer},      {"RODZWYD", engine::ColumnType::Text},
    {"WARTBRUTTO", engine::ColumnType::Number},
};
