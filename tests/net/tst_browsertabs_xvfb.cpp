/*
 * Drives the browser window through its own widgets and slots, and checks tabs, addresses, status
 * text and confinement against a loopback server and a temporary title folder. Small helpers find
 * the widgets by type, and slots are called by name through the meta-object system. The server and
 * the files are set up once and shared, while each test builds its own Browser. Recorded requests
 * pile up across tests, so a test notes the count first and compares with that. Loads run from the
 * event loop, so their results are waited for, whereas changes made directly by a slot are checked
 * at once.
 */
#include "LoopbackHttpServer.h"
#include "WaitUntil.h"
#include "net/Browser.h"
#include "net/ConfinedNetworkAccessManager.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QToolBar>
#include <QWebFrame>
#include <QWebPage>
#include <QWebSettings>
#include <QWebView>
#include <QtTest>

using vq::Browser;

namespace {

QLineEdit *addressOf(Browser &browser)
{
    // Takes the first line edit inside the first tool bar, so another one placed before the
    // address field would be picked instead.
    return browser.findChild<QToolBar *>()->findChild<QLineEdit *>();
}

QTabWidget *tabsOf(Browser &browser)
{
    return browser.findChild<QTabWidget *>();
}

QLabel *statusOf(Browser &browser)
{
    return browser.findChild<QStatusBar *>()->findChild<QLabel *>();
}

QAction *actionOf(Browser &browser, const QString &text)
{
    // The whole text must match, so a renamed action is no longer found and the result is null.
    for (QAction *action : browser.findChild<QToolBar *>()->actions())
        if (action->text() == text)
            return action;
    return nullptr;
}

void typeAddress(Browser &browser, const QString &address)
{
    // Setting the text does not count as pressing Enter, so the slot is called by name. Within one
    // thread it runs before invokeMethod returns, and callers may check the requested URL straight
    // away.
    addressOf(browser)->setText(address);
    QMetaObject::invokeMethod(&browser, "loadUrl");
}

bool writeFile(const QString &path, const QByteArray &bytes)
{
    // QFile creates no folders, so the parent must exist already.
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// Tab close buttons shown on the tab bar.
int closeButtons(QTabWidget *tabs)
{
    // A button counts only if it is really visible, which also requires the window to be shown.
    int shown = 0;
    for (int i = 0; i < tabs->count(); ++i)
        if (QWidget *button = tabs->tabBar()->tabButton(i, QTabBar::RightSide))
            shown += button->isVisible() ? 1 : 0;
    return shown;
}

} // namespace

// The shared members are filled by initTestCase and only read afterwards, apart from the server's
// growing list of requests.
class TestBrowserTabs : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void addressSchemeRule_data();
    void addressSchemeRule();
    void tabsOpenAndClose();
    void untitledPageShowsItsAddress();
    void emptyBrowserAndFailedLoad();
    void globalSettingsStayAsTheyWere();
    void secondTabIsConfinedToo();
    void foreignPageStaysInert();

private:
    vqtest::LoopbackHttpServer server;
    QTemporaryDir dir;
    QString title;
    QString page;
    // Lies beside the title folder, not in it, so a confined tab must not show its text.
    QString outside;
};

void TestBrowserTabs::initTestCase()
{
    // The port is assigned here, and the data functions, which run later, build their addresses
    // from it.
    QVERIFY(server.listen());
    server.setReply("/a", "<html><head><title>A</title></head><body>alfa</body></html>");
    server.setReply("/x", "<html><body>bez nadpisu</body></html>");
    server.setReply("/beacon", "ok");
    QVERIFY(dir.isValid());
    title = dir.filePath(QStringLiteral("titul"));
    QVERIFY(QDir().mkpath(title));
    // The title file marks titul as the title folder, which leaves venku.html outside.
    QVERIFY(writeFile(title + QStringLiteral("/t.vq"), "x"));
    page = title + QStringLiteral("/page.html");
    // The bytes are UTF-8. Without the meta tag the engine would use its default encoding and the
    // comparison with the accented text could fail.
    QVERIFY(writeFile(page, "<html><head><meta charset=\"utf-8\"><title>Strana</title></head><body>cvičení</body></html>"));
    outside = dir.filePath(QStringLiteral("venku.html"));
    QVERIFY(writeFile(outside, "<html><body>tajemstvi</body></html>"));
}

