// The Delete action in the preview dock's album tab: members of the shown
// album the user may remove go after the question (pictures from the title,
// videos only from the album), whole albums of the user go with their
// pictures, and page items are never touched while the album tab is current.
#include "ModalAnswerer.h"
#include "OpenTitleFixture.h"
#include "WaitUntil.h"

#include "app/UserCredentials.h"
#include "mainwindow/MainWindow.h"
#include "player/PreviewDock.h"
#include "player/previews/AlbumList.h"
#include "player/previews/AlbumListModel.h"
#include "player/previews/AlbumListTV.h"
#include "player/previews/AlbumPreview.h"
#include "player/previews/AlbumPreviewData.h"
#include "player/previews/AlbumPreviewModel.h"
#include "player/previews/SlideShowInstance.h"
#include "titledb/TitleContext.h"
#include "titledb/VarnelFile.h"

#include <QItemSelectionModel>
#include <QPushButton>
#include <QSqlQuery>
#include <QTableView>
#include <QtTest>

using vq::MainWindow;
using vq::PreviewDock;

// Drives the dock's Delete key path on a fresh title for each data row. Items are inserted
// straight into the items table, grouped with title->createAlbum, shown in the dock and selected
// there, before the static PreviewDock::deleteInAlbums does the work. The modal question appears
// inside that call, so its answer is queued in a ModalAnswerer beforehand. Outcomes are judged by
// the rows left in the database as well as by what the dock still lists.
class TestAlbumDelete : public QObject, private vqtest::OpenTitleFixture
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void notInAlbumTab();
    void removeMembers_data();
    void removeMembers();
    void deleteAlbums_data();
    void deleteAlbums();
    void ctrlClickChoosesSecondAlbum();

private:
    int addItem(const QString &type, const QString &name, const QString &createdBy);
    // "present" or "gone", and the album id or "-" of each item.
    QString rowState(int id) const;
    // Borrowed from MainWindow::instance() anew in each init and never deleted here.
    MainWindow *window = nullptr;
};

// Qt Test runs this before each test function and again before each data row, so no row sees the
// items or albums of the one before.
void TestAlbumDelete::init()
{
    vq::titlecontext::setTitleWritable(true);
    QVERIFY(openNewTitle(QStringLiteral("Alba"), 800, 600));
    vq::setCurrentUser(vq::UserCredentials());
    window = MainWindow::instance();
    // Ownership is decided against this login: rows whose created_by is "ucitel" count as the
    // user's own, "jiny" stands for somebody else.
    window->setCurrentUserLogin(QStringLiteral("ucitel"));
    showPage(QSize(400, 300));
}

// Runs after each data row, also after a failed one. The slide show and the dock go first, while
// the title they show is still open; the title is closed last.
void TestAlbumDelete::cleanup()
{
    // Opening an album starts its slide show in the page view.
    vq::SlideShowInstance::closeSlideShow();
    PreviewDock::deleteDock();
    window->setCurrentUserLogin(QString());
    closeTitle();
}

// Returns the new row's id, or -1 when the insert fails. Every type gets the same src, because
// these tests look at rows and album membership, not at picture contents.
int TestAlbumDelete::addItem(const QString &type, const QString &name, const QString &createdBy)
{
    QSqlQuery query(vq::VarnelFile::connectionFor(nullptr));
    query.prepare(QStringLiteral("insert into items(pg_id, type, src, name, created_by, left, top, width, height, "
                                 "layer) values(?, ?, 'images/a.png', ?, ?, 0, 0, 40, 30, 112)"));
    query.addBindValue(title->activePageId());
    query.addBindValue(type);
    query.addBindValue(name);
    // An empty author is bound as a typed null, so created_by becomes NULL and not an empty
    // string. That is what makes an item of nobody.
    query.addBindValue(createdBy.isEmpty() ? QVariant(QVariant::String) : QVariant(createdBy));
    return query.exec() ? query.lastInsertId().toInt() : -1;
}

// Gives one of three words: "gone" when no row is found (a failed query reads the same), "-" when
// the row exists without an album, and "album" for any album id, without telling which.
QString TestAlbumDelete::rowState(int id) const
{
    QSqlQuery query(vq::VarnelFile::connectionFor(nullptr));
    query.prepare(QStringLiteral("select album_id from items where id = ?"));
    query.addBindValue(id);
    if (!query.exec() || !query.next())
        return QStringLiteral("gone");
    return query.value(0).isNull() ? QStringLiteral("-") : QStringLiteral("album");
}

