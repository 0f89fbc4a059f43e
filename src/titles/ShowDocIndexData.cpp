#include "titles/ShowDocIndexData.h"

#include "titles/TitleCatalogIconDownload.h"

namespace vq {

ShowDocIndexData::ShowDocIndexData(const QDir &dir, const QString &folder, const QString &fileName,
                                   int writable_, const QStringList &iconCandidates_, const QString &originCode)
    : CommonDocIndexData(dir, folder, fileName, 1, originCode), writable(writable_), iconCandidates(iconCandidates_)
{
    cellButton.clear();
}

ShowDocIndexData::~ShowDocIndexData()
{
    delete iconDownload;
}

} // namespace vq
