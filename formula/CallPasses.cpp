/*
 * Rewrites formula keyword calls into SQL for SQL Server or Access, with one function per keyword.
 * Most passes go through RunCallPass, which takes the first call's text and arguments, asks a
 * builder for the replacement and replaces every copy of that call text; the builders fill
 * templates by single-letter keys. A builder returning nothing stops its pass, leaving the
 * remaining calls as written. FormatDateSqlServer handles only the first call, and SumSqlServer
 * runs its own loop over ParseCallParts.
 */
#include "formula/CallPasses.h"
#include "formula/CallParsing.h"
#include "formula/FillTemplate.h"
#include "formula/FormulaTexts.h"
#include "formula/ItemTypeLookup.h"
#include "formula/ReplaceText.h"
#include <optional>

namespace formula::passes {

namespace {

// Runs one call pass: build(call text, argument text) gives the replacement
// of the first call, or nothing to end the pass. Every round removes a call
// the formula holds, so the rounds are bounded by their count; a rebuilt call
// that happens to spell the keyword again is left alone.
template <typename Build>
void RunCallPass(QString &text, const QString &keyword, Build build)
{
    qsizetype rounds = text.count(keyword);
    // ReplaceAll can remove several identical calls in one round, so the loop also stops as soon
    // as the keyword is gone.
    while (rounds-- > 0 && text.contains(keyword)) {
        const QString call = CallText(text, keyword);
        const std::optional<QString> replacement = build(call, CallArguments(text, keyword));
        if (!replacement)
            return;
        ReplaceAll(text, call, *replacement);
    }
}

bool IsNullText(const QString &argument)
{
    return TrimBlanks(argument) == texts::NullSql;
}

} // namespace

void ConditionSqlServer(QString &text)
{
    RunCallPass(text, texts::Condition, [](const QString &, const QString &arguments) -> std::optional<QString> {
        const QStringList a = SplitArguments(arguments);
        if (a.size() != 3)
            return std::nullopt;
        return FillTemplate(texts::ConditionSqlServer, {{'c', a[0]}, {'a', a[1]}, {'b', a[2]}});
    });
}

void IsNullSqlServer(QString &text, const NullMarkers &nulls, ItemTypeLookup &lookup)
{
    RunCallPass(text, texts::IsNullValue, [&](const QString &, const QString &x) -> std::optional<QString> {
        // The argument's data type picks the null marker; an unknown type falls back to the
        // other-null text in single quotes.
        const QString type = lookup.DataType(x);
        QString v;
        if (type == texts::NumberType)
            v = nulls.number;
        else if (type == texts::DateType)
            v = nulls.date;
        else if (type == texts::StringType)
            v = nulls.string;
        else
            v = u'\'' + texts::OtherNullValue + u'\'';
        return FillTemplate(texts::IsNullSqlServer, {{'x', x}, {'v', v}});
    });
}

void TextToDateSqlServer(QString &text)
{
    RunCallPass(text, texts::TextToDate, [](const QString &, const QString &x) -> std::optional<QString> {
        return FillTemplate(texts::TextToDateSqlServer, {{'x', x}});
    });
}

void DateToTextSqlServer(QString &text)
{
    RunCallPass(text, texts::DateToText, [](const QString &, const QString &x) -> std::optional<QString> {
        return FillTemplate(texts::DateToTextSqlServer, {{'x', x}});
    });
}

void FormatDateSqlServer(QString &text, const FormulaDialect &dialect)
{
    // Only the first call: the later ones stay as written.
    if (!text.contains(texts::FormatDate))
        return;
    const QString call = CallText(text, texts::FormatDate);
    QString copy = call;
    // Only ASCII a to z are upper-cased; the open text and the style patterns are then matched in
    // this upper-cased copy.
    for (QChar &c : copy)
        if (c >= u'a' && c <= u'z')
            c = QChar(c.unicode() - u'a' + u'A');
    ReplaceAll(copy, texts::FormatDateOpen, texts::FormatDateOpenSqlServer);
    const QString &dd = dialect.dateDelimiter;
    for (const auto &style : texts::FormatDateStyles)
        ReplaceAll(copy, dd + QLatin1String(style.pattern) + dd, QLatin1String(style.style));
    ReplaceAll(text, call, copy);
}

void SumSqlServer(QString &text)
{
    const QString &keyword = texts::Sum;
    qsizetype rounds = text.count(keyword);
    while (rounds-- > 0 && text.contains(keyword)) {
        const QStringList parts = ParseCallParts(text, keyword);
        // Four parts mean the call, the inner text and two arguments; five mean three arguments,
        // the first being the null value, so the expression and the condition shift one place.
        if (parts.size() != 4 && parts.size() != 5)
            return;
        const bool withNull = parts.size() == 5;
        const QString s = TrimBlanks(parts[withNull ? 3 : 2]);
        QString w = TrimBlanks(parts[withNull ? 4 : 3]);
        if (w.isEmpty())
            w = texts::SumNoConditionSqlServer;
        const QString table = ReferenceTable(s);
        const QString replacement = withNull
            ? FillTemplate(texts::SumSqlServer3, {{'s', s}, {'T', table}, {'w', w}, {'z', parts[2]}})
            : FillTemplate(texts::SumSqlServer2, {{'s', s}, {'T', table}, {'w', w}});
        ReplaceAll(text, parts[0], replacement);
    }
}

void SumAccess(QString &text)
{
    RunCallPass(text, texts::Sum, [](const QString &, const QString &arguments) -> std::optional<QString> {
        const QStringList a = SplitArguments(arguments);
        if (a.size() != 2 && a.size() != 3)
            return std::nullopt;
        // The condition is always the last argument and the expression the one before it; with
        // three arguments, the first goes to 'z'.
        const bool withBase = a.size() == 3;
        QString w = a.last();
        if (TrimBlanks(w).isEmpty())
            w = texts::SumNoConditionAccess;
        if (withBase)
            return FillTemplate(texts::SumAccess3, {{'w', w}, {'z', a[0]}, {'s', a[1]}});
        return FillTemplate(texts::SumAccess2, {{'w', w}, {'s', a[0]}});
    });
}

void PayMonth(QString &text, const FormulaDialect &dialect)
{
    RunCallPass(text, texts::PayMonth, [&](const QString &, const QString &arguments) -> std::optional<QString> {
        const QStringList a = SplitArguments(arguments);
        int k = 0, n = 0;
        // The second and third arguments must read as integers or the pass stops; the templates
        // still get their texts as written, blanks included.
        if (a.size() != 3 || !ReadIntegerArgument(a[1], &k) || !ReadIntegerArgument(a[2], &n))
            return std::nullopt;
        QString d = a[0];
        if (k != 0)
            d = FillTemplate(dialect.access ? texts::PayMonthShiftAccess : texts::PayMonthShiftSqlServer, {{'k', a[1]}, {'d', d}});
        // The null test runs after any shift; a null value becomes two text delimiters of the
        // dialect, that is, an empty text.
        if (IsNullText(d))
            return dialect.textDelimiter + dialect.textDelimiter;
        // A negative third argument picks the "before" template; zero or more picks the "from"
        // template.
        const QString &pattern = n < 0 ? (dialect.access ? texts::PayMonthBeforeAccess : texts::PayMonthBeforeSqlServer)
                                       : (dialect.access ? texts::PayMonthFromAccess : texts::PayMonthFromSqlServer);
        return FillTemplate(pattern, {{'d', d}, {'n', a[2]}});
    });
}

void Service(QString &text, const FormulaDialect &dialect)
{
    RunCallPass(text, texts::Service, [&](const QString &, const QString &arguments) -> std::optional<QString> {
        const QStringList a = SplitArguments(arguments);
        int m = 0;
        if (a.size() != 2 || !ReadIntegerArgument(a[1], &m))
            return std::nullopt;
        // Only values 1 to 4 have templates, indexed from 0; a null date or any other value gives
        // the no-service text.
        if (IsNullText(a[0]) || m < 1 || m > 4)
            return texts::NoService;
        return FillTemplate(dialect.access ? texts::ServiceAccess[m - 1] : texts::ServiceSqlServer[m - 1], {{'d', a[0]}});
    });
}

void TextMatch(QString &text, const FormulaDialect &dialect, bool contains)
{
    RunCallPass(text, contains ? texts::Contains : texts::NotContains,
                [&](const QString &, const QString &arguments) -> std::optional<QString> {
        const QStringList a = SplitArguments(arguments);
        int m = 0;
        if (a.size() != 3 || !ReadIntegerArgument(a[2], &m))
            return std::nullopt;
        const QString &sq = dialect.textDelimiter;
        QString b = a[1];
        // Every text delimiter is removed from the search text first; mode 1 puts the wildcard
        // after it, mode 2 before it, and any other value on both sides.
        b.remove(sq);
        QString pattern;
        if (m == 1)
            pattern = b + texts::Wildcard;
        else if (m == 2)
            pattern = texts::Wildcard + b;
        else
            pattern = texts::Wildcard + b + texts::Wildcard;
        return a[0] + (contains ? texts::Like : texts::NotLike) + sq + pattern + sq;
    });
}

} // namespace formula::passes
