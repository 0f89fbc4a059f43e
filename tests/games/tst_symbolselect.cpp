// The symbol-switching generator on a page the test builds: the dialog filled
// from the page's selection, the generated copies, places and scripts read
// back from the saved title with the sqlite3 tool.

#include "ModalAnswerer.h"
#include "OpenTitleFixture.h"
#include "TempTitleDir.h"
#include "WaitUntil.h"
#include "../titledb/SqliteCli.h"

#include "app/UserCredentials.h"
#include "games/symbolselect/SymbolSelectDialog.h"
#include "games/symbolselect/SymbolSelectItem.h"
#include "items/GraphicsFileItem.h"
#include "mainwindow/MainWindow.h"
#include "scene/VarnelScene.h"
#include "titledb/TitleContext.h"
#include "titledb/VarnelFile.h"

#include <QAction>
#include <QGraphicsItem>
#include <QLineEdit>
#include <QListWidget>
#include <QMap>
#include <QPointer>
#include <QPushButton>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QtTest>

#include <climits>

using vq::MainWindow;

namespace {

// The fixed tail of the evaluation script, put in for {CODE} in the expected texts. For each field
// the first visible item of its list makes the answer correct and ends the inner loop. A field
// with an empty list therefore shows its wrong indicator whatever symbol is visible.
const char *const evaluationCode =
    "// vyhodnoceni\n// zkontroluje kazde pole\nfor(var i = 0, n = fields.length; i < n; i++) {\n"
    "  var field = fields[i]; // data kontrolovaneho pole\n  var correct = false; // spravnost odpovedi\n"
    "  // zkontroluje jestli obsahuje spravnou odpoved\n  for(var j = 0, m = field.items.length; j < m; j++) {\n"
    "    if (q.isVisible(field.items[j])) {\n      correct = true;\n"
    "      break; // nalezena spravna odpoved, ukoncit cyklus\n    }\n  }\n  if (correct)\n"
    "    q.show(field.correctId);\n  else\n    q.show(field.wrongId);\n}";

} // namespace

// QtTest calls init() and cleanup() around each test function and each data row, so every case
// starts on a fresh title with the same ten rectangles. Tests refer to them by short names kept in
// ids, and named() turns these into row ids within expected scripts. A typical case fills the
// dialog with fill(), presses OK, waits until the dialog has deleted itself, and then reads the
// result through saved(), which commits first.
class TestSymbolSelect : public QObject, private vqtest::OpenTitleFixture
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void generation_data();
    void generation();
    void dialogLists();
    void closingUnmarksAndCancelWritesNothing();
    void foreignRowsStayUnchanged();
    void playing();
    void severalSelectedAtOnce();

private:
    int addRect(const QString &name, int left, int top, int width, int height,
                const QString &type = QStringLiteral("rect"), const QString &owner = QStringLiteral("ucitel"));
    void select(const QString &name);
    QString named(QString text) const;
    void fill(vq::SymbolSelectDialog &dialog, const QStringList &fieldNames, const QStringList &symbolNames,
              const QStringList &ticks);
    QStringList saved(const QString &sql);
    bool shown(const QString &name);
    void click(const QString &name);

    // Short name to row id. Refilled by init(); generation() and playing() add the copies as n1,
    // n2 and so on, foreignRowsStayUnchanged() adds G.
    QMap<QString, int> ids;
    int pageId = -1;
    MainWindow *window = nullptr;
};

