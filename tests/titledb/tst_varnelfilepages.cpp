// The active page and the page lookups of the open title, the page cache's
// reading of the pages rows, and its documents row: the first rows, the body
// rule of the style sheet and the writers.

#include "ModalAnswerer.h"
#include "SqliteCli.h"
#include "TempTitleDir.h"

#include "app/PrefStore.h"
#include "titledb/FileDocument.h"
#include "titledb/VarnelFile.h"
#include "titledb/VarnelFileCache.h"

#include <QBuffer>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QtTest>

#include <algorithm>

using vqtest::sqliteCli;
using vqtest::sqliteLines;

namespace {

// The starting document of the title that init makes. The 1000 by 700 size is what pages without a
// size of their own must report, so the expected values in the page size tests depend on these two
// numbers.
vq::FileDocument baseDocument()
{
    vq::FileDocument doc;
    doc.name = QStringLiteral("Stránky");
    doc.width = 1000;
    doc.height = 700;
    return doc;
}

// Counts through the default connection, the one the open title works on, so a title must be open.
// It gives -1 when the query fails, so that a missing or unreadable table is not taken for an
// empty log.
int undoRows()
{
    QSqlQuery query(QSqlDatabase::database());
    if (!query.exec(QStringLiteral("select count(*) from undolog;")) || !query.next())
        return -1;
    return query.value(0).toInt();
}

// A step of the undo log, as the fill tool leaves one.
void addUndoRow(vq::VarnelFile *title)
{
    // The tests only count the rows, so the text matters little. What they need is that one call
    // leaves exactly one row, which activation checks before it relies on the count.
    title->pushUndoStatement(QStringLiteral("FILL_UNDO"));
}

// The columns of a pages row after its id, in the order pageFields lists
// the cached page's fields.
const char pageRowColumns[] = "ord, master_id, hidden, sub, name, cat_id, grid_type, exc, scale, unit, width, "
                              "height, fit_height, icon, created_by, sync_id";

// QString compares a null text equal to an empty one, so QCOMPARE alone would not tell an SQL NULL
// from ''. The mark makes the difference visible; it works as long as no test value is itself "~".
QString fieldText(const QString &text)
{
    return text.isNull() ? QStringLiteral("~") : text;
}

// Every field the page cache reads from the row, a null text as "~" and the
// sync id in hexadecimal.
QStringList pageFields(const vq::FilePage &page)
{
    // The order here must follow pageRowColumns, because the expected lists are compared by
    // position: a field added or moved in one place must be added or moved in the other and in
    // each list of pageRowValues_data. The sync id is shown as hexadecimal since its bytes need
    // not form readable text.
    return {QString::number(page.ord),
            QString::number(page.masterId),
            QString::number(int(page.hidden)),
            fieldText(page.sub),
            fieldText(page.name),
            QString::number(page.catId),
            QString::number(page.gridType),
            QString::number(page.exc),
            fieldText(page.scale),
            fieldText(page.unit),
            QString::number(page.width),
            QString::number(page.height),
            QString::number(page.fitHeight),
            fieldText(page.iconText),
            fieldText(page.createdBy),
            page.syncId.isNull() ? QStringLiteral("~") : QString::fromLatin1(page.syncId.toHex())};
}

// A database of its own at the path with the statements run on it, for a
// page cache to read; the connection's name, empty on failure.
QString pagesDatabase(const QString &path, const QStringList &statements)
{
    // The name comes from the address of the caller's string, so a later call may well produce the
    // same one. The callers therefore remove the connection when they are done with it, before
    // another data row opens its own database.
    const QString name = QStringLiteral("pages_%1").arg(quintptr(&path));
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
    db.setDatabaseName(path);
    if (!db.open())
        return QString();
    for (const QString &statement : statements) {
        // Qt's SQLite driver runs one statement for each exec, which is why the statements come as
        // a list and not as one script. The first that fails ends the work, with its text and the
        // error in the test log.
        QSqlQuery query(db);
        if (!query.exec(statement)) {
            qWarning() << statement << query.lastError().text();
            return QString();
        }
    }
    // The name is returned, not the handle, so that no copy of the handle outlives this function.
    // The callers look the connection up by name and can later remove it without Qt finding it
    // still in use.
    return name;
}

// The icon as the pages table holds it: a PNG in base64. Width and height differ so that swapped
// sides would show in the test, and PNG keeps the colour exactly, so a pixel can be compared after
// decoding.
QString iconText(const QColor &color)
{
    QImage image(8, 6, QImage::Format_ARGB32);
    image.fill(color);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return QString::fromLatin1(bytes.toBase64());
}

// The line of pageTables_data for the page of that id.
QString pageTableLine(int id, const vq::FilePage *page)
{
    if (!page)
        return QStringLiteral("%1: none").arg(id);
    // The last two texts go in with one call of arg, so a percent sign in a page name is not taken
    // for a further placeholder. Page 3 with ord 1, name "a" and a null sync id gives "3: 1 a ~".
    return QStringLiteral("%1: %2 %3 %4")
        .arg(id)
        .arg(page->ord)
        .arg(fieldText(page->name),
             page->syncId.isNull() ? QStringLiteral("~") : QString::fromLatin1(page->syncId.toHex()));
}

} // namespace

// Qt Test calls init and cleanup around each test function, and around each data row of those that
// have a _data function, so a test starts from a newly made title and may change it freely. A
// _data function feeds the test of the same name without the suffix.
class TestVarnelFilePages : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void pageSizes_data();
    void pageSizes();
    void noActivePage();
    void activation();
    void activationByOrd();
    void categoryOverlay_data();
    void categoryOverlay();
    void icons();
    void reloadDocumentWithoutRow();
    void bodyStyles_data();
    void bodyStyles();
    void documentWriters();
    void documentOwnerRefusal();
    void updatedOnOtherConnection();
    void emptyTextsAreNotNull();
    void discardDropsWrites();
    void pageRowValues_data();
    void pageRowValues();
    void pageTables_data();
    void pageTables();
    void firstSheetRead_data();
    void firstSheetRead();

