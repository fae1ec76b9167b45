#include "messaging/ReminderMessages.h"
#include "tests/common/QtPrinters.h"
#include <gtest/gtest.h>

namespace {

TEST(ReminderMessages, EmailShowsOnlyTheShownItems)
{
    const QVector<QStringList> records = {{"1", "张三", "123", "a\r\nb\rc\nd"}, {"2", "", "", "<i>"}};
    // " 电话" is taken as written: its leading blank keeps its column out;
    // the column's own blank is trimmed before comparing. Columns not shown
    // are never read.
    messaging::ReminderEmailBuilder b("合同", {"姓名", " 电话", "备注", "ID2"}, {"ID", "姓名", " 电话", "备注"});
    QList<int> read;
    for (const QStringList &r : records)
        b.addRecord([&](int i) { read << i; return r[i]; });
    EXPECT_EQ(read, (QList<int>{1, 3, 1, 3}));
    const auto m = b.finish("2024-03-05");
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
    // Marks are replaced column by column: a value holding a later column's
    // mark has it replaced too; a column without a mark is never read.
    const struct { QStringList values; const char *want; } cases[] = {
        {{"1", "张三", "2024-03-08"}, "张三的合同2024-03-08到期"},
        {{"2", "李四", ""}, "李四的合同到期"},
        {{"3", "[合同到期]", "明天"}, "明天的合同明天到期"},
    };
    const messaging::SmsTemplate message("[姓名]的合同[合同到期]到期", columns);
    for (const auto &c : cases) {
        QList<int> read;
        const QString m = message.fill([&](int i) { read << i; return c.values[i]; });
        EXPECT_EQ(m, QString::fromUtf8(c.want));
        EXPECT_EQ(read, (QList<int>{1, 2}));
    }
}

} // namespace
