// The page list, stored page previews and icons, category names and letter
// coordinates of a real title file, read back with the sqlite3 tool; forced
// failures leave the file as it was.

#include "ModalAnswerer.h"
#include "PageTitleFixture.h"

#include "mainwindow/MainWindow.h"
#include "titledb/CachedPixmap.h"
#include "titledb/FilePage.h"
#include "titledb/PreviewPng.h"
#include "titledb/VarnelFile.h"

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QtTest>

#include <algorithm>

namespace {

// A picture with some structure, so that its PNG bytes vary.
QPixmap patternPicture(int width, int height, int seed)
{
    QImage image(width, height, QImage::Format_RGB32);
    // The seed shifts each channel: the pixel at (0, 0) is (1, 3, 1) for seed 1 and (2, 6, 2) for
    // seed 2. Pictures of one size but different seeds therefore differ, while equal arguments
    // give equal pixels.
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x)
            image.setPixel(x, y, qRgb((x * 7 + seed) & 0xff, (y * 13 + seed * 3) & 0xff, (x * y + seed) & 0xff));
    }
    return QPixmap::fromImage(image);
}

// PNG is lossless, and Qt takes the quality as the degree of compression: 0 packs hardest, 100
// hardly at all. Two qualities give different bytes for the same pixels, which the preview tests
// rely on.
QByteArray pngOf(const QPixmap &picture, int quality = 0)
{
    QByteArray png;
    QBuffer buffer(&png);
    // QPixmap::save writes to the device it is given, so the buffer has to be open for writing
    // first; the bytes land in png.
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "PNG", quality);
    return png;
}

} // namespace

// QtTest runs the private slots in order, and init and cleanup go around each test and each data
// row, so a test starts with a title of its own. QObject has to be the first base for moc. The
// fixture is a private base, whose title, firstPage, secondPage and dir the tests use directly.
class TestPageLists : public QObject, vqtest::PageTitleFixture
{
    Q_OBJECT

private slots:
    // Runs once, before the first init, so the main window has been asked for before a title is
    // made.
    void initTestCase()
    {
        vq::MainWindow::instance();
    }

    // A failure here makes QtTest skip the test body, so the tests can use title without checking
    // it.
    void init()
    {
        QVERIFY(makeTitle());
    }

    // Runs after a failed test as well, so a title left half changed does not reach the next test.
    void cleanup()
    {
        dropTitle();
    }

    // ---- the page list

    void readPagesConvertsColumns_data()
    {
        QTest::addColumn<QString>("assignments");
        // The expected values are one string in the order of the note beside this line, flags as 1
        // or 0. The test joins the fields it read in the same way, so the two orders must change
        // together.
        QTest::addColumn<QString>("fields");   // width|height|fitHeight|hidden|exc|name|catId|icon|createdBy

        QTest::newRow("nulls") << "width = null, height = null, fit_height = null, name = null, cat_id = null, "
                                  "icon = null, created_by = null"
                               << "0|0|0|0|0||0||";
        // A width of 12000 is over the limit and reads as -1, while a height of 0 stays 0.
        QTest::newRow("oversized width") << "width = 12000, height = 0" << "-1|0|0|0|0||0||";
        // The two sides of the limit in one row: 9999 is kept and 10000 becomes -1.
        QTest::newRow("largest side kept") << "width = 9999, height = 10000" << "9999|-1|0|0|0||0||";
        // A flag is set by the value 1 alone: hidden = 2 reads as not hidden, exc = 1 as set. The
        // doubled quote is SQL's way of writing one, so the name read back is a'b.
        QTest::newRow("flags only for 1") << "hidden = 2, exc = 1, name = 'a''b', cat_id = 3, icon = 'x'"
                                          << "0|0|0|0|1|a'b|3|x|";
    }

