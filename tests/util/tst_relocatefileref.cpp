// Relocating an item record's files between the title folder and its home
// copy, on real folders.
#include "ModalAnswerer.h"
#include "TempTitleDir.h"

#include "mainwindow/MainWindow.h"
#include "titledb/RelocateFileRef.h"
#include "titledb/TitleContext.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QtTest>

using vq::FileItemCache;
using vq::MainWindow;

// Tests build a FileItemCache, lay out files in the title folder, call vq::relocateFileRef and
// then check both the record's fields and the files below home. The document folder is
// program-wide state that init() points at a new title for each row, so the tests depend on that
// call and cannot share files.
class TestRelocateFileRef : public QObject
{
    Q_OBJECT

private:
    vqtest::ModalAnswerer *answerer = nullptr;
    vqtest::TempTitleDir *title = nullptr;
    // Ends in a slash, as docFolderPath(true) gives it, so relative paths are appended directly.
    QString home;

    // Asks for the document folder at each call, so it gives a path in the current title only
    // after init() has set that folder.
    QString inTitle(const QString &relative) const { return vq::titlecontext::docFolderPath(false) + relative; }

private slots:
    void initTestCase()
    {
        // The answerer exists before the main window, so it also covers the window's creation.
        answerer = new vqtest::ModalAnswerer;
        MainWindow::instance();
    }
    void cleanupTestCase()
    {
        // cleanup() has already deleted the last title object, so the document folder is cleared
        // instead of still naming its path.
        vq::titlecontext::setDocFolder(QString(), 0);
        delete answerer;
    }

    // Each case: a title whose files lie in its folder, edited in its home copy.
    void init()
    {
        // Static, so the count runs on over the rows of all tests: reloc1, reloc2 and so on, with
        // no title name used twice.
        static int round = 0;
        title = new vqtest::TempTitleDir(QStringLiteral("reloc%1").arg(++round));
        // Has to come before home is read, as docFolderPath(true) depends on the folder set here.
        vq::titlecontext::setDocFolder(title->path(), 1);
        home = vq::titlecontext::docFolderPath(true);
        // Files left by an interrupted run would look like fresh copies, so the folder starts out
        // empty. A folder that does not exist also counts as removed.
        QVERIFY(QDir(home).removeRecursively());
        QVERIFY(QDir().mkpath(home));
    }
    void cleanup()
    {
        QDir(home).removeRecursively();
        delete title;
        title = nullptr;
    }

    void fileLandsInUserFolder_data()
    {
        QTest::addColumn<QString>("src");
        QTest::addColumn<QString>("newSrc");    // empty: not copied, src unchanged
        // The user folder goes in after the first folder of the path: images/sub/pic.png becomes
        // images/user_images/sub/pic.png. A path that already has it does not get it twice, and a
        // file lying straight in the title folder gets none.
        QTest::newRow("storage folder") << "clip.mp3" << "clip.mp3";
        QTest::newRow("kind folder") << "images/pic.png" << "images/user_images/pic.png";
        QTest::newRow("user folder") << "images/user_images/pic.png" << "images/user_images/pic.png";
        QTest::newRow("sub folder") << "images/sub/pic.png" << "images/user_images/sub/pic.png";
        QTest::newRow("exercise file") << "swf/exc0001/a.png" << "swf/user_swf/exc0001/a.png";
        QTest::newRow("double slash") << "audio//song.mp3" << "audio/user_audio/song.mp3";
        QTest::newRow("backslashes") << "audio\\song.mp3" << "audio/user_audio/song.mp3";
        // A path that ends in a slash names no file, so nothing is copied, yet the call still
        // succeeds.
        QTest::newRow("folder name") << "images/" << "";
    }

    void fileLandsInUserFolder()
    {
        QFETCH(QString, src);
        QFETCH(QString, newSrc);
        QString file = src;
        // Only the name for the test's own file is converted. The record keeps audio\song.mp3, so
        // the function has to cope with the backslash itself.
        file.replace(QLatin1Char('\\'), QLatin1Char('/'));
        if (!newSrc.isEmpty())
            QVERIFY(!vqtest::writeFileAt(inTitle(file), "media " + src.toUtf8()).isEmpty());
        // The type is audio even for the rows under images and swf, so the target folder must
        // follow from the path and not from the type.
        FileItemCache record(QStringLiteral("audio"), src, QString(), QString(), false);
        QVERIFY(vq::relocateFileRef(record));
        QCOMPARE(record.home, !newSrc.isEmpty());
        QCOMPARE(record.src, newSrc.isEmpty() ? src : newSrc);
        // The content includes the row's src, so an empty or wrong file under the right name fails
        // too.
        if (!newSrc.isEmpty())
            QCOMPARE(vqtest::readFileAt(home + newSrc), "media " + src.toUtf8());
        else
            QVERIFY(vqtest::filesBelow(home).isEmpty());
    }

