// The title index: the student library lists the server's titles, opens the
// chosen one, and closing it without a title ends the program with 0.
#include "FakeWsService.h"
#include "ModalAnswerer.h"
#include "NewTitle.h"
#include "TempTitleDir.h"
#include "app/PrefStore.h"
#include "app/UserCredentials.h"
#include "lists/ShowMediaList.h"
#include "mainwindow/MainWindow.h"
#include "titledb/FileUser.h"
#include "titledb/TitleContext.h"
#include "titledb/VarnelFile.h"
#include "titles/StudentDocIndexData.h"
#include "titles/StudentDocIndex.h"
#include "titles/StudentTabIndex.h"
#include "WaitUntil.h"
#include "../titledb/SqliteCli.h"

#include <QAction>
#include <QDir>
#include <QTemporaryDir>
#include <QtTest>

using vq::MainWindow;

namespace {
QList<int> titleIndexExits;
void titleIndexExitHook(int code)
{
    titleIndexExits.append(code);
}
} // namespace

class TestTitleIndex : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void closingOrOpening_data();
    void closingOrOpening();
    void replaceAsksYesOrNoAndReplaces_data();
    void replaceAsksYesOrNoAndReplaces();
    void replaceWithoutPathLeavesEmptyPage();
    void pendingTextGoesToItsLogin_data();
    void pendingTextGoesToItsLogin();
    void replaceClosesWindowsBeforeAsking_data();
    void replaceClosesWindowsBeforeAsking();

private:
    MainWindow *window = nullptr;
    QString home;
    vqtest::FakeWsService service;
    // The folders the library lists after an index was shown and closed.
    QStringList runIndexAndList(QString *listText);
};

void TestTitleIndex::initTestCase()
{
    vq::loadPreferences();
    window = MainWindow::instance();
    QVERIFY(window);
    MainWindow::setExitProcessHook(&titleIndexExitHook);
    QVERIFY(service.start());
    vqtest::FakeWsService::pointClientAt(service.hostUrl());
    home = vq::prefs.flag(vq::PrefFlag::createItemInHome) ? vq::titlecontext::homeDocumentsDir() : vq::titlecontext::documentsDir() + QLatin1Char('/');
    QVERIFY(QDir().mkpath(home + QStringLiteral("Prvouka")));
    vqtest::ModalAnswerer noBlocking;
    QVERIFY(vqtest::makeTitleFile(home + QStringLiteral("Prvouka/prvouka.vq"), QStringLiteral("Prvouka"), 800, 600));
    QVERIFY(!vqtest::writeFileAt(home + QStringLiteral("Smeti/smeti.vq"), "no title").isEmpty());
    // A title outside, reached through a link in the documents folder.
    static QTemporaryDir outside;
    QVERIFY(vqtest::makeTitleFile(outside.filePath(QStringLiteral("cizi.vq")), QStringLiteral("Cizí"), 800, 600));
    QVERIFY(QFile::link(outside.path(), home + QStringLiteral("Odkaz")));
}

void TestTitleIndex::cleanup()
{
    titleIndexExits.clear();
    window->setCurrentUser(vq::FileUser(), QString());
    vq::setCurrentUser(vq::UserCredentials());
    delete vq::openTitle;
    vq::openTitle = nullptr;
    vq::titlecontext::setDocFolder(QString(), 0);
}

void TestTitleIndex::closingOrOpening_data()
{
    QTest::addColumn<bool>("open");
    QTest::addColumn<QList<int>>("exits");
    QTest::newRow("closed without a title") << false << QList<int>{0};
    QTest::newRow("a title opened") << true << QList<int>();
}

void TestTitleIndex::closingOrOpening()
{
    QFETCH(bool, open);
    QFETCH(QList<int>, exits);
    QStringList listed;
    vqtest::ModalAnswerer answers;
    const QString prvouka = QDir::cleanPath(home + QStringLiteral("Prvouka/prvouka.vq"));
    service.answerText(QStringLiteral("getTitleList"),
                       QStringLiteral("Prvouka/prvouka.vq|1|2|1|Prvouka||Prvouka|||||||#"
                                      "Smeti/smeti.vq|1|2|1|Prvouka||Smetí|||||||"));
    answers.pushDialog([&listed, open](QWidget *widget) {
        auto *index = qobject_cast<vq::StudentTabIndex *>(widget);
        if (!index)
            return int(QDialog::Rejected);
        index->show();
        vq::StudentDocIndex *library = index->libraryWidget();
        if (!vqtest::waitUntil([library] { return library->model != nullptr; }))
            return int(QDialog::Rejected);
        int row = -1;
        for (int i = 0; i < library->records.size(); ++i) {
            const vq::CommonDocIndexData *record = library->records.at(i);
            if (record->infoState == 0)
                listed << QDir::cleanPath(record->filePath());
            if (record->folder == QLatin1String("Prvouka"))
                row = i;
        }
        if (!open)
            return int(QDialog::Rejected);
        library->doTitle(static_cast<vq::StudentDocIndexData *>(library->records.at(row)), true, -1, library);
        vqtest::waitUntil([index] { return index->result() == QDialog::Accepted; });
        return index->result();
    });
    window->showDocIndex(false);
    QCOMPARE(listed, QStringList{prvouka});
    QCOMPARE(titleIndexExits, exits);
    QCOMPARE(!vq::titlecontext::docFolder().isEmpty(), open);
    if (open)
        QCOMPARE(window->windowTitle(), QStringLiteral("Folvex - prvouka.vq"));
}

