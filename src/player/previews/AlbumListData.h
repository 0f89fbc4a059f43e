#ifndef VQ_ALBUMLISTDATA_H
#define VQ_ALBUMLISTDATA_H

#include "util/SortTreeData.h"

#include <QHash>
#include <QList>
#include <QString>

namespace vq {

// One photo album of the album list: its row of photo_albums, whether the
// current user may change it, and the album icon items placed on pages.
class AlbumListData : public BalancedSortTreeData
{
public:
    AlbumListData(int id, const QString &name, bool own);
    ~AlbumListData() override;

    // Two passes over the key word, four bits a key, the lowest first: key
    // 0 the name ignoring case, any other the first page.
    int compare(const BalancedSortTreeData *other, int order) const override;
    // The smallest ord among the pages of the placements, a sub-page
    // counting as its master page; -1 when the album lies on no known page.
    int firstPageOrd() const;
    // The distinct ords of those pages, ascending.
    QList<int> pageOrds() const;

    int id = 0;
    QString name;
    bool own = false;
    // album icon item id -> page id
    QHash<int, int> placements;
};

} // namespace vq

#endif
