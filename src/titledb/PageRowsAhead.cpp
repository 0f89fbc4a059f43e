#include "titledb/PageRowsAhead.h"

#include <utility>

namespace vq {

int PageRowsAhead::indexOf(int pageId) const
{
    for (int i = 0; i < pages.size(); ++i) {
        if (pages.at(i).pageId == pageId)
            return i;
    }
    return -1;
}

void PageRowsAhead::keep(int pageId, const QString &statement, const QVariantList &values,
                         const DatabaseStamp &stamp, PageRowsRead read)
{
    const int old = indexOf(pageId);
    if (old >= 0)
        pages.remove(old);
    while (pages.size() >= keptPages)
        pages.removeFirst();
    KeptPage page;
    page.pageId = pageId;
    page.statement = statement;
    page.values = values;
    page.stamp = stamp;
    page.read = std::move(read);
    pages.append(std::move(page));
}

bool PageRowsAhead::take(int pageId, const QString &statement, const QVariantList &values,
                         const DatabaseStamp &now, PageRowsRead *read)
{
    const int i = indexOf(pageId);
    if (i < 0)
        return false;
    KeptPage page = std::move(pages[i]);
    pages.remove(i);
    // Values compare with their types: a page id bound as text is another
    // statement.
    bool same = page.statement == statement && page.values.size() == values.size() && page.stamp.sameAs(now);
    for (int v = 0; same && v < values.size(); ++v)
        same = page.values.at(v).userType() == values.at(v).userType()
            && page.values.at(v).isNull() == values.at(v).isNull() && page.values.at(v) == values.at(v);
    if (!same)
        return false;
    *read = std::move(page.read);
    return true;
}

bool PageRowsAhead::holds(int pageId) const
{
    return indexOf(pageId) >= 0;
}

} // namespace vq
