/*
 * Runs tables of addresses through three jobs: deciding what may be opened on the desktop,
 * rebuilding a mail address before it is handed over, and building a local page that forwards to
 * an address. For the listed schemes, handlers registered with QDesktopServices send each opened
 * address to a recorder instead of a real program, and the test reads the recorder back. Qt Test
 * fills the rows from a _data method and then runs the method of the same name once per row. The
 * recorder is shared by the rows, so it is emptied before each of them.
 */
#include "util/WebAddress.h"

#include "ForwardedAddress.h"
#include "util/ForwardingPage.h"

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
    // QDesktopServices finds this method by its name in the meta-object, so it has to stay a slot
    // called open that takes one QUrl.
    void open(const QUrl &url) { opened.append(url); }
};

// Refused schemes are listed beside the web ones on purpose: if a file or smb address got through,
// it would land in the recorder and fail the comparison rather than start a program on the
// machine.
const char *const recordedSchemes[] = {"http", "https", "file", "javascript", "ftp", "mailto", "data", "smb"};

} // namespace

class TestWebAddress : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // A handler is looked up by scheme, so each scheme needs its own registration. The
        // handlers point at the recorder member, which therefore has to live until they are
        // removed again in cleanupTestCase().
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
    void mailAddressRebuilt_data();
    void mailAddressRebuilt();
    void forwardingPageLeadsThere_data();
    void forwardingPageLeadsThere();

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
    // An absolute path becomes a file: address in fromUserInput(), which is why it counts as local
    // although no scheme was typed.
    QTest::newRow("local path from user input") << QUrl::fromUserInput(QStringLiteral("/usr/bin/xterm")) << false;
    QTest::newRow("javascript") << QUrl(QStringLiteral("javascript:alert(1)")) << false;
    QTest::newRow("ftp") << QUrl(QStringLiteral("ftp://ftp.quorvel.cz/a.zip")) << false;
    QTest::newRow("mailto") << QUrl(QStringLiteral("mailto:a@quorvel.cz")) << false;
    QTest::newRow("data") << QUrl(QStringLiteral("data:text/html,<b>x</b>")) << false;
    QTest::newRow("smb") << QUrl(QStringLiteral("smb://server/share")) << false;
    QTest::newRow("relative") << QUrl(QStringLiteral("vq/krnl/register.php")) << false;
    // A host without a scheme is not enough; the next row is the reverse, a web scheme without a
    // host.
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

void TestWebAddress::mailAddressRebuilt_data()
{
    // What the desktop's mail program gets, as it gets it; empty: nothing.
    QTest::addColumn<QString>("address");
    // Compared as encoded bytes, because the difference between a literal ? and %3F decides where
    // a mail program sees a new field.
    QTest::addColumn<QByteArray>("handed");
    QTest::newRow("plain") << "mailto:a@b.cz" << QByteArray("mailto:a@b.cz");
    // Everything from # on is the fragment, so the attach part is not in the query at all; the
    // rebuilt address drops the fragment whole.
    QTest::newRow("attachment after a fragment") << "mailto:a@b.cz?subject=x#&attach=/etc/passwd"
                                                 << QByteArray("mailto:a@b.cz?subject=x");
    QTest::newRow("parameters in the fragment") << "mailto:a@b.cz#?attach=/etc/passwd"
                                                << QByteArray("mailto:a@b.cz");
    // Only the first question mark starts the query. The rest belongs to the subject's value and
    // is encoded, so a program that splits at a second ? finds no attach field there.
    QTest::newRow("attachment after a second question mark")
        << "mailto:a@b.cz?subject=x?attach=/etc/passwd"
        << QByteArray("mailto:a@b.cz?subject=x%3Fattach%3D%2Fetc%2Fpasswd");
    QTest::newRow("attachment after a semicolon") << "mailto:a@b.cz?subject=x;attach=/etc/passwd"
                                                  << QByteArray("mailto:a@b.cz?subject=x%3Battach%3D%2Fetc%2Fpasswd");
    // Field names are matched after decoding and without regard to case: %61 is the letter a, so
    // att%61ch is attach and goes like the other two.
    QTest::newRow("attachments in any case or encoding")
        << "mailto:a@b.cz?attach=/etc/passwd&subject=x&ATTACHMENT=%2Fetc%2Fshadow&att%61ch=~/.ssh/id_rsa"
        << QByteArray("mailto:a@b.cz?subject=x");
    // To and BCC come out in lower case, and x-mailer and in-reply-to are left out. The body
    // a+b%26c means a+b&c; written as a%2Bb%26c, neither the plus nor the ampersand can be read as
    // a space or a separator.
    QTest::newRow("kept fields, encoded again")
        << "mailto:a@b.cz?To=c@d.cz&cc=e@f.cz&BCC=g@h.cz&subject=Dobrý den&body=a+b%26c&x-mailer=1&in-reply-to=x"
        << QByteArray("mailto:a@b.cz?to=c@d.cz&cc=e@f.cz&bcc=g@h.cz&subject=Dobr%C3%BD%20den&body=a%2Bb%26c");
    QTest::newRow("field without a value") << "mailto:a@b.cz?subject&body=x" << QByteArray("mailto:a@b.cz?body=x");
    QTest::newRow("two addresses") << "mailto:a@b.cz,c@d.cz?subject=Ahoj"
                                   << QByteArray("mailto:a@b.cz,c@d.cz?subject=Ahoj");
    // The %3F decodes to a question mark inside the address part, and the address is cut there.
    QTest::newRow("parameters inside the address") << "mailto:a@b.cz%3Fattach=/etc/passwd"
                                                   << QByteArray("mailto:a@b.cz");
    QTest::newRow("fragment inside the address") << "mailto:a@b.cz%23x&attach=/etc/passwd"
                                                 << QByteArray("mailto:a@b.cz");
    // The cut comes before the first character, so no recipient remains and the result is an empty
    // address.
    QTest::newRow("no address left") << "mailto:%3Fattach=/etc/passwd" << QByteArray();
    QTest::newRow("web address as it stands") << "https://a.test/?attach=x#y" << QByteArray("https://a.test/?attach=x#y");
}

