/*
 * Holds the process-wide short date pattern, yyyy-MM-dd until changed; setting an empty pattern
 * restores that default.
 */
#include "platform/ui/DateFormat.h"

namespace ui {

namespace {
const QString DefaultFormat = QStringLiteral("yyyy-MM-dd");
QString g_format = DefaultFormat;
}

QString ShortDateFormat() { return g_format; }
void SetShortDateFormat(const QString &pattern) { g_format = pattern.isEmpty() ? DefaultFormat : pattern; }

} // namespace ui
