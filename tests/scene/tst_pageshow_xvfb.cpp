// A title with rectangles and pictures shown in the real main window on a
// real X display, driven the way a user drives it: pointer and keys come
// from xdotool as X events, the screen is read back with ImageMagick's
// import, the saved rows with the sqlite3 tool.
#include "ModalAnswerer.h"
#include "RunWithTimeout.h"
#include "TempTitleDir.h"
#include "WaitUntil.h"
#include "XdoDriver.h"
#include "app/PrefStore.h"
#include "app/Prompts.h"
#include "app/UserCredentials.h"
#include "items/GraphicsItemExtension.h"
#include "mainwindow/MainWindow.h"
#include "props/toolbars/GraphicsToolBar.h"
#include "scene/TransformHandles.h"
#include "scene/VarnelScene.h"
#include "scene/VarnelView.h"
#include "titledb/FileDocument.h"
#include "titledb/FileItem.h"
#include "titledb/TitleContext.h"
#include "titledb/VarnelFile.h"
#include "../titledb/SqliteCli.h"

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QGraphicsPixmapItem>
#include <QImage>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolBar>
#include <QtTest>

#include <memory>

namespace {

// The page: 800 by 600; what lies where (scene units).
const QRect pageShowRed(100, 100, 200, 150);
const QRect pageShowBlue(420, 120, 150, 100);
const QRect pageShowGreenPicture(120, 330, 120, 80);
const QRect pageShowMagentaPicture(460, 320, 100, 100);
const QRect pageShowYellow(200, 200, 300, 200);   // page 2
const QRect pageShowCyan(250, 150, 200, 200);     // page 3

bool pageShowNear(QRgb pixel, const QColor &expected, int tolerance = 12)
{
    return qAbs(qRed(pixel) - expected.red()) <= tolerance && qAbs(qGreen(pixel) - expected.green()) <= tolerance
           && qAbs(qBlue(pixel) - expected.blue()) <= tolerance;
}

QString pageShowColourText(QRgb pixel)
{
    return QStringLiteral("(%1, %2, %3)").arg(qRed(pixel)).arg(qGreen(pixel)).arg(qBlue(pixel));
}

} // namespace

// The title on the screen and the means of driving it; shared by the desktop
// run and the touch run, which needs a main window built in touch mode and
// so a process of its own.
class PageShowBase : public QObject
{
    Q_OBJECT

protected:
    // Builds the title, opens it and shows its first page in the main window
    // at 100 % (touch: the window is built in touch mode).
    void setUpWindow(bool touch);
    void tearDownWindow();
    // Runs xdotool with the arguments while the window keeps handling its
    // events; false (with the reason in lastXdoError) when it failed.
    bool xdo(const QStringList &args);
    // The whole screen as X has it, read with ImageMagick's import.
    QImage screenShot();
    // Screenshots until the point shows the colour (pictures may be scaled
    // after the first paint) or 5 s have passed; the last pixel seen.
    QRgb settledPixel(const QPointF &scenePos, const QColor &expected);
    QPoint globalOf(const QPointF &scenePos) const;
    QRgb screenPixel(const QImage &shot, const QPointF &scenePos) const;
    // Presses at from, moves to to in steps with the button held, releases.
    bool drag(const QPointF &from, const QPointF &to, double pause = 0.03);
    QStringList rowOf(int id, const QString &columns) const;
    QGraphicsItem *sceneItem(int id) const;
    // The resize handles on the scene: pixmap items at the handles' layer.
    QList<QGraphicsPixmapItem *> handles() const;
    void showPage(int pageId);
    // Fails when the program showed a message box or dialog.
    void noMessageBoxWasShown();

    std::unique_ptr<vqtest::TempTitleDir> dir;
    std::unique_ptr<vqtest::ModalAnswerer> answerer;
    vq::MainWindow *window = nullptr;
    vq::VarnelFile *title = nullptr;
    vq::VarnelFile *placeholderTitle = nullptr;
    QTemporaryDir shots;
    QString lastXdoError;
    int redId = 0;
    int blueId = 0;
    int greenPictureId = 0;
    int magentaPictureId = 0;
};

