#include "util/WebAddress.h"

#include <QDesktopServices>
#include <QtTest>

namespace {

// Stands in for the desktop: records what it was asked to open.
class UrlRecorder : public QObject
{
    Q_OBJECT
public:
    QList<QUrl> opened;
public slots:
    void open(const QUrl &url) { opened.append(url); }
};

const char *const recordedSchemes[] = {"http", "https", "file", "javascript", "ftp", "mailto", "data", "smb"};

} // namespace

class TestWebAddress : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        for (const char *scheme : recordedSchemes)
            QDesktopServices::setUrlHandler(QString::fromLatin1(scheme), &recorder, "open");
    }
    void cleanupTestCase()
    {
        for (const char *scheme : recordedSchemes)
            QDesktopServices::unsetUrlHandler(QString::fromLatin1(scheme));
    }
    void init() { recorder.opened.clear(); }

    void openedOnlyWhenWeb_data();
    void openedOnlyWhenWeb();

private:
    UrlRecorder recorder;
};

void TestWebAddress::openedOnlyWhenWeb_data()
{
    QTest::addColumn<QUrl>("url");
    QTest::addColumn<bool>("web");

    QTest::newRow("http") << QUrl(QStringLiteral("http://www.quorvel.cz/hledat?q=a")) << true;
    QTest::newRow("https") << QUrl(QStringLiteral("https://www.quorvel.cz/vq/krnl/register.php?regonly")) << true;
    QTest::newRow("upper-case scheme") << QUrl(QStringLiteral("HTTPS://www.quorvel.cz/")) << true;
    QTest::newRow("from user input without scheme") << QUrl::fromUserInput(QStringLiteral("www.quorvel.cz")) << true;
    QTest::newRow("file") << QUrl(QStringLiteral("file:///etc/passwd")) << false;
    QTest::newRow("local path from user input") << QUrl::fromUserInput(QStringLiteral("/usr/bin/xterm")) << false;
    QTest::newRow("javascript") << QUrl(QStringLiteral("javascript:alert(1)")) << false;
    QTest::newRow("ftp") << QUrl(QStringLiteral("ftp://ftp.quorvel.cz/a.zip")) << false;
    QTest::newRow("mailto") << QUrl(QStringLiteral("mailto:a@quorvel.cz")) << false;
    QTest::newRow("data") << QUrl(QStringLiteral("data:text/html,<b>x</b>")) << false;
    QTest::newRow("smb") << QUrl(QStringLiteral("smb://server/share")) << false;
    QTest::newRow("relative") << QUrl(QStringLiteral("vq/krnl/register.php")) << false;
    QTest::newRow("relative with host part") << QUrl(QStringLiteral("//www.quorvel.cz/")) << false;
    QTest::newRow("http without host") << QUrl(QStringLiteral("http:/etc/passwd")) << false;
    QTest::newRow("empty") << QUrl() << false;
    QTest::newRow("invalid") << QUrl(QStringLiteral("http://[::1")) << false;
}

void TestWebAddress::openedOnlyWhenWeb()
{
    QFETCH(QUrl, url);
    QFETCH(bool, web);
    QCOMPARE(vq::isWebAddress(url), web);
    QCOMPARE(vq::openWebAddress(url), web);
    // The desktop is asked only for web addresses, and for nothing else.
    QCOMPARE(recorder.opened, web ? QList<QUrl>{url} : QList<QUrl>{});
}

QTEST_MAIN(TestWebAddress)
#include "tst_webaddress.moc"