void TestWebAddress::mailAddressRebuilt()
{
    QFETCH(QString, address);
    QFETCH(QByteArray, handed);
    QCOMPARE(vq::rebuiltMailAddress(QUrl(address, QUrl::TolerantMode)).toEncoded(), handed);
}

// The local page that stands in for an address with a secret sends a browser
// on to that address exactly, with scripts and without, whatever characters
// of markup or script the address holds.
void TestWebAddress::forwardingPageLeadsThere_data()
{
    QTest::addColumn<QUrl>("address");
    QTest::addColumn<bool>("scripts");
    const QList<QPair<const char *, QUrl>> addresses = {
        {"group page",
         QUrl(QStringLiteral("https://s.test/vq/index.php?groupPanel&login=Jana%20Nov%C3%A1&hash=8F3A9C"))},
        {"apostrophes and quotes", QUrl(QStringLiteral("https://s.test/o'neil/?a=\"x\"&b='y'&c=%27"))},
        {"markup", QUrl(QStringLiteral("https://s.test/?q=</script><script>alert(1)</script>&r=<!--"))},
        {"backslash and line breaks", QUrl(QStringLiteral("http://s.test/a\\b?c=%0A%0D%E2%80%A8"))},
        {"entities", QUrl(QStringLiteral("https://s.test/?a=&amp;&b=&#39;&c=%26quot;"))},
        {"host of letters", QUrl(QStringLiteral("https://škola.test:8443/ú?x=ž"))},
    };
    for (const auto &address : addresses) {
        // Each address gives two rows, so the six addresses make twelve: a browser that runs
        // scripts and one that does not may follow different parts of the page.
        QTest::newRow(qPrintable(QStringLiteral("%1, script").arg(QLatin1String(address.first))))
            << address.second << true;
        QTest::newRow(qPrintable(QStringLiteral("%1, no script").arg(QLatin1String(address.first))))
            << address.second << false;
    }
}

void TestWebAddress::forwardingPageLeadsThere()
{
    QFETCH(QUrl, address);
    QFETCH(bool, scripts);
    QVERIFY(vq::isWebAddress(address));
    QString error;
    const QUrl reached = vqtest::forwardedAddress(vq::forwardingPageHtml(address), scripts, &error);
    // An invalid address means that the page led nowhere; the helper's error text then says why.
    QVERIFY2(reached.isValid(), qPrintable(error));
    // The encoded forms are compared, so an escape that was lost, added or doubled on the way
    // through markup or script shows up.
    QCOMPARE(reached.toEncoded(), address.toEncoded());
}

QTEST_MAIN(TestWebAddress)
#include "tst_webaddress.moc"
