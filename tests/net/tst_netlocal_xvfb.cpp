// The local-network election between running copies, each copy a helper
// process of its own. Every scenario runs in a network namespace made for it
// alone (unshare --net, as root): the test program starts itself again inside
// the namespace, brings up lo and a virtual interface with an address, a
// broadcast address and a default route, and there starts the copies and the
// sockets that listen to them and play peers. Broadcasts reach every socket
// of that namespace and nothing else; without a namespace nothing runs.
// The scenarios run side by side, each in its own namespace, and the test
// collects their results one by one.
#include "RunWithTimeout.h"
#include "WaitUntil.h"

#include "net/local/ByteOrder.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QHostAddress>
#include <QProcess>
#include <QUdpSocket>
#include <QtTest>

#include <cstdio>
#include <limits>
#include <memory>
#include <signal.h>
#include <sys/prctl.h>
#include <unistd.h>

namespace {

const quint16 electionPort = 22097;
const char scenarioVariable[] = "VQ_NETLOCAL_SCENARIO";
const char hostNamespaceVariable[] = "VQ_NETLOCAL_HOST_NET";
const int skipExitCode = 77;
const int testGroup = 5;
// Ids of the peers the test plays: beyond any process id.
const qint64 fakeId = 5000000001LL;
const qint64 otherId = 5000000002LL;
const qint64 probeId = 5000000003LL;
const QByteArray tagPrefix("Folvex         ");

QByteArray littleEndian(quint64 value, int bytes)
{
    QByteArray out;
    for (int i = 0; i < bytes; ++i)
        out.append(static_cast<char>((value >> (8 * i)) & 0xff));
    return out;
}

QByteArray announcement(qint64 sender)
{
    return tagPrefix + 'A' + littleEndian(static_cast<quint64>(sender), 8);
}

QByteArray longDatagram(char kind, qint64 sender, qint64 target, quint32 value)
{
    return tagPrefix + kind + littleEndian(static_cast<quint64>(sender), 8)
           + littleEndian(static_cast<quint64>(target), 8) + littleEndian(value, 4);
}

// A child process that ends with the process that started it: copies,
// scenarios and the program never outlive a run that was cut short.
class BoundProcess : public QProcess
{
protected:
    void setupChildProcess() override { ::prctl(PR_SET_PDEATHSIG, SIGKILL); }
};

struct Received
{
    QByteArray data;
    QHostAddress from;
    quint16 port = 0;

    char kind() const { return data.size() > 15 ? data.at(15) : char(0); }
    qint64 sender() const { return data.size() >= 24 ? vq::readLE64(data.constData() + 16) : -1; }
    qint64 target() const { return data.size() >= 32 ? vq::readLE64(data.constData() + 24) : -1; }
    quint32 value() const { return data.size() >= 36 ? vq::readLE32(data.constData() + 32) : 0; }
    QString text() const
    {
        return QStringLiteral("%1[%2] from %3:%4 sender %5 target %6 value %7")
            .arg(QChar(kind()))
            .arg(data.size())
            .arg(from.toString())
            .arg(port)
            .arg(sender())
            .arg(target())
            .arg(value());
    }
};

// A UDP socket of the test: on the election port it hears every broadcast;
// on a port of its own it plays a peer and hears the replies sent to it.
class Peer
{
public:
    // A peer on that very address and port.
    Peer(const QHostAddress &address, quint16 port)
    {
        bound = socket.bind(address, port);
        QObject::connect(&socket, &QUdpSocket::readyRead, [this]() { read(); });
    }

    explicit Peer(bool onElectionPort)
    {
        bound = onElectionPort
                    ? socket.bind(QHostAddress(QHostAddress::AnyIPv4), electionPort,
                                  QAbstractSocket::ShareAddress | QAbstractSocket::ReuseAddressHint)
                    : socket.bind(QHostAddress(QHostAddress::AnyIPv4), quint16(0));
        QObject::connect(&socket, &QUdpSocket::readyRead, [this]() { read(); });
    }

    void send(const QByteArray &data, const QHostAddress &to, quint16 port)
    {
        socket.writeDatagram(data, to, port);
    }
    void send(const QByteArray &data, const Received &to) { send(data, to.from, to.port); }

    QList<Received> of(char kind, qint64 sender = -1) const
    {
        QList<Received> found;
        for (const Received &r : got)
            if (r.kind() == kind && (sender < 0 || r.sender() == sender))
                found.append(r);
        return found;
    }

    QString seen() const
    {
        QStringList texts;
        for (const Received &r : got)
            texts.append(r.text());
        return texts.isEmpty() ? QStringLiteral("no datagram") : texts.join(QStringLiteral("; "));
    }

    bool bound = false;
    QList<Received> got;
    QUdpSocket socket;

private:
    void read()
    {
        QByteArray buffer(65535, Qt::Uninitialized);
        while (socket.hasPendingDatagrams()) {
            Received r;
            const qint64 size = socket.readDatagram(buffer.data(), buffer.size(), &r.from, &r.port);
            if (size < 0)
                break;
            r.data = buffer.left(static_cast<int>(size));
            got.append(r);
        }
    }
};

struct Line
{
    qint64 ms = 0;
    QString text;
};

// One copy of the election: the helper process with the lines it printed.
class Copy
{
public:
    ~Copy()
    {
        if (process.state() != QProcess::NotRunning) {
            ::kill(static_cast<pid_t>(process.processId()), SIGCONT);
            process.kill();
            process.waitForFinished(vqtest::waitMs);
        }
    }

