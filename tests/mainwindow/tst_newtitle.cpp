// File > New: the title made is complete when sqlite3 reads it, the
// anonymous user is current, and an existing file is replaced only after the
// user agreed, by a new file, never by adding tables to it.
#include "../titledb/SqliteCli.h"
#include "ModalAnswerer.h"
#include "NewTitle.h"
#include "TempTitleDir.h"
#include "app/PrefStore.h"
#include "mainwindow/MainWindow.h"
#include "titledb/FileProp.h"
#include "titledb/FileUser.h"
#include "titledb/TitleContext.h"
#include "titledb/VarnelFile.h"
#include "users/LoginDialog.h"

#include <QDate>
#include <QFileDialog>
#include <QtTest>

using vq::MainWindow;

// Drives MainWindow::newDocument() through its dialogs with answers queued beforehand, then judges
// the outcome from outside, by the bytes on disk and by what the sqlite3 command reads. Around
// each data row, init() opens a title in one folder as the global vq::openTitle and sets up a
// second folder for the new title; cleanup() undoes both. The answers have to be queued before the
// call and in the order the dialogs come: properties, file choice, then the replace question.
class TestNewTitle : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void newTitle_data();
    void newTitle();

private:
    // Fetched once in initTestCase() and shared by all rows; the test never deletes it.
    MainWindow *window = nullptr;
    std::unique_ptr<vqtest::TempTitleDir> dir;
    std::unique_ptr<vqtest::TempTitleDir> target;
};

void TestNewTitle::initTestCase()
{
    vq::loadPreferences();
    window = MainWindow::instance();
    QVERIFY(window);
}

void TestNewTitle::init()
{
    dir.reset(new vqtest::TempTitleDir(QStringLiteral("stary")));
    // No title is made here, so the "new file" row starts without one at this path.
    target.reset(new vqtest::TempTitleDir(QStringLiteral("novy")));
    QVERIFY(vqtest::makeTitleFile(dir->titlePath(), QStringLiteral("Starý"), 800, 700));
    vq::openTitle = new vq::VarnelFile(dir->titlePath());
    QVERIFY(vq::openTitle->isOpen());
    vq::titlecontext::setDocFolder(dir->path(), 0);
    vq::titlecontext::setTitleWritable(true);
}

void TestNewTitle::cleanup()
{
    // Deletes whichever title is open by now: the new one after a row that made it, the one from
    // init() after a refusal. It goes before the folder objects are released, as its file lies in
    // one of them.
    delete vq::openTitle;
    vq::openTitle = nullptr;
    vq::titlecontext::setDocFolder(QString(), 0);
    dir.reset();
    target.reset();
}

void TestNewTitle::newTitle_data()
{
    QTest::addColumn<QString>("existing");   // "": no file; "junk"; "database": a database of the user's
    QTest::addColumn<int>("replace");        // answer to the replace question
    QTest::addColumn<bool>("made");
    // 0 stands for no question expected, so newTitle() queues no answer for it.
    QTest::newRow("new file") << "" << 0 << true;
    QTest::newRow("replacing a file") << "junk" << int(QMessageBox::Yes) << true;
    QTest::newRow("replacing a database") << "database" << int(QMessageBox::Yes) << true;
    QTest::newRow("keeping a database") << "database" << int(QMessageBox::No) << false;
}

void TestNewTitle::newTitle()
{
    QFETCH(QString, existing);
    QFETCH(int, replace);
    QFETCH(bool, made);
    const QString path = target->titlePath();
    if (existing == QLatin1String("junk"))
        QVERIFY(!vqtest::writeFileAt(path, "not a title").isEmpty());
    // A valid database, unlike the junk text: tables could be added to it without an SQLite error,
    // so only the later search for "mine" tells replacing from adding.
    if (existing == QLatin1String("database"))
        QVERIFY(vqtest::sqliteCli(path, QStringLiteral("CREATE TABLE mine(x); INSERT INTO mine VALUES(7);")).ok);
    const QByteArray before = vqtest::readFileAt(path);

    vqtest::ModalAnswerer answers;
    answers.pushDialog([](QWidget *widget) {
        auto *dialog = qobject_cast<vq::FileProp *>(widget);
        if (!dialog)
            return int(QDialog::Rejected);
        // Taken over from the open title: 800 x 700 is "other".
        if (dialog->resolutionIndex() != 2)
            return int(QDialog::Rejected);
        dialog->setName(QStringLiteral("Nový titul"));
        dialog->setPageWidth(800);
        // Differs from the open title's 700, so reading 600 back shows that the dialog's value was
        // stored and not the one taken over.
        dialog->setPageHeight(600);
        return int(QDialog::Accepted);
    });
    answers.pushDialog([path](QWidget *widget) {
        auto *dialog = qobject_cast<QFileDialog *>(widget);
        if (!dialog)
            return int(QDialog::Rejected);
        dialog->selectFile(path);
        return int(QDialog::Accepted);
    });
    if (replace)
        answers.push(QMessageBox::StandardButton(replace));

    QCOMPARE(window->newDocument(), made);
    if (!made) {
        // After a refusal the file must be the same byte for byte and the earlier title still
        // open.
        QCOMPARE(vqtest::readFileAt(path), before);
        QCOMPARE(vq::openTitle->fileName(), dir->titlePath());
        return;
    }
    QCOMPARE(QFileInfo(vq::openTitle->fileName()).absoluteFilePath(), QFileInfo(path).absoluteFilePath());
    QCOMPARE(window->currentUser().login, vq::anonymousLogin);
    QVERIFY(!window->windowTitle().isEmpty());
    const vqtest::CliResult rows = vqtest::sqliteCli(
        path, QStringLiteral("PRAGMA integrity_check; SELECT name, width, height FROM documents; "
                             "SELECT count(*) FROM pages; "
                             "SELECT count(*) FROM sqlite_master WHERE name = 'mine';"));
    QVERIFY2(rows.ok, qPrintable(rows.err));
    // One line per result row: "ok" from the integrity check, the document's columns joined by
    // sqlite3's default "|", one page, and 0 tables named "mine". Had the user's database been
    // kept and extended, the last line would be 1.
    QCOMPARE(rows.out.trimmed(), QStringLiteral("ok\nNový titul|800|600\n1\n0"));
    // The title left behind has its backup of the day.
    QVERIFY(QFileInfo::exists(dir->filePath(QStringLiteral("bak/") + QDate::currentDate().toString(
                                                QStringLiteral("yyyyMMdd")) + QStringLiteral("/stary.vq"))));
}

QTEST_MAIN(TestNewTitle)
#include "tst_newtitle.moc"