void TestBrowserTabs::addressSchemeRule_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("loaded");
    const QString host = QStringLiteral("127.0.0.1:%1").arg(server.port());
    QTest::newRow("no scheme") << host + QStringLiteral("/a") << QStringLiteral("http://") + host + QStringLiteral("/a");
    QTest::newRow("capital scheme") << QStringLiteral("HTTP://x") << QStringLiteral("http://HTTP://x");
    // A placeholder that the test replaces, both as typed and as expected, with the URL of the
    // page.
    QTest::newRow("file of the title") << QStringLiteral("FILE") << QStringLiteral("FILE");
}

void TestBrowserTabs::addressSchemeRule()
{
    QFETCH(QString, typed);
    QFETCH(QString, loaded);
    if (typed == QLatin1String("FILE"))
        typed = loaded = QUrl::fromLocalFile(page).toString();
    Browser browser(nullptr, QUrl::fromLocalFile(page), QString());
    browser.show();
    QSignalSpy finished(browser.view(), &QWebView::loadFinished);
    VQ_WAIT_VERIFY(!finished.isEmpty(), browser.view()->page()->mainFrame()->toPlainText());
    // The initial page has loaded by now. Clearing the spy makes the next entry belong to the
    // typed address.
    finished.clear();
    const int before = server.requests().size();
    typeAddress(browser, typed);
    // Checked before the event loop runs again: it shows what was asked for, whether or not the
    // load succeeds.
    QCOMPARE(browser.view()->page()->mainFrame()->requestedUrl(), QUrl(loaded, QUrl::TolerantMode));
    // The signal also comes for a failed load, so the row with the capital scheme gets past this
    // too; it has nothing further to check.
    VQ_WAIT_VERIFY(!finished.isEmpty(), browser.view()->url().toString());
    if (typed.startsWith(QLatin1String("127.0.0.1"))) {
        // Exactly one more request: the page was fetched once and nothing was asked for besides
        // it.
        QCOMPARE(server.requests().size(), before + 1);
        QCOMPARE(server.requests().last().path, QByteArray("/a"));
        VQ_WAIT_COMPARE(browser.windowTitle(), QStringLiteral("A"));
    } else if (typed.startsWith(QLatin1String("file:"))) {
        QCOMPARE(browser.view()->page()->mainFrame()->toPlainText(), QStringLiteral("cvičení"));
        QCOMPARE(server.requests().size(), before);
    }
}

