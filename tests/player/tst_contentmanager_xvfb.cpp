// The content manager on a real X display, driven with real pointer and key
// events: the chapter tree of a title this test makes, its page labels and
// order, adding, deleting and placing chapters, and what OK and Cancel leave
// in the chapters table, read back with the sqlite3 tool after a save.

#include "ModalDriver.h"
#include "NewTitle.h"
#include "OpenTitleFixture.h"
#include "WaitUntil.h"
#include "XdoDriver.h"
#include "../titledb/SqliteCli.h"

#include "app/PrefStore.h"
#include "lists/ChapterTree.h"
#include "lists/ContentManagerAdd.h"
#include "lists/ShowChapList.h"
#include "mainwindow/MainWindow.h"
#include "player/ContentManager.h"
#include "player/ContentManagerPages.h"
#include "player/ContentManagerTW.h"
#include "player/NavigPanel.h"
#include "titledb/FileChapter.h"
#include "titledb/FileDocument.h"
#include "titledb/VarnelFile.h"
#include "dialogs/MyListWidget.h"

#include <QApplication>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTimer>
#include <QTreeWidget>
#include <QtTest>

namespace {

// One row for addChapters. The id is stored exactly as given, so a test can make gaps, put a child
// before its parent or close a loop. pageOrd counts the main pages from 1, and rightPart picks the
// right half of that page.
struct ChapterSpec {
    int id;
    int parentId;   // 0: NULL
    QString desc;
    int pageOrd;    // 0: a page the title does not have (none at all for the root)
    bool showInPanel;
    bool rightPart;
};

// The name cell of a chapter is a widget set into column 0, not item text. The result is null when
// that cell holds no such widget, so callers that may meet one test for it first.
vq::ContentManagerTW *rowWidget(vq::ContentManager &dialog, QTreeWidgetItem *item)
{
    return qobject_cast<vq::ContentManagerTW *>(dialog.treeWidget()->itemWidget(item, 0));
}

// The tree below the item as "name:page", children in brackets.
QString treeText(vq::ContentManager &dialog, QTreeWidgetItem *item)
{
    // The item itself is not part of the text, only what hangs below it. With A on page 1, its
    // child A1 on page 2 and then B on page 3, the root gives "A:1[A1:2] B:3". A chapter without a
    // page keeps its colon, as in "N6:".
    QStringList parts;
    for (int i = 0; i < item->childCount(); ++i) {
        QTreeWidgetItem *child = item->child(i);
        vq::ContentManagerTW *row = rowWidget(dialog, child);
        // Column 1 of the tree holds the page label as plain item text. A child without its row
        // widget becomes "?", so a comparison fails with readable text instead of a null
        // dereference.
        QString text = (row ? row->chapterName() : QStringLiteral("?")) + QLatin1Char(':') + child->text(1);
        if (child->childCount() > 0)
            text += QLatin1Char('[') + treeText(dialog, child) + QLatin1Char(']');
        parts << text;
    }
    return parts.join(QLatin1Char(' '));
}

// Walks the whole tree from the top down and returns the first row with that name, or null. Names
// within one test therefore have to differ for the result to be the chapter that was meant.
QTreeWidgetItem *findItem(vq::ContentManager &dialog, const QString &name)
{
    for (QTreeWidgetItemIterator it(dialog.treeWidget()); *it; ++it) {
        vq::ContentManagerTW *row = rowWidget(dialog, *it);
        if (row && row->chapterName() == name)
            return *it;
    }
    return nullptr;
}

// The picker's first entry is the empty one, so a list for two pages reads "|Strana 1|Strana 2"
// with a leading bar. A widget of another class gives an empty string, which fails the comparison
// in the test.
QString entriesOf(QWidget *picker)
{
    QStringList entries;
    if (auto *pages = qobject_cast<vq::ContentManagerPages *>(picker)) {
        for (int i = 0; i < pages->pageList()->count(); ++i)
            entries << pages->pageList()->item(i)->text();
    }
    return entries.join(QLatin1Char('|'));
}

// Typed as a user types: the keys go to the focused field through the X
// server; they arrive when the program next handles its events.
bool typeText(QWidget *field, const QString &text, QString *problem)
{
    // Two kinds of focus are needed. setFocus picks the field inside the program, while the X
    // server sends keys to a window, so xdotool is given the top-level window that holds the
    // field.
    QWidget *window = field->window();
    window->activateWindow();
    field->setFocus(Qt::OtherFocusReason);
    QProcess xdo;
    // Both commands go into one xdotool run, so the first key is sent after the window has the X
    // focus. The delay is 30 ms between keys.
    xdo.start(QStringLiteral("xdotool"), {QStringLiteral("windowfocus"), QStringLiteral("--sync"),
                                          QString::number(window->winId()), QStringLiteral("type"),
                                          QStringLiteral("--delay"), QStringLiteral("30"), text});
    // waitForFinished also returns false when xdotool could not be started or ran past the limit.
    // The reason is appended, not assigned, so that earlier messages in the same string survive.
    if (!xdo.waitForFinished(vqtest::waitMs) || xdo.exitCode() != 0) {
        *problem += QStringLiteral(" typing failed: ") + QString::fromLocal8Bit(xdo.readAllStandardError());
        return false;
    }
    return true;
}

} // namespace

// Each test builds its data in one order: main pages, numbering if it matters, chapters, then the
// dialog. The order counts because the dialog fills its labels and tree while it is constructed.
// Tests that click then call showDialog, queue a ModalDriver step before the action that opens a
// modal window, and wait for the result, since a click takes effect when events are next handled.
class TestContentManagerXvfb : public QObject, private vqtest::OpenTitleFixture
{
    Q_OBJECT

private:
    // The single main window, fetched once in initTestCase and not deleted here.
    vq::MainWindow *window = nullptr;
    // Collects what xdotool complained about during a test. clickAt appends to it, init empties
    // it, and the waiting checks print it, so a click that failed early still shows up in a later
    // timeout.
    QString problem;

    // count is the total wanted, not the number to add. The new title already has its first page,
    // so addMainPages(3) inserts ids 2 and 3, and the closing check confirms that three main pages
    // are there.
    bool addMainPages(int count)
    {
        for (int id = 2; id <= count; ++id)
            if (!vqtest::addPage(id, id, 0, false, QString()))
                return false;
        // The pages were added behind the title's back, so its cache has to be read again before
        // pageIdByOrd can find them.
        title->reloadPageCache();
        return title->mainPageIds().size() == count;
    }

