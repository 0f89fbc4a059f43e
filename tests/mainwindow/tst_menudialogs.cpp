// The dialogs that the Edit, Page and Tools menus open, on a title made by
// the test: each opens from its action, takes its input and gives it back
// (into the title's tables, the preferences or the main window's state).

#include "ModalAnswerer.h"
#include "NewTitle.h"
#include "OpenTitleFixture.h"
#include "RunWithTimeout.h"
#include "ScopeExit.h"
#include "WaitUntil.h"

#include "app/PrefStore.h"
#include "app/UserCredentials.h"
#include "app/UserPref.h"
#include "app/VarnelSettings.h"
#include "dialogs/AlignDialog.h"
#include "dialogs/BatchPageEdit.h"
#include "templates/tmpl8/EditBoxes.h"
#include "extras/wordlist/ShowWordsList.h"
#include "items/ChangeStyle.h"
#include "items/ItemGroup.h"
#include "items/GraphicsFileItem.h"
#include "lists/SearchGuidepost.h"
#include "lists/ShowMediaList.h"
#include "lists/ShowListChaptersFilter.h"
#include "lists/ShowMediaListData.h"
#include "lists/ToolTipsModeGuidepost.h"
#include "mainwindow/MainWindow.h"
#include "player/ContentManager.h"
#include "player/ContentManagerTW.h"
#include "props/FloatMainMenu.h"
#include "props/FloatMainMenuModel.h"
#include "props/ItemSnapMark.h"
#include "scene/VarnelScene.h"
#include "titledb/FileChapter.h"
#include "titledb/TitleContext.h"
#include "titledb/VarnelFile.h"
#include "titledb/FileUser.h"
#include "users/UserMenuDialog.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QMouseEvent>
#include <QScrollBar>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTimer>
#include <QTreeWidget>
#include <QWebElement>
#include <QWebFrame>
#include <QWebPage>
#include <QWebSettings>
#include <QtTest>

#include <memory>

using vq::MainWindow;

namespace {

// Runs a query with one bound value on the default connection, so it sees rows that the open title
// has written but not yet saved. A failed query and an empty result both give the text "<no row>".
// As an int that text reads 0, so compare as text where a missing row must not pass for a zero.
QVariant menuCell(const QString &sql, const QVariant &value)
{
    QSqlQuery query(QSqlDatabase::database());
    query.prepare(sql);
    query.addBindValue(value);
    if (!query.exec() || !query.next())
        return QVariant(QStringLiteral("<no row>"));
    return query.value(0);
}

// Records "mark,target,accept,revoke" joined by ";".
QList<vq::FileItem> snapRecords(const QString &text)
{
    // An empty text gives an empty list, because empty records are skipped. Empty fields inside a
    // record are kept, so "1,0,x," gives mark 1, target 0, accept "x" and an empty revoke. A field
    // beyond the end reads as 0 or as an empty string instead of failing.
    QList<vq::FileItem> records;
    for (const QString &part : text.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        const QStringList f = part.split(QLatin1Char(','));
        vq::FileItem record;
        record.snapMark = f.value(0).toInt();
        record.snapTarget = f.value(1).toInt();
        record.snapAccept = f.value(2);
        record.snapRevoke = f.value(3);
        records << record;
    }
    return records;
}

} // namespace

// Qt Test runs the private slots: init() and cleanup() around each test and each of its data rows,
// and a slot ending in _data fills the table for its namesake. The fixture, inherited privately,
// supplies the title and the scene that the tests use. QObject has to stay the first base class,
// since moc requires it.
class TestMenuDialogs : public QObject, private vqtest::OpenTitleFixture
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void actionsOpenTheirDialogs_data();
    void actionsOpenTheirDialogs();
    void changeStyleRefusals_data();
    void changeStyleRefusals();
    void styleClasses_data();
    void styleClasses();
    void changeStyleClasses_data();
    void changeStyleClasses();
    void changeStyleNeedsAnOldClass();
    void changeStyleRewritesTexts();
    void snapCommonValues_data();
    void snapCommonValues();
    void snapRuleText_data();
    void snapRuleText();
    void snapMarkWritesEverySelectedItem();
    void snapDialogOnSelection_data();
    void snapDialogOnSelection();
    void snapDialogKeepsOwnerCheck();
    void floatMainMenuLevels();
    void floatMainMenuHost();
    void floatMainMenuEmptyLevel();
    void floatMainMenuDeletedAction();
    void floatMainMenuDrag_data();
    void floatMainMenuDrag();
    void alignPlaces_data();
    void alignPlaces();
    void alignSizesOneObject();
    void alignNothingSelected();
    void alignSizeControls();
    void alignFlatPolygon();
    void layoutEditorWritesNothing();
    void batchPageGrid_data();
    void batchPageGrid();
    void batchPageLabels_data();
    void batchPageLabels();
    void batchPageCopiesObjects();
    void batchPageForeignAndMissingPages();
    void contentManagerListsAndRenames();
    void userMenuFollowsRole_data();
    void userMenuFollowsRole();
    void userMenuRunsAction();
    void search_data();
    void search();
    void objectManagerFollowsPage_data();
    void objectManagerFollowsPage();
    void objectManagerShownAgainStartsAfresh();
    void objectManagerAfterRestore();
    void toolTipsMode_data();
    void toolTipsMode();

private:
    // The helpers stand outside the slots section, otherwise Qt Test would take those without
    // arguments for tests and the rest would be listed as slots for no reason. They return the id
    // of the new row, which the tests use for itemById() and for their queries.
    int addRect(int left, int top = 0, int width = 40, int height = 30);
    int addText(const QString &html);
    int addPicture(int pageId, const QString &name);
    // Borrowed from MainWindow::instance() in init() and not deleted here. The window outlives a
    // single test, so whatever a test leaves in it, such as the login or the open lists, has to be
    // undone in cleanup().
    MainWindow *window = nullptr;
};

void TestMenuDialogs::init()
{
    // The preferences are global and are set before the title is made. The title has to be open
    // before the page is shown and before showActPage() loads it.
    vq::prefs.defaultScale = QStringLiteral("1:100");
    vq::titlecontext::setTitleWritable(true);
    QVERIFY(openNewTitle(QStringLiteral("Nabídky"), 800, 600));
    vq::setCurrentUser(vq::UserCredentials());
    window = MainWindow::instance();
    window->setCurrentUserLogin(QString());
    window->pageViewAction("actionAnonymLayer")->setChecked(true);
    showPage(QSize(400, 300));
    title->showActPage();
    // Both settings hold a remembered answer. With a stored search choice or a tool tip mode other
    // than 0, Find and the tool tip action skip their question, and the tests that expect a dialog
    // would see none.
    vq::storeUserPref(QString());
    vq::prefs.toolTipsMode = 0;
}

void TestMenuDialogs::cleanup()
{
    // The window is shared by the tests, so the login set by the user menu tests is taken back
    // here.
    window->setCurrentUser(vq::FileUser(), QString());
    // The object manager is reused when it is opened again, with its old state behind it. Deleting
    // both lists makes the next test start without them, and the null checks in search() count on
    // the window's pointers being cleared by that. Deleting a null pointer does nothing when a
    // test opened neither.
    delete window->objectManagerList.data();
    delete window->searchList.data();
    if (scene)
        scene->idLabelMode = 0;
    closeTitle();
}

// Writes the row to the page that is active at the moment of the call. The rectangle is not on the
// scene yet: a test that needs itemById() or a selection calls title->showActPage() after adding
// its rows.
int TestMenuDialogs::addRect(int left, int top, int width, int height)
{
    vq::FileItem record;
    record.type = QStringLiteral("rect");
    record.left = left;
    record.top = top;
    record.width = width;
    record.height = height;
    record.visible = true;
    return title->insertRectRow(record, title->activePageId());
}

// Stores a text row of 200 x 100 on the active page with the HTML as its source. Unlike addRect()
// it goes through the general insertItem().
int TestMenuDialogs::addText(const QString &html)
{
    vq::FileItem record;
    record.type = QStringLiteral("text");
    record.src = html;
    record.width = 200;
    record.height = 100;
    record.visible = true;
    return title->insertItem(record, title->activePageId());
}

// Each action reaches its dialog: the dialog asked for carries its title.
void TestMenuDialogs::actionsOpenTheirDialogs_data()
{
    // The kind column separates real dialogs ("dialog") from plain message boxes ("warning",
    // "information"), as the answerer reports them. selectRect is set for the actions that work on
    // a selection.
    QTest::addColumn<QString>("action");
    QTest::addColumn<bool>("selectRect");
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("shownTitle");
    QTest::newRow("words") << "actionWordsList" << false << "dialog" << "Korpus";
    QTest::newRow("contents") << "actionEditContent" << false << "dialog" << "Obsah";
    QTest::newRow("align") << "actionAlign" << false << "dialog" << "Zarovnat";
    // The user panel has no window title.
    QTest::newRow("user menu") << "actionUserMenu" << false << "dialog" << "";
    QTest::newRow("batch pages") << "actionBatchPageEdit" << false << "dialog" << "Hromadné operace";
    QTest::newRow("search") << "actionFind" << false << "dialog" << "Prohledat";
    QTest::newRow("tool tips") << "actionToolTipsMode" << false << "dialog" << "Dialog";
    QTest::newRow("snap mark") << "actionChangeSnap" << true << "dialog" << "Vlastnosti položky - značka";
    // A rectangle holds no text, so the action ends in a refusal before its dialog is built. The
    // wording of that refusal is checked in changeStyleRefusals().
    QTest::newRow("style of a rectangle") << "actionChangeStyle" << true << "warning" << "Nesouhlasí typ";
    QTest::newRow("Qt box") << "actionAboutQt" << false << "information" << "O platformě Qt";
}

void TestMenuDialogs::actionsOpenTheirDialogs()
{
    QFETCH(QString, action);
    QFETCH(bool, selectRect);
    QFETCH(QString, kind);
    QFETCH(QString, shownTitle);
    // The rectangle is made for each row of the table, so the page is the same in all of them and
    // just the selection differs.
    const int rect = addRect(10);
    title->showActPage();
    if (selectRect)
        window->itemById(rect)->graphicsItem()->setSelected(true);
    QAction *menuAction = window->formAction(action.toLatin1().constData());
    QVERIFY2(menuAction, qPrintable(action));
    // Authoring actions start disabled outside an authoring login.
    menuAction->setEnabled(true);
    // The answerer has to exist before the trigger. The dialog runs modally inside trigger(),
    // which comes back when the dialog is closed, so nothing placed after the call could answer
    // it.
    vqtest::ModalAnswerer answerer;
    menuAction->trigger();
    // Exactly one box may appear: an extra warning before or after the dialog would fail the test
    // as surely as a missing dialog.
    QCOMPARE(answerer.shown().size(), 1);
    QCOMPARE(answerer.last().kind, kind);
    QCOMPARE(answerer.last().title, shownTitle);
}

void TestMenuDialogs::changeStyleRefusals_data()
{
    QTest::addColumn<bool>("selectRect");
    QTest::addColumn<QString>("text");
    QTest::newRow("nothing selected") << false << "Nebyly vybrány položky.";
    QTest::newRow("a rectangle") << true << "Nebyly vybrány jen textové položky.";
}

// The slot is called directly, so the enabled state of the action plays no part. An empty
// selection and a selection with a non-text item are told apart by their messages.
void TestMenuDialogs::changeStyleRefusals()
{
    QFETCH(bool, selectRect);
    QFETCH(QString, text);
    const int rect = addRect(10);
    title->showActPage();
    if (selectRect)
        window->itemById(rect)->graphicsItem()->setSelected(true);
    vqtest::ModalAnswerer answerer;
    window->on_actionChangeStyle_triggered();
    QCOMPARE(answerer.shown().size(), 1);
    QCOMPARE(answerer.last().text, text);
}

