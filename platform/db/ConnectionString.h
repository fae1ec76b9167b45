#pragma once
#include <QMap>
#include <QString>

namespace db {

// "Key=Value;Key=Value" as ADO writes it. Keys are matched without regard to
// case; a value may be wrapped in double quotes or braces.
class ConnectionString
{
public:
    explicit ConnectionString(const QString &text);
    QString value(const QString &key) const;
    bool has(const QString &key) const;

private:
    QMap<QString, QString> m_values; // key in lower case
};

// The connection string of the embedded engine on a file.
QString JetConnectionString(const QString &file);

} // namespace db
