// Opening media files of the open title outside the page: where the file is
// looked for, when the network utilities are asked, what the user sees.
#include "ModalAnswerer.h"
#include "TempTitleDir.h"

#include "app/PrefStore.h"
#include "mainwindow/MainWindow.h"
#include "net/NetUtils.h"
#include "player/AbstractAudioPlayer.h"
#include "player/VideoPlayerQtAV.h"
#include "util/MirrorUtils.h"

#include <QApplication>
#include <QDesktopServices>
#include <QDir>
#include <QUrl>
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
    void open(const QUrl &url) { opened << url; }
};

class TestMirrorUtils : public QObject
{
    Q_OBJECT

private:
    vqtest::ModalAnswerer *answerer = nullptr;
    vqtest::TempTitleDir *title = nullptr;
    DesktopRecorder desktop;
    QStringList fetched;
    int fetchAnswer = -2;
    QString homeCopy;

    static QList<vq::VideoPlayerQtAV *> videoWindows()
    {
        QList<vq::VideoPlayerQtAV *> found;
        for (QWidget *widget : QApplication::allWidgets())
            if (auto *player = qobject_cast<vq::VideoPlayerQtAV *>(widget))
                found << player;
        return found;
    }

private slots:
    void initTestCase()
    {
        vq::loadPreferences();
        answerer = new vqtest::ModalAnswerer;
        title = new vqtest::TempTitleDir(QStringLiteral("media"));
        MainWindow::instance();
        MainWindow::setDocFolder(title->path(), 0);
        homeCopy = MainWindow::docFolderPath(true);
        QVERIFY(QDir().mkpath(homeCopy));
        QDesktopServices::setUrlHandler(QStringLiteral("file"), &desktop, "open");
        vq::NetUtils::setFileFetcher([this](const QString &path, const QString &titlePath) {
            fetched << path + QLatin1Char('|') + titlePath;
            return fetchAnswer;
        });
    }

    void cleanupTestCase()
    {
        vq::NetUtils::setFileFetcher(nullptr);
        QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
        MainWindow::setDocFolder(QString(), 0);
        delete title;
        delete answerer;
    }

    void init()
    {
        fetched.clear();
        answerer->clear();
        desktop.opened.clear();
        qDeleteAll(videoWindows());
        vq::prefs.setFlag(16, false);
    }

    // A file nowhere at hand whose download starts: the network utilities
    // are asked once and the user is told to try later.
    void missingFileStartsDownload()
    {
        fetchAnswer = -1;
        MirrorUtils::decodeMirrorOpenUrl(false, QStringLiteral("video\\clip.mp4"), title->titlePath());
        QCOMPARE(fetched, QStringList{QStringLiteral("video/clip.mp4|") + title->titlePath()});
        QCOMPARE(answerer->shown().size(), 1);
        QCOMPARE(answerer->last().kind, QStringLiteral("warning"));
        QCOMPARE(answerer->last().title, QStringLiteral("Nyní ještě nelze"));
        QCOMPARE(answerer->last().text,
                 QStringLiteral("Soubor %1 ještě není stažen. Zkuste to později.")
                     .arg(QDir::toNativeSeparators(QStringLiteral("video\\clip.mp4"))));
        QVERIFY(videoWindows().isEmpty());
        QVERIFY(desktop.opened.isEmpty());
    }

    // A file that cannot be had shows nothing.
    void unobtainableFileShowsNothing()
    {
        fetchAnswer = -2;
        MirrorUtils::decodeMirrorOpenUrl(false, QStringLiteral("video/none.mp4"), title->titlePath());
        QCOMPARE(fetched.size(), 1);
        QVERIFY(answerer->shown().isEmpty());
    }

    // A home item's file missing from the home copy: nothing at all.
    void homeItemMissingAsksNothing()
    {
        MirrorUtils::decodeMirrorOpenUrl(true, QStringLiteral("video/clip.mp4"), title->titlePath());
        QVERIFY(fetched.isEmpty());
        QVERIFY(answerer->shown().isEmpty());
        QVERIFY(videoWindows().isEmpty());
    }

    // A name that leaves the title is never asked for nor opened.
    void escapingNameIsNotFetched()
    {
        vqtest::writeFileAt(title->filePath(QStringLiteral("../secret.mp4")), "x");
        MirrorUtils::decodeMirrorOpenUrl(false, QStringLiteral("../secret.mp4"), title->titlePath());
        QVERIFY(fetched.isEmpty());
        QVERIFY(videoWindows().isEmpty());
        QVERIFY(desktop.opened.isEmpty());
    }

