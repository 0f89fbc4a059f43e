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

// A media value from a file or a wizard page: local unless it names an
// address ("://").
inline void setFileSelectPath(FileSelectValue &value, const QString &path)
{
    value.path = path;
    value.local = !path.contains(QLatin1String("://"));
}

} // namespace vq

#endif
