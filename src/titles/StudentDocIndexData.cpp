#include "titles/StudentDocIndexData.h"

#include "titles/TitleCatalogIconDownload.h"

namespace vq {

StudentDocIndexData::StudentDocIndexData(const QDir &dir, const QString &folder, const QString &fileName,
                                         int infoState, int grade_, const QString &subject_,
                                         const QString &key_, const QString &originCode)
    : CommonDocIndexData(dir, folder, fileName, infoState, originCode), key(key_)
{
    grade = grade_;
    subject = subject_;
}

StudentDocIndexData::~StudentDocIndexData()
{
    delete iconDownload;
}

} // namespace vq
