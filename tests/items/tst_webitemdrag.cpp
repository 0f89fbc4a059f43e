// Dragging inside an exercise on the page: a press, moves and a release sent
// through the page view onto a template-8 sorting exercise (drag mode) reach
// its page, so that the item dragged into its container is counted, in the
// player mode and in editing, locked or not; the web item itself stays
// where it is (it is never moved by the mouse).
#include "NewTitle.h"
#include "TitleWindowFixture.h"
#include "WaitUntil.h"

#include "app/PrefStore.h"
#include "items/WebItem.h"
#include "mainwindow/MainWindow.h"
#include "scene/VarnelScene.h"
#include "scene/VarnelView.h"
#include "templates/tmpl8/Tmpl8Dialog.h"
#include "templates/tmpl8/Tmpl8Model.h"
#include "templates/tmpl8/Tmpl8Row.h"
#include "titledb/VarnelFile.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QWebFrame>
#include <QWebPage>
#include <QtTest>

namespace {

// A sorting exercise in drag mode written by its configurator into the
// folder: containers K1 and K2, items P1 (into K1) and P2 (into K2).
bool writeExercise(const QDir &folder)
{
    // Exactly one file has to be unpacked; any other count ends the helper with false, because the
    // configurator below is opened on that very file name.
    if (vq::MainWindow::unpackHtml5Exercise(folder.filePath(QStringLiteral("tmpl8.html"))) != 1)
        return false;
    vq::Tmpl8Dialog dialog(folder, QStringLiteral("tmpl8.html"), nullptr);
    // Both buttons are clicked twice before any field is filled, since the next loop reads
    // rows().at(1) in both models and needs two rows in each.
    for (int i = 0; i < 2; ++i)
        dialog.addCont->click();
    for (int i = 0; i < 2; ++i)
        dialog.addItem->click();
    for (int i = 0; i < 2; ++i) {
        dialog.containersModel()->rows().at(i)->textEdit->setText(QStringLiteral("K%1").arg(i + 1));
        vq::Tmpl8Row *row = dialog.itemsTableModel()->rows().at(i);
        row->textEdit->setText(QStringLiteral("P%1").arg(i + 1));
        // The container is picked by its position in the combo box, so i = 0 puts P1 into K1 and i
        // = 1 puts P2 into K2.
        row->containerCombo->setCurrentIndex(i);
    }
    dialog.contMode->setCurrentIndex(0);
    dialog.selMode->setCurrentIndex(0);
    dialog.hdrText->setText(QStringLiteral("Třídění"));
    dialog.saveButton->click();
    // The dialog is never executed, so its result starts as Rejected and turns to Accepted only
    // when the click on the save button accepted it. A refused save therefore makes initTestCase()
    // stop.
    return dialog.result() == QDialog::Accepted;
}

} // namespace

// The exercise is written once for all cases. Each case then inserts a fresh row that shows it,
// turns page elements into viewport points with onViewport(), sends the mouse events with drag()
// and reads the outcome back from the page with js().
class TestWebItemDrag : public QObject, public vqtest::TitleWindowFixture
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void dragReachesExercise_data();
    void dragReachesExercise();

private:
    vq::WebItem *showExercise(bool locked);
    QVariant js(vq::WebItem *item, const QString &script);
    // A point of the page element with that id as a point of the view's
    // viewport: its top-left corner plus that share of its width and height.
    QPoint onViewport(vq::WebItem *item, const QString &id, double share);
    void mouse(QEvent::Type type, const QPoint &at, Qt::MouseButton button, Qt::MouseButtons buttons);
    void drag(const QPoint &from, const QPoint &to);
    QString seen(vq::WebItem *item);

    // The title's active page, read once the title is open; each inserted row belongs to it.
    int page = 0;
    // Grows with each inserted row and is never reset, so the four cases use 100 to 103 and a
    // lookup by id cannot meet the item of an earlier case.
    int nextId = 100;
};

