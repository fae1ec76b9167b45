/*
 * Turns formula text into an expression or condition for Access or SQL Server through a fixed
 * series of text rewrites on one string. TranslateFormula joins the lines, builds the null markers
 * and lowers ASCII letters. It then replaces logic keywords, literal forms, pay-month parameters,
 * user context values and the rights range, and finally runs the dialect's call passes and the
 * keyword table. KeywordFilter reads the same string by reference, and every edit made after it
 * has scanned must be reported through TextChanged.
 */
#include "formula/FormulaTranslator.h"
#include "formula/CallParsing.h"
#include "formula/CallPasses.h"
#include "formula/FormulaTexts.h"
#include "formula/ItemTypeLookup.h"
#include "formula/KeywordTable.h"
#include "formula/ReplaceText.h"
#include "platform/core/Exception.h"
#include "platform/core/Sql.h"
#include <algorithm>
#include <optional>
#include <vector>

namespace formula {

namespace {

// Step 1: trimmed lines joined by one blank.
QString JoinLines(const QString &formula)
{
    QString text;
    bool started = false;
    qsizetype from = 0;
    const qsizetype n = formula.size();
    // The loop runs one step past the end, so a last line without a break is still taken; "a\r\n
    // b" joins to "a b".
    for (qsizetype i = 0; i <= n; ++i) {
        if (i < n && formula.at(i) != u'\r' && formula.at(i) != u'\n')
            continue;
        if (i == n && from == n && n > 0)
            break; // a final line break ends the last line, it opens none
        const QString line = TrimBlanks(formula.mid(from, i - from));
        // Leading empty lines are dropped, but once text has started each empty line still adds a
        // blank: "a\n\nb" gives "a  b".
        if (started) {
            text += u' ';
            text += line;
        } else if (!line.isEmpty()) {
            text = line;
            started = true;
        }
        if (i + 1 < n && formula.at(i) == u'\r' && formula.at(i + 1) == u'\n')
            ++i;
        from = i + 1;
    }
    return text;
}

// Step 3: ASCII letters only; Chinese and other characters stay.
void LowerAsciiLetters(QString &text)
{
    for (QChar &c : text)
        if (c >= u'A' && c <= u'Z')
            c = QChar(c.unicode() + (u'a' - u'A'));
}

// A user context value as a text literal: trimmed, its delimiter doubled.
QString ContextLiteral(const QString &value, const FormulaDialect &dialect)
{
    return sqltext::Quote(TrimBlanks(value), dialect.textDelimiter.at(0));
}

// The literal for a user context keyword; nothing when a list is empty.
std::optional<QString> ContextValue(KeywordValue kind, const FormulaInputs &in)
{
    const FormulaUserContext &u = in.user;
    switch (kind) {
    case KeywordValue::AdminName: return ContextLiteral(u.adminName, in.dialect);
    case KeywordValue::AdminNo: return ContextLiteral(u.adminNo, in.dialect);
    case KeywordValue::AdminJobNo: return ContextLiteral(u.adminJobNo, in.dialect);
    case KeywordValue::AdminAttribute: return ContextLiteral(u.adminAttribute, in.dialect);
    case KeywordValue::AdminRegion: return ContextLiteral(u.adminRegion, in.dialect);
    case KeywordValue::AdminDepartment: return ContextLiteral(u.adminDepartment, in.dialect);
    case KeywordValue::UnitName: return ContextLiteral(u.unitName, in.dialect);
    case KeywordValue::FirstDepartment:
        if (u.departments.isEmpty())
            return std::nullopt;
        return ContextLiteral(u.departments.first(), in.dialect);
    case KeywordValue::FirstCatalogue:
        if (u.catalogues.isEmpty())
            return std::nullopt;
        return ContextLiteral(u.catalogues.first(), in.dialect);
    default: return std::nullopt;
    }
}

// The lunar date of today between date delimiters, or of yesterday when
// today's cannot be computed. Computed for every formula.
QString LunarTodayLiteral(const FormulaInputs &in)
{
    QString lunar;
    if (in.lunarDateText) {
        // Only the first call is guarded; an exception from the retry propagates. Without a
        // function, the literal is the two delimiters alone.
        try {
            lunar = in.lunarDateText(in.today);
        } catch (const Exception &) {
            lunar = in.lunarDateText(in.today.addDays(-1));
        }
    }
    return in.dialect.dateDelimiter + lunar + in.dialect.dateDelimiter;
}

// A quick test whether a keyword can occur in the text: every keyword
// starts with "<" and two more characters, so the pairs that follow a "<"
// in the text are a sound filter. Most rows of the table are absent from a
// given formula and cost one look here instead of a search of the text.
class KeywordFilter
{
public:
    explicit KeywordFilter(const QString &text) : m_text(text) {}