class TestPageShow : public PageShowBase
{
    Q_OBJECT

private slots:
    void initTestCase() { setUpWindow(false); }
    void cleanupTestCase() { tearDownWindow(); }
    void pageIsOnScreen_data();
    void pageIsOnScreen();
    void clickSelectsAndShowsHandles();
    void dragMovesAndSaveWritesPlace();
    void handleResizeWritesSize();
    void pageDownTurnsPage();
    void touchSwipeSlidesOldPageOut();
    void noMessageBoxWasShown() { PageShowBase::noMessageBoxWasShown(); }
};

// Run by the desktop run in a process of its own.
class TestPageShowTouch : public PageShowBase
{
    Q_OBJECT

private slots:
    void initTestCase() { setUpWindow(true); }
    void cleanupTestCase() { tearDownWindow(); }
    void swipeSlidesOldPageOut();
    void noMessageBoxWasShown() { PageShowBase::noMessageBoxWasShown(); }
};

void PageShowBase::setUpWindow(bool touch)
{
    if (qEnvironmentVariableIsSet("QT_QPA_PLATFORM") || QGuiApplication::platformName() != QLatin1String("xcb"))
        QSKIP("needs a real X display (run through CTest, which starts Xvfb)");
    QVERIFY(shots.isValid());
    vq::loadPreferences();
    // The page view reads the touch preference when it is built.
    vq::prefs.setFlag(vq::PrefFlag::tabletOpt, touch);
    answerer.reset(new vqtest::ModalAnswerer);
    dir.reset(new vqtest::TempTitleDir(QStringLiteral("obrazky")));
    QVERIFY(dir->isValid());
    window = vq::MainWindow::instance();
    QVERIFY(window);
    vq::titlecontext::setDocFolder(dir->path(), 0);
    vq::setCurrentUser(vq::UserCredentials());
    window->setCurrentUserLogin(QString());
    window->graphicsToolBarObj->selectTool(0);

    // The title: three pages of 800 by 600.
    vq::FileDocument doc;
    doc.name = QStringLiteral("Obrázky a obdélníky");
    doc.width = 800;
    doc.height = 600;
    {
        vq::VarnelFile made(dir->titlePath(), doc);
        QVERIFY(made.commitChanges());
    }
    const vqtest::CliResult pages = vqtest::sqliteCli(
        dir->titlePath(),
        QStringLiteral("update pages set id = 1, ord = 1; "
                       "insert into pages(id, doc_id, ord, name, sync_id) values(2, 1, 2, 'Strana 2', 'pg2'); "
                       "insert into pages(id, doc_id, ord, name, sync_id) values(3, 1, 3, 'Strana 3', 'pg3');"));
    QVERIFY2(pages.ok, qPrintable(pages.err));
    dir->writePicture(QStringLiteral("images/zelena.png"), pageShowGreenPicture.width(),
                      pageShowGreenPicture.height(), 0x00c000u);
    dir->writePicture(QStringLiteral("images/fialova.png"), pageShowMagentaPicture.width(),
                      pageShowMagentaPicture.height(), 0xff00ffu);

    placeholderTitle = vq::openTitle;
    title = new vq::VarnelFile(dir->titlePath());
    QVERIFY(title->isOpen());
    vq::openTitle = title;
    vq::titlecontext::setTitleWritable(true);
    QCOMPARE(title->setActivePage(1), 1);

    auto rect = [this](int pageId, const QRect &box, const QString &colour) {
        vq::FileItem record;
        record.FileItem::type = QStringLiteral("rect");
        record.left = box.x();
        record.top = box.y();
        record.width = box.width();
        record.height = box.height();
        record.layer = 3;
        record.visible = true;
        record.brushColor = colour;
        record.penColor = colour;
        record.penWidth = 1;
        return title->insertRectRow(record, pageId);
    };
    auto picture = [this](const QRect &box, const QString &src) {
        vq::FileItem record;
        record.FileItem::type = QStringLiteral("image");
        record.left = box.x();
        record.top = box.y();
        record.width = box.width();
        record.height = box.height();
        record.layer = 4;
        record.visible = true;
        record.src = src;
        return title->insertImageRow(record, 1);
    };
    redId = rect(1, pageShowRed, QStringLiteral("#ffff0000"));
    blueId = rect(1, pageShowBlue, QStringLiteral("#ff0000ff"));
    greenPictureId = picture(pageShowGreenPicture, QStringLiteral("images/zelena.png"));
    magentaPictureId = picture(pageShowMagentaPicture, QStringLiteral("images/fialova.png"));
    QVERIFY(rect(2, pageShowYellow, QStringLiteral("#ffffff00")) > 0);
    QVERIFY(rect(3, pageShowCyan, QStringLiteral("#ff00ffff")) > 0);
    QVERIFY(redId > 0 && blueId > 0 && greenPictureId > 0 && magentaPictureId > 0);
    QVERIFY(title->commitChanges());

    // The window on the screen, the first page in it at 100 %.
    window->setGeometry(0, 0, 1400, 1100);
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window, vqtest::waitMs));
    window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window, vqtest::waitMs));
    showPage(1);
    QVERIFY(sceneItem(redId) && sceneItem(blueId) && sceneItem(greenPictureId) && sceneItem(magentaPictureId));
    window->on_actionZoom100_triggered();
    QCoreApplication::processEvents();
    vq::VarnelView *view = window->view();
    const QRect pageOnView = view->mapFromScene(QRectF(0, 0, 800, 600)).boundingRect();
    QVERIFY2(view->viewport()->rect().contains(pageOnView),
             qPrintable(QStringLiteral("page at %1,%2 %3x%4 does not fit the view %5x%6")
                            .arg(pageOnView.x()).arg(pageOnView.y()).arg(pageOnView.width())
                            .arg(pageOnView.height()).arg(view->viewport()->width())
                            .arg(view->viewport()->height())));
    QCOMPARE(view->transform().m11(), 1.0);

    // xdotool reaches the X server that shows the window.
    QVERIFY2(xdo({QStringLiteral("mousemove"), QStringLiteral("--sync"), QStringLiteral("5"), QStringLiteral("5")}),
             qPrintable(lastXdoError));
}

