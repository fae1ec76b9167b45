/*
 * Turns one Access SQL statement into SQLite SQL in a single Parser pass: TranslateStatement
 * builds the parser, statement() picks a reader by the leading keyword, and the expression readers
 * return an Expr carrying its static type and literal kind. Tables named in FROM, UPDATE and
 * DELETE are pushed onto a stack of scopes, so a column reference finds its type through the
 * schema lookup or a derived table's outputs. Text and number literals are written as numbered
 * marks. When no step depended on a literal's value, the marked text is kept as the statement's
 * shape, and then every mark is replaced by its literal.
 */
#include "platform/db/jet/JetTranslator.h"
#include "platform/core/Exception.h"
#include "platform/db/jet/JetDate.h"
#include "platform/db/jet/JetLexer.h"
#include "platform/db/jet/JetTexts.h"
#include <QStringList>

// A recursive-descent reader of Access SQL that writes SQLite's SQL as it
// goes. Every expression carries the type it is known to have, so that the
// operators whose meaning depends on their operands (+ and - between texts,
// numbers and dates; comparisons with date and Boolean literals) get Jet's
// meaning. Where a type is not known, a registered function decides per
// value at run time (jet_add, jet_sub).
//
// Booleans are stored as 1 and 0 (what SQLite, Qt's bound bools and the
// SQL Server literals write); True and False translate to 1 and 0, and a
// comparison with True or False is a truth test, so -1 written by other
// tools also counts as true.

namespace db::jet {

// Classifies a declared column type by substring tests on its upper-cased text, in a fixed order
// where the first match wins. For example, "DATETIME" and "TIMESTAMP" hit the date test, "BOOLEAN"
// the Boolean one, "VARCHAR(38)" the text one, and "DECIMAL(10,2)" reaches Number through "DEC".
// "BIT" must match exactly, so a longer name containing BIT is not read as Boolean.
Type TypeOfDeclared(const QString &declared)
{
    const QString d = declared.toUpper();
    if (d.isEmpty())
        return Type::Unknown;
    if (d.contains(QLatin1String("DATE")) || d.contains(QLatin1String("TIME")))
        return Type::Date;
    if (d.contains(QLatin1String("BOOL")) || d == QLatin1String("BIT") || d.contains(QLatin1String("LOGICAL"))
        || d.contains(QLatin1String("YESNO")))
        return Type::Bool;
    if (d.contains(QLatin1String("CHAR")) || d.contains(QLatin1String("TEXT")) || d.contains(QLatin1String("CLOB"))
        || d.contains(QLatin1String("MEMO")) || d.contains(QLatin1String("STRING")))
        return Type::Text;
    if (d.contains(QLatin1String("BLOB")) || d.contains(QLatin1String("IMAGE")) || d.contains(QLatin1String("BINARY")))
        return Type::Blob;
    // Stems such as "DOUB", "FLOA" and "CURR" also catch the longer spellings, e.g. "DOUBLE",
    // "FLOAT8" and "CURRENCY".
    for (const char *n : {"INT", "DOUB", "REAL", "FLOA", "MONEY", "CURR", "DEC", "NUM", "SINGLE", "COUNTER", "BYTE"})
        if (d.contains(QLatin1String(n)))
            return Type::Number;
    return Type::Unknown;
}


namespace {

// Double-quotes an identifier and doubles any embedded quote, so names with spaces or keywords
// stay one SQLite identifier; for example, a"b becomes "a""b".
QString quoteName(const QString &name)
{
    return QLatin1Char('"') + QString(name).replace(QLatin1String("\""), QLatin1String("\"\"")) + QLatin1Char('"');
}

// Single-quotes a text value and doubles any embedded apostrophe, so O'Brien becomes 'O''Brien'.
QString quoteText(const QString &text)
{
    return QLatin1Char('\'') + QString(text).replace(QLatin1String("'"), QLatin1String("''")) + QLatin1Char('\'');
}

// One translated expression plus what the enclosing operators need to decide their meaning: its
// static type, whether it is a literal with the literal's raw value, and whether it is a bare
// column reference.
struct Expr
{
    enum Literal { None, TextLit, NumLit, DateLit, BoolLit, NullLit };
    QString sql;
    Type type = Type::Unknown;
    Literal lit = None;
    // For a text literal this holds the unquoted text, and for a number the token text, so asDate
    // and unary minus can rework the literal. For a date literal it holds the storage form.
    QString value;      // the literal's own value (text, number, storage date)
    bool truth = false; // BoolLit
    // Set only by nameExpr for a plain column reference. Every operator clears it, so in a select
    // list such an item gets a generated ExprNNNN name instead of the column's name.
    bool column = false;
    QString columnName; // for output names
};

// Static-type codes passed as extra arguments to the run-time functions (jet_amp, jet_add,
// jet_sub, jet_format, jet_cstr): 0 unknown, 1 date, 2 number or Boolean, 3 text.
int typeHint(Type t)
{
    switch (t) {
    case Type::Date: return 1;
    case Type::Number:
    case Type::Bool: return 2;
    case Type::Text: return 3;
    default: return 0;
    }
}

// Booleans count as numbers because they are stored as 1 and 0, so True + 1 is translated as plain
// addition.
bool numeric(Type t) { return t == Type::Number || t == Type::Bool; }

// A column type of the front end's DDL.
struct ColumnType
{
    // The SQLite declared type written into the column definition. counter marks an autonumber
    // column, and text asks columnDefinition to add COLLATE NOCASE.
    QString native;
    bool counter = false;
    bool text = false;
};

// Single-use reader over the token vector of one statement, with m_p as the current token index.
// Readers advance m_p with accept, expect and name, and report failure by throwing from error().
class Parser
{
public:
    Parser(const QString &sql, const SchemaLookup &schema)
        : m_src(sql), m_t(Tokenize(sql)), m_schema(schema)
    {
        // Numbers each text and number token in source order. For `a = 'x' AND b = 5`, 'x' becomes
        // literal 0 rendered as 'x' in quotes and 5 becomes literal 1, while every other token
        // maps to -1.
        m_literalNo.resize(m_t.size());
        for (int i = 0; i < m_t.size(); ++i) {
            m_literalNo[i] = -1;
            if (m_t[i].kind == Token::Text || m_t[i].kind == Token::Number) {
                m_literalNo[i] = m_literals.size();
                m_literals << (m_t[i].kind == Token::Text ? quoteText(m_t[i].text) : m_t[i].text);
            }
        }
    }

    Statement statement();

private:
    struct TableRef
    {
        QString name;  // base table, empty for a derived table
        QString alias;
        ColumnTypes derived;
        bool isDerived = false;
    };
    using Scope = QVector<TableRef>;

    const Token &cur() const { return m_t[m_p]; }
    // Lookahead clamped to the last token, so peeking past the end reads that token instead of
    // reading out of range.
    const Token &at(int k) const { return m_t[std::min(m_p + k, int(m_t.size()) - 1)]; }
    bool atEnd() const { return cur().kind == Token::End || cur().is(";"); }
    bool accept(const char *w)
    {
        // Matching goes through Token::is, and the position advances only on a match, so a failed
        // accept can be followed by another attempt.
        if (cur().is(w)) {
            ++m_p;
            return true;
        }
        return false;
    }
    void expect(const char *w)
    {
        if (!accept(w))
            error();
    }
    // Marked noreturn, so readers may call it as their last statement without returning a value.
    [[noreturn]] void error() const
    {
        const Token &t = cur();
        throw Exception(texts::SyntaxError.arg(t.pos).arg(m_src.mid(t.pos, 30)));
    }
    QString name()
    {
        // Accepts bracketed and plain names alike, which lets [Select] serve as a table or column
        // name.
        if (cur().kind != Token::Name)
            error();
        return m_t[m_p++].text;
    }
    void expectEnd()
    {
        // At most one trailing semicolon is allowed. Any token after it is a syntax error, so a
        // text holding two statements is rejected.
        accept(";");
        if (cur().kind != Token::End)
            error();
    }
    bool clauseWord(const Token &t) const
    {
        // Words that end an expression or a FROM item. The alias rules and nameExpr use them so
        // that, e.g., `SELECT a FROM t` does not read FROM as an alias of a.
        for (const char *w : {"FROM", "WHERE", "GROUP", "HAVING", "ORDER", "UNION", "ON", "INNER", "LEFT", "RIGHT",
                              "JOIN", "CROSS", "OUTER", "AS", "INTO", "SET", "VALUES", "SELECT"})
            if (t.is(w))
                return true;
        return false;
    }

