// The work after a title is opened, on real title files under the user's
// home documents folder: the recent title, once per open, the failed update
// check and its fallback, the read-only warning, the update decision, the
// news timer and the merge of fetched notes.

#include "ModalAnswerer.h"
#include "RefusingServers.h"
#include "TempTitleDir.h"
#include "WaitUntil.h"

#include "app/PrefStore.h"
#include "app/VarnelSettings.h"
#include "extras/NewsState.h"
#include "mainwindow/LoginNames.h"
#include "mainwindow/MainWindow.h"
#include "net/ChkTitleUpdateThread.h"
#include "net/TitleCode.h"
#include "titledb/FileDocument.h"
#include "titledb/FileItem.h"
#include "titledb/TitleContext.h"
#include "titledb/VarnelFile.h"

#include <QAction>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QSharedMemory>
#include <QSignalSpy>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QtTest>

namespace {

const char *const readOnlyText = "\nSoubor se nepodařilo otevřít pro zápis.\nProvedené změny nebude možné uložit.\n";

// A new title file at the path (folders made), saved and closed.
bool makeTitleFile(const QString &path, const QString &updatedOn = QString())
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    vq::FileDocument doc;
    doc.name = QFileInfo(path).completeBaseName();
    doc.width = 800;
    doc.height = 600;
    vq::VarnelFile title(path, doc);
    if (!title.isOpen())
        return false;
    if (!updatedOn.isEmpty())
        title.setDocumentUpdatedOn(updatedOn);
    return title.commitChanges();
}

QString recentTitle()
{
    return vq::settingsStore()->value(QStringLiteral("recentTitle")).toString();
}

} // namespace

class TestAfterOpen : public QObject
{
    Q_OBJECT

private:
    vq::MainWindow *window = nullptr;
    vq::VarnelFile *title = nullptr;
    QSqlDatabase holder;   // a second copy's connection to a title

    // Opens the title as the open command leaves it for the work after it.
    void open(const QString &path, int homeMode = 1, bool writable = true)
    {
        closeTitle();
        title = new vq::VarnelFile(path);
        QVERIFY(title->isOpen());
        vq::openTitle = title;
        vq::titlecontext::setDocFolder(QFileInfo(path).absolutePath(), homeMode);
        vq::titlecontext::setTitleWritable(writable);
        window->lastOpenedTitlePath = title->fileName();
    }

    void closeTitle()
    {
        delete title;
        title = nullptr;
        vq::openTitle = nullptr;
    }

    QString homeTitle(const QString &relative) const
    {
        return QDir::cleanPath(vq::titlecontext::homeDocumentsDir() + QLatin1Char('/') + relative);
    }

private slots:
    void initTestCase()
    {
        vq::prefs.load();
        QVERIFY(vqtest::refuseServerRequests());
        window = vq::MainWindow::instance();
        QVERIFY(QDir::cleanPath(vq::titlecontext::homeDocumentsDir()).startsWith(QDir::homePath()));
    }

    void init()
    {
        vq::settingsStore()->remove(QStringLiteral("recentTitle"));
        vq::prefs.setFlag(vq::PrefFlag::suppressDocWriteErrMsg, false);
        window->noteListRequests = 0;
        window->newsReason = 0;
        window->newsFileName.clear();
        window->newsDueTime = 0;
        window->loginDone = false;
    }

    void cleanup()
    {
        closeTitle();
        if (holder.isValid()) {
            QSqlQuery(holder).exec(QStringLiteral("ROLLBACK;"));
            holder.close();
            holder = QSqlDatabase();
            QSqlDatabase::removeDatabase(QStringLiteral("holder"));
        }
        vq::titlecontext::setTitleWritable(true);
        vq::prefs.setFlag(vq::PrefFlag::suppressDocWriteErrMsg, false);
    }

    void recentTitleRemembered_data()
    {
        QTest::addColumn<QString>("relative");
        QTest::newRow("top folder") << QStringLiteral("Matematika/matematika.vq");
        QTest::newRow("upper case extension") << QStringLiteral("Dějepis 6/DEJEPIS.VQ");
        QTest::newRow("nested") << QStringLiteral("Sbírka/Fyzika/fyzika.vq");
    }

