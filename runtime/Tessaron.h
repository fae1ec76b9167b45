#pragma once
#include "platform/ini/IniFile.h"
#include <QColor>
#include <QDateTime>
#include <QList>
#include <QObject>
#include <QPair>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

class QTimer;
class QWidget;
class TQX;
class TfrmEventProgressBar;
class TDataQueryCode;
namespace db { class Connection; class Query; }
namespace sms { class Gateway; }
namespace mail { class MimeTypeList; }
namespace metadata { struct StructureStamp; }

Q_DECLARE_OPAQUE_POINTER(db::Connection *)

// The runtime component that host windows place on themselves. Its published
// properties are Qt properties readable by name; its operations are
// implemented in the runtime/ sources split by concern, each a short call
// into its subsystem.
class TTessaron : public QObject
{
    Q_OBJECT
    Q_PROPERTY(db::Connection *Sys_AdoConnection MEMBER Sys_AdoConnection)
    Q_PROPERTY(QString Sys_DatabaseClass MEMBER Sys_DatabaseClass)
    Q_PROPERTY(QString Sys_AppPath MEMBER Sys_AppPath)
    Q_PROPERTY(QString Ini_IniFilePath READ Ini_IniFilePath WRITE setIni_IniFilePath)
    Q_PROPERTY(int Prt_PrinterIndex MEMBER Prt_PrinterIndex)
    Q_PROPERTY(bool Prt_IsHorizontal MEMBER Prt_IsHorizontal)
    Q_PROPERTY(int Prt_PrinterFontSize MEMBER Prt_PrinterFontSize)
    Q_PROPERTY(int Prt_PageWidth MEMBER Prt_PageWidth)
    Q_PROPERTY(int Prt_PageLines MEMBER Prt_PageLines)
    Q_PROPERTY(int Prt_BlankLinesForEnter MEMBER Prt_BlankLinesForEnter)
    Q_PROPERTY(int Prt_BlankLinesForEnd MEMBER Prt_BlankLinesForEnd)

public:
    explicit TTessaron(QObject *owner = nullptr);
    ~TTessaron() override;

    // ---- Published properties ---------------------------------------------
    db::Connection *Sys_AdoConnection = nullptr; // the host's, never closed here
    QString Sys_DatabaseClass = QStringLiteral("access");
    QString Sys_AppPath;
    QString Ini_IniFilePath() const { return m_iniFilePath; }
    void setIni_IniFilePath(const QString &path);
    int Prt_PrinterIndex = 0;
    bool Prt_IsHorizontal = false;
    int Prt_PrinterFontSize = 10;
    int Prt_PageWidth = 20;
    int Prt_PageLines = -1;
    int Prt_BlankLinesForEnter = 1;
    int Prt_BlankLinesForEnd = 3;

    // ---- Owned objects -----------------------------------------------------
    std::unique_ptr<TQX> Sys_DialectHelper;
    QTimer *Sys_ReminderTimer = nullptr;

    // Owner of every window the component opens. It is the component itself,
    // which is not a window: those windows centre on the main window.
    QObject *Sys_WindowOwner = nullptr;

    // ---- INI settings store -------------------------------------------------
    // The open settings file, bound by the Ini_IniFilePath setter; none
    // until that path names an existing file.
    std::unique_ptr<ini::IniFile> Sys_IniFile;
    // Every read and write first checks this and raises
    // "INI文件不存在,请先指定要访问的INI文件" when it is False.
    bool Ini_IsUsable() const;
    bool Ini_ReadBool(const QString &section, const QString &key);          // missing: False
    int Ini_ReadInteger(const QString &section, const QString &key);        // missing: -1
    QString Ini_ReadString(const QString &section, const QString &key);     // missing: empty
    void Ini_WriteBool(const QString &section, const QString &key, bool value);
    void Ini_WriteInteger(const QString &section, const QString &key, int value);
    void Ini_WriteString(const QString &section, const QString &key, const QString &value);

