// Region editing in the image-map editor on the demo title: the hit test,
// joining, splitting, ordering, moves that are no left drag, page heights,
// and regions as clipboard text (bounded, strictly read) and duplicated.
#include "ThreadCpuClock.h"
#include "ModalAnswerer.h"
#include "WaitUntil.h"

#include "app/UserCredentials.h"
#include "imagemap/ImageMapDialog.h"
#include "imagemap/ImageMapDialogGV.h"
#include "imagemap/ImageMapDialog2Dialog.h"
#include "imagemap/ImageMapDialog2Row.h"
#include "imagemap/ImageMapDialogPoint.h"
#include "imagemap/ImageMapDialogScene.h"
#include "imagemap/ImageMapEditRegion.h"
#include "imagemap/ImageMapEntry.h"
#include "imagemap/ImageMapModel.h"
#include "mainwindow/MainWindow.h"
#include "titledb/VarnelFile.h"

#include <QCheckBox>
#include <QClipboard>
#include <QElapsedTimer>
#include <QGraphicsSceneMouseEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>

namespace {

// QRect::right() is left + width - 1, so 1 is added to reach the true corner: QRect(10, 10, 40,
// 40) gives 10,10;50,10;50,50;10,50.
QList<QPoint> editRectPoints(const QRect &r)
{
    return {r.topLeft(), QPoint(r.right() + 1, r.top()), QPoint(r.right() + 1, r.bottom() + 1),
            QPoint(r.left(), r.bottom() + 1)};
}

// Builds an unsaved region, id -1, with one ring for each rectangle. Its ord is not set here.
vq::ImageMapRegion editRegion(const QList<QRect> &rings, const QList<vq::ImageMapAction> &actions)
{
    vq::ImageMapRegion region;
    region.setId(-1);
    region.setActions(actions);
    for (const QRect &ring : rings)
        region.cycles << vq::ImageMapCycle(-1, -1, editRectPoints(ring));
    return region;
}

// Copies the node pointers in chain order. A join removes nodes, so the tests take the list again
// after such a step instead of using old entries.
QList<vq::ImageMapEditRegion *> editNodes(vq::ImageMapDialog &dialog)
{
    QList<vq::ImageMapEditRegion *> nodes;
    for (vq::ImageMapEditRegion *node = dialog.model().regionList(); node; node = node->next)
        nodes << node;
    return nodes;
}

// The region's clipped geometry text, as the clipboard writes it.
QString editText(vq::ImageMapDialog &dialog, vq::ImageMapEditRegion *node)
{
    vq::ImageMapRegion region;
    // toRegion() clips to the map's size, so points beyond the picture show up here pulled to its
    // edge.
    node->toRegion(&region, dialog.model().mapWidth, dialog.model().mapHeight);
    return region.text();
}

// The same with each ring's points sorted: a corner moved on a rectangle
// ring may reverse its direction.
QStringList editPointSets(vq::ImageMapDialog &dialog)
{
    QStringList sets;
    for (vq::ImageMapEditRegion *node : editNodes(dialog)) {
        QStringList rings;
        for (QString ring : editText(dialog, node).split(QLatin1Char('|'))) {
            QStringList points = ring.split(QLatin1Char(';'));
            // The points are sorted as text, not as numbers. That is enough, since both sides of a
            // comparison go through the same sorting or are written in that order.
            points.sort();
            rings << points.join(QLatin1Char(';'));
        }
        // The order of rings and of regions is kept, so a swap of those would still be seen.
        sets << rings.join(QLatin1Char('|'));
    }
    return sets;
}

// Writes id/group pairs, such as "12/0 15/2", to give a readable message when a comparison fails.
QString editActions(const QList<vq::ImageMapAction> &actions)
{
    QStringList parts;
    for (const vq::ImageMapAction &action : actions)
        parts << QStringLiteral("%1/%2").arg(action.id).arg(action.group);
    return parts.join(QLatin1Char(' '));
}

// Puts the node's kind before its geometry, as in "1:20,20;20,120;260,120;260,20"; regions of an
// image map have kind 0.
QStringList editTexts(vq::ImageMapDialog &dialog)
{
    QStringList texts;
    for (vq::ImageMapEditRegion *node : editNodes(dialog))
        texts << QStringLiteral("%1:%2").arg(node->kind).arg(editText(dialog, node));
    return texts;
}

// Sends the event straight to the scene in scene coordinates, past the view and its scaling. As in
// Qt, button is the one that changed and buttons are those still held, so a move has NoButton in
// the first and the held button in the second.
void editMouse(QGraphicsScene *scene, QEvent::Type type, const QPointF &at, Qt::MouseButton button,
               Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QGraphicsSceneMouseEvent event(type);
    event.setScenePos(at);
    event.setButton(button);
    event.setButtons(buttons);
    event.setModifiers(modifiers);
    QApplication::sendEvent(scene, &event);
}

void editClick(QGraphicsScene *scene, const QPointF &at)
{
    editMouse(scene, QEvent::GraphicsSceneMousePress, at, Qt::LeftButton, Qt::LeftButton);
    editMouse(scene, QEvent::GraphicsSceneMouseRelease, at, Qt::LeftButton, Qt::NoButton);
}

// Moves in four equal steps, as a real drag arrives in pieces. The last step is already at the end
// point, so the release adds no movement.
void editDrag(QGraphicsScene *scene, const QPointF &from, const QPointF &to)
{
    editMouse(scene, QEvent::GraphicsSceneMousePress, from, Qt::LeftButton, Qt::LeftButton);
    for (int step = 1; step <= 4; ++step)
        editMouse(scene, QEvent::GraphicsSceneMouseMove, from + (to - from) * step / 4.0, Qt::NoButton,
                  Qt::LeftButton);
    editMouse(scene, QEvent::GraphicsSceneMouseRelease, to, Qt::LeftButton, Qt::NoButton);
}

// One plain colour will do, since the tests look at regions and not at the pixels of this picture.
QImage editPicture(int w, int h)
{
    QImage picture(w, h, QImage::Format_ARGB32);
    picture.fill(QColor(200, 220, 240));
    return picture;
}

} // namespace

