// The send button of a test page: the answer rows of the generator, the
// script it writes byte for byte, where the button goes, and what stops it.

#include "ModalAnswerer.h"
#include "OpenTitleFixture.h"
#include "WaitUntil.h"

#include "items/SingleChoiceItem.h"
#include "items/TextFieldItem.h"
#include "items/TextItem.h"
#include "mainwindow/MainWindow.h"
#include "scene/VarnelScene.h"
#include "script/ScriptFunc.h"
#include "templates/common/CenterWidget.h"
#include "titledb/VarnelFile.h"
#include "users/SubmitTest.h"
#include "users/SubmitTestLE.h"

#include <QCheckBox>
#include <QGraphicsView>
#include <QProcess>
#include <QSqlError>
#include <QSqlQuery>
#include <QTableView>
#include <QWebFrame>
#include <QtTest>

namespace {

// The script for the parts that depend on the page: the colouring lines,
// the right results literal and the lines that gather the results.
QString expectedScript(const QString &colouring, const QString &right, const QString &results)
{
    // The raw literal keeps \n inside the alerts as two characters, as the script source needs
    // them. Results below -999999 carry two numbers, which the script takes apart: for -1000404
    // soapCode is 1000404 % 1000000 = 404, and res + 404 gives -1000000, the case to look up.
    // Results from -999999 to -1 go straight to the second switch.
    QString script = QString::fromUtf8(R"(function markSendRes()
{
@COLOURING@}

function encodeHash(str)
{
 return str.replace(/#/g, "hash");
}

var res;
var soapCode;
if (!q.isLoggedIn()) {
 alert("Pro zadání testu je třeba být přihlášen na síť.");
} else if (q.getUserRole() == "teacher") {
 res = q.pubTest(q.getTitleResource(), q.getActPgOrd(),
    @RIGHT@,
    q.getActPgName());
 if (res < 0) {
  if (res < -999999) {
   soapCode = (-res) % 1000000;
   res += soapCode;
   switch (res) {
   case -1000000:
    alert("Nepodařilo se získat seznam skupin.\nSpojení nefunguje - chyba " + soapCode);
    break;
   case -2000000:
    alert("Test se nepodařilo zadat.\nSpojení nefunguje - chyba " + soapCode);
    break;
   default:
    alert("Neznámá chyba:" + res);
   }
  } else {
   switch (res) {
   case -1001:
    alert("Nepodařilo se zjistit Vaši roli.");
    break;
   case -1002:
    alert("Vaše role není učitel.");
    break;
   case -1003:
    alert("Nejste přihlášen(a) na server.");
    break;
   case -1004:
    alert("Nepodařilo se získat seznam skupin.");
    break;
   case -1005:
    alert("Stornováno.");
    break;
   case -1:
    alert("Neznámá chyba.");
    break;
   case -2:
    alert("Chyba při zavírání databázového spojení.");
    break;
   case -3:
    alert("Uživatel je neznámý nebo má jiné heslo.");
    break;
   case -4:
    alert("Není nastaven povinný parametr.");
    break;
   case -5:
    alert("Uživatel nenalezen.");
    break;
   case -6:
    alert("Záznam se nepodařilo vložit.");
    break;
   case -7:
    alert("Chyba kvůli duplicitě.");
    break;
   case -8:
    alert("Vaše role není učitel.");
    break;
   case -9:
    alert("Příliš dlouhé trvání testu.");
    break;
   case -10:
    alert("Máte už příliš mnoho spuštěných testů.");
    break;
   default:
    alert("Neznámá chyba:" + res);
   }
  }
 } else {
  alert("Úspěšně odesláno.");
 }
} else if (q.getUserRole() == "student") {
 if (q.getTestId() <= 0) {
  alert("Nemáte zadaný žádný test.");
 } else if (q.getTestPageOrd() != q.getActPgOrd()) {
  alert("Test je zadaný na jiné straně.");
 } else {
  var results;
@RESULTS@  res = q.sendRes(results);
  if (res < -999999) {
   soapCode = (-res) % 1000000;
   res += soapCode;
   switch (res) {
   case -2000000:
    alert("Test se nepodařilo odeslat.\nSpojení nefunguje - chyba " + soapCode);
    break;
   default:
    alert("Neznámá chyba:" + res);
   }
  } else {
   switch (res) {
   case 0:
    q.resetTestId();
    q.resetTestPageOrd();
    markSendRes();
    alert("Úspěšně odesláno.");
    break;
   case -1001:
    alert("Nepodařilo se zjistit Vaši roli.");
    break;
   case -1002:
    alert("Vaše role není student.");
    break;
   case -1003:
    alert("Nejste přihlášen(a) na server.");
    break;
   case -1004:
    alert("Nemáte zadaný žádný test.");
    break;
   default:
    alert("Neznámá chyba:" + res);
   }
  }
 }
} else {
 alert("Testy mohou používat jen na síť přihlášení žáci a učitelé.");
}
)");
    // The colouring and results marks share a line with the text after them, so what replaces them
    // must be empty or end in a newline; the right literal brings its own quotes. The replacements
    // run one after another, so test data must not contain a later mark.
    script.replace(QLatin1String("@COLOURING@"), colouring);
    script.replace(QLatin1String("@RIGHT@"), right);
    script.replace(QLatin1String("@RESULTS@"), results);
    return script;
}

QCheckBox *useMark(QTableView *view, int row)
{
    // The check box sits inside a CenterWidget, hence the two casts. A row without such a cell
    // gives null, which callers have to check before use.
    auto *cell = qobject_cast<vq::CenterWidget *>(view->indexWidget(view->model()->index(row, 0)));
    return cell ? qobject_cast<QCheckBox *>(cell->widget()) : nullptr;
}

vq::SubmitTestLE *rightValue(QTableView *view, int row)
{
    // Unlike the check box, the line edit is the cell's widget itself and needs no unwrapping.
    return qobject_cast<vq::SubmitTestLE *>(view->indexWidget(view->model()->index(row, 2)));
}

} // namespace

// Each test function, and each data row of script(), gets a new title from init(). The helpers put
// an item both into the items table and into the scene; the SubmitTest dialog is built only after
// that, since its rows are already there when the constructor returns. Tests then call
// on_butGen_clicked() directly and judge the outcome by the dialog's result and by the script item
// found in the database.
class TstSubmitTest : public QObject, private vqtest::OpenTitleFixture
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void script_data();
    void script();
    void cornerPlacement();
    void hashStopsGeneration();
    void hashInRightChoice();
    void failedInsertKeepsDialog();
    void lineEditColour();
    void testStateStubs();
    void table();
    void titleFacts();

private:
    // Without a script the column is bound to a null string and stores NULL.
    bool insertRow(int id, const QString &type, const QString &script = QString());
    void textItem(int id, const QString &text);
    void textField(int id, const QString &text);
    void singleChoice(int id, const QString &script);
    QString scriptOfNewItem();
    // The shared instance, fetched again in init(); not owned here.
    vq::MainWindow *window = nullptr;
};

