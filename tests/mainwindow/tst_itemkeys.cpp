// Keys over the items of a page in the program's own main window: after a
// click into a game or a player the page keys turn the page and Ctrl+S
// saves the title; a field being typed into keeps them. An item with a text
// too long to show is dragged, Zpět and Znovu take the move back and bring
// it again, and Ctrl+S saves it, in little memory and without growing the
// file. A shape deleted with Del comes back whole with Ctrl+Z.
#include "FirstDayItems.h"
#include "ModalAnswerer.h"
#include "NewTitle.h"
#include "ProcessMemory.h"
#include "TempTitleDir.h"
#include "TitleWindowFixture.h"
#include "WaitUntil.h"
#include "../titledb/SqliteCli.h"

#include "app/PrefStore.h"
#include "mainwindow/MainWindow.h"
#include "scene/VarnelScene.h"
#include "scene/VarnelView.h"
#include "titledb/TitleContext.h"
#include "titledb/VarnelFile.h"
#include "util/TitleLimits.h"

#include <QFileInfo>
#include <QGraphicsItem>
#include <QMessageBox>
#include <QSqlQuery>
#include <QtTest>

using vq::MainWindow;

namespace {

const QRect itemBox(0, 0, 800, 600);

vq::FileItem itemRow(const QString &kind, const QString &titleFolder)
{
    if (kind == QLatin1String("game 4"))
        return vqtest::writeGame4(titleFolder, itemBox);
    if (kind == QLatin1String("game 5"))
        return vqtest::writeGame5(titleFolder, itemBox);
    if (kind == QLatin1String("crossword"))
        return vqtest::writeCrossword(titleFolder, itemBox);
    vq::FileItem row;
    row.layer = 111;
    row.visible = true;
    if (kind == QLatin1String("text field")) {
        row.type = QStringLiteral("textfield");
        row.left = 100;
        row.top = 100;
        row.width = 300;
        row.height = 40;
        return row;
    }
    // A web page with a field to type into.
    const QString page = QStringLiteral("swf/pole/pole.html");
    if (vqtest::writeFileAt(titleFolder + QLatin1Char('/') + page,
                            "<html><body><p>Doplň:</p><input id=\"odpoved\" size=\"20\"></body></html>")
            .isEmpty())
        return vq::FileItem();
    row.type = QStringLiteral("web");
    row.src = page;
    row.width = 800;
    row.height = 600;
    return row;
}

} // namespace

class TestItemKeys : public QObject, private vqtest::TitleWindowFixture
{
    Q_OBJECT

private slots:
    void initTestCase();
    void keysOverItems_data();
    void keysOverItems();
    void longTextItemDraggedAndSaved();
    void deletedShapeComesBackWhole_data();
    void deletedShapeComesBackWhole();

private:
    QString shapeRow(int id) const;
    QGraphicsItem *itemOnPage(int id) const;
    QString savedCount(int id);
    QString wholeRow(int id, int textLength) const;
};

void TestItemKeys::initTestCase()
{
    qputenv("QT_GSTREAMER_PLAYBIN_AUDIOSINK", "fakesink");
    vq::loadPreferences();
    vq::titlecontext::setTitleWritable(true);
    QVERIFY(openTitleWindow(QStringLiteral("klavesy"), QStringLiteral("Klávesy")));
    QVERIFY(vqtest::addPage(2, 2, 0, false, QString()));
    QVERIFY(vq::openTitle->commitChanges());
    vq::openTitle->reloadPageCache();
    window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window));
}

QGraphicsItem *TestItemKeys::itemOnPage(int id) const
{
    const QList<QGraphicsItem *> items = window->varnelScene()->items();
    for (QGraphicsItem *item : items) {
        const auto *row = dynamic_cast<vq::FileItem *>(item);
        if (row && row->id == id)
            return item;
    }
    return nullptr;
}

QString TestItemKeys::savedCount(int id)
{
    const vqtest::CliResult result =
        vqtest::sqliteCli(titlePath, QStringLiteral("select count(*) from items where id = %1;").arg(id));
    return result.ok ? result.out.trimmed() : result.err;
}

void TestItemKeys::keysOverItems_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    // Whether the key reaches the program (the page turns, the title is
    // saved) rather than staying with the item.
    QTest::addColumn<bool>("passes");

    // Games and players pass the page keys on; a field being typed into
    // keeps them. Ctrl+S, no editing key, saves over all of them.
    const struct {
        const char *kind;
        bool pageKeysPass;
    } kinds[] = {{"game 4", true}, {"game 5", true}, {"crossword", true}, {"text field", false}, {"web field", false}};
    for (const auto &k : kinds) {
        QTest::addRow("%s, Page Down", k.kind) << k.kind << int(Qt::Key_PageDown) << 0 << k.pageKeysPass;
        QTest::addRow("%s, Page Up", k.kind) << k.kind << int(Qt::Key_PageUp) << 0 << k.pageKeysPass;
        QTest::addRow("%s, Ctrl+S", k.kind) << k.kind << int(Qt::Key_S) << int(Qt::ControlModifier) << true;
    }
}

