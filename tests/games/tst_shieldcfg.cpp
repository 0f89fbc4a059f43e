// The shield configurator's form and the words of its script: every word
// reaches the page as exactly the text typed, run in a web page's script
// engine as page scripts are.

#include "ModalAnswerer.h"

#include "games/shield/ShieldCfg.h"
#include "templates/tmpl12/Tmpl12LineEditVal.h"

#include <QComboBox>
#include <QHeaderView>
#include <QJsonArray>
#include <QJsonDocument>
#include <QPushButton>
#include <QSpinBox>
#include <QTableView>
#include <QToolButton>
#include <QWebFrame>
#include <QWebPage>
#include <QtTest>

class TestShieldCfg : public QObject
{
    Q_OBJECT

private slots:
    void form();
    void rowCells();
    void wordsReachThePage_data();
    void wordsReachThePage();
};

void TestShieldCfg::form()
{
    vq::ShieldCfg dialog(nullptr, false, QString(), 0, false);
    QCOMPARE(dialog.objectName(), QStringLiteral("ShieldCfg"));
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Konfigurátor Clony"));
    QCOMPARE(dialog.size(), QSize(714, 500));
    struct Range { QSpinBox *box; int min; int max; int value; };
    const Range ranges[] = {{dialog.spinBoxTransparency, 0, 100, 0},  {dialog.spinBoxX, -2000, 2000, 0},
                            {dialog.spinBoxY, -2000, 2000, 0},        {dialog.spinBoxWidth, 0, 2000, 1600},
                            {dialog.spinBoxHeight, 0, 2000, 1200},    {dialog.spinBoxDX, -2000, 2000, 1600},
                            {dialog.spinBoxDY, -2000, 2000, 0},       {dialog.spinBoxDisappearSpeed, 0, 10000, 0}};
    for (const Range &range : ranges) {
        QVERIFY2(range.box->minimum() == range.min && range.box->maximum() == range.max
                     && range.box->value() == range.value,
                 qPrintable(range.box->objectName()));
    }
    QVERIFY(!dialog.spinBoxDisappearSpeed->isEnabled());
    QCOMPARE(dialog.selBgCol->size(), QSize(26, 26));
    QCOMPARE(dialog.selBgCol->styleSheet(), QStringLiteral("background: #000000"));
    QCOMPARE(dialog.comboBoxMoveType->count(), 3);
    QCOMPARE(dialog.comboBoxDisappearType->itemText(1), QStringLiteral("zmizí postupně"));
    QVERIFY(dialog.tableView->verticalHeader()->isHidden());
    QCOMPARE(dialog.tableView->model()->headerData(1, Qt::Horizontal).toString(), QStringLiteral("Slovo"));
    QCOMPARE(dialog.tableView->model()->headerData(2, Qt::Horizontal).toString(),
             QStringLiteral("Doba trvání pohybu clony v milisekundách"));
    QVERIFY(!dialog.tableView->model()->headerData(0, Qt::Horizontal).isValid());
}

// The word cells are bound line edits; the row buttons carry the arrow
// pictures and the row index.
void TestShieldCfg::rowCells()
{
    vq::ShieldCfg dialog(nullptr, false, QString(), 0, false);
    dialog.on_addWordButton_clicked();
    dialog.on_addWordButton_clicked();
    QAbstractItemModel *model = dialog.tableView->model();
    for (int column : {1, 2})
        QVERIFY(qobject_cast<vq::Tmpl12LineEditVal *>(dialog.tableView->indexWidget(model->index(1, column))));
    auto *del = qobject_cast<QToolButton *>(dialog.tableView->indexWidget(model->index(1, 0)));
    QVERIFY(del);
    QCOMPARE(del->text(), QString(QChar(0x00D7)));
    for (int column : {3, 4}) {
        auto *button = qobject_cast<QToolButton *>(dialog.tableView->indexWidget(model->index(1, column)));
        QVERIFY(button);
        QVERIFY(!button->icon().isNull());
        QCOMPARE(button->property("shield").toInt(), 1);
    }
    qobject_cast<QLineEdit *>(dialog.tableView->indexWidget(model->index(1, 1)))->setText(QStringLiteral("druhé"));
    QCOMPARE(dialog.rows().at(1)->word, QStringLiteral("druhé"));
}

void TestShieldCfg::wordsReachThePage_data()
{
    QTest::addColumn<QString>("word");
    QTest::addColumn<QString>("family");
    QTest::newRow("closing the string") << QStringLiteral("a\");q.hide(1);(\"") << QStringLiteral("Serif");
    QTest::newRow("a line break") << QStringLiteral("první\ndruhý") << QStringLiteral("Serif");
    QTest::newRow("a backslash") << QStringLiteral("a\\\");q.hide(2);//") << QStringLiteral("Serif");
    QTest::newRow("a closing tag") << QStringLiteral("</script><script>q.hide(3)</script>")
                                   << QStringLiteral("Serif");
    QTest::newRow("separators") << QStringLiteral("\u2028x\u2029\r") << QStringLiteral("Serif");
    QTest::newRow("a hostile family") << QStringLiteral("slovo") << QStringLiteral("S\",false);q.hide(4);(\"");
}

void TestShieldCfg::wordsReachThePage()
{
    QFETCH(QString, word);
    QFETCH(QString, family);

    vq::ShieldCfg dialog(nullptr, false, QString(), 0, false);
    dialog.setFontFamily(family);
    dialog.on_addWordButton_clicked();
    qobject_cast<QLineEdit *>(dialog.tableView->indexWidget(dialog.tableView->model()->index(0, 1)))->setText(word);
    const QString script = dialog.script(1000);
    const int head = script.indexOf(QLatin1String("*/\n\nvar buttonShown"));
    QVERIFY(head > 0);
    // No closing tag anywhere in the code, whatever the word holds.
    QCOMPARE(script.indexOf(QLatin1String("</"), head), -1);
    const int start = script.indexOf(QLatin1String("q.printText("), head);
    QVERIFY(start > 0);
    const QString line = script.mid(start, script.indexOf(QLatin1Char('\n'), start) - start);

    QWebPage page;
    const QString probe = QStringLiteral(
        "var printed = []; var ran = [];"
        "var q = { printText: function(x, y, w, text, colour, size, font) { printed.push(text, font); },"
        "          hide: function(id) { ran.push(id); } };"
        "try { %1; } catch (e) { ran.push('error ' + e); }"
        "JSON.stringify([printed, ran]);").arg(line);
    const QString result = page.mainFrame()->evaluateJavaScript(probe).toString();
    const QJsonArray read = QJsonDocument::fromJson(result.toUtf8()).array();
    QCOMPARE(read.size(), 2);
    QCOMPARE(read.at(1).toArray(), QJsonArray());
    const QJsonArray printed = read.at(0).toArray();
    QCOMPARE(printed.size(), 2);
    QCOMPARE(printed.at(0).toString(), word + QLatin1Char('\n'));
    QCOMPARE(printed.at(1).toString(), family);
}

QTEST_MAIN(TestShieldCfg)
#include "tst_shieldcfg.moc"
