// Quitting: the questions asked, and a title whose changes could not be saved
// keeps the program running with the title open unless the exit is forced;
// a title whose file can no longer be written keeps its changes, says why in
// one sentence and offers to save them under another name.
#include "../titledb/SqliteCli.h"
#include "ChangedTitleFixture.h"
#include "FakeAssistant.h"
#include "FakeWsService.h"
#include "ModalAnswerer.h"
#include "NewTitle.h"
#include "WaitUntil.h"
#include "app/PrefStore.h"
#include "lists/ShowMediaList.h"
#include "mainwindow/MainWindow.h"
#include "net/GetNoteListThread.h"
#include "net/WsClient.h"
#include "titledb/TitleContext.h"
#include "titledb/VarnelFile.h"

#include <QElapsedTimer>
#include <QFileDialog>
#include <QFileInfo>
#include <QPointer>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

using vq::MainWindow;

class TestQuitting : public QObject, private vqtest::ChangedTitleFixture
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void failedSaveKeepsRunning_data();
    void failedSaveKeepsRunning();
    void quitEndsWhatTheWindowMade_data();
    void quitEndsWhatTheWindowMade();
    void unwritableFileKeepsTheChange_data();
    void unwritableFileKeepsTheChange();
    void closingTheTitleAfterAFailedSaveKeepsIt();
    void windowGoesBeforeTheTeardown_data();
    void windowGoesBeforeTheTeardown();
    void quitLeavesAStuckNoteFetch();

private:
    MainWindow *window = nullptr;
};

void TestQuitting::initTestCase()
{
    vq::loadPreferences();
    window = MainWindow::instance();
    QVERIFY(window);
}

void TestQuitting::init()
{
    QVERIFY(openChangedTitle(QStringLiteral("kniha"), QStringLiteral("Kniha")));
    QVERIFY(vqtest::execSql(QStringLiteral("PRAGMA busy_timeout = 200")) >= 0);
}

void TestQuitting::cleanup()
{
    closeChangedTitle();
}

void TestQuitting::failedSaveKeepsRunning_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<bool>("saveBlocked");
    QTest::addColumn<QList<int>>("answers");
    QTest::addColumn<bool>("quits");
    const int yes = QMessageBox::Yes, no = QMessageBox::No, ok = QMessageBox::Ok, cancel = QMessageBox::Cancel;
    QTest::newRow("closing, saved") << 0 << false << QList<int>{yes} << true;
    QTest::newRow("closing, save failed") << 0 << true << QList<int>{yes, ok, ok} << false;
    QTest::newRow("closing, cancelled") << 0 << false << QList<int>{cancel} << false;
    QTest::newRow("closing, not saved") << 0 << false << QList<int>{no} << true;
    QTest::newRow("quit command, stays") << -1 << false << QList<int>{no} << false;
    QTest::newRow("quit command, save failed") << -1 << true << QList<int>{yes, yes, ok, ok} << false;
    QTest::newRow("forced, save failed") << 1 << true << QList<int>{yes, ok} << true;
}

void TestQuitting::failedSaveKeepsRunning()
{
    QFETCH(int, mode);
    QFETCH(bool, saveBlocked);
    QFETCH(QList<int>, answers);
    QFETCH(bool, quits);
    // Another reader in the middle of a read keeps the commit from landing.
    const QString reader = QStringLiteral("blocking reader");
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), reader);
        db.setDatabaseName(dir->titlePath());
        QVERIFY(db.open());
    }
    QSqlDatabase db = QSqlDatabase::database(reader);
    QSqlQuery read(db);
    if (saveBlocked) {
        QVERIFY(read.exec(QStringLiteral("BEGIN")));
        QVERIFY(read.exec(QStringLiteral("SELECT * FROM pages")));
        QVERIFY(read.next());
    }
    vqtest::ModalAnswerer modal;
    for (int answer : answers)
        modal.push(QMessageBox::StandardButton(answer));

    const bool quitted = window->quitApplication(mode);

    read.finish();
    QSqlQuery(db).exec(QStringLiteral("ROLLBACK"));
    read = QSqlQuery();
    db = QSqlDatabase();
    QSqlDatabase::removeDatabase(reader);
    QCOMPARE(quitted, quits);
    QCOMPARE(vq::openTitle != nullptr, !quits);
    if (!quits && saveBlocked)
        QVERIFY(vq::openTitle->isModified() > 0);
}