class TstImageMapRegionEdit : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void regionAtRules_data();
    void regionAtRules();
    void joining_data();
    void joining();
    void splitting();
    void disjoinForeignHandle();
    void doubleClickSplitsRing();
    void soundRemoved();
    void previewWindow();
    void ringSize();
    void hoverPreview();
    void ordering();
    void rightButtonMoveDoesNothing();
    void pageHeight_data();
    void pageHeight();
    void pasteImageMap_data();
    void pasteImageMap();
    void pasteExerciseMap_data();
    void pasteExerciseMap();
    void pasteHugeText();
    void copyKeys();
    void duplicate();

private:
    // The caller owns the dialog, but the dialog keeps a pointer to stored, so this works for one
    // image dialog at a time.
    std::unique_ptr<vq::ImageMapDialog> imageDialog(const QList<vq::ImageMapRegion> &regions);
    std::unique_ptr<vq::ImageMapDialog> exerciseDialog();

    QTemporaryDir folder;
    QString path;
    int imageId = -1;
    int pageId = -1;
    // Two items of the active page, in page order.
    int itemA = -1;
    int itemB = -1;
    // Held by the fixture and not by the helper, because the dialog works on it through a pointer
    // after imageDialog() has returned.
    QList<vq::ImageMapRegion> stored;
    // Handed to the exercise dialog by pointer, and emptied before each test so that the dialog
    // starts without regions.
    QList<vq::ImageMapRegion> source;
    std::unique_ptr<vqtest::ModalAnswerer> answers;
};

// The title is made by a separate program, then opened as a logged-in user; page and items come
// from the opened title. The joining test needs two different items, so a page with fewer stops
// the run here with a clear message.
void TstImageMapRegionEdit::initTestCase()
{
    QVERIFY(folder.isValid());
    path = folder.filePath(QStringLiteral("demo/DEMO.vq"));
    QProcess tool;
    tool.start(QStringLiteral(FOLVEX_DEMO_TOOL), {path});
    QVERIFY2(tool.waitForFinished(vqtest::waitMs), "make-demo-title did not end in time");
    QVERIFY2(tool.exitStatus() == QProcess::NormalExit && tool.exitCode() == 0,
             qPrintable(QString::fromLocal8Bit(tool.readAllStandardError())));
    answers.reset(new vqtest::ModalAnswerer);
    vq::setCurrentUser(vq::UserCredentials());
    vq::MainWindow *window = vq::MainWindow::instance();
    window->setCurrentUserLogin(QStringLiteral("ucitel"));
    QVERIFY(window->openTitleFile(path, nullptr, 0, 0, true));
    QVERIFY(vq::openTitle);
    pageId = vq::openTitle->activePageId();
    const QList<vq::FileItem> items = vq::VarnelFile::readItems(-1, pageId);
    QVERIFY2(items.size() >= 2, "the active page has fewer than two items");
    itemA = items.at(0).id;
    itemB = items.at(1).id;
    // This is just the page's first item and is not checked to be a picture: the dialogs are
    // handed their image directly.
    imageId = itemA;
}

// The dialogs of the test before are gone by now, as each test owns its own in a local pointer.
// That is why the lists they pointed to can be emptied.
void TstImageMapRegionEdit::init()
{
    answers->clear();
    stored.clear();
    source.clear();
}

// Picture and map are both 300 by 200, so the positions clicked in the tests can be read as map
// coordinates.
std::unique_ptr<vq::ImageMapDialog> TstImageMapRegionEdit::imageDialog(const QList<vq::ImageMapRegion> &regions)
{
    stored = regions;
    return std::unique_ptr<vq::ImageMapDialog>(new vq::ImageMapDialog(imageId, pageId, QString(), &stored, QString(),
                                                                      editPicture(300, 200), QSize(300, 200),
                                                                      QTransform(), QSize(300, 200), QString()));
}

// This constructor takes no list of image-map regions. The dialog then works with the kinds of an
// exercise, 1 for a page, 2 and 3 for the others, and not with actions.
std::unique_ptr<vq::ImageMapDialog> TstImageMapRegionEdit::exerciseDialog()
{
    return std::unique_ptr<vq::ImageMapDialog>(
        new vq::ImageMapDialog(imageId, pageId, editPicture(300, 200), QSize(300, 200), QString(), &source));
}

void TstImageMapRegionEdit::regionAtRules_data()
{
    QTest::addColumn<QList<QRect>>("first");   // rings of the first region
    QTest::addColumn<QList<QRect>>("second");  // rings of a second region, or none
    QTest::addColumn<QPointF>("at");
    QTest::addColumn<int>("region");  // 0 none, 1 or 2
    QTest::addColumn<bool>("ring");   // a ring head is known
    const QList<QRect> none;
    QTest::newRow("inside one ring") << QList<QRect>{QRect(10, 10, 50, 50)} << none << QPointF(30, 30) << 1 << true;
    // The point lies in both regions, 10 to 60 and 30 to 80, and neither wins: the hit is empty.
    QTest::newRow("inside two overlapping regions")
        << QList<QRect>{QRect(10, 10, 50, 50)} << QList<QRect>{QRect(30, 30, 50, 50)} << QPointF(40, 40) << 0 << false;
    // With two rings of the same region the region is certain but the ring is not, so the region
    // is given without a head.
    QTest::newRow("inside two rings of one region")
        << QList<QRect>{QRect(10, 10, 50, 50), QRect(30, 30, 50, 50)} << none << QPointF(40, 40) << 1 << false;
    // The nearest corner is at 100,100. A handle catches the pointer 3 pixels away even outside
    // the ring; the next row shows that 4 are too many.
    QTest::newRow("3 pixels from a handle, outside the ring")
        << QList<QRect>{QRect(100, 100, 20, 20)} << none << QPointF(97, 100) << 1 << true;
    QTest::newRow("4 pixels from a handle") << QList<QRect>{QRect(100, 100, 20, 20)} << none << QPointF(96, 100) << 0
                                            << false;
}

