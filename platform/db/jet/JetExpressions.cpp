// Expressions: operators with Jet's meaning, names, literals.
#include "platform/db/jet/JetParser.h"

namespace db::jet::detail {

namespace {
// The result of a logical operator: SQLite's truth value, no longer a
// literal or a column of its own.
void becomeCondition(Expr &e)
{
    // Clearing lit and column matters: compare() would otherwise still treat a former True/False
    // literal as one, and value() would still wrap a former Bool column. With condition set,
    // value() turns SQLite's 1/0 into Jet's -1/0.
    e.condition = true;
    e.type = Type::Bool;
    e.lit = Expr::None;
    e.column = false;
}
} // namespace

// Scopes are searched innermost first, from the last pushed. With a qualifier, only the table
// whose alias (or its name when it has no alias) matches case-insensitively is tried, and that
// table ends the search even if it lacks the column. Without one, the first table in any scope
// that has the column wins. A derived table answers from its own column types, other tables from
// m_schema when it is set.
Column Parser::lookup(const QString &qualifier, const QString &column) const
{
    const QString col = column.toLower();
    for (int s = m_scopes.size() - 1; s >= 0; --s) {
        for (const TableRef &r : m_scopes[s]) {
            if (!qualifier.isEmpty()) {
                const QString q = r.alias.isEmpty() ? r.name : r.alias;
                if (q.compare(qualifier, Qt::CaseInsensitive) != 0)
                    continue;
            }
            const ColumnTypes *cols = r.isDerived ? &r.derived : (m_schema ? m_schema(r.name) : nullptr);
            if (cols) {
                auto it = cols->find(col);
                if (it != cols->end())
                    return it.value();
            }
            if (!qualifier.isEmpty())
                return {};
        }
    }
    return {};
}

// SQLite's true is 1 and Jet's is -1, so a condition is negated: a true (a = b) gives -1. A Bool
// column is normalised first, so a stored 1 also reads -1. Other expressions pass unchanged.
QString Parser::value(const Expr &e) const
{
    if (e.condition)
        return QStringLiteral("(-(%1))").arg(e.sql);
    if (e.column && e.type == Type::Bool)
        return QStringLiteral("(-(%1<>0))").arg(e.sql);
    return e.sql;
}

// True only when at least one side is Text and neither side is a known non-text type, since
// Unknown may hold text. Text against Unknown gives true, Text against Number gives false, and
// Unknown against Unknown gives false.
bool Parser::needsCaseless(const Expr &a, const Expr &b)
{
    if (a.type != Type::Text && b.type != Type::Text)
        return false;
    if (a.type != Type::Text && a.type != Type::Unknown)
        return false;
    if (b.type != Type::Text && b.type != Type::Unknown)
        return false;
    // A column of the front end compares so already (and keeps its index).
    return !(a.column && a.nocase) && !(b.column && b.nocase);
}

// Wraps the raw sql, not value(). In SQLite an explicit COLLATE on either operand governs the
// comparison, so marking one side is enough.
QString Parser::caseless(const Expr &e)
{
    return QStringLiteral("(%1) COLLATE NOCASE").arg(e.sql);
}

// OR and XOR share the lowest level and group left to right. XOR tests each side for being
// nonzero, so -1 XOR 0 is true. The operands' raw sql is used, because SQLite reads any nonzero
// value as true.
Expr Parser::orExpr()
{
    Expr a = andExpr();
    for (;;) {
        if (accept("OR")) {
            const Expr b = andExpr();
            a.sql = QStringLiteral("(%1 OR %2)").arg(a.sql, b.sql);
        } else if (accept("XOR")) {
            const Expr b = andExpr();
            a.sql = QStringLiteral("(((%1)<>0) <> ((%2)<>0))").arg(a.sql, b.sql);
        } else {
            return a;
        }
        becomeCondition(a);
    }
}

Expr Parser::andExpr()
{
    Expr a = notExpr();
    while (accept("AND")) {
        const Expr b = notExpr();
        a.sql = QStringLiteral("(%1 AND %2)").arg(a.sql, b.sql);
        becomeCondition(a);
    }
    return a;
}

// NOT sits above the comparisons, so NOT a = b negates the whole comparison. The recursion lets
// NOT NOT x parse, with a Nesting object held across the inner call.
Expr Parser::notExpr()
{
    if (accept("NOT")) {
        const Nesting n(*this);
        Expr e = notExpr();
        e.sql = QStringLiteral("(NOT (%1))").arg(e.sql);
        becomeCondition(e);
        return e;
    }
    return compareExpr();
}

// A date literal or text beside a date is compared as a date.
Expr Parser::asDate(const Expr &e, Type other) const
{
    // Only an operand beside a Date changes; anything else is returned as it came.
    if (other != Type::Date)
        return e;
    // The converted literal's value is written into the SQL text in place of its mark, so
    // m_shapeSafe is cleared.
    if (e.lit == Expr::TextLit || e.lit == Expr::NumLit)
        const_cast<Parser *>(this)->m_shapeSafe = false;
    Expr d = e;
    if (e.lit == Expr::TextLit) {
        // Text that does not parse as a date stays a text literal, with its mark and its type.
        if (const auto v = ParseDate(e.value)) {
            d.sql = quoteText(ToStorage(*v));
            d.type = Type::Date;
        }
    } else if (e.lit == Expr::NumLit) {
        // A number is read as a serial date and then written in the storage form, as text.
        d.sql = quoteText(ToStorage(FromSerial(e.value.toDouble())));
        d.type = Type::Date;
    }
    return d;
}

Expr Parser::compare(const Expr &a0, const QString &op, const Expr &b0)
{
    Expr r;
    r.type = Type::Bool;
    r.condition = true;
    // A comparison with a True/False literal tests the other side's truth, not its stored value. x
    // = True becomes (x <> 0), and x = False becomes (x = 0). For x <> False, truth is false and
    // the op is not "=", so wantTrue holds and the result is (x <> 0). Two boolean literals fall
    // through to the general path.
    if ((op == QLatin1String("=") || op == QLatin1String("<>")) && (a0.lit == Expr::BoolLit || b0.lit == Expr::BoolLit)
        && !(a0.lit == Expr::BoolLit && b0.lit == Expr::BoolLit)) {
        const Expr &lit = a0.lit == Expr::BoolLit ? a0 : b0;
        const Expr &other = a0.lit == Expr::BoolLit ? b0 : a0;
        const bool wantTrue = lit.truth == (op == QLatin1String("="));
        r.sql = QStringLiteral("(%1 %2 0)").arg(other.sql, wantTrue ? QStringLiteral("<>") : QStringLiteral("="));
        return r;
    }
    // Each side is converted against the other's type, so a text literal beside a date column
    // becomes date text in the storage form.
    const Expr a = asDate(a0, b0.type);
    const Expr b = asDate(b0, a0.type);
    QString right = value(b);
    // A non-literal number against Money is rounded to four places, the same rounding that Money
    // arithmetic applies. For example, 0.1+0.2 rounds to 0.3 and matches a stored 0.3. Literals
    // are left as written.
    if (needsCaseless(a, b))
        right = caseless(b);
    else if (a.type == Type::Money && b.type != Type::Money && numeric(b.type) && b.lit != Expr::NumLit)
        right = QStringLiteral("round(%1, 4)").arg(right);
    QString left = value(a);
    if (b.type == Type::Money && a.type != Type::Money && numeric(a.type) && a.lit != Expr::NumLit)
        left = QStringLiteral("round(%1, 4)").arg(left);
    // != is written as <>.
    r.sql = QStringLiteral("(%1 %2 %3)").arg(left, op == QLatin1String("!=") ? QStringLiteral("<>") : op, right);
    return r;
}

// Comparisons chain left to right: in a = b = c, the -1/0 result of a = b is compared with c. IS
// NULL tests the raw sql.
Expr Parser::compareExpr()
{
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
        // A NOT is consumed here only when one of these keywords follows it. Otherwise the loop
        // returns and the NOT is left for an enclosing parse.
        const bool negated = t.is("NOT") && (at(1).is("LIKE") || at(1).is("BETWEEN") || at(1).is("IN"));
        if (negated)
            ++m_p;
        const QString notText = negated ? QStringLiteral("NOT ") : QString();
        if (accept("LIKE")) {
            // Jet's patterns ([a-z], [!a]) and its folding of case.
            const Expr b = ampExpr();
            // Both operands go through value(), so a condition arrives at jet_like as -1/0.
            a.sql = QStringLiteral("(%1jet_like(%2, %3))").arg(notText, value(a), value(b));
        } else if (accept("BETWEEN")) {
            // The bounds become dates beside a date subject. The subject gets NOCASE if either
            // bound needs it.
            const Expr lo = asDate(ampExpr(), a.type);
            expect("AND");
            const Expr hi = asDate(ampExpr(), a.type);
            const QString subject = needsCaseless(a, lo) || needsCaseless(a, hi) ? caseless(a) : value(a);
            a.sql = QStringLiteral("(%1 %2BETWEEN %3 AND %4)").arg(subject, notText, value(lo), value(hi));
        } else if (accept("IN")) {
            expect("(");
            if (cur().is("SELECT")) {
                const QString sub = select();
                // The subquery's column types are not known here, so only the subject decides:
                // text gets NOCASE unless it is a column that already compares so.
                const QString subject = a.type == Type::Text && !(a.column && a.nocase) ? caseless(a) : value(a);
                a.sql = QStringLiteral("(%1 %2IN (%3))").arg(subject, notText, sub);
            } else {
                QStringList items;
                bool caselessItems = false;
                do {
                    // Each item is converted as a date beside a date subject. If any item needs
                    // caseless comparison, NOCASE goes on the subject, which then applies to every
                    // item.
                    const Expr item = asDate(expr(), a.type);
                    caselessItems = caselessItems || needsCaseless(a, item);
                    items << value(item);
                } while (accept(","));
                a.sql = QStringLiteral("(%1 %2IN (%3))")
                            .arg(caselessItems ? caseless(a) : value(a), notText, items.join(QStringLiteral(", ")));
            }
            expect(")");
        } else if (negated) {
            error();
        } else if (t.is("IS")) {
            ++m_p;
            const bool isNot = accept("NOT");
            expect("NULL");
            a.sql = QStringLiteral("(%1 IS %2NULL)").arg(a.sql, isNot ? QStringLiteral("NOT ") : QString());
        } else {
            return a;
        }
        // Every branch that reaches here produced a truth test.
        becomeCondition(a);
    }
}

