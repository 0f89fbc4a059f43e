/*
 * Shows one picture in a frame and, on a press, rolls out a strip of the candidate pictures, one
 * of which counts as the right answer. The row's script is its configuration text: parseConfig
 * reads it into the item's fields and configText writes it back from the dialog. A press goes from
 * openRollout to pictureAtPress to choosePicture, which sets the answer, rolls the strip in and
 * triggers another item. Opening and closing change the label's place and size, while width and
 * height stay those of a single cell. Hit testing and painting both rely on the same cell order,
 * so they have to change together.
 */
#include "items/SingleChoiceImageItem.h"

#include "items/ShapeApplyScope.h"
#include "app/Prompts.h"
#include "titledb/TitleContext.h"
#include "props/DialogGeometry.h"
#include "props/ItemProp.h"
#include "script/ScriptFunc.h"
#include "titledb/VarnelFile.h"
#include "util/PathConfinement.h"
#include "util/TitleLimits.h"

#include <QGraphicsScene>
#include <QGraphicsSceneContextMenuEvent>
#include <QGraphicsSceneHoverEvent>
#include <QGraphicsSceneMouseEvent>
#include <QGraphicsSceneResizeEvent>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QPainterPath>

#include <cmath>
#include <memory>

namespace vq {

namespace {

bool choiceIsHexDigit(QChar c)
{
    return (c >= QLatin1Char('0') && c <= QLatin1Char('9')) || (c >= QLatin1Char('a') && c <= QLatin1Char('f'))
        || (c >= QLatin1Char('A') && c <= QLatin1Char('F'));
}

// The two hexadecimal digits at from; a pair that is not two such digits
// (a sign among them) counts 0, so that a colour channel stays in 0 to 255.
int choiceHexPair(const QString &text, int from)
{
    // The range test comes before at(), so a piece that was cut short gives 0 instead of reading
    // past the end of the text.
    if (from < 0 || from + 2 > text.size() || !choiceIsHexDigit(text.at(from)) || !choiceIsHexDigit(text.at(from + 1)))
        return 0;
    return text.mid(from, 2).toInt(nullptr, 16);
}

// Missing, malformed or overflowing text counts as 0, which triggerAnswerAction takes as no item
// to trigger.
int choiceInt(const QString &text)
{
    bool ok = false;
    const int value = text.toInt(&ok);
    return ok ? value : 0;
}

// The picture fitted into a cell of w x h at (ox, oy): inset by margin,
// smaller by shrink, centred across its narrower direction.
QRect choiceFitRect(const QSize &picture, int ox, int oy, int w, int h, int margin, int shrink)
{
    // The products below are taken in 64 bits, since a large picture's side times the cell's side
    // can exceed an int.
    const qint64 pw = picture.width();
    const qint64 ph = picture.height();
    if (pw <= 0 || ph <= 0)
        return QRect();
    // Multiplying crosswise compares the proportions without rounding. A 100 x 200 picture in a
    // 200 x 200 cell gives 20000 < 40000, so it is fitted by height: sw is 100, and with margin 10
    // and shrink 20 the result is 80 x 180 at (60, 10).
    if (pw * h < qint64(w) * ph) {
        const int sw = int(pw * h / ph);
        return QRect(ox + margin + (w - sw) / 2, oy + margin, sw - shrink, h - shrink);
    }
    if (pw * h > qint64(w) * ph) {
        const int sh = int(ph * w / pw);
        return QRect(ox + margin, oy + margin + (h - sh) / 2, w - shrink, sh - shrink);
    }
    return QRect(ox + margin, oy + margin, w - shrink, h - shrink);
}

void choiceFrame(QPainter *painter, int ox, int oy, int w, int h, const QColor &colour)
{
    QPainterPath path;
    // The line is 5 wide and centred on this path, so it covers 2.5 to 7.5 units in from the
    // cell's edge and stays clear of a picture inset by 10.
    path.addRoundedRect(QRectF(ox + 5, oy + 5, w - 10, h - 10), 10, 10);
    painter->setPen(QPen(colour, 5, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
    painter->setBrush(Qt::NoBrush);
    painter->drawPath(path);
}

} // namespace

SingleChoiceImageItem::SingleChoiceImageItem(QGraphicsView *view_, const FileItem &row)
    : GraphicsProxyWidgetFileItem(view_, row, false, true, true, false, false)
{
    folderPrefix = titlecontext::docFolder() + QLatin1Char('/');
    setAttribute(Qt::WA_NoSystemBackground);
    // The configuration is read before the label is placed and sized.
    readConfig(row.script);
    // The label is never painted: it only carries the item's place and size
    // (its moves move the item).
    label = new QLabel;
    label->setAttribute(Qt::WA_NoSystemBackground);
    setWidget(label);
    setMinimumSize(QSizeF(0, 0));
    moveLabel(QPoint(row.left, row.top));
    setSize(row.width, row.height);
}

SingleChoiceImageItem::~SingleChoiceImageItem() = default;

void SingleChoiceImageItem::readConfig(const QString &text)
{
    rightPicture = parseConfig(text, pictures, rollout, rolloutAt, markColours, rightFrame, wrongFrame,
                               rightItem, wrongItem);
    // The pictures are kept by path, so they are dropped here to have the files read again, even
    // where the new text names the same paths.
    loaded.clear();
}

void SingleChoiceImageItem::setImages(const QStringList &list)
{
    // rightPicture is left as it is: it is a position in the list, not a path.
    pictures = list;
    loaded.clear();
}

QImage SingleChoiceImageItem::stripPicture(int index)
{
    // An index outside the list gives an empty path, and so a null picture.
    const QString path = pictures.value(index);
    if (path.isEmpty())
        return QImage();
    const auto kept = loaded.constFind(path);
    if (kept != loaded.constEnd())
        return kept.value();
    // The paths come from the title: only files inside its folder are read.
    const QString file = resolveInside(folderPrefix, path);
    const QImage picture = file.isEmpty() ? QImage() : readLimitedImage(file, maxPicturePixels());
    // A picture that could not be read is kept too, as a null image; otherwise each repaint of the
    // open strip would try its file again.
    loaded.insert(path, picture);
    return picture;
}

void SingleChoiceImageItem::choosePicture(int index)
{
    if (index < 0 || index >= pictures.size())
        return;
    // A picture that does not load leaves the frame empty.
    chosen = stripPicture(index);
    // The strip is closed and the answer set before the action is triggered, so whatever the
    // triggered item runs finds the frame back in its place.
    closeRollout();
    // 0 stands for the right picture and 1 for a wrong one; paint chooses the frame's colour by
    // it.
    answerState = index == rightPicture ? 0 : 1;
    triggerAnswerAction();
    update();
}

void SingleChoiceImageItem::triggerAnswerAction()
{
    // A script of the triggered item reads the new answer already.
    const int target = answerState == 0 ? rightItem : wrongItem;
    if (target > 0)
        ScriptFunc(id).action(target);
}

// Modes 0 and 1 roll out to the right and left, 3 and 4 up and down, and 2 at a given place of the
// page. The frame takes a cell of the strip except in mode 2, where it stays outside. Three
// pictures in cells of 100 x 80 give 400 x 80 in modes 0 and 1, 300 x 80 in mode 2 and 100 x 320
// in modes 3 and 4.
QSize SingleChoiceImageItem::rolledOutSize() const
{
    const int n = pictures.size();
    switch (rollout) {
    case 2:
        return QSize(n * width, height);
    case 3:
    case 4:
        return QSize(width, (n + 1) * height);
    default:
        return QSize((n + 1) * width, height);
    }
}

void SingleChoiceImageItem::moveLabel(const QPoint &to)
{
    // The proxy follows its widget's moves once the widget is shown; until
    // then it is placed along.
    label->move(to);
    if (pos() != QPointF(to))
        setPos(to);
}

void SingleChoiceImageItem::resizeLabel(const QSize &size)
{
    // The label goes first: resizing the item calls resizeEvent, which on a closed strip copies
    // the label's size into width and height and would otherwise copy the old one.
    label->resize(size);
    if (this->size() != QSizeF(size))
        resize(QSizeF(size));
}

QRectF SingleChoiceImageItem::boundingRect() const
{
    // Rolled out at a place of the page, the frame with the chosen picture
    // stays at its own place, outside the label: the view repaints it too.
    // Presses still reach only the label's rectangle (the widget's shape).
    QRectF box = GraphicsProxyWidgetFileItem::boundingRect();
    // The row's place is turned into item coordinates by subtracting the label's: with left at 50
    // and the strip at x 200, the frame begins at -150. paint uses the same difference.
    if (rolledOut && rollout == 2 && !chosen.isNull() && label)
        box |= QRectF(left - label->x(), top - label->y(), width, height);
    return box;
}

void SingleChoiceImageItem::openRollout()
{
    const int n = pictures.size();
    // This has to precede the change of rolledOut, because boundingRect depends on that flag and
    // the scene must still know the old area.
    prepareGeometryChange();
    // Set before the label grows, so that resizeEvent does not take the whole strip's size for the
    // size of one cell.
    rolledOut = true;
    resizeLabel(rolledOutSize());
    switch (rollout) {
    case 1:
        // The frame is the last cell here, so the strip starts n cells further left to keep it in
        // place: with three pictures 100 wide and the frame at 400, the strip starts at 100 and
        // its fourth cell is at 400 again.
        moveLabel(label->pos() - QPoint(n * width, 0));
        break;
    case 2:
        savedPos = label->pos();
        moveLabel(rolloutAt);
        break;
    case 3:
        savedPos = label->pos();
        // As for the left, but upwards: the frame is the lowest cell and keeps its place.
        moveLabel(label->pos() - QPoint(0, n * height));
        break;
    default:
        break;
    }
    update();
}

void SingleChoiceImageItem::closeRollout()
{
    // Callers may close a strip that is not open; without this return, mode 1 would move the label
    // to the right each time.
    if (!rolledOut)
        return;
    const int n = pictures.size();
    prepareGeometryChange();
    resizeLabel(QSize(width, height));
    // This undoes the shift of openRollout from the current count and width, so neither may change
    // while the strip is open. Modes 0 and 4 never moved the label.
    if (rollout == 1)
        moveLabel(label->pos() + QPoint(n * width, 0));
    else if (rollout == 2 || rollout == 3)
        moveLabel(savedPos);
    // Cleared only after the label has its closed size and place, so resizeEvent leaves the row's
    // values alone throughout.
    rolledOut = false;
    if (scene())
        scene()->update();
}

double SingleChoiceImageItem::cellLength() const
{
    return rollout == 3 || rollout == 4 ? height : width;
}

double SingleChoiceImageItem::alongStrip(const QPointF &itemPoint) const
{
    return rollout == 3 || rollout == 4 ? itemPoint.y() : itemPoint.x();
}

// Gives the index of the picture whose cell holds p, a distance along the strip from its start, or
// -1 for none.
int SingleChoiceImageItem::pictureAtPress(double p) const
{
    const int n = pictures.size();
    const double s = cellLength();
    if (rollout == 0 || rollout == 4) {
        // The frame is the first cell, so picture k lies one cell further on: with s = 100, p =
        // 250 gives picture 1. An edge shared by two pictures belongs to the earlier one.
        for (int k = 0; k < n; ++k)
            if ((k + 1) * s <= p && p <= (k + 2) * s)
                return k;
        return -1;
    }
    if (rollout >= 1 && rollout <= 3) {
        // Here the pictures start at 0 and an edge belongs to the later one: with s = 100, p = 200
        // gives picture 2, if there are that many.
        for (int k = 0; k < n; ++k)
            if (k * s <= p && p < (k + 1) * s)
                return k;
    }
    // A roll-out mode that has no cells, or the strip's far edge: no picture.
    return -1;
}

void SingleChoiceImageItem::mousePressEvent(QGraphicsSceneMouseEvent *event)
{
    // The common press of page items; the label takes no part in it.
    notePressSelection();
    QGraphicsItem::mousePressEvent(event);
    itemMousePress(event);
    if (rolledOut) {
        const int n = pictures.size();
        const double s = cellLength();
        const double p = alongStrip(event->pos());
        // The frame's cell comes first in modes 0 and 4 and after the n pictures in modes 1 and 3.
        // In mode 2 the strip has no such cell.
        const bool onFrame = (rollout == 0 || rollout == 4) ? p < s : p > n * s;
        const int k = onFrame ? -1 : pictureAtPress(p);
        // A press on the frame, or on no picture, rolls the strip in and leaves the answer as it
        // was.
        if (k < 0)
            closeRollout();
        else
            choosePicture(k);
        // Accepted explicitly, since the default press handler of QGraphicsItem may have ignored
        // the event, and an ignored press goes on to the items below.
        event->accept();
        return;
    }
    // Only a locked item rolls out; on an unlocked one the press does no more than the common
    // handling above.
    if (locked) {
        openRollout();
        event->accept();
    }
}

void SingleChoiceImageItem::mouseReleaseEvent(QGraphicsSceneMouseEvent *event)
{
    GraphicsProxyWidgetFileItem::mouseReleaseEvent(event);
    if (scene())
        scene()->update();
}

void SingleChoiceImageItem::mouseDoubleClickEvent(QGraphicsSceneMouseEvent *event)
{
    // The row's script is the configuration, never run as a script; a quick
    // second click reaches neither the label nor the items below.
    event->accept();
}

void SingleChoiceImageItem::resizeEvent(QGraphicsSceneResizeEvent *event)
{
    // The closed frame's size is the row's; the open strip keeps the row as
    // it is. The label follows only setSize and the roll-out.
    if (!rolledOut) {
        width = label ? label->width() : width;
        height = label ? label->height() : height;
    }
    QGraphicsWidget::resizeEvent(event);
}

void SingleChoiceImageItem::hoverEnterEvent(QGraphicsSceneHoverEvent *)
{
    hovered = true;
    update();
}

void SingleChoiceImageItem::hoverMoveEvent(QGraphicsSceneHoverEvent *event)
{
    if (!hovered || !rolledOut)
        return;
    const int n = pictures.size();
    const double s = cellLength();
    const double p = alongStrip(event->pos());
    // The frame's cell is skipped in the modes where it comes first, so that c - offset is the
    // picture's index.
    const int offset = rollout == 0 || rollout == 4 ? 1 : 0;
    for (int c = offset; c < offset + n; ++c) {
        // A repaint is asked for only when the picture under the pointer changes, not for each
        // move within a cell.
        if (c * s <= p && p <= (c + 1) * s && c - offset != hoveredPicture) {
            hoveredPicture = c - offset;
            update();
            return;
        }
    }
}

void SingleChoiceImageItem::hoverLeaveEvent(QGraphicsSceneHoverEvent *)
{
    hovered = false;
    hoveredPicture = -1;
    update();
}

void SingleChoiceImageItem::paint(QPainter *painter, const QStyleOptionGraphicsItem *, QWidget *)
{
    painter->setOpacity(1.0);
    painter->setRenderHint(QPainter::Antialiasing, true);
    const int w = width;
    const int h = height;
    const int n = pictures.size();
    int ox = 0;
    int oy = 0;
    // The chosen picture is drawn where the frame lies within the strip: in the last cell for
    // modes 1 and 3, outside the strip for mode 2, and at the origin for modes 0 and 4.
    if (rolledOut && !chosen.isNull()) {
        if (rollout == 1)
            ox = n * w;
        else if (rollout == 3)
            oy = n * h;
        else if (rollout == 2) {
            ox = left - label->x();
            oy = top - label->y();
        }
    }
    if (!chosen.isNull()) {
        // With a frame around it the picture gives up 10 units on each side; a closed item without
        // marking shows it over the full cell.
        const int inset = markColours || rolledOut ? 10 : 0;
        const int shrink = markColours || rolledOut ? 20 : 0;
        painter->drawImage(choiceFitRect(chosen.size(), ox, oy, w, h, inset, shrink), chosen);
    }
    // A closed, answered item without marking gets no frame at all.
    if (rolledOut || markColours || answerState == 2) {
        // The right or wrong colour remains only on a closed, answered item. Grey, for the pointer
        // over a closed locked item, comes before the black of an open or unanswered one.
        QColor colour = answerState == 1 ? wrongFrame : rightFrame;
        if (hovered && !rolledOut && locked)
            colour = Qt::gray;
        else if (answerState == 2 || rolledOut)
            colour = Qt::black;
        choiceFrame(painter, ox, oy, w, h, colour);
    }
    if (!rolledOut || !locked)
        return;
    // The pictures start after the frame's cell in modes 0 and 4 and at the origin in the others,
    // matching pictureAtPress.
    int cx = rollout == 0 ? w : 0;
    int cy = rollout == 4 ? h : 0;
    for (int i = 0; i < n; ++i) {
        // The files are read on the first paint of the open strip; later paints take them from
        // loaded.
        const QImage picture = stripPicture(i);
        if (!picture.isNull())
            painter->drawImage(choiceFitRect(picture.size(), cx, cy, w, h, 10, 20), picture);
        choiceFrame(painter, cx, cy, w, h, i == hoveredPicture ? QColor(Qt::gray) : QColor(Qt::black));
        if (rollout == 3 || rollout == 4)
            cy += h;
        else
            cx += w;
    }
}

void SingleChoiceImageItem::setSize(int w, int h)
{
    // The row's size is that of one cell.
    width = qMax(0, w);
    height = qMax(0, h);
    resizeLabel(QSize(width, height));
    update();
}

void SingleChoiceImageItem::postprocess()
{
    // The label's size is set anew for the state it is in, so an open strip stays open.
    resizeLabel(rolledOut ? rolledOutSize() : QSize(width, height));
    update();
    updateRacks();
}

void SingleChoiceImageItem::buildContextMenu(QGraphicsSceneContextMenuEvent *event)
{
    // Rolled in first, so that the menu and what is chosen from it deal with the item at its
    // closed place and size.
    closeRollout();
    GraphicsProxyWidgetFileItem::buildContextMenu(event);
}

void SingleChoiceImageItem::addMenuEntries()
{
    menu->addAction(tr("Vlastnosti..."), this, &SingleChoiceImageItem::editProp);
}

void SingleChoiceImageItem::editProp()
{
    editRecord(VarnelFile::getItem(id), this);
}

void SingleChoiceImageItem::applyProp(const FileItem &row, bool save)
{
    applyRecord(row, this, save);
}

// Edits a copy of the stored row, with or without an item on the page. A cancelled dialog returns
// false and changes nothing; an accepted one is saved and applied through applyRecord.
bool SingleChoiceImageItem::editRecord(const FileItem &stored, SingleChoiceImageItem *item)
{
    FileItem row = stored;
    std::unique_ptr<ItemProp> prop(new ItemProp(row.id, QStringLiteral("images"), &prompts::imageFileDialogPath(),
                                                tr("Obrázky (*.png *.PNG *.jpg *.JPG)")));
    prop->setNameVisible(true);
    prop->setName(row.name);
    showBoxAndLayer(*prop, row);
    prop->enableHeight();
    prop->setAspectSize(QSize(row.width, row.height), false);
    prop->setKeepAspectRatio(row.keepAspectRatio);
    QStringList pictures;
    int rollout = 0;
    QPoint at;
    bool mark = false;
    QColor right;
    QColor wrong;
    int rightItem = 0;
    int wrongItem = 0;
    // parseConfig leaves a setting the text does not mention untouched, so the values given to
    // these locals above are the dialog's defaults.
    const int rightIndex = parseConfig(row.script, pictures, rollout, at, mark, right, wrong, rightItem, wrongItem);
    prop->setSCIIRollout(rollout, at.x(), at.y());
    prop->setSCIIMark(mark);
    prop->setSCIIMarkOkColor(right);
    prop->setSCIIMarkWrongColor(wrong);
    prop->setSCIIScriptOk(rightItem);
    prop->setSCIIScriptWrong(wrongItem);
    prop->setSCIIImages(pictures);
    prop->setSCIICorrect(rightIndex);
    prop->setSCIIVisible(true);
    prop->hideAngle();
    const int result = item ? item->execDialog(prop.get()) : prompts::runDialog(prop.get());
    if (result != QDialog::Accepted)
        return false;
    takeBoxAndLayer(*prop, row);
    row.name = prop->name();
    row.keepAspectRatio = prop->keepAspectRatio();
    // The text is composed anew from the dialog's fields rather than patched.
    row.script = configText(prop->sciiCorrect(), prop->sciiImages(), prop->sciiRollout(), prop->sciiRolloutX(),
                            prop->sciiRolloutY(), prop->sciiMark(), prop->sciiMarkOkColor(),
                            prop->sciiMarkWrongColor(), prop->sciiScriptOk(), prop->sciiScriptWrong());
    applyRecord(row, item, true);
    return true;
}

void SingleChoiceImageItem::applyRecord(const FileItem &row, SingleChoiceImageItem *item, bool save)
{
    // Each value is compared with the stored row, and only those that differ are written. A stored
    // row with ignoreMove keeps its position.
    if (save && openTitle) {
        const FileItem stored = VarnelFile::getItem(row.id);
        if (!stored.ignoreMove && (row.left != stored.left || row.top != stored.top))
            openTitle->setItemPos(row.id, row.left, row.top);
        if (row.width != stored.width || row.height != stored.height)
            openTitle->setItemSize(row.id, row.width, row.height);
        if (row.layer != stored.layer)
            openTitle->setItemLayer(row.id, row.layer);
        if (row.zoom != stored.zoom)
            openTitle->setItemZoom(row.id, row.zoom);
        if (row.name != stored.name)
            openTitle->setItemName(row.id, row.name);
        if (row.keepAspectRatio != stored.keepAspectRatio)
            openTitle->setItemKeepAspectRatio(row.id, row.keepAspectRatio);
        if (row.script != stored.script)
            openTitle->setItemScript(row.id, row.script);
    }
    // Without an item on the page, storing the row is all there is to do.
    if (!item)
        return;
    // The strip rolls in first: the row's place and size are those of the frame.
    item->closeRollout();
    ShapeApplyScope scope(item, item, true);
    if (!item->ignoreMove && (row.left != item->left || row.top != item->top)) {
        item->left = row.left;
        item->top = row.top;
        item->setPos(row.left, row.top);
    }
    if (row.width != item->width || row.height != item->height)
        item->setSize(row.width, row.height);
    if (row.layer != item->layer) {
        item->layer = row.layer;
        item->setZValue(row.layer);
    }
    item->name = row.name;
    if (row.keepAspectRatio != item->keepAspectRatio) {
        item->keepAspectRatio = row.keepAspectRatio;
        item->postprocess();
    }
    item->script = row.script;
    // Read only now that the strip is closed, because closeRollout needs the old mode and picture
    // count to find the way back. The chosen picture and the answer stay as they are.
    item->readConfig(row.script);
    item->update();
}

// Reads pieces separated by #, such as ##IMAGES##a.png:N#b.png:Y#rollout:pos30,40#scripts:12,0#,
// which gives two pictures, mode 2 at (30, 40), 12 as the right item, and returns 1. Apart from
// pictures, an output whose piece is missing keeps the caller's value.
int SingleChoiceImageItem::parseConfig(const QString &text, QStringList &pictures, int &rollout,
                                       QPoint &rolloutAt, bool &markColours, QColor &rightColour,
                                       QColor &wrongColour, int &rightItem, int &wrongItem)
{
    pictures.clear();
    // The first picture counts as right when none is marked.
    int right = 0;
    const QStringList pieces = text.split(QLatin1Char('#'), Qt::SkipEmptyParts);
    for (const QString &piece : pieces) {
        const int d = piece.indexOf(QLatin1Char(':'));
        const QString rest = piece.mid(d + 1);
        if (piece.startsWith(QLatin1String("rollout"))) {
            if (rest.startsWith(QLatin1String("up"))) {
                rollout = 3;
            } else if (rest.startsWith(QLatin1String("left"))) {
                rollout = 1;
            } else if (rest.startsWith(QLatin1String("down"))) {
                rollout = 4;
            } else if (rest.startsWith(QLatin1String("pos"))) {
                rollout = 2;
                // The 11 characters skipped are "rollout:pos". Without a readable second number
                // the mode falls back to 0; an unreadable first number counts as 0.
                const QStringList parts = piece.mid(11).split(QLatin1Char(','));
                bool yOk = false;
                const int y = parts.value(1).toInt(&yOk);
                if (yOk)
                    rolloutAt = QPoint(choiceInt(parts.value(0)), y);
                else
                    rollout = 0;
            } else {
                rollout = 0;
            }
        } else if (piece.startsWith(QLatin1String("markcoldef"))) {
            // Two colours of six digits follow the colon, with one separator between them at d +
            // 7, so the second starts at d + 8.
            rightColour = QColor(choiceHexPair(piece, d + 1), choiceHexPair(piece, d + 3), choiceHexPair(piece, d + 5));
            wrongColour =
                QColor(choiceHexPair(piece, d + 8), choiceHexPair(piece, d + 10), choiceHexPair(piece, d + 12));
        } else if (piece.startsWith(QLatin1String("markcol:"))) {
            markColours = rest == QLatin1String("Y");
        } else if (piece.startsWith(QLatin1String("scripts"))) {
            const QStringList parts = piece.mid(8).split(QLatin1Char(','));
            rightItem = choiceInt(parts.value(0));
            wrongItem = choiceInt(parts.value(1));
        } else if (d > 0) {
            // Everything before the first colon is the path. The leading IMAGES piece has no
            // colon, so it is not taken for a picture.
            pictures << piece.left(d);
            // With several pictures marked Y, the last one counts.
            if (rest == QLatin1String("Y"))
                right = pictures.size() - 1;
        }
    }
    return right;
}

QString SingleChoiceImageItem::configText(int rightIndex, const QStringList &pictures, int rollout, int x, int y,
                                          bool markColours, const QColor &rightColour, const QColor &wrongColour,
                                          int scriptOk, int scriptWrong)
{
    QString text = QStringLiteral("##IMAGES##");
    for (int i = 0; i < pictures.size(); ++i)
        text += pictures.at(i) + (i == rightIndex ? QStringLiteral(":Y#") : QStringLiteral(":N#"));
    // Indexed by mode, in the words parseConfig looks for. The entry for mode 2 is empty because
    // its text, with the coordinates, is written separately; a mode out of range writes no word
    // and is read back as 0.
    static const char *const rollouts[] = {"right", "left", "", "up", "down"};
    text += QStringLiteral("rollout:");
    if (rollout == 2)
        text += QStringLiteral("pos%1,%2").arg(x).arg(y);
    else if (rollout >= 0 && rollout <= 4)
        text += QLatin1String(rollouts[rollout]);
    text += QStringLiteral("#markcol:") + (markColours ? QStringLiteral("Y") : QStringLiteral("N"));
    // The leading # of a colour's name is cut off, since # separates the pieces: pure red is
    // written as ff0000.
    text += QStringLiteral("#markcoldef:") + rightColour.name().mid(1) + QLatin1Char(',')
            + wrongColour.name().mid(1);
    text += QStringLiteral("#scripts:%1,%2#").arg(scriptOk).arg(scriptWrong);
    return text;
}

} // namespace vq

#include "moc_SingleChoiceImageItem.cpp"
