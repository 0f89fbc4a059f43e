// The rectangle item on a real title file: pen and brush from the row, the
// context menu and its slots, the property dialog and what it saves (read
// back with sqlite3), the fill tool, measurement labels and the shape.

#include "../titledb/SqliteCli.h"
#include "ModalAnswerer.h"
#include "OpenTitleFixture.h"
#include "TempTitleDir.h"

#include "app/UserCredentials.h"
#include "items/RectItem.h"
#include "mainwindow/MainWindow.h"
#include "props/RectProp.h"
#include "scene/VarnelScene.h"
#include "script/ScriptFunc.h"
#include "titledb/VarnelFile.h"
#include "items/ShapePainting.h"
#include "items/ItemGeometry.h"

#include <QAction>
#include <QCheckBox>
#include <QGraphicsPixmapItem>
#include <QGraphicsRectItem>
#include <QPainter>
#include <QStyleOptionGraphicsItem>
#include <QGraphicsView>
#include <QMenu>
#include <QSpinBox>
#include <QSqlQuery>
#include <QtTest>

#include <memory>

using vqtest::sqliteCli;

namespace {

// A green rectangle that notes how it was painted into anything but the
// picture the test renders the page into: that is the copy a shape makes of
// its exposed layer.
class LayerProbe : public QGraphicsRectItem
{
public:
    // The page pointer serves as an address to compare in paint(). The image stays the property of
    // the test and must live as long as the scene is rendered.
    LayerProbe(const QRectF &rect, const QPaintDevice *page) : QGraphicsRectItem(rect), page(page)
    {
        setBrush(QBrush(Qt::green));
        // Without a pen the bounding rectangle is exactly the given one. A pen would widen it by
        // half its width and spoil the comparison with the recorded option rectangle.
        setPen(Qt::NoPen);
    }
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override
    {
        // A scene rendered into the page image paints its items with that image as the device.
        // Another device means an intermediate picture, so the call is counted and its option
        // kept; a later copy overwrites the earlier values.
        if (painter->device() != page) {
            ++copies;
            state = option->state;
            rect = option->rect;
        }
        // The painting goes on in either case, so the green reaches the final picture and its
        // pixels can be tested.
        QGraphicsRectItem::paint(painter, option, widget);
    }

    const QPaintDevice *page;
    int copies = 0;
    // An unset state equals State_None, the very value expected for a disabled item. The count of
    // copies must therefore be checked first, or an item that was not copied would pass.
    QStyle::State state;
    QRect rect;
};

} // namespace

// QtTest runs init() and cleanup() around each data row, so every row gets a title of its own. The
// title, its directory, the scene and the view come from the fixture base.
class TstRectItem : public QObject, private vqtest::OpenTitleFixture
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void penAndBrush_data();
    void penAndBrush();
    void menuAndSlots();
    void zeroSizeShape();
    void dialogSavesWhatChanged_data();
    void dialogSavesWhatChanged();
    void cancelledDialogChangesNothing();
    void storedIgnoreMoveKeepsPosition();
    void fillTool_data();
    void fillTool();
    void measureLabels();
    void exposedLayerPaintsItsItems_data();
    void exposedLayerPaintsItsItems();

private:
    vq::RectItem *makeItem(const QString &columns, const QString &values);
    QString column(int id, const QString &name) const;

    // The ids are given out here and not by the database. They start again at 1 with each new
    // title.
    int nextId = 1;
};

void TstRectItem::init()
{
    // The user is kept in two places, the credentials and the main window's login, and both are
    // emptied. Rows with an empty created_by then count as one's own, and those of 'eva' or
    // 'someone' as another user's.
    vq::setCurrentUser(vq::UserCredentials());
    vq::MainWindow::instance()->setCurrentUserLogin(QString());
    // When a check fails in init(), QtTest skips the test function, so the tests can use the scene
    // and the view without checking them.
    QVERIFY(openNewTitle(QStringLiteral("Obdélníky"), 400, 300));
    showPage();
    nextId = 1;
}