private:
    // Sets the title member and returns it too, so that a test can wrap the call in QVERIFY. Null
    // means that the extra SQL failed and no title was opened.
    vq::VarnelFile *openPages(const QString &extraSql);
    // Owned by the test object, made in init and deleted in cleanup. The title's file lies in this
    // directory, so the directory must outlive the title.
    vqtest::TempTitleDir *dir = nullptr;
    // Owned as well, but null until openPages is called. Tests that work on a bare page cache or
    // on the style sheet text leave it null.
    vq::VarnelFile *title = nullptr;
};

void TestVarnelFilePages::init()
{
    // Must be set before the title is made, because the page created with it takes its scale from
    // here; emptyTextsAreNotNull later expects "1:100" in that row.
    vq::prefs.defaultScale = QStringLiteral("1:100");
    dir = new vqtest::TempTitleDir;
    {
        // This constructor creates the title with one page of ord 1. The block ends its life at
        // once, so the file is closed before sqlite3 writes to it or openPages opens it again.
        vq::VarnelFile made(dir->titlePath(), baseDocument());
    }
}

void TestVarnelFilePages::cleanup()
{
    // The title goes first, since its file lies in the directory deleted next. Both pointers are
    // cleared because the next test may never call openPages, and a stale title pointer would then
    // be deleted a second time.
    delete title;
    title = nullptr;
    delete dir;
    dir = nullptr;
}

// Opens the title after the test's own rows were written with sqlite3.
vq::VarnelFile *TestVarnelFilePages::openPages(const QString &extraSql)
{
    // The rows are written while no title is open, so the title reads them as part of its normal
    // opening. An empty text skips the run and opens the title just as init made it.
    if (!extraSql.isEmpty() && !sqliteCli(dir->titlePath(), extraSql).ok)
        return nullptr;
    // Kept in the member before the test sees it, so cleanup deletes it even when a later check
    // ends the test early.
    title = new vq::VarnelFile(dir->titlePath());
    return title;
}

// NULL, zero and negative values all count as no size. Width and height fall back to the document
// separately, so "1024, 0, NULL" gives 1024 by 700. The fit height falls back to the page height
// found that way, which is why "1024, 768, 0" gives 768 and not 700.
void TestVarnelFilePages::pageSizes_data()
{
    QTest::addColumn<QString>("sizes");   // width, height, fit_height of the page of ord 1
    QTest::addColumn<QSize>("size");
    QTest::addColumn<int>("fitHeight");
    QTest::newRow("none of its own") << "NULL, NULL, NULL" << QSize(1000, 700) << 700;
    QTest::newRow("width 0") << "0, NULL, NULL" << QSize(1000, 700) << 700;
    QTest::newRow("width -1") << "-1, -1, -1" << QSize(1000, 700) << 700;
    QTest::newRow("own width only") << "1024, 0, NULL" << QSize(1024, 700) << 700;
    QTest::newRow("own size") << "1024, 768, 0" << QSize(1024, 768) << 768;
    QTest::newRow("fit height") << "1024, 768, 2000" << QSize(1024, 768) << 2000;
    QTest::newRow("fit height only") << "NULL, NULL, 1500" << QSize(1000, 700) << 1500;
}

void TestVarnelFilePages::pageSizes()
{
    QFETCH(QString, sizes);
    QFETCH(QSize, size);
    QFETCH(int, fitHeight);
    // The row's text is split at its commas: "1024, 768, 0" gives "1024", " 768" and " 0". The
    // leading blanks stay, which SQL does not mind.
    const QString sql = QStringLiteral("update pages set width = %1, height = %2, fit_height = %3 where ord = 1;")
                            .arg(sizes.section(',', 0, 0), sizes.section(',', 1, 1), sizes.section(',', 2, 2));
    QVERIFY(openPages(sql));
    const int id = title->activePageId();
    // Opening a title makes the page of ord 1 active without a call from the test; the other tests
    // that start from activePageId rely on this too.
    QVERIFY(id > 0);
    QCOMPARE(title->pageSize(id), size);
    QCOMPARE(title->pageWidth(id), size.width());
    QCOMPARE(title->activePageWidth(), size.width());
    QCOMPARE(title->activePageHeight(), size.height());
    QCOMPARE(title->activePageFitHeight(), fitHeight);
    // A page the cache does not hold takes the document's size.
    QCOMPARE(title->pageSize(99999), QSize(1000, 700));
    QCOMPARE(title->pageWidth(-1), 1000);
}

void TestVarnelFilePages::noActivePage()
{
    // No page with ord 1: nothing becomes active.
    QVERIFY(openPages(QStringLiteral("update pages set ord = 2;")));
    // With -1 as the active page the three size getters still answer, with the document's own
    // size, so callers need not check for an active page first.
    QCOMPARE(title->activePageId(), -1);
    QCOMPARE(title->activePageWidth(), 1000);
    QCOMPARE(title->activePageHeight(), 700);
    QCOMPARE(title->activePageFitHeight(), 700);
}

void TestVarnelFilePages::activation()
{
    // The ids are kept far from the ords so that the two cannot be mixed up unnoticed:
    // setActivePage takes an id and returns an ord, here 50 in and 2 out.
    QVERIFY(openPages(QStringLiteral("insert into pages(id, doc_id, ord) values(50, 1, 2);"
                                     "insert into pages(id, doc_id, ord) values(60, 1, 3);")));
    const int first = title->activePageId();
    // The activation done by the opening does not count as a switch, so there is no previous page
    // yet.
    QCOMPARE(title->previousPageId(), -1);

    addUndoRow(title);
    QCOMPARE(undoRows(), 1);
    // A page the cache does not hold changes nothing, undo log included.
    QCOMPARE(title->setActivePage(12345), -1);
    QCOMPARE(title->activePageId(), first);
    QCOMPARE(title->previousPageId(), -1);
    QCOMPARE(undoRows(), 1);

    // A successful switch does three things at once: the new page becomes active, the one left
    // becomes the previous page, and the undo log is emptied, so that no step made on one page can
    // be undone on another.
    QCOMPARE(title->setActivePage(50), 2);
    QCOMPARE(title->activePageId(), 50);
    QCOMPARE(title->previousPageId(), first);
    QCOMPARE(undoRows(), 0);

    QCOMPARE(title->setActivePage(60), 3);
    QCOMPARE(title->previousPageId(), 50);

    // Again the active page: the undo log empties, the previous page stays.
    addUndoRow(title);
    QCOMPARE(title->setActivePage(60), 3);
    QCOMPARE(undoRows(), 0);
    QCOMPARE(title->activePageId(), 60);
    QCOMPARE(title->previousPageId(), 50);
}

