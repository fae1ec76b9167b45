// Input-method switching for real: fcitx5 under Xvfb with its own D-Bus
// session. The test runs this program again inside that session on the xcb
// platform (the offscreen one has no input context) as a probe that
// focuses a box with an input method and one without, and reads the active
// engine back over D-Bus.
#include "platform/ui/InputMethods.h"
#include "tests/common/QtPrinters.h"
#include <QApplication>
#include <QElapsedTimer>
#include <QDir>
#include <QFile>
#include <QMap>
#include <QLineEdit>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QVBoxLayout>
#include <cstdio>
#include <algorithm>
#include <functional>
#include <gtest/gtest.h>

namespace {

namespace ime = ui::ime;

const char *Profile = "[Groups/0]\nName=Default\nDefault Layout=us\nDefaultIM=keyboard-us\n\n"
                      "[Groups/0/Items/0]\nName=keyboard-us\nLayout=\n\n"
                      "[Groups/0/Items/1]\nName=pinyin\nLayout=\n\n"
                      "[GroupOrder]\n0=Default\n";

// Waits until the engine read over D-Bus satisfies the test, letting the
// window system's events run.
QString EngineWhen(const std::function<bool(const QString &)> &done)
{
    QElapsedTimer t;
    t.start();
    QString engine = ime::CurrentInputMethod();
    while (!done(engine) && t.elapsed() < 5000) {
        QTest::qWait(50);
        engine = ime::CurrentInputMethod();
    }
    return engine;
}

// xdotool against the probe's own display.
void TypeKeys(const QStringList &args)
{
    QProcess::execute(QStringLiteral("xdotool"), args);
}

// The box's text once it has some and has stopped changing (the first
// conversion waits for pinyin's dictionaries).
QString TextWhen(QLineEdit *box)
{
    QString last;
    for (int quiet = 0, i = 0; (quiet < 5 || last.isEmpty()) && i < 150; ++i) {
        QTest::qWait(100);
        quiet = box->text() == last ? quiet + 1 : 0;
        last = box->text();
    }
    return last;
}

// The probe, run inside the fcitx5 session (TESS_IME_PROBE=1).
TEST(ImeProbe, Run)
{
    if (qEnvironmentVariableIsEmpty("TESS_IME_PROBE"))
        GTEST_SKIP() << "run by InputMethodSwitch.Fcitx5UnderXvfb";
    QWidget window;
    auto *layout = new QVBoxLayout(&window);
    auto *chinese = new QLineEdit;
    auto *latin = new QLineEdit;
    layout->addWidget(chinese);
    layout->addWidget(latin);
    ime::ApplyInputMethod(chinese, QStringLiteral("pinyin"));
    ime::ApplyInputMethod(latin, QString());
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window, 5000));

    std::printf("FRAMEWORK=%d\n", int(ime::RunningFramework()));
    std::printf("HASPINYIN=%d\n", int(ime::InstalledInputMethods().contains(QStringLiteral("pinyin"))));
    chinese->setFocus();
    std::printf("CHINESE=%s\n", qPrintable(EngineWhen([](const QString &e) { return e == QLatin1String("pinyin"); })));
    // Real key presses through the X server: pinyin composes "nihao" into
    // Chinese characters; the box without an input method takes the
    // letters as they are, while pinyin stays the engine of the other box.
    TypeKeys({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("80"), QStringLiteral("nihao")});
    QTest::qWait(1000);
    TypeKeys({QStringLiteral("key"), QStringLiteral("space")});
    std::printf("CHINESETEXT=%s\n", TextWhen(chinese).toUtf8().constData());
    latin->setFocus();
    std::printf("LATIN=%s\n", qPrintable(EngineWhen([](const QString &e) { return e != QLatin1String("pinyin"); })));
    TypeKeys({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("80"), QStringLiteral("nihao")});
    std::printf("LATINTEXT=%s\n", TextWhen(latin).toUtf8().constData());
    chinese->setFocus();
    std::printf("CHINESEAGAIN=%s\n", qPrintable(EngineWhen([](const QString &e) { return e == QLatin1String("pinyin"); })));
    std::fflush(stdout);
}

