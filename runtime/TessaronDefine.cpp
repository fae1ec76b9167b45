// Definition parameters of the component: the INI keys with their
// fallbacks and bounds, the window display settings, [系统参数], and the
// e-mail and SMS rows.
#include "platform/core/Exception.h"
#include "platform/db/Connection.h"
#include "platform/db/DbTexts.h"
#include "platform/ui/InputMethods.h"
#include "platform/ui/WindowKinds.h"
#include "runtime/DefineTexts.h"
#include "runtime/SystemParams.h"
#include "runtime/Tessaron.h"
#include "sql/QX.h"
#include <QUuid>

namespace {

namespace t = define_texts;

// Rule N: the stored text "NULL" selects the fallback; anything else, a
// missing key included, is read normally.
bool IsNullText(TTessaron &c, const QString &section, const QString &key)
{
    // Only an exact, case-sensitive match with t::NullText counts, so a missing key reads as empty
    // and is not treated as null text.
    return c.Ini_ReadString(section, key) == t::NullText;
}

// Rule E: a missing (empty) key selects the fallback.
bool IsMissing(TTessaron &c, const QString &section, const QString &key)
{
    return c.Ini_ReadString(section, key).isEmpty();
}

// Rule E with write-back of the fallback, for integers.
int ReadIntegerOrWrite(TTessaron &c, const QString &section, const QString &key, int fallback)
{
    // The fallback is written back, so later runs find a stored value. It is returned without a
    // second read.
    if (IsMissing(c, section, key)) {
        c.Ini_WriteInteger(section, key, fallback);
        return fallback;
    }
    return c.Ini_ReadInteger(section, key);
}

// Same write-back rule as ReadIntegerOrWrite, for booleans.
bool ReadBoolOrWrite(TTessaron &c, const QString &section, const QString &key, bool fallback)
{
    if (IsMissing(c, section, key)) {
        c.Ini_WriteBool(section, key, fallback);
        return fallback;
    }
    return c.Ini_ReadBool(section, key);
}

// A lower bound written back when it corrects the value.
int AtLeast(TTessaron &c, const QString &section, const QString &key, int value, int minimum)
{
    // A value equal to the minimum passes untouched. For example, value 40 with minimum 50 writes
    // 50 to the key and returns 50.
    if (value < minimum) {
        c.Ini_WriteInteger(section, key, minimum);
        return minimum;
    }
    return value;
}

// Renders values as text for Def_Values: true becomes "1" and false becomes "0".
QString B(bool v) { return v ? QStringLiteral("1") : QStringLiteral("0"); }
QString I(int v) { return QString::number(v); }

} // namespace

void TTessaron::qx_Sys_GetDefineParam()
{
    // The helper is created only once and then reused. Its connection and dialect code are
    // refreshed on every call.
    if (!Sys_DialectHelper)
        Sys_DialectHelper = std::make_unique<TQX>();
    Sys_DialectHelper->Sys_ADOConnection = Sys_AdoConnection;
    Sys_DialectHelper->DialectCode
        = Sys_DatabaseClass.toUpper() == QLatin1String("ACCESS") ? QStringLiteral("A") : QStringLiteral("S");
    GetDefineIniValues();
}

QStringList TTessaron::Def_InstalledImeNames() const
{
    return ui::ime::InstalledInputMethods();
}

QString TTessaron::Def_NewGuidText() const
{
    return QUuid::createUuid().toString(QUuid::WithBraces).toUpper();
}

