// Region editing in the image-map editor with a real mouse and keyboard on
// the demo title: a triangle drawn, one handle dragged, the region copied to
// the X clipboard (read back with xclip), bad clipboard texts refused while
// the editor keeps answering, an exercise page drawn, and the map saved and
// read back with sqlite3.
#include "ThreadCpuClock.h"
#include "ModalAnswerer.h"
#include "WaitUntil.h"
#include "XdoDriver.h"
#include "../titledb/SqliteCli.h"

#include "app/UserCredentials.h"
#include "imagemap/ImageMapDialog.h"
#include "imagemap/ImageMapDialogGV.h"
#include "imagemap/ImageMapDialogPoint.h"
#include "imagemap/ImageMapEditRegion.h"
#include "imagemap/ImageMapModel.h"

#include <QGraphicsPixmapItem>
#include "mainwindow/MainWindow.h"
#include "player/detail/ShowItemDetail.h"
#include "titledb/VarnelFile.h"

#include <QClipboard>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QProcess>
#include <QSqlError>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QPushButton>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>

#include <memory>

namespace {

// The size matches the QSize(300, 200) given to both editors, so the tests can treat 300 as the
// right edge and 200 as the bottom edge in scene points.
QImage regionXvfbPicture()
{
    QImage picture(300, 200, QImage::Format_ARGB32);
    picture.fill(QColor(200, 220, 240));
    return picture;
}

// Returns the three words "mousemove x y" rather than running them, so a caller can append clicks,
// button presses or further moves and send the whole gesture in one xdotool run. The screen
// position comes from the view's transform at the moment of the call: build the list after any
// zoom or scroll, not before.
QStringList regionXvfbAt(vq::ImageMapDialog *dialog, const QPointF &scenePoint)
{
    vq::ImageMapDialogGV *view = dialog->graphicsView();
    const QPoint global = view->viewport()->mapToGlobal(view->mapFromScene(scenePoint));
    return {QStringLiteral("mousemove"), QString::number(global.x()), QString::number(global.y())};
}

// Walks the linked list from its first node and joins the region texts with a space, so the result
// also fixes the order of the regions. Two pages read "20,20;20,120;260,120;260,20
// 0,130;0,180;240,180;240,130"; an empty list gives an empty string.
QString regionXvfbText(vq::ImageMapDialog *dialog)
{
    QStringList texts;
    for (vq::ImageMapEditRegion *node = dialog->model().regionList(); node; node = node->next) {
        vq::ImageMapRegion region;
        node->toRegion(&region, dialog->model().mapWidth, dialog->model().mapHeight);
        texts << region.text();
    }
    return texts.join(QLatin1Char(' '));
}

// If xclip cannot be started, the process is not running, the wait ends at once and the result is
// an empty string. Callers compare the text, so that shows up as a mismatch.
QString regionXclip()
{
    QProcess xclip;
    xclip.start(QStringLiteral("xclip"), {QStringLiteral("-o"), QStringLiteral("-selection"), QStringLiteral("clipboard")});
    // The program owns the selection: it must keep answering while xclip reads.
    vqtest::waitUntil([&xclip]() { return xclip.state() == QProcess::NotRunning; }, vqtest::waitMs);
    return QString::fromUtf8(xclip.readAllStandardOutput());
}

} // namespace

// Qt Test runs the slots in the order of their declaration, and they are steps of one story: the
// regions that one step leaves in the shared dialog are the starting point of the next. Moving a
// slot or running one alone changes what the later ones find. The triangle of drawTriangle, for
// instance, is still the one that savedAndReadBack expects in the file.
class TstImageMapRegionEditXvfb : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void drawTriangle();
    void dragOneHandle();
    void copyToXClipboard();
    void badClipboardTexts_data();
    void badClipboardTexts();
    void exercisePage();
    void rectangleCorner();
    void offThePicture();
    void joinSplitOrder();
    void deleteThreeTimes();
    void savedAndReadBack();
    void cleanupTestCase();

