#ifndef VQ_LINKITEM_H
#define VQ_LINKITEM_H

#include "items/GraphicsFileItemGI.h"

namespace vq {

// An icon that opens a web address, a file or an exercise page (type "link").
class LinkItem : public GraphicsFileItemGI
{
public:
    LinkItem(QGraphicsView *view, const FileItem &row, bool askBeforeOpen, bool editable,
             int webFileMissing);
    ~LinkItem() override;

    // True when the path (backslashes read as "/") lies in the title's swf
    // folder and its file name is an exercise page "tmpl...html".
    static bool isExerciseLink(const QString &path);

    bool askBeforeOpen;
    bool editable;
    int webFileMissing;
};

} // namespace vq

#endif
