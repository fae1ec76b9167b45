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

// The day an anniversary is counted from, as the long form's today: the
// date itself, or the lunar text read as the engine reads a #yyyy-M-d#
// literal. None when the engine would not read it (the long form fails
// there, and so should the statement).
std::optional<QDate> anniversaryDay(const ReminderStatementInputs &in)
{
    if (!in.lunar)
        return in.today;
    const QStringList parts = in.lunarDateText(in.today).split(QLatin1Char('-'));
    if (parts.size() != 3 || parts[0].size() != 4)
        return std::nullopt;
    const QDate d(parts[0].toInt(), parts[1].toInt(), parts[2].toInt());
    return d.isValid() ? std::optional<QDate>(d) : std::nullopt;
}

// The anniversary on the embedded engine. The long form adds to the date the
// days between its 1 January and that of this (or next) year and subtracts
// today: that is the days since its own 1 January, less the days of this
// year gone by (or plus the days left in it). The next year's form can only
// match when the notice reaches into it.
std::optional<QString> anniversaryOnEngine(const ReminderStatementInputs &in)
{
    const auto day = anniversaryDay(in);
    if (!day)
        return std::nullopt;
    const int gone = day->dayOfYear() - 1;
    const int left = day->daysInYear() - gone;
    const QString thisYear = fill(t::AnniversaryFromJanuary.arg(QLatin1Char('-') + QString::number(gone)), in, {});
    bool numeric = false;
    const double notice = in.notice.toDouble(&numeric);
    if (numeric && notice < left)
        return thisYear;
    return t::AnniversaryEither.arg(thisYear, fill(t::AnniversaryFromJanuary.arg(QLatin1Char('+') + QString::number(left)), in, {}));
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
            if (const auto quick = anniversaryOnEngine(in)) {
                c = *quick;
            } else {
                QString form = t::AnniversaryAccess;
                if (in.lunar)
                    form.replace(t::AccessToday, QStringLiteral("{d}"));
                c = fill(form, in, in.lunar ? in.lunarDateText(in.today) : QString());
            }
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