// Builds the page the tests share. The order matters: the title is opened before rows are
// inserted, the rows are committed before the page is shown, and the last loop makes sure that
// each row has its page item, since select() works on page items and not on rows.
void TestSymbolSelect::init()
{
    vq::titlecontext::setTitleWritable(true);
    QVERIFY(openNewTitle(QStringLiteral("Znaky"), 1000, 800));
    vq::setCurrentUser(vq::UserCredentials());
    window = MainWindow::instance();
    // The same name as the default owner in addRect(), so the rectangles belong to the current
    // user; foreignRowsStayUnchanged() adds one that does not.
    window->setCurrentUserLogin(QStringLiteral("ucitel"));
    window->pageViewAction("actionAnonymLayer")->setChecked(true);
    vq::titlecontext::homeMode = 0;
    ids.clear();
    pageId = saved(QStringLiteral("select min(id) from pages;")).value(0).toInt();
    QVERIFY(pageId > 0);
    QVERIFY(title->setActivePage(pageId) > 0);
    // Three fields, two symbols, the evaluation and back buttons, the two
    // indicators, and an evaluation button that is a script item.
    ids.insert(QStringLiteral("F1"), addRect(QStringLiteral("pole1"), 100, 100, 100, 100));
    ids.insert(QStringLiteral("F2"), addRect(QStringLiteral("pole2"), 300, 100, 100, 100));
    // One pixel wider than the others, so that centring meets a half pixel: 500 + 50.5 - 20 =
    // 530.5 for a symbol, expected at 530.
    ids.insert(QStringLiteral("F3"), addRect(QStringLiteral("pole3"), 500, 100, 101, 100));
    ids.insert(QStringLiteral("S1"), addRect(QStringLiteral("symbol1"), 50, 400, 40, 40));
    ids.insert(QStringLiteral("S2"), addRect(QStringLiteral("symbol2"), 150, 400, 40, 40));
    ids.insert(QStringLiteral("E"), addRect(QStringLiteral("vyhodnotit"), 700, 500, 80, 40));
    ids.insert(QStringLiteral("B"), addRect(QStringLiteral("zpet"), 800, 500, 80, 40));
    ids.insert(QStringLiteral("C"), addRect(QStringLiteral("spravne"), 50, 600, 60, 60));
    // Larger than the fields on purpose: its centred copy starts outside the field, at 100 + 50 -
    // 80 = 70 for F1.
    ids.insert(QStringLiteral("W"), addRect(QStringLiteral("spatne"), 150, 600, 160, 160));
    // A script item keeps its code in src and not in script, which needs its own case in
    // generation_data().
    ids.insert(QStringLiteral("X"), addRect(QStringLiteral("skript"), 700, 650, 80, 40, QStringLiteral("script")));
    for (int id : ids)
        QVERIFY(id > 0);
    QVERIFY(title->commitChanges());
    showPage(QSize(400, 300));
    title->showActPage();
    for (auto it = ids.cbegin(); it != ids.cend(); ++it)
        QVERIFY2(scene->getItemById(it.value()), qPrintable(it.key()));
}

void TestSymbolSelect::cleanup()
{
    closeTitle();
}

// Inserts one visible row on the test page under the given owner and returns its id. The caller
// commits and records the id in ids.
int TestSymbolSelect::addRect(const QString &name, int left, int top, int width, int height, const QString &type,
                              const QString &owner)
{
    vq::FileItem row(-1, -1, type, left, top, width, height, QString(), 112, QString(), QString(), QString(),
                     QString(), 1, false, QString(), 0, false, false, 0, 0, QStringLiteral("2"), QStringLiteral("1"),
                     0, INT_MIN, INT_MAX, INT_MIN, INT_MAX);
    row.visible = true;
    row.name = name;
    // The override covers just this insert; it is cleared right after, so that later changes run
    // as the current user again.
    title->setUserOverride(owner);
    const int id = title->insertItem(row, pageId);
    title->clearUserOverride();
    return id;
}

// Makes the named item the whole selection. The selection is cleared first, so a name without a
// page item leaves nothing selected.
void TestSymbolSelect::select(const QString &name)
{
    scene->clearSelection();
    if (QGraphicsItem *item = scene->getItemById(ids.value(name)))
        item->setSelected(true);
}

// The text with every {name} replaced by the id of that name.
QString TestSymbolSelect::named(QString text) const
{
    // The braces belong to the search text, so {n1} cannot match inside a longer name such as
    // {n10}. A name that is not in ids stays in the text as written, and the comparison then fails
    // visibly.
    for (auto it = ids.cbegin(); it != ids.cend(); ++it)
        text.replace(QLatin1Char('{') + it.key() + QLatin1Char('}'), QString::number(it.value()));
    text.replace(QStringLiteral("{CODE}"), QLatin1String(evaluationCode));
    return text;
}

// Fills the lists the way a user would: select on the page, press Add, then tick. Ticks are given
// by name but set by row, so when there are ticks the name lists must hold no duplicate field, as
// the dialog adds a field once and later rows would shift. "F3:S1" with three fields and two
// symbols makes field row 2 current and ticks symbol row 0.
void TestSymbolSelect::fill(vq::SymbolSelectDialog &dialog, const QStringList &fieldNames,
                            const QStringList &symbolNames, const QStringList &ticks)
{
    for (const QString &name : fieldNames) {
        select(name);
        dialog.btnFieldAdd->click();
    }
    for (const QString &name : symbolNames) {
        select(name);
        dialog.btnItemAdd->click();
    }
    scene->clearSelection();
    // "F1:S2": symbol S2 is a correct one of field F1.
    for (const QString &tick : ticks) {
        const int field = fieldNames.indexOf(tick.section(QLatin1Char(':'), 0, 0));
        const int symbol = symbolNames.indexOf(tick.section(QLatin1Char(':'), 1, 1));
        // The current field decides whose correct symbols are changed, so it is set before the
        // tick.
        dialog.lwFieldList->setCurrentRow(field);
        dialog.lwItemList->item(symbol)->setCheckState(Qt::Checked);
        // setCheckState() alone sends no clicked signal; calling the slot makes the dialog store
        // the tick.
        dialog.on_lwItemList_clicked(dialog.lwItemList->model()->index(symbol, 0));
    }
}

