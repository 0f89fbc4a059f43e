// A page of rectangles and pictures, stored in a real title file, loaded by
// the page loader onto a page scene and rendered off screen: the colours at
// chosen points show that fills, outlines, scaled pictures, transparency and
// the window of an exposing rectangle come out right.

#include "../titledb/SqliteCli.h"
#include "TempTitleDir.h"
#include "WaitUntil.h"

#include "app/PrefStore.h"
#include "app/UserCredentials.h"
#include "items/GraphicsFileProxyImageItem.h"
#include "items/ImageItem.h"
#include "items/RectItem.h"
#include "mainwindow/MainWindow.h"
#include "scene/VarnelScene.h"
#include "titledb/FileDocument.h"
#include "titledb/TitleContext.h"
#include "titledb/VarnelFile.h"
#include "util/ScaleCase.h"

#include <QAction>
#include <QGraphicsView>
#include <QImage>
#include <QPainter>
#include <QtTest>

#include <memory>

using vqtest::sqliteCli;

namespace {

// A picture with a transparent left half and an opaque right half.
QImage halfTransparent(int w, int h, QRgb right)
{
    QImage image(w, h, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    for (int y = 0; y < h; ++y)
        for (int x = w / 2; x < w; ++x)
            image.setPixel(x, y, right);
    return image;
}

// A picture of four coloured quarters.
QImage quarters(int w, int h)
{
    QImage image(w, h, QImage::Format_RGB32);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            image.setPixel(x, y, y < h / 2 ? (x < w / 2 ? 0xffff0000u : 0xff00ff00u)
                                           : (x < w / 2 ? 0xff0000ffu : 0xffffff00u));
    return image;
}

bool near(QRgb a, QRgb b, int tolerance = 16)
{
    return qAbs(qRed(a) - qRed(b)) <= tolerance && qAbs(qGreen(a) - qGreen(b)) <= tolerance
        && qAbs(qBlue(a) - qBlue(b)) <= tolerance;
}

QString describe(QRgb c)
{
    return QStringLiteral("(%1, %2, %3, %4)").arg(qRed(c)).arg(qGreen(c)).arg(qBlue(c)).arg(qAlpha(c));
}

} // namespace

class TstPageRender : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void pageLooksRight_data();
    void pageLooksRight();
    void backgroundScalingArrives();

private:
    QImage renderPage();
    void loadPage();

    std::unique_ptr<vqtest::TempTitleDir> dir;
    vq::VarnelFile *title = nullptr;
    vq::VarnelScene *scene = nullptr;
    QGraphicsView *view = nullptr;
};

void TstPageRender::init()
{
    dir.reset(new vqtest::TempTitleDir);
    QVERIFY(dir->isValid());
    vq::MainWindow *window = vq::MainWindow::instance();
    vq::titlecontext::setDocFolder(dir->path(), 0);
    vq::setCurrentUser(vq::UserCredentials());
    window->setCurrentUserLogin(QString());
    if (QAction *anonymous = window->pageViewAction("actionAnonymLayer"))
        anonymous->setChecked(true);
    vq::FileDocument doc;
    doc.name = QStringLiteral("Obrázky a obdélníky");
    doc.width = 400;
    doc.height = 300;
    {
        vq::VarnelFile made(dir->titlePath(), doc);
        QVERIFY(made.commitChanges());
    }
    QVERIFY(quarters(80, 40).save(dir->filePath(QStringLiteral("images/quarters.png"))));
    QVERIFY(halfTransparent(40, 40, 0xff8000ffu).save(dir->filePath(QStringLiteral("images/half.png"))));
    // Rows:
    // 1 green rectangle with a thick blue outline,
    // 2 red rectangle without outline (pen width 0, pen colour ignored),
    // 3 the quarters picture shown at twice its size,
    // 4 the half-transparent picture over rectangle 2,
    // 5 a yellow rectangle on layer 2 under rectangle 6,
    // 6 a rectangle exposing layer 2 on a grey brush,
    // 7 a picture whose path leads out of the title folder (never opened).
    const QString sql = QStringLiteral(
        "update pages set id = 1;"
        "insert into items(id, pg_id, type, left, top, width, height, layer, brush_color, pen_color, pen_width, pen_style, src, expose_layer, created_by) values"
        "(1, 1, 'rect', 20, 20, 100, 60, 1, '#ff00ff00', '#ff0000ff', 6, 1, '', 0, ''),"
        "(2, 1, 'rect', 20, 120, 100, 60, 1, '#ffff0000', '#ff0000ff', 0, 1, '', 0, ''),"
        "(3, 1, 'image', 200, 20, 160, 80, 3, '', '', 0, 1, 'images/quarters.png', 0, ''),"
        "(4, 1, 'image', 60, 130, 40, 40, 4, '', '', 0, 1, 'images/half.png', 0, ''),"
        "(5, 1, 'rect', 200, 150, 60, 100, 2, '#ffffff00', '', 0, 1, '', 0, ''),"
        "(6, 1, 'rect', 180, 180, 140, 40, 5, '#ff808080', '#ff000000', 2, 1, '', 2, ''),"
        "(7, 1, 'image', 340, 240, 40, 40, 6, '', '', 0, 1, '../outside.png', 0, '');");
    const vqtest::CliResult result = sqliteCli(dir->titlePath(), sql);
    QVERIFY2(result.ok, qPrintable(result.err));
    // A picture beside the title folder that row 7 names.
    QVERIFY(quarters(8, 8).save(QDir(dir->path()).filePath(QStringLiteral("../outside.png"))));

    title = new vq::VarnelFile(dir->titlePath());
    vq::openTitle = title;
    QVERIFY(title->hasConnection());
    scene = new vq::VarnelScene;
    view = new QGraphicsView(scene);
    window->setPageScene(scene);
}

