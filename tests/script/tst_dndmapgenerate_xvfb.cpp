// The drag-and-drop map generator's "Ok" in the program's own main window:
// the rows and scripts it writes for a picture with two regions, the run
// again on a dialog read back from the stored configuration, the answer
// fields cut by colour, and the exercise played through the script host and
// with the mouse on the screen.
#include "ModalAnswerer.h"
#include "TitleWindowFixture.h"
#include "WaitUntil.h"
#include "XdoDriver.h"

#include "imagemap/ImageMapRegion.h"
#include "items/GraphicsFileItem.h"
#include "mainwindow/MainWindow.h"
#include "scene/VarnelScene.h"
#include "scene/VarnelView.h"
#include "script/DragAndDropDialog2.h"
#include "script/ScriptFunc.h"
#include "titledb/FileItem.h"
#include "titledb/VarnelFile.h"

#include <QApplication>
#include <QCheckBox>
#include <QGraphicsSceneMouseEvent>
#include <QImage>
#include <QPushButton>
#include <QSpinBox>
#include <QSqlError>
#include <QSqlQuery>
#include <QElapsedTimer>
#include <QtTest>

#include <memory>

using vq::DragAndDropDialog2;

namespace {

// Fixed ids for the rows that initTestCase() inserts, so scripts, queries and expected texts can
// name them directly. The enum is unscoped with int as its base, so the values pass as plain ints;
// where a template or QVariant has to see an int, the code casts.
enum : int {
    evalId = 7,
    backId = 8,
    correctId = 9,
    wrongId = 10,
    pictureId = 50,
    detailA = 51,
    detailB = 52,
    answerA = 60,
    answerB = 61,
    fieldA = 70,
    fieldB = 71,
    smallAnswer = 80,
    smallField = 81,
    flatAnswer = 82,
    flatDetail = 83,
    paintedPicture = 90,
};

// Counts rows in the title database, not on the scene. -1 stands for a query that failed or gave
// no row, which keeps it apart from 0 for an empty table.
int itemCount()
{
    QSqlQuery query(*vq::openTitle->database);
    return query.exec(QStringLiteral("select count(*) from items")) && query.next() ? query.value(0).toInt() : -1;
}

// False also for an id that has no page item or no graphics item yet, so it can be polled while
// the page is still loading.
bool shownOnScene(vq::MainWindow *window, int id)
{
    vq::GraphicsFileItem *item = window->varnelScene()->getFileItemById(id);
    return item && item->graphicsItem() && item->graphicsItem()->isVisible();
}

// Shown and drawn: a picture gets its size only when it is rendered, a pass
// of the event loop after it is shown; before that a user sees nothing to
// take and the item covers no field it is dropped on.
bool drawnOnScene(vq::MainWindow *window, int id)
{
    // The pointer may be null here. It is dereferenced only after shownOnScene() has returned
    // true, and that proves both the item and its graphics item exist; the order of the two
    // operands must stay.
    vq::GraphicsFileItem *item = window->varnelScene()->getFileItemById(id);
    return shownOnScene(window, id) && !item->graphicsItem()->sceneBoundingRect().isEmpty();
}

// Text for a failed wait. It tells a card that is missing or hidden from one that is shown but
// still has no size, for example "item 60 is shown 0 x 0".
QString drawnText(vq::MainWindow *window, int id)
{
    vq::GraphicsFileItem *item = window->varnelScene()->getFileItemById(id);
    if (!shownOnScene(window, id))
        return QStringLiteral("item %1 is not shown").arg(id);
    const QRectF drawn = item->graphicsItem()->sceneBoundingRect();
    return QStringLiteral("item %1 is shown %2 x %3").arg(id).arg(drawn.width()).arg(drawn.height());
}

} // namespace

// Qt Test runs the slots in the order they are declared, and these tests build on each other: they
// share one title, one page and one database. okWritesTheExercise() stores what it generated, and
// the tests that play or repeat the exercise refuse to start without it. QObject has to come first
// among the bases, as moc requires.
class TestDndMapGenerateXvfb : public QObject, public vqtest::TitleWindowFixture
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    // Has to run before okWritesTheExercise(): it checks that the picture has no configuration
    // script yet, and a successful run writes one.
    void okWithoutEvaluationItemKeepsTheDialog();
    void okWritesTheExercise();
    void exercisePlaysThroughTheScriptHost();
    void secondRunMakesOnlyTheFieldFrame();
    void droppedCardsAreEvaluated();
    void marksShowOnTheScreen();
    void scaleFollowsTheFirstAnswerAndField_data();
    void scaleFollowsTheFirstAnswerAndField();
    void emptySizesStayFinite();
    void sharedDetailGetsACopyPerField();
    void fieldsAreCutByColour_data();
    // Rewrites the src and width of paintedPicture and leaves them so, which is why it stands
    // after the test that uses that picture unchanged.
    void fieldsAreCutByColour();

private:
    // The default layer 7 puts an item above the picture (5) and the details (6). Returns false
    // when the insert failed, for the caller's QVERIFY.
    bool insertItem(int id, const QString &type, const QString &src, int left, int top, int width, int height,
                    int layer = 7);
    // Makes the scene's selection exactly these ids; the dialog's selection buttons work from it.
    void select(const QList<int> &ids);
    std::unique_ptr<DragAndDropDialog2> newDialog();
    // A dialog of two fields over the picture's regions (answer fields A
    // and B), answers A and B accepted by the first and second field.
    std::unique_ptr<DragAndDropDialog2> mapDialog();
    // The name is the object name of a spin box in the dialog and has to exist there, since the
    // result of findChild() is used unchecked. QSpinBox clamps the value to its range.
    void setBox(DragAndDropDialog2 &dialog, const char *name, int value)
    {
        dialog.findChild<QSpinBox *>(name)->setValue(value);
    }
    void setCheck(DragAndDropDialog2 &dialog, const char *name, bool on)
    {
        dialog.findChild<QCheckBox *>(name)->setChecked(on);
    }
    // click() emits the signal synchronously, so the tests look at the dialog and the database
    // straight after it without waiting. It also works once the dialog is hidden, which the
    // repeated runs rely on.
    void pressOk(DragAndDropDialog2 &dialog) { dialog.findChild<QPushButton *>("btnOk")->click(); }
    // Reads the stored item rather than the one on the scene, so it shows what the run has
    // written.
    QString srcOf(int id) { return vq::VarnelFile::getItem(id).src; }
    // Runs the item's own script as a click does.
    void runItemScript(int id);
    // The screen point of a scene point of the page view.
    QPoint globalOf(const QPoint &scenePos) const;
    QStringList moveTo(const QPoint &scenePos) const;
    // Shows the page again and waits until its reload script has run.
    void resetPage();
    // Drags the page item with the mouse from one scene point to another.
    void drag(int id, const QPoint &from, const QPoint &to);

    // The page that insertItem() puts its rows on; set once the title is open.
    int page = 0;
    // Position k belongs to field k: the first region is tied to detailA, the second to detailB.
    QList<int> regionIds;
    // Created in initTestCase() before init() first uses it; last() then gives the title and text
    // of the latest message box.
    std::unique_ptr<vqtest::ModalAnswerer> answerer;
    // The dialog state after the first run of okWritesTheExercise.
    QList<DragAndDropDialog2::Field> generatedFields;
    // Copies of the dialog's lists, so they outlive the dialog. Later tests use the item ids in
    // them, and check the sizes first because they are empty if okWritesTheExercise() did not get
    // that far.
    QList<DragAndDropDialog2::Answer> generatedAnswers;
    int detailScript = -1;
    int clickScript = -1;
    int decksScript = -1;
};

