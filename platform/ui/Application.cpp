/*
 * Sets up the application object: Chinese Qt base translations at start, and a notify that turns
 * exceptions escaping event delivery into the standard error box.
 */
#include "platform/ui/Application.h"
#include "platform/core/Exception.h"
#include "platform/ui/Dialogs.h"
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace ui {

namespace {
// Debian's qt6-translations-l10n; the system speaks Chinese whatever the
// desktop's locale is.
void installChineseTranslations(QCoreApplication *app)
{
    // The translator is parented to the application, so once loaded it lives as long as the
    // application does.
    auto *qt = new QTranslator(app);
    if (qt->load(QLocale(QLocale::Chinese, QLocale::China), QStringLiteral("qtbase"), QStringLiteral("_"),
                 QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(qt);
    else
        delete qt; // English buttons rather than no program
}
} // namespace

Application::Application(int &argc, char **argv) : QApplication(argc, argv)
{
    installChineseTranslations(this);
}

bool Application::notify(QObject *receiver, QEvent *event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (const Exception &e) {
        ShowError(e.Message);
    } catch (const std::exception &e) {
        ShowError(QString::fromLocal8Bit(e.what()));
    }
    // After the error is shown the event counts as handled. Exceptions of other types are not
    // caught here.
    return true;
}

} // namespace ui
