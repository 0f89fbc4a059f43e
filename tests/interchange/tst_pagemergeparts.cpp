// What a synchronisation merges beside the items of a page: the image-map
// regions of merged items, one user's free-hand drawings painted into one
// picture, and the question bank. Two copies of one title changed by two
// users, merged in the synchronisation mode and read back with sqlite3 and
// the pixels of the written pictures.

#include "PageMergeFixture.h"

#include <QBuffer>
#include <QImage>
#include <QProcess>
#include <QProcessEnvironment>

namespace {

const char afterPeriods[] = "2026-07-01 00:00:00";     // after both periods end
// Set only for the child run that freehandPathOutsideIsNeverOpened() starts. It carries the
// victim's file name to freehandPathOutsideIsSkipped(), so that both processes agree on the name
// searched for in the log.
const char victimVariable[] = "VQ_PAGEMERGE_VICTIM";

// A new QImage holds uninitialised pixels, so the fill is needed: 0 is alpha 0 with no colour.
// Without it stray values could count as strokes in the union.
QImage transparentPicture(int width, int height)
{
    QImage picture(width, height, QImage::Format_ARGB32);
    picture.fill(0);
    return picture;
}

// Creates missing folders first, since QImage::save() does not. The format is named outright, so a
// path such as images/drawing.gif receives PNG data as well.
bool writePng(const QString &path, const QImage &picture)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    return picture.save(path, "PNG");
}

// Gives a pixel as red, green, blue, alpha in decimal, so that a failed QCOMPARE shows readable
// values: opaque blue reads "0,0,255,255", an untouched pixel "0,0,0,0".
QString pixelText(const QImage &picture, int x, int y)
{
    const QRgb p = picture.pixel(x, y);
    return QStringLiteral("%1,%2,%3,%4").arg(qRed(p)).arg(qGreen(p)).arg(qBlue(p)).arg(qAlpha(p));
}

} // namespace

// Each merge test takes the same path. makeBase() lays down the rows both copies share, onFile()
// then changes the source or the target alone, openTarget() opens the title, a merge runs and
// commitChanges() saves it before the results are read. Edits through onFile() come before
// openTarget(), so the merge meets them as saved data. Rows carry fixed sync ids, and the checks
// find regions, questions and answers by these, because numeric ids may differ between the copies.
class TstPageMergeParts : public PageMergeFixture
{
    Q_OBJECT

    static void region(int id, int imageId, const QString &points, const QString &actionIds,
                       const QString &actionGroups, const QString &owner, const QString &syncId,
                       const char *createdOn = baseTime, const char *updatedOn = nullptr)
    {
        // Empty arguments become the values of a region without an action: a NULL action_id and an
        // action_group of 0. A null updatedOn is stored as NULL, meaning the row was never changed
        // after createdOn. The stored 0 matters later, as it tells an untouched region from a
        // rewritten one.
        sql(QStringLiteral("insert into image_maps(id, image_id, region, action_id, action_type, action_group, ord, "
                           "created_by, created_on, updated_on, sync_id) values(?, ?, ?, ?, 0, ?, 0, ?, ?, ?, ?);"),
            {id, imageId, points, actionIds.isEmpty() ? QVariant(QVariant::String) : QVariant(actionIds),
             actionGroups.isEmpty() ? QVariant(0) : QVariant(actionGroups), owner, QLatin1String(createdOn),
             updatedOn ? QVariant(QLatin1String(updatedOn)) : QVariant(QVariant::String), syncId});
    }

    // Inserts a drawing of eva on page 1. The sync id comes from the id, so item 50 is "f50" in
    // both copies, and only place, size, picture and change time vary between tests.
    static void freehand(int id, int left, int top, int width, int height, const QString &src,
                         const char *updatedOn = nullptr)
    {
        sql(QStringLiteral("insert into items(id, pg_id, type, left, top, width, height, src, layer, name, "
                           "created_by, created_on, updated_on, sync_id) "
                           "values(?, 1, 'freehand', ?, ?, ?, ?, ?, 1, 'kresba', 'eva', ?, ?, ?);"),
            {id, left, top, width, height, src, QLatin1String(baseTime),
             updatedOn ? QVariant(QLatin1String(updatedOn)) : QVariant(QVariant::String),
             QStringLiteral("f%1").arg(id)});
    }

    // The item is a QVariant so that a test can store a number, NULL or an empty string in
    // item_id; questionsAndAnswers() checks what the merge makes of them.
    static void question(int id, const QString &text, const QVariant &itemId, const QString &owner,
                         const QString &syncId, const char *createdOn = baseTime, const char *updatedOn = nullptr)
    {
        sql(QStringLiteral("insert into questions(id, text, item_id, chapter, created_by, created_on, updated_on, "
                           "sync_id) values(?, ?, ?, 'K1', ?, ?, ?, ?);"),
            {id, text, itemId, owner, QLatin1String(createdOn),
             updatedOn ? QVariant(QLatin1String(updatedOn)) : QVariant(QVariant::String), syncId});
    }

