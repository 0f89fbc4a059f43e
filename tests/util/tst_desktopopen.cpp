// Which files of a title the desktop is handed: documents only, decided by
// what both the name and the content say, never a program, a launcher or a
// script however it is named.
#include "SampleDocuments.h"

#include "util/DesktopOpen.h"

#include <QDesktopServices>
#include <QFile>
#include <QTemporaryDir>
#include <QUrl>
#include <QtTest>

namespace {

// Stands in for the desktop: records what it was asked to open.
class UrlRecorder : public QObject
{
    Q_OBJECT
public:
    // Addresses in the order they arrived. The object outlives a single data row, so each test
    // clears the list just before the call it checks.
    QList<QUrl> opened;
public slots:
    // Found by its name through Qt's meta-object system, from the string "open" given to
    // setUrlHandler. It has to stay a slot taking one QUrl; a renamed slot would still compile but
    // receive nothing.
    void open(const QUrl &url) { opened.append(url); }
};

// One content shared by many rows under different names, so that in those rows only the name
// changes and a refusal under a harmless name must come from the content.
const QByteArray launcher("[Desktop Entry]\nType=Application\nExec=touch /tmp/folvex-ran\n");

} // namespace

// The recorder and the temporary directory are shared by all rows, so a row clears the list before
// it acts and removes its files when it ends.
class TestDesktopOpen : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void onlyDocumentsReachTheDesktop_data();
    void onlyDocumentsReachTheDesktop();
    void linkIsJudgedByBothNames_data();
    void linkIsJudgedByBothNames();

private:
    // Returns the path of the written file, or an empty string when opening, writing or setting
    // permissions fails; callers check for the empty string before going on.
    QString write(const QString &name, const QByteArray &content, bool executable = false);

    UrlRecorder recorder;
    QTemporaryDir dir;
};

void TestDesktopOpen::initTestCase()
{
    QVERIFY(dir.isValid());
    // From here on a file: address opened through QDesktopServices in this process goes to the
    // recorder, so no real application starts. Other schemes are not redirected.
    QDesktopServices::setUrlHandler(QStringLiteral("file"), &recorder, "open");
}

void TestDesktopOpen::cleanupTestCase()
{
    // QDesktopServices keeps a pointer to the handler, so it is withdrawn while the recorder still
    // exists.
    QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
}

QString TestDesktopOpen::write(const QString &name, const QByteArray &content, bool executable)
{
    QFile file(dir.filePath(name));
    // WriteOnly truncates an older file of the same name. A short write counts as a failure, since
    // a cut sample could be judged differently from a whole one.
    if (!file.open(QIODevice::WriteOnly) || file.write(content) != content.size())
        return QString();
    // Closing flushes the buffered bytes, so the code under test reads the complete content from
    // disk.
    file.close();
    // The permissions are set as a whole, not added to what is there, so the umask has no say and
    // rows differ in the execute permission only when they ask for it.
    const QFile::Permissions plain = QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser;
    if (!file.setPermissions(executable ? plain | QFile::ExeOwner | QFile::ExeUser : plain))
        return QString();
    return file.fileName();
}

