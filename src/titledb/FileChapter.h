#ifndef VQ_FILECHAPTER_H
#define VQ_FILECHAPTER_H

#include <QString>

namespace vq {

// One row of table chapters without its id (the open title files the record
// under the chapter id).
class FileChapter
{
public:
    FileChapter() = default;
    FileChapter(int parentId_, int pageId_, const QString &desc_, bool showInPanel_, bool rightPart_)
        : parentId(parentId_), pageId(pageId_), desc(desc_), showInPanel(showInPanel_),
          rightPart(rightPart_) {}

    int parentId = -1;                          // parent chapter
    int pageId = -1;                            // first page of the chapter
    QString desc = QString(QLatin1String(""));  // the chapter's title
    bool showInPanel = false;
    bool rightPart = false;  // begins on the right half of a double page
};

} // namespace vq

#endif