    void recentTitleRemembered()
    {
        QFETCH(QString, relative);
        vqtest::ModalAnswerer answerer;
        const QString path = homeTitle(relative);
        QVERIFY(makeTitleFile(path));
        open(path);
        QCOMPARE(vq::MainWindow::docRelativePath(), relative);
        window->afterTitleOpened(false);
        QCOMPARE(recentTitle(), relative);
        QVERIFY(window->lastOpenedTitlePath.isEmpty());
        QVERIFY(answerer.shown().isEmpty());
        QVERIFY(QFile::remove(path));
    }

    void recentTitleFollowsTheLastOpen()
    {
        vqtest::ModalAnswerer answerer;
        const QString first = homeTitle(QStringLiteral("Prvni/prvni.vq"));
        const QString second = homeTitle(QStringLiteral("Druhy/druhy.vq"));
        QVERIFY(makeTitleFile(first));
        QVERIFY(makeTitleFile(second));
        open(first);
        window->afterTitleOpened(false);
        open(second);
        window->afterTitleOpened(false);
        QCOMPARE(recentTitle(), QStringLiteral("Druhy/druhy.vq"));
        // The same title opened again runs the work again.
        open(first);
        window->afterTitleOpened(false);
        QCOMPARE(recentTitle(), QStringLiteral("Prvni/prvni.vq"));
        open(first);
        window->afterTitleOpened(false);
        QCOMPARE(recentTitle(), QStringLiteral("Prvni/prvni.vq"));
        QCOMPARE(window->noteListRequests, 4);
    }

    void titleOutsideTheDocumentsIsNotRemembered()
    {
        vqtest::ModalAnswerer answerer;
        vq::settingsStore()->setValue(QStringLiteral("recentTitle"), QStringLiteral("Stary/stary.vq"));
        vqtest::TempTitleDir dir;
        QVERIFY(makeTitleFile(dir.titlePath()));
        open(dir.titlePath(), 0);
        QVERIFY(vq::MainWindow::docRelativePath().isEmpty());
        window->afterTitleOpened(false);
        QCOMPARE(recentTitle(), QStringLiteral("Stary/stary.vq"));
        // No version check: the notes are fetched the plain way once.
        QCOMPARE(window->noteListRequests, 1);
        QCOMPARE(window->newsReason, 15);
    }

    void companionWindowWritesNoRecentTitle()
    {
        vqtest::ModalAnswerer answerer;
        const QString path = homeTitle(QStringLiteral("Sesit/sesit_PS.vq"));
        QVERIFY(makeTitleFile(path));
        open(path);
        QSharedMemory channel(QStringLiteral("afteropen-test-channel"));
        window->controlSegment = &channel;
        window->afterTitleOpened(false);
        window->controlSegment = nullptr;
        QVERIFY(!vq::settingsStore()->contains(QStringLiteral("recentTitle")));
        QCOMPARE(window->newsReason, 15);
    }

    void runsOncePerOpenAndOnlyForTheOpenedTitle()
    {
        vqtest::ModalAnswerer answerer;
        const QString path = homeTitle(QStringLiteral("Jednou/jednou.vq"));
        QVERIFY(makeTitleFile(path));
        open(path);
        window->afterTitleOpened(false);
        QCOMPARE(window->noteListRequests, 1);
        vq::settingsStore()->remove(QStringLiteral("recentTitle"));
        window->newsReason = 0;

        // A second call for the same open does nothing.
        window->afterTitleOpened(false);
        QVERIFY(!vq::settingsStore()->contains(QStringLiteral("recentTitle")));
        QCOMPARE(window->noteListRequests, 1);
        QCOMPARE(window->newsReason, 0);

        // A remembered path other than the open title's runs nothing, and is
        // forgotten.
        window->lastOpenedTitlePath = homeTitle(QStringLiteral("Jinde/jinde.vq"));
        window->afterTitleOpened(false);
        QVERIFY(window->lastOpenedTitlePath.isEmpty());
        QVERIFY(!vq::settingsStore()->contains(QStringLiteral("recentTitle")));
        QCOMPARE(window->noteListRequests, 1);
        QCOMPARE(window->newsReason, 0);
    }

