// Tests made from the question bank in the real program on a display: the
// questions laid out on a page 600 high through the "Vložit" buttons
// clicked with the mouse, and the tests of the title in the test manager,
// with the stored rows read back by sqlite3 after a save.

#include "FormChild.h"
#include "ModalAnswerer.h"
#include "NewTitle.h"
#include "StripMark.h"
#include "TitleWindowFixture.h"
#include "WaitUntil.h"
#include "XdoDriver.h"

#include "items/TextFieldItem.h"
#include "mainwindow/MainWindow.h"
#include "player/NavigPanel.h"
#include "player/ShowPixmapDetail.h"
#include "scene/FreeHandScene.h"
#include "titledb/FileUser.h"
#include "titledb/VarnelFile.h"
#include "users/SubmitTest.h"
#include "users/table/DataTable.h"
#include "users/table/DataTableModel.h"
#include "users/tests/GenTestInsert.h"
#include "users/tests/QuestMan.h"
#include "users/tests/QuestMoreChaps.h"
#include "users/tests/TestPageDialog.h"
#include "users/tests/TitleTestDetail.h"
#include "users/tests/TitleTestMan.h"
#include "users/tests/TitleTestManWidget.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlQuery>
#include <QTabWidget>
#include <QTableView>
#include <QtTest>

using vqtest::formChild;

namespace {

// Styles under which a generated text is exactly as high as the block it
// holds.
const QString flatStyles = QStringLiteral("body { margin: 0; padding: 0; }\ndiv.test_quest { margin: 0; padding: 0; }");

// Makes a text of a known height for the geometry tests. With flatStyles in force nothing adds a
// margin, so block(40) followed by three block(20) ends exactly 100 below the question's top.
QString block(int height)
{
    return QStringLiteral("<div style=\"height: %1px; overflow: hidden\"></div>").arg(height);
}

// Finds the button through the model's first button column. The result is null when the cell holds
// no push button, also for row -1 as rowOf returns it, so callers check the pointer before they
// click.
QPushButton *rowButton(vq::DataTable *table, int row)
{
    // The table's view must already carry a DataTableModel, as the cast result is used unchecked
    // on the next line.
    const auto *model = qobject_cast<const vq::DataTableModel *>(table->tableView->model());
    return qobject_cast<QPushButton *>(table->tableView->indexWidget(model->index(row, model->firstButtonColumn())));
}

// Searches the rows of the table page shown now. An id that sits on another page gives -1 just
// like an unknown one, which is why callers turn the pages while they search.
int rowOf(const vq::DataTableModel *model, int id)
{
    for (int r = 0; r < model->shownRowCount(); ++r)
        if (model->idAt(r) == id)
            return r;
    return -1;
}

// Clicks the widget's centre with the real mouse.
bool clickWidget(QWidget *widget, QString *problem)
{
    // The click goes to a point on the screen and not to the widget, so the widget has to be
    // shown, scrolled into view and uncovered. A true result says that the click was sent. The
    // program handles it later in its event loop, so callers wait for an effect before they check
    // anything.
    const QPoint at = widget->mapToGlobal(widget->rect().center());
    return vqtest::runXdo({QStringLiteral("mousemove"), QStringLiteral("--sync"), QString::number(at.x()),
                           QString::number(at.y()), QStringLiteral("click"), QStringLiteral("1")},
                          problem);
}

} // namespace

// The slots share one open title and build on each other: questions, pages and items made by one
// stay for the next. Qt Test runs them in the order of declaration, so moving a slot can break the
// counts that another one expects. Each test that clicks creates its ModalAnswerer before the
// action that may open a message.
class TstTestPagesXvfb : public QObject, private vqtest::TitleWindowFixture
{
    Q_OBJECT

private slots:
    void initTestCase();
    // Has to stay first among the tests, because it needs a title without a single question and
    // the next slot adds one.
    void newTestWithoutQuestions();
    void newTestWithoutMarkedPage();
    // Has to run before any test that lays a question out, since it checks that the .test_quest
    // style is not in the title yet.
    void failedQuestionLeavesNothing();
    void insertButtons_data();
    void insertButtons();
    void layout_data();
    void layout();
    void questionContentLoads_data();
    void questionContentLoads();
    void choicesScript();
    void answerField();
    void measuredHeight_data();
    void measuredHeight();
    void chaptersOfTest_data();
    void chaptersOfTest();
    // Expects exactly two tests in the list, so it has to come before newTestFlow, which leaves a
    // generated test in the title.
    void testList();
    void newTestFlow();
    // Works on the test page that newTestFlow generated and cannot run without it.
    void previewAndOpen();
    void assignedTestsNeedServerLogin();
    void titleTestsAction_data();
    void titleTestsAction();

private:
    // Adds a question with its answers, given as text and stored right value, and returns its id,
    // or -1 when a row could not be inserted. An itemId of 0 means no illustration.
    int addQuestion(const QString &text, const QList<QPair<QString, int>> &answers, int itemId = 0,
                    const QString &chapter = QString());
    // Puts the item that a question uses as its illustration on the master page. The rows of a
    // fresh page then show just what the inserter made, not this source.
    int addSourceItem(const QString &type, int width, int height, const QString &src);
    // A fresh main page 600 high, made the active one.
    bool freshPage();
    // Presses the question's "Vložit" with the mouse in a shown generation
    // dialog; false when the click could not be made or did not run.
    bool pressInsert(vq::QuestMan &dialog, int questionId);
    // "id|type|left|top|width|height" of every row on the page, in id order.
    QString pageRows(int pageId);

    // The page the title opens with, 800 x 600. It holds the source items, new pages are inserted
    // after it, and the generated test becomes its subpage.
    int masterPageId = 0;
    // Id of the first question of the bank, set by newTestWithoutMarkedPage; 0 until then.
    int oneRight = 0;
    // Reason why the last click failed, filled by clickWidget and pressInsert and shown as the
    // message of the failed check.
    QString lastProblem;
};