// Commits before reading, because the sqlite3 tool opens the file itself and sees committed data
// only. When the commit fails, the returned text matches no expected row and turns into 0 where a
// number is read, so old data cannot pass for new.
QStringList TestSymbolSelect::saved(const QString &sql)
{
    if (!title->commitChanges())
        return {QStringLiteral("commit failed")};
    return vqtest::sqliteLines(dir->titlePath(), sql);
}

// Each row gives the dialog's input and the state expected in the title. The number of copies
// follows from the fields after the first: with S symbols and both indicators in use, each of them
// gets S + 2 new rows, while the first field takes the originals.
void TestSymbolSelect::generation_data()
{
    QTest::addColumn<QStringList>("fieldNames");
    QTest::addColumn<QStringList>("symbolNames");
    QTest::addColumn<QStringList>("ticks");
    QTest::addColumn<QStringList>("typed");   // evalId, backId, correct, wrong
    QTest::addColumn<int>("copies");          // new rows, named n1, n2, ... in id order
    // "name.column=text" for a script or src, "name@left,top,hidden,locked".
    QTest::addColumn<QStringList>("expected");

    const QStringList all = {QStringLiteral("{E}"), QStringLiteral("{B}"), QStringLiteral("{C}"), QStringLiteral("{W}")};
    // Two further fields with 2 + 2 copies each make 8. Ids run by symbol first: n1 and n2 are S1
    // for F2 and F3, n3 and n4 are S2 for F2 and F3. The indicators follow by field: n5 and n6 for
    // F2, n7 and n8 for F3. So the tick F3:S1 appears as n2 in the evaluation. n8 starts at 500 +
    // 50.5 - 80 = 470.5, expected at 470.
    QTest::newRow("three fields, two symbols")
        << QStringList{"F1", "F2", "F3"} << QStringList{"S1", "S2"} << QStringList{"F1:S2", "F3:S1"} << all << 8
        << QStringList{
               "S1.script=q.hide({S1});\nq.show({S2});", "S2.script=q.hide({S2});\nq.show({S1});",
               "n1.script=q.hide({n1});\nq.show({n3});", "n3.script=q.hide({n3});\nq.show({n1});",
               "n2.script=q.hide({n2});\nq.show({n4});", "n4.script=q.hide({n4});\nq.show({n2});",
               "F1.script=if (!q.isVisible({S1}) && !q.isVisible({S2}))\nq.show({S1});",
               "F2.script=if (!q.isVisible({n1}) && !q.isVisible({n3}))\nq.show({n1});",
               "F3.script=if (!q.isVisible({n2}) && !q.isVisible({n4}))\nq.show({n2});",
               "E.script=q.switchVisibility({E},{B});\n\n// data polozek\nvar fields = [\n"
               "  {\n    id: q.itemId({F1}),\n    correctId: q.itemId({C}),\n    wrongId: q.itemId({W}),\n"
               "    items: [q.itemId({S2})]\n  },\n"
               "  {\n    id: q.itemId({F2}),\n    correctId: q.itemId({n5}),\n    wrongId: q.itemId({n6}),\n"
               "    items: []\n  },\n"
               "  {\n    id: q.itemId({F3}),\n    correctId: q.itemId({n7}),\n    wrongId: q.itemId({n8}),\n"
               "    items: [q.itemId({n2})]\n  }\n]\n\n{CODE}",
               "B.script=q.switchVisibility({E},{B});\n\nq.hide({C});\nq.hide({W});\nq.hide({n5});\nq.hide({n6});\n"
               "q.hide({n7});\nq.hide({n8});\n",
               "S1@130,130,hidden,locked", "S2@130,130,hidden,locked", "n1@330,130,hidden,locked",
               "n4@530,130,hidden,locked", "C@120,120,hidden,locked", "W@70,70,hidden,locked",
               "n5@320,120,hidden,locked", "n8@470,70,hidden,locked", "B@800,500,hidden,open",
               "F1@100,100,shown,locked", "E@700,500,shown,open"};
    // Without symbols no field is set up: the data list is empty, the indicators stay where they
    // were and stay visible, and the back script has nothing to hide.
    QTest::newRow("fields but no symbols")
        << QStringList{"F1", "F2"} << QStringList{} << QStringList{} << all << 0
        << QStringList{"E.script=q.switchVisibility({E},{B});\n\n// data polozek\nvar fields = [\n]\n\n{CODE}",
                       "B.script=q.switchVisibility({E},{B});\n\n", "F1.script=", "C@50,600,shown,open"};
    // A lone field needs no copies; the original symbols and indicators are moved onto it, hidden
    // and locked.
    QTest::newRow("one field")
        << QStringList{"F1"} << QStringList{"S1", "S2"} << QStringList{"F1:S2"} << all << 0
        << QStringList{"E.script=q.switchVisibility({E},{B});\n\n// data polozek\nvar fields = [\n"
                       "  {\n    id: q.itemId({F1}),\n    correctId: q.itemId({C}),\n    wrongId: q.itemId({W}),\n"
                       "    items: [q.itemId({S2})]\n  }\n]\n\n{CODE}",
                       "S1@130,130,hidden,locked", "S2@130,130,hidden,locked", "C@120,120,hidden,locked"};
    // The ring of symbols has one member, so a click hides it and shows it again. With no
    // indicators typed in, F2 gets the symbol's copy alone, which makes one new row.
    QTest::newRow("a single symbol")
        << QStringList{"F1", "F2"} << QStringList{"S1"} << QStringList{} << QStringList{"", "", "", ""} << 1
        << QStringList{"S1.script=q.hide({S1});\nq.show({S1});", "n1.script=q.hide({n1});\nq.show({n1});",
                       "F2.script=if (!q.isVisible({n1}))\nq.show({n1});", "E.script=", "n1@330,130,hidden,locked"};
    // The code has to land in src while script stays empty. An empty back field is written as 0 in
    // switchVisibility().
    QTest::newRow("an evaluation item of type script")
        << QStringList{"F1"} << QStringList{"S1"} << QStringList{"F1:S1"}
        << QStringList{"{X}", "", "{C}", "{W}"} << 0
        << QStringList{"X.src=q.switchVisibility({X},0);\n\n// data polozek\nvar fields = [\n"
                       "  {\n    id: q.itemId({F1}),\n    correctId: q.itemId({C}),\n    wrongId: q.itemId({W}),\n"
                       "    items: [q.itemId({S1})]\n  }\n]\n\n{CODE}",
                       "X.script=", "B.script="};
    // Without an evaluation item the indicators are neither moved nor copied, though their ids
    // were typed. The back script still has two hide lines per field, here four, with -1 in place
    // of an id. The one new row is F2's symbol.
    QTest::newRow("a back item without evaluation")
        << QStringList{"F1", "F2"} << QStringList{"S1"} << QStringList{} << QStringList{"", "{B}", "{C}", "{W}"}
        << 1
        << QStringList{"B.script=q.switchVisibility(0,{B});\n\nq.hide(-1);\nq.hide(-1);\nq.hide(-1);\nq.hide(-1);\n",
                       "E.script=", "C@50,600,shown,open", "W@150,600,shown,open", "B@800,500,hidden,open"};
    // A number is written as typed even when no row has it, as 99999 shows. Text that is not a
    // number, such as "abc" or an id with a letter behind it, becomes -1, and the indicator W
    // stays in its place.
    QTest::newRow("ids that name no row")
        << QStringList{"F1"} << QStringList{"S1"} << QStringList{}
        << QStringList{"{E}", "99999", "abc", "{W}x"} << 0
        << QStringList{"E.script=q.switchVisibility({E},99999);\n\n// data polozek\nvar fields = [\n"
                       "  {\n    id: q.itemId({F1}),\n    correctId: q.itemId(-1),\n    wrongId: q.itemId(-1),\n"
                       "    items: []\n  }\n]\n\n{CODE}",
                       "W@150,600,shown,open"};
    // Typed text is never pasted into a script: what is no number names no item.
    QTest::newRow("typed code is no id")
        << QStringList{"F1"} << QStringList{"S1"} << QStringList{}
        << QStringList{"{E});q.hide({F1}", "{B}\\n", "", ""} << 0
        << QStringList{"E.script=", "B.script=", "F1.script=if (!q.isVisible({S1}))\nq.show({S1});"};
}

