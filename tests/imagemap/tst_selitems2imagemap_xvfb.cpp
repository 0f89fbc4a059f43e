// "Vytvořit obrázkovou mapu..." in the main window on the demo title: the
// selected rectangles and group become the regions of a new picture's map
// and leave the page; an unreadable picture changes nothing, and neither
// does a picture the title refuses.
#include "ModalAnswerer.h"
#include "WaitUntil.h"
#include "../titledb/SqliteCli.h"

#include "app/Prompts.h"
#include "app/UserCredentials.h"
#include "imagemap/SelectedItemsToImageMap.h"
#include "items/GraphicsFileItem.h"
#include "items/ItemGroup.h"
#include "mainwindow/InsertRows.h"
#include "mainwindow/MainWindow.h"
#include "scene/FreeHandScene.h"
#include "scene/VarnelView.h"
#include "titledb/VarnelFile.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QGraphicsRectItem>
#include <QGraphicsView>
#include <QImage>
#include <QProcess>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

namespace {

// Runs the action "actionSelItems2IM" in the real main window on a generated demo title, then
// compares the title's database and the page scene with what was selected. initTestCase makes and
// opens the title once, so the window, the page, its items and the remembered picture folder carry
// over from test to test. Queued answers stand in for the user in modal dialogs, and sql() commits
// before it asks the sqlite command line for the stored rows. The order of the slots matters:
// selectionBecomesMap creates the "pictures" folder and leaves it as the dialog's start folder,
// which the later tests build on.
QString selRegionText(const vq::ImageMapRegion &region)
{
    return region.text();
}

} // namespace

class TstSelItems2ImageMapXvfb : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void groupCornersCut();
    void selectionBecomesMap();
    void unreadablePictureHidesNothing_data();
    void unreadablePictureHidesNothing();
    void refusedPictureHidesNothing();

private:
    QGraphicsItem *addRect(int left, int top, int width, int height);
    int makeGroup(const QList<QGraphicsItem *> &members);
    void selectOnly(const QList<QGraphicsItem *> &items);
    QString sql(const QString &statement);
    QAction *action() const;

    QTemporaryDir folder;
    // Set in initTestCase, inside the temporary folder; the open title and the command line in
    // sql() both work on this one file.
    QString path;
    vq::MainWindow *window = nullptr;
    // Created after the platform check, so it stays null when the tests are skipped.
    std::unique_ptr<vqtest::ModalAnswerer> answers;
};

void TstSelItems2ImageMapXvfb::initTestCase()
{
    // A skip in initTestCase skips the whole test class, so no later slot runs without a window.
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        QSKIP("needs a real X display (run through CTest, which starts Xvfb)");
    QVERIFY(folder.isValid());
    path = folder.filePath(QStringLiteral("demo/DEMO.vq"));
    QProcess tool;
    tool.start(QStringLiteral(FOLVEX_DEMO_TOOL), {path});
    // Comes back false both on a timeout and when the tool could not be started.
    QVERIFY2(tool.waitForFinished(vqtest::waitMs), "make-demo-title did not end in time");
    QVERIFY2(tool.exitStatus() == QProcess::NormalExit && tool.exitCode() == 0,
             qPrintable(QString::fromLocal8Bit(tool.readAllStandardError())));
    answers.reset(new vqtest::ModalAnswerer);
    vq::setCurrentUser(vq::UserCredentials());
    window = vq::MainWindow::instance();
    window->setCurrentUserLogin(QStringLiteral("ucitel"));
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    QVERIFY(window->openTitleFile(path, nullptr, 0, 0, true));
    QVERIFY(vq::openTitle && vq::openTitle->activePageId() > 0);
    // init() uses pageScene() without a check before every test, so the scene has to exist before
    // this slot ends.
    VQ_WAIT_VERIFY(window->pageScene() != nullptr, QStringLiteral("no page scene"));
}

void TstSelItems2ImageMapXvfb::init()
{
    // The tests compare the number of prompts shown, so the ones left by an earlier test or data
    // row must go first.
    answers->clear();
    window->pageScene()->clearSelection();
}

QAction *TstSelItems2ImageMapXvfb::action() const
{
    // Looked up by object name; a renamed action gives null here, which selectionBecomesMap checks
    // before the first trigger.
    return window->findChild<QAction *>(QStringLiteral("actionSelItems2IM"));
}

