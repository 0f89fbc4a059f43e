// Files downloaded together: the group folder of a path, the registry of
// groups in progress and finished, completion (rename, refreshed items),
// renames kept inside the title, and a group advanced by the download queue.

#include "AnnouncedIds.h"
#include "LoopbackHttpServer.h"
#include "TempTitleDir.h"
#include "WaitUntil.h"

#include "app/VarnelSettings.h"
#include "mainwindow/MainWindow.h"
#include "net/DownloadGroup.h"
#include "net/NetUtils.h"
#include "titledb/TitleContext.h"

#include <QDir>
#include <QFileInfo>
#include <QSignalSpy>
#include <QtTest>

#include <memory>

using vq::DownloadGroup;
using vq::MainWindow;

// Runs download groups on a temporary title and checks what they leave behind: the state the
// registry gives for a path, the temporary folder renamed to its final name, and the
// itemFilesChanged announcements of the main window. The state is 0 when the registry knows no
// such group, 1 while one is in progress and -1 once it has ended. Most tests create the group and
// end it by hand; the last one hands it to the download queue. init() and cleanup() give each row
// its own title folder and spy.
class TestDownloadGroup : public QObject
{
    Q_OBJECT

    std::unique_ptr<vqtest::TempTitleDir> title;
    std::unique_ptr<QSignalSpy> announced;

    // In the order of the announcements and with repeats kept, which itemRegisteredTwice relies
    // on.
    QList<int> refreshed() const { return vqtest::announcedIds(*announced, QStringLiteral("itemFilesChanged")); }

private slots:
    void init()
    {
        title.reset(new vqtest::TempTitleDir(QStringLiteral("skupiny")));
        vq::titlecontext::setDocFolder(title->path(), 0);
        // A new spy for each row, as the main window is shared and announcements of former rows
        // must not count.
        announced.reset(new QSignalSpy(MainWindow::instance(), &MainWindow::itemAnnounced));
    }

    void cleanup()
    {
        // The home folder is derived from the title's path, so it is removed while title still
        // exists. itemRegisteredTwice puts a file there.
        QDir(vq::titlecontext::homeFolderFor(title->path())).removeRecursively();
        vq::titlecontext::setDocFolder(QString(), 0);
        announced.reset();
        title.reset();
    }