// Runs one data row: fills the dialog, confirms it, names the new rows and then checks each
// expected line. Lines with names n1, n2 and so on can be resolved only after the copies have been
// found, so the expected texts are expanded last.
void TestSymbolSelect::generation()
{
    QFETCH(QStringList, fieldNames);
    QFETCH(QStringList, symbolNames);
    QFETCH(QStringList, ticks);
    QFETCH(QStringList, typed);
    QFETCH(int, copies);
    QFETCH(QStringList, expected);

    // Guards the expected text itself: a character added to or lost from the constant is noticed
    // here, before it shows up as a puzzling script difference.
    QCOMPARE(int(strlen(evaluationCode)), 499);
    // Rows with a greater id are the copies made by this run.
    const int before = saved(QStringLiteral("select max(id) from items;")).value(0).toInt();
    vqtest::ModalAnswerer answers;
    // The dialog deletes itself on closing, so it is created with new and watched through a
    // QPointer, which turns null at that moment. Waiting for this also keeps the reading below
    // from starting too early.
    QPointer<vq::SymbolSelectDialog> dialog = new vq::SymbolSelectDialog(window);
    dialog->show();
    fill(*dialog, fieldNames, symbolNames, ticks);
    QCOMPARE(dialog->lwFieldList->count(), fieldNames.size());
    QCOMPARE(dialog->lwItemList->count(), symbolNames.size());
    dialog->evalId->setText(named(typed.at(0)));
    dialog->backId->setText(named(typed.at(1)));
    dialog->correct->setText(named(typed.at(2)));
    dialog->wrong->setText(named(typed.at(3)));
    dialog->btnOk->click();
    QVERIFY(QTest::qWaitFor([&dialog] { return dialog.isNull(); }, 5000));

    // Ordered by id, so that n1 is the copy inserted first; the expected ids in the data rows rely
    // on this order.
    const QStringList added = saved(QStringLiteral("select id from items where id > %1 order by id;").arg(before));
    QCOMPARE(added.size(), copies);
    for (int i = 0; i < added.size(); ++i)
        ids.insert(QStringLiteral("n%1").arg(i + 1), added.at(i).toInt());
    for (const QString &line : expected) {
        const int at = line.indexOf(QLatin1Char('@'));
        const int dot = line.indexOf(QLatin1Char('.'));
        // Tells the two forms apart by which mark comes first. A script line such as
        // "n1.script=..." has its dot at 2 and may hold an @ later on, so the @ counts only when
        // it stands before any dot.
        if (at > 0 && (dot < 0 || at < dot)) {
            const QString name = line.left(at);
            // A null locked_by counts as open, like an empty one. Without ifnull() the joined text
            // could not be compared for rows that were not locked.
            const QStringList row = saved(QStringLiteral("select left || ',' || top || ',' || "
                                                         "case when hidden = 1 then 'hidden' else 'shown' end || ',' || "
                                                         "case when ifnull(locked_by, '') = '' then 'open' else 'locked' end "
                                                         "from items where id = %1;")
                                              .arg(ids.value(name)));
            QCOMPARE(row.join(QLatin1Char('|')), line.mid(at + 1));
            continue;
        }
        // The first equals sign ends the column name; further ones belong to the script. For
        // "n1.script=q.hide" the dot is at 2 and the sign at 9, so the column is the 6 characters
        // from 3 on.
        const int equals = line.indexOf(QLatin1Char('='));
        const QString name = line.left(dot);
        const QString column = line.mid(dot + 1, equals - dot - 1);
        // Scripts span several lines, so the value is read in one piece through a query instead of
        // as lines from the tool. ifnull() makes an unset script equal to the empty text in the
        // data row.
        QSqlQuery query(QSqlDatabase::database());
        QVERIFY(title->commitChanges());
        QVERIFY(query.exec(QStringLiteral("select ifnull(%1, '') from items where id = %2;")
                               .arg(column)
                               .arg(ids.value(name))));
        QVERIFY2(query.next(), qPrintable(name));
        QCOMPARE(query.value(0).toString(), named(line.mid(equals + 1)));
    }
    // Copies sit on the page shown, locked, deactivated symbols among them.
    QCOMPARE(saved(QStringLiteral("select count(*) from items where id > %1 and pg_id <> %2;")
                       .arg(before)
                       .arg(pageId)),
             QStringList{QStringLiteral("0")});
}

