#pragma once
#include <QString>

namespace db { class Connection; }

// Item columns added to existing tables: one ALTER statement per field type
// name (字符型, 备注型, 日期型, 布尔型, OLE型, 数字型, 整数型, 货币型) for
// Access ("access" in any case) or SQL Server (any other class), then the
// default written into the rows that hold no value.
namespace metadata {

// Result codes of both operations.
enum ColumnResult {
    ColumnDone = 0,
    ColumnTableMissing = 1,
    ColumnPresence = 2, // adding: present already; filling: missing
    ColumnRefused = 3,
};

// "QX_" + marker, or "QX_" + table + "_" + column without a marker; every
// "(" and ")" made "_".
QString ColumnConstraintName(const QString &marker, const QString &table, const QString &column);

// The ALTER statement; empty for a name outside the eight types.
QString AddColumnSql(const QString &databaseClass, const QString &table, const QString &column,
                     const QString &defaultText, int size, const QString &type, const QString &marker);

// The default as the new column got it, for the fill of the rows that exist:
// numbers that do not convert are 0, Booleans their literal.
QString AddedColumnDefault(const QString &databaseClass, const QString &type, const QString &defaultText);

// The UPDATE statement; empty for a name outside the eight types.
QString FillColumnDefaultSql(const QString &databaseClass, const QString &filter, const QString &value,
                             const QString &type, const QString &column, const QString &table);

int AddColumn(db::Connection *connection, const QString &databaseClass, const QString &defaultText, int size,
              const QString &type, const QString &marker, const QString &column, const QString &table);

int FillColumnDefault(db::Connection *connection, const QString &databaseClass, const QString &filter,
                      const QString &value, const QString &type, const QString &column, const QString &table);

} // namespace metadata
