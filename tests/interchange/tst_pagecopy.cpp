// Copying a page of another title file onto the page of the open title: the
// page's properties and letters, its items and their files, groups, albums,
// image maps and the ids in scripts, snap texts and jumps, read back with
// sqlite3 after a save.

#include "../titledb/SqliteCli.h"
#include "NewTitle.h"
#include "OpenTitleFixture.h"
#include "TempTitleDir.h"

#include "dialogs/BalancedSortTreePage.h"
#include "imagemap/ImageMapRegion.h"
#include "interchange/CopyPageItems.h"
#include "interchange/ImportVQBalancedSortTreePage.h"
#include "titledb/FileItem.h"
#include "titledb/FilePageRow.h"
#include "titledb/TitleContext.h"
#include "titledb/VarnelFile.h"

#include <QSqlDatabase>
#include <QtTest>

#include <memory>

using vqtest::sqliteLines;

namespace {

// Name of the second connection. sql(), init() and cleanup() have to use the same name, or
// statements meant for the source title would reach another database.
const char sourceName[] = "pagecopy_source";

} // namespace

// Each test starts from two title files: a source reached through its own named connection, and
// the open title held by the fixture base. init() rebuilds both before each test function and
// cleanup() takes them down again, so ids and rows never carry over from one test to the next.
class TstPageCopy : public QObject, private vqtest::OpenTitleFixture
{
    Q_OBJECT

private:
    // Holds the folder of the source title file, so it has to outlive the connection in source.
    // cleanup() resets it last.
    std::unique_ptr<vqtest::TempTitleDir> sourceDir;
    // This handle keeps the connection in use. It must be replaced by an empty one before
    // removeDatabase(), or Qt warns that the connection is still in use.
    QSqlDatabase source;
    // Filled by addItem() and emptied by init(). The tests read it where they need to compare with
    // an id from the source or update a source row.
    QHash<QString, int> ids;   // source item ids by a name of the test's

    // The slash is added so that a relative name such as images/a.png can be appended directly.
    // The tests append names to destFolder() the same way.
    QString sourceFolder() const { return sourceDir->path() + QLatin1Char('/'); }
    QString destFolder() const { return vq::titlecontext::docFolderPath(false); }

    // Returns what execSql() returns. Callers test for >= 0, so a result of 0 still counts as
    // success. It returns the number instead of checking it itself, because QVERIFY leaves its
    // function with a plain return and fits only void functions.
    int sql(const QString &statement, const QVariantList &values = QVariantList())
    {
        return vqtest::execSql(statement, values, QLatin1String(sourceName));
    }

    // The open title object does the insert, but &source sends the row to the source file. A title
    // must therefore be open before this is called. The returned id is what later items put into
    // their scripts, snap texts and src.
    int addItem(const QString &key, int pageId, const QString &type, const QString &src)
    {
        vq::FileItem row;
        // The qualified name picks the member of the base class FileItemCache, whatever FileItem
        // itself may call type.
        row.FileItemCache::type = type;
        row.src = src;
        row.width = 40;
        row.height = 30;
        row.layer = 1;
        row.visible = true;
        const int id = title->insertItem(row, pageId, &source);
        ids.insert(key, id);
        return id;
    }

