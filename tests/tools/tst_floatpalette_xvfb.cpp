// The floating colour palette on a real X display, handled with the mouse
// through xdotool: its twelve discs on the screen at their places, kept at
// one place while the page scrolls and zooms, a click giving the pen colour
// (the tool bar's swatch and a new free-hand stroke), a right click the
// brush colour, a disc dragged onto a rectangle saved after Ctrl+S, the
// dropper copying a disc, and the close mark.

#include "ModalAnswerer.h"
#include "ModalDriver.h"
#include "TitleWindowFixture.h"
#include "WaitUntil.h"
#include "XdoDriver.h"
#include "../titledb/SqliteCli.h"

#include "app/PrefStore.h"
#include "mainwindow/MainWindow.h"
#include "props/toolbars/ColPalToolBarMainWindow.h"
#include "props/toolbars/GraphicsToolBar.h"
#include "scene/VarnelScene.h"
#include "scene/VarnelView.h"
#include "titledb/VarnelFile.h"
#include "tools/FgBgColChooser.h"
#include "tools/FloatColorPalette.h"
#include "tools/FloatColorPaletteWidget.h"

#include <QAction>
#include <QColorDialog>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QGuiApplication>
#include <QScreen>
#include <QScrollBar>
#include <QToolBar>
#include <QSqlQuery>
#include <QtTest>

#include <memory>

using vq::FloatColorPaletteWidget;

namespace {

// Centre of a disc counted from the palette's top left corner, in screen pixels. Discs lie 44
// apart and the first centre is at 26, so column 2, row 0 gives (114, 26) and column 5, row 1
// gives (246, 70).
QPoint discCentre(int column, int row)
{
    return QPoint(44 * column + 26, 44 * row + 26);
}

// Reads what the X server really shows, not what a widget would paint: window 0 stands for the
// whole screen, so the point must be in global coordinates. A failed grab gives an invalid colour,
// which equals no valid one, so a wait comparing colours goes on polling.
QColor screenPixel(const QPoint &global)
{
    const QImage shot = QGuiApplication::primaryScreen()->grabWindow(0, global.x(), global.y(), 1, 1).toImage();
    return shot.isNull() ? QColor() : QColor(shot.pixel(0, 0));
}

// Text for failure messages; an invalid colour has to be told apart here because name() would
// print it as plain black.
QString colourText(const QColor &c)
{
    return c.isValid() ? c.name() : QStringLiteral("none");
}

} // namespace

// The slots run in the order declared and share one window, one page and one palette, so each
// starts from what the one before left. The slots that recolour discs come after those that
// compare the whole palette, and closeMarkHidesIt stays last because it takes the palette out of
// its scene.
class TestFloatPaletteXvfb : public QObject, public vqtest::TitleWindowFixture
{
    Q_OBJECT

private slots:
    void initTestCase();
    void twelveDiscsOnScreen();
    void staysWhenThePageScrollsAndZooms();
    void clickGivesThePenColour();
    void rightClickGivesTheBrushColour();
    void discDraggedOntoRectangle();
    void dropperCopiesADisc();
    void doubleClickEditsADisc();
    void closeMarkHidesIt();

private:
    QPoint discOnScreen(int column, int row) const;
    QPoint globalOf(const QPointF &scenePoint) const;
    bool xdo(const QStringList &args);
    bool click(const QPoint &at, int button = 1);
    bool drag(const QPoint &from, const QPoint &to);
    QString discsSeen() const;
    bool viewSettledAfterResize();

    // Taken from the scene in initTestCase and not deleted here.
    vq::FloatColorPalette *palette = nullptr;
    // Filled through xdo(); the slots hand it to QVERIFY2 so that a failed xdotool call explains
    // itself.
    QString lastXdoError;
    // Row id of the rectangle inserted in initTestCase, 0 until then.
    int rectId = 0;
    // Held by pointer so that doubleClickEditsADisc can take the answerer away while it works the
    // colour dialog itself, and put a new one back.
    std::unique_ptr<vqtest::ModalAnswerer> answers = std::make_unique<vqtest::ModalAnswerer>();
};

