// The picture choice on the page: the strip rolled out in its five
// directions, which picture a press chooses, the hovered picture, the
// frame's colours, and the property dialog writing the row and the item.

#include "ModalAnswerer.h"
#include "OpenTitleFixture.h"
#include "TempTitleDir.h"

#include "items/SingleChoiceImageItem.h"
#include "props/ItemProp.h"
#include "scene/VarnelScene.h"
#include "titledb/VarnelFile.h"

#include <QGraphicsSceneHoverEvent>
#include <QGraphicsSceneMouseEvent>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

namespace {

// Size of the closed item and of each strip cell. Width and height differ, so swapped axes would
// show up in the checks.
const int cellW = 100;
const int cellH = 50;

// Blue, red and green pictures, in the strip's order.
const QRgb pictureColours[] = {0xff0000ffu, 0xffff0000u, 0xff00ff00u};

// The index is the roll-out mode used throughout these tests, 0 to 4. Mode 2 carries its page
// position in the text itself.
const char *const rolloutTexts[] = {"right", "left", "pos120,340", "up", "down"};

// Builds the item's script for three pictures, flagging the one at index "right" with Y and the
// others with N. With right = 2 the pictures part is
// "images/a.png:N#images/b.png:N#images/c.png:Y#". The mode indexes rolloutTexts directly, so it
// must be 0 to 4.
QString stripConfig(int mode, bool mark, int right = 2)
{
    QString text = QStringLiteral("##IMAGES##");
    const QStringList names{QStringLiteral("images/a.png"), QStringLiteral("images/b.png"),
                            QStringLiteral("images/c.png")};
    for (int i = 0; i < names.size(); ++i)
        text += names.at(i) + (i == right ? QStringLiteral(":Y#") : QStringLiteral(":N#"));
    text += QStringLiteral("rollout:%1#markcol:%2#markcoldef:00ff00,ff0000#scripts:0,0#")
                .arg(QLatin1String(rolloutTexts[mode]), mark ? QStringLiteral("Y") : QStringLiteral("N"));
    return text;
}

// Sends a left press straight to the item, past the view and its hit testing. The point is in item
// coordinates, and the scene position is derived from it, so it follows the item when roll-out has
// moved it: with the strip open to the left at x = 0, item x 50 is scene x 50. No release follows.
void pressAt(QGraphicsScene *scene, QGraphicsItem *item, const QPointF &itemPoint)
{
    QGraphicsSceneMouseEvent press(QEvent::GraphicsSceneMousePress);
    press.setButton(Qt::LeftButton);
    press.setButtons(Qt::LeftButton);
    press.setPos(itemPoint);
    press.setScenePos(item->mapToScene(itemPoint));
    press.setButtonDownPos(Qt::LeftButton, itemPoint);
    press.setButtonDownScenePos(Qt::LeftButton, item->mapToScene(itemPoint));
    scene->sendEvent(item, &press);
}

// Hover counterpart of pressAt. The type must be one of the scene hover events.
void hoverAt(QGraphicsScene *scene, QGraphicsItem *item, QEvent::Type type, const QPointF &itemPoint)
{
    QGraphicsSceneHoverEvent hover(type);
    hover.setPos(itemPoint);
    hover.setScenePos(item->mapToScene(itemPoint));
    scene->sendEvent(item, &hover);
}

// Turns a distance along the strip into an item point in the middle of its breadth: 150 gives
// (150, 25) for a horizontal strip and (50, 150) for one that opens up or down.
QPointF alongStrip(int mode, double p)
{
    return mode == 3 || mode == 4 ? QPointF(cellW / 2.0, p) : QPointF(p, cellH / 2.0);
}

} // namespace

// init and cleanup run around every data row, so each row starts with a newly opened title and its
// own pictures. The usual path is addChoice, a press to open the strip, a second press or a hover,
// then checks on the item.
class TestChoiceStrip : public QObject, private vqtest::OpenTitleFixture
{
    Q_OBJECT

private:
    // Describes an item at (300, 200), one cell large. The locked flag matters most: the tests
    // expect a press to open the strip only on a locked item.
    vq::FileItem choiceRow(int id, const QString &script, bool locked) const
    {
        vq::FileItem row;
        row.id = id;
        row.pgId = title->activePageId();
        row.type = QStringLiteral("singlechoice");
        row.left = 300;
        row.top = 200;
        row.width = cellW;
        row.height = cellH;
        row.layer = 112;
        row.visible = true;
        row.locked = locked;
        row.script = script;
        return row;
    }