void TestMenuDialogs::styleClasses_data()
{
    // The rows fix what counts as a class rule: a dot at the start of a line, a plain name and
    // then the brace, with or without a space between. For "div.a { x: 1 }" the dot is not first
    // on its line, so of the two rules there just b is returned.
    QTest::addColumn<QString>("styles");
    QTest::addColumn<QStringList>("classes");
    QTest::newRow("two rules") << ".nadpis { font-size: 20pt; }\n.text {color: red}" << QStringList{"nadpis", "text"};
    QTest::newRow("tag before the dot") << "div.a { x: 1 }\n.b{}" << QStringList{"b"};
    // A lone carriage return starts a new line as well, which is why d is found. The names "a-b"
    // and "c:hover" are passed over, because a hyphen or a colon stands between the name and the
    // brace.
    QTest::newRow("hyphen and pseudo-class") << ".a-b { }\n.c:hover { }\r.d { }" << QStringList{"d"};
    QTest::newRow("rule after a brace on one line") << ".a { } .b { }" << QStringList{"a"};
    QTest::newRow("duplicates kept") << ".a {}\n.a {}" << QStringList{"a", "a"};
    QTest::newRow("empty") << "" << QStringList();
}

void TestMenuDialogs::styleClasses()
{
    QFETCH(QString, styles);
    QFETCH(QStringList, classes);
    QCOMPARE(vq::ChangeStyle::styleClasses(styles), classes);
}

// Every element with a class, as the HTML parser sees the text: "tag.class"
// in document order.
QString parsedClasses(const QString &html)
{
    QWebPage page;
    // Scripts stay off, so that the result describes the text as stored. With them on, the
    // document.write() row of changeStyleClasses_data() would add an element "div.jiny" that is
    // not in the markup.
    page.settings()->setAttribute(QWebSettings::JavascriptEnabled, false);
    page.mainFrame()->setHtml(html, QUrl());
    QStringList classes;
    // The selector matches an element whose class attribute is present but empty, which gives
    // "div." with nothing after the dot. An element without the attribute is left out. Tag names
    // are lowered because the parser reports HTML tags in capitals.
    for (const QWebElement &element : page.mainFrame()->findAllElements(QStringLiteral("[class]")))
        classes << element.tagName().toLower() + QLatin1Char('.') + element.attribute(QStringLiteral("class"));
    return classes.join(QLatin1Char(','));
}

// Presses OK while a plain message box the dialog opens is read and closed:
// "title|text" of each box.
QStringList pressWatchingBoxes(QPushButton *ok)
{
    QStringList seen;
    // Declared after the list it fills, so the timer is destroyed first and its lambda cannot
    // write to a list that is gone.
    QTimer closer;
    // A message box opened by the click runs its own event loop, and the timer fires inside that
    // loop every 50 ms. If no box opens, click() returns before the timer gets a turn and the list
    // stays empty. Only a QMessageBox is closed this way: another modal dialog would stay open and
    // hold the test.
    QObject::connect(&closer, &QTimer::timeout, [&]() {
        if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
            seen << box->windowTitle() + QLatin1Char('|') + box->text();
            box->accept();
        }
    });
    closer.start(50);
    ok->click();
    return seen;
}

void TestMenuDialogs::changeStyleClasses_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("html");
    QTest::addColumn<bool>("all");
    QTest::addColumn<QString>("oldClass");
    QTest::addColumn<QString>("classes");   // of the stored text; "" when the row is not written
    QTest::addColumn<QStringList>("kept");  // parts of the text that stay as they were
    // The old class is compared without regard to case, so "Nadpis" matches "nadpis". The new one
    // is written just as the box shows it, "Cervena", and the div of class "jiny" keeps its own.
    QTest::newRow("any case, new class as shown")
        << "text" << "<div class=\"Nadpis\">A</div><div class=\"jiny\">B</div>" << false << "nadpis"
        << "div.Cervena,div.jiny" << QStringList();
    // With the "all" box checked the old class plays no part in the match. The row also mixes
    // single quotes, an unquoted value and a tag in capitals, which must be recognised alike.
    QTest::newRow("every class")
        << "text" << "<div class='x'>a</div><DIV id=1 class=jiny>b</DIV><div class=\"Cervena\">c</div>" << true
        << "nadpis" << "div.Cervena,div.Cervena,div.Cervena" << QStringList();
    // Replacing every class does not add one. The first div has no attribute and does not appear
    // in the expected list, the second keeps its empty class and shows as "div.", the third
    // becomes "div.Cervena".
    QTest::newRow("no class and an empty one are kept")
        << "text" << "<div>a</div><div class=\"\">b</div><div class=\"nadpis\">c</div>" << true << "nadpis"
        << "div.,div.Cervena" << QStringList();
    QTest::newRow("nested paragraphs")
        << "text" << "<div class=\"nadpis\"><div class=\"NADPIS\">x</div></div>" << false << "nadpis"
        << "div.Cervena,div.Cervena" << QStringList();
    // An empty classes column means that the row must not be written. The class name matches here,
    // but it sits on tags other than DIV.
    QTest::newRow("P and SPAN left alone")
        << "text" << "<p class=\"nadpis\">a</p><span class=\"nadpis\">b</span>" << false << "nadpis" << ""
        << QStringList();
    // The markup-like text stands in three places where it is not an element. A plain text search
    // would change those as well. The title attribute comes back in double quotes with its inner
    // characters escaped, because a changed text is written out again from its parsed form.
    QTest::newRow("comments, scripts and attribute values hold no paragraphs")
        << "text"
        << "<!-- <div class=\"nadpis\">c</div> --><script>var s = '<div class=\"nadpis\">';</script>"
           "<div title='<div class=\"nadpis\">' class=\"nadpis\">x</div>"
        << false << "nadpis" << "div.Cervena"
        << QStringList{"<!-- <div class=\"nadpis\">c</div> -->", "var s = '<div class=\"nadpis\">';",
                       "title=\"&lt;div class=&quot;nadpis&quot;&gt;\""};
    QTest::newRow("the text's own script does not run")
        << "text"
        << "<div class=\"nadpis\">x</div><script>document.write('<div class=\"jiny\">napsano</div>');</script>"
        << false << "nadpis" << "div.Cervena" << QStringList{"document.write("};
    QTest::newRow("a note row") << "note" << "<div class=\"nadpis\">n</div>" << false << "nadpis" << "div.Cervena"
                                << QStringList();
    QTest::newRow("a web row is skipped") << "web" << "<div class=\"nadpis\">w</div>" << false << "nadpis" << ""
                                          << QStringList();
    QTest::newRow("nothing matched") << "text" << "<div class=\"jiny\">j</div>" << false << "nadpis" << ""
                                     << QStringList();
}

void TestMenuDialogs::changeStyleClasses()
{
    QFETCH(QString, type);
    QFETCH(QString, html);
    QFETCH(bool, all);
    QFETCH(QString, oldClass);
    QFETCH(QString, classes);
    QFETCH(QStringList, kept);
    // The styles are set before the dialog is built, since its class boxes are filled from them on
    // construction. The old class and "Cervena" must both be among these rules.
    title->setDocumentStyles(QStringLiteral(".nadpis { font-weight: bold; }\n.Cervena { color: red; }\n.jiny { }"));
    vq::FileItem record;
    record.type = type;
    record.src = html;
    record.width = 200;
    record.height = 100;
    record.visible = true;
    const int id = title->insertItem(record, title->activePageId());
    QVERIFY(id > 0);
    // Read back from the table instead of taken from the test's literal, so the later comparison
    // is with the row as it was really stored.
    const QString before = menuCell(QStringLiteral("select src from items where id = ?;"), id).toString();
    // Committing clears the modified state left by the insert. Without it the isModified() check
    // below could not tell a write by the dialog from the test's own.
    QVERIFY(title->commitChanges());
    // The items of the shown page carry a mark that a reload of the page drops.
    title->showActPage();
    // Item data lives on the graphics object and not in the title. Objects that are built anew
    // come without the mark, so a falling count shows that the page was reloaded.
    for (QGraphicsItem *item : scene->items())
        item->setData(7, true);
    // On an empty scene the counts would be 0 before and after, and the check for "not reloaded"
    // would prove nothing.
    QVERIFY(!scene->items().isEmpty());
    const auto marked = [this]() {
        int count = 0;
        for (QGraphicsItem *item : scene->items())
            count += item->data(7).toBool() ? 1 : 0;
        return count;
    };
    const int markedBefore = marked();
    // The dialog gets its ids directly, so no selection on the scene is needed.
    vq::ChangeStyle dialog({id});
    dialog.cbAll->setChecked(all);
    QCOMPARE(dialog.cbOld->isEnabled(), !all);
    dialog.cbOld->setCurrentText(oldClass);
    dialog.cbNew->setCurrentText(QStringLiteral("Cervena"));
    // An empty list means that no message box was opened. The dialog is accepted even when no text
    // matched, so its result alone does not say whether something was written.
    QCOMPARE(pressWatchingBoxes(dialog.butOK), QStringList());
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    const QString after = menuCell(QStringLiteral("select src from items where id = ?;"), id).toString();
    // The exact text is compared in this branch. A row that was parsed and written out again
    // without a change of class would still differ in its quoting and be caught.
    if (classes.isEmpty()) {
        QCOMPARE(after, before);
        // Nothing was stored: the title has nothing to save, and the page
        // was not loaded again.
        QCOMPARE(title->isModified(), 0);
        QCOMPARE(marked(), markedBefore);
        return;
    }
    // The page's items were built again (the page itself stays).
    QVERIFY(marked() < markedBefore);
    // Classes are compared through the parser, not as text, because quoting and the case of tags
    // may change when the text is written out. The parts that must survive literally are checked
    // one by one after this.
    QCOMPARE(parsedClasses(after), classes);
    for (const QString &part : kept)
        QVERIFY2(after.contains(part), qPrintable(after));
}

// Every class is replaced, but the old class box must still name one for
// OK to act.
void TestMenuDialogs::changeStyleNeedsAnOldClass()
{
    title->setDocumentStyles(QStringLiteral(".nadpis { }\n.cervena { }"));
    const int id = addText(QStringLiteral("<div class=\"nadpis\">A</div>"));
    QVERIFY(id > 0);
    QVERIFY(title->commitChanges());
    // Checking "all" disables the old class box, and clear() then leaves it without a class. OK in
    // this state opens no message, leaves the dialog open and writes nothing.
    vq::ChangeStyle dialog({id});
    dialog.cbAll->setChecked(true);
    QVERIFY(!dialog.cbOld->isEnabled());
    dialog.cbOld->clear();
    dialog.cbNew->setCurrentText(QStringLiteral("cervena"));
    // The dialog is shown here, unlike in changeStyleClasses(), because the proof that OK did not
    // close it is that it is still visible.
    dialog.show();
    QCOMPARE(pressWatchingBoxes(dialog.butOK), QStringList());
    QVERIFY(dialog.isVisible());
    QCOMPARE(menuCell(QStringLiteral("select src from items where id = ?;"), id).toString(),
             QStringLiteral("<div class=\"nadpis\">A</div>"));
    QCOMPARE(title->isModified(), 0);
    // Unchecking the box hands the choice of the old class back to the user.
    dialog.cbAll->setChecked(false);
    QVERIFY(dialog.cbOld->isEnabled());
}

void TestMenuDialogs::changeStyleRewritesTexts()
{
    title->setDocumentStyles(QStringLiteral(".nadpis { font-weight: bold; }\n.obycejny { }"));
    // The text mixes a class known to the styles with "jiny", which no rule defines. Later just
    // the first div changes, giving "div.obycejny,div.jiny".
    const int first = addText(QStringLiteral("<div class=\"nadpis\">A</div><div class=\"jiny\">B</div>"));
    const int second = addText(QStringLiteral("<div class=\"jiny\">C</div>"));
    // A row of another type is passed over, whatever its text holds.
    vq::FileItem web;
    web.type = QStringLiteral("web");
    web.src = QStringLiteral("<div class=\"nadpis\">D</div>");
    web.width = 100;
    web.height = 50;
    const int other = title->insertItem(web, title->activePageId());
    QVERIFY(other > 0);
    vq::ChangeStyle dialog({first, other, second});
    // One entry for each of the two rules, in their order: index 0 is "nadpis" and index 1 is
    // "obycejny" in both boxes. The steps below choose by these indexes.
    QCOMPARE(dialog.cbOld->count(), 2);
    QVERIFY(dialog.butOK->isEnabled());

    // The same class asks and changes nothing.
    dialog.cbOld->setCurrentIndex(0);
    dialog.cbNew->setCurrentIndex(0);
    QCOMPARE(pressWatchingBoxes(dialog.butOK),
             QStringList{QStringLiteral("Styly jsou stejné|Nový styl je stejný jako původní.")});
    // Rejected is also the result of a dialog that has not been closed yet. The same dialog is
    // therefore used for the second try, now with a different new class.
    QCOMPARE(dialog.result(), int(QDialog::Rejected));
    dialog.cbNew->setCurrentIndex(1);
    QCOMPARE(pressWatchingBoxes(dialog.butOK), QStringList());
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QCOMPARE(parsedClasses(menuCell(QStringLiteral("select src from items where id = ?;"), first).toString()),
             QStringLiteral("div.obycejny,div.jiny"));
    QCOMPARE(menuCell(QStringLiteral("select src from items where id = ?;"), second).toString(),
             QStringLiteral("<div class=\"jiny\">C</div>"));
    QCOMPARE(menuCell(QStringLiteral("select src from items where id = ?;"), other).toString(),
             QStringLiteral("<div class=\"nadpis\">D</div>"));
}