// & binds looser than + and -, so a + b & c adds first. jet_amp receives both values and their
// type hints, and the result is always Text.
Expr Parser::ampExpr()
{
    Expr a = addExpr();
    while (accept("&")) {
        const Expr b = addExpr();
        a.sql = QStringLiteral("jet_amp(%1, %2, %3, %4)").arg(value(a), value(b)).arg(typeHint(a.type)).arg(typeHint(b.type));
        a.type = Type::Text;
        a.condition = false;
        a.lit = Expr::None;
        a.column = false;
    }
    return a;
}

Expr Parser::addExpr()
{
    Expr a = modExpr();
    for (;;) {
        const bool plus = cur().is("+");
        if (!plus && !cur().is("-"))
            return a;
        ++m_p;
        const Expr b = modExpr();
        const QString va = value(a), vb = value(b);
        Expr r;
        // The branch is chosen from the static types. Date + 3 and 3 + Date both become
        // jet_dplus(date, 3). Date minus date gives a day count via jet_ddiff, and date minus n
        // becomes jet_dplus(date, -(n)).
        if (numeric(a.type) && numeric(b.type)) {
            r.sql = QStringLiteral("(%1 %2 %3)").arg(va, plus ? QStringLiteral("+") : QStringLiteral("-"), vb);
            r.type = Type::Number;
            if (a.type == Type::Money || b.type == Type::Money) {
                // Currency stays exact to four decimals.
                r.sql = QStringLiteral("round(%1, 4)").arg(r.sql);
                r.type = Type::Money;
            }
        } else if (plus && a.type == Type::Text && b.type == Type::Text) {
            r.sql = QStringLiteral("(%1 || %2)").arg(va, vb);
            r.type = Type::Text;
        } else if (plus && a.type == Type::Date && numeric(b.type)) {
            r.sql = QStringLiteral("jet_dplus(%1, %2)").arg(va, vb);
            r.type = Type::Date;
        } else if (plus && numeric(a.type) && b.type == Type::Date) {
            r.sql = QStringLiteral("jet_dplus(%1, %2)").arg(vb, va);
            r.type = Type::Date;
        } else if (!plus && a.type == Type::Date && b.type == Type::Date) {
            r.sql = QStringLiteral("jet_ddiff(%1, %2)").arg(va, vb);
            r.type = Type::Number;
        } else if (!plus && a.type == Type::Date && numeric(b.type)) {
            r.sql = QStringLiteral("jet_dplus(%1, -(%2))").arg(va, vb);
            r.type = Type::Date;
        } else if (a.type == Type::Null || b.type == Type::Null) {
            r.sql = QStringLiteral("NULL");
            r.type = Type::Null;
        } else {
            // Decided per value: texts concatenate, numbers add, a date
            // moves by days, two dates give their distance in days.
            r.sql = QStringLiteral("%1(%2, %3, %4, %5)")
                        .arg(plus ? QStringLiteral("jet_add") : QStringLiteral("jet_sub"), va, vb)
                        .arg(typeHint(a.type))
                        .arg(typeHint(b.type));
            if (plus && (a.type == Type::Date || b.type == Type::Date))
                r.type = Type::Date;
        }
        a = r;
    }
}

