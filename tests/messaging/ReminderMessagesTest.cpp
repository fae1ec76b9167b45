#include "messaging/ReminderMessages.h"
#include "tests/common/QtPrinters.h"
#include <gtest/gtest.h>

namespace {

TEST(ReminderMessages, EmailShowsOnlyTheShownItems)
{
    messaging::ReminderRecords r;
    r.columns = {"ID", "姓名", " 电话", "备注"};
    r.values = {{"1", "张三", "123", "a\r\nb\rc\nd"}, {"2", "", "", "<i>"}};
    // " 电话" is taken as written: its leading blank keeps its column out;
    // the column's own blank is trimmed before comparing.
    const auto m = messaging::ComposeReminderEmail("合同", "2024-03-05", {"姓名", " 电话", "备注", "ID2"}, r);
    EXPECT_EQ(m.subject, QStringLiteral("系统提醒信息【合同】(2024-03-05)"));
    EXPECT_EQ(m.body,
              QStringLiteral(
                  "<!DOCTYPE html PUBLIC \"-//W3C//DTD XHTML 1.0 Transitional//EN\" \"http://www.w3.org/TR/xhtml1/DTD/xhtml1-transitional.dtd\">"
                  "<html xmlns=\"http://www.w3.org/1999/xhtml\"><head><meta http-equiv=\"Content-Type\" content=\"text/html; charset=gb2312\" />"
                  "<title>系统提醒信息</title></head><body>"
                  "<B><Font size=3>【合同】信息：<BR><BR></Font></B><table border=\"1\" cellpadding=\"0\" cellspacing=\"0\"><tr>"
                  "<td height=\"20\" nowrap bgcolor=\"#CCCCCC\"><div align=\"center\"><Font size=2><B>&nbsp;姓名&nbsp;</B></Font></div></td>"
                  "<td height=\"20\" nowrap bgcolor=\"#CCCCCC\"><div align=\"center\"><Font size=2><B>&nbsp;备注&nbsp;</B></Font></div></td>"
                  "</tr><tr>"
                  "<td height=\"20\"><div align=\"center\"><Font size=2>张三</Font></div></td>"
                  "<td height=\"20\"><div align=\"center\"><Font size=2>a<br>b<br>c\nd</Font></div></td>"
                  "</tr><tr>"
                  "<td height=\"20\"><div align=\"center\"><Font size=2></Font></div></td>"
                  "<td height=\"20\"><div align=\"center\"><Font size=2><i></Font></div></td>"
                  "</tr></table></body></html>"));
}

TEST(ReminderMessages, SmsTemplatePerRecord)
{
    const QStringList columns = {"ID", "姓名", "合同到期"};
    const struct { QStringList values; const char *want; } cases[] = {
        {{"1", "张三", "2024-03-08"}, "张三的合同2024-03-08到期"},
        {{"2", "李四", ""}, "李四的合同到期"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(messaging::FillSmsTemplate("[姓名]的合同[合同到期]到期", columns, c.values), QString::fromUtf8(c.want));
}

} // namespace