bool TestDndMapGenerateXvfb::insertItem(int id, const QString &type, const QString &src, int left, int top,
                                         int width, int height, int layer)
{
    QSqlQuery query(*vq::openTitle->database);
    // Nine placeholders followed by five constants. The values are bound by position, so the list
    // below has to keep the order of the columns.
    query.prepare(QStringLiteral("insert into items(id, pg_id, type, src, left, top, width, height, layer, "
                                 "pen_width, hidden, created_by, brush_color, pen_color) "
                                 "values(?, ?, ?, ?, ?, ?, ?, ?, ?, 1, 0, 'ucitel', '#FF00FF00', '#FF000000')"));
    for (const QVariant &value : QVariantList{id, page, type, src, left, top, width, height, layer})
        query.addBindValue(value);
    // A failed exec() leaves the query inactive, so the return value reports it while the
    // database's own message goes to the log.
    if (!query.exec())
        qWarning("%s", qPrintable(query.lastError().text()));
    return query.isActive();
}

// Builds the one page that the whole class works on: picture files first, then the rows that refer
// to them, then the regions, then the commit and the display. Runs once, so whatever a test
// changes stays for the next one.
void TestDndMapGenerateXvfb::initTestCase()
{
    answerer.reset(new vqtest::ModalAnswerer());
    QVERIFY(openTitleWindow(QStringLiteral("mapa"), QStringLiteral("Mapa")));
    // Needed before the first insertItem(), which writes it into each row as the page id.
    page = vq::openTitle->activePageId();
    QVERIFY(QDir().mkpath(titleFolder + QStringLiteral("/images")));
    QImage picture(40, 30, QImage::Format_RGB32);
    picture.fill(Qt::darkCyan);
    QVERIFY(picture.save(titleFolder + QStringLiteral("/images/a.png")));
    // A real picture in the sandbox for the row "outside the title", whose src climbs out of the
    // title folder.
    QVERIFY(picture.save(sandbox.filePath(QStringLiteral("outside.png"))));
    // White from pixel (10, 20) to (49, 39) on grey.
    QImage painted(100, 60, QImage::Format_RGB32);
    painted.fill(Qt::gray);
    // Both bounds are inclusive, so the patch is 40 x 20 pixels. fieldsAreCutByColour() expects a
    // rectangle made from these corners.
    for (int y = 20; y <= 39; ++y)
        for (int x = 10; x <= 49; ++x)
            painted.setPixel(x, y, qRgb(255, 255, 255));
    QVERIFY(painted.save(titleFolder + QStringLiteral("/images/painted.png")));

    // An image and a script item on purpose: the evaluation text is expected in the script of the
    // first and in the src of the second.
    QVERIFY(insertItem(evalId, QStringLiteral("image"), QStringLiteral("images/a.png"), 600, 500, 40, 30));
    QVERIFY(insertItem(backId, QStringLiteral("script"), QString(), 650, 500, 32, 32));
    // Pure green and pure red, stored without loss as PNG, so marksShowOnTheScreen() can compare
    // screen pixels for equality.
    QImage mark(20, 20, QImage::Format_RGB32);
    mark.fill(Qt::green);
    QVERIFY(mark.save(titleFolder + QStringLiteral("/images/ok.png")));
    mark.fill(Qt::red);
    QVERIFY(mark.save(titleFolder + QStringLiteral("/images/bad.png")));
    QVERIFY(insertItem(correctId, QStringLiteral("image"), QStringLiteral("images/ok.png"), 700, 500, 20, 20));
    QVERIFY(insertItem(wrongId, QStringLiteral("image"), QStringLiteral("images/bad.png"), 730, 500, 20, 20));
    // Layer 5 for the picture and 6 for the details keeps both below the answers and fields, which
    // take the default 7.
    QVERIFY(insertItem(pictureId, QStringLiteral("image"), QStringLiteral("images/a.png"), 100, 100, 300, 200, 5));
    QVERIFY(insertItem(detailA, QStringLiteral("image"), QStringLiteral("images/a.png"), 110, 110, 40, 30, 6));
    QVERIFY(insertItem(detailB, QStringLiteral("image"), QStringLiteral("images/a.png"), 200, 120, 50, 20, 6));
    QVERIFY(insertItem(answerA, QStringLiteral("image"), QStringLiteral("images/a.png"), 20, 400, 40, 30));
    QVERIFY(insertItem(answerB, QStringLiteral("image"), QStringLiteral("images/a.png"), 80, 400, 40, 30));
    // Each field covers exactly the rectangle of its detail. The centres the cards are dropped on
    // follow from it: (110 + 40/2, 110 + 30/2) = (130, 125) and (200 + 50/2, 120 + 20/2) = (225,
    // 130).
    QVERIFY(insertItem(fieldA, QStringLiteral("rect"), QString(), 110, 110, 40, 30));
    QVERIFY(insertItem(fieldB, QStringLiteral("rect"), QString(), 200, 120, 50, 20));
    // Sides of 3 and 4 give the two scales that scaleFollowsTheFirstAnswerAndField() expects: 4/3
    // = 1.33333 and 3/4 = 0.75.
    QVERIFY(insertItem(smallAnswer, QStringLiteral("image"), QStringLiteral("images/a.png"), 300, 400, 3, 3));
    QVERIFY(insertItem(smallField, QStringLiteral("rect"), QString(), 320, 400, 4, 4));
    // Width 0 for an answer and a detail, so a scale computed from their width would divide by
    // zero; emptySizesStayFinite() uses them.
    QVERIFY(insertItem(flatAnswer, QStringLiteral("image"), QStringLiteral("images/a.png"), 340, 400, 0, 30));
    QVERIFY(insertItem(flatDetail, QStringLiteral("image"), QStringLiteral("images/a.png"), 360, 410, 0, 20));
    // Shown at its pixel size of 100 x 60, so pixel (x, y) lies at page point (400 + x, 300 + y).
    QVERIFY(insertItem(paintedPicture, QStringLiteral("image"), QStringLiteral("images/painted.png"), 400, 300,
                       100, 60, 5));

    // Both regions get the same square outline; the tests tell them apart by id, not by shape.
    QList<vq::ImageMapRegion> regions;
    for (int ord : {1, 2}) {
        vq::ImageMapRegion region;
        region.setOrd(ord);
        region.cycles.append(vq::ImageMapCycle(-1, -1, QStringLiteral("0,0;10,0;10,10;0,10")));
        regions.append(region);
    }
    regionIds = vq::openTitle->saveImageMap(pictureId, regions);
    QCOMPARE(regionIds.size(), 2);
    QSqlQuery query(*vq::openTitle->database);
    // Ties each detail to its region through im_id, first region to detailA and second to detailB.
    // The casts hand the bound value over as an int instead of the unnamed enum type.
    for (int i = 0; i < 2; ++i) {
        query.prepare(QStringLiteral("update items set im_id = ? where id = ?"));
        query.addBindValue(QString::number(regionIds.at(i)));
        query.addBindValue(i == 0 ? int(detailA) : int(detailB));
        QVERIFY(query.exec());
    }
    // The rows and regions are committed before the page is shown, so the page is built from the
    // finished data.
    QVERIFY(vq::openTitle->commitChanges());
    vq::openTitle->showActPage();
    // The page is filled while the event loop runs. paintedPicture was inserted last, so its
    // presence is taken as the sign that the page has loaded.
    QVERIFY(vqtest::waitUntil([this]() { return window->varnelScene()->getFileItemById(paintedPicture); }));
}