void TstImageMapRegionEdit::regionAtRules()
{
    QFETCH(QList<QRect>, first);
    QFETCH(QList<QRect>, second);
    QFETCH(QPointF, at);
    QFETCH(int, region);
    QFETCH(bool, ring);
    QList<vq::ImageMapRegion> regions{editRegion(first, {})};
    if (!second.isEmpty())
        regions << editRegion(second, {});
    auto dialog = imageDialog(regions);
    dialog->show();
    // Handle distances are meant in screen pixels. At zoom 1 a pixel equals a scene unit, so 97 is
    // exactly 3 away from 100.
    dialog->setZoom(1.0);
    QCOMPARE(dialog->zoom(), 1.0);
    const vq::ImageMapDialog::RegionHit hit = dialog->regionAt(at);
    const QList<vq::ImageMapEditRegion *> nodes = editNodes(*dialog);
    // The data counts regions from 1 and uses 0 for none, hence the shift by one.
    QCOMPARE(hit.region, region == 0 ? nullptr : nodes.at(region - 1));
    QCOMPARE(hit.head != nullptr, ring);
}

void TstImageMapRegionEdit::joining_data()
{
    QTest::addColumn<int>("listsGiven");   // 1: two regions share a list, one has none; 2: two lists
    QTest::addColumn<bool>("asked");
    QTest::addColumn<bool>("chosen");      // the choice is confirmed
    // An empty list does not compete: the two regions with the same list decide, and the third
    // simply joins them.
    QTest::newRow("one list and none: no question") << 1 << false << false;
    QTest::newRow("two different lists: the choice, cancelled") << 2 << true << false;
    QTest::newRow("two different lists: the first chosen") << 2 << true << true;
}

// Three regions joined by clicks in "Sloučit označené"; a joined region
// keeps only actions of the page's items, each once.
void TstImageMapRegionEdit::joining()
{
    QFETCH(int, listsGiven);
    QFETCH(bool, asked);
    QFETCH(bool, chosen);
    // The answer must be queued before the click, since the click does not return until the dialog
    // is closed. In the cancelled case nothing is queued and the dialog ends without a confirmed
    // choice.
    if (chosen)
        answers->pushDialog([](QWidget *shown) {
            auto *table = qobject_cast<vq::ImageMapDialog2Dialog *>(shown);
            if (!table || table->rowList().isEmpty())
                return int(QDialog::Rejected);
            // The other rows are unchecked first, so exactly one list is chosen whatever the
            // dialog had preset. The OK handler is called directly and takes over the checks.
            for (vq::ImageMapDialog2Row *row : table->rowList())
                row->checked = false;
            table->rowList().first()->checked = true;
            table->on_butOK_clicked();
            return int(QDialog::Accepted);
        });
    // Holds a repeated entry and the id 999999, which is no item of the page. Both have to
    // disappear in the join, which leaves itemA in group 0 and itemB in group 2.
    const QList<vq::ImageMapAction> shared{{itemA, 0}, {itemA, 0}, {999999, 0}, {itemB, 2}};
    const QList<vq::ImageMapAction> other = listsGiven == 2 ? QList<vq::ImageMapAction>{{itemB, 0}}
                                                            : QList<vq::ImageMapAction>();
    auto dialog = imageDialog({editRegion({QRect(10, 10, 40, 40)}, shared), editRegion({QRect(100, 10, 40, 40)}, other),
                               editRegion({QRect(200, 10, 40, 40)}, shared)});
    dialog->show();
    QGraphicsScene *scene = dialog->model().editorScene();
    QPushButton *join = dialog->findChild<QPushButton *>(QStringLiteral("butJoinReg"));
    QVERIFY(join);
    // The same button starts the mode and, under its new text, carries out the join with the
    // regions clicked in between.
    QVERIFY(join->isEnabled());
    join->click();
    QCOMPARE(dialog->editMode(), vq::ImageMapDialog::Joining);
    QCOMPARE(join->text(), QStringLiteral("Sloučit označené"));
    for (const QPointF &at : {QPointF(30, 30), QPointF(120, 30), QPointF(220, 30)})
        editClick(scene, at);
    join->click();
    if (chosen) {
        QCOMPARE(answers->shown().size(), 1);
        QCOMPARE(dialog->editMode(), vq::ImageMapDialog::Idle);
        QCOMPARE(editNodes(*dialog).size(), 1);
        // The chosen list holds a foreign id and a repeat: neither is kept.
        QCOMPARE(editActions(editNodes(*dialog).first()->actions), QStringLiteral("%1/0").arg(itemA));
        return;
    }
    if (asked) {
        // Not chosen: the marks and the mode stay.
        QCOMPARE(answers->shown().size(), 1);
        QCOMPARE(answers->shown().first().kind, QStringLiteral("dialog"));
        QCOMPARE(dialog->editMode(), vq::ImageMapDialog::Joining);
        QCOMPARE(editNodes(*dialog).size(), 3);
        return;
    }
    QVERIFY2(answers->shown().isEmpty(), qPrintable(answers->last().title));
    QCOMPARE(dialog->editMode(), vq::ImageMapDialog::Idle);
    const QList<vq::ImageMapEditRegion *> nodes = editNodes(*dialog);
    QCOMPARE(nodes.size(), 1);
    // The three rings live on in one region, and the head of each must point to that region, since
    // hit test and splitting find the region through it.
    QCOMPARE(nodes.first()->rings.size(), 3);
    for (vq::ImageMapDialogPoint *head : nodes.first()->rings)
        QCOMPARE(head->region, nodes.first());
    const QList<vq::ImageMapAction> expected{{itemA, 0}, {itemB, 2}};
    QCOMPARE(nodes.first()->actions, expected);
    // One region is left, so there is nothing to join.
    QVERIFY(!join->isEnabled());
}