    void updateCheckFailsCleanly()
    {
        QHash<QString, QString> dates;
        dates.insert(QStringLiteral("Matematika/matematika.vq"), QStringLiteral("2023-02-01"));
        vq::ChkTitleUpdateThread worker(QStringLiteral("jan"), QStringLiteral("heslo"), dates,
                                        QStringLiteral("Matematika/matematika.vq"));
        QSignalSpy finished(&worker, &QThread::finished);
        worker.start();
        QVERIFY(worker.wait(vqtest::waitMs));
        QCOMPARE(finished.count(), 1);
        QVERIFY(!worker.notesFetched);
        QVERIFY(worker.updates.isEmpty());
        QVERIFY(worker.notes.isEmpty());
    }

    void readOnlyTitleReportedOnce_data()
    {
        QTest::addColumn<bool>("lockedByAnotherCopy");
        QTest::addColumn<bool>("contextWritable");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("text");
        // The open itself says why the title is read-only; the work after it
        // does not say it again.
        QTest::newRow("held by another copy") << true << true << QStringLiteral("Titul jen pro čtení")
            << QStringLiteral("Titul \"%1\" má právě otevřený jiná spuštěná kopie programu.");
        // The open found the file not writable for this user.
        QTest::newRow("file not writable") << false << false << QStringLiteral("Varování")
            << QString::fromUtf8(readOnlyText);
    }

    void readOnlyTitleReportedOnce()
    {
        QFETCH(bool, lockedByAnotherCopy);
        QFETCH(bool, contextWritable);
        QFETCH(QString, caption);
        QFETCH(QString, text);
        const QString path = homeTitle(QStringLiteral("Zamceny/zamceny.vq"));
        QVERIFY(makeTitleFile(path));
        holder = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("holder"));
        holder.setDatabaseName(path);
        QVERIFY(holder.open());
        if (lockedByAnotherCopy)
            QVERIFY(QSqlQuery(holder).exec(QStringLiteral("BEGIN IMMEDIATE;")));
        if (text.contains(QLatin1String("%1")))
            text = text.arg(QDir::toNativeSeparators(path));

        vqtest::ModalAnswerer answerer;
        open(path, 1, contextWritable);
        QCOMPARE(title->isReadOnly(), lockedByAnotherCopy);
        window->afterTitleOpened(false);
        QCOMPARE(answerer.shown().size(), 1);
        QCOMPARE(answerer.last().kind, QStringLiteral("warning"));
        QCOMPARE(answerer.last().title, caption);
        QVERIFY2(answerer.last().text.startsWith(text), qPrintable(answerer.last().text));
        QCOMPARE(recentTitle(), QStringLiteral("Zamceny/zamceny.vq"));
        // Nothing more is shown for the same open.
        window->afterTitleOpened(false);
        QCOMPARE(answerer.shown().size(), 1);