// Runs before every test function and every data row, so a message or a selection left by the
// previous one cannot be taken for a result of the next.
void TestDndMapGenerateXvfb::init()
{
    answerer->clear();
    window->varnelScene()->clearSelection();
}

// The QVERIFY2 inside leaves this helper, not the calling test; the test is marked as failed but
// its code goes on.
void TestDndMapGenerateXvfb::select(const QList<int> &ids)
{
    vq::VarnelScene *scene = window->varnelScene();
    scene->clearSelection();
    for (int id : ids) {
        vq::GraphicsFileItem *item = scene->getFileItemById(id);
        QVERIFY2(item, qPrintable(QStringLiteral("no page item %1").arg(id)));
        // QGraphicsItem ignores setSelected(true) while this flag is off, so it has to be set
        // first.
        item->graphicsItem()->setFlag(QGraphicsItem::ItemIsSelectable);
        item->graphicsItem()->setSelected(true);
    }
}

// Opened with show() and not exec(), so the test keeps control and can change the selection in the
// main window while the dialog is open. Whether Ok accepted the input is then seen from
// isVisible().
std::unique_ptr<DragAndDropDialog2> TestDndMapGenerateXvfb::newDialog()
{
    std::unique_ptr<DragAndDropDialog2> dialog(new DragAndDropDialog2(window));
    dialog->show();
    return dialog;
}

// Fills the dialog the way a user does: the picture is selected and its regions become the fields,
// then the answers are added, and last the ids of the evaluation items are set.
std::unique_ptr<DragAndDropDialog2> TestDndMapGenerateXvfb::mapDialog()
{
    auto dialog = newDialog();
    select({pictureId});
    dialog->findChild<QPushButton *>("btnSelImageMap")->click();
    // One at a time: the order of a selection is the scene's.
    for (int id : {answerA, answerB}) {
        select({id});
        dialog->findChild<QPushButton *>("btnSelAnswers")->click();
    }
    window->varnelScene()->clearSelection();
    // Guards the two indexes below. If the regions gave another number of fields, the dialog is
    // returned without assignments and okWritesTheExercise() reports the size itself.
    if (dialog->fields.size() == 2) {
        dialog->fields[0].answerFieldBox->setValue(fieldA);
        dialog->fields[1].answerFieldBox->setValue(fieldB);
        // The answers a field accepts. They come out as snap marks in the evaluation script:
        // answerA is the first answer and gets mark 2, answerB the second and gets mark 3.
        dialog->fields[0].selected = {answerA};
        dialog->fields[1].selected = {answerB};
    }
    setBox(*dialog, "sbEvalId", evalId);
    setBox(*dialog, "sbBackId", backId);
    setBox(*dialog, "sbCorrectId", correctId);
    setBox(*dialog, "sbWrongId", wrongId);
    return dialog;
}

// Looks the item up afresh on each call, since showing the page again may have replaced it. What
// the script changes is polled for by the callers rather than read straight away.
void TestDndMapGenerateXvfb::runItemScript(int id)
{
    vq::GraphicsFileItem *item = window->varnelScene()->getFileItemById(id);
    QVERIFY2(item, qPrintable(QStringLiteral("no page item %1").arg(id)));
    // A script item runs its src.
    item->runScript(item->type == QLatin1String("script") ? item->src : item->script);
}

// Drags without a real pointer by sending scene mouse events to the item. A failure inside returns
// from this helper alone, so callers check QTest::currentTestFailed() before going on.
void TestDndMapGenerateXvfb::drag(int id, const QPoint &from, const QPoint &to)
{
    // A user takes only a card that is drawn: one not yet rendered has no
    // size and covers no field it is let go on.
    if (!vqtest::waitUntil([&]() { return drawnOnScene(window, id); }))
        QFAIL(qPrintable(vqtest::waitFailure("the card drawn before it is taken", drawnText(window, id))));
    vq::GraphicsFileItem *item = window->varnelScene()->getFileItemById(id);
    QVERIFY2(item && item->graphicsItem(), qPrintable(QStringLiteral("no page item %1").arg(id)));
    QGraphicsItem *drawn = item->graphicsItem();
    const QList<QEvent::Type> steps = {QEvent::GraphicsSceneMousePress, QEvent::GraphicsSceneMouseMove,
                                       QEvent::GraphicsSceneMouseMove, QEvent::GraphicsSceneMouseRelease};
    // The second point is one pixel past the start-drag distance, so the move counts as a drag and
    // not as a click that shook. With Qt's default distance of 10, a press at (30, 410) is
    // followed by a move to (41, 410); then comes the move to the target and the release there.
    const QList<QPoint> points = {from, from + QPoint(QApplication::startDragDistance() + 1, 0), to, to};
    for (int i = 0; i < steps.size(); ++i) {
        QGraphicsSceneMouseEvent event(steps.at(i));
        const QEvent::Type type = steps.at(i);
        // As in real Qt events, a move has no causing button but reports the left one as held,
        // while a release names the left button and reports none held.
        event.setButton(type == QEvent::GraphicsSceneMouseMove ? Qt::NoButton : Qt::LeftButton);
        event.setButtons(type == QEvent::GraphicsSceneMouseRelease ? Qt::NoButton : Qt::LeftButton);
        // Scene points serve as screen points too. The distance from the press to the current
        // point is the same in both, which is what a drag threshold depends on.
        event.setButtonDownScreenPos(Qt::LeftButton, from);
        event.setButtonDownScenePos(Qt::LeftButton, QPointF(from));
        event.setScreenPos(points.at(i));
        event.setScenePos(QPointF(points.at(i)));
        // Worked out anew in every step, because the item may have moved with the drag and its own
        // coordinates with it.
        event.setPos(drawn->mapFromScene(QPointF(points.at(i))));
        // As with a real mouse, the page's drag script has run (it takes
        // the card as the chosen answer) before the button is released.
        if (type == QEvent::GraphicsSceneMouseRelease) {
            // The drag script leaves the taken card's id in dnd_answer_id. Waiting for it lets the
            // event loop run, so the script gets its turn between the last move and the release.
            vq::ScriptFunc state(-1);
            const QString card = QString::number(id);
            QVERIFY2(vqtest::waitUntil([&]() { return state.get(QStringLiteral("dnd_answer_id")) == card; }),
                     qPrintable(QStringLiteral("the drag script did not take %1").arg(id)));
        }
        // Delivers straight to this item, past the scene's search for the topmost item under the
        // point, so an item lying above the card cannot catch the event.
        window->varnelScene()->sendEvent(drawn, &event);
    }
}

// mapFromScene() gives viewport coordinates, so the viewport and not the view has to map them to
// the screen; the view's frame would otherwise shift the result.
QPoint TestDndMapGenerateXvfb::globalOf(const QPoint &scenePos) const
{
    vq::VarnelView *view = window->view();
    return view->viewport()->mapToGlobal(view->mapFromScene(QPointF(scenePos)));
}

