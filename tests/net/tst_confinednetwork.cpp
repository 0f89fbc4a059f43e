// The network manager of pages with title content: files inside the allowed
// folders and listed schemes are answered, everything else is refused. No
// script of an isolated page finds the WebSocket and worker constructors,
// which would go around the manager.

#include "LoopbackHttpServer.h"
#include "WaitUntil.h"

#include "net/ConfinedNetworkAccessManager.h"
#include "net/IsolatedWebPage.h"

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QWebFrame>
#include <QWebPage>
#include <QWebSettings>
#include <QtTest>

#include <memory>

// Sends single requests to a confined manager, then lets whole pages load a picture or run a
// script, and compares error codes, bodies, picture widths and the number of requests that reached
// a loopback server. initTestCase builds one folder tree with files, links and server replies, and
// the rows share it. Address tables hold placeholders, which url() fills in when a row runs. A
// refusal counts as proven only when the reply or page shows it and, for http, the server saw no
// request. The script tests need no server: the page reports what it found through its title or
// the value of a script call.
class TstConfinedNetwork : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void managerAnswers_data();
    void managerAnswers();
    void filesAreNeverWritten_data();
    void filesAreNeverWritten();
    void pageLoadsPictures_data();
    void pageLoadsPictures();
    void scriptsFindNoSockets_data();
    void scriptsFindNoSockets();

private:
    QString url(QString pattern) const;
    QByteArray pictureBytes() const;

    // Deletes the tree built by initTestCase when the test object goes.
    QTemporaryDir root;
    // The one folder the tests allow. It is kept without a closing slash, so a base address made
    // from it has to add one.
    QString titleFolder;
    // Its list of requests grows over the whole run, so a test that counts them takes the
    // difference before and after its own work.
    vqtest::LoopbackHttpServer server;
};

namespace {

bool writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    // WriteOnly empties an existing file, so writing a path again leaves just the new bytes. QFile
    // creates no folders: with the parent missing, open fails and the result is false.
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// The reply once it has finished, or null when it did not finish in time.
std::unique_ptr<QNetworkReply> finishedReply(QNetworkReply *reply)
{
    // Owned before the wait, so a reply that times out is deleted on the way out instead of
    // staying with its manager.
    std::unique_ptr<QNetworkReply> owned(reply);
    // Asks for the state instead of waiting for the finished signal, which would be missed if the
    // reply had ended before anyone connected to it.
    if (!vqtest::waitUntil([&]() { return reply->isFinished(); }))
        return nullptr;
    return owned;
}

} // namespace