// A region of three rings split into three: the new ones last, each with a
// copy of the actions; no internal error on the way.
void TstImageMapRegionEdit::splitting()
{
    const QList<vq::ImageMapAction> actions{{itemA, 0}};
    auto dialog = imageDialog({editRegion({QRect(200, 100, 30, 30)}, {}),
                               editRegion({QRect(10, 10, 30, 30), QRect(60, 10, 30, 30), QRect(110, 10, 30, 30)},
                                          actions)});
    dialog->show();
    const QList<vq::ImageMapEditRegion *> before = editNodes(*dialog);
    // The pointers are kept to show later that the same rings were moved to new regions and not
    // rebuilt.
    const QList<vq::ImageMapDialogPoint *> rings = before.at(1)->rings;
    QPushButton *split = dialog->findChild<QPushButton *>(QStringLiteral("butDisjoinReg"));
    QVERIFY(split->isEnabled());
    split->click();
    QCOMPARE(dialog->editMode(), vq::ImageMapDialog::Splitting);
    // The click lands in the middle ring, from 60 to 90, and yet the first ring is marked as well:
    // here a click takes in more than the ring under it.
    editClick(dialog->model().editorScene(), QPointF(75, 25));
    QVERIFY(rings.first()->isMarked());
    split->click();
    QCOMPARE(dialog->editMode(), vq::ImageMapDialog::Idle);
    const QList<vq::ImageMapEditRegion *> after = editNodes(*dialog);
    QCOMPARE(after.size(), 4);
    QCOMPARE(after.at(1), before.at(1));
    // The last ring stays in the old region and the other two leave it, in their order, to the end
    // of the chain. The result is the region at 200,100, then rings 2, 0 and 1.
    QCOMPARE(after.at(1)->rings, QList<vq::ImageMapDialogPoint *>{rings.at(2)});
    QCOMPARE(after.at(2)->rings, QList<vq::ImageMapDialogPoint *>{rings.at(0)});
    QCOMPARE(after.at(3)->rings, QList<vq::ImageMapDialogPoint *>{rings.at(1)});
    for (int i = 1; i < 4; ++i) {
        QCOMPARE(after.at(i)->actions, actions);
        // Each moved ring must point to its new region, or later edits would reach the old one.
        QCOMPARE(after.at(i)->rings.first()->region, after.at(i));
    }
    // No region has more than one ring now, so splitting has nothing to work on.
    QVERIFY(!split->isEnabled());
    QVERIFY(!answers->sawText(QStringLiteral("Internal error")));
}

// A handle that no ring of its region holds splits nothing: the ring stays
// in exactly one region.
void TstImageMapRegionEdit::disjoinForeignHandle()
{
    auto dialog = imageDialog({editRegion({QRect(10, 10, 30, 30), QRect(60, 10, 30, 30)}, {{itemA, 0}}),
                               editRegion({QRect(200, 100, 30, 30)}, {})});
    dialog->show();
    const QList<vq::ImageMapEditRegion *> nodes = editNodes(*dialog);
    vq::ImageMapDialogPoint *foreign = nodes.at(1)->rings.first();
    // The head now names a region whose rings do not contain it. disjoinOneCycle() has to notice
    // the mismatch, report it and return null without touching either region.
    foreign->region = nodes.at(0);
    QCOMPARE(dialog->disjoinOneCycle(foreign), nullptr);
    // Put back before the remaining checks, so that heads and regions agree again by the time the
    // dialog is destroyed.
    foreign->region = nodes.at(1);
    QVERIFY(answers->sawText(QStringLiteral("Internal error in ImageMapDialog::disjoinOneCycle() !!!")));
    // The same nodes in the same order: no empty region was added before the mismatch was found.
    QCOMPARE(editNodes(*dialog), nodes);
    QCOMPARE(nodes.at(0)->rings.size(), 2);
    QCOMPARE(nodes.at(1)->rings, QList<vq::ImageMapDialogPoint *>{foreign});
}

// A double click on a ring of a region of two opens the action table; made
// independent there, the ring becomes a region of its own, last, with the
// chosen actions.
void TstImageMapRegionEdit::doubleClickSplitsRing()
{
    auto dialog = imageDialog({editRegion({QRect(10, 10, 30, 30), QRect(60, 10, 30, 30)}, {{itemA, 0}}),
                               editRegion({QRect(200, 100, 30, 30)}, {})});
    dialog->show();
    const QList<vq::ImageMapEditRegion *> nodes = editNodes(*dialog);
    vq::ImageMapDialogPoint *second = nodes.at(0)->rings.at(1);
    // Filled by the queued answer, which runs while the dialog is open and this function is still
    // waiting. It stays -1 if the table offers no fitting row.
    int chosen = -1;
    answers->pushDialog([&chosen](QWidget *shown) {
        auto *table = qobject_cast<vq::ImageMapDialog2Dialog *>(shown);
        if (!table)
            return int(QDialog::Rejected);
        // Without this check box the new actions would go to the region as a whole; with it the
        // clicked ring is taken out first.
        table->findChild<QCheckBox *>(QStringLiteral("cbMakeIndependent"))->setChecked(true);
        // The first single item the table offers.
        for (vq::ImageMapDialog2Row *row : table->rowList()) {
            const bool single = chosen < 0 && row->id >= 1 && row->kind != QLatin1String("group")
                && row->kind != QLatin1String("cut") && row->soundId < 1;
            if (single)
                chosen = row->id;
            // Every row is set, also those not wanted, so that itemA, checked because the region
            // already has it, does not stay in the choice.
            row->checked = single;
        }
        table->on_butOK_clicked();
        return int(QDialog::Accepted);
    });
    QGraphicsScene *scene = dialog->model().editorScene();
    const QPointF at(75, 25);
    // Qt reports a double click as press, release, double click, release, and the test sends the
    // same four events.
    editClick(scene, at);
    editMouse(scene, QEvent::GraphicsSceneMouseDoubleClick, at, Qt::LeftButton, Qt::LeftButton);
    editMouse(scene, QEvent::GraphicsSceneMouseRelease, at, Qt::LeftButton, Qt::NoButton);
    QCOMPARE(answers->shown().size(), 1);
    QVERIFY(!answers->sawText(QStringLiteral("Internal error")));
    const QList<vq::ImageMapEditRegion *> after = editNodes(*dialog);
    QCOMPARE(after.size(), 3);
    QCOMPARE(after.at(0)->rings.size(), 1);
    // The ring left behind keeps the old actions. The new choice applies to the ring that was
    // split off.
    QCOMPARE(after.at(0)->actions, (QList<vq::ImageMapAction>{{itemA, 0}}));
    // The same handle is found in the last region, so the ring was moved, not copied.
    QCOMPARE(after.at(2)->rings, QList<vq::ImageMapDialogPoint *>{second});
    QCOMPARE(second->region, after.at(2));
    QVERIFY(chosen >= 1);
    QCOMPARE(after.at(2)->actions, (QList<vq::ImageMapAction>{{chosen, 0}}));
}

