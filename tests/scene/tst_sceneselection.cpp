// Services of the page scene around the items of a page: the text of a copy,
// selecting items again, hidden items, the bulk tooltip view and its labels,
// tool changes, the click that activates an item, OCR and timeline hits, the
// status text, and the checks a drop on the page passes.
#include "ModalAnswerer.h"
#include "TempTitleDir.h"
#include "WaitUntil.h"
#include "app/UserCredentials.h"
#include "items/AlbumItem.h"
#include "items/GraphicsFileItemGI.h"
#include "items/ItemGroup.h"
#include "items/OCRItem.h"
#include "items/OCRItemButton.h"
#include "items/RectItem.h"
#include "items/TextFieldItem.h"
#include "items/TimeLineItem.h"
#include "items/TimeLineItemBut.h"
#include "mainwindow/MainWindow.h"
#include "app/ModalSeam.h"
#include "props/toolbars/GraphicsToolBar.h"
#include "props/toolbars/WindowToolBars.h"
#include "scene/OverstrikeFrameAround.h"
#include "scene/PageDrop.h"
#include "scene/PolygonDrawer.h"
#include "scene/VarnelScene.h"
#include "script/ScriptHost.h"
#include "titledb/FileDocument.h"
#include "titledb/FileItem.h"
#include "titledb/TitleContext.h"
#include "titledb/VarnelFile.h"
#include "util/TextFunctions.h"
#include "../titledb/SqliteCli.h"

#include <QBuffer>
#include <QDir>
#include <QGraphicsRectItem>
#include <QGraphicsSceneDragDropEvent>
#include <QGraphicsView>
#include <QLineEdit>
#include <QListView>
#include <QMimeData>
#include <QPainter>
#include <QPointer>
#include <QSqlQuery>
#include <QStatusBar>
#include <QToolBar>
#include <QUrl>
#include <QWebFrame>
#include <QWebPage>
#include <QtTest>

#include <memory>

namespace {

// A page item whose click action is counted.
class ProbeItem : public vq::GraphicsFileItemGI
{
public:
    ProbeItem(QGraphicsView *view, const vq::FileItem &row) : vq::GraphicsFileItemGI(view, row) {}
    // Counts the call in place of the real action, so a jump, link or sound leads nowhere during a
    // test and the count tells how often the press reached the item. The argument is ignored.
    void doAction(bool) override { ++actions; }
    int actions = 0;
};

// A page scene that records what its drop handling hands on.
class DropProbeScene : public vq::VarnelScene
{
public:
    explicit DropProbeScene(QGraphicsView *view)
        : vq::VarnelScene(view, 400, 300, nullptr, nullptr, 0, QString(), 50)
    {
    }
    // The drop kept in last and its position in point mean something only once this count is above
    // zero; a further drop would overwrite them.
    int drops = 0;
    vq::PageDrop last;
    QPointF point;

protected:
    // The base version is not called, so nothing is inserted into a title. A test that sends a
    // drop event sees just what came through the scene's checks and how the data was read.
    void insertDrop(const vq::PageDrop &drop, const QPointF &at) override
    {
        ++drops;
        last = drop;
        point = at;
    }
};

// Counts the paint events of a widget.
class PaintCounter : public QObject
{
public:
    int paints = 0;

protected:
    // The base class returns false here, so the paint event still goes on to the watched widget.
    // Returning true would swallow it, and the widget would not paint at all.
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            ++paints;
        return QObject::eventFilter(watched, event);
    }
};

// Builds a row in memory without storing it in the title. It lies on page 1, the id that init()
// gives the stored page, and it is visible. An id of -1 makes a working item that has no stored
// row behind it.
vq::FileItem selRow(int id, const QString &type, int left, int top, int width, int height,
                    const QString &script = QString())
{
    vq::FileItem row;
    row.id = id;
    row.pgId = 1;
    row.type = type;
    row.left = left;
    row.top = top;
    row.width = width;
    row.height = height;
    row.layer = 10;
    row.script = script;
    row.visible = true;
    return row;
}

// The CRC-32 that PNG chunks carry, worked out bit by bit with the lowest bit first. The register
// starts with all bits set and is inverted at the end, so empty input gives 0.
quint32 selCrc32(const QByteArray &bytes)
{
    quint32 crc = 0xffffffffu;
    for (const char c : bytes) {
        // The cast matters where char is signed: a byte such as 0x89 would otherwise widen to
        // 0xffffff89 and flip the upper 24 bits of the register too.
        crc ^= quint8(c);
        // One step for each bit of the byte: the lowest bit is shifted out, and when it was 1 the
        // reversed polynomial is mixed in.
        for (int k = 0; k < 8; ++k)
            crc = (crc & 1u) ? (crc >> 1) ^ 0xedb88320u : crc >> 1;
    }
    return ~crc;
}

// Encodes a plain green picture in memory. Its real pixel size equals the size in its header,
// unlike the result of selPngHeaderClaiming().
QByteArray selPng(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::green);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// A PNG whose header claims the size while its data is that of a 1 x 1
// picture: decoding it whole would need the memory of the claimed size.
QByteArray selPngHeaderClaiming(quint32 width, quint32 height)
{
    QByteArray bytes = selPng(1, 1);
    // PNG stores its numbers with the highest byte first, whatever the machine's own order is.
    // 60000 is 0x0000EA60 and is written as 00 00 EA 60.
    auto put = [&bytes](int at, quint32 value) {
        bytes[at] = char(value >> 24);
        bytes[at + 1] = char(value >> 16);
        bytes[at + 2] = char(value >> 8);
        bytes[at + 3] = char(value);
    };
    // The file starts with 8 signature bytes, then the header chunk: its length at 8, its type at
    // 12, the width at 16 and the height at 20.
    put(16, width);
    put(20, height);
    // The checksum covers the chunk's type and its 13 data bytes, 17 bytes from offset 12, and is
    // stored right behind them at 29. It has to be computed after both sizes are in place; with
    // the old checksum a reader could reject the header as damaged before it looked at the claimed
    // size.
    put(29, selCrc32(bytes.mid(12, 17)));
    return bytes;
}

// Returns the path when the file could be opened and an empty string when it could not, so a
// caller can check for emptiness. The file is closed when the function returns, before a test
// hands the path on.
QString selWrite(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return QString();
    file.write(bytes);
    return path;
}

bool selIsLabelYellow(QRgb pixel)
{
    // Accepts a small range around the label colour 255, 255, 55, for which blue may lie between
    // 41 and 69. White fails by its blue of 255, and a full yellow fails by its blue of 0.
    return qRed(pixel) > 245 && qGreen(pixel) > 245 && qBlue(pixel) > 40 && qBlue(pixel) < 70;
}

} // namespace

// Qt Test runs init() before and cleanup() after each test function and each of its data rows, so
// the title, the view and the scene are new every time. The main window is one shared instance:
// its tool, cursor, status text and page scene carry over unless a test or init() sets them back.
class TestSceneSelection : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void copyText();
    void copyGroup();
    void copyNothing();
    void selectFrom();
    void selectAgain();
    void hiddenItems();
    void readItemsFilters();
    void toolTipsBox_data();
    void toolTipsBox();
    void toolTipsGroupGoes();
    void labelRect_data();
    void labelRect();
    void labelsPainted();
    void labelShowsNameAsWritten();
    void labelsChosen_data();
    void labelsChosen();
    void labelsAskNoRepaint();
    void cursorsAside();
    void toolEndsWork();
    void toolDrawingMode();
    void toolBarInformsScene();
    void toolGivesArrowCursor_data();
    void toolGivesArrowCursor();
    void refreshFollowsZoom_data();
    void refreshFollowsZoom();
    void activate_data();
    void activate();
    void activateAlbum();
    void noPaintScript();
    void ocrAndTimeline_data();
    void ocrAndTimeline();
    void toolMessage();
    void droppedObjects_data();
    void droppedObjects();
    void dropGate_data();
    void dropGate();
    void dropFiles();
    void dropPictureData_data();
    void dropPictureData();

private:
    int addRow(int id, const QString &type, bool hidden, int pageId = 1, int groupId = 0);
    vq::RectItem *addRect(int id, bool hidden = false);
    int fileItemCount() const;
    QImage render() const;

    // The title's file lies in this folder, so cleanup() removes the folder only after the title
    // has been deleted.
    std::unique_ptr<vqtest::TempTitleDir> dir;
    // Owned here and also published as vq::openTitle. Both have to be cleared together, or the
    // program's code would reach a deleted title.
    vq::VarnelFile *title = nullptr;
    // Guarded pointers, because a test may delete the view while it runs. They then turn null, and
    // the deletes in cleanup() do nothing.
    QPointer<QGraphicsView> view;
    QPointer<vq::VarnelScene> scene;
};