QGraphicsItem *TstSelItems2ImageMapXvfb::addRect(int left, int top, int width, int height)
{
    vq::FileItem row = vq::newInsertRow(QStringLiteral("rect"), left, top, width, height, QString());
    return vq::insertRowOnPage(row, true);
}

// Groups the members through the window's own slot and reads the new group from the selection it
// leaves. Anything but exactly one selected ItemGroup gives -1, which the caller tells apart by
// asking for an id above 0.
int TstSelItems2ImageMapXvfb::makeGroup(const QList<QGraphicsItem *> &members)
{
    selectOnly(members);
    window->on_actionGroupItems_triggered();
    const QList<QGraphicsItem *> selected = window->pageScene()->selectedItems();
    auto *group = selected.size() == 1 ? dynamic_cast<vq::ItemGroup *>(selected.first()) : nullptr;
    return group ? group->groupId() : -1;
}

void TstSelItems2ImageMapXvfb::selectOnly(const QList<QGraphicsItem *> &items)
{
    window->pageScene()->clearSelection();
    for (QGraphicsItem *item : items)
        item->setSelected(true);
}

QString TstSelItems2ImageMapXvfb::sql(const QString &statement)
{
    // The command line is a separate process and sees committed data only, so pending changes are
    // written out first. Failures come back as text in brackets, which makes the comparison in the
    // test fail and show the cause.
    if (!vq::openTitle->commitChanges())
        return QStringLiteral("(not saved)");
    const vqtest::CliResult result = vqtest::sqliteCli(path, statement);
    return result.ok ? result.out.trimmed() : QStringLiteral("(failed: %1)").arg(result.err);
}

// A group's bounding rectangle gives its corners cut to whole pixels; an
// item without a row is passed over.
void TstSelItems2ImageMapXvfb::groupCornersCut()
{
    vq::ItemGroup group(window->view(), 77);
    // The right edge is 10.7 + 20.6 = 31.3 and the bottom 5.2 + 9.9 = 15.1, so cutting gives 10,
    // 5, 31 and 15. Rounding would turn the left edge into 11. The group takes ownership of the
    // child, hence the allocation on the heap.
    auto *child = new QGraphicsRectItem(10.7, 5.2, 20.6, 9.9);
    // A pen one pixel wide would widen the bounds by half a pixel on each side: the top would be
    // 4.7 and be cut to 4.
    child->setPen(Qt::NoPen);
    group.addToGroup(child);
    QGraphicsRectItem stray(0, 0, 5, 5);
    const QList<vq::ImageMapRegion> regions = vq::selectedItemRegions({&stray, &group});
    QCOMPARE(regions.size(), 1);
    QCOMPARE(selRegionText(regions.first()), QStringLiteral("10,5;10,15;31,15;31,5"));
    // The pair holds the id first and then 1 for a group; the table read in selectionBecomesMap
    // lists them the other way round, action_group before action_id.
    QCOMPARE(regions.first().actions(), (QList<vq::ImageMapAction>{{77, 1}}));
    QCOMPARE(regions.first().id(), -1);
}

