#ifndef VQ_PROGRESSDIALOGDOWNLOAD_H
#define VQ_PROGRESSDIALOGDOWNLOAD_H

#include <QProgressDialog>
#include <QString>
#include <QtGlobal>

namespace vq {

// A byte count as the program shows it: "5 MB", "1 KB", "1023 B".
QString sizeText(qint64 bytes);

// A non-modal progress window of a download that runs in the background. The
// owner reports the size received after every block; the label shows that
// size and, every other label interval, the estimated remaining time.
// Closing the window only hides it; the cancel button's canceled signal is
// what the owner connects to stop the download.
class ProgressDialogDownload : public QProgressDialog
{
    Q_OBJECT

public:
    static const int defaultLabelInterval = 2000;

    // totalSize must be above 0; startSize is what a resumed download
    // already holds.
    ProgressDialogDownload(qint64 startSize, qint64 totalSize, QWidget *parent,
                           int labelInterval = defaultLabelInterval);

    void setReceived(qint64 bytes);
    void updateLabel();
    bool isShowingTime() const { return showTime; }

    QSize sizeHint() const override;

protected:
    void timerEvent(QTimerEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    qint64 startSize;
    qint64 totalSize;
    double scale;
    qint64 startTime;
    qint64 received = 0;
    bool showTime = false;
    double bestEstimate;
    int timerId = 0;
};

} // namespace vq

#endif