void TestFloatPaletteXvfb::initTestCase()
{
    // The flag is set after loading, so the stored preferences cannot replace it, and before the
    // window opens.
    vq::loadPreferences();
    vq::prefs.setFlag(vq::PrefFlag::tabletOpt, false);
    QVERIFY(openTitleWindow(QStringLiteral("paleta"), QStringLiteral("Paleta")));
    QSqlQuery query(*vq::openTitle->database);
    // An opaque white rectangle over x 420 to 620 and y 380 to 500. Its centre (520, 440) is where
    // discDraggedOntoRectangle drops the disc, and it lies clear of the stroke drawn along y =
    // 200.
    QVERIFY(query.prepare(QStringLiteral("insert into items(pg_id, type, left, top, width, height, layer, brush_color, "
                                         "pen_color, pen_width, created_by) values(?, 'rect', 420, 380, 200, 120, "
                                         "10, '#ffffffff', '#ff000000', 2, ?);")));
    query.addBindValue(vq::openTitle->activePageId());
    query.addBindValue(window->currentUserLogin());
    QVERIFY(query.exec());
    rectId = query.lastInsertId().toInt();
    QVERIFY(vq::openTitle->commitChanges());
    vq::openTitle->showActPage();
    // The row went in by SQL, so the wait makes sure that the page has an item for it before a
    // slot aims the mouse there.
    VQ_WAIT_VERIFY(window->pageScene()->getFileItemById(rectId), QStringLiteral("no rectangle on the page"));
    window->graphicsToolBarObj->selectTool(0);
    // The palette action shows the palette.
    QAction *option = window->formAction("actionShowColPal");
    QVERIFY(option);
    // Triggering flips a checkable action, so it has to start unchecked for the trigger to show
    // the palette.
    QVERIFY(!option->isChecked());
    trigger("actionShowColPal");
    QVERIFY(option->isChecked());
    palette = window->varnelScene()->colorPalette();
    QVERIFY(palette);
    QVERIFY(palette->scene());
    QCOMPARE(palette->zValue(), 929.0);
}

// Goes from scene to viewport to screen. The result holds just for the present scroll, zoom and
// window place, so it must be worked out again after one of these changes.
QPoint TestFloatPaletteXvfb::globalOf(const QPointF &scenePoint) const
{
    QGraphicsView *view = window->view();
    return view->viewport()->mapToGlobal(view->mapFromScene(scenePoint));
}

// Only the palette's corner goes through the view's transform; the offset to the disc is added in
// screen pixels. That is why the same call also fits at 200 % zoom, where the discs are still
// expected 44 pixels apart.
QPoint TestFloatPaletteXvfb::discOnScreen(int column, int row) const
{
    return globalOf(palette->pos()) + discCentre(column, row);
}

bool TestFloatPaletteXvfb::xdo(const QStringList &args)
{
    return vqtest::runXdo(args, &lastXdoError);
}

// With --sync xdotool waits until the pointer has arrived, so the click cannot land at the old
// place. Button 1 is the left one, 3 the right one.
bool TestFloatPaletteXvfb::click(const QPoint &at, int button)
{
    return xdo({QStringLiteral("mousemove"), QStringLiteral("--sync"), QString::number(at.x()), QString::number(at.y()),
                QStringLiteral("click"), QString::number(button)});
}

// The whole gesture goes into one xdotool call, so the button is pressed, moved and released by
// the same process.
bool TestFloatPaletteXvfb::drag(const QPoint &from, const QPoint &to)
{
    QStringList args{QStringLiteral("mousemove"), QStringLiteral("--sync"), QString::number(from.x()),
                     QString::number(from.y()), QStringLiteral("mousedown"), QStringLiteral("1")};
    const int steps = 8;
    for (int i = 1; i <= steps; ++i) {
        // Eight equal steps with 30 ms after each, so that the application sees a moving pointer
        // instead of one jump. From x 100 to 180 the steps are 110, 120 and so on; the last one is
        // exactly the target, where the button is then released.
        const QPoint p = from + (to - from) * i / steps;
        args << QStringLiteral("mousemove") << QStringLiteral("--sync") << QString::number(p.x())
             << QString::number(p.y()) << QStringLiteral("sleep") << QStringLiteral("0.03");
    }
    args << QStringLiteral("mouseup") << QStringLiteral("1");
    return xdo(args);
}