void TstTestPagesXvfb::initTestCase()
{
    // A skip in initTestCase skips the whole class. The clicks come from outside the program
    // through the X server, so another platform plugin would not receive them.
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        QSKIP("needs a real X display (run through CTest, which starts Xvfb)");
    vq::MainWindow::instance();
    QVERIFY(openTitleWindow(QStringLiteral("testy"), QStringLiteral("Testy"), QStringLiteral("ucitel")));
    masterPageId = vq::openTitle->activePageId();
    // All expected positions below are computed for this size: a bottom edge at 600 and columns
    // that add up to 800.
    QCOMPARE(vq::openTitle->pageSize(masterPageId), QSize(800, 600));
    // Without these styles the default margins would enter the measured heights, and the tops
    // expected in layout, such as 40, 60 and 80, would not hold.
    QVERIFY(vq::openTitle->setDocumentStyles(flatStyles));
    // The flat styles contain "div.test_quest" after a line break, not ".test_quest" directly, so
    // this search finds just the rule that generating a question adds.
    QVERIFY(!vq::openTitle->styles().contains(QStringLiteral("\n.test_quest")));
    // Pictures of the title for the illustrations.
    QVERIFY(QDir().mkpath(titleFolder + QStringLiteral("/img")));
    // Scaled into the illustration's space of 128 x 150, 100 x 400 is limited by its height: 100 *
    // 150 / 400 = 37.5, which gives the width 38 expected in layout.
    QImage tall(100, 400, QImage::Format_RGB32);
    tall.fill(Qt::blue);
    QVERIFY(tall.save(titleFolder + QStringLiteral("/img/vysoky.png")));
    QImage square(300, 300, QImage::Format_RGB32);
    square.fill(Qt::green);
    QVERIFY(square.save(titleFolder + QStringLiteral("/img/ctverec.png")));
    QImage small(10, 10, QImage::Format_RGB32);
    small.fill(Qt::black);
    QVERIFY(small.save(titleFolder + QStringLiteral("/img/maly.png")));
    // Wider than a picture that is decoded: the row's size is taken.
    QImage wide(7000, 100, QImage::Format_Mono);
    // A new QImage has uninitialized pixels, so it is filled before it is saved.
    wide.fill(0);
    QVERIFY(wide.save(titleFolder + QStringLiteral("/img/siroky.png")));
}

int TstTestPagesXvfb::addQuestion(const QString &text, const QList<QPair<QString, int>> &answers, int itemId,
                                  const QString &chapter)
{
    // The question goes in through the title's own method, while the answers are written by plain
    // SQL, which allows values of right such as 2 and an ord of the test's choice.
    const int question = vq::openTitle->insertQuestion(text, itemId, chapter);
    if (question < 1)
        return -1;
    // Counts down from the number of answers: three answers get the ords 3, 2 and 1. choicesScript
    // relies on this to tell the row order from the ord order.
    int ord = answers.size();
    for (const auto &answer : answers) {
        // The ord runs against the row order: the rows decide.
        if (vqtest::execSql(QStringLiteral("insert into answers(quest_id, ord, text, item_id, right, created_by) "
                                           "values(?, ?, ?, 0, ?, 'ucitel');"),
                            {question, ord--, answer.first, answer.second})
            < 1)
            return -1;
    }
    return question;
}

int TstTestPagesXvfb::addSourceItem(const QString &type, int width, int height, const QString &src)
{
    // The position 500, 500 is of no matter to the tests, because the inserter places its own
    // copy. Width and height do matter where the picture file cannot give its size.
    return vqtest::execSql(QStringLiteral("insert into items(pg_id, left, top, width, height, layer, type, src, "
                                          "prev_img, home, created_by) values(?, 500, 500, ?, ?, 112, ?, ?, '', 0, "
                                          "'ucitel');"),
                           {masterPageId, width, height, type, src});
}

bool TstTestPagesXvfb::freshPage()
{
    // The master page is made active first, so that the new page is inserted after it wherever the
    // previous test ended.
    if (!vq::openTitle->setActivePage(masterPageId) || !vq::openTitle->insertPageAfterActive())
        return false;
    vq::openTitle->showActPage();
    const int page = vq::openTitle->activePageId();
    // Showing the page may finish later in the event loop. The wait ends once there is a scene and
    // the new page is still active with its full size, which the positions expected by callers
    // need.
    return vqtest::waitUntil([this, page]() {
        return window->pageScene() && vq::openTitle->activePageId() == page
            && vq::openTitle->pageSize(page) == QSize(800, 600);
    });
}

bool TstTestPagesXvfb::pressInsert(vq::QuestMan &dialog, int questionId)
{
    // Turns pages forward only, starting from the current one, and stops at the last page. It
    // suits a dialog just opened, where the search begins on the first page.
    while (rowOf(dialog.model(), questionId) < 0
           && dialog.model()->currentPageNumber() < dialog.model()->pageTotal())
        dialog.table()->RClicked();
    const int row = rowOf(dialog.model(), questionId);
    QPushButton *button = row < 0 ? nullptr : rowButton(dialog.table(), row);
    if (!button) {
        lastProblem = QStringLiteral("no row of question %1").arg(questionId);
        return false;
    }
    int done = 0;
    // Connected after the inserter: it runs once the question was laid out.
    const QMetaObject::Connection counted =
        connect(dialog.table(), &vq::DataTable::detailIdSet, this, [&done]() { ++done; });
    // A row below the visible part of the table would put the button's centre outside the view,
    // and the mouse would hit something else.
    dialog.table()->tableView->scrollTo(dialog.model()->index(row, 0));
    // If sending the click fails, the wait is skipped. Otherwise the event loop runs until the
    // lambda has counted a finished insertion, so the caller can read nextTop and the page's rows
    // at once.
    const bool clicked = clickWidget(button, &lastProblem)
        && vqtest::waitUntil([&done]() { return done > 0; });
    // The lambda holds a reference to the local counter, so the connection has to go before this
    // method returns. A later insertion in the same dialog would otherwise write to a variable
    // that no longer exists.
    disconnect(counted);
    // A click can land on the button of a neighbouring row. Comparing the inserter's id with the
    // wanted one tells that case from a click that had no effect.
    if (clicked && dialog.inserter()->detailId != questionId)
        lastProblem = QStringLiteral("the click ran question %1").arg(dialog.inserter()->detailId);
    else if (!clicked && lastProblem.isEmpty())
        lastProblem = QStringLiteral("the click did not reach the button");
    return clicked && dialog.inserter()->detailId == questionId;
}

// Reads the rows from the saved file and not from the scene, so it also proves that the changes
// were stored. A page without items gives an empty string, which compares equal to QString().
QString TstTestPagesXvfb::pageRows(int pageId)
{
    return readBack(QStringLiteral("select id, type, left, top, width, height from items where pg_id = %1 "
                                   "order by id;")
                        .arg(pageId))
        .trimmed();
}

