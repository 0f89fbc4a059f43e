// Where a title file is taken from: the title folder, its home copy, the
// local documents mirror or a queued download, by the home mode and the
// author of the row; paths that leave the title are never fetched.

#include "LoopbackHttpServer.h"
#include "NewTitle.h"
#include "TempTitleDir.h"

#include "app/PrefStore.h"
#include "app/VarnelSettings.h"
#include "mainwindow/MainWindow.h"
#include "net/NetUtils.h"
#include "titledb/TitleContext.h"
#include "titledb/VarnelFile.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

using vq::MainWindow;

// Plants a small file in a chosen place, asks vq::NetUtils about it and compares the answer, the
// rewritten path and the number of queued downloads. init() sets up a fresh title, mirror folder,
// server and NetUtils before each test function and data row. cleanup() undoes the shared state,
// since setDocFolder, vq::prefs and vq::openTitle outlive a row and would leak into the next one.
// The _data functions pair a stored home mode with the name of a place, and the test bodies turn
// that name into a real path.
class TestMediaAvailability : public QObject
{
    Q_OBJECT

    std::unique_ptr<vqtest::TempTitleDir> title;
    std::unique_ptr<QTemporaryDir> mirror;
    std::unique_ptr<vqtest::LoopbackHttpServer> server;
    std::unique_ptr<vq::NetUtils> net;
    // Owned here by raw pointer and also published as vq::openTitle, so both have to be let go
    // together in cleanup().
    vq::VarnelFile *open = nullptr;

    // Reads title, so it must not be called before init() has made the title or after cleanup()
    // has reset it.
    QString homeCopy() const { return vq::titlecontext::homeFolderFor(title->path()); }

private slots:
    void initTestCase()
    {
        vq::loadPreferences();
        MainWindow::instance();
    }

    void init()
    {
        title.reset(new vqtest::TempTitleDir(QStringLiteral("dostupnost")));
        QVERIFY(vqtest::makeTitleFile(title->titlePath(), QStringLiteral("Dostupnost"), 800, 600,
                                      QStringLiteral("autor")));
        open = new vq::VarnelFile(title->titlePath());
        vq::openTitle = open;
        // The author check in the rows rests on this: "autor" made the title, so a row created by
        // "jana" counts as another user's.
        QCOMPARE(open->document().createdBy, QStringLiteral("autor"));
        mirror.reset(new QTemporaryDir);
        server.reset(new vqtest::LoopbackHttpServer);
        QVERIFY(server->listen());
        vq::settingsStore()->setValue(QStringLiteral("documentsServer"), server->url(QString()).toString());
        vq::settingsStore()->setValue(QStringLiteral("documentsMirror"), QString());
        vq::prefs.localDocRootMirror.clear();
        // Built last, once the server address and the mirror settings it works with are in place.
        net.reset(new vq::NetUtils);
    }

    // The order matters. net goes before the server it may still be talking to, the global pointer
    // is cleared before its object is deleted, and title goes last because homeCopy() needs its
    // path to remove the home folder.
    void cleanup()
    {
        net.reset();
        server.reset();
        vq::openTitle = nullptr;
        delete open;
        open = nullptr;
        QDir(homeCopy()).removeRecursively();
        vq::titlecontext::setDocFolder(QString(), 0);
        vq::prefs.localDocRootMirror.clear();
        title.reset();
    }

