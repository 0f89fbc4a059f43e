#include "net/local/NetLocal.h"

#include "net/local/ByteOrder.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QPointer>

#include <cstring>

namespace vq {

namespace {

constexpr quint16 netLocalPort = 22097;
constexpr qint64 netLocalShortSize = 24;
constexpr qint64 netLocalLongSize = 36;
constexpr int netLocalTagSize = 15;
// Every datagram is read whole, whatever it announces, so that one of a
// foreign size is dropped as itself and never read as the start of another.
constexpr int netLocalReadBound = 65535;
constexpr quint32 netLocalNoValue = 0xFFFFFFFFu;
// A member probes its coordinator once it has been silent this long.
constexpr qint64 netLocalSilence = 15000;

const char netLocalTag[] = "Folvex         ";
static_assert(sizeof(netLocalTag) == netLocalTagSize + 1, "the tag is 15 characters");

bool netLocalIsLoopback(const QHostAddress &address)
{
    const QString text = address.toString();
    return text.endsWith(QLatin1String("127.0.0.1")) || text == QLatin1String("::1");
}

bool netLocalIsMember(int state)
{
    return state >= 32 && state <= 35;
}

bool netLocalIsCoordinator(int state)
{
    return state == 64 || state == 66;
}

} // namespace

NetLocal::NetLocal(int group)
    : instanceId(QCoreApplication::applicationPid())
    , group(group)
{
    if (!sendSocket.bind(0, QAbstractSocket::DontShareAddress | QAbstractSocket::ReuseAddressHint)
        && !sendSocket.bind(0, QAbstractSocket::ShareAddress | QAbstractSocket::ReuseAddressHint))
        return; // idle for good: without a socket there is nobody to talk to
    if (sendSocket.localPort() != netLocalPort
        && listenSocket.bind(netLocalPort, QAbstractSocket::ShareAddress | QAbstractSocket::ReuseAddressHint))
        connect(&listenSocket, &QUdpSocket::readyRead, this, &NetLocal::processPendingDatagrams);
    connect(&sendSocket, &QUdpSocket::readyRead, this, &NetLocal::processPendingDatagrams);
    timer.setSingleShot(true);
    connect(&timer, &QTimer::timeout, this, &NetLocal::mainSlot);
    timer.start(0);
}

NetLocal::~NetLocal()
{
    // Nothing may answer or probe from here on: a datagram still pending
    // stays unread, and a send can no longer find a bound socket.
    timer.stop();
    disconnect(&timer, nullptr, this, nullptr);
    disconnect(&sendSocket, nullptr, this, nullptr);
    disconnect(&listenSocket, nullptr, this, nullptr);
    listenSocket.close();
    sendSocket.close();
}

// Signals go last, when the object has done all it does for the event, so
// that a slot which ends the election finds nothing of it still to run.
void NetLocal::report(int previousState, Handling handling)
{
    const QPointer<NetLocal> alive(this);
    if (state != previousState)
        emit stateChanged(state);
    if (alive && handling != Handling::Unchanged)
        emit isHandlingConnectionChanged(handling == Handling::Taken);
}

void NetLocal::send(char kind, qint64 targetId, quint32 value, const QHostAddress &to, quint16 port)
{
    // An unbound socket would bind itself anew on writing; a closed one
    // (the object is going) must stay silent.
    if (sendSocket.state() != QAbstractSocket::BoundState)
        return;
    char datagram[netLocalLongSize];
    std::memcpy(datagram, netLocalTag, netLocalTagSize);
    datagram[netLocalTagSize] = kind;
    writeLE64(datagram + 16, instanceId);
    writeLE64(datagram + 24, targetId);
    writeLE32(datagram + 32, static_cast<int>(value));
    sendSocket.writeDatagram(datagram, netLocalLongSize, to, port);
}

void NetLocal::sendAnnouncement()
{
    if (sendSocket.state() != QAbstractSocket::BoundState)
        return;
    char datagram[netLocalShortSize];
    std::memcpy(datagram, netLocalTag, netLocalTagSize);
    datagram[netLocalTagSize] = 'A';
    writeLE64(datagram + 16, instanceId);
    sendSocket.writeDatagram(datagram, netLocalShortSize, QHostAddress(QHostAddress::Broadcast), netLocalPort);
}

void NetLocal::mainSlot()
{
    const int previous = state;
    Handling handling = Handling::Unchanged;
    switch (state) {
    case 0:
    case 1:
    case 2:
        sendAnnouncement();
        state += 1;
        timer.start(state == 3 ? 10000 : 1000);
        break;
    case 3:
        if (peerKind != 0) {
            state = 16;
        } else {
            state = 64;
            handling = Handling::Taken;
        }
        timer.start(0);
        break;
    case 16:
    case 17:
    case 18:
        send('B', peerId, static_cast<quint32>(group), peerAddress, peerPort);
        state += 1;
        timer.start(state == 19 ? 10000 : 1000);
        break;
    case 19:
        peerKind = 0;
        state = 0;
        timer.start(0);
        break;
    case 32:
    case 33:
    case 34:
        handling = memberTick();
        break;
    case 35:
        peerKind = 0;
        state = 0;
        timer.start(0);
        handling = Handling::Lost;
        break;
    case 64:
        state = 66;
        break;
    default:
        break;
    }
    report(previous, handling);
}

NetLocal::Handling NetLocal::memberTick()
{
    const qint64 now = QDateTime::currentMSecsSinceEpoch();
    if (now < peerTime) {
        // The clock went back behind the coordinator's last answer: nothing
        // can be told of its silence any more, so discovery starts again.
        peerKind = 0;
        state = 0;
        timer.start(0);
        return Handling::Lost;
    }
    // Both times are 64-bit; the difference of two such times fits unsigned.
    const quint64 elapsed = static_cast<quint64>(now) - static_cast<quint64>(peerTime);
    if (elapsed < static_cast<quint64>(netLocalSilence)) {
        timer.start(static_cast<int>(netLocalSilence - static_cast<qint64>(elapsed)));
        return Handling::Unchanged;
    }
    send('C', peerId, static_cast<quint32>(group), peerAddress, peerPort);
    state += 1;
    timer.start(state == 34 ? 1000 : 3000);
    return Handling::Unchanged;
}

void NetLocal::processPendingDatagrams()
{
    auto *socket = qobject_cast<QUdpSocket *>(sender());
    if (!socket)
        return;
    const QPointer<NetLocal> alive(this);
    QByteArray buffer(netLocalReadBound, Qt::Uninitialized);
    while (socket->hasPendingDatagrams()) {
        const qint64 announced = socket->pendingDatagramSize();
        QHostAddress from;
        quint16 port = 0;
        const qint64 got = socket->readDatagram(buffer.data(), buffer.size(), &from, &port);
        if (got < 0)
            break; // the socket's error is cleared; what else is pending comes with the next readyRead
        if (got != announced || (got != netLocalShortSize && got != netLocalLongSize))
            continue;
        if (std::memcmp(buffer.constData(), netLocalTag, netLocalTagSize) != 0)
            continue;
        const int previous = state;
        const Handling handling = handleDatagram(buffer.constData(), got, from, port);
        report(previous, handling);
        if (!alive)
            return;
    }
}

NetLocal::Handling NetLocal::handleDatagram(const char *data, qint64 size, const QHostAddress &from, quint16 port)
{
    const char kind = data[netLocalTagSize];
    const qint64 senderId = readLE64(data + 16);
    if (size == netLocalShortSize) {
        // A copy hears its own announcement too and answers it like any other.
        if (kind == 'A')
            send('S', senderId, netLocalIsCoordinator(state) ? 0 : netLocalNoValue, from, port);
        return Handling::Unchanged;
    }
    if (readLE64(data + 24) != instanceId)
        return Handling::Unchanged;
    const quint32 value = readLE32(data + 32);
    switch (kind) {
    case 'S':
    case 'T':
        handleReply(kind, senderId, value, from, port);
        return Handling::Unchanged;
    case 'B':
    case 'C':
        return handleJoinRequest(kind, senderId, value, from, port);
    case 'D':
    case 'E':
        return handleJoinAnswer(kind, senderId, value, from, port);
    default:
        return Handling::Unchanged;
    }
}

void NetLocal::handleReply(char kind, qint64 senderId, quint32 value, const QHostAddress &from, quint16 port)
{
    if (state < 1 || state > 3)
        return;
    if (value == 0) {
        // The sender is a coordinator: join it at once.
        peerAddress = from;
        peerPort = port;
        peerId = senderId;
        state = 16;
        timer.start(0);
        return;
    }
    const qint64 startTime = value == netLocalNoValue ? 0 : QDateTime::currentMSecsSinceEpoch() - value;
    if (peerKind != 0) {
        // The earliest started copy wins; among equals the one of the
        // higher kind, port, id and address, so that all copies agree.
        if (startTime > peerTime || kind < peerKind || port < peerPort || senderId < peerId)
            return;
        if (!netLocalIsLoopback(peerAddress)
            && (netLocalIsLoopback(from) || from.toString() < peerAddress.toString()))
            return;
    }
    peerKind = kind;
    peerTime = startTime;
    peerAddress = from;
    peerPort = port;
    peerId = senderId;
}

NetLocal::Handling NetLocal::handleJoinRequest(char kind, qint64 senderId, quint32 value, const QHostAddress &from,
                                               quint16 port)
{
    Handling handling = Handling::Unchanged;
    if (!netLocalIsCoordinator(state)) {
        if (kind == 'C') {
            send('E', senderId, value, from, port);
            return Handling::Unchanged;
        }
        // A member that is asked to coordinate has reported its role already.
        if (!netLocalIsMember(state))
            handling = Handling::Taken;
        state = 64;
        timer.start(0);
    }
    send('D', senderId, value, from, port);
    return handling;
}

NetLocal::Handling NetLocal::handleJoinAnswer(char kind, qint64 senderId, quint32 value, const QHostAddress &from,
                                              quint16 port)
{
    const bool wasMember = netLocalIsMember(state);
    const bool joining = state >= 16 && state <= 19;
    if (value != static_cast<quint32>(group) || (!joining && !wasMember))
        return Handling::Unchanged;
    if (from.toString() != peerAddress.toString() || port != peerPort || senderId != peerId)
        return Handling::Unchanged;
    if (kind == 'D') {
        state = 32;
        peerTime = QDateTime::currentMSecsSinceEpoch();
        return wasMember ? Handling::Unchanged : Handling::Taken;
    }
    state = 0;
    peerKind = 0;
    timer.start(0);
    return wasMember ? Handling::Lost : Handling::Unchanged;
}

} // namespace vq

#include "moc_NetLocal.cpp"