private:
    bool xdo(const QStringList &args);
    bool clickWidget(QWidget *widget);
    bool drag(const QPointF &from, const QPointF &to);
    vq::ImageMapEditRegion *lastRegion() const;

    // Removed with its contents when the test object is destroyed, so the title file at path lives
    // only for the run.
    QTemporaryDir folder;
    QString path;
    // Both ids stay -1 until initTestCase has read them from the demo title.
    int imageId = -1;
    int pageId = -1;
    // The editors get the addresses of these two lists. They are declared before dialog, and
    // members are destroyed in reverse order, so they outlive it.
    QList<vq::ImageMapRegion> stored;
    QList<vq::ImageMapRegion> source;
    // Records the modal boxes that appear; joinSplitOrder clears it and later demands that nothing
    // was shown.
    std::unique_ptr<vqtest::ModalAnswerer> answers;
    std::unique_ptr<vq::ImageMapDialog> dialog;
};

// Returns a bool instead of verifying here: QVERIFY leaves a function with a plain return, which a
// bool function cannot use. The caller wraps the call in QVERIFY, and the warning keeps xdotool's
// own message in the log.
bool TstImageMapRegionEditXvfb::xdo(const QStringList &args)
{
    QString problem;
    if (vqtest::runXdo(args, &problem))
        return true;
    qWarning("xdotool: %s", qPrintable(problem));
    return false;
}

// The centre is taken in the widget's own coordinates and mapped to the screen, so the widget has
// to be shown and must not be null. A true result only means that xdotool ran; callers wait for
// the effect on the editor separately.
bool TstImageMapRegionEditXvfb::clickWidget(QWidget *widget)
{
    const QPoint at = widget->mapToGlobal(widget->rect().center());
    return xdo({QStringLiteral("mousemove"), QString::number(at.x()), QString::number(at.y()), QStringLiteral("click"),
                QStringLiteral("1")});
}

// The pointer stops halfway, so the editor sees movement with the button held before the final
// position: from 240,60 to 250,80 it passes 245,70. All three positions are computed before the
// press, so the view must not scroll or zoom during the drag.
bool TstImageMapRegionEditXvfb::drag(const QPointF &from, const QPointF &to)
{
    QStringList args = regionXvfbAt(dialog.get(), from);
    args << QStringLiteral("mousedown") << QStringLiteral("1") << regionXvfbAt(dialog.get(), (from + to) / 2)
         << regionXvfbAt(dialog.get(), to) << QStringLiteral("mouseup") << QStringLiteral("1");
    return xdo(args);
}

// Null when there are no regions. The tests use it right after a paste, relying on new regions
// being appended at the end of the list.
vq::ImageMapEditRegion *TstImageMapRegionEditXvfb::lastRegion() const
{
    vq::ImageMapEditRegion *node = dialog->model().regionList();
    while (node && node->next)
        node = node->next;
    return node;
}

void TstImageMapRegionEditXvfb::initTestCase()
{
    QVERIFY(folder.isValid());
    path = folder.filePath(QStringLiteral("demo/DEMO.vq"));
    QProcess tool;
    tool.start(QStringLiteral(FOLVEX_DEMO_TOOL), {path});
    QVERIFY2(tool.waitForFinished(vqtest::waitMs), "make-demo-title did not end in time");
    QVERIFY2(tool.exitStatus() == QProcess::NormalExit && tool.exitCode() == 0,
             qPrintable(QString::fromLocal8Bit(tool.readAllStandardError())));
    // The row comes back with the columns parted by a bar, for example "7|2" for image 7 on page
    // 2. With no image in the title the output is empty, the split gives one part and the size
    // check stops the test.
    const vqtest::CliResult item =
        vqtest::sqliteCli(path, QStringLiteral("select id, pg_id from items where type = 'image' order by id limit 1;"));
    QVERIFY2(item.ok, qPrintable(item.err));
    const QStringList ids = item.out.trimmed().split(QLatin1Char('|'));
    QCOMPARE(ids.size(), 2);
    imageId = ids.at(0).toInt();
    pageId = ids.at(1).toInt();
    // Installed before the main window and the editor exist, so that a modal box opened by either
    // does not block the run waiting for a person.
    answers.reset(new vqtest::ModalAnswerer);
    vq::setCurrentUser(vq::UserCredentials());
    vq::MainWindow *window = vq::MainWindow::instance();
    window->setCurrentUserLogin(QStringLiteral("ucitel"));
    QVERIFY(window->openTitleFile(path, nullptr, 0, 0, true));
    QVERIFY(vq::openTitle);
    // Leaves the image without stored maps, so the rows found by savedAndReadBack are exactly
    // those written by this editor.
    QSqlQuery clear(QSqlDatabase::database());
    QVERIFY2(clear.exec(QStringLiteral("delete from image_maps where image_id = %1;").arg(imageId)),
             qPrintable(clear.lastError().text()));
    dialog.reset(new vq::ImageMapDialog(imageId, pageId, QString(), &stored, QString(), regionXvfbPicture(),
                                        QSize(300, 200), QTransform(), QSize(300, 200), QString()));
    dialog->show();
    // xdotool's key presses go to the window with the focus, so the editor must be both exposed
    // and active before the first input.
    QVERIFY(QTest::qWaitForWindowExposed(dialog.get()));
    dialog->activateWindow();
    VQ_WAIT_VERIFY(dialog->isActiveWindow(), QStringLiteral("the editor is not the active window"));
    // badClipboardTexts returns to this same zoom after each row, so the later steps start from a
    // known scale.
    dialog->setZoom(1.0);
}

