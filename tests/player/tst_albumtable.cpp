// The table of an open album on entries made here: which members its context
// menu takes and when "Vlastnosti" is offered, the property dialog of each
// kind of member, the content column narrowed to spare a scroll bar, and a
// picture of the cell's own shape drawn right inside its frame.
#include "ModalAnswerer.h"
#include "OpenTitleFixture.h"

#include "titledb/TitleContext.h"
#include "player/previews/AlbumPreviewData.h"
#include "player/previews/EditableWidget.h"
#include "player/previews/AlbumPreviewModel.h"
#include "player/previews/AlbumPreviewSID.h"
#include "player/previews/AlbumPreviewTV.h"
#include "titledb/VarnelFile.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QItemSelectionModel>
#include <QMenu>
#include <QScrollBar>
#include <QSqlQuery>
#include <QtTest>

#include <memory>

// Builds an album table over hand-made entries, sends it events or resizes it, and reads the
// outcome back from its widgets, its model and a grab of the viewport. A fresh title is opened
// before each test, and makeTable joins view, model and delegate over one shared entry list. All
// three hold the address of that list, so they have to be gone before the entries are freed. The
// property dialog test needs no model: it works on a row inserted into the title's database and a
// bare view.
class TestAlbumTable : public QObject, private vqtest::OpenTitleFixture
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void menuEntries_data();
    void menuEntries();
    void propertiesPerType_data();
    void propertiesPerType();
    void escapeEndsOnlyTheLabelEdit();
    void slightOverflowNarrowsTheContent();
    void pictureOfTheCellsShapeHasNoOffset();

private:
    // A table over entries of those sizes (null size: no thumbnail).
    void makeTable(const QList<QSize> &pictures, const QSize &viewSize);
    int addRow(const QString &type);
    int rowsHeight() const;
    // Owned here through raw pointers. cleanup frees them, and makeTable takes each new id from
    // the current length.
    QList<vq::AlbumPreviewData *> entries;
    bool selfEdit = false;
    std::unique_ptr<vq::AlbumPreviewTV> table;
    std::unique_ptr<vq::AlbumPreviewModel> model;
    std::unique_ptr<vq::AlbumPreviewSID> delegate;
};

void TestAlbumTable::init()
{
    vq::titlecontext::setTitleWritable(true);
    QVERIFY(openNewTitle(QStringLiteral("Album"), 800, 600));
    showPage(QSize(400, 300));
}

void TestAlbumTable::cleanup()
{
    // The view goes before the delegate and the model it draws with, and the entries go last,
    // because all three were given their address.
    table.reset();
    delegate.reset();
    model.reset();
    qDeleteAll(entries);
    // qDeleteAll leaves the dead pointers in the list. Emptying it also makes the ids of the next
    // data row start at 1 again.
    entries.clear();
    closeTitle();
}

int TestAlbumTable::addRow(const QString &type)
{
    QSqlQuery query(vq::VarnelFile::connectionFor(nullptr));
    query.prepare(QStringLiteral("insert into items(pg_id, type, src, name, left, top, width, height, layer) "
                                 "values(?, ?, 'media/m.png', '1#x', 10, 10, 40, 30, 112)"));
    query.addBindValue(title->activePageId());
    query.addBindValue(type);
    // A failed insert gives -1, which the caller's check for an id above 0 catches.
    return query.exec() ? query.lastInsertId().toInt() : -1;
}

void TestAlbumTable::makeTable(const QList<QSize> &pictures, const QSize &viewSize)
{
    for (const QSize &size : pictures) {
        // The size is read before the entry is appended, so two pictures get the ids 1 and 2 that
        // the menu rows expect.
        auto *entry = new vq::AlbumPreviewData(entries.size() + 1, false, QStringLiteral("images/a.png"));
        // A default QSize() is -1 by -1 and not valid, so its entry stays without a thumbnail. A
        // size of 0 by 0 would count as valid.
        if (size.isValid()) {
            auto *picture = new QPixmap(size);
            picture->fill(QColor(0, 160, 0));
            entry->setThumbnail(picture);
        }
        entries << entry;
    }
    table.reset(new vq::AlbumPreviewTV(&entries));
    model.reset(new vq::AlbumPreviewModel(&entries, &selfEdit, table.get()));
    table->setModel(model.get());
    delegate.reset(new vq::AlbumPreviewSID(&entries, table.get()));
    table->setItemDelegateForColumn(1, delegate.get());
    // Qt otherwise holds sections to a minimum taken from the style, which could stretch a low
    // spacer row and upset the sums of row heights.
    table->verticalHeader()->setMinimumSectionSize(1);
    table->horizontalHeader()->setMinimumSectionSize(0);
    table->resize(viewSize);
    table->show();
    QVERIFY(QTest::qWaitForWindowExposed(table.get()));
}

