// tessaron sms send --to NUMBERS --text TEXT [--code N]
#include "cli/Cli.h"
#include "runtime/Tessaron.h"

namespace {

const char *Usage = "sms send --to NUMBERS --text TEXT [--code N]";

int run(cli::Context &c)
{
    const cli::Options o(c.args, {QStringLiteral("to"), QStringLiteral("text"), QStringLiteral("code")});
    if (o.positional != QStringList{QStringLiteral("send")} || !o.has(QStringLiteral("to"))
        || !o.has(QStringLiteral("text")))
        throw cli::UsageError{QString::fromUtf8(Usage)};
    bool ok = true;
    // Without --code the code is 101; --code 7 gives 7, and --code x is a usage error.
    const int code = o.has(QStringLiteral("code")) ? o.value(QStringLiteral("code")).toInt(&ok) : 101;
    if (!ok)
        throw cli::UsageError{QStringLiteral("--code needs an integer")};
    if (!c.connection)
        throw cli::UsageError{QStringLiteral("sms send needs --db or --mdb")};

    // SMS settings are loaded before SendSms uses them.
    c.tessaron.LoadSmsParams();
    QStringList first, second;
    const bool sent = c.tessaron.SendSms(o.value(QStringLiteral("to")), o.value(QStringLiteral("text")), code, {}, {},
                                         first, second);
    // Output is true or false, then the two lists SendSms filled, each opened by a -- line, with
    // one escaped item per line.
    c.out << (sent ? "true" : "false") << '\n';
    for (const QStringList *list : {&first, &second}) {
        c.out << "--\n";
        for (const QString &item : *list)
            c.out << cli::EscapeValue(item) << '\n';
    }
    return 0;
}

const cli::Command reg("sms", Usage, run);

} // namespace