void TestItemKeys::keysOverItems()
{
    QFETCH(QString, kind);
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(bool, passes);
    vqtest::ModalAnswerer answerer;
    const int startPage = key == Qt::Key_PageUp ? 2 : 1;
    const int otherPage = 3 - startPage;
    // The start page first, so that leaving the other one saves nothing
    // of this row.
    QVERIFY(vq::openTitle->setActivePage(startPage) > 0);
    vq::openTitle->showActPage();
    QCoreApplication::processEvents();
    vq::openTitle->save();
    vq::FileItem row = itemRow(kind, titleFolder);
    QVERIFY2(!row.type.isEmpty(), "the item's files were not written");
    const int id = vq::openTitle->insertItem(row, startPage);
    QVERIFY(id > 0);
    vq::openTitle->showActPage();
    VQ_WAIT_VERIFY(window->varnelScene()->pageId() == startPage,
                   QStringLiteral("page %1 shown").arg(window->varnelScene()->pageId()));
    vq::VarnelView *view = window->view();
    QGraphicsItem *item = nullptr;
    QPointF at;
    VQ_WAIT_VERIFY((item = itemOnPage(id)) && vqtest::firstDayItemReady(item)
                       && !(at = vqtest::firstDayClickPoint(item)).isNull(),
                   QStringLiteral("item %1 on the page: %2").arg(id).arg(item ? "not ready" : "none"));
    view->setFocus();
    QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, view->mapFromScene(at));
    QGraphicsItem *focused = window->varnelScene()->focusItem();
    QVERIFY2(focused == item, qPrintable(QStringLiteral("the focus is on %1")
                                             .arg(focused ? QString::number(focused->type()) : QStringLiteral("nothing"))));
    // The new item is the change that Ctrl+S is to save.
    QCOMPARE(savedCount(id), QStringLiteral("0"));
    VQ_WAIT_VERIFY(window->formAction("actionSave")->isEnabled(), QStringLiteral("nothing to save"));

    QTest::keyClick(view, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    if (key == Qt::Key_S) {
        QCOMPARE(savedCount(id), passes ? QStringLiteral("1") : QStringLiteral("0"));
    } else if (passes) {
        VQ_WAIT_VERIFY(vq::openTitle->activePageId() == otherPage && window->varnelScene()->pageId() == otherPage,
                       QStringLiteral("page %1 active, %2 shown")
                           .arg(vq::openTitle->activePageId())
                           .arg(window->varnelScene()->pageId()));
    } else {
        // A page turn would be queued: let it run if there were one.
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
        QCOMPARE(vq::openTitle->activePageId(), startPage);
        QCOMPARE(window->varnelScene()->focusItem(), item);
    }
    // Whatever stayed unsaved is saved now, for the next row.
    vq::openTitle->save();
}

// Every column of the row as SQLite has it, the text (of that many x) told
// by whether it is still all there.
QString TestItemKeys::wholeRow(int id, int textLength) const
{
    QStringList parts;
    QSqlQuery info(QSqlDatabase::database());
    if (!info.exec(QStringLiteral("PRAGMA table_info(items);")))
        return QStringLiteral("unread");
    while (info.next()) {
        const QString name = info.value(1).toString();
        // The change time is that of the last change, its undo or redo.
        if (name == QLatin1String("updated_on"))
            parts << QStringLiteral("updated_on >= datetime('now', '-1 minute')");
        else
            parts << (name == QLatin1String("src") ? QStringLiteral("src = printf('%.*c', ?, 'x')")
                                                   : QStringLiteral("typeof(%1) || ':' || quote(%1)").arg(name));
    }
    QSqlQuery query(QSqlDatabase::database());
    query.prepare(QStringLiteral("select %1 from items where id = ?;").arg(parts.join(QStringLiteral(", "))));
    query.addBindValue(textLength);
    query.addBindValue(id);
    if (!query.exec() || !query.next())
        return QStringLiteral("no row");
    QStringList values;
    for (int i = 0; i < parts.size(); ++i)
        values << query.value(i).toString();
    return values.join(QLatin1Char('|'));
}