    // clockFile: where the copy reads the shift of its wall clock from; none
    // leaves its clock alone.
    bool start(QString *problem, const QString &clockFile = QString())
    {
        QObject::connect(&process, &QProcess::readyReadStandardOutput, [this]() { read(); });
        if (!clockFile.isEmpty()) {
            QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
            env.insert(QStringLiteral("LD_PRELOAD"), QStringLiteral(NETLOCAL_CLOCKSHIFT));
            env.insert(QStringLiteral("VQ_CLOCK_SHIFT_FILE"), clockFile);
            process.setProcessEnvironment(env);
        }
        process.start(QStringLiteral(NETLOCAL_HELPER), {QString::number(testGroup)});
        if (!process.waitForStarted(vqtest::waitMs)) {
            *problem = QStringLiteral("the helper did not start: ") + process.errorString();
            return false;
        }
        if (!vqtest::waitUntil([this]() { return pid > 0 || process.state() == QProcess::NotRunning; })
            || pid <= 0) {
            *problem = QStringLiteral("the helper printed no process id: ") + seen()
                       + QString::fromUtf8(process.readAllStandardError());
            return false;
        }
        return true;
    }

    // Reads what the helper has written by now: everything it printed
    // before sending a datagram the test has received is there.
    void drain()
    {
        while (process.waitForReadyRead(0)) {
        }
        read();
    }

    int find(const QString &text, int from = 0) const
    {
        for (int i = qMax(from, 0); i < lines.size(); ++i)
            if (lines.at(i).text == text)
                return i;
        return -1;
    }
    int count(const QString &text) const
    {
        int n = 0;
        for (const Line &line : lines)
            n += line.text == text;
        return n;
    }
    // The state numbers printed from line `from` on, in order.
    QStringList states(int from = 0) const
    {
        QStringList found;
        for (int i = qMax(from, 0); i < lines.size(); ++i)
            if (lines.at(i).text.startsWith(QLatin1String("state ")))
                found.append(lines.at(i).text.mid(6));
        return found;
    }
    int lastIndexOf(const QString &text, int before) const
    {
        for (int i = qMin(before, int(lines.size())) - 1; i >= 0; --i)
            if (lines.at(i).text == text)
                return i;
        return -1;
    }

    QString seen() const
    {
        QStringList texts;
        for (const Line &line : lines)
            texts.append(QString::number(line.ms) + QLatin1Char(' ') + line.text);
        return QStringLiteral("copy %1 printed: ").arg(pid) + texts.join(QStringLiteral(", "));
    }

    // Holds the copy still until it is stopped for sure, so that datagrams
    // sent meanwhile are all waiting when it goes on.
    bool pause()
    {
        if (::kill(static_cast<pid_t>(pid), SIGSTOP) != 0)
            return false;
        return vqtest::waitUntil([this]() {
            QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
            if (!stat.open(QIODevice::ReadOnly))
                return false;
            const QByteArray text = stat.readAll();
            const int close = text.lastIndexOf(')');
            return close > 0 && text.mid(close + 2, 1) == "T";
        });
    }
    bool resume() { return ::kill(static_cast<pid_t>(pid), SIGCONT) == 0; }

    BoundProcess process;
    QList<Line> lines;
    qint64 pid = 0;

private:
    void read()
    {
        pending += process.readAllStandardOutput();
        int end;
        while ((end = pending.indexOf('\n')) >= 0) {
            const QString text = QString::fromUtf8(pending.left(end));
            pending.remove(0, end + 1);
            const int blank = text.indexOf(QLatin1Char(' '));
            Line line;
            line.ms = text.left(blank).toLongLong();
            line.text = text.mid(blank + 1);
            if (line.text.startsWith(QLatin1String("pid ")))
                pid = line.text.mid(4).toLongLong();
            else
                lines.append(line);
        }
    }

    QByteArray pending;
};

QStringList craftedTags()
{
    return {QStringLiteral("c-to-non-coordinator"), QStringLiteral("b-to-member"),
            QStringLiteral("d-other-group"),        QStringLiteral("d-other-id"),
            QStringLiteral("s-in-state-0"),         QStringLiteral("s-in-state-16"),
            QStringLiteral("s-in-state-32")};
}

QStringList candidateTags()
{
    return {QStringLiteral("higher-port-and-id-wins"), QStringLiteral("lower-port-loses"),
            QStringLiteral("lower-id-loses"), QStringLiteral("loopback-sender-loses"),
            QStringLiteral("s-does-not-replace-t")};
}

struct ClockJump
{
    const char *tag;
    qint64 shiftMs;
    bool lost;
};

// Jumps of the wall clock of a member just after its coordinator's D. Those
// beyond 2^31 ms would turn round in 32 bits.
const ClockJump clockJumpCases[] = {
    {"back-an-hour", -3600000LL, true},
    {"back-beyond-32-bits", -(2147483648LL + 20000), true},
    {"ahead-beyond-32-bits", 2147483648LL + 20000, false},
    {"ahead-a-century", 3155760000000LL, false},
};

QStringList scenarioNames()
{
    QStringList names = {QStringLiteral("alone"), QStringLiteral("laterCopiesJoin"),
                         QStringLiteral("memberLosesCoordinator"), QStringLiteral("programSendsNothing")};
    for (const QString &tag : craftedTags())
        names.append(QStringLiteral("crafted:") + tag);
    for (const ClockJump &jump : clockJumpCases)
        names.append(QStringLiteral("clockJumps:") + QLatin1String(jump.tag));
    for (const QString &tag : candidateTags())
        names.append(QStringLiteral("candidates:") + tag);
    return names;
}

} // namespace

