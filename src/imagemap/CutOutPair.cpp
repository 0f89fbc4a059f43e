/*
 * Finds the image and web rows cut along one cycle of an image map, joins them in pairs and
 * carries changed entries over to them. findCutOutPairs collects the rows by their link and lets
 * bestPartner choose among them, first with equal geometry and then without that demand. The pairs
 * point into the caller's pool, so its rows must stay where they are while pairs exist.
 * placeOnOtherPage only computes a rectangle, whereas updateEntries writes region columns to the
 * open title.
 */
#include "imagemap/CutOutPair.h"

#include "imagemap/ItemRegionText.h"
#include "items/GraphicsFileProxyImageItem.h"
#include "titledb/FileItem.h"
#include "titledb/ItemKinds.h"
#include "titledb/VarnelFile.h"

#include <cmath>

namespace vq {

namespace {

int pairGroup(const FileItem &row)
{
    // Rows without a group may hold any negative number; mapping them to 0 makes them compare
    // equal.
    return row.groupId < 0 ? 0 : row.groupId;
}

long double pairSquare(long double v)
{
    return v * v;
}

int pairRound(long double v)
{
    // Halves go away from zero: 2.5 becomes 3 and -2.5 becomes -3.
    return int(std::roundl(v));
}

// The picture an image cut-out shows at full size: its high-resolution file
// when it has one.
QString pairPicturePath(const FileItem &row)
{
    return row.highresImg.isEmpty() ? row.src : row.highresImg;
}

QSize pairPictureSize(const FileItem &row)
{
    bool pending = false;
    return GraphicsFileProxyImageItem::imageFileSize(pairPicturePath(row), row.id, row.home, row.createdBy,
                                                     nullptr, pending);
}

void pairWriteRegion(FileItem &row, const QString &column)
{
    // The row in memory changes only after the title took the text, so later comparisons against
    // row.region see what is stored.
    if (openTitle && openTitle->setItemRegion(row.id, column))
        row.region = column;
}

// Takes the candidate at i and the partner it fits best out of the lists;
// true when there was a partner.
bool pairTakeBest(QList<CutOutCandidate> &own, int i, QList<CutOutCandidate> &others, bool onlyWithoutMap,
                  bool sameGeometry, CutOutCandidate *partner)
{
    const int j = bestPartner(*own.at(i).row, others, onlyWithoutMap, sameGeometry);
    if (j < 0)
        return false;
    // The partner has to be copied out before the removal, which shifts the entries behind it. The
    // rows themselves stay in the pool.
    if (partner)
        *partner = others.at(j);
    others.removeAt(j);
    own.removeAt(i);
    return true;
}

} // namespace

QString cycleLinkText(int regionId, int index)
{
    if (regionId <= 0)
        return QString();
    // Region 12 gives "12" for its first cycle and "12#2" for the cycle with index 2.
    const QString region = QString::number(regionId);
    return index <= 0 ? region : region + QLatin1Char('#') + QString::number(index);
}

bool isTextOverlayOf(const FileItem &text, const FileItem &image)
{
    return text.type == itemkind::web && text.pgId == image.pgId && text.left == image.left
        && text.top == image.top && text.width == image.width && text.height == image.height
        && text.layer > image.layer && text.createdBy == image.createdBy && pairGroup(text) == pairGroup(image);
}

int bestPartner(const FileItem &row, const QList<CutOutCandidate> &candidates, bool onlyWithoutMap,
                bool sameGeometry)
{
    int best = -1;
    int bestLayers = 0;
    long double bestCorners = 0;
    // Going from the end with strict comparisons below means that of two equally good candidates
    // the later one in the list wins.
    for (int i = candidates.size() - 1; i >= 0; --i) {
        const CutOutCandidate &candidate = candidates.at(i);
        if (onlyWithoutMap && candidate.hasMap)
            continue;
        const FileItem &c = *candidate.row;
        if (c.pgId != row.pgId || c.createdBy != row.createdBy || pairGroup(c) != pairGroup(row))
            continue;
        if (sameGeometry && (c.left != row.left || c.top != row.top || c.width != row.width || c.height != row.height))
            continue;
        // The candidate's type sets the direction, as the image must lie under the web item. A web
        // row on layer 5 and an image on layer 3 are 2 apart; swapped layers give -2 and are
        // refused below.
        int layers = 0;
        if (c.type == QLatin1String("image"))
            layers = row.layer - c.layer;
        else if (c.type == QLatin1String("web"))
            layers = c.layer - row.layer;
        else
            continue;
        if (layers < 1)
            continue;
        // Squared distances of the top left and bottom right corners are added: the same size
        // moved by 3 and 4 gives 9 + 16 + 9 + 16 = 50, and identical rectangles give 0.
        const long double corners = pairSquare((long double)c.left - row.left)
            + pairSquare((long double)c.top - row.top)
            + pairSquare((long double)c.left + c.width - row.left - row.width)
            + pairSquare((long double)c.top + c.height - row.top - row.height);
        if (best < 0 || layers < bestLayers || (layers == bestLayers && corners < bestCorners)) {
            best = i;
            bestLayers = layers;
            bestCorners = corners;
        }
    }
    return best;
}

QList<CutOutPair *> findCutOutPairs(const QString &link, QList<FileItem> &pool)
{
    QList<CutOutPair *> pairs;
    if (link.isEmpty())
        return pairs;
    QList<CutOutCandidate> images;
    QList<CutOutCandidate> texts;
    for (FileItem &row : pool) {
        if (row.imId != link)
            continue;
        const bool isImage = row.type == itemkind::image;
        if (!isImage && row.type != itemkind::web)
            continue;
        CutOutCandidate candidate;
        candidate.row = &row;
        // Rows with a map of their own are collected too, because they must first claim their
        // partners before the rest is paired.
        candidate.hasMap = !VarnelFile::readImageMap(row.id).isEmpty();
        (isImage ? images : texts).append(candidate);
    }
    // The round with equal geometry comes first, so a loose match cannot take away a partner that
    // fits another row exactly.
    for (const bool sameGeometry : {true, false}) {
        // Here and in the next loop a row with its own map leaves the lists together with its best
        // partner without one, and no pair is made. Running backwards keeps the indexes still to
        // be visited valid after a removal.
        for (int i = texts.size() - 1; i >= 0; --i)
            if (i < texts.size() && texts.at(i).hasMap)
                pairTakeBest(texts, i, images, true, sameGeometry, nullptr);
        for (int i = images.size() - 1; i >= 0; --i)
            if (i < images.size() && images.at(i).hasMap)
                pairTakeBest(images, i, texts, true, sameGeometry, nullptr);
        for (int i = texts.size() - 1; i >= 0; --i) {
            if (i >= texts.size())
                continue;
            const CutOutCandidate text = texts.at(i);
            CutOutCandidate image;
            // Both rows are taken out even when one of them has a map, so the other does not turn
            // up below as a cut-out standing alone.
            if (pairTakeBest(texts, i, images, false, sameGeometry, &image) && !text.hasMap && !image.hasMap)
                pairs.append(new CutOutPair(image.row, text.row));
        }
    }
    // What found no partner becomes a half pair, with null for the missing side. The caller owns
    // the returned objects.
    for (int i = images.size() - 1; i >= 0; --i)
        if (!images.at(i).hasMap)
            pairs.append(new CutOutPair(images.at(i).row, nullptr));
    for (int i = texts.size() - 1; i >= 0; --i)
        if (!texts.at(i).hasMap)
            pairs.append(new CutOutPair(nullptr, texts.at(i).row));
    return pairs;
}

int CutOutPair::pageId() const
{
    return image ? image->pgId : (text ? text->pgId : -1);
}

int CutOutPair::placeOnOtherPage(int w, int h)
{
    double c = 1;
    double d = 1;
    if (text) {
        // The scale is the ratio c to d, and a text overlay takes precedence over the image as its
        // source.
        parseScalePair(text->zoom, c, d);
    } else if (image && image->width > 0 && image->height > 0) {
        const QSize file = pairPictureSize(*image);
        if (file.width() > 0 && file.height() > 0) {
            // Width and height are added to get one ratio for both directions: 200 x 100 shown
            // from a 400 x 200 file gives 300 to 600, so half size.
            c = image->width + image->height;
            d = file.width() + file.height();
        }
    }
    const long double lc = c;
    const long double ld = d;
    int g = 1;
    int newHeight = 1;
    // The shorter side is scaled and rounded first, at least 1, and the longer one follows from it
    // to keep the proportions. A 40 x 100 cut at half size gives g = 20 and a height of 20 * 100 /
    // 40 = 50.
    if (w < h) {
        const int m = pairRound(lc * w / ld);
        g = m <= 0 ? 1 : m;
        newHeight = pairRound((long double)g * h / w);
    } else {
        const int m = pairRound(lc * h / ld);
        newHeight = m <= 0 ? 1 : m;
        g = pairRound((long double)w * newHeight / h);
    }
    const long double half = g * 0.5L;
    int top = 0;
    long double centre = 0;
    if (text) {
        top = text->top;
        centre = text->left + text->width * 0.5L;
        if (image) {
            // With both items present, the tops and the centres are averaged; tops 10 and 13 give
            // 11, as the shift rounds down.
            top = (text->top + image->top) >> 1;
            centre = (centre + image->left + image->width * 0.5L) * 0.5L;
        }
    } else if (image) {
        top = image->top;
        centre = image->left + image->width * 0.5L;
    }
    const int left = pairRound(centre - half);
    // QRect counts both corners as inside, hence the minus 1: left 30 and g = 20 end at 49.
    rect = QRect(QPoint(left, top), QPoint(left + g - 1, top + newHeight - 1));
    return left;
}

void CutOutPair::updateEntries(const QList<ImageMapEntry> &entries, int w, int h)
{
    if (text && image) {
        ItemRegionText own(image->region);
        if (!own.entries.isEmpty()) {
            own.entries.clear();
            pairWriteRegion(*image, own.toText());
        }
    }
    FileItem *target = text ? text : image;
    if (!target)
        return;
    ItemRegionText column(target->region);
    if (entries.isEmpty()) {
        if (!column.entries.isEmpty()) {
            column.entries.clear();
            pairWriteRegion(*target, column.toText());
        }
        return;
    }
    column.entries = entries;
    if (!text && w > 0 && h > 0) {
        // The picture size comes from the row as stored now, not from the pool. If the row cannot
        // be read back or the size is unknown, the factors stay 1 and the entries are written
        // unscaled.
        const FileItem stored = VarnelFile::getItem(target->id);
        double sx = 1;
        double sy = 1;
        if (stored.id == target->id) {
            const QSize size = pairPictureSize(stored);
            if (size.width() > 0 && size.height() > 0) {
                // A cut 100 units wide whose picture has 200 pixels gives a factor of 2.
                sx = double(size.width()) / w;
                sy = double(size.height()) / h;
            }
        }
        if ((sx != 1 || sy != 1) && sx > 0 && sy > 0)
            for (ImageMapEntry &entry : column.entries)
                scaleEntry(entry, sx, sy);
    }
    const QString written = column.toText();
    // Comparing first spares the title a write when the entries did not really change.
    if (regionTextsDiffer(written, target->region))
        pairWriteRegion(*target, written);
}

void deletePairs(QList<CutOutPair *> &pairs)
{
    // qDeleteAll frees the objects but leaves their pointers in the list, so it must be cleared as
    // well.
    qDeleteAll(pairs);
    pairs.clear();
}

bool anyPairHasImage(const QList<CutOutPair *> &pairs)
{
    // An empty list gives false here and in anyPairLacksText.
    for (const CutOutPair *pair : pairs)
        if (pair->image)
            return true;
    return false;
}

bool anyPairLacksText(const QList<CutOutPair *> &pairs)
{
    for (const CutOutPair *pair : pairs)
        if (!pair->text)
            return true;
    return false;
}

} // namespace vq