// The counterpart of activation, with the roles exchanged: this call takes an ord and returns the
// page's id, or -1 when no page has that ord. A refused call leaves the active page and the undo
// log alone, as with setActivePage.
void TestVarnelFilePages::activationByOrd()
{
    QVERIFY(openPages(QStringLiteral("insert into pages(id, doc_id, ord) values(70, 1, 4);")));
    const int first = title->activePageId();
    addUndoRow(title);
    QCOMPARE(title->setActivePageByOrd(9), -1);
    QCOMPARE(title->activePageId(), first);
    QCOMPARE(undoRows(), 1);
    QCOMPARE(title->setActivePageByOrd(4), 70);
    QCOMPARE(title->activePageId(), 70);
    QCOMPARE(title->previousPageId(), first);
    QCOMPARE(undoRows(), 0);
    // Going back is a switch like any other: page 70 becomes the previous page, and the earlier
    // one is not remembered beyond that single step.
    QCOMPARE(title->setActivePageByOrd(1), first);
    QCOMPARE(title->previousPageId(), 70);
}

// Categories 3 and 4 have an overlay picture. The others, and a page without a category, are
// marked with a null QString, which the test turns into the expectation of a null pointer.
void TestVarnelFilePages::categoryOverlay_data()
{
    QTest::addColumn<QString>("category");
    QTest::addColumn<QString>("overlay");
    QTest::newRow("video") << "3" << ":/prev/resources/images/prev_video.png";
    QTest::newRow("flash") << "4" << ":/prev/resources/images/prev_anim.png";
    QTest::newRow("1") << "1" << QString();
    QTest::newRow("2") << "2" << QString();
    QTest::newRow("5") << "5" << QString();
    QTest::newRow("6") << "6" << QString();
    QTest::newRow("none") << "NULL" << QString();
}

void TestVarnelFilePages::categoryOverlay()
{
    QFETCH(QString, category);
    QFETCH(QString, overlay);
    QVERIFY(openPages(QStringLiteral("update pages set cat_id = %1;").arg(category)));
    const int id = title->activePageId();
    const QString *first = title->pageCategoryPreview(id);
    const QString *second = title->pageCategoryPreview(id);
    // This compares the pointers, not the texts: two calls must hand out the same string object,
    // so a caller can hold or compare the address instead of getting a new string each time.
    QCOMPARE(first, second);
    if (overlay.isNull()) {
        QVERIFY(!first);
    } else {
        QVERIFY(first);
        QCOMPARE(*first, overlay);
    }
    QVERIFY(!title->pageCategoryPreview(424242));
}

void TestVarnelFilePages::icons()
{
    // Base64 contains neither quotes nor percent signs, so the icon can be put into the SQL text
    // as it is. The second page has an empty icon text, which must give a null pixmap just as an
    // unknown page id does.
    QVERIFY(openPages(QStringLiteral("update pages set icon = '%1' where ord = 1;"
                                     "insert into pages(id, doc_id, ord, icon) values(80, 1, 2, '');")
                          .arg(iconText(Qt::red))));
    const QPixmap icon = title->pageIcon(title->activePageId());
    QVERIFY(!icon.isNull());
    QCOMPARE(icon.size(), QSize(8, 6));
    QCOMPARE(icon.toImage().pixelColor(3, 3), QColor(Qt::red));
    QVERIFY(title->pageIcon(80).isNull());
    QVERIFY(title->pageIcon(9999).isNull());
}

void TestVarnelFilePages::reloadDocumentWithoutRow()
{
    QVERIFY(openPages(QString()));
    QCOMPARE(title->pageSize(title->activePageId()), QSize(1000, 700));
    // The row is deleted through the title's own connection, so reloadDocument sees the change
    // without a commit.
    QSqlQuery query(QSqlDatabase::database());
    QVERIFY(query.exec(QStringLiteral("delete from documents;")));
    title->reloadDocument();
    // Without a row the record falls back to id -1 and 800 by 600. The page has no size of its
    // own, so its size follows the reloaded document and not the 1000 by 700 read at the opening.
    QCOMPARE(title->document().id, -1);
    QCOMPARE(title->pageSize(title->activePageId()), QSize(800, 600));
}

