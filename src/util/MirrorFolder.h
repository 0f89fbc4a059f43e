#ifndef VQ_MIRRORFOLDER_H
#define VQ_MIRRORFOLDER_H

#include <QDateTime>
#include <QList>
#include <QString>

namespace vq {

// One file that a folder mirror still has to copy, as it was listed.
struct MirrorFile
{
    QString name;
    qint64 size = 0;
    QDateTime modified;
};

// One source folder of a folder mirror with the files still to copy from it.
struct MirrorFolder
{
    QString sourceDir;
    QList<MirrorFile> files;
    QString targetDir;
    // -1 the target folder must be created first; 0 ready to be prepared;
    // 1 its files are being copied.
    int state = 0;
};

} // namespace vq

#endif
