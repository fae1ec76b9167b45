#pragma once
#include <QString>
#include <QStringList>
#include <QVector>

// The layout that the structure upgrade brings system tables to: the columns
// it adds, with type, size, default and marker, and the statements that fill
// them. Statements carry the placeholders {TRUE}, {FALSE} and {SQ} for the
// dialect's literals.
namespace metadata::upgrade {

struct NewColumn
{
    QString column;
    QString type;
    int size = 0;                            // 0: the type's own (字符型: 255)
    QString defaultText = QStringLiteral("NULL"); // "NULL": none; empty: an empty text
    QString marker;
};

// Columns added together when the guard column is missing, then the
// statements run in order.
struct GuardedColumns
{
    QString guard;
    QVector<NewColumn> columns;
    QStringList statements;
    // A column the statements copy from. Layouts older than that column
    // have nothing to copy: the new columns keep their defaults.
    QString source = {};
};

// A table created when missing, with its columns added in order.
struct NewTable
{
    QString table;
    QVector<NewColumn> columns;
};

// Step 5: the formula and list columns of [数据表项目].
const QVector<GuardedColumns> &FormulaColumns();
// Steps 18 and 19: columns of [数据表项目] and [数据表信息], against one
// reading of each table's columns.
const QVector<GuardedColumns> &ItemColumns();
const QVector<GuardedColumns> &TableColumns();
// Step 21: the reminder table's columns.
const QVector<GuardedColumns> &ReminderColumns();

// Created when missing: the ID list (step 7), display settings (12), the
// statistics tables (13), sub-tables (16), the export templates on SQL
// Server (20).
const NewTable &IdListTable();
const NewTable &DisplayTable();
const NewTable &StatisticsTable();
const NewTable &StatisticsParamTable();
const NewTable &SubTable();
const NewTable &ExportTemplateTableSqlServer();

// Step 22: the dictionary tables, created with audit columns and typed
// columns of the dialect helper, in this order.
const QVector<NewTable> &DictionaryTables();

// Step 25: the command columns of [数据指令] (SQL指令 … ACCESS指令13) with
// their markers.
const QVector<NewColumn> &CommandColumns();

} // namespace metadata::upgrade
