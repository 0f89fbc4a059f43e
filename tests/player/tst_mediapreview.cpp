// The media tab over a title of the test's own with two chapters of two
// pages each: what each scope, type and "Jen ikony" lists, the thumbnails
// made one per tick behind "Vytváření náhledů", pictures too large to be
// decoded, and stepping through the entries.
#include "CraftedPictures.h"
#include "OpenTitleFixture.h"
#include "WaitUntil.h"

#include "mainwindow/MainWindow.h"
#include "player/PreviewDock.h"
#include "player/previews/MediaPreview.h"
#include "player/previews/MediaPreviewData.h"
#include "player/previews/MediaPreviewModel.h"
#include "player/previews/MediaPreviewPD.h"
#include "player/previews/EditableWidget.h"
#include "player/previews/MediaPreviewTV.h"
#include "titledb/FileChapter.h"
#include "titledb/VarnelFile.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QRadioButton>
#include <QSqlQuery>
#include <QPointer>
#include <QtTest>

// Runs the media tab against a fresh title of four pages that init() fills with known item rows,
// so each expected count can be worked out from those rows. media() opens the tab through the
// preview dock, sets the scope, type and icon controls and refreshes the list; the tests then read
// its entries, model and cell widgets. Thumbnails come later, from the list's own timer or by
// calling tic() or loadThumbnail() by hand. cleanup() deletes the dock before it closes the title,
// so every test starts with a new list.
class TestMediaPreview : public QObject, protected vqtest::OpenTitleFixture
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void listedPerScopeAndType_data();
    void listedPerScopeAndType();
    void thumbnailsArriveOnePerTick();
    void pictureTooLargeGivesPlaceholder_data();
    void pictureTooLargeGivesPlaceholder();
    void steppingWraps();
    void rebuildKeepsRowsOfTheSameCount_data();
    void rebuildKeepsRowsOfTheSameCount();

private:
    int addRow(int pageOrd, const QString &type, const QString &src, bool symbol);
    vq::MediaPreview *media(const QString &scope, int type, bool icons);

    // Page ids in page order: index 0 holds page 1, so the chapters inserted at indexes 0 and 2
    // start on pages 1 and 3.
    QList<int> pages;
};

void TestMediaPreview::init()
{
    QVERIFY(openNewTitle(QStringLiteral("Média"), 800, 600));
    // Pages are added until there are four, however many the new title has. A failed append leaves
    // init() through QVERIFY, so the loop cannot run on forever.
    while (title->pageCount() < 4)
        QVERIFY(title->appendPage() > 0);
    pages.clear();
    for (int ord = 1; ord <= 4; ++ord)
        pages << title->pageIdByOrd(ord);
    QVERIFY(title->insertChapter(vq::FileChapter(1, pages.at(0), QStringLiteral("A"), true, false)) > 0);
    QVERIFY(title->insertChapter(vq::FileChapter(1, pages.at(2), QStringLiteral("B"), true, false)) > 0);
    title->readChapters();
    title->setActivePageByOrd(1);
    // Files are written for the image rows but not for audio/s.wav or video/v.webm; the expected
    // counts want those two listed all the same. The size of 60 x 40 is what the thumbnail height
    // is later worked out from.
    for (const char *name : {"images/p1a.png", "images/p1b.png", "images/p2a.png", "images/p3a.png",
                             "images/p4a.png"})
        dir->writePicture(QLatin1String(name), 60, 40);
    QVERIFY(addRow(1, QStringLiteral("image"), QStringLiteral("images/p1a.png"), true) > 0);
    QVERIFY(addRow(1, QStringLiteral("image"), QStringLiteral("images/p1b.png"), false) > 0);
    QVERIFY(addRow(1, QStringLiteral("audio"), QStringLiteral("audio/s.wav"), false) > 0);
    // A jump to page 3 brings that page's media into the page and chapter
    // lists; page 3 itself jumps nowhere further.
    QVERIFY(addRow(1, QStringLiteral("jump"), QStringLiteral("3"), false) > 0);
    QVERIFY(addRow(2, QStringLiteral("image"), QStringLiteral("images/p2a.png"), true) > 0);
    QVERIFY(addRow(2, QStringLiteral("video"), QStringLiteral("video/v.webm"), false) > 0);
    QVERIFY(addRow(3, QStringLiteral("image"), QStringLiteral("images/p3a.png"), true) > 0);
    // Shows that jumps are followed one step deep. From page 1 the list takes in page 3 but not
    // page 4, so page scope gives p1a, p1b and p3a, three pictures and not four.
    QVERIFY(addRow(3, QStringLiteral("jump"), QStringLiteral("4"), false) > 0);
    QVERIFY(addRow(4, QStringLiteral("image"), QStringLiteral("images/p4a.png"), true) > 0);
}