// The scenarios themselves, run inside a namespace of their own.
class NetLocalScenarios : public QObject
{
    Q_OBJECT

private slots:
    void probe();
    void alone();
    void laterCopiesJoin();
    void memberLosesCoordinator();
    void crafted_data();
    void crafted();
    void clockJumps_data();
    void clockJumps();
    void candidates_data();
    void candidates();
    void programSendsNothing();

private:
    bool firstAnnouncement(Peer &capture, const Copy &copy, Received *a);
    bool joinFake(Peer &capture, Peer &fake, Copy &copy, Received *a, QString *problem);
};

#define VQ_START_COPY(copy)                                                                         \
    do {                                                                                            \
        QString startProblem;                                                                       \
        QVERIFY2((copy).start(&startProblem), qPrintable(startProblem));                            \
    } while (false)

bool NetLocalScenarios::firstAnnouncement(Peer &capture, const Copy &copy, Received *a)
{
    if (!vqtest::waitUntil([&]() { return !capture.of('A', copy.pid).isEmpty(); }))
        return false;
    *a = capture.of('A', copy.pid).first();
    return true;
}

// The copy finds the fake coordinator played by the test through its S of
// value 0, sends it a B and becomes its member on the D.
bool NetLocalScenarios::joinFake(Peer &capture, Peer &fake, Copy &copy, Received *a, QString *problem)
{
    if (!firstAnnouncement(capture, copy, a)) {
        *problem = QStringLiteral("no A of the copy: ") + capture.seen();
        return false;
    }
    fake.send(longDatagram('S', fakeId, copy.pid, 0), *a);
    if (!vqtest::waitUntil([&]() { return !fake.of('B', copy.pid).isEmpty(); })) {
        *problem = QStringLiteral("no B to the fake coordinator: ") + fake.seen() + QLatin1Char(' ') + copy.seen();
        return false;
    }
    const Received b = fake.of('B', copy.pid).first();
    if (b.target() != fakeId || b.value() != quint32(testGroup) || b.data.size() != 36) {
        *problem = QStringLiteral("a wrong B: ") + b.text();
        return false;
    }
    fake.send(longDatagram('D', fakeId, copy.pid, testGroup), b);
    if (!vqtest::waitUntil([&]() { return copy.find(QStringLiteral("handling true")) >= 0; })) {
        *problem = QStringLiteral("the copy did not join: ") + copy.seen();
        return false;
    }
    return true;
}

void NetLocalScenarios::probe()
{
    Peer capture(true);
    Peer sender(false);
    QVERIFY(capture.bound && sender.bound);
    sender.send(announcement(probeId), QHostAddress(QHostAddress::Broadcast), electionPort);
    VQ_WAIT_VERIFY(!capture.of('A', probeId).isEmpty(), capture.seen());
}

void NetLocalScenarios::alone()
{
    Peer capture(true);
    QVERIFY(capture.bound);
    Copy copy;
    VQ_START_COPY(copy);

    Received a;
    QVERIFY2(firstAnnouncement(capture, copy, &a), qPrintable(capture.seen()));
    QCOMPARE(a.data.size(), 24);
    QCOMPARE(a.data.left(16), QByteArray("Folvex         A"));
    QCOMPARE(a.data.mid(16), littleEndian(static_cast<quint64>(copy.pid), 8));

    VQ_WAIT_VERIFY(copy.find(QStringLiteral("state 66")) >= 0, copy.seen());
    const int handling = copy.find(QStringLiteral("handling true"));
    QVERIFY2(handling >= 0, qPrintable(copy.seen()));
    const qint64 at = copy.lines.at(handling).ms;
    QVERIFY2(at >= 11000 && at <= 14000, qPrintable(copy.seen()));

    // Datagrams of other sizes that would pass for an A or a B if their size
    // were not looked at or they were read cut short, then a true A: all are
    // waiting when the copy reads.
    Peer asker(false);
    QVERIFY(asker.bound);
    QVERIFY(copy.pause());
    const QHostAddress everybody(QHostAddress::Broadcast);
    asker.send(announcement(otherId) + 'x', everybody, electionPort);
    asker.send(longDatagram('B', otherId, copy.pid, testGroup) + 'x', everybody, electionPort);
    asker.send(longDatagram('B', otherId, copy.pid, testGroup) + QByteArray(60000, 'x'), everybody, electionPort);
    asker.send(announcement(probeId), everybody, electionPort);
    QVERIFY(copy.resume());
    VQ_WAIT_VERIFY(!asker.of('S').isEmpty(), asker.seen());
    QCOMPARE(asker.got.size(), 1);
    const Received s = asker.got.first();
    QCOMPARE(s.data.size(), 36);
    QCOMPARE(s.sender(), copy.pid);
    QCOMPARE(s.target(), probeId);
    QCOMPARE(s.value(), quint32(0));

    copy.drain();
    QCOMPARE(copy.count(QStringLiteral("handling true")), 1);
    QCOMPARE(copy.count(QStringLiteral("handling false")), 0);
    QCOMPARE(copy.states().join(QLatin1Char(' ')), QStringLiteral("1 2 3 16 17 64 66"));
}

