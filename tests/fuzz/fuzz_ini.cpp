// The INI reader: the bytes of a file as one hand-edited it. Reading,
// looking a key up, setting it and writing back never fail; a write keeps
// every line it does not touch byte for byte.
#include "platform/ini/IniDocument.h"
#include "tests/fuzz/FuzzInput.h"
#include <cstdio>
#include <cstdlib>

namespace {

[[noreturn]] void Fail(const char *what, const QByteArray &written)
{
    std::fprintf(stderr, "%s; written:\n%s\n", what, written.toPercentEncoding(" =;[]").constData());
    std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    ini::IniDocument doc = ini::IniDocument::FromBytes(bytes);
    if (doc.ToBytes() != bytes)
        Fail("an untouched document does not write what it read", doc.ToBytes());
    (void)doc.Value(QStringLiteral("系统"), QStringLiteral("Mail_CharSet"));
    (void)doc.Value(QStringLiteral("a"), QStringLiteral("b"));
    doc.SetValue(QStringLiteral("系统"), QStringLiteral("键"), QStringLiteral("值"));
    const ini::IniDocument again = ini::IniDocument::FromBytes(doc.ToBytes());
    if (again.Value(QStringLiteral("系统"), QStringLiteral("键")) != QStringLiteral("值"))
        Fail("a value written does not read back", doc.ToBytes());
    return 0;
}
