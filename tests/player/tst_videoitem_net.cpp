// Network videos of a video item on two loopback servers that stand for the
// documents server and its mirror, after a web page has played a video in the
// same process: with a slow last buffer speed the low-quality copy is asked
// for first, and the item goes on to the normal copy and plays it.
#include "LoopbackHttpServer.h"
#include "OpenTitleFixture.h"
#include "TestMedia.h"
#include "WaitUntil.h"

#include "app/VarnelSettings.h"
#include "items/VideoItem2QtAV.h"
#include "mainwindow/MainWindow.h"
#include "scene/VarnelScene.h"
#include "titledb/FileItem.h"
#include "titledb/VarnelFile.h"

#include <QApplication>
#include <QFile>
#include <QGraphicsView>
#include <QTemporaryDir>
#include <QWebView>
#include <QtTest>

using QtAV::AVPlayer;
using vq::VideoItem2QtAV;

namespace {

QString playerText(AVPlayer *player)
{
    return QStringLiteral("state %1, status %2, position %3 of %4, file %5")
        .arg(int(player->state()))
        .arg(int(player->mediaStatus()))
        .arg(player->position())
        .arg(player->duration())
        .arg(player->file());
}

QString pathsText(const vqtest::LoopbackHttpServer &server)
{
    QStringList paths;
    for (const QByteArray &path : server.requestedPaths())
        paths << QString::fromLatin1(path);
    return paths.join(QLatin1Char(' '));
}

// Looks through the server's whole history by exact path, so a request made by the web page or an
// earlier row counts too. Checks on one row cut the history with mid() instead.
bool asked(const vqtest::LoopbackHttpServer &server, const QByteArray &path)
{
    return server.requestedPaths().contains(path);
}

} // namespace

class TestVideoItemNet : public QObject, private vqtest::OpenTitleFixture
{
    Q_OBJECT

private:
    vqtest::LoopbackHttpServer primary;
    vqtest::LoopbackHttpServer mirror;
    // Has no parent and stays alive over every row, so cleanupTestCase() deletes it; if
    // initTestCase() stops early, it is still null and the delete does nothing.
    QWebView *page = nullptr;

private slots:
    void initTestCase()
    {
        // This directory goes when the function returns. The film is read into the reply before
        // that, so the servers answer from memory and need no file.
        QTemporaryDir media;
        QVERIFY(media.isValid());
        QString problem;
        const QString webm = media.filePath(QStringLiteral("a.webm"));
        QVERIFY2(vqtest::makeMovingTestWebm(webm, &problem, 3), qPrintable(problem));
        QFile file(webm);
        QVERIFY(file.open(QIODevice::ReadOnly));
        vqtest::LoopbackHttpServer::Reply video;
        video.body = file.readAll();
        video.headers.insert("Content-Type", "video/webm");
        video.headers.insert("Accept-Ranges", "bytes");
        QVERIFY(primary.listen() && mirror.listen());
        // Both servers get the same three replies, and none is set for low_a.webm. A slow row can
        // therefore load only after the item has moved on from the low-quality copy.
        for (vqtest::LoopbackHttpServer *server : {&primary, &mirror}) {
            server->setReply("/documents/t1/video/a.webm", video);
            // Two cues, which lowQualityFirst() expects to find as two chapters.
            server->setReply("/documents/t1/video/a.vtt",
                             QByteArray("WEBVTT\n\n00:00.500 --> 00:01.000\nJedna\n\n00:01.500 --> 00:03.000\nDvě\n"));
            server->setReply("/page.webm", video);
        }
        vq::settingsStore()->setValue(QStringLiteral("documentsServer"), primary.url(QString()).toString());
        vq::settingsStore()->setValue(QStringLiteral("documentsMirror"), mirror.url(QString()).toString());

        // A web page plays a video first: WebKit's own web source is then
        // registered in the process.
        page = new QWebView;
        page->resize(400, 300);
        page->setHtml(QStringLiteral("<html><body><video src=\"%1\" autoplay></video></body></html>")
                          .arg(primary.url(QStringLiteral("/page.webm")).toString()),
                      primary.url(QStringLiteral("/")));
        page->show();
        // The page loads asynchronously, so showing it is not enough. Waiting for its request
        // makes sure the web source has been used before the first item is made.
        VQ_WAIT_VERIFY(asked(primary, "/page.webm"), pathsText(primary));

        QVERIFY(openNewTitle(QStringLiteral("t1"), 800, 600));
        showPage(QSize(800, 600));
    }

