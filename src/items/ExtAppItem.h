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
    static bool editRecordProp(FileItem &row, ExtAppItem *item);
    // The local file a click opens, empty when there is none to open: a file
    // under "ext/" of the title folder or its home copy (made available
    // first; while its download runs the user is told to try later), or a
    // file given by an absolute path once the user agreed to open it.
    // The full path of a source: one below "ext/" in the title folder or its
    // home copy (empty when it leaves them), any other as given.
    static QString filePath(bool home, const QString &src, const QString &createdBy);
    static QString openablePath(bool home, const QString &src, const QString &createdBy);

protected:
    // The existing file of that name inside the folder, else empty.
    static QString existingInside(const QString &folder, const QString &relative);
    void editOwnRecord(FileItem &row) override;
    void mouseDoubleClickEvent(QGraphicsSceneMouseEvent *event) override;
};

} // namespace vq

#endif