// Compares the screen with the palette's colours and returns the differences as text. An empty
// result means that the twelve discs match, so callers use it both as the condition and as the
// message.
QString TestFloatPaletteXvfb::discsSeen() const
{
    QStringList seen;
    for (int i = 0; i < 12; ++i) {
        // Walks down a column before going to the next: i = 7 is column 3, row 1.
        const int column = i / 2;
        const int row = i % 2;
        // A cell is one number with the column in the upper 16 bits and the row in the lower ones,
        // so column 3, row 1 is 196609.
        const QColor want = FloatColorPaletteWidget::colorAt((column << 16) | row);
        const QColor got = screenPixel(discOnScreen(column, row));
        // rgb() leaves the alpha out, as a screen pixel has none to compare.
        if (got.rgb() != want.rgb())
            seen << QStringLiteral("disc %1,%2: %3 for %4").arg(column).arg(row).arg(colourText(got), colourText(want));
    }
    return seen.join(QStringLiteral("; "));
}

// Waits until a resized window has finished its layout. Screen points worked out earlier could be
// stale by the time the mouse or a pixel read uses them.
bool TestFloatPaletteXvfb::viewSettledAfterResize()
{
    QString last;
    // The scene's origin and the chooser's corner are written as one text, so a move of the view
    // or of the tool bar shows as a change.
    const bool steady = vqtest::waitSteady(
        [this]() {
            const QPoint at = globalOf(QPointF(0, 0));
            const QPoint chooser = window->colPalToolBarObj->colorChooser()->mapToGlobal(QPoint(0, 0));
            return QStringLiteral("%1,%2 %3,%4").arg(at.x()).arg(at.y()).arg(chooser.x()).arg(chooser.y());
        },
        &last);
    if (!steady)
        qWarning("the window did not settle: %s", qPrintable(last));
    return steady;
}

void TestFloatPaletteXvfb::twelveDiscsOnScreen()
{
    VQ_WAIT_VERIFY(discsSeen().isEmpty(), discsSeen());
    // A shot of the whole screen shows the same, and the grey between discs.
    const QImage shot = vqtest::rootScreenShot(sandbox.filePath(QStringLiteral("palette.png")));
    QVERIFY(!shot.isNull());
    // The shot starts at the screen's origin, so global points serve directly as its pixel
    // coordinates.
    const QPoint corner = globalOf(palette->pos());
    QCOMPARE(QColor(shot.pixel(corner + discCentre(2, 0))), QColor(Qt::magenta));
    QCOMPARE(QColor(shot.pixel(corner + discCentre(5, 1))), QColor(Qt::white));
    // Column 0 of the palette is its left edge, 26 pixels left of the first discs' centres.
    QCOMPARE(QColor(shot.pixel(corner + QPoint(0, 50))), QColor(Qt::black));
}

void TestFloatPaletteXvfb::staysWhenThePageScrollsAndZooms()
{
    // A screen position, not a scene one: under zoom and scroll the item's scene position may
    // change while this must not.
    const QPoint before = globalOf(palette->pos());
    // Zoomed in, then scrolled with the wheel over the page.
    trigger("actionZoom200");
    const QPoint page = window->view()->viewport()->mapToGlobal(window->view()->viewport()->rect().center());
    // Button 5 is the wheel turned down, here four notches over the middle of the page.
    QVERIFY2(xdo({QStringLiteral("mousemove"), QStringLiteral("--sync"), QString::number(page.x()),
                  QString::number(page.y()), QStringLiteral("click"), QStringLiteral("--repeat"),
                  QStringLiteral("4"), QStringLiteral("5")}),
             qPrintable(lastXdoError));
    // The place is worked out from the item, the colours are read from the screen; both together
    // show that the palette is also drawn where it claims to be.
    VQ_WAIT_VERIFY(globalOf(palette->pos()) == before && discsSeen().isEmpty(),
                   QStringLiteral("palette at %1,%2 (was %3,%4); %5")
                       .arg(globalOf(palette->pos()).x())
                       .arg(globalOf(palette->pos()).y())
                       .arg(before.x())
                       .arg(before.y())
                       .arg(discsSeen()));
    // Back to 100 %, which checks the way out of the zoom too and leaves the later slots their
    // usual scale.
    trigger("actionZoom100");
    VQ_WAIT_VERIFY(globalOf(palette->pos()) == before && discsSeen().isEmpty(), discsSeen());
}

