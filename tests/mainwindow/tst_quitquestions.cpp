// The questions before the program ends: running title downloads (paused
// while asked, resumed when the user stays, all gone once the program ends),
// the running program update, the touch frames kept out of the way, and the
// logout that ends the program, from the menu and from the role prompt.
#include "ChangedTitleFixture.h"
#include "FakeWsService.h"
#include "LoopbackHttpServer.h"
#include "ModalAnswerer.h"
#include "NewTitle.h"
#include "WaitUntil.h"

#include "app/PrefStore.h"
#include "app/VarnelSettings.h"
#include "mainwindow/CustomWindow.h"
#include "mainwindow/MainWindow.h"
#include "player/PreviewDock.h"
#include "titledb/FileUser.h"
#include "titledb/TitleContext.h"
#include "titledb/VarnelFile.h"
#include "titles/TitleCatalogTitleDownload.h"
#include "users/LoginMsg.h"
#include "util/Folders.h"

#include <QAbstractButton>
#include <QAction>
#include <QCloseEvent>
#include <QFileInfo>
#include <QMessageBox>
#include <QPushButton>
#include <QtTest>

#include <memory>

using vq::MainWindow;
using vq::TitleCatalogTitleDownload;

namespace {

// These two are globals because the exit hook is a plain function without an object to write to.
// The init() step sets them back before a test row; -1 is not a code the tests expect, so a hook
// that was not called can't pass for an exit with 0.
int exitCalls = 0;
int exitCode = -1;

// Unlike a real exit it returns, so the code that asked for the exit runs on and the test can look
// at the state left behind.
void recordExit(int code)
{
    ++exitCalls;
    exitCode = code;
}

// What a question saw of the program while it was open.
struct AskedState {
    QString title;
    QString text;
    // The tests compare it with "warning", "information" and "question" for message boxes with a
    // queued answer, and with "dialog" for a window handled by a pushDialog function.
    QString kind;
    int buttons = 0;
    // Starts as true because watch() joins the downloads to it with "and": one that is not paused
    // turns it false for good, and with no database download it stays true, as in the rows with
    // files alone.
    bool databasesPaused = true;
    bool frameShown = false;
};

} // namespace

// The window and the web service live for the whole run, while the HTTP server, the keys, the
// asked list and the frame belong to one data row. A test starts its downloads, queues its
// answers, calls watch(), and then lets the window ask. The questions are answered inside that
// call, so asked is complete when it returns.
class TestQuitQuestions : public QObject, private vqtest::ChangedTitleFixture
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();
    void downloadQuestions_data();
    void downloadQuestions();
    void updateQuestion_data();
    void updateQuestion();
    void touchFramesHiddenWhileAsked_data();
    void touchFramesHiddenWhileAsked();
    void logout_data();
    void logout();
    void closeEvent_data();
    void closeEvent();

private:
    // Keys and file names are appended to it directly, so the path has to end with a separator.
    static QString home() { return vq::titlecontext::homeDocumentsDir(); }
    // Title downloads held by the server in their database phase, and
    // downloads of a title's missing files held in their file phase.
    void startDownloads(int databases, int files);
    // Records the program's state at each question into asked.
    void watch(vqtest::ModalAnswerer &answerer);
    QString downloadStates() const;

    MainWindow *window = nullptr;
    std::unique_ptr<vqtest::LoopbackHttpServer> server;
    vqtest::FakeWsService service;
    // Filled by startDownloads(), read by watch() while a question is open, and used by cleanup()
    // to find the folders to remove.
    QStringList databaseKeys;
    QStringList fileKeys;
    // One entry for each window the answerer reported, in the order they opened.
    QList<AskedState> asked;
    // Owned by the test and deleted in cleanup(). It is a member so that the function set in
    // watch() can see it; null counts as not shown.
    CustomWindow *frame = nullptr;
};

