#ifndef VQ_JUMPITEM_H
#define VQ_JUMPITEM_H

#include "items/GraphicsFilePixmapItem.h"

namespace vq {

// A jump to another page (type "jump"). Its icon is the jump picture or,
// when prev_img names one of the kind pictures (interesting facts, the
// companion title, video, exercise, animation), that kind's icon, tinted by
// the row's owner like every icon item.
class JumpItem : public GraphicsFilePixmapItem
{
public:
    JumpItem(QGraphicsView *view, const FileItem &row, QGraphicsItem *parent = nullptr);
    ~JumpItem() override;

    // The six icon sets: jump.png, then the five kind pictures.
    static const int iconSets = 6;
    static void initIcons();
    static QPixmap *otherUserIcon[iconSets];
    static QPixmap *currentUserIcon[iconSets];
    static QPixmap *noOwnerIcon[iconSets];
    // The resource picture of a set.
    static QString setPicture(int set);
    // The untinted icon of a set for the title author's rows.
    static QPixmap plainIcon(int set);
    // The set a prev_img selects: 1 to 5 for a kind picture, else 0.
    static int kindOf(const QString &prevImg);

    QPixmap ownerPixmap() const override;
    void addMenuEntries() override;
    // Turns to the target page: a page ord, -1 the page shown before, -999
    // one step back in the page history.
    void doAction(bool force) override;
    // "Skok na stranu " and the target page's label; a hidden page is not
    // named.
    void updateToolTip() override;
    // The tool tip of a target (src) in the open title; empty for a src
    // that is no number.
    static QString targetToolTip(const QString &src);
    // Edits the jump row with that id from outside the page; the item on
    // the page, when there is one, follows.
    static bool editPropById(int id);
    void applyProp(const FileItem &row, bool save) override;
    static void applyGeometry(FileItem &row, JumpItem *item, bool save);
    static bool editRecord(FileItem &row, JumpItem *item);

    // The item's own icon, chosen from a kind set or filled from the jump
    // set on first use.
    mutable QPixmap kindPixmap;

protected:
    void editOwnRecord(FileItem &row) override;
    void mouseDoubleClickEvent(QGraphicsSceneMouseEvent *event) override;
    // While the pointer rests on the jump, its scene knows the target page
    // and shows a picture of it; leaving, or leaving the scene, ends that.
    void hoverEnterEvent(QGraphicsSceneHoverEvent *event) override;
    void hoverLeaveEvent(QGraphicsSceneHoverEvent *event) override;
    QVariant itemChange(GraphicsItemChange change, const QVariant &value) override;

private:
    void withdrawPreviewTarget(QGraphicsScene *from);
};

} // namespace vq

#endif
