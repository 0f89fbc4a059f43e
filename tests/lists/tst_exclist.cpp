// The exercise list's rows, their texts and order, the header strip's hit
// test and the pager, over titles that the test writes itself.

#include "ExerciseTitle.h"
#include "TempTitleDir.h"

#include "app/PrefStore.h"
#include "lists/ShowExcList.h"
#include "lists/ShowExcListChBox.h"
#include "lists/ShowExcListData.h"
#include "lists/ShowExcListNameLabel.h"
#include "lists/ShowListChaptersFilter.h"
#include "lists/ShowExcListTVH.h"
#include "titledb/TitleContext.h"
#include "titledb/FileItem.h"
#include "titledb/VarnelFile.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QtTest>

#include <memory>

namespace {

// One row as the tests name it: kind (page, tmpl, link), the exercise page's
// n or the link's name, and the type text.
QString excListRowName(const vq::ShowExcListData *row)
{
    // An excPageId of -1 marks a row that belongs to no exercise page, so it is named by its text.
    // A link would read "link Osa Číselné osy s příklady".
    if (row->excPageId == -1)
        return QStringLiteral("link %1 %2").arg(row->displayName(), row->typeDisplay());
    // Exercise page ids are 100 + n, so page id 103 without an excItemId reads "page 3 Počty",
    // while page id 101 with one reads "tmpl 1 Slova". The item's id is not part of the name, so
    // two templates on one page give equal strings.
    return QStringLiteral("%1 %2 %3")
        .arg(row->excItemId == -1 ? QStringLiteral("page") : QStringLiteral("tmpl"))
        .arg(row->excPageId - 100)
        .arg(row->typeDisplay());
}

// Builds the smallest record the comparison needs. Fields not set here keep the defaults of
// FileItem, and nothing is written to a title.
vq::FileItem excListRecord(int id, int pageId, const QString &type, const QString &createdBy = QString())
{
    vq::FileItem record;
    record.id = id;
    record.pgId = pageId;
    record.type = type;
    record.createdBy = createdBy;
    record.visible = true;
    return record;
}

} // namespace

// Each case writes its own title into a fresh folder, opens it, publishes it through vq::openTitle
// and then builds a ShowExcList on the stack. The list is therefore destroyed when the test
// function returns, before cleanup() deletes the title it was built over.
class TestExcList : public QObject
{
    Q_OBJECT

    std::unique_ptr<vqtest::TempTitleDir> dir;
    // Owned here and deleted by closeTitle(). vq::openTitle is a second, non-owning pointer to the
    // same object, so the two have to be cleared together.
    vq::VarnelFile *title = nullptr;
    // Filled by writeExerciseTitle(). The tests take item ids from here instead of assuming which
    // numbers the database hands out.
    vqtest::ExerciseTitleIds ids;

    // Writes and opens a title and makes it the current one. It returns false if writing or
    // opening fails, and vq::openTitle is then still null. A title object that failed to open
    // stays in the member until the next closeTitle(), so callers wrap this in QVERIFY and need no
    // clean-up of their own.
    bool openExerciseTitle(int pages, bool extras)
    {
        // The previous title has to go first, because replacing dir gives up the folder in which
        // its database file lies.
        closeTitle();
        dir.reset(new vqtest::TempTitleDir(QStringLiteral("cviceni")));
        // The writer has to start without a file at this path, or its tables and ids would be
        // added to whatever is there.
        QFile::remove(dir->titlePath());
        if (!vqtest::writeExerciseTitle(dir->titlePath(), pages, extras, &ids))
            return false;
        vq::titlecontext::setDocFolder(dir->path(), 0);
        title = new vq::VarnelFile(dir->titlePath());
        if (!title->isOpen())
            return false;
        // Chapters are read before the title is published, so code that reaches it through
        // vq::openTitle finds them already loaded.
        title->readChapters();
        vq::openTitle = title;
        return true;
    }

    // May be called with no title open: deleting a null pointer does nothing, and both pointers
    // end up null either way. That lets cleanup() and the start of the next opening call it one
    // after the other.
    void closeTitle()
    {
        // The global is cleared before the delete, so that it does not point to a dead object
        // while the destructor runs.
        vq::openTitle = nullptr;
        delete title;
        title = nullptr;
    }

    // Names the loaded rows and sorts the names as text, so a test of which rows are listed does
    // not depend on the sort key. Duplicates are kept, which matters for the two template rows of
    // page 1.
    QStringList listed(vq::ShowExcList &list) const
    {
        QStringList names;
        for (const vq::ShowExcListData *row : qAsConst(list.rows))
            names << excListRowName(row);
        names.sort();
        return names;
    }

private slots:
    // Qt Test calls this after each data row, also when a QVERIFY or QCOMPARE has left the test
    // function early. One failed row therefore leaves no title open for the next.
    void cleanup() { closeTitle(); }

