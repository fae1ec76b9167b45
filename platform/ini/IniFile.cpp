/*
 * Reads and writes single keys of an INI file, loading it afresh through IniDocument on every call
 * with nothing cached. Reads clip values to MaxValueLength, and integers are parsed with an
 * optional sign and hex prefixes. Writes check the names, refuse a file that cannot be written or
 * read, set the key, and replace the file through QSaveFile. WriteInteger and WriteBool produce
 * text that ReadInteger and ReadBool accept back.
 */
#include "platform/ini/IniFile.h"
#include "platform/core/Exception.h"
#include "platform/ini/IniDocument.h"
#include "platform/ini/IniTexts.h"
#include <QFileInfo>
#include <QSaveFile>
#include <climits>

namespace ini {

namespace {
bool hasLineBreak(const QString &s)
{
    return s.contains(QLatin1Char('\n')) || s.contains(QLatin1Char('\r'));
}

// Names that would make another line of the file, or a line that reads
// back as something else, are refused before anything is written.
void checkNames(const QString &section, const QString &key, const QString &value)
{
    // A ']' would end the section header early. A key starting with '[' or ';' would read back as
    // a section or a comment, and an '=' in a key would split the line elsewhere.
    if (section.trimmed().isEmpty() || section.contains(QLatin1Char(']')) || hasLineBreak(section))
        throw Exception(texts::BadSection.arg(section));
    if (key.trimmed().isEmpty() || key.trimmed().startsWith(QLatin1Char('[')) || key.trimmed().startsWith(QLatin1Char(';'))
        || key.contains(QLatin1Char('=')) || hasLineBreak(key))
        throw Exception(texts::BadKey.arg(key));
    if (hasLineBreak(value))
        throw Exception(texts::BadValue.arg(key));
}

// A read of the platform's buffer never ends inside a character pair.
QString clip(const QString &v)
{
    if (v.size() <= IniFile::MaxValueLength)
        return v;
    int n = IniFile::MaxValueLength;
    // If the cut would keep a high surrogate without its low half, the pair is dropped whole,
    // giving MaxValueLength - 1 characters.
    if (v.at(n - 1).isHighSurrogate())
        --n;
    return v.left(n);
}
} // namespace

bool FileExists(const QString &path)
{
    return !path.isEmpty() && QFileInfo(path).isFile();
}

std::optional<int> ParseInteger(const QString &text)
{
    // Accepts a sign, then decimal, "0x" hex or "$" hex. A bare "0x" or "$" is not a prefix, so
    // its 'x' or '$' fails the digit check.
    QString t = text.trimmed();
    bool negative = false;
    if (t.startsWith(QLatin1Char('-')) || t.startsWith(QLatin1Char('+'))) {
        negative = t.front() == QLatin1Char('-');
        t.remove(0, 1);
    }
    int base = 10;
    if (t.startsWith(QLatin1String("0x"), Qt::CaseInsensitive) && t.size() > 2) {
        base = 16;
        t.remove(0, 2);
    } else if (t.startsWith(QLatin1Char('$')) && t.size() > 1) {
        base = 16;
        t.remove(0, 1);
    }
    if (t.isEmpty())
        return std::nullopt;
    for (QChar c : t) {
        const bool ok = base == 10 ? (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
                                   : (c.isDigit() || (c.toLower() >= QLatin1Char('a') && c.toLower() <= QLatin1Char('f')));
        // isDigit accepts non-ASCII digits, so the 127 limit keeps hex text to ASCII.
        if (!ok || c.unicode() > 127)
            return std::nullopt;
    }
    bool ok = false;
    // More digits than fit in 64 bits make toULongLong fail.
    const qulonglong magnitude = t.toULongLong(&ok, base);
    if (!ok)
        return std::nullopt;
    if (base == 16) {
        // Eight hex digits fill the 32 bits: 0xFFFFFFFF is -1.
        if (magnitude > 0xFFFFFFFFull)
            return std::nullopt;
        const auto bits = static_cast<quint32>(magnitude);
        return static_cast<qint32>(negative ? 0u - bits : bits);
    }
    const qlonglong v = negative ? -static_cast<qlonglong>(magnitude) : static_cast<qlonglong>(magnitude);
    // Checking magnitude first rejects values too large for qlonglong before the signed cast can
    // wrap. "-2147483648" is accepted as INT_MIN; "2147483648" is rejected.
    if (magnitude > 2147483648ull || v < INT_MIN || v > INT_MAX)
        return std::nullopt;
    return static_cast<int>(v);
}

QString IniFile::ReadString(const QString &section, const QString &key, const QString &defaultValue) const
{
    const auto v = IniDocument::Load(m_fileName).Value(section, key);
    // The default is clipped too, so a long default is also cut.
    return clip(v ? *v : defaultValue);
}

int IniFile::ReadInteger(const QString &section, const QString &key, int defaultValue) const
{
    const auto v = IniDocument::Load(m_fileName).Value(section, key);
    if (!v)
        return defaultValue;
    // A value that does not parse, such as "abc", gives the default.
    return ParseInteger(clip(*v)).value_or(defaultValue);
}

bool IniFile::ReadBool(const QString &section, const QString &key, bool defaultValue) const
{
    // Any non-zero integer is true. Text such as "true" is not an integer and so gives the
    // default.
    return ReadInteger(section, key, defaultValue ? 1 : 0) != 0;
}

void IniFile::WriteString(const QString &section, const QString &key, const QString &value)
{
    checkNames(section, key, value);
    const QString failed = texts::UnableToWrite.arg(m_fileName);
    // A file without write permission is read-only for every user, root
    // included: replacing it through a new file would bypass that.
    const QFileInfo info(m_fileName);
    // An existing directory, a file this user cannot write, or a file without the owner write bit
    // is refused before anything is read.
    if (info.exists() && (!info.isFile() || !info.isWritable() || !(info.permissions() & QFileDevice::WriteOwner)))
        throw Exception(failed);
    // A file that exists but cannot be read is never replaced by one key.
    bool readable = false;
    IniDocument doc = IniDocument::Load(m_fileName, &readable);
    if (info.exists() && !readable)
        throw Exception(failed);
    doc.SetValue(section, key, value);
    // QSaveFile writes to a temporary file and only replaces the original on commit, so a failure
    // leaves the old file in place.
    QSaveFile out(m_fileName);
    if (!out.open(QIODevice::WriteOnly))
        throw Exception(failed);
    const QByteArray bytes = doc.ToBytes();
    if (out.write(bytes) != bytes.size()) {
        // Cancelling makes the temporary file be discarded rather than committed.
        out.cancelWriting();
        throw Exception(failed);
    }
    if (!out.commit())
        throw Exception(failed);
}

void IniFile::WriteInteger(const QString &section, const QString &key, int value)
{
    WriteString(section, key, QString::number(value));
}

void IniFile::WriteBool(const QString &section, const QString &key, bool value)
{
    WriteString(section, key, value ? QStringLiteral("1") : QStringLiteral("0"));
}

} // namespace ini