// The width of 7 is what pageLoadsPictures reads back from the page; a picture that was not loaded
// has width 0 there. Change both together.
QByteArray TstConfinedNetwork::pictureBytes() const
{
    QImage image(7, 5, QImage::Format_RGB32);
    image.fill(Qt::red);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// {root} stands for the temporary folder, {http} for the loopback server.
QString TstConfinedNetwork::url(QString pattern) const
{
    return pattern.replace(QStringLiteral("{root}"), root.path())
        .replace(QStringLiteral("{http}"), server.url(QString()).toString());
}

void TstConfinedNetwork::initTestCase()
{
    QVERIFY(root.isValid());
    // Has to come before any use of {http}, as the port is part of the address that url() puts in.
    QVERIFY(server.listen());
    server.setReply("/text", "served");
    server.setReply("/picture.png", pictureBytes());
    const QDir dir(root.path());
    titleFolder = dir.filePath(QStringLiteral("title"));
    // titlex begins with the letters of title, so a check that merely compares the start of the
    // path would take its files for files of the title. The folders must exist before the files
    // and links below are made.
    for (const char *folder : {"title/sub", "other", "titlex"})
        QVERIFY(dir.mkpath(QString::fromLatin1(folder)));
    // The text files outside the title have different contents, so a wrongly answered request
    // shows in the body comparison which file was read.
    QVERIFY(writeBytes(dir.filePath("outside.txt"), "outside"));
    QVERIFY(writeBytes(dir.filePath("other/secret.txt"), "secret"));
    QVERIFY(writeBytes(dir.filePath("titlex/secret.txt"), "sibling"));
    QVERIFY(writeBytes(dir.filePath("title/inside.txt"), "inside"));
    QVERIFY(writeBytes(dir.filePath("title/sub/deep.txt"), "deep"));
    QVERIFY(writeBytes(dir.filePath("title/inside.png"), pictureBytes()));
    QVERIFY(writeBytes(dir.filePath("outside.png"), pictureBytes()));
    // A relative link target counts from the folder holding the link: ../outside.txt in title/
    // leads to outside.txt in the root. QFile::link takes the target first and the name of the new
    // link second.
    QVERIFY(QFile::link(QStringLiteral("../outside.txt"), dir.filePath("title/escape.txt")));
    QVERIFY(QFile::link(QStringLiteral("../outside.png"), dir.filePath("title/escape.png")));
    QVERIFY(QFile::link(QStringLiteral("../other"), dir.filePath("title/outlink")));
    // The counterpart of the links above: its target stays in the title folder, so it must be
    // answered. Links as such are not refused, only those that lead out.
    QVERIFY(QFile::link(QStringLiteral("inside.txt"), dir.filePath("title/inlink.txt")));
}

// Runs before each row. Rows ask for the same picture with different rights: "picture inside"
// loads inside.png, and "empty lists, picture inside" must then get width 0 for the same address.
void TstConfinedNetwork::init()
{
    // Pictures a former row loaded must not be served from WebKit's cache.
    QWebSettings::clearMemoryCaches();
}

void TstConfinedNetwork::managerAnswers_data()
{
    QTest::addColumn<bool>("withFolder");
    QTest::addColumn<QStringList>("schemes");
    QTest::addColumn<QString>("url");
    QTest::addColumn<int>("error");
    QTest::addColumn<QByteArray>("body");

    // Refused and missing are different results: ContentAccessDenied means the address was turned
    // down, ContentNotFoundError that it was let through and named no file.
    const int refused = QNetworkReply::ContentAccessDenied;
    const int ok = QNetworkReply::NoError;
    const QStringList none;
    QTest::newRow("file inside") << true << none << "file://{root}/title/inside.txt" << ok << QByteArray("inside");
    QTest::newRow("file in a subfolder")
        << true << none << "file://{root}/title/sub/deep.txt" << ok << QByteArray("deep");
    QTest::newRow("link to a file inside")
        << true << none << "file://{root}/title/inlink.txt" << ok << QByteArray("inside");
    // The path ends at the question mark, so the dots behind it are query text and must neither
    // move the file nor cause a refusal.
    QTest::newRow("query after a file inside")
        << true << none << "file://{root}/title/inside.txt?/../../outside.txt" << ok << QByteArray("inside");
    QTest::newRow("localhost") << true << none << "file://localhost{root}/title/inside.txt" << ok
                               << QByteArray("inside");
    QTest::newRow("file outside") << true << none << "file://{root}/outside.txt" << refused << QByteArray();
    QTest::newRow("dot-dot") << true << none << "file://{root}/title/../outside.txt" << refused << QByteArray();
    QTest::newRow("encoded dot-dot")
        << true << none << "file://{root}/title/%2e%2e/outside.txt" << refused << QByteArray();
    // %2F decodes to a slash. A check that splits the path while it is still encoded would see a
    // single name, "..%2Foutside.txt", and no step upwards.
    QTest::newRow("encoded slash")
        << true << none << "file://{root}/title/..%2Foutside.txt" << refused << QByteArray();
    QTest::newRow("backslash") << true << none << "file://{root}/title/..%5Coutside.txt" << refused << QByteArray();
    // A file call that takes a C string stops at the NUL and would open inside.txt, although the
    // full name ends in .png. The address is refused even though the shortened name lies in the
    // allowed folder.
    QTest::newRow("NUL") << true << none << "file://{root}/title/inside.txt%00.png" << refused << QByteArray();
    QTest::newRow("link to a file outside")
        << true << none << "file://{root}/title/escape.txt" << refused << QByteArray();
    QTest::newRow("through a linked folder outside")
        << true << none << "file://{root}/title/outlink/secret.txt" << refused << QByteArray();
    // The system would read {root}/outside.txt; the checked path is the
    // title folder's own outside.txt, which does not exist.
    QTest::newRow("back out of a linked folder")
        << true << none << "file://{root}/title/outlink/../outside.txt"
        << int(QNetworkReply::ContentNotFoundError) << QByteArray();
    // In this row and the next the allowed path stands only behind the question mark or the hash
    // sign. A search for the folder anywhere in the address would find it; the decision must rest
    // on the path alone.
    QTest::newRow("query naming a file inside")
        << true << none << "file://{root}/outside.txt?{root}/title/inside.txt" << refused << QByteArray();
    QTest::newRow("fragment naming a file inside")
        << true << none << "file://{root}/outside.txt#{root}/title/inside.txt" << refused << QByteArray();
    QTest::newRow("folder of the same prefix")
        << true << none << "file://{root}/titlex/secret.txt" << refused << QByteArray();
    // The allowed folder covers the files in it, not a request for the folder as such.
    QTest::newRow("the folder itself") << true << none << "file://{root}/title/" << refused << QByteArray();
    QTest::newRow("another host") << true << none << "file://elsewhere{root}/title/inside.txt" << refused
                                  << QByteArray();
    // Listing file as a scheme does not widen the folders: local files are judged by their path
    // alone.
    QTest::newRow("file as a listed scheme")
        << true << QStringList{"file"} << "file://{root}/outside.txt" << refused << QByteArray();
    QTest::newRow("empty lists, file inside")
        << false << none << "file://{root}/title/inside.txt" << refused << QByteArray();
    QTest::newRow("http not listed") << true << none << "{http}/text" << refused << QByteArray();
    QTest::newRow("http listed") << false << QStringList{"http"} << "{http}/text" << ok << QByteArray("served");
    // QUrl turns the scheme of an address into small letters, so the entries of the list have to
    // be compared without regard to case.
    QTest::newRow("http listed in capitals")
        << false << QStringList{"HTTP"} << "{http}/text" << ok << QByteArray("served");
    QTest::newRow("only https listed") << true << QStringList{"https"} << "{http}/text" << refused << QByteArray();
    QTest::newRow("data not listed") << true << QStringList{"http"} << "data:text/plain,hello" << refused
                                     << QByteArray();
    QTest::newRow("data listed") << false << QStringList{"data"} << "data:text/plain,hello" << ok
                                 << QByteArray("hello");
    // Resources built into the program get no exception: qrc is a scheme like others and has to be
    // listed.
    QTest::newRow("qrc not listed") << true << none << "qrc:///qt-project.org/qmessagebox/images/qtlogo-64.png"
                                    << refused << QByteArray();
}

void TstConfinedNetwork::managerAnswers()
{
    QFETCH(bool, withFolder);
    QFETCH(QStringList, schemes);
    QFETCH(QString, url);
    QFETCH(int, error);
    QFETCH(QByteArray, body);

    const int requestsBefore = server.requests().size();
    vq::ConfinedNetworkAccessManager manager(withFolder ? QStringList{titleFolder} : QStringList(), schemes);
    // The fetched column url hides the method of the same name, hence this->.
    const QUrl address(this->url(url));
    // An address QUrl cannot parse could be refused for that reason alone, and the row would pass
    // without testing its rule.
    QVERIFY2(address.isValid(), qPrintable(address.errorString()));
    // Declared after the manager and therefore destroyed before it. A manager deletes the replies
    // it is parent of, so the other order could delete this one twice.
    const std::unique_ptr<QNetworkReply> reply = finishedReply(manager.get(QNetworkRequest(address)));
    QVERIFY2(reply, "the reply did not finish");
    QCOMPARE(int(reply->error()), error);
    QCOMPARE(reply->readAll(), body);
    // A refused http address must not go out at all: "http not listed" expects 0 new requests,
    // "http listed" exactly 1.
    const bool reachesServer = address.scheme() == QLatin1String("http") && error == QNetworkReply::NoError;
    QCOMPARE(server.requests().size() - requestsBefore, reachesServer ? 1 : 0);
}

void TstConfinedNetwork::filesAreNeverWritten_data()
{
    QTest::addColumn<QByteArray>("verb");
    QTest::newRow("PUT") << QByteArray("PUT");
    QTest::newRow("POST") << QByteArray("POST");
    QTest::newRow("DELETE") << QByteArray("DELETE");
}

void TstConfinedNetwork::filesAreNeverWritten()
{
    QFETCH(QByteArray, verb);
    // The file lies in the allowed folder, so the refusal can only come from the verb.
    const QString path = QDir(titleFolder).filePath(QStringLiteral("writable.txt"));
    // Written anew for each row, so no row depends on what the former one did to the file.
    QVERIFY(writeBytes(path, "original"));
    vq::ConfinedNetworkAccessManager manager({titleFolder}, {QStringLiteral("http")});
    const std::unique_ptr<QNetworkReply> reply =
        finishedReply(manager.sendCustomRequest(QNetworkRequest(QUrl::fromLocalFile(path)), verb, "changed"));
    QVERIFY2(reply, "the reply did not finish");
    QCOMPARE(int(reply->error()), int(QNetworkReply::ContentAccessDenied));
    // The error code alone would not show that the disk was left alone. Opening fails if DELETE
    // removed the file, and the contents differ if "changed" was written.
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), QByteArray("original"));
}