void TstSubmitTest::init()
{
    QVERIFY(openNewTitle(QStringLiteral("Test"), 1024, 768));
    window = vq::MainWindow::instance();
    // cornerPlacement expects this login in the new item's created_by.
    window->setCurrentUserLogin(QStringLiteral("ucitel"));
    // The view is much smaller than the 1024 x 768 page, so a button placed by the visible area
    // would not land where cornerPlacement expects it.
    showPage(QSize(400, 300));
    view->setSceneRect(0, 0, 1024, 768);
}

void TstSubmitTest::cleanup()
{
    // Runs after a failed test too, so the next init() does not start with this title still open.
    closeTitle();
}

bool TstSubmitTest::insertRow(int id, const QString &type, const QString &script)
{
    QSqlQuery query(vq::VarnelFile::connectionFor(nullptr));
    // Every item gets the same place and size; the tests tell items apart by id and type alone.
    query.prepare(QStringLiteral("insert into items(id, pg_id, type, left, top, width, height, layer, script, src)"
                                 " values(?, ?, ?, 100, 100, 200, 40, 10, ?, '')"));
    query.addBindValue(id);
    query.addBindValue(title->activePageId());
    query.addBindValue(type);
    query.addBindValue(script);
    // The callers' QVERIFY would only report a false value; the warning adds the row id and the
    // database error.
    if (!query.exec()) {
        qWarning("row %d not inserted: %s", id, qPrintable(query.lastError().text()));
        return false;
    }
    return true;
}