// With no question in the bank the new test button has to show a message, switch to the questions
// tab and leave the number of pages as it was.
void TstTestPagesXvfb::newTestWithoutQuestions()
{
    vqtest::ModalAnswerer answers;
    vq::TitleTestMan manager(window);
    manager.show();
    QVERIFY(QTest::qWaitForWindowExposed(&manager));
    QCOMPARE(manager.windowTitle(), QStringLiteral("Testy v titulu"));
    QCOMPARE(manager.tabWidget()->tabText(0), QStringLiteral("Správce testů"));
    QCOMPARE(manager.tabWidget()->tabText(1), QStringLiteral("Testovací otázky"));
    QCOMPARE(manager.tabWidget()->currentIndex(), 0);
    QCOMPARE(manager.testsTab()->model()->totalRows(), 0);
    const int pages = vq::openTitle->pageCount();
    QVERIFY2(clickWidget(formChild<QPushButton>(manager.testsTab(), "butNewTest"), &lastProblem),
             qPrintable(lastProblem));
    // The click arrives through the X server some time after clickWidget has returned, so the
    // message has to be waited for. Checking its text at once would find an empty list.
    VQ_WAIT_VERIFY(answers.shown().size() == 1, QString::number(answers.shown().size()));
    QCOMPARE(answers.last().kind, QStringLiteral("information"));
    QCOMPARE(answers.last().title, QStringLiteral("Nejsou testovací otázky"));
    QCOMPARE(answers.last().text,
             QStringLiteral("Titul zatím neobsahuje testovací otázky,\nnení možné generovat testy.\n"
                            "Budete přepnuti do oblasti pro definování otázek."));
    QCOMPARE(manager.tabWidget()->currentIndex(), 1);
    QCOMPARE(vq::openTitle->pageCount(), pages);
}

void TstTestPagesXvfb::newTestWithoutMarkedPage()
{
    // This question gets past the message about the empty bank that the previous test met, so the
    // unmarked strip is what stops the new test here.
    oneRight = addQuestion(QStringLiteral("Kolik je 1 + 1?"),
                           {{QStringLiteral("1"), 0}, {QStringLiteral("2"), 1}, {QStringLiteral("3"), 0}});
    QVERIFY(oneRight > 0);
    QVERIFY(window->navigPanelObj);
    // -1 stands for no marked page. The case cannot be tested once the strip marks one, so it is
    // skipped instead of failing.
    if (window->navigPanelObj->currentStripPageId() != -1)
        QSKIP("the page strip marks a page already");
    vqtest::ModalAnswerer answers;
    vq::TitleTestMan manager(window);
    const int pages = vq::openTitle->pageCount();
    // The manager is not shown in this test, so there is no button for the mouse to hit and the
    // slot is called directly.
    manager.testsTab()->on_butNewTest_clicked();
    QCOMPARE(answers.shown().size(), 1);
    QCOMPARE(answers.last().title, QStringLiteral("Nelze provést"));
    QCOMPARE(answers.last().text, QStringLiteral("Není označena žádná stránka."));
    QCOMPARE(vq::openTitle->pageCount(), pages);
    QCOMPARE(manager.testsTab()->model()->totalRows(), 0);
}

// A question that turns out too long halfway has to take back the items already made, both from
// the scene and from the stored rows. The .test_quest style added on the way stays in the title.
void TstTestPagesXvfb::failedQuestionLeavesNothing()
{
    // The third answer reaches below the page: 450 + 40 + 3 x 50 > 600.
    const int picture = addSourceItem(QStringLiteral("image"), 10, 10, QStringLiteral("img/vysoky.png"));
    QVERIFY(picture > 0);
    const int question = addQuestion(block(40),
                                     {{block(50), 0}, {block(50), 1}, {block(50), 0}}, picture);
    QVERIFY(question > 0);
    QVERIFY(freshPage());
    const int page = vq::openTitle->activePageId();
    // Read after the source picture and the page have been made, so that ids above it belong to
    // the insertion tested here.
    const int before = vqtest::lastItemId();
    QVERIFY(!vq::openTitle->styles().contains(QStringLiteral("\n.test_quest {}")));

    vqtest::ModalAnswerer answers;
    vq::QuestMan dialog(window);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    formChild<QCheckBox>(&dialog, "cbUseChoices")->setChecked(true);
    // 450 is the lowest top at which a question may still begin, as 450 + 150 = 600. The insertion
    // therefore starts and fails only at an answer, with another message than a start at 451 in
    // layout gets.
    dialog.inserter()->nextTop = 450;
    QVERIFY2(pressInsert(dialog, question), qPrintable(lastProblem));
    QCOMPARE(answers.shown().size(), 1);
    QCOMPARE(answers.last().title, QStringLiteral("Nelze vložit"));
    QCOMPARE(answers.last().text, QStringLiteral("Tato otázka se už s odpověďmi na stránku nevejde."));
    QCOMPARE(dialog.inserter()->nextTop, 450);
    // The picture, the text and the three answers were made and are gone.
    for (int id = before + 1; id <= before + 5; ++id)
        QVERIFY2(!window->pageScene()->getItemById(id), qPrintable(QString::number(id)));
    // The style was absent before the click and is there now, which shows that the insertion
    // really began and that undoing the items does not undo the style.
    QVERIFY(vq::openTitle->styles().contains(QStringLiteral("\n.test_quest {}")));
    QCOMPARE(pageRows(page), QString());
    QCOMPARE(readBack(QStringLiteral("select count(*) from items where id > %1;").arg(before)).trimmed(),
             QStringLiteral("0"));
    QVERIFY(readBack(QStringLiteral("select styles from documents;")).contains(QStringLiteral("\n.test_quest {}")));
}

// The button is enabled just for a question with exactly one right answer. A lone answer with
// right stored as 2 does not count as one.
void TstTestPagesXvfb::insertButtons_data()
{
    QTest::addColumn<QList<int>>("rights");
    QTest::addColumn<bool>("enabled");
    QTest::newRow("one right") << QList<int>{0, 1, 0} << true;
    QTest::newRow("none right") << QList<int>{0, 0} << false;
    QTest::newRow("two right") << QList<int>{1, 0, 1} << false;
    QTest::newRow("no answers") << QList<int>{} << false;
    QTest::newRow("right stored as 2") << QList<int>{2, 0} << false;
}

