/*
 * Supplies the comparisons by which the balanced sort tree orders objects, and a helper that sorts
 * a list through that tree into a new pointer array. Each compare first casts the other object to
 * its own class, since the parameter has the base type.
 */
#include "util/SortTreeData.h"

#include "util/BalancedSortTree.h"

#include <algorithm>
#include <climits>

namespace vq {

BalancedSortTreeData::~BalancedSortTreeData() = default;

BalancedSortTreeInt64DirString::BalancedSortTreeInt64DirString(qint64 number_, const QDir &folder_,
                                                               const QString &name_)
    : number(number_), folder(folder_), name(name_)
{
}

BalancedSortTreeInt64DirString::~BalancedSortTreeInt64DirString() = default;

int BalancedSortTreeInt64DirString::compare(const BalancedSortTreeData *other, int order) const
{
    const auto *o = dynamic_cast<const BalancedSortTreeInt64DirString *>(other);
    // An object of another class, or null, counts as equal.
    if (!o)
        return 0;
    if (order == 1)
        return QString::compare(name, o->name, Qt::CaseInsensitive);
    // Compared rather than subtracted, as the difference of two 64-bit numbers may not fit the int
    // result.
    if (number < o->number)
        return -1;
    return number > o->number ? 1 : 0;
}

BalancedSortTreeIntInt::BalancedSortTreeIntInt(int key_, int value_) : key(key_), value(value_) {}

BalancedSortTreeIntInt::~BalancedSortTreeIntInt() = default;

int BalancedSortTreeIntInt::compare(const BalancedSortTreeData *other, int order) const
{
    Q_UNUSED(order)
    const auto *o = dynamic_cast<const BalancedSortTreeIntInt *>(other);
    if (!o)
        return 0;
    // The difference of the keys; taken in 64 bits and clamped, so that keys
    // far apart (one near INT_MIN, one near INT_MAX) keep the right sign.
    const qint64 difference = qint64(key) - qint64(o->key);
    if (difference < INT_MIN)
        return INT_MIN;
    if (difference > INT_MAX)
        return INT_MAX;
    return int(difference);
}

BalancedSortTreeData **balancedSort(const QList<BalancedSortTreeData *> &list, int order)
{
    const int n = list.size();
    if (n == 0)
        return nullptr;
    // Just the pointers are copied: the list keeps its order, and freeing the array leaves the
    // objects alive.
    auto **result = new BalancedSortTreeData *[size_t(n)];
    std::copy(list.cbegin(), list.cend(), result);
    BalancedSortTree::sort(result, n, order);
    return result;
}

} // namespace vq