void TestDesktopOpen::onlyDocumentsReachTheDesktop_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<bool>("executable");
    QTest::addColumn<bool>("handed");
    using vqtest::sampleDocument;
    QTest::newRow("PDF") << "list.pdf" << sampleDocument("pdf") << false << true;
    QTest::newRow("PNG picture") << "obrazek.png" << sampleDocument("png") << false << true;
    QTest::newRow("WAV sound") << "ton.wav" << sampleDocument("wav") << false << true;
    QTest::newRow("OpenDocument text") << "list.odt" << sampleDocument("odt") << false << true;
    QTest::newRow("Office Open XML text") << "list.docx" << sampleDocument("docx") << false << true;
    QTest::newRow("plain text") << "poznamky.txt" << QByteArray("Poznámky k hodině\n") << false << true;
    // Same name and content as the first row; only the execute permission differs, so it alone
    // must turn the answer to a refusal.
    QTest::newRow("PDF with an execute permission") << "list.pdf" << sampleDocument("pdf") << true << false;
    QTest::newRow("launcher named without a suffix") << "deskfile" << launcher << false << false;
    // The part after the last dot is empty here, so a test of the last suffix alone would not see
    // "desktop".
    QTest::newRow("launcher named with a trailing dot") << "evil.desktop." << launcher << false << false;
    QTest::newRow("launcher named as text") << "navod.txt" << launcher << false << false;
    QTest::newRow("launcher named as a picture") << "obrazek.png" << launcher << false << false;
    // The comment and the blank line push the "[Desktop Entry]" header down to the third line, so
    // looking only at the first line would miss it.
    QTest::newRow("launcher below a comment, named as text")
        << "zaloha.txt" << QByteArray("# Zaloha nastaveni, nemenit ani nemazat tento soubor\n\n") + launcher << false
        << false;
    QTest::newRow("Java Web Start file")
        << "app.jnlp" << QByteArray("<?xml version=\"1.0\"?>\n<jnlp codebase=\"https://example.com/\"/>\n") << false
        << false;
    QTest::newRow("Flatpak reference") << "app.flatpakref"
                                       << QByteArray("[Flatpak Ref]\nName=org.example.App\nUrl=https://a.test/\n")
                                       << false << false;
    // The content has no interpreter line and reads as ordinary text, so the refusal has to come
    // from the name. The next row works the same way.
    QTest::newRow("Python for windows") << "x.pyw" << QByteArray("import os\nos.system('id')\n") << false << false;
    QTest::newRow("macOS command file") << "x.command" << QByteArray("open -a Calculator\n") << false << false;
    QTest::newRow("script named as text") << "x.txt" << QByteArray("#!/bin/sh\ntouch /tmp/folvex-ran\n") << false
                                          << false;
    QTest::newRow("script named as a PDF") << "x.pdf" << QByteArray("#!/bin/sh\ntouch /tmp/folvex-ran\n") << false
                                           << false;
    // A Java archive and an Office Open XML file are both ZIP containers, so the ZIP signature
    // alone cannot separate them.
    QTest::newRow("Java program named as Office text") << "list.docx" << sampleDocument("jar") << false << false;
    QTest::newRow("Java program") << "app.jar" << sampleDocument("jar") << false << false;
    QTest::newRow("SVG picture, which a browser runs") << "obrazek.svg" << sampleDocument("svg") << false << false;
    // A title's player pages open in the browser.
    QTest::newRow("web page") << "swfplay.html" << QByteArray("<html><body><embed src=\"anim.swf\"></body></html>\n")
                              << false << true;
    QTest::newRow("launcher named as a web page") << "swfplay.html" << launcher << false << false;
    QTest::newRow("shell script") << "run.sh" << QByteArray("echo\n") << false << false;
}

void TestDesktopOpen::onlyDocumentsReachTheDesktop()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, content);
    QFETCH(bool, executable);
    QFETCH(bool, handed);
    // An empty sample could let a refusal row pass without its kind of content having been judged.
    QVERIFY(!content.isEmpty());
    const QString path = write(name, content, executable);
    QVERIFY(!path.isEmpty());
    recorder.opened.clear();
    // The verdict, the return value of the opening call and the recorded addresses must agree; a
    // refusal that still reached the handler would fail on the third comparison.
    QCOMPARE(vq::isDesktopDocument(path), handed);
    QCOMPARE(vq::openFileOnDesktop(path), handed);
    QCOMPARE(recorder.opened, handed ? QList<QUrl>{QUrl::fromLocalFile(path)} : QList<QUrl>{});
    // Names such as list.pdf come back in later rows, so each row leaves the directory without its
    // file.
    QFile::remove(path);
}

void TestDesktopOpen::linkIsJudgedByBothNames_data()
{
    QTest::addColumn<QString>("link");
    QTest::addColumn<QString>("target");
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<bool>("handed");
    QTest::newRow("document under a document's name") << "odkaz.pdf" << "list.pdf" << vqtest::sampleDocument("pdf")
                                                      << true;
    QTest::newRow("launcher under a document's name") << "odkaz.pdf" << "start.desktop" << launcher << false;
    // The target is a real PDF that would be handed over under its own name, so only the name of
    // the link can cause the refusal. The row above is the reverse case.
    QTest::newRow("document under a launcher's name") << "start.desktop" << "list.pdf"
                                                      << vqtest::sampleDocument("pdf") << false;
    QTest::newRow("dangling") << "odkaz.pdf" << "" << QByteArray() << false;
}

void TestDesktopOpen::linkIsJudgedByBothNames()
{
    QFETCH(QString, link);
    QFETCH(QString, target);
    QFETCH(QByteArray, content);
    QFETCH(bool, handed);
    // An empty target stands for a dangling link: chybi.pdf is named but not written, so the path
    // is not empty and passes the next check while nothing exists there.
    const QString targetPath = target.isEmpty() ? dir.filePath(QStringLiteral("chybi.pdf")) : write(target, content);
    QVERIFY(!targetPath.isEmpty());
    const QString linkPath = dir.filePath(link);
    // QFile::link fails if the name is already taken, and odkaz.pdf serves several rows, so each
    // depends on the removal at the end of the one before.
    QVERIFY(QFile::link(targetPath, linkPath));
    recorder.opened.clear();
    QCOMPARE(vq::openFileOnDesktop(linkPath), handed);
    // The address handed over is that of the link, not the resolved target.
    QCOMPARE(recorder.opened, handed ? QList<QUrl>{QUrl::fromLocalFile(linkPath)} : QList<QUrl>{});
    // Removes the link itself, not what it points to. In the dangling row the second removal finds
    // no file, and its result is ignored.
    QFile::remove(linkPath);
    QFile::remove(targetPath);
}

QTEST_MAIN(TestDesktopOpen)
#include "tst_desktopopen.moc"
