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
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QSpinBox>
#include <QTableView>
#include <QToolButton>
#include <QWebFrame>
#include <QWebPage>
#include <QtTest>

// Drives the shield configurator through its public widgets, with no mouse or keyboard events, and
// checks what comes out of rows() and script(). Most tests follow one path: add a row, set text in
// the cell widgets, generate the script, then compare its text, evaluate part of it in a QWebPage,
// or feed it to a second dialog that must read the same settings back. Each slot builds its own
// dialogs, so no state passes between tests. A slot ending in _data fills the table whose rows the
// slot of the same name fetches one at a time. Cell widgets are looked up afresh by model index,
// with word in column 1 and duration in column 2.
class TestShieldCfg : public QObject
{
    Q_OBJECT

private slots:
    void form();
    void rowCells();
    void wordsReachThePage_data();
    void wordsReachThePage();
    void shieldScript_data();
    void shieldScript();
    void shieldSettingsRoundTrip();
    void shieldSettingsAnchor_data();
    void shieldSettingsAnchor();
    void shieldDisappearSpeed();
    void shieldRowButtons_data();
    void shieldRowButtons();
    void shieldDeleteOnlyRow();
};

void TestShieldCfg::form()
{
    // A false second argument with an empty script gives a form at its defaults. The round-trip
    // and anchor tests pass true with a script to have its settings read in.
    vq::ShieldCfg dialog(nullptr, false, QString(), 0, false);
    QCOMPARE(dialog.objectName(), QStringLiteral("ShieldCfg"));
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Konfigurátor Clony"));
    QCOMPARE(dialog.size(), QSize(714, 500));
    struct Range { QSpinBox *box; int min; int max; int value; };
    // The starting values matter beyond the form: an untouched dialog writes them into its
    // settings comment, so changing a default here also changes the text in shieldHeadOfEmpty.
    const Range ranges[] = {{dialog.spinBoxTransparency, 0, 100, 0},  {dialog.spinBoxX, -2000, 2000, 0},
                            {dialog.spinBoxY, -2000, 2000, 0},        {dialog.spinBoxWidth, 0, 2000, 1600},
                            {dialog.spinBoxHeight, 0, 2000, 1200},    {dialog.spinBoxDX, -2000, 2000, 1600},
                            {dialog.spinBoxDY, -2000, 2000, 0},       {dialog.spinBoxDisappearSpeed, 0, 10000, 0}};
    for (const Range &range : ranges) {
        QVERIFY2(range.box->minimum() == range.min && range.box->maximum() == range.max
                     && range.box->value() == range.value,
                 qPrintable(range.box->objectName()));
    }
    // The speed applies to the second disappear type alone, and the form starts on the first, so
    // the box starts disabled.
    QVERIFY(!dialog.spinBoxDisappearSpeed->isEnabled());
    QCOMPARE(dialog.selBgCol->size(), QSize(26, 26));
    QCOMPARE(dialog.selBgCol->styleSheet(), QStringLiteral("background: #000000"));
    QCOMPARE(dialog.comboBoxMoveType->count(), 3);
    QCOMPARE(dialog.comboBoxDisappearType->itemText(1), QStringLiteral("zmizí postupně"));
    QVERIFY(dialog.tableView->verticalHeader()->isHidden());
    QCOMPARE(dialog.tableView->model()->headerData(1, Qt::Horizontal).toString(), QStringLiteral("Slovo"));
    QCOMPARE(dialog.tableView->model()->headerData(2, Qt::Horizontal).toString(),
             QStringLiteral("Doba trvání pohybu clony v milisekundách"));
    // Column 0 holds the delete buttons and must have no header value at all, which is stricter
    // than an empty title.
    QVERIFY(!dialog.tableView->model()->headerData(0, Qt::Horizontal).isValid());
}