void TestQuitQuestions::initTestCase()
{
    vq::loadPreferences();
    window = MainWindow::instance();
    QVERIFY(window);
    // Set before any test runs: the logout ends the process, which would take the remaining tests
    // with it.
    MainWindow::setExitProcessHook(recordExit);
    QVERIFY(service.start());
    // The service must be running before its address can be handed out, and the window was
    // obtained before that, so it is told to make its client again afterwards.
    vqtest::FakeWsService::pointClientAt(service.hostUrl());
    window->recreateWsClient();
}

void TestQuitQuestions::cleanupTestCase()
{
    MainWindow::setExitProcessHook(nullptr);
}

void TestQuitQuestions::init()
{
    // A new server for every row, so that no reply held for an earlier row is left in it. It
    // listens before its address is written to the settings.
    server.reset(new vqtest::LoopbackHttpServer);
    QVERIFY(server->listen());
    vq::settingsStore()->setValue(QStringLiteral("documentsServer"), server->url(QString()).toString());
    // The mirror is the same server, so a download that turns to either address is answered here.
    vq::settingsStore()->setValue(QStringLiteral("documentsMirror"), server->url(QString()).toString());
    databaseKeys.clear();
    fileKeys.clear();
    asked.clear();
    exitCalls = 0;
    exitCode = -1;
    service.clearScripts();
    // The service outlives the row. A "logout" request left in the log would make the logout test
    // count two where it expects one.
    service.clearLog();
    window->setCurrentUser(vq::FileUser(), QString());
}

void TestQuitQuestions::cleanup()
{
    // Rows in which the user stays leave their downloads running, so these end first, before the
    // server they read from goes away and before their folders are removed.
    TitleCatalogTitleDownload::destroyAll();
    // Needed after the row that goes on downloading the update, which ends with the request still
    // open.
    window->slot_abortUpdVQ();
    if (server)
        server->dropHeld();
    server.reset();
    delete frame;
    // Without this the next row's watch() would ask a deleted frame whether it is visible.
    frame = nullptr;
    closeChangedTitle();
    window->setCurrentUser(vq::FileUser(), QString());
    for (const QString &key : databaseKeys + fileKeys)
        vq::removeDirRecursive(home() + key);
}

void TestQuitQuestions::startDownloads(int databases, int files)
{
    // One reply serves both kinds of download: 200000 bytes announced and held from byte 0, so
    // that no download can finish while the test is looking at it.
    vqtest::LoopbackHttpServer::Reply held;
    held.body = QByteArray(200000, 'd');
    held.holdAfter = 0;
    for (int i = 1; i <= databases; ++i) {
        const QString key = QStringLiteral("kniha%1").arg(i);
        // The first key is "kniha1", its name "kniha1/kniha1.vq": the server answers for it under
        // /documents/, and the temporary file is the same name with ".tmp" in the documents
        // folder.
        const QByteArray name = key.toUtf8() + '/' + key.toUtf8() + ".vq";
        server->setReply("/documents/" + name, held);
        QString message;
        QFile *temp = vq::openTitleTempFile(message, home() + QString::fromUtf8(name) + QStringLiteral(".tmp"), false,
                                            nullptr);
        QVERIFY2(temp, qPrintable(message));
        // The test keeps neither the pointer nor the temporary file. It reaches the download
        // through find() with the key, and destroyAll() ends it. The size in the list is the
        // length of the held body.
        new TitleCatalogTitleDownload(key, temp, vq::TitleFileList(name, held.body.size()), false, false, false,
                                      true);
        databaseKeys << key;
    }
    for (int i = 1; i <= files; ++i) {
        const QString key = QStringLiteral("soubory%1").arg(i);
        const QByteArray folder = key.toUtf8();
        server->setReply("/documents/" + folder + "/obr.png", held);
        // Size 0 here and the null file below mean there is no database to fetch, so the download
        // starts with the one listed file.
        vq::TitleFileList list(folder + '/' + folder + ".vq", 0);
        vq::TitleFileEntry entry;
        entry.path = "obr.png";
        // Has to agree with the length of the body the server announces.
        entry.size = held.body.size();
        entry.kind = vq::TitleFileKind::Base;
        list.files.append(entry);
        new TitleCatalogTitleDownload(key, nullptr, list, false, false, false, true);
        fileKeys << key;
    }
    // One running download of a kind sets one bit, and a second adds the bit below it. One
    // database and two files give 0x200 | 0x3000 = 0x3200. The check makes sure the downloads are
    // in their phases before a test asks anything.
    int expected = 0;
    if (databases)
        expected |= databases > 1 ? 0x300 : 0x200;
    if (files)
        expected |= files > 1 ? 0x3000 : 0x2000;
    QCOMPARE(TitleCatalogTitleDownload::activityFlags(), expected);
}

