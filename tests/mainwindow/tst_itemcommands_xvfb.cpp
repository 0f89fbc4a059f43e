// Commands on page objects in the real main window on a real X display:
// items are picked with the pointer and the keys come from xdotool as X
// events; the rows are read back with the sqlite3 tool after Ctrl+S. The
// edition hides the authoring actions, so a case shows the action it needs
// first; the layer change has no key and is triggered as its menu would.
#include "ModalAnswerer.h"
#include "RunWithTimeout.h"
#include "NewTitle.h"
#include "TitleWindowFixture.h"
#include "WaitUntil.h"
#include "XdoDriver.h"
#include "XdoSearch.h"
#include "app/PrefStore.h"
#include "mainwindow/MainWindow.h"
#include "scene/VarnelScene.h"
#include "scene/VarnelView.h"
#include "titledb/FileItem.h"
#include "titledb/TitleContext.h"
#include "titledb/VarnelFile.h"
#include "../titledb/SqliteCli.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QImage>
#include <QSqlDatabase>
#include <QTextStream>
#include <QTimer>
#include <QtTest>

#include <memory>

namespace {

constexpr int secondPage = 902;

// A visible row of the type at the box, for the title's insert calls.
vq::FileItem itemRecord(const QString &type, const QRect &box, int layer)
{
    vq::FileItem record;
    record.FileItem::type = type;
    record.left = box.x();
    record.top = box.y();
    record.width = box.width();
    record.height = box.height();
    record.layer = layer;
    record.visible = true;
    return record;
}

// The switch of the child process that runs the touch-interface command.
constexpr char touchSwitchChild[] = "--touch-switch-child";

// The program in a process of its own: the main window with a title,
// changed when asked, the touch-interface command triggered as its button
// triggers it, and the event loop's end as the exit code. The boxes shown
// are printed one a line.
class TouchSwitchChild : private vqtest::TitleWindowFixture
{
public:
    int run(bool change)
    {
        vq::loadPreferences();
        vq::prefs.setFlag(vq::PrefFlag::tabletOpt, false);
        vqtest::ModalAnswerer answerer;
        // The notice is acknowledged; a question about saving is answered No.
        answerer.push(QMessageBox::Ok);
        answerer.push(QMessageBox::No);
        if (!openTitleWindow(QStringLiteral("dotyk"), QStringLiteral("Dotyk")))
            return 90;
        if (change) {
            const vq::FileItem record = itemRecord(QStringLiteral("rect"), QRect(0, 0, 50, 40), 3);
            if (vq::openTitle->insertRectRow(record, vq::openTitle->activePageId()) <= 0)
                return 91;
        }
        QTimer::singleShot(0, window, [this]() { window->formAction("actionTabletOpt")->trigger(); });
        const int code = QApplication::exec();
        QTextStream out(stdout);
        for (const vqtest::ModalAnswerer::Shown &box : answerer.shown())
            out << box.title << '\n';
        out << "touch " << (vq::prefs.flag(vq::PrefFlag::tabletOpt) ? "on" : "off") << '\n';
        return code;
    }
};

} // namespace

class TestItemCommandsXvfb : public QObject, private vqtest::TitleWindowFixture
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void layerAndHide();
    void lockAndUnlockWithGroup();
    void groupAndUngroup();
    void playerDetailWindow();
    void imageMapPrompt_data();
    void imageMapPrompt();
    void touchSwitchEndsProgram_data();
    void touchSwitchEndsProgram();

private:
    int addRect(const QRect &box);
    int addPicture(const QString &src, const QRect &box);
    // Shows the page again and waits until the items are on it.
    bool showItems(const QList<int> &ids);
    // Shows a hidden action of the edition, so that its key reaches it.
    void showAction(const char *name);
    bool xdo(const QStringList &args);
    // Clicks the page point, with Ctrl held when adding to the selection.
    bool click(const QPointF &scenePos, bool addToSelection = false);
    // The key to the main window, made the active window first.
    bool key(const QString &name);
    // Ctrl+S, then the lines of the SQL as sqlite3 reads them from the file
    // once they are the expected ones or the time has passed.
    QStringList saved(const QString &sql, const QStringList &expected);
    // The ids of the visible X windows named "Detail".
    QStringList detailWindows();

    std::unique_ptr<vqtest::ModalAnswerer> answerer;
    int page = -1;
    QString lastError;
};

