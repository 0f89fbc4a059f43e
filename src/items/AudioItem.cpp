/*
 * Shows a sound of the title as an icon and plays it when its action runs. A click that is allowed
 * passes from doAction to playAudio, which hands the item's own player to MirrorUtils. Edits go
 * through editRecordProp, whose settings carry a callback to applyGeometry for changing the row
 * and the shown item.
 */
#include "items/AudioItem.h"

#include "items/IconItemClass.h"
#include "util/ItemIcons.h"
#include "app/DebugLog.h"
#include "app/AppWindow.h"
#include "app/Prompts.h"
#include "props/toolbars/WindowToolBars.h"
#include "player/media/AbstractAudioPlayer.h"
#include "props/toolbars/GraphicsToolBar.h"
#include "net/MirrorUtils.h"

#include <QGraphicsSceneMouseEvent>
#include <QPixmap>
#include <QToolBar>
#include <QWidget>

namespace vq {

// The icons are shared by the whole class and start out null, so initIcons has to run before an
// item asks for its owner's icon.
QPixmap *AudioItem::otherUserIcon = nullptr;
QPixmap *AudioItem::currentUserIcon = nullptr;
QPixmap *AudioItem::noOwnerIcon = nullptr;

AudioItem::AudioItem(QGraphicsView *view_, const FileItem &row, QGraphicsItem *parent_)
    : GraphicsFilePixmapItem(view_, row, parent_)
{
    updateToolTip();
    queueRendering();
}

AudioItem::~AudioItem()
{
    // The QPointer turns null when the player is destroyed elsewhere, so it is not deleted twice.
    delete player;
}

void AudioItem::initIcons()
{
    makeClassIcons<AudioItem>(QStringLiteral(":/general/resources/images/audio.png"));
}

QPixmap AudioItem::plainIcon()
{
    return *iconAudio();
}

QPixmap AudioItem::ownerPixmap() const
{
    return classOwnerIcon<AudioItem>(createdBy);
}

void AudioItem::addMenuEntries()
{
    addPropertiesEntry();
}

void AudioItem::doAction(bool force)
{
    const bool known = appwindow::exists();
    // The tool bar is asked for only when the main window exists; without it the log shows 0 for
    // the tool values. This affects the log line alone, as actionAllowed decides below.
    GraphicsToolBar *bar = known ? windowtoolbars::graphics() : nullptr;
    debugLog(QStringLiteral("AudioItem::doAction(%1) isDeactivated()=%2 actTool=%3 isToolNoAction()=%4 FileItem::id=%5")
                 .arg(force ? QStringLiteral("true") : QStringLiteral("false"))
                 .arg(deactivated ? 1 : 0)
                 .arg(bar ? bar->tool() : 0)
                 .arg(bar && bar->isActionOnClickOff() ? 1 : 0)
                 .arg(id));
    if (!actionAllowed(force))
        return;
    playAudio(true);
}

void AudioItem::playAudio(bool show)
{
    MirrorUtils::playAudio(player, home, src, createdBy, show, -1);
}

void AudioItem::mouseDoubleClickEvent(QGraphicsSceneMouseEvent *event)
{
    familyDoubleClick(event);
}

void AudioItem::applyProp(const FileItem &row, bool save)
{
    // A copy is needed because applyGeometry takes a row it may change, while this one is const.
    FileItem copy(row);
    applyGeometry(copy, this, save);
}

void AudioItem::applyGeometry(FileItem &row, AudioItem *item, bool save)
{
    applyIconGeometry(row, item, save);
}

bool AudioItem::editRecordProp(FileItem &row, AudioItem *item)
{
    MediaEdit edit;
    edit.subfolder = QStringLiteral("audio");
    edit.lastFolder = &prompts::audioFileDialogPath();
    edit.filter = tr("Audio soubory (*.wav *.WAV *.mp3 *.MP3 *.ogg *.OGG)");
    edit.snapping = true;
    edit.plainIcon = QPixmap(QStringLiteral(":/general/resources/images/audio.png"));
    edit.resolve = &titleMediaPath;
    // The item pointer is captured by value and may be null, so applyGeometry must accept that.
    // The item must outlive the edit.
    edit.apply = [item](FileItem &edited, bool save) { applyGeometry(edited, item, save); };
    return editMediaRecord(row, item, edit);
}

void AudioItem::editOwnRecord(FileItem &row)
{
    editRecordProp(row, this);
}

} // namespace vq
