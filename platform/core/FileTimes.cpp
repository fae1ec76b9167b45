/*
 * Returns a file's creation, last-read or modification time, chosen by a kind word matched
 * regardless of case, in local time with the seconds rounded down to an even number. An empty path
 * or a missing file yields the current time.
 */
#include "platform/core/FileTimes.h"
#include "platform/core/Clock.h"
#include <QFileInfo>

namespace core {

QDateTime FileDateTime(const QString &path, const QString &kind)
{
    const QFileInfo info(path);
    if (path.isEmpty() || !info.exists())
        return Now();
    const QString k = kind.toUpper();
    QDateTime t = k == QLatin1String("CREATE")     ? info.birthTime()
                  : k == QLatin1String("LASTREAD") ? info.lastRead()
                                                   : info.lastModified();
    if (!t.isValid()) // no birth time on this file system: the oldest time known
        t = info.metadataChangeTime().isValid() ? std::min(info.metadataChangeTime(), info.lastModified())
                                                : info.lastModified();
    t = t.toLocalTime();
    const QTime tm = t.time();
    // Clearing the low bit rounds down to an even second: 37 becomes 36.
    return QDateTime(t.date(), QTime(tm.hour(), tm.minute(), tm.second() & ~1));
}

} // namespace core
