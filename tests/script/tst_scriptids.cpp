// The numbers in script texts that name items, groups and pages: found by
// the shapes our scripts write them in and rewritten through an id table.

#include "script/ScriptFunc.h"
#include "script/ScriptIdAnalysis.h"

#include <QtTest>

using IdTable = QHash<int, int>;
// The macro takes one argument and would split QHash<int, int> at its comma, so the type needs the
// alias. The declaration is what lets addColumn and QFETCH carry it.
Q_DECLARE_METATYPE(IdTable)
using CallTable = vq::ScriptCallTable;
// Pairs of a function name and the position of an id argument, counted from 1. A function with
// several ids has one pair for each.
Q_DECLARE_METATYPE(CallTable)

class TestScriptIds : public QObject
{
    Q_OBJECT

private slots:
    void callArguments_data()
    {
        QTest::addColumn<CallTable>("table");
        QTest::addColumn<QString>("script");
        QTest::addColumn<IdTable>("ids");
        QTest::addColumn<QString>("expected");

        const CallTable hide{{QStringLiteral("hide"), 1}};
        QTest::newRow("blanks around every part")
            << hide << QStringLiteral("q.hide(12); q.hide( 12 ); q . hide (12)") << IdTable{{12, 40}}
            << QStringLiteral("q.hide(40); q.hide( 40 ); q . hide (40)");
        // The table knows 12, yet nothing changes: a name ending in the digits, a sum and a quoted
        // number are not a plain number filling the whole argument.
        QTest::newRow("not a literal")
            << hide << QStringLiteral("q.hide(x12); q.hide(12 + 1); q.hide('12')") << IdTable{{12, 40}}
            << QStringLiteral("q.hide(x12); q.hide(12 + 1); q.hide('12')");
        // 'aq.hide' contains 'q.hide', so the object name must be matched from its beginning.
        QTest::newRow("another object")
            << hide << QStringLiteral("p.hide(12); aq.hide(12)") << IdTable{{12, 40}}
            << QStringLiteral("p.hide(12); aq.hide(12)");
        QTest::newRow("two id arguments")
            << CallTable{{QStringLiteral("switchLayer"), 1}, {QStringLiteral("switchLayer"), 2}}
            << QStringLiteral("q.switchLayer(5, 6)") << IdTable{{5, 50}, {6, 60}}
            << QStringLiteral("q.switchLayer(50, 60)");
        // The bracket after a ends the call before a second argument is reached; the 7 behind it
        // is outside and stays.
        QTest::newRow("skipped argument closes the call")
            << CallTable{{QStringLiteral("isOverItem"), 2}} << QStringLiteral("q.isOverItem(a) , 7)")
            << IdTable{{7, 70}} << QStringLiteral("q.isOverItem(a) , 7)");
        // The brackets of f(1) belong to the skipped first argument, so counting must step over
        // them to find 7 as the second.
        QTest::newRow("skipped argument with its own call")
            << CallTable{{QStringLiteral("isOverItem"), 2}} << QStringLiteral("q.isOverItem(f(1), 7)")
            << IdTable{{7, 70}} << QStringLiteral("q.isOverItem(f(1), 70)");
        // The outer argument is a call and not a number, so the search has to go on inside it to
        // reach the 3.
        QTest::newRow("nested call found by a later search")
            << hide << QStringLiteral("q.hide(q.hide(3))") << IdTable{{3, 4}} << QStringLiteral("q.hide(q.hide(4))");
        // 007 is looked up as the number 7 and replaced whole, zeros included, by 70. The 8 maps
        // to itself and 9 is not in the table.
        QTest::newRow("unknown id and id to itself stay as written")
            << hide << QStringLiteral("q.hide(007); q.hide(8); q.hide(9)") << IdTable{{7, 70}, {8, 8}}
            << QStringLiteral("q.hide(70); q.hide(8); q.hide(9)");
        // The first replacement makes the text three characters longer, while the position of the
        // 2 was found before it; the 2 must still be hit exactly.
        QTest::newRow("longer new id moves nothing still to do")
            << hide << QStringLiteral("q.hide(1);q.hide(2)") << IdTable{{1, 1000}, {2, 2000}}
            << QStringLiteral("q.hide(1000);q.hide(2000)");
        QTest::newRow("page calls of the title")
            << CallTable{{QStringLiteral("gotoPage"), 1}, {QStringLiteral("pubTest"), 2}}
            << QStringLiteral("q.gotoPage( 3 ); q.pubTest('a', 3); q.gotoPage(3+1)") << IdTable{{3, 2}}
            << QStringLiteral("q.gotoPage( 2 ); q.pubTest('a', 2); q.gotoPage(3+1)");
    }