void TstSubmitTest::textItem(int id, const QString &text)
{
    // A failing QVERIFY leaves only this helper: the test function goes on, though it is counted
    // as failed. The row must exist before getItem reads it.
    QVERIFY(insertRow(id, QStringLiteral("text")));
    auto *item = new vq::TextItem(view, vq::VarnelFile::getItem(id));
    // Escaped so that characters such as < in a test text come back as text and are not taken for
    // markup.
    item->setHtml(QStringLiteral("<p>%1</p>").arg(text.toHtmlEscaped()));
    scene->addItem(item);
    // The text is the answer a single choice offers, so it has to be readable in the web frame
    // before a dialog is built on it.
    VQ_WAIT_COMPARE(item->page()->mainFrame()->toPlainText(), text);
}

void TstSubmitTest::textField(int id, const QString &text)
{
    QVERIFY(insertRow(id, QStringLiteral("textfield")));
    auto *item = new vq::TextFieldItem(view, vq::VarnelFile::getItem(id));
    // The text goes only into the widget, while the row's script is NULL and its src empty. The
    // right value a dialog shows for this field therefore comes from the live item, not from the
    // table.
    item->lineEdit()->setText(text);
    scene->addItem(item);
}

void TstSubmitTest::singleChoice(int id, const QString &script)
{
    // The script column holds the options as id:flag pairs parted by #. In 41:N#42:Y#43:N the
    // option marked Y is the right one, so text item 42 supplies the right value.
    QVERIFY(insertRow(id, QStringLiteral("singlechoice"), script));
    scene->addItem(new vq::SingleChoiceItem(view, vq::VarnelFile::getItem(id)));
}

QString TstSubmitTest::scriptOfNewItem()
{
    QSqlQuery query(vq::VarnelFile::connectionFor(nullptr));
    // Also checks the count: no row and more than one row each give a marker text that no expected
    // script equals. The src is read before the second next(), which moves the query off the first
    // row.
    if (!query.exec(QStringLiteral("select src from items where type = 'script' order by id")) || !query.next())
        return QStringLiteral("<no script item>");
    const QString src = query.value(0).toString();
    return query.next() ? QStringLiteral("<two script items>") : src;
}