void TestItemCommandsXvfb::initTestCase()
{
    if (qEnvironmentVariableIsSet("QT_QPA_PLATFORM") || QGuiApplication::platformName() != QLatin1String("xcb"))
        QSKIP("needs a real X display (run through CTest, which starts Xvfb)");
    vq::loadPreferences();
    answerer.reset(new vqtest::ModalAnswerer);
    QVERIFY(openTitleWindow(QStringLiteral("prikazy"), QStringLiteral("Příkazy")));
    vq::titlecontext::setTitleWritable(true);
    window->setGeometry(0, 0, 1300, 1000);
    page = vq::openTitle->activePageId();
    QVERIFY(vqtest::addPage(secondPage, 2, 0, false, QString()));
    vq::openTitle->reloadPages(QSqlDatabase::database());
    QCOMPARE(vq::openTitle->activePageId(), page);
    QVERIFY(QDir().mkpath(titleFolder + QStringLiteral("/images")));
    trigger("actionZoom100");
    VQ_WAIT_VERIFY(qAbs(window->view()->transform().m11() - 1.0) < 1e-9,
                   QStringLiteral("scale %1").arg(window->view()->transform().m11()));
}

void TestItemCommandsXvfb::init()
{
    // Every case starts on the first page with no items and nothing selected.
    vqtest::execSql(QStringLiteral("update items set group_id = null"));
    vqtest::execSql(QStringLiteral("delete from items"));
    vqtest::execSql(QStringLiteral("delete from item_groups"));
    if (vq::openTitle->activePageId() != page)
        vq::openTitle->setActivePage(page);
    vq::openTitle->showActPage();
    answerer->clear();
    xdo({QStringLiteral("mousemove"), QStringLiteral("--sync"), QStringLiteral("3"), QStringLiteral("3")});
}

void TestItemCommandsXvfb::cleanup()
{
    if (QAction *player = window->formAction("actionModePlayer"); player && player->isChecked())
        player->trigger();
    window->closeDetailWindows();
}

int TestItemCommandsXvfb::addRect(const QRect &box)
{
    vq::FileItem record = itemRecord(QStringLiteral("rect"), box, 3);
    record.brushColor = QStringLiteral("#ff3060c0");
    record.penColor = QStringLiteral("#ff000000");
    record.penWidth = 2;
    return vq::openTitle->insertRectRow(record, page);
}

int TestItemCommandsXvfb::addPicture(const QString &src, const QRect &box)
{
    QImage picture(box.size(), QImage::Format_RGB32);
    picture.fill(qRgb(40, 150, 90));
    if (!picture.save(titleFolder + QLatin1Char('/') + src))
        return -1;
    vq::FileItem record = itemRecord(QStringLiteral("image"), box, 5);
    record.src = src;
    return vq::openTitle->insertImageRow(record, page);
}

bool TestItemCommandsXvfb::showItems(const QList<int> &ids)
{
    vq::openTitle->showActPage();
    const auto allShown = [&]() {
        for (int id : ids)
            if (!window->varnelScene() || !window->varnelScene()->getItemById(id))
                return false;
        return true;
    };
    if (vqtest::waitUntil(allShown))
        return true;
    lastError = QStringLiteral("the items are not on the page");
    return false;
}

void TestItemCommandsXvfb::showAction(const char *name)
{
    QAction *action = window->formAction(name);
    QVERIFY2(action, name);
    action->setEnabled(true);
    action->setVisible(true);
}

bool TestItemCommandsXvfb::xdo(const QStringList &args)
{
    return vqtest::runXdo(args, &lastError);
}

