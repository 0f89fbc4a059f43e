#ifndef VQ_CUTOUTPAIR_H
#define VQ_CUTOUTPAIR_H

#include <QList>
#include <QRect>
#include <QString>

namespace vq {

class FileItem;
class ImageMapEntry;

// A cut-out of one cycle of an image map: its image item and the web item
// that lays the cycle's text over it, either of which may be missing. The
// rows belong to the list of item rows the caller read (the pool); a pair
// does not own them and must not outlive it.
class CutOutPair
{
public:
    CutOutPair(FileItem *image, FileItem *text) : image(image), text(text) {}

    // The page of the image, or of the text when there is no image.
    int pageId() const;
    // The target rectangle on a page other than the map's: the scale the
    // cut-out was shown at, its top edge and horizontal centre, the new
    // cut's proportions (w x h in map units). Returns its left.
    int placeOnOtherPage(int w, int h);
    // Stores the entries (in map units of a w x h cut) in the pair's region
    // columns: in the overlay when there is one (the image's own entries
    // then go), else in the image scaled to its picture's pixels.
    void updateEntries(const QList<ImageMapEntry> &entries, int w, int h);

    FileItem *image = nullptr;
    FileItem *text = nullptr;
    QRect rect;
};

// A row of the pool that carries a cycle link, and whether its item has
// image_maps rows of its own.
struct CutOutCandidate {
    FileItem *row = nullptr;
    bool hasMap = false;
};

// The link a cut-out of the cycle carries in items.im_id: the region id, for
// a later cycle followed by "#" and the index; empty for a region not stored.
QString cycleLinkText(int regionId, int index);

// The cut-outs of the link in the pool, images paired with their overlays.
// Items with image maps of their own, and their best partners, are left out.
QList<CutOutPair *> findCutOutPairs(const QString &link, QList<FileItem> &pool);
// True when the web row lies exactly over the image row one or more layers
// up, made by the same user in the same group (no group counted as 0).
bool isTextOverlayOf(const FileItem &text, const FileItem &image);
// The candidate that fits the row best (layer distance first, then corner
// distance), over the list from its end; -1 when none fits.
int bestPartner(const FileItem &row, const QList<CutOutCandidate> &candidates, bool onlyWithoutMap,
                bool sameGeometry);
bool anyPairHasImage(const QList<CutOutPair *> &pairs);
bool anyPairLacksText(const QList<CutOutPair *> &pairs);
void deletePairs(QList<CutOutPair *> &pairs);

} // namespace vq

#endif
