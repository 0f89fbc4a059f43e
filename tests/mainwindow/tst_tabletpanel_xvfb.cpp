// The touch interface's tool panel in the real main window on a real X
// display, driven with the pointer through xdotool: the panel's buttons and
// the current tool's yellow frame as the screen shows them, the pen-width
// pop-up beside its button, a colour picked in the pen-colour pop-up going to
// the selected line (on screen and, after a save, in the title's file), the
// floating main menu walked level by level, the panels left as they were by
// OK in "Předvolby...", a tapped picture's detail frame whole on the screen,
// and the window brought back from its minimise button going full screen
// again.
#include "FormChild.h"
#include "ModalAnswerer.h"
#include "NewTitle.h"
#include "TempTitleDir.h"
#include "TitleWindowFixture.h"
#include "WaitUntil.h"
#include "XdoDriver.h"
#include "app/PrefStore.h"
#include "app/Preferences.h"
#include "mainwindow/CustomWindow.h"
#include "mainwindow/MainWindow.h"
#include "player/detail/ShowItemDetail.h"
#include "props/FloatMainMenu.h"
#include "props/FloatMainMenuModel.h"
#include "props/PenWidthSlider.h"
#include "props/ScrollBox.h"
#include "props/ScrollBoxColPalMW.h"
#include "props/toolbars/ColPalToolBarMainWindow.h"
#include "props/toolbars/GraphicsToolBar.h"
#include "scene/VarnelScene.h"
#include "scene/VarnelView.h"
#include "titledb/FileItem.h"
#include "titledb/TitleContext.h"
#include "titledb/VarnelFile.h"
#include "../titledb/SqliteCli.h"

#include <QAction>
#include <QApplication>
#include <QDesktopWidget>
#include <QDialog>
#include <QLabel>
#include <QLayout>
#include <QGraphicsItem>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <QScopeGuard>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QtTest>

namespace {

// Gives the first visible top-level widget of type T, or null when there is none, so callers poll
// it until the window has come up. The qobject_cast asks for a T with its own Q_OBJECT.
template <typename T>
T *shownWindow()
{
    for (QWidget *widget : QApplication::topLevelWidgets())
        if (auto *found = qobject_cast<T *>(widget))
            if (found->isVisible())
                return found;
    return nullptr;
}

// The menu list sits somewhere inside a top-level window, so each visible window is searched for
// it. The list's own visibility is tested too, because a hidden list can belong to a visible
// window.
vq::FloatMainMenu *shownMainMenu()
{
    for (QWidget *widget : QApplication::topLevelWidgets())
        if (widget->isVisible())
            if (auto *menu = widget->findChild<vq::FloatMainMenu *>())
                if (menu->isVisible())
                    return menu;
    return nullptr;
}

// Menu texts may carry '&' as the mark of a shortcut letter: "&Soubor" becomes "Soubor". The text
// is taken by value, so the caller's string is left alone.
QString plainText(QString text)
{
    return text.remove(QLatin1Char('&'));
}

} // namespace

// One window serves all the cases. Qt Test runs the slots in the order they are declared, so what
// one case leaves behind (rows on the page, the current tool, the window state) is there for the
// next.
class TestTabletPanelXvfb : public QObject, private vqtest::TitleWindowFixture
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void buttonsAndToolFrame();
    void penWidthPopupBesideButton();
    void penColourToSelectedLine();
    void mainMenuLevels();
    void preferencesOkKeepsThePanels();
    void pictureDetailFrameOnScreen_data();
    void pictureDetailFrameOnScreen();
    // Leaves the window full screen: this case comes last.
    void backFromMinimisedGoesFullScreen();

