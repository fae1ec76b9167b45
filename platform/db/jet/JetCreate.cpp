// CREATE TABLE, CREATE INDEX and column definitions with their defaults.
#include "platform/db/jet/JetParser.h"

namespace db::jet::detail {

// Reads one DEFAULT value and returns its engine SQL. constant stays true except for NOW(), DATE()
// and TIME(), whose SQLite expressions are evaluated at each insert.
QString Parser::defaultValue(Type columnType, bool &constant)
{
    constant = true;
    bool negative = false;
    // A sign may come before any value, but only a number may follow a minus.
    if (accept("-"))
        negative = true;
    else
        accept("+");
    const Token t = cur();
    if (t.kind == Token::Number) {
        ++m_p;
        // On a Yes/No column any nonzero number stores -1 and zero stores 0, whatever the sign:
        // DEFAULT 5 gives -1.
        if (columnType == Type::Bool)
            return t.text.toDouble() != 0 ? QStringLiteral("-1") : QStringLiteral("0");
        return (negative ? QStringLiteral("-") : QString()) + t.text;
    }
    if (negative)
        error();
    if (t.kind == Token::Text) {
        ++m_p;
        if (columnType == Type::Date) {
            // On a Date column a text that parses becomes storage text, '1/2/2024' giving
            // '2024-01-02 00:00:00'; a text that does not parse falls through and is kept as
            // written.
            if (const auto d = ParseDate(t.text))
                return quoteText(ToStorage(*d));
        }
        if (columnType == Type::Bool) {
            // Recognised Yes/No words become -1 or 0; any other text is kept quoted.
            const QString v = t.text.trimmed().toUpper();
            if (v == QLatin1String("TRUE") || v == QLatin1String("YES") || v == QLatin1String("-1") || v == QLatin1String("1"))
                return QStringLiteral("-1");
            if (v == QLatin1String("FALSE") || v == QLatin1String("NO") || v == QLatin1String("0"))
                return QStringLiteral("0");
        }
        return quoteText(t.text);
    }
    if (t.kind == Token::Date) {
        ++m_p;
        const auto d = ParseDate(t.text);
        // A #...# date must parse, or the statement fails with BadDate.
        if (!d)
            throw Exception(texts::BadDate.arg(t.text));
        return quoteText(ToStorage(*d));
    }
    if (t.is("TRUE") || t.is("YES") || t.is("ON")) {
        ++m_p;
        return QStringLiteral("-1");
    }
    if (t.is("FALSE") || t.is("NO") || t.is("OFF")) {
        ++m_p;
        return QStringLiteral("0");
    }
    if (t.is("NULL")) {
        ++m_p;
        return QStringLiteral("NULL");
    }
    // Only an unbracketed NOW, DATE or TIME followed by empty parentheses qualifies; any other
    // name ends in error().
    if (t.kind == Token::Name && !t.bracketed && at(1).is("(") && at(2).is(")")) {
        const QString fn = t.text.toUpper();
        QString sql;
        if (fn == QLatin1String("NOW"))
            sql = QStringLiteral("(strftime('%Y-%m-%d %H:%M:%S','now','localtime'))");
        else if (fn == QLatin1String("DATE"))
            sql = QStringLiteral("(strftime('%Y-%m-%d 00:00:00','now','localtime'))");
        else if (fn == QLatin1String("TIME"))
            sql = QStringLiteral("('1899-12-30 '||strftime('%H:%M:%S','now','localtime'))");
        // TIME() is stored on 1899-12-30, Jet's day zero, like any time without a date. The
        // expressions are parenthesised, as SQLite requires for an expression default, and m_p +=
        // 3 skips the name and both parentheses.
        if (!sql.isEmpty()) {
            m_p += 3;
            constant = false;
            return sql;
        }
    }
    if (accept("(")) {
        // DEFAULT (0) gives 0; parentheses may nest, and the inner value sets constant.
        const QString inner = defaultValue(columnType, constant);
        expect(")");
        return inner;
    }
    error();
}

// Parses a column name, its type and any options, in any order, until a token that is none of
// them. The definition text never includes the default, which goes to defaultSql instead.
// primaryKey says whether the table already has a key, and it is set when this column becomes one.
ColumnAdd Parser::columnDefinition(bool &primaryKey, bool inCreate)
{
    ColumnAdd c;
    c.name = name();
    const ColumnType type = columnType(c.name);
    const Type jt = TypeOfDeclared(type.native);
    QString def = quoteName(c.name) + QLatin1Char(' ') + type.native;
    bool pk = false, unique = false, notNull = false;
    for (;;) {
        if (accept("NOT")) {
            expect("NULL");
            notNull = true;
        } else if (accept("NULL")) {
        } else if (accept("PRIMARY")) {
            expect("KEY");
            pk = true;
        } else if (accept("UNIQUE")) {
            unique = true;
        } else if (accept("CONSTRAINT")) {
            // The name of a column constraint is read and dropped.
            name();
            continue;
        } else if (accept("DEFAULT")) {
            c.defaultSql = defaultValue(jt, c.constantDefault);
        } else if (accept("WITH")) {
            // WITH COMPRESSION (or COMP) is accepted and has no effect.
            if (!accept("COMPRESSION") && !accept("COMP"))
                error();
        } else if (accept("REFERENCES")) {
            // An inline reference names at most one column.
            const QString t = name();
            def += QStringLiteral(" REFERENCES ") + quoteName(t);
            if (accept("(")) {
                def += QStringLiteral(" (") + quoteName(name()) + QLatin1Char(')');
                expect(")");
            }
        } else {
            break;
        }
    }
    // A counter becomes the row id when it is declared the key, when no other column is the key,
    // or in ALTER TABLE. In CREATE TABLE T (id COUNTER, code TEXT PRIMARY KEY), id keeps its
    // declared type instead.
    if (type.counter && (pk || !primaryKey || !inCreate)) {
        // The counter is the table's row id, numbered by SQLite.
        c.definition = quoteName(c.name) + QStringLiteral(" INTEGER PRIMARY KEY AUTOINCREMENT");
        primaryKey = true;
        c.needsRebuild = true;
        // Every other option read for this column, its default included, is dropped.
        c.defaultSql.clear();
        return c;
    }
    // Text compares ASCII letters without regard to case, through SQLite's NOCASE collation.
    if (type.text)
        def += QStringLiteral(" COLLATE NOCASE");
    // Yes/No is never Null: a row without a value holds False, and so do the
    // rows a new Yes/No column finds.
    if (jt == Type::Bool) {
        // In SQLite a NULL written to a NOT NULL ON CONFLICT REPLACE column takes the column's
        // default, so the default is forced to 0 when it is absent or NULL.
        def += QStringLiteral(" NOT NULL ON CONFLICT REPLACE");
        if (c.defaultSql.isEmpty() || c.defaultSql == QLatin1String("NULL"))
            c.defaultSql = QStringLiteral("0");
        // existingRows records the value that rows already in the table get when this column is
        // added.
        c.existingRows = QStringLiteral("0");
    } else if (notNull) {
        def += QStringLiteral(" NOT NULL");
    }
    // Text(n) holds at most n characters ("field too small" beyond).
    if (type.size > 0)
        def += QStringLiteral(" CONSTRAINT %1 CHECK (length(%2) <= %3)")
                   .arg(quoteName(TextSizeConstraint + c.name), quoteName(c.name))
                   .arg(type.size);
    // A key or UNIQUE column sets needsRebuild.
    if (pk) {
        def += QStringLiteral(" PRIMARY KEY");
        primaryKey = true;
        c.needsRebuild = true;
    }
    if (unique) {
        def += QStringLiteral(" UNIQUE");
        c.needsRebuild = true;
    }
    c.definition = def;
    return c;
}

// Reads CREATE TABLE with its column list and table constraints and returns one CREATE TABLE
// statement; a pre-scan first decides whether some column other than a counter is the key.
Statement Parser::createTable()
{
    expect("CREATE");
    expect("TABLE");
    Statement st;
    st.ddl = true;
    st.table = name();
    if (!accept("(")) {
        // Jet makes a table without columns; SQLite needs one, which the
        // first ALTER TABLE ... ADD removes again.
        st.kind = Statement::CreateEmptyTable;
        st.sql = QStringLiteral("CREATE TABLE %1 (%2 INTEGER)").arg(quoteName(st.table), quoteName(EmptyTableColumn));
        return st;
    }
    // A counter is the table's row id unless another column is the key.
    bool primaryKey = false;
    {
        // Scans the rest of the column list at its own depth: the parentheses of Text(50) or of a
        // constraint's columns are skipped, and the ")" closing the list ends the scan.
        int depth = 0;
        bool counter = false;
        for (int i = m_p; i < m_t.size() && m_t[i].kind != Token::End; ++i) {
            const Token &k = m_t[i];
            if (k.is("(")) {
                ++depth;
            } else if (k.is(")")) {
                if (--depth < 0)
                    break;
            } else if (depth == 0 && k.is(",")) {
                // A comma starts the next column, which is not a counter until one of the counter
                // words appears.
                counter = false;
            } else if (depth == 0 && (k.is("COUNTER") || k.is("AUTOINCREMENT") || k.is("AUTONUMBER"))) {
                counter = true;
            } else if (depth == 0 && k.is("PRIMARY") && !counter) {
                // PRIMARY inside a counter's own definition does not count, since that counter
                // becomes the key anyway; a table constraint PRIMARY KEY (...) after a comma does
                // count.
                primaryKey = true;
            }
        }
    }
    QStringList defs;
    do {
        if (cur().is("CONSTRAINT") || cur().is("PRIMARY") || cur().is("UNIQUE") || cur().is("FOREIGN")) {
            QString constraintName;
            // The constraint name is not needed here; it stays in the SQL.
            const QString d = tableConstraint(constraintName);
            defs << d;
        } else {
            const ColumnAdd c = columnDefinition(primaryKey, true);
            QString d = c.definition;
            // The default follows the definition, after any CHECK or PRIMARY KEY.
            if (!c.defaultSql.isEmpty())
                d += QStringLiteral(" DEFAULT ") + c.defaultSql;
            defs << d;
        }
    } while (accept(","));
    expect(")");
    st.sql = QStringLiteral("CREATE TABLE %1 (%2)").arg(quoteName(st.table), defs.join(QStringLiteral(", ")));
    return st;
}

// Reads from the index name onward, so the caller has consumed the words before it and passes in
// whether UNIQUE was among them.
QString Parser::createIndex(bool unique)
{
    const QString index = name();
    expect("ON");
    const QString table = name();
    expect("(");
    QStringList cols;
    do {
        QString c = quoteName(name());
        if (accept("DESC"))
            c += QStringLiteral(" DESC");
        else
            accept("ASC");
        cols << c;
    } while (accept(","));
    expect(")");
    if (accept("WITH")) {
        do {
            // WITH PRIMARY makes the index unique; DISALLOW NULL and IGNORE NULL are read and
            // dropped.
            if (accept("PRIMARY")) {
                unique = true;
            } else if (accept("DISALLOW") || accept("IGNORE")) {
                expect("NULL");
            } else {
                error();
            }
        } while (accept(","));
    }
    // Jet's index names belong to their table; SQLite's to the database.
    return QStringLiteral("CREATE %1INDEX %2 ON %3 (%4)")
        .arg(unique ? QStringLiteral("UNIQUE ") : QString(), quoteName(table + QLatin1Char('.') + index), quoteName(table),
             cols.join(QStringLiteral(", ")));
}

} // namespace db::jet::detail

