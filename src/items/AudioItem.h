#ifndef VQ_AUDIOITEM_H
#define VQ_AUDIOITEM_H

#include "items/GraphicsFilePixmapItem.h"

#include <QPointer>

namespace vq {

class AbstractAudioPlayer;

// A sound of the title with its play icon (type "audio").
class AudioItem : public GraphicsFilePixmapItem
{
public:
    AudioItem(QGraphicsView *view, const FileItem &row, QGraphicsItem *parent = nullptr);
    ~AudioItem() override;

    // Makes the three tinted icons of the class (once, with the main window).
    static void initIcons();
    static QPixmap *otherUserIcon;
    static QPixmap *currentUserIcon;
    static QPixmap *noOwnerIcon;
    // The untinted class icon of the title author's rows.
    static QPixmap plainIcon();

    QPixmap ownerPixmap() const override;
    void addMenuEntries() override;
    void doAction(bool force) override;
    // Plays the sound as a click does, the player window shown or hidden.
    void playAudio(bool show);
    void applyProp(const FileItem &row, bool save) override;
    static void applyGeometry(FileItem &row, AudioItem *item, bool save);
    // The property dialog of one row; item may be null. True when accepted.
    static bool editRecordProp(FileItem &row, AudioItem *item);

    // The item's own audio player window, made by the first play.
    QPointer<AbstractAudioPlayer> player;

protected:
    void editOwnRecord(FileItem &row) override;
    void mouseDoubleClickEvent(QGraphicsSceneMouseEvent *event) override;
};

} // namespace vq

#endif