void TstTestPagesXvfb::insertButtons()
{
    QFETCH(QList<int>, rights);
    QFETCH(bool, enabled);
    QList<QPair<QString, int>> answers;
    for (int i = 0; i < rights.size(); ++i)
        answers.append({QStringLiteral("odpověď %1").arg(i), rights.at(i)});
    // The questions of earlier rows and tests stay in the bank, and the data tag in the text tells
    // them apart in the table.
    const int question = addQuestion(QStringLiteral("Otázka %1").arg(QTest::currentDataTag()), answers);
    QVERIFY(question > 0);
    vq::QuestMan dialog(window);
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Generování testu"));
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    dialog.table()->findClicked();
    const int row = rowOf(dialog.model(), question);
    // The question has to be on the first page or there has to be another page to search.
    QVERIFY(row >= 0 || dialog.model()->pageTotal() > 1);
    while (rowOf(dialog.model(), question) < 0 && dialog.model()->currentPageNumber() < dialog.model()->pageTotal())
        dialog.table()->RClicked();
    // If the search ended without the question, rowOf gives -1 and the button is null, which the
    // next check reports.
    QPushButton *button = rowButton(dialog.table(), rowOf(dialog.model(), question));
    QVERIFY(button);
    QCOMPARE(button->text(), QStringLiteral("Vložit"));
    QCOMPARE(button->isEnabled(), enabled);
}

// Each row gives the source item, the message or the illustration expected, and the inserter's
// nextTop afterwards. The question needs 40 + 3 x 20 = 100, yet it takes up 150, the least height
// of a question, so nextTop is startTop + 150. An illustration is written as type, left, top
// within the question, width and height.
void TstTestPagesXvfb::layout_data()
{
    QTest::addColumn<int>("startTop");
    QTest::addColumn<QString>("sourceType");
    QTest::addColumn<int>("sourceWidth");
    QTest::addColumn<QString>("sourceSrc");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("illustration");
    QTest::addColumn<int>("nextTop");

    // The question: a text 40 high and three answers of 20 each.
    QTest::newRow("first question at the top") << 0 << "" << 0 << "" << "" << "" << 150;
    // The limit: 450 + 150 = 600 just fits the page. One pixel lower would end at 601, so the next
    // row expects a refusal and an unchanged nextTop.
    QTest::newRow("may start at 450") << 450 << "" << 0 << "" << "" << "" << 600;
    QTest::newRow("not at 451") << 451 << "" << 0 << "" << "Další otázka se už na stránku nevejde." << ""
                                << 451;
    // The source row says 10 x 400, which would give a width of 4. The expected 38 comes from the
    // file's own 100 x 400, so the picture decides and not the row.
    QTest::newRow("tall picture") << 0 << "image" << 10 << "img/vysoky.png" << "" << "image|0|0|38|150" << 150;
    QTest::newRow("square picture") << 0 << "image" << 10 << "img/ctverec.png" << "" << "image|0|0|128|128"
                                    << 150;
    // The file is 10 x 10 and grows to the full 128 x 128. The row's 300 x 400 would have given a
    // height of 150 instead.
    QTest::newRow("small picture enlarged") << 0 << "image" << 300 << "img/maly.png" << "" << "image|0|0|128|128"
                                            << 150;
    // With neither a file nor a usable width in the row, the illustration becomes a 128 x 128
    // square.
    QTest::newRow("missing picture of width 0") << 0 << "image" << 0 << "img/chybi.png" << ""
                                                << "image|0|0|128|128" << 150;
    // The file outside the title exists and measures 100 x 400. Had its size been read, the row
    // would be 38 x 150; the expected square shows that it was not.
    QTest::newRow("picture leaving the title") << 0 << "image" << 0 << "../../vysoky.png" << ""
                                               << "image|0|0|128|128" << 150;
    // The file is not decoded, so the row's 10 x 400 is scaled: 10 * 150 / 400 = 3.75, rounded to
    // 4. The 7000 x 100 of the file would have given a wide, flat picture.
    QTest::newRow("picture too large to decode") << 0 << "image" << 10 << "img/siroky.png" << ""
                                                 << "image|0|0|4|150" << 150;
    // Sources that are not pictures get a fixed 32 x 32 whatever their stored size. A text changes
    // its type to note, while a video keeps its own.
    QTest::newRow("text becomes a note") << 0 << "text" << 300 << "<p>Nápověda</p>" << "" << "note|0|0|32|32"
                                         << 150;
    QTest::newRow("video stays") << 0 << "video" << 300 << "video/film.webm" << "" << "video|0|0|32|32" << 150;
}

void TstTestPagesXvfb::layout()
{
    QFETCH(int, startTop);
    QFETCH(QString, sourceType);
    QFETCH(int, sourceWidth);
    QFETCH(QString, sourceSrc);
    QFETCH(QString, message);
    QFETCH(QString, illustration);
    QFETCH(int, nextTop);

    if (startTop > 0 && !QFile::exists(titleFolder + QStringLiteral("/img/vysoky.png")))
        QFAIL("the pictures are missing");
    // Makes the picture outside the title folder really exist, so that the row tests the refusal
    // of the path and not just a missing file.
    if (sourceSrc.startsWith(QLatin1String("../"))) {
        QImage outside(100, 400, QImage::Format_RGB32);
        outside.fill(Qt::red);
        QVERIFY(outside.save(QDir(titleFolder).filePath(QStringLiteral("../../vysoky.png"))));
    }
    const int source = sourceType.isEmpty() ? 0 : addSourceItem(sourceType, sourceWidth, 400, sourceSrc);
    QVERIFY(source >= 0);
    const int question = addQuestion(block(40), {{block(20), 0}, {block(20), 1}, {block(20), 0}}, source);
    QVERIFY(question > 0);
    QVERIFY(freshPage());
    const int page = vq::openTitle->activePageId();
    // Taken after the source item is stored, because the expected ids are counted from here.
    const int before = vqtest::lastItemId();

    vqtest::ModalAnswerer answers;
    vq::QuestMan dialog(window);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    // Checked, the answers become texts with a singlechoice item; unchecked, the question gets one
    // text field, as answerField tests.
    formChild<QCheckBox>(&dialog, "cbUseChoices")->setChecked(true);
    // Stands in for questions placed earlier: the inserter lays the next one out from this top.
    dialog.inserter()->nextTop = startTop;
    QVERIFY2(pressInsert(dialog, question), qPrintable(lastProblem));
    QCOMPARE(dialog.inserter()->nextTop, nextTop);
    // A refused question shows its one message and leaves the page without items.
    if (!message.isEmpty()) {
        QCOMPARE(answers.shown().size(), 1);
        QCOMPARE(answers.last().title, QStringLiteral("Nelze vložit"));
        QCOMPARE(answers.last().text, message);
        QCOMPARE(pageRows(page), QString());
        return;
    }
    QCOMPARE(answers.shown().size(), 0);
    QStringList expected;
    int id = before;
    if (!illustration.isEmpty()) {
        // The second part of the expectation is a top within the question, so startTop is added to
        // it. The illustration is made first and takes the first new id.
        const QStringList parts = illustration.split(QLatin1Char('|'));
        expected << QStringLiteral("%1|%2|%3|%4|%5|%6")
                        .arg(++id)
                        .arg(parts.at(0))
                        .arg(parts.at(1))
                        .arg(startTop + parts.at(2).toInt())
                        .arg(parts.at(3), parts.at(4));
    }
    // The answers leave room for the radio button, whose width depends on the widget style, so it
    // is asked for here. With 24, for example, they would begin at 152 and be 648 wide, ending at
    // the page's edge of 800.
    const int radio = QRadioButton().sizeHint().width() + 4;
    // Each text row is stored 150 high whatever its content. The tops come from the measured
    // heights instead: the answers of a question at 0 start at 40, 60 and 80.
    expected << QStringLiteral("%1|text|128|%2|672|150").arg(++id).arg(startTop);
    for (int i = 0; i < 3; ++i)
        expected << QStringLiteral("%1|text|%2|%3|%4|150").arg(++id).arg(128 + radio).arg(startTop + 40 + 20 * i).arg(
            800 - 128 - radio);
    // The singlechoice item is made last and has no place or size of its own. It ties the answers
    // together through its script, see choicesScript.
    expected << QStringLiteral("%1|singlechoice|0|0|0|0").arg(++id);
    QCOMPARE(pageRows(page), expected.join(QLatin1Char('\n')));
}

