#pragma once

#include "platform/engine/Database.h"
#include "platform/engine/Session.h"

#include <QList>
#include <QStringList>
#include <QVariant>

// Reads the tables of one folder through the engine, for checks on generated files.
class FolderReader {
public:
    FolderReader(const QString& folder, const QString& password);
    QList<QVariantList> rows(const QString& sql);
    QVariant value(const QString& sql); // first column of the first row; invalid when there is none
    qint64 count(const QString& table, const QString& condition = {});
    QStringList columns(const QString& table);

private:
    engine::Session session_;
    engine::Database db_;
};
