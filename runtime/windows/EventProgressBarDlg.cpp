/*
 * Builds a frameless, stay-on-top, modeless window with three caption and progress-bar pairs and
 * an abort button, and lets callers reach a pair by its number through CaptionOf and
 * ProgressBarOf. Each show centres it on the main window, then FormShow lets the owning TTessaron
 * prepare it and may recolour its background. A press anywhere hands the move to the window
 * system, and a double click hides it. Esc or the button asks for confirmation before closing.
 */
#include "runtime/windows/EventProgressBarDlg.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Windows.h"
#include "runtime/Tessaron.h"
#include "runtime/windows/EventProgressTexts.h"
#include <QKeyEvent>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QStyle>
#include <QWindow>

namespace t = event_progress_texts;

TfrmEventProgressBar::TfrmEventProgressBar(QWidget *owner, TTessaron *tessaron)
    : QDialog(owner, Qt::FramelessWindowHint | Qt::Dialog | Qt::WindowStaysOnTopHint)
    , Tessaron(tessaron)
{
    setObjectName(QStringLiteral("frmEventProgressBar"));
    setWindowTitle(t::Caption);
    resize(455, 170);
    // Modeless, so the caller keeps running while it drives the bars.
    setModal(false);
    QFont f(t::FontFamily);
    f.setPixelSize(13);
    setFont(f);
    QPalette pal = palette();
    pal.setColor(QPalette::WindowText, Qt::black);
    setPalette(pal);
    setAutoFillBackground(true);

    // The parallel arrays build pair i+1 at index i. Captions sit at y 15, 65 and 115, and each
    // bar sits 20 pixels below its caption.
    const QString texts[] = {t::Caption1, t::Caption2, t::Caption3};
    QLabel **captions[] = {&Caption1, &Caption2, &Caption3};
    QProgressBar **bars[] = {&ProgressBar1, &ProgressBar2, &ProgressBar3};
    for (int i = 0; i < 3; ++i) {
        QLabel *c = new QLabel(texts[i], this);
        c->setObjectName(QStringLiteral("Caption%1").arg(i + 1));
        c->move(12, 15 + 50 * i);
        c->adjustSize();
        *captions[i] = c;
        QProgressBar *b = new QProgressBar(this);
        b->setObjectName(QStringLiteral("ProgressBar%1").arg(i + 1));
        b->setGeometry(12, 35 + 50 * i, 431, 18);
        b->setTextVisible(false);
        *bars[i] = b;
    }

    BT_Close = new QPushButton(style()->standardIcon(QStyle::SP_DialogCancelButton), t::Abort, this);
    BT_Close->setObjectName(QStringLiteral("BT_Close"));
    BT_Close->setGeometry(333, 4, 110, 25);
    BT_Close->setIconSize(QSize(16, 16));
    // The tooltip is the button text with the '&' mnemonic marker removed.
    BT_Close->setToolTip(QString(t::Abort).remove(QLatin1Char('&')));
    // Not auto-default, so Enter does not press the abort button.
    BT_Close->setAutoDefault(false);
    connect(BT_Close, &QPushButton::clicked, this, &TfrmEventProgressBar::BT_CloseClick);
}

QLabel *TfrmEventProgressBar::CaptionOf(int bar) const
{
    // Numbers are 1-based; 0, 4 or a negative number gives null.
    return bar == 1 ? Caption1 : bar == 2 ? Caption2 : bar == 3 ? Caption3 : nullptr;
}

QProgressBar *TfrmEventProgressBar::ProgressBarOf(int bar) const
{
    return bar == 1 ? ProgressBar1 : bar == 2 ? ProgressBar2 : bar == 3 ? ProgressBar3 : nullptr;
}

void TfrmEventProgressBar::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    ui::CenterOnMainWindow(this);
    FormShow();
}

// Colours in the toolkit's encoding 0x00BBGGRR; system colours keep the
// window's own.
void TfrmEventProgressBar::FormShow()
{
    // Without a component the window keeps its built-in look.
    if (!Tessaron)
        return;
    // Runs on every show, before the custom colour is read.
    Tessaron->Win_PrepareWindow(this);
    const quint32 c = Tessaron->T_Progress_BackColor;
    // Only a colour with a zero high byte is applied: 0x000080FF gives red 255, green 128, blue 0.
    if (Tessaron->Win_IsShowByCustomParam && (c & 0xFF000000u) == 0) {
        QPalette pal = palette();
        pal.setColor(QPalette::Window, QColor(int(c & 0xFF), int((c >> 8) & 0xFF), int((c >> 16) & 0xFF)));
        setPalette(pal);
    }
}

void TfrmEventProgressBar::mousePressEvent(QMouseEvent *event)
{
    QDialog::mousePressEvent(event);
    FormMouseDown();
}

// Dragged anywhere: the window system moves it.
void TfrmEventProgressBar::FormMouseDown()
{
    // Before the window has a native handle, a press does nothing.
    if (QWindow *w = windowHandle())
        w->startSystemMove();
}

void TfrmEventProgressBar::mouseDoubleClickEvent(QMouseEvent *event)
{
    QDialog::mouseDoubleClickEvent(event);
    FormDblClick();
}

void TfrmEventProgressBar::FormDblClick()
{
    // Hides at once, without the confirmation the abort button asks for.
    hide();
}

// Esc presses the abort button (its cancel button) instead of closing.
void TfrmEventProgressBar::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        // A hidden button still swallows Esc, so QDialog never rejects on a plain Esc.
        if (BT_Close->isVisible())
            BT_Close->click();
        return;
    }
    QDialog::keyPressEvent(event);
}

void TfrmEventProgressBar::BT_CloseClick()
{
    // Declining the confirmation keeps the window open.
    if (ui::dialogs().Confirm(this, t::ConfirmAbort))
        close(); // hidden, not freed
}
