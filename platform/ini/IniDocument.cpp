/*
 * Holds an INI file as a list of lines, each keeping its raw bytes and its decoded text. FromBytes
 * fixes the file's BOM, encoding and line end once, and splits the bytes into lines. Value and
 * SetValue find sections and keys with classify(), comparing names without case. SetValue replaces
 * or inserts lines marked changed. ToBytes re-encodes only the changed lines and copies every
 * other line's bytes as read.
 */
#include "platform/ini/IniDocument.h"
#include <QFile>
#include <QStringDecoder>
#include <QStringEncoder>

namespace ini {

namespace {
const QByteArray Utf8Bom("\xEF\xBB\xBF");
constexpr const char *GbkCodec = "GB18030";

QString decode(const QByteArray &bytes, Encoding e)
{
    if (e == Encoding::Utf8)
        return QString::fromUtf8(bytes);
    // The GB18030 codec is used both to read and to write GBK files.
    QStringDecoder d(GbkCodec);
    return d.decode(bytes);
}

QByteArray encode(const QString &text, Encoding e)
{
    if (e == Encoding::Utf8)
        return text.toUtf8();
    QStringEncoder enc(GbkCodec);
    return enc.encode(text);
}

bool isValidUtf8(const QByteArray &bytes)
{
    // Stateless: a sequence cut off at the end of the file is an error too,
    // not a state waiting for more bytes.
    QStringDecoder d(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString decoded = d.decode(bytes); // decodes on conversion
    Q_UNUSED(decoded)
    return !d.hasError();
}

// Windows strips one pair of matching quotes around a value.
QString unquote(const QString &v)
{
    // Example: 'abc' and "abc" give abc. "abc' is left as it is, and so is a lone quote, which is
    // shorter than two characters.
    if (v.size() >= 2) {
        const QChar f = v.front();
        if ((f == QLatin1Char('"') || f == QLatin1Char('\'')) && v.back() == f)
            return v.mid(1, v.size() - 2);
    }
    return v;
}
} // namespace

IniDocument IniDocument::Load(const QString &fileName, bool *readable)
{
    QFile f(fileName);
    // A missing file and an unreadable one both give false; Load does not tell them apart.
    const bool ok = f.open(QIODevice::ReadOnly);
    if (readable)
        *readable = ok;
    if (!ok)
        return IniDocument();
    return FromBytes(f.readAll());
}

IniDocument IniDocument::FromBytes(const QByteArray &input)
{
    IniDocument doc;
    QByteArray bytes = input;
    if (bytes.startsWith(Utf8Bom)) {
        doc.m_bom = true;
        bytes.remove(0, Utf8Bom.size());
    }
    // One invalid UTF-8 sequence anywhere makes the whole file GBK. Pure ASCII is valid UTF-8, so
    // it stays Utf8.
    doc.m_encoding = (doc.m_bom || isValidUtf8(bytes)) ? Encoding::Utf8 : Encoding::Gbk;
    const int firstLf = bytes.indexOf('\n');
    // Only the first line decides the line end: "\r\n" if it ends so, otherwise "\n", which is
    // also used for a file with no line break at all.
    doc.m_eol = (firstLf > 0 && bytes.at(firstLf - 1) == '\r') ? QByteArray("\r\n") : QByteArray("\n");
    if (bytes.isEmpty())
        return doc;
    // Each line keeps its own bytes, line end included.
    int start = 0;
    while (start < bytes.size()) {
        const int lf = bytes.indexOf('\n', start);
        // A last line without '\n' runs to the end of the bytes.
        const int end = lf < 0 ? bytes.size() : lf + 1;
        Line line;
        line.raw = bytes.mid(start, end - start);
        QByteArray body = line.raw;
        if (body.endsWith('\n'))
            body.chop(1);
        if (body.endsWith('\r'))
            body.chop(1);
        line.text = decode(body, doc.m_encoding);
        doc.m_lines.push_back(std::move(line));
        start = end;
    }
    return doc;
}

// The text is trimmed first. '[' gives a Section named up to the first ']' (or to the end). ';'
// gives a comment. Otherwise the first '=' splits the name from the value, so "a = b = c" gives
// name "a" and value "b = c". The name pointer must not be null; the value pointer may be.
IniDocument::Kind IniDocument::classify(const QString &text, QString *name, QString *value)
{
    const QString t = text.trimmed();
    if (t.startsWith(QLatin1Char('['))) {
        const int close = t.indexOf(QLatin1Char(']'));
        *name = (close < 0 ? t.mid(1) : t.mid(1, close - 1)).trimmed();
        return Kind::Section;
    }
    if (t.startsWith(QLatin1Char(';')))
        return Kind::Other;
    const int eq = t.indexOf(QLatin1Char('='));
    if (eq < 0)
        return Kind::Other;
    *name = t.left(eq).trimmed();
    if (value)
        *value = t.mid(eq + 1).trimmed();
    return Kind::Key;
}

int IniDocument::findSection(const QString &section) const
{
    const QString wanted = section.trimmed();
    for (int i = 0; i < m_lines.size(); ++i) {
        QString name;
        if (classify(m_lines[i].text, &name, nullptr) == Kind::Section
            && name.compare(wanted, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

int IniDocument::findKey(int sectionLine, const QString &key) const
{
    const QString wanted = key.trimmed();
    // The search stops at the next section header. Because findSection returns the first match,
    // keys under a later section with the same name are not reached.
    for (int i = sectionLine + 1; i < m_lines.size(); ++i) {
        QString name;
        const Kind k = classify(m_lines[i].text, &name, nullptr);
        if (k == Kind::Section)
            break;
        // When a key repeats in a section, its first line wins.
        if (k == Kind::Key && name.compare(wanted, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

std::optional<QString> IniDocument::Value(const QString &section, const QString &key) const
{
    const int s = findSection(section);
    if (s < 0)
        return std::nullopt;
    const int k = findKey(s, key);
    if (k < 0)
        return std::nullopt;
    QString name, value;
    classify(m_lines[k].text, &name, &value);
    return unquote(value);
}

void IniDocument::SetValue(const QString &section, const QString &key, const QString &value)
{
    const int s = findSection(section);
    if (s < 0) {
        // A new section goes to the end, after a blank line.
        if (!m_lines.isEmpty() && !m_lines.back().text.trimmed().isEmpty())
            m_lines.push_back({{}, QString(), true});
        m_lines.push_back({{}, QLatin1Char('[') + section.trimmed() + QLatin1Char(']'), true});
        // The value is written exactly as given, not trimmed or quoted.
        m_lines.push_back({{}, key.trimmed() + QLatin1Char('=') + value, true});
        return;
    }
    const int k = findKey(s, key);
    if (k >= 0) {
        // The key keeps the spelling it has in the file.
        QString name;
        classify(m_lines[k].text, &name, nullptr);
        // The whole line is rebuilt as name=value, so its old spacing around '=' is not kept.
        m_lines[k] = {{}, name + QLatin1Char('=') + value, true};
        return;
    }
    // A new key goes after the last non-blank line of its section.
    int last = s;
    // Example: section at 0, keys at 1 and 2, a blank line at 3, the next section at 4. Then last
    // is 2 and the key goes in at 3, ahead of the blank separator.
    for (int i = s + 1; i < m_lines.size(); ++i) {
        QString name;
        if (classify(m_lines[i].text, &name, nullptr) == Kind::Section)
            break;
        if (!m_lines[i].text.trimmed().isEmpty())
            last = i;
    }
    m_lines.insert(last + 1, {{}, key.trimmed() + QLatin1Char('=') + value, true});
}

QByteArray IniDocument::ToBytes() const
{
    QByteArray out;
    if (m_bom)
        out += Utf8Bom;
    for (int i = 0; i < m_lines.size(); ++i) {
        const Line &l = m_lines[i];
        // Changed lines always get the file's line end, so a changed last line now ends with one
        // too.
        if (l.changed) {
            out += encode(l.text, m_encoding);
            out += m_eol;
            continue;
        }
        out += l.raw;
        // The old last line had no line end: lines follow it now.
        if (!l.raw.endsWith('\n') && i + 1 < m_lines.size())
            out += m_eol;
    }
    return out;
}

} // namespace ini
