// The guards at the places where Qt calls our code.
#include "platform/core/Exception.h"
#include "platform/ui/Guard.h"
#include "tests/common/TestSupport.h"
#include <QCoreApplication>
#include <QPushButton>
#include <gtest/gtest.h>
#include <stdexcept>

using testing_support::ScriptedDialogs;

namespace {

// A slot that counts each call before it throws, so the test can tell that every click reached it
// even though none returned normally.
struct Clicker : QObject
{
    int calls = 0;
    void Click()
    {
        ++calls;
        throw Exception(QStringLiteral("数据库文件不存在"));
    }
};

} // namespace

TEST(Guard, ExceptionOfASlotEndsInTheErrorBox)
{
    ScriptedDialogs dialogs;
    Clicker clicker;
    QPushButton button;
    // ui::Guarded wraps the member slot so that its exception is caught inside the connection and
    // does not pass out through Qt's signal delivery.
    QObject::connect(&button, &QPushButton::clicked, &clicker, ui::Guarded(&clicker, &Clicker::Click));
    button.click();
    button.click(); // and the button still works
    EXPECT_EQ(clicker.calls, 2);
    // Each failing click adds its own message, in order, so two clicks give two equal entries.
    EXPECT_EQ(dialogs.errors, QStringList({QStringLiteral("数据库文件不存在"), QStringLiteral("数据库文件不存在")}));
}

TEST(Guard, MessagesOfEachKindOfException)
{
    ScriptedDialogs dialogs;
    // Four calls but three expected messages: the std exception shows its own text, the thrown int
    // gets the fixed fallback text, and the call that returns normally adds nothing.
    ui::Guard([] { throw Exception(QStringLiteral("系统的消息")); });
    ui::Guard([] { throw std::out_of_range("index 7"); });
    ui::Guard([] { throw 42; });
    ui::Guard([] {});
    EXPECT_EQ(dialogs.errors, QStringList({QStringLiteral("系统的消息"), QStringLiteral("index 7"),
                                           QStringLiteral("unexpected error")}));
}

TEST(Guard, LaterShowsOneBoxAfterTheEventForARunOfFailures)
{
    ScriptedDialogs dialogs;
    // Fifty failures in one event: each call returns the fallback -1 passed first, and together
    // they yield a single message once events run.
    for (int i = 0; i < 50; ++i)
        EXPECT_EQ(ui::GuardLater(-1, [] () -> int { throw Exception(QStringLiteral("读取失败")); }), -1);
    EXPECT_EQ(ui::GuardLater(-1, [] { return 5; }), 5);
    EXPECT_TRUE(dialogs.errors.isEmpty()); // not inside the event that failed
    QCoreApplication::processEvents();
    EXPECT_EQ(dialogs.errors, QStringList{QStringLiteral("读取失败")});
    // A later failure shows again.
    ui::GuardLater(0, [] () -> int { throw Exception(QStringLiteral("读取失败")); });
    QCoreApplication::processEvents();
    EXPECT_EQ(dialogs.errors.size(), 2);
}