void TestMediaPreview::cleanup()
{
    vq::PreviewDock::deleteDock();
    closeTitle();
}

// Writes an item straight into the title's database and returns its id, or -1 on failure, which is
// why callers test for a result above 0. A list that is already open shows the row after its next
// refresh.
int TestMediaPreview::addRow(int pageOrd, const QString &type, const QString &src, bool symbol)
{
    QSqlQuery query(vq::VarnelFile::connectionFor(nullptr));
    query.prepare(QStringLiteral("insert into items(pg_id, type, src, prev_img, left, top, width, height, layer) "
                                 "values(?, ?, ?, ?, 10, 10, 40, 30, 112)"));
    query.addBindValue(title->pageIdByOrd(pageOrd));
    query.addBindValue(type);
    query.addBindValue(src);
    // A null QString is bound as SQL NULL, so prev_img is either "Y" or NULL. This is the mark
    // that the "Jen ikony" filter tells pictures apart by.
    query.addBindValue(symbol ? QStringLiteral("Y") : QString());
    return query.exec() ? query.lastInsertId().toInt() : -1;
}

// The scope is the object name of a radio button and the type an index of the combo box: 0
// pictures, 1 audio, 2 video, 3 all. The result is null when there is no dock or no list; the
// three controls themselves must exist, as they are used without a check.
vq::MediaPreview *TestMediaPreview::media(const QString &scope, int type, bool icons)
{
    vq::PreviewDock *dock = vq::PreviewDock::showMediaPreview(vq::MainWindow::instance());
    vq::MediaPreview *list = dock ? dock->mediaPreview() : nullptr;
    if (!list)
        return nullptr;
    list->findChild<QRadioButton *>(scope)->setChecked(true);
    list->findChild<QComboBox *>(QStringLiteral("cbType"))->setCurrentIndex(type);
    list->findChild<QCheckBox *>(QStringLiteral("cbJustUnderSymb"))->setChecked(icons);
    // Setting a control to the value it already has emits no signal, so the list is refreshed by
    // hand once all three are set and matches them whatever they held before.
    list->refresh(true);
    return list;
}

void TestMediaPreview::listedPerScopeAndType_data()
{
    QTest::addColumn<QString>("scope");
    QTest::addColumn<int>("type");
    QTest::addColumn<bool>("icons");
    QTest::addColumn<int>("count");
    QTest::newRow("page, pictures, icons only") << "rbPage" << 0 << true << 2;
    QTest::newRow("page, pictures") << "rbPage" << 0 << false << 3;
    // The audio row has no symbol mark and is still expected with icons only: the filter thins out
    // pictures and leaves other media alone.
    QTest::newRow("page, audio") << "rbPage" << 1 << true << 1;
    QTest::newRow("page, video") << "rbPage" << 2 << true << 0;
    QTest::newRow("page, all, icons only") << "rbPage" << 3 << true << 3;
    QTest::newRow("chapter, pictures, icons only") << "rbChap" << 0 << true << 3;
    QTest::newRow("chapter, pictures") << "rbChap" << 0 << false << 4;
    QTest::newRow("chapter, video") << "rbChap" << 2 << true << 1;
    // Pages 1 and 2 with the jump to page 3: p1a, p2a and p3a carry the mark, and the sound and
    // the video come on top, which makes five. p1b drops out.
    QTest::newRow("chapter, all, icons only") << "rbChap" << 3 << true << 5;
    QTest::newRow("title, pictures, icons only") << "rbAll" << 0 << true << 4;
    QTest::newRow("title, pictures") << "rbAll" << 0 << false << 5;
    QTest::newRow("title, video") << "rbAll" << 2 << true << 1;
    // Five pictures, one sound and one video. The two jump rows are not media and are not counted.
    QTest::newRow("title, all") << "rbAll" << 3 << false << 7;
}

void TestMediaPreview::listedPerScopeAndType()
{
    QFETCH(QString, scope);
    QFETCH(int, type);
    QFETCH(bool, icons);
    QFETCH(int, count);
    vq::MediaPreview *list = media(scope, type, icons);
    QVERIFY(list);
    QCOMPARE(list->entries().size(), count);
    // Every entry takes three rows and one row is left over, so an empty list has a single row.
    // Entry i has its thumbnail in row 3 * i + 1 and its caption in row 3 * i + 2.
    QCOMPARE(list->model()->rowCount(), 3 * count + 1);
    // Page scope follows every page change, chapter scope only a change of
    // chapter, the whole title none.
    title->setActivePageByOrd(2);
    QCOMPARE(list->needsRefreshOnPageChange(), scope == QLatin1String("rbPage"));
    title->setActivePageByOrd(3);
    QCOMPARE(list->needsRefreshOnPageChange(), scope != QLatin1String("rbAll"));
}

