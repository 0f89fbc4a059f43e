#ifndef VQ_LINKITEM_H
#define VQ_LINKITEM_H

#include "items/GraphicsFilePixmapItem.h"

namespace vq {

// An icon that opens a web address, a file or an exercise page (type "link").
// name holds the link's title and, after the first "#", its description.
class LinkItem : public GraphicsFilePixmapItem
{
public:
    LinkItem(QGraphicsView *view, const FileItem &row, bool askBeforeOpen, bool editable,
             int webFileMissing);
    ~LinkItem() override;

    // True when the path (backslashes read as "/") lies in the title's swf
    // folder and its file name is an exercise page "tmpl...html".
    static bool isExerciseLink(const QString &path);
    bool isExercise() const { return isExerciseLink(src); }
    // A link text as stored: an exercise page stays as it is; anything else
    // becomes the URL the user meant, fully encoded.
    static QString normalizeUrl(const QString &text);

    // Two icon sets: index 0 the web link, 1 the exercise link.
    static void initIcons();
    static QPixmap *otherUserIcon[2];
    static QPixmap *currentUserIcon[2];
    static QPixmap *noOwnerIcon[2];
    static QPixmap plainIcon(bool exercise);

    QPixmap ownerPixmap() const override;
    void addMenuEntries() override;
    void updateToolTip() override;
    void doAction(bool force) override;
    void applyProp(const FileItem &row, bool save) override;
    static void applyGeometry(FileItem &row, LinkItem *item, bool save);
    static bool editRecord(FileItem &row, LinkItem *item);

    bool askBeforeOpen;
    bool editable;
    int webFileMissing;

protected:
    void editOwnRecord(FileItem &row) override;
    void mouseDoubleClickEvent(QGraphicsSceneMouseEvent *event) override;
};

} // namespace vq

#endif
