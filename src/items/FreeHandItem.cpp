/*
 * Draws the free-hand layers, the eraser cursor, the overlay and the answers over the whole page,
 * and finds the drawn tile under a point. Drawings are kept in tiles of 256 x 256 pixels; the
 * widget's pixel (0, 0) is the corner of the scene's first tile, and every painting step subtracts
 * that corner. On screen the work comes in through paintLayer, on a printer through paint, and
 * both end in paintContent, which fixes the stacking order. fitTiles has to run again whenever the
 * scale or the tile range changes, since the coordinates used here depend on both.
 */
#include "items/FreeHandItem.h"

#include "scene/AnswerOverlay.h"

#include "items/FreeHandItemW.h"
#include "items/FreeHandTile.h"
#include "items/ImageMapFont.h"
#include "items/ProxyWidgetPrint.h"
#include "scene/FreeHandLayer.h"
#include "scene/FreeHandOverlay.h"
#include "scene/FreeHandPageDrawing.h"
#include "scene/FreeHandScene.h"
#include "scene/FreeHandTileColumn.h"

#include <QEvent>
#include <QFontMetricsF>
#include <QGraphicsSceneContextMenuEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QStyleOptionGraphicsItem>
#include <QtMath>

#include <cmath>

namespace vq {

namespace {

constexpr int overlayTextFlags = Qt::AlignHCenter | Qt::AlignVCenter;
// Just above the stored drawings and the shapes of page scripts (907).
constexpr double freeHandItemZ = 907.1;

bool freeHandItemTextFits(QFont &font, int size, const QRectF &rect, const QString &text)
{
    // The caller's font is changed by the trial and keeps the size tried last. The flags ask for
    // no word wrapping, so a long text can fit only by getting smaller.
    font.setPixelSize(size);
    return rect.contains(QFontMetricsF(font).boundingRect(rect, overlayTextFlags, text));
}

} // namespace

FreeHandItem::FreeHandItem(FreeHandScene *scene)
    : QGraphicsProxyWidget(nullptr), freeHandScene(scene)
{
    // The proxy takes ownership of the widget. It must be set before fitTiles(), which moves and
    // resizes it.
    setWidget(new FreeHandItemW(this));
    fitTiles();
    // Without focus, mouse buttons and hover events, the drawing that covers the page leaves the
    // items beneath it usable.
    setFlag(QGraphicsItem::ItemIsFocusable, false);
    setAcceptedMouseButtons(Qt::NoButton);
    setAcceptHoverEvents(false);
}

void FreeHandItem::fitTiles()
{
    const double f = freeHandScene ? freeHandScene->freeHandScale() : 1.0;
    const QPoint first = freeHandScene ? freeHandScene->firstFreeHandTile() : QPoint(0, 0);
    const QPoint last = freeHandScene ? freeHandScene->lastFreeHandTile() : QPoint(0, 0);
    // Forgets the cached size limit for automatic text, so the next painting that needs it asks
    // again.
    fontCap = -1;
    setVisible(true);
    // The item comes back for every page: each setter asks the proxy about
    // the change even when nothing changes, so only what differs is set.
    if (opacity() != 1.0)
        setOpacity(1.0);
    if (zValue() != freeHandItemZ)
        setZValue(freeHandItemZ);
    // Widget pixels are drawing pixels, f of them to a scene unit: at f = 2 the item is scaled by
    // 0.5 and a tile covers 128 scene units.
    if (scale() != 1.0 / f)
        setScale(1.0 / f);
    QWidget *area = widget();
    // The corner is in scene units: first tile (1, 0) at f = 2 gives (128, 0). The WA_Moved test
    // forces one explicit move even if the widget already stands there.
    const QPoint corner(qRound(256.0 * first.x() / f), qRound(256.0 * first.y() / f));
    if (area->pos() != corner || !area->testAttribute(Qt::WA_Moved))
        area->move(corner);
    // The last tile is included, hence the + 1: columns 0 to 2 make a width of 768.
    const QSize size(256 * (last.x() - first.x() + 1), 256 * (last.y() - first.y() + 1));
    if (area->size() != size)
        area->resize(size);
}

FreeHandItem::~FreeHandItem() = default;

FreeHandTile *FreeHandItem::tileAt(const QPointF &scenePoint, FreeHandLayer **layerOut,
                                   FreeHandTileColumn **columnOut) const
{
    // The outputs are cleared first, so a caller that gets no tile finds null in them too.
    if (layerOut)
        *layerOut = nullptr;
    if (columnOut)
        *columnOut = nullptr;
    if (!freeHandScene)
        return nullptr;
    const QPointF local = mapFromScene(scenePoint);
    // floor() keeps points left of or above the first tile right: -0.5 becomes -1, which is pixel
    // 255 of the tile before. Plain truncation would put it into the first tile.
    const qint64 x = qint64(std::floor(local.x()));
    const qint64 y = qint64(std::floor(local.y()));
    const QPoint first = freeHandScene->firstFreeHandTile();
    // Shifting by 8 gives the tile and masking with 255 the pixel in it: x = 300 lies one column
    // past the first, at pixel 44.
    const qint64 wantedColumn = first.x() + (x >> 8);
    const qint64 wantedRow = first.y() + (y >> 8);
    // The sums are 64 bits wide, so a far-off point is turned away here before the casts to int
    // could change its value.
    if (wantedColumn < INT_MIN || wantedColumn > INT_MAX || wantedRow < INT_MIN || wantedRow > INT_MAX)
        return nullptr;
    const int pixelX = int(x & 255);
    const int pixelY = int(y & 255);
    const int pageId = freeHandScene->activePageId();
    // Layers are searched from the first on, the one painted on top, so the hit is the tile whose
    // ink the user sees.
    for (FreeHandLayer *layer : freeHandScene->freeHandLayers()) {
        const FreeHandPageDrawing *drawing = layer->drawing(pageId);
        if (!drawing)
            continue;
        const int c = drawing->columnIndexFor(int(wantedColumn));
        // The index found may belong to another column than the one wanted, so the number itself
        // is compared; the row is checked the same way below.
        if (c < 0 || drawing->columns.at(c)->column != wantedColumn)
            continue;
        FreeHandTileColumn *column = drawing->columns.at(c);
        const int t = column->tileIndexFor(int(wantedRow));
        if (t < 0)
            continue;
        FreeHandTile *tile = column->tiles.at(t);
        // A fully transparent pixel does not count as a hit, and the search goes on in the next
        // layer.
        if (tile->row != wantedRow || !tile->shown || tile->image.isNull()
            || qAlpha(tile->image.pixel(pixelX, pixelY)) == 0)
            continue;
        if (layerOut)
            *layerOut = layer;
        if (columnOut)
            *columnOut = column;
        return tile;
    }
    return nullptr;
}

void FreeHandItem::paintLayer(QPaintEvent *event, QWidget *widget)
{
    if (!freeHandScene)
        return;
    QPainter painter(widget);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    const QRect area = event->rect();
    painter.setClipRect(area);
    paintContent(painter, area);
}

void FreeHandItem::paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget)
{
    // A widget rendered onto a printer goes through a picture of all the
    // paper it covers, which would put a transparent page-sized picture on
    // every printed page; the drawing goes to the paper itself instead.
    if (!option || !paintsOnPrinter(painter)) {
        QGraphicsProxyWidget::paint(painter, option, widget);
        return;
    }
    // The parameter named widget hides the member function, so the embedded widget has to be
    // reached through this.
    if (!freeHandScene || !this->widget() || !isVisible())
        return;
    // Rounding outwards keeps partly covered pixels at the edges of the exposed area.
    const QRect area = (option->exposedRect & rect()).toAlignedRect();
    if (area.isEmpty())
        return;
    // The painter belongs to the caller: its clip is narrowed, not replaced, and its state is put
    // back afterwards.
    painter->save();
    painter->setRenderHint(QPainter::SmoothPixmapTransform);
    painter->setClipRect(area, Qt::IntersectClip);
    paintContent(*painter, area);
    painter->restore();
}

