#ifndef VQ_FILEITEMCACHE_H
#define VQ_FILEITEMCACHE_H

#include <QString>
#include <QStringList>

namespace vq {

// The kind of a page item and the files it shows (part of the items row).
// Page items derive from this record and from QGraphicsItem, whose type()
// hides the field type: there it is reached as FileItem::type.
class FileItemCache
{
public:
    FileItemCache() = default;
    FileItemCache(const QString &type, const QString &src, const QString &highresImg,
                  const QString &prevImg, bool home);

    // True for the kinds whose picture is their src: image, timeline, freehand.
    static bool isImageType(const QString &type);
    bool isImageType() const { return isImageType(type); }
    // True for every kind but mathml.
    static bool isNotMathml(const QString &type);
    bool isNotMathml() const { return isNotMathml(type); }
    // True for the kinds whose shown picture is src: image, mathml, freehand,
    // timeline and web; the others show prevImg.
    static bool showsSrc(const QString &type);
    bool showsSrc() const { return showsSrc(type); }
    // The picture shown: src when showsSrc, else prevImg.
    QString displayImage() const;
    // Variant 0: displayImage; a variant with its top bit set: the low
    // resolution copy of displayImage; any other: highresImg as stored.
    QString displayImageFor(unsigned char variant) const;
    // The largest picture: highresImg (src when it is empty) for the kinds
    // that show src, prevImg for the others.
    QString highResImage() const;

    // How src names a file: 0 no file (text, note, script, jump, mathml, ocr,
    // a link that opens no exercise page), 1 outside the title (a resource
    // ":/...", an outside program, an address), -2 a folder of the title (web,
    // game, exercise links), -1 a file relative to the title folder.
    static int srcKind(const QString &type, const QString &src);
    // The kinds whose src is their content (a text, a script, a formula),
    // never a file: srcKind gives 0 for them whatever the src.
    static const QStringList &contentSrcKinds();
    int srcKind() const { return srcKind(type, src); }
    // True for the Flash video player page: src ends with "/" or "\" and
    // "jarisflvplayer.html", in any letter case.
    bool isJarisPlayerSrc() const;

    // One debug message per field, in declaration order.
    void dump() const;

    QString type;           // column type: "image", "text", "rect", ...
    QString src;            // main source (file, folder, resource, URL, text)
    QString highresImg;     // the unscaled picture when src is a scaled copy
    QString prevImg;        // preview picture or a one-letter marker
    bool home = false;      // files lie in the per-user home documents folder
};

// The path with "/" separators and "_lowres_" put in front of its file name.
QString lowResName(const QString &path);
// True when the file name (after the last "/" or "\") begins with
// "_lowres_": the small stand-in of a picture that lowResName names.
bool isLowResName(const QString &path);

} // namespace vq

#endif
