// The Access SQL front end: any statement text is translated or refused
// with the system's exception, never anything worse.
#include "platform/core/Exception.h"
#include "platform/db/jet/JetTranslator.h"
#include "tests/fuzz/FuzzInput.h"

using namespace db::jet;

namespace {

// A stock table and a definition table, as the statements of this system name them.
const ColumnTypes *Schema(const QString &table)
{
    static const ColumnTypes stock{{QStringLiteral("条形码"), Column{Type::Text, true}}, {QStringLiteral("盘点数量"), Column{Type::Number}}};
    static const ColumnTypes items{{QStringLiteral("id"), Column{Type::Number}},     {QStringLiteral("name"), Column{Type::Text}},
                                   {QStringLiteral("day"), Column{Type::Date}},      {QStringLiteral("flag"), Column{Type::Bool}},
                                   {QStringLiteral("picture"), Column{Type::Blob}}};
    const QString t = table.toLower();
    if (t == QStringLiteral("数据盘点"))
        return &stock;
    if (t == QStringLiteral("items") || t == QStringLiteral("t"))
        return &items;
    return nullptr;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    FuzzInput in(data, size);
    try {
        const Statement s = TranslateStatement(in.Rest(), Schema);
        // A shape must fill back to the statement it came from.
        (void)FillShape(s.shape, {});
    } catch (const Exception &) {
    }
    return 0;
}
