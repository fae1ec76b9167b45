#pragma once
#include <QString>
#include <QStringList>

// The statements of the column DDL helper, by dialect code ("A" Access,
// any other code SQL Server) and constraint tag. They only build text; TQX
// checks the catalogue and runs them.
namespace sql::qx {

bool IsAccessCode(const QString &dialectCode);

// "QX_" + tag + "_" + trimmed table + "_" + column, with every "(" and ")"
// made "_".
QString ConstraintName(const QString &tag, const QString &table, const QString &column);

// The default a column of the type gets: "NULL" is empty text for texts,
// a non-integer 0, a non-number 0.00, date markers their expressions (any
// other date default: none, empty), Booleans their literal; empty for
// pictures and attachments.
QString NormaliseDefault(const QString &dialectCode, const QString &type, const QString &defaultText);

// Creation of the table with its ID column, then the four audit columns.
QStringList CreateTableWithAuditSql(const QString &dialectCode, const QString &tag, const QString &table);

// The ALTER statement of a typed column; empty for a type that has no
// column here.
QString AddTypedColumnSql(const QString &dialectCode, const QString &tag, const QString &table,
                          const QString &column, const QString &defaultText, int width, const QString &type);

// The UPDATE statement of a field; empty when there is none (an empty date,
// a type without column). A date value that reads as a date in the system's
// short date format goes between date delimiters; any other passes as an
// expression (now(), (GetDate())).
QString UpdateFieldSql(const QString &dialectCode, const QString &table, const QString &column,
                       const QString &condition, const QString &value, const QString &type);

// Removes one pair of enclosing square brackets.
QString Unbracket(const QString &name);

} // namespace sql::qx
