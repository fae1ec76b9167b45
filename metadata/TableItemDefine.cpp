/*
 * Reads one table definition and its item rows through the caller's query and turns each into a
 * tagged field record. readDefinition keeps the width, the calc-on-add flag and the physical table
 * from the table row. It then reopens the query on the item rows and builds records in item order,
 * and in layout order when asked. GetTableItemDefine surrounds this with structure upgrades and a
 * restart when reading fails.
 */
#include "metadata/TableItemDefine.h"
#include "metadata/DefineTexts.h"
#include "metadata/DefinitionEntries.h"
#include "metadata/TaggedFields.h"
#include "platform/core/Exception.h"
#include "platform/core/Sql.h"
#include "platform/db/Query.h"
#include <cmath>

namespace metadata {

namespace {

namespace t = define_texts;

// 1e20 prints as "1e+20" and becomes "1E20". 1.5e-7 prints as "1.5e-07" and becomes "1.5E-7". A
// value such as 0.1 passes as printed.
QString numberText(double v)
{
    // General form with up to 15 significant digits; exponents as "1E20".
    QString s = QString::number(v, 'g', 15);
    const int e = s.indexOf(QLatin1Char('e'));
    if (e >= 0) {
        QString exp = s.mid(e + 1);
        const bool negative = exp.startsWith(QLatin1Char('-'));
        exp.remove(0, (negative || exp.startsWith(QLatin1Char('+'))) ? 1 : 0);
        while (exp.size() > 1 && exp.startsWith(QLatin1Char('0')))
            exp.remove(0, 1);
        s = s.left(e) + QLatin1Char('E') + (negative ? QStringLiteral("-") : QString()) + exp;
    }
    return s;
}

bool isFloating(const QVariant &v)
{
    const int id = v.typeId();
    return id == QMetaType::Double || id == QMetaType::Float;
}

double toNumber(const QVariant &v, const QString &column)
{
    bool ok = false;
    // Floating variants convert directly. Anything else goes through its trimmed text, so " 12.5 "
    // reads as 12.5.
    const double d = isFloating(v) ? v.toDouble(&ok) : v.toString().trimmed().toDouble(&ok);
    if (!ok)
        throw Exception(t::NotANumber.arg(column, v.toString()));
    return d;
}

// The value of a non-null field in the entry's form.
QString formValue(const db::Field &f, ValueForm form, const QString &column)
{
    const QVariant v = f.Value();
    switch (form) {
    case ValueForm::Text:
    case ValueForm::Prefix:
        // Floats print through numberText, so 3.0 becomes "3".
        return (isFloating(v) ? numberText(v.toDouble()) : v.toString()).trimmed();
    case ValueForm::WholeNumber: {
        const int id = v.typeId();
        if (id == QMetaType::LongLong || id == QMetaType::Int || id == QMetaType::ULongLong || id == QMetaType::UInt)
            return QString::number(v.toLongLong());
        // Under the default rounding mode, 2.5 gives 2 and 3.5 gives 4.
        const double d = std::nearbyint(toNumber(v, column)); // ties to even
        return QString::number(static_cast<qint64>(d));
    }
    case ValueForm::Number:
        return numberText(toNumber(v, column));
    case ValueForm::YesNo:
        return f.AsBoolean() ? t::Yes : t::No;
    // Any other form gives empty text.
    default:
        return {};
    }
}

// A column's entry: looked up by name (a missing column raises), its null
// text or its value; a null in a column that must not be null raises.
QString columnValue(db::Query &query, const QString &column, ValueForm form, const std::optional<QString> &nullText)
{
    const db::Field f = query.FieldByName(column);
    if (f.IsNull()) {
        if (!nullText)
            throw Exception(t::NullValue.arg(column));
        return *nullText;
    }
    return formValue(f, form, column);
}

} // namespace

TableDefinition ReadTableDefinition(db::Query &query, const QString &tableName)
{
    const QString name = tableName.trimmed();
    TableDefinition def;
    TaggedFieldWriter w;
    // With no row, every entry takes the trimmed table name or its missing text, and no field is
    // read. With rows, only the first is used.
    const bool found = !query.IsEmpty();
    if (found)
        query.First();
    for (const TableEntry &e : TableEntries()) {
        QString value;
        if (!found)
            value = e.missingIsName ? name : e.missingText;
        else
            value = columnValue(query, e.column, e.form, e.nullText);
        w.add(e.tag, value);
        // calcOnAdd is true only when the value equals t::Yes, the true text of the YesNo form.
        if (e.tag == QLatin1String("TABLE"))
            def.physicalTable = value;
        else if (e.tag == QLatin1String("INFOWINITEMWIDTH"))
            def.infoWidth = value;
        else if (e.tag == QLatin1String("ISFORMATINGEGINAPPEND"))
            def.calcOnAdd = value == t::Yes;
    }
    def.record = w.text();
    return def;
}

QString BuildItemRecord(db::Query &query, const TableDefinition &table, const PrefixValues &prefix, bool layout)
{
    TaggedFieldWriter w;
    for (const ItemEntry &e : ItemEntries()) {
        // Layout records skip entries not marked inLayout, and they use the entry's layout tag and
        // layout null text when these are set.
        if (layout && !e.inLayout)
            continue;
        const QString tag = layout && !e.layoutTag.isEmpty() ? e.layoutTag : e.tag;
        const std::optional<QString> &nullText = layout && e.layoutNullText ? e.layoutNullText : e.nullText;
        QString value;
        switch (e.form) {
        case ValueForm::TableWidth:
            value = table.infoWidth;
            break;
        case ValueForm::TableCalc:
            value = table.calcOnAdd ? t::Yes : t::No;
            break;
        case ValueForm::Empty:
            break;
        default:
            // For a tolerant entry, any exception from the read, a missing column among them,
            // gives the null text instead.
            if (e.tolerant) {
                try {
                    value = columnValue(query, e.column, e.form, nullText);
                } catch (...) {
                    value = *nullText; // a later version's column, not there yet
                }
            } else {
                value = columnValue(query, e.column, e.form, nullText);
            }
            // A null text taken by a prefix entry is also replaced, and empty values are skipped.
            if (e.form == ValueForm::Prefix && !value.isEmpty())
                value = ReplacePrefixPlaceholders(value, prefix, layout);
        }
        w.add(tag, value);
    }
    return w.text();
}

namespace {

void readDefinition(const DefineInputs &in, const DefineOutputs &out)
{
    db::Query &q = *in.query;
    const QString name = in.tableName.trimmed();
    // The first character of the delimiter quotes the name; an empty delimiter falls back to a
    // double quote.
    const QChar quote = in.textDelimiter.isEmpty() ? QLatin1Char('"') : in.textDelimiter.at(0);

    q.Close();
    q.setSQL(t::TableDefineSql.arg(sqltext::Quote(name, quote)));
    q.Open();
    const TableDefinition table = ReadTableDefinition(q, in.tableName);
    *out.physicalTable = table.physicalTable;
    *out.tableRecord = table.record;

    q.Close();
    q.setSQL(t::ItemDefineSql.arg(sqltext::Quote(name, quote), sqltext::Quote(t::InvalidState, quote)));
    q.Open();
    // The same result set is walked twice: once in item order for the items, and once more in
    // layout order when a layout list is given.
    q.setSort(t::ItemOrder);
    // Cleared only just before filling, so a failure in the table read leaves the earlier
    // contents.
    out.items->clear();
    for (q.First(); !q.Eof(); q.Next())
        out.items->append(BuildItemRecord(q, table, in.prefix, false));

    if (out.layout) {
        q.setSort(t::LayoutOrder);
        out.layout->clear();
        for (q.First(); !q.Eof(); q.Next())
            out.layout->append(BuildItemRecord(q, table, in.prefix, true));
        if (in.onTableItemLayout)
            in.onTableItemLayout(*out.layout);
    }
}

} // namespace

bool GetTableItemDefine(const DefineInputs &in, const DefineOutputs &out)
{
    if (in.upgradeStructure) {
        try {
            in.upgradeStructure(false);
        } catch (...) {
            // Reading shows whether the structure is usable.
        }
    }
    try {
        readDefinition(in, out);
    } catch (...) {
        // A definition that cannot be read means an outdated structure:
        // upgrade by force and have the user start again.
        if (in.inform)
            in.inform(t::AdjustingStructure);
        // Failures of the forced upgrade are passed over as well, and false is returned either
        // way.
        if (in.upgradeStructure) {
            try {
                in.upgradeStructure(true);
            } catch (...) {
            }
        }
        if (in.inform)
            in.inform(t::AdjustmentDone);
        if (in.restart)
            in.restart();
        return false;
    }
    // Exceptions from this hook are swallowed, and the read still counts as successful.
    if (in.onTableDefineLoaded) {
        try {
            in.onTableDefineLoaded(in.tableName, *out.items, out.layout);
        } catch (...) {
        }
    }
    return true;
}

} // namespace metadata
