#ifndef VQ_SHOWDOCINDEXDATA_H
#define VQ_SHOWDOCINDEXDATA_H

#include "titles/CellButton.h"
#include "titles/CommonDocIndexData.h"

namespace vq {

class TitleCatalogIconDownload;

// A title of the teacher library: an installed title found by the folder
// scan, or (catalogueEntry) a title only the server offers.
class ShowDocIndexData : public CommonDocIndexData
{
public:
    ShowDocIndexData(const QDir &dir, const QString &folder, const QString &fileName, int writable,
                     const QStringList &iconCandidates, const QString &originCode);
    ~ShowDocIndexData() override;

    bool isNotInstalled() const override { return catalogueEntry; }

    bool catalogueEntry = false;
    int groupIndex = -1;
    int scanIndex = -1;
    int writable;
    // The title folder or the title file is a symbolic link: removing the
    // title removes the link, never what it points to.
    bool linked = false;
    QStringList iconCandidates;
    CellButton cellButton;
    QStringList serverFields;
    TitleCatalogIconDownload *iconDownload = nullptr;
};

} // namespace vq

#endif
