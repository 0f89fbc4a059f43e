// Marking page items on the main window's page: going to the item's page,
// lifting and framing it, unmarking; highlighting and replacing a search
// text in the item's HTML, read back from the page and the title file.

#include "LoopbackHttpServer.h"
#include "ModalAnswerer.h"
#include "TempTitleDir.h"
#include "WaitUntil.h"
#include "../titledb/SqliteCli.h"

#include "items/GraphicsFileItem.h"
#include "lists/ButtonSelectJavaScriptObject.h"
#include "lists/ItemMarking.h"
#include "mainwindow/MainWindow.h"
#include "scene/FreeHandScene.h"
#include "titledb/FileDocument.h"
#include "titledb/FileItem.h"
#include "titledb/TitleContext.h"
#include "titledb/VarnelFile.h"

#include <QGraphicsItem>
#include <QGraphicsView>
#include <QLineEdit>
#include <QPointer>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QtTest>

#include <climits>
#include <memory>

namespace {

// Binds the values by position to the question marks, so their order must follow the statement.
// False means that either the prepare or the run failed.
bool markingRunSql(const QString &sql, const QVariantList &values = QVariantList())
{
    // Uses the default connection, so it works only while that connection is open, and it changes
    // rows without telling the title object.
    QSqlQuery query(QSqlDatabase::database());
    if (!query.prepare(sql))
        return false;
    for (const QVariant &value : values)
        query.addBindValue(value);
    return query.exec();
}

// Rows differ only in type, source, left and layer; the rest is fixed, so a test's result depends
// on nothing but the values it passes.
vq::FileItem markingRow(const QString &type, const QString &src, int left, int layer)
{
    return vq::FileItem(-1, -1, type, left, 20, 120, 60, src, layer, QString(), QStringLiteral("prvek"),
                        QString(), QString(), 1, false, QString(), 0, false, false, 0, 0,
                        QStringLiteral("2"), QStringLiteral("1"), 0, INT_MIN, INT_MAX, INT_MIN, INT_MAX);
}

// The pixels of the frame's yellow in a shot.
int yellowPixels(const QImage &shot)
{
    const QImage image = shot.convertToFormat(QImage::Format_RGB32);
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            // The blue limit keeps white out: 255,255,0 counts, while 255,255,255 and a half
            // blended 255,255,128 do not.
            if (c.red() > 200 && c.green() > 200 && c.blue() < 80)
                ++count;
        }
    }
    return count;
}

// Matches the opening tag character by character, so a span with another attribute, order or
// spacing is not counted.
int spanCount(const QString &html)
{
    return html.count(QStringLiteral("<span style=\"background: yellow\">"));
}

} // namespace

// One object serves all the tests, so its fields outlive a single test; init() sets them anew and
// cleanup() takes them down, once for each test and each data row.
class TestItemMarking : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void markingPass_data();
    void markingPass();
    void commentMarkAvoidsUsedOnes();
    void hiddenPageMakesNoRequest();
    void objectOutlivesAFreeAskedByItsPage();
    void marksItemOnAnotherPage();
    void markingBUnmarksA();
    void hiddenItemBuiltAndRemoved();
    void highlightInTextItem();
    void replaceStoresOnlyWhenFound_data();
    void replaceStoresOnlyWhenFound();
    void replaceOnlyInTextAndNotes();
    void itemIdOfNull();

private:
    int addItem(const QString &type, const QString &src, int pageId, int left, int layer);
    QString storedSrc(int id) const;
    // Owns the folder that holds the title file, so it has to outlive the title.
    std::unique_ptr<vqtest::TempTitleDir> dir;
    // Owned by the test and deleted in cleanup(); vq::openTitle points at the same object in
    // between.
    vq::VarnelFile *title = nullptr;
    // The shared instance from MainWindow::instance(), not owned here and never deleted by the
    // tests.
    vq::MainWindow *window = nullptr;
    // The id of the marked item, -1 for none. gotoAndMarkItem() updates it, and it has to be
    // handed to the next call, which unmarks the earlier item by it.
    int markedId = -1;
    // Travels with markedId from gotoAndMarkItem() to unmarkItem(); it comes back true after a
    // highlight has changed what a text item shows.
    bool recreate = false;
};

