// The network installation wizard: its page order, the three keys it writes
// into vq.ini beside the working folder (every other byte kept), the data
// storage file beside the program, and the preference it switches off.

#include "ModalAnswerer.h"

#include "app/IniFile.h"
#include "app/NetConfig.h"
#include "app/NetConfigPage4.h"
#include "app/PrefStore.h"
#include "mainwindow/MainWindow.h"
#include "TempTitleDir.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QtTest>

namespace {

// The CRLF line ends, the foreign key and the comment show whether old bytes survive. video2home
// is present already, so one of the wizard's keys is replaced in place while the other two are
// appended.
const QByteArray iniStart = "[vqcfg]\r\nlang=cs\r\n; keep me\r\nvideo2home=0\r\n";

// Returns the outcome instead of checking it here, so that QVERIFY in the calling test can stop
// that test. A short write counts as failure.
bool writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}

} // namespace

class TestNetConfig : public QObject
{
    Q_OBJECT

    QString storagePath() const { return vq::NetConfigPage4::dataStorageFilePath(); }

    // Walks the wizard from its first page, with the folder text on page 2,
    // and returns the ids it went through.
    QList<int> walk(vq::NetConfig &wizard, const QString &folder)
    {
        // A wizard that has not been started has no current page. restart() enters the first one,
        // which makes currentId() and next() meaningful without showing a window.
        wizard.restart();
        QList<int> ids{wizard.currentId()};
        wizard.next();
        ids << wizard.currentId();
        // The text has to be in place before the next step, because it decides the route: with a
        // folder the ids are 0, 1, 3, without one 0, 1, 2, 3.
        wizard.findChild<QLineEdit *>(QStringLiteral("folderEdit"))->setText(folder);
        // nextId() gives -1 on the last page. The walk stops there without finishing, so the
        // caller can still set boxes and then choose accept() or reject().
        while (wizard.nextId() != -1) {
            wizard.next();
            ids << wizard.currentId();
        }
        return ids;
    }

private slots:
    void initTestCase()
    {
        vq::MainWindow::instance();
    }

    void init()
    {
        QVERIFY(writeBytes(vq::iniFilePath(), iniStart));
        QFile::remove(storagePath());
        // A folder may stand at the file's name, left by failuresAreReportedAndTheFlagIsSetAnyway,
        // and QFile::remove() does not delete folders. Both calls are needed for a clean start.
        QDir(storagePath()).removeRecursively();
        // Accepting a wizard sets this flag in the global preferences, so without the reset
        // cancelWritesNothing would find it set by an earlier test.
        vq::prefs.setFlag(vq::PrefFlag::suppressNetConfig, false);
    }

    void cleanupTestCase()
    {
        // The storage file lies beside the program and not in a temporary folder, so it would
        // outlast the run.
        QFile::remove(storagePath());
        QDir(storagePath()).removeRecursively();
    }