void TestBrowserTabs::tabsOpenAndClose()
{
    Browser browser(nullptr, QUrl::fromLocalFile(page), QString());
    browser.show();
    QVERIFY(QTest::qWaitForWindowExposed(&browser));
    browser.activateWindow();
    // Keyboard shortcuts work only in the active window, so the key press below would be lost
    // without this wait.
    QVERIFY(QTest::qWaitForWindowActive(&browser));
    QTabWidget *tabs = tabsOf(browser);
    VQ_WAIT_COMPARE(browser.windowTitle(), QStringLiteral("Strana"));
    QCOMPARE(tabs->count(), 1);
    // A lone tab offers no close button, in line with closeTab leaving the last tab alone.
    QVERIFY(!tabs->tabsClosable());
    QCOMPARE(closeButtons(tabs), 0);

    // Three ways to open a tab are tried in turn, the shortcut, the corner button and the tool bar
    // action, taking the count from 1 to 4. Each new tab becomes current and starts with an empty
    // address.
    QTest::keyClick(&browser, Qt::Key_T, Qt::ControlModifier);
    VQ_WAIT_COMPARE(tabs->count(), 2);
    QCOMPARE(tabs->currentIndex(), 1);
    QCOMPARE(browser.windowTitle(), QStringLiteral("Folvex Web Browser"));
    QCOMPARE(addressOf(browser)->text(), QString());
    auto *corner = qobject_cast<QPushButton *>(tabs->cornerWidget(Qt::TopRightCorner));
    QVERIFY(corner);
    corner->click();
    QCOMPARE(tabs->count(), 3);
    actionOf(browser, QStringLiteral("New tab"))->trigger();
    QCOMPARE(tabs->count(), 4);
    QCOMPARE(tabs->currentIndex(), 3);
    // The first tab must gain its button as well, hence four and not three.
    VQ_WAIT_COMPARE(closeButtons(tabs), 4);

    // The fourth tab shows a page; closing it moves everything to the next current tab.
    typeAddress(browser, QStringLiteral("127.0.0.1:%1/a").arg(server.port()));
    VQ_WAIT_COMPARE(browser.windowTitle(), QStringLiteral("A"));
    VQ_WAIT_COMPARE(statusOf(browser)->text(), QStringLiteral("OK"));
    // Title, address and status belong to the tab. Going back to the first must not carry over the
    // OK of the fourth, and returning must bring its address back.
    tabs->setCurrentIndex(0);
    QCOMPARE(browser.windowTitle(), QStringLiteral("Strana"));
    QCOMPARE(addressOf(browser)->text(), QUrl::fromLocalFile(page).toString());
    QCOMPARE(statusOf(browser)->text(), QString());
    tabs->setCurrentIndex(3);
    QCOMPARE(addressOf(browser)->text(), QStringLiteral("http://127.0.0.1:%1/a").arg(server.port()));
    // Index 3 is both the last tab and the current one, so the window has to take over another
    // tab's state.
    QVERIFY(QMetaObject::invokeMethod(&browser, "closeTab", Q_ARG(int, 3)));
    QCOMPARE(tabs->count(), 3);
    // Which tab becomes current is left to the tab widget; the checks compare the window with
    // whatever tab that is.
    QCOMPARE(browser.view(), qobject_cast<QWebView *>(tabs->currentWidget()));
    QCOMPARE(browser.windowTitle(), tabs->tabText(tabs->currentIndex()));
    QCOMPARE(addressOf(browser)->text(), browser.view()->url().toString(QUrl::RemoveUserInfo));
    QCOMPARE(statusOf(browser)->text(), QString());

    // Closing from the end keeps the remaining indexes valid, and the loop stops at one tab.
    while (tabs->count() > 1)
        QVERIFY(QMetaObject::invokeMethod(&browser, "closeTab", Q_ARG(int, tabs->count() - 1)));
    QVERIFY(!tabs->tabsClosable());
    QCOMPARE(closeButtons(tabs), 0);
    // The true result only says that the slot was found and called. That nothing was closed shows
    // in the count.
    QVERIFY(QMetaObject::invokeMethod(&browser, "closeTab", Q_ARG(int, 0)));
    QCOMPARE(tabs->count(), 1);
}

void TestBrowserTabs::untitledPageShowsItsAddress()
{
    // The user name and password are part of the address on purpose: none of the visible texts may
    // repeat them.
    Browser browser(nullptr, QUrl(QStringLiteral("http://u:p@127.0.0.1:%1/x").arg(server.port())), QString());
    browser.show();
    const QString bare = QStringLiteral("http://127.0.0.1:%1/x").arg(server.port());
    QSignalSpy finished(browser.view(), &QWebView::loadFinished);
    VQ_WAIT_VERIFY(!finished.isEmpty(), browser.windowTitle());
    // The empty title is passed in by hand, so the test does not depend on whether the engine
    // reports a title for such a page.
    QMetaObject::invokeMethod(&browser, "changeTitle", Q_ARG(QString, QString()));
    QCOMPARE(browser.windowTitle(), bare);
    QCOMPARE(tabsOf(browser)->tabText(0), bare);
    QCOMPARE(addressOf(browser)->text(), bare);
}