bool TestItemCommandsXvfb::click(const QPointF &scenePos, bool addToSelection)
{
    vq::VarnelView *view = window->view();
    // A page just shown may still be laid out and scrolled into place: the
    // click goes where the point stands once the view has settled.
    QString seen;
    const auto screenPoint = [&]() {
        return view->viewport()->mapToGlobal(view->mapFromScene(scenePos));
    };
    if (!vqtest::waitSteady(
            [&]() {
                const QPoint p = screenPoint();
                return QStringLiteral("%1,%2").arg(p.x()).arg(p.y());
            },
            &seen)) {
        lastError = QStringLiteral("the view kept moving; the point was last at ") + seen;
        return false;
    }
    const QPoint at = screenPoint();
    QStringList args{QStringLiteral("mousemove"), QStringLiteral("--sync"), QString::number(at.x()),
                     QString::number(at.y())};
    if (addToSelection)
        args << QStringLiteral("keydown") << QStringLiteral("ctrl");
    args << QStringLiteral("click") << QStringLiteral("1");
    if (addToSelection)
        args << QStringLiteral("keyup") << QStringLiteral("ctrl");
    return xdo(args);
}

bool TestItemCommandsXvfb::key(const QString &name)
{
    window->raise();
    window->activateWindow();
    if (!QTest::qWaitForWindowActive(window, vqtest::waitMs)) {
        lastError = QStringLiteral("the main window did not become active");
        return false;
    }
    return xdo({QStringLiteral("key"), QStringLiteral("--clearmodifiers"), name});
}

QStringList TestItemCommandsXvfb::saved(const QString &sql, const QStringList &expected)
{
    if (!key(QStringLiteral("ctrl+s")))
        return {QStringLiteral("Ctrl+S not sent: ") + lastError};
    QStringList rows;
    vqtest::waitUntil([&]() {
        rows = vqtest::sqliteLines(titlePath, sql);
        return vq::openTitle->isModified() == 0 && rows == expected;
    });
    return rows;
}

QStringList TestItemCommandsXvfb::detailWindows()
{
    QStringList ids;
    vqtest::waitUntil([&ids]() {
        return vqtest::xdoSearch({QStringLiteral("--onlyvisible"), QStringLiteral("--name"), QStringLiteral("^Detail polo")},
                                 &ids);
    });
    return ids;
}

// A rectangle and a group selected together: the layer answered 7 goes to
// the item row and the group row; hiding the rectangle takes it off the page
// and marks its row hidden.
void TestItemCommandsXvfb::layerAndHide()
{
    const int rect = addRect(QRect(100, 100, 150, 80));
    const QList<int> members{addRect(QRect(350, 100, 100, 60)), addRect(QRect(470, 100, 100, 60))};
    const int group = vq::openTitle->createGroup(members, 3, false, false, QString(), QString());
    QVERIFY(rect > 0 && members.at(0) > 0 && members.at(1) > 0 && group > 0);
    QVERIFY2(showItems({rect, members.at(0), members.at(1)}), qPrintable(lastError));

    QVERIFY2(click(QPointF(175, 140)), qPrintable(lastError));
    QVERIFY2(click(QPointF(400, 130), true), qPrintable(lastError));
    VQ_WAIT_COMPARE(window->varnelScene()->selectedItems().size(), 2);
    answerer->pushValue(7);
    trigger("actionChangeLayer");
    QVERIFY(answerer->sawText(QStringLiteral("Změna vrstvy")));
    const QString layers = QStringLiteral("select 'item', layer from items where id = %1 "
                                          "union all select 'group', layer from item_groups where id = %2;")
                               .arg(rect).arg(group);
    const QStringList expected{QStringLiteral("item|7"), QStringLiteral("group|7")};
    QCOMPARE(saved(layers, expected), expected);

    showAction("actionHide");
    QVERIFY2(showItems({rect}), qPrintable(lastError));
    QVERIFY2(click(QPointF(175, 140)), qPrintable(lastError));
    VQ_WAIT_COMPARE(window->varnelScene()->selectedItems().size(), 1);
    QVERIFY2(key(QStringLiteral("ctrl+h")), qPrintable(lastError));
    VQ_WAIT_VERIFY(!window->varnelScene()->getItemById(rect), QStringLiteral("the rectangle is still on the page"));
    // The group stays as it was.
    QVERIFY(window->varnelScene()->getItemById(members.at(0)));
    const QString hidden = QStringLiteral("select id, hidden from items where id in (%1, %2) order by id;")
                               .arg(rect).arg(members.at(0));
    const QStringList hiddenExpected{QStringLiteral("%1|1").arg(rect), QStringLiteral("%1|0").arg(members.at(0))};
    QCOMPARE(saved(hidden, hiddenExpected), hiddenExpected);
}