// Operators whose operands are read as numbers and whose result is a
// number, left to right: MOD and \ (integer division).
Expr Parser::numberOperator(Expr (Parser::*operand)(), const char *op, const char *function)
{
    Expr a = (this->*operand)();
    while (accept(op)) {
        const Expr b = (this->*operand)();
        a.sql = QStringLiteral("%1(%2, %3)").arg(QLatin1String(function), value(a), value(b));
        a.type = Type::Number;
        a.condition = false;
        a.lit = Expr::None;
        a.column = false;
    }
    return a;
}

Expr Parser::modExpr()
{
    return numberOperator(&Parser::idivExpr, "MOD", "jet_mod");
}

Expr Parser::idivExpr()
{
    return numberOperator(&Parser::mulExpr, "\\", "jet_idiv");
}

Expr Parser::mulExpr()
{
    // * and / share one level and group left to right. Money times a number is rounded to four
    // places and stays Money.
    Expr a = unaryExpr();
    for (;;) {
        if (accept("*")) {
            const Expr b = unaryExpr();
            const bool money = (a.type == Type::Money && numeric(b.type)) || (b.type == Type::Money && numeric(a.type));
            a.sql = QStringLiteral("(%1 * %2)").arg(value(a), value(b));
            if (money)
                a.sql = QStringLiteral("round(%1, 4)").arg(a.sql);
            a.type = money ? Type::Money : Type::Number;
        } else if (accept("/")) {
            // Jet divides in floating point; a zero divisor is an error.
            const Expr b = unaryExpr();
            a.sql = QStringLiteral("jet_div(%1, %2)").arg(value(a), value(b));
            a.type = Type::Number;
        } else {
            return a;
        }
        a.condition = false;
        a.lit = Expr::None;
        a.column = false;
    }
}

