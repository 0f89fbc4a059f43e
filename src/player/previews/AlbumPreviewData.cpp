/*
 * Keeps one album member's thumbnail, which the entry owns and frees, and cuts the index prefix
 * from names for display.
 */
#include "player/previews/AlbumPreviewData.h"

#include "util/ImageFunctions.h"
#include "util/ItemIcons.h"
#include "util/TextFunctions.h"

namespace vq {

AlbumPreviewData::AlbumPreviewData(int id, bool home, const QString &src)
    : id(id)
    , type(QStringLiteral("image"))
    , home(home)
    , src(src)
{
}

AlbumPreviewData::AlbumPreviewData(int id, bool home, const QString &src, const QString &type)
    : id(id)
    , type(type)
    , home(home)
    , src(src)
{
    if (QPixmap *icon = iconVideo())
        thumb = new QPixmap(*icon);
    else
        thumb = new QPixmap;
}

AlbumPreviewData::~AlbumPreviewData()
{
    delete thumb;
}

void AlbumPreviewData::setThumbnail(QPixmap *pixmap)
{
    // The pixmap already held may be passed again; it must not be freed then, as it is stored
    // right below.
    if (pixmap != thumb)
        delete thumb;
    thumb = pixmap;
    scaled = QPixmap();
    missing = false;
}

void AlbumPreviewData::setMissing()
{
    delete thumb;
    thumb = new QPixmap(checkerboardPixmap(64, 64));
    scaled = QPixmap();
    missing = true;
}

QString albumCaption(const QString &text)
{
    const QString plain = toPlainText(text);
    const int p = plain.indexOf(QLatin1Char('#'));
    if (p < 0)
        return text;
    const QString prefix = plain.left(p + 1);
    const int c = text.indexOf(prefix);
    if (c < 0)
        return text;
    // The cut is made in the markup, so "<b>03#Sea</b>" gives "<b>Sea</b>". If the prefix matched
    // elsewhere, the plain texts differ and the full text is returned.
    const QString candidate = QString(text).remove(c, p + 1);
    if (toPlainText(candidate) == plain.mid(p + 1))
        return candidate;
    return text;
}

} // namespace vq