void FreeHandItem::paintContent(QPainter &painter, const QRect &area)
{
    // Later steps cover earlier ones, so answers end on top. The eraser frame comes before the
    // overlay and the answers, which change the painter's pen.
    paintTiles(painter, area);
    const QPoint first = freeHandScene->firstFreeHandTile();
    if (freeHandScene->isEraserCursorShown())
        painter.drawRect(freeHandScene->eraserRect().translated(-256.0 * first.x(), -256.0 * first.y()));
    paintOverlay(painter, area);
    paintAnswers(painter, area);
}

void FreeHandItem::paintAnswers(QPainter &painter, const QRect &area)
{
    const AnswerOverlay *answers = freeHandScene->answers();
    if (!answers)
        return;
    const QPoint first = freeHandScene->firstFreeHandTile();
    const double f = freeHandScene->freeHandScale();
    // Answer boxes are in scene units, so they are scaled before the shift: at f = 2 with first
    // tile (1, 0), the point (200, 50) lands at (144, 100).
    auto place = [&](const QRectF &sceneRect) {
        return QRectF(sceneRect.x() * f - 256.0 * first.x(), sceneRect.y() * f - 256.0 * first.y(),
                      sceneRect.width() * f, sceneRect.height() * f);
    };
    // Going backwards puts the first picture on top where several overlap; the texts are handled
    // alike.
    for (int i = answers->pictures.size() - 1; i >= 0; --i) {
        const QRectF rect = place(answers->pictures.at(i).first);
        if (rect.intersects(area))
            painter.drawImage(rect, answers->pictures.at(i).second);
    }
    if (answers->textBoxes.isEmpty())
        return;
    painter.setPen(answers->colour);
    QFont font = painter.font();
    // The script's font, as the free-hand overlay takes its own: no family
    // is Arial, no pixel size fits each text into its box.
    font.setFamily(answers->fontFamily.isEmpty() ? QStringLiteral("Arial") : answers->fontFamily);
    const bool automatic = answers->fontPixelSize <= 0;
    // fontCap is shared with paintOverlay, so whichever needs it first after fitTiles() looks it
    // up for both.
    if (!automatic)
        font.setPixelSize(answers->fontPixelSize);
    else if (fontCap < 0)
        fontCap = imageMapFontPixelSize();
    for (int i = answers->textBoxes.size() - 1; i >= 0; --i) {
        const QRectF rect = place(answers->textBoxes.at(i).first);
        if (!rect.intersects(area))
            continue;
        const QString &text = answers->textBoxes.at(i).second;
        if (automatic)
            font.setPixelSize(fittedTextPixelSize(font, rect, text, fontCap));
        painter.setFont(font);
        painter.drawText(rect, overlayTextFlags, text);
    }
}