void TestMenuDialogs::snapCommonValues_data()
{
    QTest::addColumn<QString>("records");
    // The expected text is what the dialog offers for the whole selection. With no items the
    // neutral values are mark 0, target 0, accept action 2 and revoke action 1, with both ids
    // empty. A field on which the items disagree falls back to the same values.
    QTest::addColumn<QString>("expected");   // mark,target,acceptAction,acceptId,revokeAction,revokeId
    QTest::newRow("no items") << "" << "0,0,2,,1,";
    QTest::newRow("one item") << "4,2,3:57,4" << "4,2,3,57,4,";
    QTest::newRow("same values") << "4,1,1,2;4,1,1,2" << "4,1,1,,2,";
    QTest::newRow("marks differ") << "4,1,2,1;5,1,2,1" << "0,1,2,,1,";
    // A mark of 0 counts as "not set" and does not clash, so 0 and 6 give 6, while 4 and 5 in the
    // row above give 0.
    QTest::newRow("mark and no mark") << "0,0,2,1;6,0,2,1" << "6,0,2,,1,";
    QTest::newRow("targets differ") << "1,2,2,1;1,3,2,1" << "1,0,2,,1,";
    // The two actions are judged apart from each other: accept 3 and 1 disagree and become 2,
    // while revoke is 4 in both items and stays 4.
    QTest::newRow("actions differ") << "1,0,3,4;1,0,1,4" << "1,0,2,,4,";
    // The accept ids are 5, 6 and 5. The third item agrees with the first, yet the id stays empty
    // once a clash was found. The revoke ids are 9, 9 and none, and a missing id does not clash,
    // so 9 remains.
    QTest::newRow("script ids differ") << "1,0,2:5,1:9;1,0,2:6,1:9;1,0,2:5,1" << "1,0,2,,1,9";
    // An accept text that is no number and an empty one both read as the neutral action, 2 for
    // accept and 1 for revoke.
    QTest::newRow("unreadable actions") << "1,0,x,;1,0,," << "1,0,2,,1,";
}

void TestMenuDialogs::snapCommonValues()
{
    QFETCH(QString, records);
    QFETCH(QString, expected);
    // The records are kept in a local list because commonValues() takes pointers. The pointers
    // lead into this list, so it must stay unchanged and alive until the call is over.
    QList<vq::FileItem> rows = snapRecords(records);
    QList<vq::FileItem *> items;
    for (vq::FileItem &row : rows)
        items << &row;
    const vq::ItemSnapMark::Common c = vq::ItemSnapMark::commonValues(items);
    const QString got = QStringLiteral("%1,%2,%3,%4,%5,%6")
                            .arg(c.mark).arg(c.target).arg(c.acceptAction).arg(c.acceptId)
                            .arg(c.revokeAction).arg(c.revokeId);
    QCOMPARE(got, expected);
}

void TestMenuDialogs::snapRuleText_data()
{
    // A rule is stored as "action" or "action:id". The id is written as a number, so "007" becomes
    // 7. Zero is a valid id and gives "4:0", while a negative number or a text leaves the action
    // alone.
    QTest::addColumn<int>("action");
    QTest::addColumn<QString>("scriptId");
    QTest::addColumn<QString>("expected");
    QTest::newRow("no id") << 2 << "" << "2";
    QTest::newRow("id") << 3 << "57" << "3:57";
    QTest::newRow("leading zeros") << 1 << "007" << "1:7";
    QTest::newRow("zero") << 4 << "0" << "4:0";
    QTest::newRow("negative dropped") << 2 << "-3" << "2";
    QTest::newRow("text dropped") << 2 << "abc" << "2";
}

void TestMenuDialogs::snapRuleText()
{
    QFETCH(int, action);
    QFETCH(QString, scriptId);
    QFETCH(QString, expected);
    QCOMPARE(vq::ItemSnapMark::ruleText(action, scriptId), expected);
}

void TestMenuDialogs::snapMarkWritesEverySelectedItem()
{
    const int a = addRect(10);
    const int b = addRect(100);
    const int notSelected = addRect(200);
    title->showActPage();
    window->itemById(a)->graphicsItem()->setSelected(true);
    window->itemById(b)->graphicsItem()->setSelected(true);
    // The third rectangle stays unselected and serves as the control: after OK its mark must still
    // be 0.
    vqtest::ModalAnswerer answerer;
    // The callback runs while the dialog is open and plays the user. If another widget turns up,
    // it returns Rejected, nothing is stored and the comparisons below fail.
    answerer.pushDialog([](QWidget *widget) {
        auto *dialog = qobject_cast<vq::ItemSnapMark *>(widget);
        if (!dialog)
            return int(QDialog::Rejected);
        dialog->snapMark->setValue(5);
        // The target is stored as its index, the actions as index plus one. Target index 2 gives
        // 2, accept index 2 with the id "007" gives "3:7", and revoke index 3 gives 4, so the row
        // reads "5|2|3:7|4".
        dialog->snapTarget->setCurrentIndex(2);
        dialog->snapAccept->setCurrentIndex(2);
        dialog->snapAcceptScriptId->setText(QStringLiteral("007"));
        dialog->snapRevoke->setCurrentIndex(3);
        dialog->findChild<QPushButton *>(QStringLiteral("butOK"))->click();
        return dialog->result();
    });
    window->on_actionChangeSnap_triggered();
    // Both the table and the item objects on the shown page have to carry the new values. If the
    // objects kept the old ones, the page and the title would disagree until the next reload.
    for (int id : {a, b}) {
        QCOMPARE(menuCell(QStringLiteral("select snap_mark || '|' || snap_target || '|' || snap_accept || '|' || "
                                         "snap_revoke from items where id = ?;"),
                          id)
                     .toString(),
                 QStringLiteral("5|2|3:7|4"));
        QCOMPARE(window->itemById(id)->snapAccept, QStringLiteral("3:7"));
    }
    QCOMPARE(menuCell(QStringLiteral("select snap_mark from items where id = ?;"), notSelected).toInt(), 0);
}

// Items "type:mark,target,accept,revoke" joined by ";" are selected and the
// action is run: what the dialog shows ("mark|target|accept|id|revoke|id",
// empty when no dialog opens) and what each row holds after OK or Cancel.
void TestMenuDialogs::snapDialogOnSelection_data()
{
    QTest::addColumn<QString>("items");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("stored");
    // The mark shown is the common one, and OK writes it to both rows: the ellipse that had mark 0
    // ends with 3.
    QTest::newRow("marks 3 and 0") << "rect:3,0,2,1;ellipse:0,0,2,1" << true
                                   << "3|Tažená položka|Zarovnat||Zachovat pozici|" << "3|0|2|1;3|0|2|1";
    // Marks 3 and 5 clash, so the box shows 0. OK then stores that 0 in both rows, which means
    // that the fields are written even when the user touched none of them.
    QTest::newRow("marks 3 and 5") << "rect:3,0,2,1;rect:5,0,2,1" << true
                                   << "0|Tažená položka|Zarovnat||Zachovat pozici|" << "0|0|2|1;0|0|2|1";
    // The second item has no script id, so 12 is offered as the common one and ends up in both
    // rows as "4:12".
    QTest::newRow("ids 12 and none") << "rect:1,1,4:12,1;rect:1,1,4,1" << true
                                     << "1|Cílová položka|Vrátit zpět|12|Zachovat pozici|"
                                     << "1|1|4:12|1;1|1|4:12|1";
    QTest::newRow("ids 12 and 13") << "rect:1,0,2:12,3;rect:1,0,2:13,3" << true
                                   << "1|Tažená položka|Zarovnat||Skrýt|" << "1|0|2|3;1|0|2|3";
    QTest::newRow("new item") << "rect:0,0,2,1" << true << "0|Tažená položka|Zarovnat||Zachovat pozici|"
                              << "0|0|2|1";
    // Both actions and both other fields clash, so the neutral values are shown. The ids 7 and 8
    // each occur in one item and are offered. Cancel has to leave the two rows exactly as they
    // were.
    QTest::newRow("cancel") << "rect:3,2,3:7,4:8;rect:5,1,1,2" << false
                            << "0|Tažená položka|Zarovnat|7|Zachovat pozici|8" << "3|2|3:7|4:8;5|1|1|2";
    // Lines and videos have no such dialog. The callback is then not run, so the shown text stays
    // empty and the rows keep their values.
    QTest::newRow("lines and videos") << "line:3,0,2,1;video:4,0,2,1" << true << "" << "3|0|2|1;4|0|2|1";
}

void TestMenuDialogs::snapDialogOnSelection()
{
    QFETCH(QString, items);
    QFETCH(bool, ok);
    QFETCH(QString, shown);
    QFETCH(QString, stored);
    QList<int> ids;
    for (const QString &part : items.split(QLatin1Char(';'))) {
        vq::FileItem record;
        record.type = part.section(QLatin1Char(':'), 0, 0);
        record.width = 40;
        record.height = 30;
        record.visible = true;
        // Rectangles have an insert call of their own, the other types go through the general one.
        const int id = record.type == QLatin1String("rect") ? title->insertRectRow(record, title->activePageId())
                                                             : title->insertItem(record, title->activePageId());
        const QStringList f = part.section(QLatin1Char(':'), 1).split(QLatin1Char(','));
        QSqlQuery query(QSqlDatabase::database());
        // The four snap fields are written straight to the row, so the test does not depend on
        // what the insert calls do with them. This happens before showActPage(), which loads the
        // items from the rows.
        query.prepare(QStringLiteral("update items set snap_mark = ?, snap_target = ?, snap_accept = ?, "
                                     "snap_revoke = ? where id = ?;"));
        // The values are bound by position, so their order must follow the question marks, with
        // the id last.
        for (const QVariant &value : {QVariant(f.value(0).toInt()), QVariant(f.value(1).toInt()),
                                      QVariant(f.value(2)), QVariant(f.value(3)), QVariant(id)})
            query.addBindValue(value);
        QVERIFY(query.exec());
        ids << id;
    }
    title->showActPage();
    for (int id : ids) {
        QVERIFY2(window->itemById(id), qPrintable(QString::number(id)));
        window->itemById(id)->graphicsItem()->setSelected(true);
    }
    QString seen;
    vqtest::ModalAnswerer answerer;
    // The text is captured by reference and filled while the dialog is open. An answer that bails
    // out leaves it empty, and the comparison with the expected text then reports the failure.
    answerer.pushDialog([&seen, ok](QWidget *widget) {
        auto *dialog = qobject_cast<vq::ItemSnapMark *>(widget);
        if (!dialog)
            return int(QDialog::Rejected);
        auto field = [dialog](const char *name) { return dialog->findChild<QWidget *>(QLatin1String(name)); };
        // The size of the dialog is part of the test. With another size it is rejected unread.
        if (dialog->size() != QSize(476, 160))
            return int(QDialog::Rejected);
        // The widgets are fetched by object name and not through the dialog's members, so the
        // names are checked along with the values.
        seen = QStringList{QString::number(qobject_cast<QSpinBox *>(field("snapMark"))->value()),
                           qobject_cast<QComboBox *>(field("snapTarget"))->currentText(),
                           qobject_cast<QComboBox *>(field("snapAccept"))->currentText(),
                           qobject_cast<QLineEdit *>(field("snapAcceptScriptId"))->text(),
                           qobject_cast<QComboBox *>(field("snapRevoke"))->currentText(),
                           qobject_cast<QLineEdit *>(field("snapRevokeScriptId"))->text()}
                   .join(QLatin1Char('|'));
        dialog->findChild<QPushButton *>(QLatin1String(ok ? "butOK" : "butCancel"))->click();
        return dialog->result();
    });
    window->on_actionChangeSnap_triggered();
    QCOMPARE(seen, shown);
    QStringList rows;
    for (int id : ids)
        rows << menuCell(QStringLiteral("select snap_mark || '|' || snap_target || '|' || snap_accept || '|' || "
                                        "snap_revoke from items where id = ?;"),
                         id)
                    .toString();
    QCOMPARE(rows.join(QLatin1Char(';')), stored);
}