// Walks one dialog through adding, selecting, ticking and removing. The steps build on each other:
// the rows and ticks left by one block are the starting state of the next.
void TestSymbolSelect::dialogLists()
{
    vqtest::ModalAnswerer answers;
    QPointer<vq::SymbolSelectDialog> dialog = new vq::SymbolSelectDialog(window);
    QCOMPARE(dialog->windowTitle(), QStringLiteral("Konfigurátor přepínání znaků"));
    // The waits for a null QPointer in these tests depend on this attribute.
    QVERIFY(dialog->testAttribute(Qt::WA_DeleteOnClose));
    QVERIFY(!dialog->isModal());
    QVERIFY(!dialog->btnItemRemove->isEnabled());
    dialog->show();

    // The same field twice is one field; the same symbol twice two rows.
    fill(*dialog, {"F1", "F1", "F2"}, {"S1", "S1", "S2"}, {});
    QCOMPARE(dialog->lwFieldList->count(), 2);
    QCOMPARE(dialog->lwFieldList->item(0)->text(), named(QStringLiteral("({F1}) pole1")));
    QCOMPARE(dialog->lwItemList->count(), 3);
    QCOMPARE(dialog->lwItemList->item(2)->text(), named(QStringLiteral("({S2}) symbol2")));
    QCOMPARE(dialog->lwItemList->item(0)->checkState(), Qt::Unchecked);

    // Select with nothing selected leaves the field as it was.
    dialog->evalId->setText(QStringLiteral("7"));
    // Nothing is selected here because fill() ends by clearing the selection.
    dialog->btnEvalSel->click();
    QCOMPARE(dialog->evalId->text(), QStringLiteral("7"));
    select(QStringLiteral("E"));
    dialog->btnEvalSel->click();
    QCOMPARE(dialog->evalId->text(), named(QStringLiteral("{E}")));

    // Removing a symbol with no field row current does nothing.
    dialog->lwFieldList->setCurrentRow(-1);
    dialog->lwItemList->setCurrentRow(2);
    // The button follows the symbol list alone: it is enabled although no field is current, so the
    // press itself has to be ignored.
    QVERIFY(dialog->btnItemRemove->isEnabled());
    dialog->btnItemRemove->click();
    QCOMPARE(dialog->lwItemList->count(), 3);

    // Ticks per field; a symbol removed leaves every field's correct symbols.
    dialog->lwFieldList->setCurrentRow(0);
    dialog->lwItemList->item(2)->setCheckState(Qt::Checked);
    dialog->on_lwItemList_clicked(dialog->lwItemList->model()->index(2, 0));
    dialog->lwFieldList->setCurrentRow(1);
    // Changing the field row reloads the ticks; the one just set for the first field must not show
    // for the second.
    QCOMPARE(dialog->lwItemList->item(2)->checkState(), Qt::Unchecked);
    dialog->lwItemList->item(2)->setCheckState(Qt::Checked);
    dialog->on_lwItemList_clicked(dialog->lwItemList->model()->index(2, 0));
    dialog->lwItemList->item(0)->setCheckState(Qt::Checked);
    dialog->on_lwItemList_clicked(dialog->lwItemList->model()->index(0, 0));
    dialog->lwFieldList->setCurrentRow(0);
    QCOMPARE(dialog->lwItemList->item(0)->checkState(), Qt::Unchecked);
    QCOMPARE(dialog->lwItemList->item(2)->checkState(), Qt::Checked);
    // The list keeps the order of ticking, not that of the rows: S2 in row 2 was ticked before S1
    // in row 0.
    QCOMPARE(dialog->fieldList().at(1).items, (QList<int>{ids.value("S2"), ids.value("S1")}));
    dialog->lwItemList->setCurrentRow(2);
    // The first field is current, yet S2 has to vanish from the second field's list as well, or
    // the evaluation would name a symbol that is no longer offered.
    dialog->btnItemRemove->click();
    QCOMPARE(dialog->lwItemList->count(), 2);
    QCOMPARE(dialog->fieldList().at(0).items, QList<int>{});
    QCOMPARE(dialog->fieldList().at(1).items, QList<int>{ids.value("S1")});

    // The field row current is the field removed.
    dialog->lwFieldList->setCurrentRow(0);
    dialog->btnFieldRemove->click();
    QCOMPARE(dialog->lwFieldList->count(), 1);
    QCOMPARE(dialog->fieldList().size(), 1);
    // F1 was current and is gone, so the remaining entry must be F2 in the list and in the stored
    // data alike.
    QCOMPARE(dialog->fieldList().first().id, ids.value("F2"));
    dialog->btnCancel->click();
    QVERIFY(QTest::qWaitFor([&dialog] { return dialog.isNull(); }, 5000));
}

