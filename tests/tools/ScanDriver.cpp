// Scans barcodes through the stocktaking window's own code path, without a
// person: pandian-scan-driver PROGRAM-DIR BARCODE... Exit status: the number
// of scans that showed an error box. Each scan the window acknowledged is
// written to standard output, as soon as it shows, as "BARCODE<TAB>COUNT".
#include "app/PanDlg.h"
#include "platform/core/AppPaths.h"
#include "platform/ui/Application.h"
#include "platform/ui/Dialogs.h"
#include <QLabel>
#include <QLineEdit>
#include <csignal>
#include <cstdio>

namespace {
struct CountingDialogs : ui::Dialogs
{
    int errors = 0;
    bool Confirm(QWidget *, const QString &) override { return false; }
    void Information(QWidget *, const QString &) override {}
    void Error(QWidget *, const QString &text) override
    {
        ++errors;
        std::fprintf(stderr, "%s\n", text.toUtf8().constData());
    }
};
} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    ui::Application app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 2)
        return 100;
    CountingDialogs dialogs;
    ui::setDialogs(&dialogs);
    core::SetExecutablePath(args[1] + QStringLiteral("/pandian"));
    TfrmPan win;
    win.show();
    for (const QString &code : args.mid(2)) {
        win.Edit1->setText(code);
        const int errorsBefore = dialogs.errors;
        try {
            win.Edit1KeyPress(QChar(13));
        } catch (const std::exception &e) {
            dialogs.Error(nullptr, QString::fromUtf8(e.what()));
        }
        if (dialogs.errors == errorsBefore) {
            const QString count = win.N->text().mid(win.N->text().lastIndexOf(QChar(0xFF1A)) + 1);
            std::printf("%s\t%s\n", code.toUtf8().constData(), count.toUtf8().constData());
            std::fflush(stdout);
        }
    }
    // Ends the way a crash or a killed program ends: no clean-up at all.
    if (qEnvironmentVariableIsSet("SCAN_DRIVER_KILL"))
        std::raise(SIGKILL);
    return dialogs.errors;
}
