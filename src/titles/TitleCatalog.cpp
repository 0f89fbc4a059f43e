#include "titles/TitleCatalog.h"

#include "titles/TitleCatalogData.h"
#include "titles/TitleCatalogTitleDownload.h"

namespace vq {

TitleCatalog::TitleCatalog(QWidget *parent) : QDialog(parent)
{
}

TitleCatalog::~TitleCatalog()
{
    for (int i = 0; i < titleCount; ++i)
        delete rows[i];
    delete[] rows;
}

bool TitleCatalog::refreshProgress()
{
    return false;
}

bool TitleCatalog::updateRows()
{
    return false;
}

TitleCatalogTitleDownload *TitleCatalog::downloadOfRow(int k) const
{
    if (k < 0 || k >= titleCount || !rows || !rows[k])
        return nullptr;
    return TitleCatalogTitleDownload::find(rows[k]->folderKey());
}

} // namespace vq

#include "moc_TitleCatalog.cpp"
