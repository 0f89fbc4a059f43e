// The program's browser window reads local files only inside the title
// folder of the file it shows; the refusal is the network manager's. Its
// pages open no WebSocket, neither themselves nor through a worker.

#include "CraftedPictures.h"
#include "TempTitleDir.h"
#include "WaitUntil.h"

#include "net/Browser.h"
#include "net/ConfinedNetworkAccessManager.h"

#include <QFile>
#include <QNetworkReply>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QWebFrame>
#include <QWebPage>
#include <QWebView>
#include <QtTest>

// The temporary tree is built once by initTestCase and shared. Each test then makes its own
// Browser, and the tests that show page.html write it anew first, so their order does not matter.
class TstBrowser : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void titleFolderOf_data();
    void titleFolderOf();
    void pageReadsOnlyInsideItsTitle_data();
    void pageReadsOnlyInsideItsTitle();
    void addressOutsideTheTitleIsRefused();
    void htmlTextReadsNoFiles();
    void pageOpensNoSocket_data();
    void pageOpensNoSocket();

private:
    QTemporaryDir root;
    QString titleFolder;
    // Only the path is set up in initTestCase; the file appears when a test writes it.
    QString page;
};

namespace {

bool writeBytes(const QString &path, const QByteArray &bytes)
{
    return !vqtest::writeFileAt(path, bytes).isEmpty();
}

// What the page's network manager answered, by URL.
class ReplyLog : public QObject
{
public:
    // Connect the log right after the Browser is built and before the event loop runs again, since
    // a reply that finishes earlier is not recorded. Errors are keyed by URL text, so a second
    // reply for the same URL replaces the first.
    explicit ReplyLog(QNetworkAccessManager *manager)
    {
        // Passing this as context drops the connection when the log dies. In the tests the log is
        // declared after the browser and so goes first, and a late reply then finds no dead log.
        connect(manager, &QNetworkAccessManager::finished, this, [this](QNetworkReply *reply) {
            errors.insert(reply->url().toString(), reply->error());
        });
    }
    QHash<QString, QNetworkReply::NetworkError> errors;
};

// A listener on 127.0.0.1 that keeps whatever reaches it and closes each
// connection at its first bytes, so that a socket of the page fails at once.
class SocketLog : public QObject
{
public:
    SocketLog()
    {
        connect(&server, &QTcpServer::newConnection, this, [this]() {
            // One signal may stand for several waiting connections, so the queue is drained until
            // it gives null. Each is counted before it sends anything, so even a silent connection
            // shows.
            while (QTcpSocket *socket = server.nextPendingConnection()) {
                ++connections;
                // The bytes may arrive in pieces, hence the appending.
                connect(socket, &QTcpSocket::readyRead, socket, [this, socket]() {
                    received += socket->readAll();
                    socket->disconnectFromHost();
                });
                // The socket is still emitting its own signal here, so it may only be deleted
                // later, from the event loop.
                connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
            }
        });
    }
    // With no port given the system picks a free one, so port() means something only after this
    // has succeeded.
    bool listen() { return server.listen(QHostAddress::LocalHost); }
    quint16 port() const { return server.serverPort(); }
    int connections = 0;
    QByteArray received;

private:
    // Declared last and therefore destroyed first: the accepted sockets are its children and go
    // with it while the counters they write to still exist.
    QTcpServer server;
};

} // namespace

