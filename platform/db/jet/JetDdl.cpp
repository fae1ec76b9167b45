#include "platform/db/jet/JetDdl.h"
#include "platform/core/Exception.h"
#include "platform/db/jet/JetEngine.h"
#include "platform/db/jet/JetLexer.h"
#include "platform/db/jet/JetTexts.h"
#include <sqlite3.h>

// The DDL that SQLite cannot do in one ALTER TABLE, done in several steps
// inside one savepoint, so that a failure leaves the table as it was:
// - a column with a non-constant default (now(), date(), time()) added to a
//   table with rows: the column is added, every existing row gets the
//   default's value as Jet gives it, and the default is then written into
//   the table's definition (SQLite's documented way of changing defaults);
// - a counter, primary key or unique column: the table is rebuilt with the
//   new column, the rows copied in their order (a counter numbers them 1,
//   2, 3 ...), its indexes and triggers made again;
// - ALTER COLUMN: the table is rebuilt with the column's new definition.

namespace db::jet {

namespace {

QString q(const QString &name) { return QuoteName(name); }

QString tableSql(JetEngine &e, const QString &table)
{
    const ResultSet rs = e.queryNative(QStringLiteral("SELECT sql FROM sqlite_master WHERE type='table' AND name=?"), {table});
    if (rs.rows.isEmpty())
        throw Exception(texts::NotSupported.arg(table));
    return rs.rows[0][0].toString();
}

QStringList allColumns(JetEngine &e, const QString &table)
{
    QStringList names;
    for (const Row &r : e.queryNative(QStringLiteral("SELECT name FROM pragma_table_info(?)"), {table}).rows)
        names << r[0].toString();
    return names;
}

// Where one column's definition starts and ends in a CREATE TABLE text.
std::pair<int, int> columnSpan(const QString &createSql, const QString &column)
{
    const QVector<Token> t = Tokenize(createSql);
    int depth = 0;
    bool itemStart = false;
    for (int i = 0; i < t.size(); ++i) {
        if (t[i].is("(")) {
            if (++depth == 1) {
                itemStart = true;
                continue;
            }
        } else if (t[i].is(")")) {
            --depth;
        } else if (depth == 1 && t[i].is(",")) {
            itemStart = true;
            continue;
        }
        if (depth == 1 && itemStart && (t[i].kind == Token::Name || t[i].kind == Token::Text)
            && t[i].text.compare(column, Qt::CaseInsensitive) == 0) {
            int d = 0;
            for (int j = i + 1; j < t.size(); ++j) {
                if (t[j].is("("))
                    ++d;
                else if (t[j].is(")") && --d < 0)
                    return {t[i].pos, t[j].pos};
                else if (d == 0 && t[j].is(","))
                    return {t[i].pos, t[j].pos};
            }
        }
        itemStart = false;
    }
    return {-1, -1};
}

// CREATE TABLE text under another name.
QString renamed(const QString &createSql, const QString &newName)
{
    const int open = [&] {
        const QVector<Token> t = Tokenize(createSql);
        for (const Token &k : t)
            if (k.is("("))
                return k.pos;
        return -1;
    }();
    if (open < 0)
        throw Exception(texts::NotSupported.arg(createSql));
    return QStringLiteral("CREATE TABLE ") + q(newName) + QLatin1Char(' ') + createSql.mid(open);
}

void rebuild(JetEngine &e, const QString &table, const QString &newCreateSql, const QStringList &copied)
{
    QStringList extras;
    for (const Row &r : e.queryNative(QStringLiteral("SELECT sql FROM sqlite_master WHERE tbl_name=? AND type IN "
                                                     "('index','trigger') AND sql IS NOT NULL"),
                                      {table})
                            .rows)
        extras << r[0].toString();
    const QString tmp = table + QStringLiteral("__jet_rebuild");
    e.executeNative(renamed(newCreateSql, tmp));
    QStringList cols;
    for (const QString &c : copied)
        cols << q(c);
    const QString list = cols.join(QStringLiteral(", "));
    e.executeNative(QStringLiteral("INSERT INTO %1 (%2) SELECT %2 FROM %3 ORDER BY rowid").arg(q(tmp), list, q(table)));
    e.executeNative(QStringLiteral("DROP TABLE ") + q(table));
    // The old name is free; views that name it must not be checked now.
    e.executeNative(QStringLiteral("PRAGMA legacy_alter_table=ON"));
    try {
        e.executeNative(QStringLiteral("ALTER TABLE %1 RENAME TO %2").arg(q(tmp), q(table)));
    } catch (...) {
        e.executeNative(QStringLiteral("PRAGMA legacy_alter_table=OFF"));
        throw;
    }
    e.executeNative(QStringLiteral("PRAGMA legacy_alter_table=OFF"));
    for (const QString &x : extras)
        e.executeNative(x);
}

// The column definition the rows already in the table see.
QString withExistingDefault(const ColumnAdd &c)
{
    return c.existingRows.isEmpty() ? c.definition : c.definition + QStringLiteral(" DEFAULT ") + c.existingRows;
}

// Writes a column's default into the table's definition (SQLite's
// documented way of changing defaults): it reaches new rows only.
void setDefault(JetEngine &e, const QString &table, const ColumnAdd &c)
{
    QString sql = tableSql(e, table);
    const auto [from, to] = columnSpan(sql, c.name);
    if (from < 0)
        throw Exception(texts::NotSupported.arg(sql));
    sql.replace(from, to - from, c.definition + QStringLiteral(" DEFAULT ") + c.defaultSql);
    const int version = e.queryNative(QStringLiteral("PRAGMA schema_version")).rows.value(0).value(0).toInt();
    e.executeNative(QStringLiteral("PRAGMA writable_schema=ON"));
    try {
        e.executeNative(QStringLiteral("UPDATE sqlite_master SET sql=? WHERE type='table' AND name=?"), {sql, table});
        e.executeNative(QStringLiteral("PRAGMA schema_version=%1").arg(version + 1));
    } catch (...) {
        e.executeNative(QStringLiteral("PRAGMA writable_schema=OFF"));
        throw;
    }
    e.executeNative(QStringLiteral("PRAGMA writable_schema=OFF"));
}

bool defaultDiffers(const ColumnAdd &c)
{
    return !c.defaultSql.isEmpty() && c.defaultSql != QLatin1String("NULL") && c.defaultSql != c.existingRows;
}

void addByRebuild(JetEngine &e, const QString &table, const ColumnAdd &c)
{
    const QStringList old = allColumns(e, table);
    const QString plain = q(c.name) + QStringLiteral(" BLOB");
    // SQLite places the plain column where a column belongs; its text is
    // then replaced by the real definition for the new table.
    e.executeNative(QStringLiteral("ALTER TABLE %1 ADD COLUMN %2").arg(q(table), plain));
    QString sql = tableSql(e, table);
    const int at = sql.lastIndexOf(plain);
    if (at < 0)
        throw Exception(texts::NotSupported.arg(sql));
    sql.replace(at, plain.size(), withExistingDefault(c));
    rebuild(e, table, sql, old);
    if (defaultDiffers(c))
        setDefault(e, table, c);
}

void addColumn(JetEngine &e, const QString &table, const ColumnAdd &c, bool hasRows)
{
    if (hasRows && defaultDiffers(c)) {
        // Jet's default reaches new rows only: the rows already there hold
        // Null (Yes/No: False).
        e.executeNative(QStringLiteral("ALTER TABLE %1 ADD COLUMN %2").arg(q(table), withExistingDefault(c)));
        // SQLite reads a column missing from a stored row as the column's
        // current default: the rows get their value written out first.
        e.executeNative(QStringLiteral("UPDATE %1 SET %2 = %3")
                            .arg(q(table), q(c.name), c.existingRows.isEmpty() ? QStringLiteral("NULL") : c.existingRows));
        setDefault(e, table, c);
        return;
    }
    e.executeNative(QStringLiteral("ALTER TABLE %1 ADD COLUMN %2%3")
                        .arg(q(table), c.definition,
                             c.defaultSql.isEmpty() ? QString() : QStringLiteral(" DEFAULT ") + c.defaultSql));
}

// The items of a CREATE TABLE text between its outer parentheses, with
// where each starts and ends.
QVector<std::pair<int, int>> tableItems(const QString &createSql)
{
    QVector<std::pair<int, int>> items;
    const QVector<Token> t = Tokenize(createSql);
    int depth = 0, start = -1;
    for (const Token &k : t) {
        if (k.is("(")) {
            if (++depth == 1) {
                start = k.pos + 1;
                continue;
            }
        } else if (k.is(")")) {
            if (--depth == 0) {
                items.push_back({start, k.pos});
                break;
            }
        } else if (depth == 1 && k.is(",")) {
            items.push_back({start, k.pos});
            start = k.pos + 1;
        }
    }
    return items;
}

void addConstraint(JetEngine &e, const QString &table, const QString &constraintSql)
{
    QString sql = tableSql(e, table);
    const auto items = tableItems(sql);
    if (items.isEmpty())
        throw Exception(texts::NotSupported.arg(table));
    sql.insert(items.last().second, QStringLiteral(", ") + constraintSql);
    rebuild(e, table, sql, allColumns(e, table));
}

void dropConstraint(JetEngine &e, const QString &table, const QString &name)
{
    QString sql = tableSql(e, table);
    const auto items = tableItems(sql);
    for (int i = 0; i < items.size(); ++i) {
        const QVector<Token> t = Tokenize(sql.mid(items[i].first, items[i].second - items[i].first));
        if (t.size() > 1 && t[0].is("CONSTRAINT") && t[1].text.compare(name, Qt::CaseInsensitive) == 0) {
            // The item with the comma before it (after it, for the first).
            const int from = i > 0 ? items[i - 1].second : items[i].first;
            const int to = i > 0 ? items[i].second : (items.size() > 1 ? items[1].first : items[i].second);
            sql.remove(from, to - from);
            rebuild(e, table, sql, allColumns(e, table));
            return;
        }
    }
    // A constraint made as an index (CREATE INDEX ... WITH PRIMARY).
    const QString index = table + QLatin1Char('.') + name;
    if (!e.queryNative(QStringLiteral("SELECT 1 FROM sqlite_master WHERE type='index' AND name=?"), {index}).rows.isEmpty()) {
        e.executeNative(QStringLiteral("DROP INDEX ") + q(index));
        return;
    }
    throw Exception(texts::NoConstraint.arg(name, table));
}

// SELECT ... INTO [New]: a table with the select list's columns and types,
// then its rows.
int selectInto(JetEngine &e, const Statement &st)
{
    sqlite3_stmt *stmt = nullptr;
    const QByteArray sql = st.sql.toUtf8();
    if (sqlite3_prepare_v2(e.handle(), sql.constData(), int(sql.size()), &stmt, nullptr) != SQLITE_OK) {
        sqlite3_finalize(stmt);
        e.queryNative(st.sql); // reports the engine's error in the usual words
        throw Exception(texts::NotSupported.arg(st.sql));
    }
    QStringList defs;
    for (int i = 0; i < sqlite3_column_count(stmt); ++i) {
        const QString name = QString::fromUtf8(sqlite3_column_name(stmt, i));
        const char *decl = sqlite3_column_decltype(stmt, i);
        Type type = decl ? TypeOfDeclared(QString::fromUtf8(decl)) : st.outputs.value(name.toLower()).type;
        QString native = decl ? QString::fromUtf8(decl) : QString();
        if (native.isEmpty()) {
            switch (type) {
            case Type::Text: native = QStringLiteral("TEXT"); break;
            case Type::Number: native = QStringLiteral("DOUBLE"); break;
            case Type::Money: native = QStringLiteral("MONEY"); break;
            case Type::Date: native = QStringLiteral("DATETIME"); break;
            case Type::Bool: native = QStringLiteral("BOOLEAN"); break;
            case Type::Blob: native = QStringLiteral("BLOB"); break;
            default: break;
            }
        }
        QString d = q(name) + (native.isEmpty() ? QString() : QLatin1Char(' ') + native);
        if (type == Type::Text)
            d += QStringLiteral(" COLLATE NOCASE");
        else if (type == Type::Bool)
            d += QStringLiteral(" NOT NULL ON CONFLICT REPLACE DEFAULT 0");
        defs << d;
    }
    sqlite3_finalize(stmt);
    e.executeNative(QStringLiteral("CREATE TABLE %1 (%2)").arg(q(st.table), defs.join(QStringLiteral(", "))));
    return e.executeNative(QStringLiteral("INSERT INTO %1 %2").arg(q(st.table), st.sql));
}

void alterColumn(JetEngine &e, const QString &table, const ColumnAdd &c)
{
    QString sql = tableSql(e, table);
    const auto [from, to] = columnSpan(sql, c.name);
    if (from < 0)
        throw Exception(texts::NotSupported.arg(c.name));
    QString def = c.definition;
    if (!c.defaultSql.isEmpty())
        def += QStringLiteral(" DEFAULT ") + c.defaultSql;
    sql.replace(from, to - from, def);
    rebuild(e, table, sql, allColumns(e, table));
}

} // namespace

int RunPlan(JetEngine &e, const Statement &st)
{
    // A rebuilt table must not trip the foreign keys of its rows on the way;
    // they are checked again at the end.
    const bool autocommit = sqlite3_get_autocommit(e.handle()) != 0;
    if (autocommit)
        e.executeNative(QStringLiteral("PRAGMA foreign_keys=OFF"));
    e.executeNative(QStringLiteral("SAVEPOINT jet_ddl"));
    int n = 0;
    try {
        if (st.kind == Statement::AddColumns) {
            const bool placeholder = allColumns(e, st.table).contains(EmptyTableColumn);
            const bool hasRows =
                e.queryNative(QStringLiteral("SELECT EXISTS (SELECT 1 FROM %1)").arg(q(st.table))).rows.value(0).value(0).toBool();
            for (const ColumnAdd &c : st.columns) {
                if (c.needsRebuild)
                    addByRebuild(e, st.table, c);
                else
                    addColumn(e, st.table, c, hasRows);
            }
            if (placeholder)
                e.executeNative(QStringLiteral("ALTER TABLE %1 DROP COLUMN %2").arg(q(st.table), q(EmptyTableColumn)));
        } else if (st.kind == Statement::AlterColumn) {
            for (const ColumnAdd &c : st.columns)
                alterColumn(e, st.table, c);
        } else if (st.kind == Statement::AddConstraint) {
            addConstraint(e, st.table, st.constraintSql);
        } else if (st.kind == Statement::DropConstraint) {
            dropConstraint(e, st.table, st.constraintName);
        } else if (st.kind == Statement::SelectInto) {
            n = selectInto(e, st);
        } else {
            e.executeNative(st.sql);
        }
        if (autocommit && st.kind == Statement::AddConstraint
            && !e.queryNative(QStringLiteral("PRAGMA foreign_key_check(%1)").arg(QuoteText(st.table))).rows.isEmpty())
            throw Exception(texts::ForeignKeyFails.arg(st.table));
        e.executeNative(QStringLiteral("RELEASE jet_ddl"));
    } catch (...) {
        try {
            e.executeNative(QStringLiteral("ROLLBACK TO jet_ddl"));
            e.executeNative(QStringLiteral("RELEASE jet_ddl"));
        } catch (...) {
        }
        if (autocommit)
            e.executeNative(QStringLiteral("PRAGMA foreign_keys=ON"));
        throw;
    }
    if (autocommit)
        e.executeNative(QStringLiteral("PRAGMA foreign_keys=ON"));
    return n;
}

} // namespace db::jet
