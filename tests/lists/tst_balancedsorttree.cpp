/*
 * Tests a size-balanced binary tree that sorts arrays of element pointers, both through its node
 * functions and through the whole sort. The test element records the sort keys it is given, and a
 * recursive check confirms node counts and balance after insertions. Nodes are set up one by one,
 * inserted below a root node that keeps its address, and collected in order into an array. The
 * program also replaces the global allocation functions, so that a test can compare the allocation
 * count before and after a call.
 */
#include "util/BalancedSortTree.h"
#include "util/SortTreeData.h"

#include <QtTest>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <new>
#include <vector>

// Counts the allocations of the whole test program, so that a test can tell
// whether a call allocated anything.
static std::atomic<long> allocationCount{0};

// Asks malloc for at least one byte, since malloc(0) may return null and that would be taken for a
// lack of memory.
void *operator new(std::size_t size)
{
    ++allocationCount;
    if (void *p = std::malloc(size ? size : 1))
        return p;
    throw std::bad_alloc();
}

// Allocates by itself instead of calling the single form, so an array counts once and not twice.
void *operator new[](std::size_t size)
{
    ++allocationCount;
    if (void *p = std::malloc(size ? size : 1))
        return p;
    throw std::bad_alloc();
}

// All four forms of delete have to hand back to free() what the two forms of new took from
// malloc(). The sized ones are there because the compiler may choose them.
void operator delete(void *p) noexcept { std::free(p); }
void operator delete[](void *p) noexcept { std::free(p); }
void operator delete(void *p, std::size_t) noexcept { std::free(p); }
void operator delete[](void *p, std::size_t) noexcept { std::free(p); }

namespace {

// A named element with two values; sort key 1 orders by second, any other
// key by first. Every key it is handed is recorded.
class TreeTestElement : public vq::BalancedSortTreeData
{
public:
    TreeTestElement(char name, int first, int second = 0)
        : name(name), first(first), second(second) {}
    // Compares instead of subtracting, so values far apart cannot overflow. The cast requires
    // every element of one tree to be of this class. Only the element on which compare() is called
    // records the key.
    int compare(const vq::BalancedSortTreeData *other, int sortKey) const override
    {
        if (keysSeen)
            keysSeen->push_back(sortKey);
        const auto *o = static_cast<const TreeTestElement *>(other);
        const int mine = sortKey == 1 ? second : first;
        const int theirs = sortKey == 1 ? o->second : o->first;
        return mine < theirs ? -1 : (mine > theirs ? 1 : 0);
    }

    char name;
    int first;
    int second;
    // Shared by the elements of one test and owned by that test; null means that nothing is
    // recorded.
    std::vector<int> *keysSeen = nullptr;
};

using Node = vq::BalancedSortTree::Node;

// Lets a test ask for the size of a side that may be empty.
int nodeCount(const Node *node) { return node ? node->count : 0; }

// Checks invariants 1 to 3 below node; returns the number of nodes or -1.
int checkedShape(const Node *node, QString &fault)
{
    if (!node)
        return 0;
    const int left = checkedShape(node->left, fault);
    const int right = checkedShape(node->right, fault);
    // A fault found deeper down is passed up as it is, so its text is not overwritten by one that
    // merely follows from it.
    if (left < 0 || right < 0)
        return -1;
    if (node->count != left + right + 1) {
        fault = QStringLiteral("count %1 instead of %2").arg(node->count).arg(left + right + 1);
        return -1;
    }
    // With two children, neither side may hold more than twice the nodes of the other: 2 beside 1
    // passes, 3 beside 1 does not, as 3 > 2 * 1.
    if (node->left && node->right) {
        if (left > 2 * right || right > 2 * left) {
            fault = QStringLiteral("subtrees of %1 and %2").arg(left).arg(right);
            return -1;
        }
    } else if (left + right > 1) {
        // Next to an empty side the rule of two would forbid any node at all, so a lone child is
        // allowed as long as it has no children itself.
        fault = QStringLiteral("one child holding %1 nodes").arg(left + right);
        return -1;
    }
    return left + right + 1;
}

QString namesOf(vq::BalancedSortTreeData **array, int n)
{
    QString names;
    for (int i = 0; i < n; ++i)
        names += QLatin1Char(static_cast<TreeTestElement *>(array[i])->name);
    return names;
}

// Sorts pointers to the elements and reads the names in the new order, so the elements themselves
// stay where they are.
QString sortedNames(std::vector<TreeTestElement> &elements, int sortKey)
{
    std::vector<vq::BalancedSortTreeData *> array;
    for (auto &element : elements)
        array.push_back(&element);
    vq::BalancedSortTree::sort(array.data(), int(array.size()), sortKey);
    return namesOf(array.data(), int(array.size()));
}

} // namespace

