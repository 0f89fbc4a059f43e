#include "lists/BalancedSortTree.h"
#include "util/SortTreeData.h"

#include <QtTest>

#include <algorithm>
#include <vector>

class TestBalancedSortTree : public QObject
{
    Q_OBJECT

private slots:
    void initNode();
    void staysSortedAndBalanced_data();
    void staysSortedAndBalanced();
};

static int treeHeight(const vq::BalancedSortTree::Node *node)
{
    return node ? 1 + std::max(treeHeight(node->left), treeHeight(node->right)) : 0;
}

// Checks the subtree counts of every node; returns the count.
static int checkedCount(const vq::BalancedSortTree::Node *node, bool &ok)
{
    if (!node)
        return 0;
    const int count = checkedCount(node->left, ok) + checkedCount(node->right, ok) + 1;
    if (count != node->count)
        ok = false;
    return count;
}

void TestBalancedSortTree::initNode()
{
    vq::BalancedSortTreeIntInt data(1, 2);
    vq::BalancedSortTree::Node node;
    node.count = 7;
    node.left = &node;
    node.right = &node;
    vq::BalancedSortTree::initNode(&node, &data, 3);
    QCOMPARE(node.data, static_cast<vq::BalancedSortTreeData *>(&data));
    QCOMPARE(node.order, 3);
    QCOMPARE(node.count, 1);
    QVERIFY(!node.left);
    QVERIFY(!node.right);
}

void TestBalancedSortTree::staysSortedAndBalanced_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("n");
    QTest::newRow("ascending 10000") << 0 << 10000;
    QTest::newRow("descending 10000") << 1 << 10000;
    QTest::newRow("all equal 3000") << 2 << 3000;
    QTest::newRow("zigzag 5000") << 3 << 5000;
    QTest::newRow("pseudo-random 10000") << 4 << 10000;
    QTest::newRow("two") << 0 << 2;
}

void TestBalancedSortTree::staysSortedAndBalanced()
{
    QFETCH(int, kind);
    QFETCH(int, n);
    std::vector<vq::BalancedSortTreeIntInt> data(static_cast<size_t>(n));
    quint32 seed = 99;
    for (int i = 0; i < n; ++i) {
        int key = i;
        if (kind == 1)
            key = n - i;
        else if (kind == 2)
            key = 4;
        else if (kind == 3)
            key = (i % 2) ? i : n - i;
        else if (kind == 4)
            key = int((seed = seed * 1664525u + 1013904223u) >> 4);
        data[size_t(i)] = vq::BalancedSortTreeIntInt(key, i);
    }
    std::vector<vq::BalancedSortTree::Node> nodes(static_cast<size_t>(n));
    vq::BalancedSortTree::initNode(&nodes[0], &data[0], 0);
    for (int i = 1; i < n; ++i) {
        vq::BalancedSortTree::initNode(&nodes[size_t(i)], &data[size_t(i)], 0);
        vq::BalancedSortTree::insert(&nodes[0], &nodes[size_t(i)]);
    }
    bool countsOk = true;
    QCOMPARE(checkedCount(&nodes[0], countsOk), n);
    QVERIFY(countsOk);
    // A size-balanced tree stays within a small multiple of log2(n).
    int log2n = 0;
    while ((1 << log2n) < n)
        ++log2n;
    QVERIFY2(treeHeight(&nodes[0]) <= 2 * log2n + 2, qPrintable(QString::number(treeHeight(&nodes[0]))));

    std::vector<vq::BalancedSortTreeData *> out(size_t(n), nullptr);
    vq::BalancedSortTreeData **cursor = out.data();
    vq::BalancedSortTree::collect(&nodes[0], cursor);
    QCOMPARE(cursor, out.data() + n);
    std::vector<int> keys;
    std::vector<int> values;
    for (auto *d : out) {
        keys.push_back(static_cast<vq::BalancedSortTreeIntInt *>(d)->key);
        values.push_back(static_cast<vq::BalancedSortTreeIntInt *>(d)->value);
    }
    QVERIFY(std::is_sorted(keys.begin(), keys.end()));
    std::sort(values.begin(), values.end());
    for (int i = 0; i < n; ++i)
        QCOMPARE(values[size_t(i)], i);   // every element once
}

QTEST_GUILESS_MAIN(TestBalancedSortTree)
#include "tst_balancedsorttree.moc"
