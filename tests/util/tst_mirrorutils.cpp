// Opening media files of the open title outside the page: where the file is
// looked for, when the network utilities are asked, what the user sees.
#include "LoopbackHttpServer.h"
#include "ModalAnswerer.h"
#include "TempTitleDir.h"
#include "WaitUntil.h"

#include "app/PrefStore.h"
#include "app/VarnelSettings.h"
#include "mainwindow/MainWindow.h"
#include "net/Browser.h"
#include "net/NetUtils.h"
#include "player/media/AbstractAudioPlayer.h"
#include "player/media/VideoPlayerQtAV.h"
#include "net/MirrorUtils.h"
#include "titledb/TitleContext.h"
#include "titledb/WindowState.h"

#include <QApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QUrl>
#include <QWebFrame>
#include <QWebPage>
#include <QWebView>
#include <QtTest>

using vq::MainWindow;
using vq::MirrorUtils;

// Records the addresses handed to the desktop.
class DesktopRecorder : public QObject
{
    Q_OBJECT
public:
    QList<QUrl> opened;
public slots:
    // QDesktopServices calls the registered handler by its name, so this has to remain a slot
    // called open with one QUrl argument.
    void open(const QUrl &url) { opened << url; }
};

// The title folder, the home copy and the server last for the whole run, and files written by one
// test stay for the next. A test that relies on a missing file therefore uses a name that no other
// test writes.
class TestMirrorUtils : public QObject
{
    Q_OBJECT

private:
    vqtest::ModalAnswerer *answerer = nullptr;
    vqtest::TempTitleDir *title = nullptr;
    DesktopRecorder desktop;
    vqtest::LoopbackHttpServer *server = nullptr;
    // Path of the home copy, ending in a slash, so that file names are appended to it directly.
    QString homeCopy;

    // The documents server's address of a title file.
    QByteArray served(const QString &path) const
    {
        // For video/clip.mp4 this gives /documents/, the name of the title folder, and
        // /video/clip.mp4, which is the form in which the server records a request.
        return "/documents/" + QFileInfo(title->path()).fileName().toUtf8() + '/' + path.toUtf8();
    }

    static QList<vq::VideoPlayerQtAV *> videoWindows()
    {
        // allWidgets() also returns hidden and nested widgets, so an empty list means that no
        // player exists at all, not just that none is visible.
        QList<vq::VideoPlayerQtAV *> found;
        for (QWidget *widget : QApplication::allWidgets())
            if (auto *player = qobject_cast<vq::VideoPlayerQtAV *>(widget))
                found << player;
        return found;
    }

    static QList<vq::Browser *> browserWindows()
    {
        // Hidden top-level windows are found too, so that init() can delete them and a test can
        // count from zero.
        QList<vq::Browser *> found;
        for (QWidget *widget : QApplication::topLevelWidgets())
            if (auto *browser = qobject_cast<vq::Browser *>(widget))
                found << browser;
        return found;
    }

    // The text of the page and of its frames, once the page has loaded.
    static QString shownText(vq::Browser *browser)
    {
        // The text of a frame does not include that of its children, so each direct child is added
        // behind a |. Frames nested deeper are not read.
        QWebFrame *frame = browser->view()->page()->mainFrame();
        QString text = frame->toPlainText();
        for (QWebFrame *child : frame->childFrames())
            text += QLatin1Char('|') + child->toPlainText();
        return text;
    }

private slots:
    void initTestCase()
    {
        vq::loadPreferences();
        answerer = new vqtest::ModalAnswerer;
        title = new vqtest::TempTitleDir(QStringLiteral("media"));
        MainWindow::instance();
        // The home copy backs the title folder.
        vq::titlecontext::setDocFolder(title->path(), 1);
        // The path is asked for after setDocFolder(), since it belongs to the title folder set
        // there.
        homeCopy = vq::titlecontext::docFolderPath(true);
        QVERIFY(QDir().mkpath(homeCopy));
        // From here on file addresses given to QDesktopServices end up in the recorder, and no
        // application is started on the machine that runs the tests.
        QDesktopServices::setUrlHandler(QStringLiteral("file"), &desktop, "open");
        server = new vqtest::LoopbackHttpServer;
        // Listening comes before url() is asked for, as the port is settled only then.
        QVERIFY(server->listen());
        // Downloads of title files now go to the loopback server, where their number and paths can
        // be checked.
        vq::settingsStore()->setValue(QStringLiteral("documentsServer"), server->url(QString()).toString());
        vq::settingsStore()->setValue(QStringLiteral("documentsMirror"), QString());
    }

