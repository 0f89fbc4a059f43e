// "Vložit do stránky" of the dock's lists on a title made here: the page
// choice of "Folvex - Vložení na stránku", copies of item rows placed on the
// chosen page (out of their group and album, layer 112, image map along),
// album icons, a failed insert that ends the run, and which entries the
// media list's context menu takes.
#include "ModalAnswerer.h"
#include "OpenTitleFixture.h"
#include "WaitUntil.h"

#include "app/UserCredentials.h"
#include "mainwindow/MainWindow.h"
#include "player/PreviewDock.h"
#include "player/previews/AlbumList.h"
#include "player/previews/AlbumListTV.h"
#include "player/previews/InsIntoPageDialog.h"
#include "player/previews/InsertIntoPage.h"
#include "player/previews/MediaPreview.h"
#include "player/previews/MediaPreviewData.h"
#include "player/previews/MediaPreviewModel.h"
#include "player/previews/MediaPreviewTV.h"
#include "player/previews/SlideShowInstance.h"
#include "scene/VarnelScene.h"
#include "titledb/TitleContext.h"
#include "titledb/VarnelFile.h"

#include <QCheckBox>
#include <QComboBox>
#include <QMenu>
#include <QDialogButtonBox>
#include <QGraphicsView>
#include <QItemSelectionModel>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlQuery>
#include <QtTest>

using vq::MainWindow;

// Every test starts on a fresh 800 x 600 title with three pages, the first one shown, and compares
// rows read back from items by SQL with the expected column values. The commands under test open a
// modal dialog, so a test queues its reply in answers before it calls the command. Qt Test runs
// init and cleanup around each test and each of its data rows; a slot ending in _data supplies the
// rows for the slot of the same name.
class TestInsertIntoPage : public QObject, private vqtest::OpenTitleFixture
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void dialogListsThePagesNotHidden();
    void okNeedsAPage_data();
    void okNeedsAPage();
    void copyOntoAnotherPage();
    void copyOntoTheShownPage_data();
    void copyOntoTheShownPage();
    void cancelWritesNothing();
    void failedInsertEndsTheRun();
    void albumIconsOnAnotherPage();
    void albumIconHalvesRoundAwayFromZero();
    void menuEntries_data();
    void menuEntries();

private:
    // Gives the new row's id, or -1 when the insert fails. Group 0 and album 0 stand for none.
    int addPicture(int pageId, int width, int height, int groupId = 0, int albumId = 0,
                   const QString &type = QStringLiteral("image"));
    // Gives the first column of the first result row as a number, or -1 when the query fails, so
    // that a broken query is not taken for a count of zero.
    static int count(const QString &sql, const QVariantList &values = {});
    static QString row(int id);
    // Answers the next dialog with "číslo" and the listed page of that id.
    void chooseListedPage(int pageId);
    // Replies queued by one test must not reach the next one, so init clears them.
    vqtest::ModalAnswerer answers;
    // These are row ids of pages, not positions: they go into pg_id and are compared with the ids
    // the dialog lists.
    int first = 0;
    int second = 0;
    int third = 0;
};

void TestInsertIntoPage::init()
{
    vq::titlecontext::setTitleWritable(true);
    // A check that fails in init keeps Qt Test from running the test itself, so the tests can rely
    // on an open title and three valid page ids.
    QVERIFY(openNewTitle(QStringLiteral("Vkládání"), 800, 600));
    vq::setCurrentUser(vq::UserCredentials());
    // The same login that addPicture writes into created_by, so the source rows belong to the
    // current user.
    MainWindow::instance()->setCurrentUserLogin(QStringLiteral("ucitel"));
    // The view is smaller than the 800 x 600 page, so the middle of what it shows need not be the
    // page's middle at (400, 300). copyOntoTheShownPage depends on that difference.
    showPage(QSize(400, 300));
    first = title->activePageId();
    second = title->insertPage(1);
    third = title->insertPage(2);
    QVERIFY(second > 0 && third > 0);
    answers.clear();
}

