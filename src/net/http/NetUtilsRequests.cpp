/*
 * Sends each HTTP request through a network manager of its own and disposes of reply and manager
 * together. newNetworkManager records the managers in a shared list, from which endRequests
 * deletes those still alive. A single reply goes through releaseReply, which queues it for
 * deletion in a later turn of the event loop, or deletes it at once when there is no application
 * object.
 */
#include "app/AppWindow.h"
#include "net/NetUtils.h"

#include "app/ApplicationEnd.h"
#include "app/ProxySettings.h"
#include "titledb/WindowState.h"

#include <QCoreApplication>
#include <QNetworkAccessManager>
#include <QNetworkProxy>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QThread>

#include <utility>

namespace vq {

namespace {

// The managers made for requests, while they live.
QList<QPointer<QNetworkAccessManager>> &requestManagers()
{
    static QList<QPointer<QNetworkAccessManager>> managers;
    return managers;
}

} // namespace

void NetUtils::endRequests()
{
    // Their replies go with them.
    repliesToDelete().clear();
    // The shared list is emptied first, so nothing that runs during the deletes can change the
    // list being walked. Managers already gone read as null, and those of another thread are left
    // alone, as a QObject must be deleted in its own thread.
    const QList<QPointer<QNetworkAccessManager>> managers = std::exchange(requestManagers(), {});
    for (const QPointer<QNetworkAccessManager> &manager : managers)
        if (manager && manager->thread() == QThread::currentThread())
            delete manager.data();
}

QNetworkAccessManager *NetUtils::newNetworkManager()
{
    auto *manager = new QNetworkAccessManager;
    QList<QPointer<QNetworkAccessManager>> &managers = requestManagers();
    // Drops the entries of managers deleted since, so the list does not grow with every request.
    managers.removeAll(nullptr);
    managers.append(manager);
    applicationend::add(endRequests);
    manager->setRedirectPolicy(QNetworkRequest::ManualRedirectPolicy);
    QString host;
    quint16 port = 0;
    QString user;
    QString password;
    if (proxySettings(host, port, user, password) && !host.isEmpty())
        manager->setProxy(QNetworkProxy(QNetworkProxy::HttpProxy, host, port, user, password));
    return manager;
}

QNetworkReply *NetUtils::httpGet(const QNetworkRequest &request)
{
    return newNetworkManager()->get(request);
}

QNetworkReply *NetUtils::httpHead(const QNetworkRequest &request)
{
    return newNetworkManager()->head(request);
}

QNetworkReply *NetUtils::httpPost(const QNetworkRequest &request, const QByteArray &body)
{
    return newNetworkManager()->post(request, body);
}

QList<QNetworkReply *> &NetUtils::repliesToDelete()
{
    static QList<QNetworkReply *> list;
    return list;
}

void NetUtils::deleteReplyLater(QNetworkReply *reply)
{
    // A reply listed twice would be deleted twice.
    if (!reply || repliesToDelete().contains(reply))
        return;
    repliesToDelete().append(reply);
    QMetaObject::invokeMethod(this, "deleteLaterNetworkReplySlot", Qt::QueuedConnection);
}

void NetUtils::deleteLaterNetworkReplySlot()
{
    // One pass takes the whole list: with three replies queued before the loop turns, the first
    // call deletes all three and the other two find nothing.
    const QList<QNetworkReply *> listed = repliesToDelete();
    repliesToDelete().clear();
    for (QNetworkReply *reply : listed) {
        // The parent is the manager that made the reply; it must be read before the reply is
        // deleted.
        QObject *manager = reply->parent();
        delete reply;
        delete manager;
    }
}

void NetUtils::deleteReplyNow(QNetworkReply *reply)
{
    if (!reply)
        return;
    // Taken off the list, or a queued slot call would delete it again.
    repliesToDelete().removeAll(reply);
    QObject *manager = reply->parent();
    delete reply;
    delete manager;
}

void NetUtils::releaseReply(QNetworkReply *reply)
{
    if (appwindow::exists()) {
        windowstate::netUtils()->deleteReplyLater(reply);
        return;
    }
    static QPointer<NetUtils> spare;
    // Being a child of the application object, the spare is destroyed with it and the pointer
    // turns null.
    if (!spare && QCoreApplication::instance())
        spare = new NetUtils(QCoreApplication::instance());
    if (spare)
        spare->deleteReplyLater(reply);
    else
        deleteReplyNow(reply);
}

} // namespace vq
