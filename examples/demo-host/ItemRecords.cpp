/*
 * Pulls the item name, display name and data class out of each definition record by tag. ShowName
 * and DataClass then look names up in the three parallel lists that ReadItemNames fills together,
 * so an index into one list is valid for the others.
 */
#include "ItemRecords.h"

namespace demo {

QString TagValue(const QString &record, const QString &tag)
{
    const QString begin = QStringLiteral("[B_") + tag + QLatin1Char(']');
    const QString end = QStringLiteral("[E_") + tag + QLatin1Char(']');
    const int b = record.indexOf(begin);
    const int e = record.indexOf(end);
    // A missing end tag, or one that starts before the begin tag has ended, gives an empty value;
    // for example, "[E_X]..[B_X]" yields nothing.
    if (b < 0 || e < b + begin.size())
        return {};
    return record.mid(b + begin.size(), e - b - begin.size());
}

ItemNames ReadItemNames(const QStringList &items)
{
    ItemNames n;
    for (const QString &r : items) {
        n.itemNames << TagValue(r, QStringLiteral("ITEMNAME"));
        n.showNames << TagValue(r, QStringLiteral("ITEMSHOWNAME"));
        n.dataClasses << TagValue(r, QStringLiteral("DATACLASS"));
    }
    return n;
}

QString ItemNames::ShowName(const QString &itemName) const
{
    // indexOf finds the first match, so a duplicated item name answers with its first record.
    const int i = itemNames.indexOf(itemName);
    return i < 0 || showNames[i].isEmpty() ? itemName : showNames[i];
}

QString ItemNames::DataClass(const QString &itemName) const
{
    const int i = itemNames.indexOf(itemName);
    return i < 0 ? QString() : dataClasses[i];
}

} // namespace demo