    // ---- SQL dialect and catalogue -------------------------------------------
    // Literals by database class ("access" in any case, else SQL Server);
    // the forms without argument use Sys_DatabaseClass.
    QString Sys_TextDelimiter(const QString &databaseClass) const;
    QString Sys_TextDelimiter() const;
    QString Sys_DateDelimiter(const QString &databaseClass) const;
    QString Sys_DateDelimiter() const;
    QString Sys_TrueLiteral(const QString &databaseClass) const;
    QString Sys_TrueLiteral() const;
    QString Sys_FalseLiteral(const QString &databaseClass) const;
    QString Sys_FalseLiteral() const;
    QString Sys_DialectCode() const;   // "A", "S" or empty
    QString Sys_DialectCodeAS() const; // "A" or "S"
    bool Sys_TableExists(db::Connection *connection, const QString &table) const;
    bool Sys_TableExists(const QString &table) const;
    bool Sys_ColumnExists(db::Connection *connection, const QString &table, const QString &column) const;
    bool Sys_ColumnExists(const QString &table, const QString &column) const;
    bool Sys_QueryHasField(const db::Query &query, const QString &field) const;
    // 0 created, 1 already present, 2 refused.
    int Sys_CreateTable(db::Connection *connection, const QString &databaseClass, bool withId, const QString &table) const;
    int Sys_CreateTable(bool withId, const QString &table) const;
    QString Sys_ReplaceText(const QString &source, const QString &oldText, const QString &newText, bool replaceAll) const;
    QStringList Sys_SplitText(const QString &text, const QString &separator) const;

    // ---- Column maintenance ----------------------------------------------------
    // Result codes: 0 added / filled, 1 table missing, 2 column present
    // (adding) or missing (filling), 3 statement refused.
    int AddColumn(db::Connection *connection, const QString &databaseClass, const QString &defaultText, int size,
                  const QString &type, const QString &marker, const QString &column, const QString &table);
    // On the component's own connection and database class.
    int AddColumn(const QString &table, const QString &column, const QString &defaultText, int size,
                  const QString &type, const QString &marker);
    int FillColumnDefault(db::Connection *connection, const QString &databaseClass, const QString &filter,
                          const QString &value, const QString &type, const QString &column, const QString &table);

    // ---- Structure upgrade and data dictionary ------------------------------
    // The structure stamp ("STRUCTURE"/"CHANGEDATE"), read by the first due test.
    QString Sys_StructureStamp;
    // Brings the system tables to the current layout when a newer program
    // was installed (or always, forced). Raises the first failing statement
    // that is not an ignored one.
    void UpgradeStructure(bool force);
    bool IsStructureUpgradeDue();
    bool IsDateTimeText(const QString &text) const;
    // "CREATE", "LASTREAD" or "LASTWRITE": local time, two-second steps.
    QDateTime GetFileDateTime(const QString &path, const QString &kind) const;
    void ConvertDataDict();
    // Runs one statement on the component's connection; errorText is empty
    // on success, "EMPTY SQLTEXT" for an empty statement, or the engine's
    // message when catchErrors (otherwise the exception goes on).
    void ExecSql(const QString &statement, bool catchErrors, QString &errorText);

    // ---- Table and item definitions, select lists -------------------------
    // Reads the definition of the table named tableName into tagged field
    // string records (the query is the caller's and stays open on the item
    // rows). A definition that cannot be read ends in the structure
    // adjustment restart: forced upgrade, messages, the program started
    // again; then it returns false.
    bool GetTableItemDefine(db::Query &query, const QString &tableName, QString &tableRecord, QStringList &items,
                            QStringList *layout, QString &physicalTable);
    // The select statement over table for the item records; no records:
    // nothing written. "<NULL>" as a null value: no replacement.
    void GetItemSelectSql(const QString &table, const QStringList *items, QString &columnList, QString &orderText,
                          const QString &filter, bool withId, bool pictureOle, bool attachmentOle,
                          const QString &orderOverride, const QString &excludedItems, const QString &textNull,
                          const QString &numberNull, const QString &dateNull, bool groupPrefix, QString &statement);
    QString ItemNamesToFieldNames(const QString &text, const QStringList &items) const;
    QString ItemNameToFieldName(const QString &text, const QStringList &items) const;

