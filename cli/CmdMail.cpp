// tessaron mail mime | send
#include "cli/Cli.h"
#include "platform/core/Exception.h"
#include "runtime/Tessaron.h"
#include <QFile>
#include <QTextStream>

namespace {

const char *const Usage =
    "mail mime EXTENSION | mail send --to R --subject S (--body TEXT | --body-file F) [--mode M] "
    "[--attach F]... [--inline F]... [--record-date]";

// Handles "mail send": it reads the options, loads the mail settings, sends, prints the return
// code and, on failure, writes the component's last error to standard error.
int send(cli::Context &c, const QStringList &args)
{
    const cli::Options o(args, {"to", "subject", "body", "body-file", "mode", "attach", "inline"}, {"record-date"});
    // Exactly one of --body and --body-file must be given; equal has() results mean both were
    // given or neither was.
    if (!o.positional.isEmpty() || !o.has("to") || !o.has("subject") || o.has("body") == o.has("body-file"))
        throw cli::UsageError{QString::fromLatin1(Usage)};
    QString body = o.value("body");
    if (o.has("body-file")) {
        QFile f(o.value("body-file"));
        if (!f.open(QIODevice::ReadOnly))
            throw cli::UsageError{QStringLiteral("cannot read %1").arg(f.fileName())};
        // The file is decoded as UTF-8 and replaces the empty --body value.
        body = QString::fromUtf8(f.readAll());
    }
    // --attach and --inline may repeat; all() returns their values in command-line order.
    const QStringList attachments = o.all("attach");
    const QStringList pictures = o.all("inline");

    c.tessaron.LoadEmailParams();
    const int rc = c.tessaron.SendEmail(o.value("to"), o.value("subject"), body, o.value("mode"), &attachments,
                                        &pictures, o.has("record-date"));
    // The code is printed whether or not sending succeeded, and the command still exits 0.
    c.out << rc << '\n';
    if (rc != 0 && !c.tessaron.Mail_LastError.isEmpty()) {
        QTextStream err(stderr);
        err.setEncoding(QStringConverter::Utf8);
        err << c.tessaron.Mail_LastError << '\n';
    }
    return 0;
}

int run(cli::Context &c)
{
    const QString verb = c.args.value(0);
    if (verb == QLatin1String("mime") && c.args.size() == 2) {
        c.out << c.tessaron.GetMimeType(c.args[1]) << '\n';
        return 0;
    }
    if (verb == QLatin1String("send"))
        return send(c, c.args.mid(1));
    throw cli::UsageError{QString::fromLatin1(Usage)};
}

const cli::Command reg("mail", Usage, run);

} // namespace