    void readPagesConvertsColumns()
    {
        QFETCH(QString, assignments);
        QFETCH(QString, fields);
        QVERIFY(withClosedTitle(QStringLiteral("update pages set %1 where id = %2;").arg(assignments).arg(firstPage)));
        const QList<vq::FilePageRow> rows = vq::VarnelFile::readPages();
        QCOMPARE(rows.size(), 2);
        // The row is looked up by its id, so the test does not depend on the order in which
        // readPages lists the pages.
        const auto found = std::find_if(rows.begin(), rows.end(),
                                        [this](const vq::FilePageRow &r) { return r.id == firstPage; });
        QVERIFY(found != rows.end());
        const vq::FilePageRow &row = *found;
        // Chained arg calls fill the lowest marker left, so a text value in the data must not
        // itself hold a percent sign with a digit, or a later value would land inside it.
        QCOMPARE(QStringLiteral("%1|%2|%3|%4|%5|%6|%7|%8|%9")
                     .arg(row.width).arg(row.height).arg(row.fitHeight).arg(row.hidden ? 1 : 0)
                     .arg(row.exc ? 1 : 0).arg(row.name).arg(row.catId).arg(row.icon).arg(row.createdBy),
                 fields);
        // The assignments leave ord, doc_id and created_on alone, so these must still hold what
        // the new title got.
        QCOMPARE(row.ord, 1);
        QCOMPARE(row.docId, 1);
        QVERIFY(!row.createdOn.isEmpty());
    }

    void readPagesOfAnotherTitle()
    {
        QSqlDatabase other = otherTitle();
        QVERIFY(other.isOpen());
        // The new row gives sub, master_id and created_by values of their own, so that a swapped
        // column would show in the comparisons below.
        QVERIFY(QSqlQuery(other).exec(QStringLiteral("insert into pages(id, doc_id, ord, sub, master_id, created_by) "
                                                     "values(7, 1, 2, 'a', 1, 'jana');")));
        QList<vq::FilePageRow> rows = vq::VarnelFile::readPages(&other);
        QCOMPARE(rows.size(), 2);
        // Sorted here because no order of the result is assumed; page 7 has ord 2 and comes
        // second.
        std::sort(rows.begin(), rows.end(), [](const vq::FilePageRow &a, const vq::FilePageRow &b) {
            return a.ord < b.ord;
        });
        QCOMPARE(rows.at(1).id, 7);
        QCOMPARE(rows.at(1).sub, QStringLiteral("a"));
        QCOMPARE(rows.at(1).masterId, 1);
        QCOMPARE(rows.at(1).createdBy, QStringLiteral("jana"));
        // A file that is no title reads as no pages.
        QVERIFY(QSqlQuery(other).exec(QStringLiteral("drop table pages;")));
        QVERIFY(vq::VarnelFile::readPages(&other).isEmpty());
        other.close();
    }

    // ---- page previews

    void previewRoundTripsThroughTheFile()
    {
        const QPixmap picture = patternPicture(212, 159, 1);
        // The expected bytes are built along the same way as a store: PNG at the preview quality,
        // then previewText. A change of either in the program changes both sides together.
        const QByteArray text = vq::VarnelFile::previewText(pngOf(picture, vq::previewPngQuality));
        // The packing of this picture holds quotes, which must come back as
        // they were.
        QVERIFY(text.contains('\''));
        QVERIFY(title->setPagePreview(firstPage, picture));
        // The store lies in the title's open transaction; another connection, such as the sqlite3
        // tool's, sees it after the commit.
        QVERIFY(title->commitChanges());
        // SQLite's hex() writes capital letters and QByteArray::toHex small ones, hence toUpper.
        QCOMPARE(cell(QStringLiteral("select hex(pixmap) from page_previews where page_id = %1;").arg(firstPage)),
                 QString::fromLatin1(text.toHex().toUpper()));
        // Closed and opened again, so that the picture compared below comes from the file and not
        // from anything the first title object kept.
        closeTitle();
        openTitle();
        // QImage's comparison needs equal formats, and the format a pixmap converts to depends on
        // the platform, so both sides are brought to RGB32.
        const QImage back = vq::VarnelFile::getPagePreview(firstPage).toImage().convertToFormat(QImage::Format_RGB32);
        QCOMPARE(back, picture.toImage().convertToFormat(QImage::Format_RGB32));
        QVERIFY(vq::VarnelFile::getPagePreview(secondPage).isNull());
    }