    // The parent is named by its numeric id in the file being written, so the question with that
    // id has to belong to the same copy. The order is given apart from the id because a change of
    // ord alone serves as the edit of an answer.
    static void answer(int id, int questionId, int ord, const QString &text, const QVariant &itemId,
                       const QString &owner, const QString &syncId, const char *createdOn = baseTime,
                       const char *updatedOn = nullptr)
    {
        sql(QStringLiteral("insert into answers(id, quest_id, ord, text, item_id, right, created_by, created_on, "
                           "updated_on, sync_id) values(?, ?, ?, ?, ?, 1, ?, ?, ?, ?);"),
            {id, questionId, ord, text, itemId, owner, QLatin1String(createdOn),
             updatedOn ? QVariant(QLatin1String(updatedOn)) : QVariant(QVariant::String), syncId});
    }

    // The target's drawing of item 50 at (10, 5), 200 x 100, with one red
    // stroke pixel at (20, 10); the source changed the same item.
    void makeDrawings(const QImage &sourcePicture, int sourceLeft, const QString &targetName = QStringLiteral("fh.png"))
    {
        // This comes first because the pictures below go into targetDir and sourceDir, which
        // cleanup() leaves empty after the previous test.
        makeBase([&]() { freehand(50, 10, 5, 200, 100, QStringLiteral("images/") + targetName); });
        QImage targetPicture = transparentPicture(200, 100);
        targetPicture.setPixel(20, 10, qRgba(255, 0, 0, 255));
        QVERIFY(writePng(targetDir->filePath(QStringLiteral("images/") + targetName), targetPicture));
        QVERIFY(writePng(sourceDir->filePath(QStringLiteral("images/fh.png")), sourcePicture));
        // The source row always names images/fh.png, even when the target's picture has another
        // name. The top stays 5 from the base, so a test moves the source drawing only sideways.
        // The new updated_on marks the item as changed in the source.
        QVERIFY(onFile(sourcePath(), [&]() {
            sql(QStringLiteral("update items set src = 'images/fh.png', left = ?, width = ?, height = ?, "
                               "updated_on = ? where id = 50;"),
                {sourceLeft, sourcePicture.width(), sourcePicture.height(), QLatin1String(changeTime)});
        }));
    }

    // Joins picture, left, top, width and height with spaces, as in "images/fh.png 10 5 200 100",
    // so one comparison shows whether the merge touched the name or the geometry. freehandUnion()
    // splits the same form again with section().
    QString drawingRow() const
    {
        return targetValue(QStringLiteral("select src || ' ' || left || ' ' || top || ' ' || width || ' ' || height "
                                          "from items where id = 50;"));
    }

    // Converts to ARGB32 because a PNG may load in another format. A file that cannot be read
    // gives a null image, whose size then fails the size check in freehandUnion().
    QImage targetPicture(const QString &relative) const
    {
        return QImage(targetDir->filePath(relative)).convertToFormat(QImage::Format_ARGB32);
    }

private slots:
    void init() { answerer.reset(new vqtest::ModalAnswerer); }

    // Qt Test runs this after each test and each data row, also when a check failed. The global
    // openTitle is cleared before the title is deleted, so that it never points to a dead object,
    // and the title goes before the folder that holds its file.
    void cleanup()
    {
        answerer.reset();
        vq::openTitle = nullptr;
        delete title;
        title = nullptr;
        targetDir.reset();
        sourceDir.reset();
    }

