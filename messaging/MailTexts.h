#pragma once
#include <QString>

// The e-mail texts of the system: SQL fragments, INI keys, modes and labels.
namespace mail::texts {

// [邮件参数]
inline const QString SelectParams = QStringLiteral("select * from [邮件参数]");
inline const QString WhereUnit = QStringLiteral(" Where [所属单位] = ");
inline const QString InsertParamsHead = QStringLiteral("Insert Into [邮件参数](");
inline const QString UnitColumn = QStringLiteral("[所属单位],");
inline const QString InsertParamsColumns = QStringLiteral(
    "[发件电子邮箱],[邮箱帐户名称],[邮箱登录密码],[邮件中采用的名称],[SMTP服务器],"
    "[邮件显示名称],[服务器端口],[使用SSL/TLS传输],[是否需要登陆],[系统提醒_最后发件日期]) Values(");
inline const QString UpdateLastDate = QStringLiteral("Update [邮件参数] set [系统提醒_最后发件日期]=");

inline const QString ColSender = QStringLiteral("发件电子邮箱");
inline const QString ColAccount = QStringLiteral("邮箱帐户名称");
inline const QString ColPassword = QStringLiteral("邮箱登录密码");
inline const QString ColServer = QStringLiteral("SMTP服务器");
inline const QString ColDisplayName = QStringLiteral("邮件显示名称");
inline const QString ColPort = QStringLiteral("服务器端口");
inline const QString ColSsl = QStringLiteral("使用SSL/TLS传输");
inline const QString ColLogin = QStringLiteral("是否需要登陆");
inline const QString ColLastDate = QStringLiteral("系统提醒_最后发件日期");

// Values of the placeholder row.
inline const QString PlaceholderAddress = QStringLiteral("mailer@example.com");
inline const QString PlaceholderPassword = QStringLiteral("Vorq");
inline const QString PlaceholderMailName = QStringLiteral("邮件采用名称");
inline const QString PlaceholderServer = QStringLiteral("smtp.example.com");
inline const QString PlaceholderDisplayName = QStringLiteral("邮件显示名称");
inline constexpr int DefaultPort = 25;

// INI file.
inline const QString IniSection = QStringLiteral("EMAIL");
inline const QString IniCharSet = QStringLiteral("CharSet");
// Off ("0") for servers with certificates of their own that the system's
// trust store does not know.
inline const QString IniVerifyCert = QStringLiteral("VerifyCert");
// A PEM file of the certificates to trust in place of the system's store.
inline const QString IniCaFile = QStringLiteral("CAFile");

// Character sets: only "UTF-8" exactly labels a message UTF-8.
inline const QString CharSetGb2312 = QStringLiteral("gb2312");
inline const QString CharSetUtf8 = QStringLiteral("UTF-8");

// Modes that give an HTML part.
inline const QString ModeWebPage = QStringLiteral("网页模式");
inline const QString ModeWeb = QStringLiteral("网页");

inline const QString LineBreakTag = QStringLiteral("<br>");
inline const QString SendingLabel = QStringLiteral("正在发送邮件．．．．．．");

} // namespace mail::texts