// "Přidat oblast", a click and a Control drag from that point draw a
// rectangle; Delete on one corner leaves a triangle. (The click on the
// corner keeps the rectangle by moving its neighbours, which turns the
// ring's direction: the triangle is read from the other side.)
void TstImageMapRegionEditXvfb::drawTriangle()
{
    auto *add = dialog->findChild<QPushButton *>(QStringLiteral("butAddRegion"));
    QVERIFY(add);
    const QPoint button = add->mapToGlobal(add->rect().center());
    QVERIFY(xdo({QStringLiteral("mousemove"), QString::number(button.x()), QString::number(button.y()),
                 QStringLiteral("click"), QStringLiteral("1")}));
    // xdotool can return before the program has handled the click. Without this wait the next
    // click could reach the picture while the editor is not yet adding.
    VQ_WAIT_VERIFY(dialog->editMode() == vq::ImageMapDialog::Adding, QStringLiteral("mode %1").arg(dialog->editMode()));
    QVERIFY(xdo(regionXvfbAt(dialog.get(), QPointF(40, 40)) << QStringLiteral("click") << QStringLiteral("1")));
    VQ_WAIT_VERIFY(dialog->model().regionList(), QStringLiteral("no region"));
    // Control goes down before the button and comes up after it, so the modifier holds for the
    // whole drag.
    QStringList args = regionXvfbAt(dialog.get(), QPointF(40, 40));
    args << QStringLiteral("keydown") << QStringLiteral("ctrl") << QStringLiteral("mousedown") << QStringLiteral("1");
    args << regionXvfbAt(dialog.get(), QPointF(80, 80)) << regionXvfbAt(dialog.get(), QPointF(120, 120));
    args << QStringLiteral("mouseup") << QStringLiteral("1") << QStringLiteral("keyup") << QStringLiteral("ctrl");
    QVERIFY(xdo(args));
    VQ_WAIT_VERIFY(regionXvfbText(dialog.get()) == QStringLiteral("40,40;40,120;120,120;120,40"),
                   regionXvfbText(dialog.get()));
    // Control is up again before the next press counts.
    VQ_WAIT_VERIFY(QGuiApplication::queryKeyboardModifiers() == Qt::NoModifier,
                   QStringLiteral("modifiers %1").arg(int(QGuiApplication::queryKeyboardModifiers())));
    // 120,40 is the fourth corner of the ring, at the top right. The wait that follows matters
    // because Delete works on the current handle; sent too early, it would find another one or
    // none.
    QVERIFY(xdo(regionXvfbAt(dialog.get(), QPointF(120, 40)) << QStringLiteral("click") << QStringLiteral("1")));
    VQ_WAIT_VERIFY(dialog->currentHandle() && dialog->currentHandle()->pos() == QPointF(120, 40),
                   QStringLiteral("no current point at 120, 40"));
    QVERIFY(xdo({QStringLiteral("key"), QStringLiteral("Delete")}));
    // Without 120,40 the ring 40,40;40,120;120,120;120,40 keeps three points, and read from the
    // other side they are 120,120;40,120;40,40.
    VQ_WAIT_VERIFY(regionXvfbText(dialog.get()) == QStringLiteral("120,120;40,120;40,40"), regionXvfbText(dialog.get()));
}

