#include "titledb/FileItem.h"

#include "titledb/ItemKinds.h"
#include "titledb/RecordDump.h"
#include "titledb/VarnelFile.h"
#include "util/ColorText.h"

#include <QAbstractGraphicsShapeItem>
#include <QBrush>

namespace vq {

FileItem::FileItem(int id_, int pgId_, const QString &type_, int left_, int top_, int width_,
                   int height_, const QString &src_, int layer_, const QString &prevImg_,
                   const QString &name_, const QString &brushColor_, const QString &penColor_,
                   int penWidth_, bool home_, const QString &region_, int exposeLayer_,
                   bool measure_, bool keepAspectRatio_, int snapMark_, int snapTarget_,
                   const QString &snapAccept_, const QString &snapRevoke_, int ortogMove_,
                   int leftLimit_, int rightLimit_, int topLimit_, int bottomLimit_)
    : FileItemCache(type_, src_, QString(), prevImg_, home_)
{
    id = id_;
    createdOn = QString(QLatin1String(""));
    updatedOn = QString(QLatin1String(""));
    pgId = pgId_;
    left = left_;
    top = top_;
    width = width_;
    height = height_;
    layer = layer_;
    name = name_;
    brushColor = brushColor_;
    penColor = penColor_;
    penWidth = penWidth_;
    region = region_;
    exposeLayer = exposeLayer_;
    measure = measure_;
    keepAspectRatio = keepAspectRatio_;
    snapMark = snapMark_;
    snapTarget = snapTarget_;
    snapAccept = snapAccept_;
    snapRevoke = snapRevoke_;
    ortogMove = ortogMove_;
    leftLimit = leftLimit_;
    rightLimit = rightLimit_;
    topLimit = topLimit_;
    bottomLimit = bottomLimit_;
    // The stored state of the row, when there is one.
    script = VarnelFile::itemScript(id_);
    locked = !VarnelFile::itemLockedBy(id_).isEmpty();
    deactivated = VarnelFile::itemDeactivated(id_);
    ignoreMove = VarnelFile::itemIgnoreMove(id_);
    visible = VarnelFile::itemVisible(id_);
    createdBy = VarnelFile::getItemOwner(id_);
    angle = VarnelFile::itemAngle(id_);
    href = VarnelFile::itemHref(id_);
    zoom = VarnelFile::itemZoom(id_);
}

FileItem::FileItem(int id_, int pgId_, const QString &type_, int left_, int top_, int width_,
                   int height_, const QString &src_, int layer_, const QString &prevImg_,
                   const QString &highresImg_, const QString &name_, const QString &brushColor_,
                   const QString &penColor_, int penWidth_, int penStyle_, const QString &script_,
                   bool locked_, bool deactivated_, bool ignoreMove_, int groupId_, bool visible_,
                   const QString &createdBy_, int angle_, const QString &href_,
                   const QString &zoom_, int albumId_, const QString &createdOn_,
                   const QString &updatedOn_, bool home_, const QString &region_,
                   int exposeLayer_, bool measure_, bool keepAspectRatio_, int snapMark_,
                   int snapTarget_, const QString &snapAccept_, const QString &snapRevoke_,
                   int ortogMove_, int leftLimit_, int rightLimit_, int topLimit_,
                   int bottomLimit_, const QByteArray &syncId_, const QString &imId_,
                   const QString &src2_, const QString &prop_)
    : FileItemCache(type_, src_, highresImg_, prevImg_, home_)
{
    id = id_;
    createdBy = createdBy_;
    createdOn = createdOn_;
    updatedOn = updatedOn_;
    syncId = syncId_;
    pgId = pgId_;
    groupId = groupId_;
    albumId = albumId_;
    locked = locked_;
    deactivated = deactivated_;
    ignoreMove = ignoreMove_;
    visible = visible_;
    left = left_;
    top = top_;
    width = width_;
    height = height_;
    layer = layer_;
    exposeLayer = exposeLayer_;
    name = name_;
    brushColor = brushColor_;
    penColor = penColor_;
    penWidth = penWidth_;
    penStyle = penStyle_;
    script = script_;
    angle = angle_;
    href = href_;
    zoom = zoom_;
    region = region_;
    measure = measure_;
    keepAspectRatio = keepAspectRatio_;
    snapMark = snapMark_;
    snapTarget = snapTarget_;
    snapAccept = snapAccept_;
    snapRevoke = snapRevoke_;
    ortogMove = ortogMove_;
    leftLimit = leftLimit_;
    rightLimit = rightLimit_;
    topLimit = topLimit_;
    bottomLimit = bottomLimit_;
    imId = imId_;
    src2 = src2_;
    prop = prop_;
}

QString FileItem::scriptText() const
{
    if (type == itemkind::script)
        return src;
    if (type == itemkind::web)
        return QString();
    return script;
}

QString FileItem::clipboardLine() const
{
    return QString::number(id) + QLatin1Char(':') + type + QLatin1Char('\n');
}

QColor FileItem::brushQColor() const
{
    if (!brushColor.isEmpty()) {
        const QColor color = colorFromString(brushColor);
        if (color.isValid())
            return color;
    }
    return QColor(0, 0, 0, 0);
}

void FileItem::applyBrush(QAbstractGraphicsShapeItem *shape) const
{
    if (!shape || exposeLayer > 0 || type == itemkind::polyline
        || type == itemkind::arc)
        return;
    shape->setBrush(QBrush(brushQColor(), Qt::SolidPattern));
}

bool FileItem::sameBrushColor(const QString &colorText) const
{
    return sameColorText(brushColor, colorText, true);
}

bool FileItem::samePenColor(const QString &colorText) const
{
    return sameColorText(penColor, colorText, false);
}

void FileItem::dump() const
{
    AuditItems::dump();
    FileItemCache::dump();
    const int w = 26;
    dumpRecordField("FileItem::pgId", w, pgId);
    dumpRecordField("FileItem::groupId", w, groupId);
    dumpRecordField("FileItem::albumId", w, albumId);
    dumpRecordField("FileItem::locked", w, locked);
    dumpRecordField("FileItem::deactivated", w, deactivated);
    dumpRecordField("FileItem::ignoreMove", w, ignoreMove);
    dumpRecordField("FileItem::visible", w, visible);
    dumpRecordField("FileItem::left", w, left);
    dumpRecordField("FileItem::top", w, top);
    dumpRecordField("FileItem::width", w, width);
    dumpRecordField("FileItem::height", w, height);
    dumpRecordField("FileItem::layer", w, layer);
    dumpRecordField("FileItem::exposeLayer", w, exposeLayer);
    dumpRecordField("FileItem::name", w, name);
    dumpRecordField("FileItem::brushColor", w, brushColor);
    dumpRecordField("FileItem::penColor", w, penColor);
    dumpRecordField("FileItem::penWidth", w, penWidth);
    dumpRecordField("FileItem::penStyle", w, penStyle);
    dumpRecordField("FileItem::script", w, script);
    dumpRecordField("FileItem::angle", w, angle);
    dumpRecordField("FileItem::href", w, href);
    dumpRecordField("FileItem::zoom", w, zoom);
    dumpRecordField("FileItem::region", w, region);
    dumpRecordField("FileItem::measure", w, measure);
    dumpRecordField("FileItem::keepAspectRatio", w, keepAspectRatio);
    dumpRecordField("FileItem::snapMark", w, snapMark);
    dumpRecordField("FileItem::snapTarget", w, snapTarget);
    dumpRecordField("FileItem::snapAccept", w, snapAccept);
    dumpRecordField("FileItem::snapRevoke", w, snapRevoke);
    dumpRecordField("FileItem::ortogMove", w, ortogMove);
    dumpRecordField("FileItem::leftLimit", w, leftLimit);
    dumpRecordField("FileItem::rightLimit", w, rightLimit);
    dumpRecordField("FileItem::topLimit", w, topLimit);
    dumpRecordField("FileItem::bottomLimit", w, bottomLimit);
    dumpRecordField("FileItem::refPoint", w, refPoint);
    dumpRecordField("FileItem::imId", w, imId);
    dumpRecordField("FileItem::src2", w, src2);
    dumpRecordField("FileItem::prop", w, prop);
}

} // namespace vq