void TestFloatPaletteXvfb::clickGivesThePenColour()
{
    vq::ColPalToolBar *bar = window->colPalToolBarObj;
    // Starts from black, so magenta can only come from the click.
    bar->setPenColor(Qt::black);
    QVERIFY2(click(discOnScreen(2, 0)), qPrintable(lastXdoError));
    VQ_WAIT_VERIFY(bar->penColor() == QColor(Qt::magenta), colourText(bar->penColor()));
    // The tool bar's pen swatch shows it.
    vq::FgBgColChooserButton *swatch = bar->colorChooser()->fgButton();
    auto *toolBar = window->findChild<QToolBar *>(QStringLiteral("colPalToolBar"));
    QVERIFY(toolBar);
    toolBar->setVisible(true);
    // Room for the whole tool bar, the chooser included.
    window->resize(1500, 1150);
    VQ_WAIT_VERIFY(swatch->isVisible(), QStringLiteral("the pen swatch is not shown (tool bar %1, chooser's parent %2)")
                                            .arg(QStringLiteral("%1 %2x%3 at %4,%5 chooser %6 %7 window %8x%9").arg(toolBar->isVisible()).arg(toolBar->width()).arg(toolBar->height()).arg(toolBar->x()).arg(toolBar->y()).arg(bar->colorChooser()->isVisible()).arg(bar->colorChooser()->x()).arg(window->width()).arg(window->height()))
                                            .arg(bar->colorChooser()->parentWidget()
                                                     ? bar->colorChooser()->parentWidget()->objectName()
                                                     : QStringLiteral("none")));
    // The swatch's middle and the stroke's ends are taken as screen points next, so the layout
    // must be at rest first.
    QVERIFY(viewSettledAfterResize());
    const QPoint middle = swatch->mapToGlobal(swatch->rect().center());
    // On failure the message also gives the icon's middle and the chooser's colour, which tells a
    // wrong colour from one that is set but not painted.
    VQ_WAIT_VERIFY(screenPixel(middle) == QColor(Qt::magenta),
                   QStringLiteral("%1 at %2,%3; the icon's middle %4, the chooser's %5")
                       .arg(colourText(screenPixel(middle)))
                       .arg(middle.x())
                       .arg(middle.y())
                       .arg(colourText(swatch->icon().pixmap(swatch->iconSize()).toImage().pixelColor(
                           swatch->iconSize().width() / 2, swatch->iconSize().height() / 2)))
                       .arg(colourText(swatch->color())));
    // A new free-hand stroke is drawn with it.
    window->graphicsToolBarObj->selectTool(3);
    const QPoint from = globalOf(QPointF(150, 200));
    const QPoint to = globalOf(QPointF(350, 200));
    QVERIFY2(drag(from, to), qPrintable(lastXdoError));
    // Halfway along the straight drag from x 150 to 350, so the stroke must cover it.
    const QPoint onStroke = globalOf(QPointF(250, 200));
    VQ_WAIT_VERIFY(screenPixel(onStroke) == QColor(Qt::magenta), colourText(screenPixel(onStroke)));
    // Tool 0 again, so the next slot's mouse work does not draw.
    window->graphicsToolBarObj->selectTool(0);
}

void TestFloatPaletteXvfb::rightClickGivesTheBrushColour()
{
    vq::ColPalToolBar *bar = window->colPalToolBarObj;
    bar->setBrushColor(Qt::gray);
    // Kept to show that the right button leaves the pen alone.
    const QColor pen = bar->penColor();
    QVERIFY2(click(discOnScreen(2, 1), 3), qPrintable(lastXdoError));
    VQ_WAIT_VERIFY(bar->brushColor() == QColor(Qt::cyan), colourText(bar->brushColor()));
    QCOMPARE(bar->penColor(), pen);
}

void TestFloatPaletteXvfb::discDraggedOntoRectangle()
{
    // The blue disc onto the rectangle: its brush, saved with Ctrl+S.
    QVERIFY2(drag(discOnScreen(3, 0), globalOf(QPointF(520, 440))), qPrintable(lastXdoError));
    // The colour is written as alpha, red, green, blue: #ff0000ff is opaque blue.
    VQ_WAIT_VERIFY(vq::VarnelFile::getItem(rectId).brushColor == QLatin1String("#ff0000ff"),
                   vq::VarnelFile::getItem(rectId).brushColor);
    VQ_WAIT_VERIFY(screenPixel(globalOf(QPointF(520, 440))) == QColor(Qt::blue),
                   colourText(screenPixel(globalOf(QPointF(520, 440)))));
    QVERIFY2(xdo({QStringLiteral("key"), QStringLiteral("ctrl+s")}), qPrintable(lastXdoError));
    const QString sql = QStringLiteral("select brush_color from items where id = %1;").arg(rectId);
    QString saved;
    // The sqlite command line reads the file on its own, so a change held only by the application
    // does not count. The key press returns before the save is done, hence the polling, and the
    // assignment keeps the last answer for the message.
    VQ_WAIT_VERIFY((saved = vqtest::sqliteCli(titlePath, sql).out).trimmed() == QLatin1String("#ff0000ff"), saved);
}