void NetLocalScenarios::laterCopiesJoin()
{
    QElapsedTimer clock;
    clock.start();
    Copy first;
    VQ_START_COPY(first);
    VQ_WAIT_VERIFY(first.find(QStringLiteral("state 66")) >= 0, first.seen());
    // The second copy comes 20 s after the first, long after it settled.
    QVERIFY(vqtest::waitUntil([&]() { return clock.elapsed() >= 20000; }));

    Copy second;
    VQ_START_COPY(second);
    VQ_WAIT_VERIFY(second.find(QStringLiteral("handling true")) >= 0, second.seen());
    // The coordinator's S of value 0 came before the second A, and the
    // true came with the coordinator's D.
    QCOMPARE(second.states().mid(0, 4).join(QLatin1Char(' ')), QStringLiteral("1 16 17 32"));
    QVERIFY2(second.find(QStringLiteral("handling true")) > second.find(QStringLiteral("state 32")),
             qPrintable(second.seen()));

    Copy third;
    VQ_START_COPY(third);
    VQ_WAIT_VERIFY(third.find(QStringLiteral("handling true")) >= 0, third.seen());
    QCOMPARE(third.states().mid(0, 4).join(QLatin1Char(' ')), QStringLiteral("1 16 17 32"));

    first.drain();
    second.drain();
    QCOMPARE(first.count(QStringLiteral("handling true")), 1);
    QCOMPARE(first.states().join(QLatin1Char(' ')), QStringLiteral("1 2 3 16 17 64 66"));
    QCOMPARE(second.count(QStringLiteral("handling true")), 1);
    QCOMPARE(second.count(QStringLiteral("handling false")), 0);
}

void NetLocalScenarios::memberLosesCoordinator()
{
    Peer capture(true);
    QVERIFY(capture.bound);
    Copy coordinator;
    VQ_START_COPY(coordinator);
    VQ_WAIT_VERIFY(coordinator.find(QStringLiteral("handling true")) >= 0, coordinator.seen());
    Copy member;
    VQ_START_COPY(member);
    VQ_WAIT_VERIFY(member.find(QStringLiteral("handling true")) >= 0, member.seen());
    QVERIFY2(member.find(QStringLiteral("state 32")) >= 0, qPrintable(member.seen()));

    const int announcementsBefore = capture.of('A', member.pid).size();
    coordinator.process.kill();
    QVERIFY(coordinator.process.waitForFinished(vqtest::waitMs));

    VQ_WAIT_VERIFY(member.find(QStringLiteral("handling false")) >= 0, member.seen());
    const int lost = member.find(QStringLiteral("handling false"));
    const int lastAnswer = member.lastIndexOf(QStringLiteral("state 32"), lost);
    QVERIFY2(lastAnswer >= 0, qPrintable(member.seen()));
    const qint64 silence = member.lines.at(lost).ms - member.lines.at(lastAnswer).ms;
    QVERIFY2(silence >= 18000 && silence <= 26000, qPrintable(member.seen()));
    QCOMPARE(member.states(lastAnswer + 1).mid(0, 4).join(QLatin1Char(' ')), QStringLiteral("33 34 35 0"));
    // Discovery starts again.
    VQ_WAIT_VERIFY(capture.of('A', member.pid).size() > announcementsBefore, capture.seen());
}

void NetLocalScenarios::crafted_data()
{
    QTest::addColumn<QString>("tag");
    for (const QString &tag : craftedTags())
        QTest::newRow(qPrintable(tag)) << tag;
}