    // Finding and replacing are separate steps: all positions are collected from the untouched
    // text first, then the script is changed in place.
    void callArguments()
    {
        QFETCH(CallTable, table);
        QFETCH(QString, script);
        QFETCH(IdTable, ids);
        QFETCH(QString, expected);
        vq::ScriptPositions positions;
        vq::findCallArguments(positions, script, table);
        vq::replaceScriptIds(script, positions, ids);
        QCOMPARE(script, expected);
    }

    void itemIds_data()
    {
        QTest::addColumn<QString>("script");
        QTest::addColumn<IdTable>("items");
        QTest::addColumn<IdTable>("groups");
        QTest::addColumn<QString>("expected");
        QTest::newRow("array of numbers")
            << QStringLiteral("var a = new Array(3, 4,5);") << IdTable{{3, 30}, {4, 40}, {5, 50}} << IdTable()
            << QStringLiteral("var a = new Array(30, 40,50);");
        // One argument that is no number disqualifies the whole array, so even the 3, which the
        // table knows, stays.
        QTest::newRow("array with a name is not ids")
            << QStringLiteral("var a = new Array(3, x);") << IdTable{{3, 30}} << IdTable()
            << QStringLiteral("var a = new Array(3, x);");
        QTest::newRow("helper function arguments")
            << QStringLiteral("f_show(3, 'a', 4);") << IdTable{{3, 30}, {4, 40}} << IdTable()
            << QStringLiteral("f_show(30, 'a', 40);");
        QTest::newRow("helper with a call inside is not analysed")
            << QStringLiteral("f_show(g(3));") << IdTable{{3, 30}} << IdTable()
            << QStringLiteral("f_show(g(3));");
        // The table of groups holds 7 and that of items is empty, so the same number changes in
        // hideGroup and stays in hide.
        QTest::newRow("groups only in group calls")
            << QStringLiteral("q.hideGroup(7); q.hide(7);") << IdTable() << IdTable{{7, 70}}
            << QStringLiteral("q.hideGroup(70); q.hide(7);");
        // Items turn 2 into 20, and the groups table maps 20 to 200. The new 20 must not be taken
        // up by it, as it stands in item calls; moveGroup's own first argument is a call, not a
        // number.
        QTest::newRow("items then groups")
            << QStringLiteral("q.moveGroup(q.itemId(2), 1, 1); q.animateItem(2, 3, 0, 0, 4);")
            << IdTable{{2, 20}, {3, 30}, {4, 40}} << IdTable{{20, 200}}
            << QStringLiteral("q.moveGroup(q.itemId(20), 1, 1); q.animateItem(20, 30, 0, 0, 40);");
    }

    void itemIds()
    {
        QFETCH(QString, script);
        QFETCH(IdTable, items);
        QFETCH(IdTable, groups);
        QFETCH(QString, expected);
        vq::renumberScriptIds(script, items, groups);
        QCOMPARE(script, expected);
    }

    // Pins the tables that the script API hands out. Adding or removing an id argument there
    // changes these counts, so they have to be changed together.
    void tables()
    {
        const auto items = vq::ScriptFunc::itemIdArguments();
        const auto groups = vq::ScriptFunc::groupIdArguments();
        QCOMPARE(items.size(), 58);
        QCOMPARE(groups.size(), 9);
        const auto countOf = [&items](const char *name) {
            return int(std::count_if(items.cbegin(), items.cend(), [name](const QPair<QString, int> &entry) {
                return entry.first == QLatin1String(name);
            }));
        };
        QCOMPARE(countOf("switchLayer"), 2);
        QCOMPARE(countOf("isOverItem"), 2);
        QCOMPARE(countOf("switchVisibility"), 2);
        QCOMPARE(countOf("mapImg"), 4);
        QCOMPARE(countOf("animateItem"), 3);
        QCOMPARE(countOf("animate"), 2);
        // The number given to gotoPage names a page, so it must not appear among the item ids.
        QCOMPARE(countOf("gotoPage"), 0);
        QCOMPARE(countOf("newImg"), 0);
        QCOMPARE(groups.first().first, QStringLiteral("groupId"));
        QCOMPARE(items.at(items.size() - 3), qMakePair(QStringLiteral("animateItem"), 5));
    }
};

QTEST_MAIN(TestScriptIds)
#include "tst_scriptids.moc"
