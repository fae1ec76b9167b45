/*
 * Turns an ADO connection string into an ODBC one. It parses the string with ConnectionString.
 * Strings naming a Driver, or a DSN without a SQL Server provider, are passed on with only their
 * Provider part removed. SQL Server provider strings are rebuilt key by key into a FreeTDS string,
 * using value() to brace each value and first() to pick the first alias present. Any other string
 * gives an empty result.
 */
#include "platform/db/odbc/OdbcConnectionString.h"
#include "platform/db/ConnectionString.h"
#include <QStringList>

namespace db::odbc {

namespace {

// A value in braces when ODBC would otherwise misread it.
QString value(const QString &v)
{
    // Values with ';', braces, or leading or trailing spaces are wrapped in braces, and each '}'
    // is doubled, so "a;b}" becomes "{a;b}}}".
    if (v.contains(QLatin1Char(';')) || v.contains(QLatin1Char('{')) || v.contains(QLatin1Char('}'))
        || v != v.trimmed())
        return QLatin1Char('{') + QString(v).replace(QLatin1String("}"), QLatin1String("}}")) + QLatin1Char('}');
    return v;
}

// Keys are tried in the order given. An empty QString comes back both when no key is present and
// when the present key is empty.
QString first(const ConnectionString &cs, std::initializer_list<const char *> keys)
{
    for (const char *k : keys)
        if (cs.has(QLatin1String(k)))
            return cs.value(QLatin1String(k));
    return {};
}

} // namespace

bool IsSqlServerProvider(const QString &provider)
{
    // This is a prefix match, so a provider name with any suffix after one of these prefixes
    // counts as SQL Server.
    const QString p = provider.trimmed().toLower();
    return p.startsWith(QLatin1String("sqloledb")) || p.startsWith(QLatin1String("sqlncli"))
        || p.startsWith(QLatin1String("msoledbsql"));
}

QString ToOdbc(const QString &ado)
{
    const ConnectionString cs(ado);
    // A DSN string whose Provider is a SQL Server one falls through and is rebuilt as FreeTDS, not
    // passed on.
    if (cs.has(QStringLiteral("Driver")) || (cs.has(QStringLiteral("DSN")) && !IsSqlServerProvider(cs.value(QStringLiteral("Provider"))))) {
        if (!cs.has(QStringLiteral("Provider")))
            return ado;
        // ADO's MSDASQL form: the same string without the Provider key.
        QStringList parts;
        // Parts are split on ';' with empty ones skipped, and any part starting with "provider" in
        // any case is dropped; the rest are rejoined in their original text.
        for (const QString &p : ado.split(QLatin1Char(';'), Qt::SkipEmptyParts))
            if (!p.trimmed().startsWith(QLatin1String("provider"), Qt::CaseInsensitive))
                parts << p;
        return parts.join(QLatin1Char(';'));
    }
    if (!IsSqlServerProvider(cs.value(QStringLiteral("Provider"))))
        return {};

    // Example: "tcp:db1\SQLX,1450" loses "tcp:", splits off port "1450", then splits host "db1"
    // from instance "SQLX".
    QString server = first(cs, {"Data Source", "Server", "Address", "Addr", "Network Address"}).trimmed();
    if (server.startsWith(QLatin1String("tcp:"), Qt::CaseInsensitive))
        server = server.mid(4);
    QString port;
    if (const int comma = server.indexOf(QLatin1Char(',')); comma >= 0) {
        port = server.mid(comma + 1).trimmed();
        server = server.left(comma).trimmed();
    }
    QString host = server, instance;
    if (const int slash = server.indexOf(QLatin1Char('\\')); slash >= 0) {
        host = server.left(slash);
        instance = server.mid(slash + 1);
    }
    // The Windows names of this machine's own server.
    if (host.isEmpty() || host == QLatin1String(".") || host.compare(QLatin1String("(local)"), Qt::CaseInsensitive) == 0)
        host = QStringLiteral("127.0.0.1");
    QStringList out{QStringLiteral("Driver=FreeTDS")};
    out << QStringLiteral("Server=") + value(instance.isEmpty() ? host : host + QLatin1Char('\\') + instance);
    // Port 1433 is written only when no port was given and no instance is named, so a named
    // instance is left for FreeTDS to resolve.
    if (!port.isEmpty())
        out << QStringLiteral("Port=") + value(port);
    else if (instance.isEmpty())
        out << QStringLiteral("Port=1433");
    const QString database = first(cs, {"Initial Catalog", "Database"});
    if (!database.isEmpty())
        out << QStringLiteral("Database=") + value(database);
    const QString user = first(cs, {"User ID", "UID", "User"});
    if (!user.isEmpty())
        out << QStringLiteral("UID=") + value(user);
    // This tests presence, not emptiness, so an explicit empty password is still written as
    // "PWD=".
    if (cs.has(QStringLiteral("Password")) || cs.has(QStringLiteral("PWD")))
        out << QStringLiteral("PWD=") + value(first(cs, {"Password", "PWD"}));
    const QString integrated = first(cs, {"Integrated Security", "Trusted_Connection"}).toLower();
    // Only "sspi", "true" and "yes" in any case turn on integrated login; other values, such as
    // "false", add nothing.
    if (integrated == QLatin1String("sspi") || integrated == QLatin1String("true") || integrated == QLatin1String("yes"))
        out << QStringLiteral("Trusted_Connection=Yes");
    return out.join(QLatin1Char(';'));
}

} // namespace db::odbc