    // Source pages 2 (ord 2) and 3 (ord 3), items on page 2 after three
    // items on page 1, so that no id is the same in both titles.
    void buildSource()
    {
        // The values are read back from the destination page in the first test, column by column.
        // Changing one here means changing the expected line there too.
        QVERIFY(sql(QStringLiteral("insert into pages(id, ord, doc_id, name, cat_id, scale, unit, width, "
                                   "height, fit_height, grid_type, exc, hidden) "
                                   "values(2, 2, 1, 'Vlaštovky', 3, '1:50', 'm', 700, 500, 1, 2, 1, 0);"))
                >= 0);
        // Page 3 gets a name only. It is the page the jumpIn item points to, and
        // copiesActivePageOut() later writes the copied page over it.
        QVERIFY(sql(QStringLiteral("insert into pages(id, ord, doc_id, name) values(3, 3, 1, 'Tři');")) >= 0);
        QVERIFY(sql(QStringLiteral("insert into letter_coords(pg_id, letters, coords) "
                                   "values(2, 'Ab c', '1,1;5,1;12,1');")) >= 0);
        // If a copied picture got the id it had in the source, a script left unchanged would look
        // correctly rewritten. These fillers shift the source ids so that the two cases can be
        // told apart.
        for (int i = 0; i < 3; ++i)
            addItem(QStringLiteral("filler%1").arg(i), 1, QStringLiteral("rect"), QString());
        // Files exist for a.png and b.png but not for none.png, so one copy meets both a picture
        // with its file and one without.
        sourceDir->writeFile(QStringLiteral("images/a.png"), "picture A");
        sourceDir->writeFile(QStringLiteral("images/b.png"), "picture B");
        // Inserted before the script, snap and ocr items because they all embed its id.
        const int picture = addItem(QStringLiteral("picture"), 2, QStringLiteral("image"),
                                    QStringLiteral("images/a.png"));
        addItem(QStringLiteral("missing"), 2, QStringLiteral("image"), QStringLiteral("images/none.png"));
        // A script item keeps its code in src. With a picture id of 4, for example, it would hold
        // q.hide(4); and the copy has to name the new id instead.
        const int script = addItem(QStringLiteral("script"), 2, QStringLiteral("script"),
                                   QStringLiteral("q.hide(%1);").arg(picture));
        const int snap = addItem(QStringLiteral("snap"), 2, QStringLiteral("rect"), QString());
        // The two jumps cover both outcomes: 3 is a page of the source and gets translated, while
        // 9 is no page there and has to stay 9.
        addItem(QStringLiteral("jumpIn"), 2, QStringLiteral("jump"), QStringLiteral("3"));
        addItem(QStringLiteral("jumpOut"), 2, QStringLiteral("jump"), QStringLiteral("9"));
        addItem(QStringLiteral("ocr"), 2, QStringLiteral("ocr"), QString::number(picture));
        const int albumPicture = addItem(QStringLiteral("albumPicture"), 2, QStringLiteral("image"),
                                         QStringLiteral("images/b.png"));
        // The text has the form mark, colon, item id. Only the id after the colon is to change in
        // the copy.
        QVERIFY(sql(QStringLiteral("update items set snap_accept = ? where id = ?;"),
                    {QStringLiteral("1:%1").arg(picture), snap}) >= 0);
        // The result must be exactly 1, because the group's own script says q.hideGroup(1) and the
        // lock, hide and image map calls below use 1 as a literal.
        QVERIFY(title->createGroup({picture, script}, 4, true, true, QStringLiteral("Skupina"),
                                   QStringLiteral("q.hideGroup(1); q.show(%1);").arg(picture), &source) == 1);
        QVERIFY(title->setGroupLocked(1, true, &source));
        QVERIFY(title->setGroupHidden(1, false, &source));
        QVERIFY(title->createAlbum({albumPicture}, QStringLiteral("Album"), &source) > 0);
        vq::ImageMapRegion region;
        region.cycles.append(vq::ImageMapCycle(-1, -1, QStringLiteral("0,0;10,0;10,10;0,10")));
        // The second number tells what the first one refers to: 0 an item, 1 a group. So this is
        // the script item, an item that does not exist, and group 1. The first and third must be
        // translated, the middle one dropped.
        region.setActions({{script, 0}, {9999, 0}, {1, 1}});
        QList<vq::ImageMapRegion> regions{region};
        QCOMPARE(title->saveImageMap(picture, regions, &source).size(), 1);
    }

    // Reads the file from outside the program, so a test has to call commitChanges() first to see
    // its own changes. Each row comes back as one line with its columns joined by a bar.
    QStringList dest(const QString &statement) const
    {
        return sqliteLines(dir->titlePath(), statement);
    }