// OK stores the fields of every own item; a row of another user is left as
// it is and the user is told; a typed id that is no number is dropped.
void TestMenuDialogs::snapDialogKeepsOwnerCheck()
{
    const int own = addRect(10);
    const int foreign = addRect(100);
    QSqlQuery query(QSqlDatabase::database());
    // Another creator in the row is what makes it foreign. The login is empty in this test, so
    // "jiny" cannot be the current user.
    query.prepare(QStringLiteral("update items set created_by = ? where id = ?;"));
    query.addBindValue(QStringLiteral("jiny"));
    query.addBindValue(foreign);
    QVERIFY(query.exec());
    title->showActPage();
    window->itemById(own)->graphicsItem()->setSelected(true);
    window->itemById(foreign)->graphicsItem()->setSelected(true);
    vqtest::ModalAnswerer answerer;
    answerer.pushDialog([](QWidget *widget) {
        auto *dialog = qobject_cast<vq::ItemSnapMark *>(widget);
        if (!dialog)
            return int(QDialog::Rejected);
        dialog->findChild<QSpinBox *>(QStringLiteral("snapMark"))->setValue(7);
        // The text starts with a digit but is no number as a whole. The id is dropped and the
        // accept rule is stored as plain "2".
        dialog->findChild<QLineEdit *>(QStringLiteral("snapAcceptScriptId"))->setText(QStringLiteral("5'; --"));
        dialog->findChild<QPushButton *>(QStringLiteral("butOK"))->click();
        return dialog->result();
    });
    // This answers the message about the foreign row. It is queued after the dialog's callback,
    // because answers are used up in the order in which the boxes appear.
    answerer.push(QMessageBox::Ok);
    window->on_actionChangeSnap_triggered();
    const QString sql = QStringLiteral("select snap_mark || '|' || snap_accept from items where id = ?;");
    QCOMPARE(menuCell(sql, own).toString(), QStringLiteral("7|2"));
    // The foreign row still has the values of a new one, mark 0 and accept action 2, although it
    // was selected together with the own one.
    QCOMPARE(menuCell(sql, foreign).toString(), QStringLiteral("0|2"));
    QStringList texts;
    // The message is looked for among all boxes shown, since the dialog itself is recorded there
    // too.
    for (const vqtest::ModalAnswerer::Shown &box : answerer.shown())
        texts << box.text;
    QVERIFY2(texts.contains(QStringLiteral("Položku vlastní jiný uživatel, změny nebudou uloženy.")),
             qPrintable(texts.join(QLatin1String(" / "))));
}

void TestMenuDialogs::floatMainMenuLevels()
{
    QMenu file(QStringLiteral("Soubor"));
    QAction *open = file.addAction(QStringLiteral("Otevřít"));
    file.addSeparator();
    file.addAction(QStringLiteral("Skrytá"))->setVisible(false);
    QAction *print = file.addAction(QStringLiteral("Tisk"));
    print->setEnabled(false);
    QAction quit(QStringLiteral("Konec"), nullptr);
    // The list gets the menu's own action for a submenu and a plain action for a command. Opening
    // the former goes one level down, clicking the latter runs it.
    vq::FloatMainMenu menu({file.menuAction(), &quit});
    vq::FloatMainMenuModel *model = menu.menuModel();
    auto rows = [model] {
        QStringList texts;
        for (int row = 0; row < model->rowCount(); ++row)
            texts << model->data(model->index(row, 0)).toString();
        return texts.join(QLatin1Char('|'));
    };
    QCOMPARE(rows(), QStringLiteral("Soubor|Konec"));
    // The entry that leads to a submenu carries an icon, a plain command has none.
    QVERIFY(!model->data(model->index(0, 0), Qt::DecorationRole).isNull());
    QVERIFY(model->data(model->index(1, 0), Qt::DecorationRole).isNull());

    QSignalSpy opened(open, &QAction::triggered);
    // The menu lives on the stack for the whole test, so a count of 1 does not mean that it was
    // deleted. The list sends this signal itself when an entry has run and it hides, which the
    // host takes as its cue.
    QSignalSpy gone(&menu, &QObject::destroyed);
    menu.show();
    model->on_itemClicked(model->index(0, 0));
    // Below the top, row 0 is the way back and the entries start at row 1. The separator and the
    // hidden action take no row. The disabled one is listed, but without item flags.
    QCOMPARE(rows(), QStringLiteral("Zpět|Otevřít|Tisk"));
    QCOMPARE(model->depth(), 2);
    QCOMPARE(model->flags(model->index(2, 0)), Qt::NoItemFlags);
    // A disabled entry does nothing; the back entry returns to the top.
    model->on_itemClicked(model->index(2, 0));
    QCOMPARE(model->depth(), 2);
    model->on_itemClicked(model->index(0, 0));
    QCOMPARE(rows(), QStringLiteral("Soubor|Konec"));
    QCOMPARE(model->depth(), 1);
    QVERIFY(gone.isEmpty());
    QVERIFY(menu.isVisible());

    // An ordinary action runs and the list hides, telling its host.
    model->on_itemClicked(model->index(0, 0));
    model->on_itemClicked(model->index(1, 0));
    QCOMPARE(opened.count(), 1);
    QCOMPARE(gone.count(), 1);
    QVERIFY(!menu.isVisible());
    // The next showing starts at the top again.
    menu.displayMenu();
    QCOMPARE(rows(), QStringLiteral("Soubor|Konec"));
    QVERIFY(menu.isVisible());
}

void TestMenuDialogs::floatMainMenuHost()
{
    // The preference is global and is put back right after the call, before the comparison. A
    // failing QCOMPARE returns at once and would otherwise leave 64 for the following tests.
    const int savedSize = vq::prefs.tabletToolsSize;
    vq::prefs.tabletToolsSize = 64;
    vqtest::ModalAnswerer answerer;
    QString seen;
    answerer.pushDialog([&seen](QWidget *host) {
        auto *menu = host->findChild<vq::FloatMainMenu *>();
        if (!menu)
            return int(QDialog::Rejected);
        // The four parts are the window title, the height of a row, the font size and whether
        // there are entries. The last is a bool and prints as 1.
        seen = QStringLiteral("%1|%2|%3|%4")
                   .arg(host->windowTitle())
                   .arg(menu->verticalHeader()->defaultSectionSize())
                   .arg(menu->font().pointSize())
                   .arg(menu->model()->rowCount() > 0);
        return int(QDialog::Accepted);
    });
    window->showFloatMainMenu();
    vq::prefs.tabletToolsSize = savedSize;
    QCOMPARE(seen, QStringLiteral("Hlavní menu|57|10|1"));
}

void TestMenuDialogs::floatMainMenuEmptyLevel()
{
    // A submenu of nothing but separators and hidden entries opens as a
    // level holding only "Zpět".
    QMenu tools(QStringLiteral("Nástroje"));
    tools.addSeparator();
    tools.addAction(QStringLiteral("Skrytá"))->setVisible(false);
    tools.addSeparator();
    vq::FloatMainMenu menu({tools.menuAction()});
    vq::FloatMainMenuModel *model = menu.menuModel();
    // The submenu is opened although it has nothing to offer. The depth still grows to 2, so the
    // back entry is needed as the way out.
    model->on_itemClicked(model->index(0, 0));
    QCOMPARE(model->rowCount(), 1);
    QCOMPARE(model->data(model->index(0, 0)).toString(), QStringLiteral("Zpět"));
    QCOMPARE(model->depth(), 2);
    model->on_itemClicked(model->index(0, 0));
    QCOMPARE(model->rowCount(), 1);
    QCOMPARE(model->data(model->index(0, 0)).toString(), QStringLiteral("Nástroje"));
    QCOMPARE(model->depth(), 1);
}

void TestMenuDialogs::floatMainMenuDeletedAction()
{
    // Menus rebuilt while the list shows: a deleted action is skipped, on
    // the shown level and on the levels behind it.
    auto file = std::make_unique<QMenu>(QStringLiteral("Soubor"));
    // The submenu belongs to the menu that the unique_ptr holds, so the later reset deletes it
    // together with its action while the list still refers to both.
    auto *sub = file->addMenu(QStringLiteral("Poslední"));
    QAction *recent = sub->addAction(QStringLiteral("a.vq"));
    QAction *open = file->addAction(QStringLiteral("Otevřít"));
    QAction quit(QStringLiteral("Konec"), nullptr);
    vq::FloatMainMenu menu({file->menuAction(), &quit});
    vq::FloatMainMenuModel *model = menu.menuModel();
    QSignalSpy gone(&menu, &QObject::destroyed);
    // Row 0 opens "Soubor". There row 1 is "Poslední", as row 0 is the way back, and clicking it
    // leads to the third level with "a.vq" in row 1.
    model->on_itemClicked(model->index(0, 0));
    model->on_itemClicked(model->index(1, 0));
    QCOMPARE(model->depth(), 3);
    QCOMPARE(model->data(model->index(1, 0)).toString(), QStringLiteral("a.vq"));
    delete recent;
    // The row stays in the shown level after its action was deleted, but holds no action and no
    // text. A click on it neither runs something nor changes the level.
    QCOMPARE(model->actionAt(1), nullptr);
    QVERIFY(model->data(model->index(1, 0)).isNull());
    model->on_itemClicked(model->index(1, 0));
    QCOMPARE(gone.count(), 0);
    QCOMPARE(model->depth(), 3);
    // Back on the file level, its deleted entry is left out.
    delete open;
    // Going back builds the level again from what still exists: "Zpět" and "Poslední". That is why
    // the count is 2 here, while the deleted entry of the shown level above kept its row.
    model->on_itemClicked(model->index(0, 0));
    QCOMPARE(model->rowCount(), 2);
    QCOMPARE(model->data(model->index(1, 0)).toString(), QStringLiteral("Poslední"));
    // The whole menu goes: the top level keeps what is left.
    file.reset();
    QCOMPARE(model->actionAt(1), nullptr);
    model->on_itemClicked(model->index(1, 0));
    // With the menu gone, row 1 does nothing, but the back entry still works. The top level then
    // lists "Konec" alone, and no step on the way made the list hide.
    model->on_itemClicked(model->index(0, 0));
    QCOMPARE(model->depth(), 1);
    QCOMPARE(model->rowCount(), 1);
    QCOMPARE(model->data(model->index(0, 0)).toString(), QStringLiteral("Konec"));
    QCOMPARE(gone.count(), 0);
}

void TestMenuDialogs::floatMainMenuDrag_data()
{
    QTest::addColumn<int>("moves");
    QTest::addColumn<bool>("scrolls");
    QTest::newRow("a tap runs the entry under the finger") << 0 << false;
    QTest::newRow("a drag scrolls and runs nothing") << 8 << true;
}

