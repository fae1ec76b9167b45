// Scans barcodes through the stocktaking window's own code path, without a
// person: pandian-scan-driver PROGRAM-DIR BARCODE... Exit status: the number
// of scans that showed an error box.
#include "app/PanDlg.h"
#include "platform/core/AppPaths.h"
#include "platform/ui/Application.h"
#include "platform/ui/Dialogs.h"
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
        try {
            win.Edit1KeyPress(QChar(13));
        } catch (const std::exception &e) {
            dialogs.Error(nullptr, QString::fromUtf8(e.what()));
        }
    }
    // Ends the way a crash or a killed program ends: no clean-up at all.
    if (qEnvironmentVariableIsSet("SCAN_DRIVER_KILL"))
        std::raise(SIGKILL);
    return dialogs.errors;
}