namespace db::jet::detail {

// [CONSTRAINT name] PRIMARY KEY (...) | UNIQUE (...) | FOREIGN KEY (...)
// REFERENCES T [(...)], as SQLite writes it; the name is kept, so that DROP
// CONSTRAINT finds it.
QString Parser::tableConstraint(QString &constraintName)
{
    // Returns text such as CONSTRAINT pk PRIMARY KEY (a, b), with each name quoted; without
    // CONSTRAINT, constraintName is left as the caller passed it.
    QString d;
    if (accept("CONSTRAINT")) {
        constraintName = name();
        d = QStringLiteral("CONSTRAINT ") + quoteName(constraintName) + QLatin1Char(' ');
    }
    if (accept("PRIMARY")) {
        expect("KEY");
        d += QStringLiteral("PRIMARY KEY");
    } else if (accept("UNIQUE")) {
        d += QStringLiteral("UNIQUE");
    } else if (accept("FOREIGN")) {
        expect("KEY");
        d += QStringLiteral("FOREIGN KEY");
    } else {
        error();
    }
    expect("(");
    QStringList cols;
    do
        cols << quoteName(name());
    while (accept(","));
    expect(")");
    d += QStringLiteral(" (") + cols.join(QStringLiteral(", ")) + QLatin1Char(')');
    // A REFERENCES clause is read after any of the three kinds.
    if (accept("REFERENCES")) {
        d += QStringLiteral(" REFERENCES ") + quoteName(name());
        if (accept("(")) {
            QStringList rc;
            do
                rc << quoteName(name());
            while (accept(","));
            expect(")");
            d += QStringLiteral(" (") + rc.join(QStringLiteral(", ")) + QLatin1Char(')');
        }
    }
    return d;
}

} // namespace db::jet::detail