void FreeHandItem::paintTiles(QPainter &painter, const QRect &area) const
{
    const QPoint first = freeHandScene->firstFreeHandTile();
    const int firstColumn = first.x() + (area.left() >> 8);
    // QRect::right() is the last pixel inside: an area 256 wide from 0 ends at 255 and does not
    // pull in the next column.
    const int lastColumn = first.x() + (area.right() >> 8);
    const int firstRow = first.y() + (area.top() >> 8);
    const int lastRow = first.y() + (area.bottom() >> 8);
    const int pageId = freeHandScene->activePageId();
    const QList<FreeHandLayer *> &layers = freeHandScene->freeHandLayers();
    // The first layer is painted last, so it ends on top.
    for (int l = layers.size() - 1; l >= 0; --l) {
        const FreeHandPageDrawing *drawing = layers.at(l)->drawing(pageId);
        if (!drawing)
            continue;
        // Starts at the last column not beyond the area and walks back until one lies before it,
        // which relies on columns, and the tiles in them, being in ascending order. Gaps between
        // stored tiles cost nothing.
        for (int c = drawing->columnIndexFor(lastColumn);
             c >= 0 && drawing->columns.at(c)->column >= firstColumn; --c) {
            const FreeHandTileColumn *column = drawing->columns.at(c);
            for (int t = column->tileIndexFor(lastRow); t >= 0 && column->tiles.at(t)->row >= firstRow;
                 --t) {
                const FreeHandTile *tile = column->tiles.at(t);
                if (!tile->shown || tile->image.isNull())
                    continue;
                const QRect place(256 * (column->column - first.x()), 256 * (tile->row - first.y()), 256, 256);
                // Only the exposed piece is copied, pixel for pixel: an area from x = 200 to 299
                // and a tile placed at 256 share 44 columns, read from the image's left edge.
                const QRect part = place & area;
                painter.drawImage(part.topLeft(), tile->image, part.translated(-place.topLeft()));
            }
        }
    }
}