// A text item longer than the program reads (its page shows that it is too
// long) moved with the mouse: the move costs about the row twice over, as
// SQLite writes a row whole (never a copy of the text per trigger, log or
// journal), and the file keeps its size.
void TestItemKeys::longTextItemDraggedAndSaved()
{
    const int textLength = vq::maxItemTextBytes + 6 * 1024 * 1024;
    QVERIFY(vqtest::addPage(3, 3, 0, false, QString()));
    const int id = vqtest::execSql(
        QStringLiteral("insert into items(pg_id, type, left, top, width, height, layer, hidden, src, created_on,"
                       " updated_on) values(3, 'text', 100, 100, 300, 100, 111, 0, printf('%.*c', ?, 'x'),"
                       " '2001-01-01 00:00:00', datetime('now'));"),
        {textLength});
    QVERIFY(id > 0);
    QVERIFY(vq::openTitle->commitChanges());
    vq::openTitle->reloadPageCache();
    QVERIFY(vq::openTitle->setActivePage(3) > 0);
    vq::openTitle->showActPage();
    VQ_WAIT_VERIFY(window->varnelScene()->pageId() == 3 && itemOnPage(id),
                   QStringLiteral("page %1 shown").arg(window->varnelScene()->pageId()));
    const QString before = wholeRow(id, textLength);
    const qint64 fileBefore = QFileInfo(titlePath).size();
    const auto place = [id]() {
        QSqlQuery query(QSqlDatabase::database());
        query.prepare(QStringLiteral("select left || ',' || top from items where id = ?;"));
        query.addBindValue(id);
        return query.exec() && query.next() ? query.value(0).toString() : QStringLiteral("no row");
    };

    QVERIFY2(vqtest::resetPeakResident(), "the kernel keeps no peak resident size to reset");
    const qint64 resident = vqtest::peakResidentBytes();
    QVERIFY(resident > 0);
    vq::VarnelView *view = window->view();
    QWidget *viewport = view->viewport();
    const QPoint from = view->mapFromScene(itemOnPage(id)->sceneBoundingRect().center());
    const QPoint to = from + QPoint(150, 70);
    QTest::mousePress(viewport, Qt::LeftButton, Qt::NoModifier, from);
    for (int step = 1; step <= 8; ++step) {
        const QPoint at = from + (to - from) * step / 8;
        QMouseEvent move(QEvent::MouseMove, at, viewport->mapToGlobal(at), Qt::NoButton, Qt::LeftButton,
                         Qt::NoModifier);
        QApplication::sendEvent(viewport, &move);
    }
    QTest::mouseRelease(viewport, Qt::LeftButton, Qt::NoModifier, to);
    VQ_WAIT_VERIFY(place() != QLatin1String("100,100"), place());
    const QString moved = place();
    const QString after = wholeRow(id, textLength);

    trigger("actionUndo");
    VQ_WAIT_VERIFY(place() == QLatin1String("100,100"), place());
    QCOMPARE(wholeRow(id, textLength), before);
    VQ_WAIT_VERIFY(itemOnPage(id) && itemOnPage(id)->pos() == QPointF(100, 100),
                   QStringLiteral("the item at %1").arg(itemOnPage(id) ? itemOnPage(id)->pos().x() : -1));
    trigger("actionRedo");
    VQ_WAIT_VERIFY(place() == moved, place());
    QCOMPARE(wholeRow(id, textLength), after);

    VQ_WAIT_VERIFY(window->formAction("actionSave")->isEnabled(), QStringLiteral("nothing to save"));
    view->setFocus();
    QTest::keyClick(view, Qt::Key_S, Qt::ControlModifier);
    VQ_WAIT_VERIFY(vq::openTitle->isModified() == 0, QStringLiteral("unsaved: %1").arg(vq::openTitle->isModified()));
    const qint64 peak = vqtest::peakResidentBytes() - resident;
    QCOMPARE(vqtest::sqliteCli(titlePath, QStringLiteral("select left || ',' || top || ',' || length(src) from items"
                                                         " where id = %1;").arg(id)).out.trimmed(),
             moved + QStringLiteral(",%1").arg(textLength));
    const qint64 grown = QFileInfo(titlePath).size() - fileBefore;
    QVERIFY2(grown < 1024 * 1024, qPrintable(QStringLiteral("the file grew by %1 bytes").arg(grown)));
    // SQLite holds the row twice while it writes it: the text once as read
    // and once in the new row.
    QVERIFY2(peak < 3 * qint64(textLength),
             qPrintable(QStringLiteral("%1 MB more at the most for a text of %2 MB").arg(peak >> 20).arg(textLength >> 20)));
}