void PageShowBase::tearDownWindow()
{
    if (window)
        window->hide();
    if (title) {
        if (vq::MainWindow::exists() && window->varnelScene())
            window->varnelScene()->clear();
        vq::openTitle = placeholderTitle;
        delete title;
        title = nullptr;
    }
    vq::prefs.setFlag(vq::PrefFlag::tabletOpt, false);
    answerer.reset();
}

bool PageShowBase::xdo(const QStringList &args)
{
    return vqtest::runXdo(args, &lastXdoError);
}

QImage PageShowBase::screenShot()
{
    return vqtest::rootScreenShot(shots.filePath(QStringLiteral("screen.png")));
}

QRgb PageShowBase::settledPixel(const QPointF &scenePos, const QColor &expected)
{
    QRgb pixel = qRgb(1, 2, 3);
    vqtest::waitUntil([&]() {
        const QImage shot = screenShot();
        if (!shot.isNull())
            pixel = screenPixel(shot, scenePos);
        return pageShowNear(pixel, expected);
    });
    return pixel;
}

QPoint PageShowBase::globalOf(const QPointF &scenePos) const
{
    vq::VarnelView *view = window->view();
    return view->viewport()->mapToGlobal(view->mapFromScene(scenePos));
}

QRgb PageShowBase::screenPixel(const QImage &shot, const QPointF &scenePos) const
{
    const QPoint at = globalOf(scenePos);
    return shot.valid(at) ? shot.pixel(at) : qRgb(1, 2, 3);
}