    void regionsOfMergedItems()
    {
        makeBase([&]() {
            region(1, 1, QStringLiteral("0,0;10,0;10,10"), QString(), QString(), QStringLiteral("eva"),
                   QStringLiteral("m1"));
            region(2, 1, QStringLiteral("0,0;5,0;5,5"), QString(), QString(), QStringLiteral("eva"),
                   QStringLiteral("m2"));
            // The action lists run in parallel: action_id names the targets and action_group says
            // for each whether it is a group (1) or an item (0). Here item 2 acts on itself.
            region(6, 2, QStringLiteral("1,1;2,2;3,3"), QStringLiteral("2"), QStringLiteral("0"),
                   QStringLiteral("eva"), QStringLiteral("m6"));
            // Two items of page A in a group of their own.
            item(11, 2, QStringLiteral("rect"), 1, QString(), QStringLiteral("eva"), QStringLiteral("i11"));
            item(12, 2, QStringLiteral("rect"), 2, QString(), QStringLiteral("eva"), QStringLiteral("i12"));
            sql(QStringLiteral("insert into item_groups(id, name, layer, created_by, created_on, sync_id) "
                               "values(7, 'Na A', 1, 'eva', ?, 'g7');"),
                {QLatin1String(baseTime)});
            sql(QStringLiteral("update items set group_id = 7 where id in (11, 12);"));
        });
        QVERIFY(onFile(sourcePath(), [&]() {
            user(QStringLiteral("eva"));
            sql(QStringLiteral("update image_maps set region = '0,0;20,0;20,20', updated_on = ? where id = 1;"),
                {QLatin1String(changeTime)});
            // Only the time changes here, not the content, so m6 counts as changed and reaches the
            // comparison with the target's row.
            sql(QStringLiteral("update image_maps set updated_on = ? where id = 6;"), {QLatin1String(changeTime)});
            region(3, 1, QStringLiteral("1,1;4,1;4,4"), QStringLiteral("999"), QStringLiteral("0"),
                   QStringLiteral("eva"), QStringLiteral("m3"), changeTime);
            // "7,2" with "1,0" means group 7 and item 2. Group 7 holds items 11 and 12 of another
            // page, so only the second pair should survive, and the two lists have to shrink
            // together.
            region(4, 1, QStringLiteral("2,2;6,2;6,6"), QStringLiteral("7,2"), QStringLiteral("1,0"),
                   QStringLiteral("eva"), QStringLiteral("m4"), changeTime);
        }));
        // In the target item 2 has another id, its region names it so, and
        // the unchanged region m2 was redrawn here. Updates are logged.
        QVERIFY(onFile(targetPath(), [&]() {
            // With different numbers in the two copies, the result shows whether references are
            // translated: a plain copy of the source's id 2 would point to no such item here.
            sql(QStringLiteral("update items set id = 42 where id = 2;"));
            // Moves the target's own references along with the new id, so that m6 means the same
            // in both copies although its numbers differ.
            sql(QStringLiteral("update image_maps set image_id = 42, action_id = '42' where id = 6;"));
            sql(QStringLiteral("update image_maps set region = '0,0;7,0;7,7' where id = 2;"));
            // The trigger is created after the edits above, so the log holds only updates made
            // from here on. Inserts of new regions such as m3 and m4 do not fire it.
            sql(QStringLiteral("create table map_log(id integer);"));
            sql(QStringLiteral("create trigger map_log_trig after update on image_maps "
                               "begin insert into map_log values(new.id); end;"));
        }));
        openTarget();

        QCOMPARE(mergeFile(false), QString());
        QVERIFY(title->commitChanges());

        // In SQLite joining text with NULL gives NULL, hence ifnull() on the two nullable columns.
        // An empty value leaves two spaces side by side, so the number of spaces in the expected
        // texts is significant.
        const auto regionOf = [&](const char *syncId) {
            return targetValue(QStringLiteral("select image_id || ' ' || region || ' ' || ifnull(action_id, '') || "
                                              "' ' || ifnull(action_group, '') || ' ' || created_by from image_maps "
                                              "where sync_id = '%1';")
                                   .arg(QLatin1String(syncId)));
        };
        // A changed region of an unchanged item is copied; an unchanged one
        // is not written, whatever the target holds.
        QCOMPARE(regionOf("m1"), QStringLiteral("1 0,0;20,0;20,20   eva"));
        // The 0 before the owner is the action_group stored by region(). In m1 that place is
        // empty, since the merge wrote the row; here the old 0 and the local redrawing both
        // survive.
        QCOMPARE(regionOf("m2"), QStringLiteral("1 0,0;7,0;7,7  0 eva"));
        // An action naming an item the merge does not know goes; so does one
        // naming a group of another page, while an item action takes the
        // target's id.
        QCOMPARE(regionOf("m3"), QStringLiteral("1 1,1;4,1;4,4   eva"));
        // Of "7,2" with flags "1,0" the group pair is dropped, and item 2 becomes 42 with its flag
        // 0.
        QCOMPARE(regionOf("m4"), QStringLiteral("1 2,2;6,2;6,6 42 0 eva"));
        // m6 changed in the source but reads the same after the rewrite.
        QCOMPARE(target(QStringLiteral("select distinct id from map_log where id in (1, 2, 6) order by id;")),
                 QStringList{QStringLiteral("1")});
    }

