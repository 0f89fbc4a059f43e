/*
 * Keeps the settings of a page row in a sortable node, writes them onto a page of a title, and
 * puts lists of such nodes in order. The arrays from sortedPageArray() point into the list passed
 * in, so that list must outlive them unchanged; the caller releases just the array, with delete[].
 */
#include "interchange/ImportVQBalancedSortTreePage.h"

#include "titledb/FilePageRow.h"
#include "titledb/VarnelFile.h"

namespace vq {

namespace {

// Each pointer is cast singly, because an array of base pointers cannot be used as one of derived
// pointers. Null from balancedSort() is passed on.
template<typename Page>
BalancedSortTreePage **sortPageNodes(QList<Page> &pages)
{
    QList<BalancedSortTreeData *> list;
    list.reserve(pages.size());
    for (Page &page : pages)
        list.append(&page);
    BalancedSortTreeData **sorted = balancedSort(list);
    if (!sorted)
        return nullptr;
    auto **result = new BalancedSortTreePage *[size_t(pages.size())];
    for (int i = 0; i < pages.size(); ++i)
        result[i] = static_cast<BalancedSortTreePage *>(sorted[i]);
    delete[] sorted;
    return result;
}

} // namespace

ImportVQBalancedSortTreePage::ImportVQBalancedSortTreePage(const FilePageRow &page)
    : BalancedSortTreePage(page.id, page.ord),
      name(page.name),
      gridType(page.gridType),
      exc(page.exc),
      hidden(page.hidden),
      catId(page.catId),
      icon(page.icon),
      scale(page.scale),
      unit(page.unit),
      width(page.width),
      height(page.height),
      fitHeight(page.fitHeight)
{
    // Kept with the node only: applyTo() does not write these four.
    createdBy = page.createdBy;
    createdOn = page.createdOn;
    updatedOn = page.updatedOn;
    syncId = page.syncId;
}

ImportVQBalancedSortTreePage::~ImportVQBalancedSortTreePage() = default;

// Stops at the first setter that fails and leaves the earlier ones done, so undoing them is up to
// the caller. pageId names the page written to; the node's own id and ord are not applied.
bool ImportVQBalancedSortTreePage::applyTo(VarnelFile *title, QSqlDatabase *db, int pageId) const
{
    return title->setPageName(pageId, name, db) && title->setPageGridType(pageId, gridType, db)
           && title->setPageExc(pageId, exc, db) && title->setPageHidden(pageId, hidden, db)
           && title->setPageCategory(pageId, catId, db) && title->setPageIconData(pageId, icon, db)
           && title->setPageScaleUnit(pageId, scale, unit, db)
           && title->setPageSize(pageId, width, height, fitHeight, db);
}

BalancedSortTreePage **sortedPageArray(QList<BalancedSortTreePage> &pages)
{
    return sortPageNodes(pages);
}

BalancedSortTreePage **sortedPageArray(QList<ImportVQBalancedSortTreePage> &pages)
{
    return sortPageNodes(pages);
}

} // namespace vq