// A rectangle and a group selected together: Ctrl+L locks the item row for
// 'anonymous' and the group row; the unlock command answered Yes unlocks
// every row of the page, also one that was not selected.
void TestItemCommandsXvfb::lockAndUnlockWithGroup()
{
    const int rect = addRect(QRect(100, 100, 150, 80));
    const QList<int> members{addRect(QRect(350, 100, 100, 60)), addRect(QRect(470, 100, 100, 60))};
    const int group = vq::openTitle->createGroup(members, 3, false, false, QString(), QString());
    const int apart = addRect(QRect(100, 400, 100, 60));
    QVERIFY(rect > 0 && members.at(0) > 0 && members.at(1) > 0 && group > 0 && apart > 0);
    QVERIFY2(showItems({rect, members.at(0), members.at(1), apart}), qPrintable(lastError));
    showAction("actionLock");
    showAction("actionUnlock");

    QVERIFY2(click(QPointF(175, 140)), qPrintable(lastError));
    QVERIFY2(click(QPointF(400, 130), true), qPrintable(lastError));
    VQ_WAIT_COMPARE(window->varnelScene()->selectedItems().size(), 2);
    QVERIFY2(key(QStringLiteral("ctrl+l")), qPrintable(lastError));
    const QString locks = QStringLiteral("select id, coalesce(locked_by, '') from items order by id;");
    const QString groupLock = QStringLiteral("select id, locked from item_groups;");
    QStringList expected{QStringLiteral("%1|anonymous").arg(rect), QStringLiteral("%1|").arg(members.at(0)),
                         QStringLiteral("%1|").arg(members.at(1)), QStringLiteral("%1|").arg(apart)};
    QCOMPARE(saved(locks, expected), expected);
    QCOMPARE(vqtest::sqliteLines(titlePath, groupLock), QStringList{QStringLiteral("%1|1").arg(group)});

    // The page's one remaining free row locked too, then all unlocked.
    vqtest::execSql(QStringLiteral("update items set locked_by = 'ucitel' where id = ?"), {apart});
    answerer->clear();
    answerer->push(QMessageBox::Yes);
    QVERIFY2(key(QStringLiteral("ctrl+shift+l")), qPrintable(lastError));
    VQ_WAIT_VERIFY(answerer->sawText(QStringLiteral("Odemknout všechny položky stránky?")),
                   QStringLiteral("no unlock question"));
    QCOMPARE(answerer->last().title, QStringLiteral("Odemčení"));
    expected = QStringList{QStringLiteral("%1|").arg(rect), QStringLiteral("%1|").arg(members.at(0)),
                           QStringLiteral("%1|").arg(members.at(1)), QStringLiteral("%1|").arg(apart)};
    QCOMPARE(saved(locks, expected), expected);
    QCOMPARE(vqtest::sqliteLines(titlePath, groupLock), QStringList{QStringLiteral("%1|0").arg(group)});
}