// The word cells are bound line edits; the row buttons carry the arrow
// pictures and the row index.
void TestShieldCfg::rowCells()
{
    vq::ShieldCfg dialog(nullptr, false, QString(), 0, false);
    // Two rows are needed because the checks look at row 1. A missing "shield" property reads as 0
    // through toInt(), so on row 0 the index check would pass even if the property had not been
    // set.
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
    // setText() emits textChanged but not textEdited, so a binding that listened for textEdited
    // alone would leave the row's word unchanged here.
    qobject_cast<QLineEdit *>(dialog.tableView->indexWidget(model->index(1, 1)))->setText(QStringLiteral("druhé"));
    QCOMPARE(dialog.rows().at(1)->word, QStringLiteral("druhé"));
}

void TestShieldCfg::wordsReachThePage_data()
{
    QTest::addColumn<QString>("word");
    QTest::addColumn<QString>("family");
    // Pasted in raw, this word would close the literal after "a", run q.hide(1) and open a new
    // string for the rest of the line. The hide numbers differ from case to case, so a failure
    // message shows which text ran.
    QTest::newRow("closing the string") << QStringLiteral("a\");q.hide(1);(\"") << QStringLiteral("Serif");
    QTest::newRow("a line break") << QStringLiteral("první\ndruhý") << QStringLiteral("Serif");
    // Escaping the quote but not the backslash would turn \" into \\", an escaped backslash
    // followed by a real closing quote. q.hide(2) would then run, and the // would swallow the
    // rest of the line.
    QTest::newRow("a backslash") << QStringLiteral("a\\\");q.hide(2);//") << QStringLiteral("Serif");
    QTest::newRow("a closing tag") << QStringLiteral("</script><script>q.hide(3)</script>")
                                   << QStringLiteral("Serif");
    // U+2028, U+2029 and a carriage return count as line ends in JavaScript source, so left raw
    // they may break a string literal just as \n does.
    QTest::newRow("separators") << QStringLiteral("\u2028x\u2029\r") << QStringLiteral("Serif");
    QTest::newRow("a hostile family") << QStringLiteral("slovo") << QStringLiteral("S\",false);q.hide(4);(\"");
    // Placeholders typed into a word or a family stay text.
    QTest::newRow("a percent sign") << QStringLiteral("sleva 50%3") << QStringLiteral("Serif");
    // This family has no double quote. It is shaped to fit where a bare number stands, so it would
    // run if filling the %3 typed in the word, or mixing up the slots, put it outside the quotes.
    QTest::newRow("a placeholder and a hostile family")
        << QStringLiteral("sleva 50%3") << QStringLiteral("0);q.alert('INJECTED');q.hide(0");
    // Chained arg() calls rescan text that was already inserted. A word holding %2 would then take
    // the value meant for a later slot, and the text printed would differ from the text typed.
    QTest::newRow("every placeholder") << QStringLiteral("%1 %2 %3 %4 %5 %6 %9 %10")
                                       << QStringLiteral("%1%2%3%4%5 '%6'");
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
    QWebPage page;
    // The whole script is one the engine reads.
    QString text = QString::fromUtf8(QJsonDocument(QJsonArray{script}).toJson(QJsonDocument::Compact));
    // JSON keeps these two as they are; a script string may not.
    text.replace(QChar(0x2028), QLatin1String("\\u2028")).replace(QChar(0x2029), QLatin1String("\\u2029"));
    // new Function compiles the script without running it, so a syntax error anywhere shows up
    // while no call to q is made. The script travels as the only element of a JSON array, because
    // QJsonDocument takes an array or object at the top, and [0] takes it out again.
    const QString parsed =
        page.mainFrame()
            ->evaluateJavaScript(QStringLiteral("(function () { try { new Function(%1[0]); return 'parsed'; }"
                                                " catch (e) { return 'error ' + e; } })()")
                                     .arg(text))
            .toString();
    QVERIFY2(parsed == QLatin1String("parsed"), qPrintable(parsed + QStringLiteral("\n-- in --\n") + script));
    // The settings comment ends here and the code begins. That comment carries the word and family
    // too, so later searches start from this point to avoid matching the copy inside it.
    const int head = script.indexOf(QLatin1String("*/\n\nvar buttonShown"));
    QVERIFY(head > 0);
    // No closing tag anywhere in the code, whatever the word holds.
    QCOMPARE(script.indexOf(QLatin1String("</"), head), -1);
    const int start = script.indexOf(QLatin1String("q.printText("), head);
    QVERIFY(start > 0);
    // The statement is cut at the first real newline. A line break in the word must therefore be
    // written as an escape, or the cut would fall inside the literal and the probe would not
    // parse.
    const QString line = script.mid(start, script.indexOf(QLatin1Char('\n'), start) - start);

    const QString probe = QStringLiteral(
        "var printed = []; var ran = [];"
        "var q = { printText: function(x, y, w, text, colour, size, font) { printed.push(text, font); },"
        "          hide: function(id) { ran.push(id); }, alert: function(t) { ran.push('alert ' + t); } };"
        "try { %1; } catch (e) { ran.push('error ' + e); }"
        "JSON.stringify([printed, ran]);").arg(line);
    const QString result = page.mainFrame()->evaluateJavaScript(probe).toString();
    // If the statement does not parse, the whole probe fails to evaluate and gives no JSON. The
    // array is then empty, and the size check below catches it.
    const QJsonArray read = QJsonDocument::fromJson(result.toUtf8()).array();
    QCOMPARE(read.size(), 2);
    // Nothing of the word or the family ran as code.
    QVERIFY2(read.at(1).toArray().isEmpty(), qPrintable(result));
    const QJsonArray printed = read.at(0).toArray();
    // Each printText call pushes two values, so a size of 2 means exactly one call was made.
    QCOMPARE(printed.size(), 2);
    // The generator ends the printed word with a newline of its own, after whatever was typed.
    QCOMPARE(printed.at(0).toString(), word + QLatin1Char('\n'));
    QCOMPARE(printed.at(1).toString(), family);
}