// With two entries, row 1 is the first picture, row 2 its label, row 3 the spacer and row 4 the
// second picture. Column 1 holds the content and column 2 is a margin.
void TestAlbumTable::menuEntries_data()
{
    QTest::addColumn<QList<QPoint>>("selected");  // (row, column)
    QTest::addColumn<QPoint>("clicked");
    QTest::addColumn<QList<int>>("ids");           // empty: no menu
    QTest::addColumn<bool>("properties");
    QTest::newRow("picture, nothing selected") << QList<QPoint>{} << QPoint(4, 1) << QList<int>{2} << true;
    QTest::newRow("label, nothing selected") << QList<QPoint>{} << QPoint(2, 1) << QList<int>{1} << true;
    QTest::newRow("spacer row") << QList<QPoint>{} << QPoint(3, 1) << QList<int>{} << false;
    QTest::newRow("margin column") << QList<QPoint>{} << QPoint(1, 2) << QList<int>{} << false;
    // A click beside an existing selection opens nothing; it does not move the selection to the
    // clicked cell.
    QTest::newRow("outside the selection") << QList<QPoint>{QPoint(1, 1)} << QPoint(4, 1) << QList<int>{} << false;
    QTest::newRow("picture and label once")
        << QList<QPoint>{QPoint(1, 1), QPoint(2, 1)} << QPoint(1, 1) << QList<int>{1} << true;
    // The ids come in ascending order although the second member is selected first, and properties
    // are offered for a single member only.
    QTest::newRow("two members") << QList<QPoint>{QPoint(4, 1), QPoint(2, 1)} << QPoint(4, 1) << QList<int>{1, 2}
                                 << false;
}

void TestAlbumTable::menuEntries()
{
    QFETCH(QList<QPoint>, selected);
    QFETCH(QPoint, clicked);
    QFETCH(QList<int>, ids);
    QFETCH(bool, properties);
    makeTable({QSize(40, 30), QSize(40, 30)}, QSize(120, 400));
    table->clearSelection();
    for (const QPoint &cell : qAsConst(selected))
        table->selectionModel()->select(model->index(cell.x(), cell.y()), QItemSelectionModel::Select);
    // Emptied so that the ids compared below can only come from this event.
    table->contextIds.clear();
    const QPoint at = table->visualRect(model->index(clicked.x(), clicked.y())).center();
    QContextMenuEvent event(QContextMenuEvent::Mouse, at, table->viewport()->mapToGlobal(at));
    // sendEvent is synchronous, so the menu has to be shown without blocking; otherwise the checks
    // below would not be reached while it is open.
    QApplication::sendEvent(table->viewport(), &event);
    QVERIFY(event.isAccepted());
    QCOMPARE(table->contextMenu()->isVisible(), !ids.isEmpty());
    table->contextMenu()->hide();
    QCOMPARE(table->contextIds, ids);
    if (!ids.isEmpty())
        QCOMPARE(table->propertiesMenuAction()->isEnabled(), properties);
}

void TestAlbumTable::propertiesPerType_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<bool>("opens");
    QTest::newRow("video") << "video" << true;
    QTest::newRow("picture") << "image" << true;
    QTest::newRow("sound") << "audio" << false;
    QTest::newRow("text") << "text" << false;
}

void TestAlbumTable::propertiesPerType()
{
    QFETCH(QString, type);
    QFETCH(bool, opens);
    const int id = addRow(type);
    QVERIFY(id > 0);
    // Has to exist before the slot runs, since a modal dialog blocks its caller until something
    // answers it.
    vqtest::ModalAnswerer answers;
    vq::AlbumPreviewTV view(&entries);
    // Stands in for the context menu, which fills this list in menuEntries. The entry list is
    // empty here, so the type can only come from the inserted row.
    view.contextIds = {id};
    view.slot_editProp();
    QCOMPARE(answers.shown().size(), opens ? 1 : 0);
}