void TstRectItem::cleanup()
{
    // These colour lists do not belong to the title, so closing it would leave them filled for the
    // next test.
    vq::ScriptFunc::fillOnlyColors.clear();
    vq::ScriptFunc::fillIgnoreColors.clear();
    closeTitle();
}

// Inserts a rectangle row (the given extra columns) through the open title's
// connection, reads it back and builds the item on the scene.
vq::RectItem *TstRectItem::makeItem(const QString &columns, const QString &values)
{
    // The id is used up even when the insert fails.
    const int id = nextId++;
    QSqlQuery query;
    // With the columns "measure" and the values "1" the statement ends in "layer, measure)
    // values(1, 1, 'rect', 10, 20, 100, 50, 3, 1)". The values are pasted in as SQL text, so the
    // caller writes the quotes around strings.
    const QString sql = QStringLiteral(
        "insert into items(id, pg_id, type, left, top, width, height, layer%1) values(%2, 1, 'rect', 10, 20, 100, 50, 3%3)")
        .arg(columns.isEmpty() ? QString() : QStringLiteral(", ") + columns)
        .arg(id)
        .arg(values.isEmpty() ? QString() : QStringLiteral(", ") + values);
    // A rejected insert, for instance one with an unknown column, gives a null pointer instead of
    // an item.
    if (!query.exec(sql))
        return nullptr;
    // The row is read back instead of being filled in by hand, so the way from a column to a
    // member is tested along with the item.
    vq::FileItem row = vq::VarnelFile::getItem(id);
    auto *item = new vq::RectItem(view, row);
    // The scene takes ownership of the item, so no test deletes it.
    scene->addItem(item);
    return item;
}

// Saves the title first, because sqlite3 reads the file on its own and would miss uncommitted
// changes. A failed save gives a text that no test expects, so the comparison shows the reason.
QString TstRectItem::column(int id, const QString &name) const
{
    // The saved file, as sqlite3 sees it after a save.
    if (!title->commitChanges())
        return QStringLiteral("<commit failed>");
    // The name goes into the statement as it is, so an expression works as well as a column: "left
    // || ',' || height" gives "10,70" in one call.
    return sqliteCli(dir->titlePath(),
                     QStringLiteral("select %1 from items where id = %2;").arg(name).arg(id)).out;
}

// The pen styles are the numbers of Qt::PenStyle: 0 no line, 1 solid, 2 dashes, 3 dots.
void TstRectItem::penAndBrush_data()
{
    QTest::addColumn<int>("penWidth");
    QTest::addColumn<int>("penStyle");
    QTest::addColumn<QString>("brush");
    QTest::addColumn<int>("expectedPenStyle");
    QTest::addColumn<QColor>("expectedBrush");
    QTest::newRow("outline and fill") << 3 << 2 << "#ff00ff00" << 2 << QColor(0, 255, 0);
    // Width 0 must turn the style into 0, since Qt draws a pen of width 0 as a line one pixel
    // wide. In the brush the alpha comes first: 0x80 is 128, then full red.
    QTest::newRow("no outline whatever the style") << 0 << 3 << "#80ff0000" << 0 << QColor(255, 0, 0, 128);
    // Transparent means alpha 0. An invalid QColor would not do, because its rgba() is opaque
    // black.
    QTest::newRow("empty brush is transparent") << 1 << 1 << "" << 1 << QColor(0, 0, 0, 0);
    // Colour texts are "#AARRGGBB" only: a name is no colour, so no fill.
    QTest::newRow("named colour is no fill") << 1 << 1 << "blue" << 1 << QColor(0, 0, 0, 0);
}