void TstTestPagesXvfb::questionContentLoads_data()
{
    QTest::addColumn<QString>("picture");
    QTest::addColumn<bool>("shown");
    QTest::newRow("picture of the title") << "img/ctverec.png" << true;
    QTest::newRow("picture outside the title") << "../venku.png" << false;
}

// A question's html may load a picture from the title folder but not from outside it. The result
// shows in the measured height, which is large only when the picture has loaded.
void TstTestPagesXvfb::questionContentLoads()
{
    QFETCH(QString, picture);
    QFETCH(bool, shown);
    QImage square(300, 300, QImage::Format_RGB32);
    square.fill(Qt::yellow);
    // The outside picture exists and could be read, so a small height in its row comes from the
    // refusal to load it.
    QVERIFY(square.save(QDir(titleFolder).filePath(QStringLiteral("../venku.png"))));
    // The picture's height is known once it has loaded.
    const QString url = QUrl::fromLocalFile(QDir::cleanPath(QDir(titleFolder).filePath(picture))).toString();
    // The address was made absolute and the ".." resolved beforehand, so the outside picture is
    // asked for by a plain full path.
    const int question = addQuestion(QStringLiteral("<img src=\"%1\">").arg(url),
                                     {{block(20), 0}, {block(20), 1}, {block(20), 0}});
    QVERIFY(question > 0);
    QVERIFY(freshPage());
    vqtest::ModalAnswerer answers;
    vq::QuestMan dialog(window);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    formChild<QCheckBox>(&dialog, "cbUseChoices")->setChecked(true);
    QVERIFY2(pressInsert(dialog, question), qPrintable(lastProblem));
    QCOMPARE(answers.shown().size(), 0);
    const int end = dialog.inserter()->nextTop;
    // 300 for the picture and 3 x 20 for the answers make 360. An inline picture leaves a little
    // space below itself in the line, so up to 389 is accepted. Without the picture the content
    // stays under the least height of 150.
    if (shown)
        QVERIFY2(end >= 300 + 60 && end < 300 + 60 + 30, qPrintable(QString::number(end)));
    else
        QCOMPARE(end, 150);
}

void TstTestPagesXvfb::choicesScript()
{
    const int question = addQuestion(block(40), {{QStringLiteral("tři"), 0}, {QStringLiteral("čtyři"), 1},
                                                 {QStringLiteral("pět"), 0}});
    QVERIFY(question > 0);
    QVERIFY(freshPage());
    const int before = vqtest::lastItemId();
    vqtest::ModalAnswerer answers;
    vq::QuestMan dialog(window);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    // The check box is clicked with the mouse here, where other tests set it directly, so its
    // state has to be waited for before the question is inserted.
    QVERIFY2(clickWidget(formChild<QCheckBox>(&dialog, "cbUseChoices"), &lastProblem), qPrintable(lastProblem));
    VQ_WAIT_VERIFY(formChild<QCheckBox>(&dialog, "cbUseChoices")->isChecked(), QStringLiteral("not checked"));
    QVERIFY2(pressInsert(dialog, question), qPrintable(lastProblem));
    QCOMPARE(answers.shown().size(), 0);
    // The question's text takes before + 1, the answers the next three ids and the singlechoice
    // item before + 5. With before = 40 the script in row 45 has to read 42:N#43:Y#44:N.
    const int a = before + 2;
    QCOMPARE(readBack(QStringLiteral("select script from items where id = %1 and type = 'singlechoice';")
                          .arg(before + 5))
                 .trimmed(),
             QStringLiteral("%1:N#%2:Y#%3:N").arg(a).arg(a + 1).arg(a + 2));
    // In the order of the answer rows, whatever their ord says.
    QVERIFY(readBack(QStringLiteral("select src from items where id = %1;").arg(a)).contains(QStringLiteral("tři")));
    // Together with the check above it shows that the first and the last answer kept the order of
    // their rows. By ord, which runs 3, 2, 1, they would be swapped.
    QVERIFY(readBack(QStringLiteral("select src from items where id = %1;").arg(a + 2)).contains(QStringLiteral("pět")));
    QCOMPARE(readBack(QStringLiteral("select count(*) from items where id > %1 and type = 'textfield';").arg(before))
                 .trimmed(),
             QStringLiteral("0"));
}

void TstTestPagesXvfb::answerField()
{
    const int question = addQuestion(block(40), {{QStringLiteral("tři"), 0}, {QStringLiteral("čtyři"), 1},
                                                 {QStringLiteral("pět"), 0}});
    QVERIFY(question > 0);
    QVERIFY(freshPage());
    const int page = vq::openTitle->activePageId();
    const int before = vqtest::lastItemId();
    vqtest::ModalAnswerer answers;
    vq::QuestMan dialog(window);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    // The check box is off in a new dialog, so without any setting a question gets a text field.
    QVERIFY(!formChild<QCheckBox>(&dialog, "cbUseChoices")->isChecked());
    QVERIFY2(pressInsert(dialog, question), qPrintable(lastProblem));
    QCOMPARE(answers.shown().size(), 0);
    const int fieldId = before + 2;
    auto *field = dynamic_cast<vq::TextFieldItem *>(window->pageScene()->getItemById(fieldId));
    QVERIFY(field);
    // The field carries the right answer, and the wrong ones do not appear on the page at all.
    QCOMPARE(field->lineEdit()->text(), QStringLiteral("čtyři"));
    // The height depends on the fonts of the machine, so the expected value is measured by the
    // same function, with the title's current styles and the text width 672. The check below only
    // keeps it within sensible bounds.
    const int height = vq::GenTestInsert::answerFieldHeight(vq::openTitle->styles(), 672);
    // One line of 8 pt text was measured: its height and 8 more.
    QVERIFY2(height > 8 + 5 && height < 8 + 40, qPrintable(QString::number(height)));
    // The field begins at 40, right below the question's text, and has its full width, with no
    // room for a radio button.
    QCOMPARE(pageRows(page), QStringLiteral("%1|text|128|0|672|150\n%2|textfield|128|40|672|%3")
                                 .arg(before + 1)
                                 .arg(fieldId)
                                 .arg(height));
    // 40 for the text and less than 48 for the field stay below 150, so the least height decides.
    QCOMPARE(dialog.inserter()->nextTop, 150);
}