private:
    // Gives false when xdotool could not do it; the reason is then looked for in lastError.
    bool xdo(const QStringList &args);
    // A click of the first button at a point of a widget.
    bool tap(QWidget *widget, const QPoint &local);
    // Null when the window has no tool box or the box has no button for the action.
    QToolButton *panelButton(QAction *action) const;
    // The colour is invalid when the screen shot fails or the point lies outside it.
    QColor screenPixel(const QPoint &global);
    // Walks the shown main menu from inside its modal run; what it saw.
    void driveMainMenu();
    // Where the window's tool bars are and whether they show, one line each.
    QStringList panelPlaces() const;
    // The picture the detail frame cases tap (made on first use).
    QGraphicsItem *detailPicture();

    // These two hold the user's preferences from before the test, for cleanupTestCase to put back.
    bool touchBefore = false;
    int toolsSizeBefore = 0;
    QString lastError;
    // The trail that driveMainMenu writes and mainMenuLevels compares in one go after the modal
    // run.
    QStringList menuSteps;
    // Set as soon as the walk begins, even if it then gives up early; the trail tells how far it
    // came.
    bool menuDriven = false;
    // 0 means that the picture has not been made yet. The row's id is kept and the scene item is
    // looked up anew for each use.
    int pictureId = 0;
};

void TestTabletPanelXvfb::initTestCase()
{
    // xdotool talks to an X server, so another Qt platform has nothing it could click on. A skip
    // here skips all the cases.
    if (qEnvironmentVariableIsSet("QT_QPA_PLATFORM") || QGuiApplication::platformName() != QLatin1String("xcb"))
        QSKIP("needs a real X display (run through CTest, which starts Xvfb)");
    vq::loadPreferences();
    // Read after loading and before the change below, otherwise the test's own values would be put
    // back at the end.
    touchBefore = vq::prefs.flag(vq::PrefFlag::tabletOpt);
    toolsSizeBefore = vq::prefs.tabletToolsSize;
    // Both preferences are set before the window is opened, so it is built with the touch
    // interface on and with buttons of 64 pixels.
    vq::prefs.setFlag(vq::PrefFlag::tabletOpt, true);
    vq::prefs.tabletToolsSize = 64;
    QVERIFY(openTitleWindow(QStringLiteral("dotykpanel"), QStringLiteral("Panel")));
    vq::titlecontext::setTitleWritable(true);
    window->setGeometry(0, 0, 1300, 1000);
    QVERIFY(window->tabletToolBox);
    // The window is laid out while events run, so the panel is waited for. The button is looked up
    // before it is asked for its visibility, as panelButton may give null.
    VQ_WAIT_VERIFY(window->tabletToolBox->isVisible() && panelButton(window->penColorAction)
                       && panelButton(window->penColorAction)->isVisible(),
                   QStringLiteral("the tool panel is not shown"));
    // Parks the pointer at a known place near the corner. With --sync xdotool returns only after
    // the pointer has moved.
    QVERIFY(xdo({QStringLiteral("mousemove"), QStringLiteral("--sync"), QStringLiteral("3"), QStringLiteral("3")}));
}

void TestTabletPanelXvfb::cleanupTestCase()
{
    vq::prefs.setFlag(vq::PrefFlag::tabletOpt, touchBefore);
    vq::prefs.tabletToolsSize = toolsSizeBefore;
}

bool TestTabletPanelXvfb::xdo(const QStringList &args)
{
    return vqtest::runXdo(args, &lastError);
}

// The click goes to whatever lies at that point of the screen, so the widget must be shown and
// uncovered there. True says only that xdotool ran; callers wait for the window's reaction
// themselves.
bool TestTabletPanelXvfb::tap(QWidget *widget, const QPoint &local)
{
    const QPoint at = widget->mapToGlobal(local);
    return xdo({QStringLiteral("mousemove"), QStringLiteral("--sync"), QString::number(at.x()), QString::number(at.y()),
                QStringLiteral("click"), QStringLiteral("1")});
}

QToolButton *TestTabletPanelXvfb::panelButton(QAction *action) const
{
    // The box may show another action in place of the one asked for, so the button is looked up
    // for the result of shownAction.
    vq::ScrollBox *box = window->tabletToolBox;
    return box ? box->buttonForAction(box->shownAction(action)) : nullptr;
}

