// The tab order taken from the layouts: grids row by row, forms label then
// field, box layouts in item order, widgets outside layouts after them in
// child order, whatever order the widgets were made in.

#include "util/TabOrderByLayout.h"

#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <QtTest>

class TestTabOrder : public QObject
{
    Q_OBJECT

private slots:
    void order_data();
    void order();
};

void TestTabOrder::order_data()
{
    QTest::addColumn<QString>("layout");
    QTest::addColumn<QString>("chain");   // object names in tab order
    QTest::addColumn<QString>("last");
    QTest::newRow("grid row by row") << "grid" << "a b c d" << "d";
    QTest::newRow("form label then field") << "form" << "a b c d" << "d";
    QTest::newRow("box in item order") << "box" << "a b c d" << "d";
    QTest::newRow("nested box in a grid cell") << "nested" << "a b c d" << "d";
    // The root's children in child order: "d" (made first) before the
    // layout, which is made after the widgets.
    QTest::newRow("outside any layout in child order") << "loose" << "d a b c" << "c";
}

void TestTabOrder::order()
{
    QFETCH(QString, layout);
    QFETCH(QString, chain);
    QFETCH(QString, last);
    QWidget root;
    // Made in reverse, so that the creation order is the wrong answer.
    QHash<QString, QWidget *> widgets;
    for (const char *name : {"d", "c", "b", "a"}) {
        auto *edit = new QLineEdit(&root);
        edit->setObjectName(QString::fromLatin1(name));
        widgets.insert(QString::fromLatin1(name), edit);
    }
    auto *label = new QLabel(QStringLiteral("no focus"), &root);
    if (layout == QLatin1String("grid")) {
        auto *grid = new QGridLayout(&root);
        grid->addWidget(widgets["d"], 1, 1);
        grid->addWidget(widgets["c"], 1, 0);
        grid->addWidget(widgets["b"], 0, 1);
        grid->addWidget(widgets["a"], 0, 0);
        grid->addWidget(label, 2, 0);
    } else if (layout == QLatin1String("form")) {
        auto *form = new QFormLayout(&root);
        form->addRow(widgets["a"], widgets["b"]);
        form->addRow(widgets["c"], widgets["d"]);
    } else if (layout == QLatin1String("box")) {
        auto *box = new QVBoxLayout(&root);
        for (const char *name : {"a", "b", "c", "d"})
            box->addWidget(widgets[QString::fromLatin1(name)]);
    } else if (layout == QLatin1String("nested")) {
        auto *grid = new QGridLayout(&root);
        auto *row = new QHBoxLayout;
        row->addWidget(widgets["b"]);
        row->addWidget(widgets["c"]);
        grid->addWidget(widgets["a"], 0, 0);
        grid->addLayout(row, 0, 1);
        grid->addWidget(widgets["d"], 1, 0);
    } else {
        auto *box = new QVBoxLayout(&root);
        box->addWidget(widgets["a"]);
        box->addWidget(widgets["b"]);
        box->addWidget(widgets["c"]);
        // "d" stays outside the layout.
    }
    QWidget *end = vq::setTabOrderByLayout(&root, nullptr);
    const QString firstName = chain.left(1);
    QWidget *first = widgets.value(firstName);
    QStringList seen{firstName};
    for (QWidget *at = first->nextInFocusChain(); at && at != first && seen.size() < 4; at = at->nextInFocusChain()) {
        if (widgets.contains(at->objectName()) && widgets.value(at->objectName()) == at)
            seen << at->objectName();
    }
    QCOMPARE(seen.join(QLatin1Char(' ')), chain);
    QCOMPARE(end, widgets.value(last));
}

QTEST_MAIN(TestTabOrder)
#include "tst_taborder.moc"
