#pragma once
#include <QString>

namespace db { class Connection; }

// Column DDL helper of the component: turns the field type names of item
// definitions into statements for the dialect it is bound to ("A"
// Access/Jet, any other code SQL Server) and runs them on the connection it
// is bound to. Statements that the engine refuses become False; catalogue
// reads raise when there is no usable connection.
class TQX
{
public:
    TQX() = default;

    db::Connection *Sys_ADOConnection = nullptr; // not owned
    QString DialectCode = QStringLiteral("A");
    // Middle part of every SQL Server constraint name (empty: "QX__...").
    QString ConstraintTag;

    QString BoolLiteral(bool value) const; // True/False, or 1/0
    QString TrueLiteral() const;
    QString FalseLiteral() const;
    QString TextDelimiter() const; // " or '
    QString DateDelimiter() const; // # or '
    QString ReplaceText(const QString &source, const QString &oldText, const QString &newText, bool replaceAll) const;

    // Tables and views, the trimmed name without regard to case; False for
    // an empty name.
    bool TableExists(const QString &table) const;
    // "T.C" and "[T].[C]" name column C; trimmed, without regard to case.
    bool ColumnExists(const QString &table, const QString &column) const;

    // Sets the column in the rows that match the condition (all rows when
    // it is blank) to the value in the type's form. Pictures and
    // attachments set their path column. True when the statement ran.
    bool UpdateField(const QString &table, const QString &column, const QString &condition,
                     const QString &value, const QString &type);
    // A new table with its ID column and the four audit columns. False when
    // it exists already or could not be created.
    bool CreateTableWithAudit(const QString &table);
    // A new column of the type with its default, filled into the rows that
    // exist. False when the table is missing, the column exists, the type
    // has no column or the engine refused the statement.
    bool AddTypedColumn(const QString &table, const QString &column, const QString &defaultText, int width,
                        const QString &type);
};
