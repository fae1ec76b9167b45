// The event progress helpers: they drive the event progress window and
// take a window the user has hidden as the signal to abort.
#include "runtime/Tessaron.h"
#include "runtime/windows/EventProgressBarDlg.h"
#include <QCoreApplication>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>

namespace {

// A hidden window is the abort signal: it is released, and no helper
// touches it again.
bool StillShowing(QPointer<TfrmEventProgressBar> &window)
{
    if (!window)
        return false;
    if (!window->isVisible()) {
        delete window.data();
        window.clear();
        return false;
    }
    return true;
}

} // namespace

TfrmEventProgressBar *TTessaron::ShowEventProgress(bool showStopButton, const QString &caption1,
                                                   const QString &caption2, const QString &caption3)
{
    auto *w = new TfrmEventProgressBar(qobject_cast<QWidget *>(Sys_WindowOwner), this);
    // The component owns the window until a helper releases it.
    connect(this, &QObject::destroyed, w, &QObject::deleteLater);
    const QString captions[] = {caption1, caption2, caption3};
    int top = 10;
    int bottom = top;
    for (int i = 1; i <= 3; ++i) {
        QLabel *c = w->CaptionOf(i);
        QProgressBar *b = w->ProgressBarOf(i);
        const bool shown = i == 1 || !captions[i - 1].isEmpty();
        c->setVisible(shown);
        b->setVisible(shown);
        if (!shown)
            continue;
        c->setText(captions[i - 1]);
        c->adjustSize();
        c->move(c->x(), top);
        b->move(b->x(), c->geometry().bottom() + 1 + 5);
        bottom = b->geometry().bottom() + 1;
        top = bottom + 10;
    }
    w->resize(w->width(), bottom + 10);
    w->BT_Close->setVisible(showStopButton);
    w->show();
    QCoreApplication::processEvents();
    return w;
}

void TTessaron::SetEventProgressRange(QPointer<TfrmEventProgressBar> &window, int bar, int maximum)
{
    if (StillShowing(window))
        if (QProgressBar *b = window->ProgressBarOf(bar)) {
            b->setRange(0, maximum);
            b->setValue(0);
        }
    QCoreApplication::processEvents();
}

void TTessaron::StepEventProgress(QPointer<TfrmEventProgressBar> &window, int bar, int amount)
{
    if (StillShowing(window))
        if (QProgressBar *b = window->ProgressBarOf(bar))
            b->setValue(qMin(b->value() + amount, b->maximum()));
    QCoreApplication::processEvents();
}

void TTessaron::CloseEventProgress(QPointer<TfrmEventProgressBar> &window)
{
    if (!window)
        return;
    if (window->isVisible())
        window->close();
    delete window.data();
    window.clear();
}
