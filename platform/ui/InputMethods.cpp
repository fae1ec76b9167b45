/*
 * Queries and switches the desktop's input method. Fcitx5 is preferred, reached through its
 * session-bus controller; otherwise the ibus command-line tool is run. Nothing is cached: each
 * call checks again which framework answers, and every bus call or process wait has a time-out of
 * one to three seconds. ApplyInputMethod stores the wanted engine on a widget and installs one
 * shared FocusSwitcher filter, which on focus-in makes that engine, or direct input, active.
 */
#include "platform/ui/InputMethods.h"
#include "platform/ui/ImeTexts.h"
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QProcess>
#include <QEvent>
#include <QPointer>
#include <QStandardPaths>
#include <QTimer>
#include <QVariant>
#include <QWidget>
#include <optional>

namespace ui::ime {

namespace {

bool Fcitx5Runs()
{
    QDBusConnection bus = QDBusConnection::sessionBus();
    // False without a session bus, so the calls below then fall through to IBus.
    if (!bus.isConnected() || !bus.interface())
        return false;
    return bus.interface()->isServiceRegistered(texts::Fcitx5Service).value();
}

QStringList Fcitx5InputMethods()
{
    QDBusMessage call = QDBusMessage::createMethodCall(texts::Fcitx5Service, texts::Fcitx5Path,
                                                       texts::Fcitx5Controller, texts::Fcitx5Available);
    const QDBusMessage reply = QDBusConnection::sessionBus().call(call, QDBus::Block, 3000);
    QStringList names;
    // A failed or timed-out call yields an empty list.
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty())
        return names;
    // a(ssssssb): unique name, name, native name, icon, label, language, configurable
    const QDBusArgument list = reply.arguments().first().value<QDBusArgument>();
    list.beginArray();
    while (!list.atEnd()) {
        QString unique, name, native, icon, label, language;
        bool configurable = false;
        list.beginStructure();
        list >> unique >> name >> native >> icon >> label >> language >> configurable;
        list.endStructure();
        // Only the unique name of each entry is kept.
        names << unique;
    }
    list.endArray();
    return names;
}

QString IBusCommand()
{
    return QStandardPaths::findExecutable(QStringLiteral("ibus"));
}

// The engines of a running IBus daemon; empty when none answers.
std::optional<QStringList> IBusInputMethods()
{
    const QString ibus = IBusCommand();
    if (ibus.isEmpty())
        return std::nullopt;
    QProcess p;
    p.start(ibus, {QStringLiteral("list-engine"), QStringLiteral("--name-only")});
    // An ibus that hangs is killed after three seconds and counts as no daemon.
    if (!p.waitForFinished(3000)) {
        p.kill();
        p.waitForFinished(1000);
        return std::nullopt;
    }
    // A failing ibus, for example one with no daemon to talk to, gives nullopt rather than an
    // empty list.
    if (p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        return std::nullopt;
    QStringList names;
    for (const QString &line : QString::fromUtf8(p.readAllStandardOutput()).split(QLatin1Char('\n')))
        if (!line.trimmed().isEmpty())
            names << line.trimmed();
    return names;
}

} // namespace

Framework RunningFramework()
{
    if (Fcitx5Runs())
        return Framework::Fcitx5;
    // The optional is engaged even when no engines are listed, so IBus counts as running whenever
    // list-engine exits with 0.
    if (IBusInputMethods())
        return Framework::IBus;
    return Framework::None;
}

QStringList InstalledInputMethods()
{
    if (Fcitx5Runs())
        return Fcitx5InputMethods();
    // Empty when neither framework answers.
    return IBusInputMethods().value_or(QStringList());
}

QString CurrentInputMethod()
{
    if (Fcitx5Runs()) {
        QDBusMessage call = QDBusMessage::createMethodCall(texts::Fcitx5Service, texts::Fcitx5Path,
                                                           texts::Fcitx5Controller, texts::Fcitx5Current);
        const QDBusMessage reply = QDBusConnection::sessionBus().call(call, QDBus::Block, 1000);
        if (reply.type() == QDBusMessage::ReplyMessage && !reply.arguments().isEmpty())
            return reply.arguments().first().toString();
        return {};
    }
    const QString ibus = IBusCommand();
    if (ibus.isEmpty())
        return {};
    QProcess p;
    // Without an engine name, ibus engine prints the current engine.
    p.start(ibus, {QStringLiteral("engine")});
    // A time-out or a non-zero exit gives an empty name.
    if (!p.waitForFinished(2000) || p.exitCode() != 0)
        return {};
    return QString::fromUtf8(p.readAllStandardOutput()).trimmed();
}

bool SwitchInputMethod(const QString &name)
{
    // An empty name never switches anything; ApplyInputMethod uses it to mean direct input, which
    // DeactivateInputMethod handles.
    if (name.isEmpty())
        return false;
    if (Fcitx5Runs()) {
        QDBusMessage call = QDBusMessage::createMethodCall(texts::Fcitx5Service, texts::Fcitx5Path,
                                                           texts::Fcitx5Controller, texts::Fcitx5SetCurrent);
        call << name;
        return QDBusConnection::sessionBus().call(call, QDBus::Block, 1000).type() == QDBusMessage::ReplyMessage;
    }
    const QString ibus = IBusCommand();
    if (ibus.isEmpty())
        return false;
    QProcess p;
    p.start(ibus, {QStringLiteral("engine"), name});
    return p.waitForFinished(2000) && p.exitCode() == 0;
}

bool DeactivateInputMethod()
{
    // Only Fcitx5 can be deactivated; with IBus or no framework the result is false.
    if (!Fcitx5Runs())
        return false;
    QDBusMessage state = QDBusMessage::createMethodCall(texts::Fcitx5Service, texts::Fcitx5Path,
                                                        texts::Fcitx5Controller, texts::Fcitx5State);
    const QDBusMessage reply = QDBusConnection::sessionBus().call(state, QDBus::Block, 1000);
    // A State other than 2 means input already goes direct, so nothing is sent. If the State call
    // itself fails, Deactivate is still sent.
    if (reply.type() == QDBusMessage::ReplyMessage && !reply.arguments().isEmpty()
        && reply.arguments().first().toInt() != 2)
        return true; // not composing already
    QDBusMessage call = QDBusMessage::createMethodCall(texts::Fcitx5Service, texts::Fcitx5Path,
                                                      texts::Fcitx5Controller, texts::Fcitx5Deactivate);
    return QDBusConnection::sessionBus().call(call, QDBus::Block, 1000).type() == QDBusMessage::ReplyMessage;
}

namespace {

// Switches the engine when a prepared widget takes the focus: to its named
// engine, or, without a name, to direct (Latin) input. The toolkit's input context reaches the framework on its own
// connection, so the switch is checked again a few times until the
// framework has the newly focused context.
class FocusSwitcher : public QObject
{
public:
    // Created once on first use and never deleted, so the filter outlives every widget it is
    // installed on.
    static FocusSwitcher &instance()
    {
        static FocusSwitcher *s = new FocusSwitcher;
        return *s;
    }