    // Answers in the rows: 0 means the file is in the title folder, perhaps just copied there from
    // the mirror; 1 means it is in the home copy; -1 means a download was queued; -2 means the
    // request was turned down and nothing was queued.
    void ensureFileAvailable_data()
    {
        QTest::addColumn<int>("storedMode");       // vq::titlecontext::homeMode
        QTest::addColumn<QString>("createdBy");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("lies");         // where the file is before: "title", "home", "mirror", "outside", ""
        QTest::addColumn<int>("answer");
        QTest::addColumn<QString>("queuedIn");     // "title", "home" or "": nothing queued
        QTest::addColumn<QString>("copiedTo");     // "title", "home" or ""

        const QString a = QStringLiteral("autor");
        const QString img = QStringLiteral("images/a.png");
        QTest::newRow("no home copy, in the title") << 0 << a << img << "title" << 0 << "" << "";
        QTest::newRow("no home copy, missing: queued") << 0 << a << img << "" << -1 << "title" << "";
        // With mode 0 a file lying in the home folder does not count, so the answer is -1 and not
        // 1.
        QTest::newRow("no home copy, home copy not looked at") << 0 << a << img << "home" << -1 << "title" << "";
        QTest::newRow("home copy, there") << -1 << a << img << "home" << 1 << "" << "";
        // A home copy of another date than the title's still has the title's
        // own files beside it.
        QTest::newRow("home copy, title folder looked at too") << -1 << a << img << "title" << 0 << "" << "";
        QTest::newRow("home copy as fallback, in it") << 1 << a << img << "home" << 1 << "" << "";
        // Even with a home copy in use, the download is queued for the title folder.
        QTest::newRow("home copy as fallback, missing: queued") << 1 << a << img << "" << -1 << "title" << "";
        QTest::newRow("another user's row, missing") << 0 << "jana" << img << "" << -2 << "" << "";
        QTest::newRow("another user's row, present") << 0 << "jana" << img << "title" << 0 << "" << "";
        QTest::newRow("mirror, no home copy") << 0 << a << img << "mirror" << 0 << "" << "title";
        QTest::newRow("mirror, home copy") << -1 << a << img << "mirror" << 0 << "" << "title";
        // The mirror holds the file, yet it is not copied for another user's row. Compare the same
        // place with "autor", which gives 0.
        QTest::newRow("another user's row, in the mirror") << 0 << "jana" << img << "mirror" << -2 << "" << "";
        QTest::newRow("backslashes") << 0 << a << "images\\a.png" << "title" << 0 << "" << "";
        // The file really exists beside the title folder here, so -2 comes from the path itself
        // and not from a failed lookup.
        QTest::newRow("leaving the title") << 0 << a << "../a.png" << "outside" << -2 << "" << "";
        QTest::newRow("leaving the title, missing") << 0 << a << "../../b.png" << "" << -2 << "" << "";
        QTest::newRow("absolute") << 0 << a << "/etc/hostname" << "" << -2 << "" << "";
    }

    void ensureFileAvailable()
    {
        QFETCH(int, storedMode);
        QFETCH(QString, createdBy);
        QFETCH(QString, path);
        QFETCH(QString, lies);
        QFETCH(int, answer);
        QFETCH(QString, queuedIn);
        QFETCH(QString, copiedTo);
        vq::titlecontext::setDocFolder(title->path(), storedMode);
        const QString slashed = QString(path).replace(QLatin1Char('\\'), QLatin1Char('/'));
        // For "images\\a.png" this gives <title>/images/a.png. The mirror keeps its files one
        // level deeper, under the name of the title folder: <mirror>/<title name>/images/a.png.
        const QString inTitle = title->path() + QLatin1Char('/') + slashed;
        const QString inHome = homeCopy() + QLatin1Char('/') + slashed;
        if (lies == QLatin1String("title"))
            QVERIFY(!vqtest::writeFileAt(inTitle, "title").isEmpty());
        else if (lies == QLatin1String("home"))
            QVERIFY(!vqtest::writeFileAt(inHome, "home").isEmpty());
        else if (lies == QLatin1String("outside"))
            QVERIFY(!vqtest::writeFileAt(inTitle, "outside").isEmpty());
        else if (lies == QLatin1String("mirror"))
            QVERIFY(!vqtest::writeFileAt(mirror->filePath(QFileInfo(title->path()).fileName() + QLatin1Char('/')
                                                          + slashed),
                                         "mirror")
                         .isEmpty());
        // Set for every row, so the rows with nothing in the mirror also show that an empty one
        // does not change the answer.
        vq::prefs.localDocRootMirror = mirror->path();

        QString asked = path;
        const QList<int> ids{11};
        QCOMPARE(net->ensureFileAvailable(asked, createdBy, &ids), answer);
        // The call rewrites its argument to forward slashes, and does so for refused paths too.
        QCOMPARE(asked, slashed);
        const QString folder = queuedIn == QLatin1String("home") ? homeCopy() : title->path();
        // Both folders are summed, so a download queued for the wrong one still shows up here; the
        // next check then pins down the folder.
        QCOMPARE(net->pendingDownloadCount(title->path(), true) + net->pendingDownloadCount(homeCopy(), true),
                 queuedIn.isEmpty() ? 0 : 1);
        if (!queuedIn.isEmpty())
            QCOMPARE(net->pendingDownloadCount(folder, true), 1);
        if (!copiedTo.isEmpty()) {
            QFile copy(copiedTo == QLatin1String("home") ? inHome : inTitle);
            QVERIFY(copy.open(QIODevice::ReadOnly));
            // Each place gets its own content, so these bytes prove that the copy came from the
            // mirror.
            QCOMPARE(copy.readAll(), QByteArray("mirror"));
        }
        // Nothing was written outside the title.
        QVERIFY(!QFileInfo::exists(QDir(title->path()).filePath(QStringLiteral("../../b.png"))));
    }

