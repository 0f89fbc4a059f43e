#include "items/SvgTextItem.h"

#include "util/PathConfinement.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace vq {

SvgTextItem::SvgTextItem(QGraphicsView *view_, const FileItem &row,
                         const QByteArray &definition_, bool fixed_)
    : GraphicsFileItemGI(view_, row), definition(definition_), fixed(fixed_)
{
    naturalWidth = row.width;
    parseScalePair(row.zoom, zoomX, zoomY);
    drawScale = zoomX / zoomY;
}

SvgTextItem::~SvgTextItem() = default;

QByteArray SvgTextItem::readSvgTextFile(const QString &path)
{
    static const qint64 svgTextLimit = 524288000;
    // Only a file of the page's own folder: a link named SVGTEXT that points
    // elsewhere is not read.
    const QString svgText = resolveInside(QFileInfo(path).absolutePath(), QStringLiteral("SVGTEXT"));
    if (svgText.isEmpty())
        return QByteArray();
    QFile file(svgText);
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray();
    const qint64 size = file.size();
    if (size <= 0 || size > svgTextLimit)
        return QByteArray();
    const QByteArray bytes = file.read(size);
    return bytes.size() == size ? bytes : QByteArray();
}

} // namespace vq
