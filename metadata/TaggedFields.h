#pragma once
#include <QString>

// The tagged field string: entries "[B_" tag "]" value "[E_" tag "]" joined
// by commas, values as they stand (no quoting or escaping). Every record of
// table and item definitions is written and read here.
namespace metadata {

class TaggedFieldWriter
{
public:
    void add(const QString &tag, const QString &value);
    const QString &text() const { return m_text; }

private:
    QString m_text;
};

// The text between the first begin marker of the tag and the first end
// marker (case-sensitive); empty when either is missing or the end comes
// first.
QString TagValue(const QString &record, const QString &tag);

} // namespace metadata
