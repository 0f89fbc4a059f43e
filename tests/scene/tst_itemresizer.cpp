// The item resizer: box drags by handle code, the proportion and minimum-size
// rules of each kind of item, and the end of a resize written to a real title
// file, read back with sqlite3.

#include "../titledb/SqliteCli.h"
#include "TempTitleDir.h"
#include "WaitUntil.h"

#include "dialogs/InsImgSetPic.h"
#include "titledb/TitleContext.h"

#include "items/Antialiased.h"
#include "items/ArcItem.h"
#include "items/GraphicsFileItem.h"
#include "items/GraphicsFileItemGI.h"
#include "items/VideoItem2QtAV.h"
#include "items/GraphicsFilePixmapItem.h"
#include "items/ImageItem.h"
#include "items/ItemGroup.h"
#include "items/OCRItem.h"
#include "items/PointItem.h"
#include "items/PolyItem.h"
#include "items/RectItem.h"
#include "items/SVGItem.h"
#include "items/SvgTextItem.h"
#include "items/TextItem.h"
#include "mainwindow/MainWindow.h"
#include "scene/ItemResizer.h"
#include "scene/Rack.h"
#include "scene/VarnelScene.h"
#include "tools/QuickPanel.h"
#include "titledb/FileDocument.h"
#include "titledb/VarnelFile.h"
#include "items/ItemGeometry.h"

#include <QGraphicsEllipseItem>
#include <QGraphicsPixmapItem>
#include <QGraphicsSceneMouseEvent>
#include <QGraphicsSimpleTextItem>
#include <QGraphicsView>
#include <QGraphicsWebView>
#include <QImage>
#include <QAction>
#include <QToolBar>
#include <QToolButton>
#include <QWebFrame>
#include <QWebPage>
#include <QPixmap>
#include <QSqlQuery>
#include <QtTest>

#include <cmath>
#include <limits>
#include <memory>

namespace {

// A page line item: a Qt line with a row, as the page's line items are.
class TestLineItem : public QObject, public vq::AntialiasLine, public vq::GraphicsFileItem
{
public:
    // The bases are built in the order of the class head, so the QObject and the line already
    // exist when the GraphicsFileItem base receives its two pointers to this object. Keep
    // GraphicsFileItem last in that list.
    TestLineItem(QGraphicsView *view, const vq::FileItem &row)
        : QObject(nullptr), vq::AntialiasLine(nullptr),
          vq::GraphicsFileItem(view, row, this, this, true)
    {
    }
    void buildContextMenu(QGraphicsSceneContextMenuEvent *) override {}
    // Only counts. Tests read the counter to see that the resizer called back into the item after
    // changing it, so they ask for more than 0 and not for an exact number.
    void postprocess() override { ++postprocessed; }
    int postprocessed = 0;
};

// A text item shown in a web view, as the page shows formatted text with
// positioned words.
class WebTextItem : public vq::TextItem
{
public:
    WebTextItem(QGraphicsView *view, const vq::FileItem &row) : vq::TextItem(view, row)
    {
        // As on the page, the view takes the height of the text it shows.
        Q_ASSERT(resizesToContents());
    }
    // Gives the same object as its Qt base, for calls on the view side (position, size, page) and
    // for handing it to the scene and the sizer. The row's fields stay reachable through the
    // derived pointer.
    QGraphicsWebView *webView() { return this; }
};

} // namespace

// Each test builds an item from a fresh row, hands it to an ItemResizer and goes through press,
// mouseMove and release by calling them directly, so no real pointer is needed. It then compares
// the item in the scene with the row in the file. A function ending in _data fills the table for
// the test of the same name, which runs once per row of it, with init() and cleanup() around each
// run.
class TstItemResizer : public QObject
{
    Q_OBJECT

private:
    // The folder that holds the title file and its pictures. It has to outlive the title, which
    // has the file open, so cleanup() resets it last.
    std::unique_ptr<vqtest::TempTitleDir> dir;
    vq::VarnelFile *title = nullptr;
    vq::VarnelScene *scene = nullptr;
    QGraphicsView *view = nullptr;

    // Inserts a row on the active page and returns its id, or -1 when the insert fails. The query
    // names no connection and so runs on Qt's default one, which means init() must have opened the
    // title first. Items are built from the row read back with getItem(), so they start from
    // stored values, as a loaded page would.
    int addRow(const QString &type, int left, int top, int width, int height, int layer = 1,
               const QString &region = QString(), const QString &src = QString())
    {
        QSqlQuery query;
        query.prepare(QStringLiteral("insert into items(pg_id, type, left, top, width, height, layer, "
                                     "region, src, zoom, created_by) values(?, ?, ?, ?, ?, ?, ?, ?, ?, '1:1', '')"));
        query.addBindValue(title->activePageId());
        query.addBindValue(type);
        query.addBindValue(left);
        query.addBindValue(top);
        query.addBindValue(width);
        query.addBindValue(height);
        query.addBindValue(layer);
        // A null QString would be bound as SQL NULL. The column gets an empty text instead, so SQL
        // that joins the region with || does not turn the whole result into NULL.
        query.addBindValue(region.isNull() ? QStringLiteral("") : region);
        query.addBindValue(src.isNull() ? QStringLiteral("") : src);
        if (!query.exec())
            return -1;
        return query.lastInsertId().toInt();
    }

    template <class T>
    T *addItem(T *item)
    {
        // The scene owns the item from here on and deletes it in cleanup(). A test that deletes an
        // item itself relies on the item's destructor taking it out of the scene, or removes it
        // first.
        scene->addItem(item);
        return item;
    }

    vq::RectItem *addRect(int left, int top, int width, int height)
    {
        return addItem(new vq::RectItem(view, vq::VarnelFile::getItem(addRow(QStringLiteral("rect"), left, top, width, height))));
    }

    vq::ImageItem *addPicture(int left, int top, int width, int height)
    {
        // The picture has twice the pixels of the box in both directions, so its proportions match
        // the box while its own size does not. A box of 80 by 60 gets a file of 160 by 120. Each
        // call writes the same images/p.png, so a second picture in one test would replace the
        // file of the first.
        QImage picture(width * 2, height * 2, QImage::Format_ARGB32);
        picture.fill(0xff2060a0u);
        // Null tells the caller that the file could not be written. Callers check the item with
        // QVERIFY before they use it.
        if (!picture.save(dir->filePath(QStringLiteral("images/p.png"))))
            return nullptr;
        auto *item = addItem(new vq::ImageItem(view, vq::VarnelFile::getItem(
            addRow(QStringLiteral("image"), left, top, width, height, 1, QString(), QStringLiteral("images/p.png")))));
        item->postprocess();
        return item;
    }

    // An icon item showing a picture of the given size (none: no picture of
    // its own and no class icon).
    vq::GraphicsFilePixmapItem *addIcon(int left, int top, int width, int height, const QSize &picture)
    {
        auto *item = addItem(new vq::GraphicsFilePixmapItem(view, vq::VarnelFile::getItem(
            addRow(QStringLiteral("note"), left, top, width, height)), nullptr));
        // QSize() is -1 by -1 and therefore not valid, which selects the case without a picture. A
        // valid size gives the icon a pixmap in one colour, so a test can later read back any
        // inner pixel and know what to expect.
        if (picture.isValid()) {
            QPixmap pixmap(picture);
            pixmap.fill(QColor(0x20, 0x60, 0xa0));
            item->setItemPixmap(pixmap);
        } else {
            item->postprocess();
        }
        return item;
    }

    vq::SvgTextItem *addTextLayer(int left, int top, int width, int height, int layer)
    {
        // The layer is a row of type "web" whose box and layer number the caller chooses. These
        // are the values by which the tests tell the layer of a picture from the other candidates.
        auto *item = new vq::SvgTextItem(view, vq::VarnelFile::getItem(addRow(QStringLiteral("web"), left, top, width, height, layer)),
                                         QByteArray(), false);
        return addItem(item);
    }

    // One pointer move of a held handle, from one scene point to another.
    static void move(vq::ItemResizer &resizer, const QPointF &from, const QPointF &to,
                     Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        // The event carries both the previous and the new scene position, because the resizer
        // works with the way between them as well as with the target. No screen position is set,
        // so a test that depends on what lies under the pointer on screen has to build its own
        // event.
        QGraphicsSceneMouseEvent event(QEvent::GraphicsSceneMouseMove);
        event.setButtons(Qt::LeftButton);
        event.setLastScenePos(from);
        event.setScenePos(to);
        event.setModifiers(modifiers);
        resizer.mouseMove(&event);
    }

    // Press on the handle of the code, move the pointer by the offset.
    static void drag(vq::ItemResizer &resizer, int code, const QPointF &by,
                     Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        // The second argument turns geometry mode on, which box drags do not use. The modifiers go
        // to the press and to the move, because some kinds decide at the press what a modifier
        // means.
        resizer.press(int(modifiers), false, code);
        // The start need not lie on the handle: a box drag follows the difference of the two
        // positions. With the offset (20, 10) the move goes from (500, 500) to (520, 510), and a
        // box of 100 by 50 held at its bottom-right handle becomes 120 by 60.
        const QPointF start(500, 500);
        move(resizer, start, start + by, modifiers);
    }

    QString saved(const QString &sql)
    {
        // The changes must be committed first, since the file is read by a separate sqlite3
        // process that sees only committed data. When the commit fails the returned text matches
        // no expected value, so the comparison in the test fails and shows the reason.
        if (!title->commitChanges())
            return QStringLiteral("<save failed>");
        return vqtest::sqliteCli(dir->titlePath(), sql).out;
    }

    QString geometry(int id)
    {
        // Gives one row as "left,top,width,height". The values are joined in SQL, so a fraction
        // that reached the table would show up in the text and not be rounded away by a conversion
        // in the test.
        return saved(QStringLiteral("select left || ',' || top || ',' || width || ',' || height from items where id = %1;").arg(id));
    }

