// The connection-failure dialog: its first line for a code or a whole text,
// the advice with the proxy hint, the support link (opened on a press, the
// dialog stays) and its sizes in the touch interface.

#include "ModalAnswerer.h"

#include "app/IniFile.h"
#include "app/PrefStore.h"
#include "app/Prompts.h"
#include "net/NetErrMsg.h"

#include <QDesktopServices>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QtTest>

namespace {

// Stands in for the desktop: records every address it is asked to open.
class NetErrMsgUrlCatcher : public QObject
{
    Q_OBJECT
public:
    QList<QUrl> urls;
public slots:
    void open(const QUrl &url) { urls.append(url); }
};

const QString advice = QStringLiteral(
    "Aplikace Folvex nemá přístup do internetu.\nPrověřte prosím prostup přes firewall "
    "(systémový, resp. firewall jako součást antivirového programu).\n");

} // namespace

class TestNetErrMsg : public QObject
{
    Q_OBJECT

private:
    NetErrMsgUrlCatcher catcher;

    static void writeIni(const QByteArray &lines)
    {
        QFile ini(vq::iniFilePath());
        QVERIFY(ini.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ini.write("[vqcfg]\n" + lines);
    }

private slots:
    void initTestCase()
    {
        QVERIFY(!qEnvironmentVariable("FOLVEX_TEST_BOX").isEmpty());
        for (const char *scheme : {"http", "https", "file", "mailto"})
            QDesktopServices::setUrlHandler(QString::fromLatin1(scheme), &catcher, "open");
    }
    void cleanupTestCase()
    {
        for (const char *scheme : {"http", "https", "file", "mailto"})
            QDesktopServices::unsetUrlHandler(QString::fromLatin1(scheme));
    }
    void init()
    {
        catcher.urls.clear();
        QFile::remove(vq::iniFilePath());
        vq::prefs.flags = vq::PrefFlagSet();
        vq::prefs.tabletToolsSize = 64;
    }

    void texts_data();
    void texts();
    void supportLink_data();
    void supportLink();
    void sizes_data();
    void sizes();
};

void TestNetErrMsg::texts_data()
{
    QTest::addColumn<int>("call");   // 0 showError, 1 showErrorCode, 2 showText
    QTest::addColumn<QString>("argument");
    QTest::addColumn<bool>("proxyStep");
    QTest::addColumn<QString>("firstLine");
    QTest::addColumn<QString>("wholeAdvice");

    const QString iniHint = advice + QStringLiteral("Pokud je ve vaší síti proxy server, zadejte ho v konfiguračním souboru vq.ini.");
    const QString stepHint = advice + QStringLiteral(
        "Pokud je ve vaší síti proxy server, zadejte ho v předchozím kroku, nebo v konfiguračním souboru vq.ini.");
    // A server that did not answer in time is reached: no firewall advice.
    const QString slowServer = QStringLiteral(
        "Server je nejspíš přetížený nebo je spojení velmi pomalé. Zkuste to prosím za chvíli znovu.");
    QTest::newRow("service stopped") << 0 << "soap_code=28" << false
                                     << "Spojení nefunguje - chyba soap_code=28" << iniHint;
    QTest::newRow("number") << 1 << "28" << false << "Spojení nefunguje - chyba 28" << iniHint;
    QTest::newRow("caller's text") << 2 << "Server titulů neodpovídá." << false << "Server titulů neodpovídá."
                                   << iniHint;
    QTest::newRow("after the proxy step") << 0 << "soap_code=28" << true
                                          << "Spojení nefunguje - chyba soap_code=28" << stepHint;
    QTest::newRow("time-out") << 0 << "soap_code=-1" << false << "Server neodpověděl včas." << slowServer;
    QTest::newRow("time-out, number") << 1 << "-1" << true << "Server neodpověděl včas." << slowServer;
}

void TestNetErrMsg::texts()
{
    QFETCH(int, call);
    QFETCH(QString, argument);
    QFETCH(bool, proxyStep);
    QFETCH(QString, firstLine);
    QFETCH(QString, wholeAdvice);

    vqtest::ModalAnswerer answerer;
    QString seenFirst;
    QString seenAdvice;
    QString seenLink;
    bool onStack = false;
    answerer.pushDialog([&](QWidget *dialog) {
        seenFirst = dialog->findChild<QLabel *>(QStringLiteral("labelErr"))->text();
        seenAdvice = dialog->findChild<QLabel *>(QStringLiteral("label"))->text();
        seenLink = dialog->findChild<QLabel *>(QStringLiteral("labelFAQ2"))->text();
        onStack = !vq::prompts::dialogStack.isEmpty() && vq::prompts::dialogStack.last() == dialog;
        return int(QDialog::Accepted);
    });
    if (call == 0)
        vq::NetErrMsg::showError(argument, nullptr, proxyStep);
    else if (call == 1)
        vq::NetErrMsg::showErrorCode(argument.toInt(), nullptr, proxyStep);
    else
        vq::NetErrMsg::showText(argument, nullptr, proxyStep);

    QCOMPARE(answerer.shown().size(), 1);
    QCOMPARE(answerer.last().title, QStringLiteral("Chyba spojení"));
    QCOMPARE(seenFirst, firstLine);
    QCOMPARE(seenAdvice, wholeAdvice);
    QCOMPARE(seenLink, QStringLiteral("&nbsp;Často kladené otázky (FAQ)&nbsp;&nbsp;"));
    QVERIFY(onStack);
    QVERIFY(vq::prompts::dialogStack.isEmpty());
}

void TestNetErrMsg::supportLink_data()
{
    QTest::addColumn<QByteArray>("ini");
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("opened");   // empty: nothing is opened

    const QString own = QStringLiteral("https://skola.example/caste-dotazy");
    QTest::newRow("text of the link") << QByteArray() << "labelFAQ2" << "https://www.quorvel.cz/podpora/";
    QTest::newRow("icon of the link") << QByteArray() << "labelFAQ1" << "https://www.quorvel.cz/podpora/";
    QTest::newRow("address of the INI file") << QByteArray("faq=" + own.toUtf8() + "\n") << "labelFAQ2" << own;
    QTest::newRow("not a web address") << QByteArray("faq=file:///etc/passwd\n") << "labelFAQ2" << QString();
    QTest::newRow("error line") << QByteArray() << "labelErr" << QString();
    QTest::newRow("advice") << QByteArray() << "label" << QString();
}

void TestNetErrMsg::supportLink()
{
    QFETCH(QByteArray, ini);
    QFETCH(QString, label);
    QFETCH(QString, opened);
    if (!ini.isEmpty())
        writeIni(ini);

    vqtest::ModalAnswerer answerer;
    bool stillOpen = false;
    answerer.pushDialog([&](QWidget *dialog) {
        dialog->show();
        QTest::mouseClick(dialog->findChild<QLabel *>(label), Qt::LeftButton);
        stillOpen = dialog->isVisible() && static_cast<QDialog *>(dialog)->result() == 0;
        return int(QDialog::Accepted);
    });
    vq::NetErrMsg::showError(QStringLiteral("soap_code=28"), nullptr, false);

    QVERIFY(stillOpen);
    if (opened.isEmpty())
        QCOMPARE(catcher.urls, QList<QUrl>());
    else
        QCOMPARE(catcher.urls, QList<QUrl>{QUrl(opened)});
}

void TestNetErrMsg::sizes_data()
{
    QTest::addColumn<bool>("touch");
    QTest::addColumn<int>("tools");
    QTest::addColumn<int>("icon");
    QTest::addColumn<QString>("buttonStyle");
    QTest::addColumn<int>("linkPixels");   // -1: the font as set up (points)

    QTest::newRow("mouse") << false << 64 << 21 << QString() << -1;
    QTest::newRow("touch, 64") << true << 64 << 32 << "font-size:32px" << 26;
    QTest::newRow("touch, 90") << true << 90 << 45 << "font-size:45px" << 36;
}

void TestNetErrMsg::sizes()
{
    QFETCH(bool, touch);
    QFETCH(int, tools);
    QFETCH(int, icon);
    QFETCH(QString, buttonStyle);
    QFETCH(int, linkPixels);
    if (touch)
        vq::prefs.flags.set(vq::PrefFlag::tabletOpt);
    vq::prefs.tabletToolsSize = tools;

    vq::NetErrMsg dialog(QStringLiteral("soap_code=28"), nullptr, false);
    const QLabel *faqIcon = dialog.findChild<QLabel *>(QStringLiteral("labelFAQ1"));
    const QLabel *link = dialog.findChild<QLabel *>(QStringLiteral("labelFAQ2"));
    const QPixmap shown = faqIcon->pixmap(Qt::ReturnByValue);
    QVERIFY(!shown.isNull());
    QCOMPARE(shown.size(), QSize(icon, icon));
    QCOMPARE(dialog.findChild<QPushButton *>(QStringLiteral("butOK"))->styleSheet(), buttonStyle);
    QCOMPARE(link->font().pixelSize(), linkPixels);
    if (linkPixels < 0)
        QCOMPARE(link->font().pointSize(), 11);
}

QTEST_MAIN(TestNetErrMsg)
#include "tst_neterrmsg.moc"