void TestQuitQuestions::watch(vqtest::ModalAnswerer &answerer)
{
    // The function runs while the question is open, inside the call under test. It reads the
    // members at that moment, so downloads and frames made after watch() would be seen too.
    answerer.setOnShown([this](const vqtest::ModalAnswerer::Shown &shown) {
        AskedState state;
        state.title = shown.title;
        state.text = shown.text;
        state.kind = shown.kind;
        state.buttons = shown.buttons;
        // A download that can't be found counts as not paused, so one destroyed before the user
        // has answered fails the test as well.
        for (const QString &key : qAsConst(databaseKeys)) {
            const TitleCatalogTitleDownload *download = TitleCatalogTitleDownload::find(key);
            state.databasesPaused =
                state.databasesPaused && download && (download->downloadState() & TitleCatalogTitleDownload::Paused);
        }
        state.frameShown = frame && frame->isVisible();
        asked << state;
    });
}

QString TestQuitQuestions::downloadStates() const
{
    // Used as the failure message. States are written in hexadecimal so that the flag bits can be
    // read, and a missing download appears as "kniha1: gone".
    QStringList states;
    for (const QString &key : databaseKeys + fileKeys) {
        const TitleCatalogTitleDownload *download = TitleCatalogTitleDownload::find(key);
        states << QStringLiteral("%1: %2").arg(key, download ? QString::number(download->downloadState(), 16)
                                                           : QStringLiteral("gone"));
    }
    return states.join(QStringLiteral(", "));
}

void TestQuitQuestions::downloadQuestions_data()
{
    // Mode 0 is the closing of the window, which asks nothing when nothing runs and otherwise
    // offers OK and Cancel. Mode -1 is the quit command, which asks in any case, with Yes and No.
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("databases");
    QTest::addColumn<int>("files");
    QTest::addColumn<int>("answer");
    QTest::addColumn<QString>("kind");   // empty: nothing asked
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("quits");
    // Kept as int because a value put into a row must have exactly the type of its column; the
    // test turns it back into a button.
    const int ok = QMessageBox::Ok, cancel = QMessageBox::Cancel, yes = QMessageBox::Yes, no = QMessageBox::No;
    const QString oneTitle = QStringLiteral("Pokud zavřete aplikaci,\nstahování titulu bude zrušeno.");
    const QString titles = QStringLiteral("Pokud zavřete aplikaci,\nstahování titulů bude zrušeno.");
    const QString oneFiles = QStringLiteral("Stahování souborů titulu bude ukončeno.\nChybějící soubory budou "
                                            "dotahovány\nběhem práce s titulem.");
    const QString files = QStringLiteral("Stahování souborů titulů bude ukončeno.\nChybějící soubory budou "
                                         "dotahovány\nběhem práce s tituly.");
    const QString really = QStringLiteral("Opravdu ukončit aplikaci\nFolvex?");
    QTest::newRow("closing, nothing runs") << 0 << 0 << 0 << ok << "" << "" << true;
    QTest::newRow("closing, one title, OK") << 0 << 1 << 0 << ok << "warning" << oneTitle << true;
    QTest::newRow("closing, two titles, Cancel") << 0 << 2 << 0 << cancel << "warning" << titles << false;
    QTest::newRow("closing, files only, OK") << 0 << 0 << 1 << ok << "information" << oneFiles << true;
    QTest::newRow("closing, files only, Cancel") << 0 << 0 << 1 << cancel << "information" << oneFiles << false;
    // The database sentence comes first and each sentence has its own number: singular for the one
    // title, plural for the two with files. A lost database makes it a warning; files alone give
    // an information box.
    QTest::newRow("closing, a title and two files") << 0 << 1 << 2 << cancel << "warning"
                                                    << oneTitle + QLatin1Char('\n') + files << false;
    QTest::newRow("quit command, nothing runs, Yes") << -1 << 0 << 0 << yes << "warning" << really << true;
    QTest::newRow("quit command, nothing runs, No") << -1 << 0 << 0 << no << "warning" << really << false;
    QTest::newRow("quit command, two titles, No") << -1 << 2 << 0 << no << "warning"
                                                  << really + QLatin1Char('\n') + titles << false;
    // All three parts at once, joined with single line breaks: the quit question, then the title,
    // then the files.
    QTest::newRow("quit command, a title and files, Yes")
        << -1 << 1 << 1 << yes << "warning" << really + QLatin1Char('\n') + oneTitle + QLatin1Char('\n') + oneFiles
        << true;
}