    // ---- Reminder scans -------------------------------------------------------
    // The timer's tick: each scan enabled by the settings and not yet run
    // today; what a scan raises is swallowed.
    void ReminderTimerTick();
    void ScanEmailReminders();
    void ScanSmsReminders();
    // Where the scans hand their messages; empty: SendEmail ("网页模式",
    // recording the day) and SendSms (code 101). A host or a tool may watch
    // or replace them.
    std::function<void(const QString &receivers, const QString &subject, const QString &body)> Sys_ReminderEmailSender;
    std::function<void(const QString &receivers, const QString &text)> Sys_ReminderSmsSender;

    // ---- Formulas ----------------------------------------------------------------
    // Replaces every "<权限范围>" call by the host's filter; without a context
    // the default query context is passed.
    QString ApplyRightsRange(const QString &text, TDataQueryCode *context = nullptr);
    // Translates a formula for the current database class; empty nulls
    // select the default markers.
    QString TranslateFormula(const QString &formula, const QString &numberNull = {}, const QString &dateNull = {});

    // ---- SMS ---------------------------------------------------------------------
    // The unit's row of [短信参数] (runtime/TessaronSms.cpp).
    QString Note_GatewayList;   // "host:port;host:port..."
    QString Note_UserName;
    QString Note_Password;
    QString Note_ProxyMode;     // 不使用代理, HTTP代理, SOCK4代理 or SOCK5代理
    QString Note_ProxyHost;
    QString Note_ProxyPort;     // decimal text
    QString Note_ProxyUser;
    QString Note_ProxyPassword;
    QString Note_LastSendDate;  // the SMS reminder day stamp, "yyyy-MM-dd"
    // The gateway library; null: libmsdp.so, loaded for each send.
    sms::Gateway *Note_Gateway = nullptr;
    void LoadSmsParams();
    bool SendSms(const QString &mobiles, const QString &message, int code, const QString &extra1,
                 const QString &extra2, QStringList &firstList, QStringList &secondList);

    // ---- Definition parameters (runtime/TessaronDefine.cpp) -----------------
    // Binds the dialect helper to the connection and the database class,
    // then GetDefineIniValues.
    Q_INVOKABLE void qx_Sys_GetDefineParam();
    // Loads every definition parameter: the INI keys, the window display
    // settings, [系统参数], then the e-mail and SMS rows.
    Q_INVOKABLE void GetDefineIniValues();
    // Names of the input methods of the desktop (fcitx5 or IBus), empty
    // without one.
    QStringList Def_InstalledImeNames() const;
    // A new GUID as "{XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}".
    QString Def_NewGuidText() const;
    // Every definition parameter and display setting as name and value
    // text, in loading order.
    QList<QPair<QString, QString>> Def_Values() const;

