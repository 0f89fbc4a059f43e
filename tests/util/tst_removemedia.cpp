// Removing the files of a title that no item uses, and the media that a
// title's author can download again, on title folders the tests lay out.
// Nothing outside the title folder may change, whatever the rows name.

#include "ModalAnswerer.h"
#include "NewTitle.h"
#include "OpenTitleFixture.h"
#include "TempTitleDir.h"
#include "WaitUntil.h"
#include "../titledb/SqliteCli.h"

#include "app/Prompts.h"
#include "titles/ProgressDialogRemoveDownloadable.h"
#include "mainwindow/ProgressDialogRemoveUnused.h"
#include "util/TitleFiles.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSqlDatabase>
#include <QTemporaryDir>
#include <QScopeGuard>
#include <QtTest>

#include <unistd.h>

namespace {

// Items columns that every row needs, then the ones the tests vary.
const char itemInsert[] =
    "insert into items(pg_id, left, top, width, height, layer, type, src, prev_img, home, created_by) "
    "values(1, 0, 0, 10, 10, 0, ?, ?, ?, ?, ?);";

// The target is stored in the link as given, so it should be absolute: a relative one would be
// looked up from the link's own folder.
bool makeLink(const QString &target, const QString &link)
{
    return QFile::link(target, link);
}

// Picks the files that lie in one of the areas and so leaves out the title's database at the top.
// The slash is added before comparing, so the area images takes images/a.png but not
// images2/a.png. The order of filesBelow is kept, and callers compare it as it is.
QStringList below(const QString &folder, const QStringList &areas)
{
    QStringList out;
    for (const QString &path : vqtest::filesBelow(folder)) {
        for (const QString &area : areas) {
            if (path.startsWith(area + QLatin1Char('/')) || path == area)
                out << path;
        }
    }
    return out;
}

// Sets or clears the immutable flag, which stops even the superuser.
bool setImmutable(const QString &path, bool on)
{
    QProcess chattr;
    chattr.start(QStringLiteral("chattr"), {on ? QStringLiteral("+i") : QStringLiteral("-i"), path});
    // False also when chattr is missing, runs too long or is refused the change. The exit code has
    // a meaning only after a normal exit, hence the order of the checks.
    return chattr.waitForFinished(vqtest::waitMs) && chattr.exitStatus() == QProcess::NormalExit
           && chattr.exitCode() == 0;
}

} // namespace