    void loadRows_data();
    void loadRows();
    void exercisesWithoutJumps_data();
    void exercisesWithoutJumps();
    void rowTexts_data();
    void rowTexts();
    void compare_data();
    void compare();
    void hitTest_data();
    void hitTest();
    void titleClicksMoveTheKey();
    void pager_data();
    void pager();
    void hideCounters_data();
    void hideCounters();
    void rowUpdates();
};

// A chapter or page of -1 and an empty type, name or author text mean that the test leaves that
// filter alone, except that the type is always looked up. The expected lists are given in reading
// order and sorted later.
void TestExcList::loadRows_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("author");
    QTest::addColumn<int>("chapter");
    QTest::addColumn<int>("page");
    QTest::addColumn<QStringList>("expected");
    // The type repeats every three pages: 2, 5 and 8 are plain page exercises, 3, 6 and 9 are
    // Počty, 4 and 7 are Slova. Page 1 is missing because it is listed through its templates
    // instead.
    const QStringList pages{"page 2 Stránkové cvičení", "page 3 Počty", "page 4 Slova",
                            "page 5 Stránkové cvičení", "page 6 Počty", "page 7 Slova",
                            "page 8 Stránkové cvičení", "page 9 Počty"};
    // The same text twice is intended: one jump leads to a page with two templates and each of
    // them gets a row. Together with 2 links and 8 pages that makes 12 rows.
    const QStringList templates{"tmpl 1 Slova", "tmpl 1 Slova"};
    const QStringList links{"link Doplň Doplňování", "link Osa Číselné osy s příklady"};
    QTest::newRow("all: two templates behind one jump, the outside page a page row")
        << "Vše" << "" << "" << -1 << -1 << QStringList(links + pages + templates);
    QTest::newRow("page exercises list no links") << "Stránková cvičení" << "" << "" << -1 << -1
                                                  << QStringList(pages + templates);
    // The two leading spaces belong to the entry's text in the combo box. findText() matches
    // exactly by default, so without them the entry would not be found.
    QTest::newRow("a page type lists its pages only")
        << "  Počty" << "" << "" << -1 << -1 << QStringList{"page 3 Počty", "page 6 Počty", "page 9 Počty"};
    QTest::newRow("a page type lists the template rows of its pages")
        << "  Slova" << "" << "" << -1 << -1 << QStringList{"page 4 Slova", "page 7 Slova", "tmpl 1 Slova", "tmpl 1 Slova"};
    // The row found here still shows the type Slova, which comes from its page's name. The filter
    // therefore goes by the template behind the item, not by the text in the type column, and
    // takes just one of the two template rows.
    QTest::newRow("tmpl2 leaves out the tmpl20 link and the page outside")
        << "Doplňování" << "" << "" << -1 << -1 << QStringList{"link Doplň Doplňování", "tmpl 1 Slova"};
    QTest::newRow("tmpl20 lists its link") << "Číselné osy s příklady" << "" << "" << -1 << -1
                                           << QStringList{"link Osa Číselné osy s příklady"};
    QTest::newRow("a template without exercises") << "Šibenice" << "" << "" << -1 << -1 << QStringList();
    QTest::newRow("name filter ignores case before the #")
        << "Vše" << "sČÍTání" << "" << -1 << -1 << QStringList{"page 3 Počty", "page 6 Počty", "page 9 Počty"};
    // Počty is the part after the # in names such as that of page 3, so it is a type and must not
    // match as a name.
    QTest::newRow("name filter after the # finds nothing") << "Vše" << "Počty" << "" << -1 << -1 << QStringList();
    QTest::newRow("name filter on links") << "Vše" << "oplň" << "" << -1 << -1 << QStringList{"link Doplň Doplňování"};
    // These 9 rows and the 3 of autor2 below add up to the 12 of the whole list. The two template
    // rows fall on different sides, so the author is taken per exercise and not from the jump they
    // share.
    QTest::newRow("Anonymous keeps the exercises without author")
        << "Vše" << "" << "Anonymous" << -1 << -1
        << QStringList{"link Doplň Doplňování", "link Osa Číselné osy s příklady", "page 2 Stránkové cvičení",
                       "page 4 Slova", "page 5 Stránkové cvičení", "page 6 Počty", "page 8 Stránkové cvičení",
                       "page 9 Počty", "tmpl 1 Slova"};
    QTest::newRow("an author") << "Vše" << "" << "autor2" << -1 << -1
                               << QStringList{"page 3 Počty", "page 7 Slova", "tmpl 1 Slova"};
    QTest::newRow("a chapter: the jumps on its pages")
        << "Vše" << "" << "" << 10 << -1
        << QStringList{"page 3 Počty", "page 4 Slova", "page 5 Stránkové cvičení", "page 6 Počty"};
    QTest::newRow("a page: its jump and its links")
        << "Vše" << "" << "" << -1 << 2
        << QStringList{"link Doplň Doplňování", "link Osa Číselné osy s příklady", "page 2 Stránkové cvičení"};
    QTest::newRow("the page of the two templates") << "Vše" << "" << "" << -1 << 1
                                                   << QStringList{"tmpl 1 Slova", "tmpl 1 Slova"};
}