    // The new id of a copied item, found by its type and src or script.
    int destId(const QString &where) const
    {
        const QStringList lines = dest(QStringLiteral("select id from items where %1;").arg(where));
        return lines.size() == 1 ? lines.first().toInt() : -1;
    }

private slots:
    // The order matters: buildSource() writes through the open title, so the title is opened
    // before it runs, and the source connection has to be open by then as well.
    void init()
    {
        // The title file is made first: making one uses the default connection.
        sourceDir.reset(new vqtest::TempTitleDir(QStringLiteral("zdroj")));
        QVERIFY(vqtest::makeTitleFile(sourceDir->titlePath(), QStringLiteral("Zdroj"), 800, 600));
        QVERIFY(openNewTitle(QStringLiteral("cil"), 800, 600));
        source = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QLatin1String(sourceName));
        source.setDatabaseName(sourceDir->titlePath());
        QVERIFY(source.open());
        // Qt Test runs all test functions on one object, so names from the previous test would
        // still be here.
        ids.clear();
        buildSource();
        // Gives the destination a second page. The tests use page ids 1 and 2, and the jump to
        // source page 3 needs a page 2 to land on.
        QVERIFY(title->insertPage(1) > 0);
    }

    // The connection is closed, then the last handle dropped, then the name removed. The folder
    // goes last, once no connection holds the file in it open.
    void cleanup()
    {
        source.close();
        source = QSqlDatabase();
        QSqlDatabase::removeDatabase(QLatin1String(sourceName));
        closeTitle();
        sourceDir.reset();
    }

    void copiesPageWithEverythingOnIt()
    {
        // Both lists are given in reverse order on purpose, so the two checks on ord below show
        // that sortedPageArray() really sorts.
        QList<vq::ImportVQBalancedSortTreePage> sourceList{
            vq::ImportVQBalancedSortTreePage(vq::VarnelFile::readPage(3, &source)),
            vq::ImportVQBalancedSortTreePage(vq::VarnelFile::readPage(2, &source))};
        QList<vq::BalancedSortTreePage> destList{vq::BalancedSortTreePage(2, 2), vq::BalancedSortTreePage(1, 1)};
        // The smart pointers free the arrays of pointers only, not the pages they point to.
        std::unique_ptr<vq::BalancedSortTreePage *[]> sourcePages(vq::sortedPageArray(sourceList));
        std::unique_ptr<vq::BalancedSortTreePage *[]> destPages(vq::sortedPageArray(destList));
        QCOMPARE(sourcePages[0]->ord, 2);
        QCOMPARE(destPages[1]->ord, 2);
        // The copied items go to whichever page is active, so it is set before the copy.
        QVERIFY(title->setActivePage(1) >= 0);

        // An empty string means success. Pages correspond by position in the sorted arrays: source
        // pages 2 and 3 stand beside destination pages 1 and 2. The page to copy is the second
        // entry of the unsorted list, which is source page 2.
        QCOMPARE(vq::copyPageItems(&source, title, sourceFolder(), destFolder(), sourcePages.get(),
                                   destPages.get(), 2, &sourceList.at(1)),
                 QString());
        QVERIFY(title->commitChanges());

        QCOMPARE(dest(QStringLiteral("select name, cat_id, scale, unit, width, height, fit_height, grid_type, "
                                     "exc, hidden from pages where id = 1;")),
                 QStringList{QStringLiteral("Vlaštovky|3|1:50|m|700|500|1|2|1|0")});
        QCOMPARE(dest(QStringLiteral("select letters, coords from letter_coords where pg_id = 1;")),
                 QStringList{QStringLiteral("Ab c|1,1;5,1;12,1")});
        // New ids are not known in advance, so the copies are looked up by content. The checks
        // that follow build their expected texts from these ids.
        const int picture = destId(QStringLiteral("type = 'image' and src = 'images/a.png'"));
        const int script = destId(QStringLiteral("type = 'script'"));
        QVERIFY(picture > 0 && picture != ids.value(QStringLiteral("picture")));
        QCOMPARE(vqtest::readFileAt(destFolder() + QStringLiteral("images/a.png")), QByteArray("picture A"));
        // The picture without its file stays behind.
        QCOMPARE(destId(QStringLiteral("src = 'images/none.png'")), -1);
        QCOMPARE(dest(QStringLiteral("select src from items where type = 'script';")),
                 QStringList{QStringLiteral("q.hide(%1);").arg(picture)});
        QCOMPARE(dest(QStringLiteral("select snap_accept from items where type = 'rect' and pg_id = 1;")),
                 QStringList{QStringLiteral("1:%1").arg(picture)});
        // Source page 3 stands second in its array, and the second destination page is 2, so the
        // jump to 3 becomes 2. The jump to 9 has no counterpart and is kept.
        QCOMPARE(dest(QStringLiteral("select src from items where type = 'jump' order by id;")),
                 (QStringList{QStringLiteral("2"), QStringLiteral("9")}));
        QCOMPARE(dest(QStringLiteral("select src from items where type = 'ocr';")),
                 QStringList{QString::number(picture)});
        // The group with its properties and script; its members are the copies.
        const QStringList groups = dest(QStringLiteral("select id, name, layer, deactivated, ignore_move, "
                                                       "locked, hidden, script from item_groups;"));
        QCOMPARE(groups.size(), 1);
        // The line begins with the group's id, so the first section is the id and everything after
        // the first bar is compared separately.
        const int group = groups.first().section(QLatin1Char('|'), 0, 0).toInt();
        // In column order this is layer 4, then deactivated, ignore_move, locked and hidden, all
        // 1, then the script. The script shows both kinds of id translated: the group's own and
        // the picture's.
        QCOMPARE(groups.first().section(QLatin1Char('|'), 1),
                 QStringLiteral("Skupina|4|1|1|1|1|q.hideGroup(%1); q.show(%2);").arg(group).arg(picture));
        QCOMPARE(dest(QStringLiteral("select id from items where group_id = %1 order by id;").arg(group)),
                 (QStringList{QString::number(picture), QString::number(script)}));
        // The album holds the copied album picture only.
        QCOMPARE(dest(QStringLiteral("select a.name, i.src from photo_albums a join items i on "
                                     "i.album_id = a.id;")),
                 QStringList{QStringLiteral("Album|images/b.png")});
        // The image map: the copied script item and the group follow, the
        // item that was not copied is gone.
        const QList<vq::ImageMapRegion> regions = vq::VarnelFile::readImageMap(picture);
        QCOMPARE(regions.size(), 1);
        // Three actions went in and two come back. The script item and the group carry their new
        // ids, and 9999 is left out.
        QCOMPARE(regions.first().actions(),
                 (QList<vq::ImageMapAction>{{script, 0}, {group, 1}}));
        QCOMPARE(regions.first().text(), QStringLiteral("0,0;10,0;10,10;0,10"));
    }

    // A page of the database onto the active page: a jump to the page
    // itself jumps to the active page.
    void copiesPageFromDatabase()
    {
        // The jump is turned to page 2, the very page that is copied. The jump to 9 again has to
        // come through unchanged.
        QVERIFY(sql(QStringLiteral("update items set src = '2' where id = ?;"), {ids.value(QStringLiteral("jumpIn"))})
                >= 0);
        // copyPageFromDatabase() takes only the source page's id. The destination is the active
        // page, so it has to be chosen first.
        QVERIFY(title->setActivePage(2) >= 0);
        QCOMPARE(vq::copyPageFromDatabase(&source, title, sourceFolder(), destFolder(), 2), QString());
        QVERIFY(title->commitChanges());
        QCOMPARE(dest(QStringLiteral("select src from items where type = 'jump' and pg_id = 2 order by id;")),
                 (QStringList{QStringLiteral("2"), QStringLiteral("9")}));
    }

    // Without a cached destination page nothing is written.
    void refusesAMissingDestinationPage()
    {
        // Written straight to the member, so that an id with no page behind it can be set.
        title->activePageId_ = 999;
        QCOMPARE(vq::copyPageFromDatabase(&source, title, sourceFolder(), destFolder(), 2),
                 QStringLiteral("Cílová stránka neexistuje!"));
        // A real page is made active again before saving. The save matters: anything the refused
        // copy had written would then show up in the counts below.
        QVERIFY(title->setActivePage(1) >= 0);
        QVERIFY(title->commitChanges());
        QCOMPARE(dest(QStringLiteral("select count(*) from items;")), QStringList{QStringLiteral("0")});
        QCOMPARE(dest(QStringLiteral("select count(*) from letter_coords;")), QStringList{QStringLiteral("0")});
    }

    // A file that cannot be copied stops the copy with the copier's message.
    void reportsAFailedFileCopy()
    {
        // A plain file now has the name of the images folder, so the folder cannot be made and
        // images/a.png has nowhere to go.
        QVERIFY(QDir(destFolder() + QStringLiteral("images")).removeRecursively());
        QVERIFY(!vqtest::writeFileAt(destFolder() + QStringLiteral("images"), "in the way").isEmpty());
        QVERIFY(title->setActivePage(1) >= 0);
        const QString result = vq::copyPageFromDatabase(&source, title, sourceFolder(), destFolder(), 2);
        // Only the beginning is compared, because the message goes on to list further properties
        // of the item.
        QVERIFY2(result.startsWith(QStringLiteral("Nepodařilo se zkopírovat soubor images/a.png\n"
                                                  "Vlastnosti položky:\ntype=image")),
                 qPrintable(result));
    }

    // The active page onto a page of another title file, properties and all.
    void copiesActivePageOut()
    {
        // Two copies in a row: source page 2 onto page 1 of the open title, then that page back
        // out onto source page 3. In the second call the databases and the folders change places.
        QVERIFY(title->setActivePage(1) >= 0);
        QCOMPARE(vq::copyPageFromDatabase(&source, title, sourceFolder(), destFolder(), 2), QString());
        QCOMPARE(vq::copyActivePageItems(title, &source, destFolder(), sourceFolder(), 3), QString());
        QVERIFY(title->commitChanges());
        QCOMPARE(sqliteLines(sourceDir->titlePath(),
                             QStringLiteral("select name, cat_id, scale from pages where id = 3;")),
                 QStringList{QStringLiteral("Vlaštovky|3|1:50")});
        // Page 2 of the same file still holds the original script and picture, so both queries
        // have to be limited to page 3.
        const QStringList scripts = sqliteLines(sourceDir->titlePath(),
                                                QStringLiteral("select src from items where type = 'script' "
                                                               "and pg_id = 3;"));
        const QStringList picture = sqliteLines(sourceDir->titlePath(),
                                                QStringLiteral("select id from items where type = 'image' "
                                                               "and pg_id = 3 and src = 'images/a.png';"));
        // Checked before first() is used, which must not be called on an empty list.
        QCOMPARE(picture.size(), 1);
        QCOMPARE(scripts, QStringList{QStringLiteral("q.hide(%1);").arg(picture.first())});
    }
};

// The test class is declared in this .cpp file, so the moc output has to be included here as well.
QTEST_MAIN(TstPageCopy)
#include "tst_pagecopy.moc"
