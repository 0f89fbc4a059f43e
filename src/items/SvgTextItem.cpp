/*
 * Draws a page's text from a definition whose glyphs are elements of an SVG, and turns clicks and
 * drops on it into image-map actions. loadDefinition splits the bytes into textDefinition and the
 * SVG part; a null renderer afterwards means failure, and paintContent then shows errorText.
 * Painting, highlights and repaint requests share originX, originY and drawScale, so they stay
 * aligned. The widget calls paintContent for its exposed area, while the blink timer flips
 * blinkPhase and asks for a repaint. Tool tip, hover and region actions run only while fixed is 0.
 */
#include "items/SvgTextItem.h"

#include "imagemap/ImageMapDialog.h"
#include "items/SvgTextItemW.h"
#include "items/WebItem.h"
#include "mainwindow/MainWindow.h"
#include "net/NetUtils.h"
#include "titledb/TitleContext.h"
#include "titledb/VarnelFile.h"
#include "util/PathConfinement.h"
#include "util/TimeScale.h"

#include <QFile>
#include <QFileInfo>
#include <QGraphicsSceneHoverEvent>
#include <QGraphicsSceneMouseEvent>
#include <QGraphicsView>
#include <QMenu>
#include <QPainter>
#include <QSvgRenderer>
#include <QTimerEvent>

#include <cstdlib>

