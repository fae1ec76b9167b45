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

QString q(const QString &name)
{
    return QLatin1Char('"') + QString(name).replace(QLatin1String("\""), QLatin1String("\"\"")) + QLatin1Char('"');
}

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
    QString def = c.definition;
    if (!c.defaultSql.isEmpty())
        def += QStringLiteral(" DEFAULT ") + c.defaultSql;
    sql.replace(at, plain.size(), def);
    rebuild(e, table, sql, old);
    if (!c.defaultSql.isEmpty())
        e.executeNative(QStringLiteral("UPDATE %1 SET %2 = %3").arg(q(table), q(c.name), c.defaultSql));
}

void addWithComputedDefault(JetEngine &e, const QString &table, const ColumnAdd &c)
{
    e.executeNative(QStringLiteral("ALTER TABLE %1 ADD COLUMN %2").arg(q(table), c.definition));
    e.executeNative(QStringLiteral("UPDATE %1 SET %2 = %3").arg(q(table), q(c.name), c.defaultSql));
    QString sql = tableSql(e, table);
    const auto [from, to] = columnSpan(sql, c.name);
    if (from < 0)
        throw Exception(texts::NotSupported.arg(sql));
    sql.insert(to, QStringLiteral(" DEFAULT ") + c.defaultSql);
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
    e.executeNative(QStringLiteral("SAVEPOINT jet_ddl"));
    try {
        if (st.kind == Statement::AddColumns) {
            const bool placeholder = allColumns(e, st.table).contains(EmptyTableColumn);
            const bool hasRows =
                e.queryNative(QStringLiteral("SELECT EXISTS (SELECT 1 FROM %1)").arg(q(st.table))).rows.value(0).value(0).toBool();
            for (const ColumnAdd &c : st.columns) {
                if (c.needsRebuild)
                    addByRebuild(e, st.table, c);
                else if (!c.constantDefault && hasRows)
                    addWithComputedDefault(e, st.table, c);
                else
                    e.executeNative(QStringLiteral("ALTER TABLE %1 ADD COLUMN %2%3")
                                        .arg(q(st.table), c.definition,
                                             c.defaultSql.isEmpty() ? QString() : QStringLiteral(" DEFAULT ") + c.defaultSql));
            }
            if (placeholder)
                e.executeNative(QStringLiteral("ALTER TABLE %1 DROP COLUMN %2").arg(q(st.table), q(EmptyTableColumn)));
        } else if (st.kind == Statement::AlterColumn) {
            for (const ColumnAdd &c : st.columns)
                alterColumn(e, st.table, c);
        } else {
            e.executeNative(st.sql);
        }
        e.executeNative(QStringLiteral("RELEASE jet_ddl"));
    } catch (...) {
        try {
            e.executeNative(QStringLiteral("ROLLBACK TO jet_ddl"));
            e.executeNative(QStringLiteral("RELEASE jet_ddl"));
        } catch (...) {
        }
        throw;
    }
    return 0;
}

} // namespace db::jet