void FreeHandItem::paintOverlay(QPainter &painter, const QRect &area)
{
    const FreeHandOverlay *overlay = freeHandScene->freeHandOverlay();
    if (!overlay)
        return;
    const QPoint first = freeHandScene->firstFreeHandTile();
    // Overlay boxes are already in drawing pixels, so unlike the answers they are shifted but not
    // scaled.
    const QPointF shift(-256.0 * first.x(), -256.0 * first.y());
    painter.setPen(overlay->color);
    QFont font = painter.font();
    font.setFamily(overlay->family.isEmpty() ? QStringLiteral("Arial") : overlay->family);
    // A size of 0 or less asks for fitting each text to its own box.
    const bool automatic = overlay->pixelSize <= 0;
    if (!automatic)
        font.setPixelSize(overlay->pixelSize);
    else if (fontCap < 0)
        fontCap = imageMapFontPixelSize();
    for (int i = overlay->pictures.size() - 1; i >= 0; --i) {
        const QRectF rect = overlay->pictures.at(i).first.translated(shift);
        if (rect.intersects(area))
            painter.drawImage(rect, overlay->pictures.at(i).second);
    }
    for (int i = overlay->texts.size() - 1; i >= 0; --i) {
        const QRectF rect = overlay->texts.at(i).first.translated(shift);
        if (!rect.intersects(area))
            continue;
        const QString &text = overlay->texts.at(i).second;
        if (automatic)
            font.setPixelSize(fittedTextPixelSize(font, rect, text, fontCap));
        painter.setFont(font);
        painter.drawText(rect, overlayTextFlags, text);
    }
}

// Starts from a guess and steps by one pixel until the largest fitting size is found. The font
// comes by value, so the trials do not touch the caller's, which must set the result itself.
int FreeHandItem::fittedTextPixelSize(QFont font, const QRectF &rect, const QString &text, int cap)
{
    // The limit is kept at 1 or more, so the range given to qBound is valid and no font size of 0
    // is tried.
    const int most = qMax(1, cap);
    // A box 50 high starts at 41; with a cap of 30 it starts at 30 and can then only shrink.
    int size = qBound(1, qRound(0.82 * rect.height()), most);
    if (freeHandItemTextFits(font, size, rect, text)) {
        while (size < most && freeHandItemTextFits(font, size + 1, rect, text))
            ++size;
    } else {
        // Size 1 is returned even when the text does not fit at that size.
        while (size > 1 && !freeHandItemTextFits(font, size, rect, text))
            --size;
    }
    return size;
}

bool FreeHandItem::event(QEvent *event)
{
    // The drawing lies over the whole page: the tool tips of the items under
    // it are theirs. The scene asks the next item only for an ignored event.
    if (event->type() == QEvent::GraphicsSceneHelp) {
        event->ignore();
        return false;
    }
    return QGraphicsProxyWidget::event(event);
}

void FreeHandItem::contextMenuEvent(QGraphicsSceneContextMenuEvent *event)
{
    // An ignored event is offered to the item beneath, so that item's context menu opens rather
    // than one for the drawing.
    event->ignore();
}

} // namespace vq

#include "moc_FreeHandItem.cpp"