void NetLocalScenarios::crafted()
{
    QFETCH(QString, tag);
    Peer capture(true);
    Peer fake(false);
    Peer other(false);
    QVERIFY(capture.bound && fake.bound && other.bound);
    Copy copy;
    VQ_START_COPY(copy);
    Received a;
    QString problem;

    if (tag == QLatin1String("c-to-non-coordinator")) {
        QVERIFY2(joinFake(capture, fake, copy, &a, &problem), qPrintable(problem));
        other.send(longDatagram('C', otherId, copy.pid, 7), a);
        VQ_WAIT_VERIFY(!other.of('E').isEmpty(), other.seen());
        const Received e = other.of('E').first();
        QCOMPARE(e.sender(), copy.pid);
        QCOMPARE(e.target(), otherId);
        QCOMPARE(e.value(), quint32(7));
        // The member's own probe, 15 s after the D, is answered with an E by
        // the copy it took for its coordinator.
        VQ_WAIT_VERIFY(!fake.of('C', copy.pid).isEmpty(), fake.seen());
        const Received c = fake.of('C', copy.pid).first();
        QCOMPARE(c.target(), fakeId);
        QCOMPARE(c.value(), quint32(testGroup));
        fake.send(longDatagram('E', fakeId, copy.pid, testGroup), c);
        VQ_WAIT_VERIFY(copy.find(QStringLiteral("handling false")) >= 0, copy.seen());
        const int lost = copy.find(QStringLiteral("handling false"));
        QCOMPARE(copy.lines.at(lost - 1).text, QStringLiteral("state 0"));
    } else if (tag == QLatin1String("b-to-member")) {
        QVERIFY2(joinFake(capture, fake, copy, &a, &problem), qPrintable(problem));
        other.send(longDatagram('B', otherId, copy.pid, 9), a);
        VQ_WAIT_VERIFY(!other.of('D').isEmpty(), other.seen());
        const Received d = other.of('D').first();
        QCOMPARE(d.sender(), copy.pid);
        QCOMPARE(d.target(), otherId);
        QCOMPARE(d.value(), quint32(9));
        VQ_WAIT_VERIFY(copy.find(QStringLiteral("state 66")) >= 0, copy.seen());
        copy.drain();
        QCOMPARE(copy.count(QStringLiteral("handling true")), 1);
        QVERIFY2(copy.states().join(QLatin1Char(' ')).endsWith(QLatin1String("32 64 66")), qPrintable(copy.seen()));
    } else if (tag.startsWith(QLatin1String("d-other-"))) {
        QVERIFY2(firstAnnouncement(capture, copy, &a), qPrintable(capture.seen()));
        fake.send(longDatagram('S', fakeId, copy.pid, 0), a);
        VQ_WAIT_VERIFY(!fake.of('B', copy.pid).isEmpty(), fake.seen() + copy.seen());
        if (tag == QLatin1String("d-other-group"))
            fake.send(longDatagram('D', fakeId, copy.pid, testGroup + 1), a);
        else
            fake.send(longDatagram('D', fakeId + 1, copy.pid, testGroup), a);
        // The copy answers an A after it has read the D.
        fake.send(announcement(fakeId), a);
        VQ_WAIT_VERIFY(!fake.of('S', copy.pid).isEmpty(), fake.seen());
        copy.drain();
        QVERIFY2(copy.find(QStringLiteral("state 32")) < 0, qPrintable(copy.seen()));
        QCOMPARE(copy.count(QStringLiteral("handling true")), 0);
        // The right D is taken.
        fake.send(longDatagram('D', fakeId, copy.pid, testGroup), a);
        VQ_WAIT_VERIFY(copy.find(QStringLiteral("handling true")) >= 0, copy.seen());
        QVERIFY2(copy.find(QStringLiteral("state 32")) >= 0, qPrintable(copy.seen()));
    } else if (tag == QLatin1String("s-in-state-0")) {
        QVERIFY2(joinFake(capture, fake, copy, &a, &problem), qPrintable(problem));
        const int joined = copy.find(QStringLiteral("handling true"));
        // The E sends the copy back to state 0; the S waits behind it.
        QVERIFY(copy.pause());
        fake.send(longDatagram('E', fakeId, copy.pid, testGroup), a);
        fake.send(longDatagram('S', fakeId, copy.pid, 0), a);
        QVERIFY(copy.resume());
        VQ_WAIT_VERIFY(copy.states(joined).size() >= 2, copy.seen());
        QCOMPARE(copy.states(joined).mid(0, 2).join(QLatin1Char(' ')), QStringLiteral("0 1"));
        QVERIFY2(copy.find(QStringLiteral("handling false"), joined) >= 0, qPrintable(copy.seen()));
    } else if (tag == QLatin1String("s-in-state-16")) {
        QVERIFY2(firstAnnouncement(capture, copy, &a), qPrintable(capture.seen()));
        // The fake coordinator's S takes the copy to state 16, where the
        // other S finds it.
        QVERIFY(copy.pause());
        fake.send(longDatagram('S', fakeId, copy.pid, 0), a);
        other.send(longDatagram('S', otherId, copy.pid, 0), a);
        QVERIFY(copy.resume());
        VQ_WAIT_VERIFY(!fake.of('B', copy.pid).isEmpty(), fake.seen() + copy.seen());
        // Whatever the copy sent the other peer before answering its two
        // A's lies before the answers.
        other.send(announcement(otherId), a);
        VQ_WAIT_VERIFY(other.of('S', copy.pid).size() >= 1, other.seen());
        other.send(announcement(otherId), a);
        VQ_WAIT_VERIFY(other.of('S', copy.pid).size() >= 2, other.seen());
        QVERIFY2(other.of('B').isEmpty(), qPrintable(other.seen()));
        copy.drain();
        QVERIFY2(copy.find(QStringLiteral("state 16")) >= 0, qPrintable(copy.seen()));
    } else if (tag == QLatin1String("s-in-state-32")) {
        QVERIFY2(joinFake(capture, fake, copy, &a, &problem), qPrintable(problem));
        other.send(longDatagram('S', otherId, copy.pid, 0), a);
        other.send(announcement(otherId), a);
        VQ_WAIT_VERIFY(other.of('S', copy.pid).size() >= 1, other.seen());
        other.send(announcement(otherId), a);
        VQ_WAIT_VERIFY(other.of('S', copy.pid).size() >= 2, other.seen());
        QVERIFY2(other.of('B').isEmpty(), qPrintable(other.seen()));
        copy.drain();
        QCOMPARE(copy.states().last(), QStringLiteral("32"));
        QCOMPARE(copy.count(QStringLiteral("handling true")), 1);
    } else {
        QFAIL(qPrintable(QStringLiteral("no such case: ") + tag));
    }
}

void NetLocalScenarios::clockJumps_data()
{
    QTest::addColumn<qint64>("shiftMs");
    QTest::addColumn<bool>("lost");
    for (const ClockJump &jump : clockJumpCases)
        QTest::newRow(jump.tag) << jump.shiftMs << jump.lost;
}

