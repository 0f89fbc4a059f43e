// Switching between the touch and the desktop interface gives the main
// window a new navigation panel laid out for the interface now chosen, with
// the chapter the old one showed; the old panel and its widgets go.
#include "OpenTitleFixture.h"

#include "app/PrefStore.h"
#include "app/UserCredentials.h"
#include "mainwindow/MainWindow.h"
#include "player/NavigPanel.h"
#include "titledb/TitleContext.h"

#include <QPointer>
#include <QPushButton>
#include <QtTest>

using vq::MainWindow;

// Runs one rebuild of the navigation panel per data row, on the main window instance that the rows
// share. init() remembers the two preferences that the test body overwrites and opens a fresh
// title; cleanup() undoes both after each row. The body sets the preferences first and then
// rebuilds, so the panel it checks was built under the row's values.
class TestNavigPanelRebuild : public QObject, private vqtest::OpenTitleFixture
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void newPanelForInterface_data();
    void newPanelForInterface();

private:
    MainWindow *window = nullptr;
    bool touchBefore = false;
    int toolsSizeBefore = 0;
};

void TestNavigPanelRebuild::init()
{
    touchBefore = vq::prefs.flag(vq::PrefFlag::tabletOpt);
    toolsSizeBefore = vq::prefs.tabletToolsSize;
    vq::titlecontext::setTitleWritable(true);
    QVERIFY(openNewTitle(QStringLiteral("Panel"), 800, 600));
    vq::setCurrentUser(vq::UserCredentials());
    window = MainWindow::instance();
    showPage(QSize(400, 300));
}

// The preferences go back before the rebuild, so that the next row starts from a panel built for
// the original interface.
void TestNavigPanelRebuild::cleanup()
{
    vq::prefs.setFlag(vq::PrefFlag::tabletOpt, touchBefore);
    vq::prefs.tabletToolsSize = toolsSizeBefore;
    window->rebuildNavigPanel();
    closeTitle();
}

void TestNavigPanelRebuild::newPanelForInterface_data()
{
    QTest::addColumn<bool>("touch");
    QTest::addColumn<int>("toolsSize");
    QTest::addColumn<int>("buttonSide");
    QTest::addColumn<bool>("topRowButtons");
    QTest::newRow("desktop") << false << 127 << 30 << true;
    // The two touch rows sit on either side of a step in the button size: 127 gives 48 pixel
    // buttons, 128 gives 112.
    QTest::newRow("touch, tools 127") << true << 127 << 48 << false;
    QTest::newRow("touch, tools 128") << true << 128 << 112 << false;
}

void TestNavigPanelRebuild::newPanelForInterface()
{
    QFETCH(bool, touch);
    QFETCH(int, toolsSize);
    QFETCH(int, buttonSide);
    QFETCH(bool, topRowButtons);
    window->navigPanelObj->setChapterText(QStringLiteral("Kapitola 3"));
    QPointer<vq::NavigPanel> old = window->navigPanelObj;
    QPointer<QPushButton> oldUndo = window->findChild<QPushButton *>(QStringLiteral("undoBtn"));
    QVERIFY(oldUndo);
    vq::prefs.setFlag(vq::PrefFlag::tabletOpt, touch);
    vq::prefs.tabletToolsSize = toolsSize;
    window->rebuildNavigPanel();
    // A QPointer turns null once its object is destroyed. No event loop runs after the rebuild, so
    // a deletion merely postponed with deleteLater() would fail here.
    QVERIFY(old.isNull());
    QVERIFY(oldUndo.isNull());
    QVERIFY(window->navigPanelObj);
    QCOMPARE(window->navigPanelObj->chapterText(), QStringLiteral("Kapitola 3"));
    const QList<QPushButton *> undo = window->findChildren<QPushButton *>(QStringLiteral("undoBtn"));
    // A button left over from the old panel would make this 2.
    QCOMPARE(undo.size(), 1);
    QCOMPARE(undo.first()->size(), QSize(buttonSide, buttonSide));
    // The zoom panel button sits in the desktop layout's top row only.
    auto *zoomPanelButton = window->findChild<QPushButton *>(QStringLiteral("showZoomPanel"));
    QVERIFY(zoomPanelButton);
    // isHidden() reports the button's own state, whether or not its parents are on screen.
    QCOMPARE(!zoomPanelButton->isHidden(), topRowButtons);
}

QTEST_MAIN(TestNavigPanelRebuild)
#include "tst_navigpanelrebuild.moc"