namespace vq {

namespace {

// A release less than this far from its press, in screen pixels on each
// axis, is a click on the regions.
const int svgTextClickSlop = 10;
// Half a blink: the highlight is shown for one interval and hidden for the next, so a full cycle
// takes 500 ms before scaledMs.
const int svgTextBlinkMs = 250;

} // namespace

SvgTextItem::SvgTextItem(QGraphicsView *view_, const FileItem &row, const QByteArray &definitionBytes,
                         int fixed_)
    : GraphicsProxyWidgetFileItem(view_, row, false, true, true, false, fixed_ != 0), fixed(fixed_)
{
    setFlag(QGraphicsItem::ItemIsSelectable, false);
    setFlag(QGraphicsItem::ItemIsMovable, false);
    setFlag(QGraphicsItem::ItemSendsGeometryChanges, false);
    setFlag(QGraphicsItem::ItemIsFocusable, false);
    setZValue(row.layer);

    loadDefinition(definitionBytes);

    textWidget = new SvgTextItemW(this);
    setWidget(textWidget);
    setPos(row.left, row.top);
    textWidget->resize(qMax(0, row.width), qMax(0, row.height));

    bool hsbOff = false;
    bool vsbOff = false;
    WebItem::parseRegionOptions(row.region, hsbOff, vsbOff, originX, originY);

    // Stays at the width the item was built with: resizeTo and updateZoom measure the current
    // width against it.
    naturalWidth = row.width;
    parseScalePair(row.zoom, zoomX, zoomY);
    // A zoom pair of 1 and 2 gives 0.5, so definition text is drawn at half size. mapScale has to
    // follow drawScale, as it does in resizeTo.
    drawScale = zoomX / zoomY;
    mapScale = QPointF(drawScale, drawScale);
    mapOffset = QPointF();

    if (row.id > 0 && openTitle)
        imageMaps = VarnelFile::readImageMap(row.id);
    updateToolTip();
}

SvgTextItem::~SvgTextItem()
{
    // The widget outlives this body, because the QGraphicsProxyWidget destructor that deletes it
    // runs later. Its tie to the item is cut before the content it paints from goes.
    if (textWidget)
        textWidget->detach();
    releaseContent();
}

void SvgTextItem::loadDefinition(const QByteArray &bytes)
{
    // parse returns the offset at which the SVG begins, or a negative number for a format it does
    // not know.
    const int start = textDefinition.parse(bytes);
    if (start < 0) {
        errorText = tr("Definice textu má neznámý formát.");
        releaseContent();
        return;
    }
    selection = SvgTextRange();
    renderer = new QSvgRenderer;
    selectionRenderer = nullptr;
    svgPart = bytes.mid(start);
    if (!renderer->load(svgPart)) {
        errorText = tr("Neplatné SVG.");
        releaseContent();
    }
}

// Brings the item back to having no content; errorText is kept, so a failed load can still say
// why. Pointers to highlights held elsewhere are invalid after this.
void SvgTextItem::releaseContent()
{
    // Both pointers may name the same renderer, which must be deleted only once.
    if (selectionRenderer != renderer)
        delete selectionRenderer;
    selectionRenderer = nullptr;
    delete renderer;
    renderer = nullptr;
    qDeleteAll(highlights);
    highlights.clear();
    blinkIndex = -1;
    if (blinkTimerId) {
        killTimer(blinkTimerId);
        blinkTimerId = 0;
    }
    selection = SvgTextRange();
    textDefinition.clear();
}

QByteArray SvgTextItem::readSvgTextFile(const QString &path)
{
    static const qint64 svgTextLimit = 524288000;
    // Only a file of the page's own folder: a link named SVGTEXT that points
    // elsewhere is not read.
    const QString svgText = resolveInside(QFileInfo(path).absolutePath(), QStringLiteral("SVGTEXT"));
    if (svgText.isEmpty())
        return QByteArray();
    QFile file(svgText);
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray();
    const qint64 size = file.size();
    if (size <= 0 || size > svgTextLimit)
        return QByteArray();
    const QByteArray bytes = file.read(size);
    // A file that shrinks between size() and read() gives a short read, which counts as no
    // definition rather than half of one.
    return bytes.size() == size ? bytes : QByteArray();
}

// ---------------------------------------------------------------- geometry

void SvgTextItem::setSize(int w, int h)
{
    // Changes the box only. drawScale is renewed by resizeTo, which calls this first and then
    // reads the clamped width.
    width = qMax(0, w);
    height = qMax(0, h);
    if (textWidget)
        textWidget->resize(width, height);
    postprocess();
}

void SvgTextItem::postprocess()
{
    update();
}

void SvgTextItem::updateToolTip()
{
    if (fixed == 0)
        setToolTip(name);
}

void SvgTextItem::addMenuEntries()
{
    menu->addSeparator();
    // The slots are bound by name at run time, so renaming one without its text here still
    // compiles but leaves a dead entry.
    menu->addAction(tr("Obrázková mapa..."), this, SLOT(editImageMaps()));
    menu->addSeparator();
    menu->addAction(tr("Vlastnosti..."), this, SLOT(editProp()));
}

// Moves the origin to 0, 0 and then scales: with originX 100 and drawScale 0.5, an x of 300 lands
// at 100 and a width of 40 becomes 20.
QRectF SvgTextItem::rangeItemRect(const QRectF &r) const
{
    return QRectF((r.x() - originX) * drawScale, (r.y() - originY) * drawScale, r.width() * drawScale,
                  r.height() * drawScale);
}

// Gives one rectangle per run, or an empty list for an invalid range. A range over runs 2 to 5
// yields run 5 up to lastPlacement, runs 3 and 4 whole, then run 2 from firstPlacement to its end.
QList<QRectF> SvgTextItem::rangeItemRects(const SvgTextRange &range)
{
    QList<QRectF> rects;
    if (!textDefinition.isValidRange(range))
        return rects;
    const QVector<SvgTextRun> &runs = textDefinition.runs();
    if (range.firstRun == range.lastRun) {
        rects << rangeItemRect(textDefinition.rangeRect(runs.at(range.firstRun), range.firstPlacement,
                                                        range.lastPlacement));
        return rects;
    }
    const SvgTextRun &last = runs.at(range.lastRun);
    rects << rangeItemRect(textDefinition.rangeRect(last, last.first, range.lastPlacement));
    for (int r = range.firstRun + 1; r < range.lastRun; ++r) {
        const SvgTextRun &run = runs.at(r);
        rects << rangeItemRect(QRectF(run.x, run.y, run.width, run.height));
    }
    const SvgTextRun &first = runs.at(range.firstRun);
    rects << rangeItemRect(textDefinition.rangeRect(first, range.firstPlacement, first.last));
    return rects;
}

void SvgTextItem::updateRange(const SvgTextRange &range)
{
    for (const QRectF &rect : rangeItemRects(range))
        update(rect);
}

// ---------------------------------------------------------------- text

QString SvgTextItem::selectedText() const
{
    SvgTextDefinition &definition = const_cast<SvgTextDefinition &>(textDefinition);
    if (selection.firstRun < 0 || !definition.isValidRange(selection))
        return QString();
    QStringList parts;
    const QVector<SvgTextRun> &runs = definition.runs();
    for (int r = selection.firstRun; r <= selection.lastRun; ++r) {
        // Only the outer runs are cut by the selection; the runs between them contribute from
        // their first to their last placement.
        const int from = r == selection.firstRun ? selection.firstPlacement : runs.at(r).first;
        const int to = r == selection.lastRun ? selection.lastPlacement : runs.at(r).last;
        const QString text = definition.placementsText(from, to);
        if (!text.isEmpty())
            parts << text;
    }
    return parts.join(QLatin1Char('\n'));
}

void SvgTextItem::clearSelection()
{
    if (selection.firstRun < 0)
        return;
    // The repaint is requested before the reset, since the rectangles come from the range being
    // dropped.
    updateRange(selection);
    selection = SvgTextRange();
}

// ---------------------------------------------------------------- painting

void SvgTextItem::paintContent(QPainter *painter, const QRect &exposedRect)
{
    if (!renderer) {
        painter->fillRect(exposedRect, QColor(200, 200, 200));
        painter->setPen(Qt::red);
        const QRect box = textWidget ? textWidget->rect() : exposedRect;
        painter->drawText(box, Qt::AlignCenter | Qt::TextWordWrap, tr("CHYBA: ") + errorText);
        return;
    }
    // QRect::right() is left + width - 1, so the 1 restores the full size: left 10 and width 20
    // give right 29, and 29 - 10 + 1 = 20.
    const QRectF exposed(exposedRect.left(), exposedRect.top(), exposedRect.right() - exposedRect.left() + 1,
                         exposedRect.bottom() - exposedRect.top() + 1);
    // Highlights go under the glyphs, so the text stays unobscured. The backward loop leaves index
    // 0 on top, and the blinking one is skipped during its hidden phase.
    if (!highlights.isEmpty()) {
        painter->save();
        painter->setPen(Qt::NoPen);
        painter->setBrush(QColor(255, 255, 0, 127));
        for (int i = highlights.size() - 1; i >= 0; --i) {
            if (i == blinkIndex && blinkPhase)
                continue;
            drawRange(painter, *highlights.at(i), exposed);
        }
        painter->restore();
    }
    renderPlacements(painter, exposed);
}

void SvgTextItem::drawRange(QPainter *painter, const SvgTextRange &range, const QRectF &exposed)
{
    for (const QRectF &rect : rangeItemRects(range)) {
        if (rect.intersects(exposed))
            painter->drawRect(rect);
    }
}

void SvgTextItem::renderPlacements(QPainter *painter, const QRectF &exposed)
{
    const QVector<SvgTextGlyph> &glyphs = textDefinition.glyphs();
    for (const SvgTextPlacement &p : textDefinition.placements()) {
        // The glyph number serves twice: glyph 7 takes its box from glyphs.at(7) and its shape
        // from the SVG element with id "i7". The two parts of the definition must therefore number
        // glyphs alike.
        const SvgTextGlyph &g = glyphs.at(int(p.glyph));
        const QRectF rect((p.x + g.x - originX) * drawScale, (p.y + g.y - originY) * drawScale,
                          g.width * drawScale, g.height * drawScale);
        // Skips glyphs outside the exposed area, and also boxes of zero width or height, which
        // intersect nothing.
        if (rect.intersects(exposed))
            renderer->render(painter, QStringLiteral("i%1").arg(p.glyph), rect);
    }
}

// ---------------------------------------------------------------- blinking

void SvgTextItem::blinkHighlight(int index)
{
    if (blinkTimerId) {
        killTimer(blinkTimerId);
        blinkTimerId = 0;
    }
    // A negative index passes this test too, but starts no timer. The phase starts as false, so
    // the highlight is visible until the first tick hides it.
    if (index < highlights.size()) {
        blinkIndex = index;
        if (index >= 0) {
            blinkPhase = false;
            blinkTimerId = startTimer(scaledMs(svgTextBlinkMs), Qt::CoarseTimer);
        }
    } else {
        blinkIndex = -1;
    }
}

void SvgTextItem::timerEvent(QTimerEvent *event)
{
    if (event->timerId() != blinkTimerId) {
        GraphicsProxyWidgetFileItem::timerEvent(event);
        return;
    }
    // The list is public and may have shrunk since the blinking began, so the index is checked at
    // each tick.
    if (blinkIndex >= 0 && blinkIndex < highlights.size()) {
        blinkPhase = !blinkPhase;
        ++blinkRepaints;
        updateRange(*highlights.at(blinkIndex));
    }
}

// ---------------------------------------------------------------- pointer

bool SvgTextItem::runRegions(int actionType, const QPointF &mapPoint)
{
    // Without a main window there is nothing to run the actions, and callers see the same false as
    // for regions that did nothing.
    if (!MainWindow::exists())
        return false;
    return MainWindow::instance()->runImageMapActions(actionType, imageMaps, mapPoint);
}

int SvgTextItem::runDropRegions(const QPointF &scenePoint)
{
    if (fixed != 0 || imageMaps.isEmpty())
        return 0;
    // The point goes from scene to item and then to map coordinates; a click skips the first step
    // because event->pos() is already in item coordinates.
    return runRegions(1, mapPointAt(mapFromScene(scenePoint))) ? 1 : 0;
}

bool SvgTextItem::imageMapDropAt(const QPointF &scenePoint)
{
    return runDropRegions(scenePoint) != 0;
}

void SvgTextItem::mousePressEvent(QGraphicsSceneMouseEvent *event)
{
    QGraphicsView *shownIn = pageView();
    // Ignoring the press leaves it to the view, which pans only when no item has accepted it.
    if (shownIn && shownIn->dragMode() == QGraphicsView::ScrollHandDrag) {
        event->ignore();
        return;
    }
    if (event->buttons() & Qt::LeftButton)
        clearSelection();
    GraphicsProxyWidgetFileItem::mousePressEvent(event);
    // Accepting makes the item the mouse grabber, so the matching release arrives here and can
    // count as a click.
    event->accept();
}

void SvgTextItem::mouseMoveEvent(QGraphicsSceneMouseEvent *event)
{
    GraphicsProxyWidgetFileItem::mouseMoveEvent(event);
}

void SvgTextItem::mouseDoubleClickEvent(QGraphicsSceneMouseEvent *event)
{
    GraphicsProxyWidgetFileItem::mouseDoubleClickEvent(event);
}

void SvgTextItem::mouseReleaseEvent(QGraphicsSceneMouseEvent *event)
{
    GraphicsProxyWidgetFileItem::mouseReleaseEvent(event);
    if (event->button() != Qt::LeftButton || fixed != 0)
        return;
    // Screen positions keep the click test independent of the view's zoom. A press at 100, 100
    // released at 109, 91 is a click; released at 110, 100 it is not.
    const QPoint press = event->buttonDownScreenPos(Qt::LeftButton);
    const QPoint release = event->screenPos();
    if (std::abs(release.x() - press.x()) >= svgTextClickSlop || std::abs(release.y() - press.y()) >= svgTextClickSlop)
        return;
    // The first image map alone decides whether a click is tried.
    if (imageMaps.isEmpty() || imageMaps.first().actionType() != 0)
        return;
    runRegions(0, mapPointAt(event->pos()));
}

void SvgTextItem::hoverEnterEvent(QGraphicsSceneHoverEvent *event)
{
    // Called on QGraphicsProxyWidget directly, past the immediate base class; the item's own hover
    // handling is then started here only when fixed is 0.
    QGraphicsProxyWidget::hoverEnterEvent(event);
    if (fixed == 0)
        itemHoverEnter(event->pos());
}

void SvgTextItem::hoverMoveEvent(QGraphicsSceneHoverEvent *event)
{
    QGraphicsProxyWidget::hoverMoveEvent(event);
    if (fixed == 0)
        itemHoverMove(event->pos());
}

void SvgTextItem::hoverLeaveEvent(QGraphicsSceneHoverEvent *event)
{
    QGraphicsProxyWidget::hoverLeaveEvent(event);
    if (fixed == 0)
        itemHoverLeave();
}

// ---------------------------------------------------------------- slots

void SvgTextItem::editProp()
{
    FileItem row = VarnelFile::getItem(id);
    // The row is read afresh; a different id means this item's row was not found, so no editor
    // opens.
    if (row.id != id)
        return;
    WebItem::editRowProp(row, nullptr, this);
}

void SvgTextItem::editImageMaps()
{
    editImageMapsWith(false);
}

void SvgTextItem::editImageMapsExc()
{
    editImageMapsWith(true);
}

void SvgTextItem::editImageMapsWith(bool exercise)
{
    const QImage background = renderBackground(pgId, left, top, width, height, layer, id);
    if (background.width() < 1 || background.height() < 1)
        return;
    // A copy goes into the call, so src itself cannot be changed by it.
    QString probe = src;
    const bool fromHome = NetUtils::isItemWebFileInHome(home, probe, createdBy);
    // A src that leaves the title folder gives the editor no page.
    const QString pagePath = resolveInside(titlecontext::docFolderPath(fromHome), src);
    // Must precede imageMapSize, which reads the zoom text. A row built 600 wide with the pair 1:2
    // and now 300 wide gets "1:4", so its map picture is 300 x 4 = 1200 wide.
    updateZoom();
    const QSize size = imageMapSize(width, height, zoom);
    ImageMapDialog *dialog = exercise
        ? new ImageMapDialog(id, pgId, background, size, pagePath, &imageMaps)
        : new ImageMapDialog(id, pgId, script, &imageMaps, src, background, size, sceneTransform(),
                             QSize(width, height), pagePath);
    execDialog(dialog);
    // The flag is read while the dialog still exists; the lists are refreshed only after it is
    // gone.
    const bool changed = dialog->isChanged();
    delete dialog;
    if (changed && MainWindow::exists())
        MainWindow::instance()->refreshLists();
}

} // namespace vq

#include "moc_SvgTextItem.cpp"
