#pragma once
#include <QString>

// Reminder types and the condition templates of the reminder scans. {F} is
// the watched column, {N} the days of notice, {V} the reminder value, {d} a
// date between the dialect's date delimiters.
namespace messaging::reminder_texts {

inline const QString DateReached = QStringLiteral("<日期型-年月日>提醒");
inline const QString Anniversary = QStringLiteral("<日期型-月日>提醒");
inline const QString YearsReached = QStringLiteral("<日期型-年份>提醒");
inline const QString NumberEquals = QStringLiteral("<数字型>提醒");
inline const QString QueryResult = QStringLiteral("<查询结果>提醒");
inline const QString SqlCondition = QStringLiteral("<SQL语句>提醒");

inline const QString DateReachedCondition = QStringLiteral("[{F}]<={d}");
inline const QString YearsCondition = QStringLiteral(
    "( (Year({d})-Year([{F}])={V}) And ( (Month({d})=Month([{F}]) And Day({d})>=Day([{F}])) OR (Month({d})>Month([{F}])) ) )");
inline const QString AnniversaryAccess = QStringLiteral(
    "( ( ( ( ([{F}]+(CDate(Format(Date(),'yyyy')+\"-01-01\")-CDate(Format([{F}],'yyyy')+\"-01-01\"))) -Date() BETWEEN 0 AND {N} ) "
    "and( Format([{F}],'mm')+\"-\"+Format([{F}],'dd')<>\"01-01\" ) ) or ( ( ([{F}]+(CDate(Format(Date(),'yyyy')+\"-01-01\")"
    "-CDate(Format([{F}],'yyyy')+\"-01-01\"))) -Date() BETWEEN 0 AND {N} ) and( Format([{F}],'mm')+\"-\"+Format([{F}],'dd')"
    "=\"01-01\" ) )  ) Or ( ( (([{F}]+(CDate(CStr(CInt(Format(Date(),'yyyy'))+1)+\"-01-01\")-CDate(Format([{F}],'yyyy')"
    "+\"-01-01\"))) -Date() BETWEEN 0 AND {N} ) and( Format([{F}],'mm')+\"-\"+Format([{F}],'dd')<>\"01-01\" ) ) or ( ( "
    "([{F}]+(CDate(CStr(CInt(Format(Date(),'yyyy'))+1)+\"-01-01\")-CDate(Format([{F}],'yyyy')+\"-01-01\"))) -Date() "
    "BETWEEN 0 AND {N} ) and( Format([{F}],'mm')+\"-\"+Format([{F}],'dd')=\"01-01\" ) )  ) )");
inline const QString AccessToday = QStringLiteral("Date()");
// The same days on the embedded engine, measured from the record's own
// 1 January: %1 moves them to this year ("-" days of the year gone by) or
// to the next ("+" days left in this year). A few calls a row instead of
// some thirty; AnniversaryEither joins the two years.
inline const QString AnniversaryFromJanuary = QStringLiteral("(([{F}]-DateSerial(Year([{F}]),1,1))%1 BETWEEN 0 AND {N})");
inline const QString AnniversaryEither = QStringLiteral("(%1 Or %2)");
inline const QString AnniversarySqlServer = QStringLiteral(
    "( ( ([{F}] + CONVERT(DateTime, CONVERT(varchar(4), YEAR(GETDATE()))+ '-01-01') - CONVERT(DateTime, CONVERT(varchar(4), "
    "YEAR([{F}])) + '-01-01') - GETDATE() BETWEEN 0 AND {N}) ) Or ( ([{F}] + CONVERT(DateTime, CONVERT(varchar(4), "
    "YEAR(GETDATE())+1)+ '-01-01') - CONVERT(DateTime, CONVERT(varchar(4), YEAR([{F}])) + '-01-01') - GETDATE() BETWEEN 0 "
    "AND {N}) )  Or ( Month(GETDATE())=Month([{F}]) And Day(GETDATE())=Day([{F}]) ) )");
inline const QString AnniversarySqlServerLunar = QStringLiteral(
    "( ( ([{F}] + CONVERT(DateTime, CONVERT(varchar(4), YEAR({d}))+ '-01-01') - CONVERT(DateTIme, CONVERT(varchar(4), "
    "YEAR([{F}])) + '-01-01') - {d} BETWEEN 0 AND {N}) ) Or ( ([{F}] + CONVERT(DateTime, CONVERT(varchar(4), YEAR({d})+1)+ "
    "'-01-01') - CONVERT(DateTIme, CONVERT(varchar(4), YEAR([{F}])) + '-01-01') - {d} BETWEEN 0 AND {N}) ) Or ( "
    "Month({d})=Month([{F}]) And Day({d})=Day([{F}]) ) )");

inline const QString DateGuardAccess = QStringLiteral("(%1) And (Not IsNULL([%2]))");
// %3: "1901-01-01" between the date delimiters.
inline const QString DateGuardSqlServer = QStringLiteral("(%1) And (IsNULL([%2],%3)<>%3)");
inline const QString NoDate = QStringLiteral("1901-01-01");
inline const QString NumberGuardSqlServer = QStringLiteral("(%1) And (IsNULL([%2],-88888)<>-88888)");
// Failures that end a scan.
inline const QString NullValue = QStringLiteral("Could not convert variant of type (Null) into type (Double)");
inline const QString NotWholeNumber = QStringLiteral("'%1' is not a valid integer value");

inline const QString AndCondition = QStringLiteral("(%1) And (%2)");
inline const QString Statement = QStringLiteral("select %1 from [%2] where %3");
inline const QString OrderBy = QStringLiteral(" Order by ");

// The two scans: switch and receiver columns, day keys and the parameter
// table that records the day.
struct ScanKind
{
    QString switchColumn;
    QString receiverColumn;
    QString dayKey;
    QString paramTable;
};
inline const ScanKind EmailScan{QStringLiteral("自动发送提醒邮件"), QStringLiteral("邮箱地址"), QStringLiteral("LastEmailDate"),
                                QStringLiteral("邮件参数")};
inline const ScanKind SmsScan{QStringLiteral("自动发送提醒短信"), QStringLiteral("手机号码"), QStringLiteral("LastNoteDate"),
                              QStringLiteral("短信参数")};
inline const QString DaySection = QStringLiteral("WARING");
inline const QString DayUpdate = QStringLiteral("Update [%1] Set [系统提醒_最后发件日期] = %2");
inline const QString UnitFilter = QStringLiteral(" Where [所属单位] = %1");
// %1 switch column, %2 true literal, %3 receiver column, %4 SQ, %5 the override.
inline const QString RowQuery =
    QStringLiteral("select * from [数据表提醒] where ([%1]=%2) And ([%3]<>%4%4 Or %4%5%4 <> %4%4)");
inline const int SmsCode = 101;
inline const QString DateType = QStringLiteral("日期型");

// The reminder e-mail.
inline const QString MailTitle = QStringLiteral("<B><Font size=3>【%1】信息：<BR><BR></Font></B>");
inline const QString TableStart = QStringLiteral("<table border=\"1\" cellpadding=\"0\" cellspacing=\"0\">");
inline const QString RowStart = QStringLiteral("<tr>");
inline const QString RowEnd = QStringLiteral("</tr>");
inline const QString TableEnd = QStringLiteral("</table>");
inline const QString HeaderCell = QStringLiteral(
    "<td height=\"20\" nowrap bgcolor=\"#CCCCCC\"><div align=\"center\"><Font size=2><B>&nbsp;%1&nbsp;</B></Font></div></td>");
inline const QString ValueCell = QStringLiteral("<td height=\"20\"><div align=\"center\"><Font size=2>%1</Font></div></td>");
inline const QString LineBreak = QStringLiteral("<br>");
inline const QString MailHead = QStringLiteral(
    "<!DOCTYPE html PUBLIC \"-//W3C//DTD XHTML 1.0 Transitional//EN\" \"http://www.w3.org/TR/xhtml1/DTD/xhtml1-transitional.dtd\">"
    "<html xmlns=\"http://www.w3.org/1999/xhtml\"><head>"
    "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=gb2312\" /><title>系统提醒信息</title></head><body>");
inline const QString MailTail = QStringLiteral("</body></html>");
inline const QString MailSubject = QStringLiteral("系统提醒信息【%1】(%2)");
inline const QString MailMode = QStringLiteral("网页模式");

} // namespace messaging::reminder_texts