void TestWebItemDrag::initTestCase()
{
    // GStreamer's fakesink discards the sound, so no audio device is needed. The variable is set
    // before the window exists, so that a player created later finds it.
    qputenv("QT_GSTREAMER_PLAYBIN_AUDIOSINK", "fakesink");
    vq::loadPreferences();
    QVERIFY(openTitleWindow(QStringLiteral("tazeni"), QStringLiteral("Tažení"), QStringLiteral("ucitel")));
    page = vq::openTitle->activePageId();
    // The item covers 20 to 788 across and 20 to 596 down. At 100 % zoom this size leaves room for
    // it, and the test still checks its two drag points against the viewport.
    window->resize(1100, 850);
    trigger("actionZoom100");
    // The same relative path stands in the src that showExercise() inserts; the two have to change
    // together.
    const QString folder = titleFolder + QStringLiteral("/swf/cviceni");
    QVERIFY(QDir().mkpath(folder));
    QVERIFY(writeExercise(QDir(folder)));
}

void TestWebItemDrag::init()
{
    QAction *player = window->formAction("actionModePlayer");
    QVERIFY(player);
    player->setChecked(false);
}

void TestWebItemDrag::cleanup()
{
    // Runs after a failed case too, so the player mode does not leak into the next one. The page
    // is shown again after the delete, to match the emptied table.
    window->formAction("actionModePlayer")->setChecked(false);
    vqtest::execSql(QStringLiteral("delete from items"));
    vq::openTitle->showActPage();
}

// Inserts the row, shows the page and waits for three things in turn: the item exists, it has
// stopped loading, and the exercise's own script has marked the body as shown. Without the last
// one the elements might not be laid out yet. The result is nullptr when no web item has that id.
vq::WebItem *TestWebItemDrag::showExercise(bool locked)
{
    const int id = nextId++;
    vqtest::execSql(QStringLiteral("insert into items(id, pg_id, type, left, top, width, height, layer, src, script, "
                                   "keep_aspect_ratio, created_by, locked_by) values(?, ?, 'web', 20, 20, 768, 576, "
                                   "10, 'swf/cviceni/tmpl8.html', 'jquery.js', 0, 'ucitel', ?)"),
                    {id, page, locked ? QStringLiteral("anonymous") : QString()});
    vq::openTitle->showActPage();
    vq::WebItem *item = nullptr;
    vqtest::waitUntil([&]() {
        // Looked up anew in each round, so the pointer does not outlive an item that was replaced
        // while waiting.
        item = dynamic_cast<vq::WebItem *>(window->itemById(id));
        return item && !item->isLoading
               && item->page()->mainFrame()->evaluateJavaScript(
                      QStringLiteral("document.body.getAttribute('data-state')")).toString()
                      == QLatin1String("shown");
    });
    return item;
}

QVariant TestWebItemDrag::js(vq::WebItem *item, const QString &script)
{
    return item->page()->mainFrame()->evaluateJavaScript(script);
}

QPoint TestWebItemDrag::onViewport(vq::WebItem *item, const QString &id, double share)
{
    // The share fills both %2 places. A box at 40, 60 that is 200 wide and 30 high gives 50, 61.5
    // for a share of 0.05. QString::arg() writes the decimal point whatever the locale is, so the
    // script stays valid.
    const QVariantMap box = js(item, QStringLiteral("(function(){var r=document.getElementById('%1')"
                                                    ".getBoundingClientRect();"
                                                    "return {x:r.left+r.width*%2,y:r.top+r.height*%2};})()")
                                         .arg(id)
                                         .arg(share))
                                .toMap();
    const QPointF onPage(box.value(QStringLiteral("x")).toDouble(), box.value(QStringLiteral("y")).toDouble());
    // The rectangle is relative to the visible part of the page and is taken as item coordinates,
    // then goes through the scene to whole viewport pixels.
    return window->view()->mapFromScene(item->mapToScene(onPage));
}