void TestVarnelFilePages::bodyStyles_data()
{
    QTest::addColumn<QString>("before");
    QTest::addColumn<bool>("changed");
    QTest::addColumn<QString>("after");
    // The complete block put in front of the style sheet when no usable body rule is found. The
    // rows below that expect it differ only in why an existing text was not accepted as such a
    // rule.
    const QString rule = QStringLiteral("body {\ncursor:default;\n-webkit-user-select:none;\ntab-size:1;\n}\n");
    QTest::newRow("empty") << QString() << true << rule;
    QTest::newRow("no body rule") << QStringLiteral("p { color: red; }") << true
                                  << rule + QStringLiteral("p { color: red; }");
    // Two repairs in one rule: the missing properties go in right behind the brace, in the fixed
    // order, while the wrong cursor value is replaced where it stands. The margin and the
    // neighbouring rules stay untouched.
    QTest::newRow("pointer cursor")
        << QStringLiteral("h1 {x:y}\nbody { cursor: pointer; margin: 0 }\np {}")
        << true
        << QStringLiteral("h1 {x:y}\nbody {\n-webkit-user-select:none;\ntab-size:1; cursor:default; margin: 0 }\np {}");
    // Blanks around names and values do not count as differences, and neither does a missing last
    // semicolon. The text must come back unchanged, with false as the answer.
    QTest::newRow("complete, loose blanks")
        << QStringLiteral("body{ cursor :  default ; -webkit-user-select: none;tab-size:1 }")
        << false
        << QStringLiteral("body{ cursor :  default ; -webkit-user-select: none;tab-size:1 }");
    // Property names are compared with their case. "Cursor" is not taken for "cursor", so the
    // lower-case property is added and the existing one stays behind it.
    QTest::newRow("capital C")
        << QStringLiteral("body {Cursor:default;-webkit-user-select:none;tab-size:1;}")
        << true
        << QStringLiteral("body {\ncursor:default;Cursor:default;-webkit-user-select:none;tab-size:1;}");
    // A name with neither colon nor value counts as present with a wrong value, so it is completed
    // in place to "cursor:default" and not inserted a second time.
    QTest::newRow("property without value")
        << QStringLiteral("body {cursor;-webkit-user-select:none;tab-size:1}")
        << true
        << QStringLiteral("body {cursor:default;-webkit-user-select:none;tab-size:1}");
    QTest::newRow("only the first body rule")
        << QStringLiteral("body {cursor:default;-webkit-user-select:none;tab-size:1}\nbody {cursor:pointer}")
        << false
        << QStringLiteral("body {cursor:default;-webkit-user-select:none;tab-size:1}\nbody {cursor:pointer}");
    // The selector must begin its line, so the "body" inside "tbody" does not count. The rows
    // below mark the limits: a carriage return starts a line too, but a "body" after other text on
    // the same line is passed over.
    QTest::newRow("not a body rule")
        << QStringLiteral("tbody {cursor:pointer}")
        << true
        << rule + QStringLiteral("tbody {cursor:pointer}");
    const QString complete = QStringLiteral("{cursor:default;-webkit-user-select:none;tab-size:1}");
    QTest::newRow("after a carriage return")
        << QStringLiteral("p {}\rbody ") + complete << false << QStringLiteral("p {}\rbody ") + complete;
    QTest::newRow("tab, vertical tab and form feed before the brace")
        << QStringLiteral("body\t\v\f") + complete << false << QStringLiteral("body\t\v\f") + complete;
    // Tab, vertical tab and form feed may stand before the brace, but a no-break space may not.
    // The rule is then treated as absent and the whole block goes in front.
    QTest::newRow("no-break space before the brace")
        << QStringLiteral("body\u00a0") + complete << true << rule + QStringLiteral("body\u00a0") + complete;
    QTest::newRow("within a line")
        << QStringLiteral("p {} body ") + complete << true << rule + QStringLiteral("p {} body ") + complete;
    QTest::newRow("not closed") << QStringLiteral("body {cursor:default") << true
                                << rule + QStringLiteral("body {cursor:default");
    // The rule reaches to the first closing brace, here the one of the p rule. The value of
    // tab-size is therefore everything from "1" through "p {", which is not 1 and is replaced as a
    // whole, so "p {" disappears. The second body stands within a line and is left alone.
    QTest::newRow("closed by the brace of the next rule")
        << QStringLiteral("body {tab-size:1\np {} body {cursor:pointer}") << true
        << QStringLiteral("body {\ncursor:default;\n-webkit-user-select:none;tab-size:1} body {cursor:pointer}");
    QTest::newRow("a text before the brace") << QStringLiteral("body x ") + complete << true
                                            << rule + QStringLiteral("body x ") + complete;
}

void TestVarnelFilePages::bodyStyles()
{
    QFETCH(QString, before);
    QFETCH(bool, changed);
    QFETCH(QString, after);
    QString styles = before;
    // The text is changed in place and the result tells whether anything was changed. The function
    // is static, so no title is opened here.
    QCOMPARE(vq::VarnelFile::ensureBodyStyles(styles), changed);
    QCOMPARE(styles, after);
    // A repaired style sheet needs no more repair.
    QVERIFY(!vq::VarnelFile::ensureBodyStyles(styles));
}

void TestVarnelFilePages::documentWriters()
{
    QVERIFY(openPages(QString()));
    const QString path = dir->titlePath();
    vq::FileDocument record = title->document();
    // The quotes, the comment dashes and the SQL expression must come back from the file letter
    // for letter, which shows that the writer treats the texts as values and not as parts of the
    // statement.
    record.name = QStringLiteral("Nový ' název\"; --");
    record.desc = QStringLiteral("'||(select 1)||'");
    record.width = 1111;
    record.height = 555;
    record.dblPg = true;
    record.txt2img = true;
    record.startPage = 7;
    record.assocVqFile = QStringLiteral("o'k.vq");
    record.bgcol1 = QStringLiteral("#ff000000");
    // The creator and the styles are set in the record only to show that updateDocument leaves
    // them out: the creator stays empty, and the styles still begin with the body rule that the
    // title had from its opening. Styles have a writer of their own.
    record.createdBy = QStringLiteral("someone");
    record.styles = QStringLiteral("not taken");
    title->updateDocument(record);
    QCOMPARE(title->unsavedState, 1);
    QCOMPARE(title->document().createdBy, QString());
    QVERIFY(title->document().styles.startsWith(QStringLiteral("body {")));
    QCOMPARE(title->document().name, record.name);

    // This writer stores the text as given, with no body rule added, unlike what ensureBodyStyles
    // would make of it.
    title->setDocumentStyles(QStringLiteral("p { quote: '; }"));
    QCOMPARE(title->document().styles, QStringLiteral("p { quote: '; }"));
    title->setTxt2img(false);
    QCOMPARE(title->document().txt2img, false);
    title->setDocumentUpdatedOn(QStringLiteral("2024-03-01 08:05:09"));
    QCOMPARE(title->document().updatedOn, QStringLiteral("2024-03-01 08:05:09"));
    // The writers so far have changed the open title and its record; the commit brings the rows
    // into the file and sets unsavedState back from 1 to 0. The sqlite3 runs below are separate
    // readers of the file, so they must come after it.
    QVERIFY(title->commitChanges());
    QCOMPARE(title->unsavedState, 0);

    // The columns come back joined by "|". The 0 after dbl_pg is the later setTxt2img(false)
    // winning over the true in the record, and the last 1 says that created_by is still NULL.
    QCOMPARE(sqliteLines(path, QStringLiteral(
                 "select name, desc, width, height, dbl_pg, txt2img, start_page, assoc_vq_file, bgcol1, "
                 "styles, updated_on, created_by is null from documents;")),
             QStringList{QStringLiteral("Nový ' název\"; --|'||(select 1)||'|1111|555|1|0|7|o'k.vq|"
                                        "#ff000000|p { quote: '; }|2024-03-01 08:05:09|1")});
    QCOMPARE(sqliteCli(path, QStringLiteral("select count(*) from pages;")).out, QStringLiteral("1"));
}

