/*
 * Builds a SELECT over a data table from item definition records read through TagValue.
 * GetItemSelectSql walks the records in order and, for each item, builds a column expression (a
 * null substitute, or an OLE path and object pair), an order key from SORT, and a rewrite of the
 * filter from item names to column names. It then joins columns, filter and order into the
 * statement, and also returns the column list and order text. Two further functions map item names
 * to column names in any text.
 */
#include "metadata/ItemSelectSql.h"
#include "metadata/SelectListTexts.h"
#include "metadata/TaggedFields.h"
#include "platform/core/Sql.h"
#include "sql/TextHelpers.h"
#include <QDate>

namespace metadata {

namespace {

namespace t = select_texts;

// access is true only when the date delimiter is "#".
struct Dialect
{
    bool access;
    QChar textQuote;
    QString dateDelimiter;
};

// IIF(ISNULL(E),V,E) on Access, ISNULL(E,V) on SQL Server.
QString withNullValue(const Dialect &d, const QString &e, const QString &value)
{
    // On Access the expression is written twice. For example, e = [T].[C] with value 0 gives
    // IIF(ISNULL([T].[C]),0,[T].[C]).
    if (d.access)
        return QStringLiteral("IIF(ISNULL(%1),%2,%1)").arg(e, value);
    return QStringLiteral("ISNULL(%1,%2)").arg(e, value);
}

QString columnExpression(const SelectSqlInputs &in, const Dialect &d, const QString &type, const QString &f,
                         const QString &n)
{
    QString e = QLatin1Char('[') + in.table + QLatin1String("].[") + f + QLatin1Char(']');
    // Each of the three types has its own substitute. A substitute equal to NoNullValue leaves the
    // column bare.
    if (type == t::TextType && in.textNull != t::NoNullValue) {
        e = withNullValue(d, e, sqltext::Quote(in.textNull, d.textQuote));
    } else if (type == t::NumberType && in.numberNull != t::NoNullValue) {
        bool ok = false;
        // A number substitute is used only if its trimmed text parses as a double, so "abc" leaves
        // the column without ISNULL.
        in.numberNull.trimmed().toDouble(&ok);
        if (ok)
            e = withNullValue(d, e, in.numberNull);
    } else if (type == t::DateType && in.dateNull != t::NoNullValue) {
        // A date substitute must parse under shortDateFormat, for example "2000-01-01" under
        // yyyy-MM-dd. It is then wrapped in the date delimiter.
        if (QDate::fromString(in.dateNull.trimmed(), in.shortDateFormat).isValid())
            e = withNullValue(d, e, d.dateDelimiter + in.dateNull + d.dateDelimiter);
    }
    // An alias is added when the names differ or a null wrapper was applied, because the wrapped
    // expression has no column name of its own.
    if (f.trimmed() != n.trimmed() || e.contains(QLatin1String("ISNULL")))
        e += QLatin1String(" As [") + n + QLatin1Char(']');
    return e;
}

QString oleExpression(const SelectSqlInputs &in, const QString &f, const QString &n, const QString &kind)
{
    // Picture items follow pictureOle; every other OLE kind follows attachmentOle.
    const bool withObject = kind == t::Picture ? in.pictureOle : in.attachmentOle;
    const bool alias = f.trimmed() != n.trimmed();
    auto column = [&](const QString &suffix) {
        QString c = QLatin1Char('[') + f + suffix + QLatin1Char(']');
        if (alias)
            c += QLatin1String(" As [") + n + suffix + QLatin1Char(']');
        return c;
    };
    // The path column always comes first and the object column follows only when enabled. With an
    // alias, each column gets the item name plus the same suffix.
    QString e = column(t::OlePathSuffix);
    if (withObject)
        e += QLatin1Char(',') + column(t::OleObjectSuffix);
    return e;
}

// The bracketed form when the filter has both brackets and neither comes
// first; otherwise every plain occurrence of the name.
QString translateFilter(const QString &filter, const QString &n, const QString &f)
{
    // indexOf finds the first of each bracket. A filter starting with "[" therefore has open = 0
    // and gets the plain replacement, while "x>[A]" gets the bracketed one.
    const int open = filter.indexOf(QLatin1Char('['));
    const int close = filter.indexOf(QLatin1Char(']'));
    if (open > 0 && close > 0)
        return sql::ReplaceText(filter, QLatin1Char('[') + n + QLatin1Char(']'), QLatin1Char('[') + f + QLatin1Char(']'), true);
    return sql::ReplaceText(filter, n, f, true);
}

// None of these texts produces an ORDER BY clause.
bool isNoOrder(const QString &order)
{
    const QString o = order.trimmed();
    return o.isEmpty() || o == t::NullSort || o == t::NoNullValue || o == t::EmptyOrder;
}

} // namespace

std::optional<SelectSql> GetItemSelectSql(const SelectSqlInputs &in)
{
    if (in.items.isEmpty())
        return std::nullopt;
    // The text quote falls back to a double quote when the delimiter is empty.
    const Dialect d{in.dateDelimiter == QLatin1String("#"),
                    in.textDelimiter.isEmpty() ? QLatin1Char('"') : in.textDelimiter.at(0), in.dateDelimiter};
    const QStringList excluded =
        in.excludedItems.trimmed().isEmpty() ? QStringList() : sql::SplitText(in.excludedItems, QStringLiteral(","));

    QString columns, orderBy, orderSuffix, filter = in.filter;
    for (const QString &record : in.items) {
        QString n = TagValue(record, QStringLiteral("ITEMNAME"));
        const QString f = TagValue(record, QStringLiteral("FIELDNAME"));
        const QString type = TagValue(record, QStringLiteral("DATACLASS"));
        const QString kind = TagValue(record, QStringLiteral("OLEABB"));
        QString sort = TagValue(record, QStringLiteral("SORT"));
        const QString group = TagValue(record, QStringLiteral("COLGROUPNAME"));

        // The group prefix is added before the exclusion test and the filter rewrite, so excluded
        // names and filter names must include the group and separator.
        if (in.groupPrefix && !group.isEmpty())
            n = group + t::GroupSeparator + n;
        // Separator records add no column and no sort key, and they do not rewrite the filter.
        if (type == t::Separator)
            continue;
        if (excluded.contains(n, Qt::CaseInsensitive))
            continue;
        if (sort.trimmed() == t::NullSort)
            sort.clear();

        const bool ole = type == t::OleType;
        const QString e = ole ? oleExpression(in, f, n, kind) : columnExpression(in, d, type, f, n);
        if (!columns.isEmpty())
            columns += QLatin1Char(',');
        columns += e;

        if (ole)
            sort.clear();
        QString key;
        // Only exact matches of Descending or Ascending give a key; any other SORT text is
        // ignored.
        if (sort == t::Descending)
            key = QLatin1Char('[') + f + QLatin1String("] DESC");
        else if (sort == t::Ascending)
            key = QLatin1Char('[') + f + QLatin1String("] ASC");
        if (!key.isEmpty()) {
            if (orderBy.isEmpty()) {
                orderBy = key;
                // Only the first key decides the suffix. For example, a first key "[A] DESC" sets
                // it, and later keys never change it.
                orderSuffix = key.contains(t::DescKey) ? t::DescSuffix : QString();
            } else {
                orderBy += QLatin1Char(',') + key;
            }
        }

        // The filter is rewritten record by record on the text produced so far, so a column name
        // equal to a later item name is replaced again.
        if (!filter.trimmed().isEmpty())
            filter = translateFilter(filter, n, f);
    }

    SelectSql out;
    // With no column left, the ID column stands alone rather than before a
    // dangling comma.
    const QString idPart = columns.isEmpty() ? t::IdColumn : t::IdColumn + QLatin1Char(',');
    // With withId and one column, this gives "select " + IdColumn + "," + "[T].[A] from [T]".
    out.statement = (in.withId ? QStringLiteral("select ") + idPart : QStringLiteral("select ")) + columns
                    + QLatin1String(" from [") + in.table + QLatin1Char(']');
    if (!filter.trimmed().isEmpty())
        out.statement += QLatin1String(" where ") + filter;
    // An override replaces the item keys entirely, but orderSuffix still follows the items' first
    // key.
    if (!in.orderOverride.isEmpty())
        orderBy = in.orderOverride;
    if (!isNoOrder(orderBy))
        out.statement += QLatin1String(" Order By ") + orderBy;
    // The column list carries the same ID prefix as the statement, without "select ".
    out.columnList = (in.withId ? idPart : QString()) + columns.trimmed();
    out.orderText = orderBy.trimmed() + orderSuffix.trimmed();
    return out;
}

// Each record is applied to the result of the previous ones, so the order of records matters when
// names overlap.
QString ItemNamesToFieldNames(const QString &text, const QStringList &items)
{
    QString out = text;
    for (const QString &record : items) {
        const QString n = QLatin1Char('[') + TagValue(record, QStringLiteral("ITEMNAME")) + QLatin1Char(']');
        if (out.contains(n))
            out = sql::ReplaceText(out, n, QLatin1Char('[') + TagValue(record, QStringLiteral("FIELDNAME")) + QLatin1Char(']'), true);
    }
    return out;
}

// Every record is tried, so the last match wins, and a column name equal to a later item name is
// mapped again. Text matching no record comes back unchanged and untrimmed.
QString ItemNameToFieldName(const QString &text, const QStringList &items)
{
    QString out = text;
    for (const QString &record : items) {
        if (out.trimmed() == TagValue(record, QStringLiteral("ITEMNAME")).trimmed())
            out = TagValue(record, QStringLiteral("FIELDNAME"));
    }
    return out;
}

} // namespace metadata
