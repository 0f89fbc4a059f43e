#ifndef VQ_ALBUMITEM_H
#define VQ_ALBUMITEM_H

#include "items/GraphicsFilePixmapItem.h"

namespace vq {

// The icon of a photo album (type "album").
class AlbumItem : public GraphicsFilePixmapItem
{
public:
    AlbumItem(QGraphicsView *view, const FileItem &row, QGraphicsItem *parent = nullptr);
    ~AlbumItem() override;

    // Makes the three tinted icons of the class (once, with the main window).
    static void initIcons();
    static QPixmap *otherUserIcon;
    static QPixmap *currentUserIcon;
    static QPixmap *noOwnerIcon;
    // The untinted class icon of the title author's rows.
    static QPixmap plainIcon();

    QPixmap ownerPixmap() const override;
    void addMenuEntries() override;
    // Shows the item's album in the preview dock and starts its slide show;
    // a dock made for it goes again when the slide show ends.
    void doAction(bool force) override;
    void applyProp(const FileItem &row, bool save) override;
    static void applyGeometry(FileItem &row, AlbumItem *item, bool save);
    // The property dialog of one row; item may be null. True when accepted.
    static bool editRecordProp(FileItem &row, AlbumItem *item);

protected:
    void editOwnRecord(FileItem &row) override;
    void mouseDoubleClickEvent(QGraphicsSceneMouseEvent *event) override;
};

} // namespace vq

#endif