// The return value tells whether the dock took the key, not whether anything was deleted: false
// before a dock tab is asked for and on the media tab, true on the album list with nothing
// selected.
void TestAlbumDelete::notInAlbumTab()
{
    QVERIFY(!PreviewDock::deleteInAlbums());
    PreviewDock::showMediaPreview(window);
    QVERIFY(!PreviewDock::deleteInAlbums());
    PreviewDock::showAlbums(window);
    // The album tab takes the key even with nothing to delete.
    vqtest::ModalAnswerer answerer;
    QVERIFY(PreviewDock::deleteInAlbums());
    QVERIFY(answerer.shown().isEmpty());
}

// An empty question means that no dialog may appear. In states, "gone" is a deleted picture row,
// while "-" is a video whose row stayed but lost its album.
void TestAlbumDelete::removeMembers_data()
{
    QTest::addColumn<QList<int>>("selected");      // entry positions: 0, 1 pictures, 2 video
    QTest::addColumn<QString>("secondOwner");      // author of the second picture
    QTest::addColumn<int>("answer");
    QTest::addColumn<QString>("question");
    QTest::addColumn<QStringList>("states");
    QTest::addColumn<bool>("byLabel");             // the label rows are selected instead of the pictures
    QTest::newRow("one picture") << QList<int>{0} << "ucitel" << int(QMessageBox::Yes)
                                 << "1 obrázek bude odstraněn z alba a příslušný obrázek bude rovněž smazán ze "
                                    "stránky. Pokračovat?"
                                 << QStringList{"gone", "album", "album"} << false;
    // The video sentence keeps its leading space even when no picture sentence stands before it.
    // The texts are compared exactly, so the space must stay in the expected string.
    QTest::newRow("the video by its caption") << QList<int>{2} << "ucitel" << int(QMessageBox::Yes)
                                              << " 1 video bude odstraněno z alba, v dokumentu bude ponecháno. "
                                                 "Pokračovat?"
                                              << QStringList{"album", "album", "-"} << true;
    QTest::newRow("two pictures and the video") << QList<int>{0, 1, 2} << "ucitel" << int(QMessageBox::Yes)
                                                << "2 obrázky budou odstraněny z alba a příslušné obrázky budou "
                                                   "rovněž smazány ze stránky. 1 video bude odstraněno z alba, v "
                                                   "dokumentu bude ponecháno. Pokračovat?"
                                                << QStringList{"gone", "gone", "-"} << false;
    QTest::newRow("cancelled") << QList<int>{0, 2} << "" << int(QMessageBox::Cancel)
                               << "1 obrázek bude odstraněn z alba a příslušný obrázek bude rovněž smazán ze "
                                  "stránky. 1 video bude odstraněno z alba, v dokumentu bude ponecháno. Pokračovat?"
                               << QStringList{"album", "album", "album"} << false;
    // Two members are selected but the question counts only the video: the picture of "jiny" is
    // left out of the text and stays in the album.
    QTest::newRow("another user's picture stays") << QList<int>{1, 2} << "jiny" << int(QMessageBox::Yes)
                                                  << " 1 video bude odstraněno z alba, v dokumentu bude ponecháno. "
                                                     "Pokračovat?"
                                                  << QStringList{"album", "album", "-"} << false;
    QTest::newRow("a picture of nobody goes") << QList<int>{1} << "" << int(QMessageBox::Yes)
                                              << "1 obrázek bude odstraněn z alba a příslušný obrázek bude rovněž "
                                                 "smazán ze stránky. Pokračovat?"
                                              << QStringList{"album", "gone", "album"} << false;
    // Nothing selected may be removed, so the queued Yes goes unused and all three rows stay as
    // they were.
    QTest::newRow("only another user's picture") << QList<int>{1} << "jiny" << int(QMessageBox::Yes) << ""
                                                 << QStringList{"album", "album", "album"} << false;
}

