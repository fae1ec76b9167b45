// tessaron-demo-host [--grab PNG] [FOLDER]
// The demo host on FOLDER/demo.mdb and FOLDER/demo.ini (default: the user's
// data folder), laid out on the first start. --grab saves the window as a
// picture once it is shown, and ends.
#include "DemoDatabase.h"
#include "DemoHostWindow.h"
#include <tessaron/Tessaron.h>
#include <QApplication>
#include <QDate>
#include <QDir>
#include <QMessageBox>
#include <QStandardPaths>
#include <QTimer>
#include <cstdio>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("tessaron-demo-host"));
    QStringList args = QApplication::arguments().mid(1);
    QString grab;
    // --grab is taken only as the first argument and only with a file name after it; a lone
    // "--grab" stays in args and is then rejected below as an option.
    if (args.size() >= 2 && args[0] == QLatin1String("--grab")) {
        grab = args[1];
        args = args.mid(2);
    }
    // At most one folder is accepted, and it may not start with '-', so an unknown option ends
    // with exit code 2 before any file is touched.
    if (args.size() > 1 || (!args.isEmpty() && args[0].startsWith(QLatin1Char('-')))) {
        std::fprintf(stderr, "usage: tessaron-demo-host [--grab PNG] [FOLDER]\n");
        return 2;
    }
    const QString folder = args.isEmpty() ? QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) : args[0];
    const QDir dir(folder);
    try {
        QDir().mkpath(folder);
        const QString database = dir.filePath(QStringLiteral("demo.mdb"));
        const QString ini = dir.filePath(QStringLiteral("demo.ini"));
        demo::PrepareFiles(database, ini);
        {
            // The set-up connection and the settings component live only in this block, so both
            // are destroyed before the window opens its own connection on the same files.
            db::Connection setup(db::JetConnectionString(database));
            setup.Open();
            demo::LayOutDemoTables(setup, QDate::currentDate());
            TTessaron settings;
            settings.setIni_IniFilePath(ini);
            demo::WriteDefaultSettings(settings);
        }
        DemoHostWindow window(database, ini);
        window.show();
        if (!grab.isEmpty()) {
            // Runs once, 300 ms into the event loop; the process exits with 1 when the picture
            // cannot be saved and 0 otherwise, so a grab run always ends by itself.
            QTimer::singleShot(300, &window, [&] {
                if (!window.grab().save(grab)) {
                    std::fprintf(stderr, "cannot save %s\n", qPrintable(grab));
                    QApplication::exit(1);
                } else {
                    QApplication::exit(0);
                }
            });
        }
        return app.exec();
    } catch (const Exception &e) {
        std::fprintf(stderr, "%s\n", e.Message.toLocal8Bit().constData());
        // With --grab no dialog is shown, so a failing grab run still ends without waiting for a
        // click.
        if (grab.isEmpty())
            QMessageBox::critical(nullptr, QStringLiteral("tessaron-demo-host"), e.Message);
        return 1;
    }
}
