#include "util/BalancedSortTree.h"
#include "util/SortTreeData.h"

#include <QtTest>

#include <climits>
#include <memory>

class TestSortTreeData : public QObject
{
    Q_OBJECT

private slots:
    void emptyListGivesNull();
    void oneElement();
    void intIntSortsByKey_data();
    void intIntSortsByKey();
    void intIntCompareSign_data();
    void intIntCompareSign();
    void sizeRecordsByNumber();
    void sizeRecordsByName();
};

static QList<int> sortedKeys(const QList<int> &keys)
{
    std::vector<std::unique_ptr<vq::BalancedSortTreeIntInt>> owned;
    QList<vq::BalancedSortTreeData *> list;
    for (int i = 0; i < keys.size(); ++i) {
        owned.emplace_back(new vq::BalancedSortTreeIntInt(keys.at(i), i));
        list.append(owned.back().get());
    }
    vq::BalancedSortTreeData **array = vq::balancedSort(list);
    QList<int> result;
    for (int i = 0; i < keys.size(); ++i)
        result.append(static_cast<vq::BalancedSortTreeIntInt *>(array[i])->key);
    delete[] array;
    return result;
}

void TestSortTreeData::emptyListGivesNull()
{
    QVERIFY(vq::balancedSort(QList<vq::BalancedSortTreeData *>()) == nullptr);
}

void TestSortTreeData::oneElement()
{
    vq::BalancedSortTreeIntInt only(5, 9);
    vq::BalancedSortTreeData **array = vq::balancedSort({&only});
    QVERIFY(array);
    QCOMPARE(array[0], static_cast<vq::BalancedSortTreeData *>(&only));
    delete[] array;
}

void TestSortTreeData::intIntSortsByKey_data()
{
    QTest::addColumn<QList<int>>("keys");
    QTest::newRow("three") << QList<int>{3, -1, 2};
    QTest::newRow("ascending") << QList<int>{1, 2, 3, 4, 5, 6, 7, 8, 9};
    QTest::newRow("descending") << QList<int>{9, 8, 7, 6, 5, 4, 3, 2, 1};
    QTest::newRow("duplicates") << QList<int>{2, 1, 2, 1, 2, 0, 2};
    QTest::newRow("extremes") << QList<int>{INT_MAX, 0, INT_MIN, -1, 1, INT_MIN + 1, INT_MAX - 1};
    QList<int> many;
    quint32 seed = 12345;
    for (int i = 0; i < 2000; ++i) {
        seed = seed * 1103515245u + 12345u;
        many.append(int(seed >> 8) % 500 - 250);
    }
    QTest::newRow("two thousand pseudo-random") << many;
}

void TestSortTreeData::intIntSortsByKey()
{
    QFETCH(QList<int>, keys);
    QList<int> expected = keys;
    std::sort(expected.begin(), expected.end());
    QCOMPARE(sortedKeys(keys), expected);
}

void TestSortTreeData::intIntCompareSign_data()
{
    QTest::addColumn<int>("a");
    QTest::addColumn<int>("b");
    QTest::addColumn<int>("sign");
    QTest::newRow("less") << 3 << 5 << -1;
    QTest::newRow("equal") << 7 << 7 << 0;
    QTest::newRow("greater") << 5 << -3 << 1;
    QTest::newRow("min against max") << INT_MIN << INT_MAX << -1;
    QTest::newRow("max against min") << INT_MAX << INT_MIN << 1;
    QTest::newRow("max against -1") << INT_MAX << -1 << 1;
}

void TestSortTreeData::intIntCompareSign()
{
    QFETCH(int, a);
    QFETCH(int, b);
    QFETCH(int, sign);
    const vq::BalancedSortTreeIntInt x(a, 0), y(b, 0);
    const int r = x.compare(&y, 0);
    QCOMPARE((r > 0) - (r < 0), sign);
    // The value and the order value play no part.
    const vq::BalancedSortTreeIntInt z(b, 99);
    QCOMPARE(x.compare(&z, 1), r);
}

void TestSortTreeData::sizeRecordsByNumber()
{
    const QDir dir(QStringLiteral("/tmp"));
    vq::BalancedSortTreeInt64DirString b(300, dir, QStringLiteral("b.png"));
    vq::BalancedSortTreeInt64DirString A(5000000000LL, dir, QStringLiteral("A.png"));
    vq::BalancedSortTreeInt64DirString a(10, dir, QStringLiteral("a.png"));
    vq::BalancedSortTreeData **array = vq::balancedSort({&b, &A, &a});
    QCOMPARE(array[0], static_cast<vq::BalancedSortTreeData *>(&a));
    QCOMPARE(array[1], static_cast<vq::BalancedSortTreeData *>(&b));
    QCOMPARE(array[2], static_cast<vq::BalancedSortTreeData *>(&A));
    delete[] array;
    QCOMPARE(A.compare(&a, 0), 1);
    QCOMPARE(a.compare(&A, 7), -1);
    QCOMPARE(a.compare(&a, 0), 0);
}

void TestSortTreeData::sizeRecordsByName()
{
    const QDir dir(QStringLiteral("/tmp"));
    vq::BalancedSortTreeInt64DirString b(1, dir, QStringLiteral("b.png"));
    vq::BalancedSortTreeInt64DirString A(3, dir, QStringLiteral("A.png"));
    vq::BalancedSortTreeInt64DirString a(2, dir, QStringLiteral("a.png"));
    QCOMPARE(A.compare(&a, 1), 0);
    QVERIFY(b.compare(&a, 1) > 0);
    QVERIFY(A.compare(&b, 1) < 0);

    // Order value 1 given to every node sorts by name.
    vq::BalancedSortTree::Node nodes[3];
    vq::BalancedSortTree::initNode(&nodes[0], &b, 1);
    vq::BalancedSortTree::initNode(&nodes[1], &A, 1);
    vq::BalancedSortTree::initNode(&nodes[2], &a, 1);
    vq::BalancedSortTree::insert(&nodes[0], &nodes[1]);
    vq::BalancedSortTree::insert(&nodes[0], &nodes[2]);
    vq::BalancedSortTreeData *out[3] = {};
    vq::BalancedSortTreeData **cursor = out;
    vq::BalancedSortTree::collect(&nodes[0], cursor);
    QCOMPARE(cursor, out + 3);
    QCOMPARE(out[2], static_cast<vq::BalancedSortTreeData *>(&b));
    QVERIFY((out[0] == &A && out[1] == &a) || (out[0] == &a && out[1] == &A));
}

QTEST_GUILESS_MAIN(TestSortTreeData)
#include "tst_sorttreedata.moc"
