// SELECT: the select list, FROM with its joins, ORDER BY; the dispatch of statements.
#include "platform/db/jet/JetParser.h"

namespace db::jet::detail {

Statement Parser::statement()
{
    Statement st;
    const Token &t = cur();
    // A leading bracket is a bracketed SELECT.
    if (t.is("SELECT") || t.is("(")) {
        st.sql = select(&st.outputs, &st.updatableTable);
        // selectCore sets m_intoTable on SELECT ... INTO; the statement then creates a table, so
        // it is DDL and has no updatable table.
        if (!m_intoTable.isEmpty()) {
            st.kind = Statement::SelectInto;
            st.table = m_intoTable;
            st.ddl = true;
            st.updatableTable.clear();
        }
    } else if (t.is("INSERT")) {
        st.sql = insert();
    } else if (t.is("UPDATE")) {
        st.sql = update();
    } else if (t.is("DELETE")) {
        st.sql = remove();
    } else if (t.is("CREATE")) {
        if (at(1).is("TABLE")) {
            st = createTable();
        } else if (at(1).is("INDEX") || (at(1).is("UNIQUE") && at(2).is("INDEX"))) {
            // Steps over CREATE; UNIQUE is optional before INDEX.
            ++m_p;
            const bool unique = accept("UNIQUE");
            expect("INDEX");
            st.sql = createIndex(unique);
            st.ddl = true;
        } else if (at(1).is("VIEW")) {
            // Steps over CREATE VIEW.
            m_p += 2;
            const QString v = name();
            expect("AS");
            m_inView = true;
            st.sql = QStringLiteral("CREATE VIEW %1 AS %2").arg(quoteName(v), select());
            st.ddl = true;
        } else {
            error();
        }
    } else if (t.is("TRANSFORM")) {
        throw Exception(texts::NoCrosstab);
    } else if (t.is("ALTER")) {
        st = alterTable();
    } else if (t.is("DROP")) {
        st = drop();
    } else {
        error();
    }
    // Each statement must end at the last token, after one optional semicolon; any word left over
    // raises.
    expectEnd();
    return st;
}

QString Parser::select(ColumnTypes *outputs, QString *updatable)
{
    // m_depth counts nested SELECTs; INTO and an updatable table are allowed only at depth 1.
    ++m_depth;
    QString sql;
    if (accept("(")) {
        // A bracketed first SELECT is given no updatable pointer, so it never reports an updatable
        // table.
        sql = QLatin1Char('(') + select(outputs) + QLatin1Char(')');
        expect(")");
    } else {
        sql = selectCore(outputs, updatable);
    }
    while (cur().is("UNION")) {
        ++m_p;
        // A UNION clears the updatable table, and its later branches record no output types: only
        // the first branch names the columns.
        if (updatable)
            updatable->clear();
        sql += accept("ALL") ? QStringLiteral(" UNION ALL ") : QStringLiteral(" UNION ");
        if (accept("(")) {
            sql += selectCore(nullptr, nullptr);
            expect(")");
        } else {
            sql += selectCore(nullptr, nullptr);
        }
    }
    if (cur().is("ORDER"))
        sql += orderBy();
    --m_depth;
    return sql;
}

// The keys of ORDER BY; texts sort without regard to case.
QString Parser::orderItems()
{
    QStringList items;
    do {
        const Expr x = expr();
        // Texts not already from a NOCASE column are made caseless; anything else goes through
        // value, so a condition sorts as -1 or 0.
        QString e = x.type == Type::Text && !(x.column && x.nocase) ? caseless(x) : value(x);
        if (accept("DESC"))
            e += QStringLiteral(" DESC");
        else if (accept("ASC"))
            e += QStringLiteral(" ASC");
        items << e;
    } while (accept(","));
    return items.join(QStringLiteral(", "));
}

QString Parser::orderBy()
{
    expect("ORDER");
    expect("BY");
    return QStringLiteral(" ORDER BY ") + orderItems();
}

QString Parser::selectCore(ColumnTypes *outputs, QString *updatable)
{
    expect("SELECT");
    QString head = QStringLiteral("SELECT ");
    bool distinct = false, distinctRow = false;
    if (accept("DISTINCT"))
        distinct = true;
    else if (accept("DISTINCTROW"))
        distinctRow = true;
    else
        accept("ALL");
    // TOP n [PERCENT]: Jet returns the rows tied with the last one too.
    QString top;
    bool percent = false;
    if (accept("TOP")) {
        if (cur().kind != Token::Number)
            error();
        top = m_t[m_p++].text;
        // The TOP count is written into the SQL as it stands rather than as a literal mark.
        m_shapeSafe = false;
        percent = accept("PERCENT");
    }
    // The select list names the tables of FROM, which follows it: read FROM
    // first, then come back for the list.
    const int listStart = m_p;
    // Counts brackets so a FROM inside a subquery of the list does not stop the scan; a ) below
    // depth 0 closes an enclosing bracketed SELECT.
    int depth = 0;
    while (cur().kind != Token::End) {
        if (cur().is("("))
            ++depth;
        else if (cur().is(")")) {
            if (--depth < 0)
                break;
        } else if (depth == 0
                   && (cur().is("FROM") || cur().is("INTO") || cur().is("UNION") || cur().is("ORDER") || cur().is(";")))
            break;
        ++m_p;
    }
    const int listEnd = m_p;
    if (cur().is("INTO")) {
        // SELECT ... INTO [New] FROM ...: only as a statement of its own.
        if (m_depth != 1 || !updatable)
            error();
        ++m_p;
        m_intoTable = name();
    }
    Scope scope;
    QString from;
    if (cur().is("FROM"))
        from = fromClause(scope);
    const int afterFrom = m_p;
    // The scope is pushed so that the select list, WHERE, GROUP BY, HAVING and ORDER BY all see
    // FROM's tables; it is popped once ORDER BY is read.
    m_scopes.push_back(scope);
    // One base table, neither derived nor joined.
    const bool oneTable = scope.size() == 1 && !scope[0].isDerived && !from.contains(QLatin1String(" JOIN "));
    // DISTINCTROW tells rows of the tables apart: over one table every row
    // is distinct already.
    if (distinctRow && !oneTable)
        distinct = true;
    if (distinct)
        head += QStringLiteral("DISTINCT ");

    // Back to the select list, now that its tables are known.
    m_p = listStart;
    QStringList items;
    do {
        if (cur().is("*")) {
            ++m_p;
            items << QStringLiteral("*");
            continue;
        }
        if (cur().kind == Token::Name && at(1).is(".") && at(2).is("*")) {
            items << quoteName(cur().text) + QStringLiteral(".*");
            m_p += 3;
            continue;
        }
        Expr e = expr();
        QString alias;
        if (accept("AS"))
            alias = name();
        else if (cur().kind == Token::Name && !clauseWord(cur()) && m_p < listEnd)
            alias = name();
        // A value, not SQLite's truth value; DISTINCT tells texts apart
        // without regard to case.
        QString item = e.column ? e.sql : value(e);
        bool named = false;
        // caseless rewrites a column into an expression, so named keeps the column's own name with
        // an explicit AS.
        if (distinct && e.type == Type::Text && !(e.column && e.nocase)) {
            item = caseless(e);
            named = true;
        }
        QString outName = alias;
        if (!alias.isEmpty()) {
            item += QStringLiteral(" AS ") + quoteName(alias);
        } else if (!e.column) {
            // Unnamed expressions are called Expr1000, Expr1001 and so on; the counter runs across
            // the whole statement.
            outName = QStringLiteral("Expr%1").arg(m_exprNo++);
            item += QStringLiteral(" AS ") + quoteName(outName);
        } else {
            outName = e.columnName;
            if (named)
                item += QStringLiteral(" AS ") + quoteName(outName);
        }
        if (outputs) {
            Column c;
            c.type = e.type;
            c.nocase = e.nocase;
            outputs->insert(outName.toLower(), c);
        }
        items << item;
    } while (accept(","));
    // The list must end exactly where the scan ahead stopped.
    if (m_p != listEnd)
        error();
    // Resumes after FROM for WHERE, GROUP BY and HAVING.
    m_p = afterFrom;

    QString rest = from;
    if (accept("WHERE"))
        rest += QStringLiteral(" WHERE ") + expr().sql;
    bool grouped = false;
    if (accept("GROUP")) {
        expect("BY");
        grouped = true;
        QStringList g;
        do {
            const Expr x = expr();
            g << (x.type == Type::Text && !(x.column && x.nocase) ? caseless(x) : value(x));
        } while (accept(","));
        rest += QStringLiteral(" GROUP BY ") + g.join(QStringLiteral(", "));
    }
    if (accept("HAVING")) {
        grouped = true;
        rest += QStringLiteral(" HAVING ") + expr().sql;
    }
    QString order;
    if (cur().is("ORDER")) {
        ++m_p;
        expect("BY");
        order = orderItems();
    }
    m_scopes.pop_back();

    QString sql = head + items.join(QStringLiteral(", ")) + rest;
    if (!order.isEmpty())
        sql += QStringLiteral(" ORDER BY ") + order;
    if (!top.isEmpty()) {
        // -CAST(-x AS INTEGER) rounds up: with 10 rows, TOP 25 PERCENT gives c*25/100.0 = 2.5,
        // CAST(-2.5) = -2, so 3 rows.
        const QString count = percent ? QStringLiteral("-CAST(-(c * %1 / 100.0) AS INTEGER)").arg(top) : top;
        if (order.isEmpty()) {
            // Without ORDER BY, PERCENT counts the rows of the same FROM, WHERE and GROUP BY
            // through a subquery.
            sql += percent ? QStringLiteral(" LIMIT (SELECT %1 FROM (SELECT count(*) AS c FROM (SELECT 1%2)))").arg(count, rest)
                           : QStringLiteral(" LIMIT ") + top;
        } else {
            // As many rows as rank within the first n (n percent): the
            // rows tied with the last one come along.
            sql += QStringLiteral(" LIMIT (SELECT count(*) FROM (SELECT rank() OVER (ORDER BY %1) AS r, count(*) OVER () AS c%2) "
                                  "WHERE r <= %3)")
                       .arg(order, rest, count);
        }
    }
    // Only a plain SELECT of one table, with no DISTINCT, grouping, TOP or INTO, at depth 1, names
    // an updatable table.
    if (updatable && oneTable && !distinct && !grouped && top.isEmpty() && m_depth == 1 && m_intoTable.isEmpty())
        *updatable = scope[0].name;
    return sql;
}

QString Parser::fromClause(Scope &scope)
{
    expect("FROM");
    QStringList parts;
    // Comma-separated chains are joined as a cross product.
    do
        parts << fromChain(scope);
    while (accept(","));
    return QStringLiteral(" FROM ") + parts.join(QStringLiteral(", "));
}

QString Parser::fromChain(Scope &scope)
{
    QString sql = fromItem(scope);
    for (;;) {
        QString join;
        if (accept("INNER")) {
            join = QStringLiteral(" INNER JOIN ");
        } else if (accept("LEFT")) {
            accept("OUTER");
            join = QStringLiteral(" LEFT JOIN ");
        } else if (accept("RIGHT")) {
            accept("OUTER");
            join = QStringLiteral(" RIGHT JOIN ");
        } else if (accept("CROSS")) {
            join = QStringLiteral(" CROSS JOIN ");
        } else if (cur().is("JOIN")) {
            join = QStringLiteral(" JOIN ");
        } else {
            break;
        }
        expect("JOIN");
        sql += join + fromItem(scope);
        if (accept("ON")) {
            // The ON condition sees every table of the chain so far.
            m_scopes.push_back(scope);
            sql += QStringLiteral(" ON ") + expr().sql;
            m_scopes.pop_back();
        }
    }
    return sql;
}

QString Parser::fromItem(Scope &scope)
{
    TableRef ref;
    QString sql;
    if (accept("(")) {
        if (cur().is("SELECT")) {
            ref.isDerived = true;
            // A derived table keeps its output types so that columns read through it have a type.
            sql = QLatin1Char('(') + select(&ref.derived) + QLatin1Char(')');
            expect(")");
        } else {
            // A bracketed join chain adds its tables to the same scope and takes no alias.
            sql = QLatin1Char('(') + fromChain(scope) + QLatin1Char(')');
            expect(")");
            return sql;
        }
    } else {
        ref.name = name();
        sql = quoteName(ref.name);
    }
    if (accept("AS"))
        ref.alias = name();
    else if (cur().kind == Token::Name && !clauseWord(cur()) && !cur().is("WHERE") && !cur().is("GROUP")
             && !cur().is("ORDER") && !cur().is("HAVING") && !cur().is("UNION"))
        ref.alias = name();
    if (!ref.alias.isEmpty())
        sql += QStringLiteral(" AS ") + quoteName(ref.alias);
    scope.push_back(ref);
    return sql;
}

} // namespace db::jet::detail