// The page reports its height as a number in brackets, and the field is 8 higher: [15] gives 23.
// Where no number can be read the height is 22.
void TstTestPagesXvfb::measuredHeight_data()
{
    QTest::addColumn<QString>("html");
    QTest::addColumn<int>("fieldHeight");
    QTest::newRow("reported") << "<div class=\"test_quest\">[15]</div>" << 23;
    QTest::newRow("the last bracket counts") << "<body x=\"'['+h+']'\"><div>[30]</div>" << 38;
    // The last bracket here opens inside the script's source and holds no number, so text of a
    // script that did not run is not taken for a result.
    QTest::newRow("script did not run") << "<body onload=\"d.innerHTML='['+d.offsetHeight+']';\"><div>f</div>" << 22;
    QTest::newRow("no bracket") << "<div>f</div>" << 22;
    QTest::newRow("not closed") << "<div>[12</div>" << 22;
}

void TstTestPagesXvfb::measuredHeight()
{
    QFETCH(QString, html);
    QFETCH(int, fieldHeight);
    const int reported = vq::GenTestInsert::reportedHeight(html);
    // A negative value means that nothing was reported. The 8 and the 22 are applied here in the
    // test, so what it checks is the reading of the brackets.
    QCOMPARE(reported < 0 ? 22 : reported + 8, fieldHeight);
}

// A chooserAnswer of -1 means that no chooser may appear, 0 cancels it, and a positive number is
// the entry to pick. Entry 2 is Zlomky, because the list starts with an empty entry and is sorted:
// Algebra has index 1.
void TstTestPagesXvfb::chaptersOfTest_data()
{
    QTest::addColumn<QStringList>("chapters");
    QTest::addColumn<int>("chooserAnswer");
    QTest::addColumn<QString>("chapter");
    QTest::addColumn<bool>("accepted");
    QTest::newRow("none") << QStringList{QString(), QString()} << -1 << "" << true;
    QTest::newRow("one, twice") << QStringList{QStringLiteral("Zlomky"), QStringLiteral("Zlomky")} << -1 << "Zlomky"
                                << true;
    QTest::newRow("two, one chosen") << QStringList{QStringLiteral("Zlomky"), QStringLiteral("Algebra")} << 2
                                     << "Zlomky" << true;
    QTest::newRow("two, chooser cancelled") << QStringList{QStringLiteral("Zlomky"), QStringLiteral("Algebra")} << 0
                                            << "" << false;
}

// Finishing the dialog has to give the test one chapter. No chapter or the same one twice needs no
// question to the user, two different ones open the chooser, and cancelling that keeps the dialog
// from being accepted.
void TstTestPagesXvfb::chaptersOfTest()
{
    QFETCH(QStringList, chapters);
    QFETCH(int, chooserAnswer);
    QFETCH(QString, chapter);
    QFETCH(bool, accepted);
    QVERIFY(freshPage());
    vqtest::ModalAnswerer answers;
    vq::QuestMan dialog(window);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    for (const QString &each : chapters) {
        const int question = addQuestion(QStringLiteral("Kapitola?"), {{QStringLiteral("ano"), 1}}, 0, each);
        QVERIFY(question > 0);
        // Runs the inserter directly, without the mouse, as only the chapters it collects matter
        // here.
        dialog.inserter()->detailId = question;
        dialog.inserter()->detailExec();
    }
    QCOMPARE(answers.shown().size(), 0);
    QStringList chooserEntries;
    QTimer poll;
    // The chooser is modal and blocks the click on the done button below, so nothing after that
    // click could answer it. The timer fires in the chooser's own event loop, notes its entries
    // and closes it.
    connect(&poll, &QTimer::timeout, this, [&chooserEntries, chooserAnswer]() {
        for (QWidget *top : QApplication::topLevelWidgets()) {
            auto *chooser = qobject_cast<vq::QuestMoreChaps *>(top);
            if (!chooser || !chooser->isVisible())
                continue;
            auto *box = chooser->findChild<QComboBox *>();
            for (int i = 0; box && i < box->count(); ++i)
                chooserEntries << box->itemText(i);
            // Without a box to choose from the chooser is cancelled, so that it cannot keep the
            // test waiting.
            if (chooserAnswer > 0 && box) {
                box->setCurrentIndex(chooserAnswer);
                chooser->accept();
            } else {
                chooser->reject();
            }
        }
    });
    poll.start(50);
    // The spy has to exist before the click, since the dialog is accepted, if at all, before
    // click() returns.
    QSignalSpy done(&dialog, &QDialog::accepted);
    formChild<QPushButton>(&dialog, "doneButton")->click();
    poll.stop();
    QCOMPARE(done.count(), accepted ? 1 : 0);
    QCOMPARE(dialog.chapter, chapter);
    if (chooserAnswer >= 0)
        QCOMPARE(chooserEntries, (QStringList{QString(), QStringLiteral("Algebra"), QStringLiteral("Zlomky")}));
    else
        QVERIFY(chooserEntries.isEmpty());
}

