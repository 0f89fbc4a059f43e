/*
 * Downloads one reply into data while the dialog is open. showEvent() starts the request, and each
 * notif() then runs slot_netObj() with a count: positive for a chunk to append, 0 for the end,
 * negative for a failure. The member request is non-null while a download runs, and the slots
 * clear it before they accept or reject.
 */
#include "extras/imagebank/PhotodbSearchDialogPHP.h"

#include "ui_PhotodbSearchDialogPHP.h"

#include "app/VarnelSettings.h"
#include "app/Prompts.h"
#include "net/http/NetObj.h"
#include "util/TitleLimits.h"

#include <QNetworkRequest>

namespace vq {

PhotodbSearchDialogPHP::PhotodbSearchDialogPHP(const QUrl &url_, QWidget *parent)
    : QDialog(parent, Qt::FramelessWindowHint), ui(new Ui::PhotodbSearchDialogPHP), url(url_)
{
    ui->setupUi(this);
}

PhotodbSearchDialogPHP::~PhotodbSearchDialogPHP()
{
    abortDownload();
    delete ui;
}

qint64 PhotodbSearchDialogPHP::maxReplyBytes()
{
    bool ok = false;
    const qint64 bytes = settingsStore()->value(QStringLiteral("photodbMaxReplyBytes")).toLongLong(&ok);
    // A missing or non-numeric setting leaves ok false, so it falls back just as 0 or a negative
    // number does.
    return ok && bytes > 0 ? bytes : maxTitleTextBytes;
}

void PhotodbSearchDialogPHP::abortDownload()
{
    delete request;
    request = nullptr;
}

void PhotodbSearchDialogPHP::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Showing the dialog again during a download must not start a second one or clear the data
    // read so far.
    if (request)
        return;
    data.clear();
    QString error;
    request = NetObj::get(error, QNetworkRequest(url));
    if (!request) {
        prompts::critical(this, tr("Chyba stahování dat"), error);
        // Queued, so that the dialog closes only after showEvent() has returned.
        QMetaObject::invokeMethod(this, "reject", Qt::QueuedConnection);
        return;
    }
    // Everything is held in memory: a longer reply is refused as it comes.
    request->setSizeCap(maxReplyBytes());
    connect(request, &NetObj::notif, this, &PhotodbSearchDialogPHP::slot_netObj, Qt::DirectConnection);
}

void PhotodbSearchDialogPHP::slot_netObj(int count)
{
    if (!request)
        return;
    if (count == 0) {
        // This slot runs inside the request's own signal, so deleting the request at once would
        // destroy an object whose code is still on the call stack.
        request->deleteLater();
        request = nullptr;
        accept();
        return;
    }
    if (count > 0) {
        data.append(request->data(), count);
        if (!request->start())
            failWith(request->errorString(tr("Stahování dat skončilo")));
        return;
    }
    if (request->state() == 2)
        failWith(tr("Stahování dat skončilo HTTP-statusem %1.\nPokud je Vaše připojení k internetu v pořádku,\n"
                    "zkuste ještě prověřit nastavení firewallu\na antivirového programu.")
                     .arg(request->httpStatus()));
    else
        failWith(request->errorString(tr("Stahování dat skončilo")));
}

void PhotodbSearchDialogPHP::failWith(const QString &message)
{
    request->deleteLater();
    // Cleared before the message appears, so that a notification arriving meanwhile returns at the
    // top of slot_netObj().
    request = nullptr;
    prompts::critical(this, tr("Chyba stahování dat"), message);
    reject();
}

void PhotodbSearchDialogPHP::on_butCancel_clicked()
{
    abortDownload();
    reject();
}

} // namespace vq

#include "moc_PhotodbSearchDialogPHP.cpp"