void TestMenuDialogs::floatMainMenuDrag()
{
    QFETCH(int, moves);
    QFETCH(bool, scrolls);
    QList<QAction *> actions;
    // The actions' lambdas write here, so the list is declared before the owner that deletes those
    // actions.
    QStringList ran;
    QObject owner;
    for (int i = 0; i < 60; ++i) {
        auto *action = new QAction(QStringLiteral("Položka %1").arg(i), &owner);
        connect(action, &QAction::triggered, [&ran, i]() { ran << QString::number(i); });
        actions << action;
    }
    vq::FloatMainMenu menu(actions);
    // Sixty rows of 40 pixels need 2400 pixels in a window of 300, so there is plenty to scroll.
    menu.verticalHeader()->setDefaultSectionSize(40);
    menu.resize(300, 300);
    menu.show();
    // The row under a point and the scroll range are known once the window has its real layout, so
    // the test waits for it before it sends mouse events.
    QVERIFY(QTest::qWaitForWindowExposed(&menu));
    QWidget *port = menu.viewport();
    const auto send = [port](QEvent::Type type, const QPoint &at) {
        const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
        // A move reports no button of its own but holds the left one, while a release names the
        // left one and holds none. With other values a drag could not be told from a plain hover.
        QMouseEvent event(type, at, port->mapToGlobal(at), button,
                          type == QEvent::MouseButtonRelease ? Qt::MouseButtons() : Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(port, &event);
    };
    const QPoint start(100, 250);
    // Looked up before the press, because a drag moves the rows and another one would then lie
    // under the same point.
    const int row = menu.rowAt(start.y());
    send(QEvent::MouseButtonPress, start);
    QPoint at = start;
    // The assignment in the argument remembers the last position for the release. Eight steps of
    // 20 pixels bring the finger from y 250 to 90. With no moves it is released where it was
    // pressed.
    for (int k = 1; k <= moves; ++k)
        send(QEvent::MouseMove, at = start - QPoint(0, 20 * k));
    send(QEvent::MouseButtonRelease, at);
    // Lets work that the release has put into the event queue finish before the results are read.
    QCoreApplication::processEvents();
    QCOMPARE(menu.verticalScrollBar()->value() > 0, scrolls);
    QCOMPARE(ran, scrolls ? QStringList() : QStringList{QString::number(row)});
    // A tap runs its entry and hides the list. After a drag the list must still be open, and no
    // entry may have run.
    QCOMPARE(menu.isVisible(), scrolls);
}

void TestMenuDialogs::alignPlaces_data()
{
    QTest::addColumn<QString>("rects");       // left,top,width,height of page rectangles
    QTest::addColumn<QString>("horizontal");  // the checked radio buttons
    QTest::addColumn<QString>("vertical");
    QTest::addColumn<QString>("stored");      // left,top of each row afterwards
    // The three rectangles together span 0 to 80 across and 0 to 45 down. The expected values
    // follow from that: right-aligned lefts are 80 - 10, 80 - 20 and 80 - 30, and bottom-aligned
    // tops are 45 - 10, 45 - 10 and 45 - 40.
    const QString three = QStringLiteral("0,0,10,10;20,30,20,10;50,5,30,40");
    QTest::newRow("left") << three << "rbhL" << "rbvN" << "0,0;0,30;0,5";
    QTest::newRow("right") << three << "rbhR" << "rbvN" << "70,0;60,30;50,5";
    // The common centre is 40 across and 22.5 down. The first rectangle goes to 40 - 5 = 35 and
    // 22.5 - 5 = 17.5, stored as 17, and the third to 22.5 - 20 = 2.5, stored as 2. Halves are cut
    // off, not rounded up.
    QTest::newRow("centres") << three << "rbhC" << "rbvC" << "35,17;30,17;25,2";
    QTest::newRow("top") << three << "rbhN" << "rbvT" << "0,0;20,0;50,0";
    QTest::newRow("bottom") << three << "rbhN" << "rbvB" << "0,35;20,35;50,5";
    // The centres are spaced evenly, not the gaps. The outer centres are 5 and 215, the middle one
    // goes to 110, and its left edge is 110 - 10 = 100. Equal gaps would give 95.
    QTest::newRow("distributed") << "0,0,10,10;50,0,20,10;200,0,30,10" << "rbhE" << "rbvN"
                                 << "0,0;100,0;200,0";
    // The same rectangles in another row order: which of them are the outer two is decided by
    // position and not by id.
    QTest::newRow("distributed in another order") << "200,0,30,10;0,0,10,10;50,0,20,10" << "rbhE" << "rbvN"
                                                  << "200,0;0,0;100,0";
    QTest::newRow("distributed vertically") << "0,0,10,10;0,50,10,20;0,200,10,30" << "rbhN" << "rbvE"
                                            << "0,0;0,100;0,200";
    // The pair spans 0 to 40, with its centre at 20. The width of 11 gives 20 - 5.5 = 14.5, which
    // is stored as 14.
    QTest::newRow("odd widths centred") << "0,0,10,10;29,0,11,10" << "rbhC" << "rbvN" << "15,0;14,0";
    // Distributing needs a third object between two outer ones, so a pair stays where it is.
    QTest::newRow("two are not distributed") << "0,0,10,10;100,50,10,10" << "rbhE" << "rbvE"
                                             << "0,0;100,50";
}

// The page items take their places on the scene and in the saved title.
void TestMenuDialogs::alignPlaces()
{
    QFETCH(QString, rects);
    QFETCH(QString, horizontal);
    QFETCH(QString, vertical);
    QFETCH(QString, stored);
    QList<int> ids;
    for (const QString &rect : rects.split(QLatin1Char(';'))) {
        const QStringList v = rect.split(QLatin1Char(','));
        ids << addRect(v.at(0).toInt(), v.at(1).toInt(), v.at(2).toInt(), v.at(3).toInt());
    }
    title->showActPage();
    for (int id : ids)
        window->itemById(id)->graphicsItem()->setSelected(true);
    vq::AlignDialog dialog(window->pageScene(), nullptr);
    // The data rows name the radio buttons by object name, one for each direction. "rbhN" and
    // "rbvN" leave their direction as it is.
    dialog.findChild<QRadioButton *>(horizontal)->setChecked(true);
    dialog.findChild<QRadioButton *>(vertical)->setChecked(true);
    dialog.butOK->click();
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QStringList rows;
    // This local list hides the fixture's scene inside the function. It holds the places of the
    // graphics items, so that the rows and the picture are compared with the same expected text.
    QStringList scene;
    for (int id : ids) {
        rows << QStringLiteral("%1,%2").arg(menuCell(QStringLiteral("select left from items where id = ?;"), id).toInt())
                    .arg(menuCell(QStringLiteral("select top from items where id = ?;"), id).toInt());
        const QPointF at = window->itemById(id)->graphicsItem()->pos();
        scene << QStringLiteral("%1,%2").arg(at.x()).arg(at.y());
    }
    QCOMPARE(rows.join(QLatin1Char(';')), stored);
    QCOMPARE(scene.join(QLatin1Char(';')), stored);
    // Saved, the title file holds them (read by sqlite3 beside the program).
    title->save();
    QStringList idTexts;
    for (int id : ids)
        idTexts << QString::number(id);
    QString out;
    QString problem;
    // A separate sqlite3 process reads the saved file, so a change that lives just in the
    // program's open connection would not pass. The command line tool has to be installed, and the
    // call is limited by waitMs.
    QCOMPARE(vqtest::runWithTimeout(QStringLiteral("sqlite3"),
                                    {QSqlDatabase::database().databaseName(),
                                     QStringLiteral("select left || ',' || top from items where id in (%1) "
                                                    "order by id;").arg(idTexts.join(QLatin1Char(',')))},
                                    vqtest::waitMs, &out, nullptr, &problem),
             0);
    // The query returns its rows by id, while the expected places follow the order of insertion.
    // Keyed by id in a map, they come out in the same ascending order.
    QMap<int, QString> byId;
    const QStringList places = stored.split(QLatin1Char(';'));
    for (int i = 0; i < ids.size(); ++i)
        byId.insert(ids.at(i), places.at(i));
    QCOMPARE(out.trimmed().split(QLatin1Char('\n')), byId.values());
}

// One object: only its size changes, around its old centre; the alignment
// buttons do nothing.
void TestMenuDialogs::alignSizesOneObject()
{
    const int id = addRect(100, 100, 40, 30);
    title->showActPage();
    window->itemById(id)->graphicsItem()->setSelected(true);
    vq::AlignDialog dialog(window->pageScene(), nullptr);
    dialog.show();
    // With a single object selected the size boxes start at its own size.
    QCOMPARE(dialog.sbWidth->value(), 40);
    QCOMPARE(dialog.sbHeight->value(), 30);
    dialog.rbhL->setChecked(true);
    dialog.cbChngSize->setChecked(true);
    QVERIFY(dialog.sbWidth->isEnabled());
    // Height cannot be typed while the aspect ratio is kept: it follows the width. At 80 wide it
    // becomes 80 x 30 / 40 = 60.
    QVERIFY(!dialog.sbHeight->isEnabled());
    dialog.sbWidth->setValue(80);
    QCOMPARE(dialog.sbHeight->value(), 60);
    dialog.butOK->click();
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    const QString row = QStringLiteral("select left || ',' || top || ',' || width || ',' || height from items "
                                       "where id = ?;");
    // The old centre is (120, 115). The new size of 80 x 60 around it starts at 120 - 40 = 80 and
    // 115 - 30 = 85.
    QCOMPARE(menuCell(row, id).toString(), QStringLiteral("80,85,80,60"));
    // The graphics item must have been resized too, not just the row. The cast fails if the item
    // on the page is no longer a rectangle.
    auto *rect = dynamic_cast<QGraphicsRectItem *>(window->itemById(id)->graphicsItem());
    QVERIFY(rect);
    QCOMPARE(rect->rect().size(), QSizeF(80, 60));
}

// With nothing to align the dialog says so and closes as cancelled.
void TestMenuDialogs::alignNothingSelected()
{
    vqtest::ModalAnswerer answers;
    bool closed = false;
    // The answer shows the dialog and waits until it closes by itself. It presses nothing there,
    // so "closed" records that the dialog ended without the user's help.
    answers.pushDialog([&closed](QWidget *widget) {
        auto *dialog = qobject_cast<QDialog *>(widget);
        dialog->show();
        closed = vqtest::waitUntil([dialog] { return !dialog->isVisible(); });
        return dialog->result();
    });
    // Queued before the trigger, because the message appears while the callback above is still
    // waiting. Left unanswered it would keep the dialog open.
    answers.push(QMessageBox::Ok);
    window->pageScene()->clearSelection();
    window->formAction("actionAlign")->trigger();
    QVERIFY(closed);
    QVERIFY(answers.sawText(QStringLiteral("Není vybrána žádná položka.")));
    bool titled = false;
    // Both the dialog and its message are recorded, so the title is searched for together with its
    // kind.
    for (const vqtest::ModalAnswerer::Shown &shown : answers.shown())
        titled = titled || (shown.kind == QLatin1String("information") && shown.title == QStringLiteral("Zarovnat není co"));
    QVERIFY(titled);
}

void TestMenuDialogs::alignSizeControls()
{
    // Two rectangles: the averages of their sizes, and an average above the
    // spin boxes' range widens it.
    const int a = addRect(0, 0, 20000, 10);
    // The averages are (20000 + 10000) / 2 = 15000 for the width and (10 + 31) / 2 = 20.5 for the
    // height.
    const int b = addRect(0, 100, 10000, 31);
    title->showActPage();
    window->itemById(a)->graphicsItem()->setSelected(true);
    window->itemById(b)->graphicsItem()->setSelected(true);
    vq::AlignDialog dialog(window->pageScene(), nullptr);
    QVERIFY(!dialog.sbWidth->isEnabled());
    // Keeping the ratio is preset, but its box can be used once the size is to be changed.
    QVERIFY(dialog.cbKeepAspectRatio->isChecked());
    QVERIFY(!dialog.cbKeepAspectRatio->isEnabled());
    dialog.show();
    QCOMPARE(dialog.sbWidth->maximum(), 15000);
    QCOMPARE(dialog.sbWidth->value(), 15000);
    QCOMPARE(dialog.sbHeight->value(), 21);   // 20.5 rounded
    dialog.cbChngSize->setChecked(true);
    dialog.cbKeepAspectRatio->setChecked(false);
    QVERIFY(dialog.sbHeight->isEnabled());
    // With the ratio off the height stays 21. Switching it on again recalculates the height at
    // once from the ratio of the starting averages, not from the pair last typed: 3000 x 21 /
    // 15000 is 4.2, shown as 4.
    dialog.sbWidth->setValue(3000);
    QCOMPARE(dialog.sbHeight->value(), 21);
    dialog.cbKeepAspectRatio->setChecked(true);
    QCOMPARE(dialog.sbHeight->value(), 4);    // 3000 x 21 / 15000
    dialog.cbChngSize->setChecked(false);
    QVERIFY(!dialog.sbWidth->isEnabled() && !dialog.sbHeight->isEnabled());
    // Cancel changes nothing.
    dialog.butCancel->click();
    QCOMPARE(menuCell(QStringLiteral("select width from items where id = ?;"), a).toInt(), 20000);
}

// A polygon without height, sized: only its width changes; no axis is
// divided by its zero extent.
void TestMenuDialogs::alignFlatPolygon()
{
    vq::FileItem record;
    record.type = QStringLiteral("poly");
    // The three points lie on one horizontal line. Halving the width around the centre 40 moves 0
    // to 20 and 80 to 60, while the middle point stays. The 30 typed for the height has no extent
    // to scale, so y remains 10.
    record.region = QStringLiteral("0,10;40,10;80,10");
    record.width = 80;
    record.height = 0;
    record.visible = true;
    const int id = title->insertPolyRow(record, title->activePageId());
    QVERIFY(id > 0);
    title->showActPage();
    window->itemById(id)->graphicsItem()->setSelected(true);
    vq::AlignDialog dialog(window->pageScene(), nullptr);
    dialog.show();
    dialog.cbChngSize->setChecked(true);
    dialog.cbKeepAspectRatio->setChecked(false);
    dialog.sbWidth->setValue(40);
    dialog.sbHeight->setValue(30);
    dialog.butOK->click();
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QCOMPARE(menuCell(QStringLiteral("select region from items where id = ?;"), id).toString(),
             QStringLiteral("20,10;40,10;60,10"));
}

// The layout editor of template 8 aligns its own boxes: the open title is
// not touched.
void TestMenuDialogs::layoutEditorWritesNothing()
{
    const int a = addRect(0, 0, 10, 10);
    title->showActPage();
    window->itemById(a)->graphicsItem()->setSelected(true);
    // The number of rows shows whether something was added or removed. The row's text includes
    // updated_on, so a write with unchanged values would be noticed too.
    const int itemsBefore = menuCell(QStringLiteral("select count(*) from items where id >= ?;"), 0).toInt();
    const QString rowBefore =
        menuCell(QStringLiteral("select left || ',' || top || ',' || width || ',' || updated_on from items "
                                "where id = ?;"), a).toString();
    const int modifiedBefore = title->isModified();
    QList<vq::EditBoxesBox> boxes;
    boxes << vq::EditBoxesBox{QRect(0, 100, 10, 10), QString(), QColor(Qt::red), QColor(255, 0, 0)};
    boxes << vq::EditBoxesBox{QRect(50, 200, 20, 10), QString(), QColor(Qt::red), QColor(255, 0, 0)};
    boxes << vq::EditBoxesBox{QRect(200, 300, 30, 10), QString(), QColor(Qt::red), QColor(255, 0, 0)};
    vq::EditBoxes editor(boxes, QString(), nullptr);
    editor.show();
    // The boxes are selected in the editor's own scene while the title's rectangle stays selected
    // on the page. The align dialog must take the former and leave the latter alone.
    for (QGraphicsItem *item : editor.editorScene()->items())
        item->setSelected(item->flags() & QGraphicsItem::ItemIsSelectable);
    vqtest::ModalAnswerer answers;
    answers.pushDialog([](QWidget *widget) {
        auto *dialog = qobject_cast<vq::AlignDialog *>(widget);
        if (!dialog)
            return int(QDialog::Rejected);
        dialog->show();
        dialog->cbChngSize->setChecked(true);
        dialog->cbKeepAspectRatio->setChecked(false);
        // The outer edges stay at 0 and 230, where the boxes ended before. The last box therefore
        // starts at 230 - 40 = 190, and the middle centre is (20 + 210) / 2 = 115, giving 95. Down
        // the page each box grows around its centre: 105 - 10 = 95.
        dialog->sbWidth->setValue(40);
        dialog->sbHeight->setValue(20);
        dialog->rbhE->setChecked(true);
        dialog->butOK->click();
        return dialog->result();
    });
    // The key reaches the editor itself, which opens the dialog modally, so the answer has to be
    // queued before this line.
    QTest::keyClick(&editor, Qt::Key_E);
    QCOMPARE(answers.shown().size(), 1);
    QCOMPARE(answers.last().title, QStringLiteral("Zarovnat"));
    // Sized 40 x 20 around their centres, then distributed.
    QCOMPARE(editor.boxes(), (QList<QRect>{QRect(0, 95, 40, 20), QRect(95, 195, 40, 20), QRect(190, 295, 40, 20)}));
    QCOMPARE(title->isModified(), modifiedBefore);
    QCOMPARE(menuCell(QStringLiteral("select count(*) from items where id >= ?;"), 0).toInt(), itemsBefore);
    QCOMPARE(menuCell(QStringLiteral("select left || ',' || top || ',' || width || ',' || updated_on from items "
                                     "where id = ?;"), a).toString(),
             rowBefore);
}

void TestMenuDialogs::batchPageGrid_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<int>("size");
    // For lines and squares the stored number is the size times 256 plus the list index: 20 x 256
    // + 1 = 5121 and 5 x 256 + 2 = 1282. A colour and the plain page are stored without a size,
    // although the row passes 5.
    QTest::addColumn<int>("stored");
    QTest::newRow("lines 20") << 1 << 20 << 5121;
    QTest::newRow("squares 5") << 2 << 5 << 1282;
    QTest::newRow("colour 2") << 4 << 5 << 4;
    QTest::newRow("plain") << 0 << 5 << 0;
}