// The dock that menuEntries opens lists items of the title, so it is deleted before the title is
// closed. The login lives in the one main window and would otherwise carry over into the next
// test.
void TestInsertIntoPage::cleanup()
{
    vq::PreviewDock::deleteDock();
    MainWindow::instance()->setCurrentUserLogin(QString());
    closeTitle();
}

// Writes the row by plain SQL, past the title's own insert functions. This lets
// failedInsertEndsTheRun store a type that the title refuses to copy.
int TestInsertIntoPage::addPicture(int pageId, int width, int height, int groupId, int albumId, const QString &type)
{
    QSqlQuery query(vq::VarnelFile::connectionFor(nullptr));
    // Position 3, 4, layer 7 and hidden 1 all differ from what a copy is expected to have. A copy
    // that merely took over one of these columns from its source would therefore fail the
    // comparison in row(). No picture file is written here; tests that need images/a.png create it
    // themselves.
    query.prepare(QStringLiteral("insert into items(pg_id, type, src, name, created_by, prev_img, left, top, "
                                 "width, height, layer, group_id, album_id, hidden) "
                                 "values(?, ?, 'images/a.png', 'x', 'ucitel', 'Y', 3, 4, ?, ?, 7, ?, ?, 1)"));
    query.addBindValue(pageId);
    query.addBindValue(type);
    query.addBindValue(width);
    query.addBindValue(height);
    query.addBindValue(groupId);
    query.addBindValue(albumId);
    return query.exec() ? query.lastInsertId().toInt() : -1;
}

int TestInsertIntoPage::count(const QString &sql, const QVariantList &values)
{
    QSqlQuery query(vq::VarnelFile::connectionFor(nullptr));
    query.prepare(sql);
    // The values are bound by position, so their order and number must match the question marks in
    // the statement.
    for (const QVariant &value : values)
        query.addBindValue(value);
    return query.exec() && query.next() ? query.value(0).toInt() : -1;
}

// Group and album as the title reads them: a row the builders write without
// them (null) is in none, as with 0.
QString TestInsertIntoPage::row(int id)
{
    // The result is one line of nine values with a space between them: page, left, top, width,
    // height, layer, group, album, hidden. Tests build the same line as their expectation, so one
    // comparison covers the whole row and a failure prints all nine values.
    QSqlQuery query(vq::VarnelFile::connectionFor(nullptr));
    query.prepare(QStringLiteral("select pg_id, left, top, width, height, layer, ifnull(group_id, 0), ifnull(album_id, 0), hidden "
                                 "from items where id = ?"));
    query.addBindValue(id);
    // This text equals no expected line, so a missing row fails the comparison and says why.
    if (!query.exec() || !query.next())
        return QStringLiteral("<no row>");
    QStringList values;
    for (int k = 0; k < 9; ++k)
        values << query.value(k).toString();
    return values.join(QLatin1Char(' '));
}

void TestInsertIntoPage::chooseListedPage(int pageId)
{
    // The function runs later, when the dialog is up and chooseListedPage has long returned, hence
    // the page id is captured by value.
    answers.pushDialog([pageId](QWidget *widget) {
        // Some other dialog is rejected instead of being used through a null pointer; the test
        // then fails on the result of its command.
        auto *dialog = qobject_cast<vq::InsIntoPageDialog *>(widget);
        if (!dialog)
            return int(QDialog::Rejected);
        // Without this button the dialog keeps to the active page, whatever the box shows.
        dialog->findChild<QRadioButton *>(QStringLiteral("rbPgOrd"))->setChecked(true);
        // The box and listedPageIds() run in parallel, so an index in one is valid in the other. A
        // page that is not listed gives -1, which leaves the box without a choice.
        dialog->findChild<QComboBox *>(QStringLiteral("comboBoxPgOrd"))
            ->setCurrentIndex(dialog->listedPageIds().indexOf(pageId));
        return int(QDialog::Accepted);
    });
}

