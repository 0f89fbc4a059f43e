#ifndef VQ_CUTOUTUPDATER_H
#define VQ_CUTOUTUPDATER_H

#include "imagemap/ImageMapRegion.h"

#include <QByteArray>
#include <QImage>
#include <QList>
#include <QSet>
#include <QSize>
#include <QString>
#include <QTransform>

namespace vq {

class FileItem;

// Cuts again the cut-out items that were made from a picture's image-map
// regions, once the picture changed. A cut-out names the cycle it was cut
// along in items.im_id: the region's row id, followed by "#" and the cycle
// index for every cycle but the first. Finding them is done; cutting them
// again is not built yet, so run changes nothing.
class CutOutUpdater
{
public:
    CutOutUpdater(int itemId, int pageId, const QList<ImageMapRegion> &regions,
                  const QSize &pictureSize);

    // True when an image or web item of the title is a cut-out of one of the
    // regions' cycles; items with an image map of their own are left as
    // they are, so they do not count.
    bool hasCutOuts() const;
    // The link text a cut-out of the cycle carries; empty for a region that
    // is not stored yet.
    static QString cycleLink(const ImageMapCycle &cycle);
    // Reads the page of a text cut-out (page: its file in the title) as the
    // engine's text; message gets why when it cannot, and value the bytes.
    static void readSvgSymbol(QString *message, CutOutUpdater *engine, QByteArray *value,
                              const QString &page);
    // The new picture and where it lies on the page.
    void setSource(const QString &path, const QImage &picture, const QTransform &placement,
                   const QSize &size);
    // Cuts again; the ids of the pages it changed join the set (with no
    // cut-outs, none).
    void run(QSet<int> &changedPages);

private:
    int item = -1;
    int page = -1;
    QList<ImageMapRegion> regions;
    QSize pictureSize;
    QString sourcePath;
    QImage source;
    QTransform placement;
    QSize sourceSize;
    QByteArray textData;
};

// True when the web row is a text cut-out laid over the picture row: the same
// page, left, top and height, a higher layer, the same author and the same
// item group (none counted as 0).
bool isTextCutOutOf(const FileItem &web, const FileItem &picture);

} // namespace vq

#endif
