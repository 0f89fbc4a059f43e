#ifndef VQ_FLASHITEM_H
#define VQ_FLASHITEM_H

#include "items/GraphicsFilePixmapItem.h"

namespace vq {

// A Flash page or file of the title (type "flash").
class FlashItem : public GraphicsFilePixmapItem
{
public:
    FlashItem(QGraphicsView *view, const FileItem &row, QGraphicsItem *parent = nullptr);
    ~FlashItem() override;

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
    static void applyGeometry(FileItem &row, FlashItem *item, bool save);
    // The property dialog of one row; item may be null. True when accepted.
    static bool editRecordProp(FileItem &row, FlashItem *item);
    // Shows the Flash file (src, relative to the title folder, or to its
    // home copy with home or when missingState tells it is missing there;
    // missingState is worked out on the first call) in the program's
    // browser. False, after a message, when it cannot be read.
    static bool openFlash(bool home, const QString &src, const QString &createdBy, int &missingState);

    // Whether the Flash file is missing from the title folder: -1 not known
    // yet, 0 present, 1 missing.
    int missingState = -1;

protected:
    void editOwnRecord(FileItem &row) override;
    void mouseDoubleClickEvent(QGraphicsSceneMouseEvent *event) override;
};

} // namespace vq

#endif