    void cleanupTestCase()
    {
        delete server;
        // The handler is removed while the recorder still exists, and the title folder is unset
        // before its directory is deleted.
        QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
        vq::titlecontext::setDocFolder(QString(), 0);
        delete title;
        delete answerer;
    }

    void init()
    {
        answerer->clear();
        // mirroredFileOpensOnDesktop() leaves this pointing to a temporary folder that is gone by
        // now.
        vq::prefs.localDocRootMirror.clear();
        desktop.opened.clear();
        // Windows left by the previous test would be counted by the next one.
        qDeleteAll(videoWindows());
        qDeleteAll(browserWindows());
        vq::prefs.setFlag(vq::PrefFlag::tabletOpt, false);
    }

    // A file nowhere at hand whose download starts: the documents server is
    // asked once and the user is told to try later.
    void missingFileStartsDownload()
    {
        vqtest::LoopbackHttpServer::Reply held;
        held.body = "mp4";
        // The server holds the reply back until releaseHeld(), so the download is surely
        // unfinished while the message is checked.
        held.holdAfter = 0;
        server->setReply(served(QStringLiteral("video/clip.mp4")), held);
        // Requests of earlier tests stay in the list, so tests compare against the number at their
        // start and not against zero.
        const int before = server->requests().size();
        // The name comes with a backslash, and the request has to arrive with a slash.
        MirrorUtils::decodeMirrorOpenUrl(false, QStringLiteral("video\\clip.mp4"), title->titlePath());
        // The request reaches the server only when the event loop runs, hence a waiting
        // comparison.
        VQ_WAIT_COMPARE(server->requests().size(), before + 1);
        QCOMPARE(server->requests().last().path, served(QStringLiteral("video/clip.mp4")));
        QCOMPARE(answerer->shown().size(), 1);
        QCOMPARE(answerer->last().kind, QStringLiteral("warning"));
        QCOMPARE(answerer->last().title, QStringLiteral("Nyní ještě nelze"));
        QCOMPARE(answerer->last().text,
                 QStringLiteral("Soubor %1 ještě není stažen. Zkuste to později.")
                     .arg(QDir::toNativeSeparators(QStringLiteral("video\\clip.mp4"))));
        QVERIFY(videoWindows().isEmpty());
        QVERIFY(desktop.opened.isEmpty());
        server->releaseHeld();
    }

    // A file that cannot be had (its download failed before) shows nothing
    // and is not asked for again.
    void unobtainableFileShowsNothing()
    {
        QString path = QStringLiteral("video/none.mp4");
        vq::NetUtils *net = vq::windowstate::netUtils();
        // The first try gives -1, not available, and starts a download that fails, as the server
        // has no reply set for this name.
        QCOMPARE(net->ensureFileAvailable(path, QString(), nullptr), -1);
        // The failure has to be complete before the second try, otherwise that one would meet a
        // download still running.
        VQ_WAIT_COMPARE(net->pendingDownloadCount(title->path(), true), 0);
        // Counted after the failed try, so any further request would show.
        const int before = server->requests().size();
        MirrorUtils::decodeMirrorOpenUrl(false, path, title->titlePath());
        QCOMPARE(server->requests().size(), before);
        QVERIFY(answerer->shown().isEmpty());
    }

    // A home item's file missing from the home copy: nothing at all.
    void homeItemMissingAsksNothing()
    {
        const int before = server->requests().size();
        // The first argument marks a home item. For such an item only the home copy is searched,
        // and no download makes up for a missing file.
        MirrorUtils::decodeMirrorOpenUrl(true, QStringLiteral("video/gone.mp4"), title->titlePath());
        // That a request does not come cannot be waited for, so the test gives a late one 200 ms
        // to show up.
        QTest::qWait(200);
        QCOMPARE(server->requests().size(), before);
        QVERIFY(answerer->shown().isEmpty());
        QVERIFY(videoWindows().isEmpty());
    }

    // A name that leaves the title is never asked for nor opened.
    void escapingNameIsNotFetched()
    {
        // The file really exists beside the title folder, so it stays closed because of its name
        // and not because it is missing.
        vqtest::writeFileAt(title->filePath(QStringLiteral("../secret.mp4")), "x");
        const int before = server->requests().size();
        MirrorUtils::decodeMirrorOpenUrl(false, QStringLiteral("../secret.mp4"), title->titlePath());
        QTest::qWait(200);
        QCOMPARE(server->requests().size(), before);
        QVERIFY(videoWindows().isEmpty());
        QVERIFY(desktop.opened.isEmpty());
    }