void TstBrowser::initTestCase()
{
    // A failed check in this function makes Qt Test skip the test functions, so none of them runs
    // on a half-built tree.
    QVERIFY(root.isValid());
    titleFolder = root.path() + QStringLiteral("/kniha");
    QVERIFY(writeBytes(titleFolder + QStringLiteral("/kniha.vq"), "title"));
    // The width of 7 is what pageReadsOnlyInsideItsTitle later reads back through JavaScript to
    // prove that the picture was decoded.
    QVERIFY(writeBytes(titleFolder + QStringLiteral("/swf/exc0001/pic.png"), vqtest::colourPng(7, 5)));
    QVERIFY(writeBytes(titleFolder + QStringLiteral("/ext/inside.txt"), "inside-ok"));
    QVERIFY(writeBytes(root.path() + QStringLiteral("/secret.txt"), "outside-secret"));
    // The link's own path lies inside the title folder while its target does not, so comparing
    // paths as text would let it through.
    QVERIFY(QFile::link(root.path() + QStringLiteral("/secret.txt"),
                        titleFolder + QStringLiteral("/swf/exc0001/link.txt")));
    // Deeper than the search goes up, so that a title file lying about in the
    // system's temporary folder is never found from here.
    QVERIFY(writeBytes(root.path() + QStringLiteral("/a/b/c/d/loose/page.html"), "<p>x</p>"));
    page = titleFolder + QStringLiteral("/swf/exc0001/page.html");
}

void TstBrowser::titleFolderOf_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("folder");
    // From exc0001 the search passes swf and stops at kniha, where kniha.vq lies.
    QTest::newRow("exercise page") << QStringLiteral("/kniha/swf/exc0001/page.html") << QStringLiteral("/kniha");
    QTest::newRow("file beside the title") << QStringLiteral("/kniha/index.html") << QStringLiteral("/kniha");
    // When no title file is found, the answer is the folder of the file itself.
    QTest::newRow("no title above") << QStringLiteral("/a/b/c/d/loose/page.html")
                                    << QStringLiteral("/a/b/c/d/loose");
}

void TstBrowser::titleFolderOf()
{
    QFETCH(QString, file);
    QFETCH(QString, folder);
    QCOMPARE(vq::Browser::titleFolderOf(root.path() + file), root.path() + folder);
}

void TstBrowser::pageReadsOnlyInsideItsTitle_data()
{
    QTest::addColumn<QString>("target");     // {root} the temporary folder, {title} the title folder
    QTest::addColumn<bool>("allowed");
    QTest::addColumn<QString>("content");
    // No content is given because the text depends on the machine; the test reads the host name
    // itself and looks for that.
    QTest::newRow("system file") << QStringLiteral("file:///etc/hostname") << false << QString();
    QTest::newRow("file beside the title") << QStringLiteral("file://{root}/secret.txt") << false
                                           << QStringLiteral("outside-secret");
    // The page lies in kniha/swf/exc0001, so the three steps up lead to swf, kniha and then root,
    // where secret.txt is.
    QTest::newRow("dots out of the title") << QStringLiteral("../../../secret.txt") << false
                                           << QStringLiteral("outside-secret");
    QTest::newRow("link out of the title") << QStringLiteral("link.txt") << false
                                           << QStringLiteral("outside-secret");
    // Dots alone must not cause a refusal: two steps up from exc0001 end in kniha, and
    // ext/inside.txt is still below it.
    QTest::newRow("file of the title") << QStringLiteral("../../ext/inside.txt") << true
                                       << QStringLiteral("inside-ok");
}

