// Cost of a lunar conversion: the first use of a year (its span computed and
// kept) and a conversion after that, which must stay under a microsecond.
#include "formula/LunarDates.h"
#include "platform/lunar/CivilDate.h"
#include "platform/lunar/LunarCalendar.h"
#include <QDate>
#include <chrono>
#include <cstdio>
#include <random>
#include <vector>

namespace {

double Seconds(std::chrono::steady_clock::time_point since)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

} // namespace

int main()
{
    struct Ymd
    {
        int y, m, d;
    };
    std::mt19937 rng(42);
    std::uniform_int_distribution<int64_t> pick(*lunar::DayNumber(1901, 1, 1), *lunar::DayNumber(2100, 12, 31));
    std::vector<Ymd> dates;
    for (int i = 0; i < 100000; ++i) {
        const lunar::CivilDate c = lunar::FromDayNumber(pick(rng));
        dates.push_back({c.year, c.month, c.day});
    }

    // First use: every year of the whole range, each computed once.
    auto t0 = std::chrono::steady_clock::now();
    long sum = 0;
    for (int y = lunar::FirstYear; y <= lunar::LastYear; ++y)
        if (y != 0)
            sum += lunar::ToLunar(y, 6, 15)->day;
    const double cold = Seconds(t0);
    std::printf("first use of a year: %.1f us (%d years in %.3f s)\n", cold / (lunar::LastYear - lunar::FirstYear) * 1e6,
                lunar::LastYear - lunar::FirstYear, cold);

    // Conversions of civil dates 1901-2100 once their years are known.
    const int rounds = 50;
    t0 = std::chrono::steady_clock::now();
    for (int r = 0; r < rounds; ++r)
        for (const Ymd &d : dates)
            sum += lunar::ToLunar(d.y, d.m, d.d)->day;
    const double warm = Seconds(t0);
    std::printf("conversion: %.1f ns\n", warm / (rounds * double(dates.size())) * 1e9);

    // The formula's text, with Qt's date formatting and reading.
    const QString iso = QStringLiteral("yyyy-MM-dd");
    t0 = std::chrono::steady_clock::now();
    for (const Ymd &d : dates)
        sum += formula::LunarDateText(QDate(d.y, d.m, d.d), iso).size();
    std::printf("LunarDateText: %.1f ns\n", Seconds(t0) / double(dates.size()) * 1e9);
    return sum == 0;
}