// Compares a hash of the title file from before the dialog with one taken after closing it. Lists,
// a tick and an evaluation id are filled in beforehand, so there is something that could have been
// written by mistake.
void TestSymbolSelect::closingUnmarksAndCancelWritesNothing()
{
    // The bytes to keep are those of the settled page: a page saved while
    // a picture on it is still being smoothed has its preview rendered again
    // at the next save, once the picture is final.
    QVERIFY2(vqtest::waitUntil([this] { return scene->isPageSettled(); }),
             "the page did not settle");
    QVERIFY(title->commitChanges());
    // Taken after the commit, so that changes still pending from the setup do not count as the
    // dialog's.
    const QByteArray bytes = vqtest::fileSha256(dir->titlePath());
    vqtest::ModalAnswerer answers;
    QPointer<vq::SymbolSelectDialog> dialog = new vq::SymbolSelectDialog(window);
    dialog->show();
    fill(*dialog, {"F1", "F2"}, {"S1", "S2"}, {"F1:S1"});
    dialog->evalId->setText(named(QStringLiteral("{E}")));
    // The field shown is marked on the page.
    dialog->lwFieldList->setCurrentRow(1);
    // The tick in fill() left field row 0 current, so going to row 1 is a real change and moves
    // the mark to F2.
    QCOMPARE(dialog->markedId(), ids.value("F2"));
    QGraphicsItem *marked = scene->getItemById(ids.value("F2"));
    QVERIFY(marked);
    // The mark lifts the item to this z value; after closing, a lower value shows that the item
    // was put back.
    QCOMPARE(marked->zValue(), 1000.0);
    dialog->lwItemList->setCurrentRow(0);
    // The mark follows the list used last, so it leaves the field and goes to the symbol. S1 is
    // thus the item that closing has to unmark.
    QCOMPARE(dialog->markedId(), ids.value("S1"));
    dialog->close();
    QVERIFY(QTest::qWaitFor([&dialog] { return dialog.isNull(); }, 5000));
    QGraphicsItem *symbol = scene->getItemById(ids.value("S1"));
    QVERIFY(symbol);
    QVERIFY(symbol->zValue() < 1000.0);
    // Commits again before hashing, so that a change left pending by the dialog would reach the
    // file and be noticed.
    QVERIFY(title->commitChanges());
    QCOMPARE(vqtest::fileSha256(dir->titlePath()), bytes);
}