void TestVarnelFilePages::documentOwnerRefusal()
{
    QVERIFY(openPages(QStringLiteral("update documents set created_by = 'autor';")));
    QCOMPARE(title->document().createdBy, QStringLiteral("autor"));
    vqtest::ModalAnswerer answerer;
    // Both answers are queued before the writes, because a modal box holds the test until
    // something answers it. There is one for each of the two refused writes.
    answerer.push(QMessageBox::Ok);
    answerer.push(QMessageBox::Ok);
    const QString before = title->document().styles;
    title->setDocumentStyles(QStringLiteral("p {}"));
    QCOMPARE(answerer.shown().size(), 1);
    QCOMPARE(answerer.last().text, QStringLiteral("Dokument vlastní jiný uživatel, změny nebudou uloženy."));
    QCOMPARE(title->document().styles, before);
    title->setTxt2img(true);
    QCOMPARE(title->document().txt2img, false);
    // A refused write leaves no trace: the record keeps its old values and nothing is marked as
    // unsaved. The commit that follows still succeeds, and the file shows 0 for txt2img and 0 for
    // the comparison with the new styles.
    QCOMPARE(title->unsavedState, 0);
    QVERIFY(title->commitChanges());
    QCOMPARE(sqliteCli(dir->titlePath(), QStringLiteral("select txt2img, styles = 'p {}' from documents;")).out,
             QStringLiteral("0|0"));

    // The version date has no owner rule.
    title->setDocumentUpdatedOn(QStringLiteral("2025-01-02 03:04:05"));
    QCOMPARE(title->unsavedState, 1);
    QCOMPARE(title->document().updatedOn, QStringLiteral("2025-01-02 03:04:05"));
}

void TestVarnelFilePages::updatedOnOtherConnection()
{
    QVERIFY(openPages(QString()));
    vqtest::TempTitleDir otherDir(QStringLiteral("other"));
    const QString other = otherDir.titlePath();
    QVERIFY(sqliteCli(other, QStringLiteral(
        "create table documents(id INTEGER PRIMARY KEY, name TEXT, updated_on TEXT);"
        "insert into documents(id, name) values(1, 'a'); insert into documents(id, name) values(2, 'b');")).ok);
    {
        // The handle lives in a block of its own because removeDatabase wants no QSqlDatabase
        // object still referring to the connection; Qt warns about it otherwise.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("other_title"));
        db.setDatabaseName(other);
        QVERIFY(db.open());
        // With a connection given, the date goes to that database and the open title is left out
        // of it. The quote in the value checks that it is passed as a value here too.
        title->setDocumentUpdatedOn(QStringLiteral("x'y"), &db);
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("other_title"));
    // Every row of the other file, nothing marked on the open title.
    QCOMPARE(sqliteLines(other, QStringLiteral("select updated_on from documents order by id;")),
             (QStringList{"x'y", "x'y"}));
    QCOMPARE(title->unsavedState, 0);
    QVERIFY(title->document().updatedOn.isEmpty());
}

void TestVarnelFilePages::emptyTextsAreNotNull()
{
    QVERIFY(openPages(QString()));
    vq::FileDocument record = title->document();
    // A null QString bound to a query would normally be stored as SQL NULL. The record is given
    // null texts on purpose, and the columns must still hold ''.
    record.desc = QString();
    record.assocVqFile = QString();
    record.bgcol1 = QString();
    title->updateDocument(record);
    QVERIFY(title->commitChanges());
    // A comparison with NULL gives NULL and not 0 in SQL, which sqlite3 prints as nothing, so a
    // column left NULL would break the expected "1|1|1" as well.
    QCOMPARE(sqliteCli(dir->titlePath(), QStringLiteral(
                 "select desc is not null and desc = '', assoc_vq_file = '', bgcol1 = '' from documents;")).out,
             QStringLiteral("1|1|1"));
    QCOMPARE(sqliteCli(dir->titlePath(), QStringLiteral("select scale from pages;")).out, QStringLiteral("1:100"));
}

void TestVarnelFilePages::discardDropsWrites()
{
    QVERIFY(openPages(QString()));
    title->setTxt2img(true);
    QCOMPARE(title->unsavedState, 1);
    // Discarding must undo more than the database write: the record in memory returns to the
    // stored value, and a page is active again afterwards, so the title stays usable without
    // opening it anew.
    QVERIFY(title->discardChanges());
    QCOMPARE(title->unsavedState, 0);
    QCOMPARE(title->document().txt2img, false);
    QVERIFY(title->activePageId() > 0);
    QCOMPARE(sqliteCli(dir->titlePath(), QStringLiteral("select txt2img from documents;")).out,
             QStringLiteral("0"));
}