void TstRectItem::penAndBrush()
{
    QFETCH(int, penWidth);
    QFETCH(int, penStyle);
    QFETCH(QString, brush);
    QFETCH(int, expectedPenStyle);
    QFETCH(QColor, expectedBrush);
    vq::RectItem *item = makeItem(QStringLiteral("pen_color, pen_width, pen_style, brush_color"),
                                  QStringLiteral("'#ffff0000', %1, %2, '%3'")
                                      .arg(penWidth).arg(penStyle).arg(brush));
    QVERIFY(item);
    QCOMPARE(int(item->pen().style()), expectedPenStyle);
    // Without an outline the style alone is checked; the other properties of the pen are left
    // open.
    if (penWidth != 0) {
        QCOMPARE(item->pen().color(), QColor(255, 0, 0));
        QCOMPARE(item->pen().width(), penWidth);
        QCOMPARE(item->pen().capStyle(), Qt::RoundCap);
        QCOMPARE(item->pen().joinStyle(), Qt::RoundJoin);
    }
    // The rgba() values include the alpha, which rgb() would drop, so a half transparent brush is
    // told from a solid one.
    QCOMPARE(item->brush().color().rgba(), expectedBrush.rgba());
    // The left and top of the row become the item's position, while its rectangle starts at 0,0 in
    // its own coordinates. The layer becomes the z value.
    QCOMPARE(item->pos(), QPointF(10, 20));
    QCOMPARE(item->rect(), QRectF(0, 0, 100, 50));
    QCOMPARE(item->zValue(), 3.0);
    // The graphics item has a type() of its own, so the member of the row must be named through
    // FileItem.
    QCOMPARE(item->vq::FileItem::type, QStringLiteral("rect"));
    QVERIFY(item->flags() & QGraphicsItem::ItemIsMovable);
    QVERIFY(item->flags() & QGraphicsItem::ItemIsSelectable);
}

void TstRectItem::menuAndSlots()
{
    vq::RectItem *mine = makeItem(QString(), QString());
    vq::RectItem *locked = makeItem(QStringLiteral("locked_by, created_by"),
                                    QStringLiteral("'anonymous', 'someone'"));
    QVERIFY(mine && locked);
    QStringList texts;
    // Separators are noted as "-", so one comparison covers the texts, their order and their
    // grouping.
    for (QAction *action : mine->contextMenu()->actions())
        texts << (action->isSeparator() ? QStringLiteral("-") : action->text());
    QCOMPARE(texts, (QStringList{"Posunout nahoru", "Do horní vrstvy", "Do střední vrstvy",
                                 "Do spodní vrstvy", "Posunout dolů", "-", "Uzamknout", "Odemknout",
                                 "Neukládat změnu pozice", "Skrýt", "Odkrýt trvale",
                                 "Omezení přesunu...", "-", "JavaScript...", "-", "Vlastnosti..."}));
    QVERIFY(mine->lockAction->isEnabled());
    QVERIFY(!mine->unlockAction->isEnabled());
    // A menu is made when it is first opened.
    QVERIFY(!locked->lockAction);
    // This call makes the menu and its two lock actions. The checks after it would otherwise go
    // through a null pointer.
    QVERIFY(locked->contextMenu());
    QVERIFY(!locked->lockAction->isEnabled());
    QVERIFY(locked->unlockAction->isEnabled());
    QVERIFY(!(locked->flags() & QGraphicsItem::ItemIsSelectable));
    // Another user's rectangle cannot have its script edited.
    QAction *script = locked->contextMenu()->actions().at(13);
    // Position 13 counts from 0 and includes the separators. The text is checked first, so a
    // shifted menu fails here and not with the state of some other entry.
    QCOMPARE(script->text(), QStringLiteral("JavaScript..."));
    QVERIFY(!script->isEnabled());

    // The slots are called by name, and invokeMethod() returns false for a name the meta-object
    // does not know. A renamed slot thus fails here, where the compiler would stay silent. The
    // name is also the failure message.
    for (const char *slot : {"slot_updateOverstrike", "shiftFront", "shiftBack", "toBack", "toMiddle",
                             "toFront", "lockAnonymous", "unlockAnonymous", "setIgnoreMoveSlot",
                             "hideSlot", "unhideSlot"})
        QVERIFY2(QMetaObject::invokeMethod(mine, slot), slot);
    // These three are looked up but not called; editProp, for one, opens a modal dialog and no
    // answer is queued here. indexOfSlot() wants the full signature, hence the added "()".
    for (const char *slot : {"editProp", "editScript", "editItemRestrSlot"})
        QVERIFY2(mine->metaObject()->indexOfSlot(QByteArray(slot).append("()").constData()) >= 0, slot);
    // The layer commands went through: front (75), then back (55).
    QVERIFY(QMetaObject::invokeMethod(mine, "toFront"));
    // The starting layer was 3 and the calls above have moved the item about, yet toFront ends at
    // 75.
    QCOMPARE(mine->zValue(), 75.0);
    // The z value on the scene and the layer in the file are separate, so both are checked.
    QCOMPARE(column(mine->id, QStringLiteral("layer")), QStringLiteral("75"));
}