bool PageShowBase::drag(const QPointF &from, const QPointF &to, double pause)
{
    const QPoint a = globalOf(from);
    const QPoint b = globalOf(to);
    QStringList args{QStringLiteral("mousemove"), QStringLiteral("--sync"), QString::number(a.x() - 3),
                     QString::number(a.y() - 3), QStringLiteral("mousemove"), QStringLiteral("--sync"),
                     QString::number(a.x()), QString::number(a.y()), QStringLiteral("mousedown"),
                     QStringLiteral("1")};
    // Steps of a few pixels, as a hand moves; the button stays down.
    const int steps = 8;
    for (int i = 1; i <= steps; ++i) {
        const QPoint p = a + (b - a) * i / steps;
        args << QStringLiteral("mousemove") << QStringLiteral("--sync") << QString::number(p.x())
             << QString::number(p.y()) << QStringLiteral("sleep") << QString::number(pause);
    }
    args << QStringLiteral("mouseup") << QStringLiteral("1");
    return xdo(args);
}

QStringList PageShowBase::rowOf(int id, const QString &columns) const
{
    return vqtest::sqliteLines(dir->titlePath(),
                               QStringLiteral("select %1 from items where id = %2;").arg(columns).arg(id));
}

QGraphicsItem *PageShowBase::sceneItem(int id) const
{
    vq::VarnelScene *scene = window->varnelScene();
    return scene ? scene->getItemById(id) : nullptr;
}

QList<QGraphicsPixmapItem *> PageShowBase::handles() const
{
    QList<QGraphicsPixmapItem *> found;
    const QList<QGraphicsItem *> all = window->varnelScene()->items();
    for (QGraphicsItem *item : all) {
        auto *pixmap = dynamic_cast<QGraphicsPixmapItem *>(item);
        if (pixmap && pixmap->isVisible() && qFuzzyCompare(pixmap->zValue(), 909.0))
            found.append(pixmap);
    }
    return found;
}

void PageShowBase::showPage(int pageId)
{
    QCOMPARE(title->setActivePage(pageId), pageId);
    title->showActPage();
    QCoreApplication::processEvents();
}

void TestPageShow::pageIsOnScreen_data()
{
    QTest::addColumn<QPointF>("at");
    QTest::addColumn<QColor>("expected");
    QTest::newRow("inside the red rectangle") << QPointF(pageShowRed.center()) << QColor(255, 0, 0);
    QTest::newRow("red rectangle near its corner") << QPointF(pageShowRed.topLeft() + QPoint(6, 6))
                                                   << QColor(255, 0, 0);
    QTest::newRow("inside the blue rectangle") << QPointF(pageShowBlue.center()) << QColor(0, 0, 255);
    QTest::newRow("inside the green picture") << QPointF(pageShowGreenPicture.center()) << QColor(0, 192, 0);
    QTest::newRow("inside the magenta picture") << QPointF(pageShowMagentaPicture.topLeft() + QPoint(10, 90))
                                                << QColor(255, 0, 255);
    QTest::newRow("white paper") << QPointF(700, 520) << QColor(255, 255, 255);
    QTest::newRow("paper between the rectangles") << QPointF(360, 180) << QColor(255, 255, 255);
}

void TestPageShow::pageIsOnScreen()
{
    QFETCH(QPointF, at);
    QFETCH(QColor, expected);
    const QRgb pixel = settledPixel(at, expected);
    QVERIFY2(pageShowNear(pixel, expected),
             qPrintable(QStringLiteral("screen at %1,%2 is %3, not %4")
                            .arg(globalOf(at).x()).arg(globalOf(at).y())
                            .arg(pageShowColourText(pixel), pageShowColourText(expected.rgb()))));
}

