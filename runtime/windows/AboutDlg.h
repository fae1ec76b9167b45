#pragma once
#include <QDialog>
#include <QPoint>

class QLabel;

// The About window: a borderless picture, closed with Esc or a click on the
// hot area at its top right, dragged by its picture with the left button.
class TfrmAbout : public QDialog
{
    Q_OBJECT
public:
    explicit TfrmAbout(QWidget *owner = nullptr);

    QLabel *Image1 = nullptr;
    QWidget *Image2 = nullptr;

    // The product picture, 480 x 320 in 256 colours.
    static QImage Picture();

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void FormKeyPress(QChar key);
    void Image2Click();
    void Image1MouseDown(Qt::MouseButton button, const QPoint &globalPos);

    bool m_dragging = false;
    QPoint m_dragOffset;
};