// "Audio" with the empty row chosen removes the region's sound.
void TstImageMapRegionEdit::soundRemoved()
{
    // itemB stands in the list twice, in group 0 and in group 2, the group of sounds. Just the
    // second entry may go.
    auto dialog = imageDialog({editRegion({QRect(10, 10, 40, 40)}, {{itemA, 0}, {itemB, 0}, {itemB, 2}})});
    dialog->show();
    answers->pushDialog([](QWidget *shown) {
        auto *table = qobject_cast<vq::ImageMapDialog2Dialog *>(shown);
        if (!table || table->rowList().isEmpty())
            return int(QDialog::Rejected);
        for (vq::ImageMapDialog2Row *row : table->rowList())
            row->checked = false;
        // The first row is the empty one, which stands for no sound.
        table->rowList().first()->checked = true;
        table->on_butOK_clicked();
        return int(QDialog::Accepted);
    });
    auto *scene = dialog->model().editorScene();
    // prepareMenu() finds the region under the point and keeps it for the menu's slots, so it must
    // come before a slot is called.
    QVERIFY(scene->prepareMenu(QPointF(30, 30)));
    scene->slot_secondItem();
    QCOMPARE(answers->shown().size(), 1);
    QCOMPARE(editNodes(*dialog).first()->actions, (QList<vq::ImageMapAction>{{itemA, 0}, {itemB, 0}}));
}

// "Náhled" shows the region's rings in the picture viewer; a region of a
// lone handle has nothing to show.
void TstImageMapRegionEdit::previewWindow()
{
    vq::ImageMapRegion lone;
    // A ring of a single point has no area, so a preview could not draw a shape from it.
    lone.cycles << vq::ImageMapCycle(-1, -1, QList<QPoint>{QPoint(150, 150)});
    auto dialog = imageDialog({editRegion({QRect(10, 10, 40, 40), QRect(60, 10, 20, 20)}, {}), lone});
    dialog->show();
    auto *scene = dialog->model().editorScene();
    QVERIFY(scene->prepareMenu(QPointF(30, 30)));
    scene->slot_view();
    QCOMPARE(answers->shown().size(), 1);
    QCOMPARE(answers->shown().first().kind, QStringLiteral("dialog"));
    // Forgets the dialog just counted, so that the next check covers the lone handle alone.
    answers->clear();
    dialog->showRegionPreview(editNodes(*dialog).at(1));
    QVERIFY(answers->shown().isEmpty());
}

// "Rozměry" edits the clicked ring's rectangle in map units.
void TstImageMapRegionEdit::ringSize()
{
    auto dialog = imageDialog({editRegion({QRect(10, 10, 40, 40)}, {})});
    dialog->show();
    QRect offered;
    answers->pushDialog([&offered](QWidget *shown) {
        auto *x = shown->findChild<QSpinBox *>(QStringLiteral("spinBoxX"));
        auto *w = shown->findChild<QSpinBox *>(QStringLiteral("spinBoxW"));
        // If the fields are not found the dialog is rejected, so the test fails on the offered
        // values and not on a null pointer.
        if (!x || !w)
            return int(QDialog::Rejected);
        // Left edge and width are enough to show that the dialog starts from the clicked ring; the
        // other two are stored as 0 and compared as 0.
        offered = QRect(x->value(), 0, w->value(), 0);
        x->setValue(100);
        w->setValue(60);
        return int(QDialog::Accepted);
    });
    auto *scene = dialog->model().editorScene();
    QVERIFY(scene->prepareMenu(QPointF(30, 30)));
    scene->slot_size();
    QCOMPARE(answers->shown().size(), 1);
    QCOMPARE(offered, QRect(10, 0, 40, 0));
    // The changed fields are x = 100 and width = 60, so the sides lie at 100 and 160. Top and
    // height were not touched and keep 10 and 50 as the y values.
    QCOMPARE(editPointSets(*dialog), QStringList{QStringLiteral("100,10;100,50;160,10;160,50")});
}

// Hovering a region whose one item is a picture shows it small beside the
// pointer; a region without one hides it.
void TstImageMapRegionEdit::hoverPreview()
{
    // The first picture of the page; without one the test is skipped, not failed, since the page's
    // content comes from the demo title.
    int picture = -1;
    for (const vq::FileItem &item : vq::VarnelFile::readItems(-1, pageId, QStringLiteral("image")))
        if (picture < 0)
            picture = item.id;
    if (picture < 0)
        QSKIP("the active page holds no picture");
    auto dialog = imageDialog({editRegion({QRect(10, 10, 40, 40)}, {{picture, 0}}), editRegion({QRect(100, 10, 40, 40)}, {})});
    dialog->show();
    dialog->showPreviewPopup(QPointF(30, 30), QPoint(300, 300));
    QLabel *popup = nullptr;
    // The popup is a window of its own and is recognised among the top-level windows as a visible
    // label without a frame.
    for (QWidget *window : QApplication::topLevelWidgets())
        if (auto *label = qobject_cast<QLabel *>(window))
            if (label->isVisible() && (label->windowFlags() & Qt::FramelessWindowHint))
                popup = label;
    QVERIFY(popup);
    QVERIFY(!popup->pixmap(Qt::ReturnByValue).isNull());
    // The picture is shrunk to fit into 120 by 120.
    QVERIFY(popup->pixmap(Qt::ReturnByValue).width() <= 120 && popup->pixmap(Qt::ReturnByValue).height() <= 120);
    dialog->showPreviewPopup(QPointF(120, 30), QPoint(300, 300));
    // The same label is asked again, so moving to a region without a picture has to hide it and
    // must not delete it.
    QVERIFY(!popup->isVisible());
}

