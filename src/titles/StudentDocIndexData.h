#ifndef VQ_STUDENTDOCINDEXDATA_H
#define VQ_STUDENTDOCINDEXDATA_H

#include "titles/CommonDocIndexData.h"

namespace vq {

class TitleCatalogIconDownload;

// A title of the student library; infoState -1 means not installed.
class StudentDocIndexData : public CommonDocIndexData
{
public:
    StudentDocIndexData(const QDir &dir, const QString &folder, const QString &fileName, int infoState,
                        int grade, const QString &subject, const QString &key, const QString &originCode);
    ~StudentDocIndexData() override;

    QString key;   // relative folder + "/" + base name + ".zip"
    bool unassigned = false;   // found on disk, not named by the server's list
    bool iconLookedUp = false;
    TitleCatalogIconDownload *iconDownload = nullptr;
    QPixmap serverIcon;
};

} // namespace vq

#endif
