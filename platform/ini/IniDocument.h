#pragma once
#include <QByteArray>
#include <QString>
#include <QVector>
#include <optional>

namespace ini {

// The encodings an INI file comes in. Files written by Windows programs of
// this system are GBK (read and written as GB18030, its superset, so that no
// character is ever lost); files without a byte sequence that is invalid
// UTF-8, and new files, are UTF-8.
enum class Encoding { Utf8, Gbk };

// A private-profile file as lines. Lines that a write does not touch keep
// their exact bytes, so comments, blank lines, odd spacing and even bytes
// that do not decode survive every write.
class IniDocument
{
public:
    // Reads the file; a missing or unreadable file gives an empty document
    // (readable tells them apart from a file that was read).
    static IniDocument Load(const QString &fileName, bool *readable = nullptr);
    static IniDocument FromBytes(const QByteArray &bytes);

    // The value of a key: trimmed, one pair of enclosing quotes removed.
    // Empty optional when the section or the key is missing.
    std::optional<QString> Value(const QString &section, const QString &key) const;

    // Sets a key, adding the key (and its section) when missing.
    void SetValue(const QString &section, const QString &key, const QString &value);

    QByteArray ToBytes() const;
    Encoding encoding() const { return m_encoding; }

private:
    struct Line
    {
        QByteArray raw; // as read, line end included; unused once changed
        QString text;   // decoded, without the line end
        bool changed = false;
    };
    enum class Kind { Other, Section, Key };
    static Kind classify(const QString &text, QString *name, QString *value);
    int findSection(const QString &section) const; // line index or -1
    // Index of the key's line in the section starting at sectionLine, or -1.
    int findKey(int sectionLine, const QString &key) const;

    QVector<Line> m_lines;
    Encoding m_encoding = Encoding::Utf8;
    bool m_bom = false;
    QByteArray m_eol = "\n"; // line end of new lines: the file's own
};

} // namespace ini