    // The unsaved state and the page's preview state across stores.
    void previewStatesAcrossStores()
    {
        QVERIFY(title->setPagePreview(firstPage, patternPicture(50, 40, 2)));
        QVERIFY(title->commitChanges());
        // Set by hand to a value that a successful store replaces with -1, so the checks below can
        // tell whether a store touched it.
        title->pagesCache().value(firstPage)->previewState = 1;
        QCOMPARE(title->isModified(), 0);

        // The same picture again on a title with nothing unsaved: nothing is
        // written (a blocked insert goes unnoticed), the state stays 0.
        QVERIFY(blockWrites(QStringLiteral("page_previews")));
        // Returns true with inserts blocked, which proves that the equal picture was recognised
        // before any write was tried.
        QVERIFY(title->setPagePreview(firstPage, patternPicture(50, 40, 2)));
        QCOMPARE(title->unsavedState, 0);
        // Another picture: the blocked insert fails and the old preview stays.
        QVERIFY(!title->setPagePreview(firstPage, patternPicture(50, 40, 3)));
        QCOMPARE(title->unsavedState, 0);
        QCOMPARE(title->pagesCache().value(firstPage)->previewState, 1);
        QVERIFY(allowWrites());
        // The picture of seed 2 must survive the failed store of seed 3, so whatever the store
        // removed before its insert has to come back.
        QCOMPARE(vq::VarnelFile::getPagePreview(firstPage).toImage().convertToFormat(QImage::Format_RGB32),
                 patternPicture(50, 40, 2).toImage().convertToFormat(QImage::Format_RGB32));

        // Stored: only previews are unsaved, the page's preview is current.
        QVERIFY(title->setPagePreview(firstPage, patternPicture(50, 40, 3)));
        QCOMPARE(title->unsavedState, -1);
        QCOMPARE(title->isModified(), -1);
        QCOMPARE(title->pagesCache().value(firstPage)->previewState, -1);
        // From now on every store writes, even an unchanged picture.
        QVERIFY(blockWrites(QStringLiteral("page_previews")));
        // With the state at -1 the store no longer looks for an equal picture first: the same
        // picture now runs into the blocked insert and returns false.
        QVERIFY(!title->setPagePreview(firstPage, patternPicture(50, 40, 3)));
        QVERIFY(allowWrites());
        // A real change still raises the state to 1.
        QVERIFY(title->setPageName(firstPage, QStringLiteral("jméno")));
        QCOMPARE(title->isModified(), 1);
    }

    // A preview stored by an older version at another PNG quality: the same
    // pixels are no change and nothing is written; other pixels are.
    void previewOfAnotherQualityCountsByPixels_data()
    {
        QTest::addColumn<int>("storedSeed");
        QTest::addColumn<int>("storedQuality");
        QTest::addColumn<int>("unsavedAfter");

        // Seed 7 is the picture the test stores. Equal seeds must leave the state at 0 whatever
        // the stored quality; seed 8 gives other pixels and the state -1.
        QTest::newRow("same pixels, quality 0") << 7 << 0 << 0;
        QTest::newRow("same pixels, quality 100") << 7 << 100 << 0;
        QTest::newRow("other pixels") << 8 << 0 << -1;
    }

    void previewOfAnotherQualityCountsByPixels()
    {
        QFETCH(int, storedSeed);
        QFETCH(int, storedQuality);
        QFETCH(int, unsavedAfter);
        const QPixmap picture = patternPicture(40, 30, 7);
        const QByteArray stored = pngOf(patternPicture(40, 30, storedSeed), storedQuality);
        // Guards the test itself: if the stored bytes equalled the new ones, a plain comparison of
        // bytes would pass and the pixels would never matter.
        QVERIFY(stored != pngOf(picture, vq::previewPngQuality));
        QVERIFY(withClosedTitle(QStringLiteral("insert into page_previews(page_id, pixmap) values(%1, x'%2');")
                                    .arg(firstPage)
                                    .arg(QString::fromLatin1(vq::VarnelFile::previewText(stored).toHex()))));
        QCOMPARE(title->unsavedState, 0);
        QVERIFY(title->setPagePreview(firstPage, picture));
        QCOMPARE(title->unsavedState, unsavedAfter);
        QCOMPARE(vq::VarnelFile::getPagePreview(firstPage).toImage().convertToFormat(QImage::Format_RGB32),
                 picture.toImage().convertToFormat(QImage::Format_RGB32));
    }

