// Table and item definition records and select lists of the component.
#include "metadata/ItemSelectSql.h"
#include "metadata/TableItemDefine.h"
#include "platform/core/Clock.h"
#include "platform/core/DateFormat.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Restart.h"
#include "runtime/Tessaron.h"

// Gathers the operator, unit, local and admin values and today's date into one input record,
// together with callbacks. The output references are passed as pointers; layout goes through as
// given and may be null. Returns metadata::GetTableItemDefine's result.
bool TTessaron::GetTableItemDefine(db::Query &query, const QString &tableName, QString &tableRecord,
                                   QStringList &items, QStringList *layout, QString &physicalTable)
{
    metadata::DefineInputs in;
    in.query = &query;
    in.tableName = tableName;
    in.textDelimiter = Sys_TextDelimiter();
    in.prefix.operatorNo = Def_OperatorNo;
    in.prefix.unitNo = Def_UnitNo;
    in.prefix.localNo = Def_LocalNo;
    in.prefix.unitName = Sys_UnitName;
    in.prefix.unitShortCode = Sys_UnitShortCode;
    in.prefix.adminName = Sys_AdminName;
    in.prefix.adminNo = Sys_AdminNo;
    in.prefix.adminJobNo = Sys_AdminJobNo;
    in.prefix.adminAttribute = Sys_AdminAttribute;
    in.prefix.adminRegion = Sys_AdminRegion;
    in.prefix.today = core::Today();
    // Lets the metadata code trigger a structure upgrade through this component. It passes the
    // force flag along unchanged.
    in.upgradeStructure = [this](bool force) { UpgradeStructure(force); };
    // Information messages from the metadata code are shown in a dialog with no parent window.
    in.inform = [](const QString &text) { ui::dialogs().Information(nullptr, text); };
    in.restart = ui::RestartProgram;
    // The component's layout and loaded handlers are handed over as they are at call time.
    in.onTableItemLayout = OnTableItemLayout;
    in.onTableDefineLoaded = OnTableDefineLoaded;
    return metadata::GetTableItemDefine(in, {&tableRecord, &items, layout, &physicalTable});
}

void TTessaron::GetItemSelectSql(const QString &table, const QStringList *items, QString &columnList,
                                 QString &orderText, const QString &filter, bool withId, bool pictureOle,
                                 bool attachmentOle, const QString &orderOverride, const QString &excludedItems,
                                 const QString &textNull, const QString &numberNull, const QString &dateNull,
                                 bool groupPrefix, QString &statement)
{
    // A null item list returns at once and leaves all three outputs untouched.
    if (!items)
        return;
    metadata::SelectSqlInputs in;
    in.table = table;
    // The item list is copied into the inputs, so the caller's list is not modified through them.
    in.items = *items;
    in.filter = filter;
    in.withId = withId;
    in.pictureOle = pictureOle;
    in.attachmentOle = attachmentOle;
    in.orderOverride = orderOverride;
    in.excludedItems = excludedItems;
    in.textNull = textNull;
    in.numberNull = numberNull;
    in.dateNull = dateNull;
    in.groupPrefix = groupPrefix;
    in.textDelimiter = Sys_TextDelimiter();
    in.dateDelimiter = Sys_DateDelimiter();
    in.shortDateFormat = core::ShortDateFormat();
    const auto built = metadata::GetItemSelectSql(in);
    // When no statement is built, the outputs keep their previous contents. Otherwise all three
    // are set together.
    if (!built)
        return;
    columnList = built->columnList;
    orderText = built->orderText;
    statement = built->statement;
}

QString TTessaron::ItemNamesToFieldNames(const QString &text, const QStringList &items) const
{
    // Forwards unchanged to the metadata conversion.
    return metadata::ItemNamesToFieldNames(text, items);
}

QString TTessaron::ItemNameToFieldName(const QString &text, const QStringList &items) const
{
    return metadata::ItemNameToFieldName(text, items);
}