// Sets the filters one by one, loads once and compares the outcome. The combo boxes have to be
// filled before an entry can be looked up in them, which fixes the order of the steps.
void TestExcList::loadRows()
{
    QFETCH(QString, type);
    QFETCH(QString, name);
    QFETCH(QString, author);
    QFETCH(int, chapter);
    QFETCH(int, page);
    QFETCH(QStringList, expected);
    QVERIFY(openExerciseTitle(12, true));
    vq::ShowExcList list;
    list.fillTypeFilter();
    if (chapter >= 0)
        QVERIFY(list.chapterFilter->selectChapter(chapter));
    if (page >= 0)
        QVERIFY(list.chapterFilter->selectPage(page));
    const int typeIndex = list.typeFilter->findText(type);
    QVERIFY2(typeIndex >= 0, qPrintable(type));
    // The flag is held just around the index change and dropped at once. The explicit
    // loadRows(false) further down is the load under test, with the filters in place by then.
    list.suppressReload = true;
    list.typeFilter->setCurrentIndex(typeIndex);
    list.suppressReload = false;
    list.nameFilter->setText(name);
    if (!author.isEmpty()) {
        list.refillAuthorFilter();
        // Authors are looked up by the entry's data, not its visible text. The result must be
        // above 0: -1 means not found, and the first entry does not count as an author either.
        const int authorIndex = list.authorFilter->findData(author);
        QVERIFY2(authorIndex > 0, qPrintable(author));
        list.suppressReload = true;
        list.authorFilter->setCurrentIndex(authorIndex);
        list.suppressReload = false;
    }
    list.loadRows(false);
    expected.sort();
    QCOMPARE(listed(list), expected);
    // The display order must hold as many rows as were loaded, so sorting neither drops nor
    // repeats one. For the unfiltered case both sides are 12.
    QCOMPARE(list.sortedRows.size(), expected.size());
}

// This title is written without extras, so page 1 is a plain page row here. The prefix "item"
// stands for the exercise on the content page, "tmpl 20" for the one on page 120.
void TestExcList::exercisesWithoutJumps_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QStringList>("expected");
    const QStringList pages{"page 1 Slova", "page 2 Stránkové cvičení", "page 3 Počty"};
    QTest::newRow("all") << "Vše" << ""
                         << QStringList(pages + QStringList{"item Třídění Kontejnery", "tmpl 20 Křížovky"});
    // The content page's exercise drops out, leaving 4 of the 5 rows: it lies on no exercise page,
    // whereas page 120 is one although hidden.
    QTest::newRow("page exercises: the hidden exercise page, not the content page")
        << "Stránková cvičení" << "" << QStringList(pages + QStringList{"tmpl 20 Křížovky"});
    QTest::newRow("its template") << "Kontejnery" << "" << QStringList{"item Třídění Kontejnery"};
    QTest::newRow("the other template") << "Křížovky" << "" << QStringList{"tmpl 20 Křížovky"};
    QTest::newRow("by the item's name") << "Vše" << "tříd" << QStringList{"item Třídění Kontejnery"};
    // Page 1 has Slova as its type, after the #, and so is not found. Page 120 has the word in its
    // name, "Psaní slova#", and is found by it although its item is called Křížovka.
    QTest::newRow("by the page's name") << "Vše" << "slova" << QStringList{"tmpl 20 Křížovky"};
}

