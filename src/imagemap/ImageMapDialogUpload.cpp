/*
 * Runs one picture upload behind a modal-style frameless dialog. Showing it queues
 * slot_afterShowEvent, which creates the request; slot_netObj then receives the outcome and either
 * accepts the dialog or leaves the error on show. The request pointer doubles as the running
 * state, and dropRequest is the one place that gives a request up.
 */
#include "imagemap/ImageMapDialogUpload.h"
#include "ui_ImageMapDialogUpload.h"

#include "imagemap/ImageMapUploadForm.h"
#include "net/http/NetObj.h"

#include <QNetworkRequest>
#include <QPushButton>
#include <QUrl>

namespace vq {

ImageMapDialogUpload::ImageMapDialogUpload(const QByteArray &body_, QWidget *parent, const QByteArray &boundary_)
    : QDialog(parent, Qt::FramelessWindowHint), ui(new Ui::ImageMapDialogUpload), body(body_), boundary(boundary_)
{
    ui->setupUi(this);
    ui->pushButton->hide();
}

ImageMapDialogUpload::~ImageMapDialogUpload()
{
    dropRequest(true);
    delete ui;
}

void ImageMapDialogUpload::dropRequest(bool abortNow)
{
    // Nothing of the request can call back into this dialog afterwards; it
    // is deleted in a later turn, since it may be the one that is
    // signalling now.
    NetObj *running = request;
    // Cleared before anything else, so a call that comes back in meanwhile finds no running
    // request.
    request = nullptr;
    if (!running)
        return;
    disconnect(running, nullptr, this, nullptr);
    if (abortNow)
        running->releaseReply();
    running->deleteLater();
}

void ImageMapDialogUpload::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    deferral = 10;
    QMetaObject::invokeMethod(this, "slot_afterShowEvent", Qt::QueuedConnection);
}

void ImageMapDialogUpload::slot_afterShowEvent()
{
    // The request starts on the tenth queued call, once the dialog has been
    // painted.
    if (deferral-- > 1) {
        QMetaObject::invokeMethod(this, "slot_afterShowEvent", Qt::QueuedConnection);
        return;
    }
    // Showing the dialog again must not start a second request beside a running one.
    if (request)
        return;
    ui->pushButton->show();
    QNetworkRequest post{QUrl(imageMapUploadUrl())};
    // The header must name the same boundary the body was built with, or the server cannot split
    // the parts.
    post.setRawHeader("Content-Type", QByteArrayLiteral("multipart/form-data; boundary=") + boundary);
    post.setRawHeader("Content-Length", QByteArray::number(body.size()));
    QString error;
    request = NetObj::create(error, 1, post, body);
    if (!request) {
        ui->label->setText(error);
        ui->pushButton->setText(tr("OK"));
        return;
    }
    connect(request, &NetObj::notif, this, &ImageMapDialogUpload::slot_netObj);
}

void ImageMapDialogUpload::slot_netObj(int count)
{
    if (!request)
        return;
    NetObj *finished = request;
    // Zero and above count as success and close the dialog; a negative count keeps it open with
    // the reason.
    if (count >= 0) {
        dropRequest(false);
        accept();
        return;
    }
    ui->label->setText(finished->errorString(tr("Nahrávání obrázku na server skočilo")));
    ui->pushButton->setText(tr("OK"));
    dropRequest(false);
}

// Serves both as cancel and as the OK after a failure; the dialog ends rejected in either case.
void ImageMapDialogUpload::on_pushButton_clicked()
{
    dropRequest(true);
    reject();
}

} // namespace vq

#include "moc_ImageMapDialogUpload.cpp"