void TestItemMarking::init()
{
    dir.reset(new vqtest::TempTitleDir(QStringLiteral("znaceni")));
    vq::titlecontext::setDocFolder(dir->path(), 0);
    vq::titlecontext::setTitleWritable(true);
    vq::FileDocument doc;
    doc.name = QStringLiteral("Značení");
    doc.width = 800;
    doc.height = 600;
    {
        // The inner block closes the newly made file before the same path is opened again below,
        // so the tests work on a title read back from disk.
        vq::VarnelFile made(dir->titlePath(), doc);
        QVERIFY(made.isOpen());
        QVERIFY(made.commitChanges());
    }
    title = new vq::VarnelFile(dir->titlePath());
    QVERIFY(title->isOpen());
    vq::openTitle = title;
    const int first = title->pageIdByOrd(1);
    // Gives the first page the fixed id 1, so that the tests can name pages 1 and 7 without asking
    // for their ids.
    QVERIFY(markingRunSql(QStringLiteral("update pages set id = 1 where id = ?;"), {first}));
    QVERIFY(markingRunSql(QStringLiteral("insert into pages(id, doc_id, ord, name) values(?, ?, ?, ?);"),
                          {7, title->documentId, 2, QStringLiteral("Strana 2")}));
    // The two statements above went past the title object, so its page cache has to be read again
    // before a page is activated by id.
    title->reloadPageCache();
    QVERIFY(title->commitChanges());
    QVERIFY(title->setActivePage(1) > 0);
    window = vq::MainWindow::instance();
    // The window is kept from test to test, so the login is set to empty each time.
    window->setCurrentUserLogin(QString());
    window->show();
    title->showActPage();
    markedId = -1;
    recreate = false;
}

void TestItemMarking::cleanup()
{
    // The scene's items go first, while the title they were built from still exists; the page
    // scene may be null.
    if (vq::FreeHandScene *scene = window->pageScene())
        scene->clear();
    // Cleared before the delete, so that the global pointer never refers to a freed title. The
    // folder goes last, once the file in it is closed.
    vq::openTitle = nullptr;
    delete title;
    title = nullptr;
    dir.reset();
}

// Commits at once, so that storedSrc(), which reads the file from outside this connection, can see
// the row. The item is not on a page already shown; call showActPage() to build it.
int TestItemMarking::addItem(const QString &type, const QString &src, int pageId, int left, int layer)
{
    vq::FileItem row = markingRow(type, src, left, layer);
    const int id = title->insertItem(row, pageId);
    title->commitChanges();
    return id;
}

// Reads the committed state of the file, not the title's memory. Trimming drops the line end of
// the output but also any outer white space of the source, so exact comparisons use hex instead.
QString TestItemMarking::storedSrc(int id) const
{
    return vqtest::sqliteCli(dir->titlePath(), QStringLiteral("select src from items where id = %1;").arg(id))
        .out.trimmed();
}