namespace {

// Expected script for a form with no rows. The second comment holds colour, transparency, x, y,
// width, height, DX, DY, move type, disappear type and speed, then the family and the row count,
// with a word and duration pair per row after that. With reps at 0 and rep at -1, the first button
// press raises rep to 0, which equals reps, so the button is deleted and the polling timer stops.
const char *const shieldHeadOfEmpty =
    "/* SHIELDCFG  - DO NOT REMOVE THIS COMMENT */\n"
    "/*cfg$#000000$0$0$0$1600$1200$1600$0$0$0$0$\n"
    "$Serif$0$*/\n"
    "\n"
    "var buttonShown = true;\n"
    "q.hidePrintedText();\n"
    "var sceneSetted = true;\n"
    "var reps = 0;\n"
    "var rep = -1;\n"
    "var int2;\n"
    "var cbid = q.showCustomButton(16,856,128,128,\":/general/resources/images/play_big.png\");\n"
    "var int = setInterval(function() {\n"
    "    if (sceneSetted == false) {\n"
    "}\n"
    "if (sceneSetted == true) {\n"
    "   if (buttonShown && q.custButPressed(cbid)) {\n"
    "    rep = rep + 1;    q.hideCustomButton(cbid);\n"
    "    buttonShown = false;\n"
    "    q.hidePrintedText();\n"
    "    sceneSetted = false;\n"
    "}\n"
    "}\n"
    "if (rep == reps) {\n"
    "q.deleteCustomButton(cbid);\n"
    "clearInterval(int);\n"
    "}\n"
    "},100);";

} // namespace