// The chosen background goes to the selected pages only, the active page
// among them shown again at once.
void TestMenuDialogs::batchPageGrid()
{
    QFETCH(int, index);
    QFETCH(int, size);
    QFETCH(int, stored);
    // The new title has one page, and two more make three, so that a page left out can lie between
    // two chosen ones.
    QVERIFY(window->insertMainPage(false));
    QVERIFY(window->insertMainPage(false));
    const QList<int> pages = title->pageIdsInOrder();
    QCOMPARE(pages.size(), 3);
    // The middle page gets a value that none of the rows produces. It is not selected, so it must
    // still read 3 at the end.
    QVERIFY(title->setPageGridType(pages.at(1), 3));
    vq::BatchPageEdit dialog;
    QCOMPARE(dialog.listWidgetSrc->count(), 3);
    dialog.listWidgetSrc->item(0)->setSelected(true);
    dialog.listWidgetSrc->item(2)->setSelected(true);
    dialog.comboBoxGridType->setCurrentIndex(index);
    // The size matters for lines and squares alone, and its box is disabled for the other choices.
    QCOMPARE(dialog.spinBoxGridSize->isEnabled(), index == 1 || index == 2);
    dialog.spinBoxGridSize->setValue(size);
    vqtest::ModalAnswerer answerer;
    dialog.butApplyBackground->click();
    QCOMPARE(answerer.last().title, QStringLiteral("Hotovo"));
    QCOMPARE(answerer.last().text, QStringLiteral("Nastavení pozadí proběhlo úspěšně."));
    QStringList got;
    for (int page : pages)
        got << menuCell(QStringLiteral("select grid_type from pages where id = ?;"), page).toString();
    QCOMPARE(got, QStringList({QString::number(stored), QStringLiteral("3"), QString::number(stored)}));
}

void TestMenuDialogs::batchPageLabels_data()
{
    QTest::addColumn<int>("ord");
    QTest::addColumn<int>("startPage");
    QTest::addColumn<bool>("doublePages");
    QTest::addColumn<QString>("label");
    // On double pages the sheet with order n starts at startPage + 2 x (n - 1): the second one
    // from 1 shows 3 and 4. A single page shows startPage + n - 1, so the first from 3 is 3.
    QTest::newRow("double 1") << 1 << 1 << true << "Strany 1, 2";
    QTest::newRow("double 2") << 2 << 1 << true << "Strany 3, 4";
    QTest::newRow("double 3") << 3 << 1 << true << "Strany 5, 6";
    QTest::newRow("single from 3") << 1 << 3 << false << "Strana 3";
    QTest::newRow("single 4 from 1") << 4 << 1 << false << "Strana 4";
}

void TestMenuDialogs::batchPageLabels()
{
    QFETCH(int, ord);
    QFETCH(int, startPage);
    QFETCH(bool, doublePages);
    QFETCH(QString, label);
    QCOMPARE(vq::BatchPageEdit::pageLabel(ord, startPage, doublePages), label);
}

// A group of two and a lone rectangle selected, copied to three pages: the
// copies stand on each page, and the six copies of the group's members make
// one new group of layer 112.
void TestMenuDialogs::batchPageCopiesObjects()
{
    QVERIFY(window->insertMainPage(false));
    QVERIFY(window->insertMainPage(false));
    const QList<int> pages = title->pageIdsInOrder();
    QCOMPARE(pages.size(), 3);
    // addRect() writes to the active page, so the first page is made active before the sources are
    // added.
    QVERIFY(window->gotoPage(pages.at(0)));
    const int a = addRect(10);
    const int b = addRect(80);
    const int lone = addRect(200);
    const int group = title->createGroup({a, b}, 120, true, false, QStringLiteral("Dvojice"), QString());
    QVERIFY(group > 0);
    title->showActPage();
    QVERIFY(window->groupById(group) && window->itemById(lone));
    window->groupById(group)->setSelected(true);
    window->itemById(lone)->graphicsItem()->setSelected(true);
    // Copies get ids above the highest one that exists now. The counts below use that to tell them
    // from the sources, which lie on the first page as well.
    const int before = menuCell(QStringLiteral("select max(id) from items where id > ?;"), 0).toInt();

    vq::BatchPageEdit dialog;
    QVERIFY(dialog.butCopyObjects->isEnabled());
    // The source page is among the targets. It too receives three copies next to its originals, so
    // 3 x 3 = 9 rows are added.
    dialog.listWidgetSrc->selectAll();
    vqtest::ModalAnswerer answerer;
    dialog.butCopyObjects->click();
    QCOMPARE(answerer.last().text, QStringLiteral("Kopírování objektů proběhlo úspěšně."));
    // The button is disabled after a successful copy, so a second click cannot add the same copies
    // again.
    QVERIFY(!dialog.butCopyObjects->isEnabled());
    for (int page : pages)
        QCOMPARE(menuCell(QStringLiteral("select count(*) from items where pg_id = ? and id > %1;").arg(before), page)
                     .toInt(),
                 3);
    // One new group holds the 2 x 3 = 6 copied members across the pages, not one group for each
    // page. The lone rectangles stay outside it.
    QCOMPARE(menuCell(QStringLiteral("select count(*) from item_groups where id <> ?;"), group).toInt(), 1);
    QCOMPARE(menuCell(QStringLiteral("select layer || ',' || deactivated || ',' || name from item_groups where id <> ?;"),
                      group)
                 .toString(),
             QStringLiteral("112,1,Dvojice"));
    QCOMPARE(menuCell(QStringLiteral("select count(*) from items where group_id > 0 and group_id <> ?;"), group).toInt(),
             6);
    // The source rows keep their group.
    QCOMPARE(menuCell(QStringLiteral("select count(*) from items where group_id = ?;"), group).toInt(), 2);
}

// A page of another user keeps its grid and is named in the summary; a row
// whose page cannot be found (the rows count the listed pages only) gets no
// copy instead of one on the active page.
void TestMenuDialogs::batchPageForeignAndMissingPages()
{
    QVERIFY(window->insertMainPage(false));
    QVERIFY(window->insertMainPage(false));
    const QList<int> pages = title->pageIdsInOrder();
    QCOMPARE(pages.size(), 3);
    QVERIFY(window->gotoPage(pages.at(0)));
    QSqlQuery change(QSqlDatabase::database());
    // Written past the title with plain SQL, so the page cache has to be reloaded before the
    // dialog can see the other owner.
    change.prepare(QStringLiteral("update pages set created_by = ? where id = ?;"));
    change.addBindValue(QStringLiteral("cizi"));
    change.addBindValue(pages.at(1));
    QVERIFY(change.exec());
    title->reloadPageCache();
    // The page may have no grid value at all. As "none" it can be compared as text before and
    // after.
    const QString foreignGrid =
        menuCell(QStringLiteral("select ifnull(grid_type, 'none') from pages where id = ?;"), pages.at(1)).toString();
    {
        vq::BatchPageEdit dialog;
        QCOMPARE(dialog.listWidgetSrc->count(), 3);
        // The pages on both sides of the foreign one must still be written: a refusal skips its
        // page and does not end the run.
        dialog.listWidgetSrc->selectAll();
        dialog.comboBoxGridType->setCurrentIndex(1);
        dialog.spinBoxGridSize->setValue(20);
        vqtest::ModalAnswerer answerer;
        dialog.butApplyBackground->click();
        QVERIFY(answerer.sawText(QStringLiteral("Stránku vlastní jiný uživatel, změny nebudou uloženy.")));
        QCOMPARE(answerer.last().title, QStringLiteral("Hotovo"));
        QVERIFY2(answerer.last().text.startsWith(QStringLiteral("Nastavení pozadí proběhlo úspěšně.")),
                 qPrintable(answerer.last().text));
        QVERIFY2(answerer.last().text.contains(QStringLiteral("Strana 2")), qPrintable(answerer.last().text));
        QVERIFY2(!answerer.last().text.contains(QStringLiteral("Strana 1")), qPrintable(answerer.last().text));
        QStringList got;
        for (int page : pages)
            got << menuCell(QStringLiteral("select ifnull(grid_type, 'none') from pages where id = ?;"), page)
                       .toString();
        QCOMPARE(got, QStringList({"5121", foreignGrid, "5121"}));
    }

    // The third page's ord is moved past the list's rows: its row (the third)
    // finds no page.
    QSqlQuery move(QSqlDatabase::database());
    // The list still has three rows, but no page has the order that the third one stands for. It
    // is followed by a cache reload, for the same reason as above.
    move.prepare(QStringLiteral("update pages set ord = 7 where id = ?;"));
    move.addBindValue(pages.at(2));
    QVERIFY(move.exec());
    title->reloadPageCache();
    // Its id is the highest among the items, so the closing count of rows with a greater id is the
    // number of copies made, which must be 0.
    const int object = addRect(10);
    title->showActPage();
    QVERIFY(window->itemById(object));
    window->itemById(object)->graphicsItem()->setSelected(true);
    vq::BatchPageEdit dialog;
    dialog.listWidgetSrc->item(2)->setSelected(true);
    vqtest::ModalAnswerer answerer;
    dialog.butCopyObjects->click();
    QCOMPARE(answerer.last().title, QStringLiteral("Hotovo"));
    QCOMPARE(menuCell(QStringLiteral("select count(*) from items where id > ?;"), object).toInt(), 0);
}