void TstSelItems2ImageMapXvfb::selectionBecomesMap()
{
    QGraphicsItem *first = addRect(10, 20, 30, 40);
    QGraphicsItem *second = addRect(100, 110, 50, 20);
    const int groupId = makeGroup({addRect(200, 200, 20, 20), addRect(230, 210, 20, 20)});
    QVERIFY(first && second && groupId > 0);
    auto *firstItem = dynamic_cast<vq::GraphicsFileItem *>(first);
    auto *secondItem = dynamic_cast<vq::GraphicsFileItem *>(second);
    vq::ItemGroup *group = window->groupById(groupId);
    QVERIFY(group);
    selectOnly({first, second, group});
    // Qt promises no particular order for selectedItems(), so the expected rows follow this list
    // and not the order of selecting. It is read before the trigger, while the three items are
    // still selected.
    const QList<QGraphicsItem *> order = window->pageScene()->selectedItems();
    QCOMPARE(order.size(), 3);
    QStringList expected;
    for (QGraphicsItem *item : order) {
        if (item == group)
            expected << QStringLiteral("1|%1").arg(groupId);
        else
            expected << QStringLiteral("0|%1").arg(dynamic_cast<vq::GraphicsFileItem *>(item)->id);
    }
    const QString picture = folder.filePath(QStringLiteral("pictures/map.png"));
    QVERIFY(QDir().mkpath(QFileInfo(picture).absolutePath()));
    QImage image(300, 240, QImage::Format_ARGB32);
    image.fill(QColor(200, 220, 240));
    QVERIFY(image.save(picture));
    // A folder that differs from the picture's own, so the test can see both that the dialog
    // starts here and that the choice replaces it afterwards.
    vq::prompts::imageFileDialogPath() = folder.filePath(QStringLiteral("elsewhere"));
    // Queued before the trigger, because the file dialog runs inside trigger() and needs its
    // answer by then.
    answers->pushValue(picture);
    QVERIFY(action());
    action()->trigger();

    QCOMPARE(answers->shown().size(), 1);
    QCOMPARE(answers->last().kind, QStringLiteral("getOpenFileName"));
    QCOMPARE(answers->last().title, QStringLiteral("Zvol obrázek"));
    QCOMPARE(answers->last().text, QStringLiteral("Obrázky (*.png *.PNG *.jpg *.JPG *.gif *.GIF *.bmp *.BMP)"));
    // For a file dialog the recorded value is the folder it was opened on, not the file that was
    // answered.
    QCOMPARE(answers->last().value.toString(), folder.filePath(QStringLiteral("elsewhere")));
    QCOMPARE(QDir::cleanPath(vq::prompts::imageFileDialogPath()), QDir::cleanPath(QFileInfo(picture).absolutePath()));

    QCOMPARE(sql(QStringLiteral("select hidden from items where id in (%1, %2) order by id;")
                     .arg(firstItem->id)
                     .arg(secondItem->id)),
             QStringLiteral("1\n1"));
    QCOMPARE(sql(QStringLiteral("select hidden from item_groups where id = %1;").arg(groupId)), QStringLiteral("1"));
    // The highest id picks the picture just inserted, whatever other images the title holds.
    const QString image_row =
        sql(QStringLiteral("select id, left, top, width, height, layer from items where type = 'image' "
                           "order by id desc limit 1;"));
    const QStringList imageFields = image_row.split(QLatin1Char('|'));
    QCOMPARE(imageFields.size(), 6);
    QCOMPARE(imageFields.mid(1), (QStringList{"0", "0", "300", "240", "112"}));
    const QString maps = sql(QStringLiteral("select action_group, action_id, region from image_maps where image_id = %1 "
                                            "order by id;")
                                 .arg(imageFields.first()));
    const QStringList rows = maps.split(QLatin1Char('\n'));
    QCOMPARE(rows.size(), 3);
    QStringList actions;
    // Keeps "action_group|action_id" and drops the corners, which gives the same form as the
    // expected list.
    for (const QString &row : rows)
        actions << row.section(QLatin1Char('|'), 0, 1);
    QCOMPARE(actions, expected);
    // The rectangle at 10,20 of 30 x 40 runs from the top left corner down, right and up again:
    // 10,20 then 10,60 then 40,60 then 40,20. The comparison of the actions above has already
    // proved that this row is there.
    for (const QString &row : rows)
        if (row.section(QLatin1Char('|'), 1, 1).toInt() == firstItem->id)
            QCOMPARE(row.section(QLatin1Char('|'), 2), QStringLiteral("10,20;10,60;40,60;40,20"));

    // The objects are off the page and the picture is on it, with its map.
    VQ_WAIT_VERIFY(window->itemById(firstItem->id) == nullptr, QStringLiteral("the first rectangle is still shown"));
    // The group object must still exist here: it is hidden, while a hidden rectangle can no longer
    // be found by its id.
    QVERIFY(!group->isVisible());
    vq::GraphicsFileItem *made = window->itemById(imageFields.first().toInt());
    QVERIFY(made);
    QCOMPARE(made->graphicsItem()->pos(), QPointF(0, 0));
    QCOMPARE(made->imageMaps.size(), 3);
}

void TstSelItems2ImageMapXvfb::unreadablePictureHidesNothing_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("message");
    QTest::newRow("text named .png") << "text.png" << "critical" << "Chyba" << "Neplatný obrázek.";
    QTest::newRow("too large") << "wide.png" << "warning" << "Příliš velký obrázek"
                               << "Obrázek je moc velký!\nProsím před dalším pokusem o vložení ho zmenšete.";
}