void TstTestPagesXvfb::testList()
{
    // The number is padded with zeros to ten digits, so that comparing texts orders by number:
    // unpadded, 7 would come after 10. The text behind it orders entries with the same number.
    QCOMPARE(vq::TitleTestManWidget::sortKey(7, QStringLiteral("b")), QStringLiteral("0000000007b"));
    QCOMPARE(vq::TitleTestManWidget::sortKey(1234567890, QString()), QStringLiteral("1234567890"));
    // Both subpages belong to the same master page, so their order in the list depends on their
    // sub texts, y for the first and x for the second.
    const int first = vq::openTitle->insertSubPage(masterPageId);
    const int second = vq::openTitle->insertSubPage(masterPageId);
    QVERIFY(first > 0 && second > 0);
    // The later page's sub text sorts first.
    QVERIFY(vqtest::execSql(QStringLiteral("update pages set sub = 'y', cat_id = 6, name = 'Druhý#Kap#2' where id = ?;"),
                            {first})
            >= 0);
    QVERIFY(vqtest::execSql(QStringLiteral("update pages set sub = 'x', cat_id = 6, name = 'První' where id = ?;"),
                            {second})
            >= 0);
    // The SQL above went past the title's cached pages. Without the reload the manager would not
    // see the changed category, sub and name.
    vq::openTitle->reloadPageCache();
    vq::TitleTestMan manager(window);
    const vq::DataTableModel *model = manager.testsTab()->model();
    QStringList rows;
    for (const QStringList &row : manager.testsTab()->rows())
        rows << row.join(QLatin1Char('|'));
    const QString master = vq::openTitle->pageLabelById(masterPageId);
    // A stored name is split at its first #: "Druhý#Kap#2" gives the name Druhý and the chapter
    // Kap#2. A name without # leaves the chapter empty. The label is the master page's label, a
    // dash and the sub text.
    QCOMPARE(rows, (QStringList{QStringLiteral("%1|%2-x|První|").arg(second).arg(master),
                                QStringLiteral("%1|%2-y|Druhý|Kap#2").arg(first).arg(master)}));
    QCOMPARE(model->totalRows(), 2);
    QVERIFY(manager.testsTab()->table()->tableView->isColumnHidden(1));
    QCOMPARE(model->headerData(3, Qt::Horizontal).toString(), QStringLiteral("Název"));
    QCOMPARE(model->headerData(4, Qt::Horizontal).toString(), QStringLiteral("Kapitola"));
    // Back to ordinary pages for the flows below.
    QVERIFY(vqtest::execSql(QStringLiteral("update pages set cat_id = 0 where id in (?, ?);"), {first, second}) >= 0);
    // The cache has to learn of the change too, or the two pages would still be listed as tests
    // later.
    vq::openTitle->reloadPageCache();
}

// Goes through the whole making of a test: the button opens the choice of questions, then the
// test's name, then the dialog for submitting, and the finished page appears in the list and in
// the stored rows.
void TstTestPagesXvfb::newTestFlow()
{
    const int question = addQuestion(QStringLiteral("Kolik je 1/2 + 1/2?"),
                                     {{QStringLiteral("1"), 1}, {QStringLiteral("2"), 0}}, 0,
                                     QStringLiteral("Zlomky"));
    QVERIFY(question > 0);
    vq::openTitle->setActivePage(masterPageId);
    vq::openTitle->showActPage();
    QString seen;
    // A new test is made from the page marked in the strip. Being the active page is not enough
    // for this step, so the mark is set explicitly.
    QVERIFY2(vqtest::markStripPage(window, masterPageId, &seen), qPrintable(seen));

    vqtest::ModalAnswerer answers;
    bool choiceMade = false;
    // The three handlers answer the dialogs in the order in which they are pushed. One that meets
    // a dialog of another class rejects it, which ends the flow, and the wait for the new row
    // below then fails.
    answers.pushDialog([question, &choiceMade](QWidget *shown) {
        auto *dialog = qobject_cast<vq::QuestMan *>(shown);
        if (!dialog)
            return int(QDialog::Rejected);
        formChild<QCheckBox>(dialog, "cbUseChoices")->setChecked(true);
        dialog->inserter()->detailId = question;
        dialog->inserter()->detailExec();
        // Kept in a variable and checked after the flow, because QVERIFY returns without a value
        // and so cannot be used in a lambda that returns a result. 150 means that one question was
        // laid out from the top.
        choiceMade = dialog->inserter()->nextTop == 150;
        formChild<QPushButton>(dialog, "doneButton")->click();
        return dialog->result();
    });
    answers.pushDialog([](QWidget *shown) {
        auto *dialog = qobject_cast<vq::TestPageDialog *>(shown);
        if (!dialog)
            return int(QDialog::Rejected);
        formChild<QLineEdit>(dialog, "leName")->setText(QStringLiteral("Test 1"));
        return int(QDialog::Accepted);
    });
    answers.pushDialog([](QWidget *shown) {
        auto *dialog = qobject_cast<vq::SubmitTest *>(shown);
        if (!dialog)
            return int(QDialog::Rejected);
        dialog->on_butGen_clicked();
        return dialog->result();
    });
    vq::TitleTestMan manager(window);
    manager.show();
    QVERIFY(QTest::qWaitForWindowExposed(&manager));
    const int listed = manager.testsTab()->model()->totalRows();
    const int pagesBefore = vq::openTitle->pageCount();
    QVERIFY2(clickWidget(formChild<QPushButton>(manager.testsTab(), "butNewTest"), &lastProblem),
             qPrintable(lastProblem));
    // The click returns before the dialogs have been gone through, so the new row in the list
    // marks the end of the flow.
    VQ_WAIT_VERIFY(manager.testsTab()->model()->totalRows() == listed + 1,
                   QStringLiteral("%1 shown: %2").arg(manager.testsTab()->model()->totalRows()).arg(answers.last().title));
    QVERIFY(choiceMade);
    QCOMPARE(vq::openTitle->pageCount(), pagesBefore + 1);
    const int page = vq::openTitle->activePageId();
    QCOMPARE(vq::openTitle->cachedPage(page)->masterId, masterPageId);
    // Name and chapter are stored together, joined with #, in the form that testList reads back
    // into two columns.
    QCOMPARE(readBack(QStringLiteral("select cat_id, name from pages where id = %1;").arg(page)).trimmed(),
             QStringLiteral("6|Test 1#Zlomky"));
    // Sums of left and width and of top and height give the right and bottom edges, which is what
    // the check of the send button needs.
    const QString items = readBack(QStringLiteral("select type, left + width, top + height from items where pg_id = "
                                                  "%1 order by id;")
                                       .arg(page))
                              .trimmed();
    const QStringList lines = items.split(QLatin1Char('\n'));
    // The question's text, its two answers, the singlechoice item and the send button, in the
    // order in which they were made.
    QCOMPARE(lines.size(), 5);
    QVERIFY2(lines.at(0).startsWith(QLatin1String("text|")), qPrintable(items));
    QVERIFY2(lines.at(3).startsWith(QLatin1String("singlechoice|")), qPrintable(items));
    // The send button sits in the bottom right corner.
    QCOMPARE(lines.at(4), QStringLiteral("script|800|600"));
    QVERIFY(readBack(QStringLiteral("select src from items where pg_id = %1 and type = 'script';").arg(page))
                .contains(QStringLiteral("q.pubTest")));
    const QStringList row = manager.testsTab()->rows().last();
    QCOMPARE(row.value(0), QString::number(page));
    QCOMPARE(row.value(2), QStringLiteral("Test 1"));
    QCOMPARE(row.value(3), QStringLiteral("Zlomky"));
}

