#pragma once
#include <QString>
#include <array>
#include <optional>

namespace db { class Connection; }

// The first row of the system parameter table [系统参数]: whether the login
// name shows, and the three pay-month columns, added and filled when the
// table lacks them.
namespace runtime {

struct PayMonthColumn
{
    QString column;
    int defaultValue;
    QString marker;
};

// In the order of the members they feed: overlap months, first day,
// settlement day.
const std::array<PayMonthColumn, 3> &PayMonthColumns();

struct SystemParamsInput
{
    QString databaseClass;
    QString textDelimiter;
    bool multiUnit = false;
    QString unitName;
};

struct SystemParamsOutcome
{
    bool showLoginName = true;
    // Set when the table supplied the pay-month values.
    std::optional<std::array<int, 3>> payMonth;
};

// The statement that reads the unit's row (multi-unit: filtered by unit).
QString SystemParamsSql(const SystemParamsInput &input);

// Never raises: a missing or unreadable table shows the login name and
// supplies no pay-month values.
SystemParamsOutcome LoadSystemParams(db::Connection &connection, const SystemParamsInput &input);

} // namespace runtime