// Page contents: text fields "id=text", single choices "id:options" (the
// option texts as text items "id=text" of the same list), unticked rows.
void TstSubmitTest::script_data()
{
    QTest::addColumn<QStringList>("fields");
    QTest::addColumn<QStringList>("choices");
    QTest::addColumn<QStringList>("texts");
    QTest::addColumn<QList<int>>("untick");
    // The ids as the table shows them: a single choice appears with a minus sign, a text field
    // without. Rows are ordered by the id without its sign, so 3, -9, 20 is right where a plain
    // numeric sort would put -9 first.
    QTest::addColumn<QList<int>>("rows");
    QTest::addColumn<QString>("colouring");
    QTest::addColumn<QString>("right");
    QTest::addColumn<QString>("results");

    // A choice is coloured by asking the item whether it is answered rightly, so its right text
    // does not appear in this line; a text field is compared with the text itself.
    const QString choice7 = QStringLiteral(" q.setSingleChoiceBgCol(7, q.getSingleChoiceValue(7) ? \"#FF00FF00\" : \"#FFFF0000\");\n");
    const QString field12 = QStringLiteral(" q.setTextFieldBgCol(12, q.getTextField(12) == \"Praha\" ? \"#FF00FF00\" : \"#FFFF0000\");\n");
    const QStringList cities{"41=Ostrava", "42=Brno", "43=Plzeň"};
    // Option 42 carries the Y, so choice 7 yields 7:Brno and comes before 12:Praha, joined by #.
    // In the results the first line assigns and later ones append with += and a leading #.
    QTest::newRow("single choice before the text field")
        << QStringList{"12=Praha"} << QStringList{"7:41:N#42:Y#43:N"} << cities << QList<int>{} << QList<int>{-7, 12}
        << choice7 + field12 << "\"7:Brno#12:Praha\""
        << "  results = \"7:\" + encodeHash(q.getSingleChoiceText(7));\n"
           "  results += \"#12:\" + encodeHash(q.getTextField(12));\n";
    // The unticked row stays in the table, so rows still lists 12, but it is gone from the
    // colouring, the right literal and the results. Choice 7 is then the only part and no # is
    // written.
    QTest::newRow("an unticked text field counts nowhere")
        << QStringList{"12=Praha"} << QStringList{"7:41:N#42:Y#43:N"} << cities << QList<int>{12}
        << QList<int>{-7, 12} << choice7 << "\"7:Brno\""
        << "  results = \"7:\" + encodeHash(q.getSingleChoiceText(7));\n";
    // The field holds a"b, and the script must hold a\"b; the third backslash level here belongs
    // to the C++ literal.
    QTest::newRow("a double quote is escaped in both places")
        << QStringList{"12=a\"b"} << QStringList{} << QStringList{} << QList<int>{} << QList<int>{12}
        << " q.setTextFieldBgCol(12, q.getTextField(12) == \"a\\\"b\" ? \"#FF00FF00\" : \"#FFFF0000\");\n"
        << "\"12:a\\\"b\"" << "  results = \"12:\" + encodeHash(q.getTextField(12));\n";
    // The field holds c:\d</script>' and the script gets c:\\d\x3C/script>\' for it. Writing < as
    // \x3C keeps a closing tag from appearing in the source, while the string the script computes
    // with stays the same.
    QTest::newRow("backslash and a closing script tag stay inside the literal")
        << QStringList{"12=c:\\d</script>'"} << QStringList{} << QStringList{} << QList<int>{} << QList<int>{12}
        << " q.setTextFieldBgCol(12, q.getTextField(12) == \"c:\\\\d\\x3C/script>\\'\" ? \"#FF00FF00\" : \"#FFFF0000\");\n"
        << "\"12:c:\\\\d\\x3C/script>\\'\"" << "  results = \"12:\" + encodeHash(q.getTextField(12));\n";
    // A page without answers still gets a button: the right literal is an empty string and
    // markSendRes has an empty body.
    QTest::newRow("no answer items") << QStringList{} << QStringList{} << QStringList{} << QList<int>{}
                                     << QList<int>{} << "" << "\"\"" << "";
    // An empty field and a choice with no Y option both keep their id and colon, giving 3: and 9:,
    // so the parts still line up with the items.
    QTest::newRow("a right choice without text, ids in ascending order")
        << QStringList{"3=", "20=x"} << QStringList{"9:41:N"} << QStringList{"41=Ostrava"} << QList<int>{}
        << QList<int>{3, -9, 20}
        << " q.setTextFieldBgCol(3, q.getTextField(3) == \"\" ? \"#FF00FF00\" : \"#FFFF0000\");\n"
           " q.setSingleChoiceBgCol(9, q.getSingleChoiceValue(9) ? \"#FF00FF00\" : \"#FFFF0000\");\n"
           " q.setTextFieldBgCol(20, q.getTextField(20) == \"x\" ? \"#FF00FF00\" : \"#FFFF0000\");\n"
        << "\"3:#9:#20:x\""
        << "  results = \"3:\" + encodeHash(q.getTextField(3));\n"
           "  results += \"#9:\" + encodeHash(q.getSingleChoiceText(9));\n"
           "  results += \"#20:\" + encodeHash(q.getTextField(20));\n";
}

