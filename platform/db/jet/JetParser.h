#pragma once
#include "platform/core/Exception.h"
#include "platform/db/jet/JetDate.h"
#include "platform/db/jet/JetLexer.h"
#include "platform/db/jet/JetTexts.h"
#include "platform/db/jet/JetTranslator.h"
#include <QStringList>

// A recursive-descent reader of Access SQL that writes SQLite's SQL as it
// goes. Every expression carries the type it is known to have, so that the
// operators whose meaning depends on their operands (+ and - between texts,
// numbers and dates; comparisons with date and Boolean literals) get Jet's
// meaning. Where a type is not known, a registered function decides per
// value at run time (jet_add, jet_sub).
//
// Yes/No values are -1 and 0, as in Jet: True is -1, and a condition used
// as a value (a comparison, And, Or, Not) gives -1 or 0. SQLite's own
// conditions give 1 and 0, so a condition keeps SQLite's form where a
// condition is read (WHERE, ON, HAVING, IIf) and becomes -(...) where a value
// is read (value()). A Yes/No column read as a value counts any non-zero
// (1 written by other tools) as -1; a comparison with True or False is a
// truth test.
//
// Texts compare without regard to case: columns made by the front end have
// the collation NOCASE (the engine's own, JetFunctions.cpp), and any other
// text comparison gets COLLATE NOCASE written out.

// The parser's parts live in one file per job: JetSelect.cpp (SELECT and
// the statement dispatch), JetDml.cpp (INSERT, UPDATE, DELETE),
// JetCreate.cpp (CREATE), JetAlter.cpp (ALTER, DROP), JetTypes.cpp (column
// types), JetExpressions.cpp (expressions), JetCalls.cpp (function calls).
namespace db::jet::detail {

inline QString quoteName(const QString &name) { return QuoteName(name); }
inline QString quoteText(const QString &text) { return QuoteText(text); }

struct Expr
{
    enum Literal { None, TextLit, NumLit, DateLit, BoolLit, NullLit };
    QString sql;
    Type type = Type::Unknown;
    Literal lit = None;
    QString value;      // the literal's own value (text, number, storage date)
    bool truth = false;     // BoolLit
    bool condition = false; // SQLite's truth value, 1 or 0 (a comparison, And ...)
    bool column = false;
    bool nocase = false;    // a column whose texts compare without regard to case
    QString columnName;     // for output names
};

// A type as the functions that decide per value receive it.
inline int typeHint(Type t) { return int(t); }

inline bool numeric(Type t) { return t == Type::Number || t == Type::Bool || t == Type::Money; }

// A column type of the front end's DDL.
struct ColumnType
{
    QString native;
    bool counter = false;
    bool text = false;
    int size = 0; // Text(n): n
};

class Parser
{
public:
    Parser(const QString &sql, const SchemaLookup &schema)
        : m_src(sql), m_t(Tokenize(sql)), m_schema(schema)
    {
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
    const Token &at(int k) const { return m_t[std::min(m_p + k, int(m_t.size()) - 1)]; }
    bool atEnd() const { return cur().kind == Token::End || cur().is(";"); }
    bool accept(const char *w)
    {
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
    [[noreturn]] void error() const
    {
        const Token &t = cur();
        throw Exception(texts::SyntaxError.arg(t.pos).arg(m_src.mid(t.pos, 30)));
    }
    QString name()
    {
        if (cur().kind != Token::Name)
            error();
        return m_t[m_p++].text;
    }
    void expectEnd()
    {
        accept(";");
        if (cur().kind != Token::End)
            error();
    }
    bool clauseWord(const Token &t) const
    {
        for (const char *w : {"FROM", "WHERE", "GROUP", "HAVING", "ORDER", "UNION", "ON", "INNER", "LEFT", "RIGHT",
                              "JOIN", "CROSS", "OUTER", "AS", "INTO", "SET", "VALUES", "SELECT"})
            if (t.is(w))
                return true;
        return false;
    }

    // Statements.
    QString select(ColumnTypes *outputs = nullptr, QString *updatable = nullptr);
    QString selectCore(ColumnTypes *outputs, QString *updatable);
    QString fromClause(Scope &scope);
    QString fromChain(Scope &scope);
    QString fromItem(Scope &scope);
    QString orderBy();
    QString orderItems();
    QString insert();
    QString update();
    QString remove();
    Statement createTable();
    QString createIndex(bool unique);
    Statement alterTable();
    Statement drop();
    ColumnAdd columnDefinition(bool &primaryKey, bool inCreate);
    QString tableConstraint(QString &constraintName);
    ColumnType columnType(const QString &column);
    QString defaultValue(Type columnType, bool &constant);

    // Expressions.
    Expr expr()
    {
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
    Expr numberOperator(Expr (Parser::*operand)(), const char *op, const char *function);
    Expr mulExpr();
    Expr unaryExpr();
    Expr powExpr();
    Expr primary();
    Expr nameExpr();
    Expr call(const QString &fn);
    Expr compare(const Expr &a, const QString &op, const Expr &b);
    Expr asDate(const Expr &e, Type other) const;
    Column lookup(const QString &qualifier, const QString &column) const;
    // An expression where a value is read: a condition as -1 / 0, a Yes/No
    // column as -1 / 0.
    QString value(const Expr &e) const;
    // A text expression that compares without regard to case.
    static QString caseless(const Expr &e);
    static bool needsCaseless(const Expr &a, const Expr &b);
    QString targetColumnValue(const QString &table, const QString &column, const Expr &value) const;

    QString m_src;
    QVector<Token> m_t;
    int m_p = 0;
    const SchemaLookup &m_schema;
    QVector<Scope> m_scopes;
    int m_exprNo = 1000;
    QVector<int> m_literalNo;  // token -> ordinal among text and number literals
    QStringList m_literals;    // their renderings, in order
    bool m_shapeSafe = true;
    // Nesting of expressions (brackets, signs, NOT): each level is a few
    // calls deep, so a statement nested without end must not exhaust the stack.
    static constexpr int MaxNesting = 100;
    int m_nesting = 0;
    struct Nesting
    {
        Parser &p;
        explicit Nesting(Parser &parser) : p(parser)
        {
            if (++p.m_nesting > MaxNesting) {
                --p.m_nesting;
                throw Exception(texts::TooDeep.arg(p.m_src.left(60)));
            }
        }
        ~Nesting() { --p.m_nesting; }
    };
    int m_depth = 0;           // nesting of SELECTs
    QString m_intoTable;       // SELECT ... INTO
    bool m_inView = false;     // CREATE VIEW

public:
    // The statement's SQL with the literal marks replaced.
    QString fill(const QString &shape) const;
    bool shapeSafe() const { return m_shapeSafe; }
    QString mark(int token) const
    {
        return QChar(LiteralMarkOpen) + QString::number(m_literalNo[token]) + QChar(LiteralMarkClose);
    }
};

} // namespace db::jet::detail
