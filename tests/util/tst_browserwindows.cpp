// Local files shown in the program's browser window, URLs handed out of the
// program (only web and mail addresses and the open title's files that the
// desktop would not run, the installation's
// browser program started with the URL as one argument), and the choice of
// the local documents mirror.

#include "net/BrowserWindows.h"

#include "ModalAnswerer.h"
#include "TempTitleDir.h"
#include "WaitUntil.h"
#include "app/PrefStore.h"
#include "mainwindow/CustomWindow.h"
#include "app/Prompts.h"
#include "titledb/TitleContext.h"
#include "net/Browser.h"

#include <QApplication>
#include <QDesktopServices>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Stands in for the desktop: records what it was asked to open.
class UrlRecorder : public QObject
{
    Q_OBJECT
public:
    // Holds the URLs in the order they arrived. init() empties it, so a test sees only what it
    // handed out itself.
    QList<QUrl> opened;
public slots:
    // Has to stay a slot with this name, because QDesktopServices finds the handler by the string
    // "open" at run time.
    void open(const QUrl &url) { opened.append(url); }
};

// Refused schemes are listed beside the accepted ones, so a URL let through by mistake ends up in
// the recorder and fails the comparison instead of starting a real program.
const char *const recordedSchemes[] = {"http", "https", "file", "mailto", "javascript", "ftp", "smb",
                                       "data", "vnd.folvex"};

bool writeBytes(const QString &path, const QByteArray &bytes)
{
    return !vqtest::writeFileAt(path, bytes).isEmpty();
}

// The browser is either a top-level window itself or a child of a CustomWindow frame, and both are
// searched. A null result means none exists, which is what ends the loop in cleanup().
vq::Browser *shownBrowser()
{
    const QWidgetList widgets = QApplication::topLevelWidgets();
    for (QWidget *widget : widgets) {
        if (auto *browser = qobject_cast<vq::Browser *>(widget))
            return browser;
        if (auto *frame = qobject_cast<CustomWindow *>(widget)) {
            if (auto *browser = frame->findChild<vq::Browser *>())
                return browser;
        }
    }
    return nullptr;
}

} // namespace

class TestBrowserWindows : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();
    void openUrlHandsOnlyOpenableUrls_data();
    void openUrlHandsOnlyOpenableUrls();
    void utilsBrowserGetsTheUrlAsOneArgument();
    void showLocalFile_data();
    void showLocalFile();
    void execLocalFileRunsOnTheDialogStack();
    void chooseLocalDocRootMirror_data();
    void chooseLocalDocRootMirror();

private:
    QString utilsBrowser() const;

    UrlRecorder recorder;
    QTemporaryDir root;
};

QString TestBrowserWindows::utilsBrowser() const
{
    return QCoreApplication::applicationDirPath() + QStringLiteral("/utils/browser/browser.exe");
}

void TestBrowserWindows::initTestCase()
{
    QVERIFY(root.isValid());
    QVERIFY(writeBytes(root.filePath(QStringLiteral("titul/index.html")), "<p>x</p>"));
    QVERIFY(writeBytes(root.filePath(QStringLiteral("titul/a.pdf")), "%PDF-1.4"));
    // The launcher and the script below lie inside the title, so their refusal cannot come from
    // the folder they are in.
    QVERIFY(writeBytes(root.filePath(QStringLiteral("titul/start.desktop")), "[Desktop Entry]\nExec=true\n"));
    // No suffix marks this file as a script; only its first bytes do.
    QVERIFY(writeBytes(root.filePath(QStringLiteral("titul/readme")), "#!/bin/sh\ntrue\n"));
    // Same name and content as the title's own a.pdf, so the folder is the one difference between
    // the accepted and the refused row.
    QVERIFY(writeBytes(root.filePath(QStringLiteral("jinde/a.pdf")), "%PDF-1.4"));
    for (const char *scheme : recordedSchemes)
        QDesktopServices::setUrlHandler(QString::fromLatin1(scheme), &recorder, "open");
    // A script left by an interrupted run would take the URLs in place of the recorder.
    QFile::remove(utilsBrowser());
}

void TestBrowserWindows::cleanupTestCase()
{
    // The recorder is a member of this object, so the handlers are removed before it is destroyed.
    for (const char *scheme : recordedSchemes)
        QDesktopServices::unsetUrlHandler(QString::fromLatin1(scheme));
}

void TestBrowserWindows::init()
{
    recorder.opened.clear();
}

void TestBrowserWindows::cleanup()
{
    // window() gives the frame in the touch interface and the browser itself otherwise. Closing
    // alone only schedules the deletion, and shownBrowser() also finds hidden windows, so without
    // the direct delete this loop would not end.
    while (vq::Browser *browser = shownBrowser()) {
        QWidget *window = browser->window();
        window->close();
        delete window;
    }
    // The flag is global; left on by the touch row, it would change the window type in later
    // tests.
    vq::prefs.setFlag(vq::PrefFlag::tabletOpt, false);
}