// The question fits what runs; the title databases wait while it is open;
// staying lets them go on, quitting leaves no download behind.
void TestQuitQuestions::downloadQuestions()
{
    QFETCH(int, mode);
    QFETCH(int, databases);
    QFETCH(int, files);
    QFETCH(int, answer);
    QFETCH(QString, kind);
    QFETCH(QString, text);
    QFETCH(bool, quits);
    startDownloads(databases, files);
    vqtest::ModalAnswerer answerer;
    // In the row where nothing is asked this answer simply stays in the queue.
    answerer.push(QMessageBox::StandardButton(answer));
    watch(answerer);

    // The result says whether the program may end. The process itself goes on, so the downloads
    // can be checked afterwards.
    QCOMPARE(window->quitApplication(mode), quits);

    if (kind.isEmpty()) {
        QCOMPARE(asked.size(), 0);
    } else {
        QCOMPARE(asked.size(), 1);
        QCOMPARE(asked.first().kind, kind);
        QCOMPARE(asked.first().title, QStringLiteral("Ukončení aplikace"));
        QCOMPARE(asked.first().text, text);
        QVERIFY2(asked.first().databasesPaused, "a title database went on downloading while asked");
    }
    for (const QString &key : databaseKeys + fileKeys) {
        const TitleCatalogTitleDownload *download = TitleCatalogTitleDownload::find(key);
        QVERIFY2(quits ? !download : download != nullptr, qPrintable(downloadStates()));
    }
    if (!quits) {
        // The state is compared whole, not by one bit, so a Paused flag left set after the user
        // stays fails here.
        for (const QString &key : qAsConst(databaseKeys))
            QCOMPARE(TitleCatalogTitleDownload::find(key)->downloadState(), int(TitleCatalogTitleDownload::Database));
        for (const QString &key : qAsConst(fileKeys))
            QCOMPARE(TitleCatalogTitleDownload::find(key)->downloadState(), int(TitleCatalogTitleDownload::Files));
    }
}

void TestQuitQuestions::updateQuestion_data()
{
    // The full label of the button to press; the test finds the button by this text.
    QTest::addColumn<QString>("button");
    QTest::addColumn<bool>("quits");
    QTest::newRow("go on downloading") << "Pokračovat ve stahování aktualizace" << false;
    QTest::newRow("quit and cancel it") << "Ukončit a zrušit stahování aktualizace" << true;
}

