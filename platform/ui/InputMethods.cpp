#include "platform/ui/InputMethods.h"
#include "platform/ui/ImeTexts.h"
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QProcess>
#include <QStandardPaths>
#include <optional>

namespace ui::ime {

namespace {

bool Fcitx5Runs()
{
    QDBusConnection bus = QDBusConnection::sessionBus();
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
    if (!p.waitForFinished(3000)) {
        p.kill();
        p.waitForFinished(1000);
        return std::nullopt;
    }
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
    if (IBusInputMethods())
        return Framework::IBus;
    return Framework::None;
}

QStringList InstalledInputMethods()
{
    if (Fcitx5Runs())
        return Fcitx5InputMethods();
    return IBusInputMethods().value_or(QStringList());
}

} // namespace ui::ime