void TestShieldCfg::shieldScript_data()
{
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("transparency");
    QTest::addColumn<int>("disappear");
    QTest::addColumn<int>("speed");
    QTest::addColumn<QStringList>("parts");

    // Transparency 50 gives alpha 80, half of the range. The values of moveShield are DX, DY, move
    // type, duration, disappear type and speed. The inner timer waits 1500 ms, clears itself and
    // raises rep so that the next row's turn comes. The double brace closes the row's own block
    // and the block around it, so it belongs to the last row.
    QTest::newRow("one row, half transparent red")
        << 1 << 50 << 0 << 0
        << QStringList{QStringLiteral("//item\nif (rep == 0) {\n"
                                      "q.printText(0,375,1000,\"slovo0\\n\",\"#ff000000\",125,\"Serif\",false, false)\n"
                                      "q.showShield(0,0,1600,1200,\"#80ff0000\");\n"
                                      "q.moveShield(1600,0,0,1500,0,0);\n"
                                      "sceneSetted = true;\nint2 = setInterval(function(){\n"
                                      "rep = rep + 1;\nclearInterval(int2);\n},1500)\n}}\n")};
    // Fading adds its speed to the wait: 1500 + 300 = 1800 ms before the next row may start.
    // Transparency 25 must give alpha c0, which is 192; 255 * 0.75 is 191.25, so rounding that to
    // the nearest whole number would give bf and fail.
    QTest::newRow("three rows, fading")
        << 3 << 25 << 1 << 300
        << QStringList{QStringLiteral("\"#c0ff0000\""), QStringLiteral("q.moveShield(1600,0,0,1500,1,300);\n"),
                       QStringLiteral("},1800)\n}//item\nelse if (rep == 1) {\n"),
                       QStringLiteral("//item\nelse if (rep == 2) {\n"),
                       QStringLiteral("q.showCustomButton(cbid);\nbuttonShown = true;\nclearInterval(int2);"),
                       QStringLiteral("$Serif$3$slovo0$1500$slovo1$1500$slovo2$1500$*/")};
    // One per cent of the alpha range is a little over 2.5 and must come out as 03, not be cut
    // down to 02. Disappear type 2 keeps the speed at 0.
    QTest::newRow("nearly clear, staying")
        << 1 << 99 << 2 << 0
        << QStringList{QStringLiteral("/*cfg$#ff0000$99$0$0$1600$1200$1600$0$0$2$0$\n$Serif$1$slovo0$1500$*/"),
                       QStringLiteral("\"#03ff0000\"")};
    QTest::newRow("fully clear") << 1 << 100 << 0 << 0 << QStringList{QStringLiteral("\"#00ff0000\"")};
}

void TestShieldCfg::shieldScript()
{
    QFETCH(int, rows);
    QFETCH(int, transparency);
    QFETCH(int, disappear);
    QFETCH(int, speed);
    QFETCH(QStringList, parts);

    // The form without rows is compared as a whole, while the filled form is checked by parts. The
    // family is set explicitly so that the expected text does not depend on the font the form
    // starts with.
    vq::ShieldCfg empty(nullptr, false, QString(), 0, false);
    empty.setFontFamily(QStringLiteral("Serif"));
    QCOMPARE(empty.script(1000), QString::fromUtf8(shieldHeadOfEmpty));

    vq::ShieldCfg dialog(nullptr, false, QString(), 0, false);
    dialog.setFontFamily(QStringLiteral("Serif"));
    dialog.setColor(QColor(Qt::red));
    dialog.spinBoxTransparency->setValue(transparency);
    // The type is chosen before the speed, because switching to a type that does not fade sets the
    // speed back to 0.
    dialog.comboBoxDisappearType->setCurrentIndex(disappear);
    dialog.spinBoxDisappearSpeed->setValue(speed);
    for (int i = 0; i < rows; ++i) {
        dialog.on_addWordButton_clicked();
        auto *word = qobject_cast<QLineEdit *>(
            dialog.tableView->indexWidget(dialog.tableView->model()->index(i, 1)));
        auto *duration = qobject_cast<QLineEdit *>(
            dialog.tableView->indexWidget(dialog.tableView->model()->index(i, 2)));
        QVERIFY(word && duration);
        word->setText(QStringLiteral("slovo%1").arg(i));
        duration->setText(QStringLiteral("1500"));
    }
    const QString script = dialog.script(1000);
    for (const QString &part : parts)
        QVERIFY2(script.contains(part), qPrintable(part + QStringLiteral("\n-- in --\n") + script));
    QCOMPARE(script.count(QStringLiteral("//item\n")), rows);
    // The first row opens with a plain if and each later one with else if, so three rows give two.
    QCOMPARE(script.count(QStringLiteral("else if")), qMax(rows - 1, 0));
}