    // Covers how regions take part in deletion: a region can hold back the removal of its item,
    // and regions of a kept item are judged one by one. The first argument of mergeFile() is true
    // here, unlike in the tests that expect nothing to be removed.
    void regionsDecideDeletion()
    {
        // This region is in both copies, so it must survive although eva owns it: being present in
        // the source is what sets it apart from m44.
        makeBase([&]() {
            region(43, 1, QStringLiteral("0,0;3,0;3,3"), QString(), QString(), QStringLiteral("eva"),
                   QStringLiteral("m43"));
        });
        QVERIFY(onFile(sourcePath(), [&]() { user(QStringLiteral("eva")); }));
        QVERIFY(onFile(targetPath(), [&]() {
            // Items eva made in the deletion period that the source lacks.
            item(30, 1, QStringLiteral("image"), 1, QString(), QStringLiteral("eva"), QStringLiteral("d30"),
                 changeTime);
            item(31, 1, QStringLiteral("image"), 1, QString(), QStringLiteral("eva"), QStringLiteral("d31"),
                 changeTime);
            item(32, 1, QStringLiteral("image"), 1, QString(), QStringLiteral("eva"), QStringLiteral("d32"),
                 changeTime);
            region(40, 30, QStringLiteral("0,0;1,0;1,1"), QString(), QString(), QStringLiteral("adam"),
                   QStringLiteral("m40"), changeTime);
            region(41, 31, QStringLiteral("0,0;1,0;1,1"), QString(), QString(), QStringLiteral("eva"),
                   QStringLiteral("m41"), changeTime, afterPeriods);
            // m42 also has an updated_on, so the contrast with m41 shows that the date decides and
            // not the mere presence of a change time.
            region(42, 32, QStringLiteral("0,0;1,0;1,1"), QString(), QString(), QStringLiteral("eva"),
                   QStringLiteral("m42"), changeTime, "2026-04-01 00:00:00");
            // Regions of the kept item 1: eva's new one goes, adam's stays,
            // as does m43, which the source still has.
            region(44, 1, QStringLiteral("0,0;2,0;2,2"), QString(), QString(), QStringLiteral("eva"),
                   QStringLiteral("m44"), changeTime);
            region(45, 1, QStringLiteral("0,0;2,0;2,2"), QString(), QString(), QStringLiteral("adam"),
                   QStringLiteral("m45"), changeTime);
        }));
        openTarget();

        QCOMPARE(mergeFile(true), QString());
        QVERIFY(title->commitChanges());

        // Another user's region keeps item 30, a region changed at the end of
        // the period keeps item 31; item 32 goes with its region.
        QCOMPARE(target(QStringLiteral("select id from items where id >= 30 order by id;")),
                 (QStringList{QStringLiteral("30"), QStringLiteral("31")}));
        // m42 is gone with item 32 and m44 alone from item 1. The other four remain, in the order
        // of their ids 40, 41, 43 and 45.
        QCOMPARE(target(QStringLiteral("select sync_id from image_maps order by id;")),
                 (QStringList{QStringLiteral("m40"), QStringLiteral("m41"), QStringLiteral("m43"),
                              QStringLiteral("m45")}));
    }

    void freehandUnion_data()
    {
        QTest::addColumn<int>("sourceLeft");
        QTest::addColumn<QString>("expectedRow");

        QTest::newRow("same place, disjoint strokes") << 10 << QStringLiteral("images/fh-0000.png 10 5 200 100");
        // On the page the target spans 10 to 210 and the source 110 to 310, so the union spans 10
        // to 310 and is 300 wide. Both tops are 5, which leaves the height at 100.
        QTest::newRow("source 100 to the right") << 110 << QStringLiteral("images/fh-0000.png 10 5 300 100");
    }

    void freehandUnion()
    {
        QFETCH(int, sourceLeft);
        QFETCH(QString, expectedRow);
        QImage sourcePicture = transparentPicture(200, 100);
        sourcePicture.setPixel(50, 50, qRgba(0, 0, 255, 255));
        makeDrawings(sourcePicture, sourceLeft);
        // Read before the merge, so the check at the end can tell whether the target's old picture
        // was rewritten in place. The union has to go to a new name, as fh.png is taken.
        const QByteArray oldBytes = vqtest::readFileAt(targetDir->filePath(QStringLiteral("images/fh.png")));
        openTarget();

        QCOMPARE(mergeFile(false), QString());
        QVERIFY(title->commitChanges());

        QCOMPARE(drawingRow(), expectedRow);
        const QImage united = targetPicture(expectedRow.section(QLatin1Char(' '), 0, 0));
        QCOMPARE(united.size(), QSize(expectedRow.section(QLatin1Char(' '), 3, 3).toInt(), 100));
        // The union begins at the target's corner: the target's stroke and
        // the source's both show where they were on the page.
        QCOMPARE(pixelText(united, 20, 10), QStringLiteral("255,0,0,255"));
        // Turns a source pixel into a union pixel by the distance between the left edges: with
        // sourceLeft 10 it is x = 50, with 110 it is x = 150.
        QCOMPARE(pixelText(united, sourceLeft - 10 + 50, 50), QStringLiteral("0,0,255,255"));
        QCOMPARE(pixelText(united, 0, 99), QStringLiteral("0,0,0,0"));
        // The old picture stays as it was.
        QCOMPARE(vqtest::readFileAt(targetDir->filePath(QStringLiteral("images/fh.png"))), oldBytes);
    }