    void storingAPreviewLeavesOneRow()
    {
        // Two rows for one page, which a plain update or a further insert would leave as two or
        // three. Both are texts that are no picture, so they cannot count as equal to the new one.
        QVERIFY(withClosedTitle(QStringLiteral(
            "insert into page_previews(page_id, pixmap) values(%1, 'a'), (%1, 'b');").arg(firstPage)));
        QVERIFY(title->setPagePreview(firstPage, patternPicture(20, 10, 4)));
        QVERIFY(title->commitChanges());
        QCOMPARE(cell(QStringLiteral("select count(*) from page_previews where page_id = %1;").arg(firstPage)),
                 QStringLiteral("1"));
    }

    void previewOnAnotherTitle()
    {
        QSqlDatabase other = otherTitle();
        QVERIFY(other.isOpen());
        // Page 1 here is the page of the other title. The store must change neither the unsaved
        // state of the open title nor wait for its commit: the count below is read from the other
        // file with no commitChanges call.
        QVERIFY(title->setPagePreview(1, patternPicture(30, 20, 5), &other));
        QCOMPARE(title->isModified(), 0);
        QCOMPARE(vq::VarnelFile::getPagePreview(1, &other).size(), QSize(30, 20));
        other.close();
        QCOMPARE(cell(QStringLiteral("select count(*) from page_previews;"), otherFile()),
                 QStringLiteral("1"));
    }

    void undecodablePreviewReadsNull()
    {
        QVERIFY(withClosedTitle(QStringLiteral(
            "insert into page_previews(page_id, pixmap) values(%1, 'no picture');").arg(firstPage)));
        // Text that does not decode as a picture gives a null pixmap, the same answer as a page
        // without a preview.
        QVERIFY(vq::VarnelFile::getPagePreview(firstPage).isNull());
    }

    // ---- page icons

    void pageIconIsStoredAsBase64()
    {
        const QPixmap icon = patternPicture(16, 16, 6);
        QVERIFY(title->setPageIcon(firstPage, icon));
        // An icon is a real change of the page and raises the state to 1, unlike a preview, which
        // gives -1.
        QCOMPARE(title->isModified(), 1);
        QCOMPARE(title->pageIcon(firstPage).size(), QSize(16, 16));
        QVERIFY(title->commitChanges());
        const QString stored = cell(QStringLiteral("select icon from pages where id = %1;").arg(firstPage));
        // The column holds the base64 text of a PNG saved at quality 0, the default of pngOf.
        QCOMPARE(stored, QString::fromLatin1(pngOf(icon).toBase64()));

        // A null pixmap removes the icon. SQL's quote() is used below because it tells NULL from
        // an empty string, and NULL is what must be stored.
        QVERIFY(title->setPageIcon(firstPage, QPixmap()));
        QVERIFY(title->pageIcon(firstPage).isNull());
        QVERIFY(title->commitChanges());
        QCOMPARE(cell(QStringLiteral("select quote(icon) from pages where id = %1;").arg(firstPage)),
                 QStringLiteral("NULL"));

        // Another user's page is refused with nothing written.
        const QString before = dump();
        {
            // The refusal shows a message box, which would wait for a user; the answerer presses
            // Ok. The inner scope ends its work before the title is checked, and exactly one box
            // is expected.
            vqtest::ModalAnswerer answerer;
            answerer.push(QMessageBox::Ok);
            QVERIFY(!title->setPageIcon(secondPage, icon));
            QCOMPARE(answerer.shown().size(), 1);
        }
        QCOMPARE(title->isModified(), 0);
        QCOMPARE(dump(), before);
    }

    // ---- the picture cache

    void cachedPixmapKeepsWhatItLoaded()
    {
        const QString missing = dir->filePath(QStringLiteral("overlay-missing.png"));
        QVERIFY(vq::cachedPixmap(missing).isNull());
        // The file appears after the first, failed lookup, yet the lookup below stays null: a
        // failure is remembered for that path just as a loaded picture is, even once the file is
        // removed.
        QVERIFY(!vqtest::writePictureAt(missing, 8, 8).isEmpty());
        QVERIFY(vq::cachedPixmap(missing).isNull());

        const QString present = vqtest::writePictureAt(dir->filePath(QStringLiteral("overlay.png")), 9, 7);
        QCOMPARE(vq::cachedPixmap(present).size(), QSize(9, 7));
        QVERIFY(QFile::remove(present));
        QCOMPARE(vq::cachedPixmap(present).size(), QSize(9, 7));
    }

