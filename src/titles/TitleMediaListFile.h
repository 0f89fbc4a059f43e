#ifndef VQ_TITLEMEDIALISTFILE_H
#define VQ_TITLEMEDIALISTFILE_H

#include <QString>

namespace vq {

class TitleMediaList;

// The media inventory of a title file that is not the open title, without
// its home rows: read-only through the named connection, which is removed
// again. Null when the file cannot be opened or its rows cannot be read.
TitleMediaList *loadTitleMediaList(const QString &path, const QString &connection);

} // namespace vq

#endif