// Numbers by clicks, shown as labels; a sound-only region warns and keeps
// its number; starting again asks before forgetting.
void TstImageMapRegionEdit::ordering()
{
    // The first region holds only a sound, the second nothing and the third two items, which are
    // the cases the check at the end has to tell apart.
    auto dialog = imageDialog({editRegion({QRect(10, 10, 40, 40)}, {{itemA, 2}}),
                               editRegion({QRect(100, 10, 40, 40)}, {}),
                               editRegion({QRect(200, 10, 40, 40)}, {{itemA, 0}, {itemB, 0}})});
    dialog->show();
    QGraphicsScene *scene = dialog->model().editorScene();
    QPushButton *ord = dialog->findChild<QPushButton *>(QStringLiteral("butOrd"));
    ord->click();
    // No region has a number yet, so there is nothing to forget and no question.
    QVERIFY(answers->shown().isEmpty());
    QCOMPARE(dialog->editMode(), vq::ImageMapDialog::Ordering);
    QCOMPARE(ord->text(), QStringLiteral("Hotovo"));
    // Numbers follow the clicks, not the chain: the third region gets 1 and the first gets 2. The
    // repeated click on the first changes nothing and uses up no number, so the second region gets
    // 3.
    editClick(scene, QPointF(220, 30));
    editClick(scene, QPointF(30, 30));
    editClick(scene, QPointF(30, 30));
    editClick(scene, QPointF(120, 30));
    const QList<vq::ImageMapEditRegion *> nodes = editNodes(*dialog);
    QCOMPARE(nodes.at(0)->ord, 2);
    QCOMPARE(nodes.at(1)->ord, 3);
    QCOMPARE(nodes.at(2)->ord, 1);
    for (vq::ImageMapEditRegion *node : nodes)
        QVERIFY(!node->labelItems.isEmpty());
    ord->click();
    QCOMPARE(answers->shown().size(), 1);
    // The warning says that an unsupported item is in the order. It comes when the ordering is
    // finished, and the mode ends all the same.
    QCOMPARE(answers->shown().first().title, QStringLiteral("Do seřazení je zahrnuta nepodporovaná položka"));
    QCOMPARE(answers->shown().first().text,
             QStringLiteral("Jsou podporovány pouze sekvence obrázků, textů a matematických výrazů."));
    QCOMPARE(dialog->editMode(), vq::ImageMapDialog::Idle);
    QCOMPARE(nodes.at(0)->ord, 2);
    // The labels belong to the mode and go with it, while the numbers stay in the nodes.
    for (vq::ImageMapEditRegion *node : nodes)
        QVERIFY(node->labelItems.isEmpty());
    const QList<vq::ImageMapRegion> shown = dialog->regions();
    QCOMPARE(shown.at(2).ord(), 1);
    answers->clear();
    // Now there are numbers to lose. The question is not confirmed here, so the mode is not
    // entered and the order stays.
    ord->click();
    QCOMPARE(answers->shown().size(), 1);
    QCOMPARE(answers->shown().first().title, QStringLiteral("Nové seřazení"));
    QCOMPARE(answers->shown().first().text, QStringLiteral("Stávající řazení bude zapomenuto. Pokračovat?"));
    QCOMPARE(dialog->editMode(), vq::ImageMapDialog::Idle);
    QCOMPARE(nodes.at(1)->ord, 3);
}

// After a left press and release, moves with only the right button held
// neither move rings nor insert handles.
void TstImageMapRegionEdit::rightButtonMoveDoesNothing()
{
    auto dialog = imageDialog({editRegion({QRect(10, 10, 40, 40)}, {})});
    dialog->show();
    QGraphicsScene *scene = dialog->model().editorScene();
    const QStringList before = editPointSets(*dialog);
    // One press inside the ring and one on its corner, the two places where a left drag would move
    // the ring or a handle.
    for (const QPointF &press : {QPointF(30, 30), QPointF(10, 10)}) {
        // The left button is pressed and released first. A dialog that remembered the press and
        // ignored which button is held would take the moves below for a drag.
        editClick(scene, press);
        editMouse(scene, QEvent::GraphicsSceneMouseMove, press + QPointF(20, 15), Qt::NoButton, Qt::RightButton);
        editMouse(scene, QEvent::GraphicsSceneMouseMove, press + QPointF(40, 25), Qt::NoButton, Qt::RightButton);
        QCOMPARE(editPointSets(*dialog), before);
    }
}

void TstImageMapRegionEdit::pageHeight_data()
{
    QTest::addColumn<QPointF>("to");
    QTest::addColumn<QString>("region");
    // The unit is 240 / 24 = 10, and 101 is nearest to 10 units, so the lower edge moves from 121
    // to 120.
    QTest::newRow("240 wide, 101 high ends 100 high") << QPointF(260, 121) << "1:20,20;20,120;260,120;260,20";
    // With 24 pixels of width the unit is 1, so any whole height fits and 101 stays.
    QTest::newRow("24 wide keeps its height") << QPointF(44, 121) << "1:20,20;20,121;44,121;44,20";
    // Without a drag there is no rectangle to correct, and the region keeps the one point.
    QTest::newRow("a press and release: one point") << QPointF(20, 20) << "1:20,20";
}

void TstImageMapRegionEdit::pageHeight()
{
    QFETCH(QPointF, to);
    QFETCH(QString, region);
    auto dialog = exerciseDialog();
    dialog->show();
    dialog->findChild<QToolButton *>(QStringLiteral("butAddPage"))->click();
    QCOMPARE(dialog->editMode(), vq::ImageMapDialog::Adding);
    QGraphicsScene *scene = dialog->model().editorScene();
    // This case is sent as a bare click, with no move events between press and release.
    if (to == QPointF(20, 20))
        editClick(scene, to);
    else
        editDrag(scene, QPointF(20, 20), to);
    QCOMPARE(editTexts(*dialog), QStringList{region});
}