    // The home flag follows the files: it switches only when a file was
    // copied, and a record that names no file of the title keeps its flag.
    void homeFlagFollowsCopies_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("src");
        QTest::addColumn<QString>("highres");
        QTest::addColumn<QString>("prev");
        QTest::addColumn<bool>("switched");
        QTest::newRow("no files") << "audio" << "" << "" << "" << false;
        QTest::newRow("text item") << "text" << "<p>Text</p>" << "" << "" << false;
        QTest::newRow("program resource") << "image" << ":/general/icon.png" << "" << "" << false;
        QTest::newRow("absolute src") << "audio" << "/data/song.mp3" << "" << "" << false;
        QTest::newRow("folder src") << "audio" << "audio/" << "" << "" << false;
        // The preview exists on disk, so only the type image keeps it from being copied. An audio
        // item with the same prev does copy it, as a later row shows.
        QTest::newRow("image keeps its preview") << "image" << "" << "" << "images/prev.png" << false;
        // A lone x is no file name. It must be passed over, not reported as a missing file.
        QTest::newRow("one-letter picture marker") << "audio" << "" << "x" << "x" << false;
        // The absolute src is left alone but does not stop the preview, and that one copy is
        // enough to switch the flag.
        QTest::newRow("only a preview copied") << "audio" << "/data/song.mp3" << "" << "images/prev.png" << true;
        QTest::newRow("only src copied") << "audio" << "audio/song.mp3" << "" << "" << true;
        QTest::newRow("only high resolution copied") << "audio" << "" << "images/prev.png" << "" << true;
    }

    void homeFlagFollowsCopies()
    {
        QFETCH(QString, type);
        QFETCH(QString, src);
        QFETCH(QString, highres);
        QFETCH(QString, prev);
        QFETCH(bool, switched);
        // Both files are there in every row, so an unswitched flag means that they were passed
        // over and not that they were missing.
        vqtest::writeFileAt(inTitle(QStringLiteral("audio/song.mp3")), "song");
        title->writePicture(QStringLiteral("images/prev.png"), 4, 3);
        FileItemCache record(type, src, highres, prev, false);
        QVERIFY(vq::relocateFileRef(record));
        QCOMPARE(record.home, switched);
        // The folder is checked along with the flag, so a switch without a copy fails, and so does
        // a copy without a switch.
        QCOMPARE(vqtest::filesBelow(home).isEmpty(), !switched);
    }

    // The record starts with home set, so there is nothing to move: the call succeeds and src
    // gains no user_audio, though a file of that name lies in the title folder.
    void alreadyCurrentChangesNothing()
    {
        vqtest::writeFileAt(inTitle(QStringLiteral("audio/song.mp3")), "x");
        FileItemCache record(QStringLiteral("audio"), QStringLiteral("audio/song.mp3"), QString(), QString(), true);
        QVERIFY(vq::relocateFileRef(record));
        QCOMPARE(record.src, QStringLiteral("audio/song.mp3"));
        QVERIFY(vqtest::filesBelow(home).isEmpty());
    }

    // An audio item takes its preview picture along; an image item its
    // high-resolution picture, never its preview picture.
    void picturesTravel()
    {
        vqtest::writeFileAt(inTitle(QStringLiteral("audio/song.mp3")), "song");
        title->writePicture(QStringLiteral("images/prev.png"), 4, 3);
        title->writePicture(QStringLiteral("images/big.png"), 40, 30);
        title->writePicture(QStringLiteral("images/small.png"), 8, 6);
        FileItemCache audio(QStringLiteral("audio"), QStringLiteral("audio/song.mp3"), QString(),
                            QStringLiteral("images/prev.png"), false);
        QVERIFY(vq::relocateFileRef(audio));
        QCOMPARE(audio.src, QStringLiteral("audio/user_audio/song.mp3"));
        QCOMPARE(audio.prevImg, QStringLiteral("images/user_images/prev.png"));
        QVERIFY(audio.home);

        FileItemCache image(QStringLiteral("image"), QStringLiteral("images/small.png"),
                            QStringLiteral("images/big.png"), QStringLiteral("images/prev.png"), false);
        // The audio record has just put prev.png here. Without this removal the listing below
        // would show it and could not tell whether the image record had brought it.
        QDir(home + QStringLiteral("images")).removeRecursively();
        QVERIFY(vq::relocateFileRef(image));
        QCOMPARE(image.src, QStringLiteral("images/user_images/small.png"));
        QCOMPARE(image.highresImg, QStringLiteral("images/user_images/big.png"));
        QCOMPARE(image.prevImg, QStringLiteral("images/prev.png"));
        // Names are relative to the folder passed in, and the lists are compared in order.
        QCOMPARE(vqtest::filesBelow(home + QStringLiteral("images")),
                 QStringList({"user_images/big.png", "user_images/small.png"}));
    }

    // A web item takes its whole exercise folder into a fresh one.
    void exerciseFolderTravels()
    {
        // The record names only index.html. The file one level deeper shows that the folder is
        // copied with its subfolders.
        vqtest::writeFileAt(inTitle(QStringLiteral("swf/user_swf/exc0002/index.html")), "<html/>");
        vqtest::writeFileAt(inTitle(QStringLiteral("swf/user_swf/exc0002/data/cfg.xml")), "<c/>");
        FileItemCache web(QStringLiteral("web"), QStringLiteral("swf/user_swf/exc0002/index.html"), QString(),
                          QString(), false);
        QVERIFY(vq::relocateFileRef(web));
        // The number of the new folder is left open, so only the parts around it are checked and
        // cfg.xml is looked for beside wherever src now points.
        QVERIFY(web.src.startsWith(QLatin1String("swf/user_swf/exc")));
        QVERIFY(web.src.endsWith(QLatin1String("/index.html")));
        QCOMPARE(vqtest::readFileAt(home + web.src), QByteArray("<html/>"));
        QCOMPARE(vqtest::readFileAt(home + QFileInfo(web.src).path() + QStringLiteral("/data/cfg.xml")), QByteArray("<c/>"));
    }

    // One file that cannot be copied leaves the record as it was: it still
    // names the other storage, all of it.
    void oneFailureLeavesRecord_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("src");
        QTest::addColumn<QString>("highres");
        QTest::addColumn<QString>("prev");
        // The first four rows pair a good file with a bad one, so a function that updated the
        // fields one by one would leave a half-changed record.
        QTest::newRow("high-resolution picture missing")
            << "image" << "images/small.png" << "images/missing.png" << "";
        QTest::newRow("preview picture missing") << "audio" << "audio/song.mp3" << "" << "images/missing.png";
        QTest::newRow("src missing") << "audio" << "audio/missing.mp3" << "" << "images/prev.png";
        // The file does exist beside the title folder, so the row must fail because of where the
        // path leads and not because there is nothing to copy.
        QTest::newRow("src leaves the title") << "audio" << "../outside.mp3" << "" << "images/prev.png";
        QTest::newRow("exercise folder leaves the title") << "web" << "../out/index.html" << "" << "";
    }

    // The good file may already be copied when the other one fails. Such leftovers are accepted
    // here: only the record's fields and content from outside the title are checked.
    void oneFailureLeavesRecord()
    {
        QFETCH(QString, type);
        QFETCH(QString, src);
        QFETCH(QString, highres);
        QFETCH(QString, prev);
        vqtest::writeFileAt(inTitle(QStringLiteral("audio/song.mp3")), "song");
        vqtest::writeFileAt(inTitle(QStringLiteral("../outside.mp3")), "outside");
        vqtest::writeFileAt(inTitle(QStringLiteral("../out/index.html")), "outside");
        title->writePicture(QStringLiteral("images/small.png"), 8, 6);
        title->writePicture(QStringLiteral("images/prev.png"), 4, 3);
        const FileItemCache before(type, src, highres, prev, false);
        // The call works on the record in place, so before keeps the values to compare with.
        FileItemCache record = before;
        QVERIFY(!vq::relocateFileRef(record));
        QCOMPARE(record.src, before.src);
        QCOMPARE(record.highresImg, before.highresImg);
        QCOMPARE(record.prevImg, before.prevImg);
        QCOMPARE(record.home, false);
        // Nothing from outside the title came in.
        for (const QString &name : vqtest::filesBelow(home))
            QVERIFY2(!vqtest::readFileAt(home + name).startsWith("outside"), qPrintable(name));
    }
};

QTEST_MAIN(TestRelocateFileRef)
#include "tst_relocatefileref.moc"
