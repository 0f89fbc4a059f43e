#include "titledb/FileItemCache.h"

#include "items/LinkItem.h"
#include "titledb/ItemKinds.h"
#include "titledb/RecordDump.h"

namespace vq {

FileItemCache::FileItemCache(const QString &type_, const QString &src_,
                             const QString &highresImg_, const QString &prevImg_, bool home_)
    : type(type_), src(src_), highresImg(highresImg_), prevImg(prevImg_), home(home_)
{
}

bool FileItemCache::isImageType(const QString &type)
{
    return type == itemkind::image || type == itemkind::timeline
        || type == itemkind::freehand;
}

bool FileItemCache::isNotMathml(const QString &type)
{
    return type != itemkind::mathml;
}

bool FileItemCache::showsSrc(const QString &type)
{
    return type == itemkind::image || type == itemkind::mathml
        || type == itemkind::freehand || type == itemkind::timeline
        || type == itemkind::web;
}

const QStringList &FileItemCache::contentSrcKinds()
{
    static const QStringList kinds{itemkind::text, itemkind::note, itemkind::script,
                                   itemkind::jump, itemkind::mathml, itemkind::ocr};
    return kinds;
}

int FileItemCache::srcKind(const QString &type, const QString &source)
{
    if (contentSrcKinds().contains(type))
        return 0;
    if (type == itemkind::link)
        return LinkItem::isExerciseLink(source) ? -2 : 0;
    if (source.length() > 1) {
        if (source.startsWith(QLatin1String(":/")))
            return 1;
        if (!source.startsWith(QLatin1Char(':'))) {
            const QString head = source.left(4);
            if (type == itemkind::extapp && head != QLatin1String("ext/")
                && head != QLatin1String("ext\\"))
                return 1;
            if (type == itemkind::video2 && source.contains(QLatin1String("://")))
                return 1;
        }
    }
    if (type == itemkind::web || type == itemkind::game)
        return -2;
    return -1;
}

bool FileItemCache::isJarisPlayerSrc() const
{
    static const QLatin1String page("jarisflvplayer.html");
    if (src.length() < 20 || !src.endsWith(page, Qt::CaseInsensitive))
        return false;
    const QChar before = src.at(src.length() - page.size() - 1);
    return before == QLatin1Char('/') || before == QLatin1Char('\\');
}

QString FileItemCache::displayImage() const
{
    return showsSrc() ? src : prevImg;
}

QString FileItemCache::displayImageFor(unsigned char variant) const
{
    if (variant == 0)
        return displayImage();
    if (variant & 0x80)
        return lowResName(displayImage());
    return highresImg;
}

QString FileItemCache::highResImage() const
{
    if (!showsSrc())
        return prevImg;
    return highresImg.isEmpty() ? src : highresImg;
}

void FileItemCache::dump() const
{
    const int width = 26;
    dumpRecordField("FileItemCache::type", width, type);
    dumpRecordField("FileItemCache::src", width, src);
    dumpRecordField("FileItemCache::highresImg", width, highresImg);
    dumpRecordField("FileItemCache::prevImg", width, prevImg);
    dumpRecordField("FileItemCache::home", width, home);
}

QString lowResName(const QString &path)
{
    QString result = path;
    result.replace(QLatin1Char('\\'), QLatin1Char('/'));
    const int slash = result.lastIndexOf(QLatin1Char('/'));
    result.insert(slash + 1, QLatin1String("_lowres_"));
    return result;
}

bool isLowResName(const QString &path)
{
    const int slash = qMax(path.lastIndexOf(QLatin1Char('/')), path.lastIndexOf(QLatin1Char('\\')));
    return path.midRef(slash + 1).startsWith(QLatin1String("_lowres_"));
}

} // namespace vq