void TestShieldCfg::shieldSettingsRoundTrip()
{
    // Each setting gets a value that differs from its default and from the other numbers, so a
    // field that is dropped or swapped with another on the way back is noticed.
    vq::ShieldCfg dialog(nullptr, false, QString(), 0, false);
    dialog.setFontFamily(QStringLiteral("DejaVu Sans"));
    dialog.setColor(QColor(QStringLiteral("#12ab34")));
    dialog.spinBoxTransparency->setValue(40);
    dialog.spinBoxX->setValue(-20);
    dialog.spinBoxY->setValue(30);
    dialog.spinBoxWidth->setValue(700);
    dialog.spinBoxHeight->setValue(500);
    dialog.spinBoxDX->setValue(-800);
    dialog.spinBoxDY->setValue(90);
    dialog.comboBoxMoveType->setCurrentIndex(2);
    dialog.comboBoxDisappearType->setCurrentIndex(1);
    dialog.spinBoxDisappearSpeed->setValue(450);
    const QStringList words{QStringLiteral("cena $5 */ konec"), QStringLiteral("\"uvozovky\" a \\"),
                            QStringLiteral("&amp; zůstane")};
    for (int i = 0; i < words.size(); ++i) {
        dialog.on_addWordButton_clicked();
        qobject_cast<QLineEdit *>(dialog.tableView->indexWidget(dialog.tableView->model()->index(i, 1)))
            ->setText(words.at(i));
    }
    // A duration that is no number goes into the script as 0.
    qobject_cast<QLineEdit *>(dialog.tableView->indexWidget(dialog.tableView->model()->index(2, 2)))
        ->setText(QStringLiteral("2000);q.quit("));
    const QString script = dialog.script(600);
    // The comment ends where the script head begins, however the words read.
    QCOMPARE(script.indexOf(QLatin1String("*/"), script.indexOf(QLatin1String("/*cfg"))),
             script.indexOf(QLatin1String("*/\n\nvar buttonShown")));
    QVERIFY(script.contains(QStringLiteral("\"\\\"uvozovky\\\" a \\\\\\n\"")));
    // The third row's duration is not a number, so it becomes 0 here. The other two rows were left
    // at the duration a new row starts with, which is the 1000 in the next check.
    QVERIFY(script.contains(QStringLiteral("q.moveShield(-800,90,2,0,1,450);")));
    QVERIFY(script.contains(QStringLiteral("q.moveShield(-800,90,2,1000,1,450);")));
    // The raw duration text is kept in the settings comment, where the second dialog reads it
    // back, but it must not reach the code after that comment.
    QCOMPARE(script.indexOf(QStringLiteral("q.quit("), script.indexOf(QLatin1String("*/\n\nvar buttonShown"))), -1);

    vq::ShieldCfg back(nullptr, true, script, 7, false);
    QCOMPARE(back.shieldColor().name(), QStringLiteral("#12ab34"));
    QCOMPARE(back.spinBoxTransparency->value(), 40);
    QCOMPARE(back.spinBoxX->value(), -20);
    QCOMPARE(back.spinBoxY->value(), 30);
    QCOMPARE(back.spinBoxWidth->value(), 700);
    QCOMPARE(back.spinBoxHeight->value(), 500);
    QCOMPARE(back.spinBoxDX->value(), -800);
    QCOMPARE(back.spinBoxDY->value(), 90);
    QCOMPARE(back.comboBoxMoveType->currentIndex(), 2);
    QCOMPARE(back.comboBoxDisappearType->currentIndex(), 1);
    QCOMPARE(back.spinBoxDisappearSpeed->value(), 450);
    QCOMPARE(back.fontFamily(), QStringLiteral("DejaVu Sans"));
    QCOMPARE(back.rows().size(), 3);
    for (int i = 0; i < words.size(); ++i)
        QCOMPARE(back.rows().at(i)->word, words.at(i));
    QCOMPARE(back.rows().at(2)->duration, QStringLiteral("2000);q.quit("));
    // Writing the script again from the restored form must give identical text, which also covers
    // anything the separate checks above do not name.
    QCOMPARE(back.script(600), script);
}