void TestVarnelFilePages::pageRowValues_data()
{
    // A title written by another program may hold any type in any column:
    // each value reads as Qt's driver gives it.
    QTest::addColumn<QString>("values");       // SQL values of pageRowColumns
    QTest::addColumn<QStringList>("fields");   // pageFields of the cached page
    // The sync id is kept as the bytes of its text: 'abc-1' gives 61 62 63 2d 31. All other texts
    // come through as written, the icon still in base64.
    QTest::newRow("plain") << "5, 3, 1, 'b', 'Úvod', 4, 513, 1, '1:50#2', 'cm', 1024, 768, 900, 'QUJD', 'eva', 'abc-1'"
                           << QStringList{"5", "3", "1", "b", "Úvod", "4", "513", "1", "1:50#2", "cm", "1024",
                                          "768", "900", "QUJD", "eva", "6162632d31"};
    QTest::newRow("nulls") << "NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, "
                              "NULL, NULL"
                           << QStringList{"0", "0", "0", "~", "~", "0", "0", "0", "~", "~", "0", "0", "0", "~", "~",
                                          "~"};
    // The counterpart of the nulls row: numbers read as 0 in both, but texts and the sync id are
    // empty here and null there.
    QTest::newRow("empty texts") << "'', '', '', '', '', '', '', '', '', '', '', '', '', '', '', ''"
                                 << QStringList{"0", "0", "0", "", "", "0", "0", "0", "", "", "0", "0", "0", "", "",
                                                ""};
    // A text counts as a number only if it is a whole integer: '12' gives 12, while '2.5', '1e3'
    // and 'abc' give 0. The other way round, a number in a text column becomes its digits, so the
    // sync id 5 is the single byte 35.
    QTest::newRow("numbers as text")
        << "'12', '-3', '1', 'x', 'Ω', '7', '2.5', '1', 1, 2, '640', 'abc', '1e3', 3, 4, 5"
        << QStringList{"12", "-3", "1", "x", "Ω", "7", "0", "1", "1", "2", "640", "0", "0", "3", "4", "35"};
    // Reals are rounded to the nearest integer, not cut: 2.6 gives 3 and -1.7 gives -2. The page
    // sizes are also held to a limit, so 800.6 gives 801 but 1e300 gives 9999.
    QTest::newRow("reals") << "2.6, -1.7, 1.0, 2.5, 3.25, 4.4, 513.0, 1.0, 0.5, 1e300, 800.6, 1e300, -3.4, 1.5, 2.5, "
                              "0.25"
                           << QStringList{"3", "-2", "1", "2.5", "3.25", "4", "513", "1", "0.5", "1e+300", "801",
                                          "9999", "-3", "1.5", "2.5", "302e3235"};
    // Ord and the ids keep the low 32 bits: 4294967301 is 2 to the 32nd plus 5 and reads as 5. The
    // two flags are set by exactly 1, so 257 and 2 read as 0. Sizes are held between -9999 and
    // 9999 instead of wrapping: 2000000000 gives 9999.
    QTest::newRow("wide integers")
        << "4294967301, -4294967299, 257, 1, 1, 4294967300, -1, 2, 1, 1, 2000000000, -5000000000, 9999, 1, 1, 1"
        << QStringList{"5", "-3", "0", "1", "1", "4", "-1", "0", "1", "1", "9999", "-9999", "9999", "1", "1", "31"};
    // A blob is read as UTF-8 text first, so x'3132' is "12" and gives 12, while x'41' is "A" and
    // gives 0. The sync id is the exception: its blob bytes are kept as they are, FF included.
    QTest::newRow("blobs") << "x'3132', x'2D34', x'31', x'62', x'C3BA', x'37', x'3531', x'31', x'313A32', x'6D', "
                              "x'363430', x'', x'41', x'51', x'65', x'00FF41'"
                           << QStringList{"12", "-4", "1", "b", "ú", "7", "51", "1", "1:2", "m", "640", "0", "0", "Q",
                                          "e", "00ff41"};
    QTest::newRow("sync beyond ASCII") << "1, 0, 0, NULL, NULL, NULL, NULL, 0, NULL, NULL, NULL, NULL, NULL, NULL, "
                                          "NULL, 'sýnc'"
                                       << QStringList{"1", "0", "0", "~", "~", "0", "0", "0", "~", "~", "0", "0", "0",
                                                      "~", "~", "73c3bd6e63"};
    // Bytes that are no UTF-8 come back as the replacement character, in
    // a text and in the sync id alike; a zero byte stays.
    QTest::newRow("not UTF-8") << "1, 0, 0, cast(x'610062' as text), cast(x'FF41' as text), NULL, NULL, 0, NULL, "
                                  "NULL, NULL, NULL, NULL, NULL, NULL, cast(x'FF41' as text)"
                               << QStringList{"1", "0", "0", QString::fromUtf8("a\0b", 3), QStringLiteral("\uFFFDA"),
                                              "0", "0", "0", "~", "~", "0", "0", "0", "~", "~", "efbfbd41"};
    // The sync id must not end at the zero byte, as it would if it passed through a C string; all
    // three bytes are expected.
    QTest::newRow("sync with a zero byte") << "1, 0, 0, NULL, NULL, NULL, NULL, 0, NULL, NULL, NULL, NULL, NULL, NULL, "
                                              "NULL, cast(x'610062' as text)"
                                           << QStringList{"1", "0", "0", "~", "~", "0", "0", "0", "~", "~", "0", "0",
                                                          "0", "~", "~", "610062"};
}

