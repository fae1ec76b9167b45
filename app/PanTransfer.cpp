/*
 * Puts an export and import menu on the stocktaking window's grid and runs both transfers from it.
 * The constructor routes the right-click request and a key filter on the grid to one popup method.
 * Each click asks for a file, shows a progress window only for large work, and passes a filled
 * input struct to transfer::ExportTable or transfer::ImportCounts, with a progress callback from
 * reporter. A finished import makes the window recount; an Exception ends in an error box.
 */
#include "app/PanTransfer.h"
#include "app/DataGrid.h"
#include "app/PanDlg.h"
#include "app/PanTexts.h"
#include "platform/core/Exception.h"
#include "platform/ui/Dialogs.h"
#include "transfer/CountExport.h"
#include "transfer/CountImport.h"
#include <QApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QProgressDialog>
#include <QTableView>
#include <memory>

using namespace pan_texts;

// Parented to the window, so it is deleted with it; the menu is parented to the window too.
PanTransfer::PanTransfer(TfrmPan *window)
    : QObject(window), m_window(window)
{
    setObjectName(QStringLiteral("PanTransfer"));
    Menu = new QMenu(window);
    Menu->setObjectName(QStringLiteral("GridMenu"));
    connect(Menu->addAction(MenuExport), &QAction::triggered, this, &PanTransfer::ExportClick);
    connect(Menu->addAction(MenuImport), &QAction::triggered, this, &PanTransfer::ImportClick);
    QTableView *grid = window->DBGrid1;
    grid->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(grid, &QWidget::customContextMenuRequested, this,
            [this, grid](const QPoint &pos) { popup(grid->viewport()->mapToGlobal(pos)); });
    // The filter sees key presses on the grid before the grid handles them.
    grid->installEventFilter(this);
}

// The menu key (and Shift+F10) opens the menu at the current row.
bool PanTransfer::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        auto *ke = static_cast<QKeyEvent *>(event);
        if (ke->key() == Qt::Key_Menu || (ke->key() == Qt::Key_F10 && ke->modifiers() == Qt::ShiftModifier)) {
            QTableView *grid = m_window->DBGrid1;
            const QRect cell = grid->visualRect(grid->currentIndex());
            // With no current cell the rectangle is invalid, so the menu opens near the viewport's
            // top left corner.
            const QPoint at = cell.isValid() ? cell.center() : QPoint(4, 4);
            popup(grid->viewport()->mapToGlobal(at));
            // Consuming the key keeps the grid from acting on it as well.
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}

// The desktop may turn the menu key into a context menu request as well.
void PanTransfer::popup(const QPoint &global)
{
    // One key press can arrive both here and as a context menu request; the second popup is
    // skipped while the menu is open.
    if (!Menu->isVisible())
        Menu->popup(global);
}

QString PanTransfer::askFile(bool save)
{
    // A set chooseFile replaces both dialogs entirely.
    if (chooseFile)
        return chooseFile(save);
    if (!save)
        return QFileDialog::getOpenFileName(m_window, MenuImport, QString(), ImportFilter);
    QString filter = CsvFilter;
    // The dialog writes the filter the user picked into filter.
    QString file = QFileDialog::getSaveFileName(m_window, MenuExport, QString(), CsvFilter + QStringLiteral(";;") + XlsxFilter, &filter);
    const QString suffix = QFileInfo(file).suffix().toLower();
    // A suffix is added only when neither csv nor xlsx is given: "count" with the Excel filter
    // becomes "count.xlsx", "a.txt" with the CSV filter becomes "a.txt.csv". An empty name stays
    // empty.
    if (!file.isEmpty() && suffix != QLatin1String("csv") && suffix != QLatin1String("xlsx"))
        file += filter == XlsxFilter ? QStringLiteral(".xlsx") : QStringLiteral(".csv");
    return file;
}

QProgressDialog *PanTransfer::progressWindow(const QString &label)
{
    // The range 0 to 1000 lets reporter show per-mille progress.
    auto *p = new QProgressDialog(label, CancelButton, 0, 1000, m_window);
    p->setObjectName(QStringLiteral("TransferProgress"));
    p->setWindowModality(Qt::WindowModal);
    p->setMinimumDuration(0);
    // With auto reset and close off, reaching the maximum does not hide the window; its owner
    // deletes it.
    p->setAutoReset(false);
    p->setAutoClose(false);
    p->setValue(0);
    return p;
}

namespace {
// Reports to the progress window (when there is one) and lets it paint and
// take the click on its cancel button.
transfer::Progress reporter(QProgressDialog *window)
{
    return [window](qint64 done, qint64 total) {
        if (!window)
            return true;
        // Computed in qint64 before narrowing: 2500 of 10000 gives 250; a zero total gives 0.
        window->setValue(total > 0 ? static_cast<int>(done * 1000 / total) : 0);
        // Lets the window paint and take the cancel click; returning false asks the transfer to
        // stop.
        QApplication::processEvents();
        return !window->wasCanceled();
    };
}
} // namespace

void PanTransfer::ExportClick()
{
    const QString file = askFile(true);
    if (file.isEmpty())
        return;
    try {
        transfer::ExportInput in;
        in.connection = &m_window->ADOConnection1;
        in.table = Table;
        in.file = file;
        std::unique_ptr<QProgressDialog> progress;
        // Only an open query with more than ProgressRows rows gets a window; otherwise reporter
        // receives null and always continues.
        if (m_window->ADOQuery1.Active() && m_window->ADOQuery1.RecordCount() > ProgressRows)
            progress.reset(progressWindow(ExportProgress));
        in.progress = reporter(progress.get());
        const transfer::ExportOutcome o = transfer::ExportTable(in);
        // The window is gone before the message box appears.
        progress.reset();
        if (o.cancelled)
            ui::dialogs().Information(m_window, ExportCancelled);
        else
            ui::dialogs().Information(m_window, ExportDone.arg(o.rows).arg(file));
    } catch (const Exception &e) {
        ui::dialogs().Error(m_window, e.Message);
    }
}

void PanTransfer::ImportClick()
{
    const QString file = askFile(false);
    if (file.isEmpty())
        return;
    // Nothing is read or changed before the user agrees.
    if (!ui::dialogs().Confirm(m_window, AskImport.arg(file)))
        return;
    try {
        transfer::ImportInput in;
        in.connection = &m_window->ADOConnection1;
        in.table = Table;
        in.barcodeColumn = BarcodeField;
        in.countColumn = CountField;
        in.file = file;
        std::unique_ptr<QProgressDialog> progress;
        // The file's size in bytes is compared with ProgressBytes.
        if (QFileInfo(file).size() > ProgressBytes)
            progress.reset(progressWindow(ImportProgress));
        in.progress = reporter(progress.get());
        transfer::ImportOutcome o;
        try {
            o = transfer::ImportCounts(in);
        } catch (...) {
            // Removes the window before the rethrow reaches the outer handler and its error box.
            progress.reset();
            throw;
        }
        progress.reset();
        if (o.cancelled) {
            ui::dialogs().Information(m_window, ImportCancelled);
            // Returning here skips the recount and the final focus call.
            return;
        }
        // The import changed the table other than by a scan, so the running counts and the grid
        // are read afresh.
        m_window->recount();
        ui::dialogs().Information(m_window, ImportDone.arg(o.added).arg(o.raised));
    } catch (const Exception &e) {
        ui::dialogs().Error(m_window, e.Message);
    }
    m_window->Edit1->setFocus();
}