// Selects the given members, answers the question and compares the three rows with states, in the
// order of ids: picture, second picture, video.
void TestAlbumDelete::removeMembers()
{
    QFETCH(QList<int>, selected);
    QFETCH(QString, secondOwner);
    QFETCH(int, answer);
    QFETCH(QString, question);
    QFETCH(QStringList, states);
    QFETCH(bool, byLabel);
    const QString me = QStringLiteral("ucitel");
    const QList<int> ids = {addItem(QStringLiteral("image"), QStringLiteral("1#Les"), me),
                            addItem(QStringLiteral("image"), QStringLiteral("2#Most"), secondOwner),
                            addItem(QStringLiteral("video"), QStringLiteral("3#Řeka"), me)};
    const int albumId = title->createAlbum(ids, QStringLiteral("Výlet"));
    QVERIFY(albumId > 0);
    PreviewDock::showAlbum(window, albumId);
    vq::AlbumPreview *album = PreviewDock::existingDock()->albumPreview();
    QVERIFY(album);
    QCOMPARE(album->entries().size(), 3);
    QVERIFY(album->canEditAlbum());
    QTableView *table = album->tableView();
    // Only a real mouse click needs an exposed window; selecting through the selection model works
    // without one.
    if (byLabel) {
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window));
    }
    for (int position : selected) {
        // The entries are sorted by their index prefixes: position k is item k.
        int row = -1;
        // Each entry takes three table rows: 3k + 1 holds the picture and 3k + 2 the caption. The
        // video is entry 2, so its caption is row 3 * 2 + 2 = 8, and the first picture is row 1.
        for (int k = 0; k < album->entries().size(); ++k)
            if (album->entries().at(k)->id == ids.at(position))
                row = 3 * k + (byLabel ? 2 : 1);
        QVERIFY(row >= 0);
        const QModelIndex cell = table->model()->index(row, 1);
        if (!byLabel) {
            // Select adds to the selection without clearing it, so the positions 0, 1 and 2 pile
            // up over the loop.
            table->selectionModel()->select(cell, QItemSelectionModel::Select);
            continue;
        }
        // The caption is clicked; the view's kinetic scrolling hands the
        // click on once the button is up.
        table->scrollTo(cell);
        QWidget *caption = table->indexWidget(cell);
        QVERIFY(caption && caption->isVisible());
        QTest::mouseClick(caption, Qt::LeftButton, Qt::NoModifier, caption->rect().center());
        // The selection changes some time after mouseClick returns, so it has to be waited for;
        // deleting at once could find nothing selected.
        VQ_WAIT_VERIFY(table->selectionModel()->isSelected(cell),
                       QStringLiteral("caption row %1 not chosen").arg(row));
    }
    // The button follows the right to remove, not the mere selection: it stays disabled when only
    // another user's picture is selected.
    QCOMPARE(album->deleteButton()->isEnabled(), !question.isEmpty());
    vqtest::ModalAnswerer answerer;
    answerer.push(QMessageBox::StandardButton(answer));
    // True is expected in every row, cancelled and refused ones included, because the album tab
    // takes the key whatever comes of it.
    QVERIFY(PreviewDock::deleteInAlbums());
    if (question.isEmpty()) {
        QVERIFY(answerer.shown().isEmpty());
    } else {
        QCOMPARE(answerer.shown().size(), 1);
        QCOMPARE(answerer.last().title, QStringLiteral("Výmaz"));
        QCOMPARE(answerer.last().text, question);
    }
    QStringList now;
    for (int id : ids)
        now << rowState(id);
    QCOMPARE(now, states);
    // The album shows what is left of it.
    QCOMPARE(album->entries().size(), states.count(QStringLiteral("album")));
}

// The question about whole albums is accepted with Ok, while the one about members takes Yes.
// Deleting an own album removes the picture's row and only detaches the video, hence "gone" and
// "-".
void TestAlbumDelete::deleteAlbums_data()
{
    QTest::addColumn<QString>("owner");
    QTest::addColumn<int>("answer");
    QTest::addColumn<QStringList>("states");
    QTest::addColumn<bool>("albumLeft");
    QTest::newRow("own album") << "ucitel" << int(QMessageBox::Ok) << QStringList{"gone", "-"} << false;
    QTest::newRow("cancelled") << "ucitel" << int(QMessageBox::Cancel) << QStringList{"album", "album"} << true;
    QTest::newRow("another user's album") << "jiny" << int(QMessageBox::Ok) << QStringList{"album", "album"} << true;
}

