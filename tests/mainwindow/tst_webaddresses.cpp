// Addresses that come from the INI file or the settings reach the desktop's
// URL handler only as web addresses: the web search of the main window and
// the registration button of the student login.
#include "ModalAnswerer.h"

#include "app/IniFile.h"
#include "app/VarnelSettings.h"
#include "mainwindow/MainWindow.h"
#include "users/BasicLoginDialog.h"

#include <QDesktopServices>
#include <QFile>
#include <QPushButton>
#include <QtTest>

namespace {

// Stands in for the desktop: records what it was asked to open.
class OpenedUrls : public QObject
{
    Q_OBJECT
public:
    // Grows in call order and is emptied by init() before each data row, so a count of one means
    // one address opened in that row.
    QList<QUrl> urls;
public slots:
    void open(const QUrl &url) { urls.append(url); }
};

// Qt hands an address to the recorder only if its scheme is registered here. A new row with
// another scheme needs that scheme added, or the address goes to the real desktop.
const char *const watchedSchemes[] = {"http", "https", "file", "javascript", "ftp"};

// Truncating drops the previous row's value. The file is closed when ini goes out of scope, so the
// text is written out before the caller reads it back.
bool writeIni(const QByteArray &lines)
{
    QFile ini(vq::iniFilePath());
    return ini.open(QIODevice::WriteOnly | QIODevice::Truncate) && ini.write("[vqcfg]\n" + lines) > 0;
}

} // namespace

class TestWebAddresses : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // The slot is found by its name as text, so renaming open() would still compile and break
        // at run time.
        for (const char *scheme : watchedSchemes)
            QDesktopServices::setUrlHandler(QString::fromLatin1(scheme), &desktop, "open");
    }
    void cleanupTestCase()
    {
        for (const char *scheme : watchedSchemes)
            QDesktopServices::unsetUrlHandler(QString::fromLatin1(scheme));
    }
    void init() { desktop.urls.clear(); }

    void searchPage_data();
    void searchPage();
    void registrationPage_data();
    void registrationPage();

private:
    OpenedUrls desktop;
};

void TestWebAddresses::searchPage_data()
{
    QTest::addColumn<QByteArray>("search");
    QTest::addColumn<QUrl>("opened");   // empty: nothing opened, the user is told

    // The https address comes out unchanged, while the bare host name gets http in front.
    QTest::newRow("https") << QByteArray("https://hledej.skola.cz/?q=") << QUrl(QStringLiteral("https://hledej.skola.cz/?q="));
    QTest::newRow("host only") << QByteArray("www.skola.cz") << QUrl(QStringLiteral("http://www.skola.cz"));
    QTest::newRow("file") << QByteArray("file:///etc/passwd") << QUrl();
    QTest::newRow("local program") << QByteArray("/usr/bin/xterm") << QUrl();
    QTest::newRow("javascript") << QByteArray("javascript:alert(1)") << QUrl();
    QTest::newRow("ftp") << QByteArray("ftp://ftp.skola.cz/") << QUrl();
}

void TestWebAddresses::searchPage()
{
    QFETCH(QByteArray, search);
    QFETCH(QUrl, opened);
    QVERIFY(writeIni("search=" + search + "\n"));
    // Without this check a value that was not read back could pass for a refused address in the
    // rows that expect nothing to open.
    QCOMPARE(vq::iniValue(QStringLiteral("search")), QString::fromUtf8(search));

    vqtest::ModalAnswerer answerer;
    vq::MainWindow::instance()->on_actionSearchWWW_triggered();
    if (opened.isEmpty()) {
        QCOMPARE(desktop.urls, QList<QUrl>());
        QCOMPARE(answerer.shown().size(), 1);
        QCOMPARE(answerer.last().kind, QStringLiteral("warning"));
        QVERIFY(answerer.last().text.contains(QString::fromUtf8(search)));
    } else {
        QCOMPARE(desktop.urls, QList<QUrl>{opened});
        QVERIFY(answerer.shown().isEmpty());
    }
}

void TestWebAddresses::registrationPage_data()
{
    QTest::addColumn<QString>("accountAddress");
    QTest::addColumn<bool>("opened");
    // An empty setting still leads to a registration page, so the dialog needs an address of its
    // own to fall back on.
    QTest::newRow("default") << QString() << true;
    QTest::newRow("https") << "https://ucty.skola.cz/" << true;
    QTest::newRow("file") << "file:///home" << false;
    QTest::newRow("javascript") << "javascript:alert(1)//" << false;
    QTest::newRow("relative") << "ucty" << false;
}

void TestWebAddresses::registrationPage()
{
    QFETCH(QString, accountAddress);
    QFETCH(bool, opened);
    // Set before the dialog is built and removed before the first check: a failing check returns
    // at once and would leave the address for the next row.
    vq::settingsStore()->setValue(QStringLiteral("accountWebAddress"), accountAddress);

    vqtest::ModalAnswerer answerer;
    vq::BasicLoginDialog dialog(nullptr);
    dialog.regButton->click();
    vq::settingsStore()->remove(QStringLiteral("accountWebAddress"));
    if (opened) {
        QCOMPARE(desktop.urls.size(), 1);
        // Compares just the end of the path, as the default row does not say which host is used.
        QVERIFY(desktop.urls.first().path().endsWith(QStringLiteral("/vq/krnl/register.php")));
        QVERIFY(answerer.shown().isEmpty());
    } else {
        QCOMPARE(desktop.urls, QList<QUrl>());
        QCOMPARE(answerer.shown().size(), 1);
        QCOMPARE(answerer.last().kind, QStringLiteral("warning"));
    }
}

QTEST_MAIN(TestWebAddresses)
#include "tst_webaddresses.moc"