void TestBrowserWindows::openUrlHandsOnlyOpenableUrls_data()
{
    // {title} stands for the open title's folder, {root} for the folder
    // holding it.
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("handed");     // empty: refused
    // The blank in the path has to come out percent-encoded, so "a b" becomes "a%20b".
    QTest::newRow("http") << QStringLiteral("http://www.quorvel.cz/a b")
                          << QStringLiteral("http://www.quorvel.cz/a%20b");
    QTest::newRow("https") << QStringLiteral("https://www.quorvel.cz/") << QStringLiteral("https://www.quorvel.cz/");
    QTest::newRow("mailto") << QStringLiteral("mailto:a@quorvel.cz") << QStringLiteral("mailto:a@quorvel.cz");
    // Both attachment parameters go, whatever their capitals, and the harmless one between them
    // stays: "?attach=..&subject=x&Attachment=.." becomes "?subject=x".
    QTest::newRow("mailto with attachments")
        << QStringLiteral("mailto:a@quorvel.cz?attach=/etc/passwd&subject=x&Attachment=%2Fetc%2Fshadow")
        << QStringLiteral("mailto:a@quorvel.cz?subject=x");
    // %3F is an encoded question mark, so the parameter hides in the address part. The address is
    // expected to end just before it.
    QTest::newRow("mailto with parameters in its address")
        << QStringLiteral("mailto:a@quorvel.cz%3Fattach=/etc/passwd") << QStringLiteral("mailto:a@quorvel.cz");
    QTest::newRow("local file URL") << QStringLiteral("file://{title}/index.html")
                                    << QStringLiteral("file://{title}/index.html");
    QTest::newRow("local path") << QStringLiteral("{title}/a.pdf") << QStringLiteral("file://{title}/a.pdf");
    QTest::newRow("file outside the title") << QStringLiteral("file://{root}/jinde/a.pdf") << QString();
    QTest::newRow("missing file of the title") << QStringLiteral("{title}/chybi.pdf") << QString();
    QTest::newRow("desktop launcher of the title") << QStringLiteral("{title}/start.desktop") << QString();
    QTest::newRow("script of the title") << QStringLiteral("file://{title}/readme") << QString();
    QTest::newRow("javascript") << QStringLiteral("javascript:alert(1)") << QString();
    QTest::newRow("ftp") << QStringLiteral("ftp://ftp.quorvel.cz/a.zip") << QString();
    QTest::newRow("smb") << QStringLiteral("smb://server/share") << QString();
    QTest::newRow("data") << QStringLiteral("data:text/html,<b>x</b>") << QString();
    QTest::newRow("custom scheme") << QStringLiteral("vnd.folvex:run") << QString();
    // The host "server" makes this a file URL that names no local file.
    QTest::newRow("file on another machine") << QStringLiteral("file://server/share/a.exe") << QString();
    // With a single slash the URL has the path /etc/passwd but an empty host, so an accepted
    // scheme alone is not enough.
    QTest::newRow("http without host") << QStringLiteral("http:/etc/passwd") << QString();
    QTest::newRow("relative") << QStringLiteral("kniha/index.html") << QString();
    QTest::newRow("empty") << QString() << QString();
}

void TestBrowserWindows::openUrlHandsOnlyOpenableUrls()
{
    QFETCH(QString, text);
    QFETCH(QString, handed);
    const QString title = root.filePath(QStringLiteral("titul"));
    // Both columns are rewritten in place through their pointers. With the root at /tmp/x,
    // "{title}/a.pdf" becomes "/tmp/x/titul/a.pdf".
    for (QString *part : {&text, &handed})
        part->replace(QStringLiteral("{title}"), title).replace(QStringLiteral("{root}"), root.path());
    // The title folder decides which local files may be opened, so it is set before the call. It
    // is reset before the comparisons, because a failing QCOMPARE returns at once and would leave
    // it set for the next row.
    vq::titlecontext::setDocFolder(title, 0);
    // No browser program in this installation: the desktop gets the URL.
    QVERIFY(!QFileInfo::exists(utilsBrowser()));
    const bool opened = vq::openUrl(text);
    vq::titlecontext::setDocFolder(QString(), 0);
    // A refusal has to show twice: the call returns false, and the recorder stays empty.
    QCOMPARE(opened, !handed.isEmpty());
    QCOMPARE(recorder.opened, handed.isEmpty() ? QList<QUrl>() : QList<QUrl>{QUrl(handed)});
}