    // Missing from the title folder, present in the home copy: opened from
    // there in the program's player window, the network not asked.
    void homeCopyOpensInPlayer()
    {
        QVERIFY(!vqtest::writeFileAt(homeCopy + QStringLiteral("video/h.mp4"), "mp4").isEmpty());
        MirrorUtils::decodeMirrorOpenUrl(false, QStringLiteral("video/h.mp4"), title->titlePath());
        QVERIFY(fetched.isEmpty());
        const QList<vq::VideoPlayerQtAV *> windows = videoWindows();
        QCOMPARE(windows.size(), 1);
        QCOMPARE(windows.first()->file(), QDir::cleanPath(homeCopy + QStringLiteral("video/h.mp4")));
        QVERIFY(windows.first()->isVisible());
        QVERIFY(desktop.opened.isEmpty());
    }

    // With the touch interface the desktop's application opens it.
    void touchModeOpensOnDesktop()
    {
        vq::prefs.setFlag(16, true);
        title->writeFile(QStringLiteral("video/t.mp4"), "mp4");
        MirrorUtils::decodeMirrorOpenUrl(false, QStringLiteral("video/t.mp4"), title->titlePath());
        QCOMPARE(desktop.opened, QList<QUrl>{QUrl::fromLocalFile(title->filePath(QStringLiteral("video/t.mp4")))});
        QVERIFY(videoWindows().isEmpty());
    }

    // A file the network utilities make available at once opens on the
    // desktop, touch interface or not.
    void fetchedFileOpensOnDesktop()
    {
        fetchAnswer = 0;
        vq::NetUtils::setFileFetcher([this](const QString &path, const QString &) {
            fetched << path;
            vqtest::writeFileAt(title->filePath(path), "copied");
            return fetchAnswer;
        });
        MirrorUtils::decodeMirrorOpenUrl(false, QStringLiteral("video/m.mp4"), title->titlePath());
        vq::NetUtils::setFileFetcher([this](const QString &path, const QString &titlePath) {
            fetched << path + QLatin1Char('|') + titlePath;
            return fetchAnswer;
        });
        QCOMPARE(fetched, QStringList{QStringLiteral("video/m.mp4")});
        QCOMPARE(desktop.opened, QList<QUrl>{QUrl::fromLocalFile(title->filePath(QStringLiteral("video/m.mp4")))});
        QVERIFY(answerer->shown().isEmpty());
    }

    // The outside application preference never makes a player window.
    void outsideAudioApplication()
    {
        vq::prefs.audioApp = 2;
        vq::prefs.setFlag(16, true);
        title->writeFile(QStringLiteral("audio/a.mp3"), "mp3");
        QPointer<vq::AbstractAudioPlayer> player;
        MirrorUtils::playAudio(player, false, QStringLiteral("audio/a.mp3"), title->titlePath(), true, 50);
        vq::prefs.audioApp = 0;
        QVERIFY(player.isNull());
        QCOMPARE(desktop.opened, QList<QUrl>{QUrl::fromLocalFile(title->filePath(QStringLiteral("audio/a.mp3")))});
    }

    // One window per caller; sound only keeps it hidden.
    void oneAudioWindowPerCaller()
    {
        title->writeFile(QStringLiteral("audio/a.mp3"), "mp3");
        title->writeFile(QStringLiteral("audio/b.mp3"), "mp3");
        QPointer<vq::AbstractAudioPlayer> player;
        MirrorUtils::playAudio(player, false, QStringLiteral("audio/a.mp3"), title->titlePath(), true, -1);
        QVERIFY(player);
        vq::AbstractAudioPlayer *first = player.data();
        QVERIFY(first->isVisible());
        QCOMPARE(first->windowTitle(), QStringLiteral("a.mp3"));
        MirrorUtils::playAudio(player, false, QStringLiteral("audio/b.mp3"), title->titlePath(), false, 100);
        QCOMPARE(player.data(), first);
        QVERIFY(!first->isVisible());
        QCOMPARE(first->file(), QDir::cleanPath(title->filePath(QStringLiteral("audio/b.mp3"))));
        delete first;
    }
};

QTEST_MAIN(TestMirrorUtils)
#include "tst_mirrorutils.moc"