    // Statements.
    QString select(ColumnTypes *outputs = nullptr);
    QString selectCore(ColumnTypes *outputs);
    QString fromClause(Scope &scope);
    QString fromChain(Scope &scope);
    QString fromItem(Scope &scope);
    QString orderBy();
    QString insert();
    QString update();
    QString remove();
    Statement createTable();
    QString createIndex(bool unique);
    Statement alterTable();
    Statement drop();
    ColumnAdd columnDefinition(bool &primaryKey, bool inCreate);
    ColumnType columnType(const QString &column);
    QString defaultValue(Type columnType, bool &constant);

    // Expressions.
    Expr expr()
    {
        // Every bracketed subexpression comes back through expr, so this guard counts one level
        // per bracket pair.
        const Nesting n(*this);
        return orExpr();
    }
    Expr orExpr();
    Expr andExpr();
    Expr notExpr();
    Expr compareExpr();
    Expr ampExpr();
    Expr addExpr();
    Expr modExpr();
    Expr idivExpr();
    Expr mulExpr();
    Expr unaryExpr();
    Expr powExpr();
    Expr primary();
    Expr nameExpr();
    Expr call(const QString &fn);
    Expr compare(const Expr &a, const QString &op, const Expr &b);
    Expr asDate(const Expr &e, Type other) const;
    Type lookup(const QString &qualifier, const QString &column) const;
    QString targetColumnValue(const QString &table, const QString &column, const Expr &value) const;

