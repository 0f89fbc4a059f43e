/*
 * Orders pages for the sort tree: compare returns -1, 0 or 1 from ord alone and casts other
 * unchecked, so both nodes must be pages.
 */
#include "dialogs/BalancedSortTreePage.h"

namespace vq {

BalancedSortTreePage::BalancedSortTreePage(int id, int ord)
    : ord(ord)
{
    this->id = id;
}

BalancedSortTreePage::~BalancedSortTreePage() = default;

int BalancedSortTreePage::compare(const BalancedSortTreeData *other, int) const
{
    const int otherOrd = static_cast<const BalancedSortTreePage *>(other)->ord;
    return ord < otherOrd ? -1 : (ord > otherOrd ? 1 : 0);
}

} // namespace vq