// While a label is edited, Escape reaching the table puts the label back and
// is taken, so no shortcut on the key fires; without an edit the table leaves
// it to others.
void TestAlbumTable::escapeEndsOnlyTheLabelEdit()
{
    makeTable({QSize(40, 30)}, QSize(120, 300));
    entries.first()->name = QStringLiteral("1#Most");
    // The name was changed after the table was built, so the label widget has to be brought up to
    // date before it is fetched from row 2.
    model->refreshLabels();
    auto *label = qobject_cast<vq::EditableWidget *>(table->indexWidget(model->index(2, 1)));
    QVERIFY(label);
    label->slot_edit();
    QVERIFY(label->isEditing());
    QKeyEvent editing(QEvent::ShortcutOverride, Qt::Key_Escape, Qt::NoModifier);
    // Qt creates events as accepted. Without this the later check would pass even if the table did
    // nothing.
    editing.ignore();
    QVERIFY(QApplication::sendEvent(table.get(), &editing));
    QVERIFY(editing.isAccepted());
    QVERIFY(!label->isEditing());
    QKeyEvent idle(QEvent::ShortcutOverride, Qt::Key_Escape, Qt::NoModifier);
    idle.ignore();
    QApplication::sendEvent(table.get(), &idle);
    QVERIFY(!idle.isAccepted());
}

int TestAlbumTable::rowsHeight() const
{
    int total = 0;
    for (int row = 0; row < model->rowCount(); ++row)
        total += table->rowHeight(row);
    return total;
}

// A wider view makes the picture a few pixels too high for it: the content
// column gives up to 16 pixels and the list fits without a scroll bar.
void TestAlbumTable::slightOverflowNarrowsTheContent()
{
    // Static, so a width left by an earlier table would otherwise carry over into this test.
    vq::AlbumPreviewTV::lastScrollBarWidth = 0;
    makeTable({QSize(1000, 500)}, QSize(200, 400));
    // Just high enough for the list at this width.
    table->resize(200, 400 - (table->contentsRect().height() - rowsHeight()) + 2);
    // The frame takes the same height before and after. With 398 pixels inside and rows of 110,
    // the spare 288 comes off and 2 are added back: the view becomes 114 high with 112 inside.
    QCOMPARE(table->contentsRect().height(), rowsHeight() + 2);
    const int narrow = table->columnWidth(1);
    int largest = 0;
    // Keeps the highest maximum seen during the resize, as a bar that came and went again would
    // leave the final maximum at 0.
    connect(table->verticalScrollBar(), &QScrollBar::rangeChanged, this,
            [&largest](int, int max) { largest = qMax(largest, max); });
    // The picture is twice as wide as high, so 5 more pixels of height against 2 spare ones
    // overflow by 3. About 6 pixels of width win that back, well within the 16 allowed.
    table->resize(210, table->height());
    // At the full width of 10 more pixels the picture row would be 5 higher.
    QVERIFY2(table->columnWidth(1) < narrow + 10 && table->columnWidth(1) >= narrow + 10 - 16,
             qPrintable(QStringLiteral("%1 after %2").arg(table->columnWidth(1)).arg(narrow)));
    QVERIFY(rowsHeight() <= table->contentsRect().height());
    QCOMPARE(table->verticalScrollBar()->maximum(), 0);
    QCOMPARE(largest, 0);
}

void TestAlbumTable::pictureOfTheCellsShapeHasNoOffset()
{
    // Starts without a thumbnail, because the fitting picture size depends on a column width known
    // only once the table is laid out.
    makeTable({QSize()}, QSize(120, 300));
    // Leaves one pixel of frame on either side.
    const int width = table->columnWidth(1) - 2;
    auto *picture = new QPixmap(width, 30);
    picture->fill(QColor(0, 160, 0));
    entries.first()->setThumbnail(picture);
    // The row was sized without a picture. It now has to become 30 pixels plus the two of the
    // frame.
    model->updateRowHeights();
    const QRect cell = table->visualRect(model->index(1, 1));
    QCOMPARE(cell.size(), QSize(width + 2, 32));
    const QImage shot = table->viewport()->grab().toImage();
    const QRgb green = qRgb(0, 160, 0);
    // The picture covers left + 1 to left + width and top + 1 to top + 30, so its first and last
    // pixels are tested; an offset of one pixel would miss one of them.
    QCOMPARE(shot.pixel(cell.left() + 1, cell.top() + 1), green);
    QCOMPARE(shot.pixel(cell.left() + width, cell.top() + 30), green);
    // The frame is right at the cell's edge, not the picture.
    QVERIFY(shot.pixel(cell.topLeft()) != green);
    QVERIFY(shot.pixel(cell.left() + width + 1, cell.top() + 30) != green);
}

QTEST_MAIN(TestAlbumTable)
#include "tst_albumtable.moc"
