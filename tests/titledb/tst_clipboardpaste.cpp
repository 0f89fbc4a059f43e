// Pasting copied items from the item clipboard text, on real title files
// read back with sqlite3: the copies, their new group, their image maps and
// the ids inside their scripts; a text of another title pastes nothing; a
// failing statement anywhere leaves the file exactly as it was.

#include "ModalAnswerer.h"
#include "NewTitle.h"
#include "SqliteCli.h"
#include "TempTitleDir.h"

#include "mainwindow/MainWindow.h"
#include "titledb/FileDocument.h"
#include "titledb/TitleContext.h"
#include "titledb/VarnelFile.h"

#include <QtTest>

#include <memory>

namespace {

// The failure tests create, look for and drop their trigger under this one name. Only one such
// trigger exists at a time, so a test has to drop it before it can expect a paste to work again.
const char pasteAbortTrigger[] = "vq_test_paste_abort";

// The item clipboard text as the program writes it: the title file, then
// "id:type" lines.
QString itemsText(const QString &path, const QList<int> &ids)
{
    // The path has to be the first line, as the paste compares that line with the open title's
    // file name. Ids 3 and 5 give the path, then "3:item" and "5:item", each on a line of its own.
    // The word after the colon is the same for all kinds of items, and the pastes still make a
    // rect, a polygon and an image.
    QString text = path + QLatin1Char('\n');
    for (const int id : ids)
        text += QStringLiteral("%1:item\n").arg(id);
    return text;
}

} // namespace

// Each test starts from the small saved title built in init(): a rect and a polygon in one group,
// and an image with two map rows, with scripts that name one another. A test pastes through the
// title object and then checks the file through readBack(), which saves first and asks a separate
// sqlite3 tool, so the checks see what is on disk and not what the object remembers.
class TstClipboardPaste : public QObject
{
    Q_OBJECT

private:
    // The folder holds the title file, so it has to outlive the title; cleanup() deletes the title
    // first.
    std::unique_ptr<vqtest::TempTitleDir> dir;
    // Owned by this class and deleted in cleanup(). The global vq::openTitle points at the same
    // object during a test.
    vq::VarnelFile *title = nullptr;
    int groupId = 0;
    int rectId = 0;     // grouped, with a script and a snap rule naming the others
    int polyId = 0;     // grouped polygon
    int imageId = 0;    // with an image map and a script

    // Writes the row directly and gives back its new id. An empty QVariant as group stores NULL,
    // which means the item is in no group.
    int addItem(const QString &type, int left, int top, const QString &region, const QString &src,
                const QString &script, const QVariant &group, const QString &snapAccept = QStringLiteral("2"))
    {
        return vqtest::execSql(QStringLiteral("insert into items(pg_id, type, left, top, width, height, layer, region, src, "
                                   "script, group_id, snap_accept, snap_revoke, created_by, hidden) "
                                   "values(?, ?, ?, ?, 40, 30, 5, ?, ?, ?, ?, ?, '1', 'jana', 0);"),
                    {title->activePageId(), type, left, top, region, src, script, group, snapAccept});
    }

    // Saves the title and reads the SQL back with the sqlite3 tool.
    QString readBack(const QString &sql)
    {
        // Without this commit the sqlite3 tool, which opens the file by its path, would not see
        // the title's pending changes. A failed save or query only warns here; the caller's
        // comparison then shows it.
        if (!title->commitChanges())
            qWarning("the title was not saved");
        const vqtest::CliResult result = vqtest::sqliteCli(dir->titlePath(), sql);
        if (!result.ok)
            qWarning("sqlite3: %s", qPrintable(result.err));
        return result.out;
    }

