/*
 * Works out which pages an album lies on and orders albums by that or by name. The placements are
 * looked up in openTitle at each call, so the results follow later page changes and nothing is
 * cached here. compare builds on firstPageOrd, which builds on pageOrds.
 */
#include "player/previews/AlbumListData.h"

#include "titledb/VarnelFile.h"

#include <QSet>

#include <algorithm>

namespace vq {

namespace {

// The ord a placement counts with: the master page's for a sub-page; -1 for
// a page the title does not have.
int albumListPlacementOrd(int pageId)
{
    const FilePage *page = openTitle ? openTitle->cachedPage(pageId) : nullptr;
    if (!page)
        return -1;
    if (!page->sub.isEmpty() || page->masterId > 0) {
        // A sub-page whose master is not in the cache falls through and counts with its own ord.
        if (const FilePage *master = openTitle->cachedPage(page->masterId))
            return master->ord;
    }
    return page->ord;
}

} // namespace

AlbumListData::AlbumListData(int id, const QString &name, bool own)
    : id(id)
    , name(name)
    , own(own)
{
}

AlbumListData::~AlbumListData() = default;

QList<int> AlbumListData::pageOrds() const
{
    QSet<int> ords;
    for (int pageId : placements) {
        const int ord = albumListPlacementOrd(pageId);
        if (ord >= 0)
            ords.insert(ord);
    }
    QList<int> list = ords.values();
    std::sort(list.begin(), list.end());
    return list;
}

int AlbumListData::firstPageOrd() const
{
    const QList<int> ords = pageOrds();
    return ords.isEmpty() ? -1 : ords.first();
}

int AlbumListData::compare(const BalancedSortTreeData *other, int order) const
{
    const auto *that = static_cast<const AlbumListData *>(other);
    int word = order;
    // With order 1 the first pass compares pages and the second, its key now 0, compares names;
    // 0x10 is the reverse. An album on no page has -1 and so sorts ahead of page 0.
    for (int pass = 0; pass < 2; ++pass) {
        const int key = word & 0xf;
        word >>= 4;
        const int result = key == 0 ? QString::compare(name, that->name, Qt::CaseInsensitive)
                                    : firstPageOrd() - that->firstPageOrd();
        if (result != 0)
            return result;
    }
    return 0;
}

} // namespace vq
