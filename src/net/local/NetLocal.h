#ifndef VQ_NETLOCAL_H
#define VQ_NETLOCAL_H

#include <QHostAddress>
#include <QObject>
#include <QTimer>
#include <QUdpSocket>

namespace vq {

// Running copies of the program on one local network find one another over
// UDP port 22097: each copy either takes the coordinating role or registers
// as a member with the copy that has it, and members keep watching their
// coordinator. A copy is known by its process id. The object runs by itself
// from the event loop of the thread that creates it and reports only through
// isHandlingConnectionChanged; it has no stop operation, and destroying it
// sends nothing.
class NetLocal : public QObject
{
    Q_OBJECT

public:
    explicit NetLocal(int group);
    ~NetLocal() override;

signals:
    // True when the copy becomes the coordinator or a member of one, coming
    // from a state in which it was neither; false when a member loses its
    // coordinator.
    void isHandlingConnectionChanged(bool isHandlingConnection);
    // Every change of the state number, for watching the election from
    // outside; nothing in the election depends on it. Both signals come
    // last in the step that caused them: after emitting, the object sends
    // and changes nothing more for that datagram or timer expiry.
    void stateChanged(int state);

public slots:
    void processPendingDatagrams();
    void mainSlot();

private:
    // What a step does to the handling role: nothing, takes it, loses it.
    enum class Handling { Unchanged, Taken, Lost };

    void report(int previousState, Handling handling);
    Handling handleDatagram(const char *data, qint64 size, const QHostAddress &from, quint16 port);
    void handleReply(char kind, qint64 senderId, quint32 value, const QHostAddress &from, quint16 port);
    Handling handleJoinRequest(char kind, qint64 senderId, quint32 value, const QHostAddress &from,
                               quint16 port);
    Handling handleJoinAnswer(char kind, qint64 senderId, quint32 value, const QHostAddress &from,
                              quint16 port);
    Handling memberTick();
    void send(char kind, qint64 targetId, quint32 value, const QHostAddress &to, quint16 port);
    void sendAnnouncement();

    qint64 instanceId = 0;
    int state = 0;
    int group = 0;
    QHostAddress peerAddress;
    quint16 peerPort = 0;
    qint64 peerId = 0;
    qint64 peerTime = 0;
    char peerKind = 0;
    QUdpSocket sendSocket;
    QUdpSocket listenSocket;
    QTimer timer;
};

} // namespace vq

#endif
