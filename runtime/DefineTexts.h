/*
 * Constant texts shared by the definition-parameter loading: section and key names of the settings
 * file, fallback values, and the table, statement and column names of the system parameters;
 * inline variables give one object per name across all including units.
 */
#pragma once
#include <QString>

// INI sections and keys of the definition parameters, and the system
// parameter table.
namespace define_texts {

// Section names; nothing here ties a key to a section, the code reading each key picks one.
inline const QString Param = QStringLiteral("PARAM");
inline const QString PayMonth = QStringLiteral("PAYMONTH");
inline const QString Win = QStringLiteral("WIN");
inline const QString DataInfoWin = QStringLiteral("DATAINFOWIN");
inline const QString DataListWin = QStringLiteral("DATALISTWIN");
inline const QString Tessaron = QStringLiteral("TESSARON");
inline const QString Search = QStringLiteral("SEARCH");
inline const QString Export = QStringLiteral("EXPORT");
inline const QString Waring = QStringLiteral("WARING");
inline const QString Login = QStringLiteral("LOGIN");
inline const QString StatisticsParam = QStringLiteral("StatisticsParam");
inline const QString BackGround = QStringLiteral("BackGround");

// Key names, looked up as written, so changing a text here leaves values stored under the old key
// unread.
inline const QString DefaultImeName = QStringLiteral("默认输入法");
inline const QString UnitNo = QStringLiteral("单位编号");
inline const QString OperatorNo = QStringLiteral("操作机编号");
inline const QString LocalNo = QStringLiteral("本地编号");
inline const QString DbBarSleepNum = QStringLiteral("DbBarSleepNum");
inline const QString BackupByCmd = QStringLiteral("BACKUPBYCMD");
inline const QString RestoreByCom = QStringLiteral("RESTOREBYCOM");
// The three pay-month keys; SystemParams.cpp builds its column markers from the same names after
// "SYSPARAM_PAYMONTH_".
inline const QString OverMonthNum = QStringLiteral("OverMonthNum");
inline const QString BeginDay = QStringLiteral("BeginDay");
inline const QString ClearDay = QStringLiteral("ClearDay");
inline const QString MachineId = QStringLiteral("机子标识");
inline const QString ExcelFormat = QStringLiteral("默认EXCEL格式");
inline const QString AutoTidyDict = QStringLiteral("自动整理字典");
inline const QString ShowBothFormulas = QStringLiteral("同时显示ACCESS与SQLSERVER公式");
inline const QString ShowGraphicMenu = QStringLiteral("默认显示图形菜单");
inline const QString ShowToolBar = QStringLiteral("默认显示工具栏");
inline const QString ShowStatusBar = QStringLiteral("默认显示状态栏");
inline const QString ShowDiagramWindow = QStringLiteral("默认显示图示窗口");
inline const QString StartMaximized = QStringLiteral("默认启动窗口时最大化");
inline const QString NoRemindersAtStart = QStringLiteral("默认启动不显示系统提醒");
inline const QString SearchBarPosition = QStringLiteral("默认全文搜索栏显示位置");
inline const QString Ace = QStringLiteral("ACE");
inline const QString LinkMode = QStringLiteral("LINKMODE");
inline const QString FilterTreeWidth = QStringLiteral("FILTERTREEE_WIDTH");
inline const QString FilterTreeVisible = QStringLiteral("FILTERTREEE_VISIBLE");
inline const QString HideToolCaptions = QStringLiteral("ISNOTSHOWTOOLCAPTION");
inline const QString WinHeight = QStringLiteral("WINHEIGHT");
inline const QString RowHeight = QStringLiteral("ROWHEIGHT");
inline const QString RememTime = QStringLiteral("REMEM_TIME");
inline const QString AutoSearch = QStringLiteral("ISAUTOSEARCH");
inline const QString DataOutMode = QStringLiteral("DataOutMode");
// Reminder switches and day stamps; the matching members keep dates as "yyyy-MM-dd" and the
// interval in milliseconds (default 100000, that is 100 s).
inline const QString AutoEmail = QStringLiteral("IsAutoEmailOnRealTime");
inline const QString AutoNote = QStringLiteral("IsAutoNoteOnRealTime");
inline const QString RealTimeInterval = QStringLiteral("RealTimeInterval");
inline const QString LastEmailDate = QStringLiteral("LastEmailDate");
inline const QString LastNoteDate = QStringLiteral("LastNoteDate");
inline const QString LastLoginUserName = QStringLiteral("LASTLOGINUSERNAME");
inline const QString StatisticsMenuItemShowMode = QStringLiteral("StatisticsMenuItemShowMode");
inline const QString DrawSizeType = QStringLiteral("DrawSizeType");
inline const QString DrawMode = QStringLiteral("DrawMode");
inline const QString LastLoginDate = QStringLiteral("LASTLOGINDATE");

// The stored text that selects a key's fallback (rule N).
inline const QString NullText = QStringLiteral("NULL");
// ExcelDefault equals the initial Def_ExcelFormat, so a missing key and a fresh component agree.
inline const QString ExcelDefault = QStringLiteral("xls");
inline const QString AceDefault = QStringLiteral("12");
inline const QString InfoWindowLinkMode = QStringLiteral("信息窗口");
// Joins the prefix and the GUID text of Def_MachineId.
inline const QString MachineIdSeparator = QStringLiteral("_");

// [系统参数]
inline const QString SystemParamsTable = QStringLiteral("系统参数");
// SystemParamsSql starts from this statement and, with several units, appends UnitFilter and the
// quoted unit name; the leading space and trailing "= " of UnitFilter make that join without
// further text.
inline const QString SelectSystemParams = QStringLiteral("select * from [系统参数]");
inline const QString UnitFilter = QStringLiteral(" Where [所属单位] = ");
// Column read by ShowLoginNameOf; PayMonthType is the column type given when a missing pay-month
// column is added to SystemParamsTable.
inline const QString ShowLoginName = QStringLiteral("显示登录名");
inline const QString PayMonthType = QStringLiteral("数字型");

} // namespace define_texts