void TestPageShow::clickSelectsAndShowsHandles()
{
    QGraphicsItem *red = sceneItem(redId);
    QVERIFY(red);
    QVERIFY(!red->isSelected());
    const QPoint at = globalOf(pageShowRed.center() + QPoint(-40, -30));
    QVERIFY2(xdo({QStringLiteral("mousemove"), QStringLiteral("--sync"), QString::number(at.x()),
                  QString::number(at.y()), QStringLiteral("mousedown"), QStringLiteral("1"),
                  QStringLiteral("mouseup"), QStringLiteral("1")}),
             qPrintable(lastXdoError));
    VQ_WAIT_VERIFY(red->isSelected(), QStringLiteral("%1 items selected").arg(window->varnelScene()->selectedItems().size()));
    QCOMPARE(window->varnelScene()->selectedItems().size(), 1);
    auto *extension = dynamic_cast<vq::GraphicsItemExtension *>(red);
    QVERIFY(extension);
    QVERIFY(extension->racks());
    QVERIFY(extension->racks()->hasResizeFrame());

    // Eight handles of 7 by 7 screen pixels around the box (zoom 1): on the
    // screen each shows its dark outline and its white middle.
    VQ_WAIT_COMPARE(handles().size(), 8);
    for (QGraphicsPixmapItem *handle : handles()) {
        const QRectF box = handle->sceneBoundingRect();
        QVERIFY2(qAbs(box.width() - 7) < 0.01 && qAbs(box.height() - 7) < 0.01,
                 qPrintable(QStringLiteral("handle %1 by %2").arg(box.width()).arg(box.height())));
        QVERIFY(!box.intersects(QRectF(pageShowRed).adjusted(0.5, 0.5, -0.5, -0.5)));
    }
    // The handles are on the screen once the window has painted them.
    QString wrong;
    const auto handlesDrawn = [&]() -> QString {
        const QImage shot = screenShot();
        if (shot.isNull())
            return QStringLiteral("no screenshot");
        for (QGraphicsPixmapItem *handle : handles()) {
            const QRectF box = handle->sceneBoundingRect();
            const QRgb middle = screenPixel(shot, box.center());
            const QRgb edge = screenPixel(shot, box.topLeft() + QPointF(0.5, 0.5));
            if (!pageShowNear(middle, Qt::white, 40))
                return QStringLiteral("middle ") + pageShowColourText(middle);
            if (qGray(edge) >= 100)
                return QStringLiteral("edge ") + pageShowColourText(edge);
        }
        return QString();
    };
    VQ_WAIT_VERIFY((wrong = handlesDrawn()).isEmpty(), wrong);
}

void TestPageShow::dragMovesAndSaveWritesPlace()
{
    QGraphicsItem *red = sceneItem(redId);
    QVERIFY(red);
    const QPointF before = red->scenePos();
    QCOMPARE(rowOf(redId, QStringLiteral("left || ',' || top")), QStringList{QStringLiteral("100,100")});
    const QPointF grip = pageShowRed.center() + QPoint(-40, -30);
    QVERIFY2(drag(grip, grip + QPointF(60, 40)), qPrintable(lastXdoError));
    VQ_WAIT_COMPARE(red->scenePos(), before + QPointF(60, 40));
    QVERIFY(red->isSelected());

    // The move is the title's until it is saved; the save writes the row.
    QCOMPARE(title->isModified(), 1);
    QCOMPARE(rowOf(redId, QStringLiteral("left || ',' || top")), QStringList{QStringLiteral("100,100")});
    QVERIFY(title->commitChanges());
    QCOMPARE(rowOf(redId, QStringLiteral("left || ',' || top || ',' || width || ',' || height")),
             QStringList{QStringLiteral("160,140,200,150")});
    // The other rows stay where they were.
    QCOMPARE(rowOf(blueId, QStringLiteral("left || ',' || top")), QStringList{QStringLiteral("420,120")});

    // The rectangle is drawn at its new place, the paper where it was.
    const QRgb moved = settledPixel(QPointF(345, 275), QColor(255, 0, 0));
    const QRgb left = settledPixel(QPointF(130, 130), Qt::white);
    QVERIFY2(pageShowNear(moved, QColor(255, 0, 0)), qPrintable(pageShowColourText(moved)));
    QVERIFY2(pageShowNear(left, Qt::white), qPrintable(pageShowColourText(left)));
}

