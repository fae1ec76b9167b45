#pragma once
#include "platform/db/Engine.h"

// The class and total counts of the window between two countings. A scan
// changes them by what it wrote (a new barcode is one more class and one
// more in total, a repeated one is one more in total), which is exact only
// while nothing else changed the table: the mark says when that was last
// true. Stale counts are counted again by the statements of the table.
struct RunningCounts
{
    int classes = 0;
    int total = 0;
    db::ChangeMark mark; // the table as the counts and the grid know it
    bool stale = true;   // count again before showing

    // Whether a scan that sees the table at `now` may keep running values.
    bool trusted(const db::ChangeMark &now) const { return !stale && mark.sameAs(now); }

    void scanned(bool newBarcode, const db::ChangeMark &after)
    {
        classes += newBarcode ? 1 : 0;
        total += 1;
        mark = after;
    }
    void emptied(const db::ChangeMark &after)
    {
        classes = total = 0;
        mark = after;
        stale = false;
    }
};
