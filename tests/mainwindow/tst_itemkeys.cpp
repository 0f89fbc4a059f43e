// Keys over the items of a page in the program's own main window: after a
// click into a game or a player the page keys turn the page and Ctrl+S
// saves the title; a field being typed into keeps them.
#include "FirstDayItems.h"
#include "ModalAnswerer.h"
#include "NewTitle.h"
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

#include <QGraphicsItem>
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

private:
    QGraphicsItem *itemOnPage(int id) const;
    QString savedCount(int id);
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

    qWarning("DBG focus %s %s", QApplication::focusWidget() ? QApplication::focusWidget()->metaObject()->className() : "none", QGuiApplication::focusObject() ? QGuiApplication::focusObject()->metaObject()->className() : "none");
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

QTEST_MAIN(TestItemKeys)
#include "tst_itemkeys.moc"
