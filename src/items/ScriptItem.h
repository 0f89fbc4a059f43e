#ifndef VQ_SCRIPTITEM_H
#define VQ_SCRIPTITEM_H

#include "items/GraphicsFilePixmapItem.h"

namespace vq {

// A scripted button (type "script"); the items named "onPageLoad",
// "onPageReload", "onDrag" and "onDrop" are the page's event scripts.
class ScriptItem : public GraphicsFilePixmapItem
{
    Q_OBJECT

public:
    ScriptItem(QGraphicsView *view, const FileItem &row, QGraphicsItem *parent = nullptr);
    ~ScriptItem() override;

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
    static void applyGeometry(FileItem &row, ScriptItem *item, bool save);
    // The property dialog of one row; item may be null. True when accepted.
    static bool editRecord(FileItem &row, ScriptItem *item);


    // How often the script was started since the item was made.
    int actionCount() const { return actions; }

signals:
    // The item's script runs now (told before the script host runs it).
    void actionRequested(const QString &script);

public slots:
    void slot_doAction();

protected:
    void editOwnRecord(FileItem &row) override;
    void mouseDoubleClickEvent(QGraphicsSceneMouseEvent *event) override;

private:
    int actions = 0;
};

} // namespace vq

#endif