    // The item of a kind, for the table of kinds.
    QGraphicsItem *makeKind(const QString &kind)
    {
        if (kind == QLatin1String("rectangle"))
            return addRect(10, 10, 100, 50);
        if (kind == QLatin1String("ellipse"))
            return addItem(new QGraphicsEllipseItem(0, 0, 100, 50));
        if (kind == QLatin1String("line")) {
            // The line is set by hand to the extent of its row, from (10, 10) to (110, 60) in the
            // scene. The tests of its ends rely on these two points.
            auto *line = addItem(new TestLineItem(view, vq::VarnelFile::getItem(addRow(QStringLiteral("line"), 10, 10, 100, 50))));
            line->setLine(0, 0, 100, 50);
            line->setPos(10, 10);
            return line;
        }
        if (kind == QLatin1String("own graphics item"))
            return addItem(new vq::GraphicsFileItemGI(view, vq::VarnelFile::getItem(addRow(QStringLiteral("ocr"), 10, 10, 100, 50))));
        if (kind == QLatin1String("video"))
            return addItem(new vq::VideoItem2QtAV(
                view, vq::VarnelFile::getItem(addRow(QStringLiteral("video2"), 10, 10, 100, 50)), 0));
        if (kind == QLatin1String("picture"))
            return addPicture(10, 10, 100, 50);
        if (kind == QLatin1String("icon"))
            return addIcon(10, 10, 100, 50, QSize(200, 100));
        if (kind == QLatin1String("plain pixmap")) {
            QPixmap pixmap(100, 50);
            pixmap.fill(Qt::red);
            return addItem(new QGraphicsPixmapItem(pixmap));
        }
        if (kind == QLatin1String("svg"))
            return addItem(new vq::SVGItem(view, vq::VarnelFile::getItem(addRow(QStringLiteral("svg"), 10, 10, 100, 50)), false, 0));
        if (kind == QLatin1String("plain text"))
            return addItem(new QGraphicsSimpleTextItem(QStringLiteral("Slovo a další slovo")));
        if (kind == QLatin1String("polygon"))
            return addItem(new vq::PolyItem(view, vq::VarnelFile::getItem(
                addRow(QStringLiteral("poly"), 0, 0, 0, 0, 1, QStringLiteral("0,0;100,0;100,50")))));
        if (kind == QLatin1String("arc"))
            return addItem(new vq::ArcItem(view, vq::VarnelFile::getItem(
                addRow(QStringLiteral("arc"), 50, 50, 0, 0, 1, QStringLiteral("30;0;90")))));
        if (kind == QLatin1String("point"))
            return addItem(new vq::PointItem(view, vq::VarnelFile::getItem(addRow(QStringLiteral("point"), 5, 5, 0, 0))));
        if (kind == QLatin1String("group")) {
            auto *group = addItem(new vq::ItemGroup(view, 0));
            group->addToGroup(addRect(0, 0, 40, 20));
            return group;
        }
        // An unknown name gives null. The QVERIFY on the result in the tests driven by a table
        // turns a misspelt row into a failure instead of a crash.
        return nullptr;
    }

private slots:
    void init()
    {
        // The order matters: the folder must exist before the title file is created in it, the
        // title must be open before rows can be added or the page scene made, and the view needs
        // the scene. The MainWindow is a single instance shared by all tests, so whatever is set
        // on it here has to be taken back in cleanup().
        dir.reset(new vqtest::TempTitleDir);
        QVERIFY(dir->isValid());
        vq::MainWindow *window = vq::MainWindow::instance();
        vq::titlecontext::setDocFolder(dir->path(), 0);
        window->setCurrentUserLogin(QString());
        vq::FileDocument document;
        document.width = 1000;
        document.height = 800;
        title = new vq::VarnelFile(dir->titlePath(), document);
        QVERIFY(title->isOpen());
        vq::openTitle = title;
        scene = new vq::VarnelScene;
        view = new QGraphicsView(scene);
        window->setPageScene(scene);
        vq::MainWindow::renderingOffscreen = true;
    }

    void cleanup()
    {
        // These two are static values that outlive a test. An icon drag that ends without a
        // release, as in kinds(), can leave the scale mode at 0, and the next test would then
        // start in the fast mode.
        vq::MainWindow::renderingOffscreen = false;
        vq::pixmapScaleMode = 1;
        // The shared window has to let go of the scene before it is deleted. The view goes before
        // the scene it shows, the scene takes its items with it, and only then is the global title
        // pointer cleared and the title closed. The folder is removed last, when nothing has a
        // file open in it.
        vq::MainWindow::instance()->setPageScene(nullptr);
        delete view;
        delete scene;
        view = nullptr;
        scene = nullptr;
        vq::openTitle = nullptr;
        delete title;
        title = nullptr;
        dir.reset();
    }

    // A rectangle 100 by 50 at (10, 10) dragged by one handle.
    void boxDrag_data()
    {
        // Handle codes run around the box from the top-left corner: 0 top-left, 1 left, 2
        // bottom-left, 3 bottom, 4 bottom-right, 5 right, 6 top-right, 7 top. Even codes are
        // corners and odd ones sides, and the opposite handle is always four further on. A side
        // handle ignores the pointer's movement along that side.
        QTest::addColumn<int>("code");
        QTest::addColumn<QPointF>("by");
        QTest::addColumn<bool>("shift");
        QTest::addColumn<QPointF>("pos");
        QTest::addColumn<QSizeF>("size");
        QTest::newRow("bottom-right grows") << 4 << QPointF(20, 10) << false << QPointF(10, 10) << QSizeF(120, 60);
        QTest::newRow("top-left keeps bottom-right") << 0 << QPointF(20, 0) << false << QPointF(30, 10) << QSizeF(80, 50);
        QTest::newRow("top-right") << 6 << QPointF(10, -10) << false << QPointF(10, 0) << QSizeF(110, 60);
        QTest::newRow("right side moved vertically") << 5 << QPointF(0, 30) << false << QPointF(10, 10) << QSizeF(100, 50);
        QTest::newRow("right side moved diagonally") << 5 << QPointF(20, 30) << false << QPointF(10, 10) << QSizeF(120, 50);
        QTest::newRow("top side") << 7 << QPointF(15, -20) << false << QPointF(10, -10) << QSizeF(100, 70);
        QTest::newRow("past the opposite side stops") << 4 << QPointF(-300, -300) << false << QPointF(10, 10) << QSizeF(4, 4);
        // The bottom-right corner stays at (110, 60) while the box stops at 4 by 4, so the
        // position ends at (106, 56). Without the stop the box would turn over and the held corner
        // would wander.
        QTest::newRow("top-left past the opposite side") << 0 << QPointF(300, 300) << false << QPointF(106, 56) << QSizeF(4, 4);
        // The pointer asks for 130 by 50. Projected onto the direction (2, 1) this gives a height
        // of (2 * 130 + 50) / 5 = 62 and a width of 124.
        QTest::newRow("shift projects onto 2:1") << 4 << QPointF(30, 0) << true << QPointF(10, 10) << QSizeF(124, 62);
        // A side handle does not project: the height of 60 alone gives the width of 120. The
        // middle of the top side at x = 60 stays, so the box grows by 10 to each side and its left
        // edge goes from 10 to 0.
        QTest::newRow("shift on the bottom side keeps the top middle") << 3 << QPointF(0, 10) << true << QPointF(0, 10) << QSizeF(120, 60);
    }

    void boxDrag()
    {
        QFETCH(int, code);
        QFETCH(QPointF, by);
        QFETCH(bool, shift);
        QFETCH(QPointF, pos);
        QFETCH(QSizeF, size);
        // The starting box spans (10, 10) to (110, 60), the numbers from which the expected values
        // of the table are worked out.
        vq::RectItem *rect = addRect(10, 10, 100, 50);
        vq::ItemResizer resizer(rect, false);
        drag(resizer, code, by, shift ? Qt::ShiftModifier : Qt::NoModifier);
        QCOMPARE(rect->pos(), pos);
        QCOMPARE(rect->rect().size(), size);
        // The item does not react to its own changes during the drag.
        QCOMPARE(rect->suspendCount, 0);
    }

    // Later moves of the same drag go on from the press, also after Shift
    // changes mid-drag (the basis is rebuilt without a jump).
    void dragContinuesAcrossShift()
    {
        vq::RectItem *rect = addRect(10, 10, 100, 50);
        vq::ItemResizer resizer(rect, false);
        // Press once, then several moves. The basis of the drag is taken at the press and again
        // when Shift changes, so the sizes below depend on the moves coming in this order.
        resizer.press(0, false, 4);
        move(resizer, QPointF(110, 60), QPointF(130, 70));
        QCOMPARE(rect->rect().size(), QSizeF(120, 60));
        // Shift changes while the pointer stands still. The size must not move, which shows that
        // the new basis starts from the box as it is and not from the box at the press.
        move(resizer, QPointF(130, 70), QPointF(130, 70), Qt::ShiftModifier);
        QCOMPARE(rect->rect().size(), QSizeF(120, 60));
        // Kept at 2:1 from the size at the change: (150, 60) projected.
        move(resizer, QPointF(130, 70), QPointF(160, 70), Qt::ShiftModifier);
        // The height is (2 * 150 + 60) / 5 = 72 and the width twice that, 144. The proportions are
        // those of 120 by 60, the size when Shift went down.
        QCOMPARE(rect->rect().size(), QSizeF(144, 72));
        QCOMPARE(rect->pos(), QPointF(10, 10));
        // Shift let go: free again from the size reached.
        move(resizer, QPointF(160, 70), QPointF(160, 80));
        // Only the 10 of this move is added to the height. Had the free drag gone back to its old
        // basis, the box would have jumped to 150 by 70.
        QCOMPARE(rect->rect().size(), QSizeF(144, 82));
    }