QColor TestTabletPanelXvfb::screenPixel(const QPoint &global)
{
    // A new picture of the whole screen is taken for each call. It shows what really lies on top,
    // which rendering the widget by itself would not.
    const QImage screen = vqtest::rootScreenShot(sandbox.filePath(QStringLiteral("screen.png")));
    if (screen.isNull() || !screen.rect().contains(global))
        return QColor();
    return screen.pixelColor(global);
}

void TestTabletPanelXvfb::buttonsAndToolFrame()
{
    vq::ScrollBox *box = window->tabletToolBox;
    // An action without a button fails the case with its tool tip as the message. The icon of 56
    // in a button of 64 leaves 4 pixels on each side, where the frame can be seen.
    for (QAction *action : box->actions()) {
        QToolButton *button = panelButton(action);
        QVERIFY2(button, qPrintable(action->toolTip()));
        QCOMPARE(button->size(), QSize(64, 64));
        QCOMPARE(button->iconSize(), QSize(56, 56));
    }
    // Going to tool 3 first makes the choice of tool 0 a real change, even if 0 was already
    // current.
    window->graphicsToolBarObj->selectTool(3);
    window->graphicsToolBarObj->selectTool(0);
    QToolButton *select = panelButton(window->formAction("actionToolArrow"));
    QToolButton *freeHand = panelButton(window->formAction("actionToolFreeHand"));
    QVERIFY(select && freeHand);
    // A point on the left edge at half of the 64 pixel height: column 1 lies outside a centred
    // icon, which begins at column 4.
    const QPoint frame = select->mapToGlobal(QPoint(1, 32));
    QColor seen;
    // The screen is read again until the frame is painted; seen keeps the last colour for the
    // failure text.
    VQ_WAIT_VERIFY((seen = screenPixel(frame)) == QColor(Qt::yellow), seen.name());
    // The other tools have none.
    QVERIFY(screenPixel(freeHand->mapToGlobal(QPoint(1, 32))) != QColor(Qt::yellow));
}

void TestTabletPanelXvfb::penWidthPopupBesideButton()
{
    QToolButton *button = panelButton(window->penWidthAction);
    QVERIFY(button);
    QVERIFY2(tap(button, QPoint(32, 32)), qPrintable(lastError));
    // The QPointer turns null when the pop-up is deleted, which is how its closing is noticed
    // below.
    QPointer<vq::PenWidthSlider> popup;
    VQ_WAIT_VERIFY((popup = shownWindow<vq::PenWidthSlider>()), QStringLiteral("no pen-width pop-up"));
    // The button's position is the middle of its right edge, and 32 up from there is its top right
    // corner. A button at 0,100 gives 64,132, so the pop-up belongs at 64,100.
    const QPoint expected = window->tabletToolBox->actionButtonPos(window->penWidthAction) - QPoint(0, 32);
    // Ties actionButtonPos to the real button; without this the pop-up would be compared only with
    // the program's own reckoning.
    QCOMPARE(expected, button->mapToGlobal(QPoint(64, 32)) - QPoint(0, 32));
    VQ_WAIT_COMPARE(popup->pos(), expected);
    // Another window taking the focus closes it.
    QVERIFY2(xdo({QStringLiteral("windowfocus"), QStringLiteral("--sync"), QString::number(window->winId())}),
             qPrintable(lastError));
    // Hiding is not enough here: the pop-up must be deleted.
    VQ_WAIT_VERIFY(popup.isNull(), QStringLiteral("the pen-width pop-up stays"));
}