void TestPageShow::handleResizeWritesSize()
{
    QGraphicsItem *red = sceneItem(redId);
    QVERIFY(red);
    QVERIFY(red->isSelected());
    VQ_WAIT_COMPARE(handles().size(), 8);
    // The bottom-right handle: the one farthest down and right.
    QGraphicsPixmapItem *corner = nullptr;
    for (QGraphicsPixmapItem *handle : handles()) {
        const QPointF c = handle->sceneBoundingRect().center();
        if (!corner || c.x() + c.y() > corner->sceneBoundingRect().center().x() + corner->sceneBoundingRect().center().y())
            corner = handle;
    }
    QVERIFY(corner);
    const QPointF grip = corner->sceneBoundingRect().center();
    // The box is now (160, 140) 200 by 150; its handle hangs from the corner.
    QVERIFY2(QRectF(358, 288, 9, 9).contains(grip),
             qPrintable(QStringLiteral("corner handle at %1,%2").arg(grip.x()).arg(grip.y())));
    QVERIFY2(drag(grip, grip + QPointF(40, 30)), qPrintable(lastXdoError));
    VQ_WAIT_VERIFY(qAbs(red->sceneBoundingRect().width() - 240) < 2.5,
                   QStringLiteral("width %1").arg(red->sceneBoundingRect().width()));
    QVERIFY(qAbs(red->sceneBoundingRect().height() - 180) < 2.5);

    QCOMPARE(title->isModified(), 1);
    QVERIFY(title->commitChanges());
    QCOMPARE(rowOf(redId, QStringLiteral("left || ',' || top || ',' || width || ',' || height")),
             QStringList{QStringLiteral("160,140,240,180")});
    // The frame follows the new size: the corner handle sits at the new corner.
    VQ_WAIT_COMPARE(handles().size(), 8);
    bool atNewCorner = false;
    for (QGraphicsPixmapItem *handle : handles())
        atNewCorner = atNewCorner || QRectF(398, 318, 9, 9).contains(handle->sceneBoundingRect().center());
    QVERIFY(atNewCorner);
}

void TestPageShow::pageDownTurnsPage()
{
    QCOMPARE(title->activePageId(), 1);
    window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window, vqtest::waitMs));
    const QPoint inView = globalOf(QPointF(780, 580));
    QVERIFY2(xdo({QStringLiteral("mousemove"), QStringLiteral("--sync"), QString::number(inView.x()),
                  QString::number(inView.y()), QStringLiteral("key"), QStringLiteral("Next")}),
             qPrintable(lastXdoError));
    VQ_WAIT_COMPARE(title->activePageId(), 2);
    VQ_WAIT_VERIFY(!sceneItem(redId), QStringLiteral("the red rectangle is still in the scene"));
    QCOMPARE(window->varnelScene()->pageId(), 2);

    // The yellow rectangle of page 2 is on the screen, the red one gone.
    const QRgb yellow = settledPixel(pageShowYellow.center(), QColor(255, 255, 0));
    QVERIFY2(pageShowNear(yellow, QColor(255, 255, 0)), qPrintable(pageShowColourText(yellow)));
    const QRgb paper = settledPixel(QPointF(pageShowRed.topLeft() + QPoint(10, 10)), Qt::white);
    QVERIFY2(pageShowNear(paper, Qt::white), qPrintable(pageShowColourText(paper)));
}

void TestPageShow::touchSwipeSlidesOldPageOut()
{
    // The same title in a main window built in touch mode, in a process of
    // its own on the same display.
    QString output;
    QVERIFY2(vqtest::runTestProgramAgain(QStringLiteral("FOLVEX_PAGESHOW_TOUCH"), &output), qPrintable(output));
    QVERIFY2(output.contains(QLatin1String("PASS   : TestPageShowTouch::swipeSlidesOldPageOut()")), qPrintable(output));
}

