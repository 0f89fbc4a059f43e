#ifndef VQ_TEACHERBLOCK_H
#define VQ_TEACHERBLOCK_H

#include <QByteArray>
#include <QString>

namespace vq {

// A block a teacher laid over a page: resource is the title folder's name,
// "/" and the title file's name; syncId the page's sync id in link-safe
// text; region the corners, "x,y" joined by ";".
struct TeacherBlock
{
    QString teacher;
    QString resource;
    QByteArray syncId;
    QString region;
};

} // namespace vq

#endif