void TestAlbumDelete::deleteAlbums()
{
    QFETCH(QString, owner);
    QFETCH(int, answer);
    QFETCH(QStringList, states);
    QFETCH(bool, albumLeft);
    const QList<int> ids = {addItem(QStringLiteral("image"), QStringLiteral("1#Les"), QStringLiteral("ucitel")),
                            addItem(QStringLiteral("video"), QStringLiteral("2#Řeka"), QStringLiteral("ucitel"))};
    const int albumId = title->createAlbum(ids, QStringLiteral("Výlet"));
    QVERIFY(albumId > 0);
    QSqlQuery query(vq::VarnelFile::connectionFor(nullptr));
    // The album's owner is overwritten directly in the database, and before showAlbums, so that
    // the list is filled with the owner under test.
    QVERIFY(query.prepare(QStringLiteral("update photo_albums set created_by = ? where id = ?")));
    query.addBindValue(owner);
    query.addBindValue(albumId);
    QVERIFY(query.exec());
    PreviewDock::showAlbums(window);
    vq::AlbumList *list = PreviewDock::existingDock()->albumList();
    QVERIFY(list);
    const int position = list->shownAlbumIds().indexOf(albumId);
    // indexOf gives -1 for an album that is not listed, which would otherwise turn into a negative
    // row below.
    QVERIFY(position >= 0);
    // The list gives each album two rows, so the album at position 1 starts at row 2. The Rows
    // flag widens the single index to the whole row.
    list->tableView()->selectionModel()->select(list->model()->index(2 * position, 0),
                                                QItemSelectionModel::Select | QItemSelectionModel::Rows);
    vqtest::ModalAnswerer answerer;
    answerer.push(QMessageBox::StandardButton(answer));
    QVERIFY(PreviewDock::deleteInAlbums());
    QStringList now;
    for (int id : ids)
        now << rowState(id);
    QCOMPARE(now, states);
    QCOMPARE(vq::VarnelFile::photoAlbumIds().contains(albumId), albumLeft);
    // The cancelled row checks the title too, since its question was shown. For another user's
    // album no question was recorded, so last() must not be asked there.
    if (owner == QLatin1String("ucitel"))
        QCOMPARE(answerer.last().title, QStringLiteral("Odstranění alba"));
    else
        QVERIFY(answerer.shown().isEmpty());
}

// Albums are chosen with the mouse as in any list: a click takes one, a
// Ctrl click on another adds it, although the list's kinetic scrolling takes
// every press and hands the click on only after the release.
void TestAlbumDelete::ctrlClickChoosesSecondAlbum()
{
    const int first = title->createAlbum({addItem(QStringLiteral("image"), QStringLiteral("1#Les"), QString())},
                                         QStringLiteral("Les"));
    const int second = title->createAlbum({addItem(QStringLiteral("image"), QStringLiteral("1#Louka"), QString())},
                                          QStringLiteral("Louka"));
    QVERIFY(first > 0 && second > 0);
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    PreviewDock::showAlbums(window);
    vq::AlbumList *list = PreviewDock::existingDock()->albumList();
    QVERIFY(list);
    QTableView *table = list->tableView();
    VQ_WAIT_VERIFY(table->isVisible(), QStringLiteral("the album list is not shown"));
    // An album that is not listed gives 2 * -1 = -2, which the check below catches.
    const auto rowOf = [&](int albumId) { return 2 * list->shownAlbumIds().indexOf(albumId); };
    QVERIFY(rowOf(first) >= 0 && rowOf(second) >= 0);
    // visualRect is in viewport coordinates, so the click goes to the viewport, and scrollTo comes
    // first to bring the cell into the visible part.
    const auto clickRow = [&](int row, Qt::KeyboardModifiers keys) {
        const QModelIndex cell = table->model()->index(row, 1);
        table->scrollTo(cell);
        QTest::mouseClick(table->viewport(), Qt::LeftButton, keys, table->visualRect(cell).center());
    };
    // selectedRows() counts only rows selected in all their columns and promises no order, hence
    // the sort before comparing.
    const auto selectedRows = [&] {
        QList<int> rows;
        for (const QModelIndex &index : table->selectionModel()->selectedRows())
            rows << index.row();
        std::sort(rows.begin(), rows.end());
        return rows;
    };
    const auto rowsText = [&] {
        QStringList text;
        for (int row : selectedRows())
            text << QString::number(row);
        return text.join(QLatin1Char(' '));
    };
    clickRow(rowOf(first), Qt::NoModifier);
    // The first selection must have arrived before the Ctrl click, which adds to whatever is
    // selected at that time.
    VQ_WAIT_VERIFY(selectedRows() == QList<int>{rowOf(first)},
                   QStringLiteral("after the click: rows %1").arg(rowsText()));
    clickRow(rowOf(second), Qt::ControlModifier);
    // The list's order of the two albums is not assumed: rowOf(first) may be the larger number, so
    // the expected rows are sorted as well.
    QList<int> both{rowOf(first), rowOf(second)};
    std::sort(both.begin(), both.end());
    VQ_WAIT_VERIFY(selectedRows() == both,
                   QStringLiteral("after the Ctrl click: rows %1").arg(rowsText()));
}

// The test class is declared in this source file, so its moc output has to be included here for
// Q_OBJECT to link.
QTEST_MAIN(TestAlbumDelete)
#include "tst_albumdelete.moc"
