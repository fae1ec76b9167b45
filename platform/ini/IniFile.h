#pragma once
#include <QString>
#include <optional>

namespace ini {

// One INI file in the Windows private-profile format, bound to its path.
// Sections and keys match without regard to case; every read and write goes
// to the file itself (several programs may share it). A write replaces the
// whole file atomically, so a crash never leaves half a file behind.
class IniFile
{
public:
    explicit IniFile(const QString &fileName) : m_fileName(fileName) {}

    QString FileName() const { return m_fileName; }

    // Texts are read up to 2047 characters, as the platform's buffer holds.
    static constexpr int MaxValueLength = 2047;

    QString ReadString(const QString &section, const QString &key, const QString &defaultValue) const;
    // Decimal text, or hexadecimal after 0x / 0X; anything else, or a
    // missing key, gives the default.
    int ReadInteger(const QString &section, const QString &key, int defaultValue) const;
    // The value as an integer: non-zero is True.
    bool ReadBool(const QString &section, const QString &key, bool defaultValue) const;

    // Raise "Unable to write to <file>" when the file cannot be written
    // (read-only file, no room, no such folder).
    void WriteString(const QString &section, const QString &key, const QString &value);
    void WriteInteger(const QString &section, const QString &key, int value);
    void WriteBool(const QString &section, const QString &key, bool value);

private:
    QString m_fileName;
};

// True when a plain file (not a folder) exists at the path.
bool FileExists(const QString &path);

// The integer reading of a value text; empty when it is not one.
std::optional<int> ParseInteger(const QString &text);

} // namespace ini
