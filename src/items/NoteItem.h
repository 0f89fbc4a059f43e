#ifndef VQ_NOTEITEM_H
#define VQ_NOTEITEM_H

#include "items/GraphicsFilePixmapItem.h"

namespace vq {

// A note: a text shown in its detail window, with a note icon (type "note").
class NoteItem : public GraphicsFilePixmapItem
{
    Q_OBJECT

public:
    NoteItem(QGraphicsView *view, const FileItem &row, QGraphicsItem *parent = nullptr);
    ~NoteItem() override;

    // Makes the three tinted icons of the class (once, with the main window).
    static void initIcons();
    static QPixmap *otherUserIcon;
    static QPixmap *currentUserIcon;
    static QPixmap *noOwnerIcon;
    // The untinted class icon of the title author's rows.
    static QPixmap plainIcon();

    QPixmap ownerPixmap() const override;
    void addMenuEntries() override;
    void applyProp(const FileItem &row, bool save) override;
    static void applyGeometry(FileItem &row, NoteItem *item, bool save);
    // The property dialog of one row; item may be null. True when accepted.
    static bool editRecord(FileItem &row, NoteItem *item);


public slots:
    // Edits the note text (src) in the text editor.
    void editHtml();

protected:
    void editOwnRecord(FileItem &row) override;
    void mouseDoubleClickEvent(QGraphicsSceneMouseEvent *event) override;
};

} // namespace vq

#endif