class TestBalancedSortTree : public QObject
{
    Q_OBJECT

private slots:
    void initNode();
    void invariantsAfterEveryInsertion_data();
    void invariantsAfterEveryInsertion();
    void orderOfEqualElements_data();
    void orderOfEqualElements();
    void rebalanceThreshold();
    void sortKeyReachesEveryCompare();
    void emptyInputAllocatesNothing();
    void oneElementUnchanged();
    void millionSortedElements();
};

void TestBalancedSortTree::initNode()
{
    vq::BalancedSortTreeIntInt data(1, 2);
    Node node;
    // Filled with wrong values first; a field that initNode() left alone would show up below.
    node.count = 7;
    node.left = &node;
    node.right = &node;
    vq::BalancedSortTree::initNode(&node, &data, 3);
    QCOMPARE(node.data, static_cast<vq::BalancedSortTreeData *>(&data));
    QCOMPARE(node.sortKey, 3);
    QCOMPARE(node.count, 1);
    QVERIFY(!node.left);
    QVERIFY(!node.right);
}

void TestBalancedSortTree::invariantsAfterEveryInsertion_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("n");
    QTest::newRow("sorted 10000") << 0 << 10000;
    QTest::newRow("reverse 10000") << 1 << 10000;
    QTest::newRow("random 10000") << 2 << 10000;
    QTest::newRow("few distinct 3000") << 3 << 3000;
    QTest::newRow("zigzag 5000") << 4 << 5000;
}

// Builds the tree by hand, one insertion at a time, because a sort as a whole would hide a balance
// that is broken and later restored. Each element gets its index as second value, which identifies
// it even among equal keys.
void TestBalancedSortTree::invariantsAfterEveryInsertion()
{
    QFETCH(int, kind);
    QFETCH(int, n);
    std::vector<TreeTestElement> elements;
    elements.reserve(size_t(n));
    quint32 seed = 99;
    for (int i = 0; i < n; ++i) {
        int key = i;
        if (kind == 1)
            key = n - i;
        else if (kind == 2)
            key = int((seed = seed * 1664525u + 1013904223u) >> 4);
        else if (kind == 3)
            key = i % 7;
        else if (kind == 4)
            key = (i % 2) ? i : n - i;
        // For kind 4 and n = 5000 the keys run 5000, 1, 4998, 3 and so on, so insertions keep
        // changing between the far ends of the tree.
        elements.emplace_back('x', key, i);
    }
    // Sized once and not changed afterwards: the nodes point at each other, and a move of the
    // vector's storage would leave those pointers dangling.
    std::vector<Node> nodes(static_cast<size_t>(n));
    vq::BalancedSortTree::initNode(&nodes[0], &elements[0], 0);
    for (int i = n - 1; i >= 1; --i) {
        vq::BalancedSortTree::initNode(&nodes[size_t(i)], &elements[size_t(i)], 0);
        vq::BalancedSortTree::insert(&nodes[0], &nodes[size_t(i)]);
        QString fault;
        const int inTree = checkedShape(&nodes[0], fault);
        // The root and the elements from n - 1 down to i are in the tree now: after the first
        // insertion, with i = n - 1, that is 2.
        if (inTree != n - i + 1)
            QFAIL(qPrintable(QStringLiteral("after inserting element %1: %2").arg(i).arg(fault)));
        // The order is read out at every 500th insertion only, since collecting the whole tree
        // each time would cost far more than the insertions.
        if (i % 500 == 1 || i == 1) {
            std::vector<vq::BalancedSortTreeData *> out(size_t(inTree), nullptr);
            vq::BalancedSortTreeData **cursor = out.data();
            vq::BalancedSortTree::collect(&nodes[0], cursor);
            // collect() moves the cursor it is given by reference, so it must end one past the
            // last pointer written.
            QCOMPARE(cursor, out.data() + inTree);
            for (int k = 1; k < inTree; ++k)
                QVERIFY(out[size_t(k - 1)]->compare(out[size_t(k)], 0) <= 0);
        }
    }
    std::vector<vq::BalancedSortTreeData *> out(size_t(n), nullptr);
    vq::BalancedSortTreeData **cursor = out.data();
    vq::BalancedSortTree::collect(&nodes[0], cursor);
    std::vector<int> seconds;
    for (auto *d : out)
        seconds.push_back(static_cast<TreeTestElement *>(d)->second);
    // Each index from 0 to n - 1 went in once; sorted, they must be those numbers again, which
    // rules out lost and doubled elements alike.
    std::sort(seconds.begin(), seconds.end());
    for (int i = 0; i < n; ++i)
        QCOMPARE(seconds[size_t(i)], i);   // every element exactly once
}

