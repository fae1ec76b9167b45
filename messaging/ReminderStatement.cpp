#include "messaging/ReminderStatement.h"
#include "messaging/ReminderTexts.h"
#include "platform/core/Exception.h"

namespace messaging {

namespace {

namespace t = reminder_texts;

int wholeNotice(const QString &notice)
{
    bool ok = false;
    const int n = notice.trimmed().toInt(&ok);
    if (!ok)
        throw Exception(t::NotWholeNumber.arg(notice));
    return n;
}

QString fill(QString text, const ReminderStatementInputs &in, const QString &date)
{
    text.replace(QLatin1String("{F}"), in.field);
    text.replace(QLatin1String("{N}"), in.notice);
    text.replace(QLatin1String("{V}"), in.value);
    text.replace(QLatin1String("{d}"), in.dateDelimiter + date + in.dateDelimiter);
    return text;
}

// today+N as the condition's date text: solar in the short date format, or
// the lunar date (as a date for the first type, as text for the years type).
QString noticeDate(const ReminderStatementInputs &in, bool asLunarText)
{
    const QDate d = in.today.addDays(wholeNotice(in.notice));
    if (!in.lunar)
        return d.toString(in.shortDateFormat);
    return asLunarText ? in.lunarDateText(d) : in.lunarDate(d).toString(in.shortDateFormat);
}

QString dateGuard(const ReminderStatementInputs &in, const QString &c)
{
    return in.access ? t::DateGuardAccess.arg(c, in.field) : t::DateGuardSqlServer.arg(c, in.field, in.dateDelimiter + t::NoDate + in.dateDelimiter);
}

QString withFilter(const QString &c, const QString &filter)
{
    return filter.isEmpty() ? c : t::AndCondition.arg(c, filter);
}

QString withRights(const ReminderStatementInputs &in, const QString &c)
{
    const QString r = in.rightsFilter ? in.rightsFilter() : QString();
    return r.isEmpty() ? c : t::AndCondition.arg(c, r);
}

QString statement(const ReminderStatementInputs &in, const QString &c)
{
    QString s = t::Statement.arg(in.columnList, in.table, c);
    if (!in.orderText.trimmed().isEmpty())
        s += t::OrderBy + in.orderText.trimmed();
    return s;
}

} // namespace

std::optional<QString> BuildReminderStatement(const ReminderStatementInputs &in)
{
    QString c;
    if (in.type == t::DateReached || in.type == t::YearsReached) {
        const bool years = in.type == t::YearsReached;
        c = fill(years ? t::YearsCondition : t::DateReachedCondition, in, noticeDate(in, years));
    } else if (in.type == t::Anniversary) {
        if (in.access) {
            QString form = t::AnniversaryAccess;
            if (in.lunar)
                form.replace(t::AccessToday, QStringLiteral("{d}"));
            c = fill(form, in, in.lunar ? in.lunarDateText(in.today) : QString());
        } else {
            c = fill(in.lunar ? t::AnniversarySqlServerLunar : t::AnniversarySqlServer, in,
                     in.lunar ? in.lunarDateText(in.today) : QString());
        }
    } else if (in.type == t::NumberEquals) {
        if (in.valueIsNull)
            throw Exception(t::NullValue);
        c = in.translateFormula(withFilter(QLatin1Char('[') + in.field + QLatin1String("]=") + in.value, in.filter));
        c = in.access ? t::DateGuardAccess.arg(c, in.field) : t::NumberGuardSqlServer.arg(c, in.field);
        return in.itemNamesToFieldNames(statement(in, withRights(in, c)));
    } else if (in.type == t::QueryResult || in.type == t::SqlCondition) {
        const QString own = (in.type == t::QueryResult ? in.queryCondition : in.sqlCondition).trimmed();
        c = in.translateFormula(withFilter(own, in.filter));
        return in.itemNamesToFieldNames(statement(in, withRights(in, c)));
    } else {
        return std::nullopt;
    }
    return statement(in, withRights(in, withFilter(dateGuard(in, c), in.filter)));
}

} // namespace messaging
