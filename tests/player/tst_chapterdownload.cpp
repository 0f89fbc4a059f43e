// The real program on a page with a video whose chapter file, 70 MB of
// text, a loopback server sends at once and as fast as the connection takes
// it, while the program is still laying out the page: its peak resident
// memory stays within 16 MB of the same page's with a small chapter file,
// whether the answer announces its length or not.
#include "LoopbackHttpServer.h"
#include "OpenTitleFixture.h"
#include "WaitUntil.h"

#include "titledb/FileItem.h"
#include "titledb/VarnelFile.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QtTest>

#include <memory>

namespace {

const qint64 chapterFileBytes = qint64(70) * 1000 * 1000;
const qint64 allowedGrowthKb = 16 * 1024;
const int busyShapes = 2000;

// A "VmHWM" or "VmRSS" line of the process's status, in kB; -1 when unread.
qint64 memoryKb(qint64 pid, const char *field)
{
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (!line.startsWith(field))
            continue;
        const QList<QByteArray> parts = line.mid(line.indexOf(':') + 1).simplified().split(' ');
        bool ok = false;
        const qint64 kb = parts.value(0).toLongLong(&ok);
        return ok ? kb : -1;
    }
    return -1;
}

} // namespace

class TestChapterDownload : public QObject, private vqtest::OpenTitleFixture
{
    Q_OBJECT

private:
    vqtest::LoopbackHttpServer server;
    std::unique_ptr<QProcess> program;
    std::unique_ptr<vqtest::TempTitleDir> kept;
    int runs = 0;

    QString streamText() const
    {
        if (server.streams().isEmpty())
            return QStringLiteral("nothing streamed; asked for: %1")
                .arg(QString::fromLatin1(server.requestedPaths().join(' ')));
        const vqtest::LoopbackHttpServer::Stream &stream = server.streams().last();
        return QStringLiteral("%1 bytes sent, complete %2, cut by the program %3, ended %4")
            .arg(stream.sent)
            .arg(stream.complete)
            .arg(stream.cutByPeer)
            .arg(stream.ended);
    }

    void stopProgram()
    {
        if (program && program->state() != QProcess::NotRunning) {
            program->kill();
            program->waitForFinished(vqtest::waitMs);
        }
        program.reset();
        kept.reset();
    }

    // Runs the program on a new title whose page holds a video with a chapter
    // file of that many bytes, answered at once; once the answer is over and
    // the program has settled, its peak resident memory in kB (0 on failure).
    qint64 peakWith(qint64 chapterBytes, bool announced, QString *seen);

private slots:
    void initTestCase() { QVERIFY(server.listen()); }
    void cleanup() { stopProgram(); }

    void peakMemory_data()
    {
        QTest::addColumn<bool>("announced");
        QTest::newRow("length announced") << true;
        QTest::newRow("length untold") << false;
    }

    // The same page with a chapter file of a few lines, then with one of 70
    // MB: the peak differs by less than 16 MB.
    void peakMemory()
    {
        QFETCH(bool, announced);
        QVERIFY2(QFileInfo(QStringLiteral(FOLVEX_PROGRAM)).isExecutable(), FOLVEX_PROGRAM);
        QString seen;
        const qint64 small = peakWith(4096, announced, &seen);
        QVERIFY2(small > 0, qPrintable(seen));
        QVERIFY2(server.streams().last().complete, qPrintable(seen));
        const qint64 large = peakWith(chapterFileBytes, announced, &seen);
        QVERIFY2(large > 0, qPrintable(seen));
        const QString what = QStringLiteral("peak %1 kB with a small chapter file, %2 kB with 70 MB; %3")
                                 .arg(small)
                                 .arg(large)
                                 .arg(seen);
        qInfo("%s", qPrintable(what));
        QVERIFY2(large - small < allowedGrowthKb, qPrintable(what));
        // The program gave the answer up before its end.
        QVERIFY2(server.streams().last().cutByPeer, qPrintable(what));
    }
};

qint64 TestChapterDownload::peakWith(qint64 chapterBytes, bool announced, QString *seen)
{
    stopProgram();
    const QString name = QStringLiteral("/v/film%1").arg(++runs);
    vqtest::LoopbackHttpServer::Reply chapters;
    chapters.streamBytes = chapterBytes;
    chapters.announceLength = announced;
    server.setReply((name + QStringLiteral(".vtt")).toLatin1(), chapters);
    // The video itself is not there: only its chapter file comes.
    const int streamsBefore = server.streams().size();

    *seen = QStringLiteral("the title was not made");
    if (!openNewTitle(QStringLiteral("Kapitoly"), 800, 600))
        return 0;
    vq::FileItem row(0, title->activePageId(), QStringLiteral("video2"), 20, 20, 320, 240,
                     server.url(name + QStringLiteral(".webm")).toString(), 1, QString(), QStringLiteral("Film"),
                     QString(), QString(), 1, false, QString(), 0, false, false, 0, 0, QString(), QString(), 0, 0, 0,
                     0, 0);
    if (title->insertItem(row, title->activePageId()) <= 0)
        return 0;
    // Shapes laid out after the video: the program is busy with the page
    // while the chapter file arrives.
    QList<vq::FileItem> shapes;
    for (int i = 0; i < busyShapes; ++i) {
        vq::FileItem shape;
        shape.type = QStringLiteral("rect");
        shape.left = 400 + i % 40 * 9;
        shape.top = 300 + i / 40 * 5;
        shape.width = 8;
        shape.height = 4;
        shape.layer = 2 + i;
        shape.visible = true;
        shape.brushColor = QStringLiteral("#ff3366cc");
        shape.penColor = shape.brushColor;
        shape.penWidth = 1;
        shapes << shape;
    }
    if (title->insertItemRows(shapes, title->activePageId()).size() != busyShapes)
        return 0;
    title->save();
    const QString titlePath = dir->titlePath();
    kept = std::move(dir);
    closeTitle();

    program.reset(new QProcess);
    program->setProcessChannelMode(QProcess::ForwardedChannels);
    // The sandbox's work folder: "../vq.ini" is the sandbox's own.
    program->setWorkingDirectory(QDir::currentPath());
    program->start(QStringLiteral(FOLVEX_PROGRAM), {QStringLiteral("-d"), titlePath});
    if (!program->waitForStarted(vqtest::waitMs)) {
        *seen = program->errorString();
        return 0;
    }
    const qint64 pid = program->processId();
    const bool ended = vqtest::waitUntil(
        [&] { return server.streams().size() > streamsBefore && server.streams().last().ended; });
    *seen = streamText();
    if (!ended) {
        *seen = vqtest::waitFailure("the end of the chapter file's answer", *seen);
        return 0;
    }
    QString rss;
    if (!vqtest::waitSteady([pid] { return QString::number(memoryKb(pid, "VmRSS") / 1024); }, &rss, 1500)) {
        *seen = QStringLiteral("resident memory still moving, %1 MB last").arg(rss);
        return 0;
    }
    if (program->state() != QProcess::Running) {
        *seen = QStringLiteral("the program ended");
        return 0;
    }
    return memoryKb(pid, "VmHWM");
}

QTEST_MAIN(TestChapterDownload)
#include "tst_chapterdownload.moc"