    // Stores the row, then puts an item for it on the scene, which owns it from then on. Returns
    // null when the insert gives no valid id, so callers verify the pointer before using it.
    vq::SingleChoiceImageItem *addChoice(const QString &script, bool locked)
    {
        vq::FileItem row = choiceRow(-1, script, locked);
        const int id = title->insertItem(row, title->activePageId());
        if (id <= 0)
            return nullptr;
        // The row was built with id -1. The item needs the stored id, since propertyDialog reads
        // the row back through item->id.
        row.id = id;
        auto *item = new vq::SingleChoiceImageItem(view, row);
        scene->addItem(item);
        return item;
    }

private slots:
    void init()
    {
        QVERIFY(openNewTitle(QStringLiteral("Obrazky"), 1000, 800));
        showPage(QSize(1000, 800));
        // An empty result counts as a failed write. All three pictures are 40 x 40, a size that
        // the later checks on the chosen image and on the fitted drawing rely on.
        QVERIFY(!dir->writePicture(QStringLiteral("images/a.png"), 40, 40, pictureColours[0]).isEmpty());
        QVERIFY(!dir->writePicture(QStringLiteral("images/b.png"), 40, 40, pictureColours[1]).isEmpty());
        QVERIFY(!dir->writePicture(QStringLiteral("images/c.png"), 40, 40, pictureColours[2]).isEmpty());
    }

    void cleanup() { closeTitle(); }