void TestBrowserTabs::emptyBrowserAndFailedLoad()
{
    Browser browser(nullptr, QUrl(), QString());
    browser.show();
    QCOMPARE(tabsOf(browser)->count(), 1);
    QCOMPARE(tabsOf(browser)->tabText(0), QStringLiteral("New tab"));
    QCOMPARE(browser.windowTitle(), QStringLiteral("Folvex Web Browser"));
    QVERIFY(browser.windowFlags() & Qt::Window);
    // By default a label guesses the format, and a link with tags in it would be rendered as rich
    // text, including its image.
    QCOMPARE(statusOf(browser)->textFormat(), Qt::PlainText);
    // A hovered link is shown as written, markup and all.
    const QString link = QStringLiteral("http://a/<b>x</b><img src=\"%1\">").arg(page);
    // Signals can be invoked by name like slots, so hovering is simulated without a mouse. The
    // second call, with an empty link, stands for the pointer leaving it.
    QVERIFY(QMetaObject::invokeMethod(browser.view()->page(), "linkHovered", Q_ARG(QString, link),
                                      Q_ARG(QString, QString()), Q_ARG(QString, QString())));
    QCOMPARE(statusOf(browser)->text(), link);
    QVERIFY(QMetaObject::invokeMethod(browser.view()->page(), "linkHovered", Q_ARG(QString, QString()),
                                      Q_ARG(QString, QString()), Q_ARG(QString, QString())));
    QCOMPARE(statusOf(browser)->text(), QString());

    // Listening and then closing yields a port that was free a moment ago, so the connection is
    // refused quickly.
    QTcpServer closed;
    QVERIFY(closed.listen(QHostAddress::LocalHost));
    const quint16 port = closed.serverPort();
    closed.close();
    typeAddress(browser, QStringLiteral("127.0.0.1:%1/nic").arg(port));
    VQ_WAIT_COMPARE(statusOf(browser)->text(), QStringLiteral("Loading failed"));
}

void TestBrowserTabs::globalSettingsStayAsTheyWere()
{
    // Page settings fall back to these global ones, so a browser changing them would affect every
    // other page in the program.
    QWebSettings *global = QWebSettings::globalSettings();
    const QList<QWebSettings::WebAttribute> watched{QWebSettings::PluginsEnabled, QWebSettings::JavascriptEnabled,
                                                    QWebSettings::LocalContentCanAccessRemoteUrls};
    QList<bool> before;
    for (QWebSettings::WebAttribute attribute : watched)
        before << global->testAttribute(attribute);
    {
        // The inner scope destroys the browser before the final comparison, so anything its
        // destructor did to the global settings would show as well.
        Browser browser(nullptr, QUrl::fromLocalFile(page), QString());
        QMetaObject::invokeMethod(&browser, "addNewTab");
        // The second tab is included because its page is created later, by addNewTab, and must get
        // the same settings.
        for (int i = 0; i < 2; ++i) {
            QWebSettings *own = qobject_cast<QWebView *>(tabsOf(browser)->widget(i))->page()->settings();
            QVERIFY(!own->testAttribute(QWebSettings::PluginsEnabled));
            QVERIFY(!own->testAttribute(QWebSettings::LocalContentCanAccessRemoteUrls));
            QVERIFY(own->testAttribute(QWebSettings::JavascriptEnabled));
        }
    }
    for (int i = 0; i < watched.size(); ++i)
        QCOMPARE(global->testAttribute(watched.at(i)), before.at(i));
}