// Mode 0 highlights and mode 1 replaces. The result must contain the text in holds and must not
// contain the one in lacks; qT0 there checks that the temporary comment mark is gone.
void TestItemMarking::markingPass_data()
{
    QTest::addColumn<QString>("html");
    QTest::addColumn<QString>("search");
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("newText");
    QTest::addColumn<int>("occurrences");
    QTest::addColumn<int>("spans");
    QTest::addColumn<QString>("holds");
    QTest::addColumn<QString>("lacks");
    // In xAbyab the search ab matches Ab and ab, and the span keeps the capital letter of the
    // source.
    QTest::newRow("highlight ignores case") << "<p>xAbyab</p>" << "ab" << 0 << QString() << 2 << 2
                                            << "<span style=\"background: yellow\">Ab</span>" << "qT0";
    // One occurrence needs two spans, because c lies inside the bold element and at outside it.
    QTest::newRow("highlight across bold") << "<p><b>c</b>at</p>" << "cat" << 0 << QString() << 1 << 2
                                           << "<b><span style=\"background: yellow\">c</span></b>" << "qT0";
    // The whole new text goes where the match starts: c becomes dog within the bold, and at is
    // taken out.
    QTest::newRow("replace across bold") << "<p><b>c</b>at</p>" << "cat" << 1 << "dog" << 1 << 0
                                         << "<p><b>dog</b></p>" << "at";
    QTest::newRow("replace twice") << "<p>one cat, two cat</p>" << "cat" << 1 << "dog" << 2 << 0
                                   << "one dog, two dog" << "cat";
    // Quotes in the search and the new text would end a string literal if they were put into a
    // script unescaped; here they must come out as plain text.
    QTest::newRow("text is no script") << "<p>a'b\"c</p>" << "'b\"" << 1 << "');x('" << 1 << 0
                                       << "a');x('c" << "qT0";
    // Had the script run, the paragraph would end in zz. The check includes the closing tag
    // because the script's own source also contains zz.
    QTest::newRow("the text's scripts stay off")
        << "<p id=\"t\">ab</p><script>document.getElementById('t').textContent = 'zz';</script>" << "ab" << 0
        << QString() << 1 << 1 << "<span style=\"background: yellow\">ab</span>" << "zz</p>";
    QTest::newRow("not found") << "<p>plain</p>" << "zz" << 1 << "dog" << 0 << 0 << "plain" << "dog";
}

void TestItemMarking::markingPass()
{
    QFETCH(QString, html);
    QFETCH(QString, search);
    QFETCH(int, mode);
    QFETCH(QString, newText);
    QFETCH(int, occurrences);
    QFETCH(int, spans);
    QFETCH(QString, holds);
    QFETCH(QString, lacks);
    vq::ButtonSelectJavaScriptObject object;
    object.filtrTextValue = search;
    object.replaceModeValue = mode;
    object.replaceNewTextValue = newText;
    // Starts at -1, so the expected 0 of the last row shows that markHtml() really wrote the
    // count.
    int found = -1;
    const QString marked = object.markHtml(html, &found);
    QCOMPARE(found, occurrences);
    QCOMPARE(spanCount(marked), spans);
    QVERIFY2(marked.contains(holds), qPrintable(marked));
    QVERIFY2(!marked.contains(lacks), qPrintable(marked));
}

void TestItemMarking::commentMarkAvoidsUsedOnes()
{
    // Both qT0 and qT1 are taken by comments in the text, so the first free mark is qT2; text
    // without any gets qT0.
    const QString html = QStringLiteral("<p><!--qT0-->ab<!--qT1--> ab</p>");
    QCOMPARE(vq::ButtonSelectJavaScriptObject::freeCommentMark(html), QStringLiteral("qT2"));
    QCOMPARE(vq::ButtonSelectJavaScriptObject::freeCommentMark(QStringLiteral("<p>x</p>")), QStringLiteral("qT0"));
    vq::ButtonSelectJavaScriptObject object;
    object.filtrTextValue = QStringLiteral("ab");
    const QString marked = object.markHtml(html);
    QCOMPARE(object.commentMark(), QStringLiteral("qT2"));
    // The comments already there stay; only the script's own go.
    QVERIFY2(marked.contains(QStringLiteral("<!--qT0-->")) && marked.contains(QStringLiteral("<!--qT1-->")),
             qPrintable(marked));
    QVERIFY(!marked.contains(QStringLiteral("qT2")));
    QCOMPARE(spanCount(marked), 2);
}

