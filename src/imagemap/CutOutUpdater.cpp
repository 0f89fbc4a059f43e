/*
 * Tells whether a title holds cut-outs of a picture's image-map regions and reads the text of a
 * text cut-out from its file. The constructor and setSource only store what they are given.
 * hasCutOuts turns the stored regions into link texts through cycleLink and looks for them among
 * the rows of the open title, while readSvgSymbol is static and leaves its result in an engine
 * only when it is handed one.
 */
#include "imagemap/CutOutUpdater.h"

#include "titledb/FileItem.h"
#include "titledb/VarnelFile.h"
#include "util/TitleLimits.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QObject>
#include <QPolygon>

namespace vq {

CutOutUpdater::CutOutUpdater(int itemId, int pageId, const QList<ImageMapRegion> &regions_,
                             const QSize &pictureSize_)
    : item(itemId), page(pageId), regions(regions_), pictureSize(pictureSize_)
{
}

QString CutOutUpdater::cycleLink(const ImageMapCycle &cycle)
{
    if (cycle.regionId <= 0)
        return QString();
    // This must match the text form in the rows' imId exactly, such as "12" or "12#2", because
    // hasCutOuts compares whole strings.
    const QString region = QString::number(cycle.regionId);
    return cycle.index <= 0 ? region : region + QLatin1Char('#') + QString::number(cycle.index);
}

bool CutOutUpdater::hasCutOuts() const
{
    QSet<QString> links;
    for (const ImageMapRegion &region : regions) {
        for (const ImageMapCycle &cycle : region.cycles) {
            // Only cycles that enclose something were ever cut.
            if (cycle.points.size() < 2)
                continue;
            // The bounding box of integer points includes both edges, so points that all share x =
            // 5 have a width of 1 and are left out.
            const QRect box = QPolygon(cycle.points.toVector()).boundingRect();
            const QString link = cycleLink(cycle);
            if (box.width() > 1 && box.height() > 1 && !link.isEmpty())
                links.insert(link);
        }
    }
    if (links.isEmpty() || !openTitle)
        return false;
    const QList<FileItem> rows = VarnelFile::readItems();
    for (const FileItem &row : rows) {
        if (row.id == item || !links.contains(row.imId))
            continue;
        if (row.type != QLatin1String("image") && row.type != QLatin1String("web"))
            continue;
        // The image map is read per row, so this check comes after the cheap comparisons, and the
        // first match ends the search.
        if (VarnelFile::readImageMap(row.id).isEmpty())
            return true;
    }
    return false;
}

void CutOutUpdater::readSvgSymbol(QString *message, CutOutUpdater *engine, QByteArray *value,
                                  const QString &page)
{
    // Both outputs are emptied first, so value stays empty on each failure. message and value must
    // not be null, but engine may be.
    message->clear();
    value->clear();
    const QString shown = QDir::toNativeSeparators(page);
    QFile file(page);
    if (page.isEmpty() || !QFileInfo(page).isFile()) {
        *message = QObject::tr("Nenalezen soubor \"%1\".").arg(shown);
        return;
    }
    if (!file.open(QIODevice::ReadOnly)) {
        *message = QObject::tr("Nelze otevřít soubor \"%1\".").arg(shown);
        return;
    }
    QByteArray bytes;
    // Reading into a local array keeps a partly read file out of value.
    if (!readLimitedFile(file, maxTitleTextBytes, &bytes)) {
        *message = QObject::tr("Nepodařilo se načíst obsah souboru \"%1\".").arg(shown);
        return;
    }
    *value = bytes;
    if (engine)
        engine->textData = bytes;
}

void CutOutUpdater::setSource(const QString &path, const QImage &picture,
                              const QTransform &placement_, const QSize &size)
{
    sourcePath = path;
    source = picture;
    placement = placement_;
    sourceSize = size;
}

void CutOutUpdater::run(QSet<int> &changedPages)
{
    Q_UNUSED(changedPages);
}

bool isTextCutOutOf(const FileItem &web, const FileItem &picture)
{
    // Unlike isTextOverlayOf, this does not compare the widths, so a text wider or narrower than
    // the picture still counts.
    const auto groupOf = [](const FileItem &row) { return row.groupId < 0 ? 0 : row.groupId; };
    return web.type == QLatin1String("web") && web.pgId == picture.pgId
        && web.left == picture.left && web.top == picture.top && web.height == picture.height
        && web.layer > picture.layer && web.createdBy == picture.createdBy
        && groupOf(web) == groupOf(picture);
}

} // namespace vq