    void rolloutPlacement_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QPointF>("openPos");
        QTest::addColumn<QSizeF>("openSize");
        QTest::newRow("right") << 0 << QPointF(300, 200) << QSizeF(4 * cellW, cellH);
        // The frame stays where it was and the three pictures go before it: 300 - 3 * 100 = 0.
        // Upwards the same sum is 200 - 3 * 50 = 50.
        QTest::newRow("left") << 1 << QPointF(0, 200) << QSizeF(4 * cellW, cellH);
        // Three cells instead of four, because the frame does not join a strip placed elsewhere on
        // the page.
        QTest::newRow("at a place of the page") << 2 << QPointF(120, 340) << QSizeF(3 * cellW, cellH);
        QTest::newRow("up") << 3 << QPointF(300, 50) << QSizeF(cellW, 4 * cellH);
        QTest::newRow("down") << 4 << QPointF(300, 200) << QSizeF(cellW, 4 * cellH);
    }

    void rolloutPlacement()
    {
        QFETCH(int, mode);
        QFETCH(QPointF, openPos);
        QFETCH(QSizeF, openSize);
        vq::SingleChoiceImageItem *item = addChoice(stripConfig(mode, true), true);
        QVERIFY(item);
        QCOMPARE(item->rolloutMode(), mode);
        QCOMPARE(item->boundingRect(), QRectF(0, 0, cellW, cellH));
        // A press on the closed frame of a locked item rolls the strip out.
        pressAt(scene, item, QPointF(10, 10));
        QVERIFY(item->isRolledOut());
        QCOMPARE(item->pos(), openPos);
        QCOMPARE(item->boundingRect().size(), openSize);
        item->closeRollout();
        QVERIFY(!item->isRolledOut());
        QCOMPARE(item->pos(), QPointF(300, 200));
        QCOMPARE(item->boundingRect(), QRectF(0, 0, cellW, cellH));
        // 2 stands for no answer; a right choice gives 0 and a wrong one 1. Opening and closing
        // the strip must not count as answering.
        QCOMPARE(item->answer(), 2);
    }

    void unlockedItemKeepsItsStripIn()
    {
        vq::SingleChoiceImageItem *item = addChoice(stripConfig(0, true), false);
        QVERIFY(item);
        // The same press that opens a locked item must leave an unlocked one closed and at its
        // single-cell size.
        pressAt(scene, item, QPointF(10, 10));
        QVERIFY(!item->isRolledOut());
        QCOMPARE(item->boundingRect(), QRectF(0, 0, cellW, cellH));
    }

    void pressOnTheStrip_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<double>("along");   // item coordinates along the strip
        QTest::addColumn<int>("chosen");     // -1: no choice, the strip rolls in

        // To the right and down the frame is cell 0 and the pictures follow. To the right, picture
        // 0 covers 100 to 200 and picture 1 starts at 200, so a press exactly on 200 has to give
        // 0.
        QTest::newRow("right: the frame's cell") << 0 << 50.0 << -1;
        QTest::newRow("right: first picture") << 0 << 150.0 << 0;
        QTest::newRow("right: boundary takes the lower") << 0 << 200.0 << 0;
        QTest::newRow("right: last picture") << 0 << 350.0 << 2;
        QTest::newRow("down: the frame's cell") << 4 << 20.0 << -1;
        // Cells are 50 high here: picture 0 covers 50 to 100, and the shared edge at 100 belongs
        // to it.
        QTest::newRow("down: boundary takes the lower") << 4 << 100.0 << 0;
        QTest::newRow("down: last picture") << 4 << 190.0 << 2;
        // To the left and up the pictures come first and the frame is last. Edges go the other
        // way: 100 lies between pictures 0 and 1 and gives 1, and 300, where the frame's cell
        // begins, gives no choice.
        QTest::newRow("left: first picture") << 1 << 50.0 << 0;
        QTest::newRow("left: boundary takes the higher") << 1 << 100.0 << 1;
        QTest::newRow("left: the frame's cell is last") << 1 << 350.0 << -1;
        QTest::newRow("left: the far edge of the pictures") << 1 << 300.0 << -1;
        // Pictures cover 0 to 150 and the frame 150 to 200, so 50 is the edge between pictures 0
        // and 1, while 160 is already in the frame.
        QTest::newRow("up: boundary takes the higher") << 3 << 50.0 << 1;
        QTest::newRow("up: the frame's cell is last") << 3 << 160.0 << -1;
        // There is no frame cell in this strip. Its length is 300, so 299 is still the last
        // picture.
        QTest::newRow("at a place: boundary takes the higher") << 2 << 100.0 << 1;
        QTest::newRow("at a place: last picture") << 2 << 299.0 << 2;
    }

    void pressOnTheStrip()
    {
        QFETCH(int, mode);
        QFETCH(double, along);
        QFETCH(int, chosen);
        vq::SingleChoiceImageItem *item = addChoice(stripConfig(mode, true, 2), true);
        QVERIFY(item);
        pressAt(scene, item, QPointF(10, 10));
        QVERIFY(item->isRolledOut());
        // The first press only opened the strip. This one is measured in the coordinates of the
        // open strip, and it closes the strip whether or not it hits a picture.
        pressAt(scene, item, alongStrip(mode, along));
        QVERIFY(!item->isRolledOut());
        QCOMPARE(item->pos(), QPointF(300, 200));
        // value() is 'N' both for a wrong picture and for no choice, so answer() and the chosen
        // image are what tell the two apart.
        if (chosen < 0) {
            QCOMPARE(item->answer(), 2);
            QVERIFY(item->chosenImage().isNull());
            QCOMPARE(item->value(), QChar(QLatin1Char('N')));
        } else {
            // The script flags picture 2 as right, so choosing 2 gives answer 0 and 'Y', and the
            // others give 1 and 'N'.
            QCOMPARE(item->answer(), chosen == 2 ? 0 : 1);
            QCOMPARE(item->value(), QChar(QLatin1Char(chosen == 2 ? 'Y' : 'N')));
            // The chosen image keeps the size of its file, not the size it is drawn at in a cell.
            QCOMPARE(item->chosenImage().size(), QSize(40, 40));
        }
    }

    void hoveredPicture_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<double>("along");
        QTest::addColumn<int>("hovered");
        // The index counts pictures, not cells. To the right, 250 lies in cell 2, which is picture
        // 1; to the left, 150 lies in cell 1, which is also picture 1, because no frame precedes
        // it.
        QTest::newRow("right: over the frame") << 0 << 50.0 << -1;
        QTest::newRow("right: second picture") << 0 << 250.0 << 1;
        QTest::newRow("left: second picture") << 1 << 150.0 << 1;
        QTest::newRow("left: over the frame") << 1 << 350.0 << -1;
        QTest::newRow("down: third picture") << 4 << 170.0 << 2;
    }

    void hoveredPicture()
    {
        QFETCH(int, mode);
        QFETCH(double, along);
        QFETCH(int, hovered);
        vq::SingleChoiceImageItem *item = addChoice(stripConfig(mode, true), true);
        QVERIFY(item);
        pressAt(scene, item, QPointF(10, 10));
        hoverAt(scene, item, QEvent::GraphicsSceneHoverEnter, alongStrip(mode, along));
        hoverAt(scene, item, QEvent::GraphicsSceneHoverMove, alongStrip(mode, along));
        QCOMPARE(item->hoverIndex(), hovered);
        // Leaving must clear the index even though the event carries a point still over the
        // picture.
        hoverAt(scene, item, QEvent::GraphicsSceneHoverLeave, alongStrip(mode, along));
        QCOMPARE(item->hoverIndex(), -1);
    }

    void frameColour_data()
    {
        QTest::addColumn<bool>("mark");
        QTest::addColumn<int>("choice");   // -1 none
        QTest::addColumn<QColor>("onFrame");
        // The frame stays black until there is an answer, whether colouring is on or off.
        QTest::newRow("not answered") << false << -1 << QColor(Qt::black);
        QTest::newRow("not answered, colouring on") << true << -1 << QColor(Qt::black);
        // Picture 2 is the right one in stripConfig's default, so it takes the first colour of
        // markcoldef, 00ff00. Picture 0 is wrong and takes the second, ff0000.
        QTest::newRow("right, colouring on") << true << 2 << QColor(0, 255, 0);
        QTest::newRow("wrong, colouring on") << true << 0 << QColor(255, 0, 0);
        // Without colouring the frame goes and the picture fills the cell.
        QTest::newRow("answered, colouring off") << false << 0 << QColor(0, 0, 255);
    }

    void frameColour()
    {
        QFETCH(bool, mark);
        QFETCH(int, choice);
        QFETCH(QColor, onFrame);
        vq::SingleChoiceImageItem *item = addChoice(stripConfig(0, mark), true);
        QVERIFY(item);
        // Chooses directly, without opening the strip, so the item is painted in its closed state.
        if (choice >= 0)
            item->choosePicture(choice);
        QImage picture(cellW, cellH, QImage::Format_ARGB32);
        picture.fill(Qt::white);
        {
            // The inner block ends the painter before the pixels are read. The item is painted
            // with a null option and a null widget, so its paint has to manage without both.
            QPainter painter(&picture);
            item->paint(&painter, nullptr, nullptr);
        }
        // The middle of the frame's top side.
        QCOMPARE(picture.pixelColor(cellW / 2, 6), onFrame);
    }

    void stripPainting_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("firstPictureCell");
        QTest::addColumn<int>("frameCell");   // -1: the frame stays at its own place
        // Cell numbers count from the start of the strip: with the frame in cell 0 the pictures
        // take 1 to 3, and with the frame in cell 3 they take 0 to 2.
        QTest::newRow("right") << 0 << 1 << 0;
        QTest::newRow("left") << 1 << 0 << 3;
        QTest::newRow("at a place of the page") << 2 << 0 << -1;
        QTest::newRow("up") << 3 << 0 << 3;
        QTest::newRow("down") << 4 << 1 << 0;
    }

    // The open strip as the page shows it: each picture fitted into its cell
    // inside a black frame, the hovered one framed in grey, and the frame
    // with the chosen picture in the cell the mode puts it in.
    void stripPainting()
    {
        QFETCH(int, mode);
        QFETCH(int, firstPictureCell);
        QFETCH(int, frameCell);
        vq::SingleChoiceImageItem *item = addChoice(stripConfig(mode, true), true);
        QVERIFY(item);
        const bool vertical = mode == 3 || mode == 4;
        // Top left corner of a cell in strip coordinates: cell 3 is at (300, 0) in a horizontal
        // strip and at (0, 150) in a vertical one.
        const auto cellOrigin = [&](int cell) {
            return vertical ? QPoint(0, cell * cellH) : QPoint(cell * cellW, 0);
        };
        // The red picture chosen, then the strip rolled out again: the frame
        // holds the red picture.
        pressAt(scene, item, QPointF(10, 10));
        // The middle of the second picture; to the right that is cell 2, at (250, 25). Red is not
        // the picture flagged as right, hence answer 1.
        pressAt(scene, item, cellOrigin(firstPictureCell + 1) + QPointF(cellW / 2.0, cellH / 2.0));
        QCOMPARE(item->answer(), 1);
        QVERIFY(!item->isRolledOut());
        // Choosing rolled the strip in and put the item back at its own place, so a press near its
        // corner opens it again.
        pressAt(scene, item, QPointF(10, 10));
        QVERIFY(item->isRolledOut());
        // The hover goes over the picture already chosen, so one index, 1, is checked both for the
        // grey frame and for the picture held in the item's frame.
        const QPoint hoveredCell = cellOrigin(firstPictureCell + 1);
        hoverAt(scene, item, QEvent::GraphicsSceneHoverEnter, hoveredCell + QPointF(cellW / 2.0, cellH / 2.0));
        hoverAt(scene, item, QEvent::GraphicsSceneHoverMove, hoveredCell + QPointF(cellW / 2.0, cellH / 2.0));
        QCOMPARE(item->hoverIndex(), 1);

        // The strip and, at a place of the page, the frame at its own place.
        const QRectF area = item->sceneBoundingRect();
        QCOMPARE(area, item->mapRectToScene(item->boundingRect()));
        QImage page(area.size().toSize(), QImage::Format_ARGB32);
        page.fill(Qt::white);
        {
            QPainter painter(&page);
            // Source and target have the same size, so one scene unit is one pixel and scene
            // offsets can be used as pixel positions.
            scene->render(&painter, QRectF(QPointF(0, 0), area.size()), area);
        }
        // The item's origin within the rendered area. It is worked out instead of assumed to be
        // (0, 0), as a bounding rectangle need not start at the origin.
        const QPoint stripAt = (item->scenePos() - area.topLeft()).toPoint();
        const QImage shown = page.copy(QRect(stripAt, item->size().toSize()));
        for (int i = 0; i < 3; ++i) {
            const QPoint cell = cellOrigin(firstPictureCell + i);
            // A 40 x 40 picture in a 100 x 50 cell: 30 x 30 in its middle.
            QCOMPARE(QColor(shown.pixel(cell + QPoint(50, 25))), QColor(pictureColours[i]));
            // The fitted picture covers x 35 to 65 and y 10 to 40, so this point is just inside
            // its corner and would miss a picture drawn smaller.
            QCOMPARE(QColor(shown.pixel(cell + QPoint(36, 11))), QColor(pictureColours[i]));
            // Row 6 is above the picture's top edge at 10, so this reads the frame. Only the
            // hovered picture 1 has it in grey.
            QCOMPARE(QColor(shown.pixel(cell + QPoint(50, 6))), QColor(i == 1 ? Qt::gray : Qt::black));
        }
        // For a strip to the left the frame is cell 3, 300 pixels on from the strip's start.
        const QPoint frameAt = frameCell >= 0 ? stripAt + cellOrigin(frameCell)
                                              : (QPointF(300, 200) - area.topLeft()).toPoint();
        // Colouring is on and the answer is wrong, yet the frame is expected in black while the
        // strip is open. The answer colours are checked on the closed item in frameColour.
        QCOMPARE(QColor(page.pixel(frameAt + QPoint(50, 6))), QColor(Qt::black));
        QCOMPARE(QColor(page.pixel(frameAt + QPoint(50, 25))), QColor(pictureColours[1]));
        // Rolled in, the item shows its empty frame only.
        item->closeRollout();
        QCOMPARE(item->sceneBoundingRect(), QRectF(300, 200, cellW, cellH));
    }

    void propertyDialog_data()
    {
        QTest::addColumn<bool>("accepted");
        QTest::newRow("accepted") << true;
        QTest::newRow("cancelled") << false;
    }

    void propertyDialog()
    {
        QFETCH(bool, accepted);
        const QString before = stripConfig(0, true, 2);
        vq::SingleChoiceImageItem *item = addChoice(before, false);
        QVERIFY(item);
        vqtest::ModalAnswerer answerer;
        QString seenPictures;
        int seenRight = -1;
        // The handler is queued before editProp, which brings up the dialog it answers. For a
        // dialog of another type it rejects and leaves seenRight at -1, so the comparison below
        // fails.
        answerer.pushDialog([&](QWidget *dialog) {
            auto *prop = qobject_cast<vq::ItemProp *>(dialog);
            if (!prop)
                return int(QDialog::Rejected);
            // Read before the setters run, so these are the values the item itself put into the
            // dialog.
            seenPictures = prop->sciiImages().join(QLatin1Char(','));
            seenRight = prop->sciiCorrect();
            prop->setLeft(40);
            prop->setTop(60);
            prop->setLayer(150);
            prop->setName(QStringLiteral("Zvířata"));
            prop->setSCIIRollout(3, 0, 0);
            prop->setSCIIMark(false);
            prop->setSCIICorrect(1);
            prop->setSCIIScriptOk(7);
            prop->setSCIIScriptWrong(8);
            // Every return is converted to int, because a lambda without a stated return type must
            // deduce the same type from each of them.
            return int(accepted ? QDialog::Accepted : QDialog::Rejected);
        });
        item->editProp();
        QCOMPARE(seenPictures, QStringLiteral("images/a.png,images/b.png,images/c.png"));
        QCOMPARE(seenRight, 2);
        const vq::FileItem stored = vq::VarnelFile::getItem(item->id);
        // The handler changes the dialog's fields in both rows. After a cancel neither the stored
        // row nor the item may show any of that.
        if (!accepted) {
            QCOMPARE(stored.script, before);
            QCOMPARE(stored.left, 300);
            QCOMPARE(item->rolloutMode(), 0);
            QCOMPARE(item->pos(), QPointF(300, 200));
            return;
        }
        // The Y flag has moved from the third picture to the second, and mode 3 is written as "up"
        // without the two zeros passed along with it. The colours were not touched in the dialog
        // and stay the same.
        const QString after = QStringLiteral("##IMAGES##images/a.png:N#images/b.png:Y#images/c.png:N#rollout:up#"
                                             "markcol:N#markcoldef:00ff00,ff0000#scripts:7,8#");
        QCOMPARE(stored.script, after);
        QCOMPARE(QPoint(stored.left, stored.top), QPoint(40, 60));
        QCOMPARE(stored.layer, 150);
        QCOMPARE(stored.name, QStringLiteral("Zvířata"));
        // The live item must take over the new settings at once, without being rebuilt from the
        // row.
        QCOMPARE(item->script, after);
        QCOMPARE(item->pos(), QPointF(40, 60));
        QCOMPARE(item->zValue(), 150.0);
        QCOMPARE(item->rolloutMode(), 3);
        QVERIFY(!item->frameColouring());
        QCOMPARE(item->rightIndex(), 1);
        QCOMPARE(item->rightItemId(), 7);
        QCOMPARE(item->wrongItemId(), 8);
    }

    // Choices from configurations beyond the five strips: a press sequence
    // on the locked item (the first press opens the strip), then the strip's
    // length when it was open, the answer, whether the frame holds a picture.
    void choiceEdges_data()
    {
        QTest::addColumn<QString>("script");
        QTest::addColumn<QPointF>("press");
        QTest::addColumn<int>("openLength");
        QTest::addColumn<int>("rightIndex");
        QTest::addColumn<QString>("value");
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("framed");
        // A script that names no pictures. The open strip is then just the frame's cell, 100 long,
        // and any press in it closes it with nothing chosen.
        const QString fresh = QStringLiteral("##IMAGES###rollout:right#markcol:Y#markcoldef:00ff00,ff0000#scripts:0,0#");
        QTest::newRow("a new choice: one cell, a press closes it")
            << fresh << QPointF(50, 25) << cellW << 0 << "N" << 2 << false;
        QTest::newRow("a new choice: the strip's far edge closes it")
            << fresh << QPointF(100, 25) << cellW << 0 << "N" << 2 << false;
        // With two Y flags the last one counts: rightIndex is 2, and 350 falls on picture 2, so
        // the answer is right.
        QTest::newRow("N, Y, Y: the third is right")
            << "##IMAGES##images/a.png:N#images/b.png:Y#images/c.png:Y#rollout:right#markcol:Y#" << QPointF(350, 25)
            << 4 * cellW << 2 << "Y" << 0 << true;
        // Picture 1 also carries a Y, but 250 chooses it and the answer is wrong, since only one
        // index is kept as right.
        QTest::newRow("N, Y, Y: the second is wrong")
            << "##IMAGES##images/a.png:N#images/b.png:Y#images/c.png:Y#rollout:right#markcol:Y#" << QPointF(250, 25)
            << 4 * cellW << 2 << "N" << 1 << true;
        // Two pictures and the frame make three cells, and 150 falls on picture 0, so the frame
        // came first as it does to the right.
        QTest::newRow("no roll-out entry opens to the right")
            << "##IMAGES##images/a.png:Y#images/b.png:N#" << QPointF(150, 25) << 3 * cellW << 0 << "Y" << 0 << true;
        // The picture keeps its cell and can be chosen as the right answer, but no image is
        // loaded, so the frame stays empty. The marker is replaced with a real path at run time.
        QTest::newRow("a picture outside the title folder loads nothing")
            << "##IMAGES##%OUTSIDE%:Y#images/b.png:N#rollout:right#" << QPointF(150, 25) << 3 * cellW << 0 << "Y"
            << 0 << false;
        // From "images" the path climbs to the title folder and then to its parent, where the file
        // is. Opening down gives two cells of 50, and y = 75 lies in the second, on picture 0.
        QTest::newRow("a path up out of the folder loads nothing")
            << "##IMAGES##images/../../%NAME%:Y#rollout:down#" << QPointF(50, 75) << 2 * cellH << 0 << "Y" << 0
            << false;
    }

    void choiceEdges()
    {
        QFETCH(QString, script);
        QFETCH(QPointF, press);
        QFETCH(int, openLength);
        QFETCH(int, rightIndex);
        QFETCH(QString, value);
        QFETCH(int, answer);
        QFETCH(bool, framed);
        // A picture beside the title folder, that a path leaving it would reach.
        const QString outside = vqtest::writePictureAt(
            QFileInfo(dir->path()).absolutePath() + QStringLiteral("/choice-outside-%1.png").arg(QCoreApplication::applicationPid()),
            40, 40, 0xffffff00u);
        QVERIFY(!outside.isEmpty());
        script.replace(QStringLiteral("%OUTSIDE%"), outside);
        script.replace(QStringLiteral("%NAME%"), QFileInfo(outside).fileName());
        vq::SingleChoiceImageItem *item = addChoice(script, true);
        QVERIFY(item);
        QCOMPARE(item->rightIndex(), rightIndex);
        pressAt(scene, item, QPointF(10, 10));
        QVERIFY(item->isRolledOut());
        const bool vertical = item->rolloutMode() == 3 || item->rolloutMode() == 4;
        // The length is the height for a strip opening up or down and the width otherwise.
        QCOMPARE(vertical ? int(item->size().height()) : int(item->size().width()), openLength);
        pressAt(scene, item, press);
        // Removed only after the press that would load it, and ahead of the remaining checks,
        // because a failed check returns from the function at once.
        QFile::remove(outside);
        QVERIFY(!item->isRolledOut());
        QCOMPARE(item->size(), QSizeF(cellW, cellH));
        QCOMPARE(QString(item->value()), value);
        QCOMPARE(item->answer(), answer);
        QCOMPARE(!item->chosenImage().isNull(), framed);
    }

    void configTextRoundTrip_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("text");
        QTest::newRow("no pictures, to the right")
            << 0 << "##IMAGES##rollout:right#markcol:Y#markcoldef:00ff00,ff0000#scripts:0,0#";
        // Every row passes -5 and 17, but only mode 2 writes them; a negative coordinate is kept
        // as it is.
        QTest::newRow("at a place") << 2 << "##IMAGES##rollout:pos-5,17#markcol:Y#markcoldef:00ff00,ff0000#scripts:0,0#";
        // A mode with no name leaves the roll-out entry empty, and the entries after it are still
        // written.
        QTest::newRow("mode outside the five")
            << 7 << "##IMAGES##rollout:#markcol:Y#markcoldef:00ff00,ff0000#scripts:0,0#";
    }

    void configTextRoundTrip()
    {
        QFETCH(int, mode);
        QFETCH(QString, text);
        // configText is static, so no item is needed. With an empty picture list the right index 0
        // has nothing to flag, and the entries follow directly after the heading.
        QCOMPARE(vq::SingleChoiceImageItem::configText(0, QStringList(), mode, -5, 17, true, QColor(0, 255, 0),
                                                       QColor(255, 0, 0), 0, 0),
                 text);
    }
};

QTEST_MAIN(TestChoiceStrip)
#include "tst_choicestrip.moc"