    // Each kind: whether its proportions are kept with and without Shift,
    // and the size it stops at when a corner is dragged past the other side.
    void kinds_data()
    {
        // The aspect class says when proportions are kept: 0 never, 1 only with Shift, 2 unless
        // Shift is held. Kinds without box handles are checked for class, minimum and vertex kind
        // only, since a code means a vertex or an arc end for them, and groups have tests of their
        // own.
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("aspectClass");
        QTest::addColumn<QSizeF>("minimum");
        QTest::addColumn<bool>("boxHandles");
        QTest::newRow("rectangle") << "rectangle" << 1 << QSizeF(4, 4) << true;
        QTest::newRow("ellipse") << "ellipse" << 1 << QSizeF(4, 4) << true;
        QTest::newRow("line") << "line" << 1 << QSizeF(1, 1) << true;
        QTest::newRow("own graphics item") << "own graphics item" << 1 << QSizeF(4, 4) << true;
        QTest::newRow("video") << "video" << 1 << QSizeF(4, 4) << true;
        QTest::newRow("picture") << "picture" << 2 << QSizeF(4, 4) << true;
        QTest::newRow("icon") << "icon" << 2 << QSizeF(4, 4) << true;
        QTest::newRow("plain pixmap") << "plain pixmap" << 2 << QSizeF(4, 4) << true;
        QTest::newRow("svg") << "svg" << 2 << QSizeF(4, 4) << true;
        QTest::newRow("plain text") << "plain text" << 0 << QSizeF(4, 4) << true;
        QTest::newRow("polygon") << "polygon" << 0 << QSizeF(4, 4) << false;
        QTest::newRow("arc") << "arc" << 0 << QSizeF(1, 1) << false;
        QTest::newRow("point") << "point" << 0 << QSizeF(4, 4) << false;
        QTest::newRow("group") << "group" << 1 << QSizeF(4, 4) << false;
    }

    void kinds()
    {
        QFETCH(QString, kind);
        QFETCH(int, aspectClass);
        QFETCH(QSizeF, minimum);
        QFETCH(bool, boxHandles);
        QGraphicsItem *item = makeKind(kind);
        QVERIFY(item);
        {
            // This resizer lives only for the questions about the kind. The block ends it before
            // the drags below make their own, so no two resizers hold the item at the same time.
            vq::ItemResizer resizer(item, false);
            QCOMPARE(resizer.aspectClass(), aspectClass);
            QCOMPARE(resizer.minimumSize(), minimum);
            QCOMPARE(resizer.isVertexKind(), kind == "polygon" || kind == "arc");
            if (!boxHandles)
                return;
        }
        // The second pass starts from the size the first one left, which is why the size before is
        // measured anew each time. A rectangle goes from 100 by 50 to 160 by 50 without Shift, and
        // the pass with Shift then has to keep 3.2:1.
        for (bool shift : {false, true}) {
            vq::ItemResizer resizer(item, false);
            const QSizeF before = resizer.itemRect(true).size();
            drag(resizer, 4, QPointF(60, 0), shift ? Qt::ShiftModifier : Qt::NoModifier);
            const QSizeF after = resizer.itemRect(true).size();
            QVERIFY2(after.width() > before.width(), qPrintable(kind));
            // The tolerance leaves room for kinds whose size is rounded to whole pixels while they
            // are dragged, which shifts the ratio slightly. A free drag by 60 changes it by far
            // more: 100 by 50 to 160 by 50 goes from 2.0 to 3.2.
            const bool kept = std::fabs(after.width() / after.height() - before.width() / before.height()) < 0.02;
            const bool expected = (aspectClass == 1 && shift) || (aspectClass == 2 && !shift);
            QVERIFY2(kept == expected, qPrintable(QStringLiteral("%1 shift %2: %3 by %4")
                                                       .arg(kind).arg(shift).arg(after.width()).arg(after.height())));
        }
        // Past the opposite corner it stops at its minimum, without turning
        // the proportions on.
        vq::ItemResizer resizer(item, false);
        // Kinds of class 2 get Shift here to free their proportions. With proportions kept, a box
        // of 2:1 could not reach a square minimum such as 4 by 4.
        drag(resizer, 4, QPointF(-2000, -2000), aspectClass == 2 ? Qt::ShiftModifier : Qt::NoModifier);
        const QSizeF smallest = resizer.itemRect(true).size();
        QVERIFY2(std::fabs(smallest.width() - minimum.width()) < 1e-6
                     && std::fabs(smallest.height() - minimum.height()) < 1e-6,
                 qPrintable(QStringLiteral("%1: %2 by %3").arg(kind).arg(smallest.width()).arg(smallest.height())));
    }

    void alwaysKeepAspect()
    {
        vq::RectItem *rect = addRect(0, 0, 100, 50);
        // The second constructor argument keeps the proportions without any modifier. The result
        // is therefore the one that a plain rectangle reaches with Shift for the same movement.
        vq::ItemResizer resizer(rect, true);
        drag(resizer, 4, QPointF(30, 0));
        QCOMPARE(rect->rect().size(), QSizeF(124, 62));
    }

    // The point that stays and the point that follows, by handle code; text
    // in a web view follows only with its width.
    void pressAnchors_data()
    {
        // held is the code of the handle that stays, or -1 for none. moving is the point that
        // follows, in fractions of the box, so (1, 1) is the bottom-right corner and (0, 0.5) the
        // middle of the left side. (-1, -1) stands for no moving point.
        QTest::addColumn<bool>("web");
        QTest::addColumn<int>("code");
        QTest::addColumn<int>("held");
        QTest::addColumn<QPointF>("moving");
        QTest::newRow("corner") << false << 4 << 0 << QPointF(1, 1);
        QTest::newRow("left side") << false << 1 << 5 << QPointF(0, 0.5);
        // Code 8 lies past the eight handles and still holds one: counting four on around the ring
        // gives 12, which is code 4 again. Codes from 9 up or below 0 hold nothing.
        QTest::newRow("size request grab") << false << 8 << 4 << QPointF(-1, -1);
        QTest::newRow("no such handle") << false << 9 << -1 << QPointF(-1, -1);
        QTest::newRow("negative code") << false << -3 << -1 << QPointF(-1, -1);
        // The left handles of a web view hold the top-right corner and follow at the top-left one,
        // so only the width can change. The right handle does the same from the other side, and
        // the bottom handle is the one row here whose moving point lies at the bottom.
        QTest::newRow("web, left handle") << true << 1 << 6 << QPointF(0, 0);
        QTest::newRow("web, bottom-left") << true << 2 << 6 << QPointF(0, 0);
        QTest::newRow("web, bottom") << true << 3 << 0 << QPointF(0.5, 1);
        QTest::newRow("web, right") << true << 5 << 0 << QPointF(1, 0);
    }

    void pressAnchors()
    {
        QFETCH(bool, web);
        QFETCH(int, code);
        QFETCH(int, held);
        QFETCH(QPointF, moving);
        // The two classes are brought to their common base by casts, because the conditional
        // operator needs one type for both branches.
        QGraphicsItem *item = web ? static_cast<QGraphicsItem *>(new QGraphicsWebView)
                                  : static_cast<QGraphicsItem *>(new QGraphicsRectItem(0, 0, 50, 20));
        addItem(item);
        vq::ItemResizer resizer(item, false);
        QCOMPARE(resizer.isWebView(), web);
        resizer.press(0, false, code);
        QCOMPARE(resizer.heldCode(), held);
        QCOMPARE(resizer.movingAnchor(), moving);
        // Without a held handle there is no entry to compare with, and -1 must not be used as an
        // index into the table of fractions.
        if (held >= 0)
            QCOMPARE(resizer.fixedAnchor(), vq::rackHandleFractions[held]);
    }

    void pixelRectRounding_data()
    {
        QTest::addColumn<QLineF>("line");
        QTest::addColumn<QPointF>("pos");
        QTest::addColumn<QRect>("expected");
        // An extent of 0.3 would round to 0 and the line would lose its direction, so it becomes
        // 1. The height of -2.6 becomes -3 and keeps its sign.
        QTest::newRow("never 0 for a non-zero extent") << QLineF(0, 0, 0.3, -2.6) << QPointF(0.5, 0.5) << QRect(1, 1, 1, -3);
        QTest::newRow("backwards line") << QLineF(0, 0, -20, 10) << QPointF(50, 50) << QRect(50, 50, -20, 10);
        // The start in the scene is 46.6 + 3.4 = 50 and 49 + 1 = 50, and the extent is -16.6 - 3.4
        // = -20 by 11 - 1 = 10. This is the same line as in the row above, drawn from another
        // origin, and it has to give the same result.
        QTest::newRow("shape off its origin") << QLineF(3.4, 1, -16.6, 11) << QPointF(46.6, 49) << QRect(50, 50, -20, 10);
        // An extent of exactly 0 stays 0, otherwise a vertical line would begin to lean. Halves
        // are expected to go away from 0: -2.5 becomes -3 and 7.5 becomes 8.
        QTest::newRow("vertical") << QLineF(0, 0, 0, 7.5) << QPointF(-2.5, 0) << QRect(-3, 0, 0, 8);
    }

    void pixelRectRounding()
    {
        QFETCH(QLineF, line);
        QFETCH(QPointF, pos);
        QFETCH(QRect, expected);
        auto *item = addItem(new QGraphicsLineItem(line));
        item->setPos(pos);
        vq::ItemSizer sizer(item, false);
        // Asking for the pixel rectangle also changes the item, as the next checks show. The call
        // is not a mere query, so its place before them matters.
        QCOMPARE(sizer.pixelRect(), expected);
        // The line is normalised: it starts at its whole position.
        QCOMPARE(item->line(), QLineF(0, 0, expected.width(), expected.height()));
        QCOMPARE(item->pos(), QPointF(expected.topLeft()));
    }