void TestFloatPaletteXvfb::dropperCopiesADisc()
{
    window->graphicsToolBarObj->selectTool(8);
    // Pick the green disc, press the orange one: green becomes orange.
    QVERIFY2(click(discOnScreen(4, 1)), qPrintable(lastXdoError));
    QVERIFY2(click(discOnScreen(1, 0)), qPrintable(lastXdoError));
    // The disc clicked first is the one that changes; the second click supplies the colour.
    VQ_WAIT_VERIFY(screenPixel(discOnScreen(4, 1)) == QColor(255, 128, 0),
                   colourText(screenPixel(discOnScreen(4, 1))));
    // Again: the pick ends and nothing blinks.
    QVERIFY2(click(discOnScreen(4, 1)), qPrintable(lastXdoError));
    QVERIFY2(click(discOnScreen(4, 1)), qPrintable(lastXdoError));
    // -1 stands for no picked cell.
    VQ_WAIT_VERIFY(palette->paletteWidget()->pickedCell() == -1 && !palette->paletteWidget()->isBlinking(),
                   QStringLiteral("picked %1").arg(palette->paletteWidget()->pickedCell()));
    window->graphicsToolBarObj->selectTool(0);
}

void TestFloatPaletteXvfb::doubleClickEditsADisc()
{
    // The real colour dialog, worked through as a user would.
    answers.reset();
    const QColor before = FloatColorPaletteWidget::colorAt((0 << 16) | 1);
    // Declared before the driver, whose handler writes to it by reference, so it outlives the
    // handler.
    QPoint dialogAt;
    vqtest::ModalDriver driver;
    driver.add(QStringLiteral("Změň barvu"), [&dialogAt](QWidget *window, vqtest::ModalDriver &d) {
        auto *dialog = qobject_cast<QColorDialog *>(window);
        if (!dialog)
            return;
        // Read while the dialog is still open; the comparison with the palette's corner follows
        // after it has closed.
        dialogAt = dialog->pos();
        dialog->setCurrentColor(QColor(10, 120, 30));
        auto *box = dialog->findChild<QDialogButtonBox *>();
        if (box && box->button(QDialogButtonBox::Ok))
            d.click(box->button(QDialogButtonBox::Ok));
    });
    const QPoint disc = discOnScreen(0, 1);
    // Two clicks 80 ms apart, close enough to count as a double click.
    QVERIFY2(xdo({QStringLiteral("mousemove"), QStringLiteral("--sync"), QString::number(disc.x()),
                  QString::number(disc.y()), QStringLiteral("click"), QStringLiteral("--repeat"), QStringLiteral("2"),
                  QStringLiteral("--delay"), QStringLiteral("80"), QStringLiteral("1")}),
             qPrintable(lastXdoError));
    VQ_WAIT_VERIFY(driver.finished(), driver.seenText() + driver.problem);
    QCOMPARE(dialogAt, globalOf(palette->pos()));
    VQ_WAIT_VERIFY(screenPixel(disc) == QColor(10, 120, 30), colourText(screenPixel(disc)));
    // Guards against an empty check: had the disc started with the new colour, the pixel test
    // would have proved nothing.
    QVERIFY(before != QColor(10, 120, 30));
    answers = std::make_unique<vqtest::ModalAnswerer>();
}

void TestFloatPaletteXvfb::closeMarkHidesIt()
{
    // Near the top right corner, 19 pixels right of the last column's centres and above the first
    // row of discs.
    QVERIFY2(click(globalOf(palette->pos()) + QPoint(265, 7)), qPrintable(lastXdoError));
    QAction *option = window->formAction("actionShowColPal");
    // The action must be unchecked and the item out of its scene; the palette object itself is
    // still there to be asked.
    VQ_WAIT_VERIFY(!option->isChecked() && !palette->scene(), QStringLiteral("still shown"));
}

QTEST_MAIN(TestFloatPaletteXvfb)
#include "tst_floatpalette_xvfb.moc"