void TestInsertIntoPage::dialogListsThePagesNotHidden()
{
    // With the second page hidden two entries remain, so index 1 of the box is the third page. A
    // dialog that took the box index for a page position would return the hidden page at the end
    // of this test.
    QVERIFY(title->setPageHidden(second, true));
    vq::InsIntoPageDialog dialog(nullptr);
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Folvex - Vložení na stránku"));
    auto *box = dialog.findChild<QComboBox *>(QStringLiteral("comboBoxPgOrd"));
    auto *byNumber = dialog.findChild<QRadioButton *>(QStringLiteral("rbPgOrd"));
    QVERIFY(box && byNumber);
    QStringList labels;
    for (int k = 0; k < box->count(); ++k)
        labels << box->itemText(k);
    QCOMPARE(labels, (QStringList{title->pageLabelById(first), title->pageLabelById(third)}));
    QCOMPARE(dialog.listedPageIds(), (QList<int>{first, third}));
    // A new dialog starts on the current page: the box is disabled and the target is the active
    // page until the choice by number is switched on.
    QVERIFY(!box->isEnabled());
    QCOMPARE(dialog.targetPageId(), title->activePageId());
    byNumber->setChecked(true);
    QVERIFY(box->isEnabled());
    box->setCurrentIndex(1);
    QCOMPARE(dialog.targetPageId(), third);
}

// OK is off in just one of the three cases, the choice by number with an empty list. The current
// page stays a valid target even when it is hidden itself.
void TestInsertIntoPage::okNeedsAPage_data()
{
    QTest::addColumn<bool>("allHidden");
    QTest::addColumn<bool>("byNumber");
    QTest::addColumn<bool>("okEnabled");
    QTest::newRow("pages listed, number") << false << true << true;
    QTest::newRow("every page hidden, current") << true << false << true;
    QTest::newRow("every page hidden, number") << true << true << false;
}

void TestInsertIntoPage::okNeedsAPage()
{
    QFETCH(bool, allHidden);
    QFETCH(bool, byNumber);
    QFETCH(bool, okEnabled);
    if (allHidden) {
        for (int id : {first, second, third})
            QVERIFY(title->setPageHidden(id, true));
    }
    vq::InsIntoPageDialog dialog(nullptr);
    dialog.findChild<QRadioButton *>(byNumber ? QStringLiteral("rbPgOrd") : QStringLiteral("rbCurrentPg"))->setChecked(true);
    QPushButton *ok = dialog.findChild<QDialogButtonBox *>(QStringLiteral("buttonBox"))->button(QDialogButtonBox::Ok);
    QCOMPARE(ok->isEnabled(), okEnabled);
    // The target id is negative exactly when OK is disabled, so the two must change together.
    QCOMPARE(dialog.targetPageId() >= 0, okEnabled);
}

void TestInsertIntoPage::copyOntoAnotherPage()
{
    const int album = title->createAlbum({}, QStringLiteral("A"));
    // The odd size 101 x 51 makes the centring leave a half, and the group, the album and the
    // hidden flag give the copy something to drop.
    const int source = addPicture(first, 101, 51, 9, album);
    QVERIFY(source > 0);
    for (const char *region : {"10,10,20,20", "30,5,40,15"}) {
        QSqlQuery map(vq::VarnelFile::connectionFor(nullptr));
        QVERIFY(map.prepare(QStringLiteral("insert into image_maps(image_id, region, action_type, ord) "
                                           "values(?, ?, 0, 0)")));
        map.addBindValue(source);
        map.addBindValue(QString::fromLatin1(region));
        QVERIFY(map.exec());
    }
    // The copy goes to a page that is not shown, so the number of scene items must be the same
    // afterwards.
    const int shown = scene->items().size();
    chooseListedPage(second);
    const QList<int> made = vq::insertItemCopiesIntoChosenPage({source});
    QCOMPARE(made.size(), 1);
    QCOMPARE(answers.last().title, QStringLiteral("Folvex - Vložení na stránku"));
    // Centred on the 800 x 600 page with the half dropped: (800 - 101) / 2 = 349.5 gives 349, and
    // (600 - 51) / 2 = 274.5 gives 274. After the size come layer 112, no group, no album and not
    // hidden.
    QCOMPARE(row(made.first()), QStringLiteral("%1 349 274 101 51 112 0 0 0").arg(second));
    // Counts by the copy's own id, so both regions must exist as new image_maps rows; rows still
    // tied to the source do not count.
    QCOMPARE(count(QStringLiteral("select count(*) from image_maps where image_id = ? and region in "
                                  "('10,10,20,20', '30,5,40,15')"), {made.first()}), 2);
    // The source stays as it was; the page shown gets nothing.
    QCOMPARE(row(source), QStringLiteral("%1 3 4 101 51 7 9 %2 1").arg(first).arg(album));
    QCOMPARE(scene->items().size(), shown);
}