void TstConfinedNetwork::pageLoadsPictures_data()
{
    QTest::addColumn<bool>("withFolder");
    QTest::addColumn<QStringList>("schemes");
    QTest::addColumn<QString>("source");
    QTest::addColumn<bool>("loads");

    const QStringList none;
    QTest::newRow("picture inside") << true << none << "file://{root}/title/inside.png" << true;
    QTest::newRow("relative picture inside") << true << none << "inside.png" << true;
    QTest::newRow("picture outside") << true << none << "file://{root}/outside.png" << false;
    // Resolved against the base address of the page, the title folder, this names outside.png in
    // the root.
    QTest::newRow("relative dot-dot") << true << none << "../outside.png" << false;
    QTest::newRow("encoded dot-dot") << true << none << "%2e%2e/outside.png" << false;
    QTest::newRow("link out") << true << none << "escape.png" << false;
    QTest::newRow("http not listed") << true << none << "{http}/picture.png" << false;
    QTest::newRow("http listed") << true << QStringList{"http"} << "{http}/picture.png" << true;
    QTest::newRow("empty lists, picture inside") << false << none << "inside.png" << false;
}

void TstConfinedNetwork::pageLoadsPictures()
{
    QFETCH(bool, withFolder);
    QFETCH(QStringList, schemes);
    QFETCH(QString, source);
    QFETCH(bool, loads);

    const int requestsBefore = server.requests().size();
    QWebPage page;
    // The row with both lists empty uses the call without lists, so it tests what that form allows
    // by itself.
    if (withFolder || !schemes.isEmpty())
        vq::isolateWebPage(&page, withFolder ? QStringList{titleFolder} : QStringList(), schemes);
    else
        vq::isolateWebPage(&page);
    // Must exist before setHtml, or a load that ends at once would go unnoticed.
    QSignalSpy loaded(&page, &QWebPage::loadFinished);
    // The slash closing the base address matters: without it "inside.png" would be resolved
    // against the parent, giving {root}/inside.png instead of {root}/title/inside.png.
    page.mainFrame()->setHtml(QStringLiteral("<html><body><img src=\"%1\"></body></html>").arg(url(source)),
                              QUrl::fromLocalFile(titleFolder + QLatin1Char('/')));
    VQ_WAIT_VERIFY(!loaded.isEmpty(), page.mainFrame()->toHtml());
    const QVariant width = page.mainFrame()->evaluateJavaScript(QStringLiteral("document.images[0].naturalWidth"));
    QCOMPARE(width.toInt(), loads ? 7 : 0);
    // Looks at the source as written in the row, before url() replaces the placeholder.
    const bool reachesServer = source.startsWith(QLatin1String("{http}")) && loads;
    QCOMPARE(server.requests().size() - requestsBefore, reachesServer ? 1 : 0);
}