void TstSubmitTest::script()
{
    QFETCH(QStringList, fields);
    QFETCH(QStringList, choices);
    QFETCH(QStringList, texts);
    QFETCH(QList<int>, untick);
    QFETCH(QList<int>, rows);
    QFETCH(QString, colouring);
    QFETCH(QString, right);
    QFETCH(QString, results);
    // The text items come first because the choices refer to them by id. Splitting at the first =
    // only leaves any further = in the text.
    for (const QString &text : texts)
        textItem(text.section(QLatin1Char('='), 0, 0).toInt(), text.section(QLatin1Char('='), 1));
    for (const QString &field : fields)
        textField(field.section(QLatin1Char('='), 0, 0).toInt(), field.section(QLatin1Char('='), 1));
    // Everything after the first colon is the option list: 7:41:N#42:Y#43:N gives id 7 and the
    // script 41:N#42:Y#43:N, inner colons included.
    for (const QString &choice : choices)
        singleChoice(choice.section(QLatin1Char(':'), 0, 0).toInt(), choice.section(QLatin1Char(':'), 1));

    vq::SubmitTest dialog(false);
    auto *tv = dialog.findChild<QTableView *>(QStringLiteral("tv"));
    QVERIFY(tv);
    QList<int> shownRows;
    for (int row = 0; row < tv->model()->rowCount(); ++row) {
        // Appended before the checks, so that last() is the id of the row being checked.
        shownRows << tv->model()->index(row, 1).data().toInt();
        QCheckBox *check = useMark(tv, row);
        vq::SubmitTestLE *edit = rightValue(tv, row);
        QVERIFY(check && edit);
        QVERIFY(check->isChecked());
        // Only a text field's value can be changed here.
        QCOMPARE(edit->isEnabled(), shownRows.last() > 0);
        // Unticking has to disable the line edit at once, without any event loop in between.
        if (untick.contains(shownRows.last())) {
            check->setChecked(false);
            QVERIFY(!edit->isEnabled());
        }
    }
    // Compares the order as well as the ids.
    QCOMPARE(shownRows, rows);

    dialog.on_butGen_clicked();
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    const QString written = scriptOfNewItem();
    const QString expected = expectedScript(colouring, right, results);
    // The script has over a hundred lines, too many for a useful QCOMPARE message, so the first
    // differing line is printed before the comparison fails. value(i) returns an empty string past
    // the end, which lets the loop run over texts of unequal length.
    if (written != expected) {
        const QStringList a = written.split(QLatin1Char('\n'));
        const QStringList b = expected.split(QLatin1Char('\n'));
        for (int i = 0; i < qMax(a.size(), b.size()); ++i)
            if (a.value(i) != b.value(i)) {
                qWarning("line %d: written [%s], expected [%s]", i + 1, qPrintable(a.value(i)), qPrintable(b.value(i)));
                break;
            }
    }
    QCOMPARE(written.toUtf8(), expected.toUtf8());
}

void TstSubmitTest::cornerPlacement()
{
    textField(12, QStringLiteral("Praha"));
    vq::SubmitTest dialog(true);
    dialog.on_butGen_clicked();
    QCOMPARE(dialog.result(), int(QDialog::Accepted));

    // Saving commits the title's open transaction for the other reader.
    title->save();
    QProcess sqlite;
    // sqlite3 runs as a separate process and sees committed data only. It prints the columns
    // parted by |, and the comparison pg_id = %1 comes out as 1 when the button is on the active
    // page.
    sqlite.start(QStringLiteral("sqlite3"),
                 {vq::VarnelFile::connectionFor(nullptr).databaseName(), QStringLiteral("select left, top, width, height, layer, prev_img, created_by,"
                                                   " pg_id = %1 from items where type = 'script';")
                                        .arg(title->activePageId())});
    QVERIFY(sqlite.waitForFinished(30000));
    // Checked before the output, so an SQL error shows its own message and not just a missing row.
    QCOMPARE(QString::fromUtf8(sqlite.readAllStandardError()), QString());
    // The button is 64 x 64 and touches the page's lower right corner: 1024 - 64 = 960 and 768 -
    // 64 = 704.
    QCOMPARE(QString::fromUtf8(sqlite.readAllStandardOutput()).trimmed(),
             QStringLiteral("960|704|64|64|112|:/general/resources/images/btn_send.png|ucitel|1"));
    QSqlQuery query(vq::VarnelFile::connectionFor(nullptr));
    QVERIFY(query.exec(QStringLiteral("select id from items where type = 'script'")) && query.next());
    // The new item must be in the open window too, without reloading the title.
    QVERIFY(window->itemById(query.value(0).toInt()));
}