// Three items grouped with Ctrl+G make one group row whose id all three
// carry; Ctrl+Shift+G on the group deletes the row and frees the items.
void TestItemCommandsXvfb::groupAndUngroup()
{
    const QList<int> ids{addRect(QRect(100, 300, 100, 60)), addRect(QRect(250, 300, 100, 60)),
                         addRect(QRect(400, 300, 100, 60))};
    const int other = addRect(QRect(600, 300, 100, 60));
    QVERIFY(ids.at(0) > 0 && ids.at(1) > 0 && ids.at(2) > 0 && other > 0);
    QVERIFY2(showItems(ids), qPrintable(lastError));
    showAction("actionGroupItems");
    showAction("actionUngroupItems");

    QVERIFY2(click(QPointF(150, 330)), qPrintable(lastError));
    QVERIFY2(click(QPointF(300, 330), true), qPrintable(lastError));
    QVERIFY2(click(QPointF(450, 330), true), qPrintable(lastError));
    VQ_WAIT_COMPARE(window->varnelScene()->selectedItems().size(), 3);
    QVERIFY2(key(QStringLiteral("ctrl+g")), qPrintable(lastError));

    const QString groups = QStringLiteral("select g.id, (select group_concat(i.id) from "
                                          "(select id from items where group_id = g.id order by id) i) "
                                          "from item_groups g;");
    QVERIFY2(key(QStringLiteral("ctrl+s")), qPrintable(lastError));
    // Exactly one row, with the three items and no other.
    QStringList rows;
    QString expected;
    vqtest::waitUntil([&]() {
        rows = vqtest::sqliteLines(titlePath, groups);
        expected = rows.value(0).section(QLatin1Char('|'), 0, 0)
                   + QStringLiteral("|%1,%2,%3").arg(ids.at(0)).arg(ids.at(1)).arg(ids.at(2));
        return vq::openTitle->isModified() == 0 && rows == QStringList{expected};
    });
    QCOMPARE(rows, QStringList{expected});

    // The new group is selected: Ctrl+Shift+G dissolves it.
    VQ_WAIT_COMPARE(window->varnelScene()->selectedItems().size(), 1);
    QVERIFY2(key(QStringLiteral("ctrl+shift+g")), qPrintable(lastError));
    QCOMPARE(saved(groups, {}), QStringList());
    const QString free = QStringLiteral("select count(*) from items where group_id is not null and group_id <> 0;");
    QCOMPARE(vqtest::sqliteLines(titlePath, free), QStringList{QStringLiteral("0")});
}

// In player mode a click on a picture opens its detail window; the next
// click brings the same window forward; turning the page closes it.
void TestItemCommandsXvfb::playerDetailWindow()
{
    const int picture = addPicture(QStringLiteral("images/detail.png"), QRect(150, 150, 200, 120));
    QVERIFY(picture > 0);
    QVERIFY2(showItems({picture}), qPrintable(lastError));
    QAction *player = window->formAction("actionModePlayer");
    QVERIFY(player);
    player->setEnabled(true);
    if (!player->isChecked())
        player->trigger();
    QVERIFY(window->isPlayerMode());

    QStringList shown;
    QVERIFY2(click(QPointF(250, 210)), qPrintable(lastError));
    VQ_WAIT_VERIFY((shown = detailWindows()).size() == 1, QStringLiteral("detail windows: %1").arg(shown.join(',')));
    const QString first = shown.first();

    // The main window in front again, then the second click.
    QVERIFY2(key(QStringLiteral("shift")), qPrintable(lastError));
    QVERIFY2(click(QPointF(250, 210)), qPrintable(lastError));
    QString active;
    vqtest::waitUntil([&]() {
        shown = detailWindows();
        const QWidget *front = QApplication::activeWindow();
        active = front ? QString::number(front->winId()) : QString();
        return shown == QStringList{first} && active == first;
    });
    QCOMPARE(shown, QStringList{first});
    QCOMPARE(active, first);

    QVERIFY2(key(QStringLiteral("Next")), qPrintable(lastError));
    VQ_WAIT_COMPARE(vq::openTitle->activePageId(), secondPage);
    VQ_WAIT_VERIFY((shown = detailWindows()).isEmpty(), QStringLiteral("detail windows: %1").arg(shown.join(',')));
}

void TestItemCommandsXvfb::imageMapPrompt_data()
{
    QTest::addColumn<bool>("selectOne");
    QTest::newRow("none selected: the prompt lists both") << false;
    QTest::newRow("one selected: the editor opens") << true;
}

