// A page script quits the program: with the prompt the user confirms and can
// cancel; without it only the save question of a changed title is asked,
// with no way to cancel, and the program ends with code 0.
#include "NewTitle.h"
#include "TempTitleDir.h"
#include "WaitUntil.h"

#include "app/PrefStore.h"
#include "mainwindow/MainWindow.h"
#include "app/ModalSeam.h"
#include "script/ScriptHost.h"
#include "titledb/FileUser.h"
#include "titledb/TitleContext.h"
#include "titledb/VarnelFile.h"

#include <QMessageBox>
#include <QTimer>
#include <QtTest>

#include <memory>

class TstScriptExit : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void exitCanBeCancelled();
    // Last: the program ends in it.
    void exitWithoutPromptEnds();

private:
    struct Asked {
        QString title;
        int buttons = 0;
    };
    // Answers every message box with the button, recording what was asked.
    void answerWith(QMessageBox::StandardButton button);

    std::unique_ptr<vqtest::TempTitleDir> dir;
    QList<Asked> asked;
};

void TstScriptExit::initTestCase()
{
    vq::loadPreferences();
    QVERIFY(vq::MainWindow::instance());
    dir.reset(new vqtest::TempTitleDir(QStringLiteral("kniha")));
    QVERIFY(vqtest::makeTitleFile(dir->titlePath(), QStringLiteral("Kniha"), 800, 600));
    vq::openTitle = new vq::VarnelFile(dir->titlePath());
    QVERIFY(vq::openTitle->isOpen());
    vq::titlecontext::setDocFolder(dir->path(), 0);
    vq::titlecontext::setTitleWritable(true);
    vq::FileUser user;
    user.login = QStringLiteral("zak");
    QCOMPARE(vq::openTitle->insertUser(user), 0);
    QVERIFY(vq::openTitle->isModified() > 0);
}

void TstScriptExit::cleanup()
{
    vq::ModalSeam::clearHandler();
}

void TstScriptExit::answerWith(QMessageBox::StandardButton button)
{
    asked.clear();
    vq::ModalSeam::setHandler([this, button](vq::ModalSeam::Request &request) {
        asked << Asked{request.title, request.buttons};
        return int(button);
    });
}

void TstScriptExit::exitCanBeCancelled()
{
    answerWith(QMessageBox::No);
    vq::ScriptHost host(1);
    host.run(QStringLiteral("q.exit();"));
    QVERIFY2(asked.isEmpty(), "the question came while the script ran");
    QVERIFY(vqtest::waitUntil([this]() { return !asked.isEmpty(); }));
    QCOMPARE(asked.size(), 1);
    QCOMPARE(asked.first().title, QStringLiteral("Ukončení aplikace"));
    QVERIFY(vq::openTitle);
    QVERIFY(vq::openTitle->isModified() > 0);
}

void TstScriptExit::exitWithoutPromptEnds()
{
    answerWith(QMessageBox::No);
    vq::ScriptHost host(1);
    host.run(QStringLiteral("q.exit(false);"));
    // One generous deadline for the queued exit.
    QTimer::singleShot(vqtest::waitMs, qApp, []() { QCoreApplication::exit(7); });
    const int code = QCoreApplication::exec();
    QCOMPARE(code, 0);
    QCOMPARE(asked.size(), 1);
    QCOMPARE(asked.first().title, QStringLiteral("Uložení změn"));
    QCOMPARE(asked.first().buttons, int(QMessageBox::Yes | QMessageBox::No));
}

QTEST_MAIN(TstScriptExit)
#include "tst_scriptexit.moc"
