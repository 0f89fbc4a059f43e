/*
 * Has the icon item classes make their shared icons one after another, ahead of the first item;
 * classOwnerIcon() calls the same initIcons() for a class whose icons are still missing.
 */
#include "items/IconItemIcons.h"

#include "items/AlbumItem.h"
#include "items/AudioItem.h"
#include "items/ExtAppItem.h"
#include "items/FlashItem.h"
#include "items/JumpItem.h"
#include "items/LinkItem.h"
#include "items/NoteItem.h"
#include "items/ScriptItem.h"
#include "items/VQItem.h"
#include "items/VideoItem.h"

namespace vq {

void initIconItemIcons()
{
    FlashItem::initIcons();
    AudioItem::initIcons();
    VideoItem::initIcons();
    ExtAppItem::initIcons();
    NoteItem::initIcons();
    JumpItem::initIcons();
    ScriptItem::initIcons();
    LinkItem::initIcons();
    AlbumItem::initIcons();
    VQItem::initIcons();
}

} // namespace vq