void TTessaron::GetDefineIniValues()
{
    // Throws before any key is read, so no Def_ field changes when there is no connection.
    if (!Sys_AdoConnection)
        throw Exception(db::texts::NotOpen);
    Sys_AdoConnection->setCommandTimeout(100);

    // 1
    const QString ime = Ini_ReadString(t::Param, t::DefaultImeName);
    // Cleared first, so a stored name that is not installed leaves the field empty. On a match the
    // stored spelling is kept, not the installed one.
    Def_DefaultImeName.clear();
    if (!ime.isEmpty())
        for (const QString &installed : Def_InstalledImeNames())
            if (installed.compare(ime, Qt::CaseInsensitive) == 0)
                Def_DefaultImeName = ime;
    // 2, 3, 4
    if (!IsNullText(*this, t::Param, t::UnitNo))
        Def_UnitNo = Ini_ReadString(t::Param, t::UnitNo);
    // The operator number is prefixed with the unit number: unit "01" with operator "7" gives
    // "017". A null-text operator key leaves just the unit number. When the unit key is null text,
    // Def_UnitNo keeps whatever value it already had.
    Def_OperatorNo = Def_UnitNo
        + (IsNullText(*this, t::Param, t::OperatorNo) ? QString() : Ini_ReadString(t::Param, t::OperatorNo));
    Def_LocalNo = IsNullText(*this, t::Param, t::LocalNo) ? QString() : Ini_ReadString(t::Param, t::LocalNo);
    // 5: a missing key reads -1 and ends as 100
    if (IsNullText(*this, t::Param, t::DbBarSleepNum)) {
        // The null text selects 500 and writes it back over the null text.
        Def_DbBarSleepNum = 500;
        Ini_WriteInteger(t::Param, t::DbBarSleepNum, Def_DbBarSleepNum);
    } else {
        Def_DbBarSleepNum = Ini_ReadInteger(t::Param, t::DbBarSleepNum);
    }
    // Raises any value below 100 to 100 and writes it back. This also covers the -1 that a missing
    // key reads as.
    Def_DbBarSleepNum = AtLeast(*this, t::Param, t::DbBarSleepNum, Def_DbBarSleepNum, 100);
    // 6, 7
    Def_BackupByCmd = !IsNullText(*this, t::Param, t::BackupByCmd) && Ini_ReadBool(t::Param, t::BackupByCmd);
    Def_RestoreByCmd = !IsNullText(*this, t::Param, t::RestoreByCom) && Ini_ReadBool(t::Param, t::RestoreByCom);

    // The procedures are ensured only when the date delimiter is not "#" and at least one command
    // flag is set. Any std::exception they throw is swallowed.
    if (Sys_DateDelimiter() != QLatin1String("#") && (Def_BackupByCmd || Def_RestoreByCmd)) {
        try {
            EnsureBackupProcedures();
        } catch (const std::exception &) {
            // the procedures are a convenience of the host; loading goes on
        }
    }

    // 8, 9, 10: from the INI file until [系统参数] has supplied them
    if (Def_PayMonthOverMonthNum == -100)
        Def_PayMonthOverMonthNum = IsMissing(*this, t::PayMonth, t::OverMonthNum) ? -1 : Ini_ReadInteger(t::PayMonth, t::OverMonthNum);
    // Here -1 is the unloaded marker, and a missing key also yields -1, so the key is re-read on
    // each call until the database supplies a value. The month count instead uses -100 as its
    // marker: once a missing key has set it to -1, it is not read again.
    if (Def_PayMonthBeginDay == -1)
        Def_PayMonthBeginDay = IsMissing(*this, t::PayMonth, t::BeginDay) ? -1 : Ini_ReadInteger(t::PayMonth, t::BeginDay);
    if (Def_PayMonthClearDay == -1)
        Def_PayMonthClearDay = IsMissing(*this, t::PayMonth, t::ClearDay) ? -1 : Ini_ReadInteger(t::PayMonth, t::ClearDay);
    // 11: the machine identity is made once and then kept
    Def_MachineId = IsNullText(*this, t::Param, t::MachineId) ? QString() : Ini_ReadString(t::Param, t::MachineId);
    // An identity that lacks the prefix followed by the separator, such as one stored under
    // another prefix, is discarded and regenerated.
    if (!Def_MachineId.contains(Def_MachineIdPrefix + t::MachineIdSeparator))
        Def_MachineId.clear();
    if (Def_MachineId.isEmpty()) {
        // The new identity is the prefix, the separator and an uppercase braced GUID. Writing it
        // back keeps the same identity on later runs.
        Def_MachineId = Def_MachineIdPrefix + t::MachineIdSeparator + Def_NewGuidText();
        Ini_WriteString(t::Param, t::MachineId, Def_MachineId);
    }
    // 12
    Def_ExcelFormat = IsNullText(*this, t::Param, t::ExcelFormat) ? t::ExcelDefault : Ini_ReadString(t::Param, t::ExcelFormat);
    // 13 - 21
    Def_AutoTidyDict = Ini_ReadBool(t::Param, t::AutoTidyDict);
    Def_ShowBothFormulaDialects = Ini_ReadBool(t::Param, t::ShowBothFormulas);
    Def_ShowGraphicMenu = Ini_ReadBool(t::Param, t::ShowGraphicMenu);
    Def_ShowToolBar = Ini_ReadBool(t::Param, t::ShowToolBar);
    Def_ShowStatusBar = Ini_ReadBool(t::Param, t::ShowStatusBar);
    Def_ShowDiagramWindow = Ini_ReadBool(t::Param, t::ShowDiagramWindow);
    Def_StartMaximized = Ini_ReadBool(t::Param, t::StartMaximized);
    Def_NoRemindersAtStart = Ini_ReadBool(t::Param, t::NoRemindersAtStart);
    Def_SearchBarPosition = Ini_ReadInteger(t::Param, t::SearchBarPosition);
    // 22, 23
    Def_Ace = Ini_ReadString(t::Param, t::Ace);
    // An empty or missing value takes t::AceDefault; nothing is written back.
    if (Def_Ace.isEmpty())
        Def_Ace = t::AceDefault;
    // True for any stored text other than t::InfoWindowLinkMode, a missing key included.
    Def_LinkMode = Ini_ReadString(t::Param, t::LinkMode) != t::InfoWindowLinkMode;
    // 24 - 27
    Def_FilterTreeWidth = Ini_ReadInteger(t::Win, t::FilterTreeWidth);
    // A zero or negative width becomes 200 for this run only; the key is not rewritten.
    if (Def_FilterTreeWidth <= 0)
        Def_FilterTreeWidth = 200;
    Def_FilterTreeVisible = Ini_ReadBool(t::Win, t::FilterTreeVisible);
    Def_HideToolCaptions = Ini_ReadBool(t::Win, t::HideToolCaptions);
    Def_InfoWinHeight = Ini_ReadInteger(t::DataInfoWin, t::WinHeight);
    const QSize screen = ui::ScreenSizeOf(nullptr);
    if (screen.isValid()) {
        // On a 1080-pixel-high screen, most is 930: a stored 0 or 1000 becomes 930, while 600
        // stays.
        const int most = screen.height() - 150;
        if (Def_InfoWinHeight <= 0 || Def_InfoWinHeight > most)
            Def_InfoWinHeight = most;
    } else if (Def_InfoWinHeight < 0) {
        Def_InfoWinHeight = 0; // no screen to measure against
    }
    // 28, 29
    Def_ListRowHeight = AtLeast(*this, t::DataListWin, t::RowHeight, Ini_ReadInteger(t::DataListWin, t::RowHeight), 4);
    Def_RememTime = AtLeast(*this, t::Tessaron, t::RememTime, Ini_ReadInteger(t::Tessaron, t::RememTime), 50);
    // 30, 31
    Def_AutoSearch = Ini_ReadBool(t::Search, t::AutoSearch);
    Def_DataOutMode = Ini_ReadInteger(t::Export, t::DataOutMode);
    Def_DataOutMode = 1; // one export mode whatever is stored
    // 32 - 37
    Def_AutoEmailOnRealTime = ReadBoolOrWrite(*this, t::Waring, t::AutoEmail, false);
    Def_AutoNoteOnRealTime = ReadBoolOrWrite(*this, t::Waring, t::AutoNote, false);
    Def_RealTimeInterval = ReadIntegerOrWrite(*this, t::Waring, t::RealTimeInterval, 100000);
    Def_LastEmailDate = Ini_ReadString(t::Waring, t::LastEmailDate);
    Def_LastNoteDate = Ini_ReadString(t::Waring, t::LastNoteDate);
    Def_LastLoginUserName = Ini_ReadString(t::Login, t::LastLoginUserName);
    // 38 - 41
    Def_StatisticsMenuItemShowMode = ReadIntegerOrWrite(*this, t::StatisticsParam, t::StatisticsMenuItemShowMode, 1);
    // Any nonzero stored value gives true. A missing key writes 1, which also gives true.
    Def_BackgroundDrawSizeType = ReadIntegerOrWrite(*this, t::BackGround, t::DrawSizeType, 1) != 0;
    const int drawMode = ReadIntegerOrWrite(*this, t::BackGround, t::DrawMode, 0);
    // The stored mode is remapped: 0 becomes 1, 1 becomes 0, and anything else becomes 2. A
    // missing key writes 0 and so ends as 1.
    Def_BackgroundDrawMode = drawMode == 0 ? 1 : drawMode == 1 ? 0 : 2;
    Def_LastLoginDate = Ini_ReadString(t::Tessaron, t::LastLoginDate);

    qx_SYS_WIN_GetWinShowAbbInfo();

    // The database parameters are read after the INI keys. Pay-month values found in the database
    // override the INI values read above.
    const runtime::SystemParamsOutcome params = runtime::LoadSystemParams(
        *Sys_AdoConnection, {Sys_DatabaseClass, Sys_TextDelimiter(), Sys_MultiUnit, Sys_UnitName});
    Def_ShowLoginName = params.showLoginName;
    // Without a pay-month result, the INI-derived values or the earlier values stay in place.
    if (params.payMonth) {
        Def_PayMonthOverMonthNum = (*params.payMonth)[0];
        Def_PayMonthBeginDay = (*params.payMonth)[1];
        Def_PayMonthClearDay = (*params.payMonth)[2];
    }

    // The parameter rows of e-mail and SMS: a database without them still
    // loads.
    try {
        LoadEmailParams();
    } catch (const std::exception &) {
    }
    try {
        LoadSmsParams();
    } catch (const std::exception &) {
    }
}