    // Does not use makeDrawings(), because that puts the target's stroke at (20, 10), while here
    // both strokes have to share one pixel. The drawings lie at the same place, so equal picture
    // coordinates are equal page points.
    void freehandMeanOfOpaquePixels()
    {
        // White under black at the same page point gives their mean.
        QImage sourcePicture = transparentPicture(200, 100);
        sourcePicture.setPixel(10, 5, qRgba(0, 0, 0, 255));
        makeBase([&]() { freehand(50, 10, 5, 200, 100, QStringLiteral("images/fh.png")); });
        QImage white = transparentPicture(200, 100);
        white.setPixel(10, 5, qRgba(255, 255, 255, 255));
        QVERIFY(writePng(targetDir->filePath(QStringLiteral("images/fh.png")), white));
        QVERIFY(writePng(sourceDir->filePath(QStringLiteral("images/fh.png")), sourcePicture));
        QVERIFY(onFile(sourcePath(), [&]() {
            sql(QStringLiteral("update items set updated_on = ? where id = 50;"), {QLatin1String(changeTime)});
        }));
        openTarget();
        QCOMPARE(mergeFile(false), QString());
        QVERIFY(title->commitChanges());
        QCOMPARE(drawingRow(), QStringLiteral("images/fh-0000.png 10 5 200 100"));
        // The mean of 255 and 0 is 127.5 and is cut down to 127. Both pixels are opaque, so the
        // alpha stays 255.
        QCOMPARE(pixelText(targetPicture(QStringLiteral("images/fh-0000.png")), 10, 5),
                 QStringLiteral("127,127,127,255"));
    }

    void freehandNothingNew_data()
    {
        QTest::addColumn<bool>("sourceMissing");
        QTest::newRow("source inside the target") << false;
        QTest::newRow("source picture unreadable") << true;
    }

    // A source item marked as changed need not change the target. When its picture adds no stroke,
    // or cannot be read, the merge must succeed, keep the row as it is and leave no new file
    // behind.
    void freehandNothingNew()
    {
        QFETCH(bool, sourceMissing);
        // The source shows only the target's own stroke.
        QImage same = transparentPicture(200, 100);
        same.setPixel(20, 10, qRgba(255, 0, 0, 255));
        makeDrawings(same, 10);
        // The source row goes on naming images/fh.png, so the merge still has a drawing to deal
        // with and only the picture is lacking. That must not end the merge with an error.
        if (sourceMissing)
            QVERIFY(QFile::remove(sourceDir->filePath(QStringLiteral("images/fh.png"))));
        const QString before = drawingRow();
        // The list of files is compared as well as the row, because a union written and then not
        // used would leave drawingRow() unchanged.
        const QStringList filesBefore = vqtest::filesBelow(targetDir->filePath(QStringLiteral("images")));
        openTarget();
        QCOMPARE(mergeFile(false), QString());
        QVERIFY(title->commitChanges());
        QCOMPARE(drawingRow(), before);
        QCOMPARE(vqtest::filesBelow(targetDir->filePath(QStringLiteral("images"))), filesBefore);
    }

    void freehandPictureNames_data()
    {
        QTest::addColumn<QString>("targetName");
        QTest::addColumn<bool>("pngTaken");
        QTest::addColumn<QString>("expectedName");
        // A union is written as PNG, so the suffix changes. No number is added as long as the new
        // name is free; the next row takes that name and expects "-0000" before the suffix.
        QTest::newRow("gif becomes png") << QStringLiteral("drawing.gif") << false << QStringLiteral("drawing.png");
        QTest::newRow("png name taken") << QStringLiteral("drawing.gif") << true
                                        << QStringLiteral("drawing-0000.png");
    }

    void freehandPictureNames()
    {
        QFETCH(QString, targetName);
        QFETCH(bool, pngTaken);
        QFETCH(QString, expectedName);
        QImage sourcePicture = transparentPicture(200, 100);
        sourcePicture.setPixel(60, 60, qRgba(0, 0, 255, 255));
        makeDrawings(sourcePicture, 10, targetName);
        // The content is no picture on purpose: only the name has to be taken. The comparison at
        // the end shows that the file was not overwritten.
        if (pngTaken)
            targetDir->writeFile(QStringLiteral("images/drawing.png"), "someone else's");
        openTarget();
        QCOMPARE(mergeFile(false), QString());
        QVERIFY(title->commitChanges());
        QCOMPARE(drawingRow(), QStringLiteral("images/%1 10 5 200 100").arg(expectedName));
        QCOMPARE(pixelText(targetPicture(QStringLiteral("images/") + expectedName), 60, 60),
                 QStringLiteral("0,0,255,255"));
        // The picture the row named before stays on disk, even though the row now names the new
        // PNG.
        QVERIFY(QFileInfo::exists(targetDir->filePath(QStringLiteral("images/") + targetName)));
        if (pngTaken)
            QCOMPARE(vqtest::readFileAt(targetDir->filePath(QStringLiteral("images/drawing.png"))),
                     QByteArray("someone else's"));
    }