    int Def_DbBarSleepNum = 500;
    bool Def_BackupByCmd = false;
    bool Def_RestoreByCmd = false;
    int Def_PayMonthOverMonthNum = -100; // -100: not loaded yet
    int Def_PayMonthBeginDay = -1;       // -1: not loaded yet
    int Def_PayMonthClearDay = -1;
    int Def_DataOutMode = 1;
    bool Def_ShowBothFormulaDialects = false;
    QString Def_UnitNo;
    QString Def_OperatorNo;
    QString Def_LocalNo;
    QString Def_DefaultImeName;
    QString Def_ExcelFormat = QStringLiteral("xls");
    bool Def_LinkMode = false;
    bool Def_AutoSearch = false;
    bool Def_AutoEmailOnRealTime = false;
    bool Def_AutoNoteOnRealTime = false;
    QString Def_LastEmailDate; // "yyyy-MM-dd"
    QString Def_LastNoteDate;
    int Def_RealTimeInterval = 100000; // ms
    QString Def_MachineId;       // prefix + "_" + GUID text
    QString Def_MachineIdPrefix; // no operation sets it
    bool Def_AutoTidyDict = false;
    bool Def_ShowGraphicMenu = false;
    bool Def_ShowToolBar = false;
    bool Def_ShowStatusBar = false;
    bool Def_ShowDiagramWindow = false;
    bool Def_StartMaximized = false;
    bool Def_NoRemindersAtStart = false;
    int Def_SearchBarPosition = 0;
    QString Def_Ace;
    int Def_FilterTreeWidth = 0;
    bool Def_FilterTreeVisible = false;
    bool Def_HideToolCaptions = false;
    int Def_InfoWinHeight = 0;
    int Def_ListRowHeight = 0;
    int Def_RememTime = 0;
    QString Def_LastLoginUserName;
    QString Def_LastLoginDate;
    int Def_StatisticsMenuItemShowMode = 0;
    bool Def_BackgroundDrawSizeType = false;
    int Def_BackgroundDrawMode = 0; // 0 to 2
    bool Def_ShowLoginName = false;

    // ---- Window display settings (runtime/TessaronWinShow.cpp) -------------
    Q_INVOKABLE void qx_SYS_WIN_GetWinShowAbbInfo();
    Q_INVOKABLE void qx_SYS_WIN_SetWinShowAbbInfo();
    Q_INVOKABLE void qx_SYS_Win_SetWinShowStateFromAbbInfo(QWidget *window);
    Q_INVOKABLE void qx_SYS_WIN_GetWinShowAbbInfoFromWinState(QWidget *window);
    void Win_ApplyToolBarCaptions(QWidget *window);
    // The geometry and display members as name and value text (colours as
    // the signed integers the INI file holds).
    QList<QPair<QString, QString>> Win_Values() const;

    bool Win_IsAutoMax = false;
    int Win_Width = 0;
    int Win_Height = 0;
    int Win_Left = 0;
    int Win_Top = 0;
    bool Win_IsShowByCustomParam = false;
    bool T_Win_NotShowToolBitmap = false;
    // Colours in the toolkit's encoding: 0x00BBGGRR, or 0xFF000000 plus a
    // system colour index (window text is 0xFF000008).
    static constexpr quint32 clWindowText = 0xFF000008u;
    quint32 L_Win_FilterTreeBackColor = 0;
    quint32 L_Win_AllFilterBackColor = 0;
    quint32 L_Win_PageBackColor = 0;
    quint32 L_Win_Grid_TitleBackColor = 0;
    quint32 L_Win_Grid_InfoBackColor = 0;
    quint32 L_Win_Grid_OddRowBackColor = 0;
    quint32 L_Win_Grid_SumBackColor = 0;
    quint32 T_Win_BackColor = 0;
    quint32 T_Win_FrontColor = 0;
    quint32 T_Win_ComItemColor = clWindowText;
    quint32 T_Win_ReadonlyItemColor = 116u | (116u << 8) | (116u << 16);
    quint32 T_Win_LinkItemColor = clWindowText;
    quint32 T_Win_DictItemColor = clWindowText;
    quint32 T_Win_LinkAndDictItemColor = clWindowText;
    quint32 S_Win_FilterBackColor = 0;
    quint32 S_Win_FilterFrontColor = 0;
    quint32 T_Progress_BackColor = 0;

    // ---- User context (set by the host after login) -------------------------
    QString Sys_AdminName;
    QString Sys_AdminNo;
    QString Sys_AdminJobNo;
    QString Sys_AdminAttribute;
    QString Sys_AdminRegion;
    QString Sys_AdminDepartment;
    QString Sys_UnitName;
    QString Sys_UnitShortCode;
    QStringList Sys_DepartmentList; // formulas use the first entry
    QStringList Sys_CatalogueList;  // formulas use the first entry
    bool Sys_MultiUnit = false;