    bool MayHold(const QString &keyword)
    {
        if (keyword.size() < 3 || keyword.at(0) != u'<')
            return true;
        if (m_stale)
            Rescan();
        const quint32 key = Key(keyword, 0);
        return std::find(m_keys.begin(), m_keys.end(), key) != m_keys.end();
    }
    void TextChanged() { m_stale = true; }

private:
    static quint32 Key(const QString &text, qsizetype at)
    {
        return (quint32(text.at(at + 1).unicode()) << 16) | text.at(at + 2).unicode();
    }
    void Rescan()
    {
        m_keys.clear();
        // Stopping two short keeps i + 2 inside the text; a text under three characters yields no
        // keys.
        const qsizetype n = m_text.size() - 2;
        const QChar *d = m_text.constData();
        for (qsizetype i = 0; i < n; ++i)
            if (d[i] == u'<')
                m_keys.push_back(Key(m_text, i));
        m_stale = false;
    }

    // A reference to the translator's string, so edits are seen, but the keys are rebuilt only
    // after TextChanged.
    const QString &m_text;
    std::vector<quint32> m_keys;
    bool m_stale = true;
};

void ApplyKeywordRow(QString &text, const KeywordRow &row, const FormulaInputs &in, const QString &lunarToday,
                     KeywordFilter &filter)
{
    bool present = false;
    for (const QString &keyword : row.keywords)
        present = present || filter.MayHold(keyword);
    if (!present)
        return;
    std::optional<QString> value;
    switch (row.value) {
    case KeywordValue::Fixed: {
        const QString &t = in.dialect.access ? row.access : row.sqlServer;
        if (t.isNull())
            return;
        value = t;
        break;
    }
    case KeywordValue::LunarToday: value = lunarToday; break;
    case KeywordValue::CurrentTime:
        value = ContextLiteral(in.now.toString(texts::TimeFormat), in.dialect);
        break;
    default: value = ContextValue(row.value, in); break;
    }
    if (!value)
        return;
    // Keywords are replaced in the row's order, and the filter is marked stale because the text
    // may now hold new "<" pairs.
    for (const QString &keyword : row.keywords)
        ReplaceAll(text, keyword, *value);
    filter.TextChanged();
}

} // namespace

QString DefaultDateNull(const QString &shortDateFormat, const QString &dd)
{
    // The first of "-", "." and "/" found in the format wins, with "-" as the default:
    // "dd/MM/yyyy" with "#" gives "#1900/01/01#".
    QChar sep = u'-';
    if (shortDateFormat.contains(u'-'))
        sep = u'-';
    else if (shortDateFormat.contains(u'.'))
        sep = u'.';
    else if (shortDateFormat.contains(u'/'))
        sep = u'/';
    return dd + QStringLiteral("1900") + sep + QStringLiteral("01") + sep + QStringLiteral("01") + dd;
}

QString TranslateFormula(const QString &formula, const QString &numberNull, const QString &dateNull,
                         const FormulaInputs &in)
{
    const FormulaDialect &dialect = in.dialect;
    const QString &sq = dialect.textDelimiter;
    const QString &dd = dialect.dateDelimiter;
    // Computed before any step, even for formulas that never name the lunar date, so its exception
    // can end any translation.
    const QString lunarToday = LunarTodayLiteral(in);

    // 1. Lines.
    QString text = JoinLines(formula);

    // 2. Null markers.
    NullMarkers nulls;
    nulls.number = numberNull.isEmpty() ? texts::DefaultNumberNull : numberNull;
    if (dateNull.isEmpty())
        nulls.date = DefaultDateNull(in.shortDateFormat, dd);
    else
        nulls.date = dateNull.contains(dd) ? dateNull : dd + dateNull + dd;
    nulls.string = sq + texts::StringNullValue + sq;

    // 3. Letter case.
    LowerAsciiLetters(text);

    // 4. Logic keywords.
    ReplaceAll(text, texts::Or, texts::OrSql);
    ReplaceAll(text, texts::And, texts::AndSql);
    ReplaceAll(text, texts::Null, texts::NullSql);
    ReplaceAll(text, texts::Not, texts::NotSql);

    // 5. Literal forms.
    if (dialect.access) {
        // Access takes double-quoted text, so single quotes become double; SQL Server turns both
        // double quotes and "#" into single quotes.
        ReplaceAll(text, QStringLiteral("'"), QStringLiteral("\""));
        ReplaceAll(text, texts::Yes, texts::TrueWord);
        ReplaceAll(text, texts::No, texts::FalseWord);
    } else {
        ReplaceAll(text, QStringLiteral("\""), QStringLiteral("'"));
        ReplaceAll(text, QStringLiteral("#"), QStringLiteral("'"));
        ReplaceAll(text, texts::TrueWord, QStringLiteral("1"));
        ReplaceAll(text, texts::FalseWord, QStringLiteral("0"));
        ReplaceAll(text, texts::Yes, QStringLiteral("1"));
        ReplaceAll(text, texts::No, QStringLiteral("0"));
    }

    // 6. Pay-month parameters.
    ReplaceAll(text, texts::PayMonthOverMonthNum, QString::number(in.payMonth.overMonthNum));
    ReplaceAll(text, texts::PayMonthBeginDay, QString::number(in.payMonth.beginDay));
    ReplaceAll(text, texts::PayMonthClearDay, QString::number(in.payMonth.clearDay));

    // 7. User context values, first pass.
    for (const ContextKeyword &k : FirstContextPass())
        if (text.contains(k.keyword))
            if (const auto value = ContextValue(k.value, in))
                ReplaceAll(text, k.keyword, *value);

    // 8. Rights range.
    text = ApplyRightsRange(text, in.rightsRange, in.rightsContext);

    // 9. Dialect passes.
    const std::span<const KeywordRow> table = KeywordTable();
    KeywordFilter filter(text);
    if (dialect.access) {
        passes::PayMonth(text, dialect);
        passes::Service(text, dialect);
        passes::TextMatch(text, dialect, true);
        passes::TextMatch(text, dialect, false);
        // Rows 0 and 1 become IIF and ISNULL before the Sum pass; that pass edits the text, so the
        // filter is marked stale before the remaining rows.
        ApplyKeywordRow(text, table[0], in, lunarToday, filter);
        ApplyKeywordRow(text, table[1], in, lunarToday, filter);
        passes::SumAccess(text);
        filter.TextChanged();
        for (size_t i = 2; i < table.size(); ++i)
            ApplyKeywordRow(text, table[i], in, lunarToday, filter);
    } else {
        // Built even without a connection; DataType raises only if a lookup is actually requested.
        ItemTypeLookup lookup(in.connection);
        passes::ConditionSqlServer(text);
        passes::IsNullSqlServer(text, nulls, lookup);
        passes::TextToDateSqlServer(text);
        passes::DateToTextSqlServer(text);
        passes::FormatDateSqlServer(text, dialect);
        passes::SumSqlServer(text);
        passes::PayMonth(text, dialect);
        passes::Service(text, dialect);
        passes::TextMatch(text, dialect, true);
        passes::TextMatch(text, dialect, false);
        // Rows whose SQL Server text is null, such as the first five, are skipped by
        // ApplyKeywordRow.
        for (const KeywordRow &row : table)
            ApplyKeywordRow(text, row, in, lunarToday, filter);
    }

    // 10.
    return text;
}

} // namespace formula