void TestVarnelFilePages::pageRowValues()
{
    QFETCH(QString, values);
    QFETCH(QStringList, fields);
    const QString path = dir->filePath(QStringLiteral("rows.db"));
    // Columns without a type keep each value as it was written.
    const QString connection = pagesDatabase(
        path, {QStringLiteral("create table pages(id INTEGER PRIMARY KEY, %1);").arg(QLatin1String(pageRowColumns)),
               QStringLiteral("create table letter_coords(pg_id, letters, coords);"),
               QStringLiteral("insert into pages(id, %1) values(7, %2);").arg(QLatin1String(pageRowColumns), values),
               QStringLiteral("insert into pages(id, ord) values(8, 2);"),
               // The same values once more after a row of nulls, and again
               // at once: a value repeated from row to row reads the same.
               QStringLiteral("insert into pages(id, %1) values(9, %2);").arg(QLatin1String(pageRowColumns), values),
               QStringLiteral("insert into pages(id, %1) values(10, %2);").arg(QLatin1String(pageRowColumns), values),
               QStringLiteral("insert into letter_coords values(7, 'Ab Čd', '1,2;3,4;5,6;7,8');"),
               QStringLiteral("insert into letter_coords values(99, 'x', '0,0');")});
    QVERIFY(!connection.isEmpty());
    {
        vq::VarnelFileCache cache;
        cache.reloadPages(QSqlDatabase::database(connection));
        // Pages 7 to 10 and no more: the letters row for page 99 must not create a page that the
        // pages table does not have.
        QCOMPARE(cache.pagesCache().keys().size(), 4);
        const vq::FilePage *page = cache.cachedPage(7);
        QVERIFY(page);
        QCOMPARE(pageFields(*page), fields);
        QCOMPARE(page->letters, QStringLiteral("Ab Čd"));
        // The search form is in lower case, without diacritics and with the blank as an
        // underscore, so "Ab Čd" becomes "ab_cd". The letters themselves stay as stored.
        QCOMPARE(page->searchLetters, QStringLiteral("ab_cd"));
        QCOMPARE(page->letterCoords, QStringLiteral("1,2;3,4;5,6;7,8"));
        QCOMPARE(page->previewState, 0);
        // Reading the row stores the icon text but does not decode it, even when the row has one.
        QVERIFY(!page->iconDecoded());
        const vq::FilePage *other = cache.cachedPage(8);
        QVERIFY(other);
        QCOMPARE(pageFields(*other), (QStringList{"2", "0", "0", "~", "~", "0", "0", "0", "~", "~", "0", "0", "0",
                                                  "~", "~", "~"}));
        QVERIFY(other->letters.isNull());
        for (const int repeated : {9, 10}) {
            const vq::FilePage *again = cache.cachedPage(repeated);
            QVERIFY(again);
            QCOMPARE(pageFields(*again), fields);
        }
        QVERIFY(!cache.cachedPage(99));
    }
    {
        // A page read ahead of the others while the rows wait reads as the
        // whole read reads it, its letters with it.
        vq::VarnelFileCache lazy;
        // The lazy reading leaves the rows in the database, so the connection must stay open while
        // this cache is in use. That is why both caches live in blocks that end before the
        // connection is closed and removed.
        lazy.reloadPagesLazily(QSqlDatabase::database(connection));
        const vq::FilePage *page = lazy.cachedPage(7);
        QVERIFY(page);
        // Asking for page 7 read that page alone. If cachedPage completed the whole cache, the
        // checks below would no longer test the reading of single pages.
        QVERIFY(!lazy.pagesComplete());
        QCOMPARE(pageFields(*page), fields);
        QCOMPARE(page->letters, QStringLiteral("Ab Čd"));
        QCOMPARE(page->letterCoords, QStringLiteral("1,2;3,4;5,6;7,8"));
        const vq::FilePage *again = lazy.cachedPage(10);
        QVERIFY(again);
        QCOMPARE(pageFields(*again), fields);
        QVERIFY(again->letters.isNull());
        QVERIFY(!lazy.cachedPage(99));
    }
    QSqlDatabase::database(connection).close();
    QSqlDatabase::removeDatabase(connection);
}

void TestVarnelFilePages::pageTables_data()
{
    QTest::addColumn<QStringList>("statements");
    QTest::addColumn<QStringList>("pages");   // id: ord, name, sync id of each cached page, by id
    // Whether the open's read leaves the rows waiting (ids that are the
    // row ids), each page read on its own when asked for.
    QTest::addColumn<bool>("waiting");
    // The table lacks most of the columns, and there is no table of letters at all. Missing
    // columns must read like NULL, which is why the sync ids are "~", and must not make the read
    // fail.
    QTest::newRow("old table") << QStringList{"create table pages(id INTEGER PRIMARY KEY, ord, name);",
                                              "insert into pages values(3, 1, 'a');",
                                              "insert into pages values(4, 2, 'b');"}
                               << QStringList{"3: 1 a ~", "4: 2 b ~"} << true;
    // SQL names know no case: a column declared in capitals is the same
    // column, read as such.
    QTest::newRow("other case") << QStringList{"create table pages(id INTEGER PRIMARY KEY, ORD, name, SYNC_ID);",
                                               "insert into pages values(3, 5, 'a', 's');"}
                                << QStringList{"3: 5 a 73"} << true;
    // Without a primary key an id can occur twice, and the later row wins: page 3 has the values
    // of 'second', with 'z' as 7a. Such ids are not the row ids, so the rows are read at once and
    // do not wait.
    QTest::newRow("id met twice") << QStringList{"create table pages(id, ord, name, sync_id);",
                                                 "insert into pages values(3, 1, 'first', 'x');",
                                                 "insert into pages values(5, 2, 'other', 'y');",
                                                 "insert into pages values(3, 3, 'second', 'z');"}
                                  << QStringList{"3: 3 second 7a", "5: 2 other 79"} << false;
    // A database without the table gives an empty cache that counts as complete, since there is
    // nothing left to wait for.
    QTest::newRow("no pages table") << QStringList{"create table other(id);"} << QStringList{} << false;
}