void TstConfinedNetwork::scriptsFindNoSockets_data()
{
    // The pages' scripts put what they found into the title; an empty first
    // text runs the second through our own script call instead of a load.
    QTest::addColumn<bool>("newPage");
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("second");
    // typeof gives "undefined" for a missing name instead of throwing, so one expression covers
    // all three constructors. The surrounding text has to define w first.
    const QString found = QStringLiteral("typeof w.WebSocket + ',' + typeof w.Worker + ',' + typeof w.SharedWorker");
    const QString inline_ = QStringLiteral("<script>var w = window; document.title = %1;</script>").arg(found);
    // A frame has a window object of its own with its own constructors; hiding them in the page's
    // main window would not be enough.
    const QString frame = QStringLiteral("<body><iframe></iframe><script>var w = frames[0]; document.title = %1;"
                                         "</script></body>")
                              .arg(found);
    // The frame has to be appended before contentWindow is read, since it has no window until it
    // is in the document.
    const QString madeFrame = QStringLiteral("<body><script>var f = document.createElement('iframe');"
                                             " document.body.appendChild(f); var w = f.contentWindow;"
                                             " document.title = %1;</script></body>")
                                  .arg(found);
    // The script sits in an attribute in double quotes, so the expression in found may use single
    // quotes only.
    const QString handler = QStringLiteral("<body onload=\"var w = window; document.title = %1;\">x</body>").arg(found);
    const QString plain = QStringLiteral("<p>nothing runs</p>");
    for (bool newPage : {false, true}) {
        const char *kind = newPage ? "new page, " : "page, ";
        QTest::newRow(qPrintable(kind + QStringLiteral("our own script"))) << newPage << QString() << found;
        QTest::newRow(qPrintable(kind + QStringLiteral("script in the text"))) << newPage << inline_ << QString();
        QTest::newRow(qPrintable(kind + QStringLiteral("load handler"))) << newPage << handler << QString();
        QTest::newRow(qPrintable(kind + QStringLiteral("frame in the text"))) << newPage << frame << QString();
        QTest::newRow(qPrintable(kind + QStringLiteral("frame made by a script"))) << newPage << madeFrame << QString();
        QTest::newRow(qPrintable(kind + QStringLiteral("script after a text without one")))
            << newPage << plain << inline_;
        // The script ends with the expression itself, whose value evaluateJavaScript returns.
        QTest::newRow(qPrintable(kind + QStringLiteral("our own script after a text without one")))
            << newPage << plain << QStringLiteral("var w = window; ") + found;
    }
}

