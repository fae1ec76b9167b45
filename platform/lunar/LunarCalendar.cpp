#include "platform/lunar/LunarCalendar.h"
#include "platform/lunar/CivilDate.h"
#include "platform/lunar/Corrections.h"
#include "platform/lunar/DeltaT.h"
#include "platform/lunar/Moon.h"
#include "platform/lunar/Sun.h"
#include <array>
#include <cmath>
#include <memory>
#include <mutex>
#include <vector>

namespace lunar {

namespace {

// One span from the month of a winter solstice to the month of the next.
struct Sui
{
    int count = 0;                        // 12 or 13 months
    std::array<int64_t, 14> start{};      // first days; start[count] begins the next span
    std::array<int8_t, 13> number{};
    std::array<bool, 13> leap{};
    int firstMonthIndex = 0;              // index of month 1: months before it belong to the previous lunar year
};

constexpr double BeijingMeanTimeHours = (116.0 + 25.0 / 60) / 15; // before 1929
constexpr double ChinaStandardHours = 8;
constexpr double JdnOf1929 = 2425613; // 1929-01-01

// The civil day (Julian day number) of a moment in dynamical time.
int64_t CivilDay(double jde)
{
    const double year = 2000 + (jde - 2451545.0) / 365.25;
    const double jdUt = jde - DeltaT(year) / 86400;
    double local = jdUt + 0.5 + ChinaStandardHours / 24;
    if (local < JdnOf1929)
        local = jdUt + 0.5 + BeijingMeanTimeHours / 24;
    return int64_t(std::floor(local));
}

int64_t NewMoonDay(long k)
{
    const int64_t day = CivilDay(NewMoon(k));
    for (const MonthStartCorrection &c : PublishedCorrections())
        if (c.computedDay == day)
            return c.publishedDay;
    return day;
}

// The winter solstice of an astronomical year, as a moment (TT).
double WinterSolstice(int astronomicalYear)
{
    // 2000-12-21 13:37 UT, stepped by the tropical year.
    const double guess = 2451900.07 + 365.24219 * (astronomicalYear - 2000);
    return SunLongitudeMoment(270, guess);
}

// Qt's GUI libraries can leave the upper halves of the AVX registers in use;
// plain SSE arithmetic then runs about ten times slower on recent x86 cores
// until the state is cleared. The series evaluation below is such code.
// Not inlined: across a call no vector register value is kept live.
[[gnu::noinline]] void ClearUpperVectorState()
{
#if (defined(__x86_64__) || defined(__i386__)) && (defined(__GNUC__) || defined(__clang__))
    static const bool avx = __builtin_cpu_supports("avx");
    if (avx)
        asm volatile("vzeroupper" ::: "memory");
#endif
}

Sui ComputeSui(int y) // the span ending with the solstice of astronomical year y
{
    ClearUpperVectorState();
    const double ws1 = WinterSolstice(y - 1);
    const double ws2 = WinterSolstice(y);
    const int64_t ws1Day = CivilDay(ws1), ws2Day = CivilDay(ws2);

    // The month holding the first solstice: the last new moon on or before its day.
    long k = NearestNewMoon(ws1) + 1;
    while (NewMoonDay(k) > ws1Day)
        --k;
    Sui s;
    std::vector<int64_t> starts;
    for (;; ++k) {
        const int64_t d = NewMoonDay(k);
        if (d > ws2Day)
            break;
        starts.push_back(d);
    }
    s.count = int(starts.size()) - 1;
    for (int i = 0; i <= s.count; ++i)
        s.start[size_t(i)] = starts[size_t(i)];

    int leapIndex = -1;
    if (s.count == 13) {
        // The principal terms from one solstice (270 degrees) to the next.
        std::array<int64_t, 13> terms{};
        terms[0] = ws1Day;
        for (int j = 1; j <= 11; ++j)
            terms[size_t(j)] = CivilDay(SunLongitudeMoment(std::fmod(270.0 + 30 * j, 360.0), ws1 + 30.44 * j));
        terms[12] = ws2Day;
        for (int i = 0; i < 13 && leapIndex < 0; ++i) {
            bool hasTerm = false;
            for (int64_t t : terms)
                hasTerm = hasTerm || (t >= s.start[size_t(i)] && t < s.start[size_t(i) + 1]);
            if (!hasTerm)
                leapIndex = i;
        }
    }
    int current = 10;
    s.firstMonthIndex = -1;
    for (int i = 0; i < s.count; ++i) {
        if (i == leapIndex) {
            s.leap[size_t(i)] = true;
        } else {
            current = current % 12 + 1;
            if (current == 1 && s.firstMonthIndex < 0)
                s.firstMonthIndex = i;
        }
        s.number[size_t(i)] = int8_t(current);
    }
    return s;
}

// Spans from the one ending in the first year to the one after the last.
constexpr int FirstSui = FirstYear + 1; // astronomical year of -849
constexpr int LastSui = LastYear + 1;

class Cache
{
public:
    const Sui &Get(int y)
    {
        std::lock_guard lock(mutex_);
        std::unique_ptr<Sui> &slot = spans_[size_t(y - FirstSui)];
        if (!slot)
            slot = std::make_unique<Sui>(ComputeSui(y));
        return *slot;
    }

private:
    std::mutex mutex_;
    std::vector<std::unique_ptr<Sui>> spans_ = std::vector<std::unique_ptr<Sui>>(size_t(LastSui - FirstSui + 1));
};

Cache &TheCache()
{
    static Cache cache;
    return cache;
}

} // namespace

std::optional<LunarDate> ToLunarDay(int64_t jdn)
{
    static const int64_t FirstDay = *DayNumber(FirstYear, 1, 1);
    static const int64_t LastDay = *DayNumber(LastYear, 12, 31);
    if (jdn < FirstDay || jdn > LastDay)
        return std::nullopt;
    // The civil year's span, or the next one once its solstice month has begun.
    int y = AstronomicalYear(FromDayNumber(jdn).year);
    const Sui *s = &TheCache().Get(y);
    if (jdn >= s->start[size_t(s->count)])
        s = &TheCache().Get(++y);
    else if (jdn < s->start[0])
        s = &TheCache().Get(--y);
    int i = s->count - 1;
    while (jdn < s->start[size_t(i)])
        --i;
    LunarDate r;
    r.month = s->number[size_t(i)];
    r.leapMonth = s->leap[size_t(i)];
    r.day = int(jdn - s->start[size_t(i)]) + 1;
    r.year = HistoricalYear(i < s->firstMonthIndex ? y - 1 : y);
    return r;
}

std::optional<LunarDate> ToLunar(int year, int month, int day)
{
    const std::optional<int64_t> jdn = DayNumber(year, month, day);
    if (!jdn)
        return std::nullopt;
    return ToLunarDay(*jdn);
}

} // namespace lunar