void TestSceneSelection::init()
{
    dir.reset(new vqtest::TempTitleDir);
    vq::MainWindow *window = vq::MainWindow::instance();
    vq::titlecontext::setDocFolder(dir->path(), 0);
    vq::setCurrentUser(vq::UserCredentials());
    window->setCurrentUserLogin(QString());
    // The toolbar belongs to the shared main window, so a tool chosen by an earlier test would
    // still be active here.
    window->graphicsToolBarObj->selectTool(0);
    vq::FileDocument doc;
    doc.name = QStringLiteral("Výběr");
    doc.width = 400;
    doc.height = 300;
    {
        // The object that creates the file lives in a block of its own: it is gone before the
        // command line tool changes the file and before the title is opened again below.
        vq::VarnelFile made(dir->titlePath(), doc);
        QVERIFY(made.commitChanges());
    }
    // addRow() uses page 1 by default and selRow() always does, so the title's page must have this
    // id before the title is opened and picks its active page.
    QVERIFY(vqtest::sqliteCli(dir->titlePath(), QStringLiteral("update pages set id = 1;")).ok);
    title = new vq::VarnelFile(dir->titlePath());
    QVERIFY(title->isOpen());
    vq::openTitle = title;
    QCOMPARE(title->activePageId(), 1);
    view = new QGraphicsView;
    // The page has the size of the document above. Deleting the view deletes this scene as well,
    // which toolTipsBox() relies on.
    scene = new vq::VarnelScene(view, 400, 300, nullptr, nullptr, 0, QString(), 50);
    view->setScene(scene);
}

void TestSceneSelection::cleanup()
{
    // Comes first because a handler may refer to local variables of the test that has just ended;
    // a box opened during the teardown must not reach them.
    vq::ModalSeam::clearHandler();
    // The view and the scene go while the title is still open, so their items are not destroyed
    // after the title they came from. If the view takes the scene with it, the guarded pointer on
    // the next line is already null.
    delete view.data();
    delete scene.data();
    vq::openTitle = nullptr;
    delete title;
    title = nullptr;
    dir.reset();
}

// Writes straight into the open title's database and makes no scene item. Returns the id, or -1
// when the insert fails, so callers compare the result with the id they passed.
int TestSceneSelection::addRow(int id, const QString &type, bool hidden, int pageId, int groupId)
{
    QSqlQuery query;
    query.prepare(QStringLiteral("insert into items(id, pg_id, type, left, top, width, height, layer, hidden, "
                                 "group_id) values(?, ?, ?, ?, 20, 60, 40, 10, ?, ?)"));
    query.addBindValue(id);
    query.addBindValue(pageId);
    query.addBindValue(type);
    // Spreads the items over five columns 70 apart, wider than their width of 60. Id 5 starts at
    // 10, id 1 at 80 and id 4 at 290, so five successive ids do not overlap; ids that differ by
    // five, such as 4 and 9, share a place.
    query.addBindValue(10 + 70 * (id % 5));
    query.addBindValue(hidden ? 1 : 0);
    // An item outside any group gets a null in the column rather than a group number of 0.
    query.addBindValue(groupId > 0 ? QVariant(groupId) : QVariant());
    return query.exec() ? id : -1;
}

// Stores the row first and builds the item from the row read back, so the item carries what the
// database holds. Returns null when the row could not be stored. The scene owns the item
// afterwards.
vq::RectItem *TestSceneSelection::addRect(int id, bool hidden)
{
    if (addRow(id, QStringLiteral("rect"), hidden) != id)
        return nullptr;
    auto *item = new vq::RectItem(view, vq::VarnelFile::getItem(id));
    scene->addItem(item);
    return item;
}

int TestSceneSelection::fileItemCount() const
{
    int count = 0;
    // The scene's list also holds invisible items and members of groups. An item that was merely
    // hidden is therefore still counted, and a lower count means that items have really left the
    // scene.
    const QList<QGraphicsItem *> all = scene->items();
    for (QGraphicsItem *item : all) {
        // A scene item counts when it also is a vq::FileItem; a plain Qt rectangle put beside the
        // page's items does not.
        if (dynamic_cast<vq::FileItem *>(item))
            ++count;
    }
    return count;
}

