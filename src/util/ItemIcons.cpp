/*
 * Each icon function hands out one shared pixmap, which is loaded on the first call and returned
 * by the same pointer afterwards. The macro gives every function its own static slot, and
 * itemIconsCached fills it through the reference.
 */
#include "util/ItemIcons.h"

#include <QPixmap>
#include <QString>

namespace vq {

namespace {

QPixmap *itemIconsCached(QPixmap *&slot, const char *path)
{
    // The pointer is tested, not isNull(). QPixmap needs a running QGuiApplication, so the first
    // call must not come from a static initializer.
    if (!slot)
        slot = new QPixmap(QString::fromLatin1(path));
    return slot;
}

} // namespace

// The static belongs in the macro: inside itemIconsCached a single one would serve all icons.
#define VQ_ITEM_ICON(function, path)                                                             \
    QPixmap *function()                                                                          \
    {                                                                                            \
        static QPixmap *pixmap = nullptr;                                                        \
        return itemIconsCached(pixmap, path);                                                    \
    }

VQ_ITEM_ICON(iconImage, ":/general/resources/images/image.png")
VQ_ITEM_ICON(iconAudio, ":/general/resources/images/audio.png")
VQ_ITEM_ICON(iconVideo, ":/general/resources/images/video.png")
VQ_ITEM_ICON(iconExercise, ":/general/resources/images/exc.png")
VQ_ITEM_ICON(iconAnim, ":/general/resources/images/anim.png")
VQ_ITEM_ICON(iconText, ":/graphicstoolbox/resources/images/text.png")
VQ_ITEM_ICON(iconNote, ":/general/resources/images/note.png")
VQ_ITEM_ICON(iconScript, ":/general/resources/images/script.png")
VQ_ITEM_ICON(iconJump, ":/general/resources/images/jump.png")
VQ_ITEM_ICON(iconMath, ":/general/resources/images/math.png")
VQ_ITEM_ICON(iconExtApp, ":/general/resources/images/extapp.png")

#undef VQ_ITEM_ICON

} // namespace vq
