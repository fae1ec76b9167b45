#include "app/PanDlg.h"
#include "app/PanTexts.h"
#include "app/makedb/StockDatabase.h"
#include "platform/core/AppPaths.h"
#include "platform/ui/Application.h"
#include <QFile>
#include <cstdio>

int main(int argc, char **argv)
{
    ui::Application app(argc, argv);
    // The task-bar text; a display name would be appended to every caption.
    QApplication::setApplicationName(pan_texts::AppTitle);
    // An installed program keeps the count in the user's data folder and
    // lays it out on the first start; beside the program it must exist.
    if (!core::DataBesideProgram()) {
        const QString file = core::DataDir() + QStringLiteral("database/database.mdb");
        const std::string error = MakeStockDatabase(QFile::encodeName(file).toStdString());
        if (!error.empty())
            std::fprintf(stderr, "%s\n", error.c_str());
    }
    TfrmPan frmPan;
    frmPan.show();
    return app.exec();
}