    // Writes the rows straight into the table, past the title, and has the title read them once at
    // the end. It stops at the first refused row and returns false, with the rows before it left
    // in the table.
    bool addChapters(const QList<ChapterSpec> &chapters)
    {
        QSqlQuery query(QSqlDatabase::database());
        for (const ChapterSpec &chapter : chapters) {
            query.prepare(QStringLiteral("insert into chapters (id, parent_id, desc, show_in_panel, right_part, "
                                         "page_id) values (?, ?, ?, ?, ?, ?);"));
            query.addBindValue(chapter.id);
            // A null QVariant that still carries a type is bound as SQL NULL. The root, given with
            // parentId 0, is stored without a parent this way.
            query.addBindValue(chapter.parentId > 0 ? QVariant(chapter.parentId) : QVariant(QVariant::Int));
            query.addBindValue(chapter.desc);
            query.addBindValue(chapter.showInPanel ? 1 : 0);
            query.addBindValue(chapter.rightPart ? 1 : 0);
            // Three cases: pageOrd 2 stores the id of the second main page, the root with pageOrd
            // 0 stores 0, and another chapter with pageOrd 0 stores 9999. The last needs a title
            // without a page of that id, which holds as addMainPages numbers from 2 to at most 10
            // here.
            query.addBindValue(chapter.pageOrd > 0 ? title->pageIdByOrd(chapter.pageOrd)
                                                   : chapter.id == 1 ? 0 : 9999);
            if (!query.exec())
                return false;
        }
        title->readChapters();
        return true;
    }

    // Changes two fields in a copy of the document record and hands the whole record back, so the
    // other settings stay as they were. Call it before the dialog is made, because the labels are
    // worked out there.
    void setNumbering(int startPage, bool doublePages)
    {
        vq::FileDocument document = title->document();
        document.startPage = startPage;
        document.dblPg = doublePages;
        title->updateDocument(document);
    }

    // The chapters table as the file holds it after a save.
    QString savedChapters()
    {
        // The sqlite3 tool opens the file by itself and sees committed data only, so the save
        // comes first. A failure is returned as text in place of the dump, which puts its cause
        // into the message of the failed comparison.
        if (!title->commitChanges())
            return QStringLiteral("<not saved>");
        const vqtest::CliResult dump = vqtest::sqliteCli(dir->titlePath(), QStringLiteral(".dump chapters"));
        return dump.ok ? dump.out : QStringLiteral("<sqlite3 failed: %1>").arg(dump.err);
    }

    // Saves the title like savedChapters, so calling it ends whatever was still pending. Sorting
    // by id makes the result independent of the order of storage, and a missing parent reads as
    // NULL instead of as an empty field.
    QStringList savedRows()
    {
        if (!title->commitChanges())
            return {QStringLiteral("<not saved>")};
        return vqtest::sqliteLines(dir->titlePath(),
                                   QStringLiteral("select id, ifnull(parent_id, 'NULL'), desc, show_in_panel, "
                                                  "right_part, page_id from chapters order by id;"));
    }

    // Builds the line expected from savedRows, with the same columns in the same order: row(3, 2,
    // "Prvni", true, false, 7) gives "3|2|Prvni|1|0|7", and parent 0 gives NULL. The later arg
    // calls replace place markers wherever they stand, so desc must not contain one such as %1.
    QString row(int id, int parent, const QString &desc, bool shown, bool right, int pageId)
    {
        return QStringLiteral("%1|%2|%3|%4|%5|%6")
            .arg(id)
            .arg(parent > 0 ? QString::number(parent) : QStringLiteral("NULL"), desc)
            .arg(shown ? 1 : 0)
            .arg(right ? 1 : 0)
            .arg(pageId);
    }

    // Returns true once the dialog is on the screen and has stopped moving. Clicks are sent to
    // absolute screen positions, so one computed while the window is still being placed would land
    // beside its target.
    bool showDialog(vq::ContentManager &dialog)
    {
        dialog.show();
        if (!QTest::qWaitForWindowExposed(&dialog, vqtest::waitMs))
            return false;
        // Placed and laid out before the first click.
        return vqtest::waitSteady([&dialog] {
            // Position and size are put into one string, and the wait ends when that string no
            // longer changes.
            const QPoint p = dialog.mapToGlobal(QPoint(0, 0));
            return QStringLiteral("%1,%2 %3x%4").arg(p.x()).arg(p.y()).arg(dialog.width()).arg(dialog.height());
        });
    }

    // A real click (or double click) at a point of the widget.
    bool clickAt(QWidget *widget, const QPoint &local, bool twice = false, int button = 1)
    {
        // The point is relative to the widget passed in. For trees, tables and lists that has to
        // be the viewport, because item rectangles are measured from there and not from the frame
        // or header.
        const QPoint at = widget->mapToGlobal(local);
        // With --sync xdotool waits until the pointer has arrived before it goes on to the click.
        QStringList args{QStringLiteral("mousemove"), QStringLiteral("--sync"), QString::number(at.x()),
                         QString::number(at.y()), QStringLiteral("click")};
        // The two clicks come 60 ms apart in a single run, close enough to count as a double
        // click.
        if (twice)
            args << QStringLiteral("--repeat") << QStringLiteral("2") << QStringLiteral("--delay")
                 << QStringLiteral("60");
        // X counts the buttons from the left, so 1 is the left button and 3 the right one that
        // opens the context menu.
        args << QString::number(button);
        QString reason;
        const bool ran = vqtest::runXdo(args, &reason);
        problem += reason;
        return ran;
    }

    // A null widget gives false, so a button that findChild did not find fails the caller's
    // QVERIFY instead of crashing the test.
    bool click(QWidget *widget)
    {
        return widget && clickAt(widget, widget->rect().center());
    }

    // A click on the chapter's name cell, which makes it current.
    bool clickChapter(vq::ContentManager &dialog, QTreeWidgetItem *item)
    {
        // A row scrolled out of view has its rectangle outside the viewport, and the click would
        // hit something else.
        dialog.treeWidget()->scrollToItem(item);
        vq::ContentManagerTW *row = rowWidget(dialog, item);
        if (!row)
            return false;
        // The row widget is a small table whose name sits in row 0, column 1, and the position is
        // taken within that table's own viewport. The wait matters because the add and delete
        // buttons act on the current chapter, which changes only after the click has been handled.
        return clickAt(row->viewport(), row->visualItemRect(row->item(0, 1)).center())
               && vqtest::waitUntil([&] { return dialog.treeWidget()->currentItem() == item; });
    }