    // ---- E-mail ------------------------------------------------------------
    // The unit's row of [邮件参数] (runtime/TessaronMail.cpp).
    QString Mail_SenderAddress;
    QString Mail_AccountName;
    QString Mail_Password;
    QString Mail_SmtpServer;
    QString Mail_SenderName;
    int Mail_Port = 0;
    bool Mail_UseSsl = false;
    bool Mail_NeedLogin = false;
    QString Mail_LastSendDate; // the e-mail reminder day stamp, "yyyy-MM-dd"
    QString Mail_CharSet = QStringLiteral("gb2312");
    // INI "EMAIL"/"VerifyCert" (0: off) and "EMAIL"/"CAFile": how the
    // server's certificate is checked.
    bool Mail_VerifyCert = true;
    QString Mail_CaFile;
    QString Mail_LastError; // why the last SendEmail did not return 0
    void LoadEmailParams();
    // 0 sent, 1 no connection or login, 2 sending failed. Either list may be null.
    int SendEmail(const QString &recipients, const QString &subject, const QString &body, const QString &mode,
                  const QStringList *attachments, const QStringList *inlinePictures, bool recordDate);
    QString GetMimeType(const QString &extension);
    // The extension table, made on the first lookup.
    std::shared_ptr<const mail::MimeTypeList> Mail_MimeTypes;

    // ---- Host hooks ---------------------------------------------------------
    std::function<void(QStringList &layout)> OnTableItemLayout;
    std::function<void(const QString &table, QStringList &items, QStringList *layout)> OnTableDefineLoaded;
    std::function<QString(const QString &argument, TDataQueryCode *context)> OnRightsRange;
    TDataQueryCode *Sys_DefaultQueryCode = nullptr;

    // ---- Switches and overrides --------------------------------------------
    bool Sys_DataDictSwitch = false;  // guards the dictionary step of the upgrade
    QString Sys_DatabaseName;         // the host database's name, as in its connection string
    QString Sys_EmailReceiverOverride; // when set, every reminder goes there
    QString Sys_SmsReceiverOverride;

    // ---- Form control preparation (runtime/TessaronForms.cpp) ---------------
    // Win_PrepareControl with the window as "TForm".
    void Win_PrepareWindow(QWidget *window);
    // One pass over a control and, for containers, its child controls:
    // window geometry and minimise hook, grid scrolling, tool-bar pictures,
    // and the input method of every input control.
    void Win_PrepareControl(QWidget *control, const QString &className);
    bool Win_IsCodeFieldName(const QString &fieldName) const;
    bool Win_IsNonTextControlClass(const QString &className) const;
    // Minimises the application when the window has been minimised.
    void Win_MinimiseHook(QWidget *window);

    // ---- Event progress window (runtime/TessaronEventProgress.cpp) ---------
    // A new event progress window, shown without being modal; caption 1
    // alone gives one bar.
    TfrmEventProgressBar *ShowEventProgress(bool showStopButton, const QString &caption1,
                                            const QString &caption2 = {}, const QString &caption3 = {});
    // Bar 1 to 3 of the window: range 0 to maximum, position 0. A window
    // the user has hidden is released instead (the abort signal) and the
    // pointer cleared; every helper lets pending messages run.
    void SetEventProgressRange(QPointer<TfrmEventProgressBar> &window, int bar, int maximum);
    void StepEventProgress(QPointer<TfrmEventProgressBar> &window, int bar, int amount);
    // Closes the window if it is showing and releases it.
    void CloseEventProgress(QPointer<TfrmEventProgressBar> &window);

    // ---- SQL Server maintenance (runtime/TessaronMaintenance.cpp) -------------
    // Installs the backup and restore procedures in master when they are
    // missing; idle unless Sys_DatabaseName is set and the class is SQL Server.
    void EnsureBackupProcedures();

    // ---- Windows -------------------------------------------------------------
    // Shows the About window modally and returns when it has closed.
    void Sys_ShowAbout();

private:
    void Sys_ReminderTimerTick();
    void scanReminders(bool email);
    ini::IniFile &usableIniFile();
    metadata::StructureStamp structureStamp();

    QString m_iniFilePath;
};
