// The content-shift widget of web items: shifts and scroll bars exclude
// each other, and the user's last choice of scroll bars comes back when the
// shift returns to 0.

#include "props/ItemPropContent.h"

#include <QCheckBox>
#include <QSpinBox>
#include <QtTest>

// Plays short user actions on an ItemPropContent widget and compares what it gives back with how
// its boxes look. A data row holds the starting values and the steps; shiftRule sets the values
// first, runs the steps in order and reads the result last. The two views are opposite in sense: a
// flag of 1 means no bar, while a checked box means a bar.
class TestItemPropContent : public QObject
{
    Q_OBJECT

private slots:
    void shiftRule_data();
    void shiftRule();
};

void TestItemPropContent::shiftRule_data()
{
    QTest::addColumn<bool>("boxes");
    QTest::addColumn<QList<int>>("given");   // left, top, noHorizontal, noVertical
    QTest::addColumn<QStringList>("steps");  // "h" / "v" click a box, "L n" / "T n" type a shift
    QTest::addColumn<QList<int>>("read");    // left, top, noHorizontal, noVertical
    QTest::addColumn<QString>("state");      // horizontal then vertical: "C" checked enabled,
                                             // "U" unchecked enabled, "x" unchecked disabled

    QTest::newRow("no shift, both bars") << true << QList<int>{0, 0, 0, 0} << QStringList{}
                                         << QList<int>{0, 0, 0, 0} << "CC";
    // A shift on one axis takes away both bars: left 15 with both flags 0 reads back as 15, 0, 1,
    // 1, and both boxes are cleared and disabled.
    QTest::newRow("shift left 15") << true << QList<int>{15, 0, 0, 0} << QStringList{}
                                   << QList<int>{15, 0, 1, 1} << "xx";
    QTest::newRow("negative shift up") << true << QList<int>{0, -3, 0, 0} << QStringList{}
                                       << QList<int>{0, -3, 1, 1} << "xx";
    // Without a shift the boxes stay enabled, so a missing bar is "U" and not "x".
    QTest::newRow("no vertical bar given") << true << QList<int>{0, 0, 0, 1} << QStringList{}
                                           << QList<int>{0, 0, 0, 1} << "CU";
    // Click "v" and the state is CU, shift 5 makes it xx, shift 0 brings back CU. The cleared
    // vertical box must be remembered while the shift hides the choice.
    QTest::newRow("choice comes back after a shift")
        << true << QList<int>{0, 0, 0, 0} << QStringList{"v", "T 5", "T 0"} << QList<int>{0, 0, 0, 1} << "CU";
    // Flags given together with a shift are remembered too: with left 7 both boxes are off, and at
    // 0 only the horizontal one stays unchecked.
    QTest::newRow("given flags come back") << true << QList<int>{7, 0, 1, 0} << QStringList{"L 0"}
                                           << QList<int>{0, 0, 1, 0} << "UC";
    // The hidden boxes still exist and follow the rule, so they can be found and compared as in
    // the other rows.
    QTest::newRow("without boxes a shift is still no bars")
        << false << QList<int>{0, 0, 0, 0} << QStringList{"L 4"} << QList<int>{4, 0, 1, 1} << "xx";
}

void TestItemPropContent::shiftRule()
{
    QFETCH(bool, boxes);
    QFETCH(QList<int>, given);
    QFETCH(QStringList, steps);
    QFETCH(QList<int>, read);
    QFETCH(QString, state);

    vq::ItemPropContent content(boxes);
    auto *left = content.findChild<QSpinBox *>(QStringLiteral("sbShiftLeft"));
    auto *top = content.findChild<QSpinBox *>(QStringLiteral("sbShiftTop"));
    auto *horizontal = content.findChild<QCheckBox *>(QStringLiteral("cbHorizontalScrollBar"));
    auto *vertical = content.findChild<QCheckBox *>(QStringLiteral("cbVerticalScrollBar"));
    QVERIFY(left && top && horizontal && vertical);
    // The widget is never shown here, so isVisible would be false in either case; isHidden tells
    // whether the box itself was hidden.
    QCOMPARE(horizontal->isHidden(), !boxes);
    QCOMPARE(vertical->isHidden(), !boxes);
    content.setContentShift(given[0], given[1], given[2], given[3]);
    for (const QString &step : steps) {
        // A shift step such as "T 5" is split by position: the first letter picks the spin box,
        // and mid(2) skips the letter and the space, leaving 5.
        if (step == QLatin1String("h"))
            horizontal->click();
        else if (step == QLatin1String("v"))
            vertical->click();
        else
            (step.startsWith(QLatin1Char('L')) ? left : top)->setValue(step.mid(2).toInt());
    }
    int l = 0, t = 0;
    bool noH = false, noV = false;
    content.contentShift(l, t, noH, noV);
    QCOMPARE((QList<int>{l, t, int(noH), int(noV)}), read);
    // A box that is checked but disabled gives "?", which no data row expects, so that state fails
    // the comparison.
    const auto code = [](QCheckBox *box) {
        if (!box->isEnabled())
            return box->isChecked() ? QLatin1Char('?') : QLatin1Char('x');
        return box->isChecked() ? QLatin1Char('C') : QLatin1Char('U');
    };
    QCOMPARE(QString(code(horizontal)) + code(vertical), state);
}

QTEST_MAIN(TestItemPropContent)
#include "tst_itempropcontent.moc"
