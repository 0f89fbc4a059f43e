// The accelerated transform of the page view: while a pinch or a hand-tool
// drag runs in the touch interface, one picture of the page with blank
// stand-ins for its neighbours is painted instead of the scene, as an OpenGL
// texture where the viewport has OpenGL and with a plain painter otherwise.
#include "scene/VarnelView.h"

#include "mainwindow/MainWindow.h"
#include "scene/FreeHandScene.h"
#include "scene/VarnelScene.h"
#include "titledb/VarnelFile.h"

#include <QColor>
#include <QMetaObject>
#include <QOpenGLContext>
#include <QOpenGLFunctions>
#include <QOpenGLTexture>
#include <QOpenGLTextureBlitter>
#include <QOpenGLWidget>
#include <QPaintEvent>
#include <QPainter>
#include <QPixmap>

namespace vq {

// The strip is built before the old strip and texture are given up, and the state becomes 1 last,
// so a failed build leaves the scene being painted. A start while the state is already 1 keeps the
// strip in use.
void VarnelView::startAccelTransform()
{
    if (!touchMode()) {
        if (mainWindow && mainWindow->pageScene())
            mainWindow->pageScene()->suspendWebViewRenderHints();
        return;
    }
    if (accelState == 1)
        return;
    // Read before the strip is built, because buildAccelStrip fills the gaps between the pages
    // with it; both paint paths reuse it around the strip.
    backgroundRgb = backgroundBrush().color().rgb();
    int offset = 0;
    const QImage strip = buildAccelStrip(offset);
    // Nothing to cache (no page, or no memory for the strip): the scene
    // itself goes on being painted.
    if (strip.isNull())
        return;
    // Comes before makeCurrent below, since releaseTexture ends with doneCurrent and would take
    // the context away from the upload.
    releaseTexture();
    accelStrip = strip;
    accelStripOffset = offset;

    QOpenGLWidget *gl = openGlViewport();
    if (gl && gl->isValid() && gl->context()) {
        gl->makeCurrent();
        // Stays 0 if the query writes nothing; the size test then fails and the strip is painted
        // without a texture.
        GLint largest = 0;
        gl->context()->functions()->glGetIntegerv(GL_MAX_TEXTURE_SIZE, &largest);
        // A strip larger than the driver takes is painted without a texture.
        if (strip.width() <= largest && strip.height() <= largest) {
            texture = new QOpenGLTexture(QOpenGLTexture::Target2D);
            texture->setData(strip, QOpenGLTexture::DontGenerateMipMaps);
            // The strip is drawn at changing scales, hence linear filtering, which reads no
            // mipmaps. Clamping keeps the filter from blending in the opposite edge at the border.
            texture->setMinMagFilters(QOpenGLTexture::Linear, QOpenGLTexture::Linear);
            texture->setWrapMode(QOpenGLTexture::ClampToEdge);
            if (!texture->isCreated()) {
                delete texture;
                texture = nullptr;
            }
        }
        gl->doneCurrent();
    }
    accelState = 1;
    viewport()->update();
}

// Only the state changes here: the strip and its texture stay allocated until the next start
// replaces them. Outside the touch interface the main window's slot is queued, so it runs after
// control is back in the event loop.
void VarnelView::stopAccelTransform()
{
    // The state is left even when the touch preference changed meanwhile, so
    // that the next start builds a new strip.
    if (accelState == 1) {
        accelState = 0;
        viewport()->update();
    }
    if (!touchMode() && mainWindow)
        QMetaObject::invokeMethod(mainWindow, "slot_zoomPostprocessing", Qt::QueuedConnection);
}

unsigned int VarnelView::accelTexture() const
{
    return texture ? texture->textureId() : 0;
}

// OpenGL objects have to be freed with their context current. The blitter goes too;
// paintAccelOpenGl creates a new one when it next needs it.
void VarnelView::releaseTexture()
{
    if (!texture && !blitter)
        return;
    QOpenGLWidget *gl = openGlViewport();
    const bool current = gl && gl->context();
    if (current)
        gl->makeCurrent();
    delete texture;
    texture = nullptr;
    if (blitter && current)
        blitter->destroy();
    delete blitter;
    blitter = nullptr;
    if (current)
        gl->doneCurrent();
}

// Renders the page at one pixel per scene unit and sets offset to the scene x of the strip's left
// edge. With w = 600 the gap is 100 and the step 700; with both neighbours the strip is 2000 wide:
// previous page 0-599, gap 600-699, page 700-1299, gap 1300-1399, next page 1400-1999, offset
// -700. With only a next page it is 1300 wide and the offset is 0.
QImage VarnelView::buildAccelStrip(int &offset) const
{
    offset = 0;
    QGraphicsScene *shown = scene();
    if (!shown)
        return QImage();
    int w = 0;
    int h = 0;
    if (openTitle) {
        w = openTitle->activePageWidth();
        h = openTitle->activePageHeight();
    } else {
        w = int(shown->sceneRect().right());
        h = int(shown->sceneRect().bottom());
    }
    if (w <= 0 || h <= 0)
        return QImage();

    QImage page;
    if (auto *varnel = qobject_cast<VarnelScene *>(shown)) {
        page = varnel->renderRegion(0, 0, w, h, 1.0).toImage();
    } else {
        page = QImage(w, h, QImage::Format_RGB32);
        if (!page.isNull()) {
            // A new QImage holds undefined pixels, so the parts the scene leaves unpainted need
            // this white.
            page.fill(Qt::white);
            QPainter painter(&page);
            shown->render(&painter, QRectF(0, 0, w, h), QRectF(0, 0, w, h), Qt::IgnoreAspectRatio);
        }
    }
    if (page.isNull())
        return QImage();

    const int gap = w / 6;
    const int step = w + gap;
    const bool previous = openTitle && openTitle->prevPageId(true) >= 0;
    const bool next = openTitle && openTitle->nextPageId(true) >= 0;
    if (!previous && !next)
        return page.convertToFormat(QImage::Format_RGB32);

    QImage strip(previous && next ? w + 2 * step : w + step, h, QImage::Format_RGB32);
    if (strip.isNull())
        return QImage();
    const QColor background = QColor::fromRgb(backgroundRgb);
    QPainter painter(&strip);
    painter.setPen(Qt::NoPen);
    // Inclusive pixel columns over the full height.
    const auto fill = [&painter, h](int from, int to, const QColor &colour) {
        // Below a width of 6 the gap is 0 and its range is empty: for w = 5 it would run from 5 to
        // 4.
        if (to >= from)
            painter.fillRect(QRect(from, 0, to - from + 1, h), colour);
    };
    if (previous) {
        fill(0, w - 1, Qt::white);
        fill(w, step - 1, background);
        painter.drawImage(step, 0, page);
        // Puts strip column step at scene x 0, so the page stays where the scene shows it.
        offset = -step;
        if (next) {
            fill(w + step, w + step + gap - 1, background);
            fill(2 * step, 2 * step + w - 1, Qt::white);
        }
    } else {
        painter.drawImage(0, 0, page);
        fill(w, step - 1, background);
        fill(step, step + w - 1, Qt::white);
    }
    return strip;
}

void VarnelView::paintEvent(QPaintEvent *event)
{
    if (touchMode() && accelState == 1 && !accelStrip.isNull()) {
        if (texture && paintAccelOpenGl())
            return;
        paintAccelPlain(event);
        return;
    }
    FreeHandView::paintEvent(event);
}

// Returns false before anything is drawn, so that paintEvent can fall back to the plain painter
// within the same paint.
bool VarnelView::paintAccelOpenGl()
{
    QOpenGLWidget *gl = openGlViewport();
    if (!gl || !gl->context())
        return false;
    QPainter painter(gl);
    if (!painter.isActive())
        return false;
    // The view's transform carries the current zoom and scroll, so the strip follows them without
    // being rendered again. At scale 0.5 and no scrolling, a 2000 wide strip with offset -700
    // lands at x -350, 1000 wide.
    const QRectF target =
        viewportTransform().mapRect(QRectF(accelStripOffset, 0, accelStrip.width(), accelStrip.height()));
    const QRect area(0, 0, gl->width(), gl->height());
    const qreal ratio = gl->devicePixelRatioF();

    painter.beginNativePainting();
    QOpenGLFunctions *gl_ = gl->context()->functions();
    // glViewport counts device pixels: an 800 x 600 widget at ratio 2 needs 1600 x 1200. The blit
    // below can keep logical units, as only the target's proportion to the area matters there.
    gl_->glViewport(0, 0, int(area.width() * ratio), int(area.height() * ratio));
    gl_->glClearColor(qRed(backgroundRgb) / 256.0f, qGreen(backgroundRgb) / 256.0f,
                      qBlue(backgroundRgb) / 256.0f, 1.0f);
    gl_->glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    if (!blitter)
        blitter = new QOpenGLTextureBlitter;
    if (!blitter->isCreated())
        blitter->create();
    if (blitter->isCreated()) {
        gl_->glDisable(GL_BLEND);
        blitter->bind();
        // The image was uploaded top row first; the other origin would show it upside down.
        blitter->blit(texture->textureId(), QOpenGLTextureBlitter::targetTransform(target, area),
                      QOpenGLTextureBlitter::OriginTopLeft);
        blitter->release();
    }
    painter.endNativePainting();
    return true;
}

void VarnelView::paintAccelPlain(QPaintEvent *event)
{
    QPainter painter(viewport());
    painter.setClipRegion(event->region());
    // The strip may leave part of the viewport uncovered, so the background goes under it first.
    painter.fillRect(viewport()->rect(), QColor::fromRgb(backgroundRgb));
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    const QRectF target =
        viewportTransform().mapRect(QRectF(accelStripOffset, 0, accelStrip.width(), accelStrip.height()));
    painter.drawImage(target, accelStrip);
}

} // namespace vq
