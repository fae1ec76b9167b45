/*
 * Reads the first row of the system parameter table for the unit, adding any missing pay-month
 * column, filling null ones with their defaults and writing them back, then returns the login-name
 * switch and the three values; any std::exception yields the default outcome with showLoginName
 * true.
 */
#include "runtime/SystemParams.h"
#include "metadata/ColumnMaintenance.h"
#include "platform/core/Sql.h"
#include "platform/db/Connection.h"
#include "platform/db/Query.h"
#include "runtime/DefineTexts.h"
#include "sql/Catalogue.h"
#include <exception>

namespace runtime {

namespace t = define_texts;

const std::array<PayMonthColumn, 3> &PayMonthColumns()
{
    // Defaults: overlap months 0, first day 1, settlement day 10; the order fixes which slot of
    // payMonth each column fills.
    static const std::array<PayMonthColumn, 3> columns = {{
        {QStringLiteral("工资月份_跨月数"), 0, QStringLiteral("SYSPARAM_PAYMONTH_OverMonthNum")},
        {QStringLiteral("工资月份_起始日"), 1, QStringLiteral("SYSPARAM_PAYMONTH_BeginDay")},
        {QStringLiteral("工资月份_结算日"), 10, QStringLiteral("SYSPARAM_PAYMONTH_ClearDay")},
    }};
    return columns;
}

QString SystemParamsSql(const SystemParamsInput &input)
{
    QString sql = t::SelectSystemParams;
    // input.textDelimiter must not be empty: its first character quotes the unit name.
    if (input.multiUnit)
        sql += t::UnitFilter + sqltext::Quote(input.unitName, input.textDelimiter.at(0));
    return sql;
}

namespace {

// [显示登录名] as a Boolean: True when it holds no number or truth value.
bool ShowLoginNameOf(const db::Field &f)
{
    if (f.IsNull())
        return true;
    const QVariant v = f.Value();
    // Text is trimmed, then "true" or "false" in any case, else a number: " 0 " gives false, "2"
    // true, and unparsable text such as "yes" true.
    if (v.typeId() == QMetaType::QString) {
        const QString s = v.toString().trimmed();
        if (s.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0)
            return true;
        if (s.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0)
            return false;
        bool ok = false;
        const double d = s.toDouble(&ok);
        return ok ? d != 0 : true;
    }
    return f.AsBoolean();
}

} // namespace

SystemParamsOutcome LoadSystemParams(db::Connection &connection, const SystemParamsInput &input)
{
    SystemParamsOutcome out;
    try {
        db::Query q(&connection);
        q.setSQL(SystemParamsSql(input));
        q.Open();
        // An empty result keeps the defaults: login name shown, no pay-month values.
        if (q.IsEmpty())
            return out;
        out.showLoginName = ShowLoginNameOf(q.FieldByName(t::ShowLoginName));

        // Counts only ColumnDone results; the reopen lets the dataset see the new columns before
        // they are read.
        bool added = false;
        for (const PayMonthColumn &c : PayMonthColumns())
            if (!sql::QueryHasField(q, c.column))
                added |= metadata::AddColumn(&connection, input.databaseClass, QString::number(c.defaultValue), 255,
                                             t::PayMonthType, c.marker, c.column, t::SystemParamsTable)
                    == metadata::ColumnDone;
        if (added) {
            q.Close();
            q.Open();
        }
        if (q.IsEmpty())
            return out;

        bool anyNull = false;
        for (const PayMonthColumn &c : PayMonthColumns())
            anyNull |= q.FieldByName(c.column).IsNull();
        // One Edit and Post writes every null column at once; non-null values are left as stored.
        if (anyNull) {
            q.Edit();
            for (const PayMonthColumn &c : PayMonthColumns())
                if (q.FieldByName(c.column).IsNull())
                    q.FieldByName(c.column).setValue(c.defaultValue);
            q.Post();
        }
        std::array<int, 3> values{};
        for (size_t i = 0; i < values.size(); ++i)
            values[i] = q.FieldByName(PayMonthColumns()[i].column).AsInteger();
        out.payMonth = values;
    } catch (const std::exception &) {
        out.showLoginName = true; // the table may be missing
    }
    return out;
}

} // namespace runtime