void TestMenuDialogs::contentManagerListsAndRenames()
{
    const int pageId = title->activePageId();
    // The first chapter of a title gets the id 1 and is the root, with parent 0. The following
    // ones name that id as their parent, so the order of these inserts matters.
    QCOMPARE(title->insertChapter(vq::FileChapter(0, pageId, QStringLiteral("root"), true, false)), 1);
    const int intro = title->insertChapter(vq::FileChapter(1, pageId, QStringLiteral("Úvod"), true, false));
    const int inner = title->insertChapter(vq::FileChapter(intro, pageId, QStringLiteral("Podkapitola"), true, false));
    QVERIFY(intro > 1 && inner > intro);
    vq::ContentManager dialog;
    QCOMPARE(dialog.treeWidget()->topLevelItemCount(), 1);
    QTreeWidgetItem *row = dialog.rootItem()->child(0);
    QVERIFY(row);
    // The name is not a text of the tree row but of a widget set on it, so the row is read through
    // itemWidget().
    auto *rowWidget = qobject_cast<vq::ContentManagerTW *>(dialog.treeWidget()->itemWidget(row, 0));
    QVERIFY(rowWidget);
    QCOMPARE(rowWidget->chapterName(), QStringLiteral("Úvod"));
    QCOMPARE(row->childCount(), 1);
    auto *innerWidget = qobject_cast<vq::ContentManagerTW *>(dialog.treeWidget()->itemWidget(row->child(0), 0));
    QVERIFY(innerWidget);
    QCOMPARE(innerWidget->chapterName(), QStringLiteral("Podkapitola"));
    // Editing the cell changes the widget alone. accept() is what carries the new name into the
    // table.
    innerWidget->item(0, 1)->setText(QStringLiteral("Druhá"));
    // The rename waits for OK.
    QCOMPARE(menuCell(QStringLiteral("select desc from chapters where id = ?;"), inner).toString(),
             QStringLiteral("Podkapitola"));
    dialog.accept();
    // The chapters are counted by name, so the check does not depend on accept() keeping the row's
    // id. The old name must be gone, which rules out an added copy.
    QCOMPARE(menuCell(QStringLiteral("select count(*) from chapters where desc = ?;"), QStringLiteral("Druhá"))
                 .toInt(),
             1);
    QCOMPARE(menuCell(QStringLiteral("select count(*) from chapters where desc = ?;"), QStringLiteral("Podkapitola"))
                 .toInt(),
             0);
}

void TestMenuDialogs::userMenuFollowsRole_data()
{
    QTest::addColumn<QString>("login");
    QTest::addColumn<QString>("role");
    QTest::addColumn<QString>("visible");
    QTest::addColumn<QString>("logoutText");
    QTest::addColumn<QString>("adminText");
    // The buttons in the order in which the test visits them, without butAdministration, which
    // appears for the role "admin" alone.
    const QString all = QStringLiteral("butLogout butProfile butSettings butPasswd butChngLogin2 butAdmin");
    QTest::newRow("nobody") << "" << "" << "butLogout butChngLogin2" << "Přihlásit se" << "Změna admina";
    // The anonymous login is recognised in other letter case too, and its role does not count:
    // even as "admin" it gets just the two buttons of a user who is not logged in.
    QTest::newRow("anonymous in capitals") << "Anonymous" << "admin" << "butLogout butChngLogin2" << "Přihlásit se"
                                           << "Změna admina";
    QTest::newRow("no role") << "eva" << "" << "butLogout butChngLogin2" << "Přihlásit se" << "Změna admina";
    // A student has no logout button. Its text is set all the same, so the label is checked even
    // though the button is hidden.
    QTest::newRow("student") << "eva" << "student" << "butProfile butSettings butPasswd butChngLogin2 butAdmin"
                             << "Odhlásit se" << "Změna admina";
    QTest::newRow("teacher") << "tom" << "teacher" << all << "Odhlásit se" << "Změna admina";
    QTest::newRow("admin") << "ada" << "admin" << all + QStringLiteral(" butAdministration") << "Odhlásit se"
                           << "Podřadit pod administrátora";
    // Roles are compared with regard to case. "Admin" is neither the administrator nor a student
    // and gets the same buttons as a teacher.
    QTest::newRow("Admin is neither") << "ada" << "Admin" << all << "Odhlásit se" << "Změna admina";
}

// The panel's buttons and labels follow the role of the current login.
void TestMenuDialogs::userMenuFollowsRole()
{
    QFETCH(QString, login);
    QFETCH(QString, role);
    QFETCH(QString, visible);
    QFETCH(QString, logoutText);
    QFETCH(QString, adminText);
    vq::FileUser user;
    user.login = login;
    user.role = role;
    // Set before the dialog is constructed, which is when the buttons are arranged for the login.
    window->setCurrentUser(user, QString());
    vq::UserMenuDialog dialog;
    QStringList shown;
    for (const char *name : {"butLogout", "butProfile", "butSettings", "butPasswd", "butChngLogin2", "butAdmin",
                             "butAdministration"}) {
        auto *button = dialog.findChild<QPushButton *>(QLatin1String(name));
        QVERIFY2(button, name);
        // In a dialog an auto-default button can be pressed by the Enter key. None of these may
        // react to it.
        QVERIFY2(!button->autoDefault(), name);
        // The dialog is not shown in this test, so isVisible() would be false for all buttons.
        // isHidden() tells just whether the button itself was hidden.
        if (!button->isHidden())
            shown << QLatin1String(name);
    }
    QCOMPARE(shown.join(QLatin1Char(' ')), visible);
    QCOMPARE(dialog.findChild<QPushButton *>(QStringLiteral("butLogout"))->text(), logoutText);
    QCOMPARE(dialog.findChild<QPushButton *>(QStringLiteral("butAdmin"))->text(), adminText);
}

void TestMenuDialogs::userMenuRunsAction()
{
    // The settings button works through this action of the main window, so a disabled action would
    // make the click below prove nothing.
    QAction *prefsAction = window->formAction("actionSetPref");
    QVERIFY(prefsAction && prefsAction->isEnabled());
    vq::FileUser user;
    user.login = QStringLiteral("tom");
    user.role = QStringLiteral("teacher");
    window->setCurrentUser(user, QString());
    vq::UserMenuDialog dialog;
    QPushButton *button = dialog.findChild<QPushButton *>(QStringLiteral("butSettings"));
    QVERIFY(button && !button->isHidden());
    vqtest::ModalAnswerer answerer;
    button->click();
    // The preferences ran and the panel stays for the next command.
    QVERIFY(!answerer.shown().isEmpty());
    QCOMPARE(answerer.last().kind, QStringLiteral("dialog"));
    QCOMPARE(dialog.result(), 0);
    QVERIFY(!button->isHidden());
}

void TestMenuDialogs::search_data()
{
    QTest::addColumn<QString>("userpref");
    // The answer and the stored target are numbered differently: answer 1, printed text, is stored
    // as searchDefaultDialog=0, and answer 2, all objects, as searchDefaultDialog=1.
    QTest::addColumn<int>("guidepostAnswer");   // -1 none asked, 0 rejected, 1 printed text, 2 all objects
    QTest::addColumn<bool>("remember");
    QTest::addColumn<QString>("opened");        // "objects", "search" or ""
    QTest::addColumn<QString>("storedAfter");
    QTest::newRow("remembered objects") << "searchRememberTheChoice#searchDefaultDialog=1" << -1 << false
                                        << "objects" << "searchRememberTheChoice#searchDefaultDialog=1";
    QTest::newRow("remembered printed text") << "searchRememberTheChoice#searchDefaultDialog=0" << -1 << false
                                             << "search" << "searchRememberTheChoice#searchDefaultDialog=0";
    QTest::newRow("asked, rejected") << "" << 0 << false << "" << "";
    QTest::newRow("asked, all objects") << "" << 2 << false << "objects" << "";
    QTest::newRow("asked, remembered") << "" << 1 << true << "search"
                                       << "searchRememberTheChoice#searchDefaultDialog=0";
    QTest::newRow("asked, all objects remembered") << "" << 2 << true << "objects"
                                                   << "searchRememberTheChoice#searchDefaultDialog=1";
}

void TestMenuDialogs::search()
{
    QFETCH(QString, userpref);
    QFETCH(int, guidepostAnswer);
    QFETCH(bool, remember);
    QFETCH(QString, opened);
    QFETCH(QString, storedAfter);
    vq::storeUserPref(userpref);
    vqtest::ModalAnswerer answerer;
    // For a remembered choice no answer is queued. The count of shown dialogs must then stay 0,
    // which proves that no question was asked.
    if (guidepostAnswer >= 0) {
        answerer.pushDialog([guidepostAnswer, remember](QWidget *widget) {
            auto *guidepost = qobject_cast<vq::SearchGuidepost *>(widget);
            if (!guidepost || guidepostAnswer == 0)
                return int(QDialog::Rejected);
            (guidepostAnswer == 1 ? guidepost->rbSearchLetterCoords : guidepost->rbShowMediaList)->setChecked(true);
            guidepost->cbRemember->setChecked(remember);
            guidepost->findChild<QPushButton *>(QStringLiteral("butOK"))->click();
            return guidepost->result();
        });
    }
    window->on_actionFind_triggered();
    QCOMPARE(answerer.shown().size(), guidepostAnswer >= 0 ? 1 : 0);
    // The window's pointers are null until a list has been opened for the first time, so they are
    // tested before isVisible().
    const bool objects = window->objectManagerList && window->objectManagerList->isVisible();
    const bool search = window->searchList && window->searchList->isVisible();
    QCOMPARE(objects ? QStringLiteral("objects") : search ? QStringLiteral("search") : QString(), opened);
    if (search)
        QVERIFY(window->searchList->textMode());
    // The stored text may consist of separators alone, so these are removed before asking whether
    // something is stored.
    QCOMPARE(vq::storedUserPref().remove(QLatin1Char('#'), Qt::CaseSensitive).isEmpty(), storedAfter.isEmpty());
    if (!storedAfter.isEmpty()) {
        bool remembered = false;
        int target = -1;
        vq::readSearchChoice(remembered, target);
        QVERIFY(remembered);
        QCOMPARE(target, storedAfter.endsWith(QLatin1Char('1')) ? 1 : 0);
        // With a separator added at both ends an entry can be searched for as a whole, wherever it
        // stands. "#searchDefaultDialog=1#" would not match a longer number.
        const QString wrapped = QLatin1Char('#') + vq::storedUserPref() + QLatin1Char('#');
        QVERIFY2(wrapped.contains(QLatin1String("#searchRememberTheChoice#")), qPrintable(wrapped));
        QVERIFY2(wrapped.contains(QStringLiteral("#searchDefaultDialog=%1#").arg(target)), qPrintable(wrapped));
        // The next Find asks nothing and goes where the choice says.
        if (window->objectManagerList)
            window->objectManagerList->hide();
        if (window->searchList)
            window->searchList->hide();
        window->on_actionFind_triggered();
        // The count is the same as before the second Find, so no further dialog has appeared.
        QCOMPARE(answerer.shown().size(), guidepostAnswer >= 0 ? 1 : 0);
        const bool objectsAgain = window->objectManagerList && window->objectManagerList->isVisible();
        const bool searchAgain = window->searchList && window->searchList->isVisible();
        QCOMPARE(objectsAgain ? QStringLiteral("objects") : searchAgain ? QStringLiteral("search") : QString(),
                 opened);
    }
}