void TstImageMapRegionEdit::pasteImageMap_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("added");
    // The first line names the format. In version 1.0 each further line is one region, with '|'
    // between its rings.
    const QString h = QStringLiteral("Folvex ImageMap 1.0\n");
    QTest::newRow("two regions") << h + "10,10;50,10;50,40|60,60;70,60;70,70\n100,100;120,100;120,120"
                                 << QStringList{"0:10,10;50,10;50,40|60,60;70,60;70,70", "0:100,100;120,100;120,120"};
    QTest::newRow("CR LF line ends") << QStringLiteral("Folvex ImageMap 1.0\r\n1,2;3,4;5,6\r\n7,8;9,10;11,12")
                                     << QStringList{"0:1,2;3,4;5,6", "0:7,8;9,10;11,12"};
    // The line feed at the end opens one more line, an empty region, and that refuses the whole
    // text. This is why copying writes no line end after the last region.
    QTest::newRow("a final line feed") << h + "1,2;3,4;5,6\n" << QStringList();
    QTest::newRow("header 1.2") << QStringLiteral("Folvex ImageMap 1.2\n1,2;3,4;5,6") << QStringList();
    QTest::newRow("header alone") << QStringLiteral("Folvex ImageMap 1.0") << QStringList();
    // The first region is well formed, but the bad number in the second refuses both: a paste
    // takes the whole text or nothing.
    QTest::newRow("a y that is no number") << h + "1,2;3,4;5,6\n1,2;3,x;5,6" << QStringList();
    // The limit is 1073741824, two to the power of 30, and this is one more.
    QTest::newRow("beyond the coordinate range") << h + "1,2;3,4;1073741825,6" << QStringList();
    // Values at the limit are read, then the region is shifted as a whole until it lies on the
    // map: 1073741824 goes to 300, the map's width, and 1073741814 to 290. The shape is kept and y
    // needs no shift.
    QTest::newRow("at the coordinate range, pulled in")
        << h + "1073741814,10;1073741824,10;1073741824,20" << QStringList{"0:290,10;300,10;300,20"};
    // Both ends are within the limit, but their distance is 2147483648, one more than an int can
    // hold.
    QTest::newRow("wider than the coordinate range")
        << h + "-1073741824,10;1073741824,10;0,20" << QStringList();
    QTest::newRow("an int overflow") << h + "1,2;3,4;99999999999,6" << QStringList();
    QString limit = h;
    QString over = h;
    // Writes exactly as many points as are allowed. The remainder by 300 keeps x between 0 and
    // 299, so that no point needs to be pulled in.
    for (int i = 0; i < vq::ImageMapDialog::maxPastedPoints; ++i)
        limit += QStringLiteral("%1,5;").arg(i % 300);
    // Taken while limit still ends with ';', so one point can be added directly. The ';' is cut
    // from limit afterwards.
    over = limit + QStringLiteral("7,7");
    limit.chop(1);
    // The star means that the points are counted instead of compared as text.
    QTest::newRow("10000 points") << limit << QStringList{QStringLiteral("*")};
    QTest::newRow("10001 points") << over << QStringList();
    // Version 1.1 puts a quoted kind before the geometry. The "Other" line is dropped whole, so
    // its unreadable geometry does no harm, and the page becomes a plain region of kind 0.
    QTest::newRow("version 1.1 into an image map: plain regions, unknown kinds dropped")
        << QStringLiteral("Folvex ImageMap 1.1\n\"Page\",\"1,2;3,4;5,6\"\n\"Other\",\"x\"\n\"\",\"7,8;9,10;11,12\"")
        << QStringList{"0:1,2;3,4;5,6", "0:7,8;9,10;11,12"};
    QTest::newRow("version 1.1, a blank before the comma")
        << QStringLiteral("Folvex ImageMap 1.1\n\"Page\" ,\"1,2;3,4;5,6\"") << QStringList();
}

void TstImageMapRegionEdit::pasteImageMap()
{
    QFETCH(QString, text);
    QFETCH(QStringList, added);
    auto dialog = imageDialog({editRegion({QRect(200, 150, 20, 20)}, {{itemA, 0}})});
    dialog->show();
    const QStringList before = editTexts(*dialog);
    // Goes through the real clipboard and the key in the view, so the shortcut is tested along
    // with the parser.
    QGuiApplication::clipboard()->setText(text);
    QTest::keyClick(dialog->graphicsView(), Qt::Key_V, Qt::ControlModifier);
    const QStringList after = editTexts(*dialog);
    // The region that was there before stays first and unchanged, and pasted ones follow it.
    QCOMPARE(after.mid(0, 1), before);
    if (added == QStringList{QStringLiteral("*")}) {
        QCOMPARE(after.size(), 2);
        QCOMPARE(editNodes(*dialog).at(1)->rings.first()->pointCount(), vq::ImageMapDialog::maxPastedPoints);
        return;
    }
    QVERIFY2(after.mid(1) == added, qPrintable(after.mid(1).join(QLatin1Char(' '))));
    for (vq::ImageMapEditRegion *node : editNodes(*dialog).mid(1)) {
        // The text carries geometry alone, so pasted regions start without actions and without a
        // place in the order.
        QVERIFY(node->actions.isEmpty());
        QCOMPARE(node->ord, 0);
    }
}

void TstImageMapRegionEdit::pasteExerciseMap_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("askedKind");  // the kind the region type dialog gives, 0 when it is not asked
    QTest::addColumn<QStringList>("added");
    // A page in the text settles the paste: the region without a kind is left out and no question
    // is asked.
    QTest::newRow("kinds Page and empty: only the page")
        << QStringLiteral("Folvex ImageMap 1.1\n\"Page\",\"0,0;0,100;240,100;240,0\"\n\"\",\"20,30;20,50;120,50;120,30\"")
        << 0 << QStringList{"1:0,0;0,100;240,100;240,0"};
    // The one answer is used for both regions. The triangle is replaced by its bounding box, since
    // regions of an exercise are rectangles.
    QTest::newRow("both kinds empty: asked once, a triangle made a rectangle")
        << QStringLiteral("Folvex ImageMap 1.1\n\"\",\"20,30;20,50;120,50\"\n\"\",\"5,5;5,10;10,10;10,5\"") << 3
        << QStringList{"3:20,30;20,50;120,50;120,30", "3:5,5;5,10;10,10;10,5"};
    // The page rule applies to pasted pages as to drawn ones: the unit is 10, and 101 goes to 100.
    QTest::newRow("version 1.0, a page 240 wide and 101 high ends 100 high")
        << QStringLiteral("Folvex ImageMap 1.0\n0,0;0,101;240,101;240,0") << 1
        << QStringList{"1:0,0;0,100;240,100;240,0"};
    // The height of 10 is raised to one unit of 1073741824 / 24, about 44.7 million. Clipped to
    // the map of 300 by 200, what remains is the edge at x = 0 from 0 to 200, and the page is
    // kept.
    QTest::newRow("a page as wide as the coordinate range: one corner on the map, it stays")
        << QStringLiteral("Folvex ImageMap 1.1\n\"Page\",\"-1073741824,0;0,0;0,10\"") << 0
        << QStringList{"1:0,0;0,200"};
    // Without a kind the region cannot be placed, so nothing is added.
    QTest::newRow("the kind question cancelled")
        << QStringLiteral("Folvex ImageMap 1.0\n0,0;0,101;240,101;240,0") << -1 << QStringList();
}