void TestQuitting::quitEndsWhatTheWindowMade_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QList<int>>("answers");
    QTest::newRow("closing") << 0 << QList<int>{QMessageBox::No};
    QTest::newRow("forced") << 1 << QList<int>{QMessageBox::No};
}

// Once the program is being ended, the object lists, the title and the help
// viewer are gone: nothing of them outlives an exit that runs no destructor.
void TestQuitting::quitEndsWhatTheWindowMade()
{
    QFETCH(int, mode);
    QFETCH(QList<int>, answers);
    vqtest::FakeAssistant viewer;
    QVERIFY(viewer.isValid());
    viewer.usePath(true);
    window->showHelpPage(QStringLiteral("pages/filemenu.html"));
    VQ_WAIT_VERIFY(viewer.starts() == 1 && viewer.isRunning(), QStringLiteral("%1 starts").arg(viewer.starts()));
    QPointer<vq::ShowMediaList> objects = new vq::ShowMediaList(false, 1, -1, -1);
    QPointer<vq::ShowMediaList> found = new vq::ShowMediaList(false, 1, -1, -1);
    window->objectManagerList = objects;
    window->searchList = found;
    vqtest::ModalAnswerer modal;
    for (int answer : answers)
        modal.push(QMessageBox::StandardButton(answer));

    QVERIFY(window->quitApplication(mode));

    QVERIFY(!objects);
    QVERIFY(!found);
    QVERIFY(!window->objectManagerList);
    QVERIFY(!vq::openTitle);
    VQ_WAIT_VERIFY(!viewer.isRunning(), QStringLiteral("the help viewer still runs"));
    // A later help request starts a viewer of its own.
    window->showHelpPage(QStringLiteral("pages/filemenu.html"));
    VQ_WAIT_VERIFY(viewer.starts() == 2 && viewer.isRunning(), QStringLiteral("%1 starts").arg(viewer.starts()));
    QVERIFY(window->quitApplication(1));
    VQ_WAIT_VERIFY(!viewer.isRunning(), QStringLiteral("the second help viewer still runs"));
}

void TestQuitting::unwritableFileKeepsTheChange_data()
{
    QTest::addColumn<bool>("saveAsNew");
    QTest::newRow("stays, saved once the file is writable") << false;
    QTest::newRow("saved under another name") << true;
}

void TestQuitting::unwritableFileKeepsTheChange()
{
    QFETCH(bool, saveAsNew);
    const QString path = dir->titlePath();
    const QString users = QStringLiteral("select login from users;");
    QCOMPARE(vqtest::sqliteLines(path, users), QStringList());
    QTemporaryDir elsewhere;
    QVERIFY(elsewhere.isValid());
    const QString copy = elsewhere.filePath(QStringLiteral("kopie.vq"));

    std::unique_ptr<vqtest::UnwritableFile> locked(new vqtest::UnwritableFile(path));
    QVERIFY(locked->isMade());
    vqtest::ModalAnswerer modal;
    modal.push(QMessageBox::Yes);   // save the changes
    modal.push(saveAsNew ? QMessageBox::Yes : QMessageBox::No);
    if (saveAsNew)
        modal.pushDialog([copy](QWidget *dialog) {
            auto *files = qobject_cast<QFileDialog *>(dialog);
            if (!files)
                return int(QDialog::Rejected);
            files->selectFile(copy);
            return int(QDialog::Accepted);
        });

    QVERIFY(!window->quitApplication(0));
    // Two boxes: the save question, then why the save failed together with
    // the offer, in one sentence.
    QStringList seen;
    for (const vqtest::ModalAnswerer::Shown &box : modal.shown())
        seen << box.kind + QLatin1Char(' ') + box.title + QStringLiteral(": ") + box.text;
    QVERIFY2(modal.shown().size() == (saveAsNew ? 3 : 2), qPrintable(seen.join(QLatin1Char('\n'))));
    const vqtest::ModalAnswerer::Shown told = modal.shown().at(1);
    QCOMPARE(told.title, QStringLiteral("Uložení změn"));
    QCOMPARE(told.text, QStringLiteral("Titul se nepodařilo uložit, protože do souboru titulu nelze zapisovat, "
                                       "a aplikace proto zůstává spuštěná se všemi změnami; chcete je uložit jako "
                                       "nový titul?"));
    QVERIFY(vq::openTitle);
    if (saveAsNew) {
        // The copy is the open title now, and holds the change.
        QCOMPARE(QFileInfo(vq::openTitle->fileName()).fileName(), QStringLiteral("kopie.vq"));
        QCOMPARE(vq::openTitle->isModified(), 0);
        QCOMPARE(vqtest::sqliteLines(copy, users), QStringList{QStringLiteral("zak")});
        locked.reset();
        QCOMPARE(vqtest::sqliteLines(path, users), QStringList());
        return;
    }
    QVERIFY(vq::openTitle->isModified() > 0);
    locked.reset();
    QCOMPARE(vqtest::sqliteLines(path, users), QStringList());
    QVERIFY(vq::openTitle->commitChanges());
    QCOMPARE(vqtest::sqliteLines(path, users), QStringList{QStringLiteral("zak")});
}