void TestMediaPreview::thumbnailsArriveOnePerTick()
{
    vq::MediaPreview *list = media(QStringLiteral("rbAll"), 0, true);
    QVERIFY(list);
    QCOMPARE(list->entries().size(), 4);
    vq::MediaPreviewPD *progress = list->progressDialog();
    QVERIFY(progress);
    QCOMPARE(progress->windowTitle(), QStringLiteral("Vytváření náhledů"));
    QCOMPARE(progress->maximum(), 4);
    QVERIFY(list->isLoadingThumbnails());
    auto pending = [list]() {
        int n = 0;
        for (const vq::MediaPreviewData *entry : list->entries())
            n += entry->isPending() ? 1 : 0;
        return n;
    };
    QCOMPARE(pending(), 4);
    // Ticking by hand lets the counts be checked step by step, from 4 to 3 to 2, without depending
    // on the pace of the timer.
    list->tic();
    QCOMPARE(pending(), 3);
    QCOMPARE(progress->value(), 1);
    list->tic();
    QCOMPARE(pending(), 2);
    // The timer makes the rest.
    VQ_WAIT_VERIFY(!list->isLoadingThumbnails(), QString::number(pending()));
    QCOMPARE(pending(), 0);
    // Each thumbnail is the picture at the strip's width in a frame.
    auto *label = qobject_cast<QLabel *>(list->tableView()->indexWidget(list->model()->index(1, 1)));
    QVERIFY(label);
    const QPixmap thumb = label->pixmap(Qt::ReturnByValue);
    QCOMPARE(thumb.width(), list->thumbnailWidth() + 2);
    // The frame adds two pixels in each direction. With a strip width of 90 the 60 x 40 picture
    // becomes 90 x 60, and the label's pixmap 92 x 62.
    QCOMPARE(thumb.height(), qRound(40.0 * list->thumbnailWidth() / 60) + 2);
    // Refreshed at the same width, nothing is made again.
    list->refresh(false);
    QVERIFY(!list->isLoadingThumbnails());
}

void TestMediaPreview::pictureTooLargeGivesPlaceholder_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("shown");
    QTest::newRow("claims 60000 x 60000") << vqtest::pngHeaderClaiming(60000, 60000) << false;
    // One line of pixels more than the largest size accepted in the next row, so the two rows
    // together pin the limit between 4800 and 4801 lines.
    QTest::newRow("larger than any inserted picture") << vqtest::monoPng(6400, 4801) << false;
    QTest::newRow("largest inserted picture") << vqtest::monoPng(6400, 4800) << true;
}

void TestMediaPreview::pictureTooLargeGivesPlaceholder()
{
    QFETCH(QByteArray, bytes);
    QFETCH(bool, shown);
    // Replaces the picture that init() wrote, before the list is made. With page scope and icons
    // only, p1a is the first entry, so index 0 below is this file.
    QVERIFY(!dir->writeFile(QStringLiteral("images/p1a.png"), bytes).isEmpty());
    vq::MediaPreview *list = media(QStringLiteral("rbPage"), 0, true);
    QVERIFY(list);
    // Loads the one thumbnail directly instead of waiting for the timer. The call reports success
    // for a placeholder too, so the outcome has to be read from the pixmap.
    QVERIFY(list->loadThumbnail(0));
    auto *label = qobject_cast<QLabel *>(list->tableView()->indexWidget(list->model()->index(1, 1)));
    const QImage thumb = label->pixmap(Qt::ReturnByValue).toImage();
    const int size = list->thumbnailWidth();
    QVERIFY(size > 4);
    // The placeholder is a white square in its frame; the picture keeps its
    // proportions at the strip's width.
    if (shown) {
        QCOMPARE(thumb.size(), QSize(size + 2, qRound(4800.0 * size / 6400) + 2));
    } else {
        QCOMPARE(thumb.size(), QSize(size + 2, size + 2));
        QCOMPARE(thumb.pixelColor(size / 2, size / 2), QColor(Qt::white));
    }
}