void TestTabletPanelXvfb::penColourToSelectedLine()
{
    // A level black line, 400 long and 9 thick, which leaves room for rounding when a pixel in its
    // middle is read. The colour is written with alpha first.
    const int page = vq::openTitle->activePageId();
    vq::FileItem record;
    record.type = QStringLiteral("line");
    record.left = 100;
    record.top = 200;
    record.width = 400;
    record.height = 0;
    record.layer = 3;
    record.visible = true;
    record.penColor = QStringLiteral("#ff000000");
    record.penWidth = 9;
    const int id = vq::openTitle->insertLineRow(record, page);
    QVERIFY(id > 0);
    // The row is only in the title so far; showing the page again brings its item into the scene,
    // which may take a moment.
    vq::openTitle->showActPage();
    QGraphicsItem *line = nullptr;
    VQ_WAIT_VERIFY((line = window->varnelScene()->getItemById(id)), QStringLiteral("the line is not on the page"));
    // The picked colour goes to the selected items, so the line has to stay selected until the
    // pop-up has closed.
    line->setSelected(true);
    const QColor penBefore = window->colPalToolBarObj->penColor();

    QToolButton *button = panelButton(window->penColorAction);
    QVERIFY2(tap(button, QPoint(32, 32)), qPrintable(lastError));
    QPointer<vq::ScrollBoxColPalMW> popup;
    VQ_WAIT_VERIFY((popup = shownWindow<vq::ScrollBoxColPalMW>()), QStringLiteral("no colour pop-up"));
    // With the button at 0,100 the pop-up stands at 72,106. The centre of its top row, 26 further
    // down, is then at 132, level with the middle of the button.
    VQ_WAIT_COMPARE(popup->pos(), window->tabletToolBox->actionButtonPos(window->penColorAction) + QPoint(8, -26));
    // The red disc: column 4 of the top row.
    const QPoint red(44 * 4 + 26, 26);
    // The point is 202,26, with columns 44 apart and counted from 0. Asking the palette first
    // makes a changed layout fail here, and not later as a wrong line colour.
    QCOMPARE(vq::FloatColorPaletteWidget::colorAt(vq::FloatColorPaletteWidget::cellAt(red.x(), red.y())),
             QColor(Qt::red));
    QVERIFY2(tap(popup, red), qPrintable(lastError));
    VQ_WAIT_VERIFY(popup.isNull(), QStringLiteral("the colour pop-up stays"));
    QCOMPARE(window->colPalToolBarObj->penColor(), QColor(Qt::red));

    // Takes the selection's marking away, so that the pixel read below shows the line itself.
    line->setSelected(false);
    vq::VarnelView *view = window->view();
    // Half-way along the line, taken from item to scene to viewport to screen. The last step must
    // start from the viewport, since mapFromScene gives viewport coordinates.
    const QPoint onLine = view->viewport()->mapToGlobal(view->mapFromScene(line->mapToScene(QPointF(200, 0))));
    QColor seen;
    VQ_WAIT_VERIFY((seen = screenPixel(onLine)) == QColor(Qt::red), seen.name());
    // Opaque red with alpha first, as the title's file keeps it; trimmed drops the line end of the
    // query's output.
    QCOMPARE(readBack(QStringLiteral("select pen_color from items where id = %1;").arg(id)).trimmed(),
             QStringLiteral("#ffff0000"));
    // Puts back the pen colour for the following cases, after the line has been deselected and
    // checked.
    window->colPalToolBarObj->setPenColor(penBefore);
}

