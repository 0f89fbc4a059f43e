#ifndef VQ_EDITIMAGEUNDORECORD_H
#define VQ_EDITIMAGEUNDORECORD_H

#include <QImage>
#include <QMap>
#include <QPixmap>

namespace vq {

// One undoable step of the picture editor. Kind 0: tiles changed (the
// state before, by tile index); 1: mirrored horizontally; 2: vertically;
// 3: rotated right.
class EditImageUndoRecord
{
public:
    explicit EditImageUndoRecord(int kind);
    ~EditImageUndoRecord();

    int kind() const { return recordKind; }
    bool hasTile(int index) const { return tiles.contains(index); }
    void storeImage(int index, const QImage &image) { tiles.insert(index, image); }
    void storePixmap(int index, const QPixmap &pixmap)
    {
        tiles.insert(index, pixmap.toImage().convertToFormat(QImage::Format_ARGB32));
    }
    QList<int> tileIndexes() const { return tiles.keys(); }
    QImage tileBefore(int index) const { return tiles.value(index); }

private:
    int recordKind;
    QMap<int, QImage> tiles;
};

} // namespace vq

#endif
