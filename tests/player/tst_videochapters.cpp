// Chapter files of videos: what a ".vtt" file gives, read from the disk or
// downloaded from a loopback server, and where it may be read from.
#include "LoopbackHttpServer.h"
#include "TempTitleDir.h"
#include "WaitUntil.h"

#include "mainwindow/MainWindow.h"
#include "player/media/VideoChapters.h"
#include "titledb/TitleContext.h"

#include <QDir>
#include <QTemporaryDir>
#include <QUrl>
#include <QtTest>

using vq::MainWindow;
using vq::VideoChapter;
using vq::VideoChapters;

// QTest keeps table cells by metatype, so a chapter list needs this declaration before addColumn
// and QFETCH can handle it.
Q_DECLARE_METATYPE(QList<VideoChapter>)

namespace {

// Turns a list into one line such as 62500 "Úvod", 120000 "Druhá kapitola". Comparing these lines
// instead of the lists makes a failed QCOMPARE print both sides in full. An empty list gives an
// empty text.
QString chaptersText(const QList<VideoChapter> &list)
{
    QStringList parts;
    for (const VideoChapter &c : list)
        parts << QStringLiteral("%1 \"%2\"").arg(c.startMs).arg(c.title);
    return parts.join(QStringLiteral(", "));
}

// A braced list cannot stand to the right of <<, so the data rows wrap theirs in this call.
QList<VideoChapter> list(std::initializer_list<VideoChapter> chapters)
{
    return QList<VideoChapter>(chapters);
}

// A file over the reading limit: one chapter, padding, and a cue that
// starts just before the limit and ends after it.
QByteArray oversizedFile()
{
    QByteArray bytes = "WEBVTT\n\n00:00:01.000 --> 00:00:02.000\nPrvní\n\n";
    const QByteArray cue = "00:00:09.000 --> 00:00:10.000\nZa hranicí\n";
    // The padding line takes exactly pad bytes: 5 for "NOTE ", pad - 6 for the x's and 1 for the
    // line feed. The cue therefore begins 10 bytes before the limit, and a reader that stops there
    // sees "00:00:09.0" without the arrow, which makes no chapter.
    const int pad = VideoChapters::maxFileBytes - bytes.size() - 10;
    bytes += "NOTE " + QByteArray(pad - 6, 'x') + '\n';
    bytes += cue;
    return bytes;
}

// Carries an identifier line, cue settings, a second text line and a double space, none of which
// may reach the titles. 00:01:02.500 gives 62500 ms. The download rows count bytes in this text,
// so a change here moves their cut and hold points.
const QByteArray sample = "WEBVTT\n\n1\n00:01:02.500 --> 00:02:00.000 align:start\nÚvod\ndruhý řádek\n\n"
                          "2\n00:02:00.000 --> 00:03:00.000\nDruhá  kapitola\n";

} // namespace

// QtTest runs the private slots in their order and calls a test once for each row of the slot with
// the same name plus "_data". The title folder and the server are made once and serve all tests,
// so files and replies stay until a test replaces or removes them.
class TestVideoChapters : public QObject
{
    Q_OBJECT

private:
    vqtest::TempTitleDir *title = nullptr;
    // Owned by hand, like the title folder: made in initTestCase and deleted in cleanupTestCase.
    vqtest::LoopbackHttpServer *server = nullptr;

private slots:
    void initTestCase()
    {
        title = new vqtest::TempTitleDir(QStringLiteral("kapitoly"));
        // Local chapter files are read only from permitted folders, so the local rows depend on
        // this folder being set as the open title.
        vq::titlecontext::setDocFolder(title->path(), 0);
        server = new vqtest::LoopbackHttpServer;
        // A failure here in initTestCase keeps the test functions from running, so none of them
        // meets a server that does not listen.
        QVERIFY(server->listen());
    }

    void cleanupTestCase()
    {
        delete server;
        // The folder is unset before the object that holds it goes, so the title context does not
        // keep pointing at a deleted place.
        vq::titlecontext::setDocFolder(QString(), 0);
        delete title;
    }