// The removeUnused tests work on a title opened through the fixture and reach its folder as dir.
// The removeDownloadable tests build their own folder and hand the dialog a database connection of
// their own. QObject has to stay the first base class, as moc requires.
class TestRemoveMedia : public QObject, vqtest::OpenTitleFixture
{
    Q_OBJECT

private slots:
    void pageImageNumber_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("number");
        QTest::newRow("plain") << "images/book_page_12.png" << 12;
        // The number is read from behind _page_, and neither _without_text nor the numbering after
        // the hyphen changes it: this name gives 3, not 1.
        QTest::newRow("without text, numbered") << "book_page_3_without_text-0001.png" << 3;
        QTest::newRow("numbered") << "x_page_7-12345.png" << 7;
        // Four and five digits after the hyphen are accepted in the rows above. Three spoil the
        // whole match, so the result is -1 and not 7.
        QTest::newRow("short numbering") << "x_page_7-123.png" << -1;
        QTest::newRow("other suffix") << "x_page_7.jpg" << -1;
        QTest::newRow("case counts") << "x_PAGE_7.png" << -1;
        QTest::newRow("no number") << "x_page_.png" << -1;
        // The number does not fit an int, whose largest value is 2147483647, and must give -1 like
        // a name that does not match, not a wrapped value.
        QTest::newRow("too large") << "x_page_99999999999.png" << -1;
    }

    void pageImageNumber()
    {
        QFETCH(QString, name);
        QFETCH(int, number);
        QCOMPARE(vq::pageImageNumber(name), number);
    }

    void removeUnused()
    {
        QVERIFY(openNewTitle(QStringLiteral("unused"), 800, 600));
        QTemporaryDir outside;
        const QString out = outside.path();
        QVERIFY(!vqtest::writeFileAt(out + QStringLiteral("/secret.flv"), "video").isEmpty());
        QVERIFY(!vqtest::writeFileAt(out + QStringLiteral("/pic.png"), "pic").isEmpty());
        // Holds names only, so the comparison at the end shows that no outside file vanished or
        // appeared, but not that its content is the same.
        const QStringList outsideBefore = vqtest::filesBelow(out);

        dir->writeFile(QStringLiteral("images/unused.png"), "x");
        // The row below says images/photo.png, and this file must stay: case does not count. The
        // file of the same name under audio must go, because the folder does count.
        dir->writeFile(QStringLiteral("images/Photo.PNG"), "x");
        dir->writeFile(QStringLiteral("audio/photo.png"), "x");
        // Its row has home set to 1 and so means the home copy. The file in the title folder is
        // therefore unused and goes.
        dir->writeFile(QStringLiteral("images/homeonly.png"), "x");
        dir->writeFile(QStringLiteral("swf/orphan/index.html"), "<html/>");
        dir->writeFile(QStringLiteral("swf/orphan/img/a.png"), "x");
        // The page embeds movie.flv, which stays. The other video goes although its extension is
        // in capitals, while notes.txt, which the page does not name either, stays because it is
        // no video.
        dir->writeFile(QStringLiteral("swf/play/swfplay.html"), "<embed src=\"./movie.flv\">");
        dir->writeFile(QStringLiteral("swf/play/movie.flv"), "keep");
        dir->writeFile(QStringLiteral("swf/play/old.FLV"), "gone");
        dir->writeFile(QStringLiteral("swf/play/notes.txt"), "keep");
        // The web_files row added below lists only a.js for this page. The page itself stays as
        // the item's src, and stale.js goes.
        dir->writeFile(QStringLiteral("swf/listed/index.html"), "<html/>");
        dir->writeFile(QStringLiteral("swf/listed/a.js"), "keep");
        dir->writeFile(QStringLiteral("swf/listed/stale.js"), "gone");
        // No row points into user_swf, so both files go, but the emptied folder is expected to
        // remain.
        dir->writeFile(QStringLiteral("swf/user_swf/loose.txt"), "gone");
        dir->writeFile(QStringLiteral("swf/user_swf/exc0001/tmpl2.html"), "gone");
        // Following one of these links would lead to the files outside, so removal has to treat a
        // link as a link and must not go into the folder behind it.
        QVERIFY(makeLink(out, dir->filePath(QStringLiteral("swf/outside"))));
        QVERIFY(makeLink(out + QStringLiteral("/pic.png"), dir->filePath(QStringLiteral("images/outlink.png"))));
        QVERIFY(makeLink(out, dir->filePath(QStringLiteral("images/outdir"))));

        // Values are in the order type, src, prev_img, home, created_by. The listed page has to
        // come last, because lastItemId() ties the web_files row to the item inserted last.
        const QVariantList rows[] = {
            {"image", "images/photo.png", "", 0, ""},
            {"image", "images/homeonly.png", "", 1, ""},
            {"web", "swf/play/swfplay.html", "", 0, ""},
            {"web", "swf/listed/index.html", "", 0, ""},
        };
        for (const QVariantList &row : rows)
            QVERIFY(vqtest::execSql(QString::fromLatin1(itemInsert), row) > 0);
        // A plain create fails if the table exists, so the test counts on a new title having no
        // web_files yet.
        QVERIFY(vqtest::execSql(QStringLiteral("CREATE TABLE web_files (    id INTEGER PRIMARY KEY,    "
                                               "files TEXT,    tmpl  TEXT,    xml   TEXT)")) >= 0);
        QVERIFY(vqtest::execSql(QStringLiteral("insert into web_files values(?, 'a.js', '', '')"),
                                {vqtest::lastItemId()}) >= 0);

        // No question or message is expected from the run. One that did appear would be recorded
        // here and fail the next check.
        vqtest::ModalAnswerer answers;
        vq::runRemoveUnusedDialog();
        QVERIFY(answers.shown().isEmpty());
        QCOMPARE(below(dir->path(), {"images", "audio", "video", "ext", "swf"}),
                 (QStringList{"images/Photo.PNG", "swf/listed/a.js", "swf/listed/index.html",
                              "swf/play/movie.flv", "swf/play/notes.txt", "swf/play/swfplay.html"}));
        // Emptied folders stay; the link to the outside folder under swf went
        // as a link, the one among the pictures is no file and stays.
        QVERIFY(QFileInfo(dir->filePath(QStringLiteral("images/outdir"))).isSymLink());
        QVERIFY(QFileInfo(dir->filePath(QStringLiteral("swf/user_swf"))).isDir());
        QVERIFY(!QFileInfo(dir->filePath(QStringLiteral("swf/outside"))).isSymLink());
        QCOMPARE(vqtest::filesBelow(out), outsideBefore);
        closeTitle();
    }

    void removeUnusedKeepsFolderOfUnreadablePage()
    {
        QVERIFY(openNewTitle(QStringLiteral("unused"), 800, 600));
        // The spaces alone are one byte more than 10 MiB, and the embed tag comes after them. The
        // videos this page uses then count as unknown, so b.flv must stay, although the page names
        // only a.flv.
        dir->writeFile(QStringLiteral("swf/play/swfplay.html"), QByteArray(10485761, ' ') + "<embed src=\"a.flv\">");
        dir->writeFile(QStringLiteral("swf/play/b.flv"), "keep");
        QVERIFY(vqtest::execSql(QString::fromLatin1(itemInsert),
                                {"web", "swf/play/swfplay.html", "", 0, ""}) > 0);
        vqtest::ModalAnswerer answers;
        vq::runRemoveUnusedDialog();
        QVERIFY(QFileInfo::exists(dir->filePath(QStringLiteral("swf/play/b.flv"))));
        closeTitle();
    }

    void removeDownloadable_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<bool>("lockAudio");   // audio/ cannot be changed
        QTest::addColumn<QStringList>("left");
        QTest::addColumn<QString>("message");
        // Left in every mode: user.mp3 was added by someone other than the title's author,
        // home.png belongs to the home copy, and the web pages themselves are not removed.
        const QStringList kept{"audio/user.mp3", "images/home.png", "swf/e/swfplay.html",
                               "swf/evil/swfplay.html", "swf/v/JarisFLVPlayer.html"};
        // The Flash video stays but in mode 2; a link to a video goes as a link.
        QStringList mode0 = kept;
        mode0 << "swf/v/film.flv";
        QStringList mode1 = mode0;
        // Mode 1 differs from mode 0 only in sparing page images, here the one for page 3.
        mode1 << "images/book_page_3_without_text-0001.png";
        QStringList mode2 = kept;
        // Mode 2 removes only the videos, film.mp4 and film.flv, and the link to a video. Sound,
        // pictures and the swf animation stay.
        mode2 << "audio/song.mp3" << "images/book_page_3_without_text-0001.png" << "images/pic.png"
              << "images/txt.png" << "swf/e/anim.swf";
        QStringList locked = mode1;
        locked << "audio/song.mp3";
        // The lists are put together by appending, while the result is compared in order. The
        // lambda sorts its own copy, so mode1 can still serve as the base for locked.
        auto sorted = [](QStringList list) {
            list.sort();
            return list;
        };
        QTest::newRow("everything") << 0 << false << sorted(mode0) << QString();
        QTest::newRow("base stays") << 1 << false << sorted(mode1) << QString();
        QTest::newRow("videos only") << 2 << false << sorted(mode2) << QString();
        // The message speaks of a single file. Only song.mp3 is tried in the locked folder, since
        // user.mp3 is not the author's and is never up for deletion.
        QTest::newRow("read-only folder") << 1 << true << sorted(locked)
                                          << QStringLiteral("Jeden soubor se nepodařilo smazat.");
    }

    void removeDownloadable()
    {
        QFETCH(int, mode);
        QFETCH(bool, lockAudio);
        QFETCH(QStringList, left);
        QFETCH(QString, message);
        QTemporaryDir box;
        const QString outer = box.path() + QStringLiteral("/outer");
        // The title lies one level down so that paths which climb out of it still end inside the
        // temporary folder: ../x.flv from the title is outer/x.flv.
        const QString folder = outer + QStringLiteral("/title");
        const QString path = folder + QStringLiteral("/t.vq");
        QVERIFY(QDir().mkpath(folder));
        // The author given here has to equal created_by in the rows below, or their files would
        // not be collected.
        QVERIFY(vqtest::makeTitleFile(path, QStringLiteral("t"), 800, 600, QStringLiteral("autor")));
        QVERIFY(!vqtest::writeFileAt(outer + QStringLiteral("/x.flv"), "outside").isEmpty());
        QVERIFY(!vqtest::writeFileAt(outer + QStringLiteral("/abs.png"), "outside").isEmpty());
        QVERIFY(!vqtest::writeFileAt(outer + QStringLiteral("/real.mp4"), "outside").isEmpty());
        // Lists plain files only, so the title folder, which does change, is not part of the
        // comparison.
        const QStringList outsideBefore = QDir(outer).entryList(QDir::Files);

        const QStringList files{"images/pic.png", "images/book_page_3_without_text-0001.png", "video/film.mp4",
                                "audio/song.mp3", "images/txt.png", "swf/v/film.flv", "swf/e/anim.swf",
                                "audio/user.mp3", "images/home.png"};
        for (const QString &file : files)
            QVERIFY(!vqtest::writeFileAt(folder + QLatin1Char('/') + file, "media").isEmpty());
        QVERIFY(!vqtest::writeFileAt(folder + QStringLiteral("/swf/v/JarisFLVPlayer.html"),
                                     "<param name=\"flashvars\" value=\"source=film.flv&type=video\"/>").isEmpty());
        QVERIFY(!vqtest::writeFileAt(folder + QStringLiteral("/swf/e/swfplay.html"),
                                     "<embed src=\"anim.swf\">").isEmpty());
        // From swf/evil the three steps up lead through swf and title to outer, so the page names
        // the existing outer/x.flv. That file must survive even though a page of the title embeds
        // it.
        QVERIFY(!vqtest::writeFileAt(folder + QStringLiteral("/swf/evil/swfplay.html"),
                                     "<embed src=\"../../../x.flv\">").isEmpty());
        QVERIFY(makeLink(outer + QStringLiteral("/real.mp4"), folder + QStringLiteral("/video/link.mp4")));

        // film.mp4 is named twice, once with a backslash, and must count as one file: a failed
        // second deletion would bring up a message that the row does not expect. The text item
        // offers a file only through its prev_img. The last rows name files outside by absolute
        // path, by ../ and through the link. The creation time is set because a title without one
        // has nothing collected.
        const QString rows = QStringLiteral(
            "insert into items(pg_id, left, top, width, height, layer, type, src, prev_img, home, created_by) values"
            " (1,0,0,1,1,0,'image','images/pic.png','',0,'autor'),"
            " (1,0,0,1,1,0,'image','images/book_page_3_without_text-0001.png','',0,'autor'),"
            " (1,0,0,1,1,0,'video','video\\film.mp4','',0,'autor'),"
            " (1,0,0,1,1,0,'video','video/film.mp4','',0,'autor'),"
            " (1,0,0,1,1,0,'audio','audio/song.mp3','',0,'autor'),"
            " (1,0,0,1,1,0,'text','<p/>','images/txt.png',0,'autor'),"
            " (1,0,0,1,1,0,'web','swf/v/JarisFLVPlayer.html','',0,'autor'),"
            " (1,0,0,1,1,0,'web','swf/e/swfplay.html','',0,'autor'),"
            " (1,0,0,1,1,0,'web','swf/evil/swfplay.html','',0,'autor'),"
            " (1,0,0,1,1,0,'audio','audio/user.mp3','',0,'zak'),"
            " (1,0,0,1,1,0,'image','images/home.png','',1,'autor'),"
            " (1,0,0,1,1,0,'image','%1','',0,'autor'),"
            " (1,0,0,1,1,0,'image','../x.flv','',0,'autor'),"
            " (1,0,0,1,1,0,'video2','video/link.mp4','',0,'autor');"
            " update documents set created_on = '2020-09-01 08:00:00';")
                                 .arg(outer + QStringLiteral("/abs.png"));
        const vqtest::CliResult filled = vqtest::sqliteCli(path, rows);
        QVERIFY2(filled.ok, qPrintable(filled.err));

        const QString audio = folder + QStringLiteral("/audio");
        // The folder is opened again whatever happens below.
        const auto unlock = qScopeGuard([&] {
            // The flag goes first, since permissions cannot be changed while it is set. The guard
            // is declared after box and so runs before it, which leaves box a folder it can
            // delete, also when a check fails or the test is skipped.
            if (lockAudio && ::geteuid() == 0)
                setImmutable(audio, false);
            QFile::setPermissions(audio, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        });
        if (lockAudio) {
            // Deleting a file needs write permission on its folder, not on the file, so taking it
            // from audio is enough for an ordinary user. The superuser is not bound by it, hence
            // the immutable flag below.
            QVERIFY(QFile::setPermissions(audio, QFile::ReadOwner | QFile::ExeOwner));
            if (::geteuid() == 0 && !setImmutable(audio, true))
                QSKIP("the superuser deletes in read-only folders and chattr is not allowed here");
        }
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("removable"));
        db.setDatabaseName(path);
        QVERIFY(db.open());
        {
            // The dialog holds a pointer to db, so this block ends its life before the connection
            // is closed.
            vqtest::ModalAnswerer answers;
            vq::ProgressDialogRemoveDownloadable dialog(nullptr, &db, folder + QLatin1Char('/'), mode);
            vq::prompts::runProgressDialog(&dialog);
            QVERIFY(dialog.finished);
            if (message.isEmpty()) {
                QVERIFY(answers.shown().isEmpty());
            } else {
                // One box sums up the failures, and the run still counts as finished.
                QCOMPARE(answers.shown().size(), 1);
                QCOMPARE(answers.last().kind, QStringLiteral("critical"));
                QCOMPARE(answers.last().title, QStringLiteral("Nelze smazat"));
                QCOMPARE(answers.last().text, message);
            }
        }
        db.close();
        // The handle has to let go of the connection first. Otherwise removeDatabase() would warn
        // that it is still in use.
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase(QStringLiteral("removable"));
        QCOMPARE(below(folder, {"images", "audio", "video", "swf"}), left);
        QCOMPARE(QDir(outer).entryList(QDir::Files), outsideBefore);
        // The same names are not enough: the content is read as well, so an emptied or overwritten
        // file is noticed.
        for (const QString &name : outsideBefore)
            QCOMPARE(vqtest::readFileAt(outer + QLatin1Char('/') + name), QByteArray("outside"));
    }

    // A title without author or creation time: nothing collected, no message.
    void removeDownloadableWithoutAuthor()
    {
        QTemporaryDir box;
        const QString path = box.path() + QStringLiteral("/t.vq");
        // No author is passed, so the title's is missing while the item's created_by is empty.
        // These two must not count as a match, or a.png would be deleted.
        QVERIFY(vqtest::makeTitleFile(path, QStringLiteral("t"), 800, 600));
        QVERIFY(!vqtest::writeFileAt(box.path() + QStringLiteral("/images/a.png"), "x").isEmpty());
        QVERIFY(vqtest::sqliteCli(path, QStringLiteral("insert into items(pg_id, left, top, width, height, layer, "
                                                       "type, src, home, created_by) values"
                                                       "(1,0,0,1,1,0,'image','images/a.png',0,'')")).ok);
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("anonymous"));
        db.setDatabaseName(path);
        QVERIFY(db.open());
        {
            vqtest::ModalAnswerer answers;
            // Mode 0 removes the most, so a picture that survives it was never collected.
            vq::ProgressDialogRemoveDownloadable dialog(nullptr, &db, box.path() + QLatin1Char('/'), 0);
            vq::prompts::runProgressDialog(&dialog);
            // With nothing to delete the dialog must still come to its end and not wait for a
            // first file.
            QVERIFY(dialog.finished);
            QVERIFY(answers.shown().isEmpty());
        }
        db.close();
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase(QStringLiteral("anonymous"));
        QVERIFY(QFileInfo::exists(box.path() + QStringLiteral("/images/a.png")));
    }
};

QTEST_MAIN(TestRemoveMedia)
#include "tst_removemedia.moc"