void TestInsertIntoPage::copyOntoTheShownPage_data()
{
    QTest::addColumn<bool>("slideShow");
    QTest::newRow("page view") << false;
    QTest::newRow("slide show open") << true;
}

// Onto the page shown: the copies lie on top of each other in the middle of
// what the view shows (of the page while a slide show covers the view) and
// join the page scene at once.
void TestInsertIntoPage::copyOntoTheShownPage()
{
    QFETCH(bool, slideShow);
    // The source lies on the second page while the copies go to the first, so the command cannot
    // rely on the source being in the scene.
    const int source = addPicture(second, 40, 30);
    QVERIFY(QDir().mkpath(dir->path() + QStringLiteral("/images")));
    dir->writePicture(QStringLiteral("images/a.png"), 40, 30);
    // The slide show is given the address of this object, so the object has to outlive it;
    // closeSlideShow() below runs before the function ends.
    const vq::MediaPreviewData shown(vq::VarnelFile::getItem(source));
    if (slideShow) {
        vq::SlideShowInstance::showMedia(&shown);
        QVERIFY(vq::SlideShowInstance::isOpen());
    }
    const int before = scene->items().size();
    // Accepting the dialog untouched keeps its starting choice, the current page.
    answers.pushDialog([](QWidget *) { return int(QDialog::Accepted); });
    // Read before the insert, so that the expectation does not depend on anything the new items do
    // to the view.
    const QPointF centre = slideShow ? QPointF(400, 300) : MainWindow::instance()->viewCenterScenePos();
    // The same id twice must give two copies; duplicates are not merged.
    const QList<int> made = vq::insertItemCopiesIntoChosenPage({source, source});
    vq::SlideShowInstance::closeSlideShow();
    QCOMPARE(made.size(), 2);
    // Half of 40 x 30 is taken off the centre. With the slide show open that is 400 - 20 = 380 and
    // 300 - 15 = 285. Both copies get the same position, with no shift between them as album icons
    // have.
    const QString expected = QStringLiteral("%1 %2 %3 40 30 112 0 0 0")
                                 .arg(first)
                                 .arg(std::lround(centre.x() - 20))
                                 .arg(std::lround(centre.y() - 15));
    QCOMPARE(row(made.at(0)), expected);
    QCOMPARE(row(made.at(1)), expected);
    QCOMPARE(scene->items().size(), before + 2);
}

void TestInsertIntoPage::cancelWritesNothing()
{
    const int source = addPicture(first, 40, 30);
    const int before = count(QStringLiteral("select count(*) from items"));
    answers.pushDialog([](QWidget *) { return int(QDialog::Rejected); });
    QVERIFY(vq::insertItemCopiesIntoChosenPage({source}).isEmpty());
    // One dialog was really shown, so the empty result comes from the refusal and not from a
    // command that gave up earlier.
    QCOMPARE(answers.shown().size(), 1);
    QCOMPARE(count(QStringLiteral("select count(*) from items")), before);
}

