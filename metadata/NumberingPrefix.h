#pragma once
#include <QDate>
#include <QString>

// The placeholders of numbering prefixes (编号前辍) and what replaces them.
namespace metadata {

struct PrefixValues
{
    QString operatorNo; // Def_OperatorNo
    QString unitNo;     // Def_UnitNo
    QString localNo;    // Def_LocalNo
    QString unitName;
    QString unitShortCode;
    QString adminName;
    QString adminNo;
    QString adminJobNo;
    QString adminAttribute;
    QString adminRegion;
    QDate today;
};

// Replaces every placeholder, one step after another in a fixed order, each
// step replacing all occurrences without searching what it put in. Layout
// records also replace the two administrator-name placeholders that item
// records leave as they are.
QString ReplacePrefixPlaceholders(const QString &prefix, const PrefixValues &values, bool layout);

} // namespace metadata