void TestTitleIndex::replaceAsksYesOrNoAndReplaces_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<QString>("saved");
    QTest::newRow("Yes saves") << int(QMessageBox::Yes) << QStringLiteral("1");
    QTest::newRow("No gives the change up") << int(QMessageBox::No) << QString();
}

void TestTitleIndex::replaceAsksYesOrNoAndReplaces()
{
    QFETCH(int, answer);
    QFETCH(QString, saved);
    QTemporaryDir box;
    vqtest::ModalAnswerer answers;
    const QString first = box.filePath(QStringLiteral("prvni.vq"));
    const QString second = box.filePath(QStringLiteral("druhy.vq"));
    QVERIFY(vqtest::makeTitleFile(first, QStringLiteral("První"), 800, 600));
    QVERIFY(vqtest::makeTitleFile(second, QStringLiteral("Druhý"), 800, 600));
    QString path = first;
    QVERIFY(window->openTitleFile(path, nullptr, 0, 0, true));
    QVERIFY(vq::openTitle->setPreference(QStringLiteral("replaceMark"), QStringLiteral("1")));
    QVERIFY(vq::openTitle->isModified() != 0);
    answers.push(QMessageBox::StandardButton(answer));
    window->replaceDocument(second, box.path(), 0, 0, 0, QByteArray(), true, false);
    QCOMPARE(answers.shown().size(), 1);
    QCOMPARE(answers.shown().first().title, QStringLiteral("Uložení změn"));
    QCOMPARE(answers.shown().first().text, QStringLiteral("Uložit změny v souboru prvni.vq?"));
    // No Cancel: the replacement goes on whatever the answer.
    QCOMPARE(answers.shown().first().buttons, int(QMessageBox::Yes | QMessageBox::No));
    QVERIFY(vq::openTitle);
    QCOMPARE(vq::openTitle->fileName(), second);
    QCOMPARE(window->windowTitle(), QStringLiteral("Folvex - druhy.vq"));
    QCOMPARE(vq::titlecontext::docFolder(), box.path());
    QVERIFY(vq::titlecontext::titleWritable());
    const vqtest::CliResult stored =
        vqtest::sqliteCli(first, QStringLiteral("select val from preferences where key = 'replaceMark';"));
    QVERIFY2(stored.ok, qPrintable(stored.err));
    QCOMPARE(stored.out.trimmed(), saved);
}

void TestTitleIndex::replaceWithoutPathLeavesEmptyPage()
{
    QTemporaryDir box;
    vqtest::ModalAnswerer answers;
    const QString first = box.filePath(QStringLiteral("vrstvy.vq"));
    QVERIFY(vqtest::makeTitleFile(first, QStringLiteral("Vrstvy"), 1024, 768));
    QString path = first;
    QVERIFY(window->openTitleFile(path, nullptr, 0, 0, true));
    QCOMPARE(window->windowTitle(), QStringLiteral("Folvex - vrstvy.vq"));
    window->addUserLayerAction(QStringLiteral("jana.novak"), true);
    QCOMPARE(window->contextActions().size(), 1);
    window->replaceDocument(QString(), QString(), 0, 0, 0, QByteArray(), false, false);
    QVERIFY(answers.shown().isEmpty());
    QCOMPARE(window->windowTitle(), QStringLiteral("Folvex"));
    QVERIFY(vq::titlecontext::docFolder().isEmpty());
    QVERIFY(!vq::titlecontext::titleWritable());
    QVERIFY(vq::openTitle);
    QVERIFY(!vq::openTitle->hasConnection());
    QCOMPARE(vq::openTitle->document().width, 800);
    QCOMPARE(vq::openTitle->document().height, 600);
    QVERIFY(window->contextActions().isEmpty());
}

QStringList TestTitleIndex::runIndexAndList(QString *listText)
{
    QStringList folders;
    vqtest::ModalAnswerer answers;
    answers.pushDialog([&folders, listText](QWidget *widget) {
        auto *index = qobject_cast<vq::StudentTabIndex *>(widget);
        if (!index)
            return int(QDialog::Rejected);
        index->show();
        vq::StudentDocIndex *library = index->libraryWidget();
        if (!vqtest::waitUntil([library] { return library->model != nullptr; }))
            return int(QDialog::Rejected);
        // The rows of the list handed over; titles on disk it does not name are listed apart.
        for (const vq::CommonDocIndexData *record : qAsConst(library->records))
            if (!static_cast<const vq::StudentDocIndexData *>(record)->unassigned)
                folders << record->folder;
        *listText = library->titleListText;
        return int(QDialog::Rejected);
    });
    window->showDocIndex(false);
    return folders;
}

