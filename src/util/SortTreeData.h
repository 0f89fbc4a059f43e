#ifndef VQ_SORTTREEDATA_H
#define VQ_SORTTREEDATA_H

#include <QDir>
#include <QList>
#include <QString>
#include <QtGlobal>

namespace vq {

// Base of every object that the balanced sort tree orders. The tree hands
// compare the order value that was given to the node of the object already in
// the tree, so one data class can offer several orders.
class BalancedSortTreeData
{
public:
    virtual ~BalancedSortTreeData();
    // Negative when this object sorts before other, 0 when equal, positive after.
    virtual int compare(const BalancedSortTreeData *other, int order) const = 0;
};

// A size, a folder and a file name; order value 1 sorts by name ignoring
// case, any other by the number.
class BalancedSortTreeInt64DirString : public BalancedSortTreeData
{
public:
    BalancedSortTreeInt64DirString() = default;
    BalancedSortTreeInt64DirString(qint64 number, const QDir &folder, const QString &name);
    BalancedSortTreeInt64DirString(const BalancedSortTreeInt64DirString &) = default;
    BalancedSortTreeInt64DirString &operator=(const BalancedSortTreeInt64DirString &) = default;
    ~BalancedSortTreeInt64DirString() override;

    int compare(const BalancedSortTreeData *other, int order) const override;

    qint64 number = 0;
    QDir folder;
    QString name;
};

// An int key with an int value; sorts by the key, whatever the order value.
class BalancedSortTreeIntInt : public BalancedSortTreeData
{
public:
    BalancedSortTreeIntInt() = default;
    BalancedSortTreeIntInt(int key, int value);
    ~BalancedSortTreeIntInt() override;

    int compare(const BalancedSortTreeData *other, int order) const override;

    int key = 0;
    int value = 0;
};

// The same pointers in ascending order (by the compare of the given order
// value) as a new array that the caller frees with delete[]; null for an
// empty list.
BalancedSortTreeData **balancedSort(const QList<BalancedSortTreeData *> &list, int order = 0);

} // namespace vq

#endif