// Runs from a timer inside the menu's modal run. A failing QVERIFY here would only leave this
// method and not the test case, so each finding is written to menuSteps and judged by the caller.
void TestTabletPanelXvfb::driveMainMenu()
{
    menuDriven = true;
    vq::FloatMainMenu *menu = shownMainMenu();
    if (!menu) {
        menuSteps << QStringLiteral("no list");
        return;
    }
    // The list's host dialog, inside the touch interface's frame.
    QPointer<QWidget> host = menu->parentWidget();
    // Climbs to the nearest dialog around the list. The QPointer is needed because that dialog may
    // be deleted while the walk still looks at it.
    while (host && !qobject_cast<QDialog *>(host.data()))
        host = host->parentWidget();
    if (!host) {
        menuSteps << QStringLiteral("no host");
        return;
    }
    menuSteps << host->windowTitle();
    vq::FloatMainMenuModel *model = menu->menuModel();
    // Reads the rows of the level shown at the moment, so it is called again after each tap.
    const auto rowTexts = [model]() {
        QStringList texts;
        for (int row = 0; row < model->rowCount(); ++row)
            texts << plainText(model->data(model->index(row, 0)).toString());
        return texts;
    };
    const auto tapEntry = [&](const QString &text) {
        const int row = rowTexts().indexOf(text);
        if (row < 0)
            return false;
        // A row out of view has its rectangle outside the viewport, and a click there would hit
        // something else; it is scrolled into view first.
        menu->scrollTo(model->index(row, 0));
        const QRect cell = menu->visualRect(model->index(row, 0));
        return tap(menu->viewport(), cell.center());
    };
    // Must be the same text as the title of the menu that mainMenuLevels adds.
    const QString mark = QStringLiteral("Zkouška");
    // Taps an entry and notes the new depth and whether the first row is the expected one. Tapping
    // "Soubor" at depth 1 gives "Soubor -> 2 1": depth 2, and "Zpět" comes first.
    const auto step = [&](const QString &entry, const QString &expectedFirst) {
        const int depth = model->depth();
        if (!tapEntry(entry))
            return QStringLiteral("%1 not tapped: %2").arg(entry, lastError);
        // The result is not needed: after a timeout the old depth stands in the note and the
        // comparison fails on it.
        vqtest::waitUntil([&]() { return model->depth() != depth; });
        const QStringList rows = rowTexts();
        return QStringLiteral("%1 -> %2 %3").arg(entry).arg(model->depth()).arg(rows.value(0) == expectedFirst);
    };
    // Kept from before the first tap, so the way back can be checked against the same first row.
    const QStringList top = rowTexts();
    // The two truth values are written as 1 or 0, so "top 1 1" means that both menus are listed.
    menuSteps << QStringLiteral("top %1 %2").arg(top.contains(QStringLiteral("Soubor"))).arg(top.contains(mark));
    menuSteps << step(QStringLiteral("Soubor"), QStringLiteral("Zpět"));
    menuSteps << step(QStringLiteral("Zpět"), top.value(0));
    menuSteps << step(mark, QStringLiteral("Zpět"));
    // This entry opens no level but runs its action, so the walk waits for the list to close
    // instead of for another depth.
    if (!tapEntry(QStringLiteral("Značka")))
        menuSteps << QStringLiteral("Značka not tapped: ") + lastError;
    // The dialog may be hidden or deleted when it closes, and both count.
    if (!vqtest::waitUntil([&]() { return host.isNull() || !host->isVisible(); })) {
        menuSteps << QStringLiteral("the list stays");
        // Ends the modal run by force, otherwise the test case behind it could not go on.
        if (host)
            qobject_cast<QDialog *>(host.data())->reject();
    }
}

void TestTabletPanelXvfb::mainMenuLevels()
{
    // A menu of the test's own beside the program's, with an entry that
    // only notes that it ran.
    QMenu *own = window->menuBar()->addMenu(QStringLiteral("Zkouška"));
    int ran = 0;
    // The action belongs to the menu, so deleting the menu below also ends this connection and its
    // reference to ran.
    connect(own->addAction(QStringLiteral("Značka")), &QAction::triggered, this, [&ran]() { ++ran; });
    auto *button = window->findChild<QPushButton *>(QStringLiteral("showMainMenu"));
    QVERIFY(button);
    VQ_WAIT_VERIFY(button->isVisible(), QStringLiteral("the main-menu button is hidden"));
    // The list runs modally: it is walked from inside that run.
    QTimer watch;
    watch.setInterval(100);
    // The timer keeps firing in the modal run's event loop. It is stopped before the walk, because
    // the walk handles events while it waits and could be entered a second time.
    connect(&watch, &QTimer::timeout, this, [this, &watch]() {
        if (shownMainMenu() && !menuDriven) {
            watch.stop();
            driveMainMenu();
        }
    });
    // Started before the tap: once the list is up, only something already running can reach it.
    watch.start();
    QVERIFY2(tap(button, button->rect().center()), qPrintable(lastError));
    VQ_WAIT_VERIFY(menuDriven && !shownMainMenu(), menuSteps.join(QLatin1String("; ")));
    watch.stop();
    // Deleted before the comparisons, as a failing one leaves the method at once.
    delete own;
    QCOMPARE(menuSteps, QStringList({QStringLiteral("Hlavní menu"), QStringLiteral("top 1 1"),
                                     QStringLiteral("Soubor -> 2 1"), QStringLiteral("Zpět -> 1 1"),
                                     QStringLiteral("Zkouška -> 2 1")}));
    // Exactly one run: the entry's action neither got lost nor fired twice on the way through the
    // list.
    QCOMPARE(ran, 1);
}

