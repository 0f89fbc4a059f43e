#ifndef VQ_TMPFILEINFO_H
#define VQ_TMPFILEINFO_H

#include <QDateTime>
#include <QString>

class QFile;

namespace vq {

// A finished download kept in the temporary folder: enough to tell later
// whether the file there is still the one that was downloaded.
class TmpFileInfo
{
public:
    // From the (closed) file.
    void fill(const QFile &file);
    // The file at path exists with the recorded size and modification time.
    bool isUnchanged() const;

    QString path;
    qint64 size = 0;
    QDateTime modified;
};

} // namespace vq

#endif
