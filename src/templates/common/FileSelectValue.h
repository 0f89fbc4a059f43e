#ifndef VQ_FILESELECTVALUE_H
#define VQ_FILESELECTVALUE_H

#include <QString>

namespace vq {

// A media file reference held by value in configurator records. local: the
// path names a file brought into the title through the file dialog and is
// shown read-only; false for typed text or no file.
struct FileSelectValue
{
    bool local = false;
    QString path;
};

} // namespace vq

#endif