void TstRectItem::zeroSizeShape()
{
    // This row is not inserted into the title. Its sizes are left as FileItem sets them, and the
    // item lives on the stack, outside the scene.
    vq::FileItem row;
    row.id = 99;
    row.visible = true;
    vq::RectItem item(view, row);
    // A path with a single move counts as empty in Qt, so the number of elements is asked too.
    // Either way element 0 exists, which the two reads below need.
    QVERIFY(!item.shape().isEmpty() || item.shape().elementCount() > 0);
    QCOMPARE(item.shape().elementAt(0).x, 0.0);
    QCOMPARE(item.shape().elementAt(0).y, 0.0);
}

// Properties are joined with "|". Ticking the box puts NoFill in front, so "a:1" becomes
// "NoFill|a:1"; clearing it removes that part and its separator.
void TstRectItem::dialogSavesWhatChanged_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<bool>("noFill");
    QTest::addColumn<QString>("startProp");
    QTest::addColumn<QString>("expectedWidth");
    QTest::addColumn<QString>("expectedProp");
    QTest::newRow("unchanged") << 100 << false << "a:1" << "100" << "a:1";
    QTest::newRow("wider") << 140 << false << "" << "140" << "";
    QTest::newRow("no fill added, others kept") << 100 << true << "a:1" << "100" << "NoFill|a:1";
    QTest::newRow("no fill removed, others kept") << 100 << false << "NoFill|a:1" << "100" << "a:1";
}

void TstRectItem::dialogSavesWhatChanged()
{
    QFETCH(int, width);
    QFETCH(bool, noFill);
    QFETCH(QString, startProp);
    QFETCH(QString, expectedWidth);
    QFETCH(QString, expectedProp);
    // The brush column is set to NULL on purpose: the last check wants to find it still null after
    // a save.
    vq::RectItem *item = makeItem(QStringLiteral("prop, brush_color"),
                                  QStringLiteral("'%1', NULL").arg(startProp));
    QVERIFY(item);
    vqtest::ModalAnswerer answers;
    // The answer must be queued before editProp is called, because that call does not return until
    // the dialog is closed. The captured references stay valid, as the dialog runs within this
    // function.
    answers.pushDialog([&](QWidget *dialog) {
        // The fields are found by object name, so renaming them in the dialog breaks this test.
        dialog->findChild<QSpinBox *>(QStringLiteral("width"))->setValue(width);
        dialog->findChild<QCheckBox *>(QStringLiteral("cbNoFill"))->setChecked(noFill);
        return int(QDialog::Accepted);
    });
    QVERIFY(QMetaObject::invokeMethod(item, "editProp"));
    QCOMPARE(column(item->id, QStringLiteral("width")), expectedWidth);
    QCOMPARE(column(item->id, QStringLiteral("prop")), expectedProp);
    // The item on the scene must follow the file, without the title being loaded again.
    QCOMPARE(item->rect().width(), double(width));
    // The empty brush was not written back as a colour.
    QCOMPARE(column(item->id, QStringLiteral("brush_color is null")), QStringLiteral("1"));
}

