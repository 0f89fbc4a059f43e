#ifndef VQ_FILECHAPTER_H
#define VQ_FILECHAPTER_H

#include <QString>

namespace vq {

// One row of table chapters: where a chapter of the title starts.
class FileChapter
{
public:
    FileChapter() = default;
    FileChapter(int parentId_, int pageId_, const QString &desc_, bool showInPanel_, bool rightPart_)
        : parentId(parentId_), pageId(pageId_), desc(desc_), showInPanel(showInPanel_),
          rightPart(rightPart_) {}

    int parentId = 0;        // 1 for a top-level chapter, 0 for none
    int pageId = 0;          // the page on which the chapter starts
    QString desc;            // the chapter's title
    bool showInPanel = false;
    bool rightPart = false;  // starts in the right part of its page
};

} // namespace vq

#endif