void PageShowBase::noMessageBoxWasShown()
{
    QStringList texts;
    for (const vqtest::ModalAnswerer::Shown &shown : answerer->shown())
        texts << shown.kind + QStringLiteral(": ") + shown.title + QStringLiteral(" / ") + shown.text;
    QVERIFY2(texts.isEmpty(), qPrintable(texts.join(QLatin1Char('\n'))));
}

void TestPageShowTouch::swipeSlidesOldPageOut()
{
    vq::VarnelScene *scene = window->varnelScene();
    QVERIFY(vq::prompts::isTouchInterface());
    showPage(2);
    QCOMPARE(scene->pageId(), 2);
    QRgb yellow = settledPixel(pageShowYellow.center(), QColor(255, 255, 0));
    QVERIFY2(pageShowNear(yellow, QColor(255, 255, 0)), qPrintable(pageShowColourText(yellow)));
    QSignalSpy finished(scene, &vq::VarnelScene::turnNextPageFinished);

    // The picture of the old page is watched every few milliseconds while
    // the finger swipes to the left over the paper and afterwards.
    QList<qreal> xs;
    QGraphicsPixmapItem *picture = nullptr;
    QTimer watch;
    watch.setInterval(2);
    connect(&watch, &QTimer::timeout, this, [&]() {
        for (QGraphicsItem *item : scene->items()) {
            auto *pixmap = dynamic_cast<QGraphicsPixmapItem *>(item);
            if (pixmap && pixmap->isVisible() && qFuzzyCompare(pixmap->zValue(), 999.0)) {
                picture = pixmap;
                if (xs.isEmpty() || !qFuzzyCompare(xs.last() + 1000, pixmap->x() + 1000))
                    xs.append(pixmap->x());
            }
        }
    });
    watch.start();
    QVERIFY2(drag(QPointF(760, 100), QPointF(360, 100), 0.01), qPrintable(lastXdoError));
    VQ_WAIT_COMPARE(finished.size(), 1);
    watch.stop();
    QVERIFY2(picture, "no picture of the old page appeared");
    // It showed the page being left: yellow where its rectangle was.
    const QRgb shown = picture->pixmap().toImage().pixel(pageShowYellow.center());
    QVERIFY2(pageShowNear(shown, QColor(255, 255, 0)), qPrintable(pageShowColourText(shown)));
    QCOMPARE(picture->pixmap().size(), QSize(800, 600));
    // It slid to the left frame by frame and ended half a page away, out of
    // the scene and hidden.
    QStringList seen;
    for (qreal x : xs)
        seen << QString::number(x);
    // On a busy machine the watch may see few frames: the start and at least
    // two positions on the way are enough to tell a slide from a jump.
    QVERIFY2(xs.size() >= 3, qPrintable(seen.join(QLatin1Char(' '))));
    for (int i = 1; i < xs.size(); ++i)
        QVERIFY2(xs.at(i) < xs.at(i - 1), qPrintable(seen.join(QLatin1Char(' '))));
    QVERIFY2(xs.first() > -100, qPrintable(seen.join(QLatin1Char(' '))));
    QCOMPARE(picture->pos(), QPointF(-400, 0));
    QVERIFY(!picture->isVisible() || picture->scene() != scene);

    // The main window turns to the next page when the slide ends.
    VQ_WAIT_COMPARE(title->activePageId(), 3);
    VQ_WAIT_COMPARE(scene->pageId(), 3);
    const QRgb cyan = settledPixel(pageShowCyan.center(), QColor(0, 255, 255));
    QVERIFY2(pageShowNear(cyan, QColor(0, 255, 255)), qPrintable(pageShowColourText(cyan)));
    QVERIFY(!sceneItem(redId));
}

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QTEST_DISABLE_KEYPAD_NAVIGATION
    if (qEnvironmentVariableIsSet("FOLVEX_PAGESHOW_TOUCH")) {
        TestPageShowTouch touch;
        return QTest::qExec(&touch, argc, argv);
    }
    TestPageShow desktop;
    return QTest::qExec(&desktop, argc, argv);
}

#include "tst_pageshow_xvfb.moc"
