/*
 * Holds the editable map as a linked list of regions whose handles and edge lines live on a scene,
 * and converts it to and from stored form. Whether imageMaps is set selects the mode: with it,
 * regions are read from and saved to that list; without it, entries go through the item's region
 * column and the page preference. Stored data enters through addRegion, which builds rings handle
 * by handle, and comes back through toRegion, which clips it to the map. isModified and both save
 * paths work on that read-back form, and list order is significant because regions are matched by
 * position.
 */
#include "imagemap/ImageMapModel.h"

#include "imagemap/CutOutPair.h"
#include "imagemap/ImageMapDialog.h"
#include "imagemap/ImageMapDialogPoint.h"
#include "imagemap/ImageMapDialogScene.h"
#include "imagemap/ImageMapEditRegion.h"
#include "imagemap/ImageMapRingClip.h"
#include "imagemap/ItemRegionText.h"
#include "app/Prompts.h"
#include "titledb/TitleContext.h"
#include "titledb/VarnelFile.h"
#include "util/PathConfinement.h"
#include "util/TitleLimits.h"

#include <QGraphicsLineItem>
#include <QPolygon>
#include <QSet>
#include <QRegularExpression>

namespace vq {

namespace {

const char *const modelPagesKey = "ImageMapPages";

QString modelSaveFailure()
{
    return QObject::tr("Uložení změn do databáze skončilo chybou.");
}

// The pattern refuses signs and spaces that toInt alone would accept, such as "+5"; toInt then
// refuses digits too large for an int.
bool modelNonNegativeInt(const QString &piece, int &value)
{
    static const QRegularExpression digits(QStringLiteral("^[0-9]+$"));
    if (!digits.match(piece).hasMatch())
        return false;
    bool ok = false;
    value = piece.toInt(&ok);
    return ok;
}

} // namespace

QList<QRect> imageMapPagesFromText(const QString &text, int mapWidth, int mapHeight)
{
    QList<QRect> pages;
    const QStringList parts = text.split(QLatin1Char('|'), Qt::SkipEmptyParts);
    for (const QString &part : parts) {
        const QStringList pieces = part.split(QLatin1Char(','));
        if (pieces.size() != 4)
            continue;
        int v[4];
        bool ok = true;
        for (int i = 0; i < 4 && ok; ++i)
            ok = modelNonNegativeInt(pieces.at(i), v[i]);
        // The ok test must come first, since the loop stops at the first bad piece and leaves the
        // rest of v unset.
        if (!ok || !(v[0] < v[2] && v[2] <= mapWidth && v[1] < v[3] && v[3] <= mapHeight))
            continue;
        // Built from two corners so that right() and bottom() return x2 and y2 exactly:
        // "10,20,110,220" gives right() 110, although width() is 101.
        pages.append(QRect(QPoint(v[0], v[1]), QPoint(v[2], v[3])));
    }
    return pages;
}

ImageMapModel::ImageMapModel(ImageMapDialog *editor, int imageId, int pageId,
                             QList<ImageMapRegion> *imageMaps, const QSize &mapSize,
                             QList<ImageMapRegion> *sourceMaps)
    : imageId(imageId), pageId(pageId), imageMaps(imageMaps), sourceMaps(sourceMaps),
      displaySize(-1, -1), mapWidth(mapSize.width() > 0 ? mapSize.width() : 1),
      mapHeight(mapSize.height() > 0 ? mapSize.height() : 1), editor(editor)
{
    scene = new ImageMapDialogScene(editor);
    if (imageMaps) {
        // Set before regions are read back, because regions() stamps this value on each region it
        // returns.
        actionType = storedActionType();
        addRegions(*imageMaps);
        // Reading the regions back clips them to the map; rebuilding from the result makes the
        // handles show the clipped outlines and drops regions with nothing left inside.
        const QList<ImageMapRegion> shown = regions();
        clear();
        addRegions(shown);
        return;
    }
    readItemRegion();
    bool hasPage = false;
    for (const ImageMapEntry &entry : itemRegion)
        hasPage = hasPage || entry.kind == ImageMapKindPage;
    // The page preference is only a fallback: one page entry in the column is enough to ignore it.
    addKindRegions(itemRegion);
    if (!hasPage)
        addPreferencePages();
    QList<ImageMapEntry> shown;
    kindRegions(shown);
    clear();
    addKindRegions(shown);
}

// The regions go first because they delete their own handles and lines, which thereby leave the
// scene. A scene deleted earlier would take those items with it, and the regions would then delete
// them a second time.
ImageMapModel::~ImageMapModel()
{
    clear();
    delete scene;
}

void ImageMapModel::readItemRegion()
{
    const ItemRegionText column(VarnelFile::getItemRegion(imageId));
    itemRegion = column.entries;
    // The rest of the column is kept so that itemRegionText can write it back with the entries.
    itemRegionOther = column.other;
}

void ImageMapModel::addPreferencePages()
{
    if (!openTitle)
        return;
    const QList<QRect> pages =
        imageMapPagesFromText(openTitle->getPreference(QLatin1String(modelPagesKey)), mapWidth, mapHeight);
    for (const QRect &page : pages) {
        const int x1 = page.left();
        const int y1 = page.top();
        const int x2 = page.right();
        const int y2 = page.bottom();
        ImageMapRegion region;
        region.setId(-1);
        region.cycles.append(ImageMapCycle(-1, -1, QList<QPoint>{{x1, y1}, {x1, y2}, {x2, y2}, {x2, y1}}));
        addRegion(ImageMapKindPage, region);
        // These pages are not in the item's column yet, so isModified reports a change even if the
        // user touches nothing.
        pagesFromPreference = true;
    }
}

QString ImageMapModel::itemRegionText() const
{
    ItemRegionText column;
    column.entries = itemRegion;
    column.other = itemRegionOther;
    return column.toText();
}

void ImageMapModel::setImage(const QString &source, const QImage &image, const QTransform &transform,
                             const QSize &displaySize)
{
    this->source = source;
    this->image = image;
    // A null image has width and height 0; the stored sizes are held at 1 or more.
    imageWidth = image.width() > 0 ? image.width() : 1;
    imageHeight = image.height() > 0 ? image.height() : 1;
    this->transform = transform;
    this->displaySize = displaySize;
}

QImage ImageMapModel::readTitlePicture(const QString &relative, bool home)
{
    const QString path = resolveInside(titlecontext::docFolderPath(home), relative);
    if (path.isEmpty())
        return QImage();
    return readLimitedImage(path, maxPicturePixels());
}

bool ImageMapModel::loadImage(const QString &source, bool home, const QTransform &transform,
                              const QSize &displaySize)
{
    const QImage picture = readTitlePicture(source, home);
    setImage(source, picture, transform, displaySize);
    return !picture.isNull();
}

// The node is created by the first cycle that has points, so a region without any adds nothing and
// returns null. Each further cycle with points becomes another ring of the same node, keeping its
// own region id and index.
ImageMapEditRegion *ImageMapModel::addRegion(int kind, const ImageMapRegion &region)
{
    ImageMapEditRegion *node = nullptr;
    for (const ImageMapCycle &cycle : region.cycles) {
        if (cycle.points.isEmpty())
            continue;
        const QPair<int, int> id(cycle.regionId, cycle.index);
        ImageMapDialogPoint *last = nullptr;
        if (!node) {
            node = addRegionNode(kind, id, cycle.points.first());
            node->actions = region.actions();
            node->ord = region.ord();
            last = node->rings.first();
        } else {
            last = addHandle(id, node, cycle.points.first());
        }
        // Inserting after the last handle each time keeps the ring in the order of the cycle's
        // points, with the head on the first one.
        for (int i = 1; i < cycle.points.size(); ++i)
            last = insertHandleAfter(last, cycle.points.at(i));
    }
    return node;
}

void ImageMapModel::addRegions(const QList<ImageMapRegion> &list)
{
    for (const ImageMapRegion &region : list)
        addRegion(ImageMapKindNone, region);
}

void ImageMapModel::addKindRegions(const QList<ImageMapEntry> &list)
{
    for (const ImageMapEntry &entry : list) {
        ImageMapRegion region;
        region.cycles = entry.cycles;
        if (ImageMapEditRegion *node = addRegion(entry.kind, region))
            node->texts = entry.texts;
    }
}

// Appends at the end of the list, since isModified compares nodes with the stored regions by
// position. The new node starts with one ring of a single handle.
ImageMapEditRegion *ImageMapModel::addRegionNode(int kind, const QPair<int, int> &cycleId, const QPointF &point)
{
    auto *node = new ImageMapEditRegion(kind);
    if (!firstRegion) {
        firstRegion = node;
    } else {
        ImageMapEditRegion *last = firstRegion;
        while (last->next)
            last = last->next;
        last->next = node;
    }
    addHandle(cycleId, node, point);
    if (editor)
        editor->updateRegionButtons();
    return node;
}

// Starts a new ring: the handle has no neighbours or lines until insertHandleAfter links a second
// one to it.
ImageMapDialogPoint *ImageMapModel::addHandle(const QPair<int, int> &cycleId, ImageMapEditRegion *node,
                                              const QPointF &point)
{
    auto *handle = new ImageMapDialogPoint(cycleId, editor, node, point);
    node->rings.append(handle);
    scene->addItem(handle);
    return handle;
}

// Links a new handle between h and its successor and keeps one line per edge. The new handle takes
// over h's region and cycle ids. Returns the new handle, so calls can be chained, or null when h
// is null.
ImageMapDialogPoint *ImageMapModel::insertHandleAfter(ImageMapDialogPoint *h, const QPointF &point)
{
    if (!h)
        return nullptr;
    const int kind = h->region ? h->region->kind : 0;
    auto *n = new ImageMapDialogPoint(QPair<int, int>(h->regionId, h->cycleIndex), editor, h->region, point);
    if (!h->next) {
        h->next = n;
        h->prev = n;
        n->next = h;
        n->prev = h;
        // Between two handles the way there and the way back are the same segment, so one line
        // fills all four line pointers.
        QGraphicsLineItem *line = addEdgeLine(kind, h->pos(), n->pos());
        h->lineToNext = h->lineToPrev = line;
        n->lineToNext = n->lineToPrev = line;
    } else {
        ImageMapDialogPoint *x = h->next;
        const bool twoRing = x == h->prev;
        n->prev = h;
        n->next = x;
        h->next = n;
        x->prev = n;
        QGraphicsLineItem *toX = addEdgeLine(kind, n->pos(), x->pos());
        n->lineToNext = toX;
        x->lineToPrev = toX;
        // Growing from two handles to three needs two new lines, as the shared one stays as the
        // edge from x back to h. Inserting C after B in the ring A, B adds C-A and B-C and keeps
        // A-B.
        if (twoRing) {
            QGraphicsLineItem *toN = addEdgeLine(kind, h->pos(), n->pos());
            h->lineToNext = toN;
            n->lineToPrev = toN;
        } else {
            // In a larger ring the old line from h to x is shortened to end at n, so only the edge
            // from n to x is new. Inserting D after C in A, B, C turns C-A into C-D and adds D-A.
            QGraphicsLineItem *moved = h->lineToNext;
            if (moved)
                moved->setLine(QLineF(h->pos(), n->pos()));
            n->lineToPrev = moved;
        }
    }
    scene->addItem(n);
    return n;
}

QGraphicsLineItem *ImageMapModel::addEdgeLine(int kind, const QPointF &from, const QPointF &to)
{
    auto *line = new QGraphicsLineItem(QLineF(from, to));
    line->setPen(editor ? QPen(editor->outlineColor(kind)) : QPen());
    // Above the order labels, which showLabels places at 2.
    line->setZValue(3);
    scene->addItem(line);
    return line;
}

// Regions left without cycles after clipping are skipped, so a position in the list can differ
// from the node's position. The cycles keep firstHandle, which saveImageMode needs to renumber the
// handles.
void ImageMapModel::regions(QList<ImageMapRegion> &list) const
{
    list.clear();
    for (const ImageMapEditRegion *node = firstRegion; node; node = node->next) {
        ImageMapRegion region;
        region.setId(-1);
        node->toRegion(&region, mapWidth, mapHeight);
        if (region.cycles.isEmpty())
            continue;
        region.setActionType(actionType);
        list.append(region);
    }
}

QList<ImageMapRegion> ImageMapModel::regions() const
{
    QList<ImageMapRegion> list;
    regions(list);
    return list;
}

void ImageMapModel::kindRegions(QList<ImageMapEntry> &list) const
{
    list.clear();
    for (const ImageMapEditRegion *node = firstRegion; node; node = node->next) {
        ImageMapRegion region;
        node->toRegion(&region, mapWidth, mapHeight);
        if (region.cycles.isEmpty())
            continue;
        ImageMapEntry entry;
        entry.kind = node->kind;
        entry.cycles = region.cycles;
        // Entries are kept in itemRegion and outlast the handles, which clear() deletes, so they
        // must not point to them.
        for (ImageMapCycle &cycle : entry.cycles)
            cycle.firstHandle = nullptr;
        entry.texts = node->texts;
        list.append(entry);
    }
}

void ImageMapModel::clear()
{
    handleList.clear();
    ImageMapEditRegion *node = firstRegion;
    firstRegion = nullptr;
    while (node) {
        ImageMapEditRegion *next = node->next;
        // The destructor of the node does not free its label items, so they are removed here while
        // the node still lists them.
        node->clearLabels();
        delete node;
        node = next;
    }
}

// The first region speaks for the whole map; an empty list, or a value other than 1, counts as 0.
int ImageMapModel::storedActionType() const
{
    return imageMaps && !imageMaps->isEmpty() && imageMaps->first().actionType() == 1 ? 1 : 0;
}

// Image mode compares nodes and stored regions in step. A difference in points, actions or order
// number only sets result to 1 and the loop goes on, because a structural difference found later
// must still return -1. If the first region has a moved point and the second has lost a ring, the
// answer is -1.
int ImageMapModel::isModified() const
{
    if (imageMaps) {
        const bool anyNode = firstRegion != nullptr;
        if (anyNode != !imageMaps->isEmpty())
            return -1;
        int result = 0;
        const ImageMapEditRegion *node = firstRegion;
        int i = 0;
        for (; node && i < imageMaps->size(); node = node->next, ++i) {
            const ImageMapRegion &stored = imageMaps->at(i);
            ImageMapRegion shown;
            node->toRegion(&shown, mapWidth, mapHeight);
            if (shown.cycles.size() != stored.cycles.size())
                return -1;
            for (int j = 0; j < shown.cycles.size(); ++j) {
                const ImageMapCycle &a = shown.cycles.at(j);
                const ImageMapCycle &b = stored.cycles.at(j);
                if (a.regionId != b.regionId || a.index != b.index)
                    return -1;
                if (a.points != b.points)
                    result = 1;
            }
            if (!(shown.actions() == stored.actions()) || shown.ord() != stored.ord())
                result = 1;
        }
        // One side ran out before the other, so the number of regions differs.
        if (node || i < imageMaps->size())
            return -1;
        if (result)
            return result;
        // The action type is checked last, since it matters only when the regions themselves are
        // equal.
        return storedActionType() != actionType ? 1 : 0;
    }
    if (pagesFromPreference)
        return 1;
    QList<ImageMapEntry> shown;
    kindRegions(shown);
    if (shown.size() != itemRegion.size())
        return 1;
    for (int i = 0; i < shown.size(); ++i)
        if (!(shown.at(i) == itemRegion.at(i)))
            return 1;
    return 0;
}

// In image mode the outlines are compared with the stored ones before saving, and only the cycles
// that moved are cut again afterwards. A false result can also come from the cutting, when the map
// itself is already stored. Exercise mode uses neither recutChanged nor background.
bool ImageMapModel::save(bool recutChanged, const QColor &background, QWidget *parent)
{
    if (!imageMaps)
        return saveExerciseMode(parent);
    // The cycles whose points changed since the last save, by position.
    QMap<QPair<int, int>, QString> before;
    // Taken before saveImageMode, which replaces *imageMaps and would leave nothing to compare
    // with. Cycles with a negative region id have not been saved and are left out.
    if (recutChanged)
        for (const ImageMapRegion &region : *imageMaps)
            for (const ImageMapCycle &cycle : region.cycles)
                if (cycle.regionId >= 0)
                    before.insert(qMakePair(cycle.regionId, cycle.index), regionToText(cycle));
    QList<QPair<int, int>> moved;
    const QList<ImageMapRegion> fresh = regions();
    for (int i = 0; recutChanged && i < fresh.size(); ++i)
        for (int j = 0; j < fresh.at(i).cycles.size(); ++j) {
            const ImageMapCycle &cycle = fresh.at(i).cycles.at(j);
            const QString old = before.value(qMakePair(cycle.regionId, cycle.index));
            // A cycle without an old text is new and is not cut here.
            if (!old.isEmpty() && old != regionToText(cycle))
                moved.append(qMakePair(i, j));
        }
    if (!saveImageMode(parent))
        return false;
    if (moved.isEmpty())
        return true;
    // Positions were noted because saving can give regions other ids; now that imageMaps holds the
    // final ids, they become pairs of region id and cycle index.
    QList<QPair<int, int>> cycles;
    for (const QPair<int, int> &at : moved)
        cycles.append(qMakePair(imageMaps->at(at.first).id(), at.second));
    QSet<int> changedPages;
    const bool cut = cutImages(&changedPages, &cycles, background, parent);
    // Queued, so the page is shown again from the event loop and not in the middle of saving.
    if (openTitle && changedPages.contains(openTitle->activePageId()))
        QMetaObject::invokeMethod(openTitle, "showActPage", Qt::QueuedConnection);
    return cut;
}

bool ImageMapModel::saveImageMode(QWidget *parent)
{
    QList<ImageMapRegion> fresh = regions();
    QList<ImageMapRegion> written = fresh;
    const QList<int> ids = openTitle ? openTitle->saveImageMap(imageId, written) : QList<int>();
    // Each region needs one id in the same order. Without an open title there are no ids, so a map
    // with regions counts as refused.
    if (ids.size() != fresh.size()) {
        // The title writes all or nothing: the rows and the item's list
        // stay as they were, the editor keeps its regions for another try.
        prompts::critical(parent, QObject::tr("Chyba"), modelSaveFailure());
        return false;
    }
    for (int i = 0; i < fresh.size(); ++i) {
        ImageMapRegion &region = fresh[i];
        region.setId(ids.at(i));
        for (int j = 0; j < region.cycles.size(); ++j) {
            ImageMapCycle &cycle = region.cycles[j];
            cycle.regionId = ids.at(i);
            cycle.index = j;
            ImageMapDialogPoint *h = cycle.firstHandle;
            if (!h)
                continue;
            // The handles on the scene take the saved ids too, so the next save and isModified
            // start from the same numbers as the item's list. A lone handle has no next, which
            // ends the loop after one step.
            do {
                h->regionId = ids.at(i);
                h->cycleIndex = j;
                h = h->next;
            } while (h && h != cycle.firstHandle);
        }
    }
    // The item's list outlives the editor: it keeps no pointers to handles.
    QList<ImageMapRegion> kept = fresh;
    for (ImageMapRegion &region : kept)
        for (ImageMapCycle &cycle : region.cycles)
            cycle.firstHandle = nullptr;
    *imageMaps = kept;
    return true;
}

// Gives each cut-out of the image's own map the exercise entries lying inside its cycle. It reads
// itemRegion, so the new entries must already be stored there.
void ImageMapModel::passEntriesToCutOuts()
{
    if (!sourceMaps || sourceMaps->isEmpty())
        return;
    // Read once and shared by the pair searches of all cycles.
    QList<FileItem> pool = VarnelFile::readItems();
    for (const ImageMapRegion &region : *sourceMaps)
        for (const ImageMapCycle &cycle : region.cycles) {
            if (cycle.points.size() < 2)
                continue;
            const QRect box = QPolygon(cycle.points.toVector()).boundingRect();
            // An integer bounding rectangle counts both border points: x from 10 to 110 has
            // width() 101, and subtracting 1 gives the distance 100 that entriesInRect adds to its
            // left edge.
            const int w = box.width() - 1;
            const int h = box.height() - 1;
            if (w < 1 || h < 1)
                continue;
            QList<CutOutPair *> pairs = findCutOutPairs(cycleLinkText(cycle.regionId, cycle.index), pool);
            const QList<ImageMapEntry> inside = pairs.isEmpty()
                ? QList<ImageMapEntry>() : entriesInRect(itemRegion, box.left(), box.top(), w, h);
            // An empty list is passed on as well, so pairs are updated even when no entry lies
            // inside.
            for (CutOutPair *pair : pairs)
                pair->updateEntries(inside, w, h);
            deletePairs(pairs);
        }
}

// Writes the column first, then the cut-outs, then the page preference. From the second step on
// openTitle is known to be set, because a missing title has already ended in the failure branch.
bool ImageMapModel::saveExerciseMode(QWidget *parent)
{
    QList<ImageMapEntry> shown;
    kindRegions(shown);
    const QList<ImageMapEntry> before = itemRegion;
    // The raw column text is kept for restoring it, since the members no longer describe it once
    // itemRegion is replaced.
    const QString columnBefore = VarnelFile::getItemRegion(imageId);
    // Assigned before the write because itemRegionText builds the column from this member.
    itemRegion = shown;
    if (!openTitle || !openTitle->setItemRegion(imageId, itemRegionText())) {
        itemRegion = before;
        prompts::critical(parent, QObject::tr("Chyba"), modelSaveFailure());
        return false;
    }
    passEntriesToCutOuts();
    QStringList pages;
    for (const ImageMapEntry &entry : shown) {
        if (entry.kind != ImageMapKindPage)
            continue;
        for (const ImageMapCycle &cycle : entry.cycles) {
            // Only four-point page cycles go into the preference, each as its bounding rectangle:
            // corners (10, 20), (10, 220), (110, 220) and (110, 20) give "10,20,110,220".
            if (cycle.points.size() != 4)
                continue;
            int minX = cycle.points.first().x();
            int maxX = minX;
            int minY = cycle.points.first().y();
            int maxY = minY;
            for (const QPoint &p : cycle.points) {
                minX = qMin(minX, p.x());
                maxX = qMax(maxX, p.x());
                minY = qMin(minY, p.y());
                maxY = qMax(maxY, p.y());
            }
            // imageMapPagesFromText refuses rectangles without width or height, so they are not
            // written.
            if (minX < maxX && minY < maxY)
                pages.append(QStringLiteral("%1,%2,%3,%4").arg(minX).arg(minY).arg(maxX).arg(maxY));
        }
    }
    const QString text = pages.join(QLatin1Char('|'));
    // With no pages left the preference is deleted, so addPreferencePages cannot bring an old
    // layout back.
    const bool stored = text.isEmpty() ? openTitle->deletePreference(QLatin1String(modelPagesKey))
                                       : openTitle->setPreference(QLatin1String(modelPagesKey), text);
    if (!stored) {
        // The map and its page layout go together: the column gets its old
        // text back, so the map stays unsaved as a whole.
        openTitle->setItemRegion(imageId, columnBefore);
        itemRegion = before;
        prompts::critical(parent, QObject::tr("Chyba"), modelSaveFailure());
        return false;
    }
    return true;
}

} // namespace vq
