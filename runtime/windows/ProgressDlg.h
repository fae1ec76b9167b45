#pragma once
#include <QDialog>

class QFrame;
class QLabel;
class QProgressBar;

// The one-bar progress window the component shows while it works (sending
// an e-mail): borderless, on top, centred on the main window. Its caller
// sets the bar's range and the label's text, steps the bar and repaints the
// window as it goes, and releases it at the end.
class TfrmProgress : public QDialog
{
    Q_OBJECT
public:
    explicit TfrmProgress(QWidget *owner = nullptr);

    QFrame *G = nullptr;
    QLabel *L = nullptr;
    QProgressBar *PB = nullptr;

    // Advances the bar by its step (1), as the toolkit's StepIt.
    void StepIt();

protected:
    void showEvent(QShowEvent *event) override;

private:
    void FormCreate();
    void FormShow();
};