Expr Parser::unaryExpr()
{
    // A sign on a numeric literal folds into its text, so -5 becomes "-5" and --5 becomes "5". The
    // result's sql is that text instead of the mark, hence m_shapeSafe is cleared.
    if (accept("-")) {
        const Nesting n(*this);
        Expr e = unaryExpr();
        if (e.lit == Expr::NumLit) {
            m_shapeSafe = false;
            e.value = e.value.startsWith(QLatin1Char('-')) ? e.value.mid(1) : QLatin1Char('-') + e.value;
            e.sql = e.value;
        } else {
            e.sql = QStringLiteral("(-%1)").arg(value(e));
            e.lit = Expr::None;
        }
        // Date and Money keep their type; another numeric type becomes Number; a non-numeric
        // operand keeps its type.
        if (e.type != Type::Date && e.type != Type::Money)
            e.type = numeric(e.type) ? Type::Number : e.type;
        e.condition = false;
        e.column = false;
        return e;
    }
    if (accept("+")) {
        const Nesting n(*this);
        return unaryExpr();
    }
    // Unary minus binds looser than ^: -2^2 parses as -(jet_pow(2, 2)), which is -4.
    return powExpr();
}

Expr Parser::powExpr()
{
    Expr a = primary();
    // ^ groups left to right with primaries as operands: 2^3^2 is (2^3)^2, which is 64.
    while (accept("^")) {
        const Expr b = primary();
        a.sql = QStringLiteral("jet_pow(%1, %2)").arg(value(a), value(b));
        a.type = Type::Number;
        a.condition = false;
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
    // Text and number literals are emitted as mark(m_p), tied to their token position, and keep
    // their own text in value for later conversion.
    case Token::Text:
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
        ++m_p;
        // A date literal is parsed here and written inline in the storage form. An unparseable one
        // throws BadDate.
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
            if (cur().is("SELECT")) {
                // A parenthesised subquery keeps a default Expr, so its type is whatever Expr
                // starts with.
                e.sql = QLatin1Char('(') + select() + QLatin1Char(')');
                expect(")");
                return e;
            }
            e = expr();
            expect(")");
            e.sql = QLatin1Char('(') + e.sql + QLatin1Char(')');
            // The wrapped expression keeps its type and literal kind. It loses its standing as a
            // column, so value() and needsCaseless() no longer treat it as one.
            e.column = false;
            return e;
        }
        break;
    case Token::End:
        break;
    }
    // Reached for a symbol other than "(" or for the end of input.
    error();
}

