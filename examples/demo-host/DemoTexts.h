#pragma once
#include <QString>

// The demo host's own texts: its window, its INI section and the demo data
// table it lays out.
namespace demo_texts {

inline const QString WindowTitle = QStringLiteral("Tessaron 演示宿主 — 客户");
inline const QString ScanButton = QStringLiteral("提醒扫描");
inline const QString SearchLabel = QStringLiteral("客户编号:");
inline const QString NameLabel = QStringLiteral("客户名称:");
inline const QString Loaded = QStringLiteral("%1 条记录  (%2)");
inline const QString ScanDone = QStringLiteral("提醒扫描: 发出 %1 封邮件");
inline const QString ScanNothing = QStringLiteral("提醒扫描: 没有发出邮件 (今天已扫描, 或没有到期的记录)");
inline const QString ScanFailed = QStringLiteral("提醒扫描失败: %1");
inline const QString SendFailed = QStringLiteral("邮件没有发出: %1");

// The demo's INI section: the servers the reminders go through, the formula
// column and the user.
inline const QString Section = QStringLiteral("DEMOHOST");
inline const QString KeySmtpServer = QStringLiteral("SmtpServer");
inline const QString KeySmtpPort = QStringLiteral("SmtpPort");
inline const QString KeySmtpSsl = QStringLiteral("SmtpSsl");
inline const QString KeySmtpUser = QStringLiteral("SmtpUser");
inline const QString KeySmtpPassword = QStringLiteral("SmtpPassword");
inline const QString KeySender = QStringLiteral("Sender");
inline const QString KeyFormula = QStringLiteral("Formula");
inline const QString KeyFormulaName = QStringLiteral("FormulaName");
inline const QString KeyUser = QStringLiteral("User");
inline const QString KeyUnit = QStringLiteral("Unit");

inline const QString DefaultSmtpServer = QStringLiteral("127.0.0.1");
inline const int DefaultSmtpPort = 25;
inline const QString DefaultSender = QStringLiteral("tessaron-demo@localhost");
inline const QString DefaultFormula = QStringLiteral("<条件取值>([余额]>=1000,\"重要\",\"一般\")");
inline const QString DefaultFormulaName = QStringLiteral("客户等级");
inline const QString DefaultUser = QStringLiteral("演示员");
inline const QString DefaultUnit = QStringLiteral("本部");

// The demo table: its definition name, physical table and reminder. The
// reminder scans select from the table named by the definition, so the two
// names are the same.
inline const QString TableName = QStringLiteral("客户");
inline const QString PhysicalTable = QStringLiteral("客户");
inline const QString ReminderName = QStringLiteral("合同到期");
inline const QString ReminderReceiver = QStringLiteral("sales@example.com");

// Null replacements of the grid: text and number items.
inline const QString TextNull = QStringLiteral("无");
inline const QString NumberNull = QStringLiteral("0");
inline const QString NoNull = QStringLiteral("<NULL>");

// The mail mode the reminder messages are sent in (HTML).
inline const QString HtmlMailMode = QStringLiteral("网页模式");

} // namespace demo_texts