void TstBrowser::pageReadsOnlyInsideItsTitle()
{
    QFETCH(QString, target);
    QFETCH(bool, allowed);
    QFETCH(QString, content);
    target.replace(QStringLiteral("{root}"), root.path());
    // The page has to be on disk before the Browser is built, as the constructor is given its URL.
    // The picture is the control: it must load whatever happens to the frame.
    QVERIFY(writeBytes(page, QStringLiteral("<html><body><img src=\"pic.png\"><iframe src=\"%1\"></iframe>"
                                            "</body></html>").arg(target).toUtf8()));
    // This is the URL the engine will ask for, with relative targets resolved against the page and
    // dots removed. It serves as the key into the log, so it must match the request exactly.
    const QUrl expected = QUrl::fromLocalFile(page).resolved(QUrl(target));

    vq::Browser browser(nullptr, QUrl::fromLocalFile(page), QString());
    QCOMPARE(browser.objectName(), QStringLiteral("Browser"));
    QCOMPARE(browser.allowedFolders(), QStringList{titleFolder});
    ReplyLog log(browser.networkManager());
    QWebPage *webPage = browser.view()->page();
    QSignalSpy loaded(webPage, &QWebPage::loadFinished);
    // Both conditions are needed. QHash::value gives NoError for a missing key, so without waiting
    // for the entry an allowed row could pass with no reply at all.
    VQ_WAIT_VERIFY(!loaded.isEmpty() && log.errors.contains(expected.toString()),
                   QStringList(log.errors.keys()).join(QLatin1Char(' ')));

    QCOMPARE(log.errors.value(expected.toString()),
             allowed ? QNetworkReply::NoError : QNetworkReply::ContentAccessDenied);
    // The rule is also asked directly, so the answer of allows() and the real reply cannot drift
    // apart.
    QCOMPARE(browser.networkManager()->allows(QNetworkAccessManager::GetOperation, expected), allowed);
    // The page's own picture loads either way.
    QCOMPARE(webPage->mainFrame()->evaluateJavaScript(QStringLiteral("document.images[0].naturalWidth")).toInt(), 7);
    const QList<QWebFrame *> frames = webPage->mainFrame()->childFrames();
    // The frame exists even when its content was refused, so its text can be examined in every
    // row.
    QCOMPARE(frames.size(), 1);
    const QString shown = frames.first()->toPlainText();
    // A refused row without content skips the search, because every string contains the empty one
    // and the check would fail.
    if (allowed)
        QCOMPARE(shown, content);
    else if (!content.isEmpty())
        QVERIFY2(!shown.contains(content), qPrintable(shown));
    // This runs for every refused row. A machine without the file, or with an empty one, has
    // nothing to look for; trimming removes the line end that the page text might not keep.
    QFile hostname(QStringLiteral("/etc/hostname"));
    if (!allowed && hostname.open(QIODevice::ReadOnly)) {
        const QString name = QString::fromUtf8(hostname.readAll()).trimmed();
        QVERIFY2(name.isEmpty() || !shown.contains(name), qPrintable(shown));
    }
}

void TstBrowser::addressOutsideTheTitleIsRefused()
{
    QVERIFY(writeBytes(page, "<html><body>exercise</body></html>"));
    vq::Browser browser(nullptr, QUrl::fromLocalFile(page), QString());
    ReplyLog log(browser.networkManager());
    QSignalSpy loaded(browser.view()->page(), &QWebPage::loadFinished);
    // The first load is finished before the next begins, so the two cannot interrupt each other.
    VQ_WAIT_VERIFY(!loaded.isEmpty(), browser.view()->page()->mainFrame()->toPlainText());
    // Typed into the address line or followed as a link: the same manager.
    const QUrl hostname(QStringLiteral("file:///etc/hostname"));
    // Loading through the view goes past the window's own address handling, which leaves the
    // network manager to refuse.
    browser.view()->load(hostname);
    VQ_WAIT_VERIFY(log.errors.contains(hostname.toString()), QStringList(log.errors.keys()).join(QLatin1Char(' ')));
    QCOMPARE(log.errors.value(hostname.toString()), QNetworkReply::ContentAccessDenied);
    // Web pages stay open to it.
    QVERIFY(browser.networkManager()->allows(QNetworkAccessManager::GetOperation,
                                             QUrl(QStringLiteral("https://www.quorvel.cz/"))));
    // Being remote is not enough: https passes and ftp does not.
    QVERIFY(!browser.networkManager()->allows(QNetworkAccessManager::GetOperation,
                                              QUrl(QStringLiteral("ftp://www.quorvel.cz/a"))));
}

void TstBrowser::htmlTextReadsNoFiles()
{
    vq::Browser browser(nullptr, QUrl(), QStringLiteral("<p>Nápověda</p>"));
    QCOMPARE(browser.allowedFolders(), QStringList());
    VQ_WAIT_COMPARE(browser.view()->page()->mainFrame()->toPlainText(), QStringLiteral("Nápověda"));
    // The same path is readable when a browser shows a file of that title. Here there is no file
    // to derive a folder from, so nothing local is allowed.
    QVERIFY(!browser.networkManager()->allows(QNetworkAccessManager::GetOperation,
                                              QUrl::fromLocalFile(page)));
}

