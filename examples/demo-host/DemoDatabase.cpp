/*
 * Builds a sample database for the demo host. Missing database and ini files are created, then the
 * definition tables the component reads are laid out, along with one customer table with its item
 * definitions and rows and an e-mail reminder. LayOutDemoTables returns at once when 数据表信息 already
 * exists, so the layout runs once per database, and WriteDefaultSettings fills only settings that
 * are empty. Small helpers turn values into the embedded engine's text and date literals.
 */
#include "DemoDatabase.h"
#include "DemoTexts.h"
#include <tessaron/Tessaron.h>
#include <QFile>
#include <QFileInfo>

namespace demo {

namespace {

// Every column of the item definition table, as the component reads them.
const char *const ItemColumns[] = {
    "[项目编号] Text(255)", "[项目名称] Text(255)", "[显示名称] Text(255)", "[字段名称] Text(255)", "[数据类型] Text(255)",
    "[数据表编号] Text(255)", "[数据表名称] Text(255)", "[对应表] Text(255)", "[注解] Text(255)", "[状态] Text(255)",
    "[只读项目] YesNo", "[必填项目] YesNo", "[匹配输入] YesNo", "[允许重复值] YesNo", "[不允许重复值] YesNo", "[不允许重复值范围] Text(255)",
    "[允许修改] YesNo", "[只能选择] YesNo", "[复制项目] YesNo", "[量改项目] YesNo", "[允许导入] YesNo", "[默认值] Text(255)",
    "[链接项目] Text(255)", "[链接条件] Text(255)", "[字典链接方式] YesNo", "[过滤树项目] YesNo", "[链接组号] Integer",
    "[列组名称] Text(255)", "[默认标识项目] YesNo", "[导入必填项目] YesNo", "[默认导出项目] YesNo", "[默认查询项目] YesNo",
    "[自身项目值加入过滤树] YesNo", "[同步项目] Text(255)", "[同步条件] Text(255)", "[是否必存在于同步项目中] YesNo", "[字符长度] Integer",
    "[相关字典] Text(255)", "[加入过滤树] YesNo", "[是否展开] YesNo", "[是否只展开一级] YesNo", "[是否多选] YesNo", "[自动编号] YesNo",
    "[编号格式] Text(255)", "[流水号日期格式] Text(255)", "[编号前辍] Text(255)", "[编号长度] Integer", "[缺省编号] Text(255)",
    "[是否接读卡器] YesNo", "[数字属性] Text(255)", "[整数位数] Integer", "[小数位] Integer", "[货币符号] Text(255)",
    "[单位符号] Text(255)", "[统计属性] Text(255)", "[指定大于范围] YesNo", "[大于范围] Text(255)", "[指定大于等于范围] YesNo",
    "[大于等于范围] Text(255)", "[指定小于范围] YesNo", "[小于范围] Text(255)", "[指定小于等于范围] YesNo", "[小于等于范围] Text(255)",
    "[指定等于范围] YesNo", "[等于范围] Text(255)", "[指定不等于范围] YesNo", "[不等于范围] Text(255)", "[日期格式] Text(255)",
    "[OLE属性] Text(255)", "[只存储OLE文件路径] YesNo", "[文件最大] Double", "[自动压缩为JPG格式] YesNo", "[最大宽度] Double",
    "[最大高度] Double", "[是否显示于列表中] YesNo", "[列项宽度] Integer", "[排序] Text(255)", "[是否显示于信息窗口中] YesNo",
    "[行位] Integer", "[列位] Integer", "[行高] Integer", "[列宽] Integer", "[保存条件] Text(255)", "[保存条件说明] Text(255)",
    "[计算公式] Text(255)", "[增减属性] Text(255)", "[是否自动动态刷新] YesNo", "[显示颜色] Text(255)", "[数据列表背景颜色] Text(255)",
    "[合并重复值] YesNo", "[是否显示于选择列表] YesNo",
};

// The items of 客户: item name, display name, column, type, sort.
struct DemoItem
{
    // Each field is a UTF-8 literal converted by Q; only the first item has a non-empty sort.
    const char *name, *showName, *field, *type, *sort;
};
// The array order sets 显示序号 and 项目编号: the first item gets 1 and the fifth gets 5.
const DemoItem Items[] = {
    {"客户编号", "编号", "BH", "字符型", "升序"},
    {"客户名称", "名称", "MC", "字符型", ""},
    {"联系电话", "电话", "DH", "字符型", ""},
    {"余额", "账户余额", "YE", "数字型", ""},
    {"合同到期", "到期日", "DQ", "日期型", ""},
};

// The literals in this file are UTF-8, so they are decoded as UTF-8 rather than as Latin-1.
QString Q(const char *s) { return QString::fromUtf8(s); }

// A text literal of the embedded engine's SQL.
QString Text(const QString &s)
{
    // Inner double quotes are doubled, so a"b becomes "a""b".
    return QLatin1Char('"') + QString(s).replace(QLatin1Char('"'), QStringLiteral("\"\"")) + QLatin1Char('"');
}
// The ISO date is wrapped in # signs, giving the form #yyyy-MM-dd#.
QString Date(const QDate &d) { return QLatin1Char('#') + d.toString(Qt::ISODate) + QLatin1Char('#'); }

} // namespace

void PrepareFiles(const QString &databasePath, const QString &iniPath)
{
    // Only missing files are created; an existing database or ini file is left as it is.
    if (!QFileInfo::exists(databasePath))
        db::jet::CreateDatabase(databasePath);
    if (!QFileInfo::exists(iniPath)) {
        // Opening for writing creates an empty ini file; on failure the error names the path and
        // the reason.
        QFile ini(iniPath);
        if (!ini.open(QIODevice::WriteOnly))
            throw Exception(QStringLiteral("cannot create %1: %2").arg(iniPath, ini.errorString()));
    }
}

void LayOutDemoTables(db::Connection &c, const QDate &today)
{
    // The name check ignores case; once 数据表信息 exists nothing below runs, so the demo rows and the
    // reminder are inserted only once.
    if (c.GetTableNames().contains(QStringLiteral("数据表信息"), Qt::CaseInsensitive))
        return;
    c.Execute(QStringLiteral("CREATE TABLE [数据表信息] ([ID] Counter, [编号] Text(255), [名称] Text(255), [对应表] Text(255), "
                             "[列表锁定列数] Integer, [是否分页显示] YesNo, [每页显示记录数] Integer, [默认导入模式] Text(255), "
                             "[数据添加时默认自动计算] YesNo, [信息窗口项目宽度] Double)"));
    // 数据表项目 starts with ID and 显示序号, followed by every column of ItemColumns in order.
    QStringList cols = {QStringLiteral("[ID] Counter"), QStringLiteral("[显示序号] Integer")};
    for (const char *col : ItemColumns)
        cols << Q(col);
    c.Execute(QStringLiteral("CREATE TABLE [数据表项目] (%1)").arg(cols.join(QStringLiteral(", "))));
    c.Execute(QStringLiteral("CREATE TABLE [数据表提醒] ([ID] Counter, [数据表] Text(50), [显示项目] Text(255), [提醒名称] Text(50), "
                             "[提醒类型] Text(50), [数据项目] Text(50), [提醒数值] Double, [提前提醒天数] Double, [农历] YesNo, "
                             "[信息过滤条件] Text(255), [查询条件] Text(255), [SQL语句] Text(255), [自动发送提醒邮件] YesNo, "
                             "[邮箱地址] Text(255), [自动发送提醒短信] YesNo, [手机号码] Text(255), [短信内容] Text(255))"));
    // 邮件参数 is created only when it is absent, but a row is inserted into it either way.
    if (!c.GetTableNames().contains(QStringLiteral("邮件参数"), Qt::CaseInsensitive))
        c.Execute(QStringLiteral("CREATE TABLE [邮件参数] ([ID] Counter, [所属单位] Text(50), [发件电子邮箱] Text(100), "
                                 "[邮箱帐户名称] Text(100), [邮箱登录密码] Text(100), [邮件中采用的名称] Text(100), "
                                 "[SMTP服务器] Text(100), [邮件显示名称] Text(100), [服务器端口] Integer, "
                                 "[使用SSL/TLS传输] YesNo, [是否需要登陆] YesNo, [系统提醒_最后发件日期] Text(20))"));
    // The row holds the default unit and port 25; every other column stays null.
    c.Execute(QStringLiteral("INSERT INTO [邮件参数] ([所属单位],[服务器端口]) VALUES (%1,25)").arg(Text(demo_texts::DefaultUnit)));

    const QString table = demo_texts::TableName, physical = demo_texts::PhysicalTable;
    // The table gets number 01, which each item row below repeats in 数据表编号.
    c.Execute(QStringLiteral("INSERT INTO [数据表信息] ([编号],[名称],[对应表],[列表锁定列数],[是否分页显示],[每页显示记录数]) "
                             "VALUES (\"01\",%1,%2,1,True,100)").arg(Text(table), Text(physical)));
    int n = 0;
    for (const DemoItem &i : Items) {
        ++n;
        // %1 appears twice, giving both 显示序号 and 行位 the running number, and 项目编号 is that number as
        // text; every item also gets 列位 1, status 有效 and is shown in the list.
        c.Execute(QStringLiteral("INSERT INTO [数据表项目] ([显示序号],[项目编号],[项目名称],[显示名称],[字段名称],[数据类型],"
                                 "[数据表编号],[数据表名称],[对应表],[状态],[排序],[行位],[列位],[是否显示于列表中]) "
                                 "VALUES (%1,%2,%3,%4,%5,%6,\"01\",%7,%8,\"有效\",%9,%1,1,True)")
                      .arg(QString::number(n), Text(QString::number(n)), Text(Q(i.name)), Text(Q(i.showName)),
                           Text(Q(i.field)), Text(Q(i.type)), Text(table), Text(physical), Text(Q(i.sort))));
    }
    // The column names and types match the BH, MC, DH, YE and DQ entries of Items.
    c.Execute(QStringLiteral("CREATE TABLE [%1] ([ID] Counter, [BH] Text(20), [MC] Text(50), [DH] Text(30), [YE] Double, [DQ] DateTime)")
                  .arg(physical));
    // This arg fills %1 with the table name and leaves %2 for each row's values below.
    const QString insert = QStringLiteral("INSERT INTO [%1] ([BH],[MC],[DH],[YE],[DQ]) VALUES (%2)").arg(physical);
    // Due dates are 3, 10 and 60 days after today, and one row has none, so two dates fall within
    // the reminder's 30-day lead time; YE, DH and DQ each hold one Null.
    c.Execute(insert.arg(QStringLiteral("\"K003\",\"南山书店\",\"0755-8888 0303\",Null,") + Date(today.addDays(3))));
    c.Execute(insert.arg(QStringLiteral("\"K001\",\"华东贸易公司\",\"021-5555 0101\",1500,") + Date(today.addDays(10))));
    c.Execute(insert.arg(QStringLiteral("\"K004\",\"西湖茶庄\",\"0571-6666 0404\",2400,Null")));
    c.Execute(insert.arg(QStringLiteral("\"K002\",\"北方机电\",Null,300,") + Date(today.addDays(60))));

    // Contracts that end within 30 days, by e-mail to the sales desk.
    c.Execute(QStringLiteral("INSERT INTO [数据表提醒] ([数据表],[显示项目],[提醒名称],[提醒类型],[数据项目],[提前提醒天数],[农历],"
                             "[自动发送提醒邮件],[邮箱地址],[自动发送提醒短信]) "
                             "VALUES (%1,\"客户编号,客户名称,合同到期\",%2,\"<日期型-年月日>提醒\",\"合同到期\",30,False,True,%3,False)")
                  .arg(Text(table), Text(demo_texts::ReminderName), Text(demo_texts::ReminderReceiver)));
}

// Each key is written only when reading it gives empty text, so values already set survive
// repeated runs; the port and the SSL switch are stored as text, with SSL off as 0.
void WriteDefaultSettings(TTessaron &t)
{
    namespace x = demo_texts;
    auto init = [&](const QString &key, const QString &value) {
        if (t.Ini_ReadString(x::Section, key).isEmpty())
            t.Ini_WriteString(x::Section, key, value);
    };
    init(x::KeySmtpServer, x::DefaultSmtpServer);
    init(x::KeySmtpPort, QString::number(x::DefaultSmtpPort));
    init(x::KeySmtpSsl, QStringLiteral("0"));
    init(x::KeySender, x::DefaultSender);
    init(x::KeyFormula, x::DefaultFormula);
    init(x::KeyFormulaName, x::DefaultFormulaName);
    init(x::KeyUser, x::DefaultUser);
    init(x::KeyUnit, x::DefaultUnit);
}

} // namespace demo