// Two book-page pictures without an image map: the command asks which one
// (the lines read from the prompt's request), unless one is selected.
void TestItemCommandsXvfb::imageMapPrompt()
{
    QFETCH(bool, selectOne);
    const QStringList sources{QStringLiteral("images/dejepis_page_12.png"),
                              QStringLiteral("images/dejepis_page_12-0001.png")};
    const QList<int> ids{addPicture(sources.at(0), QRect(100, 100, 160, 120)),
                         addPicture(sources.at(1), QRect(400, 100, 160, 120))};
    QVERIFY(ids.at(0) > 0 && ids.at(1) > 0);
    QVERIFY2(showItems(ids), qPrintable(lastError));
    showAction("actionEditImageMaps");
    if (selectOne) {
        // A plain click on a picture is its action; Ctrl+click selects it.
        QVERIFY2(click(QPointF(480, 160), true), qPrintable(lastError));
        VQ_WAIT_COMPARE(window->varnelScene()->selectedItems().size(), 1);
    }
    QVERIFY2(key(QStringLiteral("ctrl+shift+m")), qPrintable(lastError));

    const QString awaited = selectOne ? QStringLiteral("dialog") : QStringLiteral("getItem");
    vqtest::ModalAnswerer::Shown box;
    const auto asked = [&]() {
        for (const vqtest::ModalAnswerer::Shown &s : answerer->shown())
            if (s.kind == awaited)
                box = s;
        return !box.kind.isEmpty();
    };
    VQ_WAIT_VERIFY(asked(), QStringLiteral("no %1; shown: %2").arg(awaited).arg(answerer->shown().size()));
    QCOMPARE(box.title, QStringLiteral("Obrázková mapa"));
    if (selectOne) {
        for (const vqtest::ModalAnswerer::Shown &s : answerer->shown())
            QVERIFY2(s.kind != QLatin1String("getItem"), qPrintable(s.text));
        return;
    }
    QCOMPARE(box.text, QStringLiteral("Zvolte obrázek:"));
    QCOMPARE(box.items.size(), 2);
    for (int i = 0; i < 2; ++i) {
        QVERIFY2(box.items.at(i).contains(QStringLiteral("Id: %1").arg(ids.at(i))), qPrintable(box.items.at(i)));
        QVERIFY2(box.items.at(i).endsWith(QStringLiteral("Zdroj: ") + sources.at(i)), qPrintable(box.items.at(i)));
    }
}

void TestItemCommandsXvfb::touchSwitchEndsProgram_data()
{
    QTest::addColumn<bool>("change");
    QTest::addColumn<QStringList>("boxes");
    QTest::newRow("nothing changed") << false << QStringList{QStringLiteral("Optimalizace pro tablet")};
    QTest::newRow("a change") << true
                              << QStringList{QStringLiteral("Optimalizace pro tablet"), QStringLiteral("Uložení změn")};
}

// The touch switch tells that it takes a restart and ends the program with
// exit code 0, asking to save only when something changed.
void TestItemCommandsXvfb::touchSwitchEndsProgram()
{
    QFETCH(bool, change);
    QFETCH(QStringList, boxes);
    QStringList args{QString::fromLatin1(touchSwitchChild)};
    if (change)
        args << QStringLiteral("change");
    QString out;
    QString err;
    const int code = vqtest::runWithTimeout(QCoreApplication::applicationFilePath(), args, vqtest::waitMs, &out,
                                            &err, &lastError);
    QVERIFY2(code == 0, qPrintable(QStringLiteral("exit %1 %2; shown: %3; %4").arg(code).arg(lastError, out, err)));
    QCOMPARE(out.split(QLatin1Char('\n'), Qt::SkipEmptyParts), boxes << QStringLiteral("touch on"));
}

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    if (argc >= 2 && qstrcmp(argv[1], touchSwitchChild) == 0)
        return TouchSwitchChild().run(argc >= 3 && qstrcmp(argv[2], "change") == 0);
    TestItemCommandsXvfb test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}
#include "tst_itemcommands_xvfb.moc"