void TstBrowser::pageOpensNoSocket_data()
{
    // The enum travels as int, which needs no metatype registration, and is cast back when the
    // Browser is built.
    QTest::addColumn<int>("reach");
    QTest::addColumn<bool>("secondTab");
    QTest::newRow("files of the folder only") << int(vq::Browser::FolderOnly) << false;
    QTest::newRow("web and folder") << int(vq::Browser::WebAndFolder) << false;
    QTest::newRow("a second tab") << int(vq::Browser::FolderOnly) << true;
}

// The page tries a WebSocket of its own and one from a worker, and says in
// its title when each attempt has failed or ended.
void TstBrowser::pageOpensNoSocket()
{
    QFETCH(int, reach);
    QFETCH(bool, secondTab);
    SocketLog sockets;
    QVERIFY(sockets.listen());
    // Each attempt appends its own path, browser-websocket or worker-websocket, so the received
    // bytes tell which of them got through.
    const QString address = QStringLiteral("ws://127.0.0.1:%1/").arg(sockets.port());
    const QString folder = titleFolder + QStringLiteral("/swf/sockets/");
    // If WebSocket is missing in the worker, the constructor throws and the catch answers instead.
    // Without that the page would wait for a message that never comes.
    QVERIFY(writeBytes(folder + QStringLiteral("worker.js"),
                       QStringLiteral("try { var s = new WebSocket('%1worker-websocket');"
                                      " s.onerror = s.onclose = function () { postMessage('socket closed'); }; }"
                                      " catch (e) { postMessage('no socket'); }")
                           .arg(address)
                           .toUtf8()));
    // The title changes at exactly two results, one per attempt. A failing socket fires error and
    // then close, which would count as two before the worker had answered, so once() lets only the
    // first through. With WebSocket missing in both places the title becomes "done: no socket,
    // worker no socket".
    QVERIFY(writeBytes(folder + QStringLiteral("page.html"),
                       QStringLiteral("<html><head><title>start</title></head><body><script>"
                                      "var results = [];"
                                      "function report(what) { results.push(what);"
                                      " if (results.length == 2) document.title = 'done: ' + results.join(', '); }"
                                      "function once(what) { var said = false;"
                                      " return function (e) { if (!said) { said = true;"
                                      " report(what + (e && e.data ? ' ' + e.data : '')); } }; }"
                                      "try { var s = new WebSocket('%1browser-websocket');"
                                      " s.onerror = s.onclose = once('socket closed'); }"
                                      " catch (e) { report('no socket'); }"
                                      "try { var w = new Worker('worker.js');"
                                      " w.onmessage = w.onerror = once('worker'); }"
                                      " catch (e) { report('no worker'); }"
                                      "</script></body></html>")
                           .arg(address)
                           .toUtf8()));
    const QUrl pageUrl = QUrl::fromLocalFile(folder + QStringLiteral("page.html"));
    vq::Browser browser(nullptr, pageUrl, QString(), vq::Browser::PageReach(reach));
    // The first tab loads the page too, so the listener watches both tabs while the title is read
    // from the second.
    if (secondTab) {
        browser.addNewTab();
        browser.view()->load(pageUrl);
    }
    // Taken only after the tab is added, because view() follows the current tab.
    QWebFrame *frame = browser.view()->page()->mainFrame();
    VQ_WAIT_VERIFY(frame->title().startsWith(QLatin1String("done")),
                   frame->title() + QStringLiteral("; the server saw ") + QString::fromLatin1(sockets.received));
    // The three-argument arg() fills all places in one pass, so a percent sign in the received
    // bytes is not taken for a placeholder.
    QVERIFY2(sockets.connections == 0 && sockets.received.isEmpty(),
             qPrintable(QStringLiteral("%1 connections: %2; the page said %3")
                            .arg(QString::number(sockets.connections), QString::fromLatin1(sockets.received),
                                 frame->title())));
}

// The class with Q_OBJECT is defined in this source file, so its moc output must be included below
// it.
QTEST_MAIN(TstBrowser)
#include "tst_browser.moc"