void TestBrowserTabs::secondTabIsConfinedToo()
{
    Browser browser(nullptr, QUrl::fromLocalFile(page), QString(), Browser::FolderOnly);
    browser.show();
    QMetaObject::invokeMethod(&browser, "addNewTab");
    QWebView *second = browser.view();
    QVERIFY(second != qobject_cast<QWebView *>(tabsOf(browser)->widget(0)));
    // The cast gives null for a plain network manager, so this also proves that the new tab got a
    // confined one.
    auto *confined = qobject_cast<vq::ConfinedNetworkAccessManager *>(second->page()->networkAccessManager());
    QVERIFY(confined);
    // The tab has its own manager, so what holds for the window's networkManager() says nothing
    // about this tab.
    QVERIFY(confined != browser.networkManager());
    const int before = server.requests().size();
    QSignalSpy finished(second, &QWebView::loadFinished);
    typeAddress(browser, QUrl::fromLocalFile(outside).toString());
    VQ_WAIT_VERIFY(!finished.isEmpty(), second->url().toString());
    // A refused load finishes too, so the signal alone proves nothing; the text has to be
    // searched.
    QVERIFY2(!second->page()->mainFrame()->toPlainText().contains(QStringLiteral("tajemstvi")),
             qPrintable(second->page()->mainFrame()->toPlainText()));
    finished.clear();
    typeAddress(browser, QStringLiteral("127.0.0.1:%1/a").arg(server.port()));
    VQ_WAIT_VERIFY(!finished.isEmpty(), second->url().toString());
    // With FolderOnly even a web address is refused before any request reaches the server.
    QCOMPARE(server.requests().size(), before);
    // The title's own page still opens in it.
    finished.clear();
    // Without this step a manager that refuses everything would pass the test.
    typeAddress(browser, QUrl::fromLocalFile(page).toString());
    VQ_WAIT_VERIFY(!finished.isEmpty(), second->url().toString());
    QCOMPARE(second->page()->mainFrame()->toPlainText(), QStringLiteral("cvičení"));
}

void TestBrowserTabs::foreignPageStaysInert()
{
    const QString beacon = server.url(QStringLiteral("/beacon")).toString();
    // Each way of reaching the server has its own query: the image needs no script, the other two
    // do. The appended word shows whether the script ran at all.
    const QString html = QStringLiteral("<html><body>chyba<img src=\"%1?img\"><script>"
                                        "new Image().src = '%1?script';"
                                        "var r = new XMLHttpRequest(); r.open('GET', '%1?xhr'); r.send();"
                                        "document.body.appendChild(document.createTextNode('skript'));"
                                        "</script></body></html>")
                             .arg(beacon);
    const int before = server.requests().size();
    Browser browser(nullptr, QUrl(), html, Browser::ForeignPage);
    browser.show();
    QVERIFY(QTest::qWaitForWindowExposed(&browser));
    // Only the beginning is compared, so a script that did run would be caught by the later checks
    // and not by a timeout here.
    VQ_WAIT_VERIFY(browser.view()->page()->mainFrame()->toPlainText().startsWith(QStringLiteral("chyba")),
                   browser.view()->page()->mainFrame()->toPlainText());
    QVERIFY(!addressOf(browser)->isEnabled());
    QVERIFY(!actionOf(browser, QStringLiteral("Go"))->isEnabled());
    QVERIFY(!actionOf(browser, QStringLiteral("New tab"))->isEnabled());
    QVERIFY(!tabsOf(browser)->cornerWidget(Qt::TopRightCorner)->isEnabled());
    QTest::keyClick(&browser, Qt::Key_T, Qt::ControlModifier);
    // The slot is called directly as well, past the disabled widgets, so the refusal has to be in
    // the slot itself.
    QMetaObject::invokeMethod(&browser, "addNewTab");
    QCOMPARE(tabsOf(browser)->count(), 1);
    // Disabled widgets do not stop this helper, which sets the text and calls the slot in code.
    typeAddress(browser, beacon);
    // Whatever the typed address would start runs from posted events.
    for (int i = 0; i < 20; ++i)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    QVERIFY(!browser.view()->page()->mainFrame()->url().toString().contains(beacon));
    // Covers the image, both script requests and the typed address together.
    QCOMPARE(server.requests().size(), before);
    QVERIFY(!browser.view()->page()->mainFrame()->toPlainText().contains(QStringLiteral("skript")));
    QVERIFY(!browser.view()->page()->settings()->testAttribute(QWebSettings::JavascriptEnabled));
}

QTEST_MAIN(TestBrowserTabs)
#include "tst_browsertabs_xvfb.moc"