void TstTestPagesXvfb::previewAndOpen()
{
    vq::TitleTestMan manager(window);
    manager.show();
    QVERIFY(QTest::qWaitForWindowExposed(&manager));
    QVERIFY(!manager.testsTab()->rows().isEmpty());
    // The id is taken from the list itself, so the test does not depend on what newTestFlow called
    // the page.
    const int page = manager.testsTab()->rows().last().value(0).toInt();
    const int row = rowOf(manager.testsTab()->model(), page);
    QVERIFY(row >= 0);
    // Leaves the test page, so that the check of the active page at the end proves that the edit
    // button opened it.
    vq::openTitle->setActivePage(masterPageId);
    vq::openTitle->showActPage();

    vqtest::ModalAnswerer answers;
    QSize preview;
    QString previewTitle;
    // The first handler is still inside the click on butShow when the preview opens, so the second
    // one runs nested in it. Both have to be pushed before the detail is opened.
    answers.pushDialog([](QWidget *shown) {
        auto *detail = qobject_cast<vq::TitleTestDetail *>(shown);
        if (!detail)
            return int(QDialog::Rejected);
        formChild<QPushButton>(detail, "butShow")->click();
        return int(QDialog::Rejected);
    });
    answers.pushDialog([&preview, &previewTitle](QWidget *shown) {
        auto *window = qobject_cast<vq::ShowPixmapDetail *>(shown);
        if (window) {
            preview = window->picture().size();
            previewTitle = window->windowTitle();
        }
        return int(QDialog::Rejected);
    });
    QPushButton *detail = rowButton(manager.testsTab()->table(), row);
    QVERIFY(detail);
    QVERIFY2(clickWidget(detail, &lastProblem), qPrintable(lastProblem));
    VQ_WAIT_VERIFY(answers.shown().size() == 2, QString::number(answers.shown().size()));
    QCOMPARE(previewTitle, QStringLiteral("Náhled testu"));
    // A default QSize is invalid, so this fails if no preview window was met. The tolerance of 4
    // below allows the height to be one pixel off: 400 x 301 gives 1200 - 1204 = -4 and passes,
    // 400 x 302 does not.
    QVERIFY(preview.isValid());
    // The page's proportions, 4 : 3.
    QVERIFY2(qAbs(preview.width() * 3 - preview.height() * 4) <= 4, qPrintable(QStringLiteral("%1 x %2")
                                                                                 .arg(preview.width())
                                                                                 .arg(preview.height())));
    QVERIFY(manager.isVisible());

    bool managerOpenAtEdit = false;
    answers.pushDialog([&manager, &managerOpenAtEdit](QWidget *shown) {
        auto *detail = qobject_cast<vq::TitleTestDetail *>(shown);
        if (!detail)
            return int(QDialog::Rejected);
        formChild<QPushButton>(detail, "butEdit")->click();
        // Noted while the detail is still open: the manager may close only after the detail has
        // returned, not during the click on the edit button.
        managerOpenAtEdit = manager.isVisible();
        return detail->result();
    });
    // Uses the button found before the preview, so showing the preview must not rebuild the
    // table's cells.
    QVERIFY2(clickWidget(detail, &lastProblem), qPrintable(lastProblem));
    VQ_WAIT_VERIFY(!manager.isVisible(), QString::number(answers.shown().size()));
    QVERIFY(managerOpenAtEdit);
    QCOMPARE(manager.result(), int(QDialog::Accepted));
    QCOMPARE(vq::openTitle->activePageId(), page);
}

void TstTestPagesXvfb::assignedTestsNeedServerLogin()
{
    // A teacher by role who has not logged in to the server. The assigned tests need that login,
    // so a dialog asks for it while the manager stays open.
    vq::FileUser teacher;
    teacher.login = QStringLiteral("ucitel");
    teacher.role = QStringLiteral("teacher");
    window->setCurrentUser(teacher, QString());
    vqtest::ModalAnswerer answers;
    vq::TitleTestMan manager(window);
    manager.show();
    QVERIFY(QTest::qWaitForWindowExposed(&manager));
    QVERIFY2(clickWidget(formChild<QPushButton>(manager.testsTab(), "butTestMan"), &lastProblem),
             qPrintable(lastProblem));
    VQ_WAIT_VERIFY(answers.shown().size() == 1, QString::number(answers.shown().size()));
    QCOMPARE(answers.last().kind, QStringLiteral("dialog"));
    QCOMPARE(answers.last().title, QStringLiteral("Je třeba se přihlásit"));
    QVERIFY(manager.isVisible());
}

// The action opens the manager for a teacher, while a student gets the login dialog instead and no
// manager.
void TstTestPagesXvfb::titleTestsAction_data()
{
    QTest::addColumn<QString>("role");
    QTest::addColumn<QStringList>("titles");
    QTest::newRow("teacher") << "teacher" << QStringList{QStringLiteral("Testy v titulu")};
    QTest::newRow("student") << "student" << QStringList{QStringLiteral("Je třeba se přihlásit")};
}

void TstTestPagesXvfb::titleTestsAction()
{
    QFETCH(QString, role);
    QFETCH(QStringList, titles);
    vq::FileUser user;
    user.login = QStringLiteral("ucitel");
    user.role = role;
    window->setCurrentUser(user, QString());
    vqtest::ModalAnswerer answers;
    // Stays -1 unless the dialog shown was the manager, so the teacher's check below also proves
    // that the right window opened.
    int listed = -1;
    answers.pushDialog([&listed](QWidget *shown) {
        if (auto *manager = qobject_cast<vq::TitleTestMan *>(shown))
            listed = manager->testsTab()->model()->totalRows();
        return int(QDialog::Rejected);
    });
    trigger("actionTitleTestMan");
    QStringList shown;
    for (const vqtest::ModalAnswerer::Shown &each : answers.shown())
        shown << each.title;
    QCOMPARE(shown, titles);
    // The test generated by newTestFlow is still in the title, so a teacher sees at least one row.
    if (role == QLatin1String("teacher"))
        QVERIFY(listed >= 1);
    // Gives the window back the login with which the title was opened.
    window->setCurrentUserLogin(QStringLiteral("ucitel"));
}

QTEST_MAIN(TstTestPagesXvfb)
#include "tst_testpages_xvfb.moc"