void TestExcList::exercisesWithoutJumps()
{
    // A template exercise on a content page (as the demo's sorting exercise
    // is) and one on a hidden exercise page that no jump leads to: both are
    // listed, each by its own item.
    QFETCH(QString, type);
    QFETCH(QString, name);
    QFETCH(QStringList, expected);
    // The title is opened step by step here because the extra rows have to be inserted after the
    // file is written and before VarnelFile reads it; openExerciseTitle() leaves no room between
    // the two.
    closeTitle();
    dir.reset(new vqtest::TempTitleDir(QStringLiteral("cviceni")));
    QFile::remove(dir->titlePath());
    QVERIFY(vqtest::writeExerciseTitle(dir->titlePath(), 3, false, &ids));
    // The items below refer to these pages by relative path, so the files are put under the
    // title's folder. mkpath() creates the missing subfolders, as QFile::open() would fail without
    // them. Each QFile closes, and so flushes, at the end of its turn.
    for (const char *file : {"swf/excE/tmpl8.html", "swf/excF/tmpl12.html"}) {
        QFile page(dir->path() + QLatin1Char('/') + QLatin1String(file));
        QVERIFY(QDir().mkpath(QFileInfo(page).absolutePath()));
        QVERIFY(page.open(QIODevice::WriteOnly));
        page.write("<html></html>");
    }
    int contentWeb = -1;
    int hiddenWeb = -1;
    {
        // The connection has its own name so that it does not replace the default one. The block
        // around it ends the lives of db and query before removeDatabase() is called; Qt warns of
        // a connection still in use otherwise.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("unjumped"));
        db.setDatabaseName(dir->titlePath());
        QVERIFY(db.open());
        QSqlQuery query(db);
        // The name ends in a # with nothing after it, so the page supplies a name but no type
        // text. The expected type, Křížovky, has to come from the template.
        QVERIFY(query.exec(QStringLiteral("insert into pages(id, doc_id, ord, name, exc, hidden) "
                                          "values(120, 1, 30, 'Psaní slova#', 1, 1);")));
        // Adds a web item to a page and returns its new id, or -1 if the insert fails. The one
        // query is prepared anew on each call, and values are bound in the order of the question
        // marks.
        const auto web = [&query](int pageId, const QString &src, const QString &itemName) {
            query.prepare(QStringLiteral("insert into items(pg_id, type, left, top, width, height, src, name, layer) "
                                         "values(?, 'web', 0, 0, 800, 600, ?, ?, 112);"));
            query.addBindValue(pageId);
            query.addBindValue(src);
            query.addBindValue(itemName);
            return query.exec() ? query.lastInsertId().toInt() : -1;
        };
        contentWeb = web(7, QStringLiteral("swf/excE/tmpl8.html"), QStringLiteral("Třídění"));
        hiddenWeb = web(120, QStringLiteral("swf/excF/tmpl12.html"), QStringLiteral("Křížovka"));
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("unjumped"));
    // Checked outside the block so that a failed insert, seen as -1, ends the test after the
    // connection has been removed.
    QVERIFY(contentWeb > 0 && hiddenWeb > 0);
    vq::titlecontext::setDocFolder(dir->path(), 0);
    title = new vq::VarnelFile(dir->titlePath());
    QVERIFY(title->isOpen());
    title->readChapters();
    vq::openTitle = title;

    vq::ShowExcList list;
    list.fillTypeFilter();
    const int typeIndex = list.typeFilter->findText(type);
    QVERIFY2(typeIndex >= 0, qPrintable(type));
    list.suppressReload = true;
    list.typeFilter->setCurrentIndex(typeIndex);
    list.suppressReload = false;
    list.nameFilter->setText(name);
    list.loadRows(false);
    QStringList names;
    for (const vq::ShowExcListData *row : qAsConst(list.rows)) {
        // No jump leads to this exercise, so itemId and excItemId both hold the web item's id and
        // pgId is the content page it lies on. For a row reached by a jump, itemId is the jump's.
        if (row->excPageId == -1) {
            // The row's item is the exercise itself.
            QCOMPARE(row->itemId, contentWeb);
            QCOMPARE(row->excItemId, contentWeb);
            QCOMPARE(row->pgId, 7);
            names << QStringLiteral("item %1 %2").arg(row->displayName(), row->typeDisplay());
        } else if (row->excPageId == 120) {
            // The row again stands for its own item, yet its name is that of the exercise page and
            // not the item's Křížovka.
            QCOMPARE(row->itemId, hiddenWeb);
            QCOMPARE(row->excItemId, hiddenWeb);
            QCOMPARE(row->displayName(), QStringLiteral("Psaní slova"));
            names << excListRowName(row);
        } else {
            names << excListRowName(row);
        }
    }
    names.sort();
    expected.sort();
    QCOMPARE(names, expected);
}

// Rows are picked by exercise page number if pageN is positive, by linkName otherwise. The column
// left unused is -1 or empty.
void TestExcList::rowTexts_data()
{
    QTest::addColumn<int>("pageN");
    QTest::addColumn<QString>("linkName");
    QTest::addColumn<QString>("display");
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("author");
    QTest::newRow("name and type around the #") << 3 << "" << "Sčítání 3" << "Počty" << "autor2";
    // Two fallbacks at once: a page name without a # is shown whole and gets the general page
    // type, and an exercise without an author is shown as Anonymous.
    QTest::newRow("no #: whole name, page exercise") << 2 << "" << "Úloha 2" << "Stránkové cvičení" << "Anonymous";
    QTest::newRow("link: name before the #, template type") << -1 << "Doplň" << "Doplň" << "Doplňování"
                                                            << "Anonymous";
    QTest::newRow("link to tmpl20") << -1 << "Osa" << "Osa" << "Číselné osy s příklady" << "Anonymous";
}