    void freehandFromArchive()
    {
        QImage sourcePicture = transparentPicture(200, 100);
        sourcePicture.setPixel(70, 40, qRgba(0, 0, 255, 255));
        makeDrawings(sourcePicture, 10);
        // The archive holds the title in a folder of its own; the picture
        // beside the source file is gone, so only the entry can give it.
        QByteArray png;
        {
            // The inner block ends the buffer's life, and so closes it, before png is put into the
            // archive.
            QBuffer buffer(&png);
            buffer.open(QIODevice::WriteOnly);
            QVERIFY(sourcePicture.save(&buffer, "PNG"));
        }
        // The row says images/fh.png while the entry is kopie/images/fh.png, so the picture is
        // found only if the path is taken relative to the folder of the title inside the archive.
        // The title is packed after makeDrawings(), so it carries the changed row.
        const QString zipPath = sourceDir->filePath(QStringLiteral("kopie.zip"));
        QVERIFY(writeZip(zipPath, {{QStringLiteral("kopie/kniha.vq"), vqtest::readFileAt(sourcePath())},
                                   {QStringLiteral("kopie/images/fh.png"), png}}));
        QVERIFY(QFile::remove(sourceDir->filePath(QStringLiteral("images/fh.png"))));
        openTarget();
        QString path = zipPath;
        // The source is opened here directly and not through mergeFile(), so that the test can
        // check that it really was opened as an archive before merging from it. It is then also
        // closed here, before the target is saved.
        vq::SourceTitle source(path);
        QVERIFY(source.connection);
        QVERIFY(source.archive);
        QCOMPARE(merge(source, false), QString());
        source.close();
        QVERIFY(title->commitChanges());
        QCOMPARE(drawingRow(), QStringLiteral("images/fh-0000.png 10 5 200 100"));
        QCOMPARE(pixelText(targetPicture(QStringLiteral("images/fh-0000.png")), 70, 40),
                 QStringLiteral("0,0,255,255"));
    }

    void freehandTooLargeEndsTheMerge()
    {
        QImage sourcePicture = transparentPicture(200, 100);
        sourcePicture.setPixel(1, 1, qRgba(0, 0, 255, 255));
        // The source ends at 2000000000 + 200 and the target begins at 10, so the union would be
        // 2000000190 wide. That still fits a 32-bit int, but at four bytes a pixel and 100 rows it
        // needs about 800 GB, so the picture cannot be created.
        makeDrawings(sourcePicture, 2000000000);
        openTarget();
        QString errorTitle;
        QCOMPARE(mergeFile(false, false, &errorTitle),
                 QStringLiteral("Nepodařilo se alokovat paměť pro sjednocený volný tah o velikosti "
                                "2000000190 × 100 pixelů."));
        QCOMPARE(errorTitle, QStringLiteral("Chyba při importu stránky"));
        // A failed merge leaves it to the caller to drop the changes. After that the row must read
        // as makeDrawings() set it.
        QVERIFY(title->discardChanges());
        QCOMPARE(drawingRow(), QStringLiteral("images/fh.png 10 5 200 100"));
    }

    // A drawing whose source path leaves the source's folder is passed over;
    // run by itself under strace by the next test.
    void freehandPathOutsideIsSkipped()
    {
        // Under the traced run the name comes from the environment; in an ordinary run the fixed
        // name is used.
        const QString victimName = qEnvironmentVariableIsSet(victimVariable)
                                       ? qEnvironmentVariable(victimVariable)
                                       : QStringLiteral("victim_pagemerge.png");
        QImage sourcePicture = transparentPicture(200, 100);
        sourcePicture.setPixel(1, 1, qRgba(0, 0, 255, 255));
        makeDrawings(sourcePicture, 10);
        const QString victim = QDir(sourceDir->path() + QStringLiteral("/..")).absoluteFilePath(victimName);
        // The victim has to exist and hold a stroke the target lacks. If it were missing, the row
        // would stay the same anyway, as freehandNothingNew() shows, and the test would prove
        // nothing.
        QVERIFY(writePng(victim, sourcePicture));
        // From the source's folder, "images/.." leads back to that folder and the second ".." to
        // its parent, which is where the victim was written.
        QVERIFY(onFile(sourcePath(), [&]() {
            sql(QStringLiteral("update items set src = ? where id = 50;"),
                {QVariant(QStringLiteral("images/../../") + victimName)});
        }));
        const QString before = drawingRow();
        openTarget();
        QCOMPARE(mergeFile(false), QString());
        QVERIFY(title->commitChanges());
        QCOMPARE(drawingRow(), before);
        // The victim lies beside sourceDir and not in it, so resetting sourceDir in cleanup()
        // would not remove it.
        QFile::remove(victim);
    }