void TestQuitting::closingTheTitleAfterAFailedSaveKeepsIt()
{
    // Opening another title asks to save the changes first; when that save
    // fails, the title stays open with them.
    const QString path = dir->titlePath();
    vq::VarnelFile *before = vq::openTitle;
    {
        vqtest::UnwritableFile locked(path);
        QVERIFY(locked.isMade());
        vqtest::ModalAnswerer modal;
        modal.push(QMessageBox::Yes);
        bool closed = false;
        QVERIFY(!window->closeOpenTitle(&closed));
        QVERIFY(!closed);
        QCOMPARE(vq::openTitle, before);
        QVERIFY(vq::openTitle->isModified() > 0);
        QCOMPARE(modal.shown().size(), 2);
        QCOMPARE(modal.last().kind, QStringLiteral("critical"));
        QCOMPARE(modal.last().text, QStringLiteral("Titul se nepodařilo uložit, protože do souboru titulu nelze "
                                                   "zapisovat; změny zůstávají v programu neuložené a uložíte je, "
                                                   "až bude zápis opět možný."));
    }
    QVERIFY(vq::openTitle->commitChanges());
    QCOMPARE(vqtest::sqliteLines(path, QStringLiteral("select login from users;")), QStringList{QStringLiteral("zak")});
}

void TestQuitting::windowGoesBeforeTheTeardown_data()
{
    QTest::addColumn<int>("mode");
    QTest::newRow("closing") << 0;
    QTest::newRow("quit command") << -1;
    QTest::newRow("forced") << 1;
}

// Once quitting is decided, the window is off the screen while the backup,
// the settings and the teardown of the title and the scene still run.
void TestQuitting::windowGoesBeforeTheTeardown()
{
    QFETCH(int, mode);
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    int shownAtTeardown = -1;
    connect(vq::openTitle, &QObject::destroyed, this, [&]() { shownAtTeardown = window->isVisible() ? 1 : 0; });
    vqtest::ModalAnswerer modal;
    if (mode < 0)
        modal.push(QMessageBox::Yes);
    modal.push(QMessageBox::No);

    QVERIFY(window->quitApplication(mode));
    QCOMPARE(shownAtTeardown, 0);
}

// Last: the program quits while the note list of the open title waits for a
// service that answers later than the client waits. The quit and the
// window's teardown do not wait for it, and the job left running when the
// application object goes touches nothing freed (CTest fails a crash).
void TestQuitting::quitLeavesAStuckNoteFetch()
{
    // Outlives the test object, so the job still waits at the very end.
    auto *stuck = new vqtest::FakeWsService;
    QVERIFY(stuck->start());
    vqtest::FakeWsService::Reply late;
    late.records = {vq::GenericResult(), vq::GenericResult()};
    late.delayMs = 3 * vq::WsClient::timeoutSeconds() * 1000;
    stuck->answer(QStringLiteral("genericRequest"), late);
    vqtest::FakeWsService::pointClientAt(stuck->hostUrl());
    window->recreateWsClient();
    // The title lies in a folder of the documents folder, as notes need.
    vq::titlecontext::setDocumentsDir(QFileInfo(dir->path()).absolutePath());
    QVERIFY(!MainWindow::docRelativePath().isEmpty());
    window->startNoteListThread(true);
    QVERIFY(MainWindow::noteListThread());
    VQ_WAIT_COMPARE(stuck->requests(QStringLiteral("genericRequest")).size(), 1);
    vqtest::ModalAnswerer modal;
    modal.push(QMessageBox::No);
    QElapsedTimer quitting;
    quitting.start();
    QVERIFY(window->quitApplication(1));
    delete window;
    window = nullptr;
    QVERIFY2(quitting.elapsed() < 3000, qPrintable(QString::number(quitting.elapsed())));
    QVERIFY(!MainWindow::exists());
    QCOMPARE(stuck->requests(QStringLiteral("genericRequest")).size(), 1);
}

QTEST_MAIN(TestQuitting)

#include "tst_quitting.moc"