// Uses a field owned by another user as the second field. The generator would normally give it a
// script and a lock; here the row and the page item must stay as they were, while the evaluation
// script, stored in the user's own item, may still name it.
void TestSymbolSelect::foreignRowsStayUnchanged()
{
    const int foreign = addRect(QStringLiteral("cizi"), 700, 300, 100, 100, QStringLiteral("rect"), QStringLiteral("jiny"));
    ids.insert(QStringLiteral("G"), foreign);
    // Builds the page again so that the new row has a page item; without one select() would find
    // nothing to add.
    title->showActPage();
    vqtest::ModalAnswerer answers;
    QPointer<vq::SymbolSelectDialog> dialog = new vq::SymbolSelectDialog(window);
    dialog->show();
    fill(*dialog, {"F1", "G"}, {"S1"}, {});
    dialog->evalId->setText(named(QStringLiteral("{E}")));
    dialog->btnOk->click();
    QVERIFY(QTest::qWaitFor([&dialog] { return dialog.isNull(); }, 5000));
    // Another user's field keeps its row; the scripts name ids only.
    QCOMPARE(saved(QStringLiteral("select ifnull(script, '') || '|' || ifnull(locked_by, '') from items where id = %1;")
                       .arg(foreign)),
             QStringList{QStringLiteral("|")});
    // Its page item stays as it was too.
    vq::GraphicsFileItem *field = scene->getFileItemById(foreign);
    QVERIFY(field);
    // The page item is checked apart from the row, because the generator could change the item in
    // memory without storing anything.
    QCOMPARE(field->script, QString());
    QVERIFY(!field->isLocked());
    QVERIFY(field->graphicsItem()->flags() & QGraphicsItem::ItemIsSelectable);
    const QStringList eval = saved(QStringLiteral("select script from items where id = %1;").arg(ids.value("E")));
    QVERIFY(!eval.isEmpty());
    // The field is left unchanged but not left out: the evaluation still lists it by its id.
    QVERIFY(eval.join(QLatin1Char('\n')).contains(named(QStringLiteral("id: q.itemId({G}),"))));
}

// An item taken off the page can still report itself visible, since QGraphicsItem keeps that flag
// outside a scene. So it must also belong to a scene to count as shown.
bool TestSymbolSelect::shown(const QString &name)
{
    vq::GraphicsFileItem *item = scene->getFileItemById(ids.value(name));
    return item && item->graphicsItem() && item->graphicsItem()->isVisible() && item->graphicsItem()->scene();
}

// What a click on the page item does: a script item runs its src, any other
// item its script, as stored.
void TestSymbolSelect::click(const QString &name)
{
    vq::GraphicsFileItem *item = scene->getFileItemById(ids.value(name));
    QVERIFY2(item, qPrintable(name));
    const vq::FileItem row = vq::VarnelFile::getItem(ids.value(name));
    item->runScript(row.type == QLatin1String("script") ? row.src : row.script);
    // Items taken off the page are deleted by a queued call.
    QCoreApplication::processEvents();
}

