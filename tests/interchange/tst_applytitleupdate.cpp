// Applying a downloaded update to the open title: a published title in the
// documents folder, an update of it made by the test, the media the update
// lacks served by a loopback HTTP server; the saved title is read back with
// sqlite3 and the fetched files from disk.

#include "../titledb/SqliteCli.h"
#include "LoopbackHttpServer.h"
#include "ModalAnswerer.h"
#include "NewTitle.h"
#include "WaitUntil.h"

#include "app/PrefStore.h"
#include "app/VarnelSettings.h"
#include "interchange/ApplyTitleUpdate.h"
#include "interchange/TitleUpgrade.h"
#include "mainwindow/MainWindow.h"
#include "titledb/TitleContext.h"
#include "titledb/VarnelFile.h"
#include "titles/DownloadTitleUpdate.h"
#include "titles/TitleCatalogTitleDownload.h"
#include "titles/TitleFileList.h"
#include "interchange/ProgressDialogUpgrade.h"

#include <QCheckBox>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QApplication>
#include <QRadioButton>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTimer>
#include <QTemporaryDir>
#include <QUuid>
#include <QtTest>

#include <memory>

using vqtest::sqliteCli;
using vqtest::sqliteLines;

namespace {

// updated_on is cleared here, before the update is copied from the title, so the date
// wholeUpdate() finds at the end was set by the upgrade.
const char applyTitleRows[] =
    "update documents set created_by = 'vydavatel', created_on = '2025-09-01 08:00:00', updated_on = null;"
    "update pages set name = 'Úvod', created_by = 'vydavatel', created_on = '2025-09-01 08:00:00',"
    " sync_id = 'p1' where id = 1;"
    "insert into users(login, passwd, color, role) values ('vydavatel', 'x', '#ff000000', 'teacher');";

// The update: a new page whose pictures and video are the files of the list.
const char applyUpdateRows[] =
    "insert into pages(id, ord, doc_id, name, created_by, created_on, sync_id) values"
    " (2, 2, 1, 'Nová', 'vydavatel', '2025-10-01 09:00:00', 'p2');"
    "insert into items(id, pg_id, type, left, top, width, height, src, layer, name, created_by, created_on,"
    " sync_id) values"
    " (1, 2, 'image', 1, 1, 10, 10, 'images/base.png', 1, 'i1', 'vydavatel', '2025-10-01 09:00:00', 'i1'),"
    " (2, 2, 'image', 1, 1, 10, 10, 'images/full.png', 1, 'i2', 'vydavatel', '2025-10-01 09:00:00', 'i2'),"
    " (3, 2, 'video', 1, 1, 10, 10, 'video/film.webm', 1, 'i3', 'vydavatel', '2025-10-01 09:00:00', 'i3');";

struct ApplyServedFile
{
    // Used three ways: as src in the item rows, as the end of the URL and as the path below the
    // title's folder. A change here must be made in applyUpdateRows too.
    const char *path;
    vq::TitleFileKind kind;
};

const ApplyServedFile applyFiles[] = {{"images/base.png", vq::TitleFileKind::Base},
                                      {"images/full.png", vq::TitleFileKind::Full},
                                      {"video/film.webm", vq::TitleFileKind::Video}};

// The path is part of the content, so files differ from each other and a mix-up shows in onDisk().
// For "images/base.png" it is 6 + 15 = 21 bytes.
QByteArray applyContent(const char *path)
{
    return QByteArray("obsah ") + path;
}

} // namespace

