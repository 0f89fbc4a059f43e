// Rows whose owner columns hold NULL, as titles of older versions and other
// tools leave them, against the same rows with '': each place that reads a
// title's rows by their owner sees both alike.

#include "NewTitle.h"
#include "OpenTitleFixture.h"
#include "TempTitleDir.h"

#include "interchange/CopyPageItems.h"
#include "interchange/UpgradeRowKeys.h"
#include "items/GraphicsFileItem.h"
#include "lists/ShowMediaList.h"
#include "lists/ShowMediaListData.h"
#include "mainwindow/MainWindow.h"
#include "player/PreviewDock.h"
#include "player/previews/MediaPreview.h"
#include "player/previews/MediaPreviewData.h"
#include "scene/VarnelScene.h"
#include "titledb/AuditItems.h"
#include "titledb/FileItem.h"
#include "titledb/TitleMediaList.h"
#include "titledb/TitleSchema.h"
#include "titledb/VarnelFile.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QRadioButton>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QtTest>

#include <memory>

namespace {

// The copy gets a name of its own, so Qt's default connection is left alone and removeDatabase()
// can drop exactly this one afterwards.
const char copyConnection[] = "ownerless_copy";

// The page's rows: a rectangle, a picture and a group of two rectangles.
const QStringList pageRowNames = {QStringLiteral("ctverec"), QStringLiteral("obrazek"),
                                  QStringLiteral("skupina1"), QStringLiteral("skupina2")};

// The scene, the lists and the SQL queries promise no common order, so the results are compared
// sorted. Duplicates are kept: a row seen twice makes the list longer and fails the comparison.
QStringList sortedNames(QStringList names)
{
    names.sort();
    return names;
}

} // namespace

// The test is data driven: rowsSeenAlike() runs once for every pair of a reading place and an
// owner value, each time on a freshly opened title. The namesIn... helpers reduce what a place
// shows to sorted item names, so that one expected list serves places with quite different result
// types.
class TestOwnerlessRows : public QObject, private vqtest::OpenTitleFixture
{
    Q_OBJECT

private slots:
    void initTestCase();
    // QtTest calls this after every data row, also when a check has failed and left the test
    // function early.
    void cleanup();
    void rowsSeenAlike_data();
    void rowsSeenAlike();

private:
    // The title with the page's rows, every owner column (items.created_by
    // and locked_by, the group's and the page's created_by) holding owner;
    // a title owner when given.
    bool openTitleWithRows(const QVariant &owner, const QString &titleOwner);
    // The helpers cannot use QVERIFY to stop the test, because it only returns from the function
    // it stands in. Where they notice a failure they put its text in the returned list, and the
    // caller's QCOMPARE shows it.
    QStringList namesOnPage();
    QStringList namesInObjectManager();
    QStringList namesInMediaPreview();
    QStringList namesInPageCopy();
    QStringList itemNames(const QList<int> &ids);
};

// The user logged in is neither the title owner "autor" nor the empty owner, so no row is shown
// merely because it belongs to the current user.
void TestOwnerlessRows::initTestCase()
{
    vq::MainWindow *window = vq::MainWindow::instance();
    window->setCurrentUserLogin(QStringLiteral("ucitel"));
    // The view shows the anonymous layer, as a new window does.
    window->pageViewAction("actionPageScreens")->setChecked(false);
    window->pageViewAction("actionAnonymLayer")->setChecked(true);
    window->clearUserLayerActions();
}

void TestOwnerlessRows::cleanup()
{
    // The dock goes first, while the title its preview was filled from is still open.
    vq::PreviewDock::deleteDock();
    closeTitle();
}

// The owner is a QVariant because a null one binds as SQL NULL and an empty string as '', the
// difference under test. The first step that fails gives false, and the caller then stops.
bool TestOwnerlessRows::openTitleWithRows(const QVariant &owner, const QString &titleOwner)
{
    if (!openNewTitle(QStringLiteral("Bez vlastníka"), 800, 600, titleOwner))
        return false;
    showPage(QSize(800, 600));
    // The path is the src of row 2, so the picture row points to a file that exists.
    dir->writePicture(QStringLiteral("images/obr.png"), 60, 40, 0x3366ff);
    // The placeholders are, in order, id, type, name, src, left, group_id, created_by, locked_by
    // and sync_id. The owner is therefore bound twice, once for each owner column.
    const QString insert = QStringLiteral(
        "insert into items(id, pg_id, type, name, src, prev_img, left, top, width, height, layer, group_id, "
        "hidden, created_by, locked_by, sync_id) values(?, 1, ?, ?, ?, 'N', ?, 20, 60, 40, 1, ?, 0, ?, ?, ?);");
    // A null variant binds as SQL NULL, so the first two rows belong to no group.
    const QVariant noGroup(QVariant::Int);
    const struct {
        int id;
        const char *type;
        const char *src;
        int left;
        QVariant group;
    } rows[] = {{1, "rect", "", 10, noGroup},
                {2, "image", "images/obr.png", 100, noGroup},
                {3, "rect", "", 200, 1},
                {4, "rect", "", 300, 1}};
    // Ids start at 1 and the names at index 0: row 2 takes pageRowNames.at(1), "obrazek", and the
    // sync id "sync-2". The row match part relies on that pairing.
    for (const auto &row : rows) {
        if (vqtest::execSql(insert, {row.id, QLatin1String(row.type), pageRowNames.at(row.id - 1),
                                     QLatin1String(row.src), row.left, row.group, owner, owner,
                                     QStringLiteral("sync-%1").arg(row.id)})
            < 0)
            return false;
    }
    // The group gets no sync_id, which the row match part needs: a search by sync id must find
    // nothing in item_groups.
    return vqtest::execSql(QStringLiteral("insert into item_groups(id, name, layer, created_by) values(1, 'Skupina', 1, ?);"),
                           {owner})
               >= 0
           && vqtest::execSql(QStringLiteral("update pages set created_by = ? where id = 1;"), {owner}) >= 0;
}