void TestExcList::rowTexts()
{
    QFETCH(int, pageN);
    QFETCH(QString, linkName);
    QFETCH(QString, display);
    QFETCH(QString, type);
    QFETCH(QString, author);
    QVERIFY(openExerciseTitle(12, true));
    vq::ShowExcList list;
    list.loadRows(false);
    const vq::ShowExcListData *found = nullptr;
    // The loop runs to the end, so the last match wins; the names looked for fit one row each.
    // With pageN 3 the row with excPageId 103 is taken. No match leaves found null and fails the
    // check below.
    for (const vq::ShowExcListData *row : qAsConst(list.rows))
        if (pageN > 0 ? row->excPageId == 100 + pageN : row->displayName() == linkName)
            found = row;
    QVERIFY(found);
    QCOMPARE(found->displayName(), display);
    QCOMPARE(found->typeDisplay(), type);
    QCOMPARE(found->authorDisplay(), author);
    // The exact width depends on the font of the machine, so it is just required to be positive.
    QVERIFY(found->typeTextWidth() > 0);
}

// A sort key is a row of hex digits read from the lowest up: 0 is the id, 1 the name, 2 the type,
// 3 the chapter, 4 the page and 5 the author. So 0x43 compares chapters first and pages second. In
// 0x3 the digits above are 0, and equal chapters fall back to the id.
void TestExcList::compare_data()
{
    QTest::addColumn<int>("sortKey");
    QTest::addColumn<int>("idA");
    QTest::addColumn<int>("pageA");
    QTest::addColumn<QString>("textA");
    QTest::addColumn<int>("idB");
    QTest::addColumn<int>("pageB");
    QTest::addColumn<QString>("textB");
    QTest::addColumn<int>("expected");
    // textX: a link's name, or for the type and author keys its type text
    // and author login.
    QTest::newRow("id") << 0x0 << 5 << 1 << "" << 7 << 1 << "" << -1;
    // Row A has the lower id, 5 against 7, yet comes second. Pages 1 and 2 lie in no chapter, and
    // such rows go after those that have one.
    QTest::newRow("no chapter sorts after a chapter") << 0x3 << 5 << 1 << "" << 7 << 3 << "" << 1;
    QTest::newRow("a chapter before none") << 0x3 << 9 << 4 << "" << 7 << 2 << "" << -1;
    QTest::newRow("both without chapter: the id decides") << 0x3 << 7 << 1 << "" << 5 << 2 << "" << 1;
    QTest::newRow("chapters in reading order") << 0x3 << 1 << 8 << "" << 9 << 4 << "" << 1;
    // Pages 4 and 5 share a chapter, so the second digit decides: 4 comes before 5, although the
    // ids 9 and 1 would say the opposite.
    QTest::newRow("one chapter: the page decides") << 0x43 << 9 << 4 << "" << 1 << 5 << "" << -1;
    QTest::newRow("name before the #") << 0x1 << 1 << 1 << "Beta#a" << 2 << 1 << "Alfa#b" << 1;
    // The parts after the # would put A first, a before b. The expected 1 shows that they are
    // ignored and that id 2 against id 1 decides.
    QTest::newRow("equal names: the id decides") << 0x1 << 2 << 1 << "Osa#a" << 1 << 1 << "Osa#b" << 1;
    QTest::newRow("type") << 0x2 << 1 << 1 << "Pexeso" << 2 << 1 << "Doplňování" << 1;
    QTest::newRow("author: Anonymous before Zdena") << 0x5 << 2 << 1 << "" << 1 << 1 << "zdena" << -1;
    QTest::newRow("all equal") << 0x0 << 4 << 1 << "" << 4 << 1 << "" << 0;
}

void TestExcList::compare()
{
    QFETCH(int, sortKey);
    QFETCH(int, idA);
    QFETCH(int, pageA);
    QFETCH(QString, textA);
    QFETCH(int, idB);
    QFETCH(int, pageB);
    QFETCH(QString, textB);
    QFETCH(int, expected);
    // The records carry a page id but no chapter, so a comparison by chapter needs an open title
    // to find it in.
    QVERIFY(openExerciseTitle(3, false));
    const bool byType = (sortKey & 0xF) == 2;
    const bool byAuthor = (sortKey & 0xF) == 5;
    // Puts the text into one constructor argument: the type text for key 2, the author login for
    // key 5, the name otherwise. The others stay empty, so a difference can come just from the
    // intended key or from the id and page.
    const auto make = [&](int id, int page, const QString &text) {
        auto *row = new vq::ShowExcListData(excListRecord(id, page, QStringLiteral("link")), byType ? text : QString(),
                                            byType || byAuthor ? QString() : text, id, -1,
                                            byAuthor ? text : QString());
        // The login and the name shown are separate. The login zdena gets the name Zdena; the
        // empty one gets none and so sorts as Anonymous.
        row->authorName = text == QLatin1String("zdena") ? QStringLiteral("Zdena") : QString();
        return std::unique_ptr<vq::ShowExcListData>(row);
    };
    const auto a = make(idA, pageA, textA);
    const auto b = make(idB, pageB, textB);
    QCOMPARE(a->compare(b.get(), sortKey), expected);
    // Swapping the rows must flip the sign, and 0 must stay 0. A sort relies on this; an order
    // that breaks it has no defined result.
    QCOMPARE(b->compare(a.get(), sortKey), -expected);
}

