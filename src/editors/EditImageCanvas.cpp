// The canvas of the picture editor: tiles, tools, mirroring, rotation and
// the brush cursor.
#include "editors/EditImage.h"

#include "editors/EditImageGPI.h"
#include "editors/EditImageGPIBG.h"
#include "editors/EditImageGRI.h"
#include "editors/EditImageGS.h"
#include "editors/EditImageUndoRecord.h"
#include "editors/EditImageUndoStore.h"
#include "app/Prompts.h"
#include "props/toolbars/ColPalToolBarSimple.h"
#include "items/ShapePainting.h"

#include <QColorDialog>
#include <QGraphicsSceneMouseEvent>
#include <QGraphicsView>
#include <QLayout>
#include <QScrollBar>

#include <algorithm>
#include <cmath>

namespace vq {

namespace {

// Edge of a full tile; the last column and row are cut to what remains. Tiles are numbered down
// the columns, column * rows + row: in a 600 x 300 picture (3 columns, 2 rows) pixel (300, 10)
// lies in tile 1 * 2 + 0 = 2, at (44, 10).
constexpr int editTileSize = 256;

// Floor division by the tile size: a position left of or above the picture
// lies in column or row -1 (or further), never in 0.
qint64 editTileFloor(qint64 value)
{
    // Division rounds towards zero, so negative values are rounded away from it by hand: -1 gives
    // -(256 / 256) = -1, -256 gives -(511 / 256) = -1 and -257 gives -(512 / 256) = -2.
    return value >= 0 ? value / editTileSize : -((-value + editTileSize - 1) / editTileSize);
}

// A scene coordinate truncated to an int; far positions are held to a range
// that keeps tile arithmetic in bounds.
int editTrunc(double value)
{
    // The negated test also catches NaN, whose conversion to int is undefined. The limit lies
    // above unsetPos, so a held position is never taken for an unset one.
    if (!(value > -1e9))
        return -1000000000;
    if (value > 1e9)
        return 1000000000;
    return int(value);
}

// One item of the selection frame. In edges, 0x10 is left, 0x20 right, 0x01 top and 0x02 bottom,
// as handleMoved reads them; corners combine two, and 0 marks the dashed rectangle itself.
struct EditImageHandlePlace {
    int edges;
    QRectF rect;
    Qt::CursorShape cursor;
};

// The order is shared with the places in setSelection: left side from top to bottom, then the
// middle, then the right, with the rectangle at index 4. Each handle is placed relative to its
// corner or edge point and lies outside the selection.
const EditImageHandlePlace editImageHandles[] = {
    {0x11, QRectF(-4, -4, 4, 4), Qt::SizeFDiagCursor}, {0x10, QRectF(-4, -2, 4, 4), Qt::SizeHorCursor},
    {0x12, QRectF(-4, 0, 4, 4), Qt::SizeBDiagCursor},  {0x01, QRectF(-2, -4, 4, 4), Qt::SizeVerCursor},
    {0, QRectF(), Qt::ArrowCursor},                      {0x02, QRectF(-2, 0, 4, 4), Qt::SizeVerCursor},
    {0x21, QRectF(0, -4, 4, 4), Qt::SizeBDiagCursor},  {0x20, QRectF(0, -2, 4, 4), Qt::SizeHorCursor},
    {0x22, QRectF(0, 0, 4, 4), Qt::SizeFDiagCursor},
};

} // namespace

// Overwrites the pointers of the former canvas, so clearCanvas must have run if there was one. The
// picture must not be null: a width of 0 would still give (0 - 1) / 256 + 1 = 1 column.
void EditImage::buildCanvas(const QImage &picture)
{
    // The former value is put back at the end, so a caller that had set busy itself finds it still
    // set.
    const bool wasBusy = busy;
    busy = true;
    pointerX = pointerY = unsetPos;
    // The new items carry no brush cursor yet; without this updateBrushCursor could find its look
    // unchanged and return without setting one.
    forgetBrushCursor();
    picW = picture.width();
    picH = picture.height();

    scene = new EditImageGS(this);
    QTransform transform;
    // clearCanvas leaves the view alive so that its transform, and with it the zoom, can be
    // carried over to the new view here.
    if (view) {
        transform = view->transform();
        delete view;
    }
    view = new QGraphicsView;
    view->setViewportUpdateMode(QGraphicsView::SmartViewportUpdate);
    view->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    view->setOptimizationFlags(QGraphicsView::DontSavePainterState | QGraphicsView::DontAdjustForAntialiasing);
    view->setTransform(transform);
    view->setScene(scene);
    // A fixed scene rectangle keeps the scroll range at the picture's size, even when handles
    // stick out beyond its edge.
    view->setSceneRect(0, 0, picW, picH);
    if (QLayout *gvLayout = findChild<QLayout *>(QStringLiteral("gvLayout")))
        gvLayout->addWidget(view);
    connect(view->horizontalScrollBar(), &QScrollBar::rangeChanged, this, &EditImage::scrollRangeChanged);
    connect(view->verticalScrollBar(), &QScrollBar::rangeChanged, this, &EditImage::scrollRangeChanged);

    selItems.clear();
    for (const EditImageHandlePlace &place : editImageHandles) {
        // The dashed rectangle gets no editor and no edges; it is only shown, while the eight
        // handles are given what they need to report drags.
        auto *item = new EditImageGRI(place.edges ? this : nullptr, place.edges);
        if (place.edges) {
            item->setRect(place.rect);
            item->setZValue(2);
            item->setBrush(QColor(0, 0, 0, 127));
            item->setPen(Qt::NoPen);
            item->setCursor(place.cursor);
        } else {
            item->setZValue(1);
            item->setPen(QPen(Qt::DashLine));
            selRect = item;
        }
        item->hide();
        scene->addItem(item);
        selItems.append(item);
    }

    backdrop = new EditImageGPIBG(picW, picH);
    // Rounds up: a width of 256 gives 255 / 256 + 1 = 1 column, 257 gives 2.
    columns = (picW - 1) / editTileSize + 1;
    rows = (picH - 1) / editTileSize + 1;
    tiles.resize(columns * rows);
    for (int c = 0; c < columns; ++c) {
        for (int r = 0; r < rows; ++r) {
            const int tw = std::min(editTileSize, picW - editTileSize * c);
            const int th = std::min(editTileSize, picH - editTileSize * r);
            auto *tile = new EditImageGPI(picture.copy(editTileSize * c, editTileSize * r, tw, th));
            // As a child of the backdrop the tile enters the scene with it, and its pos() is its
            // place in the picture. composeImage, isModified and fillAt rely on that.
            tile->setParentItem(backdrop);
            tile->setPos(editTileSize * c, editTileSize * r);
            tiles[c * rows + r] = tile;
        }
    }
    scene->addItem(backdrop);
    backdrop->setBackdrop(backdropCol);
    // New handles start at scale 1 and must be matched to the zoom that was carried over.
    scaleHandles();
    busy = wasBusy;
}

// Drops a running stroke without recording it and deletes the items, but keeps the view for
// buildCanvas. Tile indexes and item pointers taken before are invalid afterwards.
void EditImage::clearCanvas()
{
    // The painters stay open between the pieces of a stroke. A painter must end before the image
    // it paints on is deleted.
    if (stroke) {
        for (int index : stroke->tileIndexes()) {
            if (EditImageGPI *t = tiles.value(index))
                t->painter.end();
        }
        delete stroke;
        stroke = nullptr;
    }
    strokeFailed = false;
    // Items go before their owners: the scene deletes the items it still holds and the backdrop
    // its child tiles, so the reverse order would free them twice.
    qDeleteAll(selItems);
    selItems.clear();
    selRect = nullptr;
    for (int i = tiles.size() - 1; i >= 0; --i)
        delete tiles[i];
    tiles.clear();
    delete backdrop;
    backdrop = nullptr;
    delete scene;
    scene = nullptr;
}

QImage EditImage::composeImage() const
{
    QImage result(picW, picH, QImage::Format_ARGB32);
    // A null result means the memory was not available; callers have to check for it.
    if (result.isNull())
        return result;
    result.fill(0);
    QPainter painter(&result);
    // Source mode copies colour and alpha as they are; the default mode would blend translucent
    // pixels.
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    for (const EditImageGPI *t : tiles)
        painter.drawImage(t->pos().toPoint(), t->image);
    return result;
}

bool EditImage::isModified() const
{
    // Besides deciding early, the size test keeps the row pointers below inside saved_.
    if (saved_.width() != picW || saved_.height() != picH)
        return true;
    for (const EditImageGPI *t : tiles) {
        const QPoint at = t->pos().toPoint();
        const QImage &image = t->image;
        for (int y = 0; y < image.height(); ++y) {
            // Rows are compared as raw 32-bit pixels, so both images need such a format. Pixels
            // that differ only in the colour under alpha 0 count as a change, and a picture
            // brought back to its saved pixels counts as unmodified.
            const QRgb *mine = reinterpret_cast<const QRgb *>(image.constScanLine(y));
            const QRgb *theirs = reinterpret_cast<const QRgb *>(saved_.constScanLine(at.y() + y)) + at.x();
            if (!std::equal(mine, mine + image.width(), theirs))
                return true;
        }
    }
    return false;
}

bool EditImage::replaceImage(const QImage &picture)
{
    // Checked before clearCanvas, since after that there is no old canvas to fall back on.
    if (picture.isNull()) {
        showAllocationFailure();
        return false;
    }
    clearCanvas();
    buildCanvas(picture);
    updateViewLimits();
    renewToolCursor();
    return true;
}

void EditImage::setCanvasCursor(const QCursor &cursor)
{
    if (backdrop)
        backdrop->setCursor(cursor);
    for (EditImageGPI *t : tiles)
        t->setCursor(cursor);
}

void EditImage::noteNewChange()
{
    if (QAction *action = undoAction())
        action->setEnabled(true);
    if (QAction *action = redoAction())
        action->setEnabled(false);
}

// Switches the undo and redo actions at once, so it suits callers certain to make a change. The
// caller owns the record until it is pushed. replaceColor and fillAt create theirs directly and
// call noteNewChange only after success.
EditImageUndoRecord *EditImage::newUndoRecord(int kind)
{
    noteNewChange();
    return new EditImageUndoRecord(kind, originOffset);
}

void EditImage::pushRecord(EditImageUndoRecord *record)
{
    undo->push(record);
}

QRgb EditImage::pixelAt(int x, int y) const
{
    // Coordinates must lie inside the picture. The null check catches only indexes outside the
    // list: with a single row, (0, 300) gives 0 * 1 + 1 = 1, which is the tile of the next column.
    const EditImageGPI *t = tiles.value((x / editTileSize) * rows + y / editTileSize);
    return t ? t->image.pixel(x % editTileSize, y % editTileSize) : 0;
}

// --- pointer

void EditImage::scenePressed(QGraphicsSceneMouseEvent *event)
{
    const QPointF pos = event->scenePos();
    // Without a button down, the event only moves the brush cursor and paints nothing.
    if (event->buttons() == Qt::NoButton) {
        if (currentTool == 'P' || currentTool == 'E') {
            pointerX = editTrunc(pos.x());
            pointerY = editTrunc(pos.y());
            updateBrushCursor();
        }
        return;
    }
    pointerX = editTrunc(pos.x());
    pointerY = editTrunc(pos.y());
    switch (currentTool) {
    case 'A':
        if (insidePicture(pointerX, pointerY))
            replaceColor(pixelAt(pointerX, pointerY));
        break;
    case 'P':
    case 'E':
        // A second button pressed during a stroke goes on with the same record, and after a failed
        // snapshot no new one is begun before the release.
        if (!stroke && !strokeFailed)
            stroke = newUndoRecord(0);
        paintPiece(QLine(pointerX, pointerY, pointerX, pointerY), true);
        // Comes after painting because the cursor's look depends on the pixels under it.
        updateBrushCursor();
        break;
    case 'F':
        fillAt();
        break;
    case 'G':
        if (insidePicture(pointerX, pointerY)) {
            const QColor picked = QColor::fromRgba(pixelAt(pointerX, pointerY));
            colPal->setPenColor(picked);
            setPenColor(picked);
            slot_butDoPen_clicked();
        }
        break;
    case 'R':
        // Only the left button alone starts a selection. A set pressX is what lets sceneMoved drag
        // the frame.
        if (event->buttons() == Qt::LeftButton) {
            hideSelection();
            pressX = pointerX;
            pressY = pointerY;
        }
        break;
    default:
        break;
    }
}

void EditImage::sceneMoved(QGraphicsSceneMouseEvent *event)
{
    const QPointF pos = event->scenePos();
    if (currentTool == 'P' || currentTool == 'E') {
        pointerX = editTrunc(pos.x());
        pointerY = editTrunc(pos.y());
        if (event->buttons() != Qt::NoButton) {
            if (!stroke && !strokeFailed)
                stroke = newUndoRecord(0);
            const QPointF last = event->lastScenePos();
            // Both ends are truncated the same way, so successive pieces join and a fast move
            // leaves no gaps.
            paintPiece(QLine(editTrunc(last.x()), editTrunc(last.y()), pointerX, pointerY), false);
        }
        updateBrushCursor();
    } else if (currentTool == 'R') {
        if (pressX == unsetPos)
            return;
        const int x = editTrunc(pos.x());
        const int y = editTrunc(pos.y());
        // Back at the starting point the selection would be empty, so the frame disappears until
        // the pointer leaves it again.
        if (x == pressX && y == pressY) {
            hideSelection();
            return;
        }
        for (EditImageGRI *item : selItems)
            item->show();
        setSelection(std::min(x, pressX), std::min(y, pressY), std::max(x, pressX), std::max(y, pressY));
        scaleHandles();
    }
}

void EditImage::sceneReleased(QGraphicsSceneMouseEvent *)
{
    pressX = pressY = unsetPos;
    // Reset before the early return, so that the next press can paint even when no stroke is left
    // to finish.
    strokeFailed = false;
    if (!stroke)
        return;
    // The painters have to let go of the tile images before the record is handed over.
    for (int index : stroke->tileIndexes()) {
        if (EditImageGPI *t = tiles.value(index))
            t->painter.end();
    }
    pushRecord(stroke);
    stroke = nullptr;
}

void EditImage::paintPiece(const QLine &piece, bool point)
{
    if (!stroke)
        return;
    const qint64 m = brushMargin;
    // Widens the piece by the brush margin and clamps it to the grid; outside the picture the
    // range is empty. With a margin of 2, a line from x = 250 to 254 spans 248 to 256 and so
    // reaches columns 0 and 1.
    const qint64 firstC = std::max<qint64>(0, editTileFloor(qint64(std::min(piece.x1(), piece.x2())) - m));
    const qint64 lastC = std::min<qint64>(columns - 1, editTileFloor(qint64(std::max(piece.x1(), piece.x2())) + m));
    const qint64 firstR = std::max<qint64>(0, editTileFloor(qint64(std::min(piece.y1(), piece.y2())) - m));
    const qint64 lastR = std::min<qint64>(rows - 1, editTileFloor(qint64(std::max(piece.y1(), piece.y2())) + m));
    // Only the piece's own rectangle changed; the pen reaches the margin
    // beyond its ends.
    const QRect touched = QRect(piece.p1(), piece.p2()).normalized().adjusted(-int(m), -int(m), int(m), int(m));
    for (qint64 c = firstC; c <= lastC; ++c) {
        for (qint64 r = firstR; r <= lastR; ++r) {
            const int index = int(c * rows + r);
            EditImageGPI *t = tiles[index];
            // On first contact in a stroke the tile's pixels are stored before its painter opens,
            // so undo gets the state before the stroke. The painter keeps this pen and mode until
            // the stroke ends.
            if (!stroke->hasTile(index)) {
                if (!stroke->storeImage(index, t->image)) {
                    abandonStroke();
                    return;
                }
                t->painter.begin(&t->image);
                t->painter.setPen(drawPen);
                t->painter.setCompositionMode(composition);
                t->painter.setRenderHint(QPainter::Antialiasing);
            }
            // Each tile draws the whole piece in its own coordinates, and the painter clips what
            // falls outside. In column 1, x = 260 becomes 4.
            const QPoint shift(int(-editTileSize * c), int(-editTileSize * r));
            if (point) {
                const QPoint at = piece.p1() + shift;
                t->painter.drawPoints(&at, 1);
            } else {
                const QLine line = piece.translated(shift);
                t->painter.drawLines(&line, 1);
            }
            t->refresh(touched.translated(shift));
        }
    }
}

// --- colour tools

void EditImage::replaceColor(QRgb clicked)
{
    // Replaces this exact colour, alpha included, in the whole picture and not just in the
    // adjoining area. A cancelled dialog returns an invalid colour.
    const QColor chosen = prompts::getColor(QColor::fromRgba(clicked), this, tr("Zvol novou barvu"),
                                            QColorDialog::ShowAlphaChannel);
    if (!chosen.isValid() || chosen.rgba() == clicked)
        return;
    const QRgb value = chosen.rgba();
    EditImageUndoRecord *record = nullptr;
    for (int index = 0; index < tiles.size(); ++index) {
        EditImageGPI *t = tiles[index];
        // Shares its pixels with the tile until scanLine detaches it, so the tile stays untouched
        // until its snapshot is stored.
        QImage changed = t->image;
        bool any = false;
        for (int y = 0; y < changed.height() && !changed.isNull(); ++y) {
            QRgb *line = reinterpret_cast<QRgb *>(changed.scanLine(y));
            for (int x = 0; x < changed.width(); ++x) {
                if (line[x] == clicked) {
                    line[x] = value;
                    any = true;
                }
            }
        }
        if (!any)
            continue;
        if (!record)
            record = new EditImageUndoRecord(0, originOffset);
        // The tile's pixels before the change, exactly: the shown pixmap
        // would round translucent pixels.
        if (changed.isNull() || !record->storeImage(index, t->image)) {
            // The record holds the former pixels of the tiles already changed, so the replacement
            // takes effect in all tiles or in none.
            restoreTiles(record);
            delete record;
            showAllocationFailure();
            return;
        }
        t->image = changed;
        t->refresh();
    }
    if (record) {
        noteNewChange();
        pushRecord(record);
    }
}

void EditImage::fillAt()
{
    if (!insidePicture(pointerX, pointerY))
        return;
    // Filling the composed picture lets the colour spread across tile borders; afterwards only
    // tiles that differ take their part and enter the record.
    QImage filled = composeImage();
    if (filled.isNull()) {
        showAllocationFailure();
        return;
    }
    if (!floodFill(filled, penCol, QPoint(pointerX, pointerY)))
        return;
    EditImageUndoRecord *record = nullptr;
    for (int index = 0; index < tiles.size(); ++index) {
        EditImageGPI *t = tiles[index];
        const QRect area(t->pos().toPoint(), t->image.size());
        const QImage part = filled.copy(area);
        // A null part never equals a tile's image, so a failed copy goes on to the check below.
        if (part == t->image)
            continue;
        if (!record)
            record = new EditImageUndoRecord(0, originOffset);
        if (part.isNull() || !record->storeImage(index, t->image)) {
            restoreTiles(record);
            delete record;
            showAllocationFailure();
            return;
        }
        t->image = part;
        t->refresh();
    }
    if (record) {
        noteNewChange();
        pushRecord(record);
    }
}

// --- selection

void EditImage::hideSelection()
{
    for (EditImageGRI *item : selItems)
        item->hide();
}

void EditImage::setSelection(int left, int top, int right, int bottom)
{
    // The list is empty between clearCanvas and buildCanvas.
    if (selItems.size() != 9)
        return;
    const int midX = (left + right) / 2;
    const int midY = (top + bottom) / 2;
    // Index i belongs to editImageHandles[i]; the {0, 0} only fills the rectangle's slot and is
    // never used. The rectangle gets its geometry by setRect instead, so handlePressed can read
    // scene coordinates from it.
    const QPoint places[] = {{left, top},   {left, midY},  {left, bottom}, {midX, top},   {0, 0},
                             {midX, bottom}, {right, top}, {right, midY},  {right, bottom}};
    for (int i = 0; i < 9; ++i) {
        if (selItems[i] == selRect)
            selRect->setRect(left, top, right - left, bottom - top);
        else
            selItems[i]->setPos(places[i]);
    }
}

void EditImage::scaleHandles()
{
    for (EditImageGRI *item : selItems) {
        // Scaling against the zoom keeps the handles the same size on screen: at zoom 4 the scale
        // is 0.25, so a handle 4 wide covers one picture pixel. The dashed rectangle must grow
        // with the picture.
        if (item != selRect)
            item->setScale(1.0 / zoomFactor);
    }
}

void EditImage::handlePressed(QGraphicsSceneMouseEvent *event)
{
    // Start values for the whole drag. handleMoved measures from these and not from the previous
    // move, so rounding errors do not add up.
    handlePress = event->scenePos();
    const QRectF r = selRect ? selRect->rect() : QRectF();
    selLeft = int(r.left());
    selTop = int(r.top());
    selRight = int(r.left() + r.width());
    selBottom = int(r.top() + r.height());
}

void EditImage::handleMoved(int edges, QGraphicsSceneMouseEvent *event)
{
    const int dx = int(std::lround(event->scenePos().x() - handlePress.x()));
    const int dy = int(std::lround(event->scenePos().y() - handlePress.y()));
    int left = selLeft, top = selTop, right = selRight, bottom = selBottom;
    // The opposite edge is the limit: with left 10, right 50 and dx 60, left becomes min(50, 70) =
    // 50, an empty but never inverted selection.
    if (edges & 0x10)
        left = std::min(right, left + dx);
    else if (edges & 0x20)
        right = std::max(left, right + dx);
    if (edges & 0x01)
        top = std::min(bottom, top + dy);
    else if (edges & 0x02)
        bottom = std::max(top, bottom + dy);
    setSelection(left, top, right, bottom);
}

// --- geometry

void EditImage::mirrorHorizontally()
{
    for (int y = 0; y < picH; ++y) {
        const int r = y / editTileSize;
        const int ty = y % editTileSize;
        // Swaps pairs up to the middle; going further would swap them back. With a width of 5,
        // columns 0 and 1 trade with 4 and 3, and column 2 stays. No undo record is made here.
        for (int x = 0; x < picW / 2; ++x) {
            const int x2 = picW - 1 - x;
            QImage &a = tiles[(x / editTileSize) * rows + r]->image;
            QImage &b = tiles[(x2 / editTileSize) * rows + r]->image;
            const QRgb pa = a.pixel(x % editTileSize, ty);
            a.setPixel(x % editTileSize, ty, b.pixel(x2 % editTileSize, ty));
            b.setPixel(x2 % editTileSize, ty, pa);
        }
    }
    for (EditImageGPI *t : tiles)
        t->refresh();
}

void EditImage::mirrorVertically()
{
    for (int x = 0; x < picW; ++x) {
        const int c = x / editTileSize;
        const int tx = x % editTileSize;
        for (int y = 0; y < picH / 2; ++y) {
            // The partner may lie in another tile: with a height of 300, row 0 trades with 299,
            // which is row 43 of the second tile, while row 44 trades with 255 inside the first.
            const int y2 = picH - 1 - y;
            QImage &a = tiles[c * rows + y / editTileSize]->image;
            QImage &b = tiles[c * rows + y2 / editTileSize]->image;
            const QRgb pa = a.pixel(tx, y % editTileSize);
            a.setPixel(tx, y % editTileSize, b.pixel(tx, y2 % editTileSize));
            b.setPixel(tx, y2 % editTileSize, pa);
        }
    }
    for (EditImageGPI *t : tiles)
        t->refresh();
}

// Pixel (x, y) moves to (picH - 1 - y, x): in a 3 x 2 picture the top left corner goes to (1, 0),
// the top right of the 2 x 3 result. The tiles are read to the end before replaceImage deletes
// them.
bool EditImage::rotateRight()
{
    QImage turned(picH, picW, QImage::Format_ARGB32);
    if (turned.isNull()) {
        showAllocationFailure();
        return false;
    }
    for (int y = 0; y < picH; ++y) {
        for (int x = 0; x < picW; ++x)
            turned.setPixel(picH - 1 - y, x, pixelAt(x, y));
    }
    return replaceImage(turned);
}

// The inverse of rotateRight: in a 3 x 2 picture (0, 0) goes to (0, 2), the bottom left of the
// result.
bool EditImage::rotateLeft()
{
    QImage turned(picH, picW, QImage::Format_ARGB32);
    if (turned.isNull()) {
        showAllocationFailure();
        return false;
    }
    for (int y = 0; y < picH; ++y) {
        for (int x = 0; x < picW; ++x)
            turned.setPixel(y, picW - 1 - x, pixelAt(x, y));
    }
    return replaceImage(turned);
}

// --- brush cursor

bool EditImage::hasTranslucentAround() const
{
    const int m = brushMargin;
    // Clamped to the picture: a margin of 2 looks at 5 x 5 pixels, but at 3 x 3 in a corner. An
    // unset pointer leaves the range empty.
    for (int y = std::max(0, pointerY - m); y <= std::min(picH - 1, pointerY + m); ++y) {
        for (int x = std::max(0, pointerX - m); x <= std::min(picW - 1, pointerX + m); ++x) {
            if (qAlpha(pixelAt(x, y)) < 255)
                return true;
        }
    }
    return false;
}

int EditImage::averageBrightnessAround(int base) const
{
    const int m = brushMargin;
    qint64 sum = 0;
    qint64 count = 0;
    for (int y = std::max(0, pointerY - m); y <= std::min(picH - 1, pointerY + m); ++y) {
        for (int x = std::max(0, pointerX - m); x <= std::min(picW - 1, pointerX + m); ++x) {
            const QRgb p = pixelAt(x, y);
            // Brightness is the sum of red, green and blue, 0 to 765, blended over base by alpha.
            // White with alpha 51 over base 300 gives 300 + 51 * 465 / 255 = 393.
            sum += base + qAlpha(p) * (qRed(p) + qGreen(p) + qBlue(p) - base) / 255;
            ++count;
        }
    }
    // With no pixel in reach the ground counts as white.
    return count ? int(sum / count) : 765;
}

// Brightness of the ground if it is uniform, else -10000, which is more than 63 away from any real
// brightness and so makes updateBrushCursor leave out the ring.
int EditImage::brushBrightnessAround(int base, QRgb neutral) const
{
    const int m = brushMargin + 6;
    bool first = true;
    QRgb rgb = 0;
    int alpha = 0;
    for (int y = std::max(0, pointerY - m); y <= std::min(picH - 1, pointerY + m); ++y) {
        for (int x = std::max(0, pointerX - m); x <= std::min(picW - 1, pointerX + m); ++x) {
            const QRgb p = pixelAt(x, y);
            if (first) {
                rgb = p & 0xffffff;
                alpha = qAlpha(p);
                first = false;
                continue;
            }
            if ((p & 0xffffff) != rgb)
                return -10000;
            // Differing alpha is tolerated only for the neutral colour, which looks much the same
            // over the checkerboard however translucent it is.
            if (qAlpha(p) != alpha && rgb != (neutral & 0xffffff))
                return -10000;
        }
    }
    if (first)
        return -10000;
    const int sum = qRed(rgb) + qGreen(rgb) + qBlue(rgb);
    return base + (sum - base) * alpha / 255;
}

void EditImage::updateBrushCursor()
{
    const int p = drawPen.width();
    const double d = p * zoomFactor;
    // Leaves room around the dot: pen width 5 at zoom 1.5 gives d = 7.5, s = 9 and a hot spot at
    // (4, 4).
    const int s = int(d) + 2;
    QPixmap dot(s, s);
    dot.fill(Qt::transparent);
    if (composition == QPainter::CompositionMode_Clear) {
        // This cursor depends on the position and is made anew each time, so the remembered look
        // no longer describes what is set.
        forgetBrushCursor();
        QPainter painter(&dot);
        QPen white(Qt::white);
        white.setWidthF(d);
        white.setCapStyle(Qt::RoundCap);
        painter.setPen(white);
        painter.drawPoint(QPointF(d / 2, d / 2));
        if (backdrop && pointerX != unsetPos) {
            // SourceIn keeps the shape of the white disc and fills it with the backdrop, so the
            // cursor shows what erasing uncovers. The source is measured in picture pixels, hence
            // the division by the zoom.
            painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
            const QRectF source(pointerX - p / 2, pointerY - p / 2, s / zoomFactor, s / zoomFactor);
            painter.drawPixmap(QRectF(0, 0, s, s), backdrop->backdropPixmap(), source);
        }
    } else {
        QColor dotColor;
        bool ring = false;
        QColor ringColor;
        if (drawPen.color().alpha() == 0) {
            // A fully transparent pen has no visible colour, so the dot takes the one that
            // contrasts with its surroundings.
            dotColor = averageBrightnessAround(editImageGreySum) <= editImageGreySum ? Qt::white : Qt::black;
        } else {
            dotColor = drawPen.color();
            if (s <= 4 || (backdropCol.alpha() == 0 && hasTranslucentAround())) {
                ring = false;
            } else if (brushBrightness == 765) {
                ring = true;
                ringColor = Qt::black;
            } else if (pointerX == unsetPos) {
                ring = false;
            } else if (std::abs(brushBrightness - brushBrightnessAround(editImageGreySum, QRgb(editImageMidGrey)))
                       > 63) {
                // The brush stands out from the ground by more than 63, or the ground is not
                // uniform.
                ring = false;
            } else {
                ring = true;
                ringColor = brushBrightness > editImageGreySum ? Qt::black : Qt::white;
            }
        }
        // Skips building a new cursor on each move while the look stays the same; the ring colour
        // matters only if there is a ring.
        if (cursorDiameter == d && cursorDot == dotColor && cursorRing == ring && (!ring || cursorRingColor == ringColor))
            return;
        cursorDiameter = d;
        cursorDot = dotColor;
        cursorRing = ring;
        cursorRingColor = ringColor;
        QPainter painter(&dot);
        QPen dotPen(dotColor);
        dotPen.setWidthF(d);
        dotPen.setCapStyle(Qt::RoundCap);
        painter.setPen(dotPen);
        painter.drawPoint(QPointF(d / 2, d / 2));
        if (ring) {
            painter.setPen(QPen(ringColor, 1));
            // Angles are in sixteenths of a degree: 5760 / 16 = 360, a full circle.
            painter.drawArc(QRectF(0, 0, d, d), 0, 5760);
        }
    }
    setCanvasCursor(QCursor(dot, s / 2, s / 2));
}

} // namespace vq
