/*
 * Shows a byte count on an integer progress bar and alternates its label between size and
 * remaining time. The owner pushes sizes in through setReceived, while the dialog's own timer
 * flips the label mode; both end in updateLabel, which works from the last size received.
 */
#include "titles/ProgressDialogDownload.h"

#include "titles/RemainingTime.h"

#include <QCloseEvent>
#include <QDateTime>
#include <QTimerEvent>

#include <cmath>
#include <limits>

namespace vq {

QString sizeText(qint64 bytes)
{
    // The unit is chosen before rounding, so 1048575 bytes read "1024 KB" and 1048576 read "1 MB".
    if (bytes > 1048575)
        return QString::number(double(bytes) / 1048576.0, 'f', 0) + QStringLiteral(" MB");
    if (bytes > 1023)
        return QString::number(double(bytes) / 1024.0, 'f', 0) + QStringLiteral(" KB");
    return QString::number(bytes) + QStringLiteral(" B");
}

// The bar spans the full int range and scale maps bytes onto it, so totals beyond an int still
// fit: a total of 4294967294 gives scale 0.5.
ProgressDialogDownload::ProgressDialogDownload(qint64 startSize, qint64 totalSize, QWidget *parent,
                                               int labelInterval)
    : QProgressDialog(QString(), tr("Zrušit"), 0, 2147483647, parent),
      startSize(startSize),
      totalSize(totalSize),
      scale(2147483647.0 / double(totalSize)),
      startTime(QDateTime::currentMSecsSinceEpoch()),
      bestEstimate(std::numeric_limits<double>::max())
{
    // The owner deletes the dialog; reaching the maximum must not hide it.
    setAutoReset(false);
    setAutoClose(false);
    timerId = startTimer(labelInterval, Qt::CoarseTimer);
}

void ProgressDialogDownload::setReceived(qint64 bytes)
{
    received = bytes;
    updateLabel();
    setValue(int(std::llround(double(bytes) * scale)));
}

// While no estimate can be given, the time mode falls back to the size.
void ProgressDialogDownload::updateLabel()
{
    if (showTime) {
        const QString text = remainingTimeText(bestEstimate, received, totalSize, startTime, startSize);
        if (!text.isEmpty()) {
            setLabelText(text);
            return;
        }
    }
    setLabelText(sizeText(received));
}

void ProgressDialogDownload::timerEvent(QTimerEvent *event)
{
    // Timers other than the label timer belong to the base class.
    if (event->timerId() != timerId) {
        QProgressDialog::timerEvent(event);
        return;
    }
    showTime = !showTime;
    // Each switch to the time estimates afresh.
    bestEstimate = std::numeric_limits<double>::max();
    updateLabel();
}

void ProgressDialogDownload::closeEvent(QCloseEvent *event)
{
    // Closing the window does not stop the download.
    event->ignore();
    hide();
}

QSize ProgressDialogDownload::sizeHint() const
{
    // A quarter is added to the width: 200 becomes 250.
    const QSize base = QProgressDialog::sizeHint();
    return QSize(base.width() + base.width() / 4, base.height());
}

} // namespace vq

#include "moc_ProgressDialogDownload.cpp"
