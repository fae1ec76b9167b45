// INSERT, UPDATE and DELETE.
#include "platform/db/jet/JetParser.h"

namespace db::jet::detail {

// Parses INSERT INTO T [(columns)] VALUES (...) or INSERT INTO T [(columns)] SELECT ... into
// SQLite text. Each value that lines up with a listed column is turned into that column's storage
// form.
QString Parser::insert()
{
    expect("INSERT");
    expect("INTO");
    const QString table = name();
    QStringList cols;
    // A "(" followed directly by SELECT opens a bracketed query, not a column list, so it is left
    // for select() below.
    if (cur().is("(") && !at(1).is("SELECT")) {
        ++m_p;
        do
            cols << name();
        while (accept(","));
        expect(")");
    }
    QString sql = QStringLiteral("INSERT INTO ") + quoteName(table);
    if (!cols.isEmpty()) {
        QStringList q;
        for (const QString &c : cols)
            q << quoteName(c);
        sql += QStringLiteral(" (") + q.join(QStringLiteral(", ")) + QLatin1Char(')');
    }
    if (accept("VALUES")) {
        expect("(");
        // The values are parsed inside a fresh, empty scope, which is popped again before the
        // closing parenthesis.
        m_scopes.push_back({});
        QStringList values;
        int i = 0;
        do {
            const Expr v = expr();
            // A value past the listed columns, or any value when no columns are listed, is written
            // as parsed, because its target column is not known here.
            values << (i < cols.size() ? targetColumnValue(table, cols[i], v) : value(v));
            ++i;
        } while (accept(","));
        m_scopes.pop_back();
        expect(")");
        sql += QStringLiteral(" VALUES (") + values.join(QStringLiteral(", ")) + QLatin1Char(')');
    } else {
        const QString rows = select();
        // The rows of the SELECT in the columns' storage forms, read through a
        // CTE that names them by position.
        QStringList converted, names;
        bool changed = false;
        // The SELECT's columns are read back by position as "c0", "c1", ... so their own names do
        // not matter. For example, a Number column with scale 2 turns "c1" into jet_round("c1",
        // 2).
        for (int i = 0; i < cols.size(); ++i) {
            Expr e;
            e.sql = quoteName(QStringLiteral("c%1").arg(i));
            names << e.sql;
            converted << targetColumnValue(table, cols[i], e);
            changed = changed || converted.last() != e.sql;
        }
        // When no column is converted, or no columns were listed and the loop never ran, the plain
        // INSERT ... SELECT is kept.
        if (!changed)
            return sql + QLatin1Char(' ') + rows;
        return QStringLiteral("WITH \"__jet_rows\"(%1) AS (%2) %3 SELECT %4 FROM \"__jet_rows\"")
            .arg(names.join(QStringLiteral(", ")), rows, sql, converted.join(QStringLiteral(", ")));
    }
    return sql;
}

// A value written into a column in the column's storage form: a date as a
// date whatever its form (a number is a serial date), Currency exact to four
// decimals, Decimal(p,s) rounded to s places, Yes/No as -1 or 0.
QString Parser::targetColumnValue(const QString &table, const QString &column, const Expr &e) const
{
    const QString sql = value(e);
    // A Null value passes through unchanged, whatever the column's type.
    if (e.type == Type::Null)
        return sql;
    // If there is no schema lookup, or the table or column is unknown, c is a default-constructed
    // Column and the switch takes whatever case its type falls to.
    const ColumnTypes *cols = m_schema ? m_schema(table) : nullptr;
    const Column c = cols ? cols->value(column.toLower()) : Column();
    switch (c.type) {
    case Type::Date:
        if (e.type == Type::Date)
            return sql;
        if (e.lit == Expr::TextLit) {
            // The literal is rewritten here, so m_shapeSafe is cleared. The const_cast is what
            // allows this from a const method.
            const_cast<Parser *>(this)->m_shapeSafe = false;
            // A blank text stores as NULL. A text that ParseDate rejects falls through to
            // jet_cdate, which is applied when the statement runs.
            if (e.value.trimmed().isEmpty())
                return QStringLiteral("NULL");
            if (const auto d = ParseDate(e.value))
                return quoteText(ToStorage(*d));
        } else if (e.lit == Expr::NumLit) {
            const_cast<Parser *>(this)->m_shapeSafe = false;
            // A number literal is read as a serial date. For example, 1.5 is one and a half days
            // after 1899-12-30, so it becomes '1899-12-31 12:00:00'.
            return quoteText(ToStorage(FromSerial(e.value.toDouble())));
        }
        return QStringLiteral("jet_cdate(%1)").arg(sql);
    case Type::Money:
        return e.type == Type::Money ? sql : QStringLiteral("jet_ccur(%1)").arg(sql);
    case Type::Number:
        // A negative scale means no rounding. Scale 2 wraps the value as jet_round(value, 2).
        return c.scale >= 0 ? QStringLiteral("jet_round(%1, %2)").arg(sql).arg(c.scale) : sql;
    case Type::Bool:
        if (e.lit == Expr::BoolLit || e.condition)
            return sql;
        // Non-zero becomes -1 and zero becomes 0. For example, 5 gives -(5<>0) = -1.
        return QStringLiteral("(-(%1<>0))").arg(sql);
    default: return sql;
    }
}

// UPDATE T SET ..., and Jet's UPDATE A INNER JOIN B ON ... SET A.x = B.y:
// the other tables of the join and the ON conditions become UPDATE ... FROM.
QString Parser::update()
{
    expect("UPDATE");
    Scope scope;
    TableRef ref;
    ref.name = name();
    // The alias is the word after AS, or a bare name that is neither SET nor a clause word.
    if (accept("AS") || (cur().kind == Token::Name && !cur().is("SET") && !clauseWord(cur())))
        ref.alias = name();
    scope.push_back(ref);
    QStringList others, conditions;
    // Commas and [INNER] JOIN both add tables. Each ON condition is parsed with the tables joined
    // so far in scope and later ANDed into WHERE.
    while (cur().is("INNER") || cur().is("JOIN") || cur().is(",")) {
        if (accept(",")) {
        } else {
            accept("INNER");
            expect("JOIN");
        }
        Scope joined;
        others << fromItem(joined);
        scope += joined;
        if (accept("ON")) {
            m_scopes.push_back(scope);
            conditions << expr().sql;
            m_scopes.pop_back();
        }
    }
    // Outer joins cannot become UPDATE ... FROM, so they are refused.
    if (cur().is("LEFT") || cur().is("RIGHT"))
        throw Exception(texts::NotSupported.arg(m_src));
    const QString target = ref.alias.isEmpty() ? ref.name : ref.alias;
    QString sql = QStringLiteral("UPDATE ") + quoteName(ref.name);
    if (!ref.alias.isEmpty())
        sql += QStringLiteral(" AS ") + quoteName(ref.alias);
    expect("SET");
    m_scopes.push_back(scope);
    QStringList sets;
    do {
        QString col = name();
        if (accept(".") || accept("!")) {
            // [table].[column]: only the updated table's columns are set.
            if (col.compare(target, Qt::CaseInsensitive) != 0 && col.compare(ref.name, Qt::CaseInsensitive) != 0)
                throw Exception(texts::NotSupported.arg(m_src));
            col = name();
        }
        expect("=");
        const Expr v = expr();
        sets << quoteName(col) + QStringLiteral(" = ") + targetColumnValue(ref.name, col, v);
    } while (accept(","));
    sql += QStringLiteral(" SET ") + sets.join(QStringLiteral(", "));
    // The joined tables become the FROM of SQLite's UPDATE ... FROM.
    if (!others.isEmpty())
        sql += QStringLiteral(" FROM ") + others.join(QStringLiteral(", "));
    // WHERE is parsed while the join's scope is still pushed, and it is ANDed after the ON
    // conditions.
    if (accept("WHERE"))
        conditions << expr().sql;
    m_scopes.pop_back();
    if (!conditions.isEmpty())
        sql += QStringLiteral(" WHERE ") + conditions.join(QStringLiteral(" AND "));
    return sql;
}

// DELETE [*|T.*] FROM T [WHERE ...], and Jet's DELETE A.* FROM A INNER JOIN
// B ON ...: the rows of A that the join finds.
QString Parser::remove()
{
    expect("DELETE");
    QString target;
    // target stays empty for DELETE FROM and DELETE *; only T.* names a table.
    if (!cur().is("FROM")) {
        if (!accept("*")) {
            target = name();
            expect(".");
            expect("*");
        }
    }
    const int fromStart = m_p;
    expect("FROM");
    TableRef ref;
    ref.name = name();
    // A single table followed by WHERE, the end of the statement or ";" needs only a plain DELETE.
    if (cur().is("WHERE") || cur().kind == Token::End || cur().is(";")) {
        QString sql = QStringLiteral("DELETE FROM ") + quoteName(ref.name);
        m_scopes.push_back({ref});
        if (accept("WHERE"))
            sql += QStringLiteral(" WHERE ") + expr().sql;
        m_scopes.pop_back();
        return sql;
    }
    // Otherwise the parser rewinds and reparses from FROM as a full FROM clause with joins.
    m_p = fromStart;
    Scope scope;
    const QString from = fromClause(scope);
    const TableRef *deleted = nullptr;
    // The first non-derived table whose alias or name matches target is chosen. When no target was
    // named, the first non-derived table is chosen.
    for (const TableRef &r : scope) {
        const QString n = r.alias.isEmpty() ? r.name : r.alias;
        if (!r.isDerived && (target.isEmpty() || n.compare(target, Qt::CaseInsensitive) == 0 || r.name.compare(target, Qt::CaseInsensitive) == 0)) {
            deleted = &r;
            break;
        }
    }
    if (!deleted)
        throw Exception(texts::NotSupported.arg(m_src));
    QString where;
    m_scopes.push_back(scope);
    if (accept("WHERE"))
        where = QStringLiteral(" WHERE ") + expr().sql;
    m_scopes.pop_back();
    const QString qualifier = quoteName(deleted->alias.isEmpty() ? deleted->name : deleted->alias);
    // The rows are deleted by rowid through a subquery over the whole join and WHERE. This means
    // only the rows the join finds are removed from the chosen table.
    return QStringLiteral("DELETE FROM %1 WHERE rowid IN (SELECT %2.rowid%3%4)")
        .arg(quoteName(deleted->name), qualifier, from, where);
}

} // namespace db::jet::detail
