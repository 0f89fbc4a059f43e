/*
 * Downloads one file into an open target while a modal progress dialog is shown, trying the given
 * addresses through one NetObjAlter request. The first show event starts the request, whose notif
 * signal then drives everything: each chunk is checked, written and followed by start() for the
 * next. An empty message means "go on" in chunkMessage and "success" in completeMessage; any other
 * text ends in finish(), which shows it and rejects. Cancelling and the application's quit both go
 * through slot_abort. Whichever way it ends, request is null afterwards, and the slots rely on
 * that.
 */
#include "net/ModalDownload.h"

#include "app/Prompts.h"
#include "app/QuitDuringWait.h"
#include "net/http/NetObjAlter.h"
#include "titles/RemainingTime.h"
#include "util/FileCompare.h"
#include "titles/ProgressDialogDownload.h"

#include <QDateTime>
#include <QDir>
#include <QFileDevice>
#include <QFileInfo>
#include <QMessageBox>
#include <QNetworkRequest>
#include <QProgressBar>
#include <QTimerEvent>

#include <cmath>
#include <limits>

namespace vq {

namespace {

// The bar never reaches its maximum by itself: the dialog ends by its result.
const int modalDownloadTopValue = 2147483646;

} // namespace

// The target is not owned: it must stay open for writing and outlive the dialog. A negative
// expectedSize means that the size is not known beforehand.
ModalDownload::ModalDownload(QFileDevice *target_, const QList<QUrl> &urls_, int kind_, qint64 expectedSize_)
    : QProgressDialog(QString(), tr("Zrušit"), 0, 2147483647, prompts::dialogParent())
    , target(target_)
    , urls(urls_)
    , kind(kind_)
    , expectedSize(expectedSize_)
    , lowestEstimate(std::numeric_limits<double>::max())
{
    // No automatic reset or close at the maximum: the dialog ends only by
    // accept() or reject().
    setAutoReset(false);
    setAutoClose(false);
    // QProgressDialog connects canceled() to its own cancel(), which would only reset and hide the
    // dialog. slot_abort takes its place so that the request is dropped and the dialog ends as
    // rejected.
    disconnect(this, SIGNAL(canceled()), this, SLOT(cancel()));
    connect(this, &QProgressDialog::canceled, this, &ModalDownload::slot_abort);
    // The quit ends the download as "Zrušit" does.
    QuitDuringWait::whileShown(this, [this] { slot_abort(); });
}

ModalDownload::~ModalDownload()
{
    // Matters when the dialog is destroyed in mid-download; after finish() or slot_abort() the
    // pointer is null and nothing happens.
    delete request;
}

QSize ModalDownload::sizeHint() const
{
    const QSize hint = QProgressDialog::sizeHint();
    return QSize(hint.width() + hint.width() / 4, hint.height());
}

void ModalDownload::showEvent(QShowEvent *event)
{
    QProgressDialog::showEvent(event);
    // A dialog can be shown more than once, for example after being minimised, but the download
    // must start only once.
    if (started)
        return;
    started = true;
    QList<QNetworkRequest> requests;
    for (const QUrl &url : qAsConst(urls))
        requests.append(QNetworkRequest(url));
    QString error;
    request = target ? NetObjAlter::create(error, requests) : nullptr;
    if (!request) {
        if (!target)
            error = tr("Není zadán cílový soubor.");
        prompts::critical(this, tr("Chyba stahování"), error, QMessageBox::Ok);
        // Queued, because exec() shows the dialog before it enters its event loop: a direct
        // reject() here would find no loop to end.
        QMetaObject::invokeMethod(this, "reject", Qt::QueuedConnection);
        return;
    }
    // -1 means the length has not been asked for yet, -2 that the server gave none; values from 0
    // up are the announced length.
    announcedSize = -1;
    written = 0;
    connect(request, &NetObjAlter::notif, this, &ModalDownload::slot_netObj, Qt::DirectConnection);
    startTime = QDateTime::currentMSecsSinceEpoch();
    timeLabelOn = false;
    timerId = startTimer(2000, Qt::CoarseTimer);
}

void ModalDownload::timerEvent(QTimerEvent *event)
{
    // Once slot_abort has set timerId to 0, no event is taken for the label timer any more.
    if (event->timerId() != timerId || timerId == 0) {
        QProgressDialog::timerEvent(event);
        return;
    }
    // Every two seconds the label changes between the size so far and the remaining time, and the
    // estimate starts afresh.
    timeLabelOn = !timeLabelOn;
    lowestEstimate = std::numeric_limits<double>::max();
    updateLabel();
}

qint64 ModalDownload::totalSize() const
{
    // Can still be negative, when neither the server nor the caller gave a size; callers treat
    // that as unknown.
    return announcedSize >= 0 ? announcedSize : expectedSize;
}

void ModalDownload::slot_netObj(int n)
{
    if (!request)
        return;
    // Negative n reports a failure, positive n the bytes ready in data(), and 0 the end. State 2
    // is the case reported by its HTTP status.
    if (n < 0) {
        if (request->state() == 2)
            finish(tr("Stahování souboru skončilo HTTP-statusem %1.\nPokud je Vaše připojení k internetu v pořádku,\n"
                      "zkuste ještě prověřit nastavení firewallu\na antivirového programu.")
                       .arg(request->httpStatus()));
        else
            finish(request->errorString(tr("Stahování souboru skončilo")));
        return;
    }
    // The end passes through here too, so a download without a single chunk still has its length
    // checked and its target emptied.
    const QString message = chunkMessage(n);
    if (!message.isEmpty()) {
        finish(message);
        return;
    }
    if (n > 0)
        return;
    finish(completeMessage());
}

QString ModalDownload::chunkMessage(int n)
{
    // Done once, at the first good notification. A length that contradicts expectedSize stops the
    // download before the target is emptied.
    if (announcedSize == -1) {
        const qint64 length = request->contentLength();
        if (length < 0) {
            announcedSize = -2;
        } else if (expectedSize >= 0 && expectedSize != length) {
            return tr("Soubor %3 má mít velikost %1 bytů, má však %2 bytů.")
                .arg(expectedSize)
                .arg(length)
                .arg(request->url());
        } else {
            announcedSize = length;
        }
    }
    if (!emptied) {
        // Only now: when every address failed, the target stays as it was.
        emptied = true;
        if (!target->resize(0))
            return tr("Nepodařilo se vyprázdnit cílový soubor %1.").arg(QDir::toNativeSeparators(targetName()));
    }
    if (n == 0)
        return QString();
    // Checked before writing: with 1000 bytes expected and 900 written, a chunk of 200 is refused
    // whole. Without an expected size, a surplus shows only in completeMessage.
    if (expectedSize >= 0 && written + n > expectedSize)
        return tr("Soubor %2 má mít velikost %1 bytů, je však větší.").arg(expectedSize).arg(request->url());
    if (!writeAll(*target, request->data(), n))
        return tr("Chyba při zapisování stahovaných dat do souboru %1").arg(targetName());
    written += n;
    if (!request->start())
        return request->errorString(tr("Stahování souboru skončilo"));
    updateLabel();
    const qint64 total = totalSize();
    int value = modalDownloadTopValue;
    // An unknown total, or one already reached, puts the bar at its top value. Otherwise 500 of
    // 1000 bytes give 1073741824, half the range. Doubles are used because the product would
    // overflow 64 bits from about 4 GiB on, and the cap catches rounding up to the maximum near
    // the end.
    if (total > written) {
        const double scaled = std::round(double(written) * 2147483647.0 / double(total));
        value = scaled >= double(modalDownloadTopValue) ? modalDownloadTopValue : int(scaled);
    }
    // Straight to the bar: the dialog's setValue would run the event loop
    // here, inside the request's signal.
    if (QProgressBar *progress = findChild<QProgressBar *>())
        progress->setValue(value);
    return QString();
}

QString ModalDownload::targetName() const
{
    return target->fileName().isEmpty() ? shownName : target->fileName();
}

QString ModalDownload::completeMessage() const
{
    const qint64 total = totalSize();
    const qint64 size = target->size();
    // With no known total, whatever arrived counts as complete.
    if (total < 0 || size == total)
        return QString();
    // The texts for kinds 1 and 2 need a length announced by the server; otherwise the plain size
    // message below is used.
    if (kind == 1 && announcedSize >= 0)
        return tr("Stažení titulu se nezdařilo. Prosím zkuste akci zopakovat.\nMůžete také zkusit stáhnout titul z adresy\n"
                  "%1\na poté stažený archiv rozbalit v podsložce\n")
                   .arg(request->url())
               + QDir::toNativeSeparators(QFileInfo(targetName()).absoluteDir().canonicalPath());
    if (kind == 2 && announcedSize >= 0)
        return tr("Stažení aktualizace titulu se nezdařilo. Prosím zkuste akci zopakovat.");
    return tr("Soubor %3 má mít velikost %1 bytů, má však %2 bytů.").arg(total).arg(size).arg(request->url());
}

void ModalDownload::finish(const QString &message)
{
    // Called inside the request's own signal.
    request->disconnect(this);
    // Deleting the request at once would destroy it while its signal is still being delivered.
    // Clearing the pointer before the message box runs its event loop makes slot_netObj ignore
    // anything late.
    request->deleteLater();
    request = nullptr;
    if (message.isEmpty()) {
        accept();
        return;
    }
    prompts::critical(this, tr("Chyba stahování"), message, QMessageBox::Ok);
    reject();
}

void ModalDownload::updateLabel()
{
    if (written == 0)
        return;
    const qint64 total = totalSize();
    // An unknown total is negative, so this test fails and the label keeps showing the size.
    if (timeLabelOn && written < total) {
        const QString remaining = remainingTimeText(lowestEstimate, written, total, startTime, 0);
        if (!remaining.isEmpty()) {
            setLabelText(remaining);
            return;
        }
    }
    setLabelText(sizeText(written));
}

void ModalDownload::slot_abort()
{
    // The request goes first, so no further chunk can reach the target once the dialog has been
    // rejected.
    delete request;
    request = nullptr;
    if (timerId) {
        killTimer(timerId);
        timerId = 0;
    }
    reject();
}

} // namespace vq

#include "moc_ModalDownload.cpp"