    // The test above sees only that the row did not change; a picture could still have been opened
    // and then ignored. This one runs that test in a process of its own and reads from the system
    // calls whether the file was opened for anything but writing.
    void freehandPathOutsideIsNeverOpened()
    {
        if (qEnvironmentVariableIsSet(victimVariable))
            QSKIP("runs the test above under strace");
        // The process id gives the file a name of its own, so a log line containing it can only
        // concern this victim.
        const QString victimName = QStringLiteral("victim_%1.png").arg(QCoreApplication::applicationPid());
        QTemporaryDir logDir;
        QVERIFY(logDir.isValid());
        const QString log = logDir.filePath(QStringLiteral("openat.log"));
        QProcess run;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QLatin1String(victimVariable), victimName);
        run.setProcessEnvironment(environment);
        run.setProcessChannelMode(QProcess::MergedChannels);
        // Following threads and child processes (-f) keeps opens made outside the main thread in
        // view. The log goes to a file of its own, so it does not mix with the test output read
        // below. The last argument makes the test program run that single function.
        run.start(QStringLiteral("strace"),
                  {QStringLiteral("-f"), QStringLiteral("-e"), QStringLiteral("trace=openat"), QStringLiteral("-o"),
                   log, QCoreApplication::applicationFilePath(), QStringLiteral("freehandPathOutsideIsSkipped")});
        QVERIFY2(run.waitForStarted(30000), qPrintable(run.errorString()));
        QVERIFY2(run.waitForFinished(240000), "the traced run did not end within four minutes");
        const QString output = QString::fromLocal8Bit(run.readAll());
        QVERIFY2(run.exitStatus() == QProcess::NormalExit && run.exitCode() == 0, qPrintable(output));
        // The exit code alone does not show that the wanted function ran, so its PASS line is
        // looked for too.
        QVERIFY2(output.contains(QLatin1String("PASS   : TstPageMergeParts::freehandPathOutsideIsSkipped()")),
                 qPrintable(output));
        const QStringList lines = QString::fromLocal8Bit(vqtest::readFileAt(log)).split(QLatin1Char('\n'));
        // Guards the loop below, which would pass without checking anything if the log were empty.
        QVERIFY2(lines.size() > 10, "strace wrote no log");
        for (const QString &line : lines) {
            // The test itself writes the victim; nothing may read it.
            if (line.contains(victimName))
                QVERIFY2(line.contains(QLatin1String("O_CREAT")), qPrintable(line));
        }
    }

    // Runs all the cases in one merge: changed, new and removed rows, owners who differ between a
    // question and its answers, and the translation of item ids. The second argument of
    // mergeFile() is true in the question tests and is left out or false in the others.
    void questionsAndAnswers()
    {
        makeBase([&]() {
            question(1, QStringLiteral("Kolik?"), 1, QStringLiteral("eva"), QStringLiteral("q1"));
            answer(1, 1, 1, QStringLiteral("Tři"), QVariant(), QStringLiteral("eva"), QStringLiteral("a1"));
            question(20, QStringLiteral("Adamova"), QVariant(), QStringLiteral("adam"), QStringLiteral("q20"));
        });
        QVERIFY(onFile(sourcePath(), [&]() {
            user(QStringLiteral("eva"));
            // eva changed her question and answer; adam changed his question,
            // under which eva wrote an answer naming an unknown item.
            sql(QStringLiteral("update questions set text = 'Kolik jich je?', updated_on = ? where id = 1;"),
                {QLatin1String(changeTime)});
            sql(QStringLiteral("update answers set ord = 2, updated_on = ? where id = 1;"),
                {QLatin1String(changeTime)});
            sql(QStringLiteral("update questions set text = 'Adam znovu', updated_on = ? where id = 20;"),
                {QLatin1String(changeTime)});
            answer(21, 20, 1, QStringLiteral("Evina"), 777, QStringLiteral("eva"), QStringLiteral("a21"), changeTime);
            // A question of eva from before the period, new to the target,
            // with one answer changed in the period and one not.
            question(10, QStringLiteral("Nová"), 2, QStringLiteral("eva"), QStringLiteral("q10"));
            // An empty string for the item, where answer 1 has NULL. Both are written to the
            // target as 0, as the expected rows of a11 and a1 show.
            answer(11, 10, 1, QStringLiteral("Změněná"), QVariant(QString()), QStringLiteral("eva"),
                   QStringLiteral("a11"), changeTime);
            answer(12, 10, 2, QStringLiteral("Stará"), QVariant(), QStringLiteral("eva"), QStringLiteral("a12"));
        }));
        QVERIFY(onFile(targetPath(), [&]() {
            // Item 2 is 42 here, so question q10, which names item 2 in the source, has to arrive
            // with 42.
            sql(QStringLiteral("update items set id = 42 where id = 2;"));
            // eva's new rows of the period the source lacks: question 5 keeps
            // adam's answer and stays, question 7 goes with eva's answer.
            question(5, QStringLiteral("Pět"), QVariant(), QStringLiteral("eva"), QStringLiteral("q5"), changeTime);
            answer(6, 5, 1, QStringLiteral("Adamova"), QVariant(), QStringLiteral("adam"), QStringLiteral("a6"),
                   changeTime);
            question(7, QStringLiteral("Sedm"), QVariant(), QStringLiteral("eva"), QStringLiteral("q7"), changeTime);
            answer(8, 7, 1, QStringLiteral("Evina"), QVariant(), QStringLiteral("eva"), QStringLiteral("a8"),
                   changeTime);
        }));
        openTarget();

        QCOMPARE(mergeFile(true, true), QString());
        QVERIFY(title->commitChanges());

        // q20 keeps adam's old text although the source changed it, since the merge takes over
        // eva's rows. q10 arrives although it dates from before the period, because its answer a11
        // changed within it. q7 is gone, while q5 is held by adam's answer.
        QCOMPARE(target(QStringLiteral("select sync_id || ' ' || text || ' ' || ifnull(item_id, '-') || ' ' || "
                                       "created_by from questions order by sync_id;")),
                 (QStringList{QStringLiteral("q1 Kolik jich je? 1 eva"), QStringLiteral("q10 Nová 42 eva"),
                              QStringLiteral("q20 Adamova - adam"), QStringLiteral("q5 Pět - eva")}));
        // The answers are tied to their questions by sync id, so the check holds whatever numbers
        // the new rows received. a12 is missing because it did not change in the period. The
        // unknown item 777 is kept as it is, and a6, which the merge did not write, still has its
        // NULL.
        QCOMPARE(target(QStringLiteral("select a.sync_id || ' ' || q.sync_id || ' ' || a.ord || ' ' || a.text || "
                                       "' ' || ifnull(a.item_id, '-') from answers a join questions q "
                                       "on q.id = a.quest_id order by a.sync_id;")),
                 (QStringList{QStringLiteral("a1 q1 2 Tři 0"), QStringLiteral("a11 q10 1 Změněná 0"),
                              QStringLiteral("a21 q20 1 Evina 777"), QStringLiteral("a6 q5 1 Adamova -")}));
    }

    void failedQuestionUpdateEndsTheMerge_data()
    {
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("expected");
        QTest::newRow("question") << QStringLiteral("questions")
                                  << QStringLiteral("Nepodařilo se aktualizovat testovací otázku.");
        QTest::newRow("answer") << QStringLiteral("answers")
                                << QStringLiteral("Nepodařilo se aktualizovat odpověď na testovací otázku.");
    }

    void failedQuestionUpdateEndsTheMerge()
    {
        QFETCH(QString, table);
        QFETCH(QString, expected);
        makeBase([&]() {
            question(1, QStringLiteral("Kolik?"), 1, QStringLiteral("eva"), QStringLiteral("q1"));
            answer(1, 1, 1, QStringLiteral("Tři"), QVariant(), QStringLiteral("eva"), QStringLiteral("a1"));
        });
        // The answer changes in both data rows, the question only in the first. So with the
        // trigger on answers nothing fails earlier, and with it on questions the error comes from
        // the question even though an answer is waiting too.
        QVERIFY(onFile(sourcePath(), [&]() {
            user(QStringLiteral("eva"));
            sql(QStringLiteral("update answers set ord = 2, updated_on = ? where id = 1;"),
                {QLatin1String(changeTime)});
            if (table == QLatin1String("questions"))
                sql(QStringLiteral("update questions set text = 'Jinak', updated_on = ? where id = 1;"),
                    {QLatin1String(changeTime)});
        }));
        QVERIFY(onFile(targetPath(), [&]() {
            // The trigger makes each update of the chosen table fail, while reading and inserting
            // still work. The expected message is the merge's own and not the trigger's text.
            sql(QStringLiteral("create trigger refuse_update before update on %1 "
                               "begin select raise(abort, 'zamčeno'); end;")
                    .arg(table));
        }));
        // The title as saved once opened, before the merge.
        openTarget();
        QVERIFY(title->commitChanges());
        // A dump lists the whole database as SQL text, so comparing two of them covers every table
        // and not only the questions. It is taken after the commit, so that anything written while
        // opening does not count as a difference.
        const vqtest::CliResult before = vqtest::sqliteCli(targetPath(), QStringLiteral(".dump"));
        QVERIFY(before.ok);

        QString errorTitle;
        QCOMPARE(mergeFile(false, true, &errorTitle), expected);
        QCOMPARE(errorTitle, QStringLiteral("Chyba při zpracování testovacích otázek a odpovědí"));
        // The failing path has to switch the user override off again just as a finished merge
        // would, or later work in the open title would go on under it.
        QVERIFY(!title->userOverrideActive);
        QVERIFY(title->discardChanges());
        // Saving after the discard shows that nothing of the broken merge was still waiting to be
        // written: the dump must equal the first one.
        QVERIFY(title->commitChanges());
        QCOMPARE(vqtest::sqliteCli(targetPath(), QStringLiteral(".dump")).out, before.out);
    }
};

// The generated main() accepts names of test functions as arguments, which the traced run relies
// on. The moc output is included because the Q_OBJECT class is declared in this .cpp and not in a
// header.
QTEST_MAIN(TstPageMergeParts)
#include "tst_pagemergeparts.moc"