// Returns arguments instead of running them, so several moves and a press can be chained in one
// xdotool call. With --sync each move is finished before the next command starts.
QStringList TestDndMapGenerateXvfb::moveTo(const QPoint &scenePos) const
{
    const QPoint at = globalOf(scenePos);
    return {QStringLiteral("mousemove"), QStringLiteral("--sync"), QString::number(at.x()), QString::number(at.y())};
}

void TestDndMapGenerateXvfb::resetPage()
{
    vq::ScriptFunc state(-1);
    // The page-reload script empties the fields and chooses the first one.
    state.set(QStringLiteral("dnd_field_id"), QStringLiteral("before the reload"));
    vq::openTitle->showActPage();
    // -1 is the mark of an empty field. All four conditions together show that the card is on the
    // page, the first field is chosen and both fields are empty.
    VQ_WAIT_VERIFY(window->varnelScene()->getFileItemById(answerA)
                       && state.get(QStringLiteral("dnd_field_id")) == QString::number(fieldA)
                       && state.get(QStringLiteral("dnd_field_%1").arg(fieldA)) == QStringLiteral("-1")
                       && state.get(QStringLiteral("dnd_field_%1").arg(fieldB)) == QStringLiteral("-1"),
                   QStringLiteral("the page was not reset"));
}

// Plays the exercise with the real pointer and reads the result from the pixels of the screen, so
// it also covers what droppedCardsAreEvaluated() passes by: window activation, finding the item
// under the pointer, and painting.
void TestDndMapGenerateXvfb::marksShowOnTheScreen()
{
    QVERIFY2(generatedFields.size() == 2 && generatedAnswers.size() == 2 && !generatedAnswers.at(0).copies.isEmpty(),
             "the exercise was not generated");
    resetPage();
    // A failed check in resetPage() returned only from there, so the test has to stop itself.
    if (QTest::currentTestFailed())
        return;
    vq::ScriptFunc state(-1);
    auto cardIn = [&](int field) { return state.get(QStringLiteral("dnd_field_%1").arg(field)); };
    // The button goes up once the page's drag script has taken the card, as
    // after a user's drag of some length.
    // On a busy machine a press can reach the window before it takes
    // pointer events: a drag the page did not see is let go and made again,
    // as a user would, within the one deadline.
    auto dragCard = [&](int card, const QPoint &from, const QPoint &to, QString *problem) {
        const QString taken = QString::number(card);
        // A press where the card is not yet drawn would take nothing.
        if (!vqtest::waitUntil([&]() { return drawnOnScene(window, card); })) {
            *problem = vqtest::waitFailure("the card drawn before it is taken", drawnText(window, card));
            return false;
        }
        // Started once the card is drawn, so the wait for drawing does not use up the time for the
        // tries. A new try begins only while the limit is not reached; one already begun may run
        // past it.
        QElapsedTimer total;
        total.start();
        bool started = false;
        while (!started && total.elapsed() < vqtest::waitMs) {
            QStringList args = moveTo(from);
            args << QStringLiteral("mousedown") << QStringLiteral("1");
            // Four moves at the quarters of the way, so the page sees a drag and not one jump.
            // From (30, 410) to (130, 125) the first goes to (55, 339). Multiplying before
            // dividing makes the fourth end exactly on the target.
            for (int step = 1; step <= 4; ++step)
                args << moveTo(from + (to - from) * step / 4);
            if (!vqtest::runXdo(args, problem))
                return false;
            // The button is still down here: the drop must not come before the script knows which
            // card was taken.
            started = vqtest::waitUntil([&]() { return state.get(QStringLiteral("dnd_answer_id")) == taken; },
                                        15000);
            // Released after an unseen drag too, since the next try has to begin with the button
            // up.
            if (!vqtest::runXdo({QStringLiteral("mouseup"), QStringLiteral("1")}, problem))
                return false;
        }
        if (!started)
            *problem = QStringLiteral("the drag script did not take %1 (chosen answer: %2)")
                           .arg(card)
                           .arg(state.get(QStringLiteral("dnd_answer_id")));
        return started;
    };
    window->activateWindow();
    QString problem;
    // (30, 410) lies inside the first card, which covers 40 x 30 from (20, 400); (130, 125) is the
    // centre of the first field.
    QVERIFY2(dragCard(answerA, QPoint(30, 410), QPoint(130, 125), &problem), qPrintable(problem));
    VQ_WAIT_VERIFY(cardIn(fieldA) == QString::number(answerA),
                   QStringLiteral("first field holds %1").arg(cardIn(fieldA)));
    // The deck script shows the first copy once the original is taken. The copy lies in the same
    // place, so the second drag starts from the same point.
    const int nextCard = generatedAnswers.at(0).copies.at(0);
    VQ_WAIT_VERIFY(drawnOnScene(window, nextCard), drawnText(window, nextCard));
    QVERIFY2(dragCard(nextCard, QPoint(30, 410), QPoint(225, 130), &problem), qPrintable(problem));
    VQ_WAIT_VERIFY(cardIn(fieldB) == QString::number(nextCard),
                   QStringLiteral("second field holds %1").arg(cardIn(fieldB)));

    // The first field holds a card of its own answer, the second a card of the first answer, so
    // one mark of each kind has to appear.
    runItemScript(evalId);
    // The correct mark centred in the first field, the wrong one in the second.
    const QPoint correctAt = globalOf(QPoint(130, 125));
    const QPoint wrongAt = globalOf(QPoint(225, 130));
    QImage screen;
    // Every poll takes a fresh picture of the whole screen, because painting follows the script
    // with a delay. The null check comes first so that no pixel is read from a failed shot.
    VQ_WAIT_VERIFY((screen = vqtest::rootScreenShot(sandbox.filePath(QStringLiteral("screen.png")))).isNull() == false
                       && screen.pixelColor(correctAt) == QColor(Qt::green)
                       && screen.pixelColor(wrongAt) == QColor(Qt::red),
                   QStringLiteral("screen shows %1 and %2")
                       .arg(screen.pixelColor(correctAt).name(), screen.pixelColor(wrongAt).name()));
    runItemScript(backId);
    // The same two pixels must have lost the mark colours, which shows that the marks are gone
    // from the screen and not merely flagged as hidden.
    VQ_WAIT_VERIFY((screen = vqtest::rootScreenShot(sandbox.filePath(QStringLiteral("screen.png")))).isNull() == false
                       && screen.pixelColor(correctAt) != QColor(Qt::green)
                       && screen.pixelColor(wrongAt) != QColor(Qt::red),
                   QStringLiteral("screen shows %1 and %2")
                       .arg(screen.pixelColor(correctAt).name(), screen.pixelColor(wrongAt).name()));
}

// With no evaluation item the run has to be refused as a whole: a message, the dialog still open,
// no new rows, and the picture's script untouched.
void TestDndMapGenerateXvfb::okWithoutEvaluationItemKeepsTheDialog()
{
    auto dialog = mapDialog();
    setBox(*dialog, "sbEvalId", 0);
    // Counted after the dialog is filled in, so only what Ok itself does can change the number.
    const int before = itemCount();
    pressOk(*dialog);
    QCOMPARE(answerer->last().title, QStringLiteral("Generování skriptů"));
    QCOMPARE(answerer->last().text, QStringLiteral("Nepodařilo se vygenerovat všechny skripty."));
    QVERIFY(dialog->isVisible());
    QCOMPARE(itemCount(), before);
    QVERIFY(!vq::VarnelFile::getItem(pictureId).script.startsWith(QStringLiteral("var cfg = ")));
}

