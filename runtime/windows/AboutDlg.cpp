/*
 * Builds a fixed 480 x 320 frameless About dialog whose whole face is a painted picture, with a
 * transparent widget laid over the button drawn on it. The dialog filters the mouse events of both
 * child widgets. A left-button release inside the hot area closes it. A left press on the picture
 * starts a window-system move or, failing that, a manual drag that later moves and releases read
 * from m_dragging and m_dragOffset. Esc closes it through keyPressEvent and FormKeyPress, and each
 * show centres it on the main window.
 */
#include "runtime/windows/AboutDlg.h"
#include "runtime/windows/AboutTexts.h"
#include "platform/ui/Windows.h"
#include <QKeyEvent>
#include <QLabel>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QWindow>

namespace {
// One rectangle serves both as the spot where Picture draws the button and as the geometry of
// Image2, so the drawn button and the clickable area coincide.
const QRect HotArea(367, 16, 94, 34);
}

TfrmAbout::TfrmAbout(QWidget *owner)
    : QDialog(owner, Qt::FramelessWindowHint | Qt::Dialog)
{
    setObjectName(QStringLiteral("frmAbout"));
    setWindowTitle(about_texts::Caption);
    setFixedSize(480, 320);
    setAttribute(Qt::WA_DeleteOnClose, false); // released by whoever created it
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(192, 192, 192));
    setPalette(pal);
    setAutoFillBackground(true);

    Image1 = new QLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setGeometry(0, 0, 480, 320);
    Image1->setPixmap(QPixmap::fromImage(Picture()));
    Image1->setToolTip(about_texts::Hint);
    // Image1's mouse events reach eventFilter, and its presses begin the drags.
    Image1->installEventFilter(this);

    Image2 = new QWidget(this);
    Image2->setObjectName(QStringLiteral("Image2"));
    Image2->setGeometry(HotArea);
    Image2->setCursor(Qt::PointingHandCursor);
    // Image2 paints nothing, so the button painted into Image1's picture shows through it.
    Image2->setAttribute(Qt::WA_TranslucentBackground);
    // Image2 is created after Image1, so it lies above the picture in the hot area and takes the
    // clicks there.
    Image2->installEventFilter(this);
}

QImage TfrmAbout::Picture()
{
    QImage img(480, 320, QImage::Format_RGB32);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient bg(0, 0, 0, 320);
    bg.setColorAt(0, QColor(22, 64, 120));
    bg.setColorAt(1, QColor(8, 28, 58));
    p.fillRect(img.rect(), bg);
    // Barcode strokes along the bottom.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255, 60));
    int x = 24;
    // Stroke widths run 1 to 3 pixels and gaps 2 to 5: i=0 draws width 1 at 24 and moves to 27,
    // i=1 draws width 2 at 27 and moves to 34, i=2 draws width 3 at 34 and moves to 41. The last
    // stroke starts before 456 and may reach a little past it.
    for (int i = 0; x < 456; ++i) {
        const int w = 1 + (i * 7 % 5) / 2;
        p.drawRect(x, 240, w, 56);
        x += w + 2 + (i * 3 % 4);
    }
    p.setPen(QColor(255, 255, 255));
    QFont f(QStringLiteral("Noto Sans CJK SC"));
    f.setPixelSize(40);
    f.setBold(true);
    p.setFont(f);
    p.drawText(QRect(0, 84, 480, 56), Qt::AlignCenter, about_texts::Title);
    f.setPixelSize(20);
    f.setBold(false);
    p.setFont(f);
    p.setPen(QColor(200, 220, 255));
    p.drawText(QRect(0, 146, 480, 30), Qt::AlignCenter, about_texts::Line);
    p.drawText(QRect(24, 16, 300, 34), Qt::AlignVCenter | Qt::AlignLeft, about_texts::Product);
    // The hot area looks like a button.
    p.setPen(QColor(255, 255, 255, 160));
    p.setBrush(QColor(255, 255, 255, 40));
    // The half-pixel inset keeps the one-pixel antialiased outline inside HotArea.
    p.drawRoundedRect(QRectF(HotArea).adjusted(0.5, 0.5, -0.5, -0.5), 6, 6);
    f.setPixelSize(16);
    p.setFont(f);
    p.setPen(Qt::white);
    p.drawText(HotArea, Qt::AlignCenter, about_texts::Close);
    p.end();
    // Threshold conversion to 8-bit indexed gives the 256-colour picture without dithering the
    // gradient.
    return img.convertToFormat(QImage::Format_Indexed8, Qt::ThresholdDither);
}

void TfrmAbout::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Runs after the base show, so the dialog is centred each time it appears.
    ui::CenterOnMainWindow(this);
}

void TfrmAbout::keyPressEvent(QKeyEvent *event)
{
    // Keys that carry text, Esc included where it yields one, go only to FormKeyPress. An Esc
    // without text is dropped, so QDialog's own Esc rejection never runs.
    if (!event->text().isEmpty())
        FormKeyPress(event->text().at(0));
    else if (event->key() != Qt::Key_Escape)
        QDialog::keyPressEvent(event);
}

void TfrmAbout::FormKeyPress(QChar key)
{
    // Code 27 is the escape character. close() also ends exec() in Sys_ShowAbout.
    if (key.unicode() == 27)
        close();
}

void TfrmAbout::Image2Click()
{
    close();
}

bool TfrmAbout::eventFilter(QObject *watched, QEvent *event)
{
    // The release must fall inside Image2, so a press that slides off the button does not close.
    // Returning true stops the event here, before the drag branch below.
    if (watched == Image2 && event->type() == QEvent::MouseButtonRelease) {
        auto *me = static_cast<QMouseEvent *>(event);
        if (me->button() == Qt::LeftButton && Image2->rect().contains(me->position().toPoint())) {
            Image2Click();
            return true;
        }
    }
    const QEvent::Type type = event->type();
    const bool mouse = type == QEvent::MouseButtonPress || type == QEvent::MouseMove
                       || type == QEvent::MouseButtonRelease;
    // Only a mouse event may be read as one (the images get paint, polish ... too).
    if (mouse && (watched == Image1 || watched == Image2)) {
        auto *me = static_cast<QMouseEvent *>(event);
        switch (type) {
        case QEvent::MouseButtonPress:
            // Only presses on the picture start a drag, never presses on the hot area.
            if (watched == Image1)
                Image1MouseDown(me->button(), me->globalPosition().toPoint());
            break;
        case QEvent::MouseMove:
            if (m_dragging && (me->buttons() & Qt::LeftButton))
                move(me->globalPosition().toPoint() - m_dragOffset);
            break;
        case QEvent::MouseButtonRelease:
            m_dragging = false;
            break;
        default:
            break;
        }
    }
    return QDialog::eventFilter(watched, event);
}

// Left button only: the window moves as if its title bar had been taken. The
// window manager does it where it can; elsewhere the window follows the mouse.
void TfrmAbout::Image1MouseDown(Qt::MouseButton button, const QPoint &globalPos)
{
    if (button != Qt::LeftButton)
        return;
    // When the window manager takes the move, m_dragging stays false and mouse moves are ignored.
    if (windowHandle() && windowHandle()->startSystemMove())
        return;
    m_dragging = true;
    m_dragOffset = globalPos - pos();
}