void TestShieldCfg::shieldSettingsAnchor_data()
{
    QTest::addColumn<QString>("script");
    QTest::addColumn<QString>("color");
    QTest::addColumn<int>("transparency");
    QTest::addColumn<QStringList>("words");

    const QString marker = QStringLiteral("/* SHIELDCFG  - DO NOT REMOVE THIS COMMENT */\n");
    // The count says 3 but the comment holds one pair. A reader that split the whole script on
    // dollar signs would go past the comment and build a second row from the code up to "a", with
    // "b" as its duration, and a third from "c" and "d".
    QTest::newRow("more rows claimed than the comment holds")
        << marker + QStringLiteral("/*cfg$#ff0000$10$1$2$3$4$5$6$1$2$30$\n$Serif$3$eins$500$*/\n\n"
                                   "var buttonShown = true;\nq.printText(0,1,2,\"a$b$c$d\\n\");")
        << "#ff0000" << 10 << QStringList{QStringLiteral("eins")};
    QTest::newRow("no settings comment") << QStringLiteral("var a = '$#00ff00$50$';") << "" << 0
                                         << QStringList();
    // Fields present before the text breaks off are still taken, and no rows are made.
    QTest::newRow("comment never closed") << marker + QStringLiteral("/*cfg$#0000ff$20$") << "#0000ff" << 20
                                          << QStringList();
}

void TestShieldCfg::shieldSettingsAnchor()
{
    QFETCH(QString, script);
    QFETCH(QString, color);
    QFETCH(int, transparency);
    QFETCH(QStringList, words);

    vq::ShieldCfg dialog(nullptr, true, script, 7, false);
    // name() of an invalid QColor is "#000000", the same as real black, so validity is tested
    // first to tell an unset colour from a chosen one.
    QCOMPARE(dialog.shieldColor().isValid() ? dialog.shieldColor().name() : QString(), color);
    QCOMPARE(dialog.spinBoxTransparency->value(), transparency);
    QStringList read;
    for (const vq::ShieldCfgRow *row : dialog.rows())
        read << row->word;
    QCOMPARE(read, words);
}

void TestShieldCfg::shieldDisappearSpeed()
{
    vq::ShieldCfg dialog(nullptr, false, QString(), 0, false);
    QVERIFY(!dialog.spinBoxDisappearSpeed->isEnabled());
    dialog.comboBoxDisappearType->setCurrentIndex(1);
    QVERIFY(dialog.spinBoxDisappearSpeed->isEnabled());
    dialog.spinBoxDisappearSpeed->setValue(500);
    // Leaving the fading type must clear the 500 as well as disable the box, or a stale speed
    // would be written into the script for a type that has no use for it.
    dialog.comboBoxDisappearType->setCurrentIndex(2);
    QVERIFY(!dialog.spinBoxDisappearSpeed->isEnabled());
    QCOMPARE(dialog.spinBoxDisappearSpeed->value(), 0);
}

void TestShieldCfg::shieldRowButtons_data()
{
    QTest::addColumn<int>("column");
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("answer");
    QTest::addColumn<QString>("words");

    // Column 3 moves a row up, 4 moves it down and 0 deletes it. An answer of 0 stands for no
    // question being asked. Up on the first row and down on the last must leave the order as it
    // was.
    QTest::newRow("up on the first row") << 3 << 0 << 0 << "a,b,c";
    QTest::newRow("up on the second row") << 3 << 1 << 0 << "b,a,c";
    QTest::newRow("down on the last row") << 4 << 2 << 0 << "a,b,c";
    QTest::newRow("down on the first row") << 4 << 0 << 0 << "b,a,c";
    QTest::newRow("delete confirmed") << 0 << 1 << int(QMessageBox::Yes) << "a,c";
    QTest::newRow("delete declined") << 0 << 1 << int(QMessageBox::No) << "a,b,c";
}