        if (!lockedByAnotherCopy) {
            // Ticking "do not show again" silences the next opens.
            answerer.clear();
            open(path, 1, contextWritable);
            answerer.push(QMessageBox::Ok, true);
            window->afterTitleOpened(false);
            QCOMPARE(answerer.shown().size(), 1);
            QVERIFY(vq::prefs.flag(vq::PrefFlag::suppressDocWriteErrMsg));
            vq::prefs.load();
            QVERIFY(vq::prefs.flag(vq::PrefFlag::suppressDocWriteErrMsg));
            open(path, 1, contextWritable);
            window->afterTitleOpened(false);
            QCOMPARE(answerer.shown().size(), 1);
        }
    }

    void writableTitleShowsNothing()
    {
        vqtest::ModalAnswerer answerer;
        const QString path = homeTitle(QStringLiteral("Volny/volny.vq"));
        QVERIFY(makeTitleFile(path, QStringLiteral("2023-02-01")));
        open(path);
        window->afterTitleOpened(false);
        QVERIFY(answerer.shown().isEmpty());
        // The failed check leaves the title code unset and offers nothing.
        QVERIFY(window->requestedTitleUpdates.isEmpty());
    }

    void updateDate_data()
    {
        QTest::addColumn<QString>("updatedOn");
        QTest::addColumn<int>("date");
        QTest::newRow("date and time") << QStringLiteral("2023-02-01 10:20:30") << 20230201;
        QTest::newRow("date only") << QStringLiteral("1999-12-31") << 19991231;
        QTest::newRow("no dashes") << QStringLiteral("20230201xx") << 0;
        QTest::newRow("slashes") << QStringLiteral("2023/02/01") << 0;
        QTest::newRow("too short") << QStringLiteral("2023-02-1") << 0;
        QTest::newRow("letters") << QStringLiteral("2023-0a-01") << 0;
        QTest::newRow("empty") << QString() << 0;
    }

    void updateDate()
    {
        QFETCH(QString, updatedOn);
        QFETCH(int, date);
        QCOMPARE(vq::MainWindow::titleUpdateDate(updatedOn), date);
    }

    void updateOffered_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QString>("updatedOn");
        QTest::addColumn<bool>("offered");
        QTest::newRow("same day") << QStringLiteral("20230201") << QStringLiteral("2023-02-01") << false;
        QTest::newRow("a day later") << QStringLiteral("20230202") << QStringLiteral("2023-02-01") << true;
        QTest::newRow("with a note") << QStringLiteral("20230202#opravy") << QStringLiteral("2023-02-01") << true;
        QTest::newRow("older") << QStringLiteral("20221231") << QStringLiteral("2023-02-01") << false;
        QTest::newRow("no date in the title") << QStringLiteral("20000101") << QStringLiteral("20230201xx") << true;
        QTest::newRow("not a code") << QStringLiteral("30230202") << QStringLiteral("2023-02-01") << false;
        QTest::newRow("seven digits") << QStringLiteral("2023020") << QString() << false;
        QTest::newRow("nine digits") << QStringLiteral("202302021") << QString() << false;
        QTest::newRow("empty answer") << QString() << QString() << false;
    }

    void updateOffered()
    {
        QFETCH(QString, answer);
        QFETCH(QString, updatedOn);
        QFETCH(bool, offered);
        QCOMPARE(vq::MainWindow::isTitleUpdateNewer(answer, vq::MainWindow::titleUpdateDate(updatedOn)), offered);
    }

    void titleCodeDigits()
    {
        QString digits;
        QVERIFY(vq::isTitleCode(digits, QStringLiteral("21234567#x")));
        QCOMPARE(digits, QStringLiteral("21234567"));
        QVERIFY(!vq::isTitleCode(digits, QStringLiteral("2123456x")));
        QVERIFY(!vq::isTitleCode(digits, QStringLiteral("21234567-")));
        QCOMPARE(digits, QStringLiteral("21234567"));
    }

    void anonymousLogins_data()
    {
        QTest::addColumn<QString>("login");
        QTest::addColumn<bool>("anonymous");
        QTest::newRow("empty") << QString() << true;
        QTest::newRow("lower") << QStringLiteral("anonymous") << true;
        QTest::newRow("mixed") << QStringLiteral("AnonyMous") << true;
        QTest::newRow("user") << QStringLiteral("anna") << false;
        QTest::newRow("longer") << QStringLiteral("anonymous2") << false;
        QTest::newRow("blank before") << QStringLiteral(" anonymous") << false;
        // Lower case, not case folding: the long s stays what it is.
        QTest::newRow("long s") << QStringLiteral("anonymou\u017f") << false;
    }

    void anonymousLogins()
    {
        QFETCH(QString, login);
        QFETCH(bool, anonymous);
        QCOMPARE(vq::isAnonymousLogin(login), anonymous);
    }

    void newsShownHalfASecondLater()
    {
        vqtest::ModalAnswerer answerer;
        const QString path = homeTitle(QStringLiteral("Zpravy/zpravy.vq"));
        QVERIFY(makeTitleFile(path));
        open(path);
        // News for this textbook, which names it by its file name alone.
        vq::newsStateFromBytes("0,7," + QByteArray("<a data-title=\"Zpravy.vq\">Nové cvičení</a> v atlase").toBase64());
        const QString file = QStringLiteral("zpravy.vq");
        QSignalSpy news(window, &vq::MainWindow::newsDue);
        QElapsedTimer clock;
        clock.start();
        window->afterTitleOpened(false);
        QCOMPARE(window->newsReason, 15);
        QCOMPARE(window->newsFileName, file);
        QVERIFY(news.isEmpty());
        VQ_WAIT_VERIFY(!news.isEmpty(), QStringLiteral("reason %1").arg(window->newsReason));
        QVERIFY(clock.elapsed() >= 500);
        QCOMPARE(news.count(), 1);
        QCOMPARE(news.first().at(0).toString(), file);
        QCOMPARE(news.first().at(1).toInt(), 15);
        QCOMPARE(window->newsReason, 0);
        QCOMPARE(answerer.last().kind, QStringLiteral("dialog"));
        QCOMPARE(answerer.last().title, QStringLiteral("Důležité sdělení"));
        answerer.clear();
        // The request is used up: a stray call shows nothing more.
        window->slot_showNews();
        // Without a due time left, news comes from a call only at once or
        // through its queued passes of the event loop (fifteen): a marker
        // queued behind each pass runs after it.
        QCOMPARE(window->newsDueTime, qint64(-1));
        for (int pass = 0; pass < 20; ++pass) {
            bool ran = false;
            QMetaObject::invokeMethod(window, [&ran]() { ran = true; }, Qt::QueuedConnection);
            QCoreApplication::processEvents();
            VQ_WAIT_VERIFY(ran, QStringLiteral("pass %1").arg(pass));
        }
        QCOMPARE(news.count(), 1);
        QVERIFY(answerer.shown().isEmpty());
    }

    void userLayersRebuilt()
    {
        vqtest::ModalAnswerer answerer;
        vqtest::TempTitleDir dir;
        QVERIFY(makeTitleFile(dir.titlePath()));
        open(dir.titlePath(), 0);
        // The users who share their layer, in the order the title lists them.
        for (const char *login : {"petr", "jana"}) {
            vq::FileUser user;
            user.login = QString::fromLatin1(login);
            user.share = true;
            QCOMPARE(title->insertUser(user), 0);
        }
        const auto layers = [this]() {
            QStringList found;
            for (QAction *action : window->contextActions())
                found << action->property("u").toString() + QLatin1String(action->isChecked() ? "+" : "-");
            return found;
        };
        window->rebuildUserLayersMenu(false);
        QCOMPARE(layers(), (QStringList{QStringLiteral("petr+"), QStringLiteral("jana+")}));
        window->contextActions().first()->setChecked(false);
        // Kept hidden after a note merge, shown again after a user change.
        window->rebuildUserLayersMenu(true);
        QCOMPARE(layers(), (QStringList{QStringLiteral("petr-"), QStringLiteral("jana+")}));
        window->rebuildUserLayersMenu(false);
        QCOMPARE(layers(), (QStringList{QStringLiteral("petr+"), QStringLiteral("jana+")}));
        window->clearUserLayerActions();
    }

    void fetchedNotesMerged()
    {
        vqtest::TempTitleDir dir;
        QVERIFY(makeTitleFile(dir.titlePath()));
        vq::VarnelFile merged(dir.titlePath());
        QVERIFY(merged.isOpen());
        const int page = merged.activePageId();
        vq::ServerNote a;
        a.id = 1;
        a.owner = QStringLiteral("ucitel");
        a.pageId = page;
        a.type = QStringLiteral("note");
        a.src = QStringLiteral("Přečti si odstavec.");
        vq::ServerNote b = a;
        b.id = 2;
        b.pageId = page + 1;
        QVERIFY(!merged.mergeNoteList(7, QString(), {a, b}, page));
        QVERIFY(merged.mergeNoteList(7, QStringLiteral("T/t.vq"), {a, b}, page));
        QVERIFY(merged.noteChangedOnPage);
        QCOMPARE(merged.notesOfUserOnPage(7, page).size(), 1);
        // The same notes again change nothing.
        QVERIFY(!merged.mergeNoteList(7, QStringLiteral("T/t.vq"), {a, b}, page));
        // A changed note on another page is replaced.
        b.src = QStringLiteral("Nový text");
        QVERIFY(merged.mergeNoteList(7, QStringLiteral("T/t.vq"), {b}, page));
        QVERIFY(!merged.noteChangedOnPage);
        QCOMPARE(merged.notesOfUserOnPage(7, page + 1).size(), 1);
        QCOMPARE(merged.notesOfUserOnPage(7, page + 1).first().src, QStringLiteral("Nový text"));
        QVERIFY(merged.notesOfUserOnPage(0, page).isEmpty());
    }
};

QTEST_MAIN(TestAfterOpen)
#include "tst_afteropen.moc"