// Equal elements do not keep their input order, but the order they get is fixed. In "21312" the
// elements b and d both hold 1 and come out as d, b, while a and e, both 2, stay as a, e.
void TestBalancedSortTree::orderOfEqualElements_data()
{
    QTest::addColumn<QString>("values");
    QTest::addColumn<QString>("expected");
    QTest::newRow("four equal") << "0000" << "acdb";
    QTest::newRow("five equal") << "00000" << "adebc";
    QTest::newRow("partly equal") << "21312" << "dbaec";
    QTest::newRow("two equal") << "00" << "ab";
    QTest::newRow("three equal") << "000" << "abc";
    QTest::newRow("distinct") << "43152" << "cebad";
}

void TestBalancedSortTree::orderOfEqualElements()
{
    QFETCH(QString, values);
    QFETCH(QString, expected);
    std::vector<TreeTestElement> elements;
    for (int i = 0; i < values.size(); ++i)
        elements.emplace_back(char('a' + i), values.at(i).digitValue());
    QCOMPARE(sortedNames(elements, 0), expected);
}

// Steps over the balance limit with a known tree: 5 and 3 lie left of 10, and 20 lies right.
void TestBalancedSortTree::rebalanceThreshold()
{
    TreeTestElement e10('a', 10), e20('b', 20), e5('c', 5), e3('d', 3), e1('e', 1);
    Node nodes[5];
    vq::BalancedSortTree::initNode(&nodes[0], &e10, 0);
    TreeTestElement *rest[] = {&e20, &e5, &e3};
    for (int i = 0; i < 3; ++i) {
        vq::BalancedSortTree::initNode(&nodes[i + 1], rest[i], 0);
        vq::BalancedSortTree::insert(&nodes[0], &nodes[i + 1]);
    }
    // 2 beside 1 is left alone.
    QCOMPARE(nodes[0].data, static_cast<vq::BalancedSortTreeData *>(&e10));
    QCOMPARE(nodeCount(nodes[0].left), 2);
    QCOMPARE(nodeCount(nodes[0].right), 1);

    // 3 beside 1 rotates: the root now holds 5 between two pairs.
    vq::BalancedSortTree::initNode(&nodes[4], &e1, 0);
    // 1, 3 and 5 would now stand against 20 alone. The root node keeps its address and takes over
    // other data, so callers may hold on to it.
    vq::BalancedSortTree::insert(&nodes[0], &nodes[4]);
    QCOMPARE(nodes[0].data, static_cast<vq::BalancedSortTreeData *>(&e5));
    QCOMPARE(nodes[0].count, 5);
    QCOMPARE(nodeCount(nodes[0].left), 2);
    QCOMPARE(nodeCount(nodes[0].right), 2);
    QString fault;
    QCOMPARE(checkedShape(&nodes[0], fault), 5);
}