void TestBrowserWindows::utilsBrowserGetsTheUrlAsOneArgument()
{
    const QString log = root.path() + QStringLiteral("/browser-args.txt");
    // printf repeats its format for each argument, so one URL gives "1|URL|", while a URL split in
    // two would begin with "2|". The text goes to a .part file that is then renamed, so once the
    // log exists it is complete.
    QVERIFY(writeBytes(utilsBrowser(), QStringLiteral("#!/bin/sh\nprintf '%s|' \"$#\" \"$@\" > '%1.part'\n"
                                                      "mv '%1.part' '%1'\n").arg(log).toUtf8()));
    // Without the execute permission the script could not be started as a program.
    QVERIFY(QFile::setPermissions(utilsBrowser(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    // The semicolon, ampersand, apostrophes and blank all mean something to a shell, which would
    // cut this text into several words or commands.
    const QString url = QStringLiteral("https://www.quorvel.cz/?q=a;touch%20x&b='c' d");
    const bool opened = vq::openUrl(url);
    // The script runs as a separate process, so its log can appear some time after openUrl() has
    // returned.
    const bool ran = vqtest::waitUntil([&]() { return QFileInfo::exists(log); });
    // Removed ahead of the checks, because a failed QVERIFY returns at once and would leave the
    // script in place.
    QFile::remove(utilsBrowser());
    QVERIFY(opened);
    QVERIFY2(ran, qPrintable(log));
    QFile file(log);
    QVERIFY(file.open(QIODevice::ReadOnly));
    // The expected text is the URL after tolerant parsing and toString(), not the text as typed
    // above.
    QCOMPARE(QString::fromUtf8(file.readAll()),
             QStringLiteral("1|%1|").arg(QUrl(url, QUrl::TolerantMode).toString()));
    // While a browser program exists, the desktop must not get the URL as well.
    QCOMPARE(recorder.opened, QList<QUrl>());
    // Refused schemes do not reach the browser program either.
    QVERIFY(!vq::openUrl(QStringLiteral("javascript:alert(1)")));
}

void TestBrowserWindows::showLocalFile_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<bool>("maximized");
    QTest::addColumn<bool>("touch");
    QTest::addColumn<QUrl>("url");
    QTest::newRow("Linux path, normal size") << QStringLiteral("/d/index.html") << false << false
                                             << QUrl(QStringLiteral("file:///d/index.html"));
    QTest::newRow("Windows path, maximised") << QStringLiteral("C:\\kniha\\index.html") << true << false
                                             << QUrl(QStringLiteral("file:///C:/kniha/index.html"));
    // Built with fromLocalFile(), which encodes the #. Parsed as URL text, "b.html" would become a
    // fragment and the file would be "/d/a".
    QTest::newRow("name with #") << QStringLiteral("/d/a#b.html") << true << false
                                 << QUrl::fromLocalFile(QStringLiteral("/d/a#b.html"));
    // Asks for normal size, although the touch interface is expected to maximise the window
    // anyway.
    QTest::newRow("touch interface") << QStringLiteral("/d/index.html") << false << true
                                     << QUrl(QStringLiteral("file:///d/index.html"));
}

void TestBrowserWindows::showLocalFile()
{
    QFETCH(QString, path);
    QFETCH(bool, maximized);
    QFETCH(bool, touch);
    QFETCH(QUrl, url);
    // Set before the call, since the flag decides whether the browser gets a frame.
    vq::prefs.setFlag(vq::PrefFlag::tabletOpt, touch);
    vq::showLocalFileInBrowser(path, maximized);
    vq::Browser *browser = shownBrowser();
    QVERIFY(browser);
    QCOMPARE(browser->startUrl(), url);
    // Checks the row's own URL: had the # started a fragment, toLocalFile() would have lost it.
    QCOMPARE(url.toLocalFile().contains(QLatin1Char('#')), path.contains(QLatin1Char('#')));
    QWidget *window = browser->window();
    // No caller keeps the window, so it has to delete itself when the user closes it.
    QVERIFY(window->testAttribute(Qt::WA_DeleteOnClose));
    if (touch) {
        QVERIFY(qobject_cast<CustomWindow *>(window));
        QVERIFY(window->windowFlags() & Qt::WindowStaysOnTopHint);
        QVERIFY(window->windowState() & Qt::WindowMaximized);
    } else {
        QCOMPARE(window, browser);
        QCOMPARE(bool(window->windowState() & Qt::WindowMaximized), maximized);
        // The two states exclude each other without touch: a normal-size window stays on top of
        // others, a maximised one does not.
        QCOMPARE(bool(window->windowFlags() & Qt::WindowStaysOnTopHint), !maximized);
    }
}

void TestBrowserWindows::execLocalFileRunsOnTheDialogStack()
{
    vqtest::ModalAnswerer answerer;
    // A copy taken beforehand, to show that the call removes exactly what it put on the stack.
    const QList<QWidget *> stackBefore = vq::prompts::dialogStack;
    bool sawItOnTop = false;
    // Runs while the dialog is open, the only time its place on the stack can be seen. The finding
    // goes into a flag, because QVERIFY cannot return from a lambda that yields an int.
    answerer.pushDialog([&](QWidget *dialog) {
        auto *browser = qobject_cast<vq::Browser *>(dialog);
        // The null check comes first, so a dialog of another type gives false instead of a call
        // through a null pointer.
        sawItOnTop = browser && vq::prompts::dialogStack.last() == browser
                     && (browser->windowState() & Qt::WindowMaximized)
                     && browser->startUrl() == QUrl(QStringLiteral("file:///C:/kniha/swf/exc0001/index.html"));
        return 0;
    });
    // Passed as a variable because the call rewrites it: the caller gets the path back with
    // forward slashes.
    QString path = QStringLiteral("C:\\kniha\\swf\\exc0001\\index.html");
    QVERIFY(vq::execLocalFileInBrowser(path, nullptr));
    QCOMPARE(path, QStringLiteral("C:/kniha/swf/exc0001/index.html"));
    QVERIFY(sawItOnTop);
    QCOMPARE(vq::prompts::dialogStack, stackBefore);
    // The browser has to be gone on return, not merely hidden, since shownBrowser() would find a
    // hidden one too.
    QVERIFY(!shownBrowser());
}

void TestBrowserWindows::chooseLocalDocRootMirror_data()
{
    QTest::addColumn<QStringList>("answers");    // chosen folders, relative to the temporary folder
    QTest::addColumn<QString>("result");
    QTest::addColumn<QStringList>("warnings");
    QTest::newRow("documents beside VQ.exe") << QStringList{"inst/documents"} << QStringLiteral("inst/documents")
                                             << QStringList();
    // The capital D is refused with one warning and the question comes again. The second answer is
    // accepted, and its trailing slash is kept in the result.
    QTest::newRow("wrong name, then right") << QStringList{"inst/Documents", "inst/documents/"}
                                            << QStringLiteral("inst/documents/")
                                            << QStringList{"Nesprávný název"};
    // The folder name is right here, so the refusal comes from the file beside it. The repeated
    // question finds no answer left, which counts as cancelling.
    QTest::newRow("vq not executable") << QStringList{"plain/documents"} << QString()
                                       << QStringList{"Chybí vq"};
    QTest::newRow("cancelled") << QStringList() << QString() << QStringList();
}

void TestBrowserWindows::chooseLocalDocRootMirror()
{
    QFETCH(QStringList, answers);
    QFETCH(QString, result);
    QFETCH(QStringList, warnings);
    QVERIFY(writeBytes(root.path() + QStringLiteral("/inst/VQ.exe"), "program"));
    // The execute permission sets this folder apart from "plain", whose vq file is written without
    // it.
    QVERIFY(QFile::setPermissions(root.path() + QStringLiteral("/inst/VQ.exe"),
                                  QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    QVERIFY(QDir().mkpath(root.path() + QStringLiteral("/inst/documents")));
    // Both spellings exist on a case-sensitive file system, so "Documents" is refused for its name
    // and not for being absent.
    QVERIFY(QDir().mkpath(root.path() + QStringLiteral("/inst/Documents")));
    QVERIFY(writeBytes(root.path() + QStringLiteral("/plain/vq"), "not a program"));
    QVERIFY(QDir().mkpath(root.path() + QStringLiteral("/plain/documents")));

    vqtest::ModalAnswerer answerer;
    // Each folder is followed by an Ok for the warning that a refused folder brings up.
    for (const QString &answer : answers) {
        answerer.pushValue(QString(root.path() + QLatin1Char('/') + answer));
        answerer.push(QMessageBox::Ok);
    }
    const QString chosen = vq::chooseLocalDocRootMirror(nullptr);
    QCOMPARE(chosen, result.isEmpty() ? QString() : root.path() + QLatin1Char('/') + result);
    QStringList shownWarnings;
    // Worked through: two answers ending in an accepted folder give 2 questions, one refused
    // answer gives 1 + 1 = 2, and cancelling at once gives 0 + 1 = 1.
    int folderQuestions = 0;
    for (const auto &shown : answerer.shown()) {
        if (shown.kind == QLatin1String("warning"))
            shownWarnings.append(shown.title);
        else if (shown.kind == QLatin1String("getExistingDirectory") && shown.title == QStringLiteral("Lokální obraz dokumentů"))
            ++folderQuestions;
    }
    QCOMPARE(shownWarnings, warnings);
    // Asked once per answer, and once more when the last answer was refused.
    QCOMPARE(folderQuestions, answers.size() + (result.isEmpty() ? 1 : 0));
}

QTEST_MAIN(TestBrowserWindows)
#include "tst_browserwindows.moc"