    // The ids stand in the order the items were inserted. The copies are expected in the same
    // order, so the tests can work out their ids from the first one.
    QString clipboard() const
    {
        return itemsText(title->fileName(), {rectId, polyId, imageId});
    }

private slots:
    void init()
    {
        // The login, the document folder and the title are set up in this order, because the title
        // is made inside that folder and for that user. The global open title is set last, once
        // there is an object to point at.
        dir.reset(new vqtest::TempTitleDir);
        QVERIFY(dir->isValid());
        vq::MainWindow::instance()->setCurrentUserLogin(QStringLiteral("jana"));
        vq::titlecontext::setDocFolder(dir->path(), 0);
        vq::FileDocument document;
        document.name = QStringLiteral("Paste");
        title = new vq::VarnelFile(dir->titlePath(), document);
        vq::openTitle = title;
        QVERIFY(title->hasConnection());

        // The group's script stays empty for now, since it is to name an item that does not exist
        // yet. The name, layer 7 and ignore_move 1 differ from blank values, so a copy that loses
        // one of them can be noticed.
        groupId = vqtest::execSql(QStringLiteral("insert into item_groups(name, layer, script, ignore_move, deactivated, "
                                      "created_by) values('Dvojice', 7, ?, 1, 0, 'jana');"),
                       {QString()});
        rectId = addItem(QStringLiteral("rect"), 10, 20, QString(), QString(), QString(), groupId);
        // The polygon's place is in its points, with left and top at 0. A paste with offset 5
        // therefore has to turn "0,0;10,0;10,10" into "5,5;15,5;15,15" and leave left and top
        // alone.
        polyId = addItem(QStringLiteral("poly"), 0, 0, QStringLiteral("0,0;10,0;10,10"), QString(), QString(),
                         groupId);
        dir->writePicture(QStringLiteral("images/user_images/c.png"), 8, 8);
        imageId = addItem(QStringLiteral("image"), 100, 50, QString(), QStringLiteral("images/user_images/c.png"),
                          QString(), QVariant());
        // Scripts naming the copied items and the group, and one item that is
        // not copied (99).
        vqtest::execSql(QStringLiteral("update items set script = ?, snap_accept = ? where id = ?;"),
             {QStringLiteral("q.hide(%1);").arg(imageId), QStringLiteral("1:%1").arg(polyId), rectId});
        // One script with all three cases: an item that is copied, a group that is copied with its
        // members, and item 99, which is not. Item ids and group ids come from different tables
        // and may be equal, so the argument of hideGroup must be looked up among the groups and
        // not among the items.
        vqtest::execSql(QStringLiteral("update items set script = ? where id = ?;"),
             {QStringLiteral("q.show(%1); q.hideGroup(%2); q.hide(99);").arg(rectId).arg(groupId), imageId});
        vqtest::execSql(QStringLiteral("update item_groups set script = ? where id = ?;"),
             {QStringLiteral("q.hide(%1);").arg(polyId), groupId});
        // The loop number goes into the region, so the rows can be told apart: row 1 is
        // "1,1;20,20;1,20" and row 2 is "2,2;20,20;2,20".
        for (int ord = 1; ord <= 2; ++ord) {
            vqtest::execSql(QStringLiteral("insert into image_maps(image_id, region, ord, action_id, action_group) "
                                "values(?, ?, ?, ?, 0);"),
                 {imageId, QStringLiteral("%1,%1;20,20;%1,20").arg(ord), ord, rectId});
        }
        // Saved here so that a test which compares dumps starts from a file that already holds the
        // whole set-up.
        QVERIFY(title->commitChanges());
    }

    void cleanup()
    {
        // The global is cleared before the object goes, so that nothing reaches a deleted title
        // through it. The folder goes last, when the title no longer has the file open.
        vq::openTitle = nullptr;
        delete title;
        title = nullptr;
        dir.reset();
    }

