#ifndef VQ_EDITIMAGEUNDORECORD_H
#define VQ_EDITIMAGEUNDORECORD_H

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QPoint>

class QImage;
class QPixmap;

namespace vq {

// One undoable step of the picture editor. Kind 0: PNG snapshots of the
// pixels the step changes, by tile index, or of the whole picture under -1;
// 1: mirrored left to right; 2: top to bottom; 3: rotated clockwise; 4:
// rotated counter-clockwise. The offset is the origin offset of the state
// the record brings back. Applying the record swaps the stored state with
// the current one, so one record serves undo and redo alike.
class EditImageUndoRecord
{
public:
    static constexpr int wholePicture = -1;

    EditImageUndoRecord(int kind, const QPoint &offset);
    ~EditImageUndoRecord();

    int kind() const { return recordKind; }
    void setKind(int kind) { recordKind = kind; }
    QPoint offset() const { return recordOffset; }
    void setOffset(const QPoint &offset) { recordOffset = offset; }

    // The picture as PNG under the index, replacing what was there. False,
    // with nothing stored, when it could not be encoded: the change it
    // belongs to must not go ahead.
    bool storeImage(int index, const QImage &image);
    bool storePixmap(int index, const QPixmap &pixmap);
    // Replaces the bytes under an index that is already stored.
    void replaceSnapshot(int index, const QByteArray &png) { snapshots.insert(index, png); }

    bool hasTile(int index) const { return snapshots.contains(index); }
    // The stored indexes in ascending order (-1, the whole picture, first).
    QList<int> tileIndexes() const;
    QByteArray snapshot(int index) const { return snapshots.value(index); }
    // The stored pixels decoded; a null image when nothing is stored there.
    QImage tileBefore(int index) const;

    // 24 for the record itself and every stored PNG byte.
    qint64 byteSize() const;

    // The PNG file bytes of a picture; empty when it cannot be encoded.
    static QByteArray pngBytes(const QImage &image);
    static QImage fromPng(const QByteArray &png);

private:
    int recordKind;
    QPoint recordOffset;
    QHash<int, QByteArray> snapshots;
};

} // namespace vq

#endif