QImage TestSceneSelection::render() const
{
    QImage image(400, 300, QImage::Format_ARGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    // Source and target are the same rectangle, so one scene unit is one pixel and scene positions
    // can be used directly to look up pixels. The white fill above gives the untouched places a
    // known colour.
    scene->render(&painter, QRectF(0, 0, 400, 300), QRectF(0, 0, 400, 300));
    painter.end();
    return image;
}

// --- the text of a copy

void TestSceneSelection::copyText()
{
    // Added in the order 9, 4, 7, while the expected text lists 4, 7, 9: the lines follow the ids
    // and not the order on the page. Item 5 stays unselected and must not appear.
    vq::RectItem *nine = addRect(9);
    vq::RectItem *four = addRect(4);
    vq::RectItem *seven = addRect(7);
    vq::RectItem *unselected = addRect(5);
    QVERIFY(nine && four && seven && unselected);
    // A working item without a stored row is left out.
    auto *working = new vq::RectItem(view, selRow(-1, QStringLiteral("rect"), 0, 0, 5, 5));
    scene->addItem(working);
    auto *plain = new QGraphicsRectItem(0, 0, 5, 5);
    // Qt ignores setSelected(true) on an item without this flag. With it the plain rectangle is
    // truly part of the selection, and the copy has to leave it out because it has no row.
    plain->setFlag(QGraphicsItem::ItemIsSelectable);
    scene->addItem(plain);
    for (QGraphicsItem *item : {static_cast<QGraphicsItem *>(nine), static_cast<QGraphicsItem *>(four),
                                static_cast<QGraphicsItem *>(seven), static_cast<QGraphicsItem *>(working),
                                static_cast<QGraphicsItem *>(plain)})
        item->setSelected(true);
    QCOMPARE(scene->copySelectedItems(), dir->titlePath() + QStringLiteral("\n4:rect\n7:rect\n9:rect\n"));
}

void TestSceneSelection::copyGroup()
{
    QVERIFY(addRow(11, QStringLiteral("rect"), false, 1, 3) == 11);
    QVERIFY(addRow(12, QStringLiteral("ellipse"), false, 1, 3) == 12);
    // The items are created with 12 before 11, yet the copy below is expected to list 11 first.
    // Building the first of them also makes the group that getGroupById(3) finds.
    QVERIFY(title->createSceneItem(scene, vq::VarnelFile::getItem(12)));
    QVERIFY(title->createSceneItem(scene, vq::VarnelFile::getItem(11)));
    vq::ItemGroup *group = scene->getGroupById(3);
    QVERIFY(group);
    QCOMPARE(group->childItems().size(), 2);
    group->setFlag(QGraphicsItem::ItemIsSelectable);
    // Selecting the group is enough: its two members are written as lines of their own, and the
    // group gets no line.
    group->setSelected(true);
    QCOMPARE(scene->copySelectedItems(), dir->titlePath() + QStringLiteral("\n11:rect\n12:ellipse\n"));
}

void TestSceneSelection::copyNothing()
{
    QVERIFY(addRect(2));
    // The result is the empty string and not a lone first line with the title's path. The same
    // holds below when the selection consists of a plain rectangle.
    QCOMPARE(scene->copySelectedItems(), QString());
    auto *plain = new QGraphicsRectItem(0, 0, 5, 5);
    plain->setFlag(QGraphicsItem::ItemIsSelectable);
    scene->addItem(plain);
    plain->setSelected(true);
    QCOMPARE(scene->copySelectedItems(), QString());
    // Without an open title there is no first line to write.
    scene->getItemById(2)->setSelected(true);
    vq::openTitle = nullptr;
    QCOMPARE(scene->copySelectedItems(), QString());
    vq::openTitle = title;
}

// --- selecting

void TestSceneSelection::selectFrom()
{
    vq::RectItem *three = addRect(3);
    vq::RectItem *five = addRect(5);
    vq::RectItem *eight = addRect(8);
    QVERIFY(three && five && eight);
    // The limit itself belongs to the selection: 5 and 8 are selected, 3 is not.
    scene->selectItemsFrom(5);
    QVERIFY(!three->isSelected());
    QVERIFY(five->isSelected());
    QVERIFY(eight->isSelected());
}

void TestSceneSelection::selectAgain()
{
    vq::RectItem *one = addRect(1);
    vq::RectItem *two = addRect(2);
    vq::RectItem *gone = addRect(3);
    QVERIFY(one && two && gone);
    scene->itemsToBeSelectedAgain = {one, gone};
    // An item that left the page after the press is not touched.
    scene->removeItem(gone);
    // A queued call runs only when events are processed, which happens during the wait on the next
    // line.
    QMetaObject::invokeMethod(scene, "slot_selectItemsToBeSelectedAgain", Qt::QueuedConnection);
    VQ_WAIT_VERIFY(one->isSelected(), QStringLiteral("not selected"));
    QVERIFY(!two->isSelected());
    QVERIFY(!gone->isSelected());
    // The slot does not empty the list: both entries are still there, even the item that is no
    // longer in the scene.
    QCOMPARE(scene->itemsToBeSelectedAgain.size(), 2);
    // removeItem() gave the ownership back to the test, so the scene will not delete this item.
    delete gone;
}

// --- hidden items

void TestSceneSelection::hiddenItems()
{
    vq::RectItem *shown = addRect(1);
    QVERIFY(shown);
    QVERIFY(addRow(2, QStringLiteral("rect"), true) == 2);
    // A hidden row whose item is on the page (hidden).
    QVERIFY(addRow(3, QStringLiteral("rect"), true) == 3);
    QGraphicsItem *hiddenItem = title->createSceneItem(scene, vq::VarnelFile::getItem(3));
    QVERIFY(hiddenItem && !hiddenItem->isVisible());
    QVERIFY(addRow(4, QStringLiteral("freehand"), true) == 4);
    QVERIFY(addRow(5, QStringLiteral("rect"), true, 99) == 5);

    // Makes an item for hidden row 2 and reveals the existing item of row 3 instead of making a
    // second one. The free-hand row 4 and row 5 of page 99 get none, which leaves the three items
    // 1, 2 and 3.
    scene->showHiddenItems(true);
    QGraphicsItem *made = scene->getItemById(2);
    QVERIFY(made && made->isVisible());
    QCOMPARE(scene->getItemById(3), hiddenItem);
    QVERIFY(hiddenItem->isVisible());
    QVERIFY(!scene->getItemById(4));
    QVERIFY(!scene->getItemById(5));
    QCOMPARE(fileItemCount(), 3);

    // Watches the object itself: it turns null only when the item is deleted, not when it is just
    // hidden or taken off the page.
    QPointer<QObject> madeWatch = dynamic_cast<QObject *>(made);
    // The way back deletes the items of hidden rows instead of hiding them. That includes item 3,
    // which was on the page before the hidden items were shown.
    scene->showHiddenItems(false);
    QVERIFY(!madeWatch);
    QVERIFY(!scene->getItemById(2));
    QVERIFY(!scene->getItemById(3));
    QCOMPARE(scene->getItemById(1), static_cast<QGraphicsItem *>(shown));
    QVERIFY(shown->isVisible());
    QCOMPARE(fileItemCount(), 1);
}

void TestSceneSelection::readItemsFilters()
{
    QVERIFY(addRow(1, QStringLiteral("rect"), false) == 1);
    QVERIFY(addRow(2, QStringLiteral("image"), true) == 2);
    QVERIFY(addRow(3, QStringLiteral("rect"), false, 99) == 3);
    QSqlQuery query;
    // The doubled quote is SQL's way to write one quote inside a text, so the stored path is
    // images/a'b.png. Row 2 is the only one with a name and a path here.
    QVERIFY(query.exec(QStringLiteral("update items set src = 'images/a''b.png', name = 'Žába' where id = 2")));
    auto ids = [](const QList<vq::FileItem> &rows) {
        QList<int> list;
        for (const vq::FileItem &row : rows)
            list << row.id;
        return list;
    };
    QCOMPARE(ids(vq::VarnelFile::readItems()), (QList<int>{1, 2, 3}));
    // The arguments are id, page, type, name and path. A value of -1 or a default string leaves
    // that filter out, and the given filters apply together.
    QCOMPARE(ids(vq::VarnelFile::readItems(-1, 1)), (QList<int>{1, 2}));
    QCOMPARE(ids(vq::VarnelFile::readItems(3)), QList<int>{3});
    QCOMPARE(ids(vq::VarnelFile::readItems(-1, -1, QStringLiteral("rect"))), (QList<int>{1, 3}));
    QCOMPARE(ids(vq::VarnelFile::readItems(-1, -1, QString(), QStringLiteral("Žába"))), QList<int>{2});
    // The path is matched as a pattern in which % stands for any rest. The quote inside it must
    // not end the text in the statement.
    QCOMPARE(ids(vq::VarnelFile::readItems(-1, -1, QString(), QString(), QStringLiteral("images/a'b%"))), QList<int>{2});
    // The whole text is compared as a type, and no row has such a type. Pasted into the statement
    // as it stands, its second half would be true for each row, and the list would not be empty.
    QCOMPARE(ids(vq::VarnelFile::readItems(-1, 1, QStringLiteral("rect' or '1'='1"))), QList<int>());
    const QList<vq::FileItem> rows = vq::VarnelFile::readItems(2);
    QCOMPARE(rows.size(), 1);
    QCOMPARE(rows.first().type, QStringLiteral("image"));
    QVERIFY(!rows.first().visible);
    QCOMPARE(rows.first().pgId, 1);
}

// --- the bulk tooltip view

void TestSceneSelection::toolTipsBox_data()
{
    // Says what happens to the scene while the message box is open. The tooltip view has to end
    // cleanly after each of these, since the items it made may be gone by then.
    QTest::addColumn<QString>("during");
    QTest::newRow("nothing else happens") << "";
    QTest::newRow("page cleared and loaded again") << "reload";
    QTest::newRow("hidden items deleted") << "unshow";
    QTest::newRow("scene deleted") << "delete";
}

void TestSceneSelection::toolTipsBox()
{
    QFETCH(QString, during);
    vq::RectItem *shown = addRect(1);
    QVERIFY(shown);
    QVERIFY(addRow(2, QStringLiteral("rect"), true) == 2);
    QVERIFY(addRow(3, QStringLiteral("freehand"), false) == 3);
    QVERIFY(addRow(4, QStringLiteral("rect"), true, 99) == 4);

    QPointer<QObject> temporary;
    QPointer<QObject> reloaded;
    int boxes = 0;
    // Runs inside showAllToolTips() in place of the real box, so the scene can be inspected and
    // changed at the moment a user would be looking at the labels. The returned button closes the
    // box.
    vq::ModalSeam::setHandler([&](vq::ModalSeam::Request &request) {
        ++boxes;
        // The check macros leave the surrounding function with a plain return, which a handler
        // that returns a number cannot do. In this inner function a failed check ends just the
        // checks, and the handler still goes on to answer the box.
        [&]() {
            QCOMPARE(request.kind, QStringLiteral("information"));
            QCOMPARE(request.title, QStringLiteral("Hromadné tooltipy"));
            QCOMPARE(request.text, QStringLiteral("Stiskněte OK pro skrytí tooltipů."));
            QCOMPARE(request.buttons, int(QMessageBox::Ok));
            QCOMPARE(scene->idLabelMode, 1);
            QGraphicsItem *made = scene->getItemById(2);
            QVERIFY(made && made->isVisible());
            temporary = dynamic_cast<QObject *>(made);
            QVERIFY(temporary);
            QVERIFY(!scene->getItemById(3));
            QVERIFY(!scene->getItemById(4));
            // Item 1 and the item made for hidden row 2. Row 3 is a free-hand drawing and row 4
            // lies on another page, so neither gets an item.
            QCOMPARE(fileItemCount(), 2);
        }();
        if (during == QLatin1String("reload")) {
            // Clearing deletes both the shown item and the temporary one. Row 1 then gets a new
            // item, and the end of the tooltip view must leave that one alone although it has the
            // same id.
            scene->clear();
            reloaded = dynamic_cast<QObject *>(title->createSceneItem(scene, vq::VarnelFile::getItem(1)));
        } else if (during == QLatin1String("unshow")) {
            scene->showHiddenItems(false);
        } else if (during == QLatin1String("delete")) {
            // Takes the scene along while its own showAllToolTips() is still waiting for the
            // answer. After the box that method may not touch any member of the scene.
            delete view.data();
        }
        return int(QMessageBox::Ok);
    });
    scene->showAllToolTips();
    QCOMPARE(boxes, 1);
    // Holds for all four rows: the temporary item goes with the end of the view at the latest, or
    // earlier by the reload, by hiding the items again or with the scene.
    QVERIFY(!temporary);
    if (during == QLatin1String("delete")) {
        QVERIFY(!scene);
        return;
    }
    QCOMPARE(scene->idLabelMode, 0);
    QVERIFY(!scene->getItemById(2));
    QCOMPARE(fileItemCount(), 1);
    if (during == QLatin1String("reload")) {
        QVERIFY(reloaded);
        // After the reload the pointer shown refers to a deleted item, so the comparison uses the
        // guarded pointer to the new one.
        QCOMPARE(dynamic_cast<QObject *>(scene->getItemById(1)), reloaded.data());
    } else {
        QCOMPARE(scene->getItemById(1), static_cast<QGraphicsItem *>(shown));
    }
}

void TestSceneSelection::toolTipsGroupGoes()
{
    QVERIFY(addRect(1));
    // The hidden row is the only member of group 7. The group should exist no longer than the
    // temporary item, so it is looked for both before and after the box.
    QVERIFY(addRow(6, QStringLiteral("rect"), true, 1, 7) == 6);
    vqtest::ModalAnswerer answers;
    answers.push(QMessageBox::Ok);
    QVERIFY(!scene->getGroupById(7));
    scene->showAllToolTips();
    QVERIFY(answers.sawText(QStringLiteral("Stiskněte OK pro skrytí tooltipů.")));
    QVERIFY(!scene->getGroupById(7));
    QVERIFY(!scene->getItemById(6));
    QCOMPARE(fileItemCount(), 1);
}

void TestSceneSelection::labelRect_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QPointF>("center");
    QTest::addColumn<QPoint>("roundedCenter");
    QTest::newRow("plain") << "Skok na stranu 5" << QPointF(200, 150) << QPoint(200, 150);
    // Halves go towards the larger number, also below zero: 10.5 becomes 11 and -10.5 becomes -10.
    QTest::newRow("halves round up") << "ABCDEFH" << QPointF(10.5, -10.5) << QPoint(11, -10);
    QTest::newRow("below half") << "x" << QPointF(99.4, 50.49) << QPoint(99, 50);
    QTest::newRow("no text") << "" << QPointF(30, 40) << QPoint(30, 40);
}