    void copiesWithGroupMapsAndRenumberedScripts()
    {
        const int first = title->pasteFromClipboard(clipboard(), 5, true);
        // The image was inserted last and has the highest id, so a larger result means a new row.
        // A refused paste gives -1 and fails here too.
        QVERIFY(first > imageId);
        // The copies have consecutive ids in the order of the clipboard lines, which the
        // comparisons below build on.
        const int rect = first, poly = first + 1, image = first + 2;

        // Rects move by left and top, a polygon by its points.
        QCOMPARE(readBack(QStringLiteral("select id, type, left, top, region, created_by from items "
                                         "where id >= %1 order by id;").arg(first)),
                 QStringLiteral("%1|rect|15|25||jana\n%2|poly|0|0|5,5;15,5;15,15|jana\n%3|image|105|55||jana")
                     .arg(rect).arg(poly).arg(image));

        // One new group of layer 112 around the two grouped copies; the old
        // group keeps its members.
        const QString newGroup = readBack(QStringLiteral("select max(id) from item_groups;"));
        // The highest group id must have grown; if the paste had put the copies into the old
        // group, it would still be groupId.
        QVERIFY(newGroup.toInt() > groupId);
        QCOMPARE(readBack(QStringLiteral("select name, layer, ignore_move, deactivated, script from item_groups "
                                         "where id = %1;").arg(newGroup)),
                 QStringLiteral("Dvojice|112|1|0|q.hide(%1);").arg(poly));
        // NULL would be printed as nothing, so it is shown as "-". The first three rows are the
        // originals with their old group, the last three the copies with the new one.
        QCOMPARE(readBack(QStringLiteral("select id, ifnull(group_id, '-') from items order by id;")),
                 QStringLiteral("%1|%4\n%2|%4\n%3|-\n%5|%8\n%6|%8\n%7|-")
                     .arg(rectId).arg(polyId).arg(imageId).arg(groupId)
                     .arg(rect).arg(poly).arg(image).arg(newGroup));

        // The map rows are copied to the new picture.
        QCOMPARE(readBack(QStringLiteral("select region, ord, action_id from image_maps where image_id = %1 "
                                         "order by ord;").arg(image)),
                 QStringLiteral("1,1;20,20;1,20|1|%1\n2,2;20,20;2,20|2|%1").arg(rectId));
        // The original picture still has both its rows, so they were copied and not moved. In the
        // copied rows above, action_id still names the original rect, although renumbering was on.
        QCOMPARE(readBack(QStringLiteral("select count(*) from image_maps where image_id = %1;").arg(imageId)),
                 QStringLiteral("2"));

        // Ids in the copies' scripts and snap texts name the copies; an id
        // of an item that was not copied stays; the originals are unchanged.
        QCOMPARE(readBack(QStringLiteral("select script, snap_accept from items where id = %1;").arg(rect)),
                 QStringLiteral("q.hide(%1);|1:%2").arg(image).arg(poly));
        // The argument of q.show became the id of the rect's copy and that of q.hideGroup the id
        // of the new group, while 99 has no copy to point to.
        QCOMPARE(readBack(QStringLiteral("select script from items where id = %1;").arg(image)),
                 QStringLiteral("q.show(%1); q.hideGroup(%2); q.hide(99);").arg(rect).arg(newGroup));
        QCOMPARE(readBack(QStringLiteral("select script, snap_accept from items where id = %1;").arg(rectId)),
                 QStringLiteral("q.hide(%1);|1:%2").arg(imageId).arg(polyId));
    }

    void withoutRenumberingScriptsStayAndOffsetZeroKeepsPlaces()
    {
        // With renumbering off, the copies' scripts keep naming the original image, rect and
        // group. With offset 0 each copy lies exactly on its original.
        const int first = title->pasteFromClipboard(clipboard(), 0, false);
        QVERIFY(first > imageId);
        QCOMPARE(readBack(QStringLiteral("select left, top, region, script from items where id >= %1 order by id;")
                              .arg(first)),
                 QStringLiteral("10|20||q.hide(%1);\n0|0|0,0;10,0;10,10|\n100|50||q.show(%2); q.hideGroup(%3); "
                                "q.hide(99);")
                     .arg(imageId).arg(rectId).arg(groupId));
    }

    void textOfAnotherTitlePastesNothing_data()
    {
        QTest::addColumn<QString>("firstLine");
        QTest::addColumn<bool>("sameTitle");
        QTest::newRow("another title") << QStringLiteral("/elsewhere/other.vq") << false;
        // Qt runs the data function before init(), so there is no title yet whose path could be
        // changed here. The flag makes the test build the path itself, and the empty first value
        // is not used.
        QTest::newRow("letter case differs") << QString() << true;
        QTest::newRow("no path") << QStringLiteral("") << false;
    }

    void textOfAnotherTitlePastesNothing()
    {
        QFETCH(QString, firstLine);
        QFETCH(bool, sameTitle);
        const QString path = sameTitle ? title->fileName().toUpper() : firstLine;
        // Makes sure that upper case really changed the path; otherwise the row would paste as a
        // normal copy and test nothing.
        QVERIFY(path != title->fileName());
        const QString before = readBack(QStringLiteral(".dump"));
        QCOMPARE(title->pasteFromClipboard(itemsText(path, {rectId, polyId, imageId}), 5, true), -1);
        QCOMPARE(readBack(QStringLiteral(".dump")), before);
    }