void TstRectItem::cancelledDialogChangesNothing()
{
    vq::RectItem *item = makeItem(QString(), QString());
    vqtest::ModalAnswerer answers;
    answers.pushDialog([](QWidget *dialog) {
        // A value is really changed before the dialog is rejected, so the test would notice a
        // cancel that saves.
        dialog->findChild<QSpinBox *>(QStringLiteral("left"))->setValue(200);
        return int(QDialog::Rejected);
    });
    QVERIFY(QMetaObject::invokeMethod(item, "editProp"));
    QCOMPARE(item->pos(), QPointF(10, 20));
    // The insert does not name snap_accept, so 2 is the value the row had before the dialog was
    // opened.
    QCOMPARE(column(item->id, QStringLiteral("left || ',' || snap_accept")), QStringLiteral("10,2"));
}

// With ignore_move stored, a saved row gives up its new position but keeps its other changes: left
// 77 is dropped and 10 stays, while height 70 is written and shown.
void TstRectItem::storedIgnoreMoveKeepsPosition()
{
    vq::RectItem *item = makeItem(QStringLiteral("ignore_move"), QStringLiteral("1"));
    vq::FileItem edited = vq::VarnelFile::getItem(item->id);
    edited.left = 77;
    edited.height = 70;
    // The last argument decides whether the row is also saved to the title.
    vq::RectItem::applyRow(edited, item, true);
    QCOMPARE(column(item->id, QStringLiteral("left || ',' || height")), QStringLiteral("10,70"));
    QCOMPARE(item->pos(), QPointF(10, 20));
    QCOMPARE(item->rect().height(), 70.0);
    // Save off and no item: nothing at all.
    edited.height = 90;
    // A null item is allowed here. With saving off as well, the height of 90 goes nowhere and the
    // file keeps 70.
    vq::RectItem::applyRow(edited, nullptr, false);
    QCOMPARE(column(item->id, QStringLiteral("height")), QStringLiteral("70"));
}

// The points are in the item's own coordinates: 50,25 is the middle of the 100 x 50 rectangle, and
// 0,25 lies on its left edge, within the line of width 6.
void TstRectItem::fillTool_data()
{
    QTest::addColumn<QString>("owner");
    QTest::addColumn<QPointF>("point");
    QTest::addColumn<QString>("savedBrush");
    QTest::addColumn<QString>("savedPen");
    QTest::addColumn<QRgb>("shownBrush");
    QTest::addColumn<QRgb>("shownPen");
    QTest::newRow("inside, own") << "" << QPointF(50, 25) << "#ff123456" << "#ff000000"
                                 << QRgb(0xff123456) << QRgb(0xff000000);
    QTest::newRow("outline, own") << "" << QPointF(0, 25) << "#ffffffff" << "#ff123456"
                                  << QRgb(0xffffffff) << QRgb(0xff123456);
    // Filling another user's rectangle changes what is shown and leaves the row alone, so the
    // saved and the shown colour differ in this row and the next.
    QTest::newRow("inside, another user's") << "eva" << QPointF(50, 25) << "#ffffffff" << "#ff000000"
                                            << QRgb(0xff123456) << QRgb(0xff000000);
    QTest::newRow("outline, another user's") << "eva" << QPointF(0, 25) << "#ffffffff" << "#ff000000"
                                             << QRgb(0xffffffff) << QRgb(0xff123456);
}

void TstRectItem::fillTool()
{
    QFETCH(QString, owner);
    QFETCH(QPointF, point);
    QFETCH(QString, savedBrush);
    QFETCH(QString, savedPen);
    QFETCH(QRgb, shownBrush);
    QFETCH(QRgb, shownPen);
    // An empty owner is stored as '' and matches the empty login set in init(), so the rectangle
    // counts as one's own.
    vq::RectItem *item = makeItem(QStringLiteral("brush_color, pen_color, pen_width, created_by"),
                                  QStringLiteral("'#ffffffff', '#ff000000', 6, '%1'").arg(owner));
    // The colour 12 34 56 has no alpha given and so is opaque, which is why it reads "#ff123456"
    // in the file.
    item->fillAt(QColor(0x12, 0x34, 0x56), point.x(), point.y());
    QCOMPARE(column(item->id, QStringLiteral("brush_color")), savedBrush);
    QCOMPARE(column(item->id, QStringLiteral("pen_color")), savedPen);
    QCOMPARE(item->brush().color().rgba(), shownBrush);
    QCOMPARE(item->pen().color().rgba(), shownPen);
}