    // Missing from the title folder, present in the home copy: opened from
    // there in the program's player window, the network not asked.
    void homeCopyOpensInPlayer()
    {
        // The file is written to the home copy alone, so the path found in the player below shows
        // which folder was used.
        QVERIFY(!vqtest::writeFileAt(homeCopy + QStringLiteral("video/h.mp4"), "mp4").isEmpty());
        const int before = server->requests().size();
        MirrorUtils::decodeMirrorOpenUrl(false, QStringLiteral("video/h.mp4"), title->titlePath());
        QCOMPARE(server->requests().size(), before);
        const QList<vq::VideoPlayerQtAV *> windows = videoWindows();
        QCOMPARE(windows.size(), 1);
        // Both the cleaned path and the missing touch flag matter: the player reports a path
        // without doubled slashes, and it is used here because init() has switched tabletOpt off.
        QCOMPARE(windows.first()->file(), QDir::cleanPath(homeCopy + QStringLiteral("video/h.mp4")));
        QVERIFY(windows.first()->isVisible());
        QVERIFY(desktop.opened.isEmpty());
    }

    // With the touch interface the desktop's application opens it.
    void touchModeOpensOnDesktop()
    {
        vq::prefs.setFlag(vq::PrefFlag::tabletOpt, true);
        title->writeFile(QStringLiteral("video/t.mp4"), "mp4");
        MirrorUtils::decodeMirrorOpenUrl(false, QStringLiteral("video/t.mp4"), title->titlePath());
        // The address has to be that of the file in the title folder, and no player window may
        // open beside it.
        QCOMPARE(desktop.opened, QList<QUrl>{QUrl::fromLocalFile(title->filePath(QStringLiteral("video/t.mp4")))});
        QVERIFY(videoWindows().isEmpty());
    }