QList<QPair<QString, QString>> TTessaron::Def_Values() const
{
    // Pairs field names with their current values as text. Booleans become "1" or "0" and integers
    // become decimal text.
    QList<QPair<QString, QString>> v = {
        {QStringLiteral("Def_DefaultImeName"), Def_DefaultImeName},
        {QStringLiteral("Def_UnitNo"), Def_UnitNo},
        {QStringLiteral("Def_OperatorNo"), Def_OperatorNo},
        {QStringLiteral("Def_LocalNo"), Def_LocalNo},
        {QStringLiteral("Def_DbBarSleepNum"), I(Def_DbBarSleepNum)},
        {QStringLiteral("Def_BackupByCmd"), B(Def_BackupByCmd)},
        {QStringLiteral("Def_RestoreByCmd"), B(Def_RestoreByCmd)},
        {QStringLiteral("Def_PayMonthOverMonthNum"), I(Def_PayMonthOverMonthNum)},
        {QStringLiteral("Def_PayMonthBeginDay"), I(Def_PayMonthBeginDay)},
        {QStringLiteral("Def_PayMonthClearDay"), I(Def_PayMonthClearDay)},
        {QStringLiteral("Def_MachineId"), Def_MachineId},
        {QStringLiteral("Def_ExcelFormat"), Def_ExcelFormat},
        {QStringLiteral("Def_AutoTidyDict"), B(Def_AutoTidyDict)},
        {QStringLiteral("Def_ShowBothFormulaDialects"), B(Def_ShowBothFormulaDialects)},
        {QStringLiteral("Def_ShowGraphicMenu"), B(Def_ShowGraphicMenu)},
        {QStringLiteral("Def_ShowToolBar"), B(Def_ShowToolBar)},
        {QStringLiteral("Def_ShowStatusBar"), B(Def_ShowStatusBar)},
        {QStringLiteral("Def_ShowDiagramWindow"), B(Def_ShowDiagramWindow)},
        {QStringLiteral("Def_StartMaximized"), B(Def_StartMaximized)},
        {QStringLiteral("Def_NoRemindersAtStart"), B(Def_NoRemindersAtStart)},
        {QStringLiteral("Def_SearchBarPosition"), I(Def_SearchBarPosition)},
        {QStringLiteral("Def_Ace"), Def_Ace},
        {QStringLiteral("Def_LinkMode"), B(Def_LinkMode)},
        {QStringLiteral("Def_FilterTreeWidth"), I(Def_FilterTreeWidth)},
        {QStringLiteral("Def_FilterTreeVisible"), B(Def_FilterTreeVisible)},
        {QStringLiteral("Def_HideToolCaptions"), B(Def_HideToolCaptions)},
        {QStringLiteral("Def_InfoWinHeight"), I(Def_InfoWinHeight)},
        {QStringLiteral("Def_ListRowHeight"), I(Def_ListRowHeight)},
        {QStringLiteral("Def_RememTime"), I(Def_RememTime)},
        {QStringLiteral("Def_AutoSearch"), B(Def_AutoSearch)},
        {QStringLiteral("Def_DataOutMode"), I(Def_DataOutMode)},
        {QStringLiteral("Def_AutoEmailOnRealTime"), B(Def_AutoEmailOnRealTime)},
        {QStringLiteral("Def_AutoNoteOnRealTime"), B(Def_AutoNoteOnRealTime)},
        {QStringLiteral("Def_RealTimeInterval"), I(Def_RealTimeInterval)},
        {QStringLiteral("Def_LastEmailDate"), Def_LastEmailDate},
        {QStringLiteral("Def_LastNoteDate"), Def_LastNoteDate},
        {QStringLiteral("Def_LastLoginUserName"), Def_LastLoginUserName},
        {QStringLiteral("Def_StatisticsMenuItemShowMode"), I(Def_StatisticsMenuItemShowMode)},
        {QStringLiteral("Def_BackgroundDrawSizeType"), B(Def_BackgroundDrawSizeType)},
        {QStringLiteral("Def_BackgroundDrawMode"), I(Def_BackgroundDrawMode)},
        {QStringLiteral("Def_LastLoginDate"), Def_LastLoginDate},
        {QStringLiteral("Def_ShowLoginName"), B(Def_ShowLoginName)},
    };
    // The window values are appended after the definition pairs, so the Def_ entries always come
    // first.
    v += Win_Values();
    return v;
}