// Closing while the program update downloads asks first about it: going on
// keeps the program and both downloads running; quitting cancels the update
// and leaves no part of its installer.
void TestQuitQuestions::updateQuestion()
{
    QFETCH(QString, button);
    QFETCH(bool, quits);
    vqtest::LoopbackHttpServer::Reply reply;
    reply.body = QByteArray(200000, 'u');
    // 70000 of the 200000 bytes arrive, so part of the installer is on the disk, while the missing
    // 130000 keep the download from ending before the question.
    reply.holdAfter = 70000;
    // The test programs of this folder share the program folder, and so the
    // update folder: an installer name of its own keeps this download apart
    // from the one tst_webservice checks at the same time.
    server->setReply("/setups/folvex-quit-setup.exe", reply);
    QString error;
    QVERIFY2(window->startProgramUpdateDownload(server->url(QStringLiteral("/setups/folvex-quit-setup.exe")), &error),
             qPrintable(error));
    // Copied now, because the file is looked for again after the update has been cancelled,
    // whatever the window has done with its own field by then.
    const QString installer = window->updateInstallerPath;
    // Without the wait the question could come before a byte is written, and the later check that
    // the installer is gone would prove nothing.
    VQ_WAIT_VERIFY(QFileInfo(installer).size() > 0, QStringLiteral("nothing written to %1").arg(installer));
    startDownloads(1, 0);
    // A frame of the touch interface is out of the way of this question too.
    frame = new CustomWindow(nullptr, false);
    frame->show();

    vqtest::ModalAnswerer answerer;
    QStringList buttons;
    QString boxText;
    // Handles the update question, whose buttons have their own texts and can't be chosen by a
    // standard button. It runs inside quitApplication(), so the locals it refers to are still
    // alive.
    answerer.pushDialog([&](QWidget *dialog) {
        auto *box = qobject_cast<QMessageBox *>(dialog);
        if (!box)
            return int(QDialog::Rejected);
        boxText = box->text();
        // All labels are collected before the click, which ends the box.
        for (QAbstractButton *b : box->buttons())
            buttons << b->text();
        for (QAbstractButton *b : box->buttons())
            if (b->text() == button)
                b->click();
        return box->result();
    });
    // Second in the queue, for the title download's question. When the user goes on with the
    // update, that question does not come and the answer is left over.
    answerer.push(QMessageBox::Ok);
    watch(answerer);

    QCOMPARE(window->quitApplication(0), quits);

    QVERIFY(!asked.isEmpty());
    QCOMPARE(asked.first().kind, QStringLiteral("dialog"));
    QVERIFY(asked.first().databasesPaused);
    QVERIFY2(!asked.first().frameShown, "the frame was shown while the update question was open");
    // The frame comes back when the user stays and remains hidden when the program is to end.
    QCOMPARE(frame->isVisible(), !quits);
    QCOMPARE(boxText, QStringLiteral("Probíhá automatické stahování aktualizace programu.\nZavřením programu by "
                                     "došlo ke zrušení stahování aktualizace."));
    // Two buttons, and both labels among them: together this fixes the whole set without fixing
    // its order.
    QCOMPARE(buttons.size(), 2);
    QVERIFY(buttons.contains(QStringLiteral("Pokračovat ve stahování aktualizace")));
    QVERIFY(buttons.contains(QStringLiteral("Ukončit a zrušit stahování aktualizace")));
    if (quits) {
        // Then the title download's own question.
        QCOMPARE(asked.size(), 2);
        QCOMPARE(asked.at(1).text, QStringLiteral("Pokud zavřete aplikaci,\nstahování titulu bude zrušeno."));
        QVERIFY(!window->programUpdateRequest);
        QVERIFY(!QFileInfo::exists(installer));
        QVERIFY(!TitleCatalogTitleDownload::find(databaseKeys.first()));
    } else {
        QCOMPARE(asked.size(), 1);
        QVERIFY(window->programUpdateRequest);
        QCOMPARE(TitleCatalogTitleDownload::find(databaseKeys.first())->downloadState(),
                 int(TitleCatalogTitleDownload::Database));
    }
}