Expr Parser::nameExpr()
{
    const Token t = cur();
    Expr e;
    // Bracketed names skip these keyword checks, so [True] or [Null] is read as a column.
    if (!t.bracketed) {
        if (t.is("TRUE") || t.is("FALSE")) {
            ++m_p;
            e.truth = t.is("TRUE");
            e.sql = e.truth ? QStringLiteral("-1") : QStringLiteral("0");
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
            e.condition = true;
            return e;
        }
        // A name directly followed by "(" is a function call.
        if (at(1).is("("))
            return call(m_t[m_p++].text);
        if (clauseWord(t) || t.is("NOT") || t.is("AND") || t.is("OR"))
            error();
    }
    ++m_p;
    QString qualifier;
    QString column = t.text;
    // A "." or "!" counts as a qualifier only when a name follows it. For example, Orders!Total
    // becomes the quoted Orders, a dot, then the quoted Total.
    if ((cur().is(".") || cur().is("!")) && at(1).kind == Token::Name) {
        ++m_p;
        qualifier = column;
        column = m_t[m_p++].text;
    }
    e.sql = qualifier.isEmpty() ? quoteName(column) : quoteName(qualifier) + QLatin1Char('.') + quoteName(column);
    // An unknown column gets a default Column, with its type and nocase flag.
    const Column c = lookup(qualifier, column);
    e.type = c.type;
    e.nocase = c.nocase;
    e.column = true;
    e.columnName = column;
    return e;
}

} // namespace db::jet::detail
