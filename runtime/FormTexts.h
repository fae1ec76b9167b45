/*
 * Class, window, type and field names that the form preparation pass compares against the controls
 * it visits; the lists of class names are in upper case, the window names in mixed case.
 */
#pragma once
#include <QString>
#include <QStringList>

// The names that form preparation compares.
namespace form_texts {

// Passed as the class of the window itself; its case differs from the "TFORM" entry of
// ContainerClasses.
inline const QString FormClass = QStringLiteral("TForm");

// Containers whose child controls the pass visits.
inline const QStringList ContainerClasses = {
    QStringLiteral("TFORM"), QStringLiteral("TGROUPBOX"), QStringLiteral("TPANEL"), QStringLiteral("TPAGECONTROL"),
    QStringLiteral("TCXPAGECONTROL"), QStringLiteral("TTABSHEET"), QStringLiteral("TCXTABSHEET"),
    QStringLiteral("TCOOLBAR"), QStringLiteral("TTOOLBAR")};

// Windows that keep their own geometry (compared without regard to case).
inline const QStringList OwnGeometryWindows = {
    QStringLiteral("FRMMAIN"), QStringLiteral("frmLoad"), QStringLiteral("frmDataInfoSel"),
    QStringLiteral("frmClassSet"), QStringLiteral("frmDataTableInfo"), QStringLiteral("frmDataTableFormula")};

// Hints of controls that hold non-text data.
inline const QStringList NonTextTypeNames = {
    QStringLiteral("数字型"), QStringLiteral("整数型"), QStringLiteral("货币型"), QStringLiteral("浮点型"),
    QStringLiteral("日期型"), QStringLiteral("长日期型"), QStringLiteral("短日期型"), QStringLiteral("时间型"),
    QStringLiteral("日期时间型"), QStringLiteral("布尔型"), QStringLiteral("是否型"), QStringLiteral("OLE型"),
    QStringLiteral("图片型"), QStringLiteral("附件型"), QStringLiteral("文件型"), QStringLiteral("非字符型")};

// Classes checked by Win_IsNonTextControlClass: date and time pickers, calendars, data-aware date
// and number edits, check boxes and radio buttons.
inline const QStringList NonTextControlClasses = {
    QStringLiteral("TDATETIMEPICKER"), QStringLiteral("TMONTHCALENDAR"), QStringLiteral("TDBDATETIMEEDITEH"),
    QStringLiteral("TDBNUMBEREDITEH"), QStringLiteral("TCHECKBOX"), QStringLiteral("TDBCHECKBOX"),
    QStringLiteral("TDBCHECKBOXEH"), QStringLiteral("TRADIOBUTTON")};

// Fields of codes and numbers, typed without the input method.
inline const QStringList CodeFieldNames = {
    QStringLiteral("编号"), QStringLiteral("工号"), QStringLiteral("员工编号"), QStringLiteral("员工工号"),
    QStringLiteral("人员编号"), QStringLiteral("人员工号"), QStringLiteral("客户编号"), QStringLiteral("供应商编号"),
    QStringLiteral("商品编号"), QStringLiteral("固定资产编号"), QStringLiteral("资产编号"), QStringLiteral("办公用品编号"),
    QStringLiteral("用品编号"), QStringLiteral("序号"), QStringLiteral("流水号"), QStringLiteral("卡号"),
    QStringLiteral("会员卡号"), QStringLiteral("客户会员卡号"), QStringLiteral("原卡号"), QStringLiteral("新卡号"),
    QStringLiteral("合同号"), QStringLiteral("合同编号"), QStringLiteral("保险单号"), QStringLiteral("保险号"),
    QStringLiteral("文号"), QStringLiteral("单号"), QStringLiteral("身份证"), QStringLiteral("身份证号"),
    QStringLiteral("员工身份证号"), QStringLiteral("证件号"), QStringLiteral("员工证件号"), QStringLiteral("管理员证件号"),
    QStringLiteral("证件号码"), QStringLiteral("客户证件号"), QStringLiteral("客户证件号码"), QStringLiteral("车牌号码"),
    QStringLiteral("车牌号"), QStringLiteral("分类号"), QStringLiteral("联系电话"), QStringLiteral("电话"),
    QStringLiteral("传真号码"), QStringLiteral("单位电话"), QStringLiteral("家庭电话"), QStringLiteral("电子邮件"),
    QStringLiteral("电子邮箱"), QStringLiteral("邮箱"), QStringLiteral("邮政编码"), QStringLiteral("邮编"),
    QStringLiteral("手机号码"), QStringLiteral("手机号"), QStringLiteral("手机"), QStringLiteral("密码"),
    QStringLiteral("条形码"), QStringLiteral("商品条形码"), QStringLiteral("辅助条码"), QStringLiteral("商品辅助条码"),
    QStringLiteral("拼音简码"), QStringLiteral("商品拼音简码"), QStringLiteral("拼音"), QStringLiteral("商品拼音"),
    QStringLiteral("全拼"), QStringLiteral("商品全拼"), QStringLiteral("出车时间"), QStringLiteral("回车时间")};
// A fragment, unlike the whole names of CodeFieldNames, two of which also contain it.
inline const QString TimeFragment = QStringLiteral("时间");

// Single classes compared one at a time; CoolBarClass, PanelClass and ToolBarClass repeat entries
// of ContainerClasses, and GridClass names the grid whose scrolling the pass sets.
inline const QString GridClass = QStringLiteral("TDBGRIDEH");
inline const QString CoolBarClass = QStringLiteral("TCOOLBAR");
inline const QString ImageClass = QStringLiteral("TIMAGE");
inline const QString PanelClass = QStringLiteral("TPANEL");
inline const QString ToolBarClass = QStringLiteral("TTOOLBAR");
inline const QString PasswordChar = QStringLiteral("*");

} // namespace form_texts