    void localFile_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QList<VideoChapter>>("expected");
        QTest::newRow("cues with identifiers, settings and further lines")
            << sample << list({{62500, QStringLiteral("Úvod")}, {120000, QStringLiteral("Druhá kapitola")}});
        // A copy: replacing in it leaves the bare line feeds of sample as they are for the other
        // tests.
        QByteArray crlf = sample;
        crlf.replace("\n", "\r\n");
        QTest::newRow("windows line ends")
            << crlf << list({{62500, QStringLiteral("Úvod")}, {120000, QStringLiteral("Druhá kapitola")}});
        QTest::newRow("last title without line feed")
            << QByteArray("WEBVTT\n\n00:00:03.000 --> 00:00:04.000\nKonec")
            << list({{3000, QStringLiteral("Konec")}});
        // Two fields are minutes and seconds: 1 * 60 + 30 = 90 s, so 90000 ms.
        QTest::newRow("minutes and seconds") << QByteArray("1:30 --> 2:00\nA\n") << list({{90000, "A"}});
        QTest::newRow("hours") << QByteArray("01:00:00 --> 01:00:05\nB\n") << list({{3600000, "B"}});
        // A time without a colon does not count as seconds: the start is 0, not 90000, and the cue
        // is still kept. Four fields give 0 in the same way.
        QTest::newRow("no colon") << QByteArray("90 --> 100\nC\n") << list({{0, "C"}});
        QTest::newRow("four fields") << QByteArray("1:2:3:4 --> 5\nD\n") << list({{0, "D"}});
        // A second timing line is not taken as the title of the first cue; that cue stays with an
        // empty title.
        QTest::newRow("timing after timing")
            << QByteArray("00:01.000 --> 00:02.000\n00:05.000 --> 00:06.000\nDruhý\n")
            << list({{1000, QString()}, {5000, QStringLiteral("Druhý")}});
        // With a comma the start falls to 0 rather than to 5000 or 5500.
        QTest::newRow("comma as decimal separator") << QByteArray("00:05,500 --> 00:06,000\nE\n")
                                                    << list({{0, "E"}});
        // Just the unreadable field is lost: 0 minutes and 7.250 s make 7250.
        QTest::newRow("unreadable minutes count as 0") << QByteArray("xx:07.250 --> 00:08\nF\n")
                                                       << list({{7250, "F"}});
        // The empty line ends the cue, so the text below it belongs to no chapter.
        QTest::newRow("empty line after timing")
            << QByteArray("00:01.000 --> 00:02.000\n\nNe titulek\n") << list({{1000, QString()}});
        // A start below zero drops the cue together with its title G; reading goes on with the
        // next one.
        QTest::newRow("negative start") << QByteArray("-1:00 --> 00:01\nG\n00:02 --> 00:03\nH\n")
                                        << list({{2000, "H"}});
        // The length is given because the constructor would otherwise stop at the zero byte: 16
        // bytes of timing line and 10 of title line.
        QTest::newRow("zero byte ends the line") << QByteArray("00:01 --> 00:02\nKap\0itola\n", 26)
                                                 << list({{1000, "Kap"}});
        QTest::newRow("white space simplified") << QByteArray("  00:01   -->  00:02 \n \t A   b  \n")
                                                << list({{1000, "A b"}});
        QTest::newRow("empty file") << QByteArray() << list({});
        QTest::newRow("over the reading limit") << oversizedFile() << list({{1000, QStringLiteral("První")}});
    }

    void localFile()
    {
        QFETCH(QByteArray, content);
        QFETCH(QList<VideoChapter>, expected);
        const QString file = title->writeFile(QStringLiteral("video/film.vtt"), content);
        VideoChapters chapters;
        chapters.load({QUrl::fromLocalFile(title->filePath(QStringLiteral("video/film.vtt")))});
        // Local files are read within load itself, so there is nothing to wait for.
        QVERIFY(!chapters.isDownloading());
        QCOMPARE(chaptersText(chapters.chapters), chaptersText(expected));
        // The rows share one file name; removing it keeps a row from reading what the row before
        // has left.
        QVERIFY(QFile::remove(file));
    }

    // Local chapter files are read only inside the open title's folder, its
    // home copy and the per-user cache.
    void readablePlaces_data()
    {
        QTest::addColumn<QString>("place");
        QTest::addColumn<bool>("read");
        QTest::newRow("title folder") << "title" << true;
        QTest::newRow("outside") << "outside" << false;
        QTest::newRow("through a link out of the title") << "link" << false;
    }

    void readablePlaces()
    {
        QFETCH(QString, place);
        QFETCH(bool, read);
        QTemporaryDir outside;
        QString path;
        if (place == QLatin1String("title")) {
            path = title->writeFile(QStringLiteral("v/a.vtt"), "00:01 --> 00:02\nA\n");
        } else if (place == QLatin1String("outside")) {
            path = vqtest::writeFileAt(outside.filePath(QStringLiteral("a.vtt")), "00:01 --> 00:02\nA\n");
        } else {
            vqtest::writeFileAt(outside.filePath(QStringLiteral("a.vtt")), "00:01 --> 00:02\nA\n");
            // The path through "ven" lies inside the title by its text, while the file itself lies
            // outside. The row passes only if the place is judged after the link is resolved.
            QVERIFY(QFile::link(outside.path(), title->filePath(QStringLiteral("ven"))));
            path = title->filePath(QStringLiteral("ven/a.vtt"));
        }
        QVERIFY(!path.isEmpty());
        VideoChapters chapters;
        QCOMPARE(chapters.loadLocalFile(path), read);
        QCOMPARE(chapters.chapters.size(), read ? 1 : 0);
        // Removes the link, not the folder behind it. In the rows without a link there is nothing
        // to remove, and the result is ignored.
        QFile::remove(title->filePath(QStringLiteral("ven")));
    }

    // Downloads: delivered in parts, cut off, or larger than the limit.
    void download_data()
    {
        QTest::addColumn<QByteArray>("body");
        // In holdAfter and dropAfter, -1 means that the reply is neither held nor cut; otherwise
        // they count bytes of the body.
        QTest::addColumn<int>("holdAfter");
        QTest::addColumn<int>("dropAfter");
        QTest::addColumn<bool>("announced");
        QTest::addColumn<QList<VideoChapter>>("expected");
        const QList<VideoChapter> both{{62500, QStringLiteral("Úvod")}, {120000, QStringLiteral("Druhá kapitola")}};
        // The first 70 bytes end inside "druhý řádek", the second text line of cue 1. Its title
        // line is complete by then, so the first chapter can show before the rest comes.
        QTest::newRow("in delayed chunks") << sample << 70 << -1 << true << both;
        QByteArray noEnd = sample;
        // Without its line feed the last title is complete only once the reply has ended.
        noEnd.chop(1);
        QTest::newRow("whole, last title without line feed") << noEnd << -1 << -1 << true << both;
        QTest::newRow("whole, length untold") << noEnd << -1 << -1 << false << both;
        // Four bytes less end the body in "Druhá  kapit". The chapter stays, as its timing line
        // was whole, but the broken title is not taken.
        QTest::newRow("cut off in the last title")
            << sample << -1 << sample.size() - 4 << true
            << list({{62500, QStringLiteral("Úvod")}, {120000, QString()}});
        QTest::newRow("over the reading limit, length untold")
            << oversizedFile() << -1 << -1 << false << list({{1000, QStringLiteral("První")}});
        // Its Content-Length refuses it before anything is read.
        QTest::newRow("over the reading limit, announced") << oversizedFile() << -1 << -1 << true
                                                           << QList<VideoChapter>();
    }

    void download()
    {
        QFETCH(QByteArray, body);
        QFETCH(int, holdAfter);
        QFETCH(int, dropAfter);
        QFETCH(bool, announced);
        QFETCH(QList<VideoChapter>, expected);
        vqtest::LoopbackHttpServer::Reply reply;
        reply.body = body;
        reply.announceLength = announced;
        reply.holdAfter = holdAfter;
        reply.dropAfter = dropAfter;
        // A path of its own for each row, made from the row's name; the encoding takes care of the
        // spaces and commas in it.
        const QByteArray name = "/v/" + QByteArray(QTest::currentDataTag()).toPercentEncoding() + ".vtt";
        server->setReply(name, reply);
        VideoChapters chapters;
        chapters.load({server->url(QString::fromLatin1(name))});
        QVERIFY(chapters.isDownloading());
        if (holdAfter >= 0) {
            // The first part is taken before the rest is sent.
            VQ_WAIT_VERIFY(!chapters.chapters.isEmpty(), chaptersText(chapters.chapters));
            QCOMPARE(chapters.chapters.first().startMs, 62500);
            // Without this the held reply would not end and the wait below would run out.
            server->releaseHeld();
        }
        VQ_WAIT_VERIFY(!chapters.isDownloading(), chaptersText(chapters.chapters));
        QCOMPARE(chaptersText(chapters.chapters), chaptersText(expected));
    }

    // The first local candidate that exists wins wherever it stands; the
    // server is not asked. Addresses other than http and https are never
    // fetched.
    void candidates_data()
    {
        QTest::addColumn<QStringList>("addresses");   // "local", "missing" or a server path
        QTest::addColumn<QList<QByteArray>>("asked");
        QTest::addColumn<int>("chapterCount");
        QTest::newRow("web first, local present")
            << QStringList{"/c/a.vtt", "local"} << QList<QByteArray>{} << 1;
        QTest::newRow("local missing, then web")
            << QStringList{"missing", "/c/b.vtt"} << QList<QByteArray>{"/c/b.vtt"} << 2;
        QTest::newRow("first web address fails, the next answers")
            << QStringList{"/c/none.vtt", "/c/b.vtt"} << QList<QByteArray>{"/c/none.vtt", "/c/b.vtt"} << 2;
        QTest::newRow("ftp address") << QStringList{"ftp"} << QList<QByteArray>{} << 0;
        QTest::newRow("nothing there") << QStringList{"missing"} << QList<QByteArray>{} << 0;
    }

    void candidates()
    {
        QFETCH(QStringList, addresses);
        QFETCH(QList<QByteArray>, asked);
        QFETCH(int, chapterCount);
        // The three files hold 3, 2 and 1 chapters, so the count alone tells which source was
        // used.
        server->setReply("/c/a.vtt", "00:01 --> 00:02\nA\n00:03 --> 00:04\nB\n00:05 --> 00:06\nC\n");
        server->setReply("/c/b.vtt", sample);
        server->setReply("/c/none.vtt", "", 404);
        title->writeFile(QStringLiteral("c/local.vtt"), "00:07 --> 00:08\nMístní\n");
        QList<QUrl> urls;
        for (const QString &a : qAsConst(addresses)) {
            if (a == QLatin1String("local"))
                urls << QUrl::fromLocalFile(title->filePath(QStringLiteral("c/local.vtt")));
            else if (a == QLatin1String("missing"))
                urls << QUrl::fromLocalFile(title->filePath(QStringLiteral("c/missing.vtt")));
            else if (a == QLatin1String("ftp"))
                urls << QUrl(QStringLiteral("ftp://127.0.0.1:%1/c/a.vtt").arg(server->port()));
            else
                urls << server->url(a);
        }
        // The server's list of requests grows over the whole run; only the entries after this
        // point belong to the row.
        const int before = server->requests().size();
        VideoChapters chapters;
        chapters.load(urls);
        VQ_WAIT_VERIFY(!chapters.isDownloading(), chaptersText(chapters.chapters));
        QCOMPARE(server->requestedPaths().mid(before), asked);
        QCOMPARE(chapters.chapters.size(), chapterCount);
    }

    // A new load keeps the chapters found before.
    void loadKeepsEarlierChapters()
    {
        title->writeFile(QStringLiteral("k/a.vtt"), "00:01 --> 00:02\nA\n");
        title->writeFile(QStringLiteral("k/b.vtt"), "00:03 --> 00:04\nB\n");
        VideoChapters chapters;
        chapters.load({QUrl::fromLocalFile(title->filePath(QStringLiteral("k/a.vtt")))});
        chapters.load({QUrl::fromLocalFile(title->filePath(QStringLiteral("k/b.vtt")))});
        // The second load adds its chapters behind those of the first.
        QCOMPARE(chaptersText(chapters.chapters), QStringLiteral("1000 \"A\", 3000 \"B\""));
    }
};

QTEST_MAIN(TestVideoChapters)
#include "tst_videochapters.moc"
