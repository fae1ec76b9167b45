#include "app/PanDlg.h"
#include "app/PanTexts.h"
#include "platform/ui/Application.h"

int main(int argc, char **argv)
{
    ui::Application app(argc, argv);
    // The task-bar text; a display name would be appended to every caption.
    QApplication::setApplicationName(pan_texts::AppTitle);
    TfrmPan frmPan;
    frmPan.show();
    return app.exec();
}
