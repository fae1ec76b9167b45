#pragma once
#include <QObject>
#include <QString>
#include <functional>

class QMenu;
class QProgressDialog;
class TfrmPan;

// The grid's context menu of the stocktaking window (right click or the menu
// key): the count out to a CSV or Excel file, and counts in from a CSV file.
class PanTransfer : public QObject
{
    Q_OBJECT
public:
    explicit PanTransfer(TfrmPan *window);

    // Work of more rows than this shows a progress window with a cancel button.
    static constexpr qint64 ProgressRows = 5000;
    // An import file larger than this (about as many lines) shows it too.
    static constexpr qint64 ProgressBytes = 128 * 1024;

    QMenu *Menu = nullptr;
    // Asks for a file (save: for the export); empty when the user declines.
    // Tests answer it themselves.
    std::function<QString(bool save)> chooseFile;

    void ExportClick();
    void ImportClick();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QString askFile(bool save);
    QProgressDialog *progressWindow(const QString &label);
    void popup(const QPoint &global);

    TfrmPan *m_window;
};
