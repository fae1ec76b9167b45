/*
 * Maps libmdb column type codes to the Access SQL type a table is created with and to the storage
 * form of its values. MappingOf searches the table below, and AccessSqlType adds the width,
 * counter and precision details a bare type name lacks.
 */
#include "platform/db/access/AccessTypes.h"
#include <mdbtools.h>

namespace db::access {

namespace {
// Each libmdb code appears once; for any code absent here MappingOf returns nullptr.
const TypeMapping Mappings[] = {
    {MDB_BOOL, "YesNo", Storage::YesNo},
    {MDB_BYTE, "Byte", Storage::Integer},
    {MDB_INT, "Short", Storage::Integer},
    {MDB_LONGINT, "Long", Storage::Integer},
    {MDB_MONEY, "Currency", Storage::Currency},
    {MDB_FLOAT, "Single", Storage::Single},
    {MDB_DOUBLE, "Double", Storage::Double},
    {MDB_DATETIME, "DateTime", Storage::Date},
    {MDB_BINARY, "Binary", Storage::Bytes},
    {MDB_TEXT, "Text", Storage::Text},
    {MDB_OLE, "LongBinary", Storage::Bytes},
    {MDB_MEMO, "Memo", Storage::Text},
    {MDB_REPID, "Guid", Storage::Guid},
    {MDB_NUMERIC, "Decimal", Storage::Decimal},
};
} // namespace

const TypeMapping *MappingOf(int mdbType)
{
    // Returns a pointer into the static table, valid for the whole run.
    for (const TypeMapping &m : Mappings)
        if (m.mdbType == mdbType)
            return &m;
    return nullptr;
}

QString AccessSqlType(const TypeMapping &m, int chars, bool autoNumber, int precision, int scale)
{
    // Only Long becomes Counter; an AutoNumber of another type keeps its own name.
    if (m.mdbType == MDB_LONGINT && autoNumber)
        return QStringLiteral("Counter");
    // Widths outside 1..255 become 255, so chars 0 or 300 give Text(255).
    if (m.mdbType == MDB_TEXT)
        return QStringLiteral("Text(%1)").arg(chars > 0 && chars <= 255 ? chars : 255);
    // A precision of 0 or less becomes 18 and the scale is kept: (0, 2) gives Decimal(18,2).
    if (m.mdbType == MDB_NUMERIC)
        return QStringLiteral("Decimal(%1,%2)").arg(precision > 0 ? precision : 18).arg(scale);
    return QString::fromLatin1(m.access);
}

} // namespace db::access
