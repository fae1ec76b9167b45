#include "metadata/TaggedFields.h"
#include <QStringBuilder>

namespace metadata {

void TaggedFieldWriter::add(const QString &tag, const QString &value)
{
    if (m_text.isEmpty())
        m_text.reserve(4096); // an item record is about 3,000 characters
    else
        m_text += QLatin1Char(',');
    m_text += QLatin1String("[B_") % tag % QLatin1Char(']') % value % QLatin1String("[E_") % tag % QLatin1Char(']');
}

QString TagValue(const QString &record, const QString &tag)
{
    const QString begin = QLatin1String("[B_") + tag + QLatin1Char(']');
    const int b = record.indexOf(begin);
    if (b < 0)
        return {};
    const int from = b + begin.size();
    // The first end marker of the whole record, as every reader takes it: a
    // value that carries the end marker before its own entry gives empty.
    const int e = record.indexOf(QLatin1String("[E_") + tag + QLatin1Char(']'));
    if (e < from)
        return {};
    return record.mid(from, e - from);
}

} // namespace metadata
