#ifndef VQ_SHOWCATLISTDATA_H
#define VQ_SHOWCATLISTDATA_H

#include "util/SortTreeData.h"

#include <QList>
#include <QString>

namespace vq {

// One listed page of a category catalogue: the page that jumps lead to and
// the ords of the pages the jumps stand on. Name and subject are read from
// the page cache whenever they are needed, so a renamed page shows its new
// name at once.
class ShowCatListData : public BalancedSortTreeData
{
public:
    ShowCatListData() = default;
    ShowCatListData(const QList<int> &sourceOrds, int targetPageId, bool withSubject);
    ~ShowCatListData() override;

    // Three criteria, one 4-bit code each, the first in the lowest bits:
    // 0 name, 1 subject, 2 and above the smallest source ord.
    int compare(const BalancedSortTreeData *other, int order) const override;

    // The cached name of the target page, empty when the cache lacks it.
    QString pageName() const;
    // The part before the first "#" when the entry has a subject, else the
    // whole name.
    QString name() const;
    // The part after the first "#"; empty without withSubject or "#".
    QString subject() const;
    // The labels of the source pages joined with ", ".
    QString sourceLabels() const;

    QList<int> sourceOrds;      // ascending, without repeats, never empty
    int targetPageId = -1;
    bool withSubject = false;
};

} // namespace vq

#endif