    // The group folder is the first two segments, and something must follow them:
    // "swf/ex1/img/a.png" gives "swf/ex1", while "images/a.png" has too few. An empty segment,
    // from a leading or doubled separator, gives an empty result, meaning no group.
    void folderOf_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("folder");
        QTest::newRow("two levels") << "swf/ex1/index.html" << "swf/ex1";
        QTest::newRow("backslashes") << "swf\\ex1\\index.html" << "swf/ex1";
        QTest::newRow("deeper") << "swf/ex1/img/a.png" << "swf/ex1";
        QTest::newRow("one level") << "images/a.png" << "";
        QTest::newRow("leading separator") << "/swf/ex1/x" << "";
        QTest::newRow("adjacent separators") << "swf//ex1/x" << "";
        QTest::newRow("no separator") << "a.png" << "";
    }

    void folderOf()
    {
        QFETCH(QString, path);
        QFETCH(QString, folder);
        QCOMPARE(DownloadGroup::folderOf(path), folder);
    }

    void registry()
    {
        QCOMPARE(DownloadGroup::stateFor(QStringLiteral("images/a.png"), 0), 0);
        QCOMPARE(DownloadGroup::stateFor(QStringLiteral("swf/reg/index.html"), 0), 0);
        // Two groups under one key: the registry keeps both calls valid and answers with the newer
        // one.
        auto *older = new DownloadGroup(title->path(), 0, QStringLiteral("swf/reg"), 0);
        auto *newer = new DownloadGroup(title->path(), 0, QStringLiteral("swf/reg"), 0);
        QCOMPARE(DownloadGroup::stateFor(QStringLiteral("swf\\reg\\index.html"), 0), 1);
        // The last number belongs to the key, as does the second one in the find call below: with
        // either changed, the group in progress is not found.
        QCOMPARE(DownloadGroup::stateFor(QStringLiteral("swf/reg/index.html"), 4), 0);
        QCOMPARE(DownloadGroup::findFor(QStringLiteral("swf/reg/x.js"), 0), newer);
        QCOMPARE(DownloadGroup::find(title->path(), 1, QStringLiteral("swf/reg"), 0), nullptr);
        // Either going clears the newest entry of the key.
        delete older;
        // A deleted group is remembered as ended: the state is -1, not the 0 of a key never used.
        QCOMPARE(DownloadGroup::stateFor(QStringLiteral("swf/reg/index.html"), 0), -1);
        QCOMPARE(DownloadGroup::findFor(QStringLiteral("swf/reg/index.html"), 0), nullptr);
        delete newer;
        QCOMPARE(DownloadGroup::stateFor(QStringLiteral("swf/reg/index.html"), 0), -1);
    }

    void completion_data()
    {
        QTest::addColumn<int>("count");              // -1: init never called
        QTest::addColumn<QList<int>>("marks");
        QTest::addColumn<QList<bool>>("answers");
        QTest::addColumn<QString>("temp");           // relative to the title, or absolute
        QTest::addColumn<bool>("renamed");

        // With a count of 3 the valid marks are 0 to 2. 5 and -1 are out of range and the second 1
        // is a repeat, so none of them counts; only the final 2 completes the group and returns
        // true.
        QTest::newRow("all three done") << 3 << QList<int>{0, 5, -1, 1, 1, 2} << QList<bool>{false, false, false, false, false, true}
                                        << "swf/tmp_ex" << true;
        // Without init there is no count to reach, so the first mark completes the group, whatever
        // its number.
        QTest::newRow("never initialised") << -1 << QList<int>{7} << QList<bool>{true} << "" << false;
        QTest::newRow("no temporary path") << 1 << QList<int>{0} << QList<bool>{true} << "" << false;
        // The group still completes and refreshes its items, but a folder outside the title is not
        // moved into it.
        QTest::newRow("temporary folder outside the title") << 1 << QList<int>{0} << QList<bool>{true}
                                                            << "../outside_ex" << false;
    }

    void completion()
    {
        QFETCH(int, count);
        QFETCH(QList<int>, marks);
        QFETCH(QList<bool>, answers);
        QFETCH(QString, temp);
        QFETCH(bool, renamed);
        // cleanPath resolves the dots, so "../outside_ex" becomes a neighbour of the title folder.
        const QString tempPath = temp.isEmpty() ? QString() : QDir::cleanPath(title->path() + QLatin1Char('/') + temp);
        const QString finalPath = title->filePath(QStringLiteral("swf/ex"));
        if (!tempPath.isEmpty())
            QVERIFY(!vqtest::writeFileAt(tempPath + QStringLiteral("/index.html"), "<p>").isEmpty());
        auto *group = new DownloadGroup(title->path(), 0, QStringLiteral("swf/ex"), 0);
        if (count >= 0)
            group->init(count, tempPath, finalPath);
        title->writeFile(QStringLiteral("swf/tmp_ex/img.png"), "x");
        // Neither file exists when the items are added. present.png is written afterwards and
        // absent.png never, and just 31 is refreshed: the group looks for the files on completion,
        // not here.
        group->addItem(31, QStringLiteral("images/present.png"));
        group->addItem(32, QStringLiteral("images/absent.png"));
        title->writeFile(QStringLiteral("images/present.png"), "x");
        QList<bool> seen;
        for (int mark : marks)
            seen << group->markDone(mark);
        QCOMPARE(seen, answers);
        QCOMPARE(QFileInfo(finalPath + QStringLiteral("/index.html")).isFile(), renamed);
        if (!tempPath.isEmpty())
            QCOMPARE(QFileInfo(tempPath + QStringLiteral("/index.html")).isFile(), !renamed);
        // The state changes with the last mark; the group object itself still exists and is
        // deleted by the test below.
        QCOMPARE(DownloadGroup::stateFor(QStringLiteral("swf/ex/index.html"), 0), -1);
        QCOMPARE(refreshed(), QList<int>{31});
        delete group;
        // Lies beside the title folder, so it would not go with it.
        QDir(QDir::cleanPath(title->path() + QStringLiteral("/../outside_ex"))).removeRecursively();
    }

    // With the home copy as fallback an item is registered for both folders:
    // refreshed once for each file present.
    void itemRegisteredTwice()
    {
        vq::titlecontext::setDocFolder(title->path(), 1);
        auto *group = new DownloadGroup(title->path(), -1, QStringLiteral("swf/ex"), 0);
        group->addItem(41, QStringLiteral("swf/ex/a.png"));
        title->writeFile(QStringLiteral("swf/ex/a.png"), "x");
        vqtest::writeFileAt(vq::titlecontext::homeFolderFor(title->path()) + QStringLiteral("/swf/ex/a.png"), "x");
        // init was not called, so this single mark completes the group.
        QVERIFY(group->markDone(0));
        delete group;
        QCOMPARE(refreshed(), (QList<int>{41, 41}));
    }

    void abandonedGroupRenamesNothing()
    {
        const QString tempPath = title->filePath(QStringLiteral("swf/tmp_ab"));
        QVERIFY(!vqtest::writeFileAt(tempPath + QStringLiteral("/index.html"), "<p>").isEmpty());
        auto *group = new DownloadGroup(title->path(), 0, QStringLiteral("swf/ab"), 0);
        group->init(2, tempPath, title->filePath(QStringLiteral("swf/ab")));
        // The file of this item exists, so a completed group would announce 51. That nothing is
        // announced below shows that finishNow skips the refresh as well as the rename.
        group->addItem(51, QStringLiteral("swf/tmp_ab/index.html"));
        DownloadGroup::finishNow(title->path(), 0, QStringLiteral("swf/ab"), 0);
        QCOMPARE(DownloadGroup::stateFor(QStringLiteral("swf/ab/index.html"), 0), -1);
        QVERIFY(QFileInfo(tempPath + QStringLiteral("/index.html")).isFile());
        QVERIFY(refreshed().isEmpty());
    }

    // The queue marks the group's files done as they end, failed or not;
    // the last one completes it.
    void groupAdvancedByTheQueue()
    {
        vqtest::LoopbackHttpServer server;
        QVERIFY(server.listen());
        // The address of the documents server has to be in the settings before the downloads
        // start.
        vq::settingsStore()->setValue(QStringLiteral("documentsServer"), server.url(QString()).toString());
        vq::settingsStore()->setValue(QStringLiteral("documentsMirror"), QString());
        const QString folderName = QFileInfo(title->path()).fileName();
        server.setReply("/documents/" + folderName.toUtf8() + "/swf/tmp_q/index.html", "<p>page</p>");
        vq::NetUtils net;
        const QString tempPath = title->filePath(QStringLiteral("swf/tmp_q"));
        auto *group = new DownloadGroup(title->path(), 0, QStringLiteral("swf/q"), 0);
        group->init(2, tempPath, title->filePath(QStringLiteral("swf/q")));
        group->addItem(61, QStringLiteral("swf/q/index.html"));
        // The server has no reply for gone.js, so that download fails; it must still be marked, or
        // the group would wait for it forever.
        const QStringList files{QStringLiteral("swf/tmp_q/index.html"), QStringLiteral("swf/tmp_q/gone.js")};
        // The last argument, i, is the mark the queue sets in the group when this file ends: 0 and
        // 1 for a count of 2.
        for (int i = 0; i < files.size(); ++i)
            QVERIFY(net.startFileDownload(folderName + QLatin1Char('/') + files.at(i), title->path(), false, files.at(i),
                                          false, 1, nullptr, group, i));
        VQ_WAIT_VERIFY(DownloadGroup::stateFor(QStringLiteral("swf/q/x"), 0) == -1,
                       QString::number(net.pendingDownloadCount(title->path(), true)));
        // One request for each file: the failed one is not tried again.
        QCOMPARE(server.requests().size(), 2);
        QFile page(title->filePath(QStringLiteral("swf/q/index.html")));
        QVERIFY(page.open(QIODevice::ReadOnly));
        QCOMPARE(page.readAll(), QByteArray("<p>page</p>"));
        // Item 61 was registered under the final path, where the page exists only after the
        // rename. Its announcement shows that the rename comes before the look for files.
        QCOMPARE(refreshed(), QList<int>{61});
    }
};

QTEST_MAIN(TestDownloadGroup)
#include "tst_downloadgroup.moc"