QStringList TestTabletPanelXvfb::panelPlaces() const
{
    QStringList places;
    // The order matters: preferencesOkKeepsThePanels reads the third line as graphicsToolBar. A
    // missing bar still gives a line, so the places do not shift.
    for (const char *name : {"tabletToolBar", "navigPanel", "graphicsToolBar", "colPalToolBar"}) {
        QToolBar *bar = window->formToolBar(name);
        if (!bar) {
            places << QStringLiteral("%1 missing").arg(QLatin1String(name));
            continue;
        }
        const QRect place(bar->mapToGlobal(QPoint(0, 0)), bar->size());
        places << QStringLiteral("%1 %2 at %3,%4 %5 x %6")
                      .arg(QLatin1String(name), bar->isVisible() ? QStringLiteral("shown") : QStringLiteral("hidden"))
                      .arg(place.x())
                      .arg(place.y())
                      .arg(place.width())
                      .arg(place.height());
    }
    // The tool panel's first and last buttons, where the user taps them.
    const QList<QAction *> tools = window->tabletToolBox->actions();
    // The buttons are noted besides the bars, since they could move inside a bar that stays in
    // place. The panel must have at least one action.
    for (QAction *action : {tools.first(), tools.last()}) {
        QToolButton *button = panelButton(action);
        places << (button && button->isVisible()
                       ? QStringLiteral("button %1 at %2,%3")
                             .arg(action->toolTip())
                             .arg(button->mapToGlobal(QPoint(0, 0)).x())
                             .arg(button->mapToGlobal(QPoint(0, 0)).y())
                       : QStringLiteral("button %1 hidden").arg(action->toolTip()));
    }
    return places;
}

// OK with nothing changed: the touch panels stay where they were and the
// desktop's drawing tools stay hidden.
void TestTabletPanelXvfb::preferencesOkKeepsThePanels()
{
    // Lets layout work still waiting finish, so that the places noted next are settled.
    QCoreApplication::processEvents();
    const QStringList before = panelPlaces();
    // The comparison at the end means something only if the desktop's drawing tools are hidden to
    // begin with.
    QVERIFY2(before.at(2).startsWith(QLatin1String("graphicsToolBar hidden")), qPrintable(before.join(QLatin1String("; "))));
    vqtest::ModalAnswerer answers;
    bool ran = false;
    // The answer is queued before the action is triggered, because the dialog holds up the trigger
    // until it is closed. Any other dialog is rejected and leaves ran false.
    answers.pushDialog([&ran](QWidget *widget) {
        auto *dialog = qobject_cast<vq::Preferences *>(widget);
        if (!dialog)
            return int(QDialog::Rejected);
        ran = true;
        // This click is sent straight to the button by Qt Test and not through the X pointer.
        QTest::mouseClick(vqtest::formChild<QPushButton>(dialog, "butOK"), Qt::LeftButton);
        return dialog->result();
    });
    trigger("actionSetPref");
    QVERIFY(ran);
    // The layout the shown bars ask for is made before the comparison.
    QCoreApplication::processEvents();
    // Does the layout at once instead of with a later event, so a bar that OK wrongly showed would
    // already have moved the others.
    window->layout()->activate();
    QCoreApplication::processEvents();
    QCOMPARE(panelPlaces(), before);
}