// Each test gets a fresh server from init() and then calls makeTitles(), which sets the folder
// name that fileList() needs for its URLs. applyTitleUpdate() runs with an answerer standing in
// for the user, and cleanup() takes everything down again. The title lies in the program's real
// documents folder, so cleanup() has to remove it.
class TstApplyTitleUpdate : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<vqtest::LoopbackHttpServer> server;
    QString folderName;
    // Ends with a slash, so relative paths are appended directly. Empty means that cleanup() has
    // no folder to remove.
    QString titleFolder;
    QString titlePath;
    QString updatePath;
    // Owns the folder of updatePath; resetting it deletes whatever the test left there.
    std::unique_ptr<QTemporaryDir> updateDir;

    // A failed QVERIFY in here leaves just this method, and the calling test runs on.
    void makeTitles()
    {
        // "apl" and ten hex digits of a new UUID, so that runs do not meet in the shared documents
        // folder.
        folderName = QStringLiteral("apl") + QUuid::createUuid().toString(QUuid::Id128).left(10);
        titleFolder = QDir::cleanPath(vq::titlecontext::documentsDir() + QLatin1Char('/') + folderName)
                      + QLatin1Char('/');
        QVERIFY(QDir().mkpath(titleFolder));
        titlePath = titleFolder + QStringLiteral("kniha.vq");
        QVERIFY(vqtest::makeTitleFile(titlePath, QStringLiteral("Kniha"), 800, 600));
        // The triggers go before any row is written, so none of them can touch the stamps below.
        // The update is copied later and lacks them too.
        for (const QString &trigger :
             sqliteLines(titlePath, QStringLiteral("select name from sqlite_master where type = 'trigger';")))
            QVERIFY(sqliteCli(titlePath, QStringLiteral("drop trigger \"%1\";").arg(trigger)).ok);
        QVERIFY(sqliteCli(titlePath, QString::fromUtf8(applyTitleRows)).ok);
        updateDir.reset(new QTemporaryDir);
        updatePath = updateDir->filePath(QStringLiteral("update.vq"));
        // Starting as a copy, the update shares page p1 with the title by sync id, and
        // applyUpdateRows adds only what is new.
        QVERIFY(QFile::copy(titlePath, updatePath));
        const vqtest::CliResult changed = sqliteCli(updatePath, QString::fromUtf8(applyUpdateRows));
        QVERIFY2(changed.ok, qPrintable(changed.err));
        // cleanPath() takes the trailing slash off again, as setDocFolder() is given the folder
        // without it.
        vq::titlecontext::setDocFolder(QDir::cleanPath(titleFolder), 0);
        vq::titlecontext::setTitleWritable(true);
        delete vq::openTitle;
        vq::openTitle = new vq::VarnelFile(titlePath);
        QVERIFY(vq::openTitle->hasConnection());
    }

    // The manifest of the kinds given, every file served.
    vq::TitleFileList fileList(const QList<int> &kinds) const
    {
        // Needs makeTitles() and a listening server first. An empty list of kinds gives a manifest
        // without entries and registers no replies, which busyKeyGetsANumber() uses.
        vq::TitleFileList list;
        list.name = (folderName + QStringLiteral("/kniha.vq")).toUtf8();
        list.size = 1000;
        list.location = vq::TitleFileList::Documents;
        for (const ApplyServedFile &file : applyFiles) {
            if (!kinds.contains(int(file.kind)))
                continue;
            vq::TitleFileEntry entry;
            entry.path = file.path;
            entry.kind = file.kind;
            const QByteArray content = applyContent(file.path);
            // Size and checksum come from the very bytes the server hands out, so an entry and its
            // reply cannot drift apart.
            entry.size = content.size();
            entry.md5 = QCryptographicHash::hash(content, QCryptographicHash::Md5).toHex();
            list.files << entry;
            server->setReply("/documents/" + folderName.toUtf8() + '/' + file.path, content);
        }
        return list;
    }

    // A file requested twice is listed twice, so comparing with the expected list also catches
    // repeated downloads. Sorting makes the order of the requests irrelevant; expected lists must
    // be sorted as well.
    QStringList fetched() const
    {
        QStringList paths;
        // "/documents/<folder>/images/base.png" starts with a slash, so section 0 is empty and
        // section 3 onwards gives "images/base.png".
        for (const QByteArray &path : server->requestedPaths())
            paths << QString::fromUtf8(path).section(QLatin1Char('/'), 3);
        paths.sort();
        return paths;
    }

    // A file counts once its bytes match in full, so one that is half written is left out and a
    // wait on this list goes on.
    QStringList onDisk() const
    {
        QStringList paths;
        for (const ApplyServedFile &file : applyFiles) {
            QFile local(titleFolder + QString::fromUtf8(file.path));
            if (local.open(QIODevice::ReadOnly) && local.readAll() == applyContent(file.path))
                paths << QString::fromUtf8(file.path);
        }
        paths.sort();
        return paths;
    }