// Presses Ok once on the full dialog and compares each generated row and script with its expected
// text. The results are kept in the members for the tests that follow.
void TestDndMapGenerateXvfb::okWritesTheExercise()
{
    auto dialog = mapDialog();
    QCOMPARE(dialog->fields.size(), 2);
    QCOMPARE(dialog->answers.size(), 2);
    pressOk(*dialog);
    // On failure the message box's text says why the dialog stayed open.
    QVERIFY2(!dialog->isVisible(), qPrintable(answerer->last().text));
    QCOMPARE(dialog->result(), int(QDialog::Accepted));
    // Saved before the checks below, so one mismatch in a text does not keep the later tests from
    // running.
    generatedFields = dialog->fields;
    generatedAnswers = dialog->answers;
    detailScript = dialog->scrDetailId;
    clickScript = dialog->scrClickId;
    decksScript = dialog->scrDecksId;

    // The hidden script items at their cells, with their pen width 1 and
    // their names.
    QCOMPARE(readBack(QStringLiteral("select left, top, width, height, hidden, ifnull(pen_width, 'null'), "
                                     "ifnull(name, '') from items "
                                     "where type = 'script' and left in (0, 32, 64, 96) and top in (64, 96) "
                                     "order by top, left")),
             QStringLiteral("0|64|32|32|1|1|\n64|64|32|32|1|1|\n0|96|32|32|1|1|onDrag\n32|96|32|32|1|1|onDrop\n"
                            "64|96|32|32|1|1|onPageReload\n96|96|32|32|1|1|showCard"));
    // Per field its detail script at (32k, 0) and its drop script at (32k, 32).
    for (int k = 0; k < 2; ++k) {
        const vq::FileItem detail = vq::VarnelFile::getItem(generatedFields.at(k).scrDetailId);
        const vq::FileItem drop = vq::VarnelFile::getItem(generatedFields.at(k).scrDropId);
        QCOMPARE(QPoint(detail.left, detail.top), QPoint(32 * k, 0));
        QCOMPARE(QPoint(drop.left, drop.top), QPoint(32 * k, 32));
        QCOMPARE(detail.type, QStringLiteral("script"));
        QCOMPARE(drop.type, QStringLiteral("script"));
        const int fieldId = k == 0 ? fieldA : fieldB;
        QCOMPARE(vq::VarnelFile::getItem(fieldId).snapRevoke, QStringLiteral("1:%1").arg(drop.id));
    }
    // Per answer the item and a copy for every field and one more.
    QCOMPARE(readBack(QStringLiteral("select snap_mark, count(*), min(snap_target), max(snap_target) from items "
                                     "where snap_mark >= 2 group by snap_mark order by snap_mark")),
             QStringLiteral("2|4|3|3\n3|4|3|3"));
    // Each region starts its field's detail script.
    const QList<vq::ImageMapRegion> regions = vq::VarnelFile::readImageMap(pictureId);
    QCOMPARE(regions.size(), 2);
    // The order in which the regions are read back is not relied on: the id gives the position k,
    // and with it the field whose detail script must be attached.
    for (const vq::ImageMapRegion &region : regions) {
        const int k = regionIds.indexOf(region.id());
        QVERIFY(k >= 0);
        QCOMPARE(region.actions().size(), 1);
        QCOMPARE(region.actions().first().id, generatedFields.at(k).scrDetailId);
        QCOMPARE(region.actions().first().group, 0);
    }
    QVERIFY(readBack(QStringLiteral("select script from items where id = 50")).startsWith("var cfg = "));

    // The card-deck and click scripts of this exercise.
    auto ref = [](int id) { return DragAndDropDialog2::itemIdRef(id); };
    const DragAndDropDialog2::Answer &a = generatedAnswers.at(0);
    const DragAndDropDialog2::Answer &b = generatedAnswers.at(1);
    QCOMPARE(a.copies.size(), 3);
    QCOMPARE(b.copies.size(), 3);
    // The deck of an answer is its original followed by its copies. Taking 60, the top card of
    // mark 2, makes the first copy the top card and shows it. The loop stops one short of the end,
    // so taking the last card finds no successor and sets the deck to 0, which means used up.
    const QString decks =
        QStringLiteral("var did = q.get('dnd_answer_id');\nvar sm = q.getSnapMark(did);\nif (sm < 2)\n  exit;\n"
                       "var deckCard = q.get('dnd_card_'+sm);\nif (deckCard == did) {\n  var items = {\n"
                       "    '2': [%1,%2,%3,%4],\n    '3': [%5,%6,%7,%8]\n  }\n  var list = items[sm];\n"
                       "  var done = false;\n  for(var i = 0, n = list.length-1; i < n; i++) {\n"
                       "    if (list[i] == did) {\n      q.set('dnd_card_'+sm, list[i+1]);\n"
                       "      q.show(list[i+1]);\n      done = true;\n      break;\n    }\n  }\n  if (!done)\n"
                       "    q.set('dnd_card_'+sm, 0);\n}\n")
            .arg(ref(answerA), ref(a.copies.at(0)), ref(a.copies.at(1)), ref(a.copies.at(2)), ref(answerB),
                 ref(b.copies.at(0)), ref(b.copies.at(1)), ref(b.copies.at(2)));
    QCOMPARE(srcOf(decksScript), decks);
    const QString fieldList = ref(fieldA) + QLatin1Char(',') + ref(fieldB);
    // After a drag the give-back part is skipped. On a click, a card already in a field goes back
    // and that field becomes -1. Otherwise a card already in the chosen field is returned first
    // and the new one is laid over the field. So with field 70 chosen, a click on 60 sets
    // dnd_field_70 to 60, and a second click sets it to -1. Both ways out start the detail script.
    const QString click =
        QStringLiteral(
            "var field_id = q.get('dnd_field_id');\nvar answer_id = q.get('dnd_answer_id');\n"
            "var action = q.get('dnd_action');\nif (field_id == '' || answer_id == '') exit;\n"
            "if (action == 'drag') {\n  q.set('dnd_action', 'none');\n} else {\n"
            "  // pokud uz je jako odpoved tak vratit\n  var fields = [%1];\n"
            "  for(var i = 0, n = fields.length; i < n; i++) {\n"
            "    if (q.get('dnd_field_'+fields[i]) == answer_id) {\n      q.hide(answer_id);\n"
            "      q.show(answer_id);\n      q.set('dnd_field_'+fields[i], -1);\n      q.action(%2);\n"
            "      exit;\n    }\n  }\n}\n// vratit polozku, ktera uz je v poli\n"
            "var old_answer = q.get('dnd_field_'+field_id);\nif (old_answer != '' && old_answer > 0) {\n"
            "  q.hide(old_answer);\n  q.show(old_answer);\n  q.set('dnd_field_'+field_id, -1);\n}\n"
            "q.hide(answer_id);\nq.showAt(answer_id, q.getX(field_id), q.getY(field_id),\n"
            "  q.getWidth(field_id), q.getHeight(field_id));\nq.set('dnd_field_'+field_id, answer_id);\n"
            "q.action(%2);\n")
            .arg(fieldList, QString::number(detailScript));
    QCOMPARE(srcOf(clickScript), click);

    // The evaluation script; the first field uses the templates, the second
    // its own copies.
    const DragAndDropDialog2::Field &f0 = generatedFields.at(0);
    const DragAndDropDialog2::Field &f1 = generatedFields.at(1);
    QCOMPARE(f0.correctId, int(correctId));
    QCOMPARE(f0.wrongId, int(wrongId));
    // Ids above wrongId cannot be either template (9 or 10), so the second field has marks of its
    // own, and the two differ from each other.
    QVERIFY(f1.correctId > wrongId && f1.wrongId > wrongId && f1.correctId != f1.wrongId);
    // A field is right when the snap mark of the card in it is among its snapMarks, so any copy of
    // an accepted answer counts as well as the original. The second half has no placeholders and
    // is appended after arg() has filled the first.
    const QString evaluation =
        QStringLiteral("q.switchVisibility(7,8);\n\n// data polozek\nvar fields = [\n"
                       "  {\n    id: %1,\n    correctId: %2,\n    wrongId: %3,\n    snapMarks: [2]\n  },\n"
                       "  {\n    id: %4,\n    correctId: %5,\n    wrongId: %6,\n    snapMarks: [3]\n  }\n]\n\n")
            .arg(ref(fieldA), ref(correctId), ref(wrongId), ref(fieldB), ref(f1.correctId), ref(f1.wrongId))
        + QStringLiteral(
            "// vyhodnoceni\n// zkontroluje kazde pole\nfor(var i = 0, n = fields.length; i < n; i++) {\n"
            "  var field = fields[i]; // data kontrolovaneho pole\n  var correct = false; // spravnost odpovedi\n"
            "  var answer = q.get('dnd_field_'+field.id); // ziskat id odpovedi\n"
            "  // zkontroluje jestli obsahuje spravnou odpoved\n"
            "  for(var j = 0, m = field.snapMarks.length; j < m; j++) {\n"
            "    if (q.getSnapMark(answer) == field.snapMarks[j]) {\n      correct = true;\n"
            "      break; // nalezena spravna odpoved, ukoncit cyklus\n    }\n  }\n  if (correct)\n"
            "    q.show(field.correctId);\n  else\n    q.show(field.wrongId);\n}");
    QCOMPARE(vq::VarnelFile::getItem(evalId).script, evaluation);
    // The back item is a script item: its text is its src.
    QCOMPARE(srcOf(backId), QStringLiteral("q.switchVisibility(7,8);\n\nq.hide(%1);\nq.hide(%2);\nq.hide(%3);\n"
                                           "q.hide(%4);\n")
                                .arg(correctId)
                                .arg(wrongId)
                                .arg(f1.correctId)
                                .arg(f1.wrongId));
    // The back item starts hidden while the evaluation item is visible; switchVisibility(7,8) at
    // the head of both scripts swaps the two.
    QVERIFY(!vq::VarnelFile::getItem(backId).visible);
}