void TstPageRender::cleanup()
{
    vq::MainWindow::renderingOffscreen = false;
    vq::GraphicsFileProxyImageItem::backgroundScaling = true;
    delete view;
    view = nullptr;
    delete scene;
    scene = nullptr;
    vq::openTitle = nullptr;
    delete title;
    title = nullptr;
    QFile::remove(QDir(dir->path()).filePath(QStringLiteral("../outside.png")));
    dir.reset();
}

void TstPageRender::loadPage()
{
    title->loadPage(scene, 1, 0);
    // The picture items ask for post-processing through the main window.
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
}

QImage TstPageRender::renderPage()
{
    QImage page(400, 300, QImage::Format_ARGB32);
    page.fill(Qt::white);
    QPainter painter(&page);
    scene->render(&painter, QRectF(0, 0, 400, 300), QRectF(0, 0, 400, 300));
    painter.end();
    return page;
}

void TstPageRender::pageLooksRight_data()
{
    QTest::addColumn<bool>("offscreen");
    QTest::newRow("scaled at once (off-screen rendering)") << true;
    QTest::newRow("scaled in the background") << false;
}

void TstPageRender::pageLooksRight()
{
    QFETCH(bool, offscreen);
    vq::MainWindow::renderingOffscreen = offscreen;
    loadPage();
    VQ_WAIT_COMPARE(vq::ScaleCase::pendingJobs(), 0);
    QCoreApplication::processEvents();
    const QImage page = renderPage();
    // FOLVEX_PAGE_PNG=file keeps the rendered page for a look at it.
    if (offscreen && qEnvironmentVariableIsSet("FOLVEX_PAGE_PNG"))
        page.save(qEnvironmentVariable("FOLVEX_PAGE_PNG"));

    struct Probe { int x, y; QRgb colour; const char *what; };
    const Probe probes[] = {
        {70, 50, 0xff00ff00u, "inside the green rectangle"},
        {21, 50, 0xff0000ffu, "on the blue outline"},
        {10, 50, 0xffffffffu, "beside the rectangle: page"},
        {40, 150, 0xffff0000u, "red rectangle without outline"},
        {20, 150, 0xffff0000u, "left edge of the red rectangle: no outline"},
        {17, 150, 0xffffffffu, "outside the red rectangle"},
        {240, 40, 0xffff0000u, "picture, top-left quarter"},
        {320, 40, 0xff00ff00u, "picture, top-right quarter"},
        {240, 80, 0xff0000ffu, "picture, bottom-left quarter"},
        {320, 80, 0xffffff00u, "picture, bottom-right quarter"},
        {70, 150, 0xffff0000u, "transparent half of the picture shows the rectangle"},
        {90, 150, 0xff8000ffu, "opaque half of the picture"},
        {230, 200, 0xffffff00u, "exposing rectangle shows layer 2 inside"},
        {290, 200, 0xff808080u, "exposing rectangle shows its brush elsewhere"},
        {230, 160, 0xffffff00u, "layer-2 rectangle outside the window"},
        {360, 260, 0xffffffffu, "a path out of the title folder shows no picture"},
    };
    for (const Probe &probe : probes) {
        const QRgb got = page.pixel(probe.x, probe.y);
        QVERIFY2(near(got, probe.colour),
                 qPrintable(QStringLiteral("%1 at (%2, %3): %4, expected %5")
                                .arg(QLatin1String(probe.what)).arg(probe.x).arg(probe.y)
                                .arg(describe(got), describe(probe.colour))));
    }

    // The shown picture is the scaled one, pixel for pixel.
    vq::GraphicsFileProxyImageItem *picture = nullptr;
    for (QGraphicsItem *item : scene->items()) {
        auto *candidate = dynamic_cast<vq::GraphicsFileProxyImageItem *>(item);
        if (candidate && candidate->id == 3)
            picture = candidate;
    }
    QVERIFY(picture);
    QCOMPARE(picture->currentDisplayState(), 0);
    QCOMPARE(picture->shownImage().size(), QSize(160, 80));
    QCOMPARE(picture->sceneBoundingRect(), QRectF(200, 20, 160, 80));
}

void TstPageRender::backgroundScalingArrives()
{
    // Zoom 2: the picture is scaled to twice the row's size in device
    // pixels and shown through a transform of one half.
    view->setTransform(QTransform::fromScale(2.0, 2.0));
    loadPage();
    vq::GraphicsFileProxyImageItem *picture = nullptr;
    for (QGraphicsItem *item : scene->items()) {
        auto *candidate = dynamic_cast<vq::GraphicsFileProxyImageItem *>(item);
        if (candidate && candidate->id == 3)
            picture = candidate;
    }
    QVERIFY(picture);
    VQ_WAIT_VERIFY(!picture->isScaling(), QString());
    QCOMPARE(picture->shownImage().size(), QSize(320, 160));
    QCOMPARE(picture->size(), QSizeF(320, 160));
    QCOMPARE(picture->transform(), QTransform::fromScale(0.5, 0.5));
    QCOMPARE(picture->sceneBoundingRect(), QRectF(200, 20, 160, 80));
}

QTEST_MAIN(TstPageRender)
#include "tst_pagerender.moc"