    QString m_src;
    QVector<Token> m_t;
    int m_p = 0;
    const SchemaLookup &m_schema;
    QVector<Scope> m_scopes;
    // Counter for unnamed select-list items across the whole statement, subqueries included: the
    // first one becomes Expr1000, the next Expr1001.
    int m_exprNo = 1000;
    QVector<int> m_literalNo;  // token -> ordinal among text and number literals
    QStringList m_literals;    // their renderings, in order
    // Cleared whenever the written SQL depends on a literal's value rather than just its position
    // (a TOP count, a date coercion, a folded negative number, text into a date column). In those
    // cases the same shape filled with other literals would not give the right translation.
    bool m_shapeSafe = true;
    // Nesting of expressions (brackets, signs, NOT): each level is a few
    // calls deep, so a statement nested without end must not exhaust the stack.
    static constexpr int MaxNesting = 100;
    // Current expression depth, maintained only through the Nesting guard below.
    int m_nesting = 0;
    struct Nesting
    {
        Parser &p;
        explicit Nesting(Parser &parser) : p(parser)
        {
            // A constructor that throws does not run its destructor, so the level it just added is
            // undone here before throwing TooDeep with the first 60 characters of the statement.
            if (++p.m_nesting > MaxNesting) {
                --p.m_nesting;
                throw Exception(texts::TooDeep.arg(p.m_src.left(60)));
            }
        }
        ~Nesting() { --p.m_nesting; }
    };

public:
    // The statement's SQL with the literal marks replaced.
    QString fill(const QString &shape) const;
    bool shapeSafe() const { return m_shapeSafe; }
    QString mark(int token) const
    {
        // For example, literal number 2 becomes the open mark, "2" and the close mark. fill later
        // swaps it for m_literals[2].
        return QChar(LiteralMarkOpen) + QString::number(m_literalNo[token]) + QChar(LiteralMarkClose);
    }
};

// ---- statements --------------------------------------------------------

Statement Parser::statement()
{
    // Chooses a reader from the first one to three tokens. DDL readers return a whole Statement
    // with kind, table and columns, while the DML readers only give SQL text.
    Statement st;
    const Token &t = cur();
    if (t.is("SELECT") || t.is("(")) {
        st.sql = select();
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
            // Skips CREATE. The UNIQUE check must come before INDEX, because both orders were
            // accepted by the lookahead above.
            ++m_p;
            const bool unique = accept("UNIQUE");
            expect("INDEX");
            st.sql = createIndex(unique);
            // Marking index, view and table statements as DDL keeps TranslateStatement from
            // storing a shape for them.
            st.ddl = true;
        } else if (at(1).is("VIEW")) {
            m_p += 2;
            const QString v = name();
            expect("AS");
            // The view body is read as a full select, including UNION and ORDER BY, and its
            // literals are filled in like any other statement's.
            st.sql = QStringLiteral("CREATE VIEW %1 AS %2").arg(quoteName(v), select());
            st.ddl = true;
        } else {
            error();
        }
    } else if (t.is("ALTER")) {
        st = alterTable();
    } else if (t.is("DROP")) {
        st = drop();
    } else {
        error();
    }
    // Runs after every branch, so trailing text after a complete statement is a syntax error.
    expectEnd();
    return st;
}

// Reads an optionally bracketed first select, then any UNION branches. An ORDER BY here follows
// the whole chain. Only the first branch reports its output types, so a derived table's column
// types come from that branch.
QString Parser::select(ColumnTypes *outputs)
{
    QString sql;
    if (accept("(")) {
        sql = QLatin1Char('(') + select(outputs) + QLatin1Char(')');
        expect(")");
    } else {
        sql = selectCore(outputs);
    }
    while (cur().is("UNION")) {
        ++m_p;
        sql += accept("ALL") ? QStringLiteral(" UNION ALL ") : QStringLiteral(" UNION ");
        // A bracketed later branch has its brackets read but not written, so the output is a flat
        // compound select.
        if (accept("(")) {
            sql += selectCore(nullptr);
            expect(")");
        } else {
            sql += selectCore(nullptr);
        }
    }
    // Reached when selectCore left ORDER BY in place, which it does unless TOP was given.
    if (cur().is("ORDER"))
        sql += orderBy();
    return sql;
}

QString Parser::orderBy()
{
    expect("ORDER");
    expect("BY");
    QStringList items;
    do {
        // Each item is a full expression, so the order can use computed values, not just column
        // names.
        QString e = expr().sql;
        if (accept("DESC"))
            e += QStringLiteral(" DESC");
        else if (accept("ASC"))
            e += QStringLiteral(" ASC");
        items << e;
    } while (accept(","));
    return QStringLiteral(" ORDER BY ") + items.join(QStringLiteral(", "));
}

// Reads one SELECT with its FROM, WHERE, GROUP BY and HAVING. The select list can only be typed
// once FROM has put its tables in scope, so the list is first skipped, FROM is read, and then the
// list is parsed with the scope in place.
QString Parser::selectCore(ColumnTypes *outputs)
{
    expect("SELECT");
    QString head = QStringLiteral("SELECT ");
    if (accept("DISTINCT") || accept("DISTINCTROW"))
        head += QStringLiteral("DISTINCT ");
    else
        accept("ALL");
    QString limit;
    // TOP n becomes LIMIT n, appended after everything else. The count token is copied as written
    // rather than as a mark, so a shape would keep the old number; the statement is therefore not
    // shape-safe.
    if (accept("TOP")) {
        if (cur().kind != Token::Number)
            error();
        limit = QStringLiteral(" LIMIT ") + m_t[m_p++].text;
        m_shapeSafe = false;
        // TOP n PERCENT has no translation and is rejected, with the whole statement in the
        // message.
        if (cur().is("PERCENT"))
            throw Exception(texts::NotSupported.arg(m_src));
    }
    // The select list names the tables of FROM, which follows it: read FROM
    // first, then come back for the list.
    const int listStart = m_p;
    // Skips the list while tracking brackets, so a FROM inside a subquery does not end it. A ")"
    // that takes the depth below zero ends a select that is itself bracketed, e.g. `(SELECT 1)`
    // without FROM.
    int depth = 0;
    while (cur().kind != Token::End) {
        if (cur().is("("))
            ++depth;
        else if (cur().is(")")) {
            if (--depth < 0)
                break;
        } else if (depth == 0 && (cur().is("FROM") || cur().is("UNION") || cur().is("ORDER") || cur().is(";")))
            break;
        ++m_p;
    }
    Scope scope;
    QString from;
    const int fromPos = m_p;
    if (cur().is("FROM"))
        from = fromClause(scope);
    const int afterFrom = m_p;
    // Pushed after FROM is read and popped at the end, so the list, WHERE, GROUP BY, HAVING and
    // ORDER BY see these tables. Nested subqueries push above it, and lookup searches innermost
    // first, so correlated references still reach outer tables.
    m_scopes.push_back(scope);

    m_p = listStart;
    QStringList items;
    do {
        if (cur().is("*")) {
            ++m_p;
            items << QStringLiteral("*");
            continue;
        }
        // The form t.* is copied with its qualifier quoted and is not typed.
        if (cur().kind == Token::Name && at(1).is(".") && at(2).is("*")) {
            items << quoteName(cur().text) + QStringLiteral(".*");
            m_p += 3;
            continue;
        }
        Expr e = expr();
        QString alias;
        if (accept("AS"))
            alias = name();
        else if (cur().kind == Token::Name && !clauseWord(cur()) && m_p < fromPos)
            alias = name();
        QString item = e.sql;
        QString outName = alias;
        // Output naming rules: an explicit alias wins, a computed item gets the next ExprNNNN
        // name, and a plain column keeps its own name. For example, `SELECT x+1, y` gives (...) AS
        // "Expr1000", "y".
        if (!alias.isEmpty()) {
            item += QStringLiteral(" AS ") + quoteName(alias);
        } else if (!e.column) {
            outName = QStringLiteral("Expr%1").arg(m_exprNo++);
            item += QStringLiteral(" AS ") + quoteName(outName);
        } else {
            outName = e.columnName;
        }
        // Keys are lower-cased because lookup lower-cases the column it searches for.
        if (outputs)
            outputs->insert(outName.toLower(), e.type);
        items << item;
    } while (accept(","));
    // The list must end exactly where the first scan stopped. Leftover tokens, such as two
    // expressions without a comma between them, make a syntax error here.
    if (m_p != fromPos)
        error();
    m_p = afterFrom;

    QString sql = head + items.join(QStringLiteral(", ")) + from;
    if (accept("WHERE"))
        sql += QStringLiteral(" WHERE ") + expr().sql;
    if (accept("GROUP")) {
        expect("BY");
        QStringList g;
        do
            g << expr().sql;
        while (accept(","));
        sql += QStringLiteral(" GROUP BY ") + g.join(QStringLiteral(", "));
    }
    if (accept("HAVING"))
        sql += QStringLiteral(" HAVING ") + expr().sql;
    // With TOP, ORDER BY is read here so that it is written before the LIMIT. Without TOP,
    // select() reads ORDER BY after any UNION branches.
    if (cur().is("ORDER") && !limit.isEmpty())
        sql += orderBy();
    m_scopes.pop_back();
    return sql + limit;
}

QString Parser::fromClause(Scope &scope)
{
    expect("FROM");
    QStringList parts;
    // Comma-separated items and join chains all add their tables to the same scope.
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
        // Each branch consumes its prefix words only. The JOIN keyword itself is consumed by the
        // expect below, including for a bare JOIN.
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
    // A bracket opens either a derived table, whose output types are collected for lookups, or a
    // bracketed join chain. The chain's tables go into the same scope, and it returns early
    // without an alias.
    if (accept("(")) {
        if (cur().is("SELECT")) {
            ref.isDerived = true;
            sql = QLatin1Char('(') + select(&ref.derived) + QLatin1Char(')');
            expect(")");
        } else {
            sql = QLatin1Char('(') + fromChain(scope) + QLatin1Char(')');
            expect(")");
            return sql;
        }
    } else {
        ref.name = name();
        sql = quoteName(ref.name);
    }
    // The alias rule mirrors the select list's: AS name, or a bare name that is not a clause word.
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

QString Parser::insert()
{
    expect("INSERT");
    expect("INTO");
    const QString table = name();
    QStringList cols;
    // A bracket followed by SELECT is a bracketed source query, not a column list.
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
        // An empty scope is pushed, so names inside VALUES match no table column and stay untyped.
        m_scopes.push_back({});
        QStringList values;
        int i = 0;
        do {
            const Expr v = expr();
            // Values are matched to the listed columns by position and may become dates. Values
            // beyond the list, or all of them when no list is given, are written unchanged.
            values << (i < cols.size() ? targetColumnValue(table, cols[i], v) : v.sql);
            ++i;
        } while (accept(","));
        m_scopes.pop_back();
        expect(")");
        sql += QStringLiteral(" VALUES (") + values.join(QStringLiteral(", ")) + QLatin1Char(')');
    } else {
        // INSERT ... SELECT: the select is read with its own FROM scope.
        sql += QLatin1Char(' ') + select();
    }
    return sql;
}

// A value written into a date column in another form becomes a date.
QString Parser::targetColumnValue(const QString &table, const QString &column, const Expr &value) const
{
    // Values already typed as date, Null or number pass unchanged, as does anything when the
    // schema lookup is absent, the table is unknown, or the column is not a date.
    if (value.type == Type::Date || value.type == Type::Null || value.type == Type::Number)
        return value.sql;
    const ColumnTypes *cols = m_schema ? m_schema(table) : nullptr;
    if (!cols || cols->value(column.toLower()) != Type::Date)
        return value.sql;
    // A text literal is resolved at translation time: blank text becomes NULL, and parseable text
    // becomes the storage date. The result depends on the text, so the shape is dropped. Text that
    // does not parse falls through to run-time conversion.
    if (value.lit == Expr::TextLit) {
        const_cast<Parser *>(this)->m_shapeSafe = false;
        if (value.value.trimmed().isEmpty())
            return QStringLiteral("NULL");
        if (const auto d = ParseDate(value.value))
            return quoteText(ToStorage(*d));
    }
    // Any other value, such as a column or a computed expression, is converted per row by
    // jet_cdate.
    return QStringLiteral("jet_cdate(%1)").arg(value.sql);
}

QString Parser::update()
{
    expect("UPDATE");
    const QString table = name();
    TableRef ref;
    ref.name = table;
    QString sql = QStringLiteral("UPDATE ") + quoteName(table);
    // Any name other than SET after the table is an alias. The single-table scope built here
    // serves both the SET values and WHERE.
    if (cur().kind == Token::Name && !cur().is("SET")) {
        ref.alias = name();
        sql += QStringLiteral(" AS ") + quoteName(ref.alias);
    }
    expect("SET");
    m_scopes.push_back({ref});
    QStringList sets;
    do {
        QString col = name();
        // For a qualified target, either t.c or t!c, only the column name is kept, because the
        // target table is already fixed.
        if (accept(".") || accept("!"))
            col = name(); // [table].[column]
        expect("=");
        const Expr v = expr();
        sets << quoteName(col) + QStringLiteral(" = ") + targetColumnValue(table, col, v);
    } while (accept(","));
    sql += QStringLiteral(" SET ") + sets.join(QStringLiteral(", "));
    if (accept("WHERE"))
        sql += QStringLiteral(" WHERE ") + expr().sql;
    m_scopes.pop_back();
    return sql;
}

QString Parser::remove()
{
    expect("DELETE");
    // Accepts DELETE FROM t, DELETE * FROM t and DELETE x.* FROM t. The part before FROM is read
    // and dropped.
    if (!cur().is("FROM")) {
        // DELETE * FROM t, DELETE t.* FROM t
        if (accept("*")) {
        } else {
            name();
            expect(".");
            expect("*");
        }
    }
    expect("FROM");
    TableRef ref;
    ref.name = name();
    QString sql = QStringLiteral("DELETE FROM ") + quoteName(ref.name);
    m_scopes.push_back({ref});
    if (accept("WHERE"))
        sql += QStringLiteral(" WHERE ") + expr().sql;
    m_scopes.pop_back();
    return sql;
}

// Reads a type word and an optional bracketed list of numbers, then maps Access and ANSI synonyms
// to a SQLite declared type. The size survives only for text and decimal types, e.g. TEXT(50)
// gives VARCHAR(50) and DECIMAL(10,2) stays DECIMAL(10,2). Unrecognised words throw UnknownType
// naming the column and the word.
ColumnType Parser::columnType(const QString &column)
{
    if (cur().kind != Token::Name)
        error();
    const QString word = m_t[m_p++].text.toUpper();
    QString size;
    if (cur().is("(")) {
        ++m_p;
        QStringList nums;
        do {
            if (cur().kind != Token::Number)
                error();
            nums << m_t[m_p++].text;
        } while (accept(","));
        expect(")");
        size = nums.join(QLatin1Char(','));
    }
    ColumnType t;
    auto is = [&](std::initializer_list<const char *> names) {
        for (const char *n : names)
            if (word == QLatin1String(n))
                return true;
        return false;
    };
    if (is({"COUNTER", "AUTOINCREMENT", "AUTONUMBER", "IDENTITY"})) {
        t.native = QStringLiteral("INTEGER");
        t.counter = true;
    } else if (is({"TEXT", "VARCHAR", "NVARCHAR", "CHAR", "NCHAR", "CHARACTER", "STRING", "ALPHANUMERIC",
                   "VARCHAR2"})) {
        // Jet's Text without a size is 255 wide; TEXT with no size in
        // ANSI mode is a memo, which holds the same here.
        t.native = QStringLiteral("VARCHAR(%1)").arg(size.isEmpty() ? QStringLiteral("255") : size);
        t.text = true;
    } else if (is({"MEMO", "LONGTEXT", "LONGCHAR", "NOTE", "NTEXT"})) {
        t.native = QStringLiteral("TEXT");
        t.text = true;
    } else if (is({"INTEGER", "LONG", "INT", "INTEGER4", "BIGINT"})) {
        t.native = QStringLiteral("INTEGER");
    } else if (is({"SHORT", "SMALLINT", "INTEGER2"})) {
        t.native = QStringLiteral("SMALLINT");
    } else if (is({"BYTE", "TINYINT", "INTEGER1"})) {
        t.native = QStringLiteral("TINYINT");
    } else if (is({"DOUBLE", "FLOAT", "FLOAT8", "NUMBER"})) {
        t.native = QStringLiteral("DOUBLE");
    } else if (is({"SINGLE", "REAL", "FLOAT4", "IEEESINGLE"})) {
        t.native = QStringLiteral("REAL");
    } else if (is({"DECIMAL", "NUMERIC", "DEC"})) {
        t.native = size.isEmpty() ? QStringLiteral("DECIMAL") : QStringLiteral("DECIMAL(%1)").arg(size);
    } else if (is({"MONEY", "CURRENCY"})) {
        t.native = QStringLiteral("MONEY");
    } else if (is({"DATETIME", "DATE", "TIME", "TIMESTAMP"})) {
        t.native = QStringLiteral("DATETIME");
    } else if (is({"LOGICAL", "LOGICAL1", "BIT", "YESNO", "BOOLEAN"})) {
        t.native = QStringLiteral("BOOLEAN");
    } else if (is({"IMAGE", "OLEOBJECT", "LONGBINARY", "GENERAL", "BINARY", "VARBINARY"})) {
        t.native = QStringLiteral("BLOB");
    } else if (is({"GUID", "UNIQUEIDENTIFIER"})) {
        // GUIDs are stored as text 38 characters wide, without the NOCASE collation that text
        // columns get.
        t.native = QStringLiteral("VARCHAR(38)");
    } else {
        throw Exception(texts::UnknownType.arg(column, word));
    }
    return t;
}

// A column default: constants as SQLite writes them; now(), date() and
// time() as SQLite's own clock expressions in the storage form, so that any
// tool that writes the file fills them the same way.
QString Parser::defaultValue(Type columnType, bool &constant)
{
    // constant stays true except for the clock functions. A sign is accepted only in front of a
    // number, and a bracketed default recurses, so DEFAULT (0) gives 0.
    constant = true;
    bool negative = false;
    if (accept("-"))
        negative = true;
    else
        accept("+");
    const Token t = cur();
    if (t.kind == Token::Number) {
        ++m_p;
        // Numbers and texts here are written in full, not as marks. For example, DEFAULT -5 gives
        // -5.
        return (negative ? QStringLiteral("-") : QString()) + t.text;
    }
    if (negative)
        error();
    if (t.kind == Token::Text) {
        ++m_p;
        // For a date column, parseable text becomes the storage form. Otherwise the text is kept
        // as written.
        if (columnType == Type::Date) {
            if (const auto d = ParseDate(t.text))
                return quoteText(ToStorage(*d));
        }
        if (columnType == Type::Bool) {
            const QString v = t.text.trimmed().toUpper();
            // For a Boolean column, Yes/No, True/False and the numeric spellings become 1 or 0.
            // For example, 'Yes' gives 1, while unrecognised text such as 'maybe' stays quoted.
            if (v == QLatin1String("TRUE") || v == QLatin1String("YES") || v == QLatin1String("-1") || v == QLatin1String("1"))
                return QStringLiteral("1");
            if (v == QLatin1String("FALSE") || v == QLatin1String("NO") || v == QLatin1String("0"))
                return QStringLiteral("0");
        }
        return quoteText(t.text);
    }
    if (t.kind == Token::Date) {
        ++m_p;
        const auto d = ParseDate(t.text);
        if (!d)
            throw Exception(texts::BadDate.arg(t.text));
        return quoteText(ToStorage(*d));
    }
    if (t.is("TRUE") || t.is("YES") || t.is("ON")) {
        ++m_p;
        return QStringLiteral("1");
    }
    if (t.is("FALSE") || t.is("NO") || t.is("OFF")) {
        ++m_p;
        return QStringLiteral("0");
    }
    if (t.is("NULL")) {
        ++m_p;
        return QStringLiteral("NULL");
    }
    // Only unbracketed NOW(), DATE() and TIME() with empty brackets are accepted. A default time
    // lands on day 1899-12-30 with the current local time. Any other name is not matched and ends
    // in the syntax error below.
    if (t.kind == Token::Name && !t.bracketed && at(1).is("(") && at(2).is(")")) {
        const QString fn = t.text.toUpper();
        QString sql;
        if (fn == QLatin1String("NOW"))
            sql = QStringLiteral("(strftime('%Y-%m-%d %H:%M:%S','now','localtime'))");
        else if (fn == QLatin1String("DATE"))
            sql = QStringLiteral("(strftime('%Y-%m-%d 00:00:00','now','localtime'))");
        else if (fn == QLatin1String("TIME"))
            sql = QStringLiteral("('1899-12-30 '||strftime('%H:%M:%S','now','localtime'))");
        if (!sql.isEmpty()) {
            m_p += 3;
            constant = false;
            return sql;
        }
    }
    if (accept("(")) {
        const QString inner = defaultValue(columnType, constant);
        expect(")");
        return inner;
    }
    // error() does not return, so nothing follows.
    error();
}

ColumnAdd Parser::columnDefinition(bool &primaryKey, bool inCreate)
{
    ColumnAdd c;
    // Reads the name and type, then column constraints in any order until an unknown word. NULL
    // and CONSTRAINT name are read and dropped, and REFERENCES is copied onto the definition.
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
            name();
            continue;
        } else if (accept("DEFAULT")) {
            // The column's type is passed on, so text defaults for date and Boolean columns are
            // converted by defaultValue.
            c.defaultSql = defaultValue(jt, c.constantDefault);
        } else if (accept("WITH")) {
            if (!accept("COMPRESSION") && !accept("COMP"))
                error();
        } else if (accept("REFERENCES")) {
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
    // A counter becomes SQLite's autoincrement row id when it is itself the key, when no other
    // column is the key, or outside CREATE TABLE. In that case its other constraints and its
    // default are dropped. In CREATE TABLE with another key, a counter is written as a plain
    // INTEGER.
    if (type.counter && (pk || !primaryKey || !inCreate)) {
        // The counter is the table's row id, numbered by SQLite.
        c.definition = quoteName(c.name) + QStringLiteral(" INTEGER PRIMARY KEY AUTOINCREMENT");
        primaryKey = true;
        c.needsRebuild = true;
        c.defaultSql.clear();
        return c;
    }
    // NOCASE makes comparisons, sorting and keys on the column ignore ASCII case.
    if (type.text)
        def += QStringLiteral(" COLLATE NOCASE");
    if (notNull)
        def += QStringLiteral(" NOT NULL");
    if (pk) {
        def += QStringLiteral(" PRIMARY KEY");
        primaryKey = true;
        // Primary key and unique columns set needsRebuild, as does the counter case above.
        c.needsRebuild = true;
    }
    if (unique) {
        def += QStringLiteral(" UNIQUE");
        c.needsRebuild = true;
    }
    c.definition = def;
    return c;
}

Statement Parser::createTable()
{
    expect("CREATE");
    expect("TABLE");
    Statement st;
    st.ddl = true;
    st.table = name();
    // Without a column list the table gets one placeholder column, and the statement is given its
    // own kind.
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
        // Pre-scans the column list to see whether a column other than a counter is the primary
        // key. The opening bracket is already consumed, so depth 0 is the list itself, and a comma
        // there starts a new column. For example, `(id COUNTER PRIMARY KEY, x TEXT)` leaves
        // primaryKey false, while `(id COUNTER, x TEXT, PRIMARY KEY (x))` sets it.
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
                counter = false;
            } else if (depth == 0 && (k.is("COUNTER") || k.is("AUTOINCREMENT") || k.is("AUTONUMBER"))) {
                counter = true;
            } else if (depth == 0 && k.is("PRIMARY") && !counter) {
                primaryKey = true;
            }
        }
    }
    QStringList defs;
    do {
        // Table constraints: an optional CONSTRAINT name, then PRIMARY KEY, UNIQUE or FOREIGN KEY
        // over a column list, with an optional REFERENCES. They are copied with the names quoted.
        if (cur().is("CONSTRAINT") || cur().is("PRIMARY") || cur().is("UNIQUE") || cur().is("FOREIGN")) {
            if (accept("CONSTRAINT"))
                name();
            QString kind;
            if (accept("PRIMARY")) {
                expect("KEY");
                kind = QStringLiteral("PRIMARY KEY");
            } else if (accept("UNIQUE")) {
                kind = QStringLiteral("UNIQUE");
            } else if (accept("FOREIGN")) {
                expect("KEY");
                kind = QStringLiteral("FOREIGN KEY");
            } else {
                error();
            }
            expect("(");
            QStringList cols;
            do
                cols << quoteName(name());
            while (accept(","));
            expect(")");
            QString d = kind + QStringLiteral(" (") + cols.join(QStringLiteral(", ")) + QLatin1Char(')');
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
            defs << d;
        } else {
            // primaryKey is shared across columns. Once one column has taken the key, a later
            // counter in the same statement no longer becomes the row id.
            const ColumnAdd c = columnDefinition(primaryKey, true);
            QString d = c.definition;
            if (!c.defaultSql.isEmpty())
                d += QStringLiteral(" DEFAULT ") + c.defaultSql;
            defs << d;
        }
    } while (accept(","));
    expect(")");
    st.sql = QStringLiteral("CREATE TABLE %1 (%2)").arg(quoteName(st.table), defs.join(QStringLiteral(", ")));
    return st;
}