QGraphicsItem *TestTabletPanelXvfb::detailPicture()
{
    // Only the first call makes the file and the row; the data rows after it use the same picture.
    if (pictureId == 0) {
        // The file is written before its row, which names it by the path relative to the title's
        // folder.
        const QString path = vqtest::writePictureAt(titleFolder + QStringLiteral("/images/slunce.png"), 200, 160, 0xffcc00u);
        if (path.isEmpty())
            return nullptr;
        vq::FileItem record;
        record.type = QStringLiteral("image");
        record.src = QStringLiteral("images/slunce.png");
        record.name = QStringLiteral("Slunce");
        record.left = 450;
        record.top = 60;
        record.width = 200;
        record.height = 160;
        record.layer = 10;
        record.visible = true;
        // The picture covers 450 to 650 across and 60 to 220 down. The line from
        // penColourToSelectedLine, at height 200, reaches into it up to 500, but the centre at
        // 550,140 is clear of it.
        pictureId = vq::openTitle->insertImageRow(record, vq::openTitle->activePageId());
        vq::openTitle->showActPage();
    }
    QGraphicsItem *picture = nullptr;
    // Leaves picture null after a timeout, which the caller checks.
    vqtest::waitUntil([&]() { return (picture = window->varnelScene()->getItemById(pictureId)) != nullptr; });
    return picture;
}

void TestTabletPanelXvfb::pictureDetailFrameOnScreen_data()
{
    QTest::addColumn<QSize>("windowSize");   // empty: maximised
    QTest::newRow("737 x 757") << QSize(737, 757);
    QTest::newRow("887 x 907") << QSize(887, 907);
    QTest::newRow("937 x 957") << QSize(937, 957);
    QTest::newRow("1300 x 700") << QSize(1300, 700);
    QTest::newRow("maximised") << QSize();
}