void TestItemMarking::objectOutlivesAFreeAskedByItsPage()
{
    // Its page's scripts reach every public slot, deleteLater among them,
    // as the call below does: the object stays until the program deletes it.
    QPointer<vq::ButtonSelectJavaScriptObject> object(new vq::ButtonSelectJavaScriptObject);
    object->filtrTextValue = QStringLiteral("ab");
    QVERIFY(object->markHtml(QStringLiteral("<p>ab</p>")).contains(QStringLiteral("<span")));
    QVERIFY(QMetaObject::invokeMethod(object.data(), "deleteLater"));
    // Deferred deletes normally wait for the event loop; sending them by type here makes a pending
    // one take effect before the check.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(object);
    int found = 0;
    object->markHtml(QStringLiteral("<p>ab ab</p>"), &found);
    QCOMPARE(found, 2);
    // The plain delete must still work, and it is the test's task, as the object has no parent.
    delete object.data();
}

void TestItemMarking::hiddenPageMakesNoRequest()
{
    vqtest::LoopbackHttpServer server;
    QVERIFY(server.listen());
    vqtest::LoopbackHttpServer::Reply reply;
    reply.body = QByteArray("GIF89a");
    server.setReply("/x.png", reply);
    // The image points at the local server, so loading it would leave a request there to be found.
    const QString html = QStringLiteral("<p>ab <img src=\"%1\"></p>").arg(server.url(QStringLiteral("/x.png")).toString());
    vq::ButtonSelectJavaScriptObject object;
    object.filtrTextValue = QStringLiteral("ab");
    const QString marked = object.markHtml(html);
    QCOMPARE(spanCount(marked), 1);
    // Runs the event loop for a while, so that a request sent late would still reach the server
    // before the list is checked.
    QTest::qWait(300);
    QVERIFY(server.requests().isEmpty());
}

void TestItemMarking::marksItemOnAnotherPage()
{
    // The item is put on page 7 while page 1 is active, so the marking has to change the page
    // first.
    const int id = addItem(QStringLiteral("rect"), QString(), 7, 100, 5);
    QVERIFY(id > 0);
    QString html;
    // With no search field there is nothing to highlight or replace; the item is only lifted and
    // framed.
    vq::gotoAndMarkItem(id, false, 7, html, nullptr, false, window, markedId, recreate);
    QCOMPARE(title->activePageId(), 7);
    QCOMPARE(markedId, id);
    vq::GraphicsFileItem *item = window->itemById(id);
    QVERIFY(item);
    // Marking lifts the item from its layer 5 to 1000, above its neighbours.
    QCOMPARE(item->graphicsItem()->zValue(), 1000.0);
    QVERIFY(item->graphicsItem()->isVisible());

    // The frame blinks: shots 50 ms apart differ in its yellow pixels.
    QGraphicsView *view = item->graphicsItem()->scene()->views().value(0);
    QVERIFY(view);
    // Takes the item's rectangle in viewport coordinates, as the grab expects, with 8 pixels more
    // on each side for a frame drawn outside the item.
    const QRect around = view->mapFromScene(item->graphicsItem()->sceneBoundingRect())
                             .boundingRect().adjusted(-8, -8, 8, 8);
    int last = yellowPixels(view->viewport()->grab(around).toImage());
    int most = last;
    bool differed = false;
    QElapsedTimer clock;
    clock.start();
    // Ends as soon as a change and some yellow have been seen, or when the time is up. Counts of
    // 0, 0 and 340, for example, end it at the third shot.
    while (!(differed && most > 0) && clock.elapsed() < vqtest::waitMs) {
        QTest::qWait(50);
        const int next = yellowPixels(view->viewport()->grab(around).toImage());
        differed = differed || next != last;
        most = qMax(most, next);
        last = next;
    }
    QVERIFY2(differed && most > 0, qPrintable(QStringLiteral("yellow pixels seen at most: %1").arg(most)));
}