void TestSceneSelection::labelRect()
{
    QFETCH(QString, text);
    QFETCH(QPointF, center);
    QFETCH(QPoint, roundedCenter);
    // The width depends on the fonts of the machine, so it is measured here with the same font
    // instead of being written down as a number.
    const int width = QFontMetrics(QFont(QStringLiteral("sans"), 10)).horizontalAdvance(text);
    const QRect box = vq::VarnelScene::toolTipLabelRect(text, center);
    QCOMPARE(box.width(), width + 4);
    QCOMPARE(box.height(), 15);
    // The box is 4 wider than the text and is centred with whole numbers. A text 60 wide gives a
    // box of 64; around x = 200 its left is 200 - 63 / 2 = 169 and its last column 232. Without
    // text the box is still 4 wide, and around 30 it covers 29 to 32.
    QCOMPARE(box.left(), roundedCenter.x() - (width + 3) / 2);
    QCOMPARE(box.top(), roundedCenter.y() - 7);
}

void TestSceneSelection::labelsPainted()
{
    auto *item = new ProbeItem(view, selRow(1, QStringLiteral("jump"), 100, 100, 200, 100));
    scene->addItem(item);
    item->setToolTip(QStringLiteral("ABCDEFH"));
    // The item covers 100 to 300 across and 100 to 200 down, so its label is centred on 200, 150.
    const QRect box = vq::VarnelScene::toolTipLabelRect(QStringLiteral("ABCDEFH"), QPointF(200, 150));
    QVERIFY(selIsLabelYellow(qRgb(255, 255, 55)));
    // The same kind of place without labels: it shows that the yellow found later comes from the
    // label and not from the item's own painting.
    QVERIFY(!selIsLabelYellow(render().pixel(box.left() + 1, box.bottom())));
    scene->idLabelMode = 1;
    const QImage image = render();
    // The box, filled to its edges and not beyond; the text at its top.
    QVERIFY(selIsLabelYellow(image.pixel(box.left(), box.bottom())));
    QVERIFY(selIsLabelYellow(image.pixel(box.right(), box.bottom())));
    QVERIFY(selIsLabelYellow(image.pixel(box.left(), box.top())));
    QVERIFY(selIsLabelYellow(image.pixel(box.right(), box.top())));
    // The next pixel on each side is still white. A box drawn one pixel too wide or too high would
    // pass the four corner checks above and fail here.
    QCOMPARE(image.pixel(box.left() - 1, box.bottom()), qRgb(255, 255, 255));
    QCOMPARE(image.pixel(box.right() + 1, box.bottom()), qRgb(255, 255, 255));
    QCOMPARE(image.pixel(box.left(), box.bottom() + 1), qRgb(255, 255, 255));
    QCOMPARE(image.pixel(box.left(), box.top() - 1), qRgb(255, 255, 255));
    int darkRed = 0;
    for (int y = box.top(); y <= box.bottom(); ++y) {
        for (int x = box.left(); x <= box.right(); ++x) {
            const QRgb pixel = image.pixel(x, y);
            // Finds pixels of the label's text. The yellow of the box and the white around it have
            // as much green as red and do not count. More than ten are asked for rather than an
            // exact number, because the shape of the letters depends on the font.
            if (qRed(pixel) > qGreen(pixel) + 60 && qBlue(pixel) < 90)
                ++darkRed;
        }
    }
    QVERIFY(darkRed > 10);
}

// A name kept as text in its tool tip is labelled as the user wrote it, not
// as the markup that keeps it text.
void TestSceneSelection::labelShowsNameAsWritten()
{
    const QString name = QStringLiteral("A<b>B</b> & C");
    auto *item = new ProbeItem(view, selRow(1, QStringLiteral("jump"), 100, 100, 200, 100));
    scene->addItem(item);
    item->setToolTip(vq::plainToolTip(name));
    // Measured from the name itself. The escaped form in the tool tip is longer, so a label that
    // showed it would be wider and would colour the pixels checked just outside this box.
    const QRect box = vq::VarnelScene::toolTipLabelRect(name, QPointF(200, 150));
    scene->idLabelMode = 1;
    const QImage image = render();
    QVERIFY(selIsLabelYellow(image.pixel(box.left(), box.bottom())));
    QVERIFY(selIsLabelYellow(image.pixel(box.right(), box.bottom())));
    QCOMPARE(image.pixel(box.left() - 1, box.bottom()), qRgb(255, 255, 255));
    QCOMPARE(image.pixel(box.right() + 1, box.bottom()), qRgb(255, 255, 255));
}

void TestSceneSelection::labelsChosen_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<bool>("selectFirst");
    QTest::addColumn<bool>("firstLabelled");
    QTest::addColumn<bool>("secondLabelled");
    // Mode 0 labels nothing, not even a selected item. Mode 2 labels the selected items, and the
    // other values tried, 1 and 3, label both page items.
    QTest::newRow("off") << 0 << true << false << false;
    QTest::newRow("all") << 1 << false << true << true;
    QTest::newRow("other values: all") << 3 << false << true << true;
    QTest::newRow("selected, none selected") << 2 << false << false << false;
    QTest::newRow("selected") << 2 << true << true << false;
}