// A plain drag of one handle moves that handle alone.
void TstImageMapRegionEditXvfb::dragOneHandle()
{
    // The handle goes from 120,120 through 125,115 to 130,110. The other two points and the order
    // of the text must stay as they were, unlike the corner of a rectangle, which takes its
    // neighbours along.
    QStringList args = regionXvfbAt(dialog.get(), QPointF(120, 120));
    args << QStringLiteral("mousedown") << QStringLiteral("1") << regionXvfbAt(dialog.get(), QPointF(125, 115))
         << regionXvfbAt(dialog.get(), QPointF(130, 110)) << QStringLiteral("mouseup") << QStringLiteral("1");
    QVERIFY(xdo(args));
    VQ_WAIT_VERIFY(regionXvfbText(dialog.get()) == QStringLiteral("130,110;40,120;40,40"), regionXvfbText(dialog.get()));
    QVERIFY(dialog->currentHandle());
    QCOMPARE(dialog->currentHandle()->pos(), QPointF(130, 110));
}

// Control+C on the current point's region: the X clipboard holds its text.
void TstImageMapRegionEditXvfb::copyToXClipboard()
{
    // Checked first, because otherwise the missing program would only show as an empty clipboard
    // after the whole wait.
    if (QStandardPaths::findExecutable(QStringLiteral("xclip")).isEmpty())
        QFAIL("xclip is not installed (Debian package xclip)");
    // The pointer is first moved to 250,150, well outside the triangle, whose largest x is 130.
    // The copy must therefore follow the current point and not what lies under the mouse.
    QVERIFY(xdo(regionXvfbAt(dialog.get(), QPointF(250, 150)) << QStringLiteral("key") << QStringLiteral("ctrl+c")));
    QString text;
    // Each poll runs xclip again and keeps the latest text, which the failure message then prints
    // on one line with its line feeds spelled out.
    VQ_WAIT_VERIFY((text = regionXclip()) == QStringLiteral("Folvex ImageMap 1.0\n130,110;40,120;40,40"),
                   text.replace(QLatin1Char('\n'), QLatin1String("\\n")));
}

// Each row spoils one thing in an otherwise plain text, so a failure points to a single rule of
// the format.
void TstImageMapRegionEditXvfb::badClipboardTexts_data()
{
    QTest::addColumn<QString>("text");
    const QString h = QStringLiteral("Folvex ImageMap 1.0\n");
    QTest::newRow("a final line feed") << h + "1,2;3,4;5,6\n";
    QTest::newRow("header 1.2") << QStringLiteral("Folvex ImageMap 1.2\n1,2;3,4;5,6");
    QTest::newRow("a y that is no number") << h + "1,2;3,y;5,6";
    QString huge = h;
    // The header has 20 characters and each point adds 6, so 8,333,330 rounds bring the text to
    // exactly 50,000,000. The reserve covers that, so the loop does not reallocate as it grows.
    huge.reserve(50 * 1000 * 1000 + 32);
    while (huge.size() < 50 * 1000 * 1000)
        huge += QStringLiteral("12,34;");
    QTest::newRow("50 MB of points") << huge;
}

// Pasted with Control+V: nothing is added and the editor answers the next
// key at once.
void TstImageMapRegionEditXvfb::badClipboardTexts()
{
    QFETCH(QString, text);
    const QString before = regionXvfbText(dialog.get());
    QGuiApplication::clipboard()->setText(text);
    // The work in processor time, which a loaded machine does not stretch.
    vqtest::ThreadCpuClock clock;
    clock.start();
    QVERIFY(xdo({QStringLiteral("key"), QStringLiteral("ctrl+v")}));
    // The zoom key serves as a marker. A refused paste leaves nothing to wait for, but keys are
    // handled in order: once the zoom has grown, Control+V has been dealt with and the region text
    // can be compared.
    const double zoom = dialog->zoom();
    QVERIFY(xdo({QStringLiteral("key"), QStringLiteral("plus")}));
    VQ_WAIT_VERIFY(dialog->zoom() > zoom, QStringLiteral("zoom %1").arg(dialog->zoom()));
    QVERIFY2(clock.elapsed() < 10000, qPrintable(QString::number(clock.elapsed())));
    QCOMPARE(regionXvfbText(dialog.get()), before);
    dialog->setZoom(1.0);
}

