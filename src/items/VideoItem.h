#ifndef VQ_VIDEOITEM_H
#define VQ_VIDEOITEM_H

#include "items/GraphicsFilePixmapItem.h"

namespace vq {

// A video file of the title, opened by the desktop (type "video").
class VideoItem : public GraphicsFilePixmapItem
{
public:
    VideoItem(QGraphicsView *view, const FileItem &row, QGraphicsItem *parent = nullptr);
    ~VideoItem() override;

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
    void applyProp(const FileItem &row, bool save) override;
    static void applyGeometry(FileItem &row, VideoItem *item, bool save);
    // The property dialog of one row; item may be null. True when accepted.
    static bool editRecordProp(FileItem &row, VideoItem *item);
    // Edits the video row with that id from outside the page; the item on
    // the page, when there is one, follows.
    static bool editPropById(int id);

protected:
    void editOwnRecord(FileItem &row) override;
    void mouseDoubleClickEvent(QGraphicsSceneMouseEvent *event) override;
};

} // namespace vq

#endif