void NetLocalScenarios::clockJumps()
{
    QFETCH(qint64, shiftMs);
    QFETCH(bool, lost);
    const QString clockFile = QDir::currentPath() + QStringLiteral("/clock-shift");
    const auto setShift = [&clockFile](qint64 ms) {
        QFile file(clockFile);
        return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(QByteArray::number(ms)) > 0;
    };
    QVERIFY(setShift(0));
    Peer capture(true);
    Peer fake(false);
    QVERIFY(capture.bound && fake.bound);
    Copy copy;
    QString problem;
    QVERIFY2(copy.start(&problem, clockFile), qPrintable(problem));
    Received a;
    QVERIFY2(joinFake(capture, fake, copy, &a, &problem), qPrintable(problem));
    const int joined = copy.find(QStringLiteral("handling true"));
    QVERIFY(setShift(shiftMs));
    if (lost) {
        // The coordinator's last answer now lies ahead: the member starts
        // over at its next look at the clock.
        VQ_WAIT_VERIFY(copy.find(QStringLiteral("handling false"), joined) >= 0, copy.seen());
        QCOMPARE(copy.states(joined).first(), QStringLiteral("0"));
        QVERIFY2(fake.of('C').isEmpty(), qPrintable(fake.seen()));
    } else {
        // The coordinator has been silent for ages: the member probes it.
        VQ_WAIT_VERIFY(!fake.of('C', copy.pid).isEmpty(), fake.seen() + QLatin1Char(' ') + copy.seen());
        const Received c = fake.of('C', copy.pid).first();
        QCOMPARE(c.target(), fakeId);
        QCOMPARE(c.value(), quint32(testGroup));
        copy.drain();
        QCOMPARE(copy.states(joined).first(), QStringLiteral("33"));
        QCOMPARE(copy.count(QStringLiteral("handling false")), 0);
    }
}

void NetLocalScenarios::candidates_data()
{
    QTest::addColumn<QString>("tag");
    for (const QString &tag : candidateTags())
        QTest::newRow(qPrintable(tag)) << tag;
}

// A discovering copy has recorded itself from the S it gave its own first A
// (its address here, its own port and id). Replies of value 0xFFFFFFFF from
// peers the test plays then compete with it; ten seconds after its third A
// the copy sends its B to the candidate that stayed.
void NetLocalScenarios::candidates()
{
    QFETCH(QString, tag);
    Peer capture(true);
    QVERIFY(capture.bound);
    Copy copy;
    VQ_START_COPY(copy);
    VQ_WAIT_VERIFY(capture.of('A', copy.pid).size() >= 2, capture.seen());
    const Received a = capture.of('A', copy.pid).first();
    const QHostAddress any(QHostAddress::AnyIPv4);
    const QHostAddress loopback(QHostAddress::LocalHost);
    std::unique_ptr<Peer> chosen;
    std::unique_ptr<Peer> passed;
    QVERIFY(copy.pause());
    if (tag == QLatin1String("higher-port-and-id-wins")) {
        chosen.reset(new Peer(any, 65000));
        QVERIFY(chosen->bound);
        chosen->send(longDatagram('S', fakeId, copy.pid, 0xFFFFFFFFu), a);
    } else if (tag == QLatin1String("lower-port-loses")) {
        passed.reset(new Peer(any, 1000));
        QVERIFY(passed->bound);
        passed->send(longDatagram('S', fakeId, copy.pid, 0xFFFFFFFFu), a);
    } else if (tag == QLatin1String("lower-id-loses")) {
        passed.reset(new Peer(any, 65000));
        QVERIFY(passed->bound);
        passed->send(longDatagram('S', 1, copy.pid, 0xFFFFFFFFu), a);
    } else if (tag == QLatin1String("loopback-sender-loses")) {
        passed.reset(new Peer(loopback, 65000));
        QVERIFY(passed->bound);
        passed->send(longDatagram('S', fakeId, copy.pid, 0xFFFFFFFFu), loopback, a.port);
    } else if (tag == QLatin1String("s-does-not-replace-t")) {
        chosen.reset(new Peer(any, 65000));
        passed.reset(new Peer(any, 65001));
        QVERIFY(chosen->bound && passed->bound);
        chosen->send(longDatagram('T', fakeId, copy.pid, 0xFFFFFFFFu), a);
        passed->send(longDatagram('S', otherId, copy.pid, 0xFFFFFFFFu), a);
    } else {
        QFAIL(qPrintable(QStringLiteral("no such case: ") + tag));
    }
    QVERIFY(copy.resume());
    if (chosen) {
        VQ_WAIT_VERIFY(!chosen->of('B', copy.pid).isEmpty(), chosen->seen() + QLatin1Char(' ') + copy.seen());
        QCOMPARE(chosen->of('B', copy.pid).first().target(), fakeId);
    } else {
        // The copy keeps itself, sends itself the B and takes the role.
        VQ_WAIT_VERIFY(copy.find(QStringLiteral("handling true")) >= 0, copy.seen());
        QCOMPARE(copy.states().mid(0, 6).join(QLatin1Char(' ')), QStringLiteral("1 2 3 16 17 64"));
    }
    if (passed)
        QVERIFY2(passed->of('B').isEmpty(), qPrintable(passed->seen()));
}