void TstSubmitTest::hashStopsGeneration()
{
    textField(12, QStringLiteral("Praha"));
    textField(13, QStringLiteral("a#b"));
    vq::SubmitTest dialog(true);
    auto *tv = dialog.findChild<QTableView *>(QStringLiteral("tv"));
    // Rows follow the ids, so row 1 belongs to field 13, the one whose value has the #.
    QVERIFY(tv && rightValue(tv, 1));
    vqtest::ModalAnswerer answers;
    // Queued before the click, because the message box blocks until it is answered.
    answers.push(QMessageBox::Ok);
    dialog.on_butGen_clicked();
    QCOMPARE(answers.last().title, QStringLiteral("Nepoužitelná hodnota"));
    QCOMPARE(answers.last().text, QStringLiteral("Správná hodnota nesmí obsahovat znak #."));
    // Rejected is also the result of a dialog that was never finished, so this shows that it was
    // not accepted; the lookup after it shows that nothing was inserted.
    QCOMPARE(dialog.result(), int(QDialog::Rejected));
    QCOMPARE(scriptOfNewItem(), QStringLiteral("<no script item>"));

    // Without the row the rest goes.
    useMark(tv, 1)->setChecked(false);
    // The same dialog is used again: a refused attempt must leave it able to generate.
    dialog.on_butGen_clicked();
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    // The closing quote and comma right after Praha show that 12 is the only part of the right
    // literal.
    QVERIFY(scriptOfNewItem().contains(QLatin1String("\"12:Praha\",")));
}

void TstSubmitTest::hashInRightChoice()
{
    textItem(41, QStringLiteral("C#"));
    textItem(42, QStringLiteral("Java"));
    // C# is the option marked Y; a # in a wrong option would not reach the right value.
    singleChoice(7, QStringLiteral("41:Y#42:N"));
    vqtest::ModalAnswerer answers;
    answers.push(QMessageBox::Ok);
    vq::SubmitTest dialog(false);
    dialog.show();
    // Waits, because the warning need not be open yet when show() returns.
    VQ_WAIT_COMPARE(answers.shown().size(), 1);
    QCOMPARE(answers.last().title, QStringLiteral("Znak # ve správné volbě"));
    QCOMPARE(answers.last().text,
             QStringLiteral("Text u správné volby obsahuje znak #.\nSprávná hodnota nesmí obsahovat znak #.\n"
                            "V tomto formuláři lze jedině takový řádek nezaškrtnout,\n"
                            "spravit by se musela příslušná textová položka."));
    auto *tv = dialog.findChild<QTableView *>(QStringLiteral("tv"));
    // The value is shown unchanged in spite of the warning, so the user can see which row to
    // untick.
    QCOMPARE(rightValue(tv, 0)->text(), QStringLiteral("C#"));
    // The warning belongs to the first showing only. The short wait gives a second box time to
    // appear before the count is compared again.
    dialog.hide();
    dialog.show();
    QTest::qWait(50);
    QCOMPARE(answers.shown().size(), 1);
}

void TstSubmitTest::failedInsertKeepsDialog()
{
    textField(12, QStringLiteral("Praha"));
    QSqlQuery block(vq::VarnelFile::connectionFor(nullptr));
    // From here on inserting any item fails, so the text field had to be placed before the trigger
    // exists.
    QVERIFY2(block.exec(QStringLiteral("create trigger no_items before insert on items"
                                       " begin select raise(fail, 'blocked'); end")),
             qPrintable(block.lastError().text()));
    // Both placements are tried, each with a new dialog and a new answer queue, so last() cannot
    // return the box of the earlier pass.
    for (bool corner : {true, false}) {
        vq::SubmitTest dialog(corner);
        vqtest::ModalAnswerer answers;
        answers.push(QMessageBox::Ok);
        dialog.on_butGen_clicked();
        QCOMPARE(answers.last().title, QStringLiteral("Chyba"));
        QCOMPARE(answers.last().text, QStringLiteral("Tlačítko testu se nepodařilo vložit."));
        QCOMPARE(dialog.result(), int(QDialog::Rejected));
    }
    QVERIFY(block.exec(QStringLiteral("drop trigger no_items")));
}

void TstSubmitTest::lineEditColour()
{
    vq::SubmitTestLE edit;
    const QColor kept = edit.palette().color(QPalette::Active, QPalette::Text);
    // If the normal colour were red already, the comparisons below would prove nothing.
    QVERIFY(kept != QColor(Qt::red));
    edit.setText(QStringLiteral("a#"));
    QVERIFY(edit.hasHash());
    QCOMPARE(edit.palette().color(QPalette::Active, QPalette::Text), QColor(Qt::red));
    edit.setText(QStringLiteral("a"));
    // The colour must return to the one read at the start once the # is gone.
    QCOMPARE(edit.palette().color(QPalette::Active, QPalette::Text), kept);
}

