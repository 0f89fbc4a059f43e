// Stored free-hand drawings in the real main window on an X display: the
// own and another user's drawing are on the screen (read back with
// ImageMagick's import), a hidden one is not, the other user's drawing takes
// no click; a save into a folder that cannot be written is reported and the
// window still asks to save when it is closed.
#include "ModalAnswerer.h"
#include "NewTitle.h"
#include "TitleWindowFixture.h"
#include "WaitUntil.h"
#include "XdoDriver.h"
#include "items/FreeHandPassiveItem.h"
#include "items/FreeHandTile.h"
#include "mainwindow/MainWindow.h"
#include "scene/FreeHandLayer.h"
#include "scene/FreeHandPageDrawing.h"
#include "scene/VarnelScene.h"
#include "scene/VarnelView.h"
#include "titledb/VarnelFile.h"
#include "../titledb/SqliteCli.h"

#include <QPainter>
#include <QtTest>

namespace {

// Puts three freehand rows and their solid-colour pictures straight into the open title, then
// checks what the scene, the screen and the mouse make of them. initTestCase prepares rows, files
// and the shown page, and the test slots share that one window and title in declaration order. The
// screen checks poll until the pictures are painted, so the click test after them can look its
// item up at once. The last slot works on a page of its own and ends with that page saved.
struct StoredDrawing
{
    QString owner;
    QRect place;      // layer pixels
    QColor color;
    bool hidden;
};

// The three places lie 200 pixels apart and are 60 wide, so the centre of one is never covered by
// another. Their colours differ too, so a mixed-up picture fails.
const StoredDrawing ownDrawing{QStringLiteral("ucitel"), QRect(100, 100, 60, 40), QColor(255, 0, 0), false};
const StoredDrawing otherDrawing{QStringLiteral("zak"), QRect(300, 100, 60, 40), QColor(0, 0, 255), false};
const StoredDrawing hiddenDrawing{QStringLiteral("jiny"), QRect(500, 100, 60, 40), QColor(0, 160, 0), true};

// Each channel may be off by 12: for pure red that accepts red from 243 up and green and blue up
// to 12.
bool nearColour(QRgb pixel, const QColor &expected)
{
    return qAbs(qRed(pixel) - expected.red()) <= 12 && qAbs(qGreen(pixel) - expected.green()) <= 12
           && qAbs(qBlue(pixel) - expected.blue()) <= 12;
}

} // namespace

// QObject has to stay the first base, as moc requires. The fixture supplies the window,
// titleFolder and titlePath used below.
class TestFreeHandWindow : public QObject, public vqtest::TitleWindowFixture
{
    Q_OBJECT

private slots:
    void initTestCase();
    void storedDrawingsOnScreen_data();
    void storedDrawingsOnScreen();
    void otherUsersDrawingTakesNoClick();
    void unwritableFolderKeepsTitleUnsaved();

private:
    QImage screenShot();
    QPointF sceneCentre(const StoredDrawing &drawing) const;
    QTemporaryDir shots;
};

void TestFreeHandWindow::initTestCase()
{
    // A skip here skips every test slot of the class, so none of them runs without the window and
    // rows made below.
    if (qEnvironmentVariableIsSet("QT_QPA_PLATFORM") || QGuiApplication::platformName() != QLatin1String("xcb"))
        QSKIP("needs a real X display (run through CTest, which starts Xvfb)");
    QVERIFY(openTitleWindow(QStringLiteral("kresby"), QStringLiteral("Kresby")));
    const int page = vq::openTitle->activePageId();
    for (const StoredDrawing &drawing : {ownDrawing, otherDrawing, hiddenDrawing}) {
        // The row stores this path relative to the title folder; the file itself is written under
        // titleFolder.
        const QString src = QStringLiteral("images/user_images/fh%1-%2.png").arg(page).arg(drawing.owner);
        QImage picture(drawing.place.size(), QImage::Format_ARGB32);
        picture.fill(drawing.color);
        QVERIFY(QDir().mkpath(titleFolder + QStringLiteral("/images/user_images")));
        QVERIFY(picture.save(titleFolder + QLatin1Char('/') + src, "PNG"));
        QVERIFY(vqtest::execSql(QStringLiteral("insert into items(pg_id, type, left, top, width, height, src, "
                                               "layer, prev_img, hidden, created_by) "
                                               "values(?, 'freehand', ?, ?, ?, ?, ?, 907, 'N', ?, ?);"),
                                {page, drawing.place.x(), drawing.place.y(), drawing.place.width(),
                                 drawing.place.height(), src, drawing.hidden ? 1 : 0, drawing.owner})
                > 0);
    }
    // The rows were inserted by SQL behind the open page, so it is shown again to read them.
    vq::openTitle->showActPage();
    // The scene, the layer or the drawing may not exist yet; each of these counts as not loaded
    // and is polled again.
    const auto loaded = [this]() {
        vq::VarnelScene *scene = window->varnelScene();
        vq::FreeHandLayer *own = scene ? scene->findLayer(ownDrawing.owner) : nullptr;
        return own && own->drawing(vq::openTitle->activePageId());
    };
    QVERIFY2(vqtest::waitUntil(loaded), "the own drawing never reached the user's layer");
}

QImage TestFreeHandWindow::screenShot()
{
    return vqtest::rootScreenShot(shots.filePath(QStringLiteral("screen.png")));
}

QPointF TestFreeHandWindow::sceneCentre(const StoredDrawing &drawing) const
{
    // Rows place drawings in layer pixels; the layer has the scene's scale.
    // The other user's drawing is a picture item placed by the row itself.
    const double scale = drawing.owner == ownDrawing.owner ? window->varnelScene()->freeHandScale() : 1.0;
    // QRectF keeps the true centre: (100, 100, 60, 40) gives (130, 120), where QRect would round
    // to (129, 119). At a scale of 2 the own drawing's point would be (65, 60).
    return QRectF(drawing.place).center() / scale;
}