// Every column of the row but its change time, with its type.
QString TestItemKeys::shapeRow(int id) const
{
    QStringList parts;
    QSqlQuery info(QSqlDatabase::database());
    if (!info.exec(QStringLiteral("PRAGMA table_info(items);")))
        return QStringLiteral("unread");
    while (info.next()) {
        const QString name = info.value(1).toString();
        if (name != QLatin1String("updated_on"))
            parts << QStringLiteral("'%1=' || typeof(%1) || ':' || quote(%1)").arg(name);
    }
    QSqlQuery query(QSqlDatabase::database());
    query.prepare(QStringLiteral("select %1 from items where id = ?;").arg(parts.join(QStringLiteral(", "))));
    query.addBindValue(id);
    if (!query.exec() || !query.next())
        return QStringLiteral("no row");
    QStringList values;
    for (int i = 0; i < parts.size(); ++i)
        values << query.value(i).toString();
    return values.join(QLatin1Char('|'));
}

void TestItemKeys::deletedShapeComesBackWhole_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("region");
    QTest::newRow("rectangle") << QStringLiteral("rect") << QString();
    QTest::newRow("ellipse") << QStringLiteral("ellipse") << QString();
    QTest::newRow("svg") << QStringLiteral("svg") << QString();
    QTest::newRow("polygon") << QStringLiteral("poly") << QStringLiteral("300,300;420,300;360,380");
}

// A shape with every column of its own, an expose layer and a snapping
// target among them, deleted with Del and brought back with Ctrl+Z: the row
// is as it was, column for column.
void TestItemKeys::deletedShapeComesBackWhole()
{
    QFETCH(QString, type);
    QFETCH(QString, region);
    vqtest::ModalAnswerer answerer;
    if (vq::prefs.flag(vq::PrefFlag::confirmDelete))
        answerer.push(QMessageBox::Yes);
    QVERIFY(vq::openTitle->setActivePage(1) > 0);
    vq::openTitle->showActPage();
    QCoreApplication::processEvents();
    const int id = vqtest::execSql(
        QStringLiteral("insert into items(pg_id, type, left, top, width, height, region, src, src2, layer,"
                       " expose_layer, name, brush_color, pen_color, pen_width, pen_style, script, ignore_move,"
                       " angle, href, zoom, measure, keep_aspect_ratio, snap_mark, snap_accept, snap_revoke,"
                       " snap_target, ortog_move, left_limit, right_limit, top_limit, bottom_limit, prop,"
                       " created_by, created_on, updated_on, sync_id)"
                       " values(1, ?, 300, 300, 120, 80, ?, ?, 'druhy', 111, 7, 'Tvar', '#ff00ff00', '#ff0000ff',"
                       " 3, 2, '', 1, 15, 'http://example.cz/', '1.5', 1, 1, 1, 0, 0, 1, 1, 10, 790, 10, 590,"
                       " 'vlastnost', 'ucitel', '2001-01-01 00:00:00', datetime('now'), 'sync-tvar');"),
        {type, region.isEmpty() ? QVariant(QVariant::String) : QVariant(region),
         type == QLatin1String("svg") ? QVariant(QStringLiteral("images/user_images/tvar.svg"))
                                      : QVariant(QVariant::String)});
    QVERIFY(id > 0);
    QVERIFY(vq::openTitle->commitChanges());
    vq::openTitle->reloadPageCache();
    vq::openTitle->showActPage();
    VQ_WAIT_VERIFY(window->varnelScene()->pageId() == 1 && itemOnPage(id),
                   QStringLiteral("page %1 shown").arg(window->varnelScene()->pageId()));
    const QString before = shapeRow(id);
    QVERIFY(before.contains(QLatin1String("expose_layer=integer:7")));
    QVERIFY(before.contains(QLatin1String("snap_target=integer:1")));
    vq::openTitle->clearUndo();

    vq::VarnelView *view = window->view();
    window->varnelScene()->clearSelection();
    itemOnPage(id)->setSelected(true);
    view->setFocus();
    QTest::keyClick(view, Qt::Key_Delete);
    VQ_WAIT_VERIFY(shapeRow(id) == QLatin1String("no row") && !itemOnPage(id), shapeRow(id).left(200));
    VQ_WAIT_VERIFY(window->formAction("actionUndo")->isEnabled(), QStringLiteral("Zpět is disabled"));
    view->setFocus();
    QTest::keyClick(view, Qt::Key_Z, Qt::ControlModifier);
    VQ_WAIT_VERIFY(shapeRow(id) != QLatin1String("no row") && itemOnPage(id),
                   QStringLiteral("the row: %1, the item %2").arg(shapeRow(id).left(200)).arg(itemOnPage(id) ? "shown" : "not shown"));
    QCOMPARE(shapeRow(id).split(QLatin1Char('|')), before.split(QLatin1Char('|')));
    vq::openTitle->save();
}

QTEST_MAIN(TestItemKeys)
#include "tst_itemkeys.moc"