void TestTitleIndex::pendingTextGoesToItsLogin_data()
{
    QTest::addColumn<QString>("storedLogin");
    QTest::addColumn<QString>("userLogin");
    QTest::addColumn<QString>("role");
    QTest::addColumn<QString>("serviceLogin");
    QTest::addColumn<bool>("handed");
    QTest::newRow("the student's own") << "jana" << "jana" << "student" << "jiny" << true;
    QTest::newRow("the teacher's own") << "petr" << "petr" << "teacher" << "" << true;
    QTest::newRow("another login's") << "eva" << "jana" << "student" << "eva" << false;
    QTest::newRow("anonymous: the service login decides") << "sluzba" << "Anonymous" << "student" << "sluzba"
                                                           << true;
    QTest::newRow("anonymous: not the service login") << "Anonymous" << "Anonymous" << "student" << "sluzba"
                                                      << false;
    QTest::newRow("an administrator: the service login decides") << "sluzba" << "spravce" << "admin" << "sluzba"
                                                                  << true;
    QTest::newRow("an administrator's own login does not") << "spravce" << "spravce" << "admin" << "sluzba"
                                                            << false;
    QTest::newRow("nobody: the service login decides") << "sluzba" << "" << "" << "sluzba" << true;
}

void TestTitleIndex::pendingTextGoesToItsLogin()
{
    QFETCH(QString, storedLogin);
    QFETCH(QString, userLogin);
    QFETCH(QString, role);
    QFETCH(QString, serviceLogin);
    QFETCH(bool, handed);
    vq::FileUser user;
    user.login = userLogin;
    user.role = role;
    window->setCurrentUser(user, QString());
    vq::UserCredentials credentials;
    credentials.login = serviceLogin;
    vq::setCurrentUser(credentials);
    // The server lists another title than the kept text: the list shows
    // which of them the index was given.
    const QString served = QStringLiteral("Smeti/smeti.vq|1|2|1|Prvouka||Smetí|||||||");
    const QString kept = QStringLiteral("Prvouka/prvouka.vq|1|2|1|Prvouka||Prvouka|||||||");
    service.answerText(QStringLiteral("getTitleList"), served);
    window->setPendingIndexText(storedLogin, kept);

    QString listText;
    QStringList folders = runIndexAndList(&listText);
    QCOMPARE(listText, handed ? kept : served);
    QCOMPARE(folders.contains(QStringLiteral("Prvouka")), handed);
    QCOMPARE(folders.contains(QStringLiteral("Smeti")), !handed);

    // One index only: the next one asks the server.
    folders = runIndexAndList(&listText);
    QCOMPARE(listText, served);
    QVERIFY(!folders.contains(QStringLiteral("Prvouka")));
}

void TestTitleIndex::replaceClosesWindowsBeforeAsking_data()
{
    QTest::addColumn<int>("answer");
    QTest::newRow("Yes") << int(QMessageBox::Yes);
    QTest::newRow("No") << int(QMessageBox::No);
}

void TestTitleIndex::replaceClosesWindowsBeforeAsking()
{
    QFETCH(int, answer);
    QTemporaryDir box;
    vqtest::ModalAnswerer answers;
    const QString first = box.filePath(QStringLiteral("prvni.vq"));
    const QString second = box.filePath(QStringLiteral("druhy.vq"));
    QVERIFY(vqtest::makeTitleFile(first, QStringLiteral("První"), 800, 600));
    QVERIFY(vqtest::makeTitleFile(second, QStringLiteral("Druhý"), 800, 600));
    QString path = first;
    QVERIFY(window->openTitleFile(path, nullptr, 0, 0, true));
    QVERIFY(vq::openTitle->setPreference(QStringLiteral("replaceMark"), QStringLiteral("1")));
    window->objectManagerList = new vq::ShowMediaList(false, 1, -1, -1);
    window->searchList = new vq::ShowMediaList(true, 1, -1, -1);
    bool listsOpenAtQuestion = true;
    QString titleAtQuestion;
    answers.setOnShown([this, &listsOpenAtQuestion, &titleAtQuestion](const vqtest::ModalAnswerer::Shown &) {
        listsOpenAtQuestion = window->objectManagerList || window->searchList;
        titleAtQuestion = vq::openTitle ? vq::openTitle->fileName() : QString();
    });
    answers.push(QMessageBox::StandardButton(answer));
    window->replaceDocument(second, box.path(), 0, 0, 0, QByteArray(), true, false);
    QCOMPARE(answers.shown().size(), 1);
    QCOMPARE(answers.shown().first().title, QStringLiteral("Uložení změn"));
    // The old title's lists are gone by the question; the title is still open.
    QVERIFY(!listsOpenAtQuestion);
    QCOMPARE(titleAtQuestion, first);
    QVERIFY(!window->objectManagerList);
    QVERIFY(!window->searchList);
    QVERIFY(vq::openTitle);
    QCOMPARE(vq::openTitle->fileName(), second);
}

QTEST_MAIN(TestTitleIndex)
#include "tst_titleindex.moc"
