/*
 * Converts a Jet database after the user confirms. convertWithProgress writes the converted file
 * under a building name while a progress window shows the row count. OfferAccessConversion then
 * renames the original to the kept name and the converted file to the original's name, undoing the
 * first rename if the second fails. A no from the user, or any failure, throws an Exception ending
 * with the refusal text.
 */
#include "app/PanConvert.h"
#include "app/PanTexts.h"
#include "platform/core/Exception.h"
#include "platform/db/DbTexts.h"
#include "platform/db/access/AccessConverter.h"
#include "platform/db/jet/JetFile.h"
#include "platform/ui/Dialogs.h"
#include "runtime/windows/ProgressDlg.h"
#include <QCoreApplication>
#include <QFile>
#include <QLabel>
#include <QProgressBar>
#include <climits>

using namespace pan_texts;

namespace {

// The conversion with the progress window; the outcome's error when it failed.
QString convertWithProgress(QWidget *owner, const QString &file, const QString &converted)
{
    TfrmProgress progress(owner);
    progress.L->setText(Converting.arg(file));
    progress.L->adjustSize();
    progress.show();
    progress.repaint();
    db::access::ConvertInput in;
    in.source = file;
    in.output = converted;
    in.progress = [&progress](const db::access::ConvertProgress &p) {
        // The progress bar takes int, so the total is at least 1 and capped at INT_MAX; a table
        // with no rows gives a range of 0 to 1.
        const qint64 total = qMax<qint64>(1, p.rowsTotal);
        progress.PB->setRange(0, int(qMin<qint64>(total, INT_MAX)));
        progress.PB->setValue(int(qMin<qint64>(p.rowsDone, INT_MAX)));
        progress.repaint();
        // Lets the window repaint while deferring the user's keys and clicks until the conversion
        // ends.
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    };
    const db::access::ConvertOutcome o = db::access::ConvertAccessFile(in);
    progress.close();
    return o.ok ? QString() : o.error;
}

} // namespace

void OfferAccessConversion(QWidget *owner, const QString &file)
{
    if (db::jet::InspectFile(file) != db::jet::FileKind::Jet)
        return;
    // Built first, so that every failure below can end with it.
    const QString refusal = db::texts::GenuineJetFile.arg(file);
    const QString kept = file + KeptSuffix;
    if (!ui::dialogs().Confirm(owner, AskConvert.arg(file, kept)))
        throw Exception(refusal);

    const QString converted = db::jet::BuildingName(file);
    // An existing kept file becomes the reason, and no conversion runs; an empty reason means the
    // conversion succeeded.
    QString why = QFile::exists(kept) ? db::texts::FileExists.arg(kept) : convertWithProgress(owner, file, converted);
    if (why.isEmpty()) {
        // The original moves aside untouched (a rename keeps every byte),
        // then the converted file takes its place.
        try {
            db::jet::MoveIntoPlace(file, kept);
            try {
                db::jet::MoveIntoPlace(converted, file);
            } catch (...) {
                // Puts the original back when the converted file cannot take its place, then
                // passes the error to the outer catch.
                db::jet::MoveIntoPlace(kept, file);
                throw;
            }
        } catch (const Exception &e) {
            why = e.Message;
        }
    }
    if (!why.isEmpty()) {
        // Removes the converted file on every failure, including when an existing kept file
        // stopped the conversion before it was made.
        QFile::remove(converted);
        throw Exception(ConvertFailed.arg(why) + QLatin1Char('\n') + refusal);
    }
    ui::dialogs().Information(owner, ConvertDone.arg(kept));
}