void TestQuitQuestions::touchFramesHiddenWhileAsked_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("quits");
    QTest::newRow("stays") << int(QMessageBox::No) << false;
    QTest::newRow("quits") << int(QMessageBox::Yes) << true;
}

// A shown frame of the touch interface is hidden while the question is open
// and comes back when the user stays; a frame that was hidden stays hidden.
void TestQuitQuestions::touchFramesHiddenWhileAsked()
{
    QFETCH(int, answer);
    QFETCH(bool, quits);
    frame = new CustomWindow(nullptr, false);
    frame->show();
    QVERIFY(frame->isVisible());
    // Never shown, so it would reveal a return that shows every frame and not just those that were
    // hidden for the question. It is local because watch() follows the other one.
    std::unique_ptr<CustomWindow> closedFrame(new CustomWindow(nullptr, false));
    QVERIFY(!closedFrame->isVisible());
    vqtest::ModalAnswerer answerer;
    answerer.push(QMessageBox::StandardButton(answer));
    watch(answerer);

    // The quit command asks even with no download running, so this test needs none.
    QCOMPARE(window->quitApplication(-1), quits);

    QCOMPARE(asked.size(), 1);
    QVERIFY2(!asked.first().frameShown, "the frame was shown while the question was open");
    QCOMPARE(frame->isVisible(), !quits);
    QVERIFY(!closedFrame->isVisible());
}

void TestQuitQuestions::logout_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("online");
    QTest::addColumn<bool>("fromPrompt");
    QTest::addColumn<bool>("ends");
    const int yes = QMessageBox::Yes, no = QMessageBox::No;
    QTest::newRow("No: stays") << no << true << false << false;
    QTest::newRow("Yes, online: logs out of the service") << yes << true << false << true;
    QTest::newRow("Yes, offline: no call to the service") << yes << false << false << true;
    // "Odhlásit" of the prompt that asks for another role is the same logout.
    QTest::newRow("role prompt, No: stays") << no << true << true << false;
    QTest::newRow("role prompt, Yes: ends") << yes << true << true << true;
}