    void cleanupTestCase()
    {
        delete page;
        closeTitle();
    }

    void lowQualityFirst_data()
    {
        QTest::addColumn<double>("speed");
        QTest::addColumn<bool>("lowFirst");
        // The two rows sit on either side of the limit: 127999.9 still asks for the low copy
        // first, 128000 itself no longer does.
        QTest::newRow("slow") << 127999.9 << true;
        QTest::newRow("128000") << 128000.0 << false;
    }

    void lowQualityFirst()
    {
        QFETCH(double, speed);
        QFETCH(bool, lowFirst);
        // The servers live through all rows and keep counting. These sizes mark where this row
        // begins, so that mid() drops the requests of the page and of earlier rows.
        const int before = primary.requests().size();
        const int mirrorBefore = mirror.requests().size();
        // Has to be set before the item is constructed, because the source list is checked right
        // after construction.
        vq::MainWindow::instance()->lastBufferSpeed = speed;
        // The row names the mirror on purpose: the source the item settles on is expected at the
        // primary server.
        const QString src = mirror.url(QStringLiteral("/documents/t1/video/a.webm")).toString();
        const vq::FileItem row(961, title->activePageId(), QStringLiteral("video2"), 0, 0, 320, 240, src, 1,
                               QString(), QStringLiteral("Síť"), QString(), QString(), 1, false, QString(), 0, false,
                               false, 0, 0, QString(), QString(), 0, 0, 0, 0, 0);
        // A failed check returns from the function at once; the scoped pointer then still deletes
        // the item, which also takes it out of the scene.
        QScopedPointer<VideoItem2QtAV> item(new VideoItem2QtAV(view, row, -1));
        scene->addItem(item.data());
        QCOMPARE(item->trace(), QStringLiteral("U"));
        QCOMPARE(item->sourceList().size(), lowFirst ? 4 : 2);
        AVPlayer *player = item->avPlayer();
        // The list starts with four or two candidates and is down to one when the choice is made.
        // Only then does source() give the address to compare.
        VQ_WAIT_VERIFY(player->isLoaded() && item->sourceList().size() == 1, playerText(player));
        QCOMPARE(item->source(), primary.url(QStringLiteral("/documents/t1/video/a.webm")).toString());
        player->play();
        // The playing state alone could be reported with nothing moving, so the position has to
        // pass 300 ms as well.
        VQ_WAIT_VERIFY(player->state() == AVPlayer::PlayingState && player->position() > 300, playerText(player));
        VQ_WAIT_VERIFY(!item->currentFrame().isNull(), playerText(player));

        // The chapter file may be asked for before or after the video. With it removed, first() is
        // the first video request whatever the order.
        QList<QByteArray> paths = primary.requestedPaths().mid(before);
        paths.removeAll("/documents/t1/video/a.vtt");
        QVERIFY2(!paths.isEmpty(), qPrintable(pathsText(primary)));
        if (lowFirst) {
            QCOMPARE(paths.first(), QByteArray("/documents/t1/video/low_a.webm"));
            // indexOf() gives -1 for a path never asked for and 0 for the first one, so a result
            // above 0 proves that the normal copy was requested, and after the low one.
            const int normal = paths.indexOf("/documents/t1/video/a.webm");
            QVERIFY2(normal > 0, qPrintable(pathsText(primary)));
        } else {
            QCOMPARE(paths.first(), QByteArray("/documents/t1/video/a.webm"));
            for (const QByteArray &path : paths)
                QVERIFY2(!path.contains("low_"), path.constData());
        }
        // The mirror was not needed for the video.
        for (const vqtest::LoopbackHttpServer::Request &request : mirror.requests().mid(mirrorBefore))
            QVERIFY2(!request.path.endsWith(".webm"), request.path.constData());
        // The chapters come over the network too and may arrive after the video plays, so they are
        // waited for.
        VQ_WAIT_VERIFY(item->chapters().size() == 2, QString::number(item->chapters().size()));
        player->stop();
    }
};

int main(int argc, char **argv)
{
    // Built before the test object and destroyed after it, so the servers held by the test never
    // outlive the application.
    QApplication app(argc, argv);
    TestVideoItemNet test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_videoitem_net.moc"