// Exercise map: a page drawn 240 wide and 101 high ends 100 high; a page
// pasted with Control+V.
void TstImageMapRegionEditXvfb::exercisePage()
{
    // Opened beside the first editor, which keeps its regions meanwhile. The smart pointer also
    // closes this one when a failed check leaves the function early.
    std::unique_ptr<vq::ImageMapDialog> exercise(
        new vq::ImageMapDialog(imageId, pageId, regionXvfbPicture(), QSize(300, 200), QString(), &source));
    exercise->show();
    QVERIFY(QTest::qWaitForWindowExposed(exercise.get()));
    exercise->activateWindow();
    VQ_WAIT_VERIFY(exercise->isActiveWindow(), QStringLiteral("the exercise editor is not active"));
    exercise->setZoom(1.0);
    auto *add = exercise->findChild<QToolButton *>(QStringLiteral("butAddPage"));
    const QPoint button = add->mapToGlobal(add->rect().center());
    QVERIFY(xdo({QStringLiteral("mousemove"), QString::number(button.x()), QString::number(button.y()),
                 QStringLiteral("click"), QStringLiteral("1")}));
    VQ_WAIT_VERIFY(exercise->editMode() == vq::ImageMapDialog::Adding, QStringLiteral("mode %1").arg(exercise->editMode()));
    // From 20,20 to 260,121 is 240 wide and 101 high; the expected page stops at y 120, so its
    // height is 100.
    QStringList args = regionXvfbAt(exercise.get(), QPointF(20, 20));
    args << QStringLiteral("mousedown") << QStringLiteral("1") << regionXvfbAt(exercise.get(), QPointF(140, 70))
         << regionXvfbAt(exercise.get(), QPointF(260, 121)) << QStringLiteral("mouseup") << QStringLiteral("1");
    QVERIFY(xdo(args));
    VQ_WAIT_VERIFY(regionXvfbText(exercise.get()) == QStringLiteral("20,20;20,120;260,120;260,20"),
                   regionXvfbText(exercise.get()));
    // Version 1.1 with CR LF line ends, kinds "Page" and none: only the page
    // is added, and marked.
    QGuiApplication::clipboard()->setText(
        QStringLiteral("Folvex ImageMap 1.1\r\n\"Page\",\"0,130;0,180;240,180;240,130\"\r\n\"\",\"5,5;5,10;10,10;10,5\""));
    QVERIFY(xdo({QStringLiteral("key"), QStringLiteral("ctrl+v")}));
    VQ_WAIT_VERIFY(regionXvfbText(exercise.get())
                       == QStringLiteral("20,20;20,120;260,120;260,20 0,130;0,180;240,180;240,130"),
                   regionXvfbText(exercise.get()));
    // The drawn page is first and the pasted one second; the wait above has already proved that a
    // second node exists.
    vq::ImageMapEditRegion *pasted = exercise->model().regionList()->next;
    QCOMPARE(pasted->kind, int(vq::ImageMapKindPage));
    QVERIFY(pasted->rings.first()->isMarked());
    // The mark must have moved to the pasted page, not merely been added to it.
    QVERIFY(!exercise->model().regionList()->rings.first()->isMarked());
    exercise->on_butCancel_clicked();
    // The keys of later steps must reach the first editor again, so it has to be active before
    // this step ends.
    dialog->activateWindow();
    VQ_WAIT_VERIFY(dialog->isActiveWindow(), QStringLiteral("the editor is not active again"));
}

// A rectangle dragged by a corner stays a rectangle.
void TstImageMapRegionEditXvfb::rectangleCorner()
{
    // Calls the paste directly instead of going through the clipboard and a key, so the region is
    // there when the call returns and no wait is needed.
    dialog->pasteRegionsText(QStringLiteral("Folvex ImageMap 1.0\n180,20;240,20;240,60;180,60"));
    vq::ImageMapEditRegion *rectangle = lastRegion();
    QVERIFY(rectangle && rectangle != dialog->model().regionList());
    // Corner 240,60 goes to 250,80. For the ring to stay a rectangle, the right side must follow
    // to x 250 and the bottom to y 80, which gives 250 - 180 = 70 wide and 80 - 20 = 60 high from
    // 180,20.
    QVERIFY(drag(QPointF(240, 60), QPointF(250, 80)));
    vq::ImageMapDialogPoint *head = rectangle->rings.first();
    VQ_WAIT_VERIFY(dialog->model().cycleBounds(head) == QRect(180, 20, 70, 60) && head->isRectangle(),
                   QStringLiteral("%1 points, bounds %2, %3 %4 x %5")
                       .arg(head->pointCount())
                       .arg(dialog->model().cycleBounds(head).x())
                       .arg(dialog->model().cycleBounds(head).y())
                       .arg(dialog->model().cycleBounds(head).width())
                       .arg(dialog->model().cycleBounds(head).height()));
}