void NetLocalScenarios::programSendsNothing()
{
    Peer capture(true);
    Peer sender(false);
    QVERIFY(capture.bound && sender.bound);
    // The capture hears broadcasts here.
    sender.send(announcement(probeId), QHostAddress(QHostAddress::Broadcast), electionPort);
    VQ_WAIT_VERIFY(!capture.of('A', probeId).isEmpty(), capture.seen());
    capture.got.clear();

    const QString title = QDir::currentPath() + QStringLiteral("/documents/Demo/demo.vq");
    QVERIFY(QDir().mkpath(QFileInfo(title).path()));
    QString problem;
    QCOMPARE(vqtest::runWithTimeout(QStringLiteral(FOLVEX_DEMO_TOOL), {title}, vqtest::waitMs, nullptr, nullptr,
                                    &problem),
             0);
    BoundProcess program;
    program.setProcessChannelMode(QProcess::MergedChannels);
    program.start(QStringLiteral(FOLVEX_PROGRAM), {QStringLiteral("-d"), title});
    QVERIFY2(program.waitForStarted(vqtest::waitMs), qPrintable(program.errorString()));
    QElapsedTimer clock;
    clock.start();
    vqtest::waitUntil([&]() { return program.state() == QProcess::NotRunning; }, 15000);
    const bool stillRunning = program.state() == QProcess::Running;
    const QString output = QString::fromUtf8(program.readAll()).right(2000);
    if (stillRunning) {
        program.kill();
        program.waitForFinished(vqtest::waitMs);
    }
    QVERIFY2(stillRunning, qPrintable(QStringLiteral("the program ended early: ") + output));
    QVERIFY(clock.elapsed() >= 15000);
    QVERIFY2(capture.got.isEmpty(), qPrintable(capture.seen()));
}

// Starts the scenarios, each in its namespace, and reads their results.
class TestNetLocal : public QObject
{
    Q_OBJECT

private slots:
    void byteOrder_data();
    void byteOrder();
    void initTestCase();
    void alone();
    void laterCopiesJoin();
    void memberLosesCoordinator();
    void crafted_data();
    void crafted();
    void clockJumps_data();
    void clockJumps();
    void candidates_data();
    void candidates();
    void programSendsNothing();
    void cleanupTestCase();

private:
    QProcess *startInNamespace(const QString &scenario);
    void collect(const QString &scenario);

    QString cannotRun;
    QHash<QString, QProcess *> runs;
};

void TestNetLocal::byteOrder_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<qint64>("value");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<qint64>("read");
    QTest::newRow("32 bit -2") << 32 << qint64(-2) << QByteArray::fromHex("feffffff") << qint64(4294967294LL);
    QTest::newRow("32 bit 0x12345678") << 32 << qint64(0x12345678) << QByteArray::fromHex("78563412")
                                      << qint64(0x12345678);
    QTest::newRow("64 bit 0x0102030405060708") << 64 << qint64(0x0102030405060708LL)
                                              << QByteArray::fromHex("0807060504030201")
                                              << qint64(0x0102030405060708LL);
    QTest::newRow("64 bit eight ff") << 64 << qint64(-1) << QByteArray::fromHex("ffffffffffffffff") << qint64(-1);
    QTest::newRow("64 bit high bit") << 64 << qint64(std::numeric_limits<qint64>::min())
                                     << QByteArray::fromHex("0000000000000080")
                                     << qint64(std::numeric_limits<qint64>::min());
}

void TestNetLocal::byteOrder()
{
    QFETCH(int, width);
    QFETCH(qint64, value);
    QFETCH(QByteArray, bytes);
    QFETCH(qint64, read);
    // Written into the middle of a buffer, the bytes beside stay.
    QByteArray buffer(12, '\x5a');
    if (width == 32) {
        vq::writeLE32(buffer.data() + 2, static_cast<int>(value));
        QCOMPARE(qint64(vq::readLE32(bytes.constData())), read);
    } else {
        vq::writeLE64(buffer.data() + 2, value);
        QCOMPARE(vq::readLE64(bytes.constData()), read);
    }
    QCOMPARE(buffer.mid(2, width / 8), bytes);
    QCOMPARE(buffer.left(2), QByteArray(2, '\x5a'));
    QCOMPARE(buffer.mid(2 + width / 8), QByteArray(10 - width / 8, '\x5a'));
}

QProcess *TestNetLocal::startInNamespace(const QString &scenario)
{
    auto *run = new BoundProcess;
    run->setParent(this);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QString::fromLatin1(scenarioVariable), scenario);
    env.insert(QString::fromLatin1(hostNamespaceVariable),
               QFile::symLinkTarget(QStringLiteral("/proc/self/ns/net")));
    run->setProcessEnvironment(env);
    run->setProcessChannelMode(QProcess::MergedChannels);
    // Each scenario gets a working folder of its own.
    const QString folder = QDir::currentPath() + QStringLiteral("/") + QString(scenario).replace(QLatin1Char(':'), QLatin1Char('-'));
    QDir().mkpath(folder);
    run->setWorkingDirectory(folder);
    run->start(QStringLiteral("unshare"),
               {QStringLiteral("--net"), QStringLiteral("--"), QCoreApplication::applicationFilePath()});
    return run;
}

void TestNetLocal::initTestCase()
{
    if (::geteuid() != 0) {
        cannotRun = QStringLiteral("making a network namespace needs root");
        return;
    }
    std::unique_ptr<QProcess> probe(startInNamespace(QStringLiteral("probe")));
    probe->setParent(nullptr);
    if (!probe->waitForStarted(vqtest::waitMs) || !probe->waitForFinished(vqtest::waitMs)
        || probe->exitStatus() != QProcess::NormalExit || probe->exitCode() != 0) {
        probe->kill();
        probe->waitForFinished(vqtest::waitMs);
        cannotRun = QStringLiteral("no network namespace with broadcasts could be made: ")
                    + probe->errorString() + QLatin1Char(' ')
                    + QString::fromUtf8(probe->readAll()).trimmed().right(1500);
        return;
    }
    for (const QString &scenario : scenarioNames())
        runs.insert(scenario, startInNamespace(scenario));
}