void TstRectItem::measureLabels()
{
    vq::RectItem *item = makeItem(QStringLiteral("measure"), QStringLiteral("1"));
    // There is one label for each side, numbered 0 to 3. Ignoring transformations keeps the text
    // at its size when the view is zoomed.
    for (int side = 0; side < 4; ++side) {
        QVERIFY(item->measureLabel(side));
        QVERIFY(item->measureLabel(side)->flags() & QGraphicsItem::ItemIgnoresTransformations);
    }
    vq::FileItem edited = vq::VarnelFile::getItem(item->id);
    edited.measure = false;
    vq::RectItem::applyRow(edited, item, true);
    // With measuring off the label is gone, not just hidden: the pointer is null.
    QVERIFY(!item->measureLabel(0));
    QCOMPARE(column(item->id, QStringLiteral("measure")), QStringLiteral("0"));
    edited.measure = true;
    // Applied without saving, the change still has to bring the labels back on the item.
    vq::RectItem::applyRow(edited, item, false);
    QVERIFY(item->measureLabel(3));
}

void TstRectItem::exposedLayerPaintsItsItems_data()
{
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<bool>("selected");
    // The shape is selected but the copied item is not, so a selected state in its option would
    // have come from the shape.
    QTest::newRow("enabled item, shape selected") << true << true;
    QTest::newRow("disabled item") << false << false;
}

void TstRectItem::exposedLayerPaintsItsItems()
{
    QFETCH(bool, enabled);
    QFETCH(bool, selected);
    // The red rectangle (layer 3, at 10,20, 100 x 50) shows layer 2.
    vq::RectItem *item = makeItem(QStringLiteral("brush_color, pen_width, expose_layer"),
                                  QStringLiteral("'#ffff0000', 0, 2"));
    QVERIFY(item);
    // The image is as large as the page, and render() maps equal rectangles, so a pixel has the
    // same coordinates as its point on the scene.
    QImage page(400, 300, QImage::Format_ARGB32);
    page.fill(Qt::white);
    auto *shown = new LayerProbe(QRectF(0, 0, 30, 20), &page);
    shown->setPos(20, 30);
    // Layer 2 lies below the shape's layer 3. The red brush would cover this item if the shape did
    // not paint it again.
    shown->setZValue(2);
    shown->setEnabled(enabled);
    auto *other = new LayerProbe(QRectF(0, 0, 30, 20), &page);
    other->setPos(60, 30);
    // Layer 4 lies above the shape and is not the exposed one. This item also stands within the
    // shape, so its place alone cannot keep it from being copied.
    other->setZValue(4);
    scene->addItem(shown);
    scene->addItem(other);
    item->setSelected(selected);

    QPainter painter(&page);
    scene->render(&painter, QRectF(0, 0, 400, 300), QRectF(0, 0, 400, 300));
    painter.end();

    // The item of the layer is painted as itself: its own rectangle and
    // state, whatever the shape's.
    QVERIFY(shown->copies > 0);
    QCOMPARE(shown->rect, vq::alignedRect(shown->boundingRect()));
    QCOMPARE(shown->state, enabled ? QStyle::State(QStyle::State_Enabled) : QStyle::State(QStyle::State_None));
    // Items of another layer are not copied.
    QCOMPARE(other->copies, 0);
    // Inside the shape the layer shows over the brush colour.
    QCOMPARE(page.pixel(30, 40), qRgb(0, 255, 0));
    // The point 100,60 is still inside the shape, which ends at 110,70, but outside both probes,
    // so the brush colour is seen.
    QCOMPARE(page.pixel(100, 60), qRgb(255, 0, 0));
}

QTEST_MAIN(TstRectItem)
#include "tst_rectitem.moc"
