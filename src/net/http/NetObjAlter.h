#ifndef VQ_NETOBJALTER_H
#define VQ_NETOBJALTER_H

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QNetworkRequest>
#include <QObject>
#include <QString>

namespace vq {

class NetObj;

// The same resource asked of several addresses (a server and its mirrors)
// in order: the next one is tried only when the current request fails before
// its first chunk or its end, and not when its answer is larger than the size
// cap: the mirrors hold the same file. Towards the owner it behaves like one
// NetObj.
class NetObjAlter : public QObject
{
    Q_OBJECT

public:
    NetObjAlter(int kind, const QList<QNetworkRequest> &alternatives, const QByteArray &body);
    ~NetObjAlter() override;

    static NetObjAlter *create(QString &error, const QList<QNetworkRequest> &alternatives);
    static NetObjAlter *post(QString &error, const QList<QNetworkRequest> &alternatives,
                             const QByteArray &body);
    static NetObjAlter *head(QString &error, const QList<QNetworkRequest> &alternatives);

    // Given to every alternative (NetObj::setSizeCap).
    void setSizeCap(qint64 maxBytes);
    // With true, an answer "not found" is final like a too large one: the
    // mirrors hold the same files, so they are not asked for one the
    // server says it has not.
    void setNotFoundFinal(bool on) { notFoundFinal = on; }
    qint64 bytesReceived() const;
    const char *data() const;
    bool start();
    bool isFailed() const;
    int state() const;
    int httpStatus() const;
    qint64 contentLength() const;
    QDateTime lastModified() const;
    QByteArray contentRange() const;
    QString url() const;
    QString errorString(const QString &head) const;

signals:
    void notif(int n);

public slots:
    void slot_netObj(int n);

private:
    static NetObjAlter *made(QString &error, int kind, const QList<QNetworkRequest> &alternatives,
                             const QByteArray &body);
    void takeNextAlternative();

    int kind = 0;
    QByteArray body;
    qint64 sizeCap = -1;
    bool notFoundFinal = false;
    NetObj *current = nullptr;
    QList<QNetworkRequest> remaining;
};

} // namespace vq

#endif