    // What the desktop would run instead of showing is never handed to it.
    void desktopNeverRunsTitleFiles_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<bool>("executable");
        QTest::addColumn<bool>("opened");
        // An ordinary video must open, which shows that the other rows are held back by what sets
        // them apart and not by the folder or the setting.
        QTest::newRow("video") << QStringLiteral("video/film.mp4") << QByteArray("mp4") << false << true;
        QTest::newRow("execute permission") << QStringLiteral("video/film2.mp4") << QByteArray("mp4") << true
                                            << false;
        QTest::newRow("desktop entry") << QStringLiteral("video/spust.desktop")
                                       << QByteArray("[Desktop Entry]\nExec=xterm\n") << false << false;
        // The name is that of a video, so only the first bytes, #!, can give the script away.
        QTest::newRow("script") << QStringLiteral("video/film3.mp4") << QByteArray("#!/bin/sh\nexit 0\n") << false
                                << false;
    }

    void desktopNeverRunsTitleFiles()
    {
        QFETCH(QString, path);
        QFETCH(QByteArray, content);
        QFETCH(bool, executable);
        QFETCH(bool, opened);
        vq::prefs.setFlag(vq::PrefFlag::tabletOpt, true);
        const QString file = title->writeFile(path, content);
        // The permission is added to the existing ones, so the file stays readable and differs
        // from the first row only in being executable.
        if (executable)
            QVERIFY(QFile::setPermissions(file, QFile::permissions(file) | QFileDevice::ExeOwner));
        MirrorUtils::decodeMirrorOpenUrl(false, path, title->titlePath());
        // A refused file must not open in the program's own player instead, hence the check for
        // windows as well.
        QCOMPARE(desktop.opened.size(), opened ? 1 : 0);
        QVERIFY(videoWindows().isEmpty());
    }

    // A file the local documents mirror holds is copied into the title
    // folder at once and opens on the desktop, touch interface or not; the
    // server is not asked.
    void mirroredFileOpensOnDesktop()
    {
        QTemporaryDir mirror;
        vq::prefs.localDocRootMirror = mirror.path();
        // The mirror is laid out like the server below /documents/: the name of the title folder,
        // then the path inside the title.
        const QString key = QFileInfo(title->path()).fileName() + QStringLiteral("/video/m.mp4");
        QVERIFY(!vqtest::writeFileAt(mirror.filePath(key), "copied").isEmpty());
        const int before = server->requests().size();
        MirrorUtils::decodeMirrorOpenUrl(false, QStringLiteral("video/m.mp4"), title->titlePath());
        QCOMPARE(server->requests().size(), before);
        // The desktop gets the new copy in the title folder, not the file in the mirror. The touch
        // flag is off here, so this differs from a file in the home copy, which opens in the
        // player.
        QCOMPARE(desktop.opened, QList<QUrl>{QUrl::fromLocalFile(title->filePath(QStringLiteral("video/m.mp4")))});
        QFile copy(title->filePath(QStringLiteral("video/m.mp4")));
        QVERIFY(copy.open(QIODevice::ReadOnly));
        QCOMPARE(copy.readAll(), QByteArray("copied"));
        QVERIFY(answerer->shown().isEmpty());
    }

    // The outside application preference never makes a player window.
    void outsideAudioApplication()
    {
        vq::prefs.audioApp = 2;
        vq::prefs.setFlag(vq::PrefFlag::tabletOpt, true);
        title->writeFile(QStringLiteral("audio/a.mp3"), "mp3");
        QPointer<vq::AbstractAudioPlayer> player;
        MirrorUtils::playAudio(player, false, QStringLiteral("audio/a.mp3"), title->titlePath(), true, 50);
        // Restored before the checks, because a failed check leaves the function at once and
        // init() does not reset this preference.
        vq::prefs.audioApp = 0;
        QVERIFY(player.isNull());
        QCOMPARE(desktop.opened, QList<QUrl>{QUrl::fromLocalFile(title->filePath(QStringLiteral("audio/a.mp3")))});
    }

    // One window per caller; sound only keeps it hidden.
    void oneAudioWindowPerCaller()
    {
        title->writeFile(QStringLiteral("audio/a.mp3"), "mp3");
        title->writeFile(QStringLiteral("audio/b.mp3"), "mp3");
        // The pointer belongs to the caller and carries the window between calls: the first call
        // fills it, the second finds the window in it and uses it again.
        QPointer<vq::AbstractAudioPlayer> player;
        MirrorUtils::playAudio(player, false, QStringLiteral("audio/a.mp3"), title->titlePath(), true, -1);
        QVERIFY(player);
        vq::AbstractAudioPlayer *first = player.data();
        QVERIFY(first->isVisible());
        QCOMPARE(first->windowTitle(), QStringLiteral("Přehrávač zvuku - a.mp3"));
        // The fifth argument decides whether the window is visible and the last is the volume in
        // percent, so false hides the window and 100 becomes 1.0.
        MirrorUtils::playAudio(player, false, QStringLiteral("audio/b.mp3"), title->titlePath(), false, 100);
        QCOMPARE(player.data(), first);
        QVERIFY(!first->isVisible());
        // The title collects the names of the files played, so b.mp3 is added behind a.mp3 and
        // does not replace it.
        QCOMPARE(first->windowTitle(), QStringLiteral("Přehrávač zvuku - a.mp3 - b.mp3"));
        QCOMPARE(vq::AbstractAudioPlayer::lastVolume(), 1.0);
        // init() deletes only video and browser windows, so the audio window has to go here.
        delete first;
    }

    // Title files shown in the program's browser window: where each is
    // looked for and what the window shows of it.
    void titleFileInBrowser_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("inTitle");   // written into the title folder
        QTest::addColumn<QString>("inHome");    // written into the home copy
        QTest::addColumn<bool>("homeFlag");
        QTest::addColumn<QString>("shownFrom"); // "title", "home" or "" (not shown)
        // In an address a plain # starts the fragment, so it has to be encoded or the page
        // docs/strana would be looked for.
        QTest::newRow("page name with #") << QStringLiteral("docs/strana#1.html")
                                          << QStringLiteral("<p>Strana jedna</p>") << QString() << false
                                          << QStringLiteral("title");
        QTest::newRow("missing here, in the home copy") << QStringLiteral("docs/doma.html") << QString()
                                                        << QStringLiteral("<p>Doma</p>") << false
                                                        << QStringLiteral("home");
        // Both folders hold the file with different text, and the flag makes the home copy win
        // although the title has one.
        QTest::newRow("home item") << QStringLiteral("docs/obe.html") << QStringLiteral("<p>Titul</p>")
                                   << QStringLiteral("<p>Kopie</p>") << true << QStringLiteral("home");
        // A player page alone in its exercise folder is an unfinished
        // download: the home copy holds the exercise.
        QTest::newRow("exercise, player page alone")
            << QStringLiteral("swf/user_swf/exc0003/swfplay.html") << QStringLiteral("<p>Prazdne</p>")
            << QStringLiteral("<p>Cviceni</p>") << false << QStringLiteral("home");
        QTest::newRow("nowhere") << QStringLiteral("docs/nikde.html") << QString() << QString() << false
                                 << QString();
        QTest::newRow("name leaving the title") << QStringLiteral("../venku.html") << QString() << QString()
                                                << false << QString();
    }

    void titleFileInBrowser()
    {
        QFETCH(QString, path);
        QFETCH(QString, inTitle);
        QFETCH(QString, inHome);
        QFETCH(bool, homeFlag);
        QFETCH(QString, shownFrom);
        vqtest::writeFileAt(title->filePath(QStringLiteral("venku.html")), "<p>Venku</p>");
        if (!inTitle.isEmpty())
            QVERIFY(!title->writeFile(path, inTitle.toUtf8()).isEmpty());
        if (!inHome.isEmpty()) {
            QVERIFY(!vqtest::writeFileAt(homeCopy + path, inHome.toUtf8()).isEmpty());
            // One more file beside the page makes the exercise in the home copy complete, while
            // the title folder has the page alone.
            if (path.startsWith(QLatin1String("swf/")))
                QVERIFY(!vqtest::writeFileAt(homeCopy + QStringLiteral("swf/user_swf/exc0003/player.js"), "//")
                             .isEmpty());
        }
        const int before = server->requests().size();
        // The result says at once whether a window was opened; the page itself loads later.
        const bool shown = vq::openTitleFileInBrowser(homeFlag, path, title->titlePath());
        QCOMPARE(shown, !shownFrom.isEmpty());
        const QList<vq::Browser *> windows = browserWindows();
        QVERIFY(answerer->shown().isEmpty());
        QCOMPARE(server->requests().size(), before);
        // Without a file there must be no window, not even an empty one, and nothing is left to
        // check.
        if (shownFrom.isEmpty()) {
            QVERIFY(windows.isEmpty());
            return;
        }
        QCOMPARE(windows.size(), 1);
        vq::Browser *browser = windows.first();
        // homeCopy already ends in a slash, while the path of the title folder needs one.
        const QString folder = shownFrom == QLatin1String("home") ? homeCopy : title->path() + QLatin1Char('/');
        QCOMPARE(browser->startUrl(), QUrl::fromLocalFile(QDir::cleanPath(folder + path)));
        const QString expected = shownFrom == QLatin1String("home") ? inHome : inTitle;
        // Without its paragraph tags the source equals the plain text of the page. The copy is
        // needed because remove() changes the string it is called on.
        const QString text = QString(expected).remove(QStringLiteral("<p>")).remove(QStringLiteral("</p>"));
        VQ_WAIT_COMPARE(browser->view()->page()->mainFrame()->toPlainText(), text);
        QVERIFY(browser->isVisible());
    }

    // A title page that embeds a system file shows nothing of it.
    void titleFileInBrowserReadsNoSystemFile()
    {
        QFile hostname(QStringLiteral("/etc/hostname"));
        if (!hostname.open(QIODevice::ReadOnly))
            QSKIP("no /etc/hostname to embed");
        // trimmed() takes off the line break at the end of the file, which the text of a page
        // would not show in the same way.
        const QString name = QString::fromUtf8(hostname.readAll()).trimmed();
        // The system file is embedded in two ways, as a frame and as an object, since each might
        // be loaded by different rules.
        title->writeFile(QStringLiteral("docs/host.html"),
                         "<html><body><p>Stranka</p><iframe src=\"file:///etc/hostname\"></iframe>"
                         "<object data=\"file:///etc/hostname\" type=\"text/plain\"></object></body></html>");
        QVERIFY(vq::openTitleFileInBrowser(false, QStringLiteral("docs/host.html"), title->titlePath()));
        const QList<vq::Browser *> windows = browserWindows();
        QCOMPARE(windows.size(), 1);
        QWebPage *page = windows.first()->view()->page();
        // Both embedded frames have given up (refused) before the text is read.
        VQ_WAIT_VERIFY(page->mainFrame()->toPlainText().contains(QLatin1String("Stranka"))
                           && page->mainFrame()->childFrames().size() == 2
                           && page->mainFrame()->evaluateJavaScript(QStringLiteral("document.readyState"))
                                      .toString()
                                  == QLatin1String("complete"),
                       shownText(windows.first()));
        const QString shown = shownText(windows.first());
        // An empty name would be found in every text, so that case is let through before the
        // search.
        QVERIFY2(name.isEmpty() || !shown.contains(name), qPrintable(shown));
    }
};

QTEST_MAIN(TestMirrorUtils)
#include "tst_mirrorutils.moc"
