/*
 * Shows the About window modally, owned by the component's window owner.
 */
#include "runtime/windows/AboutDlg.h"
#include "runtime/Tessaron.h"

void TTessaron::Sys_ShowAbout()
{
    TfrmAbout about(qobject_cast<QWidget *>(Sys_WindowOwner));
    about.exec();
}
