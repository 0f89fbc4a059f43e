#include "items/JumpItem.h"

#include "props/ItemProp.h"
#include "util/ItemIcons.h"

#include <QGraphicsSceneMouseEvent>
#include <QPixmap>

namespace vq {

QPixmap *JumpItem::otherUserIcon[JumpItem::iconSets] = {};
QPixmap *JumpItem::currentUserIcon[JumpItem::iconSets] = {};
QPixmap *JumpItem::noOwnerIcon[JumpItem::iconSets] = {};

namespace {

const char *const jumpItemPictures[JumpItem::iconSets] = {
    ":/general/resources/images/jump.png",
    ":/general/resources/images/jump_zajimavosti.png",
    ":/general/resources/images/jump_mpv.png",
    ":/general/resources/images/video.png",
    ":/general/resources/images/exc.png",
    ":/general/resources/images/anim.png",
};

} // namespace

JumpItem::JumpItem(QGraphicsView *view_, const FileItem &row, QGraphicsItem *parent_)
    : GraphicsFilePixmapItem(view_, row, parent_)
{
    const int kind = kindOf(FileItem::prevImg);
    if (kind > 0) {
        if (!noOwnerIcon[0])
            initIcons();
        kindPixmap = ownerIcon(createdBy, otherUserIcon[kind], currentUserIcon[kind], noOwnerIcon[kind],
                               plainIcon(kind));
        // The kind picture is shown through the item's own icon; the row in
        // the title keeps it.
        FileItem::prevImg.clear();
    }
    updateToolTip();
    queueRendering();
}

JumpItem::~JumpItem() = default;

QString JumpItem::setPicture(int set)
{
    return set >= 0 && set < iconSets ? QString::fromLatin1(jumpItemPictures[set]) : QString();
}

int JumpItem::kindOf(const QString &prevImg)
{
    for (int set = 1; set < iconSets; ++set) {
        if (prevImg == QLatin1String(jumpItemPictures[set]))
            return set;
    }
    return 0;
}

void JumpItem::initIcons()
{
    for (int set = 0; set < iconSets; ++set) {
        otherUserIcon[set] = new QPixmap;
        currentUserIcon[set] = new QPixmap;
        noOwnerIcon[set] = new QPixmap;
        makeTintedIcons(setPicture(set), otherUserIcon[set], currentUserIcon[set], noOwnerIcon[set]);
    }
}

QPixmap JumpItem::plainIcon(int set)
{
    switch (set) {
    case 0: return *iconJump();
    case 3: return *iconVideo();
    case 4: return *iconExercise();
    case 5: return *iconAnim();
    default: return QPixmap(setPicture(set));
    }
}

QPixmap JumpItem::ownerPixmap() const
{
    if (kindPixmap.isNull()) {
        if (!noOwnerIcon[0])
            initIcons();
        kindPixmap = ownerIcon(createdBy, otherUserIcon[0], currentUserIcon[0], noOwnerIcon[0], plainIcon(0));
    }
    return kindPixmap;
}

void JumpItem::addMenuEntries()
{
    addPropertiesEntry();
}

void JumpItem::mouseDoubleClickEvent(QGraphicsSceneMouseEvent *event)
{
    familyDoubleClick(event);
}

void JumpItem::applyProp(const FileItem &row, bool save)
{
    FileItem copy(row);
    applyGeometry(copy, this, save);
}

void JumpItem::applyGeometry(FileItem &row, JumpItem *item, bool save)
{
    applyIconGeometry(row, item, save);
}

bool JumpItem::editRecord(FileItem &row, JumpItem *item)
{
    RecordEdit edit;
    edit.plainIcon = plainIcon(0);
    edit.apply = [item](FileItem &edited, bool save) { applyGeometry(edited, item, save); };
    return editIconRecord(row, item, edit);
}

void JumpItem::editOwnRecord(FileItem &row)
{
    editRecord(row, this);
}

} // namespace vq