void TestMediaPreview::steppingWraps()
{
    vq::MediaPreview *list = media(QStringLiteral("rbAll"), 0, true);
    const QList<vq::MediaPreviewData *> &entries = list->entries();
    QCOMPARE(entries.size(), 4);
    QCOMPARE(list->mediaAfter(entries.last()->id), entries.first());
    QCOMPARE(list->mediaBefore(entries.first()->id), entries.last());
    // No row has the id -5. An unknown id steps to the first entry going forward and to the last
    // one going back.
    QCOMPARE(list->mediaAfter(-5), entries.first());
    QCOMPARE(list->mediaBefore(-5), entries.last());
    QCOMPARE(vq::PreviewDock::nextMediaData(entries.at(1)->id), entries.at(2));
}

void TestMediaPreview::rebuildKeepsRowsOfTheSameCount_data()
{
    QTest::addColumn<bool>("rowAdded");
    QTest::newRow("the same rows, one renamed") << false;
    QTest::newRow("a row more") << true;
}

// A rebuild with as many entries as before fills the rows' widgets anew
// instead of making them again; what they show is what a new list shows.
void TestMediaPreview::rebuildKeepsRowsOfTheSameCount()
{
    QFETCH(bool, rowAdded);
    vq::MediaPreview *list = media(QStringLiteral("rbAll"), 0, true);
    QVERIFY(list);
    VQ_WAIT_VERIFY(!list->isLoadingThumbnails(), QStringLiteral("thumbnails still loading"));
    const int count = list->entries().size();
    QCOMPARE(count, 4);
    QTableView *view = list->tableView();
    // Guarded pointers turn null when a rebuild destroys the widgets. A plain pointer could
    // compare equal to a new widget that happened to get the same address.
    QPointer<QWidget> thumb = view->indexWidget(list->model()->index(1, 1));
    QPointer<vq::EditableWidget> caption =
        qobject_cast<vq::EditableWidget *>(view->indexWidget(list->model()->index(2, 1)));
    QVERIFY(thumb && caption);
    const QPixmap picture = qobject_cast<QLabel *>(thumb.data())->pixmap(Qt::ReturnByValue);
    const int renamed = list->entries().at(0)->id;
    // An open editor and a selection are set up here so that the checks after the refresh can show
    // that a rebuild clears both, also where the widgets are kept.
    caption->slot_edit();
    QVERIFY(caption->isEditing());
    view->setCurrentIndex(list->model()->index(5, 1));
    QVERIFY(view->selectionModel()->hasSelection());

    QSqlQuery query(vq::VarnelFile::connectionFor(nullptr));
    query.prepare(QStringLiteral("update items set name = ? where id = ?"));
    query.addBindValue(QStringLiteral("Nový popisek"));
    query.addBindValue(renamed);
    QVERIFY(query.exec());
    if (rowAdded) {
        dir->writePicture(QStringLiteral("images/p4b.png"), 60, 40);
        // The picture goes on the last page, so the renamed entry stays at index 0 and the checks
        // on the first entry hold in both cases.
        QVERIFY(addRow(4, QStringLiteral("image"), QStringLiteral("images/p4b.png"), true) > 0);
    }
    list->refresh(false);

    QCOMPARE(list->entries().size(), count + (rowAdded ? 1 : 0));
    QCOMPARE(list->model()->rowCount(), 3 * list->entries().size() + 1);
    QCOMPARE(list->entries().at(0)->id, renamed);
    QWidget *thumbAfter = view->indexWidget(list->model()->index(1, 1));
    auto *captionAfter = qobject_cast<vq::EditableWidget *>(view->indexWidget(list->model()->index(2, 1)));
    QVERIFY(thumbAfter && captionAfter);
    QCOMPARE(thumbAfter == thumb.data(), !rowAdded);
    QCOMPARE(captionAfter == caption.data(), !rowAdded);
    QCOMPARE(captionAfter->text(), QStringLiteral("Nový popisek"));
    QVERIFY(!captionAfter->isEditing());
    QVERIFY(!view->selectionModel()->hasSelection());
    // The kept thumbnail is shown, and only a new picture is made.
    QCOMPARE(qobject_cast<QLabel *>(thumbAfter)->pixmap(Qt::ReturnByValue).cacheKey(), picture.cacheKey());
    QCOMPARE(list->isLoadingThumbnails(), rowAdded);
    for (int i = 0; i < list->entries().size(); ++i)
        QCOMPARE(list->entries().at(i)->isPending(), rowAdded && list->entries().at(i)->src == QLatin1String("images/p4b.png"));
}

QTEST_MAIN(TestMediaPreview)
#include "tst_mediapreview.moc"
