#pragma once
#include "runtime/Tessaron.h"
#include "tests/common/ScratchDatabase.h"
#include <QFile>
#include <QTemporaryDir>

// A component on a scratch database holding an empty [邮件参数], with an
// empty INI file.
struct MailFixture
{
    MailFixture()
    {
        db.connection->Execute(QStringLiteral(
            "Create Table [邮件参数] ([ID] Counter, [所属单位] Varchar(50), [发件电子邮箱] Varchar(100), "
            "[邮箱帐户名称] Varchar(100), [邮箱登录密码] Varchar(100), [邮件中采用的名称] Varchar(100), "
            "[SMTP服务器] Varchar(100), [邮件显示名称] Varchar(100), [服务器端口] Integer, "
            "[使用SSL/TLS传输] logical, [是否需要登陆] logical, [系统提醒_最后发件日期] Varchar(20))"));
        iniPath = iniDir.filePath(QStringLiteral("tessaron.ini"));
        QFile ini(iniPath);
        ini.open(QIODevice::WriteOnly);
        ini.close();
        t.Sys_AdoConnection = db.connection.get();
        t.setIni_IniFilePath(iniPath);
    }

    QString IniText() const
    {
        QFile f(iniPath);
        f.open(QIODevice::ReadOnly);
        return QString::fromUtf8(f.readAll());
    }

    static constexpr const char *Columns =
        "[所属单位],[发件电子邮箱],[邮箱帐户名称],[邮箱登录密码],[SMTP服务器],[邮件显示名称],[服务器端口],"
        "[使用SSL/TLS传输],[是否需要登陆],[系统提醒_最后发件日期]";

    // One native table so that the file is a database of ours.
    testing_support::ScratchDatabase db{{QStringLiteral("CREATE TABLE Marker (X INTEGER)")}};
    QTemporaryDir iniDir;
    QString iniPath;
    TTessaron t;
};