void TestNetLocal::collect(const QString &scenario)
{
    if (!cannotRun.isEmpty())
        QSKIP(qPrintable(cannotRun));
    QProcess *run = runs.value(scenario);
    QVERIFY(run);
    // The longest scenario waits about 40 s for the election; each of its
    // waits has the deadline of its own.
    const bool ended = vqtest::waitUntil([run]() { return run->state() == QProcess::NotRunning; }, 4 * vqtest::waitMs);
    if (!ended) {
        run->kill();
        run->waitForFinished(vqtest::waitMs);
    }
    const QString output = QString::fromUtf8(run->readAll());
    if (ended && run->exitStatus() == QProcess::NormalExit && run->exitCode() == skipExitCode)
        QSKIP(qPrintable(output.trimmed().right(1500)));
    QVERIFY2(ended, qPrintable(QStringLiteral("the scenario did not end: ") + output));
    QVERIFY2(run->exitStatus() == QProcess::NormalExit && run->exitCode() == 0, qPrintable(output));
}

void TestNetLocal::alone()
{
    collect(QStringLiteral("alone"));
}

void TestNetLocal::laterCopiesJoin()
{
    collect(QStringLiteral("laterCopiesJoin"));
}

void TestNetLocal::memberLosesCoordinator()
{
    collect(QStringLiteral("memberLosesCoordinator"));
}

void TestNetLocal::crafted_data()
{
    QTest::addColumn<QString>("tag");
    for (const QString &tag : craftedTags())
        QTest::newRow(qPrintable(tag)) << tag;
}

void TestNetLocal::crafted()
{
    QFETCH(QString, tag);
    collect(QStringLiteral("crafted:") + tag);
}

void TestNetLocal::clockJumps_data()
{
    QTest::addColumn<QString>("tag");
    for (const ClockJump &jump : clockJumpCases)
        QTest::newRow(jump.tag) << QString::fromLatin1(jump.tag);
}

void TestNetLocal::clockJumps()
{
    QFETCH(QString, tag);
    collect(QStringLiteral("clockJumps:") + tag);
}

void TestNetLocal::candidates_data()
{
    QTest::addColumn<QString>("tag");
    for (const QString &tag : candidateTags())
        QTest::newRow(qPrintable(tag)) << tag;
}

void TestNetLocal::candidates()
{
    QFETCH(QString, tag);
    collect(QStringLiteral("candidates:") + tag);
}

void TestNetLocal::programSendsNothing()
{
    collect(QStringLiteral("programSendsNothing"));
}

void TestNetLocal::cleanupTestCase()
{
    for (QProcess *run : runs) {
        if (run->state() != QProcess::NotRunning) {
            run->kill();
            run->waitForFinished(vqtest::waitMs);
        }
    }
}

namespace {

// Inside the new namespace: lo, and one virtual interface with an address,
// a broadcast address and the default route, so that a broadcast to
// 255.255.255.255 has a way out and comes back to every socket here.
QString setUpNamespaceNetwork()
{
    const QString host = qEnvironmentVariable(hostNamespaceVariable);
    if (host.isEmpty() || QFile::symLinkTarget(QStringLiteral("/proc/self/ns/net")) == host)
        return QStringLiteral("not inside a network namespace of its own");
    QString problem;
    const auto ip = [&problem](const QStringList &args) {
        QString err;
        return vqtest::runWithTimeout(QStringLiteral("ip"), args, vqtest::waitMs, nullptr, &err, &problem) == 0
               || (problem += QLatin1Char(' ') + err, false);
    };
    if (!ip({QStringLiteral("link"), QStringLiteral("set"), QStringLiteral("lo"), QStringLiteral("up")}))
        return QStringLiteral("lo cannot be brought up: ") + problem;
    // Kernels without the dummy driver still have bridges; a bridge without
    // ports leads nowhere either.
    if (!ip({QStringLiteral("link"), QStringLiteral("add"), QStringLiteral("d0"), QStringLiteral("type"),
             QStringLiteral("dummy")})
        && !ip({QStringLiteral("link"), QStringLiteral("add"), QStringLiteral("d0"), QStringLiteral("type"),
                QStringLiteral("bridge")}))
        return QStringLiteral("no virtual interface can be made: ") + problem;
    if (!ip({QStringLiteral("addr"), QStringLiteral("add"), QStringLiteral("10.207.0.1/24"), QStringLiteral("broadcast"),
             QStringLiteral("10.207.0.255"), QStringLiteral("dev"), QStringLiteral("d0")})
        || !ip({QStringLiteral("link"), QStringLiteral("set"), QStringLiteral("d0"), QStringLiteral("up")})
        || !ip({QStringLiteral("route"), QStringLiteral("add"), QStringLiteral("default"), QStringLiteral("dev"),
                QStringLiteral("d0")}))
        return QStringLiteral("the interface cannot be set up: ") + problem;
    return QString();
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QString scenario = qEnvironmentVariable(scenarioVariable);
    if (scenario.isEmpty()) {
        TestNetLocal test;
        return QTest::qExec(&test, argc, argv);
    }
    const QString problem = setUpNamespaceNetwork();
    if (!problem.isEmpty()) {
        std::printf("%s\n", qPrintable(problem));
        return skipExitCode;
    }
    NetLocalScenarios scenarios;
    return QTest::qExec(&scenarios, {QCoreApplication::applicationFilePath(), scenario});
}

#include "tst_netlocal_xvfb.moc"