void TestItemMarking::markingBUnmarksA()
{
    const int a = addItem(QStringLiteral("rect"), QString(), 1, 100, 4);
    const int b = addItem(QStringLiteral("rect"), QString(), 1, 300, 6);
    // The page was shown before these items were added, so it is shown again to build them.
    title->showActPage();
    QString html;
    vq::gotoAndMarkItem(a, false, 1, html, nullptr, false, window, markedId, recreate);
    QCOMPARE(markedId, a);
    QCOMPARE(window->itemById(a)->graphicsItem()->zValue(), 1000.0);
    QVERIFY(window->itemById(a)->overstrikeFrameItem());
    // markedId still holds a, which tells the call what to unmark: a returns to its own layer 4
    // and loses its frame before b counts as marked.
    vq::gotoAndMarkItem(b, false, 1, html, nullptr, false, window, markedId, recreate);
    QCOMPARE(markedId, b);
    QCOMPARE(window->itemById(a)->graphicsItem()->zValue(), 4.0);
    QVERIFY(!window->itemById(a)->overstrikeFrameItem());
    QVERIFY(window->itemById(b)->overstrikeFrameItem());
    vq::unmarkItem(markedId, recreate);
    QCOMPARE(window->itemById(b)->graphicsItem()->zValue(), 6.0);
}

void TestItemMarking::hiddenItemBuiltAndRemoved()
{
    const int id = addItem(QStringLiteral("rect"), QString(), 1, 100, 4);
    QVERIFY(markingRunSql(QStringLiteral("update items set hidden = 1 where id = ?;"), {id}));
    title->commitChanges();
    title->showActPage();
    // A hidden item may either be absent from the page or be there unseen; the test accepts both.
    QVERIFY(!window->itemById(id) || !window->itemById(id)->graphicsItem()->isVisible());
    QString html;
    vq::gotoAndMarkItem(id, false, 1, html, nullptr, false, window, markedId, recreate);
    QCOMPARE(markedId, id);
    QVERIFY(window->itemById(id));
    QVERIFY(window->itemById(id)->graphicsItem()->isVisible());
    // The item was on the page only for the marking, so unmarking takes it away again instead of
    // just lowering it.
    vq::unmarkItem(markedId, recreate);
    QVERIFY(!window->itemById(id));
}

void TestItemMarking::highlightInTextItem()
{
    const QString src = QStringLiteral("<p>xAbyab</p>");
    const int id = addItem(QStringLiteral("text"), src, 1, 100, 4);
    title->showActPage();
    QLineEdit field(QStringLiteral("ab"));
    QString html = src;
    // The field gives the search text, and false asks for a highlight, not a replacement. The html
    // argument is also an output and returns with the spans.
    vq::gotoAndMarkItem(id, false, 1, html, &field, false, window, markedId, recreate);
    QCOMPARE(spanCount(html), 2);
    QVERIFY(recreate);
    // The highlight is for display only: the file keeps the plain source, and unmarking brings the
    // item back to it.
    QCOMPARE(storedSrc(id), src);
    vq::unmarkItem(markedId, recreate);
    QVERIFY(window->itemById(id));
    QCOMPARE(window->itemById(id)->src, src);
}

void TestItemMarking::replaceStoresOnlyWhenFound_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("src");
    QTest::addColumn<QString>("search");
    QTest::addColumn<bool>("answered");
    QTest::addColumn<QString>("stored");
    QTest::newRow("bold start") << "text" << "<p><b>c</b>at</p>" << "cat" << true << "<b>dog</b>";
    QTest::newRow("note") << "note" << "<p>black cat</p>" << "cat" << true << "black dog";
    // Capital tags and the double space would not survive parsing and writing the HTML back, so
    // this row shows whether an unmatched text was stored again.
    QTest::newRow("not there") << "text" << "<P>plain  <I>text</I></P>" << "zz" << true
                               << "<P>plain  <I>text</I></P>";
    // No answer is queued for this row, which stands for a cancelled question.
    QTest::newRow("question cancelled") << "text" << "<p>cat</p>" << "cat" << false << "<p>cat</p>";
}

