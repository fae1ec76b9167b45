// The lunar date parser: a civil date cut into year, month and day by any
// short date format, and any year, month and day given to the calendar.
// Either gives a date, an empty text or the system's exception.
#include "formula/LunarDates.h"
#include "platform/core/Exception.h"
#include "platform/lunar/LunarCalendar.h"
#include "tests/fuzz/FuzzInput.h"
#include <cstring>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    FuzzInput in(data, size);
    int32_t numbers[3] = {};
    for (int32_t &n : numbers) {
        uint32_t v = 0;
        for (int i = 0; i < 4; ++i)
            v = (v << 8) | in.Byte();
        std::memcpy(&n, &v, 4);
    }
    (void)lunar::ToLunar(numbers[0], numbers[1], numbers[2]);
    (void)lunar::ToLunarDay(int64_t(numbers[0]) * 65536 + numbers[1]);

    // A day in the calendar's range, read through the format given.
    const QDate date = QDate(1900, 1, 1).addDays(qint64(uint32_t(numbers[0]) % 73000));
    const QString format = in.Rest();
    try {
        (void)formula::LunarDateText(date, format);
        (void)formula::LunarDate(date, format);
    } catch (const Exception &) {
    }
    return 0;
}
