// The end of the program with everything that ends with it in play: the
// shared text page made, a text laid out, the scaling pool busy, a download,
// an online-user fetch, a note fetch and the fetch of a closed news window
// waiting on a server that does not answer. The test runs itself as the
// child that does so ("--end-child HOW PORT") many times, and each child
// must end at once, print nothing once its end has begun, and leave none of
// the program's threads running after its application has gone.

#include "NewTitle.h"
#include "WaitUntil.h"
#include "app/ApplicationEnd.h"
#include "app/PrefStore.h"
#include "app/VarnelSettings.h"
#include "extras/NewsDialog.h"
#include "items/SharedTextPage.h"
#include "mainwindow/MainWindow.h"
#include "net/GetOnlineUsersThread.h"
#include "net/WsClient.h"
#include "net/http/NetObj.h"
#include "titledb/TitleContext.h"
#include "titledb/VarnelFile.h"
#include "util/ImageFunctions.h"
#include "util/ScaleCase.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QNetworkRequest>
#include <QProcess>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>
#include <QtTest>

#include <atomic>
#include <cstdio>
#include <unistd.h>

namespace {

const char childSwitch[] = "--end-child";
// The child ends as the program does (its end routine run once the event
// loop has returned), or by the destruction of its application alone, as a
// test's child does.
const char programEnd[] = "program";
const char applicationEnd[] = "application";
// Written on the error channel as the end begins: nothing may follow it.
const char endMark[] = "the end begins";
const int runsPerWay = 15;

// The names the program's own threads run under (the system keeps 15
// characters): a network manager's connection thread, the web-service
// workers and the threads of a waited call.
bool isProgramThread(const QByteArray &name)
{
    return name == "QNetworkAccessM" || name.startsWith("vq::") || name == "QThreadCreateTh";
}

// The names of this process's threads other than the calling one.
QList<QByteArray> otherThreadNames()
{
    QList<QByteArray> names;
    const QString self = QString::number(qint64(gettid()));
    const QDir tasks(QStringLiteral("/proc/self/task"));
    for (const QString &task : tasks.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        if (task == self)
            continue;
        QFile comm(tasks.filePath(task + QStringLiteral("/comm")));
        if (comm.open(QIODevice::ReadOnly))
            names.append(comm.readAll().trimmed());
    }
    return names;
}

QList<QByteArray> programThreadsLeft()
{
    QList<QByteArray> left;
    for (const QByteArray &name : otherThreadNames())
        if (isProgramThread(name))
            left.append(name);
    return left;
}

// A picture whose scaling is still under way when the child's end begins.
class SlowScale : public vq::ScaleCase
{
public:
    explicit SlowScale(std::atomic<bool> *started)
        : vq::ScaleCase(QImage(64, 48, QImage::Format_RGB32), QSize(32, 24), 1,
                        [started](const QImage &source, const QSize &target, Qt::TransformationMode mode) {
                            *started = true;
                            QThread::msleep(300);
                            return vq::scaleImage(source, target, Qt::IgnoreAspectRatio, mode);
                        })
    {
    }

protected:
    void scaleDone(const QImage &) override {}
};

// What the child has come to, on its error channel (before the end's mark).
void childStep(const char *step)
{
    std::fprintf(stderr, "%s\n", step);
    std::fflush(stderr);
}

// Everything that ends with the application, started; false when a piece
// could not be. Within a third of the parent's deadline, so that a start
// that does not come is told.
bool startEverything(quint16 port)
{
    const QDeadlineTimer deadline(vqtest::waitMs / 3);
    const QString silent = QStringLiteral("http://127.0.0.1:%1").arg(port);
    vq::settingsStore()->setValue(QString::fromLatin1(vq::WsClient::hostSettingKey), silent);
    vq::MainWindow *window = vq::MainWindow::instance();
    window->recreateWsClient();

    childStep("an open title");
    const QString titlePath = vq::titlecontext::documentsDir()
        + QStringLiteral("/konec-%1/kniha.vq").arg(QCoreApplication::applicationPid());
    if (!QDir().mkpath(QFileInfo(titlePath).absolutePath())
        || !vqtest::makeTitleFile(titlePath, QStringLiteral("Kniha"), 800, 600))
        return false;
    vq::titlecontext::setDocFolder(QFileInfo(titlePath).absolutePath(), 0);
    vq::openTitle = new vq::VarnelFile(titlePath);
    if (!vq::openTitle->isOpen())
        return false;

    childStep("the shared text page");
    vq::SharedTextContent text;
    text.html = QStringLiteral("<p>Dobrý den</p>");
    text.width = 200;
    if (vq::SharedTextPage::layOut(text, nullptr).isEmpty())
        return false;
    childStep("a text layout");
    if (vq::VarnelFile::getSrc2(200, QStringLiteral("<p>Dvě slova</p>")).isEmpty())
        return false;

    childStep("a picture scaling");
    std::atomic<bool> scaling{false};
    new SlowScale(&scaling);
    while (!scaling && !deadline.hasExpired())
        QThread::yieldCurrentThread();
    if (!scaling)
        return false;

    childStep("the online-user, note and news fetches");
    vq::GetOnlineUsersThread::startBackground(QStringLiteral("jan"), QStringLiteral("heslo"));
    window->startNoteListThread(true);
    // The news window asks for the news as it opens; it goes, its fetch
    // stays.
    { vq::NewsDialog news(nullptr, QString()); }

    childStep("a download");
    // The request goes out from its manager's connection thread, started by
    // the event loop. A request that fails at once (a manager that does not
    // see the network up yet) makes no thread: it is asked again.
    const QNetworkRequest request(QUrl(silent + QStringLiteral("/obrazek.png")));
    const auto connecting = []() { return otherThreadNames().contains("QNetworkAccessM"); };
    vq::NetObj *download = nullptr;
    while (!deadline.hasExpired()) {
        if (download && download->isFailed()) {
            delete download;
            download = nullptr;
            // The thread of its manager, if it had one, leaves first.
            while (connecting() && !deadline.hasExpired())
                QThread::msleep(10);
        }
        if (!download) {
            QString error;
            download = vq::NetObj::get(error, request);
            if (download && !download->start())
                return false;
        }
        if (download && connecting())
            break;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    return download && !download->isFailed() && connecting();
}

int runEndChild(int argc, char **argv)
{
    {
        QApplication app(argc, argv);
        vq::loadPreferences();
        const QByteArray how(argv[2]);
        if (!startEverything(quint16(QByteArray(argv[3]).toUInt())))
            return 2;
        std::fprintf(stderr, "%s\n", endMark);
        std::fflush(stderr);
        if (how == programEnd)
            vq::applicationend::run();
    }
    // The application has gone: so have the program's threads (a thread
    // that has just ended may take a moment to leave the list).
    const QDeadlineTimer deadline(vqtest::waitMs / 9);
    while (!programThreadsLeft().isEmpty() && !deadline.hasExpired())
        QThread::msleep(10);
    const QList<QByteArray> left = programThreadsLeft();
    std::printf("threads left: %s\n", left.isEmpty() ? "none" : left.join(", ").constData());
    std::fflush(stdout);
    return 0;
}

} // namespace

class TestApplicationEnd : public QObject
{
    Q_OBJECT

private slots:
    void endsBeforeTheApplication_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("the program's end") << QString::fromLatin1(programEnd);
        QTest::newRow("the application's destruction") << QString::fromLatin1(applicationEnd);
    }