int TestMenuDialogs::addPicture(int pageId, const QString &name)
{
    // Takes the page as an argument, because the object manager tests need pictures on a page that
    // is not active. The file name is just stored: the test makes no picture file.
    vq::FileItem record;
    record.type = QStringLiteral("image");
    record.name = name;
    record.src = name + QStringLiteral(".png");
    record.width = 60;
    record.height = 40;
    record.visible = true;
    return title->insertItem(record, pageId);
}

void TestMenuDialogs::objectManagerFollowsPage_data()
{
    QTest::addColumn<bool>("touch");
    QTest::addColumn<bool>("follow");
    QTest::newRow("desktop, following") << false << true;
    QTest::newRow("desktop, every page") << false << false;
    QTest::newRow("touch, following") << true << true;
    QTest::newRow("touch, every page") << true << false;
}

// On the second page with "Automaticky filtrovat stranu" on, the object
// manager opens on that page and lists only its objects; off, every page.
void TestMenuDialogs::objectManagerFollowsPage()
{
    QFETCH(bool, touch);
    QFETCH(bool, follow);
    const int first = title->activePageId();
    const int firstPicture = addPicture(first, QStringLiteral("prvni"));
    const int second = title->appendPage();
    QVERIFY(second > 0);
    const int secondPicture = addPicture(second, QStringLiteral("druha"));
    QVERIFY(firstPicture > 0 && secondPicture > 0);
    // The second page is made active, so following the page and listing everything give different
    // results.
    QVERIFY(title->setActivePage(second) > 0);
    const bool wasTouch = vq::prefs.flag(vq::PrefFlag::tabletOpt);
    const bool wasFollowing = vq::prefs.flag(vq::PrefFlag::searchSelPage);
    // QCOMPARE and QVERIFY return from the function on failure. The guard puts both preferences
    // back on such a path as well, so later tests do not inherit them.
    vqtest::ScopeExit restore([wasTouch, wasFollowing]() {
        vq::prefs.setFlag(vq::PrefFlag::tabletOpt, wasTouch);
        vq::prefs.setFlag(vq::PrefFlag::searchSelPage, wasFollowing);
    });
    vq::prefs.setFlag(vq::PrefFlag::tabletOpt, touch);
    vq::prefs.setFlag(vq::PrefFlag::searchSelPage, follow);

    // A value that no page filter can show: if the list does not appear, the comparison fails with
    // this text instead of passing on an empty one.
    QString pageChoice = QStringLiteral("<not shown>");
    QList<int> listed;
    const auto read = [&](vq::ShowMediaList *list) {
        if (!list || !list->wasShown())
            return;
        if (auto *combo = list->findChild<QComboBox *>(QStringLiteral("pageFilter")))
            pageChoice = combo->currentText();
        for (const int row : list->listedRows())
            listed << list->rowAt(row)->mediaId;
        // The order of the rows in the list is not under test. Sorted ids match the expected list,
        // where the first picture has the lower id.
        std::sort(listed.begin(), listed.end());
    };
    vqtest::ModalAnswerer answerer;
    // On touch the list runs as a modal dialog and has to be read from inside the answer. On the
    // desktop the call returns with the list open, so it is read afterwards.
    if (touch) {
        answerer.pushDialog([&](QWidget *dialog) {
            read(qobject_cast<vq::ShowMediaList *>(dialog));
            return int(QDialog::Rejected);
        });
        window->on_actionManageItems_triggered();
    } else {
        window->on_actionManageItems_triggered();
        read(window->objectManagerList.data());
    }
    QCOMPARE(pageChoice, follow ? title->pageLabelById(second) : QStringLiteral("Vše"));
    const QList<int> expected = follow ? QList<int>{secondPicture} : QList<int>{firstPicture, secondPicture};
    QCOMPARE(listed, expected);
}

// Closed and opened again, the object manager starts as on its first show:
// the search text is gone, every object is listed again and the chapters
// made meanwhile are offered.
void TestMenuDialogs::objectManagerShownAgainStartsAfresh()
{
    const int page = title->activePageId();
    const int first = addPicture(page, QStringLiteral("prvni"));
    const int second = addPicture(page, QStringLiteral("druha"));
    QVERIFY(first > 0 && second > 0);
    const bool wasTouch = vq::prefs.flag(vq::PrefFlag::tabletOpt);
    const bool wasFollowing = vq::prefs.flag(vq::PrefFlag::searchSelPage);
    vqtest::ScopeExit restore([wasTouch, wasFollowing]() {
        vq::prefs.setFlag(vq::PrefFlag::tabletOpt, wasTouch);
        vq::prefs.setFlag(vq::PrefFlag::searchSelPage, wasFollowing);
    });
    vq::prefs.setFlag(vq::PrefFlag::tabletOpt, false);
    vq::prefs.setFlag(vq::PrefFlag::searchSelPage, false);
    const auto listedIds = [](vq::ShowMediaList *list) {
        QList<int> ids;
        for (const int row : list->listedRows())
            ids << list->rowAt(row)->mediaId;
        std::sort(ids.begin(), ids.end());
        return ids;
    };

    window->on_actionManageItems_triggered();
    vq::ShowMediaList *list = window->objectManagerList.data();
    QVERIFY(list && list->isVisible());
    // Counted before the chapters are added, so the test does not rely on how many fixed entries
    // the box has.
    const int chaptersBefore = list->chapterFilter()->chapterCombo->count();
    list->searchField()->setText(QStringLiteral("prvni"));
    // The filter is applied by its button's handler, called here directly, after which just the
    // first picture is left.
    list->butApplyFilter_clicked();
    QCOMPARE(listedIds(list), QList<int>{first});
    list->close();
    QVERIFY(!list->isVisible());

    // A new title has no chapters: the root first, then one below it.
    vq::FileChapter root;
    root.parentId = 0;
    root.pageId = page;
    // The root has to have the id 1, because the chapter below is inserted with that parent.
    if (!title->cachedChapter(1))
        QCOMPARE(title->insertChapter(root), 1);
    vq::FileChapter chapter;
    chapter.parentId = 1;
    chapter.pageId = page;
    chapter.desc = QStringLiteral("Nová kapitola");
    chapter.showInPanel = true;
    QVERIFY(title->insertChapter(chapter) > 0);

    window->on_actionManageItems_triggered();
    // The closed list is the same object shown again, so its state has to be reset on showing and
    // not by building a new one.
    QCOMPARE(window->objectManagerList.data(), list);
    QVERIFY(list->isVisible());
    QCOMPARE(list->searchField()->text(), QString());
    QCOMPARE(listedIds(list), (QList<int>{first, second}));
    // Two chapters were inserted, the root and one below it, and the box has gained one entry.
    QCOMPARE(list->chapterFilter()->chapterCombo->count(), chaptersBefore + 1);
}

// "Obnova ze souboru" gives up the unsaved changes: an object deleted since
// the last save is back, and the open object manager lists it again.
void TestMenuDialogs::objectManagerAfterRestore()
{
    const int picture = addPicture(title->activePageId(), QStringLiteral("obnoveny"));
    QVERIFY(picture > 0);
    // This is the state that the restore goes back to. Without the commit the picture itself would
    // be an unsaved change and would be lost.
    QVERIFY(title->commitChanges());
    const bool wasTouch = vq::prefs.flag(vq::PrefFlag::tabletOpt);
    vqtest::ScopeExit restore([wasTouch]() { vq::prefs.setFlag(vq::PrefFlag::tabletOpt, wasTouch); });
    vq::prefs.setFlag(vq::PrefFlag::tabletOpt, false);

    window->on_actionManageItems_triggered();
    vq::ShowMediaList *list = window->objectManagerList.data();
    QVERIFY(list && list->wasShown());
    // Rows with a hide count above 0 are left out, so a deleted object counts as gone even if the
    // list keeps its row.
    const auto listed = [list]() {
        QList<int> ids;
        for (const int row : list->listedRows())
            if (list->rowAt(row)->mediaHideCount == 0)
                ids << list->rowAt(row)->mediaId;
        return ids;
    };
    QCOMPARE(listed(), QList<int>{picture});

    QVERIFY(window->deleteItemById(picture));
    // The open list follows the deletion at once, without being opened again.
    QCOMPARE(listed(), QList<int>());

    vqtest::ModalAnswerer answers;
    // Confirms the question whether the unsaved changes are to be thrown away. It is queued first
    // because that box blocks the call.
    answers.push(QMessageBox::Yes);
    window->on_actionRestore_triggered();
    QCOMPARE(answers.last().text, QStringLiteral("Opravdu zahodit neuložené změny?"));
    // The row is back in the title under its old id, so the list can show it again as the same
    // object.
    QCOMPARE(vq::VarnelFile::getItem(picture).id, picture);
    QCOMPARE(listed(), QList<int>{picture});
}

void TestMenuDialogs::toolTipsMode_data()
{
    QTest::addColumn<int>("storedMode");
    QTest::addColumn<int>("guidepostAnswer");   // -1 none asked, 0 rejected, 2 selected items
    QTest::addColumn<bool>("remember");
    QTest::addColumn<int>("sceneMode");
    QTest::addColumn<int>("storedAfter");
    // Three cases meet in this table: a stored mode is used without asking, a chosen mode applies
    // to the scene at once, and it reaches the preference just when "remember" is checked.
    QTest::newRow("stored: selected items") << 2 << -1 << false << 2 << 2;
    QTest::newRow("asked, rejected") << 0 << 0 << false << 0 << 0;
    QTest::newRow("asked, selected items") << 0 << 2 << false << 2 << 0;
    QTest::newRow("asked and remembered") << 0 << 2 << true << 2 << 2;
}

void TestMenuDialogs::toolTipsMode()
{
    QFETCH(int, storedMode);
    QFETCH(int, guidepostAnswer);
    QFETCH(bool, remember);
    QFETCH(int, sceneMode);
    QFETCH(int, storedAfter);
    vq::prefs.toolTipsMode = storedMode;
    QAction *action = window->formAction("actionToolTipsMode");
    action->setEnabled(true);
    // Triggering a checkable action flips its state, so it has to start unchecked for the first
    // trigger to switch the display on.
    action->setChecked(false);
    vqtest::ModalAnswerer answerer;
    if (guidepostAnswer >= 0) {
        answerer.pushDialog([guidepostAnswer, remember](QWidget *widget) {
            auto *guidepost = qobject_cast<vq::ToolTipsModeGuidepost *>(widget);
            if (!guidepost || guidepostAnswer == 0)
                return int(QDialog::Rejected);
            guidepost->rbSelectedItems->setChecked(true);
            guidepost->cbRemember->setChecked(remember);
            guidepost->findChild<QPushButton *>(QStringLiteral("butOK"))->click();
            return guidepost->result();
        });
    }
    action->trigger();
    QCOMPARE(answerer.shown().size(), guidepostAnswer >= 0 ? 1 : 0);
    QCOMPARE(scene->idLabelMode, sceneMode);
    // The trigger has already checked the action by the time the question appears. After a
    // rejection it must be unchecked again, to agree with the scene's mode 0.
    QCOMPARE(action->isChecked(), sceneMode != 0);
    QCOMPARE(vq::prefs.toolTipsMode, storedAfter);
    if (sceneMode == 0)
        return;
    // The next trigger switches the display off without asking.
    answerer.clear();
    // Switching off asks nothing, even in the row where the choice was not remembered and the
    // preference is still 0.
    action->trigger();
    QVERIFY(answerer.shown().isEmpty());
    QCOMPARE(scene->idLabelMode, 0);
    QVERIFY(!action->isChecked());
}

// Provides main() with a QApplication, which widgets need. The moc output is included after it
// because the Q_OBJECT class is declared in this source file and not in a header.
QTEST_MAIN(TestMenuDialogs)
#include "tst_menudialogs.moc"