void TestSceneSelection::labelsChosen()
{
    QFETCH(int, mode);
    QFETCH(bool, selectFirst);
    QFETCH(bool, firstLabelled);
    QFETCH(bool, secondLabelled);
    auto *first = new ProbeItem(view, selRow(1, QStringLiteral("jump"), 20, 20, 100, 60));
    auto *second = new ProbeItem(view, selRow(2, QStringLiteral("rect"), 200, 20, 100, 60));
    // A free-hand drawing gets no label in any mode, although it has a tool tip and is even
    // selected in mode 2. The plain rectangle gets none either.
    auto *drawing = new ProbeItem(view, selRow(3, QStringLiteral("freehand"), 20, 150, 100, 60));
    auto *plain = new QGraphicsRectItem(200, 150, 100, 60);
    plain->setPen(Qt::NoPen);
    for (QGraphicsItem *item : {static_cast<QGraphicsItem *>(first), static_cast<QGraphicsItem *>(second),
                                static_cast<QGraphicsItem *>(drawing), static_cast<QGraphicsItem *>(plain)}) {
        scene->addItem(item);
        item->setToolTip(QStringLiteral("HHHH"));
    }
    first->setSelected(selectFirst);
    // Without this flag Qt would ignore the selection on the next line, and the drawing would stay
    // without a label for the wrong reason.
    drawing->setFlag(QGraphicsItem::ItemIsSelectable);
    drawing->setSelected(mode == 2);
    scene->idLabelMode = mode;
    const QImage image = render();
    auto labelled = [&image](const QPointF &center) {
        const QRect box = vq::VarnelScene::toolTipLabelRect(QStringLiteral("HHHH"), center);
        // One pixel in the lowest row of the box is enough: the text stands at the top, so this
        // pixel shows the pure box colour.
        return selIsLabelYellow(image.pixel(box.left() + 1, box.bottom()));
    };
    QCOMPARE(labelled(QPointF(70, 50)), firstLabelled);
    QCOMPARE(labelled(QPointF(250, 50)), secondLabelled);
    QVERIFY(!labelled(QPointF(70, 180)));
    QVERIFY(!labelled(QPointF(250, 180)));
}

void TestSceneSelection::labelsAskNoRepaint()
{
    auto *item = new ProbeItem(view, selRow(1, QStringLiteral("jump"), 100, 100, 200, 100));
    scene->addItem(item);
    item->setToolTip(QStringLiteral("Skok"));
    scene->idLabelMode = 1;
    view->resize(420, 320);
    PaintCounter counter;
    // A QGraphicsView paints on its viewport, so the paint events arrive there and not at the view
    // itself.
    view->viewport()->installEventFilter(&counter);
    view->show();
    QVERIFY(QTest::qWaitForWindowExposed(view, vqtest::waitMs));
    VQ_WAIT_VERIFY(counter.paints > 0, QStringLiteral("no paint"));
    // Once shown, the view comes to rest: a while without any paint.
    const auto quiet = [&counter]() {
        // If painting the labels asked for a new paint, the count would go on rising and no pause
        // of 300 ms would leave it unchanged. The wait below tries again, so the few paints that
        // follow showing the window do no harm.
        const int settled = counter.paints;
        QTest::qWait(300);
        return counter.paints == settled;
    };
    VQ_WAIT_VERIFY(quiet(), QStringLiteral("%1 paints").arg(counter.paints));
    // The rest must not come from switching the view's updates off, which would also stop the
    // paints that are needed.
    QVERIFY(view->updatesEnabled());
}

// --- tool changes

void TestSceneSelection::cursorsAside()
{
    vq::RectItem *rect = addRect(1);
    vq::RectItem *bare = addRect(2);
    auto *gi = new ProbeItem(view, selRow(3, QStringLiteral("jump"), 300, 200, 40, 40));
    scene->addItem(gi);
    QVERIFY(rect && bare);
    rect->setCursor(Qt::PointingHandCursor);
    gi->setCursor(Qt::OpenHandCursor);

    scene->toolSelected(9);
    // The cursor is taken off the item and kept in its data slot 0. An item that had none stores
    // nothing there, which is how the way back tells the two apart. The probe item, a
    // GraphicsFileItemGI, keeps its cursor under each tool tried here.
    QVERIFY(!rect->hasCursor());
    QCOMPARE(rect->data(0).value<QCursor>().shape(), Qt::PointingHandCursor);
    QVERIFY(!bare->data(0).isValid());
    QVERIFY(gi->hasCursor());
    QVERIFY(!gi->data(0).isValid());

    // Another drawing tool keeps them laid aside.
    scene->toolSelected(3);
    QVERIFY(!rect->hasCursor());
    // Still the hand: storing a second time would have written the arrow over it, as an item
    // without its own cursor reports the arrow.
    QCOMPARE(rect->data(0).value<QCursor>().shape(), Qt::PointingHandCursor);

    scene->toolSelected(0);
    QVERIFY(rect->hasCursor());
    QCOMPARE(rect->cursor().shape(), Qt::PointingHandCursor);
    // The slot is emptied once the cursor is back, so a later change of tool does not find an old
    // cursor in it.
    QVERIFY(!rect->data(0).isValid());
    QVERIFY(!bare->hasCursor());
    QCOMPARE(gi->cursor().shape(), Qt::OpenHandCursor);

    // A value that is no cursor gives the default cursor back.
    bare->setData(0, QStringLiteral("kurzor"));
    // Tool 1 gives the cursors back just as tool 0 does, whereas 9 and 3 above lay them aside.
    scene->toolSelected(1);
    QVERIFY(bare->hasCursor());
    QCOMPARE(bare->cursor().shape(), Qt::ArrowCursor);
    QVERIFY(!bare->data(0).isValid());
}

void TestSceneSelection::toolEndsWork()
{
    for (int tool : {0, 5}) {
        scene->polygonDrawer = new vq::PolygonDrawer(view, scene);
        auto *field = new vq::TextFieldItem(view, selRow(-1, QStringLiteral("textfield"), 10, 10, 80, 20));
        scene->addItem(field);
        // A text field still being entered, with no stored row. Choosing a tool has to delete it
        // and not merely forget it, which the guarded pointer below tells apart.
        scene->pendingTextField = field;
        QPointer<vq::TextFieldItem> fieldWatch = field;
        scene->toolSelected(tool);
        QVERIFY(!scene->polygonDrawer);
        QVERIFY(!scene->pendingTextField);
        QVERIFY(!fieldWatch);
    }
    // Nothing to end.
    scene->toolSelected(0);
    QVERIFY(!scene->polygonDrawer);
}

void TestSceneSelection::toolDrawingMode()
{
    vq::GraphicsToolBar *bar = vq::windowtoolbars::graphics();
    // The scene of this test has not been given to the main window, so the toolbar does not inform
    // it. The test sets the tool in the bar and then tells the scene itself, each time in this
    // order.
    bar->selectTool(9);
    scene->toolSelected(9);
    QCOMPARE(int(scene->drawingMode()), -1);
    bar->selectTool(0);
    scene->toolSelected(0);
    QCOMPARE(int(scene->drawingMode()), 0);
    bar->selectTool(10);
    scene->toolSelected(10);
    QCOMPARE(int(scene->drawingMode()), 1);
    bar->selectTool(0);
}

void TestSceneSelection::toolBarInformsScene()
{
    vq::MainWindow *window = vq::MainWindow::instance();
    QPointer<vq::FreeHandScene> former = window->pageScene();
    // From here on a choice in the toolbar alone changes the cursors of this scene, with no direct
    // call of toolSelected(). Compare toolDrawingMode(), where the test makes that call.
    window->setPageScene(scene);
    vq::RectItem *rect = addRect(1);
    QVERIFY(rect);
    rect->setCursor(Qt::PointingHandCursor);
    window->graphicsToolBarObj->selectTool(10);
    QVERIFY(!rect->hasCursor());
    window->graphicsToolBarObj->selectTool(0);
    QCOMPARE(rect->cursor().shape(), Qt::PointingHandCursor);
    // The window outlives this test while cleanup() deletes the scene, so the earlier page scene
    // is put back.
    window->setPageScene(former);
}

void TestSceneSelection::toolGivesArrowCursor_data()
{
    QTest::addColumn<int>("parent");
    QTest::addColumn<int>("before");
    QTest::addColumn<bool>("ownCursor");
    // The cursor in the second column is used only when the last column is true; otherwise the
    // page area has none of its own and shows the window's.
    QTest::newRow("the window's arrow") << int(Qt::ArrowCursor) << int(Qt::ArrowCursor) << false;
    QTest::newRow("the window's hand") << int(Qt::PointingHandCursor) << int(Qt::ArrowCursor) << false;
    QTest::newRow("its own arrow") << int(Qt::PointingHandCursor) << int(Qt::ArrowCursor) << true;
    QTest::newRow("a wait cursor") << int(Qt::ArrowCursor) << int(Qt::WaitCursor) << true;
    QTest::newRow("a cross") << int(Qt::ArrowCursor) << int(Qt::CrossCursor) << true;
}