// A row the title cannot write ends the command: the entries after it are
// not copied, the page and its scene get nothing more.
void TestInsertIntoPage::failedInsertEndsTheRun()
{
    const int good = addPicture(first, 40, 30);
    const int bad = addPicture(first, 40, 30, 0, 0, QStringLiteral("no-such-kind"));
    // Counted after both sources are in, so any copy would raise the number.
    const int before = count(QStringLiteral("select count(*) from items"));
    const int shown = scene->items().size();
    vq::MediaPreviewTV view;
    // The bad entry comes first on purpose: a run that skipped it and went on would copy the good
    // one and raise both counts. The slot is called directly, so the list that the context menu
    // fills is set by hand.
    view.chosenIds = {bad, good};
    answers.pushDialog([](QWidget *) { return int(QDialog::Accepted); });
    view.slot_insToPage();
    QCOMPARE(count(QStringLiteral("select count(*) from items")), before);
    QCOMPARE(scene->items().size(), shown);
}

void TestInsertIntoPage::albumIconsOnAnotherPage()
{
    const int a = title->createAlbum({}, QStringLiteral("A"));
    const int b = title->createAlbum({}, QStringLiteral("B"));
    const int shown = scene->items().size();
    chooseListedPage(third);
    vq::AlbumListTV view;
    // Set by hand, as the slot is called without the list having been filled or clicked.
    view.albumIds = {a, b};
    view.slot_insToPage();
    QSqlQuery query(vq::VarnelFile::connectionFor(nullptr));
    // Ordering by id gives the icons in the order they were made, which must be the order of
    // albumIds.
    QVERIFY(query.exec(QStringLiteral("select album_id, pg_id, left, top, width, height, layer from items "
                                      "where type = 'album' order by id")));
    QStringList rows;
    while (query.next()) {
        QStringList values;
        for (int k = 0; k < 7; ++k)
            values << query.value(k).toString();
        rows << values.join(QLatin1Char(' '));
    }
    // The middle of the 800 x 600 page less 16, the second 5 further.
    QCOMPARE(rows, (QStringList{QStringLiteral("%1 %2 384 284 32 32 112").arg(a).arg(third),
                                QStringLiteral("%1 %2 389 289 32 32 112").arg(b).arg(third)}));
    QCOMPARE(scene->items().size(), shown);
}

// The icon's corner is the point less 16, a half rounded away from zero on
// either side of it.
void TestInsertIntoPage::albumIconHalvesRoundAwayFromZero()
{
    const int album = title->createAlbum({}, QStringLiteral("A"));
    // 13.5 - 16 = -2.5 must become -3 and 18.5 - 16 = 2.5 must become 3. Rounding halves upwards
    // would give -2 for the first value.
    const int below = MainWindow::instance()->insertAlbumItem(album, 13.5, 18.5, second);
    // 100.5 - 16 = 84.5 and 200.5 - 16 = 184.5 must become 85 and 185; rounding halves to the even
    // number would give 84 and 184.
    const int above = MainWindow::instance()->insertAlbumItem(album, 100.5, 200.5, second);
    QVERIFY(below > 0 && above > 0);
    // Within this test the name hides the member that holds the first page's id.
    const vq::FileItem first = vq::VarnelFile::getItem(below);
    const vq::FileItem last = vq::VarnelFile::getItem(above);
    QCOMPARE(QPoint(first.left, first.top), QPoint(-3, 3));
    QCOMPARE(QPoint(last.left, last.top), QPoint(85, 185));
}

