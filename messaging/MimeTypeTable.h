#pragma once
#include <QString>
#include <QStringList>
#include <array>
#include <cstddef>

namespace mail {

struct MimeTypeRow
{
    const char *extension;
    const char *mimeType;
};

inline constexpr std::size_t MimeTypeRowCount = 344;
extern const std::array<MimeTypeRow, MimeTypeRowCount> MimeTypeRows;

// The content types of inline pictures: the table as two parallel lists,
// made once and kept by the component.
class MimeTypeList
{
public:
    MimeTypeList();
    // The type of the first row whose extension equals the given one without
    // regard to case ("" when none does). Extensions carry their point: ".jpg".
    QString Find(const QString &extension) const;
    int Count() const { return static_cast<int>(m_extensions.size()); }

private:
    QStringList m_extensions;
    QStringList m_types;
};

} // namespace mail
