#ifndef VQ_PAGEDROP_H
#define VQ_PAGEDROP_H

#include <QChar>
#include <QImage>
#include <QList>
#include <QString>
#include <QStringList>

class QByteArray;
class QMimeData;
class QWidget;

namespace vq {

// The program's own drag format: items and photo albums of the open title.
extern const char *const pageObjectsMimeType;

// One object of the own drag format: 'i' an items row, 'a' a photo album.
struct DroppedObject
{
    QChar kind;
    int id = 0;
};

// One usable local file of a drop: a picture or a sound.
struct DroppedFile
{
    QString path;
    bool sound = false;
};

// What a drop on the page brings once it has passed the checks: the picture
// data (size-checked before it was decoded), the local picture files (size-
// checked, readable) and sound files, and the objects of the own format
// (only from one of this program's own views).
struct PageDrop
{
    // The drop carried picture data (also when it was refused).
    bool hadPicture = false;
    QImage picture;
    // First 30 characters of the base name the data's text or URLs give; "dd"
    // when they give none.
    QString pictureBaseName;
    // The drop carried URLs (also when none was usable).
    bool hadFiles = false;
    QStringList pictureFiles;
    QStringList soundFiles;
    // The pictures and sounds together in the order the drop named them:
    // they are inserted in that order.
    QList<DroppedFile> files;
    QList<DroppedObject> objects;

    // Anything was handled: the drop is accepted.
    bool handled() const { return hadPicture || hadFiles || !objects.isEmpty(); }
};

// The objects of the own drag format: the bytes up to the first zero byte
// are ";"-separated tokens, each "i" or "a" and an id in the strict form
// (parseStrictId). Any other token, also an empty one, is skipped.
QList<DroppedObject> parseDroppedObjects(const QByteArray &data);

// True when a drag came from one of this program's own views: the drag's
// source widget is set (Qt sets it only for drags started in this process)
// and it, or a widget it lies in, is an item view (the media and album
// lists) or a graphics view. Drags from other programs, including another
// running copy of this one, have no source widget.
bool isOwnDragSource(const QWidget *source);

// Reads and checks the MIME data of a drop: picture data and picture files
// larger than the picture limit are refused with the user warned (their
// size is read from the encoded data or the file header before anything is
// decoded); the own format is read only when fromOwnView.
PageDrop readPageDrop(const QMimeData *mime, bool fromOwnView);

} // namespace vq

#endif
