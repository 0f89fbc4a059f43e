// The page-script calls that play the sound of audio items and sound files
// of the title, and drive the animated pictures of the page.
#include "script/ScriptFunc.h"

#include "items/AnimGifItem.h"
#include "items/AudioItem.h"
#include "scene/FreeHandScene.h"
#include "scene/ShownPage.h"
#include "script/JavascriptAudioObject.h"

namespace vq {

namespace {

template <typename Item>
Item *mediaPageItem(int itemId)
{
    FreeHandScene *scene = shownpage::scene();
    return scene ? dynamic_cast<Item *>(scene->getFileItemById(itemId)) : nullptr;
}

} // namespace

void ScriptFunc::playAudio(int itemId, bool showPlayer)
{
    // As a click on the item plays it, but with the script's choice of the
    // player window.
    if (auto *audio = mediaPageItem<AudioItem>(itemId))
        audio->playAudio(showPlayer);
}

void ScriptFunc::playAudioFile(const QString &path, bool showPlayer)
{
    JavascriptAudioObject::playTitleSound(path, showPlayer);
}

void ScriptFunc::gifPlay(int itemId)
{
    if (auto *gif = mediaPageItem<AnimGifItem>(itemId))
        gif->slot_startPlaying();
}

void ScriptFunc::gifPause(int itemId)
{
    if (auto *gif = mediaPageItem<AnimGifItem>(itemId))
        gif->slot_pause();
}

void ScriptFunc::gifStop(int itemId)
{
    if (auto *gif = mediaPageItem<AnimGifItem>(itemId))
        gif->slot_stop();
}

void ScriptFunc::gifModify(int itemId, int playMode, int onClick, int repeatMode, int repeatCount)
{
    auto *gif = mediaPageItem<AnimGifItem>(itemId);
    if (!gif)
        return;
    // A value out of its range leaves that setting as it is; nothing is
    // stored in the title.
    if (playMode >= 0 && playMode <= 2)
        gif->setStartMode(playMode);
    if (onClick >= 0 && onClick <= 1)
        gif->setClickPause(onClick);
    if (repeatMode >= 0 && repeatMode <= 2)
        gif->setRepeat(repeatMode, repeatCount);
    gif->restart();
}

} // namespace vq
