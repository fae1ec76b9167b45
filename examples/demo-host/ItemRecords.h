#pragma once
#include <QString>
#include <QStringList>

// Reading the component's definition records: a tag's value is the text
// between the first "[B_TAG]" and the first "[E_TAG]".
namespace demo {

QString TagValue(const QString &record, const QString &tag);

// The display name and field type of each item name of the records, in record order.
struct ItemNames
{
    QStringList itemNames;
    QStringList showNames;
    QStringList dataClasses;
    QString ShowName(const QString &itemName) const; // itself when unknown
    QString DataClass(const QString &itemName) const; // empty when unknown
};
ItemNames ReadItemNames(const QStringList &items);

} // namespace demo