    // Schedules checks at 0, 60, 200 and 500 ms after focus-in. The widget is the timers' context,
    // so pending checks are dropped if it is destroyed. Returning false lets the widget still
    // handle the focus event itself.
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::FocusIn) {
            auto *w = qobject_cast<QWidget *>(watched);
            const QString name = watched->property("ImeEngine").toString();
            if (w && watched->property("ImeEngine").isValid())
                for (int delay : {0, 60, 200, 500})
                    QTimer::singleShot(delay, w, [w, name] { Ensure(w, name); });
        }
        return false;
    }

private:
    // A delayed check does nothing once the widget has lost focus or its engine has changed since
    // it was scheduled. It switches only when the current engine's name differs, ignoring case, so
    // the later checks cost one query each.
    static void Ensure(QWidget *w, const QString &name)
    {
        if (!w->hasFocus() || w->property("ImeEngine").toString() != name)
            return;
        if (name.isEmpty())
            DeactivateInputMethod();
        else if (CurrentInputMethod().compare(name, Qt::CaseInsensitive) != 0)
            SwitchInputMethod(name);
    }
};

} // namespace

void ApplyInputMethod(QWidget *widget, const QString &name)
{
    widget->setProperty("ImeEngine", name);
    // An empty name also turns off Qt's input-method support on the widget, so it gets plain key
    // input.
    widget->setAttribute(Qt::WA_InputMethodEnabled, !name.isEmpty());
    // Removing before installing leaves one filter entry, however often this runs on the same
    // widget.
    widget->removeEventFilter(&FocusSwitcher::instance());
    widget->installEventFilter(&FocusSwitcher::instance());
}

} // namespace ui::ime
