// Sorting 20,000 object manager rows with the default item key (page, Id,
// type, name, source, preview text, chapter, author) through the balanced
// sort tree, against std::stable_sort of the same rows by page order and id
// with a plain comparison, in the same run; prints both times and the ratio.

#include "BenchMedian.h"
#include "BenchTitle.h"

#include "util/BalancedSortTree.h"
#include "lists/ItemTypeNames.h"
#include "lists/ShowMediaListData.h"
#include "titledb/FileItem.h"
#include "titledb/VarnelFile.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTextStream>

#include <algorithm>
#include <memory>
#include <vector>

namespace {

// Row count for both sorts, and the number printed in the result line; each timed round sorts all
// of these rows once by each method.
const int benchRows = 20000;
const int benchPages = 400;
const int benchSortRounds = 7;

} // namespace

// Exits with 0 only when both sorts agree in every round; 1 means either that the title could not
// be made or opened, or that the orders differed.
int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QTextStream out(stdout);
    QTemporaryDir dir;
    const QString path = benchMakeTitleIn(dir, QStringLiteral("bench_list_rows"), benchPages);
    if (path.isEmpty())
        return 1;
    vq::VarnelFile title(path);
    if (!title.isOpen()) {
        QTextStream(stderr) << "could not open the title\n";
        return 1;
    }
    // Set before the rows are made and cleared after the last sort, so the global never points at
    // the local title once main has returned.
    vq::openTitle = &title;
    const QList<vq::ItemTypeChoice> types = vq::itemTypeChoices(1);
    const QStringList kinds = vq::itemTypeList(1);
    // This vector owns the rows. The two arrays sorted below only borrow pointers, so sorting
    // moves no row and rows must outlive both.
    std::vector<std::unique_ptr<vq::ShowMediaListData>> rows;
    rows.reserve(benchRows);
    quint32 seed = 12345;
    for (int i = 0; i < benchRows; ++i) {
        // Unsigned arithmetic wraps at 32 bits, and the fixed start value gives the same rows on
        // every run. The first step yields 3554416254, hence Id 884439 on page 216. Ids may
        // repeat.
        seed = seed * 1103515245u + 12345u;
        vq::FileItem item;
        item.id = int((seed >> 8) % 1000000u) + 1;
        item.pgId = int((seed >> 4) % benchPages) + 1;
        item.type = kinds.at(int(seed % quint32(kinds.size())));
        item.name = QStringLiteral("Položka %1").arg(i);
        item.src = QStringLiteral("media/%1.png").arg(i);
        item.left = int(seed % 1000u);
        rows.emplace_back(new vq::ShowMediaListData(item, item, QString(), types));
    }
    QList<double> treeTimes;
    QList<double> plainTimes;
    std::vector<vq::BalancedSortTreeData *> array(rows.size());
    std::vector<const vq::ShowMediaListData *> plain(rows.size());
    bool same = true;
    for (int round = 0; round < benchSortRounds; ++round) {
        // Both arrays go back to the order of creation before each round and outside the timers;
        // otherwise later rounds would sort rows already in order.
        for (std::size_t i = 0; i < rows.size(); ++i) {
            array[i] = rows[i].get();
            plain[i] = rows[i].get();
        }
        QElapsedTimer timer;
        timer.start();
        vq::BalancedSortTree::sort(array.data(), int(array.size()), vq::ShowMediaListData::defaultItemSortKey);
        treeTimes << timer.nsecsElapsed() / 1e9;
        timer.restart();
        std::stable_sort(plain.begin(), plain.end(),
                         [&title](const vq::ShowMediaListData *a, const vq::ShowMediaListData *b) {
                             const int pages = title.comparePages(a->pgId, b->pgId);
                             if (pages != 0)
                                 return pages < 0;
                             return a->placeId < b->placeId;
                         });
        plainTimes << timer.nsecsElapsed() / 1e9;
        // Rows of equal page and id may stand in either order; the keys agree.
        for (std::size_t i = 0; i < rows.size(); ++i) {
            // The downcast holds because each pointer in array was taken from rows. Page and id
            // are compared rather than pointers, and one mismatch in any round leaves same false
            // for good.
            const auto *tree = static_cast<const vq::ShowMediaListData *>(array[i]);
            if (tree->pgId != plain[i]->pgId || tree->placeId != plain[i]->placeId)
                same = false;
        }
    }
    vq::openTitle = nullptr;
    // Times are kept in seconds, so the output multiplies by 1000 to print milliseconds: 0.012
    // becomes 12.00. The ratio is taken between the medians.
    const BenchTimes tree = benchOf(treeTimes);
    const BenchTimes stable = benchOf(plainTimes);
    out << "sorting " << benchRows << " object manager rows with the default key: sort tree "
        << QString::number(tree.median * 1000, 'f', 2) << " ms (best " << QString::number(tree.best * 1000, 'f', 2)
        << "), std::stable_sort by page and id " << QString::number(stable.median * 1000, 'f', 2) << " ms (best "
        << QString::number(stable.best * 1000, 'f', 2) << "), ratio "
        << QString::number(tree.median / stable.median, 'f', 2) << (same ? "" : " (orders differ!)") << "\n";
    return same ? 0 : 1;
}
