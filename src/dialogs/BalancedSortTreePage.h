#ifndef VQ_BALANCEDSORTTREEPAGE_H
#define VQ_BALANCEDSORTTREEPAGE_H

#include "titledb/AuditItems.h"
#include "util/SortTreeData.h"

namespace vq {

// A page as the sort tree orders it: its row id and audit fields and its
// ord; pages sort by ascending ord, whatever the order value.
class BalancedSortTreePage : public BalancedSortTreeData, public AuditItems
{
public:
    BalancedSortTreePage() = default;
    BalancedSortTreePage(int id, int ord);
    BalancedSortTreePage(const BalancedSortTreePage &) = default;
    BalancedSortTreePage &operator=(const BalancedSortTreePage &) = default;
    ~BalancedSortTreePage() override;

    int compare(const BalancedSortTreeData *other, int order) const override;

    int ord = 0;
};

} // namespace vq

#endif