    // The two answers differ where a file is good enough for the program but not for a web page,
    // as the resource and the lone player page show.
    void isFileMissing_data()
    {
        QTest::addColumn<int>("storedMode");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("lies");     // "title", "home", "alone" (a player page alone), "pair", ""
        QTest::addColumn<bool>("missing");
        QTest::addColumn<bool>("webMissing");

        // Nothing is written for this row, yet with mode 0 neither check reports the file as
        // missing.
        QTest::newRow("no home copy: never missing") << 0 << "images/a.png" << "" << false << false;
        QTest::newRow("home copy, in the title") << -1 << "images/a.png" << "title" << false << false;
        // A file found in the home copy still counts as missing, because the question is about the
        // title folder.
        QTest::newRow("home copy, only in the home copy") << -1 << "images/a.png" << "home" << true << true;
        QTest::newRow("fallback, only in the home copy") << 1 << "images/a.png" << "home" << true << true;
        QTest::newRow("fallback, in the title") << 1 << "images/a.png" << "title" << false << false;
        QTest::newRow("fallback, resource") << 1 << ":/images/a.png" << "" << false << true;
        QTest::newRow("fallback, backslashes") << 1 << "images\\a.png" << "title" << false << false;
        // The page itself exists, so the plain check passes; the web check also wants player.js
        // beside it, which the "pair" row adds.
        QTest::newRow("fallback, player page alone") << 1 << "swf/e/swfplay.html" << "alone" << false << true;
        QTest::newRow("fallback, player page with its files") << 1 << "swf/e/swfplay.html" << "pair" << false << false;
    }

    void isFileMissing()
    {
        QFETCH(int, storedMode);
        QFETCH(QString, path);
        QFETCH(QString, lies);
        QFETCH(bool, missing);
        QFETCH(bool, webMissing);
        vq::titlecontext::setDocFolder(title->path(), storedMode);
        const QString slashed = QString(path).replace(QLatin1Char('\\'), QLatin1Char('/'));
        if (lies == QLatin1String("title") || lies == QLatin1String("alone") || lies == QLatin1String("pair"))
            title->writeFile(slashed, "x");
        if (lies == QLatin1String("pair"))
            title->writeFile(QStringLiteral("swf/e/player.js"), "//");
        if (lies == QLatin1String("home"))
            vqtest::writeFileAt(homeCopy() + QLatin1Char('/') + slashed, "x");
        // Each check gets its own copy of the path, so a rewrite by the first cannot affect the
        // second.
        QString a = path;
        QCOMPARE(vq::NetUtils::isFileMissing(a, QStringLiteral("autor")), missing);
        QString b = path;
        QCOMPARE(vq::NetUtils::isWebFileMissing(b, QStringLiteral("autor")), webMissing);
    }

    // The two spellings become the same path once the slashes are turned, so the second item joins
    // the queued download. Both calls still answer -1, while the count stays at 1.
    void sameFileForTwoItemsIsOneDownload()
    {
        vq::titlecontext::setDocFolder(title->path(), 0);
        QString first = QStringLiteral("images/x.png");
        QString second = QStringLiteral("images\\x.png");
        const QList<int> one{1};
        const QList<int> two{2};
        QCOMPARE(net->ensureFileAvailable(first, QStringLiteral("autor"), &one), -1);
        QCOMPARE(net->ensureFileAvailable(second, QStringLiteral("autor"), &two), -1);
        QCOMPARE(net->pendingDownloadCount(title->path(), true), 1);
    }

    // Ids count down from -1, which keeps them apart from positive item ids such as 11. The exact
    // values hold only while nothing earlier in this process has taken an id.
    void waiterIds()
    {
        QCOMPARE(vq::NetUtils::newWaiterId(), -1);
        QCOMPARE(vq::NetUtils::newWaiterId(), -2);
        QCOMPARE(vq::NetUtils::newWaiterId(), -3);
    }
};

QTEST_MAIN(TestMediaAvailability)
#include "tst_mediaavailability.moc"
