/*
 * Builds and runs ALTER TABLE ADD and UPDATE statements for item columns, in the Access dialect or
 * the SQL Server dialect, chosen from the database class text. The type text is looked up in the
 * sql field-type table, and only types with an Access item text are handled. AddColumn checks that
 * the table exists and the column does not, executes the add, then fills the missing values of the
 * existing rows with the same default through FillColumnDefault. Ole types get two columns, a path
 * column and a data column, and the path column is the one checked for presence. The int results
 * are the Column* codes.
 */
#include "metadata/ColumnMaintenance.h"
#include "metadata/ColumnTexts.h"
#include "platform/core/Sql.h"
#include "sql/Catalogue.h"
#include "sql/FieldTypes.h"
#include "sql/ValueRules.h"

namespace metadata {

namespace t = column_texts;
using sql::FieldType;

namespace {
bool isAccess(const QString &databaseClass)
{
    // The comparison ignores case; any other class, empty included, takes the SQL Server dialect.
    return databaseClass.toUpper() == QLatin1String("ACCESS");
}

// Access quotes text with " and dates with #; SQL Server quotes both with a single quote.
QChar textQuote(bool access) { return access ? QLatin1Char('"') : QLatin1Char('\''); }
QChar dateQuote(bool access) { return access ? QLatin1Char('#') : QLatin1Char('\''); }

// A default that is written bare: only a number of the type passes.
QString numericDefault(FieldType type, const QString &v)
{
    // NULL and any text that fails the type's number check both become 0, so the bare literal
    // always reads as a number.
    if (v == t::NullText)
        return QStringLiteral("0");
    const bool ok = type == FieldType::Integer ? sql::IsIntegerText(v) : sql::IsNumberText(v);
    return ok ? v : QStringLiteral("0");
}

bool isAccessBooleanDefault(const QString &v)
{
    // Access accepts TRUE/FALSE in any case, as well as 0 and 1, whereas isSqlServerTrue matches
    // only upper-case "TRUE" or "1" and treats everything else as false.
    const QString u = v.toUpper();
    return u == QLatin1String("TRUE") || u == QLatin1String("FALSE") || u == QLatin1String("0") || u == QLatin1String("1");
}

bool isSqlServerTrue(const QString &v)
{
    return v == QLatin1String("TRUE") || v == QLatin1String("1");
}

bool isItemType(const sql::FieldTypeInfo *info)
{
    // An unknown type (null info) or one without Access item text is not an item type, and both
    // builders then return an empty statement.
    return info && !info->itemAccess.isEmpty();
}

// The column that tells whether an item column exists, and that a fill sets.
QString presenceColumn(const sql::FieldTypeInfo *info, const QString &column)
{
    // For Ole this is the trimmed name plus pathSuffix; other types use the name untrimmed.
    return info && info->type == FieldType::Ole ? column.trimmed() + info->pathSuffix : column;
}
} // namespace

QString ColumnConstraintName(const QString &marker, const QString &table, const QString &column)
{
    // Example: no marker, table " T " and column "A(1)" give ConstraintPrefix + "T_A_1_".
    QString name = marker.isEmpty() ? t::ConstraintPrefix + table.trimmed() + QLatin1Char('_') + column.trimmed()
                                    : t::ConstraintPrefix + marker;
    name.replace(QLatin1Char('('), QLatin1Char('_')).replace(QLatin1Char(')'), QLatin1Char('_'));
    return name;
}

QString AddColumnSql(const QString &databaseClass, const QString &table, const QString &column,
                     const QString &defaultText, int size, const QString &type, const QString &marker)
{
    const sql::FieldTypeInfo *info = sql::FindFieldType(type);
    if (!isItemType(info))
        return QString();
    const bool access = isAccess(databaseClass);
    const QString &v = defaultText;
    const QString colType = access ? info->itemAccess : info->itemSqlServer;
    const QString c = ColumnConstraintName(marker, table, column);
    // Only SQL Server names the default constraint; Access writes a bare default clause.
    const QString constraint = access ? QString() : t::Constraint + c;
    const QString head = t::AlterTable + table.trimmed() + t::Add + column.trimmed();
    const auto withDefault = [&](const QString &value) {
        return access ? t::AccessDefault + value : constraint + t::SqlServerDefault + value + QLatin1Char(')');
    };

    switch (info->type) {
    case FieldType::Text: {
        // A size of 0 or less falls back to 255 characters.
        const QString n = QString::number(size <= 0 ? 255 : size);
        // A NULL default becomes an empty quoted string rather than no default.
        return head + QLatin1String("] ") + colType + QLatin1Char('(') + n + QLatin1Char(')')
            + withDefault(sqltext::Quote(v == t::NullText ? QString() : v, textQuote(access)));
    }
    case FieldType::Memo:
        return head + QLatin1String("] ") + colType + withDefault(sqltext::Quote(v == t::NullText ? QString() : v, textQuote(access)));
    case FieldType::Date: {
        QString s = head + QLatin1String("] ") + colType;
        if (v != t::NullText) // no constraint clause on SQL Server
            s += access ? t::AccessDefault + sqltext::Quote(v, dateQuote(access))
                        : t::SqlServerDefault + sqltext::Quote(v, dateQuote(access)) + QLatin1Char(')');
        return s;
    }
    case FieldType::Boolean:
        if (access)
            return head + QLatin1String("] ") + colType + (isAccessBooleanDefault(v) ? t::AccessDefault + v : t::AccessFalseDefault);
        return head + QLatin1String("] ") + colType + constraint
            + (isSqlServerTrue(v) ? t::SqlServerTrueDefault : t::SqlServerFalseDefault);
    case FieldType::Ole: {
        const QString ole = QLatin1String(",[") + column.trimmed() + info->oleSuffix + QLatin1String("] ") + colType;
        // The path column comes first with an empty-string default, then ",[column+oleSuffix]
        // type" without any default; on SQL Server the constraint name also gets pathSuffix.
        if (access)
            return head + info->pathSuffix + t::PathColumn + t::AccessDefault + QStringLiteral("\"\"") + ole;
        return head + info->pathSuffix + t::PathColumn + constraint + info->pathSuffix + t::SqlServerDefault
            + QStringLiteral("'')") + ole;
    }
    case FieldType::Number:
    case FieldType::Integer:
    case FieldType::Currency:
        // Number defaults go in bare, after numericDefault has checked them.
        return head + QLatin1String("] ") + colType + withDefault(numericDefault(info->type, v));
    default:
        return QString();
    }
}

// Gives the value that AddColumn then fills into existing rows, using the same normalising rules
// as the default clause of AddColumnSql.
QString AddedColumnDefault(const QString &databaseClass, const QString &type, const QString &defaultText)
{
    const FieldType kind = sql::FieldTypeOf(type);
    if (kind == FieldType::Number || kind == FieldType::Integer || kind == FieldType::Currency)
        return numericDefault(kind, defaultText);
    if (kind == FieldType::Boolean) {
        if (isAccess(databaseClass))
            return isAccessBooleanDefault(defaultText) ? defaultText : QStringLiteral("False");
        return isSqlServerTrue(defaultText) ? QStringLiteral("1") : QStringLiteral("0");
    }
    // Text, date and other types pass unchanged, NULL included; the fill then writes empty text
    // for text types and refuses dates.
    return defaultText;
}

QString FillColumnDefaultSql(const QString &databaseClass, const QString &filter, const QString &value,
                             const QString &type, const QString &column, const QString &table)
{
    const sql::FieldTypeInfo *info = sql::FindFieldType(type);
    if (!isItemType(info))
        return QString();
    const bool access = isAccess(databaseClass);
    // Unlike presenceColumn, the non-Ole name is trimmed here.
    const QString p = info->type == FieldType::Ole ? column.trimmed() + info->pathSuffix : column.trimmed();
    QString v = value;
    QString literal;
    QString missing;
    switch (info->type) {
    case FieldType::Text:
    case FieldType::Memo:
    case FieldType::Ole:
        if (v == t::NullText)
            v.clear();
        literal = sqltext::Quote(v, textQuote(access));
        // The missing-value condition texts take the column p, and the SQL Server value form also
        // takes the literal.
        missing = access ? t::AccessMissing.arg(p) : t::SqlServerTextMissing.arg(p);
        break;
    case FieldType::Number:
    case FieldType::Integer:
    case FieldType::Currency:
        if (v == t::NullText)
            v = QStringLiteral("0");
        literal = v;
        missing = access ? t::AccessMissing.arg(p) : t::SqlServerNumberMissing.arg(p);
        break;
    case FieldType::Boolean:
        if (v == t::NullText)
            v = access ? QStringLiteral("false") : QStringLiteral("0");
        literal = v;
        missing = access ? t::AccessMissing.arg(p) : t::SqlServerValueMissing.arg(p, literal);
        break;
    case FieldType::Date:
        literal = sqltext::Quote(v, dateQuote(access));
        missing = access ? t::AccessMissing.arg(p) : t::SqlServerValueMissing.arg(p, literal);
        break;
    default:
        return QString();
    }
    // A non-empty filter replaces the missing-value condition, so every row it matches is
    // overwritten, even those that already hold a value.
    const QString condition = filter.trimmed().isEmpty() ? missing : t::Where + filter;
    return t::Update + table.trimmed() + t::Set + p + t::Assign + literal + condition;
}

int FillColumnDefault(db::Connection *connection, const QString &databaseClass, const QString &filter,
                      const QString &value, const QString &type, const QString &column, const QString &table)
{
    const sql::FieldTypeInfo *info = sql::FindFieldType(type);
    // Checks run in order: the table, the column's presence, a NULL date, an empty statement, then
    // execution; the first one that fails decides the code.
    if (!sql::TableExists(connection, table))
        return ColumnTableMissing;
    if (!sql::ColumnExists(connection, table, presenceColumn(info, column)))
        return ColumnPresence;
    // A date fill of NULL has no value to write: it changes no row.
    if (info && info->type == FieldType::Date && value == t::NullText)
        return ColumnRefused;
    const QString statement = FillColumnDefaultSql(databaseClass, filter, value, type, column, table);
    if (statement.isEmpty())
        return ColumnRefused;
    // An execution that TryExecute reports as failed maps to ColumnRefused.
    return sql::TryExecute(connection, statement) ? ColumnDone : ColumnRefused;
}

int AddColumn(db::Connection *connection, const QString &databaseClass, const QString &defaultText, int size,
              const QString &type, const QString &marker, const QString &column, const QString &table)
{
    const sql::FieldTypeInfo *info = sql::FindFieldType(type);
    if (!sql::TableExists(connection, table))
        return ColumnTableMissing;
    // A column that is already there returns ColumnPresence and changes nothing.
    if (sql::ColumnExists(connection, table, presenceColumn(info, column)))
        return ColumnPresence;
    const QString statement = AddColumnSql(databaseClass, table, column, defaultText, size, type, marker);
    // An unknown type yields an empty statement and is refused before anything is executed.
    if (statement.isEmpty() || !sql::TryExecute(connection, statement))
        return ColumnRefused;
    // The new column is there: what the fill does no longer changes that.
    try {
        // The empty filter limits the fill to rows that lack a value; the fill's result and any
        // exception are discarded, and ColumnDone stands once the add succeeded.
        FillColumnDefault(connection, databaseClass, QString(), AddedColumnDefault(databaseClass, type, defaultText),
                          type, column, table);
    } catch (...) {
    }
    return ColumnDone;
}

} // namespace metadata