    void endsBeforeTheApplication()
    {
        QFETCH(QString, how);
        // Takes every connection and never answers.
        QTcpServer silent;
        QVERIFY(silent.listen(QHostAddress::LocalHost));
        QList<QTcpSocket *> held;
        connect(&silent, &QTcpServer::newConnection, &silent, [&silent, &held]() {
            while (silent.hasPendingConnections())
                held.append(silent.nextPendingConnection());
        });
        for (int run = 1; run <= runsPerWay; ++run) {
            QProcess child;
            child.start(QCoreApplication::applicationFilePath(),
                        {QLatin1String(childSwitch), how, QString::number(silent.serverPort())});
            QVERIFY(child.waitForStarted(vqtest::waitMs));
            const bool ended = vqtest::waitUntil([&child]() { return child.state() == QProcess::NotRunning; });
            const QString out = QString::fromLocal8Bit(child.readAllStandardOutput()).trimmed();
            const QString err = QString::fromLocal8Bit(child.readAllStandardError());
            const QString said = QStringLiteral("run %1: %2 / %3").arg(run).arg(out, err);
            if (!ended)
                child.kill();
            QVERIFY2(ended, qPrintable(QStringLiteral("did not end; ") + said));
            QVERIFY2(child.exitStatus() == QProcess::NormalExit && child.exitCode() == 0,
                     qPrintable(QStringLiteral("exit %1; ").arg(child.exitCode()) + said));
            const int mark = err.indexOf(QLatin1String(endMark));
            QVERIFY2(mark >= 0, qPrintable(said));
            QVERIFY2(err.mid(mark + int(qstrlen(endMark))).trimmed().isEmpty(),
                     qPrintable(QStringLiteral("printed at its end; ") + said));
            QVERIFY2(out == QLatin1String("threads left: none"), qPrintable(said));
            qDeleteAll(held);
            held.clear();
        }
    }
};

int main(int argc, char **argv)
{
    if (argc == 4 && qstrcmp(argv[1], childSwitch) == 0)
        return runEndChild(argc, argv);
    QApplication app(argc, argv);
    TestApplicationEnd test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_applicationend.moc"
