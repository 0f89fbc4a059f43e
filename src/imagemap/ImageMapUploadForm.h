#ifndef VQ_IMAGEMAPUPLOADFORM_H
#define VQ_IMAGEMAPUPLOADFORM_H

#include "imagemap/ImageMapEntry.h"

#include <QByteArray>
#include <QList>
#include <QRect>
#include <QString>

class QImage;

namespace vq {

// The address the page pictures of an exercise map are posted to (setting
// "imageMapUploadUrl") and the address of the folder the server keeps them
// in (setting "imageMapUploadFilesUrl"); the maker's upload server when a
// setting is no http or https address with a host.
QString imageMapUploadUrl();
QString imageMapUploadFilesUrl();

// What one half of the spread sends: its page rectangles (right and bottom
// inclusive), its exercises and its answer boxes as texts.
struct ImageMapUploadSide {
    QList<QRect> pages;
    QString exercises;
    QString answers;
    bool hasRegions() const { return !exercises.isEmpty() || !answers.isEmpty(); }
};

// Sorts the exercise map's entries onto the two halves (split at
// mapWidth >> 1) and checks that the server can take them. True when there
// is something to send; false with the reason in message, or with an empty
// message when the map holds nothing to send.
bool collectImageMapUploadSides(const QList<ImageMapEntry> &entries, int mapWidth, ImageMapUploadSide sides[2],
                                QString &message);
// "ANSWERS:...#EXERCISES:...#PAGES:x1,y1,x2,y2" of a side with one page.
QString imageMapRecogData(const ImageMapUploadSide &side);
// The message for a result code of the service for a side (0 left, 1 right);
// empty for the codes of success.
QString imageMapRecogResultMessage(int code, int side);

// True when the file name can stand in the form's quoted header: no double
// quote and no control character.
bool imageMapUploadNameAllowed(const QString &fileName);
// The boundary of a body around the bytes: "margin" unless the bytes hold
// it, else "margin" followed by the first number that they do not hold.
QByteArray imageMapUploadBoundary(const QByteArray &content);
// The multipart body of one picture upload; false when the file name is
// not allowed or the picture could not be written.
bool buildImageMapUploadBody(QByteArray &body, QByteArray &boundary, const QString &fileName, const QImage &image);

} // namespace vq

#endif