// The logout asks "Konec"; Yes offers saving without a Cancel button, logs
// an online user out of the web service and ends the process with 0; No
// lets the paused downloads go on.
void TestQuitQuestions::logout()
{
    QFETCH(int, answer);
    QFETCH(bool, online);
    QFETCH(bool, fromPrompt);
    QFETCH(bool, ends);
    // The title has unsaved changes, so that the logout has a reason to offer saving.
    QVERIFY(openChangedTitle(QStringLiteral("odhlaseni"), QStringLiteral("Odhlášení")));
    vq::FileUser user;
    user.login = QStringLiteral("jana@skola.cz");
    user.role = QStringLiteral("teacher");
    user.id = 3;
    user.remote = online;
    window->setCurrentUser(user, QStringLiteral("heslo"));
    service.answerInteger(QStringLiteral("logout"), 0);
    startDownloads(1, 0);
    vqtest::ModalAnswerer answerer;
    bool logoutEnabled = false;
    if (fromPrompt) {
        // The click opens the logout question while this function is still running, so that
        // question takes the next answer in the queue. The pushes below therefore follow the order
        // in which the windows open.
        answerer.pushDialog([&logoutEnabled](QWidget *w) {
            auto *prompt = qobject_cast<vq::LoginMsg *>(w);
            if (!prompt)
                return int(QDialog::Rejected);
            logoutEnabled = prompt->butLogout->isEnabled();
            prompt->butLogout->click();
            return int(QDialog::Rejected);
        });
    }
    answerer.push(QMessageBox::StandardButton(answer));
    // The answer to the offer to save; left over when the user stays logged in.
    answerer.push(QMessageBox::No);
    watch(answerer);

    if (fromPrompt) {
        // A teacher where an administrator is needed.
        QVERIFY(!vq::LoginMsg::require(QStringLiteral("Smazání titulu"), vq::LoginMsg::Admin, false));
        QVERIFY(logoutEnabled);
        QVERIFY(!asked.isEmpty());
        QCOMPARE(asked.first().kind, QStringLiteral("dialog"));
        QCOMPARE(asked.first().title, QStringLiteral("Smazání titulu"));
        // With the prompt's own entry removed, the list starts with the "Konec" question on both
        // paths, and the checks below serve the menu and the prompt alike.
        asked.removeFirst();
    } else {
        window->formAction("actionLogout")->setEnabled(true);
        window->formAction("actionLogout")->trigger();
    }

    QVERIFY(!asked.isEmpty());
    QCOMPARE(asked.first().kind, QStringLiteral("question"));
    QCOMPARE(asked.first().title, QStringLiteral("Konec"));
    QCOMPARE(asked.first().text, QStringLiteral("Odhlášení ukončí aplikaci.\nPokračovat?"));
    QVERIFY(asked.first().databasesPaused);
    QCOMPARE(exitCalls, ends ? 1 : 0);
    // Staying means nothing has been touched: no offer to save, the download out of its pause, the
    // title still open and no call to the service.
    if (!ends) {
        QCOMPARE(asked.size(), 1);
        QCOMPARE(TitleCatalogTitleDownload::find(databaseKeys.first())->downloadState(),
                 int(TitleCatalogTitleDownload::Database));
        QVERIFY(vq::openTitle);
        QVERIFY(service.requests(QStringLiteral("logout")).isEmpty());
        return;
    }
    QCOMPARE(exitCode, 0);
    QCOMPARE(asked.size(), 2);
    QCOMPARE(asked.at(1).title, QStringLiteral("Uložení změn"));
    // No Cancel among the buttons: the logout has been confirmed by then, and the offer to save
    // can't call it off.
    QCOMPARE(asked.at(1).buttons, int(QMessageBox::Yes | QMessageBox::No));
    QVERIFY(!vq::openTitle);
    QVERIFY(!TitleCatalogTitleDownload::find(databaseKeys.first()));
    QCOMPARE(service.requests(QStringLiteral("logout")).size(), online ? 1 : 0);
    if (online)
        QCOMPARE(service.requests(QStringLiteral("logout")).first().value(QStringLiteral("userName")),
                 QStringLiteral("jana@skola.cz"));
}

void TestQuitQuestions::closeEvent_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("closes");
    QTest::newRow("the user stays") << int(QMessageBox::Cancel) << false;
    QTest::newRow("the user quits") << int(QMessageBox::Ok) << true;
}

// Closing the window asks about the running download; quitting accepts the
// close and lets the preview dock go, staying ignores it and keeps the dock.
void TestQuitQuestions::closeEvent()
{
    QFETCH(int, answer);
    QFETCH(bool, closes);
    // The dock has to exist first, or its absence after quitting would say nothing.
    QVERIFY(vq::PreviewDock::showPagePreview(window));
    startDownloads(1, 0);
    vqtest::ModalAnswerer answerer;
    answerer.push(QMessageBox::StandardButton(answer));
    watch(answerer);

    // Sent straight to the window instead of calling close(), which would also hide a window the
    // other tests share. The event starts out accepted, so staying has to ignore it explicitly.
    QCloseEvent event;
    QApplication::sendEvent(window, &event);

    QCOMPARE(asked.size(), 1);
    QCOMPARE(asked.first().title, QStringLiteral("Ukončení aplikace"));
    QCOMPARE(event.isAccepted(), closes);
    QCOMPARE(vq::PreviewDock::existingDock() == nullptr, closes);
    // After staying the dock is still there and would reach the next row; after quitting the
    // pointer is null and the delete does nothing.
    delete vq::PreviewDock::existingDock();
}

QTEST_MAIN(TestQuitQuestions)
#include "tst_quitquestions.moc"