// Choosing a tool leaves the page area with its own arrow, whatever it had:
// the window's cursor changed later does not show over the page.
void TestSceneSelection::toolGivesArrowCursor()
{
    QFETCH(int, parent);
    QFETCH(int, before);
    QFETCH(bool, ownCursor);
    vq::MainWindow *window = vq::MainWindow::instance();
    QWidget *central = window->centralWidget();
    QVERIFY(central);
    window->setCursor(Qt::CursorShape(parent));
    if (ownCursor)
        central->setCursor(Qt::CursorShape(before));
    else
        central->unsetCursor();
    window->graphicsToolBarObj->selectTool(0);
    // The shape alone would not prove anything in the first row, where the arrow could still come
    // from the window. This attribute is set only on a widget that has a cursor of its own.
    QVERIFY(central->testAttribute(Qt::WA_SetCursor));
    QCOMPARE(central->cursor().shape(), Qt::ArrowCursor);
    // Chosen again, the tool keeps it.
    window->graphicsToolBarObj->selectTool(0);
    QVERIFY(central->testAttribute(Qt::WA_SetCursor));
    QCOMPARE(central->cursor().shape(), Qt::ArrowCursor);
    window->unsetCursor();
}

void TestSceneSelection::refreshFollowsZoom_data()
{
    QTest::addColumn<double>("zoom");
    QTest::newRow("closer") << 2.0;
    QTest::newRow("farther") << 0.5;
}

// Refreshed after a zoom, every page item's highlight frame keeps its margin
// of one screen pixel, the items of one class and of others among them alike.
void TestSceneSelection::refreshFollowsZoom()
{
    QFETCH(double, zoom);
    // A rectangle without a row stands among the page's items, and the refresh has to pass over
    // it.
    auto *plain = new QGraphicsRectItem(0, 0, 30, 30);
    scene->addItem(plain);
    QList<vq::RectItem *> rects;
    for (int id : {1, 2}) {
        vq::RectItem *rect = addRect(id);
        QVERIFY(rect);
        rect->showOverstrikeFrame(3, false);
        QVERIFY(rect->overstrikeFrameItem());
        rects << rect;
    }
    // The widths are first taken at scale 1, where one screen pixel is one scene unit. They are
    // the base for the comparison after the zoom.
    view->setTransform(QTransform());
    scene->refreshItems();
    QList<double> widths;
    for (vq::RectItem *rect : qAsConst(rects))
        widths << rect->overstrikeFrameItem()->rect().width();
    view->setTransform(QTransform::fromScale(zoom, zoom));
    scene->refreshItems();
    for (int n = 0; n < rects.size(); ++n) {
        const double width = rects.at(n)->overstrikeFrameItem()->rect().width();
        // One screen pixel is 1 / zoom scene units. At scale 2 the frame becomes 0.5 - 1 = -0.5
        // wider, that is narrower by half a unit; at scale 0.5 it becomes 2 - 1 = 1 unit wider.
        QCOMPARE(width - widths.at(n), 1.0 / zoom - 1.0);
    }
    view->setTransform(QTransform());
    delete plain;
}

// --- the click that activates an item

void TestSceneSelection::activate_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("script");
    QTest::addColumn<bool>("drawingTool");
    // True when the press is used up by the item, so the chosen tool does not act on it. A press
    // can be used either by the item's action or by its script, which the last two columns keep
    // apart.
    QTest::addColumn<bool>("used");
    QTest::addColumn<int>("actions");
    QTest::addColumn<bool>("scriptRuns");
    // Jump and audio act under the select tool; jump, link and note act under a drawing tool too.
    // They need no script.
    QTest::newRow("jump, select tool") << "jump" << "" << false << true << 1 << false;
    QTest::newRow("jump under the pen") << "jump" << "" << true << true << 1 << false;
    QTest::newRow("link under the pen") << "link" << "" << true << true << 1 << false;
    QTest::newRow("audio") << "audio" << "" << false << true << 1 << false;
    QTest::newRow("note") << "note" << "" << true << true << 1 << false;
    QTest::newRow("image, select tool") << "image" << "" << false << false << 0 << false;
    QTest::newRow("image under the pen") << "image" << "" << true << false << 0 << false;
    // Under a drawing tool an item of another type uses the press when one whole line of its
    // script is //NOPAINT. Then the script runs and the item's action does not.
    QTest::newRow("image, no paint") << "image" << "//NOPAINT\nvar ranMark = 42;" << true << true << 0 << true;
    QTest::newRow("image, no paint, crlf") << "rect" << "a = 1;\r\n//NOPAINT\r\nvar ranMark = 42;" << true
                                           << true << 0 << true;
    QTest::newRow("no paint last line") << "text" << "var ranMark = 42;\n//NOPAINT" << true << true << 0 << true;
    QTest::newRow("no paint, select tool") << "image" << "//NOPAINT\nvar ranMark = 42;" << false << false << 0
                                           << false;
    // The mark has to be the line itself: behind other code, with a blank after it or in lower
    // case it does not count. A carriage return before the line break is allowed, as the row with
    // crlf shows.
    QTest::newRow("no paint inside a line") << "image" << "x = 1; //NOPAINT\nvar ranMark = 42;" << true << false
                                            << 0 << false;
    QTest::newRow("no paint with a blank") << "image" << "//NOPAINT \nvar ranMark = 42;" << true << false << 0
                                           << false;
    QTest::newRow("no paint lower case") << "image" << "//nopaint\nvar ranMark = 42;" << true << false << 0
                                         << false;
    // A single choice and a web item are drawn on even when their script carries the mark.
    QTest::newRow("single choice drawn on") << "singlechoice" << "//NOPAINT\nvar ranMark = 42;" << true << false
                                            << 0 << false;
    QTest::newRow("web drawn on") << "web" << "//NOPAINT\nvar ranMark = 42;" << true << false << 0 << false;
}

void TestSceneSelection::activate()
{
    QFETCH(QString, type);
    QFETCH(QString, script);
    QFETCH(bool, drawingTool);
    QFETCH(bool, used);
    QFETCH(int, actions);
    QFETCH(bool, scriptRuns);
    auto *item = new ProbeItem(view, selRow(1, type, 50, 50, 100, 80, script));
    scene->addItem(item);
    scene->gestureTool = 3;
    // A press beside the item, which covers 50 to 150 across and 50 to 130 down. It is not used,
    // and the tool of the running gesture stays.
    scene->pressPos = QPointF(300, 250);
    QVERIFY(!scene->activateItemAtPress(drawingTool));
    QCOMPARE(scene->gestureTool, 3);

    scene->pressPos = QPointF(100, 90);
    QCOMPARE(scene->activateItemAtPress(drawingTool), used);
    QCOMPARE(item->actions, actions);
    // A used press sets the tool of the gesture to 0, so the moves and the release that follow do
    // not draw. An unused one leaves the gesture to the chosen tool.
    QCOMPARE(scene->gestureTool, used ? 0 : 3);
    QCOMPARE(item->lastScriptHost() != nullptr, scriptRuns);
    // Reads the variable back from the page the script ran in: the host alone would show that a
    // script was started, the value shows that it ran through to that line.
    if (scriptRuns)
        QCOMPARE(item->lastScriptHost()->page()->mainFrame()->evaluateJavaScript(QStringLiteral("ranMark")).toInt(),
                 42);
    QVERIFY(!scene->albumItemPressed);
}

void TestSceneSelection::activateAlbum()
{
    auto *album = new vq::AlbumItem(view, selRow(1, QStringLiteral("album"), 50, 50, 32, 32));
    scene->addItem(album);
    scene->gestureTool = 10;
    scene->pressPos = QPointF(60, 60);
    QVERIFY(scene->activateItemAtPress(true));
    QCOMPARE(scene->gestureTool, 0);
    // The album is remembered as pressed. The press counts as used even under a drawing tool and
    // needs no mark in a script.
    QCOMPARE(scene->albumItemPressed.data(), album);
}

void TestSceneSelection::noPaintScript()
{
    // The script is the row's: an image with "//NOPAINT" keeps the pen off.
    QVERIFY(addRow(1, QStringLiteral("rect"), false) == 1);
    QSqlQuery query;
    QVERIFY(query.exec(QStringLiteral("update items set script = '//NOPAINT\nvar ranMark = 7;' where id = 1")));
    // The row is read again after the update, so the item is built with the script stored in the
    // database.
    QGraphicsItem *item = title->createSceneItem(scene, vq::VarnelFile::getItem(1));
    QVERIFY(item);
    auto *pageItem = dynamic_cast<vq::GraphicsFileItem *>(item);
    QVERIFY(pageItem);
    // Taken from the item itself, because its place on the page follows from the id in addRow().
    scene->pressPos = item->mapToScene(item->boundingRect().center());
    QVERIFY(scene->activateItemAtPress(true));
    QVERIFY(pageItem->lastScriptHost());
    QCOMPARE(pageItem->lastScriptHost()->page()->mainFrame()->evaluateJavaScript(QStringLiteral("ranMark")).toInt(), 7);
}

