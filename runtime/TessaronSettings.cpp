// The INI settings store of the component.
#include "platform/core/Exception.h"
#include "runtime/SettingsTexts.h"
#include "runtime/Tessaron.h"

void TTessaron::setIni_IniFilePath(const QString &path)
{
    m_iniFilePath = path;
    if (!ini::FileExists(path))
        return; // nothing else changes
    Sys_IniFile = std::make_unique<ini::IniFile>(path.trimmed());
}

bool TTessaron::Ini_IsUsable() const
{
    return !m_iniFilePath.trimmed().isEmpty() && ini::FileExists(m_iniFilePath);
}

// The file named by the current path. A path set while its file was missing
// bound nothing; once the file exists the store works on it, never on the
// file of an earlier path.
ini::IniFile &TTessaron::usableIniFile()
{
    if (!Ini_IsUsable())
        throw Exception(settings_texts::IniMissing);
    const QString path = m_iniFilePath.trimmed();
    if (!Sys_IniFile || Sys_IniFile->FileName() != path)
        Sys_IniFile = std::make_unique<ini::IniFile>(path);
    return *Sys_IniFile;
}

bool TTessaron::Ini_ReadBool(const QString &section, const QString &key)
{
    return usableIniFile().ReadBool(section, key, false);
}

int TTessaron::Ini_ReadInteger(const QString &section, const QString &key)
{
    return usableIniFile().ReadInteger(section, key, -1);
}

QString TTessaron::Ini_ReadString(const QString &section, const QString &key)
{
    return usableIniFile().ReadString(section, key, QString());
}

void TTessaron::Ini_WriteBool(const QString &section, const QString &key, bool value)
{
    usableIniFile().WriteBool(section, key, value);
}

void TTessaron::Ini_WriteInteger(const QString &section, const QString &key, int value)
{
    usableIniFile().WriteInteger(section, key, value);
}

void TTessaron::Ini_WriteString(const QString &section, const QString &key, const QString &value)
{
    usableIniFile().WriteString(section, key, value);
}