    void folderSkipsTheHomeQuestion()
    {
        // Comment lines and the empty line are passed over, "=" is the first line that counts, and
        // what follows it is not looked at. With "=" there the wizard has no page 4, and the file
        // must stay as it is.
        QVERIFY(writeBytes(storagePath(), "# comment\r\n; another\r\n\r\n=\r\nignored\r\n"));
        const QByteArray storageBefore = vqtest::readFileAt(storagePath());
        vq::NetConfig wizard;
        QCOMPARE(wizard.pageIds(), QList<int>({0, 1, 2, 3}));
        QCOMPARE(walk(wizard, QStringLiteral("X:/videa")), QList<int>({0, 1, 3}));
        wizard.accept();
        QCOMPARE(wizard.result(), int(QDialog::Accepted));
        const QByteArray ini = vqtest::readFileAt(vq::iniFilePath());
        // The old value 0 became 1 with its CRLF kept, although the page asking about it was
        // skipped: giving a folder switches video2home on.
        QVERIFY2(ini.startsWith("[vqcfg]\r\nlang=cs\r\n; keep me\r\nvideo2home=1\r\n"), ini.constData());
        QVERIFY2(ini.contains("\n; Please use together with video2home=1.\n"
                              "; System environment containg cache dir definition (video play, ...),\n"
                              "; or (since VQ build >3442) network/local drive folder (e.g. X:/folder,\n"
                              "; please use / or \\ as separators).\ncacheEnvVar=X:/videa\n"),
                 ini.constData());
        QVERIFY(ini.contains("\n; create in home flag (enables users create new items in home dir)\n"
                             "createItemInHome=0\n"));
        // A key already there keeps its place and gets no comment.
        QVERIFY(!ini.contains("video decoding in HOME"));
        // Every other byte stays: the new keys only follow the old text.
        QCOMPARE(ini, QByteArray("[vqcfg]\r\nlang=cs\r\n; keep me\r\nvideo2home=1\r\n"
                                 "\n; Please use together with video2home=1.\n"
                                 "; System environment containg cache dir definition (video play, ...),\n"
                                 "; or (since VQ build >3442) network/local drive folder (e.g. X:/folder,\n"
                                 "; please use / or \\ as separators).\ncacheEnvVar=X:/videa\n"
                                 "\n; create in home flag (enables users create new items in home dir)\n"
                                 "createItemInHome=0\n"));
        QCOMPARE(vq::iniValue(QStringLiteral("video2home")), QStringLiteral("1"));
        QCOMPARE(vqtest::readFileAt(storagePath()), storageBefore);
        QVERIFY(vq::prefs.flag(vq::PrefFlag::suppressNetConfig));
    }

    // The two boxes are set alike in each row, so the rows do not show whether one key could take
    // its value from the other box.
    void emptyFolderAsksAboutHome_data()
    {
        QTest::addColumn<bool>("home");
        QTest::addColumn<bool>("content");
        QTest::newRow("home, content") << true << true;
        QTest::newRow("neither") << false << false;
    }

    void emptyFolderAsksAboutHome()
    {
        QFETCH(bool, home);
        QFETCH(bool, content);
        QVERIFY(writeBytes(storagePath(), "=\n"));
        vq::NetConfig wizard;
        QCOMPARE(walk(wizard, QString()), QList<int>({0, 1, 2, 3}));
        // The boxes are set after the walk, so entering the page can no longer change them before
        // accept() reads them.
        wizard.findChild<QCheckBox *>(QStringLiteral("homeBox"))->setChecked(home);
        wizard.findChild<QCheckBox *>(QStringLiteral("contentBox"))->setChecked(content);
        wizard.accept();
        QCOMPARE(vq::iniValue(QStringLiteral("cacheEnvVar")), QString());
        QCOMPARE(vq::iniValue(QStringLiteral("video2home")), home ? QStringLiteral("1") : QStringLiteral("0"));
        QCOMPARE(vq::iniValue(QStringLiteral("createItemInHome")), content ? QStringLiteral("1") : QStringLiteral("0"));
    }

    // Each row is a file whose first counting line is not "=", or no file at all. The wizard then
    // offers page 4 and shows the old storage there.
    void storagePage_data()
    {
        QTest::addColumn<QByteArray>("contents");   // "<missing>": no file
        QTest::addColumn<QString>("value");
        QTest::newRow("missing file") << QByteArray("<missing>") << QString();
        // A comment sign counts only in the first column. The first line is skipped, the second
        // starts with blanks and is therefore taken as the value, trimmed to "# old", and the "="
        // after it comes too late.
        QTest::newRow("blank before a hash is no comment") << QByteArray("; c\n  # old\n=\n") << QStringLiteral("# old");
        QTest::newRow("another folder") << QByteArray("\r\nD:\\data\r\n") << QStringLiteral("D:\\data");
    }

