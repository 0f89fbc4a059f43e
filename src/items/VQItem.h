#ifndef VQ_VQITEM_H
#define VQ_VQITEM_H

#include "items/GraphicsFilePixmapItem.h"

namespace vq {

// A link to another title (type "vq"); its options live in the row's region.
class VQItem : public GraphicsFilePixmapItem
{
public:
    VQItem(QGraphicsView *view, const FileItem &row, QGraphicsItem *parent = nullptr);
    ~VQItem() override;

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
    static void applyGeometry(FileItem &row, VQItem *item, bool save);
    // The property dialog of one row; item may be null. True when accepted.
    static bool editRecord(FileItem &row, VQItem *item);

    // The option text (items.region): "|"-separated entries "key:value".
    // Readers take the first entry of a key; setters keep other entries.
    static bool openReplace(const QString &options);
    static QString openPageSyncId(const QString &options);
    static void setOpenReplace(QString &options, bool on);
    static void setOpenPageSyncId(QString &options, const QString &value);
    // For a link opened in place of the open title (option "OpenReplace:1"
    // and a src below "documents/"): true with the path below "documents/",
    // the page after a last "#" and the page mode (-1 with a page number,
    // else 0).
    static bool inPlaceTarget(const QString &src, const QString &options, QString &path, int &page,
                              int &pageMode);


protected:
    void editOwnRecord(FileItem &row) override;
    void mouseDoubleClickEvent(QGraphicsSceneMouseEvent *event) override;
};

} // namespace vq

#endif