void TestItemMarking::replaceStoresOnlyWhenFound()
{
    QFETCH(QString, type);
    QFETCH(QString, src);
    QFETCH(QString, search);
    QFETCH(bool, answered);
    QFETCH(QString, stored);
    const int id = addItem(type, src, 1, 100, 4);
    title->showActPage();
    // Hex shows every byte of the source, including white space that trimming would hide.
    const QString hexSql = QStringLiteral("select hex(src) from items where id = %1;").arg(id);
    const QByteArray before = vqtest::sqliteCli(dir->titlePath(), hexSql).out.toLatin1();
    // Has to exist, with its answer queued, before the marking call, since the question is asked
    // inside that call.
    vqtest::ModalAnswerer answers;
    if (answered)
        answers.pushValue(QStringLiteral("dog"));
    QLineEdit field(search);
    QString html = src;
    vq::gotoAndMarkItem(id, false, 1, html, &field, true, window, markedId, recreate);
    // The question comes before the outcome of the search is known to the user: it is expected
    // even in the row whose text is not found.
    QCOMPARE(answers.last().title, QStringLiteral("Náhrada"));
    QCOMPARE(answers.last().text, search + QStringLiteral(" změň na:"));
    QVERIFY(title->commitChanges());
    const QString now = storedSrc(id);
    QVERIFY2(now.contains(stored), qPrintable(now));
    vq::GraphicsFileItem *item = window->itemById(id);
    QVERIFY(item);
    QCOMPARE(markedId, id);
    QCOMPARE(item->graphicsItem()->zValue(), 1000.0);
    // The item is lifted and recorded as marked in every row, but a cancelled question leaves it
    // without the frame.
    QCOMPARE(bool(item->overstrikeFrameItem()), answered);
    // Equal for the last two rows, where nothing may be written: the bytes in the file and the
    // html argument must be unchanged. Otherwise the item must show the very text handed back.
    if (stored == src) {
        QCOMPARE(vqtest::sqliteCli(dir->titlePath(), hexSql).out.toLatin1(), before);
        QCOMPARE(html, src);
    } else {
        QCOMPARE(item->src, html);
    }
}

void TestItemMarking::replaceOnlyInTextAndNotes()
{
    const int id = addItem(QStringLiteral("rect"), QStringLiteral("cat"), 1, 100, 4);
    QVERIFY(id > 0);
    title->showActPage();
    const QString before = storedSrc(id);
    vqtest::ModalAnswerer answers;
    // An answer is ready although no question is expected, so a wrongly asked one would be
    // answered and the source changed, which the checks below would notice.
    answers.pushValue(QStringLiteral("dog"));
    QLineEdit field(QStringLiteral("cat"));
    QString html = before;
    vq::gotoAndMarkItem(id, false, 1, html, &field, true, window, markedId, recreate);
    QVERIFY(answers.shown().isEmpty());
    QVERIFY(title->commitChanges());
    QCOMPARE(storedSrc(id), before);
    QCOMPARE(html, before);
    // A rectangle takes no part in the replacement but is still marked and framed like any other
    // item.
    QCOMPARE(markedId, id);
    QVERIFY(window->itemById(id)->overstrikeFrameItem());
}

void TestItemMarking::itemIdOfNull()
{
    QCOMPARE(vq::itemIdOf(nullptr), -1);
    // A graphics item that does not belong to a page item gives -1, just as null does.
    QGraphicsRectItem plain(0, 0, 10, 10);
    QCOMPARE(vq::itemIdOf(&plain), -1);
    const int id = addItem(QStringLiteral("rect"), QString(), 1, 100, 4);
    title->showActPage();
    QCOMPARE(vq::itemIdOf(window->itemById(id)->graphicsItem()), id);
}

// Builds the application object that the widgets need and runs the private slots in the order they
// are declared.
QTEST_MAIN(TestItemMarking)
#include "tst_itemmarking_xvfb.moc"
