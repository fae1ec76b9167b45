/*
 * Test helpers for INI files: IniEntries reads a file back as flat "SECTION/key=value" strings in
 * file order for comparing or searching, and WriteFile replaces a file's whole content to set up a
 * case.
 */
#pragma once
#include <QFile>
#include <QMap>
#include <QString>
#include <QStringList>

namespace testing_support {

// Every "SECTION/key=value" of an INI file, in file order.
inline QStringList IniEntries(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    QStringList out;
    QString section;
    // Lines are trimmed and split on '\n'; blank lines are dropped, and keys before any header get
    // an empty section, giving "/key=value".
    for (QString line : QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'))) {
        line = line.trimmed();
        if (line.startsWith(QLatin1Char('[')) && line.endsWith(QLatin1Char(']')))
            section = line.mid(1, line.size() - 2);
        else if (line.contains(QLatin1Char('=')))
            out << section + QLatin1Char('/') + line;
    }
    return out;
}

inline void WriteFile(const QString &path, const QByteArray &content)
{
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    f.write(content);
}

} // namespace testing_support