// The rows show the layout of the table: entry 0 has its thumbnail in row 1 and its caption in row
// 2, row 3 is a spacer, and entry 1 starts in row 4; column 0 is a margin. The last column holds
// positions in entries(), which the test turns into item ids.
void TestInsertIntoPage::menuEntries_data()
{
    QTest::addColumn<QList<QPoint>>("selected");  // (row, column) cells
    QTest::addColumn<QPoint>("clicked");
    QTest::addColumn<QList<int>>("entries");       // empty: no menu
    QTest::newRow("thumbnail, nothing selected") << QList<QPoint>{} << QPoint(4, 1) << QList<int>{1};
    QTest::newRow("caption, nothing selected") << QList<QPoint>{} << QPoint(2, 1) << QList<int>{0};
    QTest::newRow("spacer row, nothing selected") << QList<QPoint>{} << QPoint(3, 1) << QList<int>{};
    QTest::newRow("margin column, nothing selected") << QList<QPoint>{} << QPoint(1, 0) << QList<int>{};
    // A click beside an existing selection opens no menu, although the clicked cell holds an
    // entry.
    QTest::newRow("outside the selection") << QList<QPoint>{QPoint(1, 1)} << QPoint(4, 1) << QList<int>{};
    QTest::newRow("thumbnail and caption once")
        << QList<QPoint>{QPoint(1, 1), QPoint(2, 1)} << QPoint(2, 1) << QList<int>{0};
    // The second entry is selected first, yet the ids are expected in the order of the list.
    QTest::newRow("two entries") << QList<QPoint>{QPoint(4, 1), QPoint(1, 1)} << QPoint(1, 1) << QList<int>{0, 1};
}

void TestInsertIntoPage::menuEntries()
{
    QFETCH(QList<QPoint>, selected);
    QFETCH(QPoint, clicked);
    QFETCH(QList<int>, entries);
    QVERIFY(QDir().mkpath(dir->path() + QStringLiteral("/images")));
    dir->writePicture(QStringLiteral("images/a.png"), 40, 30);
    QVERIFY(addPicture(first, 40, 30) > 0);
    QVERIFY(addPicture(first, 40, 30) > 0);
    // addPicture writes hidden rows. The check makes sure that the update below has exactly these
    // two to turn visible.
    QCOMPARE(count(QStringLiteral("select count(*) from items where hidden = 1")), 2);
    QSqlQuery shown(vq::VarnelFile::connectionFor(nullptr));
    QVERIFY(shown.exec(QStringLiteral("update items set hidden = 0")));
    vq::PreviewDock *dock = vq::PreviewDock::showMediaPreview(MainWindow::instance());
    QVERIFY(dock && dock->mediaPreview());
    vq::MediaPreview *media = dock->mediaPreview();
    media->findChild<QComboBox *>(QStringLiteral("cbType"))->setCurrentIndex(3);
    media->findChild<QCheckBox *>(QStringLiteral("cbJustUnderSymb"))->setChecked(false);
    media->refresh(true);
    // The list may fill after refresh() has returned, so the test waits for both entries before it
    // uses the model.
    VQ_WAIT_VERIFY(media->entries().size() == 2, QString::number(media->entries().size()));
    vq::MediaPreviewTV *view = media->tableView();
    view->selectionModel()->clearSelection();
    // A cell's x is its row and its y its column. Select without a clear flag adds to the
    // selection, so the cells of one data row gather.
    for (const QPoint &cell : qAsConst(selected))
        view->selectionModel()->select(media->model()->index(cell.x(), cell.y()), QItemSelectionModel::Select);
    QList<int> expected;
    for (int entry : qAsConst(entries))
        expected << media->entries().at(entry)->id;
    // The click position comes from the laid-out table, so the window has to be on the screen
    // before visualRect() is asked.
    media->window()->show();
    QVERIFY(QTest::qWaitForWindowExposed(media->window()));
    const QPoint at = view->visualRect(media->model()->index(clicked.x(), clicked.y())).center();
    QContextMenuEvent event(QContextMenuEvent::Mouse, at, view->viewport()->mapToGlobal(at));
    // The event goes to the viewport, whose coordinates visualRect() uses, and is handled before
    // sendEvent() returns. The state of the menu can thus be read at once.
    QApplication::sendEvent(view->viewport(), &event);
    QMenu *menu = view->contextMenu();
    QCOMPARE(menu->isVisible(), !expected.isEmpty());
    menu->hide();
    // chosenIds is compared only where a menu is expected; in the other cases the menu staying
    // closed is the whole result.
    if (!expected.isEmpty())
        QCOMPARE(view->chosenIds, expected);
}

QTEST_MAIN(TestInsertIntoPage)
#include "tst_insertintopage.moc"