    // The page cell has no widget of its own, so its middle is computed: the height from the
    // item's row, the x from header section 1. A section starting at 300 and 80 wide gives x =
    // 340. The item must be visible, with its parent expanded, and a driver step for the page
    // picker must already be queued.
    bool doubleClickPage(vq::ContentManager &dialog, QTreeWidgetItem *item)
    {
        QTreeWidget *tree = dialog.treeWidget();
        tree->scrollToItem(item);
        const QRect cell = tree->visualItemRect(item);
        const int x = tree->header()->sectionViewportPosition(1) + tree->header()->sectionSize(1) / 2;
        return clickAt(tree->viewport(), QPoint(x, cell.center().y()), true);
    }

    QPushButton *okButton(vq::ContentManager &dialog)
    {
        return dialog.findChild<QDialogButtonBox *>(QStringLiteral("buttonBox"))->button(QDialogButtonBox::Ok);
    }

    QPushButton *cancelButton(vq::ContentManager &dialog)
    {
        return dialog.findChild<QDialogButtonBox *>(QStringLiteral("buttonBox"))->button(QDialogButtonBox::Cancel);
    }

    // Finds a button by its object name, which does not depend on the translated text. The result
    // is null if there is none, and click() turns that into false.
    QPushButton *named(vq::ContentManager &dialog, const char *name)
    {
        return dialog.findChild<QPushButton *>(QLatin1String(name));
    }

    // Returns an action for the driver that enters a name and accepts. The name is captured by
    // value because the action runs later, inside the modal dialog, when the caller's temporary
    // string is gone.
    static vqtest::ModalDriver::Action typeName(const QString &name)
    {
        return [name](QWidget *w, vqtest::ModalDriver &d) {
            auto *edit = w->findChild<QLineEdit *>(QStringLiteral("lineEdit"));
            auto *box = w->findChild<QDialogButtonBox *>(QStringLiteral("buttonBox"));
            if (!edit || !box) {
                d.problem += QStringLiteral(" no name field");
                return;
            }
            // OK is pressed only after xdotool has sent the whole text without an error, so a
            // failed entry is not accepted as a shortened name.
            if (typeText(edit, name, &d.problem))
                d.click(box->button(QDialogButtonBox::Ok));
        };
    }

private slots:
    void initTestCase()
    {
        // xdotool talks to an X server, so on another platform plugin none of its clicks or keys
        // would reach the windows. A skip in initTestCase skips all the tests of the class.
        if (QGuiApplication::platformName() != QLatin1String("xcb"))
            QSKIP("needs a real X display (run through CTest, which starts Xvfb)");
        vq::prefs.setFlag(vq::PrefFlag::tabletOpt, false);
        window = vq::MainWindow::instance();
    }

    // Runs before every test function and again for each data row, so each starts with a fresh
    // title and an empty problem text.
    void init()
    {
        problem.clear();
        QVERIFY(openNewTitle(QStringLiteral("obsah"), 800, 600));
        showPage(QSize(800, 600));
    }

    // Qt Test calls this after a failed check too, so a test that stops halfway does not leave its
    // title open for the next one.
    void cleanup()
    {
        closeTitle();
    }

    void titleWithoutChaptersGetsItsRoot()
    {
        // The new title has no chapters at all, and constructing the dialog is what creates
        // chapter 1.
        QCOMPARE(title->chapterCount(), 0);
        vq::ContentManager dialog;
        QVERIFY(showDialog(dialog));
        QCOMPARE(dialog.treeWidget()->topLevelItemCount(), 1);
        QCOMPARE(dialog.rootItem()->text(0), QStringLiteral("Dokument"));
        QCOMPARE(dialog.rootItem()->childCount(), 0);
        QVERIFY(okButton(dialog)->isEnabled());
        QVERIFY(click(cancelButton(dialog)));
        VQ_WAIT_VERIFY(!dialog.isVisible(), problem);
        // Cancel does not take the root back: it was stored when the dialog was made. The stored
        // name is "root", while the tree shows "Dokument".
        QCOMPARE(savedRows(), QStringList{row(1, 0, QStringLiteral("root"), false, false, 0)});
    }

    // Without chapter 1 nothing could be stored: told, and OK is off.
    void rootNotMadeDisablesOk_data()
    {
        QTest::addColumn<QString>("cause");
        // In the first case the table has a row that the title's cache knows nothing of, and in
        // the second the database refuses the insert. Either way the title counts no chapters and
        // chapter 1 does not come into being.
        QTest::newRow("rows the title did not read") << "unread";
        QTest::newRow("insert refused") << "refused";
    }

    void rootNotMadeDisablesOk()
    {
        QFETCH(QString, cause);
        QSqlQuery query(QSqlDatabase::database());
        if (cause == QLatin1String("unread")) {
            // readChapters is deliberately not called after this insert, so the count checked
            // below stays 0 although the table is no longer empty.
            QVERIFY(query.exec(QStringLiteral("insert into chapters (id, parent_id, desc) values (5, NULL, 'x');")));
        } else {
            // A temp trigger belongs to the connection and is not written into the title file. It
            // may still watch a table of the main database, which is why chapters is named with
            // its schema.
            QVERIFY(query.exec(QStringLiteral("create temp trigger chapters_refused before insert on main.chapters "
                                              "begin select raise(abort, 'refused'); end;")));
        }
        QCOMPARE(title->chapterCount(), 0);
        vqtest::ModalDriver driver;
        // This step has to be queued before the dialog is declared: the message box opens inside
        // the constructor and waits for an answer there.
        driver.add(QStringLiteral("Chyba databáze"), vqtest::ModalDriver::pressBox(QMessageBox::Ok));
        vq::ContentManager dialog;
        QVERIFY2(driver.finished(), qPrintable(driver.seenText()));
        QCOMPARE(driver.seen().size(), 1);
        QCOMPARE(driver.seen().at(0).text, QStringLiteral("Nebyl vytvořen kořen s ID=1, data se neuloží."));
        QVERIFY(showDialog(dialog));
        QVERIFY(!okButton(dialog)->isEnabled());
        // Only saving is blocked; the tree can still be worked on.
        QVERIFY(named(dialog, "addButton")->isEnabled());
        if (cause != QLatin1String("unread"))
            QVERIFY(query.exec(QStringLiteral("drop trigger temp.chapters_refused;")));
    }

