#pragma once
#include <cstdint>
#include <span>

namespace lunar {

// A month start of the published calendar that differs from the computed
// new-moon day: the civil day the astronomy gives and the day published.
struct MonthStartCorrection
{
    int64_t computedDay; // Julian day number
    int64_t publishedDay;
};

std::span<const MonthStartCorrection> PublishedCorrections();

} // namespace lunar
