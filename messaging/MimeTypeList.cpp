/*
 * Copies the fixed extension table into two parallel lists; Find scans them in step and returns
 * the type at the first extension that matches without regard to case.
 */
#include "messaging/MimeTypeTable.h"

namespace mail {

MimeTypeList::MimeTypeList()
{
    m_extensions.reserve(MimeTypeRowCount);
    m_types.reserve(MimeTypeRowCount);
    for (const MimeTypeRow &row : MimeTypeRows) {
        m_extensions << QString::fromLatin1(row.extension);
        m_types << QString::fromLatin1(row.mimeType);
    }
}

QString MimeTypeList::Find(const QString &extension) const
{
    for (int i = 0; i < m_extensions.size(); ++i) {
        if (m_extensions[i].compare(extension, Qt::CaseInsensitive) == 0)
            return m_types[i];
    }
    return {};
}

} // namespace mail