    // The labels of the main pages and of their halves, with the start page.
    void pageLabels_data()
    {
        QTest::addColumn<int>("startPage");
        QTest::addColumn<bool>("doublePages");
        QTest::addColumn<QStringList>("labels");
        QTest::addColumn<QString>("tree");
        // Three single pages counted from 5 carry 5, 6 and 7, one label for each page.
        QTest::newRow("single from 5") << 5 << false << QStringList{"5", "6", "7"} << "A:5 B:6 C:7";
        // With double pages each sheet has two labels: 1 and 2, 3 and 4, 5 and 6. B on the left of
        // the second sheet shows 3, and C on its right half shows 4.
        QTest::newRow("double from 1") << 1 << true << QStringList{"1", "2", "3", "4", "5", "6"}
                                       << "A:1 B:3 C:4";
    }

    void pageLabels()
    {
        QFETCH(int, startPage);
        QFETCH(bool, doublePages);
        QFETCH(QStringList, labels);
        QFETCH(QString, tree);
        QVERIFY(addMainPages(3));
        setNumbering(startPage, doublePages);
        // C moves with the data row. With single pages it lies on the third page; with double
        // pages it shares the second sheet with B and takes the right half.
        QVERIFY(addChapters({{1, 0, QStringLiteral("root"), 0, false, false},
                             {2, 1, QStringLiteral("A"), 1, true, false},
                             {3, 1, QStringLiteral("B"), 2, true, false},
                             {4, 1, QStringLiteral("C"), doublePages ? 2 : 3, true, doublePages}}));
        vq::ContentManager dialog;
        // No window is shown in this test, as the constructor alone fills both the labels and the
        // tree.
        QCOMPARE(dialog.pageLabels, labels);
        QCOMPARE(treeText(dialog, dialog.rootItem()), tree);
        // The first level leaves the root's page empty.
        QCOMPARE(dialog.rootItem()->text(1), QString());
    }