// --- OCR and timeline controls

void TestSceneSelection::ocrAndTimeline_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("hits");
    QTest::newRow("ocr area") << "ocr" << true;
    QTest::newRow("ocr button") << "ocrButton" << true;
    QTest::newRow("timeline") << "timeline" << true;
    QTest::newRow("timeline button") << "timelineButton" << true;
    QTest::newRow("rectangle") << "rect" << false;
}

void TestSceneSelection::ocrAndTimeline()
{
    QFETCH(QString, kind);
    QFETCH(bool, hits);
    QGraphicsItem *item = nullptr;
    if (kind == QLatin1String("ocr")) {
        item = new vq::OCRItem(view, selRow(1, QStringLiteral("ocr"), 100, 100, 60, 40));
    } else if (kind == QLatin1String("timeline")) {
        item = new vq::TimeLineItem(view, selRow(1, QStringLiteral("timeline"), 100, 100, 60, 40));
    } else if (kind == QLatin1String("rect")) {
        item = new vq::RectItem(view, selRow(1, QStringLiteral("rect"), 100, 100, 60, 40));
    } else {
        // The buttons are pixmap items and cover nothing until they have a picture. The size is
        // the same 60 by 40 as that of the other kinds, so one point serves all rows.
        QPixmap face(60, 40);
        face.fill(Qt::red);
        auto *button = kind == QLatin1String("ocrButton") ? static_cast<QGraphicsPixmapItem *>(new vq::OCRItemButton)
                                                          : static_cast<QGraphicsPixmapItem *>(new vq::TimeLineItemBut);
        button->setPixmap(face);
        button->setPos(100, 100);
        item = button;
    }
    scene->addItem(item);
    // The point lies inside each of the items, which cover 100 to 160 across and 100 to 140 down.
    // The rectangle is hit as well but is of the wrong kind.
    QCOMPARE(scene->hitsOcrOrTimelineAt(QPointF(120, 120)), hits);
    QVERIFY(!scene->hitsOcrOrTimelineAt(QPointF(300, 250)));
}

void TestSceneSelection::toolMessage()
{
    vq::MainWindow *window = vq::MainWindow::instance();
    // The status bar belongs to the shared window, so an old text and the old flag are cleared
    // first. What is checked below then comes from this call.
    window->statusBar()->clearMessage();
    scene->toolMessageShown = false;
    scene->showToolMessage(QStringLiteral("š: 120 v: 80"));
    QVERIFY(scene->toolMessageShown);
    QCOMPARE(window->statusBar()->currentMessage(), QStringLiteral("š: 120 v: 80"));
}

// --- drops

void TestSceneSelection::droppedObjects_data()
{
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<QString>("objects");
    QTest::newRow("items") << QByteArray("i12;i13") << "i12 i13";
    QTest::newRow("albums") << QByteArray("a4;a7") << "a4 a7";
    QTest::newRow("mixed order kept") << QByteArray("a4;i12;a7") << "a4 i12 a7";
    // Left out are empty tokens, an unknown kind, a kind without digits and capital letters. One
    // bad token does not end the reading: i12 before and a4 after them are both taken.
    QTest::newRow("unreadable tokens skipped") << QByteArray("i12;;x9;iab;a;I5;A6;a4;") << "i12 a4";
    // The id has to be plain decimal digits without a sign, a blank, a leading zero or a
    // hexadecimal prefix, and it has to lie between 1 and the largest int. 2147483648 is one too
    // many, so only the last token remains.
    QTest::newRow("strict ids") << QByteArray("i-3;i+3;i 3;i3 ;i0;i007;i0x1f;i2147483648;i2147483647")
                                << "i2147483647";
    // Blanks are not trimmed, so both tokens start with a character that is no known kind.
    QTest::newRow("blanks around") << QByteArray(" i1; i2") << "";
    // The length is given because the text holds a zero byte: 7 characters before it, the zero and
    // 3 after it make 11. Without the length the array would end at the zero, and the row would
    // not test the reader.
    QTest::newRow("up to the zero byte") << QByteArray("i12;i13\0i14", 11) << "i12 i13";
    QTest::newRow("reader skips empty, unknown and bare tokens") << QByteArray("i12;;x5;a3;i") << "i12 a3";
    QTest::newRow("empty") << QByteArray() << "";
}

void TestSceneSelection::droppedObjects()
{
    QFETCH(QByteArray, data);
    QFETCH(QString, objects);
    QStringList read;
    for (const vq::DroppedObject &object : vq::parseDroppedObjects(data))
        read << QString(object.kind) + QString::number(object.id);
    QCOMPARE(read.join(QLatin1Char(' ')), objects);
}

void TestSceneSelection::dropGate_data()
{
    QTest::addColumn<QString>("source");
    QTest::addColumn<bool>("taken");
    // The data is the same in each row and only the widget the drag started from differs. Item
    // views, their viewports and graphics views are let through.
    QTest::newRow("from an item list") << "list" << true;
    QTest::newRow("from the list's viewport") << "viewport" << true;
    QTest::newRow("from a graphics view") << "graphicsView" << true;
    QTest::newRow("from another program") << "none" << false;
    QTest::newRow("from a line edit") << "lineEdit" << false;
}

void TestSceneSelection::dropGate()
{
    QFETCH(QString, source);
    QFETCH(bool, taken);
    QListView list;
    QLineEdit edit;
    QGraphicsView otherView;
    // Stays null for a drag from another program, which is how Qt reports a source outside this
    // process.
    QWidget *from = nullptr;
    if (source == QLatin1String("list"))
        from = &list;
    else if (source == QLatin1String("viewport"))
        from = list.viewport();
    else if (source == QLatin1String("graphicsView"))
        from = &otherView;
    else if (source == QLatin1String("lineEdit"))
        from = &edit;

    QGraphicsView probeView;
    // Not deleted here: the scene goes with the view it is given, as the scene made in init()
    // does.
    auto *probe = new DropProbeScene(&probeView);
    QMimeData mime;
    mime.setData(QLatin1String(vq::pageObjectsMimeType), QByteArray("i12;a4"));
    QGraphicsSceneDragDropEvent event(QEvent::GraphicsSceneDrop);
    event.setMimeData(&mime);
    event.setScenePos(QPointF(120, 80));
    event.setSource(from);
    event.setPossibleActions(Qt::CopyAction | Qt::MoveAction);
    event.setProposedAction(Qt::CopyAction);
    // The event starts as ignored and not accepted although a copy is proposed. A taken drop must
    // therefore set both itself, and a refused one is seen to leave both alone.
    event.setDropAction(Qt::IgnoreAction);
    event.setAccepted(false);
    QApplication::sendEvent(probe, &event);
    QCOMPARE(probe->drops, taken ? 1 : 0);
    QCOMPARE(event.isAccepted(), taken);
    QCOMPARE(event.dropAction(), taken ? Qt::CopyAction : Qt::IgnoreAction);
    if (taken) {
        QCOMPARE(probe->last.objects.size(), 2);
        QCOMPARE(probe->last.objects.at(0).kind, QChar('i'));
        QCOMPARE(probe->last.objects.at(0).id, 12);
        QCOMPARE(probe->last.objects.at(1).kind, QChar('a'));
        QCOMPARE(probe->last.objects.at(1).id, 4);
        QCOMPARE(probe->point, QPointF(120, 80));
    }
}

