#pragma once

// The layout of every table the program keeps: the tables of a company folder and the company list and
// distance table of the database folder. Each table and column knows the layout it came with, so the same
// definition creates the templates, the tables and columns an upgrade adds, and company folders of older
// layouts.

#include "platform/engine/TableFile.h"

#include <QList>
#include <QString>
#include <QStringList>

// The layouts in the order the upgrade steps reach them. Original is the oldest one still met; Lpg is the
// layout with the LPG fuel log, which came before the numbered versions.
enum class LayoutVersion {
    Original,
    Lpg,
    V1_0_5,
    V1_0_6,
    V1_0_7,
    V1_0_8,
    V1_0_9,
    V1_0_10,
    V1_0_11, // texts compare as bytes in the tables; the program sorts them in Polish order itself
    V1_0_12, // indexes on the dates, vehicles and persons the lists and calculations sort and filter by
    V1_0_13, // the same for the fuel logs and the fuel prices
    Current = V1_0_13
};

struct TableColumn {
    QString name;
    engine::ColumnType type;
    int width = 0; // the longest text the editors accept; 0 for columns that are not texts
    LayoutVersion since = LayoutVersion::Original;
};

struct TableIndex {
    QStringList columns;
    LayoutVersion since = LayoutVersion::Original;
};

struct TtableLayout {
    QString fileName; // "koszty.DB"
    LayoutVersion since = LayoutVersion::Original;
    // In the order a table of that layout holds them: older columns first, each upgrade's in its order.
    QList<TableColumn> columns;
    QList<TableIndex> indexes{};
};

inline const QString CompanyListTable = QStringLiteral("firmy.DB");
inline const QString DistanceTable = QStringLiteral("odleglosci.DB");
// The company's user accounts: in every company folder and every archive.
inline const QString UsersTable = QStringLiteral("userzy.DB");

// The templates in the program folder's data/: beside firmy.DB (naming the sample company) and
// odleglosci.DB an empty company list, the sample company's folder and the empty company's folder.
inline const QString BlankCompanyListTable = QStringLiteral("firmyblank.DB");
inline const QString SampleCompanyDir = QStringLiteral("demo");
inline const QString EmptyCompanyDir = QStringLiteral("empty");

// The company tables in their fixed order (archive, restore, packing and deletion go through them so): the
// layouts' order, each new table after the older ones.
const QStringList& CompanyTableNames();

// The layout of a company table or of one of the two tables of the database folder; the file name is
// matched without regard to case, with or without ".DB". Throws std::invalid_argument for an unknown table.
const TtableLayout& TableLayoutOf(const QString& table);

// The columns of a table as a folder of that layout holds them (empty when the table did not exist yet).
QList<engine::ColumnDef> TableColumns(const QString& table, LayoutVersion version = LayoutVersion::Current);
// The indexes of a table as a folder of that layout holds them, each as its columns.
QList<QStringList> TableIndexes(const QString& table, LayoutVersion version = LayoutVersion::Current);
// The statements that create those indexes where a table lacks them, in the file attached under the table's
// base name.
QStringList CreateIndexStatements(const QString& table, LayoutVersion version = LayoutVersion::Current);
// The columns the step to version adds to a table that already existed before it.
QList<TableColumn> ColumnsAddedIn(const QString& table, LayoutVersion version);
bool TableExistsAt(const QString& table, LayoutVersion version);

// The company tables a folder of that layout holds, in the fixed order.
QStringList CompanyTablesAt(LayoutVersion version);
// The layout of a set of company tables, such as an archive's: that of the youngest table among them.
LayoutVersion LayoutOfTables(const QStringList& tables);
// The youngest layout whose columns or indexes a table file of table shows.
LayoutVersion LayoutShownBy(const QString& table, const engine::tablefile::TableSchema& schema);

// The empty marker file that shows a company folder has reached a numbered version ("update1.0.5");
// empty for the layouts without a marker (Original, Lpg).
QString UpgradeMarkerOf(LayoutVersion version);
// The markers of the numbered versions after that layout, oldest first.
QStringList UpgradeMarkersAfter(LayoutVersion version);
// What a swap into a company folder may put in place or remove: its tables and the upgrade markers.
QStringList CompanySwapFiles();