// Any key but 1 orders by first, so a wrong key such as 3 would still give the right order for key
// 0. That is why the keys are recorded as well.
void TestBalancedSortTree::sortKeyReachesEveryCompare()
{
    std::vector<int> keysSeen;
    std::vector<TreeTestElement> elements;
    const int firsts[] = {5, 1, 4, 2, 3, 0};
    const int seconds[] = {0, 2, 1, 5, 3, 4};
    for (int i = 0; i < 6; ++i) {
        elements.emplace_back(char('a' + i), firsts[i], seconds[i]);
        elements.back().keysSeen = &keysSeen;
    }
    QCOMPARE(sortedNames(elements, 0), QStringLiteral("fbdeca"));
    // all_of() is true for an empty list, so without this a sort that compared nothing would pass.
    QVERIFY(!keysSeen.empty());
    QVERIFY(std::all_of(keysSeen.begin(), keysSeen.end(), [](int k) { return k == 0; }));
    keysSeen.clear();
    QCOMPARE(sortedNames(elements, 1), QStringLiteral("acbefd"));
    QVERIFY(!keysSeen.empty());
    QVERIFY(std::all_of(keysSeen.begin(), keysSeen.end(), [](int k) { return k == 1; }));
}

// The counts are stored in locals first and compared at the end, because anything the test macros
// allocated in between would be counted too.
void TestBalancedSortTree::emptyInputAllocatesNothing()
{
    vq::BalancedSortTreeData *array[1] = {nullptr};
    const long before = allocationCount.load();
    vq::BalancedSortTree::sort(array, 0, 0);
    vq::BalancedSortTree::sort(nullptr, 0, 3);
    vq::BalancedSortTree::sort(array, -1, 0);
    vq::BalancedSortTreeData **sorted = vq::balancedSort(QList<vq::BalancedSortTreeData *>());
    const long afterEmpty = allocationCount.load();

    // A real sort allocates its one node block.
    TreeTestElement a('a', 2), b('b', 1);
    vq::BalancedSortTreeData *two[] = {&a, &b};
    const long beforeTwo = allocationCount.load();
    vq::BalancedSortTree::sort(two, 2, 0);
    const long afterTwo = allocationCount.load();
    QVERIFY(!sorted);
    QCOMPARE(afterEmpty, before);
    QCOMPARE(afterTwo, beforeTwo + 1);
    QCOMPARE(namesOf(two, 2), QStringLiteral("ba"));
}

// A single element has nothing to be compared with and must come back in its place.
void TestBalancedSortTree::oneElementUnchanged()
{
    TreeTestElement a('a', 7);
    vq::BalancedSortTreeData *array[] = {&a};
    vq::BalancedSortTree::sort(array, 1, 0);
    QCOMPARE(array[0], static_cast<vq::BalancedSortTreeData *>(&a));
}

// Sorted input is the worst case for a tree without balancing: it would become a chain, and a
// million elements would need some 5 * 10^11 comparisons.
void TestBalancedSortTree::millionSortedElements()
{
    const int n = 1000000;
    std::vector<vq::BalancedSortTreeIntInt> elements;
    elements.reserve(size_t(n));
    for (int i = 0; i < n; ++i)
        elements.emplace_back(i, i);
    std::vector<vq::BalancedSortTreeData *> array;
    array.reserve(size_t(n));
    for (auto &element : elements)
        array.push_back(&element);
    vq::BalancedSortTree::sort(array.data(), n, 0);
    for (int i = 0; i < n; ++i) {
        if (static_cast<vq::BalancedSortTreeIntInt *>(array[size_t(i)])->key != i)
            QFAIL(qPrintable(QStringLiteral("position %1 holds %2").arg(i).arg(
                static_cast<vq::BalancedSortTreeIntInt *>(array[size_t(i)])->key)));
    }
}

// No widgets are used, so the test runs without a display.
QTEST_GUILESS_MAIN(TestBalancedSortTree)
#include "tst_balancedsorttree.moc"
