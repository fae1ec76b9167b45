#pragma once
#include <QDialog>

class QLabel;
class QProgressBar;
class QPushButton;
class TTessaron;

// The event progress window: up to three captioned bars and an abort
// button, borderless and on top. A window that is no longer showing is the
// abort signal to whoever drives its bars.
class TfrmEventProgressBar : public QDialog
{
    Q_OBJECT
public:
    explicit TfrmEventProgressBar(QWidget *owner = nullptr, TTessaron *tessaron = nullptr);

    TTessaron *Tessaron; // the component that opened the window

    QLabel *Caption1, *Caption2, *Caption3;
    QProgressBar *ProgressBar1, *ProgressBar2, *ProgressBar3;
    QPushButton *BT_Close;

    QLabel *CaptionOf(int bar) const;          // null outside 1 to 3
    QProgressBar *ProgressBarOf(int bar) const;

protected:
    void showEvent(QShowEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void FormShow();
    void FormMouseDown();
    void FormDblClick();
    void BT_CloseClick();
};
