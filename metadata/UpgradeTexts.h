/*
 * Holds the fixed names, statement texts and values the structure upgrade works with: the key
 * under which a date stamp is kept, the names of the tables and columns it checks, update
 * statements that fill newly added columns, and statements that create tables. Where Access and
 * SQL Server differ, in functions such as ISNULL and REPLACE or in how a key column is declared, a
 * text comes in two forms, one per dialect. In the import statements, %1 is a QString::arg
 * placeholder for the table name.
 */
#pragma once
#include <QString>

// Statements and names of the structure upgrade. {TRUE}, {FALSE} and {SQ}
// stand for the dialect's literals.
namespace metadata::upgrade_texts {

// Section and key of the stored stamp; DefaultStamp is a fallback stamp written in the yyyy-MM-dd
// form.
inline const QString StampSection = QStringLiteral("STRUCTURE");
inline const QString StampKey = QStringLiteral("CHANGEDATE");
inline const QString DefaultStamp = QStringLiteral("2000-01-01");

inline const QString LockTable = QStringLiteral("LOCK");
// IMPORT_TAG is added as an integer and IMPORT_STAG as text of up to 255 characters, each on
// whichever table is put in place of %1.
inline const QString ImportTag = QStringLiteral("IMPORT_TAG");
inline const QString ImportStag = QStringLiteral("IMPORT_STAG");
inline const QString AddImportTag = QStringLiteral("Alter Table [%1] Add [IMPORT_TAG] Integer");
inline const QString AddImportStag = QStringLiteral("Alter Table [%1] Add [IMPORT_STAG] varChar(255)");

// Names without brackets; the statements below spell several of the same names inside brackets, so
// renaming a table means changing both places.
inline const QString ItemTable = QStringLiteral("数据表项目");
inline const QString InfoTable = QStringLiteral("数据表信息");
inline const QString ReminderTable = QStringLiteral("数据表提醒");
inline const QString CommandTable = QStringLiteral("数据指令");
inline const QString DictItemTable = QStringLiteral("QX_DATADICT_ITEM");
inline const QString DictClassTable = QStringLiteral("QX_DATADICT_CLASS");
inline const QString SubTableName = QStringLiteral("数据表子表");
inline const QString StatisticsTableName = QStringLiteral("数据统计表");
inline const QString StatisticsParamTableName = QStringLiteral("数据统计表参数项目");
inline const QString ExportTemplateTableName = QStringLiteral("数据表导出模板");

// Both tests are needed because NULL is never equal to an empty literal; rows that already have a
// kind keep it.
inline const QString TableKindDefault =
    QStringLiteral("Update [数据表信息] Set [类型] = {SQ}数据表{SQ} Where [类型] IS NULL Or [类型] = {SQ}{SQ}");

inline const QString SecondStatistics = QStringLiteral("允许二次统计");
// With no Where clause, every existing row gets {FALSE}; the param link mode fill below works the
// same way.
inline const QString SecondStatisticsFill = QStringLiteral("Update [数据统计表] SET [允许二次统计] = {FALSE}");

inline const QString LevelNoSer = QStringLiteral("代码序号");
// Copies each item's code into the new column for every row; in DottedCodes, LIKE '%.%' matches a
// dot anywhere in the code.
inline const QString LevelNoSerCopy = QStringLiteral("Update [QX_DATADICT_ITEM] SET [代码序号] = [代码]");
inline const QString DottedCodes = QStringLiteral("SELECT * FROM [QX_DATADICT_ITEM] WHERE [代码] LIKE '%.%'");
inline const QString Code = QStringLiteral("代码");
inline const int LevelNoOffset = 100000;

inline const QString FullName = QStringLiteral("全称");
inline const QString LevelName = QStringLiteral("分级名称");
// On SQL Server REPLACE turns each dot of the level name into a slash, so a.b becomes a/b; the
// Access text copies the level name unchanged, and DottedLevelNames finds the rows whose level
// name holds a dot.
inline const QString FullNameSqlServer = QStringLiteral("Update [QX_DATADICT_ITEM] SET [全称] = REPLACE([分级名称], '.', '/')");
inline const QString FullNameAccess = QStringLiteral("Update [QX_DATADICT_ITEM] SET [全称] = [分级名称]");
inline const QString DottedLevelNames = QStringLiteral("SELECT * FROM [QX_DATADICT_ITEM] Where [分级名称] LIKE '%.%'");

inline const QString ClassNo = QStringLiteral("分类号");
inline const QString ClassNoAndName = QStringLiteral("分类综合名称");

inline const QString ParamLinkMode = QStringLiteral("字典链接方式");
inline const QString ParamLinkModeFill = QStringLiteral("Update [数据统计表参数项目] set [字典链接方式]={FALSE}");

inline const QString ModuleName = QStringLiteral("模块名称");
// Removes the sub-table together with all of its rows.
inline const QString DropSubTable = QStringLiteral("Drop Table [数据表子表]");

// On Access the template table is first made with only a Counter key, then one Alter Table adds
// the other columns with double-quoted empty defaults; the update time column gets no default.
inline const QString ExportTemplateAccessCreate = QStringLiteral("CREATE TABLE [数据表导出模板](ID Counter PRIMARY KEY)");
inline const QString ExportTemplateAccessColumns = QStringLiteral(
    "Alter Table [数据表导出模板] Add [数据表编号] Varchar(50) Default \"\", [数据表名称] Varchar(100) Default \"\", "
    "[对应表] Varchar(100) Default \"\", [导出模板名称] Varchar(100) Default \"\", [更新时间] DateTime, "
    "[模板项目信息] Memo Default \"\"");
// On SQL Server the key is a Bigint IDENTITY column under a named primary key constraint.
inline const QString ExportTemplateSqlServerCreate =
    QStringLiteral("CREATE TABLE [数据表导出模板](ID Bigint IDENTITY NOT NULL CONSTRAINT CT_ID_OUTEXCEL PRIMARY KEY)");

// SQL Server's two-argument ISNULL maps NULL to an empty literal, so one comparison catches both
// NULL and empty names; Access's one-argument ISNULL is a test that catches only NULL. Either way,
// display names that are already filled are left alone.
inline const QString DisplayNamesSqlServer =
    QStringLiteral("Update [数据表项目] set [显示名称]=[项目名称] where ISNULL(显示名称,{SQ}{SQ})={SQ}{SQ}");
inline const QString DisplayNamesAccess = QStringLiteral("Update [数据表项目] set [显示名称]=[项目名称] where ISNULL(显示名称)");
// Sets both colours only on rows whose display colour is NULL or empty, so colours a user has
// already chosen stay as they are.
inline const QString Colours = QStringLiteral("Update [数据表项目] set [显示颜色]={SQ}clBlack{SQ},[数据列表背景颜色]={SQ}clWindow{SQ} "
                                              "where ( [显示颜色] IS NULL ) Or ([显示颜色]={SQ}{SQ})");

// Name, type and marker of the serial number column of the command table; the fill sets it to 1 on
// every row.
inline const QString SerialNo = QStringLiteral("序号");
inline const QString SerialNoType = QStringLiteral("数字型");
inline const QString SerialNoMarker = QStringLiteral("SERNO");
inline const QString SerialNoFill = QStringLiteral("Update [数据指令] Set [序号] = 1");

// OBJECT_ID gives NULL when no such object exists, and ID = NULL is never true, so NUM is 0
// exactly when the function has not been created.
inline const QString PinyinFunctionExists =
    QStringLiteral("SELECT COUNT(*) AS NUM FROM sysobjects WHERE (ID = OBJECT_ID('QX_TOPY_SHORT'))");
inline const QString PinyinFunctionCount = QStringLiteral("NUM");

// The pinyin initials of a text: three place words first, then for each
// CJK character the letter whose boundary character sorts at or after it.
// A character past the last boundary keeps itself, so that the result is
// never NULL.
inline const QString PinyinFunction = QStringLiteral(
    "CREATE FUNCTION [dbo].[QX_TOPY_SHORT] (@str nvarchar(4000))\n"
    "RETURNS nvarchar(4000)\n"
    "AS\n"
    "BEGIN\n"
    "  DECLARE @word nchar(1), @PY nvarchar(4000)\n"
    "  SET @PY = N''\n"
    "  SET @str = RTRIM(@str)\n"
    "  WHILE LEN(@str) > 0\n"
    "  BEGIN\n"
    "    IF LEN(@str) >= 2\n"
    "    BEGIN\n"
    "      IF LEFT(@str, 2) = N'重庆' BEGIN SET @PY = @PY + N'CQ' SET @str = SUBSTRING(@str, 3, 4000) END\n"
    "      IF LEFT(@str, 2) = N'西藏' BEGIN SET @PY = @PY + N'XZ' SET @str = SUBSTRING(@str, 3, 4000) END\n"
    "      IF LEFT(@str, 2) = N'藏族' BEGIN SET @PY = @PY + N'ZZ' SET @str = SUBSTRING(@str, 3, 4000) END\n"
    "    END\n"
    "    IF LEN(@str) > 0\n"
    "    BEGIN\n"
    "      SET @word = LEFT(@str, 1)\n"
    "      SET @PY = @PY + (CASE WHEN UNICODE(@word) BETWEEN 19968 AND 19968 + 20901\n"
    "        THEN ISNULL((SELECT TOP 1 PY FROM (\n"
    "          SELECT N'A' AS PY, N'驁' AS word\n"
    "          UNION ALL SELECT N'B', N'簿'\n"
    "          UNION ALL SELECT N'C', N'錯'\n"
    "          UNION ALL SELECT N'D', N'鵽'\n"
    "          UNION ALL SELECT N'E', N'樲'\n"
    "          UNION ALL SELECT N'F', N'鰒'\n"
    "          UNION ALL SELECT N'G', N'腂'\n"
    "          UNION ALL SELECT N'H', N'夻'\n"
    "          UNION ALL SELECT N'J', N'攈'\n"
    "          UNION ALL SELECT N'K', N'穒'\n"
    "          UNION ALL SELECT N'L', N'鱳'\n"
    "          UNION ALL SELECT N'M', N'旀'\n"
    "          UNION ALL SELECT N'N', N'桛'\n"
    "          UNION ALL SELECT N'O', N'漚'\n"
    "          UNION ALL SELECT N'P', N'曝'\n"
    "          UNION ALL SELECT N'Q', N'囕'\n"
    "          UNION ALL SELECT N'R', N'鶸'\n"
    "          UNION ALL SELECT N'S', N'蜶'\n"
    "          UNION ALL SELECT N'T', N'籜'\n"
    "          UNION ALL SELECT N'W', N'鶩'\n"
    "          UNION ALL SELECT N'X', N'鑂'\n"
    "          UNION ALL SELECT N'Y', N'韻'\n"
    "          UNION ALL SELECT N'Z', N'咗'\n"
    "        ) AS T WHERE word >= @word COLLATE Chinese_PRC_CS_AS_KS_WS ORDER BY PY ASC), @word)\n"
    "        ELSE @word END)\n"
    "      SET @str = SUBSTRING(@str, 2, 4000)\n"
    "    END\n"
    "  END\n"
    "  RETURN @PY\n"
    "END");

} // namespace metadata::upgrade_texts