    void goneRowsAndBadLinesAreSkipped()
    {
        // The polygon's id stays in the clipboard text below, as when an item is deleted between
        // copying and pasting. Of the six id lines only the image's is well formed and has a row.
        vqtest::execSql(QStringLiteral("delete from items where id = ?;"), {polyId});
        QVERIFY(title->commitChanges());
        const QString text = title->fileName() + QStringLiteral("\n%1:poly\nx:rect\n:rect\n0:rect\n-3:rect\n%2:image\n")
                                                     .arg(polyId).arg(imageId);
        const int first = title->pasteFromClipboard(text, 5, false);
        QVERIFY(first > imageId);
        // One copy, at left 100 + 5 = 105, which also shows that it is the image's.
        QCOMPARE(readBack(QStringLiteral("select count(*), min(left) from items where id >= %1;").arg(first)),
                 QStringLiteral("1|105"));
        // Nothing left to copy: nothing pasted.
        const QString onlyGone = title->fileName() + QStringLiteral("\n%1:poly\n").arg(polyId);
        QCOMPARE(title->pasteFromClipboard(onlyGone, 5, false), -1);
        // The rect, the image and the image's one copy: the second paste added nothing.
        QCOMPARE(readBack(QStringLiteral("select count(*) from items;")), QStringLiteral("3"));
    }

    void failureLeavesTheFileAsItWas_data()
    {
        // Each trigger stops the paste at a different step, so that each time different rows have
        // already been written and must be taken back.
        QTest::addColumn<QString>("trigger");
        // The title has three items. The first copy sees a count of 3 and goes in, the second sees
        // 4 and is stopped, so there is one finished copy to undo.
        QTest::newRow("second copy") << QStringLiteral("before insert on items when (select count(*) from items) >= 4");
        QTest::newRow("image map copy") << QStringLiteral("before insert on image_maps");
        QTest::newRow("new group") << QStringLiteral("before insert on item_groups");
        QTest::newRow("script renumbering") << QStringLiteral("before update of script on items");
        QTest::newRow("snap renumbering") << QStringLiteral("before update of snap_accept on items");
        QTest::newRow("group script renumbering") << QStringLiteral("before update of script on item_groups");
    }

    void failureLeavesTheFileAsItWas()
    {
        QFETCH(QString, trigger);
        vqtest::execSql(QStringLiteral("create trigger %1 %2 begin select raise(abort, 'forced'); end;")
                 .arg(QLatin1String(pasteAbortTrigger), trigger));
        // Taking the dump also saves the trigger, so undoing the paste cannot remove it, and both
        // dumps contain it.
        const QString before = readBack(QStringLiteral(".dump"));
        QVERIFY(before.contains(QLatin1String(pasteAbortTrigger)));
        vqtest::ModalAnswerer answerer;
        // Renumbering must be on here, or the triggers on script and snap_accept would have no
        // update to stop.
        QCOMPARE(title->pasteFromClipboard(clipboard(), 5, true), -1);
        QCOMPARE(readBack(QStringLiteral(".dump")), before);
        // The title works on: once the trigger is gone the same text pastes.
        vqtest::execSql(QStringLiteral("drop trigger %1;").arg(QLatin1String(pasteAbortTrigger)));
        QVERIFY(title->pasteFromClipboard(clipboard(), 5, true) > imageId);
        // Three originals and three copies from the second paste; a row left over from the failed
        // one would make it more.
        QCOMPARE(readBack(QStringLiteral("select count(*) from items;")), QStringLiteral("6"));
    }

    // A paste of another title's text has no failure of its own; the one an
    // earlier paste left is not given as its reason.
    void anotherTitlesTextHasNoInsertFailure()
    {
        vqtest::execSql(QStringLiteral("create trigger %1 before insert on items begin select raise(abort, 'forced'); end;")
                            .arg(QLatin1String(pasteAbortTrigger)));
        vqtest::ModalAnswerer answerer;
        QCOMPARE(title->pasteFromClipboard(clipboard(), 5, false), -1);
        QVERIFY(!title->lastInsertFailure().isEmpty());
        vqtest::execSql(QStringLiteral("drop trigger %1;").arg(QLatin1String(pasteAbortTrigger)));
        // The trigger is gone by now, so -1 can only come from the path on the first line.
        QCOMPARE(title->pasteFromClipboard(itemsText(QStringLiteral("/elsewhere/other.vq"), {rectId}), 5, false), -1);
        QCOMPARE(title->lastInsertFailure(), QString());
    }
};

QTEST_MAIN(TstClipboardPaste)
#include "tst_clipboardpaste.moc"
