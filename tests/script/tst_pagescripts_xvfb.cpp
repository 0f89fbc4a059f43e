// Page scripts in the program's own main window on a real X display: a click
// on a rectangle runs its script, which hides, shows and moves other items
// of the page; showing the page again brings the page back as stored, and a
// script's setItemHidden reaches the saved title.
#include "TitleWindowFixture.h"
#include "WaitUntil.h"
#include "XdoDriver.h"

#include "app/PrefStore.h"
#include "mainwindow/MainWindow.h"
#include "scene/VarnelScene.h"
#include "scene/VarnelView.h"
#include "script/ScriptFunc.h"
#include "titledb/VarnelFile.h"

#include <QGraphicsView>
#include <QGuiApplication>
#include <QScreen>
#include <QSqlError>
#include <QSqlQuery>
#include <QtTest>

namespace {

// Runs one page with a script in a real main window and judges it by pixels grabbed from the X
// screen and by values read back from the title. initTestCase stores four rectangles and shows
// their page; clickRunsTheScript clicks the first and compares the colours at four points before
// the click, after it and after the page is shown again. The slots share that one title and run in
// declaration order, so scriptHiddenItemIsSaved finds the page as the click test left it.
const QRgb red = qRgb(220, 20, 20);
const QRgb green = qRgb(20, 200, 20);
const QRgb blue = qRgb(20, 20, 220);

} // namespace

// QObject has to stay the first base, as moc requires; the fixture comes second.
class TestPageScriptsXvfb : public QObject, public vqtest::TitleWindowFixture
{
    Q_OBJECT

private slots:
    void initTestCase();
    void clickRunsTheScript();
    void scriptHiddenItemIsSaved();

private:
    QRgb screenAt(const QPointF &scenePoint) const;
    QString coloursAt(const QList<QPointF> &points) const;
    bool showStoredPage();
};

void TestPageScriptsXvfb::initTestCase()
{
    vq::loadPreferences();
    vq::prefs.setFlag(vq::PrefFlag::insImgDialog, false);
    QVERIFY(openTitleWindow(QStringLiteral("skripty"), QStringLiteral("Skripty")));
    QSqlQuery query(*vq::openTitle->database);
    query.prepare(QStringLiteral("insert into items(id, pg_id, type, left, top, width, height, layer, brush_color, "
                                 "pen_color, pen_width, hidden, script, created_by) "
                                 "values(?, ?, 'rect', ?, ?, 60, 60, ?, ?, ?, 0, ?, ?, 'ucitel')"));
    const int page = vq::openTitle->activePageId();
    // Nine values per row, in the order of the placeholders; type, size, pen width and creator are
    // fixed in the statement. Item 7 is the grey rectangle to click, 8 starts visible, 9 starts
    // hidden, and 10 is moved right by 200, from left 40 to 240.
    const QList<QVariantList> rows{
        {7, page, 40, 40, 10, QStringLiteral("#ff808080"), QStringLiteral("#ff808080"), 0,
         QStringLiteral("q.hide(8); q.show(9); q.move(10, 200, 0);")},
        {8, page, 200, 40, 11, QColor(red).name(QColor::HexArgb), QColor(red).name(QColor::HexArgb), 0, QString()},
        {9, page, 200, 200, 12, QColor(green).name(QColor::HexArgb), QColor(green).name(QColor::HexArgb), 1,
         QString()},
        {10, page, 40, 300, 13, QColor(blue).name(QColor::HexArgb), QColor(blue).name(QColor::HexArgb), 0,
         QString()}};
    for (const QVariantList &row : rows) {
        for (const QVariant &value : row)
            query.addBindValue(value);
        QVERIFY2(query.exec(), qPrintable(query.lastError().text()));
    }
    QVERIFY(vq::openTitle->commitChanges());
    QVERIFY(showStoredPage());
}

// Goes from scene to viewport to screen coordinates and grabs a single pixel there, so that the
// test sees what is displayed and not what the scene holds. The mask drops the alpha byte.
QRgb TestPageScriptsXvfb::screenAt(const QPointF &scenePoint) const
{
    QGraphicsView *view = window->view();
    const QPoint at = view->viewport()->mapToGlobal(view->mapFromScene(scenePoint));
    const QPixmap shot = QGuiApplication::primaryScreen()->grabWindow(0, at.x(), at.y(), 1, 1);
    return shot.toImage().pixel(0, 0) & 0xffffff;
}

// The colours at the points, as "#rrggbb" texts.
QString TestPageScriptsXvfb::coloursAt(const QList<QPointF> &points) const
{
    QStringList colours;
    for (const QPointF &point : points)
        colours << QColor(screenAt(point)).name();
    return colours.join(QLatin1Char(' '));
}

bool TestPageScriptsXvfb::showStoredPage()
{
    vq::openTitle->showActPage();
    return vqtest::waitUntil([this]() { return window->varnelScene()->getFileItemById(10) != nullptr; });
}

void TestPageScriptsXvfb::clickRunsTheScript()
{
    // The centres of items 8 and 9, and item 10 before and after its move.
    const QList<QPointF> points{{230, 70}, {230, 230}, {70, 330}, {270, 330}};
    const QString stored = QStringList{QColor(red).name(), QColor(qRgb(255, 255, 255)).name(), QColor(blue).name(),
                                       QColor(qRgb(255, 255, 255)).name()}
                               .join(QLatin1Char(' '));
    QString seen;
    // The lambda keeps its last reading in seen, which the failure message then prints.
    QVERIFY2(vqtest::waitUntil([&]() { return (seen = coloursAt(points)) == stored; }),
             qPrintable(vqtest::waitFailure("the page as stored", seen)));

    QGraphicsView *view = window->view();
    const QPoint at = view->viewport()->mapToGlobal(view->mapFromScene(QPointF(70, 70)));
    QString problem;
    // With --sync the click waits until the pointer has arrived at the centre of item 7, (40 + 30,
    // 40 + 30).
    QVERIFY2(vqtest::runXdo({QStringLiteral("mousemove"), QStringLiteral("--sync"), QString::number(at.x()),
                             QString::number(at.y()), QStringLiteral("click"), QStringLiteral("1")},
                            &problem),
             qPrintable(problem));
    const QString changed = QStringList{QColor(qRgb(255, 255, 255)).name(), QColor(green).name(),
                                        QColor(qRgb(255, 255, 255)).name(), QColor(blue).name()}
                                .join(QLatin1Char(' '));
    QVERIFY2(vqtest::waitUntil([&]() { return (seen = coloursAt(points)) == changed; }),
             qPrintable(vqtest::waitFailure("the script's changes on the screen", seen)));

    // The script changed the items on the page, not their rows, so showing the page again gives
    // the first colours back.
    QVERIFY(showStoredPage());
    QVERIFY2(vqtest::waitUntil([&]() { return (seen = coloursAt(points)) == stored; }),
             qPrintable(vqtest::waitFailure("the page as stored again", seen)));
}

void TestPageScriptsXvfb::scriptHiddenItemIsSaved()
{
    QCOMPARE(readBack(QStringLiteral("select hidden from items where id = 8;")), QStringLiteral("0"));
    // Unlike q.hide in the click test, this call also changes the row: hidden goes from 0 to 1.
    vq::ScriptFunc(0).setItemHidden(8);
    QVERIFY(!window->varnelScene()->getFileItemById(8));
    QCOMPARE(readBack(QStringLiteral("select hidden from items where id = 8;")), QStringLiteral("1"));
}

QTEST_MAIN(TestPageScriptsXvfb)
#include "tst_pagescripts_xvfb.moc"
