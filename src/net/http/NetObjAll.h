#ifndef VQ_NETOBJALL_H
#define VQ_NETOBJALL_H

#include <QByteArray>
#include <QNetworkRequest>
#include <QObject>

namespace vq {

class NetObj;

// Collects the whole body of one request in memory. After finished the
// owner reads body and request (state 0: the body is complete) and deletes
// the collector, with deleteLater when it does so from its slot.
class NetObjAll : public QObject
{
    Q_OBJECT

public:
    // Takes ownership of the request.
    explicit NetObjAll(NetObj *request);
    ~NetObjAll() override;

    static NetObjAll *create(QString &error, int kind, const QNetworkRequest &request, const QByteArray &body);
    static NetObjAll *get(QString &error, const QNetworkRequest &request);
    static NetObjAll *post(QString &error, const QNetworkRequest &request, const QByteArray &body);

    // The body may grow to at most maxBytes bytes (NetObj::setSizeCap).
    void setSizeCap(qint64 maxBytes);

    QByteArray body;
    NetObj *request = nullptr;

signals:
    void finished();

public slots:
    void slot_netObj(int n);
};

} // namespace vq

#endif
