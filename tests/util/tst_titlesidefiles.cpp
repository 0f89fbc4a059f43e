// The names a title's folder holds that are never a publisher's file: the
// user's inserts, the title and workbook databases and the files kept beside
// a title, however a list from outside spells them.
#include "util/TitleSideFiles.h"

#include <QtTest>

// Classifies path spellings in three ways: as lying in a user's item folder, as a title or
// workbook database, and as a file kept beside a title. Each row of the table is put to all three
// functions, so it also states which of them must say no. A last slot walks the program's own list
// of user folders instead of the table. Only strings are handled; none of the paths has to exist.
class TestTitleSideFiles : public QObject
{
    Q_OBJECT

private slots:
    void names_data();
    void names();
    void everyListedUserFolderCounts();
};

void TestTitleSideFiles::names_data()
{
    QTest::addColumn<QString>("path");
    // The three answers are independent, and more than one may be true, as for a workbook inside a
    // user folder.
    QTest::addColumn<bool>("userItem");
    QTest::addColumn<bool>("database");
    QTest::addColumn<bool>("sideFile");

    QTest::newRow("teacher's picture") << "images/user_images/mine.png" << true << false << false;
    // The folder's own path counts as well as what lies in it, so a plain test for
    // "images/user_images/" with its slash would miss this row.
    QTest::newRow("user picture folder itself") << "images/user_images" << true << false << false;
    QTest::newRow("user folder in capitals") << "Images/USER_images/a.png" << true << false << false;
    QTest::newRow("user sound") << "audio/user_audio/beep.wav" << true << false << false;
    QTest::newRow("user video") << "video/user_video/clip.webm" << true << false << false;
    QTest::newRow("user exercise") << "swf/user_swf/exc0001/index.html" << true << false << false;
    QTest::newRow("user application") << "ext/user_ext/app.bin" << true << false << false;
    QTest::newRow("moved item's folder of another kind") << "docs/user_docs/a.pdf" << true << false << false;
    // Backslashes separate parts just as slashes do, on every platform the test runs on.
    QTest::newRow("backslashes") << "images\\user_images\\a.png" << true << false << false;
    QTest::newRow("dot part before it") << "./images/user_images/a.png" << true << false << false;
    QTest::newRow("double slash") << "images//user_images/a.png" << true << false << false;
    // "x/.." cancels out before the folders are compared, leaving images/user_images/a.png.
    QTest::newRow("detour through dot-dot") << "images/x/../user_images/a.png" << true << false << false;
    // Windows drops trailing dots from names, so this spelling reaches the same folder there.
    QTest::newRow("trailing dot of the user folder") << "images/user_images./a.png" << true << false << false;
    QTest::newRow("publisher's picture") << "images/p1.png" << false << false << false;
    // The user folder has to be the second part, directly below its top folder; the name alone
    // further down is not enough.
    QTest::newRow("user folder one level down") << "images/x/user_images/a.png" << false << false << false;
    // Both parts have to fit together: user_audio counts below audio, not below images.
    QTest::newRow("user folder of another kind") << "images/user_audio/a.wav" << false << false << false;
    QTest::newRow("user folder alone at the top") << "user_images/a.png" << false << false << false;
    QTest::newRow("publisher's exercise") << "swf/ex1/swfplay.html" << false << false << false;

    QTest::newRow("title") << "kniha.vq" << false << true << false;
    QTest::newRow("title in capitals") << "KNIHA.VQ" << false << true << false;
    QTest::newRow("workbook") << "kniha_PS.vq" << false << true << false;
    QTest::newRow("pupil's workbook") << "kniha_pl.VQ" << false << true << false;
    // The ending _PS is enough without .vq, whereas flag_PS.png further down is no workbook
    // because its suffix follows the _PS.
    QTest::newRow("workbook without suffix") << "kniha_PS" << false << true << false;
    QTest::newRow("title in a folder") << "images/old.vq" << false << true << false;
    QTest::newRow("title with a trailing dot") << "kniha.vq." << false << true << false;
    QTest::newRow("title with a trailing slash") << "kniha.vq/" << false << true << false;
    // Being in a user folder does not stop a workbook from being recognised as a database.
    QTest::newRow("workbook in a user folder") << "images/user_images/k_PS.vq" << true << true << false;
    QTest::newRow("picture with PS in its name") << "images/flag_PS.png" << false << false << false;
    QTest::newRow("name ending in vq") << "images/faq" << false << false << false;

    QTest::newRow("list older runs kept beside a title") << "kniha.vq-files" << false << false << true;
    // -journal, -wal and -shm are the endings SQLite adds to a database's full file name, so .vq
    // stands in the middle of the name and the file is not itself a title.
    QTest::newRow("journal") << "kniha9.vq-journal" << false << false << true;
    QTest::newRow("write-ahead log") << "kniha.vq-wal" << false << false << true;
    QTest::newRow("shared memory") << "kniha.vq-shm" << false << false << true;
    QTest::newRow("journal in capitals") << "KNIHA.VQ-JOURNAL" << false << false << true;
    QTest::newRow("journal of a workbook") << "kniha_PS.vq-journal" << false << false << true;
    QTest::newRow("journal in a folder") << "sub/t.vq-journal" << false << false << true;
    // The blank at the end is ignored, like the trailing dot in the rows above.
    QTest::newRow("journal with a trailing blank") << "t.vq-journal " << false << false << true;
    QTest::newRow("backslash before it") << "sub\\t.vq-wal" << false << false << true;
    // The ending alone does not decide: .vq has to stand before it, which also rules out
    // data.db-journal.
    QTest::newRow("list of another program") << "notes-files" << false << false << false;
    QTest::newRow("journal of another database") << "data.db-journal" << false << false << false;
}

void TestTitleSideFiles::names()
{
    QFETCH(QString, path);
    QFETCH(bool, userItem);
    QFETCH(bool, database);
    QFETCH(bool, sideFile);
    QCOMPARE(vq::isUserItemFolderPath(path), userItem);
    QCOMPARE(vq::isTitleOrWorkbookFile(path), database);
    QCOMPARE(vq::isTitleSideFile(path), sideFile);
}

void TestTitleSideFiles::everyListedUserFolderCounts()
{
    // Runs over the list itself, so a folder added there is checked without a new row.
    for (const QString &folder : vq::userItemFolders()) {
        QVERIFY2(vq::isUserItemFolderPath(folder + QStringLiteral("/x.png")), qPrintable(folder));
        // Takes the part before the first slash: "images/user_images" becomes "images/x.png",
        // which must not count, or publishers' files would be taken for the user's.
        QVERIFY2(!vq::isUserItemFolderPath(folder.section(QLatin1Char('/'), 0, 0) + QStringLiteral("/x.png")),
                 qPrintable(folder));
    }
}

// Starts only a QCoreApplication, which is enough for string checks and needs no display.
QTEST_GUILESS_MAIN(TestTitleSideFiles)

#include "tst_titlesidefiles.moc"
