// Sorts 200,000 records by two criteria (a group number, then a name) with
// the balanced sort tree, and the same record pointers with std::stable_sort
// in the same run. Prints the median time of each and their ratio.

#include "util/BalancedSortTree.h"
#include "util/SortTreeData.h"

#include "BenchMedian.h"

#include <QElapsedTimer>
#include <QString>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

const int benchRecords = 200000;
const int benchRounds = 5;

class BenchRecord : public vq::BalancedSortTreeData
{
public:
    BenchRecord(int group, const QString &name) : group(group), name(name) {}
    // Both criteria are settled in one call, so the second argument is ignored. The cast requires
    // that the arrays being sorted hold nothing but BenchRecord objects.
    int compare(const vq::BalancedSortTreeData *other, int) const override
    {
        const auto *o = static_cast<const BenchRecord *>(other);
        if (group != o->group)
            return group < o->group ? -1 : 1;
        // Names compare as text, not by number: "record 10" comes before "record 9".
        return name.compare(o->name);
    }

    int group;
    QString name;
};

} // namespace

int main()
{
    std::vector<BenchRecord> records;
    records.reserve(size_t(benchRecords));
    quint32 seed = 12345;
    for (int i = 0; i < benchRecords; ++i) {
        // Unsigned arithmetic wraps at 32 bits, and the fixed start value gives the same records
        // on each run.
        seed = seed * 1664525u + 1013904223u;
        // The top four bits give a group from 0 to 15, so many records tie on it and the name has
        // to decide. The first seed, 87628868, gives group 0 and "record 342300".
        records.emplace_back(int(seed >> 28), QStringLiteral("record %1").arg(seed >> 8));
    }
    std::vector<vq::BalancedSortTreeData *> input;
    input.reserve(records.size());
    // The pointers lead into the vector's own storage, so records must not grow from here on.
    for (auto &record : records)
        input.push_back(&record);

    QList<double> treeTimes;
    QList<double> stableTimes;
    bool same = true;
    for (int round = 0; round < benchRounds; ++round) {
        // Each round sorts a new copy in the unsorted order, made before the clock starts.
        std::vector<vq::BalancedSortTreeData *> tree = input;
        QElapsedTimer timer;
        timer.start();
        vq::BalancedSortTree::sort(tree.data(), int(tree.size()), 0);
        treeTimes.append(timer.nsecsElapsed() / 1e9);

        std::vector<vq::BalancedSortTreeData *> stable = input;
        timer.restart();
        std::stable_sort(stable.begin(), stable.end(),
                         [](const vq::BalancedSortTreeData *a, const vq::BalancedSortTreeData *b) {
                             return a->compare(b, 0) < 0;
                         });
        stableTimes.append(timer.nsecsElapsed() / 1e9);

        for (size_t i = 0; i < tree.size(); ++i) {
            // Keys are compared, not pointers, since records with equal keys may stand in either
            // order.
            if (tree[i]->compare(stable[i], 0) != 0)
                same = false;
        }
    }
    const double treeTime = benchMedian(treeTimes);
    const double stableTime = benchMedian(stableTimes);
    std::printf("balanced sort tree, %d records: %.3f s\n", benchRecords, treeTime);
    std::printf("std::stable_sort, same pointers:  %.3f s\n", stableTime);
    std::printf("ratio tree / stable_sort: %.2f\n", stableTime > 0 ? treeTime / stableTime : 0.0);
    std::printf("same order of keys: %s\n", same ? "yes" : "NO");
    return same ? 0 : 1;
}
