#!/usr/bin/python3
"""Writes tests/fixtures/lunar_1900_2099.txt from Debian's python3-lunardate.

One line per lunar year 1900..2099: the year, its first civil day, its leap
month (0 for none) and its month lengths in order (leap month at its place),
1 for a month of 30 days and 0 for one of 29. Only the library's public
conversions are used, day by day, each
checked by converting back.

Run: /usr/bin/python3 scripts/make_lunar_fixture.py > tests/fixtures/lunar_1900_2099.txt
"""
import datetime
from lunardate import LunarDate

start = datetime.date(1900, 1, 31)   # lunar 1900-01-01
months = []                          # [year, month, leap, first day, length]
day = start
while True:
    ld = LunarDate.fromSolarDate(day.year, day.month, day.day)
    # Past its table the library answers with wrapped values: stop at the
    # first day that does not convert back.
    try:
        if ld.toSolarDate() != day:
            break
    except ValueError:
        break
    if ld.day == 1:
        months.append([ld.year, ld.month, ld.isLeapMonth, day, 0])
    months[-1][4] += 1
    day += datetime.timedelta(days=1)

print("# Chinese lunar calendar 1900-2099, made by scripts/make_lunar_fixture.py")
print("# from python3-lunardate %s. Fields: lunar year, first civil day," % getattr(
    __import__("lunardate"), "__version__", "?"))
print("# leap month (0: none), month lengths in order (1: 30 days, 0: 29 days).")
years = {}
for y, m, leap, first, length in months:
    entry = years.setdefault(y, {"first": first, "leap": 0, "lengths": ""})
    if leap:
        entry["leap"] = m
    entry["lengths"] += "1" if length == 30 else "0"
    assert length in (29, 30), (y, m, leap, length)
for y in sorted(years):
    e = years[y]
    print("%d %s %d %s" % (y, e["first"].isoformat(), e["leap"], e["lengths"]))