void TestFreeHandWindow::storedDrawingsOnScreen_data()
{
    QTest::addColumn<int>("which");
    QTest::addColumn<QColor>("expected");
    // The numbers index the list in storedDrawingsOnScreen, so both must keep the same order.
    QTest::newRow("own drawing") << 0 << ownDrawing.color;
    QTest::newRow("another user's drawing") << 1 << otherDrawing.color;
    QTest::newRow("hidden drawing: paper") << 2 << QColor(255, 255, 255);
}

void TestFreeHandWindow::storedDrawingsOnScreen()
{
    QFETCH(int, which);
    QFETCH(QColor, expected);
    const StoredDrawing drawing = QList<StoredDrawing>{ownDrawing, otherDrawing, hiddenDrawing}.at(which);
    vq::VarnelView *view = window->view();
    // Kept outside the lambda so that a timeout can report the last colour read.
    QRgb seen = 0;
    // Pictures may be scaled after the first paint: one deadline.
    const auto shows = [&]() {
        const QImage shot = screenShot();
        const QPoint at = view->viewport()->mapToGlobal(view->mapFromScene(sceneCentre(drawing)));
        // A point outside the screenshot yields (1, 2, 3), which is near none of the expected
        // colours, so it fails instead of reading an invalid pixel.
        seen = shot.valid(at) ? shot.pixel(at) : qRgb(1, 2, 3);
        return nearColour(seen, expected);
    };
    QVERIFY2(vqtest::waitUntil(shows),
             qPrintable(QStringLiteral("last seen (%1, %2, %3)").arg(qRed(seen)).arg(qGreen(seen)).arg(qBlue(seen))));
}

void TestFreeHandWindow::otherUsersDrawingTakesNoClick()
{
    vq::VarnelScene *scene = window->varnelScene();
    const QPointF at = sceneCentre(otherDrawing);
    vq::FreeHandPassiveItem *passive = nullptr;
    // items() lists the topmost first, and the first match is kept.
    for (QGraphicsItem *item : scene->items(at))
        passive = passive ? passive : dynamic_cast<vq::FreeHandPassiveItem *>(item);
    QVERIFY2(passive, "no passive picture under the other user's drawing");
    // No layer was made for the other user, none for the hidden drawing.
    QVERIFY(!scene->findLayer(otherDrawing.owner));
    QVERIFY(!scene->findLayer(hiddenDrawing.owner));
    QCOMPARE(passive->acceptedMouseButtons(), Qt::NoButton);
    vq::VarnelView *view = window->view();
    // The event goes directly to the viewport, in viewport coordinates; the X pointer does not
    // move.
    QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, view->mapFromScene(at));
    QCoreApplication::processEvents();
    QVERIFY(!passive->isSelected());
    QVERIFY(scene->mouseGrabberItem() != passive);
}

void TestFreeHandWindow::unwritableFolderKeepsTitleUnsaved()
{
    // The number reappears in the expected file name fh12.png and in the queries below.
    const int page = 12;
    QVERIFY(vqtest::addPage(page, 2, 0, false, QString()));
    vq::openTitle->reloadPageCache();
    vq::VarnelScene *scene = window->varnelScene();
    vq::FreeHandLayer *layer = scene->layerFor(QStringLiteral("ucitel"));
    vq::FreeHandTile *tile = layer->tileAt(page, 0, 0, scene->freeHandUndoCount + 1);
    // The temporary painter ends with this statement, so the image is free again before the layer
    // looks at it. Painting on the image tells the layer nothing, hence the explicit update that
    // follows.
    QPainter(&tile->image).fillRect(10, 10, 20, 20, Qt::black);
    layer->updateModifiedFor(layer->drawing(page));

    const QString folder = titleFolder + QStringLiteral("/images/user_images");
    vqtest::ModalAnswerer answers;
    {
        // The lock lasts only for this block; the later save needs the folder writable again.
        vqtest::UnwritableFile locked(folder);
        QVERIFY(locked.isMade());
        trigger("actionSave");
    }
    bool reported = false;
    // All boxes shown are searched, since the report need not be the last one.
    for (const auto &shown : answers.shown())
        reported = reported || (shown.title == QLatin1String("Chyba")
                                && shown.text.contains(QDir::toNativeSeparators(folder + QStringLiteral("/fh12.png"))));
    QVERIFY2(reported, qPrintable(answers.last().title + QLatin1Char(' ') + answers.last().text));
    // The failed save must leave no row pointing to a picture that was never written.
    QVERIFY(vqtest::sqliteLines(titlePath, QStringLiteral("select id from items where pg_id = 12;")).isEmpty());

    // Closing asks to save; Cancel keeps the window.
    answers.clear();
    // Clearing first makes last() below refer to the closing question, not to the earlier report.
    answers.push(QMessageBox::Cancel);
    QVERIFY(!window->close());
    QCOMPARE(answers.last().title, QStringLiteral("Uložení změn"));
    QVERIFY(window->isVisible());

    // Once the folder can be written, the save writes the drawing.
    trigger("actionSave");
    // Comparing the whole list also proves there is exactly one row, so the failed attempt left no
    // duplicate. The sqlite3 tool puts | between columns.
    QCOMPARE(vqtest::sqliteLines(titlePath, QStringLiteral("select src, created_by from items where pg_id = 12;")),
             QStringList{"images/user_images/fh12.png|ucitel"});
}

QTEST_MAIN(TestFreeHandWindow)
#include "tst_freehandwindow_xvfb.moc"