// Plays by clicks: a field's script chooses the field, and a card's script then puts the card into
// it.
void TestDndMapGenerateXvfb::exercisePlaysThroughTheScriptHost()
{
    QVERIFY2(generatedFields.size() == 2 && generatedAnswers.size() == 2 && !generatedAnswers.at(0).copies.isEmpty(),
             "the exercise was not generated");
    // Showing the page again runs the page-reload script.
    vq::openTitle->showActPage();
    QVERIFY(vqtest::waitUntil([this]() { return window->varnelScene()->getFileItemById(fieldA); }));
    // It empties the fields and chooses the first one.
    vq::ScriptFunc state(-1);
    VQ_WAIT_VERIFY(state.get(QStringLiteral("dnd_field_id")) == QString::number(fieldA)
                       && state.get(QStringLiteral("dnd_field_%1").arg(fieldA)) == QStringLiteral("-1"),
                   QStringLiteral("dnd_field_id %1").arg(state.get(QStringLiteral("dnd_field_id"))));

    // The right card into the first field: the field is chosen, then the card.
    const int wrongCard = generatedAnswers.at(0).copies.at(0);
    runItemScript(fieldA);
    VQ_WAIT_VERIFY(state.get(QStringLiteral("dnd_field_id")) == QString::number(fieldA),
                   state.get(QStringLiteral("dnd_field_id")));
    runItemScript(answerA);
    VQ_WAIT_VERIFY(state.get(QStringLiteral("dnd_field_%1").arg(fieldA)) == QString::number(answerA),
                   state.get(QStringLiteral("dnd_field_%1").arg(fieldA)));
    // A card of the first answer into the second field is wrong there.
    runItemScript(fieldB);
    runItemScript(wrongCard);
    VQ_WAIT_VERIFY(state.get(QStringLiteral("dnd_field_%1").arg(fieldB)) == QString::number(wrongCard),
                   state.get(QStringLiteral("dnd_field_%1").arg(fieldB)));
    vq::GraphicsFileItem *placed = window->varnelScene()->getFileItemById(answerA);
    QVERIFY(placed);
    // showAt() puts the card at the field's own position, the top left corner (110, 110).
    QCOMPARE(placed->graphicsItem()->pos().toPoint(), QPoint(110, 110));

    const DragAndDropDialog2::Field &f1 = generatedFields.at(1);
    runItemScript(evalId);
    VQ_WAIT_VERIFY(shownOnScene(window, correctId) && shownOnScene(window, f1.wrongId),
                   QStringLiteral("correct mark %1, wrong mark %2")
                       .arg(shownOnScene(window, correctId))
                       .arg(shownOnScene(window, f1.wrongId)));
    // The other mark of each field has to stay hidden, or the user would see two verdicts for one
    // answer.
    QVERIFY(!shownOnScene(window, wrongId));
    QVERIFY(!shownOnScene(window, f1.correctId));
    vq::GraphicsFileItem *mark = window->varnelScene()->getFileItemById(correctId);
    // Centred in the first field (110, 110, 40 x 30).
    QCOMPARE(mark->graphicsItem()->pos().toPoint(), QPoint(120, 115));

    runItemScript(backId);
    VQ_WAIT_VERIFY(!shownOnScene(window, correctId) && !shownOnScene(window, f1.wrongId),
                   QStringLiteral("marks still shown"));

    // Showing the page again runs the reload script, which must empty both fields whatever was in
    // them.
    vq::openTitle->showActPage();
    VQ_WAIT_VERIFY(state.get(QStringLiteral("dnd_field_%1").arg(fieldA)) == QStringLiteral("-1")
                       && state.get(QStringLiteral("dnd_field_%1").arg(fieldB)) == QStringLiteral("-1"),
                   QStringLiteral("fields hold %1, %2")
                       .arg(state.get(QStringLiteral("dnd_field_%1").arg(fieldA)),
                            state.get(QStringLiteral("dnd_field_%1").arg(fieldB))));
}