void TestWebItemDrag::mouse(QEvent::Type type, const QPoint &at, Qt::MouseButton button, Qt::MouseButtons buttons)
{
    QWidget *viewport = window->view()->viewport();
    QMouseEvent event(type, QPointF(at), QPointF(viewport->mapToGlobal(at)), button, buttons, Qt::NoModifier);
    // The event goes to the viewport, where a scroll area receives its mouse input. sendEvent()
    // returns after delivery and does not take the event over, so it may live on the stack; the
    // queued work is then run before the next mouse step.
    QApplication::sendEvent(viewport, &event);
    QApplication::processEvents();
}

void TestWebItemDrag::drag(const QPoint &from, const QPoint &to)
{
    // The pointer arrives with no button down before it presses. By Qt's convention a move names
    // no button of its own and carries the held ones in buttons, while the release names the left
    // button and no longer lists it as held.
    mouse(QEvent::MouseMove, from, Qt::NoButton, Qt::NoButton);
    mouse(QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::LeftButton);
    const int steps = 10;
    // Multiplied before it is divided, so that the last step lands exactly on the target. From
    // 100, 100 to 300, 150 the third step is at 160, 115.
    for (int i = 1; i <= steps; ++i)
        mouse(QEvent::MouseMove, from + (to - from) * i / steps, Qt::NoButton, Qt::LeftButton);
    mouse(QEvent::MouseButtonRelease, to, Qt::LeftButton, Qt::NoButton);
}

// Text for a failed wait: what the stage reads, then the dragged element's position and classes,
// or "gone" when the page no longer has it.
QString TestWebItemDrag::seen(vq::WebItem *item)
{
    return js(item, QStringLiteral("document.getElementById('exc-stage').textContent")).toString().simplified()
           + QStringLiteral(" | item at ")
           + js(item, QStringLiteral("(function(){var e=document.getElementById('exc-item-1');"
                                     "return e ? e.style.left+','+e.style.top+' '+e.className : 'gone';})()"))
                 .toString();
}

void TestWebItemDrag::dragReachesExercise_data()
{
    QTest::addColumn<bool>("playerMode");
    QTest::addColumn<bool>("locked");
    QTest::newRow("player mode, unlocked") << true << false;
    QTest::newRow("player mode, locked") << true << true;
    QTest::newRow("editing, locked") << false << true;
    QTest::newRow("editing, unlocked") << false << false;
}

void TestWebItemDrag::dragReachesExercise()
{
    QFETCH(bool, playerMode);
    QFETCH(bool, locked);
    window->formAction("actionModePlayer")->setChecked(playerMode);
    vq::WebItem *item = showExercise(locked);
    QVERIFY(item);
    // Starting from 0 proves that the 1 awaited below comes from this drag.
    QCOMPARE(js(item, QStringLiteral("document.getElementById('exc-counter-ok').textContent")).toString(),
             QStringLiteral("Správně: 0"));
    // Held near its top-left corner and let go a third into its container.
    const QPoint from = onViewport(item, QStringLiteral("exc-item-1"), 0.05);
    // Held near its corner, the item hangs mostly to the right of the pointer and below it, so the
    // drop point lies in the upper left part of the container.
    const QPoint to = onViewport(item, QStringLiteral("exc-container-1"), 0.33);
    // A point outside the viewport fails here as a layout matter, instead of later as a drag that
    // was not counted.
    QVERIFY(window->view()->viewport()->rect().contains(from));
    QVERIFY(window->view()->viewport()->rect().contains(to));
    drag(from, to);
    VQ_WAIT_VERIFY(js(item, QStringLiteral("document.getElementById('exc-counter-ok').textContent")).toString()
                       == QStringLiteral("Správně: 1"),
                   seen(item));
    // Taken by its container: it stays in the box.
    QCOMPARE(js(item, QStringLiteral("document.getElementById('exc-item-1').getAttribute('data-placed')")).toString(),
             QStringLiteral("in"));
    // An empty inline display means that the page has not hidden the element; a null QString
    // compares equal to an empty one.
    QCOMPARE(js(item, QStringLiteral("document.getElementById('exc-item-1').style.display")).toString(), QString());
    // The item itself stays where it is.
    QCOMPARE(item->pos(), QPointF(20, 20));
}

QTEST_MAIN(TestWebItemDrag)

#include "tst_webitemdrag.moc"
