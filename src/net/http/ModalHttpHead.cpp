/*
 * Starts a HEAD request in the constructor and closes the dialog from onHeadReply, which keeps the
 * announced length. After a cancel the request is still held, and the destructor deletes it.
 */
#include "net/http/ModalHttpHead.h"
#include "ui_ModalHttpHead.h"

#include "app/Prompts.h"
#include "net/http/NetObjAlter.h"

#include <QNetworkRequest>

namespace vq {

ModalHttpHead::ModalHttpHead(const QList<QUrl> &urls)
    : QDialog(prompts::dialogParent())
    , form(new Ui::ModalHttpHead)
{
    form->setupUi(this);
    QList<QNetworkRequest> requests;
    for (const QUrl &url : urls)
        requests.append(QNetworkRequest(url));
    QString error;
    request = NetObjAlter::head(error, requests);
    // Without a request no reply will come. The accept is queued because exec has not started yet
    // and there is no loop to end.
    if (request)
        connect(request, &NetObjAlter::notif, this, &ModalHttpHead::onHeadReply);
    else
        QMetaObject::invokeMethod(this, "accept", Qt::QueuedConnection);
    connect(form->butCancel, &QPushButton::clicked, this, &QDialog::reject);
}

ModalHttpHead::~ModalHttpHead()
{
    delete request;
    delete form;
}

void ModalHttpHead::onHeadReply(int n)
{
    if (!request)
        return;
    if (n >= 0)
        foundSize = request->contentLength();
    // Called inside the request's own signal.
    request->disconnect(this);
    request->deleteLater();
    // Cleared so that the destructor does not delete it again.
    request = nullptr;
    accept();
}

} // namespace vq

#include "moc_ModalHttpHead.cpp"
