/*
 * TQX members that check the catalogue of Sys_ADOConnection and run column DDL and updates built
 * by the sql::qx statement builders, with literal forms chosen by DialectCode. Table and column
 * checks throw NotOpen through usable when there is no connection. Statements run through
 * sql::TryExecute and report a refusal as false. AddTypedColumn checks the table and column, adds
 * the column, then fills existing rows with the normalised default through UpdateField.
 */
#include "sql/QX.h"
#include "platform/core/Exception.h"
#include "platform/db/Connection.h"
#include "platform/db/DbTexts.h"
#include "sql/Catalogue.h"
#include "sql/FieldTypes.h"
#include "sql/QXStatements.h"
#include "sql/QXTexts.h"
#include "sql/SqlTexts.h"
#include "sql/TextHelpers.h"

namespace {
bool isAccess(const QString &code)
{
    return sql::qx::IsAccessCode(code);
}

// A null connection raises Exception with NotOpen instead of giving false.
db::Connection &usable(db::Connection *connection)
{
    if (!connection)
        throw Exception(db::texts::NotOpen);
    return *connection;
}
} // namespace

QString TQX::BoolLiteral(bool value) const
{
    return value ? TrueLiteral() : FalseLiteral();
}

QString TQX::TrueLiteral() const
{
    return isAccess(DialectCode) ? sql::texts::AccessTrue : sql::texts::SqlServerTrue;
}

QString TQX::FalseLiteral() const
{
    return isAccess(DialectCode) ? sql::texts::AccessFalse : sql::texts::SqlServerFalse;
}

QString TQX::TextDelimiter() const
{
    return isAccess(DialectCode) ? sql::texts::AccessTextDelimiter : sql::texts::SqlServerTextDelimiter;
}

QString TQX::DateDelimiter() const
{
    return isAccess(DialectCode) ? sql::texts::AccessDateDelimiter : sql::texts::SqlServerDateDelimiter;
}

// Matches characters, as the component's own text helper: matching the
// bytes of GBK text could cut a Chinese character in two.
QString TQX::ReplaceText(const QString &source, const QString &oldText, const QString &newText, bool replaceAll) const
{
    return sql::ReplaceText(source, oldText, newText, replaceAll);
}

bool TQX::TableExists(const QString &table) const
{
    // An empty name is false without reading the catalogue. Other names are trimmed and compared
    // case-insensitively.
    if (table.isEmpty())
        return false;
    const QString wanted = table.trimmed();
    const QStringList names = usable(Sys_ADOConnection).GetTableNames();
    for (const QString &n : names) {
        if (n.compare(wanted, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

bool TQX::ColumnExists(const QString &table, const QString &column) const
{
    const QStringList names = usable(Sys_ADOConnection).GetFieldNames(table);
    QString wanted = column;
    // The prefix is cut at the first dot before the brackets are checked: "[T].[C]" becomes "[C]"
    // and then "C", and "T.C" becomes "C".
    const int dot = wanted.indexOf(QLatin1Char('.'));
    if (dot >= 0)
        wanted = wanted.mid(dot + 1);
    if (wanted.startsWith(QLatin1Char('[')) && wanted.endsWith(QLatin1Char(']')))
        wanted = wanted.mid(1, wanted.size() - 2);
    wanted = wanted.trimmed();
    for (const QString &n : names) {
        if (n.compare(wanted, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

bool TQX::UpdateField(const QString &table, const QString &column, const QString &condition,
                      const QString &value, const QString &type)
{
    // Both names pass through Unbracket before the checks and before the statement is built.
    const QString t = sql::qx::Unbracket(table);
    const QString c = sql::qx::Unbracket(column);
    if (!TableExists(t))
        return false;
    // An unknown type name gives None, which still requires the column to exist.
    const sql::FieldType kind = sql::FieldTypeOf(type);
    // Pictures and attachments set their path column, not one of this name.
    if (kind != sql::FieldType::Picture && kind != sql::FieldType::Attachment && !ColumnExists(t, c))
        return false;
    const QString statement = sql::qx::UpdateFieldSql(DialectCode, t, c, condition, value, type);
    // An empty statement from the builder gives false without running anything.
    return !statement.isEmpty() && sql::TryExecute(Sys_ADOConnection, statement);
}

bool TQX::CreateTableWithAudit(const QString &table)
{
    const QString t = sql::qx::Unbracket(table);
    // An existing table gives false, unlike sql::CreateTable, which reports 1.
    if (TableExists(t))
        return false;
    const QStringList statements = sql::qx::CreateTableWithAuditSql(DialectCode, ConstraintTag, t);
    // The first statement creates the table, and if the engine refuses it no audit statement runs.
    if (!sql::TryExecute(Sys_ADOConnection, statements.first()))
        return false;
    for (int i = 1; i < statements.size(); ++i)
        sql::TryExecute(Sys_ADOConnection, statements[i]); // an audit column may fail alone
    // True once the table exists, whether or not every audit column was added.
    return true;
}

bool TQX::AddTypedColumn(const QString &table, const QString &column, const QString &defaultText, int width,
                         const QString &type)
{
    // These checks use the names as given, not unbracketed as in UpdateField.
    if (!TableExists(table) || ColumnExists(table, column))
        return false;
    const QString statement = sql::qx::AddTypedColumnSql(DialectCode, ConstraintTag, table, column, defaultText, width, type);
    if (statement.isEmpty() || !sql::TryExecute(Sys_ADOConnection, statement))
        return false;
    // A default constraint does not fill the rows that exist already. An
    // auto number fills itself.
    const bool autoNumber = sql::FieldTypeOf(type) == sql::FieldType::Integer && defaultText == sql::qx_texts::AutoNumber;
    // The update runs with an empty condition, and its result is ignored, so true is returned once
    // the column exists.
    if (!autoNumber)
        UpdateField(table, column, QString(), sql::qx::NormaliseDefault(DialectCode, type, defaultText), type);
    return true;
}
