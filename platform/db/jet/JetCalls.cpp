// Function calls: the table of JetFunctions.cpp says how each is written;
// the forms SQLite has no function for are written here.
#include "platform/db/jet/JetFunctions.h"
#include "platform/db/jet/JetParser.h"

namespace db::jet::detail {

namespace {
// The same type, or one side Null, gives the other type; e.g. Number with Null is Number, and
// Number with Text is Unknown.
Type commonType(Type a, Type b)
{
    if (a == b)
        return a;
    if (a == Type::Null)
        return b;
    if (b == Type::Null)
        return a;
    return Type::Unknown;
}
} // namespace

// Finds the function in the table, parses its arguments and checks their number. It then derives
// the result type from the table's rule and writes the SQL in the function's form: a plain call, a
// typed call, or one of the special cases below.
Expr Parser::call(const QString &fnName)
{
    const Function *f = FindFunction(fnName);
    if (!f)
        throw Exception(texts::UnknownFunction.arg(fnName));
    const QString fn = QLatin1String(f->access);
    expect("(");
    QVector<Expr> args;
    bool star = false;
    bool distinct = false;
    if (!cur().is(")")) {
        // "*" is taken only as the sole argument, and the check below lets only COUNT have it.
        if (cur().is("*") && at(1).is(")")) {
            ++m_p;
            star = true;
        } else {
            distinct = accept("DISTINCT");
            do
                args << expr();
            while (accept(","));
        }
    }
    expect(")");
    const int n = args.size();
    // Without "*", the argument count must lie within minArgs..maxArgs.
    if (star ? fn != QLatin1String("COUNT") : (n < f->minArgs || n > f->maxArgs))
        throw Exception(texts::WrongArguments.arg(fnName));
    auto values = [&](int from = 0) {
        QStringList s;
        for (int i = from; i < n; ++i)
            s << value(args[i]);
        return s;
    };
    const QString distinctWord = distinct ? QStringLiteral("DISTINCT ") : QString();
    Expr e;
    e.type = f->result;
    if (f->rule == ResultOf::FirstArgument && n > 0)
        e.type = args[0].type;
    // For a DateStays function, a Number argument keeps the table's result, a Date stays Date, and
    // any other type makes the result Unknown.
    if (f->rule == ResultOf::DateStays && n > 0 && args[0].type != Type::Number)
        e.type = args[0].type == Type::Date ? Type::Date : Type::Unknown;

    if (f->form == Form::Call) {
        e.sql = QLatin1String(f->engine) + QLatin1Char('(') + distinctWord + values().join(QStringLiteral(", ")) + QLatin1Char(')');
        return e;
    }
    // Optional arguments are padded with NULL up to maxArgs so that the type hint of the first
    // argument always comes last: with maxArgs 3 and one argument, the call is f(a, NULL, NULL,
    // hint).
    if (f->form == Form::Typed) {
        QStringList v = values();
        while (v.size() < f->maxArgs)
            v << QStringLiteral("NULL");
        v << QString::number(typeHint(args[0].type));
        e.sql = QLatin1String(f->engine) + QLatin1Char('(') + v.join(QStringLiteral(", ")) + QLatin1Char(')');
        return e;
    }

    // Form::Special
    if (fn == QLatin1String("NOW") || fn == QLatin1String("DATE") || fn == QLatin1String("TIME")) {
        // A view keeps no parameters: it calls the clock per row.
        e.sql = m_inView ? QLatin1String(f->engine) + QStringLiteral("()") : QStringLiteral(":jet_") + fn.toLower();
        return e;
    }
    static const QHash<QString, QString> dateParts = {
        {QStringLiteral("YEAR"), QStringLiteral("yyyy")}, {QStringLiteral("MONTH"), QStringLiteral("m")},
        {QStringLiteral("DAY"), QStringLiteral("d")},     {QStringLiteral("HOUR"), QStringLiteral("h")},
        {QStringLiteral("MINUTE"), QStringLiteral("n")},  {QStringLiteral("SECOND"), QStringLiteral("s")},
        {QStringLiteral("WEEKDAY"), QStringLiteral("w")},
    };
    // Year(x) becomes jet_datepart('yyyy', x), using DatePart's interval letters.
    if (const auto part = dateParts.constFind(fn); part != dateParts.constEnd()) {
        e.sql = QStringLiteral("jet_datepart('%1', %2)").arg(part.value(), values().join(QStringLiteral(", ")));
        return e;
    }
    if (fn == QLatin1String("COUNT")) {
        e.sql = star ? QStringLiteral("count(*)") : QStringLiteral("count(%1%2)").arg(distinctWord, values().join(QStringLiteral(", ")));
        return e;
    }
    // Only the first argument is used.
    if (fn == QLatin1String("SUM") || fn == QLatin1String("AVG")) {
        e.sql = QLatin1String(f->engine) + QLatin1Char('(') + distinctWord + value(args[0]) + QLatin1Char(')');
        if (args[0].type == Type::Money) {
            // A sum of Currency values is exact to four decimals.
            e.sql = QStringLiteral("round(%1, 4)").arg(e.sql);
            e.type = Type::Money;
        }
        return e;
    }
    if (fn == QLatin1String("IIF")) {
        // The condition is written as parsed and the two values go through value(); the type is
        // known only when both branches agree or one of them is Null.
        e.sql = QStringLiteral("(CASE WHEN %1 THEN %2 ELSE %3 END)").arg(args[0].sql, value(args[1]), value(args[2]));
        e.type = commonType(args[1].type, args[2].type);
        return e;
    }
    if (fn == QLatin1String("SWITCH")) {
        // Switch(condition, value, ...): the value of the first true
        // condition, Null when none is.
        if (n % 2 != 0)
            throw Exception(texts::WrongArguments.arg(fnName));
        // Switch(c1, v1, c2, v2) becomes (CASE WHEN c1 THEN v1 WHEN c2 THEN v2 END); with no ELSE,
        // no true condition yields Null.
        QString sql = QStringLiteral("(CASE");
        Type t = Type::Null;
        for (int i = 0; i < n; i += 2) {
            sql += QStringLiteral(" WHEN %1 THEN %2").arg(args[i].sql, value(args[i + 1]));
            t = commonType(t, args[i + 1].type);
        }
        e.sql = sql + QStringLiteral(" END)");
        e.type = t;
        return e;
    }
    if (fn == QLatin1String("CHOOSE")) {
        // Choose(index, value 1, value 2 ...): Null outside the list.
        QString sql = QStringLiteral("(CASE jet_clng(%1)").arg(value(args[0]));
        // Choose(i, a, b) becomes (CASE jet_clng(i) WHEN 1 THEN a WHEN 2 THEN b END), so the index
        // is converted by jet_clng first and any other index yields Null.
        Type t = Type::Null;
        for (int i = 1; i < n; ++i) {
            sql += QStringLiteral(" WHEN %1 THEN %2").arg(i).arg(value(args[i]));
            t = commonType(t, args[i].type);
        }
        e.sql = sql + QStringLiteral(" END)");
        e.type = t;
        return e;
    }
    if (fn == QLatin1String("ISNULL")) {
        // Written as a condition on the raw SQL, not through value().
        e.sql = QStringLiteral("(%1 IS NULL)").arg(args[0].sql);
        e.condition = true;
        return e;
    }
    if (fn == QLatin1String("NZ")) {
        // With one argument the fallback is the empty text ''; the type is kept only when both
        // arguments have the same one.
        e.sql = QStringLiteral("coalesce(%1, %2)").arg(value(args[0]), n == 2 ? value(args[1]) : QStringLiteral("''"));
        e.type = n == 2 && args[0].type == args[1].type ? args[0].type : Type::Unknown;
        return e;
    }
    // A Special function that none of the cases above handles.
    throw Exception(texts::UnknownFunction.arg(fnName));
}

} // namespace db::jet::detail
