// Links out of titles and web content: which addresses reach the desktop's
// handler, and the message for the others.
#include "ModalAnswerer.h"
#include "TempTitleDir.h"

#include "mainwindow/MainWindow.h"
#include "titledb/TitleContext.h"

#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

namespace {

// Stands in for the desktop: records what it was asked to open.
class LinkRecorder : public QObject
{
    Q_OBJECT
public:
    QList<QUrl> opened;
public slots:
    void open(const QUrl &url) { opened.append(url); }
};

// The list also holds schemes that the rows below expect to be refused. If the window let one of
// them through, the recorder would catch it and the row would fail, rather than a real desktop
// program starting.
const char *const linkSchemes[] = {"http", "https", "file", "javascript", "ftp", "mailto", "data", "smb", "vnc"};

} // namespace

class TestOpenLink : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void links_data();
    void links();
    void noTitleFolder();

private:
    LinkRecorder recorder;
    std::unique_ptr<vqtest::TempTitleDir> dir;
    QTemporaryDir outside;
};

void TestOpenLink::initTestCase()
{
    // The handler is looked up by slot name, so "open" must stay a slot of the recorder that takes
    // a QUrl. The registration holds for the whole process until cleanupTestCase() takes it back.
    for (const char *scheme : linkSchemes)
        QDesktopServices::setUrlHandler(QString::fromLatin1(scheme), &recorder, "open");
    // Made here and not in links_data(), because the rows there already need the folder's path; Qt
    // Test runs initTestCase() first.
    dir.reset(new vqtest::TempTitleDir);
    dir->writeFile(QStringLiteral("ext/list.pdf"), "%PDF-1.4\n");
    // Files of the title that the desktop would run.
    dir->writeFile(QStringLiteral("ext/start.desktop"), "[Desktop Entry]\nExec=true\n");
    dir->writeFile(QStringLiteral("ext/readme"), "#!/bin/sh\ntrue\n");
    // The text is no real program header, so the execute permission added below is what makes this
    // file a program. The readme above is the opposite case: a script's first line without that
    // permission being set here.
    dir->writeFile(QStringLiteral("ext/tool"), "ELF");
    QFile tool(dir->filePath(QStringLiteral("ext/tool")));
    QVERIFY(tool.setPermissions(tool.permissions() | QFile::ExeOwner | QFile::ExeUser));
    // The unnamed QFile closes at the end of the statement and leaves an empty x.sh behind.
    QVERIFY(QFile(outside.filePath(QStringLiteral("x.sh"))).open(QIODevice::WriteOnly));
    // A link inside the title's folder that points out of it.
    QVERIFY(QFile::link(outside.path(), dir->filePath(QStringLiteral("ext/out"))));
}

void TestOpenLink::cleanupTestCase()
{
    for (const char *scheme : linkSchemes)
        QDesktopServices::unsetUrlHandler(QString::fromLatin1(scheme));
}

void TestOpenLink::links_data()
{
    QTest::addColumn<QString>("address");
    QTest::addColumn<bool>("opened");
    const QString inside = dir->filePath(QStringLiteral("ext/list.pdf"));
    QTest::newRow("http") << QStringLiteral("http://www.quorvel.cz/") << true;
    QTest::newRow("https") << QStringLiteral("https://www.quorvel.cz/a?b=c") << true;
    QTest::newRow("mailto") << QStringLiteral("mailto:ucitel@quorvel.cz") << true;
    QTest::newRow("file in the title's folder") << QUrl::fromLocalFile(inside).toString() << true;
    for (const char *name : {"start.desktop", "readme", "tool"})
        QTest::addRow("program file %s of the title", name)
            << QUrl::fromLocalFile(dir->filePath(QStringLiteral("ext/") + QLatin1String(name))).toString() << false;
    QTest::newRow("file elsewhere") << QUrl::fromLocalFile(outside.filePath(QStringLiteral("x.sh"))).toString()
                                    << false;
    // With the folder /tmp/t this is /tmp/t/ext/../../x.sh, which comes to /tmp/x.sh: the text
    // begins with the title's folder, the file is not in it.
    QTest::newRow("file through ..") << QStringLiteral("file://%1/ext/../../x.sh").arg(dir->path()) << false;
    QTest::newRow("file through a link out")
        << QUrl::fromLocalFile(dir->filePath(QStringLiteral("ext/out/x.sh"))).toString() << false;
    // The path starts with a slash, so "server" becomes the host and the rest is the same path
    // that is accepted above without a host.
    QTest::newRow("file on another host") << QStringLiteral("file://server%1").arg(inside) << false;
    QTest::newRow("relative file") << QStringLiteral("file:ext/list.pdf") << false;
    QTest::newRow("javascript") << QStringLiteral("javascript:alert(1)") << false;
    QTest::newRow("ftp") << QStringLiteral("ftp://ftp.quorvel.cz/a.zip") << false;
    QTest::newRow("data") << QStringLiteral("data:text/html,<b>x</b>") << false;
    QTest::newRow("smb") << QStringLiteral("smb://server/share") << false;
    QTest::newRow("vnc") << QStringLiteral("vnc://server") << false;
}

void TestOpenLink::links()
{
    QFETCH(QString, address);
    QFETCH(bool, opened);
    // Set again for each row, since file addresses are judged against this folder and
    // noTitleFolder() empties it.
    vq::titlecontext::setDocFolder(dir->path(), 0);
    recorder.opened.clear();
    vqtest::ModalAnswerer answerer;
    const QUrl url(address);
    vq::MainWindow::instance()->slot_openLink(url);
    // Comparing whole lists also catches an address that was opened twice or changed on its way.
    QCOMPARE(recorder.opened, opened ? QList<QUrl>{url} : QList<QUrl>{});
    // A refused link says so; an opened one says nothing.
    QCOMPARE(answerer.shown().size(), opened ? 0 : 1);
    if (!opened)
        QVERIFY2(answerer.sawText(QStringLiteral("nelze otevřít")), qPrintable(answerer.last().text));
}

void TestOpenLink::noTitleFolder()
{
    // Without a title no file is the title's, not even below "/".
    vq::titlecontext::setDocFolder(QString(), 0);
    recorder.opened.clear();
    vqtest::ModalAnswerer answerer;
    vq::MainWindow::instance()->slot_openLink(QUrl::fromLocalFile(outside.filePath(QStringLiteral("x.sh"))));
    QVERIFY(recorder.opened.isEmpty());
    QCOMPARE(answerer.shown().size(), 1);
}

QTEST_MAIN(TestOpenLink)
#include "tst_openlink.moc"