TEST(InputMethodSwitch, Fcitx5UnderXvfb)
{
    for (const char *tool : {"fcitx5", "fcitx5-remote", "xvfb-run", "dbus-run-session", "xdotool"})
        if (QStandardPaths::findExecutable(QString::fromLatin1(tool)).isEmpty())
            GTEST_SKIP() << tool << " is not installed (Debian: fcitx5 fcitx5-chinese-addons fcitx5-frontend-qt6 xvfb dbus xdotool)";
    QTemporaryDir dir;
    const QString config = dir.filePath(QStringLiteral("config"));
    QDir().mkpath(config + QStringLiteral("/fcitx5"));
    {
        QFile f(config + QStringLiteral("/fcitx5/profile"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(Profile);
    }
    const QString script = dir.filePath(QStringLiteral("session.sh"));
    {
        QFile f(script);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("fcitx5 -d >/dev/null 2>&1\n"
                "i=0; until fcitx5-remote >/dev/null 2>&1; do i=$((i+1)); [ $i -gt 100 ] && break; sleep 0.1; done\n"
                "QT_IM_MODULE=fcitx QT_QPA_PLATFORM=xcb TESS_IME_PROBE=1 \"$1\" --gtest_filter=ImeProbe.Run\n"
                "rc=$?\nfcitx5-remote -e >/dev/null 2>&1\nexit $rc\n");
    }
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), config);
    env.insert(QStringLiteral("XDG_DATA_HOME"), dir.filePath(QStringLiteral("data")));
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), dir.path());
    env.remove(QStringLiteral("QT_QPA_PLATFORM"));
    env.remove(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"));
    // Under the sanitizers: the probe runs the X platform plugin and the
    // desktop's input-method plugin, whose font-configuration and backing-store
    // caches are still held when the process ends, now and then reported as
    // leaks. Leak checking stays on for every suite run in-process, where the
    // same input-method layer is exercised without a desktop.
    env.insert(QStringLiteral("ASAN_OPTIONS"),
               env.value(QStringLiteral("ASAN_OPTIONS")) + QStringLiteral(":detect_leaks=0"));
    p.setProcessEnvironment(env);
    p.start(QStringLiteral("dbus-run-session"),
            {QStringLiteral("--"), QStringLiteral("xvfb-run"), QStringLiteral("-a"), QStringLiteral("-s"),
             QStringLiteral("-screen 0 1024x768x24"), QStringLiteral("sh"), script,
             QCoreApplication::applicationFilePath()});
    ASSERT_TRUE(p.waitForFinished(120000)) << "the fcitx5 session did not end";
    // fcitx5 leaves folders without write permission behind.
    QProcess::execute(QStringLiteral("chmod"), {QStringLiteral("-R"), QStringLiteral("u+rwX"), dir.path()});
    const QString out = QString::fromUtf8(p.readAllStandardOutput());
    const QString err = QString::fromUtf8(p.readAllStandardError());
    ASSERT_EQ(p.exitCode(), 0) << out.toStdString() << err.toStdString();
    QMap<QString, QString> seen;
    for (const QString &line : out.split(QLatin1Char('\n')))
        if (line.contains(QLatin1Char('=')) && !line.startsWith(QLatin1Char('[')))
            seen[line.section(QLatin1Char('='), 0, 0)] = line.section(QLatin1Char('='), 1);
    EXPECT_EQ(seen.value("FRAMEWORK"), QString::number(int(ime::Framework::Fcitx5))) << out.toStdString();
    EXPECT_EQ(seen.value("HASPINYIN"), QStringLiteral("1")) << out.toStdString();
    EXPECT_EQ(seen.value("CHINESE"), QStringLiteral("pinyin")) << out.toStdString();
    const QString chineseText = seen.value("CHINESETEXT");
    EXPECT_FALSE(chineseText.isEmpty()) << out.toStdString();
    EXPECT_TRUE(std::any_of(chineseText.begin(), chineseText.end(), [](QChar c) { return c.unicode() >= 0x4E00 && c.unicode() <= 0x9FFF; }))
        << out.toStdString();
    EXPECT_NE(seen.value("LATIN"), QStringLiteral("pinyin")) << out.toStdString();
    EXPECT_EQ(seen.value("LATINTEXT"), QStringLiteral("nihao")) << out.toStdString();
    EXPECT_EQ(seen.value("CHINESEAGAIN"), QStringLiteral("pinyin")) << out.toStdString();
}

// Without a desktop (no session bus here): the calls answer empty and
// refuse, and a widget still gets its properties.
TEST(InputMethodSwitch, WithoutAFramework)
{
    if (ime::RunningFramework() != ime::Framework::None)
        GTEST_SKIP() << "an input-method framework runs in this session";
    EXPECT_TRUE(ime::InstalledInputMethods().isEmpty());
    EXPECT_EQ(ime::CurrentInputMethod(), QString());
    EXPECT_FALSE(ime::SwitchInputMethod(QStringLiteral("pinyin")));
    QLineEdit a, b;
    ime::ApplyInputMethod(&a, QStringLiteral("pinyin"));
    ime::ApplyInputMethod(&b, QString());
    EXPECT_TRUE(a.testAttribute(Qt::WA_InputMethodEnabled));
    EXPECT_FALSE(b.testAttribute(Qt::WA_InputMethodEnabled));
    EXPECT_EQ(a.property("ImeEngine").toString(), QStringLiteral("pinyin"));
    a.show();
    a.setFocus(); // the switch finds no framework and does nothing
    QTest::qWait(100);
    ime::ApplyInputMethod(&a, QString()); // and a name can be taken away
    EXPECT_FALSE(a.testAttribute(Qt::WA_InputMethodEnabled));
}

} // namespace
