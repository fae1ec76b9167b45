#include "platform/core/DateFormat.h"

namespace core {

namespace {
const QString DefaultFormat = QStringLiteral("yyyy-MM-dd");
QString g_format = DefaultFormat;
}

QString ShortDateFormat() { return g_format; }
void SetShortDateFormat(const QString &pattern) { g_format = pattern.isEmpty() ? DefaultFormat : pattern; }

} // namespace core