void TstImageMapRegionEdit::pasteExerciseMap()
{
    QFETCH(QString, text);
    QFETCH(int, askedKind);
    QFETCH(QStringList, added);
    auto dialog = exerciseDialog();
    dialog->show();
    for (const char *name : {"butEditPage", "butEditExc", "butEditBox"})
        dialog->findChild<QToolButton *>(QLatin1String(name))->setChecked(true);
    // For 0 nothing is queued, as no dialog is expected; the count of shown dialogs below checks
    // this too.
    if (askedKind != 0)
        answers->pushDialog([askedKind](QWidget *shown) {
            if (askedKind < 0)
                return int(QDialog::Rejected);
            const QList<QRadioButton *> buttons = shown->findChildren<QRadioButton *>();
            // The choice is found by the end of the button's object name, so renaming a radio
            // button in the form breaks this answer.
            for (QRadioButton *button : buttons)
                if (button->objectName().endsWith(askedKind == 1 ? QStringLiteral("Page")
                                                  : askedKind == 2 ? QStringLiteral("Exc")
                                                                   : QStringLiteral("Box")))
                    button->setChecked(true);
            return int(QDialog::Accepted);
        });
    dialog->pasteRegionsText(text);
    QCOMPARE(answers->shown().size(), askedKind != 0 ? 1 : 0);
    QCOMPARE(editTexts(*dialog), added);
    // Pasted regions come out marked, ready for the next step on them.
    for (vq::ImageMapEditRegion *node : editNodes(*dialog))
        QVERIFY(node->rings.first()->isMarked());
}

// 50 MB of points pastes nothing, and quickly.
void TstImageMapRegionEdit::pasteHugeText()
{
    auto dialog = imageDialog({});
    dialog->show();
    QString text = QStringLiteral("Folvex ImageMap 1.0\n");
    const QString chunk = QStringLiteral("12,34;");
    // The text is built in one buffer. The 64 extra characters hold the header and the last chunk,
    // which may run past the limit of the loop.
    text.reserve(50 * 1000 * 1000 + 64);
    // A chunk has 6 characters, so this makes over 8 million points, far beyond the 10000 allowed.
    // The paste must give up early instead of storing them.
    while (text.size() < 50 * 1000 * 1000)
        text += chunk;
    // The work in processor time, which a loaded machine does not stretch.
    vqtest::ThreadCpuClock clock;
    // Started after the text is built, so the time covers the paste alone.
    clock.start();
    dialog->pasteRegionsText(text);
    QVERIFY2(clock.elapsed() < 5000, qPrintable(QString::number(clock.elapsed())));
    QVERIFY(editNodes(*dialog).isEmpty());
}

// Control+C writes the marked regions; with nothing marked the clipboard
// keeps its text. The text goes into another picture's map.
void TstImageMapRegionEdit::copyKeys()
{
    auto dialog = imageDialog({editRegion({QRect(10, 10, 40, 40)}, {{itemA, 0}}),
                               editRegion({QRect(100, 10, 40, 40)}, {}), editRegion({QRect(200, 10, 40, 40)}, {})});
    dialog->show();
    QGuiApplication::clipboard()->setText(QStringLiteral("kept"));
    QTest::keyClick(dialog->graphicsView(), Qt::Key_C, Qt::ControlModifier);
    // Nothing is marked, so copying must leave the clipboard alone instead of writing a bare
    // header.
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("kept"));
    const QList<vq::ImageMapEditRegion *> nodes = editNodes(*dialog);
    // The first and third regions are marked and the middle one is not, so the text must skip a
    // region between two copied ones.
    dialog->toggleRegionMarks(nodes.at(0));
    dialog->toggleRegionMarks(nodes.at(2));
    // Control+Insert is the second key for copying, as Shift+Insert below is for pasting.
    QTest::keyClick(dialog->graphicsView(), Qt::Key_Insert, Qt::ControlModifier);
    const QString text = QGuiApplication::clipboard()->text();
    // The regions are written in chain order, and the text ends without a line feed, which pasting
    // would refuse.
    QCOMPARE(text, QStringLiteral("Folvex ImageMap 1.0\n10,10;50,10;50,50;10,50\n200,10;240,10;240,50;200,50"));
    // The first dialog must be gone before the next is made: imageDialog() overwrites stored, to
    // which the first one still points.
    dialog.reset();
    auto second = imageDialog({});
    second->show();
    QTest::keyClick(second->graphicsView(), Qt::Key_Insert, Qt::ShiftModifier);
    QCOMPARE(editTexts(*second),
             (QStringList{"0:10,10;50,10;50,50;10,50", "0:200,10;240,10;240,50;200,50"}));
}

// "Duplikovat" twice: copies at +10 and +20, without actions or order.
void TstImageMapRegionEdit::duplicate()
{
    vq::ImageMapRegion original = editRegion({QRect(10, 10, 40, 40)}, {{itemA, 0}});
    original.setOrd(1);
    auto dialog = imageDialog({original});
    dialog->show();
    auto *scene = dialog->model().editorScene();
    for (int i = 0; i < 2; ++i) {
        // The point 12,12 lies in the original but in neither copy, which start at 20,20 and
        // 30,30. So both rounds duplicate the original, and the second copy still moves on to +20
        // instead of covering the first.
        QVERIFY(scene->prepareMenu(QPointF(12, 12)));
        scene->slot_duplicate();
    }
    QCOMPARE(editTexts(*dialog), (QStringList{"0:10,10;50,10;50,50;10,50", "0:20,20;60,20;60,60;20,60",
                                              "0:30,30;70,30;70,70;30,70"}));
    const QList<vq::ImageMapEditRegion *> nodes = editNodes(*dialog);
    // The original has an action and ord 1; a copy that kept either would show it here.
    QVERIFY(nodes.at(1)->actions.isEmpty() && nodes.at(2)->actions.isEmpty());
    QCOMPARE(nodes.at(1)->ord + nodes.at(2)->ord, 0);
}

// The dialogs, the clipboard and the key events need a full QApplication, which this macro
// creates.
QTEST_MAIN(TstImageMapRegionEdit)
#include "tst_imagemapregionedit.moc"