// Turns ids into names, so that the scene's items and the upgrade's keys can be held against the
// same expected list.
QStringList TestOwnerlessRows::itemNames(const QList<int> &ids)
{
    QStringList names;
    for (const int id : ids)
        names << vq::VarnelFile::getItem(id).name;
    return sortedNames(names);
}

// scene->items() also returns the children of other items, so members of a group are found
// wherever they hang. Items of other classes drop out in the cast. The page stays loaded, and the
// caller goes on to check the locks on it.
QStringList TestOwnerlessRows::namesOnPage()
{
    title->loadPage(scene, 1, 0);
    QList<int> ids;
    const QList<QGraphicsItem *> all = scene->items();
    for (QGraphicsItem *item : all) {
        if (const auto *fileItem = dynamic_cast<const vq::GraphicsFileItem *>(item))
            ids << fileItem->id;
    }
    return itemNames(ids);
}

// listedRows() gives indexes for rowAt(), so only rows the list really shows are counted.
QStringList TestOwnerlessRows::namesInObjectManager()
{
    vq::ShowMediaList list(false, 1);
    list.load(true, false, false);
    QStringList names;
    for (const int index : list.listedRows())
        names << list.rowAt(index)->name;
    return sortedNames(names);
}

QStringList TestOwnerlessRows::namesInMediaPreview()
{
    vq::PreviewDock *dock = vq::PreviewDock::showMediaPreview(vq::MainWindow::instance());
    vq::MediaPreview *media = dock ? dock->mediaPreview() : nullptr;
    if (!media)
        return {QStringLiteral("no media preview")};
    // Every picture of the page.
    media->findChild<QRadioButton *>(QStringLiteral("rbPage"))->setChecked(true);
    media->findChild<QComboBox *>(QStringLiteral("cbType"))->setCurrentIndex(0);
    media->findChild<QCheckBox *>(QStringLiteral("cbJustUnderSymb"))->setChecked(false);
    // The filters are set before this call, as the entries are read right after it.
    media->refresh(true);
    QStringList names;
    for (const vq::MediaPreviewData *entry : media->entries())
        names << entry->name;
    return sortedNames(names);
}

// An error text of the copy is returned as the only name. A failing select leaves the list empty,
// which differs from the expected rows too.
QStringList TestOwnerlessRows::namesInPageCopy()
{
    // The page copied onto the page of another title file.
    vqtest::TempTitleDir copyDir(QStringLiteral("kopie"));
    QStringList names;
    {
        // The inner block ends the lives of the connection object and its query before
        // removeDatabase(). Qt requires this, and otherwise warns that the connection is still in
        // use.
        QSqlDatabase copy = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QLatin1String(copyConnection));
        copy.setDatabaseName(copyDir.titlePath());
        QSqlQuery make(copy);
        bool made = copy.open();
        // Once a statement has failed, made stays false: no further one runs and the copy is not
        // attempted.
        for (const QString &statement : vq::titleTableStatements())
            made = made && make.exec(statement);
        // The rows are read back below by this page's id, 1.
        made = made && make.exec(QStringLiteral("insert into pages(id, doc_id, ord) values(1, 1, 1);"));
        const QString error = made ? vq::copyActivePageItems(title, &copy, dir->path() + QLatin1Char('/'),
                                                              copyDir.path() + QLatin1Char('/'), 1)
                                   : QStringLiteral("no title to copy onto");
        if (!error.isEmpty()) {
            names << error;
        } else if (make.exec(QStringLiteral("select name from items where pg_id = 1;"))) {
            while (make.next())
                names << make.value(0).toString();
        }
        make.finish();
        copy.close();
    }
    QSqlDatabase::removeDatabase(QLatin1String(copyConnection));
    return sortedNames(names);
}