// A hit of 0 is a resize, with out as the number of the title, (column - 1) / 2: Typ in column 9
// gives 4. A hit of 1 is a sort, with out as the digit of the sort key: Typ gives 2. A hit of -1
// is neither.
void TestExcList::hitTest_data()
{
    QTest::addColumn<int>("sortKey");
    QTest::addColumn<QString>("where");
    QTest::addColumn<int>("column");
    QTest::addColumn<int>("hit");
    QTest::addColumn<int>("out");
    QTest::addColumn<bool>("touch");
    // Strip columns: 0 is 2 wide, every title 120, every separator 1.
    QTest::newRow("separator after Typ") << 0x501243 << "separator" << 9 << 0 << 4 << false;
    QTest::newRow("right edge of Typ") << 0x501243 << "right" << 9 << 0 << 4 << false;
    // The left edge belongs to the title before it: Název in column 7 gives (7 - 1) / 2 = 3.
    QTest::newRow("left edge of Typ resizes Název") << 0x501243 << "left" << 9 << 0 << 3 << false;
    QTest::newRow("Typ text sorts") << 0x501243 << "centre" << 9 << 1 << 2 << false;
    QTest::newRow("beside the Typ text") << 0x501243 << "beside" << 9 << -1 << -1 << false;
    QTest::newRow("Id text sorts") << 0x501243 << "centre" << 5 << 1 << 0 << false;
    // The lowest digit of 0x501243 is already 3, the chapter, so a click would change nothing and
    // counts as no hit. The same holds for Strana while its 4 follows directly on the 3.
    QTest::newRow("Kapitola first already") << 0x501243 << "centre" << 11 << -1 << -1 << false;
    QTest::newRow("Strana after Kapitola already") << 0x501243 << "centre" << 13 << -1 << -1 << false;
    // In 0x501432 the type comes first and chapter and page follow it, so Strana would change the
    // order and is a hit again.
    QTest::newRow("Strana after Typ sorts") << 0x501432 << "centre" << 13 << 1 << 4 << false;
    QTest::newRow("Zobrazit does not sort") << 0x501243 << "centre" << 3 << -1 << -1 << false;
    QTest::newRow("touch: 20 pixels inside the right edge resizes") << 0x501243 << "inside20" << 9 << 0 << 4
                                                                  << true;
    QTest::newRow("without touch 20 pixels inside is beside the text") << 0x501243 << "inside20" << 9 << -1 << -1
                                                                        << false;
    QTest::newRow("the frame column") << 0x501243 << "centre" << 0 << -1 << -1 << false;
}

void TestExcList::hitTest()
{
    QFETCH(int, sortKey);
    QFETCH(QString, where);
    QFETCH(int, column);
    QFETCH(int, hit);
    QFETCH(int, out);
    QFETCH(bool, touch);
    QVERIFY(openExerciseTitle(3, false));
    vq::ShowExcList list;
    vq::ShowExcListTVH *header = list.header;
    // The columns take 2 + 12 * 121 = 1454 pixels, so at this width they are in view unscrolled
    // and the computed positions hold.
    header->resize(4000, 61);
    header->setColumnWidth(0, 2);
    // Titles sit in the odd columns and each one's separator in the next even column. They are
    // shown first, because a hidden column has no width and would shift those after it.
    for (int h = 1; h <= 23; h += 2) {
        header->setColumnHidden(h, false);
        header->setColumnHidden(h + 1, false);
        header->setColumnWidth(h, 120);
        header->setColumnWidth(h + 1, 1);
    }
    header->sortKey = sortKey;
    // For column 9 this is 2 + 4 * 121 = 486. The centre is then 546, the right edge 605 and the
    // separator 606.
    const int left = header->columnViewportPosition(column);
    const int width = header->columnWidth(column);
    int x = left + width / 2;
    if (where == QLatin1String("separator"))
        x = left + width + 0;
    else if (where == QLatin1String("right"))
        x = left + width - 1;
    else if (where == QLatin1String("left"))
        x = left;
    else if (where == QLatin1String("beside"))
        x = left + 5;
    else if (where == QLatin1String("inside20"))
        x = left + width - 20;
    // Confirms that the point really lies in the separator's column, so that a wrong layout is not
    // mistaken for a wrong hit.
    if (where == QLatin1String("separator"))
        QCOMPARE(header->columnAt(x), column + 1);
    int found = -1;
    // The flag is global, so it is taken back before the comparisons: a failing QCOMPARE returns
    // at once and would leave it on for the following cases.
    vq::prefs.setFlag(vq::PrefFlag::tabletOpt, touch);
    const int result = header->hitTest(QPoint(x, 40), found);
    vq::prefs.setFlag(vq::PrefFlag::tabletOpt, false);
    QCOMPARE(result, hit);
    if (hit != -1)
        QCOMPARE(found, out);
}