private slots:
    // QtTest runs this once before the first init(), so the preferences are loaded before init()
    // overwrites the server setting.
    void initTestCase()
    {
        vq::loadPreferences();
        QVERIFY(vq::MainWindow::instance());
    }

    void init()
    {
        server.reset(new vqtest::LoopbackHttpServer);
        QVERIFY(server->listen());
        // Written anew for each test, as each has its own server with its own address. The mirror
        // is removed so that no setting from elsewhere draws requests away from it.
        vq::settingsStore()->setValue(QStringLiteral("documentsServer"), server->url(QString()).toString());
        vq::settingsStore()->remove(QStringLiteral("documentsMirror"));
    }

    // Runs after a failed test too. The downloads go first, while their server and folder still
    // exist, and the title is deleted before its folder, since a file that is still open cannot be
    // removed on some platforms.
    void cleanup()
    {
        vq::TitleCatalogTitleDownload::destroyAll();
        delete vq::openTitle;
        vq::openTitle = nullptr;
        if (!titleFolder.isEmpty())
            QDir(titleFolder).removeRecursively();
        // Cleared so that a following test that ends before makeTitles() does not remove the old
        // path again.
        titleFolder.clear();
        updateDir.reset();
        server.reset();
    }

    void wholeUpdate_data()
    {
        // The kinds are TitleFileKind values as integers; the rows count on Video being 0, Full 1
        // and Base 2.
        QTest::addColumn<QList<int>>("kinds");
        // "video" is a further value: it stands for "now" with the video box ticked as well.
        QTest::addColumn<QString>("answer");   // "", "now", "later", "close"
        QTest::addColumn<bool>("videoShown");
        QTest::addColumn<QStringList>("expected");
        const QString base = QStringLiteral("images/base.png");
        const QString full = QStringLiteral("images/full.png");
        const QString film = QStringLiteral("video/film.webm");
        QTest::newRow("base files only: no question") << QList<int>{2} << QString() << false << QStringList{base};
        QTest::newRow("no video: now fetches the rest")
            << QList<int>{1, 2} << QStringLiteral("now") << false << QStringList({base, full});
        // Closing is not the same as "later": the full-size picture is still fetched, and only the
        // video is left out.
        QTest::newRow("closed: all but videos") << QList<int>{0, 1, 2} << QStringLiteral("close") << true
                                                << QStringList({base, full});
        QTest::newRow("later: nothing more now") << QList<int>{0, 1, 2} << QStringLiteral("later") << true
                                                 << QStringList{base};
        // Without a base file in the manifest the fetched files are those the answer asked for.
        QTest::newRow("now with videos") << QList<int>{0, 1} << QStringLiteral("video") << true
                                         << QStringList({full, film});
    }

    void wholeUpdate()
    {
        QFETCH(QList<int>, kinds);
        QFETCH(QString, answer);
        QFETCH(bool, videoShown);
        QFETCH(QStringList, expected);
        makeTitles();
        vq::TitleFileList list = fileList(kinds);
        vqtest::ModalAnswerer answerer;
        bool asked = false;
        bool videoVisible = false;
        // Any other widget is turned down and leaves asked false, which is what the row without a
        // question expects.
        answerer.pushDialog([&](QWidget *widget) {
            auto *dialog = qobject_cast<vq::DownloadTitleUpdate *>(widget);
            if (!dialog)
                return int(QDialog::Rejected);
            asked = true;
            auto *video = dialog->findChild<QCheckBox *>(QStringLiteral("cbVideo"));
            // isHidden() tells whether the box itself was hidden, while isVisible() would also
            // depend on its parents being on screen. It is read before the answers part, so the
            // "close" row checks it too.
            videoVisible = video && !video->isHidden();
            if (answer == QLatin1String("close"))
                return int(QDialog::Rejected);
            const bool later = answer == QLatin1String("later");
            // Every answer but "later" picks rbNow here, "video" included.
            dialog->findChild<QRadioButton *>(later ? QStringLiteral("rbLater") : QStringLiteral("rbNow"))
                ->setChecked(true);
            if (answer == QLatin1String("video"))
                video->setChecked(true);
            dialog->accept();
            return int(QDialog::Accepted);
        });
        QFile update(updatePath);
        QCOMPARE(vq::applyTitleUpdate(&update, QStringLiteral("20251001"), list), vq::TitleUpdateResult::Applied);
        // Saved upgraded: the update goes.
        QVERIFY(!QFile::exists(updatePath));
        QCOMPARE(asked, !answer.isEmpty());
        QCOMPARE(videoVisible, videoShown);
        QCOMPARE(answerer.last().title, QStringLiteral("Hotovo"));
        QCOMPARE(answerer.last().text, QStringLiteral("Upgrade proběhl úspěšně."));
        // The background download of the base files runs on.
        VQ_WAIT_VERIFY(onDisk() == expected, onDisk().join(QLatin1Char(' ')) + QStringLiteral(" fetched: ")
                                                 + fetched().join(QLatin1Char(' ')));
        // onDisk() knows just the files of the list; this comparison shows that nothing else was
        // requested, such as the full picture after "later".
        QCOMPARE(fetched(), expected);

        // The inner select sorts the rows so that the joined text has a fixed order. Page p1 must
        // appear once, not doubled by the copy in the update.
        QCOMPARE(sqliteLines(titlePath, QStringLiteral("select group_concat(sync_id || ':' || name) from "
                                                       "(select * from pages order by id);")),
                 QStringList{QStringLiteral("p1:Úvod,p2:Nová")});
        // Three in each data row, also where the manifest names one file: the items come from the
        // update file, whatever was downloaded.
        QCOMPARE(sqliteLines(titlePath, QStringLiteral("select count(*) from items where created_by = 'vydavatel';")),
                 QStringList{QStringLiteral("3")});
        // The column holds a bare date without a time, the same day as the "20251001" passed in.
        QCOMPARE(sqliteLines(titlePath, QStringLiteral("select updated_on from documents;")),
                 QStringList{QStringLiteral("2025-10-01")});
    }

    // A reader holds the title file from the last step of the upgrade on:
    // the save fails, and nothing is fetched nor reported as done.
    void failedSaveStopsTheRun()
    {
        makeTitles();
        vq::TitleFileList list = fileList({0, 1, 2});
        QSqlDatabase reader = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("applyreader"));
        reader.setDatabaseName(titlePath);
        QVERIFY(reader.open());
        // Stays null until the timer has taken the lock, so the QVERIFY on it below proves that
        // the save failed with the reader in place.
        std::unique_ptr<QSqlQuery> hold;
        QTimer watch;
        // An interval of 0 fires on each pass of the event loop. It has to be started before
        // applyTitleUpdate(), which does not return until the upgrade is over.
        watch.setInterval(0);
        QObject::connect(&watch, &QTimer::timeout, [&]() {
            for (QWidget *widget : QApplication::topLevelWidgets()) {
                auto *dialog = dynamic_cast<vq::ProgressDialogUpgrade *>(widget);
                // The title must stay free until preferencesPending is 0, or an earlier step could
                // fail instead of the save. Testing hold keeps the lock from being taken twice.
                if (!dialog || !dialog->engine || dialog->engine->preferencesPending != 0 || hold)
                    continue;
                hold.reset(new QSqlQuery(reader));
                // BEGIN alone takes no lock in SQLite; reading the first row does. The open
                // transaction then keeps the shared lock, and with a rollback journal no other
                // connection can commit meanwhile.
                hold->exec(QStringLiteral("BEGIN;"));
                hold->exec(QStringLiteral("select * from pages;"));
                hold->next();
                watch.stop();
            }
        });
        watch.start();
        vqtest::ModalAnswerer answerer;
        QFile update(updatePath);
        QCOMPARE(vq::applyTitleUpdate(&update, QStringLiteral("20251001"), list), vq::TitleUpdateResult::Failed);
        watch.stop();
        QVERIFY(hold);
        // The order matters: the select ends, the transaction ends, the query goes, and the last
        // handle is replaced by an empty one. removeDatabase() requires that nothing uses the
        // connection any more.
        hold->finish();
        hold->exec(QStringLiteral("ROLLBACK;"));
        hold.reset();
        reader.close();
        reader = QSqlDatabase();
        QSqlDatabase::removeDatabase(QStringLiteral("applyreader"));
        // The title is not saved upgraded: the update stays for another try.
        QVERIFY(QFile::exists(updatePath));
        QCOMPARE(answerer.shown().size(), 1);
        QCOMPARE(answerer.last().kind, QStringLiteral("critical"));
        QCOMPARE(answerer.last().title, QStringLiteral("Chyba"));
        // Only the start is compared, as the reason that follows is not fixed by the test.
        QVERIFY2(answerer.last().text.startsWith(QStringLiteral("Titul se nepodařilo uložit, protože ")),
                 qPrintable(answerer.last().text));
        QVERIFY(!answerer.sawText(QStringLiteral("Upgrade proběhl úspěšně.")));
        // Gives a download that was wrongly queued the chance to send its request before the empty
        // list is checked.
        QCoreApplication::processEvents();
        QCOMPARE(fetched(), QStringList());
        QVERIFY(!vq::TitleCatalogTitleDownload::find(folderName.toLower()));
    }

    // A file of the update that the server cuts short: the download says
    // it did not finish, naming the file, and stays registered under the
    // title's folder, ended incomplete, for the row that offers to try
    // again; the base files in the background as those fetched at once.
    void cutFileIsTold_data()
    {
        QTest::addColumn<QList<int>>("kinds");
        QTest::addColumn<QString>("cutPath");
        QTest::newRow("a base file, in the background") << QList<int>{2} << QStringLiteral("images/base.png");
        QTest::newRow("a file fetched at once") << QList<int>{1} << QStringLiteral("images/full.png");
    }

    void cutFileIsTold()
    {
        QFETCH(QList<int>, kinds);
        QFETCH(QString, cutPath);
        makeTitles();
        vq::TitleFileList list = fileList(kinds);
        vqtest::LoopbackHttpServer::Reply cut;
        cut.body = applyContent(cutPath.toUtf8().constData());
        // Half of the body, rounded down: 10 of the 21 bytes. The manifest still gives the full
        // size and checksum.
        cut.dropAfter = cut.body.size() / 2;
        // Has to follow fileList(), which registered the whole content under the same path.
        server->setReply("/documents/" + folderName.toUtf8() + '/' + cutPath.toUtf8(), cut);
        vqtest::ModalAnswerer answerer;
        answerer.pushDialog([](QWidget *widget) {
            auto *dialog = qobject_cast<vq::DownloadTitleUpdate *>(widget);
            if (!dialog)
                return int(QDialog::Rejected);
            dialog->findChild<QRadioButton *>(QStringLiteral("rbNow"))->setChecked(true);
            dialog->accept();
            return int(QDialog::Accepted);
        });
        QFile update(updatePath);
        // Still Applied: a missing media file does not undo the saved upgrade.
        QCOMPARE(vq::applyTitleUpdate(&update, QStringLiteral("20251001"), list), vq::TitleUpdateResult::Applied);
        const QString text = QStringLiteral("Stahování titulu nebylo dokončeno, nepodařilo se stáhnout: %1. "
                                            "Stahování zkuste znovu.")
                                 .arg(cutPath);
        VQ_WAIT_VERIFY(answerer.sawText(text), answerer.last().title + QLatin1Char(' ') + answerer.last().text);
        // The message need not be the last one, as the success message may come after it, so its
        // title is looked up by the text.
        for (const vqtest::ModalAnswerer::Shown &shown : answerer.shown())
            if (shown.text.contains(text))
                QCOMPARE(shown.title, QStringLiteral("Stahování nebylo dokončeno"));
        QVERIFY(answerer.sawText(QStringLiteral("Upgrade proběhl úspěšně.")));
        // Downloads are registered under the folder name in lower case.
        const vq::TitleCatalogTitleDownload *download = vq::TitleCatalogTitleDownload::find(folderName.toLower());
        QVERIFY(download);
        QVERIFY(download->endedIncomplete());
        // The bytes that did arrive must not remain under the final name, where they would pass
        // for the whole file.
        QVERIFY(!QFileInfo::exists(titleFolder + cutPath));
    }

    void busyKeyGetsANumber()
    {
        makeTitles();
        const QString key = folderName.toLower();
        QCOMPARE(vq::freeTitleDownloadKey(key), key);
        // Downloads that are still running under the key and the next name.
        vqtest::LoopbackHttpServer::Reply held;
        held.body = QByteArray(200000, 'h');
        // The server stops after 1000 of the 200000 bytes, so neither download can finish and free
        // its key during the checks.
        held.holdAfter = 1000;
        server->setReply("/documents/" + folderName.toUtf8() + "/images/held.png", held);
        vq::TitleFileList list = fileList({});
        vq::TitleFileEntry entry;
        entry.path = "images/held.png";
        entry.size = held.body.size();
        entry.kind = vq::TitleFileKind::Base;
        list.size = 0;
        list.files = {entry};
        // No pointer is kept: the object registers itself under its key, as the next comparison
        // shows, and destroyAll() in cleanup() removes it.
        new vq::TitleCatalogTitleDownload(key, nullptr, list, false, false, false, true);
        QCOMPARE(vq::freeTitleDownloadKey(key), key + QLatin1Char('0'));
        new vq::TitleCatalogTitleDownload(key + QLatin1Char('0'), nullptr, list, false, false, false, true);
        // The number is put after the key itself, not after the last name tried: with "key" and
        // "key0" taken the result is "key1", not "key01".
        QCOMPARE(vq::freeTitleDownloadKey(key), key + QLatin1Char('1'));
        server->dropHeld();
    }
};

// The class with Q_OBJECT stands in a .cpp file, so its moc file is included below; without it the
// meta-object would be missing at link time.
QTEST_MAIN(TstApplyTitleUpdate)
#include "tst_applytitleupdate.moc"