// The new dialog gets nothing but the selected picture, so its fields, answers and script ids come
// from the stored configuration. A run on it has to reuse the existing items by id; one extra row
// is expected, the field frame.
void TestDndMapGenerateXvfb::secondRunMakesOnlyTheFieldFrame()
{
    QVERIFY2(generatedFields.size() == 2 && generatedAnswers.size() == 2 && !generatedAnswers.at(0).copies.isEmpty(),
             "the exercise was not generated");
    auto dialog = newDialog();
    select({pictureId});
    dialog->findChild<QPushButton *>("btnSelImageMap")->click();
    window->varnelScene()->clearSelection();
    QCOMPARE(dialog->fields.size(), 2);
    QCOMPARE(dialog->scrDetailId, detailScript);
    // Counted after the configuration is read, so the increase belongs to Ok alone.
    const int before = itemCount();
    pressOk(*dialog);
    QVERIFY(!dialog->isVisible());
    QCOMPARE(itemCount(), before + 1);
    QCOMPARE(dialog->fields.at(1).scrDropId, generatedFields.at(1).scrDropId);
    QCOMPARE(dialog->answers.at(0).copies, generatedAnswers.at(0).copies);
    // The same dialog once more reuses the field frame it made.
    const int frame = dialog->fieldRectId;
    QVERIFY(frame > 0);
    // The button is clicked on a dialog that is already hidden. An unchanged count shows that
    // fieldRectId is used again.
    pressOk(*dialog);
    QCOMPARE(itemCount(), before + 1);
    QCOMPARE(dialog->fieldRectId, frame);
}

// The same play as by clicks, but with drags, so the drop scripts of the fields decide where a
// card goes. It starts from an emptied page, and each drag is followed by a check for failure
// because drag() cannot end the test itself.
void TestDndMapGenerateXvfb::droppedCardsAreEvaluated()
{
    QVERIFY2(generatedFields.size() == 2 && generatedAnswers.size() == 2 && !generatedAnswers.at(0).copies.isEmpty(),
             "the exercise was not generated");
    resetPage();
    if (QTest::currentTestFailed())
        return;
    vq::ScriptFunc state(-1);
    auto cardIn = [&](int field) { return state.get(QStringLiteral("dnd_field_%1").arg(field)); };

    // The top card of the first deck onto the first field, which accepts it.
    drag(answerA, QPoint(30, 410), QPoint(130, 125));
    if (QTest::currentTestFailed())
        return;
    VQ_WAIT_VERIFY(cardIn(fieldA) == QString::number(answerA),
                   QStringLiteral("first field holds %1").arg(cardIn(fieldA)));
    // Taking the top card shows the next card of its deck.
    const int nextCard = generatedAnswers.at(0).copies.at(0);
    VQ_WAIT_VERIFY(drawnOnScene(window, nextCard), drawnText(window, nextCard));
    drag(nextCard, QPoint(30, 410), QPoint(225, 130));
    if (QTest::currentTestFailed())
        return;
    VQ_WAIT_VERIFY(cardIn(fieldB) == QString::number(nextCard),
                   QStringLiteral("second field holds %1").arg(cardIn(fieldB)));
    vq::GraphicsFileItem *placed = window->varnelScene()->getFileItemById(nextCard);
    QVERIFY(placed);
    // A dropped card snaps to the field's corner (200, 120), not to the point (225, 130) where it
    // was let go.
    QCOMPARE(placed->graphicsItem()->pos().toPoint(), QPoint(200, 120));

    const DragAndDropDialog2::Field &f1 = generatedFields.at(1);
    runItemScript(evalId);
    VQ_WAIT_VERIFY(shownOnScene(window, correctId) && shownOnScene(window, f1.wrongId),
                   QStringLiteral("correct mark %1, wrong mark %2")
                       .arg(shownOnScene(window, correctId))
                       .arg(shownOnScene(window, f1.wrongId)));
    QVERIFY(!shownOnScene(window, wrongId));
    QVERIFY(!shownOnScene(window, f1.correctId));
    runItemScript(backId);
    VQ_WAIT_VERIFY(!shownOnScene(window, correctId) && !shownOnScene(window, f1.wrongId),
                   QStringLiteral("marks still shown"));
}

// Just the ends of the scripts are given, the part that depends on cbKeepSizes. %1 stands for the
// id of the drag script, known only after the run.
void TestDndMapGenerateXvfb::scaleFollowsTheFirstAnswerAndField_data()
{
    QTest::addColumn<bool>("keepSizes");
    QTest::addColumn<QString>("dragEnd");
    QTest::addColumn<QString>("dropEnd");
    QTest::newRow("keep sizes") << true << QStringLiteral("q.switchLayer(q.id(), did);\n")
                                << QStringLiteral("q.switchLayer(did, q.itemId(%1));\n");
    // The two scales undo each other: 4/3 when the card is taken, 3/4 on the other way. The move
    // keeps the point under the cursor in place: with the cursor 8 from the card's left edge, dx =
    // 8 * 0.25 = 2, and the point is then 8 * 0.75 = 6 from the new edge, again under the cursor.
    QTest::newRow("fitted") << false << QStringLiteral("var scale = 1.33333;\nq.scale(did, scale);\n")
                            << QStringLiteral("var scale = 0.75;\nq.scale(did, scale);\nvar ds = 1 - scale;\n"
                                              "var dx = (q.getCursorX() - q.getX(did)) * ds;\n"
                                              "var dy = (q.getCursorY() - q.getY(did)) * ds;\nq.move(did, dx, dy);\n");
}

void TestDndMapGenerateXvfb::scaleFollowsTheFirstAnswerAndField()
{
    QFETCH(bool, keepSizes);
    QFETCH(QString, dragEnd);
    QFETCH(QString, dropEnd);
    auto dialog = newDialog();
    // The dialog is filled directly instead of through its buttons, so the picture id and the base
    // layer have to be set by hand; -1 means there is no picture.
    dialog->imageMapId = -1;
    dialog->baseLayer = 15;
    dialog->addField(detailA, false);
    dialog->fields[0].answerFieldBox->setValue(smallField);
    dialog->addAnswer(vq::VarnelFile::getItem(smallAnswer));
    setBox(*dialog, "sbEvalId", evalId);
    setBox(*dialog, "sbBackId", backId);
    setCheck(*dialog, "cbKeepSizes", keepSizes);
    pressOk(*dialog);
    QVERIFY(!dialog->isVisible());
    QVERIFY(dialog->scrDragId > 0 && dialog->scrDropId > 0);
    QVERIFY2(srcOf(dialog->scrDragId).endsWith(dragEnd), qPrintable(srcOf(dialog->scrDragId)));
    // The fitted text has no %1, and QString::arg() warns when there is nothing to replace, so it
    // is applied only where the marker exists.
    QVERIFY2(srcOf(dialog->scrDropId).endsWith(dropEnd.contains("%1") ? dropEnd.arg(dialog->scrDragId) : dropEnd),
             qPrintable(srcOf(dialog->scrDropId)));
}

