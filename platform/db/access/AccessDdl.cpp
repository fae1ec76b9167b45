/*
 * Builds one Access table's CREATE TABLE statement and its CREATE INDEX statements. It decides
 * whether the primary key is carried by the first AutoNumber column, by a table constraint, or by
 * a unique index.
 */
#include "platform/db/access/AccessDdl.h"
#include "platform/db/access/AccessTypes.h"

namespace db::access {

namespace {

QString bracket(const QString &name)
{
    return QLatin1Char('[') + name + QLatin1Char(']');
}

} // namespace

TableDdl MakeTableDdl(const QString &table, const QVector<AccessSource::Column> &cols, const QVector<AccessSource::Index> &idx)
{
    // Only the first AutoNumber column is the counter; any later one is declared without the
    // counter flag.
    int counter = -1;
    for (int i = 0; i < cols.size(); ++i)
        if (cols[i].autoNumber && counter < 0)
            counter = i;
    const AccessSource::Index *pk = nullptr;
    // If more than one index is marked primary, the last one wins.
    for (const auto &x : idx)
        if (x.primary)
            pk = &x;
    // Example: a counter ID with no primary key, or with a primary key on ID alone, makes ID the
    // key; a primary key on Code beside the counter does not.
    const bool counterIsKey = counter >= 0 && (!pk || (pk->columns.size() == 1 && pk->columns[0] == counter));

    QStringList defs;
    for (int i = 0; i < cols.size(); ++i) {
        const AccessSource::Column &c = cols[i];
        const TypeMapping *m = MappingOf(c.type);
        const bool isCounter = i == counter;
        QString d = bracket(c.name) + QLatin1Char(' ')
            + AccessSqlType(*m, c.chars, isCounter, c.precision, c.scale);
        if (isCounter && counterIsKey)
            d += QStringLiteral(" PRIMARY KEY");
        else if (c.required || (pk && pk->columns.contains(i)))
            d += QStringLiteral(" NOT NULL");
        defs << d;
    }
    TableDdl out;
    // The table constraint is used only when there is no counter at all; a counter that is not the
    // key sends the primary index below as a unique index.
    if (pk && !counterIsKey && counter < 0) {
        QStringList keys;
        for (int k : pk->columns)
            keys << bracket(cols[k].name);
        defs << QStringLiteral("CONSTRAINT %1 PRIMARY KEY (%2)").arg(bracket(pk->name), keys.join(QLatin1Char(',')));
    }
    out.create = QStringLiteral("CREATE TABLE %1 (%2)").arg(bracket(table), defs.join(QStringLiteral(", ")));
    for (const auto &x : idx) {
        if (x.primary && (counterIsKey || counter < 0))
            continue; // declared with the table
        QStringList keys;
        for (int k = 0; k < x.columns.size(); ++k)
            keys << bracket(cols[x.columns[k]].name) + (x.descending[k] ? QStringLiteral(" DESC") : QString());
        out.indexes << QStringLiteral("CREATE %1INDEX %2 ON %3 (%4)")
                           .arg(x.unique ? QStringLiteral("UNIQUE ") : QString(), bracket(x.name), bracket(table),
                                keys.join(QLatin1Char(',')));
    }
    return out;
}

} // namespace db::access