void TestShieldCfg::shieldRowButtons()
{
    QFETCH(int, column);
    QFETCH(int, row);
    QFETCH(int, answer);
    QFETCH(QString, words);

    vq::ShieldCfg dialog(nullptr, false, QString(), 0, false);
    const QStringList start{QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")};
    for (int i = 0; i < start.size(); ++i) {
        dialog.on_addWordButton_clicked();
        qobject_cast<QLineEdit *>(dialog.tableView->indexWidget(dialog.tableView->model()->index(i, 1)))
            ->setText(start.at(i));
    }
    vqtest::ModalAnswerer answers;
    // The answer is queued before the click, because click() does not return until the
    // confirmation box has been closed.
    if (answer)
        answers.push(QMessageBox::StandardButton(answer));
    auto *button = qobject_cast<QToolButton *>(
        dialog.tableView->indexWidget(dialog.tableView->model()->index(row, column)));
    QVERIFY(button);
    button->click();
    if (answer) {
        // The title ends in U+00AD, a soft hyphen that normally does not show on screen, so the
        // comparison has to add it explicitly.
        QCOMPARE(answers.last().title, QStringLiteral("Smazání") + QChar(0x00AD));
        QCOMPARE(answers.last().text, QStringLiteral("Opravdu smazat?"));
    }
    QStringList now;
    for (const vq::ShieldCfgRow *r : dialog.rows())
        now << r->word;
    QCOMPARE(now.join(QLatin1Char(',')), words);
    // The line edits show the rows in their new order and still write into them.
    for (int i = 0; i < dialog.rows().size(); ++i) {
        auto *edit = qobject_cast<QLineEdit *>(dialog.tableView->indexWidget(dialog.tableView->model()->index(i, 1)));
        QVERIFY(edit);
        QCOMPARE(edit->text(), dialog.rows().at(i)->word);
    }
    // No cell is left behind a row that is gone.
    for (int column = 0; column < 5; ++column)
        QVERIFY(!dialog.tableView->indexWidget(dialog.tableView->model()->index(dialog.rows().size(), column)));
    // Typing into the top cell after the move or delete must change the row that is now first. A
    // cell still bound to its old row would change another one, or one already removed.
    qobject_cast<QLineEdit *>(dialog.tableView->indexWidget(dialog.tableView->model()->index(0, 1)))
        ->setText(QStringLiteral("z"));
    QCOMPARE(dialog.rows().first()->word, QStringLiteral("z"));
}

// Deleting the last remaining row is a case of its own, since no neighbour is left to take over
// the selection or the cell widgets.
void TestShieldCfg::shieldDeleteOnlyRow()
{
    vq::ShieldCfg dialog(nullptr, false, QString(), 0, false);
    dialog.on_addWordButton_clicked();
    vqtest::ModalAnswerer answers;
    answers.push(QMessageBox::Yes);
    auto *del = qobject_cast<QToolButton *>(dialog.tableView->indexWidget(dialog.tableView->model()->index(0, 0)));
    QVERIFY(del);
    del->click();
    QVERIFY(dialog.rows().isEmpty());
    QCOMPARE(dialog.tableView->model()->rowCount(), 0);
    for (int column = 0; column < 5; ++column)
        QVERIFY(!dialog.tableView->indexWidget(dialog.tableView->model()->index(0, column)));
    // An invalid index has row -1, so this requires that the view has no current cell once the
    // table is empty.
    QCOMPARE(dialog.tableView->currentIndex().row(), -1);
}

// QTEST_MAIN creates the application object before the slots run, which the widgets and QWebPage
// depend on. The moc file is included below because the Q_OBJECT class is defined in this source
// file and not in a header.
QTEST_MAIN(TestShieldCfg)
#include "tst_shieldcfg.moc"
