/*
 * Builds the text of the DDL and UPDATE statements of the column helper, choosing the Access or
 * SQL Server form from the dialect code. Field type names resolve through FindFieldType to a
 * FieldTypeInfo that supplies each dialect's column type and the suffixes of picture and
 * attachment columns. Defaults pass through NormaliseDefault before they are spliced in. The
 * qx_texts fragments open a bracket that the next piece closes, so the concatenation order inside
 * each builder is fixed; an empty result means there is no statement.
 */
#include "sql/QXStatements.h"
#include "platform/core/Sql.h"
#include "platform/core/DateFormat.h"
#include "sql/FieldTypes.h"
#include "sql/QXTexts.h"
#include "sql/SqlTexts.h"
#include "sql/ValueRules.h"
#include <QDateTime>

namespace sql::qx {

namespace t = qx_texts;

namespace {
QString boolLiteral(bool access, bool value)
{
    if (access)
        return value ? texts::AccessTrue : texts::AccessFalse;
    return value ? texts::SqlServerTrue : texts::SqlServerFalse;
}

// Maps the three date markers to each dialect's current-time expression. Any other text, a literal
// date included, yields empty, so the date column then gets no Default clause at all.
QString dateDefault(bool access, const QString &marker)
{
    if (marker == t::NowMarker)
        return access ? t::AccessNow : t::SqlServerNow;
    if (marker == t::DateMarker)
        return access ? t::AccessDate : t::SqlServerDate;
    if (marker == t::TimeMarker)
        return access ? t::AccessTime : t::SqlServerTime;
    return QString();
}

// A value counts as a date when it parses in the system short date format on its own, or followed
// by one of four time layouts (hour with or without a leading zero, seconds optional). An
// expression such as now() fits none of them and is written bare.
bool readsAsDateTime(const QString &value)
{
    const QString d = core::ShortDateFormat();
    const QString v = value.trimmed();
    if (QDate::fromString(v, d).isValid())
        return true;
    for (const char *time : {" hh:mm:ss", " h:mm:ss", " hh:mm", " h:mm"}) {
        if (QDateTime::fromString(v, d + QLatin1String(time)).isValid())
            return true;
    }
    return false;
}
} // namespace

bool IsAccessCode(const QString &dialectCode)
{
    return dialectCode == texts::CodeAccess;
}

QString Unbracket(const QString &name)
{
    // Both brackets and at least two characters are needed: "[Stock]" gives "Stock" and "[]" gives
    // empty, while "[Stock" and a lone "[" stay as they are.
    if (name.size() >= 2 && name.startsWith(QLatin1Char('[')) && name.endsWith(QLatin1Char(']')))
        return name.mid(1, name.size() - 2);
    return name;
}

QString ConstraintName(const QString &tag, const QString &table, const QString &column)
{
    QString name = t::ConstraintPrefix + tag + QLatin1Char('_') + table.trimmed() + QLatin1Char('_') + column;
    // Example: tag "T1", table " Stock " and column "Qty(kg)" give "QX_T1_Stock_Qty_kg_".
    name.replace(QLatin1Char('('), QLatin1Char('_')).replace(QLatin1Char(')'), QLatin1Char('_'));
    return name;
}

QString NormaliseDefault(const QString &dialectCode, const QString &type, const QString &defaultText)
{
    const bool access = IsAccessCode(dialectCode);
    switch (FieldTypeOf(type)) {
    case FieldType::Text:
    case FieldType::Memo:
        return defaultText == t::NullText ? QString() : defaultText;
    case FieldType::Integer:
        // "12" passes through, while "12.5" or "abc" becomes "0", so the default is written bare
        // as a number.
        return IsIntegerText(defaultText) ? defaultText : t::IntegerFallback;
    case FieldType::Float:
    case FieldType::Number:
    case FieldType::Currency:
        return IsNumberText(defaultText) ? defaultText : t::NumberFallback;
    case FieldType::Date:
        return dateDefault(access, defaultText);
    case FieldType::Boolean:
        return boolLiteral(access, IsTrueDefault(defaultText));
    default:
        return QString();
    }
}

QStringList CreateTableWithAuditSql(const QString &dialectCode, const QString &tag, const QString &table)
{
    // One pair of brackets and the surrounding blanks come off here, so "[Stock]" and " Stock"
    // build the same statements.
    const QString name = Unbracket(table).trimmed();
    if (IsAccessCode(dialectCode)) {
        return {t::CreateTable + name + QLatin1String("](") + t::AccessIdColumn + QLatin1Char(')'),
                t::AuditAlter + name + t::AuditAccessAdd,
                t::AuditAlter + name + t::AuditAccessAddOperator,
                t::AuditAlter + name + t::AuditAccessMod,
                t::AuditAlter + name + t::AuditAccessModOperator};
    }
    // SQL Server names every default constraint with this prefix plus the column name. Example:
    // tag "T1" and table "Stock" give "QX_T1_Stock_AddDateTime"; the ID key becomes
    // "QX_T1_Stock_ID".
    const QString constraint = t::Constraint + t::ConstraintPrefix + tag + QLatin1Char('_') + name + QLatin1Char('_');
    return {t::CreateTable + name + QLatin1String("](") + t::SqlServerIdColumn + tag + QLatin1Char('_') + name
                + t::SqlServerIdColumnEnd + QLatin1Char(')'),
            t::AuditAlter + name + t::AuditSqlServerAdd + constraint + QLatin1String("AddDateTime") + t::AuditDateDefault,
            t::AuditAlter + name + t::AuditSqlServerAddOperator + constraint + QLatin1String("AddOperator") + t::AuditTextDefault,
            t::AuditAlter + name + t::AuditSqlServerMod + constraint + QLatin1String("LastModDateTime") + t::AuditDateDefault,
            t::AuditAlter + name + t::AuditSqlServerModOperator + constraint + QLatin1String("LastModOperator") + t::AuditTextDefault};
}

QString AddTypedColumnSql(const QString &dialectCode, const QString &tag, const QString &table,
                          const QString &column, const QString &defaultText, int width, const QString &type)
{
    const FieldTypeInfo *info = FindFieldType(type);
    if (!info)
        return QString();
    const bool access = IsAccessCode(dialectCode);
    // The width is used only by text columns; zero or less becomes 50.
    const QString w = QString::number(width <= 0 ? 50 : width);
    const QString def = NormaliseDefault(dialectCode, type, defaultText);
    // Table and column go in as given, without unbracketing or trimming, while the constraint name
    // trims the table.
    const QString head = t::AlterTable + table + t::Add + column;
    const QString colType = access ? info->qxAccess : info->qxSqlServer;
    const QString name = ConstraintName(tag, table, column);
    const QString constraint = t::Constraint + name + QLatin1String("] ");
    const QChar dq = QLatin1Char('"');

    switch (info->type) {
    case FieldType::Text:
        if (access)
            return head + QLatin1String("] ") + colType + QLatin1String("( ") + w + QLatin1String(" ) Default ") + sqltext::Quote(def, dq);
        return head + QLatin1String("] ") + colType + QLatin1String("( ") + w + QLatin1String(" ) ") + constraint
            + QLatin1String("Default( '") + sqltext::Escape(def, QLatin1Char('\'')) + QLatin1String("' )");
    case FieldType::Memo:
        if (access)
            return head + QLatin1String("] ") + colType + QLatin1String(" Default ") + sqltext::Quote(def, dq);
        return head + QLatin1String("] ") + colType + QLatin1Char(' ') + constraint
            + QLatin1String("Default( '") + sqltext::Escape(def, QLatin1Char('\'')) + QLatin1String("' )");
    case FieldType::Integer:
        // The auto-number marker makes an identity key instead. Access adds a counter column named
        // ID, whatever column was asked for. SQL Server makes the named column a BigInt identity
        // with its own primary key constraint.
        if (defaultText == t::AutoNumber) {
            if (access)
                return t::AlterTable + table + t::AccessCounterColumn;
            return head + t::SqlServerIdentity + tag + QLatin1Char('_') + table.trimmed() + QLatin1Char('_') + column + t::PrimaryKeyEnd;
        }
        [[fallthrough]];
    case FieldType::Float:
    case FieldType::Number:
    case FieldType::Currency:
        if (access)
            return head + QLatin1String("] ") + colType + QLatin1String(" Default ") + def;
        return head + QLatin1String("] ") + colType + QLatin1Char(' ') + constraint + QLatin1String("Default( ") + def + QLatin1Char(')');
    case FieldType::Date: {
        QString s = head + QLatin1String("] ") + colType;
        // An empty normalised default leaves the column without any default or constraint.
        if (!def.isEmpty())
            s += access ? QLatin1String(" Default ") + def
                        : QLatin1String(" ") + t::Constraint + name + QLatin1String("] Default( ") + def + QLatin1String(" )");
        return s;
    }
    case FieldType::Boolean:
        if (access)
            return head + QLatin1String("] ") + colType + QLatin1String(" Default ") + def;
        return head + QLatin1String("] ") + colType + QLatin1Char(' ') + constraint + QLatin1String("Default( ") + def + QLatin1String(" )");
    case FieldType::Picture:
    case FieldType::Attachment: {
        // One ALTER adds two comma-separated columns: a Varchar(255) path column, named column
        // plus pathSuffix, with an empty-text default, and the data column, named column plus
        // oleSuffix, in the dialect's type.
        const QString path = t::AlterTable + table + t::Add + column + info->pathSuffix + t::PathColumnType;
        const QString ole = QLatin1Char('[') + column + info->oleSuffix + QLatin1String("] ") + colType;
        if (access)
            return path + QLatin1String("Default \"\",") + ole;
        return path + t::Constraint + name + info->pathSuffix + QLatin1String("] Default(''),") + ole;
    }
    default:
        return QString();
    }
}

QString UpdateFieldSql(const QString &dialectCode, const QString &table, const QString &column,
                       const QString &condition, const QString &value, const QString &type)
{
    const FieldTypeInfo *info = FindFieldType(type);
    if (!info)
        return QString();
    const bool access = IsAccessCode(dialectCode);
    const QChar textDelimiter = access ? QLatin1Char('"') : QLatin1Char('\'');
    const QChar dateDelimiter = access ? QLatin1Char('#') : QLatin1Char('\'');
    // Here the names lose one pair of brackets and their blanks, so "[Qty]" and "Qty" address the
    // same column.
    const QString target = t::Update + Unbracket(table).trimmed() + t::Set + Unbracket(column).trimmed();
    QString s;
    switch (info->type) {
    case FieldType::Text:
    case FieldType::Memo:
        s = target + t::Assign + sqltext::Quote(value, textDelimiter);
        break;
    case FieldType::Integer:
    case FieldType::Float:
    case FieldType::Number:
    case FieldType::Currency:
        // An empty numeric value is written as 0; any other text goes in bare as it stands.
        s = target + t::Assign + (value.isEmpty() ? QStringLiteral("0") : value);
        break;
    case FieldType::Boolean:
        // The lenient rule applies here, so "t" and "true" set the field true. The same texts
        // given as a column default would give false.
        s = target + t::Assign + boolLiteral(access, IsTrueValue(value));
        break;
    case FieldType::Date:
        // An empty date gives no statement, and the caller gets an empty string.
        if (value.isEmpty())
            return QString();
        s = target + t::Assign + (readsAsDateTime(value) ? sqltext::Quote(value, dateDelimiter) : value);
        break;
    case FieldType::Picture:
    case FieldType::Attachment:
        // Only the path column, named column plus pathSuffix, is assigned; the data column is left
        // alone.
        s = target + info->pathSuffix + t::Assign + sqltext::Quote(value, textDelimiter);
        break;
    default:
        return QString();
    }
    // A blank condition updates every row. Otherwise the condition goes in whole, in parentheses
    // after Where.
    if (!condition.trimmed().isEmpty())
        s += t::Where + condition + t::WhereEnd;
    return s;
}

} // namespace sql::qx