void TestVarnelFilePages::firstSheetRead_data()
{
    // As "select id from pages where ord = 1" answers: the first such row
    // in the table's order, a number only.
    QTest::addColumn<QStringList>("statements");
    QTest::addColumn<int>("firstSheet");
    QTest::addColumn<QString>("sheet");   // name and letters of the first sheet
    // An INTEGER PRIMARY KEY is SQLite's row id, so the table is read in the order of the ids and
    // not of the inserts: page 4 comes before page 5, though it was inserted later.
    QTest::newRow("first of two") << QStringList{"create table pages(id INTEGER PRIMARY KEY, ord);",
                                                 "insert into pages values(3, 2);", "insert into pages values(5, 1);",
                                                 "insert into pages values(4, 1);"}
                                  << 4 << "~ ~";
    // SQL compares numbers by value, so 1.0 equals 1. In the next row the column has no type to
    // convert the text '1', which therefore does not equal the number, and no first sheet is
    // found.
    QTest::newRow("a real number") << QStringList{"create table pages(id INTEGER PRIMARY KEY, ord);",
                                                  "insert into pages values(6, 1.0);"}
                                   << 6 << "~ ~";
    QTest::newRow("text in a column of no type") << QStringList{"create table pages(id, ord);",
                                                                "insert into pages values(3, '1');"}
                                                 << -1 << "";
    QTest::newRow("none") << QStringList{"create table pages(id INTEGER PRIMARY KEY, ord);",
                                         "insert into pages values(3, 2);"}
                          << -1 << "";
    // The sheet's own row, not its neighbours', and the last of its rows
    // of letters.
    QTest::newRow("named, with letters")
        << QStringList{"create table pages(id INTEGER PRIMARY KEY, ord, name);",
                       "create table letter_coords(pg_id, letters, coords);",
                       "insert into pages values(2, 3, 'třetí');", "insert into pages values(8, 1, 'první');",
                       "insert into pages values(9, 1, 'druhá první');",
                       "insert into letter_coords values(8, 'Staré', '0,0');",
                       "insert into letter_coords values(2, 'Cizí', '0,0');",
                       "insert into letter_coords values(8, 'Nové', '1,1');"}
        << 8 << "první Nové";
}

void TestVarnelFilePages::firstSheetRead()
{
    QFETCH(QStringList, statements);
    QFETCH(int, firstSheet);
    const QString connection = pagesDatabase(dir->filePath(QStringLiteral("sheet.db")), statements);
    QVERIFY(!connection.isEmpty());
    {
        vq::VarnelFileCache cache;
        cache.reloadPages(QSqlDatabase::database(connection));
        QCOMPARE(cache.firstSheetIdRead(), firstSheet);
        // The same question put to SQLite itself checks the expected value of the data row as
        // well, so the cache and the query are held to one answer. A query without a row stands
        // for -1.
        QSqlQuery asked(QSqlDatabase::database(connection));
        QVERIFY(asked.exec(QStringLiteral("select id from pages where ord = 1;")));
        QCOMPARE(asked.next() ? asked.value(0).toInt() : -1, firstSheet);
    }
    {
        // The open's read finds the same sheet and holds it whole before
        // the other rows are read.
        QFETCH(QString, sheet);
        vq::VarnelFileCache lazy;
        lazy.reloadPagesLazily(QSqlDatabase::database(connection));
        QCOMPARE(lazy.firstSheetIdRead(), firstSheet);
        // This looks at the pages already held without causing a read, which shows that the first
        // sheet was fetched together with its letters by the opening itself. For -1 there is no
        // page, and the null text equals the expected empty one.
        const vq::FilePage *page = lazy.pagesReadSoFar().value(firstSheet, nullptr);
        QCOMPARE(page ? QStringLiteral("%1 %2").arg(fieldText(page->name), fieldText(page->letters)) : QString(),
                 sheet);
        lazy.completePages();
        QCOMPARE(lazy.firstSheetIdRead(), firstSheet);
        // The pointer must be the same after the rest is read: completing the cache keeps the page
        // objects it already holds, so a pointer taken earlier stays usable.
        QCOMPARE(lazy.pagesReadSoFar().value(firstSheet, nullptr), page);
    }
    QSqlDatabase::database(connection).close();
    QSqlDatabase::removeDatabase(connection);
}

void TestVarnelFilePages::pageTables()
{
    QFETCH(QStringList, statements);
    QFETCH(QStringList, pages);
    const QString connection = pagesDatabase(dir->filePath(QStringLiteral("tables.db")), statements);
    QVERIFY(!connection.isEmpty());
    {
        vq::VarnelFileCache cache;
        // What the cache held before goes.
        cache.pagesCache().insert(77, new vq::FilePage);
        cache.reloadPages(QSqlDatabase::database(connection));
        // The ids are sorted because the order of the keys is not something to rely on, while the
        // expected lines are written by id. Page 77, put in before the read, would show up here as
        // an extra line if it had survived.
        QList<int> ids = cache.pagesCache().keys();
        std::sort(ids.begin(), ids.end());
        QStringList read;
        for (const int id : qAsConst(ids))
            read << pageTableLine(id, cache.cachedPage(id));
        QCOMPARE(read, pages);
    }
    {
        // The open's read: each page asked for by id while the rows wait
        // reads as the whole read gives it, and the rest still waits.
        QFETCH(bool, waiting);
        vq::VarnelFileCache lazy;
        lazy.reloadPagesLazily(QSqlDatabase::database(connection));
        QStringList read;
        for (const QString &line : qAsConst(pages)) {
            // The id is taken from the expected line itself, the part before the colon: "3: 1 a ~"
            // asks for page 3. A page that is not found gives "3: none" and fails the comparison.
            const int id = line.section(QLatin1Char(':'), 0, 0).toInt();
            read << pageTableLine(id, lazy.cachedPage(id));
        }
        QCOMPARE(read, pages);
        QCOMPARE(lazy.pagesComplete(), !waiting);
        // Completing must add the missing pages without doubling those read singly, and must do no
        // harm when the cache was complete already, as in the rows where nothing waits.
        lazy.completePages();
        QCOMPARE(lazy.pagesReadSoFar().size(), pages.size());
    }
    QSqlDatabase::database(connection).close();
    QSqlDatabase::removeDatabase(connection);
}

// The tests use pixmaps and message boxes, so they need the application object that this macro
// creates. The moc output is included below because the class with Q_OBJECT is declared in this
// source file and not in a header.
QTEST_MAIN(TestVarnelFilePages)
#include "tst_varnelfilepages.moc"