QString Parser::createIndex(bool unique)
{
    // Index names are written as table.index in one quoted identifier. For example, index ix on
    // Orders becomes "Orders.ix", and drop() builds the same name for DROP INDEX ix ON Orders.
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
    // WITH PRIMARY makes the index unique. DISALLOW NULL and IGNORE NULL are read and dropped.
    if (accept("WITH")) {
        do {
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

Statement Parser::alterTable()
{
    expect("ALTER");
    expect("TABLE");
    Statement st;
    st.ddl = true;
    st.table = name();
    // Each added column becomes its own ALTER TABLE ... ADD COLUMN, joined by ";\n", and the
    // parsed columns are also kept in st.columns. Added table constraints are rejected.
    if (accept("ADD")) {
        if (cur().is("CONSTRAINT") || cur().is("PRIMARY"))
            throw Exception(texts::NotSupported.arg(m_src));
        st.kind = Statement::AddColumns;
        // With inCreate false, an added counter column takes the row-id definition.
        bool primaryKey = false;
        do {
            accept("ADD");
            accept("COLUMN");
            st.columns << columnDefinition(primaryKey, false);
        } while (accept(","));
        QStringList parts;
        for (const ColumnAdd &c : st.columns)
            parts << QStringLiteral("ALTER TABLE %1 ADD COLUMN %2%3")
                         .arg(quoteName(st.table), c.definition,
                              c.defaultSql.isEmpty() ? QString() : QStringLiteral(" DEFAULT ") + c.defaultSql);
        st.sql = parts.join(QStringLiteral(";\n"));
    } else if (accept("ALTER")) {
        accept("COLUMN");
        // The changed column's parsed definition is kept in st.columns next to the SQL.
        st.kind = Statement::AlterColumn;
        bool primaryKey = false;
        st.columns << columnDefinition(primaryKey, false);
        st.sql = QStringLiteral("ALTER TABLE %1 ALTER COLUMN %2").arg(quoteName(st.table), st.columns.last().definition);
    } else if (accept("DROP")) {
        if (accept("CONSTRAINT"))
            throw Exception(texts::NotSupported.arg(m_src));
        QStringList parts;
        do {
            accept("COLUMN");
            parts << QStringLiteral("ALTER TABLE %1 DROP COLUMN %2").arg(quoteName(st.table), quoteName(name()));
        } while (accept(","));
        // Only one column can be dropped per statement. A list of them is rejected, as is DROP
        // CONSTRAINT.
        if (parts.size() > 1)
            throw Exception(texts::NotSupported.arg(m_src));
        st.sql = parts.first();
    } else {
        error();
    }
    return st;
}

Statement Parser::drop()
{
    expect("DROP");
    Statement st;
    st.ddl = true;
    if (accept("TABLE")) {
        // Only DROP TABLE records the table name in the Statement.
        st.table = name();
        st.sql = QStringLiteral("DROP TABLE ") + quoteName(st.table);
    } else if (accept("VIEW")) {
        st.sql = QStringLiteral("DROP VIEW ") + quoteName(name());
    } else if (accept("INDEX")) {
        const QString index = name();
        expect("ON");
        const QString table = name();
        // Uses the same table.index name that createIndex writes.
        st.sql = QStringLiteral("DROP INDEX ") + quoteName(table + QLatin1Char('.') + index);
    } else {
        error();
    }
    return st;
}

// ---- expressions -------------------------------------------------------

Type Parser::lookup(const QString &qualifier, const QString &column) const
{
    // Searches scopes from innermost to outermost, and the tables of each scope in order. With a
    // qualifier, only the table whose alias (or name, when it has no alias) matches
    // case-insensitively is checked, and a miss there gives Unknown at once without searching
    // outer scopes. Without a qualifier, the first table that has the column wins.
    const QString col = column.toLower();
    for (int s = m_scopes.size() - 1; s >= 0; --s) {
        for (const TableRef &r : m_scopes[s]) {
            if (!qualifier.isEmpty()) {
                const QString q = r.alias.isEmpty() ? r.name : r.alias;
                if (q.compare(qualifier, Qt::CaseInsensitive) != 0)
                    continue;
            }
            // A derived table answers from the output types its select collected, and a base table
            // asks the schema lookup.
            const ColumnTypes *cols = r.isDerived ? &r.derived : (m_schema ? m_schema(r.name) : nullptr);
            if (cols) {
                auto it = cols->find(col);
                if (it != cols->end())
                    return it.value();
            }
            if (!qualifier.isEmpty())
                return Type::Unknown;
        }
    }
    return Type::Unknown;
}

Expr Parser::orExpr()
{
    // OR and XOR are the loosest binary operators and chain left to right.
    Expr a = andExpr();
    for (;;) {
        if (accept("OR")) {
            const Expr b = andExpr();
            a.sql = QStringLiteral("(%1 OR %2)").arg(a.sql, b.sql);
        } else if (accept("XOR")) {
            const Expr b = andExpr();
            // XOR compares the truth of both sides. For example, 5 XOR 0 gives (5<>0) <> (0<>0),
            // i.e. 1 <> 0, which is true.
            a.sql = QStringLiteral("((%1)<>0) <> ((%2)<>0)").arg(a.sql, b.sql);
        } else {
            return a;
        }
        a.type = Type::Bool;
        a.lit = Expr::None;
        a.column = false;
    }
}

Expr Parser::andExpr()
{
    Expr a = notExpr();
    // AND binds tighter than OR, because each side comes from notExpr.
    while (accept("AND")) {
        const Expr b = notExpr();
        a.sql = QStringLiteral("(%1 AND %2)").arg(a.sql, b.sql);
        a.type = Type::Bool;
        a.lit = Expr::None;
        a.column = false;
    }
    return a;
}

Expr Parser::notExpr()
{
    // NOT binds looser than comparisons, so NOT a = b gives NOT (a = b). Repeated NOTs count
    // toward the nesting limit.
    if (accept("NOT")) {
        const Nesting n(*this);
        Expr e = notExpr();
        e.sql = QStringLiteral("NOT (%1)").arg(e.sql);
        e.type = Type::Bool;
        e.lit = Expr::None;
        e.column = false;
        return e;
    }
    return compareExpr();
}

// A date literal or text beside a date is compared as a date.
Expr Parser::asDate(const Expr &e, Type other) const
{
    // Only a side facing a known date is changed. Once a text or number literal is coerced, the
    // result depends on its value, so the shape is given up.
    if (other != Type::Date)
        return e;
    if (e.lit == Expr::TextLit || e.lit == Expr::NumLit)
        const_cast<Parser *>(this)->m_shapeSafe = false;
    Expr d = e;
    if (e.lit == Expr::TextLit) {
        // Text that does not parse as a date is left as text and keeps its type.
        if (const auto v = ParseDate(e.value)) {
            d.sql = quoteText(ToStorage(*v));
            d.type = Type::Date;
        }
    } else if (e.lit == Expr::NumLit) {
        // A number is read as a day serial and turned into the storage text.
        d.sql = quoteText(ToStorage(FromSerial(e.value.toDouble())));
        d.type = Type::Date;
    }
    return d;
}

Expr Parser::compare(const Expr &a0, const QString &op, const Expr &b0)
{
    Expr r;
    r.type = Type::Bool;
    // = or <> against exactly one Boolean literal becomes a truth test. For example, Paid = True
    // gives ("Paid" <> 0), Paid <> True gives ("Paid" = 0), and Paid = False gives ("Paid" = 0).
    // Two Boolean literals, or other operators, take the ordinary path.
    if ((op == QLatin1String("=") || op == QLatin1String("<>")) && (a0.lit == Expr::BoolLit || b0.lit == Expr::BoolLit)
        && !(a0.lit == Expr::BoolLit && b0.lit == Expr::BoolLit)) {
        const Expr &lit = a0.lit == Expr::BoolLit ? a0 : b0;
        const Expr &other = a0.lit == Expr::BoolLit ? b0 : a0;
        const bool wantTrue = lit.truth == (op == QLatin1String("="));
        r.sql = QStringLiteral("(%1 %2 0)").arg(other.sql, wantTrue ? QStringLiteral("<>") : QStringLiteral("="));
        return r;
    }
    // Each side is coerced against the other's original type, so d = '2020-1-2' compares storage
    // dates rather than raw text.
    const Expr a = asDate(a0, b0.type);
    const Expr b = asDate(b0, a0.type);
    r.sql = QStringLiteral("%1 %2 %3").arg(a.sql, op == QLatin1String("!=") ? QStringLiteral("<>") : op, b.sql);
    return r;
}

Expr Parser::compareExpr()
{
    // Comparisons chain left to right, so a = b = c compares the Boolean result of a = b with c.
    Expr a = ampExpr();
    for (;;) {
        const Token &t = cur();
        if (t.kind == Token::Symbol
            && (t.text == QLatin1String("=") || t.text == QLatin1String("<>") || t.text == QLatin1String("<")
                || t.text == QLatin1String(">") || t.text == QLatin1String("<=") || t.text == QLatin1String(">=")
                || t.text == QLatin1String("!="))) {
            const QString op = t.text;
            ++m_p;
            const Expr b = ampExpr();
            a = compare(a, op, b);
            continue;
        }
        // NOT is consumed here only when LIKE, BETWEEN or IN follows it. Otherwise it is left for
        // the caller.
        const bool negated = t.is("NOT") && (at(1).is("LIKE") || at(1).is("BETWEEN") || at(1).is("IN"));
        if (negated)
            ++m_p;
        const QString notText = negated ? QStringLiteral("NOT ") : QString();
        if (accept("LIKE")) {
            const Expr b = ampExpr();
            a.sql = QStringLiteral("%1 %2LIKE %3").arg(a.sql, notText, b.sql);
        } else if (accept("BETWEEN")) {
            const Expr lo = ampExpr();
            expect("AND");
            const Expr hi = ampExpr();
            // The bounds are coerced to dates when the tested value is a date, just as in compare.
            a.sql = QStringLiteral("(%1 %2BETWEEN %3 AND %4)")
                        .arg(a.sql, notText, asDate(lo, a.type).sql, asDate(hi, a.type).sql);
        } else if (accept("IN")) {
            expect("(");
            // IN takes either a subquery or a list. List items are coerced to dates against the
            // tested value's type.
            if (cur().is("SELECT")) {
                const QString sub = select();
                a.sql = QStringLiteral("%1 %2IN (%3)").arg(a.sql, notText, sub);
            } else {
                QStringList items;
                do
                    items << asDate(expr(), a.type).sql;
                while (accept(","));
                a.sql = QStringLiteral("%1 %2IN (%3)").arg(a.sql, notText, items.join(QStringLiteral(", ")));
            }
            expect(")");
        } else if (negated) {
            error();
        } else if (t.is("IS")) {
            // IS accepts only [NOT] NULL.
            ++m_p;
            const bool isNot = accept("NOT");
            expect("NULL");
            a.sql = QStringLiteral("(%1 IS %2NULL)").arg(a.sql, isNot ? QStringLiteral("NOT ") : QString());
        } else {
            return a;
        }
        a.type = Type::Bool;
        a.lit = Expr::None;
        a.column = false;
    }
}

Expr Parser::ampExpr()
{
    Expr a = addExpr();
    // & binds looser than + and -, so a & b + c gives a & (b + c). Both type hints go to jet_amp,
    // and the result is always typed as text.
    while (accept("&")) {
        const Expr b = addExpr();
        a.sql = QStringLiteral("jet_amp(%1, %2, %3, %4)").arg(a.sql, b.sql).arg(typeHint(a.type)).arg(typeHint(b.type));
        a.type = Type::Text;
        a.lit = Expr::None;
        a.column = false;
    }
    return a;
}

Expr Parser::addExpr()
{
    // Picks the SQL from the static types of both sides. Numbers add with +, two texts concatenate
    // with ||, a date plus or minus a number uses jet_dplus, and a date minus a date uses
    // jet_ddiff. For example, d + 1 gives jet_dplus("d", mark) typed Date.
    Expr a = modExpr();
    for (;;) {
        const bool plus = cur().is("+");
        if (!plus && !cur().is("-"))
            return a;
        ++m_p;
        const Expr b = modExpr();
        Expr r;
        if (numeric(a.type) && numeric(b.type)) {
            r.sql = QStringLiteral("(%1 %2 %3)").arg(a.sql, plus ? QStringLiteral("+") : QStringLiteral("-"), b.sql);
            r.type = Type::Number;
        } else if (plus && a.type == Type::Text && b.type == Type::Text) {
            r.sql = QStringLiteral("(%1 || %2)").arg(a.sql, b.sql);
            r.type = Type::Text;
        } else if (plus && a.type == Type::Date && numeric(b.type)) {
            r.sql = QStringLiteral("jet_dplus(%1, %2)").arg(a.sql, b.sql);
            r.type = Type::Date;
        } else if (plus && numeric(a.type) && b.type == Type::Date) {
            r.sql = QStringLiteral("jet_dplus(%1, %2)").arg(b.sql, a.sql);
            r.type = Type::Date;
        } else if (!plus && a.type == Type::Date && b.type == Type::Date) {
            r.sql = QStringLiteral("jet_ddiff(%1, %2)").arg(a.sql, b.sql);
            r.type = Type::Number;
        } else if (!plus && a.type == Type::Date && numeric(b.type)) {
            r.sql = QStringLiteral("jet_dplus(%1, -(%2))").arg(a.sql, b.sql);
            r.type = Type::Date;
        } else if (a.type == Type::Null || b.type == Type::Null) {
            r.sql = QStringLiteral("NULL");
            r.type = Type::Null;
        } else {
            // Decided per value: texts concatenate, numbers add, a date
            // moves by days, two dates give their distance in days.
            r.sql = QStringLiteral("%1(%2, %3, %4, %5)")
                        .arg(plus ? QStringLiteral("jet_add") : QStringLiteral("jet_sub"), a.sql, b.sql)
                        .arg(typeHint(a.type))
                        .arg(typeHint(b.type));
            // A run-time sum involving a date is typed Date. Otherwise the type stays Unknown, the
            // default of r.
            if (plus && (a.type == Type::Date || b.type == Type::Date))
                r.type = Type::Date;
        }
        a = r;
    }
}

Expr Parser::modExpr()
{
    Expr a = idivExpr();
    while (accept("MOD")) {
        const Expr b = idivExpr();
        a.sql = QStringLiteral("jet_mod(%1, %2)").arg(a.sql, b.sql);
        a.type = Type::Number;
        a.lit = Expr::None;
        a.column = false;
    }
    return a;
}

Expr Parser::idivExpr()
{
    Expr a = mulExpr();
    // A backslash is Jet's integer division, evaluated by jet_idiv.
    while (accept("\\")) {
        const Expr b = mulExpr();
        a.sql = QStringLiteral("jet_idiv(%1, %2)").arg(a.sql, b.sql);
        a.type = Type::Number;
        a.lit = Expr::None;
        a.column = false;
    }
    return a;
}

Expr Parser::mulExpr()
{
    Expr a = unaryExpr();
    for (;;) {
        if (accept("*")) {
            const Expr b = unaryExpr();
            a.sql = QStringLiteral("(%1 * %2)").arg(a.sql, b.sql);
        } else if (accept("/")) {
            // Jet divides in floating point.
            const Expr b = unaryExpr();
            // For example, 7 / 2 gives (CAST(7 AS REAL) / 2), which is 3.5 instead of the integer
            // result 3.
            a.sql = QStringLiteral("(CAST(%1 AS REAL) / %2)").arg(a.sql, b.sql);
        } else {
            return a;
        }
        a.type = Type::Number;
        a.lit = Expr::None;
        a.column = false;
    }
}

Expr Parser::unaryExpr()
{
    // Unary minus binds looser than ^, so -2^2 gives (-jet_pow(2, 2)), which is -4. On a number
    // literal, the sign is folded into the literal's text, e.g. -5 gives -5 and --5 gives 5. That
    // text replaces the mark, so the shape is given up.
    if (accept("-")) {
        const Nesting n(*this);
        Expr e = unaryExpr();
        if (e.lit == Expr::NumLit) {
            m_shapeSafe = false;
            e.value = e.value.startsWith(QLatin1Char('-')) ? e.value.mid(1) : QLatin1Char('-') + e.value;
            e.sql = e.value;
        } else {
            e.sql = QStringLiteral("(-%1)").arg(e.sql);
            e.lit = Expr::None;
        }
        // Negation keeps a date typed Date, turns Boolean into Number, and leaves text or unknown
        // types as they are.
        if (e.type != Type::Date)
            e.type = numeric(e.type) ? Type::Number : e.type;
        e.column = false;
        return e;
    }
    // Unary plus only adds a nesting level.
    if (accept("+")) {
        const Nesting n(*this);
        return unaryExpr();
    }
    return powExpr();
}

Expr Parser::powExpr()
{
    Expr a = primary();
    // ^ binds tightest of the binary operators and chains left to right. Each operand is a
    // primary.
    while (accept("^")) {
        const Expr b = primary();
        a.sql = QStringLiteral("jet_pow(%1, %2)").arg(a.sql, b.sql);
        a.type = Type::Number;
        a.lit = Expr::None;
        a.column = false;
    }
    return a;
}

Expr Parser::primary()
{
    const Token t = cur();
    Expr e;
    switch (t.kind) {
    case Token::Text:
        // Text and number literals are written as marks for the current token, and their raw value
        // is kept for later coercion.
        e.sql = mark(m_p);
        ++m_p;
        e.type = Type::Text;
        e.lit = Expr::TextLit;
        e.value = t.text;
        return e;
    case Token::Number:
        e.sql = mark(m_p);
        ++m_p;
        e.type = Type::Number;
        e.lit = Expr::NumLit;
        e.value = t.text;
        return e;
    case Token::Date: {
        // A #date# literal is parsed here and written in full as storage text, not as a mark, so
        // its value is part of any shape. A date that does not parse throws BadDate.
        ++m_p;
        const auto d = ParseDate(t.text);
        if (!d)
            throw Exception(texts::BadDate.arg(t.text));
        e.value = ToStorage(*d);
        e.sql = quoteText(e.value);
        e.type = Type::Date;
        e.lit = Expr::DateLit;
        return e;
    }
    case Token::Name:
        return nameExpr();
    case Token::Symbol:
        if (t.is("(")) {
            ++m_p;
            // A bracket opens either a scalar subquery, left untyped, or a grouped expression. The
            // grouped expression keeps its inner type and literal kind, so ('x') can still be
            // coerced to a date.
            if (cur().is("SELECT")) {
                e.sql = QLatin1Char('(') + select() + QLatin1Char(')');
                expect(")");
                return e;
            }
            e = expr();
            expect(")");
            e.sql = QLatin1Char('(') + e.sql + QLatin1Char(')');
            e.column = false;
            return e;
        }
        break;
    case Token::End:
        break;
    }
    // Reached for any other symbol or the end of input.
    error();
}

Expr Parser::nameExpr()
{
    const Token t = cur();
    Expr e;
    // Only unbracketed words can be TRUE, FALSE, NULL, EXISTS or a function call, so [Date] or
    // [Null] is always read as a column.
    if (!t.bracketed) {
        if (t.is("TRUE") || t.is("FALSE")) {
            ++m_p;
            e.truth = t.is("TRUE");
            e.sql = e.truth ? QStringLiteral("1") : QStringLiteral("0");
            e.type = Type::Bool;
            e.lit = Expr::BoolLit;
            return e;
        }
        if (t.is("NULL")) {
            ++m_p;
            e.sql = QStringLiteral("NULL");
            e.type = Type::Null;
            e.lit = Expr::NullLit;
            return e;
        }
        if (t.is("EXISTS") && at(1).is("(")) {
            m_p += 2;
            e.sql = QStringLiteral("EXISTS (") + select() + QLatin1Char(')');
            expect(")");
            e.type = Type::Bool;
            return e;
        }
        // Any unbracketed name directly followed by a bracket is a function call.
        if (at(1).is("("))
            return call(m_t[m_p++].text);
        // Keywords standing alone, where an operand is expected, are syntax errors rather than
        // columns.
        if (clauseWord(t) || t.is("NOT") || t.is("AND") || t.is("OR"))
            error();
    }
    ++m_p;
    QString qualifier;
    QString column = t.text;
    // t.c or t!c: the dot and the second name are consumed only when a name follows. For example,
    // Orders!Total gives "Orders"."Total", typed from the Orders table.
    if ((cur().is(".") || cur().is("!")) && at(1).kind == Token::Name) {
        ++m_p;
        qualifier = column;
        column = m_t[m_p++].text;
    }
    e.sql = qualifier.isEmpty() ? quoteName(column) : quoteName(qualifier) + QLatin1Char('.') + quoteName(column);
    e.type = lookup(qualifier, column);
    e.column = true;
    e.columnName = column;
    return e;
}

Expr Parser::call(const QString &fnName)
{
    // Function names match case-insensitively. Messages use the name as written.
    const QString fn = fnName.toUpper();
    expect("(");
    QVector<Expr> args;
    bool star = false;
    if (!cur().is(")")) {
        // (*) is recognised only as the whole argument list, and only COUNT accepts it.
        if (cur().is("*") && at(1).is(")")) {
            ++m_p;
            star = true;
        } else {
            accept("DISTINCT");
            do
                args << expr();
            while (accept(","));
        }
    }
    expect(")");
    const int n = args.size();
    // The argument-count check. It throws WrongArguments when the count is outside [lo, hi].
    auto need = [&](int lo, int hi) {
        if (n < lo || n > hi)
            throw Exception(texts::WrongArguments.arg(fnName));
    };
    auto joined = [&](int from = 0) {
        QStringList s;
        for (int i = from; i < n; ++i)
            s << args[i].sql;
        return s.join(QStringLiteral(", "));
    };
    // Writes native(arg, ...) with all arguments in order and the given result type.
    auto make = [&](const QString &native, Type type) {
        Expr e;
        e.sql = native + QLatin1Char('(') + joined() + QLatin1Char(')');
        e.type = type;
        return e;
    };
    // One-argument shortcuts such as YEAR(d) map to jet_datepart with a fixed interval code.
    auto datePart = [&](const char *interval) {
        need(1, 1);
        Expr e;
        e.sql = QStringLiteral("jet_datepart('%1', %2)").arg(QLatin1String(interval), args[0].sql);
        e.type = Type::Number;
        return e;
    };
    Expr e;
    if (fn == QLatin1String("COUNT")) {
        e.sql = star ? QStringLiteral("count(*)") : QStringLiteral("count(%1)").arg(joined());
        e.type = Type::Number;
        return e;
    }
    if (star)
        error();
    if (fn == QLatin1String("SUM") || fn == QLatin1String("AVG")) {
        need(1, 1);
        return make(fn.toLower(), Type::Number);
    }
    if (fn == QLatin1String("MIN") || fn == QLatin1String("MAX")) {
        need(1, 1);
        // MIN and MAX keep their argument's type, so Max(d) + 1 is still date arithmetic.
        return make(fn.toLower(), args[0].type);
    }
    if (fn == QLatin1String("IIF")) {
        need(3, 3);
        e.sql = QStringLiteral("(CASE WHEN %1 THEN %2 ELSE %3 END)").arg(args[0].sql, args[1].sql, args[2].sql);
        // The IIF type is known when both branches agree, or when one is Null. For example, IIF(c,
        // 1, Null) is typed Number.
        e.type = args[1].type == args[2].type ? args[1].type
                 : args[1].type == Type::Null  ? args[2].type
                 : args[2].type == Type::Null  ? args[1].type
                                               : Type::Unknown;
        return e;
    }
    if (fn == QLatin1String("ISNULL")) {
        need(1, 1);
        e.sql = QStringLiteral("(%1 IS NULL)").arg(args[0].sql);
        e.type = Type::Bool;
        return e;
    }
    if (fn == QLatin1String("NZ")) {
        need(1, 2);
        // NZ with one argument falls back to empty text. Its type is known only when both
        // arguments share one.
        e.sql = QStringLiteral("coalesce(%1, %2)").arg(args[0].sql, n == 2 ? args[1].sql : QStringLiteral("''"));
        e.type = n == 2 && args[0].type == args[1].type ? args[0].type : Type::Unknown;
        return e;
    }
    if (fn == QLatin1String("NOW") || fn == QLatin1String("DATE") || fn == QLatin1String("TIME")) {
        need(0, 0);
        return make(QStringLiteral("jet_") + fn.toLower(), Type::Date);
    }
    if (fn == QLatin1String("FORMAT")) {
        need(1, 2);
        // FORMAT without a format string passes empty text, plus the value's type hint.
        e.sql = QStringLiteral("jet_format(%1, %2, %3)")
                    .arg(args[0].sql, n == 2 ? args[1].sql : QStringLiteral("''"))
                    .arg(typeHint(args[0].type));
        e.type = Type::Text;
        return e;
    }
    if (fn == QLatin1String("CSTR")) {
        need(1, 1);
        e.sql = QStringLiteral("jet_cstr(%1, %2)").arg(args[0].sql).arg(typeHint(args[0].type));
        e.type = Type::Text;
        return e;
    }
    // Table-driven functions: Access name, run-time function, argument range and result type.
    // Several names share one implementation, e.g. CLNG and CINT both map to jet_cint.
    struct Simple { const char *name; const char *native; int lo, hi; Type type; };
    static const Simple simple[] = {
        {"CDATE", "jet_cdate", 1, 1, Type::Date},      {"DATEVALUE", "jet_datevalue", 1, 1, Type::Date},
        {"TIMEVALUE", "jet_timevalue", 1, 1, Type::Date}, {"DATESERIAL", "jet_dateserial", 3, 3, Type::Date},
        {"TIMESERIAL", "jet_timeserial", 3, 3, Type::Date}, {"CINT", "jet_cint", 1, 1, Type::Number},
        {"CLNG", "jet_cint", 1, 1, Type::Number},      {"CDBL", "jet_cdbl", 1, 1, Type::Number},
        {"CSNG", "jet_cdbl", 1, 1, Type::Number},      {"CCUR", "jet_cdbl", 1, 1, Type::Number},
        {"CDEC", "jet_cdbl", 1, 1, Type::Number},      {"VAL", "jet_val", 1, 1, Type::Number},
        {"CBOOL", "jet_cbool", 1, 1, Type::Bool},      {"DATEADD", "jet_dateadd", 3, 3, Type::Date},
        {"DATEDIFF", "jet_datediff", 3, 5, Type::Number}, {"DATEPART", "jet_datepart", 2, 4, Type::Number},
        {"UCASE", "jet_ucase", 1, 1, Type::Text},      {"LCASE", "jet_lcase", 1, 1, Type::Text},
        {"MID", "jet_mid", 2, 3, Type::Text},          {"LEFT", "jet_left", 2, 2, Type::Text},
        {"RIGHT", "jet_right", 2, 2, Type::Text},      {"INSTR", "jet_instr", 2, 4, Type::Number},
        {"LEN", "jet_len", 1, 1, Type::Number},        {"SPACE", "jet_space", 1, 1, Type::Text},
        {"STR", "jet_str", 1, 1, Type::Text},          {"LTRIM", "jet_ltrim", 1, 1, Type::Text},
        {"RTRIM", "jet_rtrim", 1, 1, Type::Text},      {"TRIM", "jet_trim", 1, 1, Type::Text},
        {"REPLACE", "jet_replace", 3, 6, Type::Text},  {"STRING", "jet_string", 2, 2, Type::Text},
        {"CHR", "jet_chr", 1, 1, Type::Text},          {"ASC", "jet_asc", 1, 1, Type::Number},
        {"INT", "jet_int", 1, 1, Type::Number},        {"FIX", "jet_fix", 1, 1, Type::Number},
        {"SQR", "jet_sqr", 1, 1, Type::Number},        {"SGN", "jet_sgn", 1, 1, Type::Number},
        {"ATN", "jet_atn", 1, 1, Type::Number},        {"ROUND", "jet_round", 1, 2, Type::Number},
        {"ABS", "jet_abs", 1, 1, Type::Number},        {"SIN", "jet_sin", 1, 1, Type::Number},
        {"COS", "jet_cos", 1, 1, Type::Number},        {"TAN", "jet_tan", 1, 1, Type::Number},
        {"EXP", "jet_exp", 1, 1, Type::Number},        {"LOG", "jet_log", 1, 1, Type::Number},
    };
    for (const Simple &s : simple) {
        if (fn == QLatin1String(s.name)) {
            need(s.lo, s.hi);
            return make(QLatin1String(s.native), s.type);
        }
    }
    if (fn == QLatin1String("YEAR"))
        return datePart("yyyy");
    if (fn == QLatin1String("MONTH"))
        return datePart("m");
    if (fn == QLatin1String("DAY"))
        return datePart("d");
    if (fn == QLatin1String("HOUR"))
        return datePart("h");
    if (fn == QLatin1String("MINUTE"))
        return datePart("n");
    if (fn == QLatin1String("SECOND"))
        return datePart("s");
    if (fn == QLatin1String("WEEKDAY")) {
        // WEEKDAY passes its optional first-day argument through to jet_datepart('w', ...).
        need(1, 2);
        e.sql = QStringLiteral("jet_datepart('w', %1)").arg(joined());
        e.type = Type::Number;
        return e;
    }
    // Any name not matched above is rejected rather than passed through to SQLite.
    throw Exception(texts::UnknownFunction.arg(fnName));
}

QString Parser::fill(const QString &shape) const
{
    // Swaps each mark for its literal's rendering from m_literals, in token order.
    return FillShape(shape, m_literals);
}

} // namespace

Statement TranslateStatement(const QString &accessSql, const SchemaLookup &schema)
{
    // The Parser throws on any error, so nothing is returned for a bad statement.
    Parser p(accessSql, schema);
    Statement st = p.statement();
    // The shape must be taken before filling, while the marks are still in place. For example,
    // WHERE code = '123' keeps a mark in st.shape and gets '123' in st.sql. DDL and shape-unsafe
    // statements get no shape.
    if (!st.ddl && p.shapeSafe())
        st.shape = st.sql;
    st.sql = p.fill(st.sql);
    // Added-column definitions and defaults are filled separately, because they are returned next
    // to st.sql.
    for (ColumnAdd &c : st.columns) {
        c.definition = p.fill(c.definition);
        c.defaultSql = p.fill(c.defaultSql);
    }
    return st;
}

} // namespace db::jet