// A tap on a picture opens its detail in a frame: the whole frame, its
// title strip and close button included, lies on the screen.
void TestTabletPanelXvfb::pictureDetailFrameOnScreen()
{
    QFETCH(QSize, windowSize);
    // Runs on a failed check as well, so the next row and the next case start from the normal
    // window of 1300 x 1000.
    const auto backToSize = qScopeGuard([this]() {
        window->showNormal();
        window->setGeometry(0, 0, 1300, 1000);
    });
    // A default QSize is -1 x -1 and counts as empty, which picks the maximised window.
    if (windowSize.isEmpty()) {
        window->showMaximized();
        VQ_WAIT_VERIFY(window->isMaximized(), QStringLiteral("state %1").arg(int(window->windowState())));
    } else {
        window->showNormal();
        window->setGeometry(QRect(QPoint(0, 0), windowSize));
        VQ_WAIT_COMPARE(window->size(), windowSize);
    }
    QGraphicsItem *picture = detailPicture();
    QVERIFY(picture);
    vq::VarnelView *view = window->view();
    const QPointF centre = picture->sceneBoundingRect().center();
    // In a small window the picture may be scrolled out of view. The tap point is worked out after
    // scrolling, as it would be out of date otherwise.
    view->centerOn(centre);
    QCoreApplication::processEvents();
    const QPoint at = view->mapFromScene(centre);
    // A view cannot scroll past the edge of its scene, so it is checked that the point really came
    // into view.
    QVERIFY2(view->viewport()->rect().contains(at), qPrintable(QStringLiteral("%1,%2").arg(at.x()).arg(at.y())));
    QVERIFY2(tap(view->viewport(), at), qPrintable(lastError));

    QPointer<CustomWindow> frame;
    const auto shownFrame = [&frame]() {
        for (QWidget *widget : QApplication::topLevelWidgets()) {
            auto *found = qobject_cast<CustomWindow *>(widget);
            // Other things may be shown in a CustomWindow too; only one whose content is the
            // picture's detail counts.
            if (found && found->isVisible() && qobject_cast<vq::ShowItemDetail *>(found->content()))
                frame = found;
        }
        return !frame.isNull();
    };
    VQ_WAIT_VERIFY(shownFrame(), QStringLiteral("no detail frame"));
    // Declared after backToSize and therefore run before it: the frame is gone when the window
    // gets its size back. Deleting null is harmless if the frame has closed already.
    const auto closeFrame = qScopeGuard([&frame]() { delete frame.data(); });
    auto *strip = frame->findChild<QLabel *>(QStringLiteral("LTitle"));
    QVERIFY(strip);
    QCOMPARE(strip->text(), QStringLiteral("Detail"));
    const QRect screen = QApplication::desktop()->availableGeometry(view);
    // Takes in any border that a window manager adds around the window.
    const QRect placed = frame->frameGeometry();
    auto *close = frame->findChild<QPushButton *>(QStringLiteral("pbClose"));
    QVERIFY(close && close->isVisible());
    const QRect stripPlace(strip->mapToGlobal(QPoint(0, 0)), strip->size());
    const QRect closePlace(close->mapToGlobal(QPoint(0, 0)), close->size());
    // Each rectangle must lie wholly on the screen. The message gives all the places, so a failure
    // shows which side sticks out.
    QVERIFY2(screen.contains(placed) && screen.contains(stripPlace) && screen.contains(closePlace),
             qPrintable(QStringLiteral("frame %1,%2 %3 x %4, title strip at %5,%6, close button at %7,%8 "
                                       "on a screen of %9,%10 %11 x %12")
                            .arg(placed.x()).arg(placed.y()).arg(placed.width()).arg(placed.height())
                            .arg(stripPlace.x()).arg(stripPlace.y()).arg(closePlace.x()).arg(closePlace.y())
                            .arg(screen.x()).arg(screen.y()).arg(screen.width()).arg(screen.height())));
}

// The panel's minimise button, then the window brought back as a task bar
// or the partner copy's page request brings it back (to the normal state):
// it is full screen again.
void TestTabletPanelXvfb::backFromMinimisedGoesFullScreen()
{
    // The window must not be full screen yet, or the check at the end would prove nothing.
    QVERIFY(!window->isFullScreen());
    auto *minimise = window->findChild<QPushButton *>(QStringLiteral("minimizeApp"));
    QVERIFY(minimise);
    // A button can count as visible while its parent clips it away; the visible region then is
    // empty and a tap would miss it.
    VQ_WAIT_VERIFY(minimise->isVisible() && !minimise->visibleRegion().isEmpty(),
                   QStringLiteral("the minimise button is not shown"));
    QVERIFY2(tap(minimise, minimise->rect().center()), qPrintable(lastError));
    VQ_WAIT_VERIFY(window->isMinimized(), QStringLiteral("state %1").arg(int(window->windowState())));
    // The active flag depends on the focus and is masked out. What is left must be minimised
    // alone, with no full screen flag beside it.
    QCOMPARE(window->windowState() & ~Qt::WindowActive, Qt::WindowStates(Qt::WindowMinimized));
    // Asks for the normal state only; going full screen has to come from the program.
    window->showNormal();
    // (Without a window manager the X window keeps its size: the state is
    // what the program sets.)
    VQ_WAIT_VERIFY(window->isFullScreen() && window->isVisible(),
                   QStringLiteral("state %1").arg(int(window->windowState())));
    // The menu's check mark has to follow the state as well.
    QVERIFY(window->formAction("actionFullScreen")->isChecked());
}

// Makes the QApplication and runs the cases. The moc file is included below because the class with
// Q_OBJECT is declared in this source file.
QTEST_MAIN(TestTabletPanelXvfb)
#include "tst_tabletpanel_xvfb.moc"