void TestOwnerlessRows::rowsSeenAlike_data()
{
    QTest::addColumn<QString>("place");
    QTest::addColumn<QVariant>("owner");
    // A QVariant of a type without a value is null, while one holding "" is not.
    const QVariant null(QVariant::String);
    const QVariant empty(QStringLiteral(""));
    const char *const places[] = {"page",          "page of an owned title", "object manager",
                                  "media preview", "title media list",       "page copy",
                                  "row match",     "upgrade keys"};
    // Eight places with two owners give sixteen data rows. Each place text must match a comparison
    // in rowsSeenAlike() exactly.
    for (const char *place : places) {
        QTest::newRow(qPrintable(QStringLiteral("%1, NULL").arg(QLatin1String(place))))
            << QString::fromLatin1(place) << null;
        QTest::newRow(qPrintable(QStringLiteral("%1, ''").arg(QLatin1String(place))))
            << QString::fromLatin1(place) << empty;
    }
}

void TestOwnerlessRows::rowsSeenAlike()
{
    QFETCH(QString, place);
    QFETCH(QVariant, owner);
    // These two places need a title with an owner, so that the rows without one differ from the
    // owner's. The others run on a title with no owner.
    const bool ownedTitle = place == QLatin1String("page of an owned title") || place == QLatin1String("title media list");
    QVERIFY(openTitleWithRows(owner, ownedTitle ? QStringLiteral("autor") : QString()));
    const QStringList everyRow = sortedNames(pageRowNames);

    if (place == QLatin1String("page") || place == QLatin1String("page of an owned title")) {
        QCOMPARE(namesOnPage(), everyRow);
        // Nobody locked them.
        for (QGraphicsItem *item : scene->items()) {
            if (const auto *fileItem = dynamic_cast<const vq::GraphicsFileItem *>(item))
                QVERIFY2(!fileItem->locked, qPrintable(fileItem->name));
        }
    } else if (place == QLatin1String("object manager")) {
        QCOMPARE(namesInObjectManager(), everyRow);
    } else if (place == QLatin1String("media preview")) {
        // Only one of the four rows is a picture.
        QCOMPARE(namesInMediaPreview(), QStringList{QStringLiteral("obrazek")});
    } else if (place == QLatin1String("title media list")) {
        // The files of anonymous rows are the rows of someone other than the
        // title's owner (an upgrade keeps them), and of nobody.
        bool ok = false;
        // In SQL a comparison of NULL with 'autor' is neither true nor false, so a plain "not
        // equal" would drop the NULL rows and keep those with ''.
        const vq::TitleMediaList others(&ok, nullptr, vq::TitleMediaList::ExceptAuthor, QStringLiteral("autor"));
        QVERIFY(ok);
        QVERIFY(others.containsFileName(QStringLiteral("images/obr.png")));
        const vq::TitleMediaList anonymous(&ok, nullptr, vq::TitleMediaList::OnlyAuthor, QString());
        QVERIFY(ok);
        QVERIFY(anonymous.containsFileName(QStringLiteral("images/obr.png")));
        const vq::TitleMediaList owners(&ok, nullptr, vq::TitleMediaList::OnlyAuthor, QStringLiteral("autor"));
        QVERIFY(ok);
        QVERIFY(!owners.containsFileName(QStringLiteral("images/obr.png")));
    } else if (place == QLatin1String("page copy")) {
        QCOMPARE(namesInPageCopy(), everyRow);
    } else if (place == QLatin1String("row match")) {
        // A row of another copy of the title, read with no owner, is found
        // again by its owner and sync id (page merge, title upgrade).
        vq::AuditItems audit;
        // Sync id "sync-2" was given to item 2. "sync-1" exists among the items too, but not in
        // item_groups, so there the answer is -1.
        audit.createdBy = QStringLiteral("");
        audit.syncId = QByteArray("sync-2");
        QCOMPARE(vq::VarnelFile::findRowByAudit(audit, QStringLiteral("items")), 2);
        audit.syncId = QByteArray("sync-1");
        QCOMPARE(vq::VarnelFile::findRowByAudit(audit, QStringLiteral("item_groups")), -1);
        // Without a sync id the row is matched by its id, creation time and owner. The owner is
        // now a null string, where it was an empty one above.
        audit.createdBy = QString();
        audit.syncId.clear();
        audit.id = 1;
        QVERIFY(vqtest::execSql(QStringLiteral("update item_groups set created_on = 'dnes' where id = 1;")) >= 0);
        audit.createdOn = QStringLiteral("dnes");
        QCOMPARE(vq::VarnelFile::findRowByAudit(audit, QStringLiteral("item_groups")), 1);
    } else if (place == QLatin1String("upgrade keys")) {
        // The anonymous user's rows, as the title upgrade reads them.
        QList<vq::ItemKey> items;
        QVERIFY(vq::readUserItemKeys(items, QString()));
        QList<int> ids;
        for (const vq::ItemKey &key : qAsConst(items))
            ids << key.id;
        QCOMPARE(itemNames(ids), everyRow);
        QList<vq::AuditItems> groups;
        QVERIFY(vq::readUserAuditRows(groups, QStringLiteral("item_groups"), QString()));
        QCOMPARE(groups.size(), 1);
    } else {
        // A place added to the data without a branch here fails instead of passing unchecked.
        QFAIL(qPrintable(place));
    }
}

QTEST_MAIN(TestOwnerlessRows)
#include "tst_ownerlessrows.moc"