// A picture that cannot be read or is too large changes nothing; the file
// dialog starts where the last picture was chosen.
void TstSelItems2ImageMapXvfb::unreadablePictureHidesNothing()
{
    QFETCH(QString, name);
    QFETCH(QString, kind);
    QFETCH(QString, title);
    QFETCH(QString, message);
    QGraphicsItem *rect = addRect(20, 20, 10, 10);
    QVERIFY(rect);
    const int id = dynamic_cast<vq::GraphicsFileItem *>(rect)->id;
    // Counted after the rectangle was added, so an equal count later means that no picture row was
    // left behind.
    const QString before = sql(QStringLiteral("select count(*) from items;"));
    selectOnly({rect});
    const QString chosen = folder.filePath(QStringLiteral("pictures/") + name);
    QVERIFY(QDir().mkpath(QFileInfo(chosen).absolutePath()));
    if (name == QLatin1String("wide.png")) {
        // Just one pixel high, so it is the width that makes the picture too large; the file
        // itself is valid and readable.
        QImage wide(6401, 1, QImage::Format_Mono);
        wide.fill(0);
        QVERIFY(wide.save(chosen));
    } else {
        QFile file(chosen);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("just some words, not a picture\n");
        file.close();
    }
    answers->pushValue(chosen);
    action()->trigger();
    // The file dialog comes first and the message second, which is why first() and last() are
    // examined below.
    QCOMPARE(answers->shown().size(), 2);
    QCOMPARE(QDir::cleanPath(answers->shown().first().value.toString()),
             QDir::cleanPath(folder.filePath(QStringLiteral("pictures"))));
    QCOMPARE(answers->last().kind, kind);
    QCOMPARE(answers->last().title, title);
    QCOMPARE(answers->last().text, message);
    QCOMPARE(sql(QStringLiteral("select hidden from items where id = %1;").arg(id)), QStringLiteral("0"));
    QCOMPARE(sql(QStringLiteral("select count(*) from items;")), before);
    QVERIFY(window->itemById(id));
}

// A picture row the title refuses: nothing is hidden and no map is left.
void TstSelItems2ImageMapXvfb::refusedPictureHidesNothing()
{
    QGraphicsItem *rect = addRect(40, 40, 10, 10);
    QVERIFY(rect);
    const int id = dynamic_cast<vq::GraphicsFileItem *>(rect)->id;
    const QString maps = sql(QStringLiteral("select count(*) from image_maps;"));
    // A temporary trigger exists only on the connection that created it, so it has to be made on
    // the title's own connection to meet the insert of the action.
    QSqlQuery refuse(*vq::openTitle->database);
    // The condition on the type lets other rows through and stops the picture row alone. The text
    // given to raise() is the one quoted in the error message below.
    QVERIFY(refuse.exec(QStringLiteral("create temp trigger vq_test_refuse_image before insert on items "
                                       "when new.type = 'image' begin select raise(abort, 'refused'); end")));
    selectOnly({rect});
    QImage image(50, 40, QImage::Format_ARGB32);
    image.fill(Qt::red);
    const QString picture = folder.filePath(QStringLiteral("pictures/refused.png"));
    QVERIFY(image.save(picture));
    answers->pushValue(picture);
    action()->trigger();
    // Dropped before the comparisons, because a failing one leaves the function at once and the
    // trigger would stay on the shared connection.
    QVERIFY(refuse.exec(QStringLiteral("drop trigger vq_test_refuse_image")));
    QCOMPARE(answers->last().kind, QStringLiteral("critical"));
    QCOMPARE(answers->last().text, QStringLiteral("Obrázkovou mapu z vybraných objektů se nepodařilo vytvořit, protože databáze titulu hlásí „refused“."));
    QCOMPARE(sql(QStringLiteral("select hidden from items where id = %1;").arg(id)), QStringLiteral("0"));
    QCOMPARE(sql(QStringLiteral("select count(*) from image_maps;")), maps);
    QVERIFY(window->itemById(id));
    QVERIFY(rect->isVisible());
}

QTEST_MAIN(TstSelItems2ImageMapXvfb)
#include "tst_selitems2imagemap_xvfb.moc"