    // Released at 120.6 by 59.4: whole pixels are written.
    void releaseRectangle()
    {
        vq::RectItem *rect = addRect(10, 10, 100, 50);
        vq::ItemResizer resizer(rect, false);
        drag(resizer, 4, QPointF(20.6, 9.4));
        // Fractions are kept while the handle is held, and rounding waits for the release.
        // Rounding on each move would let the box drift away from the pointer.
        QCOMPARE(rect->rect().size(), QSizeF(120.6, 59.4));
        // The first argument is the mouse event, and null is accepted where no pointer position is
        // needed. The second one, when true, leaves the row unwritten.
        resizer.release(nullptr, false);
        QCOMPARE(rect->rect(), QRectF(0, 0, 121, 59));
        QCOMPARE(rect->pos(), QPointF(10, 10));
        QCOMPARE(geometry(rect->id), QStringLiteral("10,10,121,59"));
    }

    void releaseLine_data()
    {
        QTest::addColumn<QLineF>("line");
        QTest::addColumn<QPointF>("pos");
        QTest::newRow("as drawn") << QLineF(0, 0, -20, 10) << QPointF(50, 50);
        QTest::newRow("shape off its origin") << QLineF(3.4, 1, -16.6, 11) << QPointF(46.6, 49);
    }

    void releaseLine()
    {
        QFETCH(QLineF, line);
        QFETCH(QPointF, pos);
        // The row starts with 1,2,3,4, values that neither line has. The row read back later can
        // therefore only come from the release, which writes the item even though nothing was
        // pressed or moved.
        auto *item = addItem(new TestLineItem(view, vq::VarnelFile::getItem(addRow(QStringLiteral("line"), 1, 2, 3, 4))));
        item->setLine(line);
        item->setPos(pos);
        vq::ItemResizer resizer(item, false);
        resizer.release(nullptr, false);
        QCOMPARE(geometry(item->id), QStringLiteral("50,50,-20,10"));
        QCOMPARE(item->line(), QLineF(0, 0, -20, 10));
        QVERIFY(item->postprocessed > 0);
    }