void TestSceneSelection::dropFiles()
{
    vqtest::ModalAnswerer answers;
    const QDir folder(dir->path());
    QImage small(20, 10, QImage::Format_RGB32);
    small.fill(Qt::blue);
    // The suffixes are written in mixed case here and below, so they have to be recognised
    // whatever their case.
    const QString jpg = folder.filePath(QStringLiteral("a.JPG"));
    QVERIFY(small.save(jpg, "JPG"));
    const QString png = selWrite(folder.filePath(QStringLiteral("b.Png")), selPng(30, 20));
    // Together with the two pictures below this marks the limit: a width of 6400 passes, while a
    // width of 6401 and a height of 4801 are refused.
    const QString wide = selWrite(folder.filePath(QStringLiteral("wide.png")), selPng(6401, 2));
    const QString tall = selWrite(folder.filePath(QStringLiteral("tall.png")), selPng(2, 4801));
    const QString limit = selWrite(folder.filePath(QStringLiteral("limit.png")), selPng(6400, 1));
    // Decoded whole at 4 bytes a pixel this would need about 14.4 GB. The size has to be read from
    // the header and refused before any pixels are decoded.
    const QString bomb = selWrite(folder.filePath(QStringLiteral("bomb.png")), selPngHeaderClaiming(60000, 60000));
    const QString broken = selWrite(folder.filePath(QStringLiteral("broken.png")), QByteArray("no picture here"));
    const QString sound = selWrite(folder.filePath(QStringLiteral("c.Mp3")), QByteArray("ID3"));
    const QString wave = selWrite(folder.filePath(QStringLiteral("d.wav")), QByteArray("RIFF"));
    const QString text = selWrite(folder.filePath(QStringLiteral("notes.txt")), QByteArray("text"));
    const QString film = selWrite(folder.filePath(QStringLiteral("film.avi")), QByteArray("RIFF"));
    // A folder named like a picture: the suffix alone must not make it a picture file.
    QVERIFY(folder.mkdir(QStringLiteral("folder.png")));
    for (const QString &path : {png, wide, tall, limit, bomb, broken, sound, wave, text, film})
        QVERIFY(!path.isEmpty());

    QMimeData mime;
    mime.setUrls({QUrl::fromLocalFile(jpg), QUrl::fromLocalFile(wide), QUrl::fromLocalFile(text),
                  QUrl::fromLocalFile(png), QUrl::fromLocalFile(tall), QUrl::fromLocalFile(sound),
                  QUrl::fromLocalFile(bomb), QUrl::fromLocalFile(broken), QUrl::fromLocalFile(film),
                  QUrl::fromLocalFile(folder.filePath(QStringLiteral("folder.png"))),
                  QUrl::fromLocalFile(folder.filePath(QStringLiteral("missing.png"))),
                  QUrl(QStringLiteral("http://example.invalid/x.png")), QUrl::fromLocalFile(limit),
                  QUrl::fromLocalFile(wave)});
    const vq::PageDrop drop = vq::readPageDrop(&mime, false);
    QVERIFY(drop.hadFiles);
    QVERIFY(!drop.hadPicture);
    // The damaged picture, the folder, the missing file and the web address are left out along
    // with the pictures over the limit. The rest keeps the order of the drop.
    QCOMPARE(drop.pictureFiles, (QStringList{jpg, png, limit}));
    QCOMPARE(drop.soundFiles, (QStringList{sound, wave}));
    // Inserted in the order the drop names them, sounds among pictures.
    QStringList order;
    for (const vq::DroppedFile &file : drop.files)
        order << (file.sound ? QStringLiteral("sound ") : QStringLiteral("picture ")) + file.path;
    QCOMPARE(order, (QStringList{"picture " + jpg, "picture " + png, "sound " + sound, "picture " + limit,
                                 "sound " + wave}));
    QVERIFY(drop.objects.isEmpty());
    // One warning for each picture over the limit, the bomb included.
    int warnings = 0;
    for (const vqtest::ModalAnswerer::Shown &shown : answers.shown()) {
        QCOMPARE(shown.title, QStringLiteral("Příliš velký obrázek"));
        QCOMPARE(shown.text, QStringLiteral("Obrázek je moc velký!\nProsím před dalším pokusem o vložení ho zmenšete."));
        ++warnings;
    }
    // The wide, the tall and the huge one. A file that is no readable picture is passed over
    // without a message.
    QCOMPARE(warnings, 3);

    // Only files nothing is made of: still taken.
    QMimeData useless;
    useless.setUrls({QUrl::fromLocalFile(text), QUrl::fromLocalFile(film)});
    const vq::PageDrop none = vq::readPageDrop(&useless, true);
    QVERIFY(none.handled());
    QVERIFY(none.pictureFiles.isEmpty() && none.soundFiles.isEmpty());
}

void TestSceneSelection::dropPictureData_data()
{
    QTest::addColumn<QString>("how");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("urls");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QString>("baseName");
    QTest::addColumn<bool>("warned");
    QTest::newRow("picture with a path as text")
        << "image" << "/home/anna/pictures/Summer holiday.jpeg" << QStringList() << QSize(30, 20)
        << "Summer holiday" << false;
    QTest::newRow("long base name cut")
        << "image" << "/tmp/" + QString(40, QLatin1Char('n')) + ".png" << QStringList() << QSize(30, 20)
        << QString(30, QLatin1Char('n')) << false;
    // With neither a text nor an address to take a name from, the picture is called dd. When there
    // is one, the name is its last part without the suffix, cut to 30 characters.
    QTest::newRow("no text or urls") << "image" << "" << QStringList() << QSize(30, 20) << "dd" << false;
    QTest::newRow("last url names it")
        << "image" << "" << QStringList{"file:///tmp/first.png", "http://example.invalid/dir/Lev_mys.gif"}
        << QSize(30, 20) << "Lev_mys" << false;
    QTest::newRow("encoded png") << "png" << "" << QStringList() << QSize(30, 20) << "dd" << false;
    // An invalid size means that no picture is expected. The last column separates a picture
    // refused for its size, which is reported, from data that cannot be read, which is not.
    QTest::newRow("encoded too wide") << "wide" << "" << QStringList() << QSize() << "dd" << true;
    QTest::newRow("header claims a huge picture") << "bomb" << "" << QStringList() << QSize() << "dd" << true;
    QTest::newRow("picture of this process too high") << "tall" << "" << QStringList() << QSize() << "dd" << true;
    QTest::newRow("no picture") << "junk" << "" << QStringList() << QSize() << "dd" << false;
}

void TestSceneSelection::dropPictureData()
{
    QFETCH(QString, how);
    QFETCH(QString, text);
    QFETCH(QStringList, urls);
    QFETCH(QSize, size);
    QFETCH(QString, baseName);
    QFETCH(bool, warned);
    vqtest::ModalAnswerer answers;
    QMimeData mime;
    if (how == QLatin1String("image")) {
        QImage picture(30, 20, QImage::Format_ARGB32);
        picture.fill(Qt::red);
        // Hands over a finished picture with nothing to decode, while the encoded rows below pass
        // raw PNG bytes. The size limit has to hold on both ways.
        mime.setImageData(picture);
    } else if (how == QLatin1String("tall")) {
        QImage picture(1, 4801, QImage::Format_ARGB32);
        picture.fill(Qt::red);
        mime.setImageData(picture);
    } else if (how == QLatin1String("png")) {
        mime.setData(QStringLiteral("image/png"), selPng(30, 20));
    } else if (how == QLatin1String("wide")) {
        mime.setData(QStringLiteral("image/png"), selPng(6401, 1));
    } else if (how == QLatin1String("bomb")) {
        mime.setData(QStringLiteral("image/png"), selPngHeaderClaiming(100000, 100000));
    } else {
        mime.setData(QStringLiteral("image/png"), QByteArray("not a picture"));
    }
    if (!text.isEmpty())
        mime.setText(text);
    QList<QUrl> list;
    for (const QString &url : urls)
        list << QUrl(url);
    if (!list.isEmpty())
        mime.setUrls(list);
    // The own format beside it is read too, from one of the program's views.
    mime.setData(QLatin1String(vq::pageObjectsMimeType), QByteArray("a9"));

    const vq::PageDrop drop = vq::readPageDrop(&mime, true);
    QVERIFY(drop.hadPicture);
    QVERIFY(drop.handled());
    // Even in the row with addresses the drop counts as a picture and not as files: there the
    // addresses serve only to name it.
    QVERIFY(!drop.hadFiles);
    // An empty picture reports a size of 0 by 0, while a default QSize is -1 by -1 and counts as
    // invalid, so the expected value is translated here.
    QCOMPARE(drop.picture.size(), size.isValid() ? size : QSize(0, 0));
    QCOMPARE(drop.pictureBaseName, baseName);
    QCOMPARE(answers.sawText(QStringLiteral("Příliš velký obrázek")), warned);
    QCOMPARE(drop.objects.size(), 1);
    QCOMPARE(drop.objects.first().id, 9);
}

QTEST_MAIN(TestSceneSelection)
#include "tst_sceneselection.moc"
