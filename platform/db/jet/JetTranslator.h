#pragma once
#include <QHash>
#include <QString>
#include <QStringList>
#include <QVector>
#include <functional>

namespace db::jet {

// What the front end knows of a value's type at translation time. The
// registered functions that decide per value receive it as a number (its
// place in this list), so the order is part of the translations.
enum class Type { Unknown, Text, Number, Date, Bool, Null, Blob, Money };

// The type of a column from its declared type (ours or another tool's).
Type TypeOfDeclared(const QString &declared);

// What the front end knows of a column.
struct Column
{
    Type type = Type::Unknown;
    bool nocase = false; // texts compare without regard to case already
    int scale = -1;      // Decimal(p,s): s
};
// A column from its declared type and collation.
Column ColumnOfDeclared(const QString &declared, const QString &collation);

using ColumnTypes = QHash<QString, Column>; // lower-case column name
// The columns of a table, or null when there is no such table.
using SchemaLookup = std::function<const ColumnTypes *(const QString &table)>;

// One column of ALTER TABLE ... ADD, in SQLite's words.
struct ColumnAdd
{
    QString name;
    QString definition;     // "name" TYPE [constraints], without the default
    QString defaultSql;     // the default expression, empty for none
    bool constantDefault = true;
    // What the rows already in the table hold: Null, but False for Yes/No
    // ("0"); Jet's default reaches new rows only.
    QString existingRows;
    bool needsRebuild = false; // a counter, primary key or unique column
};

// A translated statement. Most are one SQLite statement; the DDL that
// SQLite cannot do in one statement is handed to the engine as a plan.
struct Statement
{
    enum Kind { Plain, AddColumns, AlterColumn, CreateEmptyTable, AddConstraint, DropConstraint, SelectInto };
    Kind kind = Plain;
    QString sql;     // Plain: the statement; otherwise a readable summary
    QString table;   // the table the DDL changes
    QVector<ColumnAdd> columns;
    bool ddl = false; // changes the schema
    // The translation with its text and number literals left as marks, for
    // statements that differ only in those literals (the scan lookups);
    // empty when a literal's translation depends on its value.
    QString shape;
    // A query's table whose rows can be edited and deleted: the one table
    // of a plain SELECT (no joins, grouping, DISTINCT, TOP or unions).
    QString updatableTable;
    // The constraint of AddConstraint / DropConstraint, the new table of
    // SelectInto (whose sql is the SELECT).
    QString constraintName;
    QString constraintSql;
    ColumnTypes outputs; // SelectInto: what is known of the select list, by name
};

// Marks of literal n in a statement's shape.
inline constexpr char16_t LiteralMarkOpen = 0xFDD0;
inline constexpr char16_t LiteralMarkClose = 0xFDD1;

// A shape with each mark of literal n replaced by what append(out, n) adds.
template <class Append>
QString FillShapeWith(const QString &shape, qsizetype extra, Append append)
{
    QString out;
    out.reserve(shape.size() + extra);
    const qsizetype n = shape.size();
    qsizetype from = 0;
    for (qsizetype i = 0; i < n; ++i) {
        if (shape[i].unicode() != LiteralMarkOpen)
            continue;
        out += QStringView(shape).mid(from, i - from);
        qsizetype j = i + 1;
        int no = 0;
        while (j < n && shape[j].unicode() != LiteralMarkClose)
            no = no * 10 + (shape[j++].unicode() - u'0');
        append(out, no);
        i = j;
        from = j + 1;
    }
    out += QStringView(shape).mid(from);
    return out;
}

// A shape's marks replaced by the literals' SQL, in order.
inline QString FillShape(const QString &shape, const QStringList &literals)
{
    return FillShapeWith(shape, 16, [&](QString &out, int no) { out += literals.value(no); });
}

// Access SQL as the system writes it, in SQLite's SQL with Jet's meaning.
// Raises Exception on a statement it cannot read.
Statement TranslateStatement(const QString &accessSql, const SchemaLookup &schema);

// The constraint that keeps a Text(n) column's values within n characters
// is named by this and the column.
inline const QString TextSizeConstraint = QStringLiteral("jet_size:");

// Name of the placeholder column of a table created without columns.
inline const QString EmptyTableColumn = QStringLiteral("__jet_empty__");

} // namespace db::jet
