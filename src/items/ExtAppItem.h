#ifndef VQ_EXTAPPITEM_H
#define VQ_EXTAPPITEM_H

#include "items/GraphicsFilePixmapItem.h"

namespace vq {

// A file the desktop opens with its own application (type "extapp").
class ExtAppItem : public GraphicsFilePixmapItem
{
public:
    ExtAppItem(QGraphicsView *view, const FileItem &row, QGraphicsItem *parent = nullptr);
    ~ExtAppItem() override;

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
    static void applyGeometry(FileItem &row, ExtAppItem *item, bool save);
    // The property dialog of one row; item may be null. True when accepted.
    static bool editRecord(FileItem &row, ExtAppItem *item);

protected:
    void editOwnRecord(FileItem &row) override;
    void mouseDoubleClickEvent(QGraphicsSceneMouseEvent *event) override;
};

} // namespace vq

#endif
