// System structure upgrade and data dictionary conversion of the component.
#include "metadata/DataDictConversion.h"
#include "metadata/ExecSql.h"
#include "metadata/StructureUpgrade.h"
#include "metadata/UpgradeTexts.h"
#include "platform/core/AppPaths.h"
#include "platform/core/Clock.h"
#include "platform/core/FileTimes.h"
#include "runtime/Tessaron.h"
#include "runtime/windows/EventProgressBarDlg.h"
#include <QCoreApplication>
#include <QPointer>
#include <memory>

namespace {
void processMessages()
{
    // Does nothing when no QCoreApplication exists. The upgrade helpers can therefore pump
    // messages even before an application object is created.
    if (QCoreApplication::instance())
        QCoreApplication::processEvents();
}
} // namespace

metadata::StructureStamp TTessaron::structureStamp()
{
    namespace t = metadata::upgrade_texts;
    // The stamp holds a pointer to Sys_StructureStamp, INI read and write callbacks on the stamp
    // key, and the executable path. The helpers can thus compare and update the stamp in memory
    // and in the INI file.
    return {&Sys_StructureStamp, [this] { return Ini_ReadString(t::StampSection, t::StampKey); },
            [this](const QString &v) { Ini_WriteString(t::StampSection, t::StampKey, v); }, core::ExecutablePath()};
}

bool TTessaron::IsStructureUpgradeDue()
{
    // Builds a fresh stamp view on each call, so the current INI values are the ones checked.
    return metadata::IsStructureUpgradeDue(structureStamp());
}

bool TTessaron::IsDateTimeText(const QString &text) const
{
    return metadata::IsDateTimeText(text);
}

QDateTime TTessaron::GetFileDateTime(const QString &path, const QString &kind) const
{
    return core::FileDateTime(path, kind);
}

void TTessaron::UpgradeStructure(bool force)
{
    metadata::UpgradeInputs in;
    in.connection = Sys_AdoConnection;
    in.databaseClass = Sys_DatabaseClass;
    // The helper pointer stays owned by Sys_DialectHelper and must outlive UpgradeStructure.
    in.dialectHelper = Sys_DialectHelper.get();
    in.stamp = structureStamp();
    in.force = force;
    in.dataDictSwitch = Sys_DataDictSwitch;
    // Dictionary conversion goes through this component's ConvertDataDict, so an upgrade reuses
    // its progress window handling.
    in.convertDataDict = [this] { ConvertDataDict(); };
    metadata::UpgradeStructure(in);
}

void TTessaron::ConvertDataDict()
{
    metadata::DataDictInputs in;
    in.connection = Sys_AdoConnection;
    in.databaseClass = Sys_DatabaseClass;
    in.adminName = Sys_AdminName;
    in.now = [] { return core::Now(); };
    in.processMessages = processMessages;
    // One bar, no stop button; a window the user hid is let go by the helpers.
    auto window = std::make_shared<QPointer<TfrmEventProgressBar>>();
    in.showProgress = [this, window](const QString &caption) {
        *window = ShowEventProgress(false, caption);
        // Ranges and steps always start at 1 on the one bar, and the close callback releases the
        // window that showProgress opened.
        return metadata::DictProgress{[this, window](int maximum) { SetEventProgressRange(*window, 1, maximum); },
                                      [this, window](int amount) { StepEventProgress(*window, 1, amount); },
                                      [this, window] { CloseEventProgress(*window); }};
    };
    try {
        metadata::ConvertDataDict(in);
    } catch (...) {
        // Closing here also covers a failure before showProgress ran, when the pointer is still
        // null.
        CloseEventProgress(*window); // a source that cannot be read ends the conversion early
        throw;
    }
}

void TTessaron::ExecSql(const QString &statement, bool catchErrors, QString &errorText)
{
    // errorText is overwritten on every call, including a call where the statement succeeds.
    errorText = metadata::ExecSql(Sys_AdoConnection, statement, catchErrors, processMessages);
}