// The generated exercise played by its scripts on the page loaded again.
void TestSymbolSelect::playing()
{
    vqtest::ModalAnswerer answers;
    // Read before the dialog generates anything, so that the eight copies can be told from the ten
    // rows of init().
    const int before = saved(QStringLiteral("select max(id) from items;")).value(0).toInt();
    QPointer<vq::SymbolSelectDialog> dialog = new vq::SymbolSelectDialog(window);
    dialog->show();
    // Only F1 gets a correct symbol. F2 and F3 stay without one, so their evaluation has to come
    // out wrong.
    fill(*dialog, {"F1", "F2", "F3"}, {"S1", "S2"}, {"F1:S2"});
    dialog->evalId->setText(named(QStringLiteral("{E}")));
    dialog->backId->setText(named(QStringLiteral("{B}")));
    dialog->correct->setText(named(QStringLiteral("{C}")));
    dialog->wrong->setText(named(QStringLiteral("{W}")));
    dialog->btnOk->click();
    QVERIFY(QTest::qWaitFor([&dialog] { return dialog.isNull(); }, 5000));
    const QStringList added = saved(QStringLiteral("select id from items where id > %1 order by id;").arg(before));
    QCOMPARE(added.size(), 8);
    for (int i = 0; i < added.size(); ++i)
        ids.insert(QStringLiteral("n%1").arg(i + 1), added.at(i).toInt());
    // The page is loaded again so that the checks see the hidden flags as stored, not what the
    // generator left on the page.
    title->showActPage();
    QVERIFY(!shown("S1") && !shown("S2") && !shown("B") && !shown("C") && !shown("n5"));
    QVERIFY(shown("F1") && shown("E"));

    click("F1");
    QVERIFY(shown("S1"));
    QVERIFY(!shown("S2"));
    // The symbols form a ring: clicking the visible one hides it and shows the next, here S1 and
    // then S2.
    click("S1");
    QVERIFY(!shown("S1"));
    QVERIFY(shown("S2"));
    // Field 2 shows its own first copy.
    click("F2");
    QVERIFY(shown("n1"));
    QVERIFY(!shown("S1"));

    // S2 is visible and ticked for F1, so C appears. F2 shows n1 but has an empty list, and F3
    // shows no symbol, so both get their wrong copies, n6 and n8. The evaluation button gives way
    // to the back button.
    click("E");
    QVERIFY(!shown("E"));
    QVERIFY(shown("B"));
    QVERIFY(shown("C"));
    QVERIFY(!shown("W"));
    QVERIFY(shown("n6") && !shown("n5"));
    QVERIFY(shown("n8") && !shown("n7"));

    // Switches the two buttons back and hides the indicators of the three fields, whichever of
    // them were visible; the fields themselves are not touched.
    click("B");
    QVERIFY(shown("E"));
    QVERIFY(!shown("B"));
    QVERIFY(!shown("C") && !shown("n6") && !shown("n8"));
    QVERIFY(shown("F1") && shown("F2") && shown("F3"));
}

// One press takes every selected page item in the scene's order; other
// selected objects are left out, also by the Select buttons.
void TestSymbolSelect::severalSelectedAtOnce()
{
    vqtest::ModalAnswerer answers;
    QPointer<vq::SymbolSelectDialog> dialog = new vq::SymbolSelectDialog(window);
    // A selectable item that is no GraphicsFileItem, so it has no row id the dialog could take.
    auto *stranger = new QGraphicsRectItem(0, 0, 10, 10);
    stranger->setFlag(QGraphicsItem::ItemIsSelectable);
    scene->addItem(stranger);
    scene->clearSelection();
    stranger->setSelected(true);
    dialog->backId->setText(QStringLiteral("5"));
    // The stranger is the only selected object, so the press finds no page item and the typed 5
    // must remain.
    dialog->btnBackSel->click();
    QCOMPARE(dialog->backId->text(), QStringLiteral("5"));
    // The selection is extended and not replaced: the stranger stays selected, and the Add buttons
    // below have to skip it.
    for (const QString &name : {QStringLiteral("F1"), QStringLiteral("F3"), QStringLiteral("S2")})
        scene->getItemById(ids.value(name))->setSelected(true);
    QStringList order;
    // Qt promises no particular order for selectedItems(), so the expected rows are built from the
    // scene's own answer, using the text form of the dialog's rows.
    for (QGraphicsItem *selected : scene->selectedItems()) {
        if (auto *item = dynamic_cast<vq::GraphicsFileItem *>(selected))
            order << QStringLiteral("(%1) %2").arg(item->id).arg(item->name);
    }
    QCOMPARE(order.size(), 3);
    dialog->btnFieldAdd->click();
    // Both buttons read the same selection, so adding the fields must leave it intact. The dialog
    // takes any page item in either list, which is why F1 also appears as a symbol and S2 as a
    // field.
    dialog->btnItemAdd->click();
    QStringList fieldRows;
    QStringList itemRows;
    for (int i = 0; i < dialog->lwFieldList->count(); ++i)
        fieldRows << dialog->lwFieldList->item(i)->text();
    for (int i = 0; i < dialog->lwItemList->count(); ++i)
        itemRows << dialog->lwItemList->item(i)->text();
    QCOMPARE(fieldRows, order);
    QCOMPARE(itemRows, order);
    QCOMPARE(dialog->fieldList().size(), 3);
    // Deleted directly, since this dialog was neither shown nor closed and so does not delete
    // itself. The stranger goes after it; deleting a graphics item also takes it out of its scene.
    delete dialog.data();
    delete stranger;
}

QTEST_MAIN(TestSymbolSelect)
#include "tst_symbolselect.moc"