    void storagePage()
    {
        QFETCH(QByteArray, contents);
        QFETCH(QString, value);
        if (contents != "<missing>")
            QVERIFY(writeBytes(storagePath(), contents));
        vq::NetConfig wizard;
        QCOMPARE(wizard.pageIds(), QList<int>({0, 1, 2, 3, 4}));
        QVERIFY(wizard.storagePage());
        QCOMPARE(wizard.storagePage()->storage(), value);
        auto *box = wizard.findChild<QCheckBox *>(QStringLiteral("storageBox"));
        auto *info = wizard.findChild<QLabel *>(QStringLiteral("storageInfo"));
        // The text belongs to the ticked state: it appears with the tick, is emptied without it,
        // and the last tick sets the state that accept() acts on. With no old file the folder name
        // in it is simply empty.
        box->setChecked(true);
        QVERIFY2(info->text().startsWith(QStringLiteral("Původní úložiště se nachází v ") + value + QStringLiteral(". Můžete")),
                 qPrintable(info->text()));
        box->setChecked(false);
        QCOMPARE(info->text(), QString());
        box->setChecked(true);
        // No page was walked through here: accept() goes by the state of the boxes, not by the
        // pages visited.
        wizard.accept();
        QCOMPARE(vqtest::readFileAt(storagePath()), vq::NetConfig::documentsStorageContents());
        // The contents end in a line with "=" alone, the mark that makes the next wizard leave out
        // page 4, as folderSkipsTheHomeQuestion shows.
        QVERIFY(vq::NetConfig::documentsStorageContents().endsWith("\r\n="));
    }

    void cancelWritesNothing()
    {
        vq::NetConfig wizard;
        walk(wizard, QStringLiteral("X:/videa"));
        // Folder and storage box are both filled in, so there is something to write. That nothing
        // appears shows that the pages themselves save nothing and the work waits for accept().
        wizard.findChild<QCheckBox *>(QStringLiteral("storageBox"))->setChecked(true);
        wizard.reject();
        QCOMPARE(vqtest::readFileAt(vq::iniFilePath()), iniStart);
        QVERIFY(!QFileInfo::exists(storagePath()));
        QVERIFY(!vq::prefs.flag(vq::PrefFlag::suppressNetConfig));
    }

    void cancelledFolderDialogEmptiesTheField()
    {
        vqtest::ModalAnswerer answers;
        // An empty path is what a folder dialog returns when cancelled. The old text is not kept
        // but replaced by it, and an empty field later brings up the question about the home
        // folder.
        answers.pushValue(QString());
        vq::NetConfig wizard;
        auto *edit = wizard.findChild<QLineEdit *>(QStringLiteral("folderEdit"));
        edit->setText(QStringLiteral("X:/videa"));
        // The slot is called by its name, which the compiler does not check. If it were renamed,
        // the call would fail at run time and the field would still hold its old text in the next
        // check.
        QMetaObject::invokeMethod(wizard.page(1), "slot_folderSelect");
        QCOMPARE(edit->text(), QString());
        QCOMPARE(answers.last().title, QStringLiteral("Vyber složku"));
    }

    void failuresAreReportedAndTheFlagIsSetAnyway()
    {
        // No vq.ini: each key is reported; a storage file that cannot be
        // replaced (a folder stands at its name) too.
        QVERIFY(QFile::remove(vq::iniFilePath()));
        // A folder under the file's name makes the write fail even for root, which taking away
        // permissions would not.
        QVERIFY(QDir().mkpath(storagePath()));
        vqtest::ModalAnswerer answers;
        vq::NetConfig wizard;
        wizard.findChild<QCheckBox *>(QStringLiteral("storageBox"))->setChecked(true);
        wizard.accept();
        // Each key has its own message, so a failure at the first must not stop the attempts at
        // the others. The storage file is handled after them, which is why its message is the
        // last.
        for (const char *key : {"cacheEnvVar", "video2home", "createItemInHome"})
            QVERIFY2(answers.sawText(QStringLiteral("Chyba při zápisu \"%1\" do souboru vq.ini.").arg(QLatin1String(key))),
                     key);
        QCOMPARE(answers.last().title, QStringLiteral("Chyba"));
        QVERIFY(answers.last().text.contains(QDir::toNativeSeparators(storagePath())));
        QVERIFY(QFileInfo(storagePath()).isDir());
        // The failures do not keep the wizard open: it closes as accepted and the flag is set, so
        // the messages are the sole sign that nothing was saved.
        QVERIFY(vq::prefs.flag(vq::PrefFlag::suppressNetConfig));
        QCOMPARE(wizard.result(), int(QDialog::Accepted));
    }
};

QTEST_MAIN(TestNetConfig)
#include "tst_netconfig.moc"
