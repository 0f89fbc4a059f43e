#ifndef VQ_FILEITEMCACHE_H
#define VQ_FILEITEMCACHE_H

#include <QString>

namespace vq {

// The kind of a page item and the files it shows (part of the items row).
// The kind column "type" is held as itemType: page items derive from this
// record and from QGraphicsItem, whose type() would otherwise clash with it.
class FileItemCache
{
public:
    FileItemCache() = default;
    FileItemCache(const QString &itemType, const QString &src, const QString &highresImg,
                  const QString &prevImg, bool home);

    // True for the kinds whose picture is their src: image, timeline, freehand.
    static bool isImageType(const QString &itemType);
    bool isImageType() const;
    bool isNotMathml() const;
    // True for the kinds whose shown picture is src: image, mathml, freehand,
    // timeline and web; the others show prevImg.
    bool showsSrc() const;
    // The picture shown: src when showsSrc, else prevImg.
    QString displayImage() const;
    // The largest picture: highresImg (src when it is empty) for the kinds
    // that show src, prevImg for the others.
    QString highResImage() const;

    // How src names a file: 0 no file (text, note, script, jump, mathml, ocr,
    // a link that opens no exercise page), 1 outside the title (a resource
    // ":/...", an outside program, an address), -2 a folder of the title (web,
    // game, exercise links), -1 a file relative to the title folder.
    static int srcKind(const QString &itemType, const QString &src);
    int srcKind() const;
    // True for the Flash video player page: src ends with "/" or "\" and
    // "jarisflvplayer.html", in any letter case.
    bool isFlashVideoPlayer() const;

    QString itemType;       // column type: "image", "text", "rect", ...
    QString src;            // main source (file, folder, resource, URL, text)
    QString highresImg;     // the unscaled picture when src is a scaled copy
    QString prevImg;        // preview picture or a one-letter marker
    bool home = false;      // files lie in the per-user home documents folder
};

// The path with "/" separators and "_lowres_" put in front of its file name.
QString lowResName(const QString &path);

} // namespace vq

#endif
