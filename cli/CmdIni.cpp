// tessaron ini get | set
#include "cli/Cli.h"
#include "runtime/Tessaron.h"

namespace {

const char *Usage = "ini get SECTION KEY bool|int|string | ini set SECTION KEY bool|int|string VALUE";

int run(cli::Context &c)
{
    const QString verb = c.args.value(0);
    const QString kind = c.args.value(3);
    // get takes verb, section, key and kind, which is four arguments; set adds the value as a
    // fifth.
    const bool get = verb == QLatin1String("get") && c.args.size() == 4;
    const bool set = verb == QLatin1String("set") && c.args.size() == 5;
    // args.value(3) does not fail on a short list, so a missing kind falls into the same usage
    // error as a wrong verb or count.
    if ((!get && !set) || !QStringList({"bool", "int", "string"}).contains(kind))
        throw cli::UsageError{QString::fromUtf8(Usage)};
    const QString &section = c.args[1];
    const QString &key = c.args[2];
    TTessaron &t = c.tessaron;
    if (get) {
        // Booleans print as 1 or 0, which set accepts again as input.
        if (kind == QLatin1String("bool"))
            c.out << (t.Ini_ReadBool(section, key) ? 1 : 0) << '\n';
        else if (kind == QLatin1String("int"))
            c.out << t.Ini_ReadInteger(section, key) << '\n';
        else
            c.out << t.Ini_ReadString(section, key) << '\n';
        return 0;
    }
    const QString &value = c.args[4];
    if (kind == QLatin1String("bool")) {
        // The value is lower-cased first, so TRUE and False are accepted; for example "set S K
        // bool True" writes true.
        const QString v = value.toLower();
        if (v != QLatin1String("1") && v != QLatin1String("0") && v != QLatin1String("true") && v != QLatin1String("false"))
            throw cli::UsageError{QStringLiteral("a bool value is 1, 0, true or false")};
        t.Ini_WriteBool(section, key, v == QLatin1String("1") || v == QLatin1String("true"));
    } else if (kind == QLatin1String("int")) {
        bool ok = false;
        // toInt fails on text such as 12x, or on 3000000000, which does not fit in 32 bits, so
        // nothing is written.
        const int v = value.toInt(&ok);
        if (!ok)
            throw cli::UsageError{QStringLiteral("an int value is a 32-bit whole number")};
        t.Ini_WriteInteger(section, key, v);
    } else {
        // Strings are written exactly as given, with no escaping.
        t.Ini_WriteString(section, key, value);
    }
    return 0;
}

const cli::Command reg("ini", Usage, run);

} // namespace