// Where a width is zero the scales have to fall back to 1, since the script texts would otherwise
// contain Qt's "inf" or "nan" in place of a number.
void TestDndMapGenerateXvfb::emptySizesStayFinite()
{
    // An answer and a detail without width, a field whose highlight is null.
    auto dialog = newDialog();
    dialog->imageMapId = paintedPicture;
    dialog->baseLayer = 15;
    dialog->addField(flatDetail, false);
    dialog->fields[0].answerFieldBox->setValue(smallField);
    dialog->fields[0].highlight = QRect();
    dialog->addAnswer(vq::VarnelFile::getItem(flatAnswer));
    // Fitting a detail of width 0 into an area of width 200 has no finite factor; rscale has to be
    // 1 in that case.
    dialog->detailArea = QRect(500, 50, 200, 100);
    setBox(*dialog, "sbEvalId", evalId);
    setBox(*dialog, "sbBackId", backId);
    setCheck(*dialog, "cbShowDetails", true);
    pressOk(*dialog);
    QVERIFY(!dialog->isVisible());
    for (int id : {dialog->scrDragId, dialog->scrDropId, dialog->scrDetailId}) {
        const QString text = srcOf(id);
        QVERIFY2(!text.contains(QStringLiteral("inf")) && !text.contains(QStringLiteral("nan")), qPrintable(text));
    }
    QVERIFY(srcOf(dialog->scrDragId).contains(QStringLiteral("var scale = 1;\n")));
    QVERIFY(srcOf(dialog->scrDropId).contains(QStringLiteral("var scale = 1;\n")));
    QVERIFY(srcOf(dialog->scrDetailId).contains(QStringLiteral("    rscale: 1,\n")));
    // The detail without width keeps its place and is only locked.
    const vq::FileItem detail = vq::VarnelFile::getItem(flatDetail);
    QCOMPARE(QRect(detail.left, detail.top, detail.width, detail.height), QRect(360, 410, 0, 20));
    QVERIFY(detail.locked);
    QVERIFY(detail.deactivated);
}

// When two fields share one detail, each needs a copy of its own, and a repeated run must find
// those copies again instead of making more.
void TestDndMapGenerateXvfb::sharedDetailGetsACopyPerField()
{
    // Two fields of one detail; the detail area is the first field's highlight.
    auto dialog = newDialog();
    dialog->imageMapId = -1;
    dialog->baseLayer = 15;
    dialog->addField(detailA, false);
    dialog->addField(detailA, false);
    dialog->fields[0].answerFieldBox->setValue(fieldA);
    dialog->fields[1].answerFieldBox->setValue(smallField);
    // addField() takes the highlight from the detail's rectangle. The detail area below is set to
    // the same one, so the detail is expected to keep its place and a scale of 1.
    QCOMPARE(dialog->fields.at(0).highlight, QRect(110, 110, 40, 30));
    dialog->detailArea = QRect(110, 110, 40, 30);
    dialog->addAnswer(vq::VarnelFile::getItem(answerB));
    setBox(*dialog, "sbEvalId", evalId);
    setBox(*dialog, "sbBackId", backId);
    setCheck(*dialog, "cbShowDetails", true);
    pressOk(*dialog);
    QVERIFY(!dialog->isVisible());
    const QList<int> details = dialog->answers.at(0).details;
    // One answer times two fields gives two copies.
    QCOMPARE(details.size(), 2);
    for (int id : details) {
        const vq::FileItem copy = vq::VarnelFile::getItem(id);
        QCOMPARE(copy.src, QStringLiteral("images/a.png"));
        QCOMPARE(QPoint(copy.left, copy.top), QPoint(110, 110));
        // The copies begin hidden and cannot be handled by the user; snap mark 0 keeps them from
        // counting as cards, whose marks begin at 2.
        QVERIFY(!copy.visible && copy.locked && copy.deactivated && copy.snapMark == 0);
    }
    const QString text = srcOf(dialog->scrDetailId);
    QVERIFY2(text.contains(QStringLiteral("var items = [\n  {\n    detail: q.itemId(51),\n    field: q.itemId(70),\n"
                                          "    rleft: 110,\n    rtop: 110,\n    rwidth: 40,\n    rheight: 30,\n"
                                          "    rscale: 1,\n    left: 110,\n    top: 110,\n    width: 40,\n"
                                          "    height: 30,\n  },  {\n")),
             qPrintable(text));
    QVERIFY2(text.contains(QStringLiteral("\n];\n\nvar answers = [\n  {\n    details: [%1, %2],\n    snapMark: 2\n  }"
                                          "\n];\n\n")
                               .arg(DragAndDropDialog2::itemIdRef(details.at(0)),
                                    DragAndDropDialog2::itemIdRef(details.at(1)))),
             qPrintable(text));
    // Once more: no further copies.
    const int before = itemCount();
    pressOk(*dialog);
    QCOMPARE(itemCount(), before);
    QCOMPARE(dialog->answers.at(0).details, details);
}

// One row where a field is found by colour and three where the picture cannot be used: a file
// outside the title, no width, and a width of 100000.
void TestDndMapGenerateXvfb::fieldsAreCutByColour_data()
{
    QTest::addColumn<QString>("src");
    QTest::addColumn<int>("width");
    QTest::addColumn<bool>("cut");
    QTest::newRow("painted") << QStringLiteral("images/painted.png") << 100 << true;
    QTest::newRow("outside the title") << QStringLiteral("../outside.png") << 100 << false;
    QTest::newRow("no width") << QStringLiteral("images/painted.png") << 0 << false;
    QTest::newRow("wider than any picture") << QStringLiteral("images/painted.png") << 100000 << false;
}

void TestDndMapGenerateXvfb::fieldsAreCutByColour()
{
    QFETCH(QString, src);
    QFETCH(int, width);
    QFETCH(bool, cut);
    QSqlQuery query(*vq::openTitle->database);
    // Each data row sets both columns, so it does not depend on what the row before it left
    // behind.
    query.prepare(QStringLiteral("update items set src = ?, width = ? where id = ?"));
    query.addBindValue(src);
    query.addBindValue(width);
    query.addBindValue(int(paintedPicture));
    QVERIFY(query.exec());

    auto dialog = newDialog();
    dialog->imageMapId = paintedPicture;
    dialog->baseLayer = 15;
    setCheck(*dialog, "cbAutoMakeFields", true);
    dialog->addField(detailA, false);
    // The highlight is the whole of the painted picture on the page, so the search covers it;
    // detailA merely serves to create the field.
    dialog->fields[0].highlight = QRect(400, 300, 100, 60);
    // 0 means that no field item is assigned yet. A successful cut puts the id of the new item
    // here, and this is how the result is read below.
    dialog->fields[0].answerFieldBox->setValue(0);
    setBox(*dialog, "sbEvalId", evalId);
    setBox(*dialog, "sbBackId", backId);
    const int before = itemCount();
    pressOk(*dialog);
    QVERIFY(!dialog->isVisible());
    // The run went on without the cut fields.
    QVERIFY(dialog->scrClickId > 0);
    const int fieldId = dialog->fields.at(0).answerFieldBox->value();
    if (!cut) {
        QCOMPARE(fieldId, 0);
        return;
    }
    QVERIFY(itemCount() > before);
    const vq::FileItem rect = vq::VarnelFile::getItem(fieldId);
    QCOMPARE(rect.type, QStringLiteral("rect"));
    // The corners are pixels (10, 20) and (49, 39), moved by the picture's place (400, 300): left
    // 410 and top 320. The size is last minus first, 49 - 10 = 39 and 39 - 20 = 19, one less than
    // the number of pixels.
    QCOMPARE(QRect(rect.left, rect.top, rect.width, rect.height), QRect(410, 320, 39, 19));
    // The fill is the sampled white with full opacity. The comparison is case-sensitive, so the
    // capital FF before the lowercase colour matters.
    QCOMPARE(rect.brushColor, QStringLiteral("#FFffffff"));
    // Fields carry snap mark 1, below the marks of the answers, which start at 2.
    QCOMPARE(rect.snapMark, 1);
    QVERIFY(window->varnelScene()->getFileItemById(fieldId));
}

// Supplies main() with a QApplication, which the widgets need. The moc file has to be included
// after it because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(TestDndMapGenerateXvfb)
#include "tst_dndmapgenerate_xvfb.moc"