// A ring dragged wholly off the picture comes back with its farthest handle
// on the edge.
void TstImageMapRegionEditXvfb::offThePicture()
{
    // This is the rectangle left by rectangleCorner, now spanning 180 to 250 and 20 to 80.
    vq::ImageMapEditRegion *rectangle = lastRegion();
    vq::ImageMapDialogPoint *head = rectangle->rings.first();
    // 215,50 is the centre of the rectangle, away from its handles, so the press takes the whole
    // ring. Moved by 400 it would span 580 to 650; it must end at 230 to 300, with the right side
    // on the picture's edge and the same size and height position.
    QVERIFY(drag(QPointF(215, 50), QPointF(215 + 400, 50)));
    VQ_WAIT_VERIFY(dialog->model().cycleBounds(head) == QRect(230, 20, 70, 60),
                   QStringLiteral("bounds %1, %2 %3 x %4")
                       .arg(dialog->model().cycleBounds(head).x())
                       .arg(dialog->model().cycleBounds(head).y())
                       .arg(dialog->model().cycleBounds(head).width())
                       .arg(dialog->model().cycleBounds(head).height()));
}

// Three regions, two with the same actions and one without, joined by
// clicks without a question; split again into three, the new ones last
// with copies of the actions; numbered 1, 2, 3 by clicks with blinking
// labels.
void TstImageMapRegionEditXvfb::joinSplitOrder()
{
    dialog->pasteRegionsText(QStringLiteral("Folvex ImageMap 1.0\n20,150;60,150;60,190;20,190"));
    const int page = vq::openTitle->activePageId();
    const QList<vq::FileItem> items = vq::VarnelFile::readItems(-1, page);
    // An item with a detail window, so that a numbered sequence may show it.
    int shownItem = -1;
    for (const vq::FileItem &item : items)
        if (shownItem < 0 && vq::ShowItemDetail::hasDetail(item.type))
            shownItem = item.id;
    QVERIFY2(shownItem > 0, "no item of the active page has a detail window");
    const QList<vq::ImageMapAction> actions{{shownItem, 0}};
    QList<vq::ImageMapEditRegion *> nodes;
    for (vq::ImageMapEditRegion *node = dialog->model().regionList(); node; node = node->next)
        nodes << node;
    // In list order these are the triangle, the rectangle and the new square. The first and third
    // get the same actions and the rectangle keeps none, the mix that must join without a
    // question.
    QCOMPARE(nodes.size(), 3);
    nodes.at(0)->actions = actions;
    nodes.at(2)->actions = actions;
    // Forgets boxes from earlier steps, so the emptiness checks below speak only for joining,
    // splitting and ordering.
    answers->clear();
    auto *join = dialog->findChild<QPushButton *>(QStringLiteral("butJoinReg"));
    QVERIFY(clickWidget(join));
    VQ_WAIT_VERIFY(dialog->editMode() == vq::ImageMapDialog::Joining, QStringLiteral("mode %1").arg(dialog->editMode()));
    // One point inside each region and clear of its handles: the triangle, the rectangle at 230 to
    // 300 by 20 to 80, and the square at 20 to 60 by 150 to 190.
    const QList<QPointF> inside{QPointF(60, 100), QPointF(265, 50), QPointF(40, 170)};
    for (const QPointF &at : inside)
        QVERIFY(xdo(regionXvfbAt(dialog.get(), at) << QStringLiteral("click") << QStringLiteral("1")));
    // The second click on the button ends the mode and joins what is marked, so all three marks
    // must be in place first.
    VQ_WAIT_VERIFY(nodes.at(0)->rings.first()->isMarked() && nodes.at(1)->rings.first()->isMarked()
                       && nodes.at(2)->rings.first()->isMarked(),
                   QStringLiteral("not every region marked"));
    QVERIFY(clickWidget(join));
    VQ_WAIT_VERIFY(dialog->editMode() == vq::ImageMapDialog::Idle, QStringLiteral("mode %1").arg(dialog->editMode()));
    QVERIFY2(answers->shown().isEmpty(), qPrintable(answers->last().title));
    vq::ImageMapEditRegion *joined = dialog->model().regionList();
    QVERIFY(joined && !joined->next);
    QCOMPARE(joined->rings.size(), 3);
    QCOMPARE(joined->actions, actions);
    // A copy of the pointers, because splitting changes the joined region's own list. Comparing
    // pointers later proves that the same rings were handed over and not rebuilt.
    const QList<vq::ImageMapDialogPoint *> rings = joined->rings;

    auto *split = dialog->findChild<QPushButton *>(QStringLiteral("butDisjoinReg"));
    QVERIFY(clickWidget(split));
    VQ_WAIT_VERIFY(dialog->editMode() == vq::ImageMapDialog::Splitting, QStringLiteral("mode %1").arg(dialog->editMode()));
    QVERIFY(xdo(regionXvfbAt(dialog.get(), inside.at(0)) << QStringLiteral("click") << QStringLiteral("1")));
    VQ_WAIT_VERIFY(rings.first()->isMarked(), QStringLiteral("the region is not marked"));
    QVERIFY(clickWidget(split));
    VQ_WAIT_VERIFY(dialog->editMode() == vq::ImageMapDialog::Idle, QStringLiteral("mode %1").arg(dialog->editMode()));
    nodes.clear();
    for (vq::ImageMapEditRegion *node = dialog->model().regionList(); node; node = node->next)
        nodes << node;
    QCOMPARE(nodes.size(), 3);
    // The joined node stays first and keeps the last ring, the square; the triangle and the
    // rectangle follow in new nodes. The ordering check below depends on this sequence.
    QCOMPARE(nodes.at(0), joined);
    QCOMPARE(nodes.at(0)->rings, QList<vq::ImageMapDialogPoint *>{rings.at(2)});
    QCOMPARE(nodes.at(1)->rings, QList<vq::ImageMapDialogPoint *>{rings.at(0)});
    QCOMPARE(nodes.at(2)->rings, QList<vq::ImageMapDialogPoint *>{rings.at(1)});
    for (vq::ImageMapEditRegion *node : nodes)
        QCOMPARE(node->actions, actions);
    QVERIFY(!answers->sawText(QStringLiteral("Internal error")));

    auto *ord = dialog->findChild<QPushButton *>(QStringLiteral("butOrd"));
    QVERIFY(clickWidget(ord));
    VQ_WAIT_VERIFY(dialog->editMode() == vq::ImageMapDialog::Ordering, QStringLiteral("mode %1").arg(dialog->editMode()));
    // Numbers in the order of the clicks: the rectangle, the square, the triangle.
    for (const QPointF &at : {inside.at(1), inside.at(2), inside.at(0)})
        QVERIFY(xdo(regionXvfbAt(dialog.get(), at) << QStringLiteral("click") << QStringLiteral("1")));
    // The clicks go rectangle, square, triangle, while the list now holds square, triangle,
    // rectangle. So the third node gets 1, the first 2 and the second 3.
    VQ_WAIT_VERIFY(nodes.at(2)->ord == 1 && nodes.at(0)->ord == 2 && nodes.at(1)->ord == 3,
                   QStringLiteral("numbers %1 %2 %3").arg(nodes.at(0)->ord).arg(nodes.at(1)->ord).arg(nodes.at(2)->ord));
    for (vq::ImageMapEditRegion *node : nodes)
        QVERIFY(!node->labelItems.isEmpty());
    // The labels blink: their picture changes while ordering runs.
    const qint64 shown = nodes.at(0)->labelItems.first()->pixmap().cacheKey();
    VQ_WAIT_VERIFY(nodes.at(0)->labelItems.first()->pixmap().cacheKey() != shown, QStringLiteral("no blink"));
    QVERIFY(clickWidget(ord));
    VQ_WAIT_VERIFY(dialog->editMode() == vq::ImageMapDialog::Idle, QStringLiteral("mode %1").arg(dialog->editMode()));
    QVERIFY2(answers->shown().isEmpty(), qPrintable(answers->last().title));
}

