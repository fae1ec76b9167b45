/*
 * Builds the fixed-size, frameless, modeless one-bar progress window: a boxed frame holding a
 * label and a bar. Each show centres it and, through FormShow, lengthens the label by one
 * ideographic space. StepIt moves the bar forward by one and starts it over at its minimum once it
 * passes the maximum.
 */
#include "runtime/windows/ProgressDlg.h"
#include "runtime/windows/ProgressTexts.h"
#include "platform/ui/Windows.h"
#include <QFrame>
#include <QLabel>
#include <QProgressBar>

TfrmProgress::TfrmProgress(QWidget *owner)
    : QDialog(owner, Qt::FramelessWindowHint | Qt::Dialog | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("frmProgress"));
    setWindowTitle(progress_texts::Caption);
    setFixedSize(427, 120);
    setModal(false);
    QFont f(progress_texts::FontFamily);
    f.setPixelSize(13);
    setFont(f);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(215, 215, 215));
    setPalette(pal);
    setAutoFillBackground(true);

    G = new QFrame(this);
    G->setObjectName(QStringLiteral("G"));
    G->setGeometry(10, 8, 407, 103);
    G->setFrameShape(QFrame::Box);
    G->setFrameShadow(QFrame::Plain);
    G->setLineWidth(1);
    QPalette gp = G->palette();
    gp.setColor(QPalette::Window, QColor(192, 192, 192));
    G->setPalette(gp);
    G->setAutoFillBackground(true);

    L = new QLabel(progress_texts::Initial, G);
    L->setObjectName(QStringLiteral("L"));
    L->move(13, 18);
    L->adjustSize();

    PB = new QProgressBar(G);
    PB->setObjectName(QStringLiteral("PB"));
    PB->setGeometry(13, 47, 379, 37);
    // This 0 to 100 range is only the starting value, and the caller may set another.
    PB->setRange(0, 100);
    PB->setValue(0);

    FormCreate();
}

// No input method while the window is up.
void TfrmProgress::FormCreate()
{
    setAttribute(Qt::WA_InputMethodEnabled, false);
}

void TfrmProgress::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    ui::CenterOnMainWindow(this);
    FormShow();
}

void TfrmProgress::FormShow()
{
    // Every show appends one more space, so three shows add three. adjustSize lets the label grow
    // to fit, and repaint draws it at once instead of waiting for the event loop.
    L->setText(L->text() + progress_texts::IdeographicSpace);
    L->adjustSize();
    L->repaint();
}

void TfrmProgress::StepIt()
{
    // At the maximum the next step starts over: with range 0 to 100 and value 100, next is 101 and
    // the bar goes back to 0.
    const int next = PB->value() + 1;
    // The toolkit's bar wraps to its minimum past the maximum.
    PB->setValue(next > PB->maximum() ? PB->minimum() : next);
}
