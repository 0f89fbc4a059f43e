#include "titledb/FileItemCache.h"

#include "items/LinkItem.h"

namespace vq {

FileItemCache::FileItemCache(const QString &itemType_, const QString &src_,
                             const QString &highresImg_, const QString &prevImg_, bool home_)
    : itemType(itemType_), src(src_), highresImg(highresImg_), prevImg(prevImg_), home(home_)
{
}

bool FileItemCache::isImageType(const QString &type)
{
    return type == QLatin1String("image") || type == QLatin1String("timeline")
        || type == QLatin1String("freehand");
}

bool FileItemCache::isImageType() const
{
    return isImageType(itemType);
}

int FileItemCache::srcKind(const QString &type, const QString &source)
{
    if (type == QLatin1String("text") || type == QLatin1String("note")
        || type == QLatin1String("script") || type == QLatin1String("jump")
        || type == QLatin1String("mathml") || type == QLatin1String("ocr"))
        return 0;
    if (type == QLatin1String("link"))
        return LinkItem::isExerciseLink(source) ? -2 : 0;
    if (source.length() > 1) {
        if (source.startsWith(QLatin1String(":/")))
            return 1;
        if (!source.startsWith(QLatin1Char(':'))) {
            const QString head = source.left(4);
            if (type == QLatin1String("extapp") && head != QLatin1String("ext/")
                && head != QLatin1String("ext\\"))
                return 1;
            if (type == QLatin1String("video2") && source.contains(QLatin1String("://")))
                return 1;
        }
    }
    if (type == QLatin1String("web") || type == QLatin1String("game"))
        return -2;
    return -1;
}

int FileItemCache::srcKind() const
{
    return srcKind(itemType, src);
}

bool FileItemCache::isFlashVideoPlayer() const
{
    static const QLatin1String page("jarisflvplayer.html");
    if (src.length() < 20 || !src.endsWith(page, Qt::CaseInsensitive))
        return false;
    const QChar before = src.at(src.length() - page.size() - 1);
    return before == QLatin1Char('/') || before == QLatin1Char('\\');
}

bool FileItemCache::isNotMathml() const
{
    return itemType != QLatin1String("mathml");
}

bool FileItemCache::showsSrc() const
{
    return itemType == QLatin1String("image") || itemType == QLatin1String("mathml")
        || itemType == QLatin1String("freehand") || itemType == QLatin1String("timeline")
        || itemType == QLatin1String("web");
}

QString FileItemCache::displayImage() const
{
    return showsSrc() ? src : prevImg;
}

QString FileItemCache::highResImage() const
{
    if (!showsSrc())
        return prevImg;
    return highresImg.isEmpty() ? src : highresImg;
}

QString lowResName(const QString &path)
{
    QString result = path;
    result.replace(QLatin1Char('\\'), QLatin1Char('/'));
    const int slash = result.lastIndexOf(QLatin1Char('/'));
    result.insert(slash + 1, QLatin1String("_lowres_"));
    return result;
}

} // namespace vq