// Delete three times on a triangle's current point: two handles, one, then
// the region is gone.
void TstImageMapRegionEditXvfb::deleteThreeTimes()
{
    auto regionCount = [this]() {
        int count = 0;
        for (vq::ImageMapEditRegion *node = dialog->model().regionList(); node; node = node->next)
            ++count;
        return count;
    };
    const int before = regionCount();
    dialog->pasteRegionsText(QStringLiteral("Folvex ImageMap 1.0\n150,150;200,150;175,190"));
    QCOMPARE(regionCount(), before + 1);
    vq::ImageMapEditRegion *triangle = lastRegion();
    QVERIFY(triangle);
    QVERIFY(xdo(regionXvfbAt(dialog.get(), QPointF(150, 150)) << QStringLiteral("click") << QStringLiteral("1")));
    // The other regions are still there, so the handle must belong to the new triangle before
    // Delete is sent; otherwise the keys would eat into a region that savedAndReadBack needs.
    VQ_WAIT_VERIFY(dialog->currentHandle() && dialog->currentHandle()->region == triangle,
                   QStringLiteral("no current point in the triangle"));
    // Each Delete is awaited before the next one, so every step from three handles to two and to
    // one is seen by itself.
    for (int left : {2, 1}) {
        QVERIFY(xdo({QStringLiteral("key"), QStringLiteral("Delete")}));
        VQ_WAIT_VERIFY(triangle->rings.first()->pointCount() == left,
                       QStringLiteral("%1 handles").arg(triangle->rings.first()->pointCount()));
    }
    // From here only the number of regions is checked and the triangle's pointer is no longer
    // used, since its region is to be removed.
    QVERIFY(xdo({QStringLiteral("key"), QStringLiteral("Delete")}));
    VQ_WAIT_VERIFY(regionCount() == before, QStringLiteral("%1 regions").arg(regionCount()));
    QVERIFY(!dialog->currentHandle());
}