// The table: its headers, the centred signed ids, and the right values
// column filling what the first two leave of the view.
void TstSubmitTest::table()
{
    textField(12, QStringLiteral("Praha"));
    textField(15, QStringLiteral("Brno"));
    vq::SubmitTest dialog(false);
    auto *tv = dialog.findChild<QTableView *>(QStringLiteral("tv"));
    QAbstractItemModel *model = tv->model();
    QCOMPARE(model->columnCount(), 3);
    QCOMPARE(model->headerData(0, Qt::Horizontal).toString(), QStringLiteral("Použít"));
    QCOMPARE(model->headerData(1, Qt::Horizontal).toString(), QStringLiteral("Id"));
    QCOMPARE(model->headerData(2, Qt::Horizontal).toString(), QStringLiteral("Správná hodnota"));
    // Section 3 lies just past the last column and must give an invalid value, as must a role
    // other than the displayed text.
    QVERIFY(!model->headerData(3, Qt::Horizontal).isValid());
    QVERIFY(!model->headerData(0, Qt::Horizontal, Qt::ToolTipRole).isValid());
    // Row 1 is the text field with id 15, so the number has no minus sign.
    QCOMPARE(model->index(1, 1).data().toInt(), 15);
    QCOMPARE(model->index(1, 1).data(Qt::TextAlignmentRole).toInt(), int(Qt::AlignCenter));
    // The right value lives in the line edit laid over the cell; the model itself holds nothing
    // there, otherwise the view would paint it beneath the widget.
    QVERIFY(!model->index(1, 2).data().isValid());
    // The model is a flat table, so no index has a parent.
    QVERIFY(!model->parent(model->index(1, 1)).isValid());

    dialog.show();
    // contentsRect leaves out the frame. With 400 pixels inside and columns of 60 and 40, the
    // third has to be exactly 300 wide.
    auto filled = [tv]() {
        return tv->columnWidth(2) == tv->contentsRect().width() - tv->columnWidth(0) - tv->columnWidth(1);
    };
    // Polled, since the final widths are known only after the shown dialog has been laid out.
    VQ_WAIT_VERIFY(filled(), QStringLiteral("widths %1 %2 %3 of %4")
                                 .arg(tv->columnWidth(0)).arg(tv->columnWidth(1)).arg(tv->columnWidth(2))
                                 .arg(tv->contentsRect().width()));
    // The extra width has to go to the last column; the same condition is waited for again after
    // the resize.
    dialog.resize(dialog.width() + 100, dialog.height());
    VQ_WAIT_VERIFY(filled(), QStringLiteral("after a resize: %1 of %2").arg(tv->columnWidth(2)).arg(tv->contentsRect().width()));
}

// No test is ever assigned here: a student's run of the script ends with
// "Nemáte zadaný žádný test.", and answers sent anyway are refused.
void TstSubmitTest::testStateStubs()
{
    vq::ScriptFunc q(1);
    QCOMPARE(q.getTestId(), 0);
    QCOMPARE(q.getTestPageOrd(), 0);
    // The script calls both resets after a successful sending; here they must also work with no
    // test set.
    q.resetTestId();
    q.resetTestPageOrd();
    // In the student branch of the script -1004 leads to the alert that no test is assigned.
    QCOMPARE(q.sendRes(QStringLiteral("12:Praha")), -1004);
}

// What the script sends with a publication: the active page's ord and name
// and the title's path below the documents folder, texts never null.
void TstSubmitTest::titleFacts()
{
    vq::ScriptFunc q(1);
    QCOMPARE(q.getActPgOrd(), title->activePageOrd());
    // Compared with the title and also with zero, so two equal but unset ords would not pass.
    QVERIFY(q.getActPgOrd() > 0);
    QCOMPARE(q.getActPgName(), title->pageName(title->activePageId()));
    QVERIFY(!q.getActPgName().isNull());
    // This title lies outside the documents folder: it has no resource path.
    QVERIFY(!q.getTitleResource().isNull());
    // QString treats null and empty as equal, so this line would pass for a null text as well;
    // only the isNull() check above tells them apart.
    QCOMPARE(q.getTitleResource(), QString());
}

// Creates the QApplication that the dialogs and web items need before any slot runs.
QTEST_MAIN(TstSubmitTest)
#include "tst_submittest.moc"