void TestExcList::titleClicksMoveTheKey()
{
    QVERIFY(openExerciseTitle(3, false));
    vq::ShowExcList list;
    vq::ShowExcListTVH *header = list.header;
    header->resize(4000, 61);
    for (int h = 1; h <= 23; h += 2)
        header->setColumnWidth(h, 120);
    // The position is worked out anew for each click and is relative to the viewport, which is
    // where a table view receives its mouse events.
    const auto clickTitle = [header](int column) {
        const QPoint centre(header->columnViewportPosition(column) + header->columnWidth(column) / 2,
                            header->rowViewportPosition(1) + 10);
        QTest::mouseClick(header->viewport(), Qt::LeftButton, Qt::NoModifier, centre);
    };
    QCOMPARE(header->sortKey, 0x501243);
    // Read from the lowest digit, 0x501243 is 3, 4, 2, 1, 0, 5. The click moves the 2 to the front
    // and keeps the others in order: 2, 3, 4, 1, 0, 5, which is 0x501432.
    clickTitle(9);
    QCOMPARE(header->sortKey, 0x501432);
    // Strana sorts by chapter first, then by page, then by what sorted before.
    clickTitle(13);
    QCOMPARE(header->sortKey, 0x501243);
    // Chapter and page already lead, so a second click leaves the key as it is; it does not
    // reverse the order.
    clickTitle(13);
    QCOMPARE(header->sortKey, 0x501243);
}

// A page holds 50 rows. With 120 the last one starts at 2 * 50 + 1 = 101; with 51 it holds a
// single row; with exactly 50 there must be no empty second page. The label also switches between
// the Czech "z" and "ze" by the number.
void TestExcList::pager_data()
{
    QTest::addColumn<int>("pages");
    QTest::addColumn<bool>("extras");
    QTest::addColumn<QString>("firstLabel");
    QTest::addColumn<QString>("lastLabel");
    QTest::addColumn<bool>("more");
    QTest::newRow("120 rows") << 120 << true << "Zobrazeno 1-50 ze 120" << "Zobrazeno 101-120 ze 120" << true;
    QTest::newRow("51 rows") << 51 << false << "Zobrazeno 1-50 z 51" << "Zobrazeno 51-51 z 51" << true;
    QTest::newRow("50 rows: one page") << 50 << false << "Zobrazeno 1-50 z 50" << "Zobrazeno 1-50 z 50" << false;
    QTest::newRow("2 rows") << 2 << false << "Zobrazeno 1-2 ze 2" << "Zobrazeno 1-2 ze 2" << false;
    QTest::newRow("no rows") << 0 << false << "" << "" << false;
}

void TestExcList::pager()
{
    QFETCH(int, pages);
    QFETCH(bool, extras);
    QFETCH(QString, firstLabel);
    QFETCH(QString, lastLabel);
    QFETCH(bool, more);
    QVERIFY(openExerciseTitle(pages, extras));
    vq::ShowExcList list;
    list.loadRows(false);
    auto *label = list.findChild<QLabel *>(QStringLiteral("pgLabel"));
    auto *last = list.findChild<QPushButton *>(QStringLiteral("pgRR"));
    auto *back = list.findChild<QPushButton *>(QStringLiteral("pgLL"));
    QVERIFY(label && last && back);
    QCOMPARE(label->text(), firstLabel);
    QCOMPARE(last->isEnabled(), more);
    QVERIFY(!back->isEnabled());
    // An empty list must leave the four buttons off and have no data behind its first display row.
    // There is no last page to go to, so the test stops here.
    if (pages == 0) {
        for (const char *name : {"pgL", "pgR"})
            QVERIFY(!list.findChild<QPushButton *>(QLatin1String(name))->isEnabled());
        QVERIFY(!list.rowData(0));
        return;
    }
    // With a single page the button is disabled and ignores the click, so the label has to stay
    // the same; the data gives equal first and last labels for that case.
    QTest::mouseClick(last, Qt::LeftButton);
    QCOMPARE(label->text(), lastLabel);
    QCOMPARE(back->isEnabled(), more);
    QVERIFY(!last->isEnabled() || !more);
}

// The steps are letters: R removed, U undeleted, C creation undone, D creation redone. Removals
// are counted, not just flagged: RRU leaves 2 - 1 = 1 outstanding, so the row stays hidden.
void TestExcList::hideCounters_data()
{
    QTest::addColumn<QString>("steps");
    QTest::addColumn<bool>("shown");
    QTest::newRow("removed") << "R" << false;
    QTest::newRow("removed, undeleted") << "RU" << true;
    QTest::newRow("creation undone, redone") << "CD" << true;
    QTest::newRow("creation undone") << "C" << false;
    QTest::newRow("removed twice, undeleted once") << "RRU" << false;
}