// OK writes the regions with their numbers; sqlite3 reads them from the
// title file.
void TstImageMapRegionEditXvfb::savedAndReadBack()
{
    auto *ok = dialog->findChild<QPushButton *>(QStringLiteral("butOK"));
    const QPoint button = ok->mapToGlobal(ok->rect().center());
    QVERIFY(xdo({QStringLiteral("mousemove"), QString::number(button.x()), QString::number(button.y()),
                 QStringLiteral("click"), QStringLiteral("1")}));
    VQ_WAIT_VERIFY(!dialog->isVisible(), QStringLiteral("the editor is still open"));
    QCOMPARE(dialog->result(), int(QDialog::Accepted));
    // sqlite3 reads the file from another process and sees committed data only, so the commit must
    // come before the query.
    QVERIFY(vq::openTitle->commitChanges());
    const vqtest::CliResult row =
        vqtest::sqliteCli(path, QStringLiteral("select ord, region from image_maps where image_id = %1 order by ord;")
                                    .arg(imageId));
    QVERIFY2(row.ok, qPrintable(row.err));
    // Exactly three rows, sorted by number, each with its number, a bar and the text. The
    // rectangle was pasted as 180,20;240,20;240,60;180,60 and is now listed the other way round,
    // as dragging it by a corner turned its direction, as in drawTriangle.
    QCOMPARE(row.out.trimmed().split(QLatin1Char('\n')),
             (QStringList{QStringLiteral("1|230,20;230,80;300,80;300,20"), QStringLiteral("2|20,150;60,150;60,190;20,190"),
                          QStringLiteral("3|130,110;40,120;40,40")}));
}

void TstImageMapRegionEditXvfb::cleanupTestCase()
{
    // Destroys the editor while the lists and the answerer still exist. If initTestCase stopped
    // before creating it, the reset does nothing.
    dialog.reset();
}

// The moc output is included below because the Q_OBJECT class is declared in this .cpp and not in
// a header.
QTEST_MAIN(TstImageMapRegionEditXvfb)
#include "tst_imagemapregionedit_xvfb.moc"
