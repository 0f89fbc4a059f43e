#include "player/previews/MediaPreviewData.h"

#include "titledb/FileItem.h"

namespace vq {

MediaPreviewData::MediaPreviewData(const FileItem &row)
    : MediaPreviewData(row.id, row.type, row.home, row.src, row.name, row.albumId, row.createdBy)
{
}

MediaPreviewData::MediaPreviewData(int id, const QString &type, bool home, const QString &src,
                                   const QString &name, int albumId, const QString &createdBy)
    : id(id)
    , type(type)
    , home(home)
    , src(src)
    , name(name)
    , albumId(albumId)
    , createdBy(createdBy)
{
}

QString MediaPreviewData::thumbnailKey() const
{
    return (home ? QStringLiteral("1") : QStringLiteral("0")) + src;
}

} // namespace vq