void TestExcList::hideCounters()
{
    QFETCH(QString, steps);
    QFETCH(bool, shown);
    QVERIFY(openExerciseTitle(12, true));
    vq::ShowExcList list;
    list.loadRows(false);
    // The two template rows share the jump; each follows its own web item too.
    const int jump = ids.twoTemplatesJump;
    for (const QChar step : steps) {
        switch (step.toLatin1()) {
        case 'R': list.itemRemoved(jump); break;
        case 'U': list.itemUndeleted(jump); break;
        case 'C': list.itemCreationUndone(jump); break;
        default: list.itemCreationRedone(jump); break;
        }
    }
    // Counting the rows guards the loop, which would pass without comparing anything if no row
    // carried the jump's id.
    int rowsOfJump = 0;
    for (const vq::ShowExcListData *row : qAsConst(list.rows)) {
        if (row->itemId != jump)
            continue;
        ++rowsOfJump;
        QCOMPARE(row->isShown(), shown);
    }
    QCOMPARE(rowsOfJump, 2);
    // Now the web item of one template goes as well. Its row must be hidden in any case, while the
    // other row of the same jump keeps the state the steps gave it.
    list.itemRemoved(ids.tmpl7Web);
    for (const vq::ShowExcListData *row : qAsConst(list.rows))
        if (row->itemId == jump)
            QCOMPARE(row->isShown(), shown && row->excItemId != ids.tmpl7Web);
}

// The item notifications update the rows in place: the visible flag (not
// while the list writes it itself), a link's name (a page row keeps its
// page's), and a record that carries only its id is read from the title.
void TestExcList::rowUpdates()
{
    QVERIFY(openExerciseTitle(12, true));
    vq::ShowExcList list;
    list.loadRows(false);
    // Finds a row by the exercise's item, which for a link is the link itself. The pointer stays
    // owned by the list and is used throughout, since the updates change rows in place.
    const auto rowOf = [&list](int excItemId) -> vq::ShowExcListData * {
        for (vq::ShowExcListData *row : qAsConst(list.rows))
            if (row->excItemId == excItemId)
                return row;
        return nullptr;
    };
    // Check boxes and name labels are indexed by their place on the visible page, not by the
    // position in list.rows. The 12 rows fit on the first page, so the link has such a place.
    const auto displayRowOf = [&list](const vq::ShowExcListData *row) {
        for (int r = 0; r < vq::ShowExcList::pageRows; ++r)
            if (list.rowData(r) == row)
                return r;
        return -1;
    };
    vq::ShowExcListData *link = rowOf(ids.tmpl2Link);
    vq::ShowExcListData *pageRow = nullptr;
    for (vq::ShowExcListData *row : qAsConst(list.rows))
        if (row->excPageId == 103)
            pageRow = row;
    QVERIFY(link && pageRow);
    const int r = displayRowOf(link);
    QVERIFY(r >= 0);

    list.setRowChecked(ids.tmpl2Link, false);
    QVERIFY(!link->visible);
    QVERIFY(!list.checkBoxes[r]->isChecked());
    // While the flag is up both notifications must be ignored: the row stays unchecked from the
    // step before and keeps the name Doplň.
    list.selfUpdating = true;
    list.setRowChecked(ids.tmpl2Link, true);
    list.setRowName(ids.tmpl2Link, QStringLiteral("Jinak"));
    list.selfUpdating = false;
    QVERIFY(!link->visible);
    QCOMPARE(link->displayName(), QStringLiteral("Doplň"));

    list.setRowName(ids.tmpl2Link, QStringLiteral("Nové#y"));
    QCOMPARE(link->displayName(), QStringLiteral("Nové"));
    QCOMPARE(list.nameLabels[r]->text(), QStringLiteral("Nové"));
    // The row is addressed by its jump's id, but its text comes from the exercise page, so
    // renaming the jump has no effect on it.
    list.setRowName(pageRow->itemId, QStringLiteral("Skok"));
    QCOMPARE(pageRow->displayName(), QStringLiteral("Sčítání 3"));

    // These values go into the row alone. The title's record still has left 300 and no region,
    // which the re-read below depends on.
    list.setRowPos(ids.tmpl2Link, 444);
    list.setRowRegion(ids.tmpl2Link, QStringLiteral("1,1;5,5"));
    QCOMPARE(link->left, 444);
    QCOMPARE(link->region, QStringLiteral("1,1;5,5"));

    // Only the id: the rest comes from the title's row.
    vq::FileItem announced;
    // The re-read must undo each change made above: the visible flag, position, region and name
    // return to what the title holds, in the row as well as in its widgets.
    announced.id = ids.tmpl2Link;
    list.updateRows(announced);
    QVERIFY(link->visible);
    QVERIFY(list.checkBoxes[r]->isChecked());
    QCOMPARE(link->left, 300);
    QCOMPARE(link->region, QString());
    QCOMPARE(link->displayName(), QStringLiteral("Doplň"));
    QCOMPARE(list.nameLabels[r]->text(), QStringLiteral("Doplň"));
}

// Supplies main() with the application object that the widgets need. The class is declared in a
// .cpp file, so the code moc generates for it has to be included after it.
QTEST_MAIN(TestExcList)
#include "tst_exclist.moc"