    // What a drag and release of the bottom-right handle writes, by kind.
    void releaseKinds_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QPointF>("by");
        QTest::addColumn<QString>("written");
        QTest::newRow("rectangle") << "rect" << QPointF(20.6, 9.4) << "10,10,121,59";
        // The drag leaves room for 5 by 5 only, from 100 - 95 and 50 - 45. The row still gets 9 by
        // 9, a limit above the 4 by 4 that other kinds stop at.
        QTest::newRow("ocr area keeps 9 by 9") << "ocr" << QPointF(-95, -45) << "10,10,9,9";
        // An SVG keeps its 2:1 without Shift. The pointer asks for 120.4 by 60, the projection
        // gives (2 * 120.4 + 60) / 5 = 60.16 by 120.32, and rounding makes that 120 by 60.
        QTest::newRow("svg") << "svg" << QPointF(20.4, 10) << "10,10,120,60";
    }

    void releaseKinds()
    {
        QFETCH(QString, type);
        QFETCH(QPointF, by);
        QFETCH(QString, written);
        const int id = addRow(type, 10, 10, 100, 50);
        const vq::FileItem row = vq::VarnelFile::getItem(id);
        QGraphicsItem *item = nullptr;
        if (type == QLatin1String("rect"))
            item = addItem(new vq::RectItem(view, row));
        else if (type == QLatin1String("ocr"))
            item = addItem(new vq::OCRItem(view, row));
        else
            item = addItem(new vq::SVGItem(view, row, false, 0));
        vq::ItemResizer resizer(item, false);
        drag(resizer, 4, by);
        resizer.release(nullptr, false);
        QCOMPARE(geometry(id), written);
        const QStringList parts = written.split(QLatin1Char(','));
        // Three places have to agree after a release: the row in the file, the fields of the
        // item's row in memory and the box in the scene. If the fields lagged behind, the next
        // save of the item would bring the old size back.
        QCOMPARE(resizer.fileItem()->width, parts.at(2).toInt());
        QCOMPARE(resizer.fileItem()->height, parts.at(3).toInt());
        QCOMPARE(resizer.itemRect(true).size(), QSizeF(parts.at(2).toInt(), parts.at(3).toInt()));
    }

    // An icon 100 by 100 dragged by its bottom-right corner 60 to the right:
    // the proportions kept are those of the picture it shows (the box's
    // without one). The icon renders itself at its new size, fast while the
    // handle is held and smoothly at the release; its transform is never
    // touched, also in a zoomed view where its pixmap has screen pixels.
    void iconDrag_data()
    {
        QTest::addColumn<QSize>("picture");
        QTest::addColumn<bool>("shift");
        QTest::addColumn<double>("zoom");
        QTest::addColumn<QSize>("size");
        // The pointer asks for 160 by 100. The picture's 2:1 gives (2 * 160 + 100) / 5 = 84 and so
        // 168 by 84, although the box itself started square.
        QTest::newRow("picture 2:1 kept") << QSize(200, 100) << false << 1.0 << QSize(168, 84);
        QTest::newRow("picture 2:1 kept, zoomed view") << QSize(200, 100) << false << 2.0 << QSize(168, 84);
        QTest::newRow("shift: free") << QSize(200, 100) << true << 1.0 << QSize(160, 100);
        QTest::newRow("shift: free, zoomed view") << QSize(200, 100) << true << 2.0 << QSize(160, 100);
        // Without a picture the square box sets the proportions, and the projection onto 1:1 is
        // the mean of both sides: (160 + 100) / 2 = 130.
        QTest::newRow("no picture: the box's 1:1") << QSize() << false << 1.0 << QSize(130, 130);
    }

    void iconDrag()
    {
        QFETCH(QSize, picture);
        QFETCH(bool, shift);
        QFETCH(double, zoom);
        QFETCH(QSize, size);
        // The view is scaled before the icon is made, so the icon is rendered for this zoom from
        // its first pixmap on.
        view->scale(zoom, zoom);
        vq::GraphicsFilePixmapItem *icon = addIcon(10, 10, 100, 100, picture);
        QCOMPARE(icon->shownPixmap().size(), picture.isValid() ? picture : QSize(0, 0));
        vq::ItemResizer resizer(icon, false);
        drag(resizer, 4, QPointF(60, 0), shift ? Qt::ShiftModifier : Qt::NoModifier);
        // While the handle is held the mode is 0, the fast scaling. It is shared by all pixmaps,
        // so the release has to bring back 1, which is checked below.
        QCOMPARE(vq::pixmapScaleMode, 0);
        QCOMPARE(icon->pos(), QPointF(10, 10));
        QVERIFY(icon->transform().isIdentity());
        QCOMPARE(QSize(icon->width, icon->height), size);
        QCOMPARE(icon->boundingRect().size(), QSizeF(size));
        // The pixmap has screen pixels and the item scene units. At a zoom of 2 an icon of 168 by
        // 84 holds a pixmap of 336 by 168, while its bounding rectangle stays at 168 by 84.
        QCOMPARE(icon->pixmap().size(), size * zoom);
        QCOMPARE(resizer.itemRect(true), QRectF(QPointF(10, 10), QSizeF(size)));

        resizer.release(nullptr, false);
        QCOMPARE(vq::pixmapScaleMode, 1);
        QVERIFY(icon->transform().isIdentity());
        QCOMPARE(geometry(icon->id), QStringLiteral("10,10,%1,%2").arg(size.width()).arg(size.height()));
        QCOMPARE(QSize(icon->width, icon->height), size);
        QCOMPARE(icon->pixmap().size(), size * zoom);
        if (picture.isValid())
            QCOMPARE(icon->pixmap().toImage().pixel(5, 5), qRgb(0x20, 0x60, 0xa0));
    }

    // An item that may not move gets its size, not its position, written.
    void releaseIgnoreMove()
    {
        const int id = addRow(QStringLiteral("rect"), 10, 10, 100, 50);
        // The flag is set in the table before the item is built, because the item takes it from
        // the row it is constructed with.
        QVERIFY(QSqlQuery().exec(QStringLiteral("update items set ignore_move = 1 where id = %1").arg(id)));
        auto *rect = addItem(new vq::RectItem(view, vq::VarnelFile::getItem(id)));
        QVERIFY(rect->ignoreMove);
        vq::ItemResizer resizer(rect, false);
        drag(resizer, 0, QPointF(20, 0));
        // The drag itself still moves the item: its left edge goes to 30 and the width shrinks to
        // 80. Only what the release writes is limited, so the row has the new width of 80 next to
        // the old left of 10.
        QCOMPARE(rect->pos(), QPointF(30, 10));
        resizer.release(nullptr, false);
        QCOMPARE(geometry(id), QStringLiteral("10,10,80,50"));
    }

    // Without saving only the items change (page scripts).
    void releaseWithoutSaving()
    {
        vq::RectItem *rect = addRect(10, 10, 100, 50);
        vq::ItemResizer resizer(rect, false);
        // The box is at (-10.4, 5) with a size of 120.4 by 55 before the release. The release
        // rounds the item and its fields to whole pixels, while the row keeps its first values.
        drag(resizer, 0, QPointF(-20.4, -5));
        resizer.release(nullptr, true);
        QCOMPARE(rect->pos(), QPointF(-10, 5));
        QCOMPARE(rect->rect(), QRectF(0, 0, 120, 55));
        QCOMPARE(rect->width, 120);
        QCOMPARE(geometry(rect->id), QStringLiteral("10,10,100,50"));
    }

    // An arc stores its region itself, even without saving; a polygon is
    // written as its region in scene coordinates only.
    void releaseShapes()
    {
        auto *arc = static_cast<vq::ArcItem *>(makeKind(QStringLiteral("arc")));
        arc->setRadius(45);
        arc->setPos(60.4, 49.6);
        {
            vq::ItemResizer resizer(arc, false);
            // Not saving holds back the position but not the region: the row shows the new radius
            // 45 while left and top are still 50, although the arc now stands at (60, 50).
            resizer.release(nullptr, true);
        }
        QCOMPARE(arc->pos(), QPointF(60, 50));
        QCOMPARE(saved(QStringLiteral("select left || ',' || top || ';' || region from items where id = %1;").arg(arc->id)),
                 QStringLiteral("50,50;45;0;90"));

        auto *polygon = static_cast<vq::PolyItem *>(makeKind(QStringLiteral("polygon")));
        QCOMPARE(polygon->pos(), QPointF(50, 25));
        // The shift by (10, 10) from (50, 25) appears in every corner of the region: 100,50
        // becomes 110,60. The row's left and top stay 0, since a polygon's place is held by its
        // region alone.
        polygon->setPos(60, 35);
        vq::ItemResizer resizer(polygon, false);
        resizer.release(nullptr, false);
        QCOMPARE(saved(QStringLiteral("select left || ',' || top || ';' || region from items where id = %1;").arg(polygon->id)),
                 QStringLiteral("0,0;10,10;110,10;110,60"));
    }

    // A picture with a text layer on it: both take the same whole size, the
    // layer goes to the picture's place and its zoom text is rewritten.
    void releasePictureWithTextLayer()
    {
        vq::ImageItem *picture = addPicture(10, 20, 80, 60);
        QVERIFY(picture);
        QCOMPARE(picture->boundingRect().size(), QSizeF(80, 60));
        // Three near misses surround the right layer: one is a pixel too wide, one lies below the
        // picture's layer 1, and one fits but is higher up. The search has to take the nearest one
        // above the picture, layer 3 and not layer 5. The higher one is created first, so the
        // order of creation does not favour the right answer.
        vq::SvgTextItem *decoyWidth = addTextLayer(10, 20, 81, 60, 2);
        vq::SvgTextItem *decoyBelow = addTextLayer(10, 20, 80, 60, 0);
        vq::SvgTextItem *upper = addTextLayer(10, 20, 80, 60, 5);
        vq::SvgTextItem *layer = addTextLayer(10, 20, 80, 60, 3);
        Q_UNUSED(decoyWidth)
        Q_UNUSED(decoyBelow)
        Q_UNUSED(upper)
        QCOMPARE(vq::ItemSizer::findTextLayer(picture), layer);

        vq::ItemResizer resizer(picture, false);
        QCOMPARE(resizer.textLayer(), layer);
        // The top-left corner moves out by (40, 30), which keeps the picture's 4:3 exactly: 80 by
        // 60 becomes 120 by 90 and the corner goes to (-30, -10). The layer's zoom of 120 to 80 is
        // written as 3:2.
        drag(resizer, 0, QPointF(-40, -30));
        // Background scaling is switched off while a handle is held and on again at the release.
        // The switch is static, so leaving it off would affect other pictures too.
        QVERIFY(!vq::GraphicsFileProxyImageItem::backgroundScaling);
        QCOMPARE(layer->pos(), picture->pos());
        resizer.release(nullptr, false);
        QVERIFY(vq::GraphicsFileProxyImageItem::backgroundScaling);
        QCOMPARE(geometry(picture->id), QStringLiteral("-30,-10,120,90"));
        QCOMPARE(saved(QStringLiteral("select left || ',' || top || ',' || width || ',' || height || ';' || zoom from items where id = %1;").arg(layer->id)),
                 QStringLiteral("-30,-10,120,90;3:2"));
        QCOMPARE(layer->boundingRect().size(), QSizeF(120, 90));
        // The other candidates are left alone.
        QCOMPARE(geometry(upper->id), QStringLiteral("10,20,80,60"));
    }

    // A text layer deleted while its picture is selected is not touched
    // again.
    void textLayerDeletedDuringSelection()
    {
        vq::ImageItem *picture = addPicture(10, 20, 80, 60);
        QVERIFY(picture);
        vq::SvgTextItem *layer = addTextLayer(10, 20, 80, 60, 3);
        vq::ItemResizer resizer(picture, false);
        QCOMPARE(resizer.textLayer(), layer);
        delete layer;
        // The resizer must notice the deletion by itself and give null. A plain pointer kept from
        // its construction would dangle, and the drag and the release below would use it.
        QCOMPARE(resizer.textLayer(), nullptr);
        drag(resizer, 4, QPointF(40, 30));
        resizer.release(nullptr, false);
        QCOMPARE(geometry(picture->id), QStringLiteral("10,20,120,90"));
    }

    // The picture of the image-set dialog is no page item: the release draws
    // it again at its new size and writes nothing.
    void imageSetPicture()
    {
        QImage source(100, 50, QImage::Format_ARGB32);
        source.fill(0xff00aa00u);
        auto *picture = addItem(new vq::InsImgSetPic(source));
        int told = 0;
        // The callback refers to a local variable, so the picture must not be scaled once this
        // function has returned, although the scene keeps the picture until cleanup().
        picture->scaled = [&told] { ++told; };
        vq::ItemResizer resizer(picture, true);
        // No page item stands behind the picture, hence the null. Code that uses fileItem() has to
        // allow for this.
        QCOMPARE(resizer.fileItem(), nullptr);
        // Kept at 2:1: (200, 50) projected gives 180 by 90.
        drag(resizer, 4, QPointF(100, 0));
        // During the drag this picture is only stretched by its transform, unlike a page icon,
        // which renders itself at each size. The release replaces the factor of 1.8 by a pixmap of
        // the real size and puts the transform back, or the picture would appear scaled twice.
        QCOMPARE(picture->transform(), QTransform::fromScale(1.8, 1.8));
        resizer.release(nullptr, false);
        QCOMPARE(told, 1);
        QVERIFY(picture->transform().isIdentity());
        QCOMPARE(picture->pixmap().size(), QSize(180, 90));
        QCOMPARE(saved(QStringLiteral("select count(*) from items;")), QStringLiteral("0"));
    }

    // The box an item takes in its parent, as group members are measured.
    void rectInParent_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QRectF>("expected");
        QTest::newRow("point") << "point" << QRectF(5, 5, 0, 0);
        // The quarter arc as drawn, not its whole circle.
        QTest::newRow("arc") << "arc" << QRectF(50, 20, 30, 30);
        // The line runs from (10, 10) to (-10, 30) and stands at (5, 5), so in its parent it goes
        // from (15, 15) to (-5, 35). The box has to start at the smaller coordinates, whichever
        // way the line was drawn.
        QTest::newRow("backwards line") << "line" << QRectF(-5, 15, 20, 20);
        // A rectangle of 40 by 20 turned by 90 degrees around its top-left corner swings to the
        // left of it. The sides change places and the box starts at x = -20.
        QTest::newRow("turned rectangle") << "turned" << QRectF(-20, 0, 20, 40);
        QTest::newRow("polygon") << "polygon" << QRectF(0, 0, 100, 50);
    }

    void rectInParent()
    {
        QFETCH(QString, kind);
        QFETCH(QRectF, expected);
        QGraphicsItem *item = nullptr;
        if (kind == QLatin1String("line")) {
            item = addItem(new QGraphicsLineItem(10, 10, -10, 30));
            item->setPos(5, 5);
        } else if (kind == QLatin1String("turned")) {
            item = addItem(new QGraphicsRectItem(0, 0, 40, 20));
            item->setRotation(90);
        } else {
            item = makeKind(kind);
        }
        QVERIFY(item);
        const QRectF r = vq::ItemSizer(item, false, true).rectInParent();
        // The tolerance is absolute because several expected values are 0, where a relative
        // comparison has nothing to measure against.
        QVERIFY2(std::fabs(r.x() - expected.x()) < 1e-9 && std::fabs(r.y() - expected.y()) < 1e-9
                     && std::fabs(r.width() - expected.width()) < 1e-9
                     && std::fabs(r.height() - expected.height()) < 1e-9,
                 qPrintable(QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height())));
    }

    // A text item with positioned words resized: the words are laid out
    // once for the new width, and the stored row holds that layout. With the
    // absolute text mode on, a new layout is shown at once and the row takes
    // the height of the shown text.
    void textResizeLaysOutOnce_data()
    {
        QTest::addColumn<int>("storedLayoutWidth");   // width src2 was laid out for
        QTest::addColumn<QSize>("size");              // the size after the resize
        QTest::addColumn<int>("layouts");
        QTest::addColumn<bool>("absolute");           // absolute text mode on
        QTest::addColumn<bool>("shownAgain");
        // The first column is the width that the stored words were laid out for, which may differ
        // from the row's width of 200. With 200 the new layout for 90 differs from the stored
        // text. With 90 a layout is still made once but comes out equal, so nothing has to be
        // shown again.
        QTest::newRow("narrower, new layout") << 200 << QSize(90, 60) << 1 << false << false;
        QTest::newRow("narrower, layout as stored") << 90 << QSize(90, 60) << 1 << false << false;
        // The width of 200 stays as it was, so the words keep their places and no layout is made.
        QTest::newRow("height only") << 200 << QSize(200, 90) << 0 << false << false;
        QTest::newRow("absolute, new layout shown") << 200 << QSize(90, 60) << 1 << true << true;
        QTest::newRow("absolute, layout as stored") << 90 << QSize(90, 60) << 1 << true << false;
        QTest::newRow("absolute, height only") << 200 << QSize(200, 90) << 0 << true << false;
    }

    void textResizeLaysOutOnce()
    {
        QFETCH(int, storedLayoutWidth);
        QFETCH(QSize, size);
        QFETCH(int, layouts);
        QFETCH(bool, absolute);
        QFETCH(bool, shownAgain);
        // The action belongs to the shared window, so its state would carry over into later tests.
        // It is checked only around the one call that depends on it.
        QAction *absoluteMode = vq::MainWindow::instance()->formAction("actionSrc2");
        QVERIFY(absoluteMode && absoluteMode->isCheckable());
        const QString html = QStringLiteral("<p>Jedno slovo, druhé slovo a ještě třetí slovo</p>");
        // Both layouts are made here, before the counter is read, so that they do not count
        // towards the layouts of the resize.
        const QString storedSrc2 = vq::VarnelFile::getSrc2(storedLayoutWidth, html);
        const QString expectedSrc2 = vq::VarnelFile::getSrc2(size.width(), html);
        QVERIFY(!storedSrc2.isEmpty());
        const int id = addRow(QStringLiteral("text"), 10, 20, 200, 60, 1, QString(), html);
        QSqlQuery query;
        QVERIFY(query.prepare(QStringLiteral("update items set src2 = ? where id = ?;")));
        query.addBindValue(storedSrc2);
        query.addBindValue(id);
        QVERIFY(query.exec());
        auto *text = new WebTextItem(view, vq::VarnelFile::getItem(id));
        QCOMPARE(text->src2, storedSrc2);
        // Whether the sizer shows the text again is seen in a view that
        // starts empty.
        text->webView()->setHtml(QString());
        scene->addItem(text->webView());
        text->webView()->setPos(10, 20);
        text->webView()->resize(size);
        vq::ItemSizer sizer(text->webView(), false);
        QVERIFY(sizer.isWebView());

        const int before = vq::VarnelFile::src2LayoutCount;
        absoluteMode->setChecked(absolute);
        // apply() is called on the sizer directly, without a drag, with the title that takes the
        // changed row.
        sizer.apply(title);
        // The mode is reset before the first comparison, because a failing QCOMPARE returns from
        // the function at once and would leave the mode on.
        absoluteMode->setChecked(false);
        QCOMPARE(vq::VarnelFile::src2LayoutCount - before, layouts);

        QCOMPARE(text->width, size.width());
        QCOMPARE(text->src2, size.width() == 200 ? storedSrc2 : expectedSrc2);
        const QString shownText = text->webView()->page()->mainFrame()->toPlainText();
        QCOMPARE(shownText.contains(QStringLiteral("třetí")), shownAgain);
        int height = size.height();
        if (shownAgain) {
            // The shown text decides the height, so the 60 that was asked for gives way to the
            // rounded height of the view. The check that follows makes sure the two differ, or the
            // comparison of the row would prove nothing.
            height = qRound(text->webView()->boundingRect().height());
            QVERIFY2(height != size.height(), "the shown text should have a height of its own");
        }
        QCOMPARE(text->height, height);
        QCOMPARE(geometry(id), QStringLiteral("10,20,%1,%2").arg(size.width()).arg(height));
        // The comparison is made inside SQL and gives 1 when the texts are equal. Single quotes in
        // the text are doubled, as a quoted SQL text needs it.
        QCOMPARE(saved(QStringLiteral("select src2 = '%1' from items where id = %2;")
                           .arg(QString(text->src2).replace(QLatin1Char('\''), QStringLiteral("''")))
                           .arg(id))
                     .trimmed(),
                 QStringLiteral("1"));
        // Taking the item out of the scene hands its ownership back, so it can be deleted here.
        scene->removeItem(text->webView());
        delete text;
    }

    // The end and start handles of an arc with start 0 and span 90 around
    // (50, 50), radius 30. The pointer goes through the given directions
    // (degrees counter-clockwise on screen from the centre, at the given
    // distance); the angles are those after the moves and after the release.
    void arcHandles_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<QList<double>>("directions");
        QTest::addColumn<double>("distance");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<QPointF>("moved");       // start, span after the moves
        QTest::addColumn<QPointF>("released");    // start, span after the release
        QTest::addColumn<double>("radius");
        // The end handle starts at 90. Angles grow counter-clockwise, so 180 is to the left of the
        // centre and 270 below it.
        QTest::newRow("end to the left") << 1 << QList<double>{135, 180} << 30.0 << 0 << QPointF(0, 180) << QPointF(0, 180) << 30.0;
        // The handle gets there in steps of 45 degrees, and the turn is followed from one move to
        // the next. Looked at alone, the last direction could mean 270 as well as -90.
        QTest::newRow("end on round below: 270, not -90") << 1 << QList<double>{135, 180, 225, 270} << 30.0 << 0
                                                          << QPointF(0, 270) << QPointF(0, 270) << 30.0;
        // Shift takes the nearest multiple of 45. 60 is 15 away from 45 and 30 away from 90, while
        // 70 in the next row is closer to 90.
        QTest::newRow("end with Shift snaps to 45") << 1 << QList<double>{60} << 30.0 << int(Qt::ShiftModifier)
                                                    << QPointF(0, 45) << QPointF(0, 45) << 30.0;
        QTest::newRow("end with Shift snaps to 90") << 1 << QList<double>{70} << 30.0 << int(Qt::ShiftModifier)
                                                    << QPointF(0, 90) << QPointF(0, 90) << 30.0;
        QTest::newRow("Ctrl: radius only") << 1 << QList<double>{200} << 50.0 << int(Qt::ControlModifier)
                                           << QPointF(0, 90) << QPointF(0, 90) << 50.0;
        QTest::newRow("Ctrl: radius at least 0.1") << 1 << QList<double>{200} << 0.01 << int(Qt::ControlModifier)
                                                   << QPointF(0, 90) << QPointF(0, 90) << 0.1;
        // Moving the start changes the span too: the end stays at 90, so a start of 45 leaves a
        // span of 90 - 45 = 45.
        QTest::newRow("start to 45: the end stays") << 0 << QList<double>{45} << 30.0 << 0 << QPointF(45, 45) << QPointF(45, 45) << 30.0;
        // On its way through 180 and 270 the end comes round to the start, and the span reaches
        // 360. The release takes it down to 359.999, as start and end would otherwise fall
        // together and look like an arc of no length.
        QTest::newRow("a whole circle is kept below 360") << 1 << QList<double>{180, 270, 0} << 30.0 << 0
                                                          << QPointF(0, 360) << QPointF(0, 359.999) << 30.0;
        QTest::newRow("span 0 becomes 0.001") << 1 << QList<double>{45, 0} << 30.0 << 0 << QPointF(0, 0) << QPointF(0, 0.001) << 30.0;
        // The start catches up with the end and the span is 0. The release needs a span of 0.001
        // and takes it from the start, so 89.999 + 0.001 is still 90 and the end does not move.
        QTest::newRow("start onto the end: the end angle stays") << 0 << QList<double>{45, 90} << 30.0 << 0
                                                                << QPointF(90, 0) << QPointF(89.999, 0.001) << 30.0;
        // The centre has no direction, so the angles stay as they are.
        QTest::newRow("pointer on the centre changes nothing") << 1 << QList<double>{0} << 0.0 << 0
                                                               << QPointF(0, 90) << QPointF(0, 90) << 30.0;
    }

    void arcHandles()
    {
        QFETCH(int, code);
        QFETCH(QList<double>, directions);
        QFETCH(double, distance);
        QFETCH(int, modifiers);
        QFETCH(QPointF, moved);
        QFETCH(QPointF, released);
        QFETCH(double, radius);
        auto *arc = static_cast<vq::ArcItem *>(makeKind(QStringLiteral("arc")));
        QCOMPARE(arc->pos(), QPointF(50, 50));
        vq::ItemResizer resizer(arc, false);
        resizer.press(modifiers, false, code);
        // The first move starts exactly at the handle's own point. Any gap between the pointer and
        // the handle would add an angle that the table does not contain.
        QPointF last = code == 1 ? arc->sceneEndPoint() : arc->sceneStartPoint();
        for (double direction : directions) {
            const double a = qDegreesToRadians(direction);
            // The sine is negated because y grows downwards in the scene while the angles are
            // counted counter-clockwise as seen on screen.
            const QPointF to = QPointF(50, 50) + QPointF(std::cos(a), -std::sin(a)) * distance;
            move(resizer, last, to, Qt::KeyboardModifiers(modifiers));
            last = to;
        }
        // Many of the angles are 0, so the difference is compared with a fixed limit and not
        // relative to the value.
        const auto near = [](const QPointF &a, const QPointF &b) {
            return std::fabs(a.x() - b.x()) < 1e-9 && std::fabs(a.y() - b.y()) < 1e-9;
        };
        QVERIFY2(near(QPointF(arc->startAngle, arc->spanAngle), moved),
                 qPrintable(QStringLiteral("%1;%2").arg(arc->startAngle).arg(arc->spanAngle)));
        QVERIFY(std::fabs(arc->radius - radius) < 1e-9);
        resizer.release(nullptr, false);
        QVERIFY2(near(QPointF(arc->startAngle, arc->spanAngle), released),
                 qPrintable(QStringLiteral("%1;%2").arg(arc->startAngle).arg(arc->spanAngle, 0, 'g', 10)));
        QCOMPARE(saved(QStringLiteral("select region from items where id = %1;").arg(arc->id)).trimmed(),
                 vq::ArcItem::arcText(radius, released.x(), released.y()));
    }

    // A negative span close to 0 keeps its direction at the release.
    void arcNegativeSpanClamp()
    {
        auto *arc = static_cast<vq::ArcItem *>(makeKind(QStringLiteral("arc")));
        // The span of -0.0004 is smaller than the least one allowed. It has to become -0.001 and
        // not +0.001, which would turn the arc to the other side of its start.
        arc->setAngles(10, -0.0004);
        vq::ItemResizer resizer(arc, false);
        resizer.press(0, false, 1);
        resizer.release(nullptr, true);
        QCOMPARE(arc->spanAngle, -0.001);
        QCOMPARE(arc->startAngle, 10.0);
    }

    // The centre handle of geometry mode moves the whole arc.
    void arcCentreHandle()
    {
        auto *arc = static_cast<vq::ArcItem *>(makeKind(QStringLiteral("arc")));
        vq::ItemResizer resizer(arc, false);
        // Code 2 with geometry mode on is the centre. The two moves add up to the pointer's whole
        // way, so the arc's position ends at (73.4, 40.2) and the release rounds it.
        resizer.press(0, true, 2);
        move(resizer, QPointF(50, 50), QPointF(70, 40));
        move(resizer, QPointF(70, 40), QPointF(73.4, 40.2));
        QCOMPARE(arc->pos(), QPointF(73.4, 40.2));
        resizer.release(nullptr, false);
        QCOMPARE(arc->spanAngle, 90.0);
        QCOMPARE(arc->pos(), QPointF(qRound(arc->pos().x()), qRound(arc->pos().y())));
        QCOMPARE(saved(QStringLiteral("select left || ',' || top from items where id = %1;").arg(arc->id)).trimmed(),
                 QStringLiteral("%1,%2").arg(qRound(arc->pos().x())).arg(qRound(arc->pos().y())));
    }

    // A vertex of a polygon dragged: with Shift or Ctrl at the press a copy
    // is inserted before it; the points are re-centred at the release and
    // the region is written in scene coordinates.
    void polygonVertex_data()
    {
        QTest::addColumn<QString>("region");
        QTest::addColumn<int>("vertex");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<int>("pointsDuringDrag");
        QTest::addColumn<QString>("written");
        // The region is written in the order of the vertices. The dragged one ends at (120, 80),
        // and the others keep their scene coordinates although the origin of the item moves.
        QTest::newRow("moved") << "0,0;100,0;100,50;0,50" << 2 << 0 << 4 << "0,0;100,0;120,80;0,50";
        // The copy takes index 2 and is the one that is dragged, while the old corner 100,50 moves
        // up to index 3. The held index is therefore right before and after the insertion.
        QTest::newRow("Shift inserts") << "0,0;100,0;100,50;0,50" << 2 << int(Qt::ShiftModifier) << 5
                                       << "0,0;100,0;120,80;100,50;0,50";
        QTest::newRow("Ctrl inserts") << "0,0;100,0;100,50" << 0 << int(Qt::ControlModifier) << 4
                                      << "120,80;0,0;100,0;100,50";
        QTest::newRow("last vertex with Shift") << "0,0;100,0;100,50" << 2 << int(Qt::ShiftModifier) << 4
                                                << "0,0;100,0;120,80;100,50";
    }

    void polygonVertex()
    {
        QFETCH(QString, region);
        QFETCH(int, vertex);
        QFETCH(int, modifiers);
        QFETCH(int, pointsDuringDrag);
        QFETCH(QString, written);
        auto *polygon = addItem(new vq::PolyItem(view, vq::VarnelFile::getItem(
            addRow(QStringLiteral("poly"), 0, 0, 0, 0, 1, region))));
        vq::ItemResizer resizer(polygon, false);
        resizer.press(modifiers, false, vertex);
        // The points are stored around the middle of the shape, so the vertex is mapped to the
        // scene to give the pointer its starting place. The vertex then sits exactly under the
        // pointer after each move.
        const QPointF from = polygon->mapToScene(polygon->polygon().at(vertex));
        move(resizer, from, QPointF(110, 70), Qt::KeyboardModifiers(modifiers));
        // Only the first move of a drag inserts.
        move(resizer, QPointF(110, 70), QPointF(120, 80), Qt::KeyboardModifiers(modifiers));
        QCOMPARE(polygon->polygon().size(), pointsDuringDrag);
        QCOMPARE(polygon->mapToScene(polygon->polygon().at(vertex)), QPointF(120, 80));
        resizer.release(nullptr, false);
        // The origin is the middle of the shape, which stays where it was.
        QCOMPARE(polygon->polygon().boundingRect().center(), QPointF(0, 0));
        QCOMPARE(polygon->mapToScene(polygon->polygon().at(vertex)), QPointF(120, 80));
        QCOMPARE(saved(QStringLiteral("select region from items where id = %1;").arg(polygon->id)).trimmed(), written);
    }

    // A vertex released over the quick panel's main button is removed, down
    // to three vertices.
    void vertexRemovedOverQuickPanel_data()
    {
        QTest::addColumn<QString>("region");
        QTest::addColumn<int>("pointsAfter");
        QTest::newRow("four points lose one") << "0,0;100,0;100,50;0,50" << 3;
        QTest::newRow("a triangle keeps three") << "0,0;100,0;100,50" << 3;
    }

    void vertexRemovedOverQuickPanel()
    {
        QFETCH(QString, region);
        QFETCH(int, pointsAfter);
        vq::MainWindow *window = vq::MainWindow::instance();
        // The button is found by its position on the screen, so the window must really be shown
        // before that position means anything.
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window));
        vq::QuickPanel *panel = window->findChild<vq::QuickPanel *>();
        QVERIFY(panel);
        QVERIFY(!panel->panelActions().isEmpty());
        // The panel shows its main button first in its tool bar.
        auto *bar = window->findChild<QToolBar *>(QStringLiteral("quickLaunchPanel"));
        QVERIFY(bar);
        bar->show();
        panel->rebuild(title);
        QAction *main = panel->panelActions().first();
        // The action is put into the bar if it is not there yet, in front of the first one. In an
        // empty bar value(0) gives null, and insertAction() then appends.
        if (!bar->actions().contains(main))
            bar->insertAction(bar->actions().value(0), main);
        auto *button = qobject_cast<QToolButton *>(bar->widgetForAction(main));
        QVERIFY(button);
        QVERIFY(QTest::qWaitForWindowExposed(window));
        // The tool bar lays its buttons out once it is shown.
        VQ_WAIT_VERIFY(button->isVisible(), QStringLiteral("bar %1 x %2, button %3 x %4")
                                                .arg(bar->width()).arg(bar->height())
                                                .arg(button->width()).arg(button->height()));
        // This is the position in screen coordinates. The scene position of the events below is
        // far away at (300, 300), so only the screen position can hit the button.
        const QPoint over = button->mapToGlobal(button->rect().center());
        auto *polygon = addItem(new vq::PolyItem(view, vq::VarnelFile::getItem(
            addRow(QStringLiteral("poly"), 0, 0, 0, 0, 1, region))));
        const int before = polygon->polygon().size();
        vq::ItemResizer resizer(polygon, false);
        resizer.press(0, false, 1);
        // The events are built here and not by move(), because they need the screen position.
        QGraphicsSceneMouseEvent moveEvent(QEvent::GraphicsSceneMouseMove);
        moveEvent.setLastScenePos(QPointF(100, 0));
        moveEvent.setScenePos(QPointF(300, 300));
        moveEvent.setScreenPos(over);
        resizer.mouseMove(&moveEvent);
        // The delete target lights up only for items that may lose a vertex.
        QCOMPARE(button->property("deleteHover").toBool(), before > 3);
        QGraphicsSceneMouseEvent releaseEvent(QEvent::GraphicsSceneMouseRelease);
        releaseEvent.setScenePos(QPointF(300, 300));
        releaseEvent.setScreenPos(over);
        // This release gets a real event, since where the pointer is let go decides whether the
        // vertex is removed. A triangle keeps its three vertices, as fewer would enclose no area.
        resizer.release(&releaseEvent, false);
        QCOMPARE(polygon->polygon().size(), pointsAfter);
        QVERIFY(!button->property("deleteHover").toBool());
        // The points are counted in the stored text: the number of semicolons plus one.
        QCOMPARE(saved(QStringLiteral("select length(region) - length(replace(region, ';', '')) + 1 from items where id = %1;")
                           .arg(polygon->id)).trimmed(),
                 QString::number(pointsAfter));
        window->hide();
    }

    // A point item follows the pointer; a line in geometry mode moves the
    // held end and keeps the other.
    void pointAndLineEnds_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("written");
        QTest::newRow("point") << "point" << 0 << "130,70,0,0";
        // The first end goes to the pointer at (130.2, 69.8) and the other stays at (110, 60). The
        // extent of -20.2 by -9.8 is rounded to -20 by -10, so the line now runs backwards.
        QTest::newRow("line, first end") << "line" << 0 << "130,70,-20,-10";
        QTest::newRow("line, second end") << "line" << 1 << "10,10,120,60";
    }

    void pointAndLineEnds()
    {
        QFETCH(QString, kind);
        QFETCH(int, code);
        QFETCH(QString, written);
        QGraphicsItem *item = makeKind(kind);
        vq::ItemResizer resizer(item, false);
        resizer.press(0, true, code);
        // The pointer starts at (0, 0), which is not on the handle. These items take over the
        // pointer's position itself: a point that started at (5, 5) ends at (130.2, 69.8) and not
        // 5 further on.
        move(resizer, QPointF(0, 0), QPointF(125, 65));
        move(resizer, QPointF(125, 65), QPointF(130.2, 69.8));
        if (kind == QLatin1String("point")) {
            QCOMPARE(item->pos(), QPointF(130.2, 69.8));
        } else {
            auto *line = static_cast<TestLineItem *>(item);
            const QPointF kept = code == 0 ? QPointF(110, 60) : QPointF(10, 10);
            QCOMPARE(line->mapToScene(code == 0 ? line->line().p2() : line->line().p1()), kept);
            QVERIFY(line->postprocessed > 0);
        }
        resizer.release(nullptr, false);
        // The row's class is a separate base of these items and not related to QGraphicsItem, so
        // only a dynamic_cast can cross from one to the other.
        QCOMPARE(geometry(dynamic_cast<vq::GraphicsFileItem *>(item)->id), written);
    }

    // A group of two rectangles 100 by 50 side by side, its right handle
    // dragged 100 to the right: the members share the new width and move
    // with it; with Ctrl each grows by the whole 100 and keeps its left edge.
    void groupDrag_data()
    {
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("second");
        // The group grows from 200 to 300, a factor of 1.5, so each member becomes 150 wide and
        // the second starts at 150. With Ctrl each takes the whole 100, the second stays at 100,
        // and the two then overlap.
        QTest::newRow("plain") << 0 << "0,0,150,50" << "150,0,150,50";
        QTest::newRow("Ctrl") << int(Qt::ControlModifier) << "0,0,200,50" << "100,0,200,50";
    }

    void groupDrag()
    {
        QFETCH(int, modifiers);
        QFETCH(QString, first);
        QFETCH(QString, second);
        auto *group = addItem(new vq::ItemGroup(view, 0));
        vq::RectItem *a = addRect(0, 0, 100, 50);
        vq::RectItem *b = addRect(100, 0, 100, 50);
        group->addToGroup(a);
        group->addToGroup(b);
        vq::ItemResizer resizer(group, false);
        drag(resizer, 5, QPointF(100, 0), Qt::KeyboardModifiers(modifiers));
        QCOMPARE(resizer.memberCount(), 2);
        QCOMPARE(vq::groupSceneRect(group).left(), 0.0);
        resizer.release(nullptr, false);
        // The members measured for a drag are dropped at the release, so the next press has to
        // take them up again and cannot work with old boxes.
        QCOMPARE(resizer.memberCount(), 0);
        QCOMPARE(geometry(a->id), first);
        QCOMPARE(geometry(b->id), second);
    }

    // Numbers asked for a group (property dialog, panel, scaleGroup): the
    // members are fitted exactly, also turned ones; where a member's turn
    // or box leaves no exact solution it is never given a size beyond its
    // box nor below its minimum, and nothing that is not a number.
    void groupSizeRequest_data()
    {
        // request is the box asked for the whole group and own the size the single member should
        // then have before its turn. A turned box is w cos + h sin wide and w sin + h cos high,
        // and the resizer has to solve this for w and h.
        QTest::addColumn<double>("rotation");
        QTest::addColumn<QSizeF>("request");
        QTest::addColumn<QSizeF>("own");
        QTest::newRow("unturned, wider") << 0.0 << QSizeF(300, 50) << QSizeF(300, 50);
        QTest::newRow("turned 90: width becomes height") << 90.0 << QSizeF(50, 300) << QSizeF(300, 50);
        QTest::newRow("turned 30 exactly") << 30.0 << QSizeF(200 * std::cos(M_PI / 6) + 50 * 0.5, 200 * 0.5 + 50 * std::cos(M_PI / 6))
                                           << QSizeF(200, 50);
        // At 45 degrees the width and the height of the turned box are both (w + h) / sqrt(2), so
        // 300 by 120 has no solution. A square that fits the smaller side is used: s * sqrt(2) =
        // 120 gives about 84.85.
        QTest::newRow("45 degrees: a square") << 45.0 << QSizeF(300, 120) << QSizeF(120 / M_SQRT2, 120 / M_SQRT2);
        QTest::newRow("135 degrees: a square") << 135.0 << QSizeF(300, 120) << QSizeF(120 / M_SQRT2, 120 / M_SQRT2);
        QTest::newRow("a 0 by 0 box: the minimum") << 0.0 << QSizeF(0, 0) << QSizeF(4, 4);
        QTest::newRow("a 0 by 0 box, turned 30: the minimum") << 30.0 << QSizeF(0, 0) << QSizeF(4, 4);
        // Solving this exactly would give a height of about -383. The height is held at the
        // minimum of 4 instead. The size in this row only marks the case, and the test checks
        // limits for the width.
        QTest::newRow("too flat for the turn: the minimum height") << 30.0 << QSizeF(400, 10) << QSizeF(4, 4);
    }

    void groupSizeRequest()
    {
        QFETCH(double, rotation);
        QFETCH(QSizeF, request);
        QFETCH(QSizeF, own);
        auto *group = addItem(new vq::ItemGroup(view, 0));
        vq::RectItem *member = addRect(0, 0, 100, 50);
        // The member turns around its middle, so its turn does not shift the centre of the group's
        // box.
        member->setTransformOriginPoint(50, 25);
        member->setRotation(rotation);
        group->addToGroup(member);
        vq::ItemResizer resizer(group, false);
        resizer.press(0, false, 5);
        // This overload takes the wanted width and height directly, with no pointer involved. It
        // still needs the press before it.
        resizer.drag(5, request.width(), request.height());
        const QSizeF size = member->rect().size();
        QVERIFY2(std::isfinite(size.width()) && std::isfinite(size.height()), "not a number");
        const bool exact = std::fabs(size.width() - own.width()) < 1e-6 && std::fabs(size.height() - own.height()) < 1e-6;
        if (own == QSizeF(4, 4) && request.width() > 0) {
            // Only the axis that does not fit is held at the minimum.
            QVERIFY2(size.height() == 4 && size.width() >= 4
                         && size.width() * std::cos(qDegreesToRadians(rotation)) <= request.width() + 1e-6,
                     qPrintable(QStringLiteral("%1 x %2").arg(size.width()).arg(size.height())));
        } else {
            QVERIFY2(exact, qPrintable(QStringLiteral("%1 x %2").arg(size.width(), 0, 'g', 12).arg(size.height(), 0, 'g', 12)));
        }
        resizer.release(nullptr, false);
        const QStringList written = geometry(member->id).split(QLatin1Char(','));
        QCOMPARE(written.size(), 4);
        QCOMPARE(written.at(2).toInt(), qRound(member->rect().width()));
    }

    // The 45-degree case near the last bit: turns a hair off 45 degrees
    // never give a member a size beyond its group's box.
    void groupNearlyFortyFive_data()
    {
        // Next to 45 degrees the equations divide by cos² - sin², which is then around 1e-15. An
        // exact solution would give enormous sizes, so these angles must be treated like 45
        // itself. The limit checked is 200, the smaller side of the request.
        QTest::addColumn<double>("rotation");
        QTest::newRow("45 + 1e-13") << 45.0 + 1e-13;
        QTest::newRow("45 - 1e-13") << 45.0 - 1e-13;
        QTest::newRow("225") << 225.0;
        QTest::newRow("315") << 315.0;
    }

    void groupNearlyFortyFive()
    {
        QFETCH(double, rotation);
        auto *group = addItem(new vq::ItemGroup(view, 0));
        vq::RectItem *member = addRect(0, 0, 100, 50);
        member->setRotation(rotation);
        group->addToGroup(member);
        vq::ItemResizer resizer(group, false);
        resizer.press(0, false, 5);
        resizer.drag(5, 400, 200);
        const QSizeF size = member->rect().size();
        QVERIFY2(size.width() > 0 && size.width() <= 200 && size.height() > 0 && size.height() <= 200,
                 qPrintable(QStringLiteral("%1 x %2").arg(size.width()).arg(size.height())));
    }

    // A group without members: a size request changes nothing.
    void emptyGroupSizeRequest()
    {
        auto *group = addItem(new vq::ItemGroup(view, 0));
        vq::ItemResizer resizer(group, false);
        // The box of an empty group is 0 by 0, so there is neither a size to scale from nor a
        // member to take a new one.
        resizer.press(0, false, 5);
        resizer.drag(5, 200, 100);
        resizer.release(nullptr, true);
        QCOMPARE(vq::childrenRect(group), QRectF(0, 0, 0, 0));
        QCOMPARE(group->pos(), QPointF(0, 0));
    }

    // Pointer positions and requested sizes that are no numbers change no
    // item and reach no row.
    void notANumberChangesNothing_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("code");
        QTest::addColumn<double>("bad");
        const double nan = std::numeric_limits<double>::quiet_NaN();
        const double inf = std::numeric_limits<double>::infinity();
        for (const QString &kind : {QStringLiteral("rectangle"), QStringLiteral("polygon"), QStringLiteral("arc"),
                                    QStringLiteral("point"), QStringLiteral("group")}) {
            // The code has to fit the kind: 4 is the bottom-right handle of a box, while 1 is the
            // second vertex of a polygon or the end of an arc.
            QTest::newRow(qPrintable(kind + QStringLiteral(", NaN"))) << kind << (kind == QLatin1String("rectangle") || kind == QLatin1String("group") ? 4 : 1) << nan;
            QTest::newRow(qPrintable(kind + QStringLiteral(", infinity"))) << kind << (kind == QLatin1String("rectangle") || kind == QLatin1String("group") ? 4 : 1) << inf;
        }
    }

    void notANumberChangesNothing()
    {
        QFETCH(QString, kind);
        QFETCH(int, code);
        QFETCH(double, bad);
        QGraphicsItem *item = makeKind(kind);
        QVERIFY(item);
        const QRectF before = vq::ItemSizer(item, false).itemRect(true);
        vq::ItemResizer resizer(item, false);
        resizer.press(0, false, code);
        move(resizer, before.center(), QPointF(bad, 10));
        // Here the target is a proper number and only the previous position is not. Both have to
        // be checked, since the difference between them would carry the bad value into the item.
        move(resizer, QPointF(10, bad), QPointF(20, 20));
        if (kind == QLatin1String("group")) {
            resizer.drag(5, bad, 50);
            // With infinity this asks for a negative infinite height, while a negated NaN is still
            // NaN.
            resizer.drag(5, 50, -bad);
        }
        const QRectF after = resizer.itemRect(true);
        QCOMPARE(after, before);
        resizer.release(nullptr, false);
        // All rows are joined into one text and searched for either word, so a bad value in any of
        // the columns is found. The release is made with saving on, so that such a value would
        // have the chance to reach the file.
        const QString rows = saved(QStringLiteral("select group_concat(left || ',' || top || ',' || width || ',' || height || ',' || region, ';') from items;"));
        QVERIFY2(!rows.contains(QLatin1String("nan"), Qt::CaseInsensitive) && !rows.contains(QLatin1String("inf"), Qt::CaseInsensitive),
                 qPrintable(rows));
    }

    void childrenRectOfGroup()
    {
        auto *group = addItem(new vq::ItemGroup(view, 0));
        QCOMPARE(vq::childrenRect(group), QRectF(0, 0, 0, 0));
        group->addToGroup(addRect(10, 10, 40, 20));
        group->addToGroup(addRect(30, -5, 40, 20));
        // The members span x from 10 to 70 and y from -5 to 30, which gives 60 by 35. The empty
        // rectangle at the start must not be joined with them, or the box would begin at x = 0.
        QCOMPARE(vq::childrenRect(group), QRectF(10, -5, 60, 35));
        group->setPos(5, 5);
        // childrenRect() is measured in the group's own coordinates, and this one adds the group's
        // position: (10, -5) moved by (5, 5) is (15, 0).
        QCOMPARE(vq::groupSceneRect(group), QRectF(15, 0, 60, 35));
    }
};

// Creates the QApplication that the widgets need and runs the private slots. The moc file is
// included below because a class with Q_OBJECT is defined in this source file and not in a header.
QTEST_MAIN(TstItemResizer)
#include "tst_itemresizer.moc"