    // A chapter placed on the right half of the second sheet.
    void chosenHalfIsWritten()
    {
        QVERIFY(addMainPages(3));
        setNumbering(1, true);
        // A is stored with a page id that no page has, so its label starts out empty and whatever
        // it shows later comes from the picker.
        QVERIFY(addChapters({{1, 0, QStringLiteral("root"), 0, false, false},
                             {2, 1, QStringLiteral("A"), 0, true, false}}));
        vq::ContentManager dialog;
        QVERIFY(showDialog(dialog));
        QTreeWidgetItem *a = findItem(dialog, QStringLiteral("A"));
        QVERIFY(a);
        QCOMPARE(a->text(1), QString());
        // Filled from inside the driver's action through a reference, so it is declared outside
        // and compared after the picker has closed.
        QString offered;
        vqtest::ModalDriver driver;
        driver.add(QStringLiteral("vq::ContentManagerPages"), [&offered](QWidget *w, vqtest::ModalDriver &d) {
            offered = entriesOf(w);
            auto *pages = qobject_cast<vq::ContentManagerPages *>(w);
            // Entry 0 is the empty one, so entry number and label agree here: entry 4 is "Strana
            // 4", and at least five entries are needed to reach it.
            if (!pages || pages->pageList()->count() < 5) {
                d.problem += QStringLiteral(" no page entries");
                return;
            }
            QListWidgetItem *four = pages->pageList()->item(4);
            pages->pageList()->scrollToItem(four);
            const QPoint at = pages->pageList()->visualItemRect(four).center();
            const QPoint global = pages->pageList()->viewport()->mapToGlobal(at);
            // execute returns when xdotool has ended, so the click on the entry has been sent
            // before the one on OK.
            QProcess::execute(QStringLiteral("xdotool"),
                              {QStringLiteral("mousemove"), QStringLiteral("--sync"), QString::number(global.x()),
                               QString::number(global.y()), QStringLiteral("click"), QStringLiteral("1")});
            d.click(pages->findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Ok));
        });
        QVERIFY(doubleClickPage(dialog, a));
        VQ_WAIT_VERIFY(driver.finished(), driver.seenText() + problem);
        QCOMPARE(offered, QStringLiteral("|Strana 1|Strana 2|Strana 3|Strana 4|Strana 5|Strana 6"));
        VQ_WAIT_COMPARE(a->text(1), QStringLiteral("4"));
        QVERIFY(click(okButton(dialog)));
        VQ_WAIT_VERIFY(!dialog.isVisible(), problem);
        // Label 4 is the right half of sheet 2, so it is stored as two values: the id of the
        // second main page and right_part 1.
        QCOMPARE(savedRows(), QStringList({row(1, 0, QStringLiteral("root"), false, false, 0),
                                           row(2, 1, QStringLiteral("A"), true, true, title->pageIdByOrd(2))}));
    }

    // Same page number: left half first, then the older chapter.
    void samePageOrderedByHalfThenId()
    {
        QVERIFY(addMainPages(3));
        // The ids run against the expected order on purpose. Z5 comes first by its page, L3
        // precedes P2 because the left half wins over the lower id, and P2 precedes P4, equal in
        // page and half, by id 2 before 4. Numbering is single here, so both halves of a page show
        // the same label.
        QVERIFY(addChapters({{1, 0, QStringLiteral("root"), 0, false, false},
                             {2, 1, QStringLiteral("P2"), 2, true, true},
                             {3, 1, QStringLiteral("L3"), 2, true, false},
                             {4, 1, QStringLiteral("P4"), 2, true, true},
                             {5, 1, QStringLiteral("Z5"), 1, true, true},
                             {6, 1, QStringLiteral("N6"), 0, true, false}}));
        vq::ContentManager dialog;
        // A chapter without a page follows, with none shown.
        QCOMPARE(treeText(dialog, dialog.rootItem()), QStringLiteral("Z5:1 L3:2 P2:2 P4:2 N6:"));
    }

    // A chapter without a page of its own shows that of its first
    // sub-chapter and is ordered by it.
    void pageOfFirstSubChapter()
    {
        QVERIFY(addMainPages(5));
        // B2 has the lower id but the later page, so "first" means first after sorting. B1 on page
        // 2 is that one, B borrows its 2, and B therefore moves ahead of A on page 3.
        QVERIFY(addChapters({{1, 0, QStringLiteral("root"), 0, false, false},
                             {2, 1, QStringLiteral("A"), 3, true, false},
                             {3, 1, QStringLiteral("B"), 0, true, false},
                             {4, 3, QStringLiteral("B2"), 5, true, false},
                             {5, 3, QStringLiteral("B1"), 2, true, false}}));
        vq::ContentManager dialog;
        QCOMPARE(treeText(dialog, dialog.rootItem()), QStringLiteral("B:2[B1:2 B2:5] A:3"));
    }

    void addedChapterTakesPageLabel()
    {
        QVERIFY(addMainPages(3));
        QVERIFY(addChapters({{1, 0, QStringLiteral("root"), 0, false, false},
                             {2, 1, QStringLiteral("A"), 2, true, false}}));
        vq::ContentManager dialog;
        QVERIFY(showDialog(dialog));
        QTreeWidgetItem *a = findItem(dialog, QStringLiteral("A"));
        QVERIFY(a);
        // The chapter made current here becomes the parent of what the add button creates. It is
        // not clicked again below, so the second chapter going under A as well shows that A stays
        // current.
        QVERIFY(clickChapter(dialog, a));
        vqtest::ModalDriver driver;
        driver.add(QStringLiteral("vq::ContentManagerAdd"), typeName(QStringLiteral("Prvni")));
        QVERIFY(click(named(dialog, "addButton")));
        // Waiting for the driver alone would not do, because the new item appears in the tree
        // after the name entry has been accepted.
        VQ_WAIT_VERIFY(driver.finished() && a->childCount() == 1, driver.seenText() + problem);
        driver.add(QStringLiteral("vq::ContentManagerAdd"), typeName(QStringLiteral("Druha")));
        QVERIFY(click(named(dialog, "addButton")));
        VQ_WAIT_VERIFY(driver.finished() && a->childCount() == 2, driver.seenText() + problem);
        QVERIFY(a->isExpanded());
        // The first sub-chapter takes over the page of its parent, and the second one starts
        // without a page.
        QCOMPARE(treeText(dialog, dialog.rootItem()), QStringLiteral("A:2[Prvni:2 Druha:]"));
        QVERIFY(rowWidget(dialog, a->child(0))->isShownInPanel());
        // Cancel in the name entry adds nothing.
        driver.add(QStringLiteral("vq::ContentManagerAdd"), [](QWidget *w, vqtest::ModalDriver &d) {
            d.click(w->findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Cancel));
        });
        QVERIFY(click(named(dialog, "addButton")));
        VQ_WAIT_VERIFY(driver.finished(), driver.seenText() + problem);
        QCOMPARE(a->childCount(), 2);
        QVERIFY(click(okButton(dialog)));
        VQ_WAIT_VERIFY(!dialog.isVisible(), problem);
        const int page = title->pageIdByOrd(2);
        // OK numbers the chapters in tree order after the root: A 2, Prvni 3, Druha 4. A chapter
        // left without a page is stored with page id 0.
        QCOMPARE(savedRows(), QStringList({row(1, 0, QStringLiteral("root"), false, false, 0),
                                           row(2, 1, QStringLiteral("A"), true, false, page),
                                           row(3, 2, QStringLiteral("Prvni"), true, false, page),
                                           row(4, 2, QStringLiteral("Druha"), true, false, 0)}));
    }

    // A name is edited in its row as a user edits it: Enter ends the edit
    // and leaves the dialog open; OK writes the name.
    void nameEditedInPlace()
    {
        QVERIFY(addMainPages(2));
        QVERIFY(addChapters({{1, 0, QStringLiteral("root"), 0, false, false},
                             {2, 1, QStringLiteral("Stary"), 2, true, false}}));
        vq::ContentManager dialog;
        QVERIFY(showDialog(dialog));
        QTreeWidgetItem *chapter = findItem(dialog, QStringLiteral("Stary"));
        vq::ContentManagerTW *cells = rowWidget(dialog, chapter);
        QVERIFY(cells);
        // The double click opens an editor within the row's small table, so the editor is looked
        // for below that widget and not in the tree.
        QVERIFY(clickAt(cells->viewport(), cells->visualItemRect(cells->item(0, 1)).center(), true));
        VQ_WAIT_VERIFY(cells->findChild<QLineEdit *>() && cells->findChild<QLineEdit *>()->isVisible(), problem);
        QString reason;
        // Keys go to the window with the X input focus.
        QVERIFY2(vqtest::runXdo({QStringLiteral("windowfocus"), QStringLiteral("--sync"),
                                 QString::number(dialog.winId()), QStringLiteral("key"), QStringLiteral("ctrl+a"),
                                 QStringLiteral("type"),
                                 QStringLiteral("--delay"), QStringLiteral("30"), QStringLiteral("Novy 'nazev'")},
                                &reason),
                 qPrintable(reason));
        VQ_WAIT_COMPARE(cells->findChild<QLineEdit *>()->text(), QStringLiteral("Novy 'nazev'"));
        QVERIFY2(vqtest::runXdo({QStringLiteral("windowfocus"), QStringLiteral("--sync"),
                                 QString::number(dialog.winId()), QStringLiteral("key"), QStringLiteral("Return")},
                                &reason),
                 qPrintable(reason));
        // Both conditions are needed: the new name has to be in the cell, and the editor has to be
        // gone. The long message tells which of them, or a closed dialog, was the cause of a
        // timeout.
        VQ_WAIT_VERIFY(cells->chapterName() == QStringLiteral("Novy 'nazev'") && !cells->findChild<QLineEdit *>(),
                       cells->chapterName() + QStringLiteral(" dialog shown: %1, editor: %2")
                                                  .arg(dialog.isVisible())
                                                  .arg(cells->findChild<QLineEdit *>()
                                                           ? cells->findChild<QLineEdit *>()->text()
                                                           : QStringLiteral("none")));
        // Enter ended the edit, not the dialog.
        QVERIFY(dialog.isVisible());
        // The edit lives in the dialog alone until OK, so the title still answers with the old
        // name.
        QCOMPARE(title->getChapterDesc(2), QStringLiteral("Stary"));
        QVERIFY(click(okButton(dialog)));
        VQ_WAIT_VERIFY(!dialog.isVisible(), problem);
        QCOMPARE(savedRows(), QStringList({row(1, 0, QStringLiteral("root"), false, false, 0),
                                           row(2, 1, QStringLiteral("Novy 'nazev'"), true, false,
                                               title->pageIdByOrd(2))}));
    }

    // The tree's context menu: add always, delete only below the root; the
    // entry chosen runs as the buttons do.
    void contextMenuAddsAndDeletes()
    {
        QVERIFY(addMainPages(3));
        QVERIFY(addChapters({{1, 0, QStringLiteral("root"), 0, false, false},
                             {2, 1, QStringLiteral("A"), 2, true, false}}));
        vq::ContentManager dialog;
        QVERIFY(showDialog(dialog));
        QTreeWidget *tree = dialog.treeWidget();
        QStringList offered;
        int choose = 0;   // the entry to click in the next menu
        // Lets the timer act once per menu. The test clears it before it opens the next one.
        bool handled = false;
        // A timer looks for the popup, since an open menu can keep control in an event loop of its
        // own, where the lines of the test do not run but timers still do.
        QTimer poll;
        connect(&poll, &QTimer::timeout, &poll, [&] {
            auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
            if (!menu || handled || !menu->isVisible())
                return;
            // Set before the wait below: that wait handles events, so the timer can fire again in
            // the middle of it and would otherwise click twice.
            handled = true;
            if (!QTest::qWaitForWindowExposed(menu, vqtest::waitMs))
                return;
            QStringList entries;
            // Each entry is noted with "+" if it can be chosen and "-" if it is greyed out, so one
            // string checks both text and state.
            for (QAction *action : menu->actions())
                entries << action->text() + (action->isEnabled() ? QStringLiteral("+") : QStringLiteral("-"));
            offered << entries.join(QLatin1Char(' '));
            const QPoint at = menu->mapToGlobal(menu->actionGeometry(menu->actions().value(choose)).center());
            QProcess::execute(QStringLiteral("xdotool"),
                              {QStringLiteral("mousemove"), QStringLiteral("--sync"), QString::number(at.x()),
                               QString::number(at.y()), QStringLiteral("click"), QStringLiteral("1")});
        });
        poll.start(50);

        vqtest::ModalDriver driver;
        // The entry clicked first is the add entry, which opens the name dialog, so its step waits
        // here before the right click.
        driver.add(QStringLiteral("vq::ContentManagerAdd"), typeName(QStringLiteral("Nova")));
        QVERIFY(clickAt(tree->viewport(), tree->visualItemRect(dialog.rootItem()).center(), false, 3));
        VQ_WAIT_VERIFY(driver.finished() && dialog.rootItem()->childCount() == 2, driver.seenText() + problem);
        QCOMPARE(treeText(dialog, dialog.rootItem()), QStringLiteral("A:2 Nova:"));

        QTreeWidgetItem *a = findItem(dialog, QStringLiteral("A"));
        QVERIFY(clickChapter(dialog, a));
        // The flag is reset and the second entry selected before the next right click, or the
        // timer would ignore the new menu or pick the wrong entry.
        handled = false;
        choose = 1;
        const QRect row = tree->visualItemRect(a);
        // The point lies 10 pixels into the page column, because in column 0 the row widget covers
        // the tree and would get the click itself.
        const int x = tree->header()->sectionViewportPosition(1) + 10;
        QVERIFY(clickAt(tree->viewport(), QPoint(x, row.center().y()), false, 3));
        VQ_WAIT_COMPARE(treeText(dialog, dialog.rootItem()), QStringLiteral("Nova:"));
        QCOMPARE(offered, QStringList({QStringLiteral("Přidat kapitolu+ Odstranit kapitolu-"),
                                       QStringLiteral("Přidat kapitolu+ Odstranit kapitolu+")}));
        // Still just the name dialog: A has no sub-chapters, so deleting it asks nothing.
        QCOMPARE(driver.seen().size(), 1);
    }

    void deletingAsksForSubChapters_data()
    {
        QTest::addColumn<QString>("chapter");
        QTest::addColumn<int>("answer");   // 0: no question expected
        QTest::addColumn<QString>("tree");
        // The answer decides what is left: a leaf goes at once, No leaves both A and A1, and Yes
        // removes A together with A1.
        QTest::newRow("leaf") << "B" << 0 << "A:1[A1:2]";
        QTest::newRow("with sub-chapters, No") << "A" << int(QMessageBox::No) << "A:1[A1:2] B:3";
        QTest::newRow("with sub-chapters, Yes") << "A" << int(QMessageBox::Yes) << "B:3";
    }

    void deletingAsksForSubChapters()
    {
        QFETCH(QString, chapter);
        QFETCH(int, answer);
        QFETCH(QString, tree);
        QVERIFY(addMainPages(3));
        QVERIFY(addChapters({{1, 0, QStringLiteral("root"), 0, false, false},
                             {2, 1, QStringLiteral("A"), 1, true, false},
                             {3, 2, QStringLiteral("A1"), 2, true, false},
                             {4, 1, QStringLiteral("B"), 3, true, false}}));
        vq::ContentManager dialog;
        QVERIFY(showDialog(dialog));
        QPushButton *remove = named(dialog, "deleteButton");
        // The root cannot be deleted.
        QVERIFY(!remove->isEnabled());
        QVERIFY(clickChapter(dialog, findItem(dialog, chapter)));
        QVERIFY(remove->isEnabled());
        vqtest::ModalDriver driver;
        // For a leaf no step is queued, and the check at the end requires that no modal window was
        // seen.
        if (answer != 0)
            driver.add(QStringLiteral("Hromadné mazání"), vqtest::ModalDriver::pressBox(answer));
        QVERIFY(click(remove));
        // In the No case the tree already has its expected form before the click, so the driver
        // having finished is what proves that the question was asked and answered.
        VQ_WAIT_VERIFY(driver.finished() && treeText(dialog, dialog.rootItem()) == tree,
                       driver.seenText() + problem + treeText(dialog, dialog.rootItem()));
        if (answer != 0) {
            QCOMPARE(driver.seen().size(), 1);
            QCOMPARE(driver.seen().at(0).text, QStringLiteral("Kapitola má podkapitoly.\nOpravdu ji chcete odstranit?"));
        } else {
            QCOMPARE(driver.seen().size(), 0);
        }
        // Nothing is written before OK.
        QCOMPARE(title->childChapters(1).size(), 2);
    }

    // A sub-chapter begins within its parent's span: from the parent's page
    // up to the page before the parent's next sibling.
    void pickerOffersParentsSpan()
    {
        QVERIFY(addMainPages(10));
        // S lies under P, which starts on page 4, and the next sibling Q starts on page 8. The
        // picker for S should therefore offer 4 to 7, after the empty entry.
        QVERIFY(addChapters({{1, 0, QStringLiteral("root"), 0, false, false},
                             {2, 1, QStringLiteral("P"), 4, true, false},
                             {3, 2, QStringLiteral("S"), 5, true, false},
                             {4, 1, QStringLiteral("Q"), 8, true, false}}));
        vq::ContentManager dialog;
        QVERIFY(showDialog(dialog));
        QTreeWidgetItem *p = findItem(dialog, QStringLiteral("P"));
        QTreeWidgetItem *s = findItem(dialog, QStringLiteral("S"));
        QVERIFY(p && s);
        // pageLabels starts at index 0, so the label of the fourth page is found at 3 and that of
        // the eighth at 7.
        QCOMPARE(dialog.pageLabels.indexOf(p->text(1)), 3);
        QCOMPARE(dialog.pageLabels.indexOf(findItem(dialog, QStringLiteral("Q"))->text(1)), 7);
        // S has no visible row while its parent is closed, and without one there is no place to
        // double-click.
        dialog.treeWidget()->expandItem(p);
        QString offered;
        QString selected;
        vqtest::ModalDriver driver;
        driver.add(QStringLiteral("vq::ContentManagerPages"), [&](QWidget *w, vqtest::ModalDriver &d) {
            offered = entriesOf(w);
            auto *pages = qobject_cast<vq::ContentManagerPages *>(w);
            // Exactly one selected entry is accepted, so an empty or multiple selection leaves the
            // string empty and fails the comparison below.
            if (pages && pages->pageList()->selectedItems().size() == 1)
                selected = pages->pageList()->selectedItems().at(0)->text();
            d.click(w->findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Cancel));
        });
        QVERIFY(doubleClickPage(dialog, s));
        VQ_WAIT_VERIFY(driver.finished(), driver.seenText() + problem);
        QCOMPARE(offered, QStringLiteral("|Strana 4|Strana 5|Strana 6|Strana 7"));
        QCOMPARE(selected, QStringLiteral("Strana 5"));
        QCOMPARE(s->text(1), QStringLiteral("5"));
    }

    // Unticked and accepted through the main window's menu action: the
    // chapter is stored hidden and the panel's chapter list drops it.
    void untickedChapterLeavesPanel()
    {
        QVERIFY(addMainPages(3));
        QVERIFY(addChapters({{1, 0, QStringLiteral("root"), 0, false, false},
                             {2, 1, QStringLiteral("A"), 1, true, false},
                             {3, 1, QStringLiteral("B"), 2, true, false}}));
        // A panel of the test's own, whose chapter list is opened before the dialog so that its
        // refresh can be observed.
        vq::NavigPanel panel(nullptr, nullptr);
        panel.on_chapListBtn_clicked();
        vq::ShowChapList *list = nullptr;
        // The list is a window of its own, so it is searched among the top-level widgets, and a
        // hidden one from elsewhere is passed over.
        for (QWidget *widget : QApplication::topLevelWidgets())
            if (auto *shown = qobject_cast<vq::ShowChapList *>(widget); shown && shown->isVisible())
                list = shown;
        QVERIFY(list);
        QCOMPARE(list->chapterRows().size(), 2);
        vqtest::ModalDriver driver;
        // The action handler returns after the dialog has closed, so the clicks inside it are
        // queued in advance and the results can be checked right after the call without waiting.
        driver.add(QStringLiteral("vq::ContentManager"), [](QWidget *w, vqtest::ModalDriver &d) {
            auto *dialog = qobject_cast<vq::ContentManager *>(w);
            QTreeWidgetItem *b = dialog ? findItem(*dialog, QStringLiteral("B")) : nullptr;
            if (!b) {
                d.problem += QStringLiteral(" no chapter B");
                return;
            }
            d.click(rowWidget(*dialog, b)->checkBox());
            d.click(dialog->findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Ok));
        });
        // The main window works with the panel it points to, so the test's panel is put in its
        // place for the one call. It is put back before the first check, because a failing QVERIFY
        // leaves the function at once and would leave the pointer aimed at a destroyed local
        // object.
        vq::NavigPanel *kept = window->navigPanelObj;
        window->navigPanelObj = &panel;
        window->on_actionEditContent_triggered();
        window->navigPanelObj = kept;
        QVERIFY2(driver.finished(), qPrintable(driver.seenText()));
        QVERIFY2(!driver.problem.contains(QLatin1String("closed")), qPrintable(driver.seenText()));
        QCOMPARE(list->chapterRows().size(), 1);
        QCOMPARE(title->getChapterDesc(list->chapterRows().at(0).chapterId), QStringLiteral("A"));
        // B keeps its page and its place, and only its show_in_panel turns to 0. The id 3 stays
        // the same because the new numbering in tree order happens to match the old one.
        QCOMPARE(savedRows(), QStringList({row(1, 0, QStringLiteral("root"), false, false, 0),
                                           row(2, 1, QStringLiteral("A"), true, false, title->pageIdByOrd(1)),
                                           row(3, 1, QStringLiteral("B"), false, false, title->pageIdByOrd(2))}));
        panel.closeLists();
    }

    void cancelLeavesTableAsItWas()
    {
        QVERIFY(addMainPages(3));
        // The ids 5, 3 and 4 do not follow tree order. A rewrite that numbered the same chapters
        // anew would change the dump even if names and pages stayed equal.
        QVERIFY(addChapters({{1, 0, QStringLiteral("root"), 0, false, false},
                             {5, 1, QStringLiteral("A"), 1, true, false},
                             {3, 5, QStringLiteral("A1"), 2, true, false},
                             {4, 1, QStringLiteral("B"), 3, true, false}}));
        const QString before = savedChapters();
        // Makes sure that the dump really holds the rows, as two failure texts would also compare
        // equal at the end.
        QVERIFY(before.contains(QLatin1String("A1")));
        vq::ContentManager dialog;
        QVERIFY(showDialog(dialog));
        QTreeWidgetItem *b = findItem(dialog, QStringLiteral("B"));
        // Two kinds of change are made before Cancel, a flag and a deletion, and each is waited
        // for so that there is something to discard.
        QVERIFY(click(rowWidget(dialog, b)->checkBox()));
        VQ_WAIT_VERIFY(!rowWidget(dialog, b)->isShownInPanel(), problem);
        QVERIFY(clickChapter(dialog, b));
        QVERIFY(click(named(dialog, "deleteButton")));
        VQ_WAIT_COMPARE(treeText(dialog, dialog.rootItem()), QStringLiteral("A:1[A1:2]"));
        QVERIFY(click(cancelButton(dialog)));
        VQ_WAIT_VERIFY(!dialog.isVisible(), problem);
        QCOMPARE(savedChapters(), before);
    }

    // OK rewrites every chapter below the root in tree order: new ids, the
    // same names (quotes and all), pages, halves and flags; loops in a
    // damaged table are met once and the chapters outside the tree stay.
    void okWithoutChangesRewritesTree()
    {
        QVERIFY(addMainPages(4));
        setNumbering(1, true);
        // Apostrophe, semicolon, double quote and the comment dashes would each disturb a
        // statement pasted together from text. The trailing space has to survive too.
        const QString quoted = QStringLiteral("Kapitola 'x'; \"y\" -- ");
        // Chapters 20 and 21 name each other as parent, so no path leads to them from the root and
        // they do not appear in the tree. The others show their halves: page 2 right is 4, page 3
        // left is 5, page 3 right is 6.
        QVERIFY(addChapters({{1, 0, QStringLiteral("root"), 0, false, false},
                             {7, 1, QStringLiteral("A"), 3, true, false},
                             {9, 1, quoted, 1, true, false},
                             {12, 9, QStringLiteral("B1"), 2, false, true},
                             {8, 1, QStringLiteral("C"), 3, true, true},
                             {20, 21, QStringLiteral("L1"), 1, true, false},
                             {21, 20, QStringLiteral("L2"), 1, true, false}}));
        vq::ContentManager dialog;
        QVERIFY(showDialog(dialog));
        QCOMPARE(treeText(dialog, dialog.rootItem()), quoted + QStringLiteral(":1[B1:4] A:5 C:6"));
        QVERIFY(click(okButton(dialog)));
        VQ_WAIT_VERIFY(!dialog.isVisible(), problem);
        // The untouched loop keeps ids 20 and 21, so the rewritten chapters continue from 22 in
        // tree order. B1 gets 23 and its parent becomes 22, the new id of the chapter above it.
        QCOMPARE(savedRows(), QStringList({row(1, 0, QStringLiteral("root"), false, false, 0),
                                           row(20, 21, QStringLiteral("L1"), true, false, title->pageIdByOrd(1)),
                                           row(21, 20, QStringLiteral("L2"), true, false, title->pageIdByOrd(1)),
                                           row(22, 1, quoted, true, false, title->pageIdByOrd(1)),
                                           row(23, 22, QStringLiteral("B1"), false, true, title->pageIdByOrd(2)),
                                           row(24, 1, QStringLiteral("A"), true, false, title->pageIdByOrd(3)),
                                           row(25, 1, QStringLiteral("C"), true, true, title->pageIdByOrd(3))}));
    }

    // A root that is its own grandchild: every chapter once, and OK keeps
    // chapter 1.
    void loopThroughRootFilledOnce()
    {
        QVERIFY(addMainPages(3));
        // Chapter 1 names 2 as its parent and 2 names 1. Following children without a record of
        // those already met would never end.
        QVERIFY(addChapters({{1, 2, QStringLiteral("root"), 0, false, false},
                             {2, 1, QStringLiteral("A"), 2, true, false},
                             {5, 2, QStringLiteral("D"), 3, true, false}}));
        vq::ContentManager dialog;
        QVERIFY(showDialog(dialog));
        QCOMPARE(treeText(dialog, dialog.rootItem()), QStringLiteral("A:2[D:3]"));
        QVERIFY(click(okButton(dialog)));
        VQ_WAIT_VERIFY(!dialog.isVisible(), problem);
        // The root's own row is left alone, its odd parent included. A is written again as 2, and
        // D moves from 5 to 3 because no higher id was left in the table.
        QCOMPARE(savedRows(), QStringList({row(1, 2, QStringLiteral("root"), false, false, 0),
                                           row(2, 1, QStringLiteral("A"), true, false, title->pageIdByOrd(2)),
                                           row(3, 2, QStringLiteral("D"), true, false, title->pageIdByOrd(3))}));
    }

    // The third insert of the rewrite fails (a trigger of the test refuses
    // it): the table stays exactly as it was and the user is told.
    void failedInsertKeepsTable()
    {
        QVERIFY(addMainPages(4));
        QVERIFY(addChapters({{1, 0, QStringLiteral("root"), 0, false, false},
                             {6, 1, QStringLiteral("X"), 1, true, false},
                             {7, 6, QStringLiteral("X1"), 2, true, false},
                             {8, 1, QStringLiteral("Y"), 3, false, false},
                             {9, 8, QStringLiteral("Y1"), 4, true, false}}));
        // This also saves, so nothing of the setup is still pending when the rewrite starts, and
        // undoing the rewrite cannot take the test's rows with it.
        const QString before = savedChapters();
        QSqlQuery query(QSqlDatabase::database());
        // Counter and trigger are temporary, so they do not show up in the dump of the title file.
        QVERIFY(query.exec(QStringLiteral("create temp table chapter_inserts(n integer);")));
        QVERIFY(query.exec(QStringLiteral("insert into chapter_inserts values (0);")));
        // The counter goes to 1 for X, 2 for X1 and 3 for Y, where the insert is refused.
        // raise(abort) undoes just the failing statement, so the first two inserts stand until the
        // dialog's own code undoes them. That undoing is what this test is about.
        QVERIFY(query.exec(QStringLiteral(
            "create temp trigger third_chapter_insert before insert on main.chapters begin "
            "update chapter_inserts set n = n + 1; "
            "select raise(abort, 'third insert') where (select n from chapter_inserts) = 3; end;")));
        vq::ContentManager dialog;
        QVERIFY(showDialog(dialog));
        vqtest::ModalDriver driver;
        driver.add(QStringLiteral("Chyba databáze"), vqtest::ModalDriver::pressBox(QMessageBox::Ok));
        QVERIFY(click(okButton(dialog)));
        // The dialog closes after the failed save as well, once the message has been answered.
        VQ_WAIT_VERIFY(driver.finished() && !dialog.isVisible(), driver.seenText() + problem);
        QCOMPARE(driver.seen().size(), 1);
        QCOMPARE(driver.seen().at(0).text, QStringLiteral("Obsah se nepodařilo uložit."));
        // The title's cache holds the table as it was too.
        QCOMPARE(title->chapterCount(), 5);
        QCOMPARE(title->getChapterDesc(9), QStringLiteral("Y1"));
        QCOMPARE(title->cachedChapter(9)->parentId, 8);
        // Looks for remains of the attempt through the program's own connection, before the next
        // save: no row may have the parent -1 or an id above 9, the highest one the test gave.
        QVERIFY(query.exec(QStringLiteral("select count(*) from chapters where parent_id = -1 or id > 9;")));
        QVERIFY(query.next());
        QCOMPARE(query.value(0).toInt(), 0);
        // A query that is still open can keep SQLite from dropping tables, so it is ended first.
        query.finish();
        // The trigger goes before the table it updates; the other way round it would for a moment
        // refer to a table that no longer exists.
        QVERIFY(query.exec(QStringLiteral("drop trigger temp.third_chapter_insert;")));
        QVERIFY(query.exec(QStringLiteral("drop table temp.chapter_inserts;")));
        QCOMPARE(savedChapters(), before);
    }
};

// Creates the QApplication that the widgets need and runs the private slots as tests. The class is
// declared in a .cpp file, so the output of moc has to be included after it.
QTEST_MAIN(TestContentManagerXvfb)
#include "tst_contentmanager_xvfb.moc"