void TstConfinedNetwork::scriptsFindNoSockets()
{
    QFETCH(bool, newPage);
    QFETCH(QString, first);
    QFETCH(QString, second);
    QWebPage page;
    // As in a view's page, the main frame is there before the isolation.
    QWebFrame *frame = page.mainFrame();
    if (newPage)
        vq::isolateNewWebPage(&page, {titleFolder}, {QStringLiteral("data")});
    else
        vq::isolateWebPage(&page, {titleFolder}, {QStringLiteral("data")});
    const QString none = QStringLiteral("undefined,undefined,undefined");
    auto load = [&](const QString &html) {
        // A new spy for each load, so the signal of the first text cannot pass for the end of the
        // second.
        QSignalSpy loaded(&page, &QWebPage::loadFinished);
        frame->setHtml(html, QUrl::fromLocalFile(titleFolder + QLatin1Char('/')));
        return vqtest::waitUntil([&]() { return !loaded.isEmpty(); });
    };
    // Nothing is loaded in this case: the script runs in the document the page has from the start.
    if (first.isEmpty()) {
        QCOMPARE(frame->evaluateJavaScript(QStringLiteral("var w = window; ") + second).toString(), none);
        return;
    }
    QVERIFY2(load(first), qPrintable(frame->toHtml()));
    // Had the script not run, the title would not hold the three words, so this also shows that
    // scripts still work in the isolated page.
    if (second.isEmpty()) {
        QCOMPARE(frame->title(), none);
    } else if (second.startsWith(QLatin1Char('<'))) {
        QVERIFY2(load(second), qPrintable(frame->toHtml()));
        QCOMPARE(frame->title(), none);
    } else {
        QCOMPARE(frame->evaluateJavaScript(second).toString(), none);
    }
}

QTEST_MAIN(TstConfinedNetwork)
#include "tst_confinednetwork.moc"
