#ifndef VQ_FREEHANDTILE_H
#define VQ_FREEHANDTILE_H

#include <QByteArray>
#include <QImage>
#include <QList>
#include <QPoint>

class QPolygonF;

namespace vq {

// One undo state of a free-hand tile: the step it belongs to and the tile's
// picture, first as the picture itself (sharing the tile's pixels until the
// tile is drawn on), as PNG once the step has ended. A state without either
// marks the step in which the tile was wiped.
struct FreeHandSnapshot
{
    int stamp = 0;
    QByteArray png;
    QImage picture;

    bool isWipeMarker() const { return png.isEmpty() && picture.isNull(); }
    // The PNG bytes, encoding a picture not yet encoded.
    QByteArray pngBytes() const;
    // Encodes a kept picture as PNG and lets it go.
    void encode();
};

// One 256 x 256 tile of one user's free-hand drawing on one page, with the
// undo stack of its earlier pictures (newest last).
class FreeHandTile
{
public:
    FreeHandTile(int row, int stamp);

    // Pushes (stamp, image): a shared copy of the picture, encoded later by
    // encodeSnapshots(); a null image gives a wipe marker.
    void pushSnapshot();
    // Encodes the pictures of the snapshots still held as pictures.
    void encodeSnapshots();
    // Takes the tile back to its newest snapshot and hides it; step is the
    // step being taken back. 1 when there is no snapshot (the tile stays as it
    // is and the caller deletes it), else 0.
    int undo(int step);
    // Stamp and picture from the snapshot; bytes that do not decode leave a
    // null image.
    void restore(const FreeHandSnapshot &snapshot);

    // The same operations under the names the page scene's engine uses.
    void pushState() { pushSnapshot(); }
    bool popState(int step) { return undo(step) != 0; }
    void loadState(const FreeHandSnapshot &entry) { restore(entry); }

    int stamp = 0;
    int hiddenSince = -1;
    QList<FreeHandSnapshot> snapshots;
    QImage image;
    bool shown = false;
    int row = 0;
};

using FreeHandTileState = FreeHandSnapshot;

// The tile (column, row) holding the free-hand pixel (x, y).
QPoint tileOf(double x, double y);
// True when no pixel of the image has a non-zero alpha.
bool isTileTransparent(const QImage &image);
inline QPoint tileIndex(double x, double y) { return tileOf(x, y); }
inline bool isTransparentTile(const QImage &image) { return isTileTransparent(image); }
// True when the square of tile (column, row) and the polygon (in free-hand
// pixels) have no common area.
bool tileMissesPolygon(int column, int row, const QPolygonF &polygon);

} // namespace vq

#endif