    // ---- categories

    void categoryNames_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QList<int>>("empty");      // positions left empty

        QTest::newRow("a new title") << QString() << QList<int>();
        // A position whose id has no row stays empty and the later names do not move up: without
        // id 4, position 5 still holds the name of category 5.
        QTest::newRow("category 4 deleted") << "delete from categories where id = 4;" << QList<int>{4};
        QTest::newRow("only ids 1 to 6 count")
            << "delete from categories where id in (1, 6); insert into categories(id, name) values(7, 'sedm');"
            << QList<int>{1, 6};
    }

    void categoryNames()
    {
        QFETCH(QString, sql);
        QFETCH(QList<int>, empty);
        // The list has seven places: 0 for the text shown without a category, 1 to 6 for the
        // categories by id.
        const QStringList defaults = vq::VarnelFile::getCategoryNames();
        QCOMPARE(defaults.size(), 7);
        QCOMPARE(defaults.at(0), QStringLiteral("Bez kategorie"));
        // The rename goes with each change of the table, so a name with a quote in it is read back
        // too; the row without SQL keeps the names of a new title.
        if (!sql.isEmpty())
            QVERIFY(withClosedTitle(sql + QStringLiteral(" update categories set name = 'Ko''ně' where id = 2;")));
        const QStringList names = vq::VarnelFile::getCategoryNames();
        QCOMPARE(names.size(), 7);
        for (int n = 1; n <= 6; ++n) {
            const QString expected = empty.contains(n) ? QString()
                                     : cell(QStringLiteral("select name from categories where id = %1;").arg(n));
            QCOMPARE(names.at(n), expected);
            QCOMPARE(vq::VarnelFile::getCategoryName(n), expected);
            if (!empty.contains(n))
                QVERIFY(!names.at(n).isEmpty());
        }
        if (!sql.isEmpty())
            QCOMPARE(names.at(2), QStringLiteral("Ko'ně"));
        // Place 0 exists in the list alone; asked for by number, category 0 has no name.
        QCOMPARE(vq::VarnelFile::getCategoryName(0), QString());
        QVERIFY(!names.contains(QStringLiteral("sedm")));
    }

    // ---- letter coordinates

    void letterCoordsReplaceTheRows()
    {
        // Two rows for the same page, so the test shows that a store replaces all the rows of the
        // page and not just one.
        QVERIFY(withClosedTitle(QStringLiteral(
            "insert into letter_coords(pg_id, letters, coords) values(%1, 'x', '1,1'), (%1, 'y', '2,2');")
                                    .arg(firstPage)));
        const QString letters = QStringLiteral("Ž'a b");
        const QString coords = QStringLiteral("1,2;3,4;5,6;7,8;");
        QCOMPARE(title->isModified(), 0);
        const int id = title->setLetterCoords(letters, coords, firstPage);
        QVERIFY(id > 0);
        QCOMPARE(title->isModified(), 1);
        const vq::FilePage *page = title->cachedPage(firstPage);
        QCOMPARE(page->letters, letters);
        QCOMPARE(page->letterCoords, coords);
        // The letters in ASCII and lower case, blanks made safe as well.
        QCOMPARE(page->searchLetters, QStringLiteral("z'a_b"));
        QCOMPARE(vq::VarnelFile::getLetterCoords(firstPage), QStringList({letters, coords}));
        QVERIFY(title->commitChanges());
        // One row is left, with the id that the call returned; the old letters x and y are gone.
        QCOMPARE(cell(QStringLiteral("select id || '|' || letters || '|' || coords from letter_coords "
                                     "where pg_id = %1;").arg(firstPage)),
                 QStringLiteral("%1|%2|%3").arg(id).arg(letters, coords));
    }

    void letterCoordsEdgeCases_data()
    {
        QTest::addColumn<int>("page");              // 0 the first page, else that id
        QTest::addColumn<bool>("onOther");
        QTest::addColumn<int>("result");            // 1: a new id, -1
        QTest::addColumn<int>("modified");

        QTest::newRow("cached page") << 0 << false << 1 << 1;
        QTest::newRow("page not cached") << 987654 << false << -1 << 0;
        QTest::newRow("another title") << 1 << true << 1 << 0;
    }

    void letterCoordsEdgeCases()
    {
        QFETCH(int, page);
        QFETCH(bool, onOther);
        QFETCH(int, result);
        QFETCH(int, modified);
        // The data function runs before init has made a title, so it cannot know firstPage; 0 in
        // the table marks it and is replaced here.
        const int pageId = page == 0 ? firstPage : page;
        QSqlDatabase other;
        if (onOther) {
            other = otherTitle();
            QVERIFY(other.isOpen());
            // The largest id is 40, so the new row gets 41. Row 39 belongs to page 1 and is
            // replaced, row 40 to page 2 and stays, which gives the final "40:2 41:1".
            QVERIFY(QSqlQuery(other).exec(QStringLiteral(
                "insert into letter_coords(id, pg_id, letters, coords) values(39, 1, 'q', '0,0'), "
                "(40, 2, 'r', '0,0');")));
        }
        const QString cachedLetters = title->cachedPage(firstPage)->letters;
        const QString before = dump();
        const int id = title->setLetterCoords(QStringLiteral("ab"), QStringLiteral("1,1;2,2"), pageId,
                                              onOther ? &other : nullptr);
        if (result == 1)
            QVERIFY(id > 0);
        else
            QCOMPARE(id, -1);
        QCOMPARE(title->isModified(), modified);
        if (onOther) {
            QCOMPARE(id, 41);
            // The other title's page 1 must not be mistaken for a page of the open title: the
            // cached letters stay.
            QCOMPARE(title->cachedPage(firstPage)->letters, cachedLetters);
            QCOMPARE(vq::VarnelFile::getLetterCoords(1, &other),
                     QStringList({QStringLiteral("ab"), QStringLiteral("1,1;2,2")}));
            other.close();
            QCOMPARE(cell(QStringLiteral("select group_concat(id || ':' || pg_id, ' ') from letter_coords;"),
                          otherFile()),
                     QStringLiteral("40:2 41:1"));
        }
        // Covers both the refused page and the store into another title: the open title's own file
        // must not differ at all.
        if (modified == 0)
            QCOMPARE(dump(), before);
    }

    void letterCoordsWithoutRowReadAsNone()
    {
        QVERIFY(vq::VarnelFile::getLetterCoords(firstPage).isEmpty());
        QVERIFY(withClosedTitle(QStringLiteral(
            "insert into letter_coords(pg_id, letters, coords) values(%1, null, null);").arg(secondPage)));
        // A row with NULL columns still counts as a row and gives two empty strings, whereas no
        // row gives an empty list.
        QCOMPARE(vq::VarnelFile::getLetterCoords(secondPage), QStringList({QString(), QString()}));
    }

    // A failing insert takes nothing with it: the old row, the cache and the
    // unsaved state stay, and the file dumps as before.
    void letterCoordsFailureChangesNothing()
    {
        QVERIFY(title->setLetterCoords(QStringLiteral("old"), QStringLiteral("1,1;2,2;3,3"), firstPage) > 0);
        const QString before = dump();
        // After the dump the title reports nothing unsaved, so a state of 1 further down could
        // only come from the failing store.
        QCOMPARE(title->isModified(), 0);
        QVERIFY(blockWrites(QStringLiteral("letter_coords")));
        QCOMPARE(title->setLetterCoords(QStringLiteral("new"), QStringLiteral("9,9;8,8;7,7"), firstPage), -1);
        QVERIFY(allowWrites());
        QCOMPARE(title->isModified(), 0);
        QCOMPARE(title->cachedPage(firstPage)->letters, QStringLiteral("old"));
        QCOMPARE(vq::VarnelFile::getLetterCoords(firstPage),
                 QStringList({QStringLiteral("old"), QStringLiteral("1,1;2,2;3,3")}));
        QCOMPARE(dump(), before);
    }
};

// QTEST_MAIN writes the main function with an application object, which pixmaps and widgets need.
// The moc output is included below because the Q_OBJECT class is declared in this source file.
QTEST_MAIN(TestPageLists)
#include "tst_pagelists.moc"
