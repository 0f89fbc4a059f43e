// The touch interface's tool panel: the drawing tools and pen actions in
// their order, the icons of the pen actions following the palette tool bar,
// and the pop-ups the pen actions open beside their buttons.
#include "ModalAnswerer.h"
#include "WaitUntil.h"
#include "NewTitle.h"
#include "OpenTitleFixture.h"

#include "app/PrefStore.h"
#include "app/UserCredentials.h"
#include "mainwindow/MainWindow.h"
#include "props/PenWidthSlider.h"
#include "props/ScrollBox.h"
#include "props/ScrollBoxBut.h"
#include "props/ScrollBoxFloat.h"
#include "props/ScrollBoxColPalMW.h"
#include "scene/VarnelScene.h"
#include "titledb/FilePref.h"
#include "titledb/FileProp.h"
#include "titledb/TitleContext.h"
#include "titledb/VarnelFile.h"
#include "tools/FloatColorPalette.h"
#include "props/toolbars/ColPalToolBarMainWindow.h"
#include "props/toolbars/GraphicsToolBar.h"
#include "app/UserPref.h"
#include "tools/QuickPanel.h"
#include "tools/Roulette.h"

#include <QAction>
#include <QApplication>
#include <QBoxLayout>
#include <QMouseEvent>
#include <QPushButton>
#include <QSlider>
#include <QToolBar>
#include <QToolButton>
#include <QtTest>

#include <memory>

using vq::MainWindow;

namespace {

// What a panel entry is: the form action's name, or the tool tip of an
// action made for the panel.
QString entryName(const QAction *action)
{
    return action->objectName().isEmpty() ? action->toolTip() : action->objectName();
}

QColor iconPixel(const QAction *action, const QPoint &at)
{
    return action->icon().pixmap(QSize(40, 40)).toImage().pixelColor(at);
}

void sendMouse(QWidget *to, QEvent::Type type, const QPoint &at)
{
    const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent event(type, at, to->mapToGlobal(at), button,
                      type == QEvent::MouseButtonRelease ? Qt::MouseButtons() : Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(to, &event);
}

// The quick-launch panel's main button as the window shows it.
QToolButton *quickMainButton(MainWindow *window)
{
    auto *panel = window->findChild<vq::QuickPanel *>();
    if (!panel || panel->panelActions().isEmpty())
        return nullptr;
    for (QWidget *widget : panel->panelActions().first()->associatedWidgets())
        if (auto *button = qobject_cast<QToolButton *>(widget))
            if (button->isVisible())
                return button;
    return nullptr;
}

template <typename T>
T *shownPopup()
{
    for (QWidget *widget : QApplication::topLevelWidgets())
        if (auto *popup = qobject_cast<T *>(widget))
            if (popup->isVisible())
                return popup;
    return nullptr;
}

} // namespace

class TestTabletToolBox : public QObject, private vqtest::OpenTitleFixture
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void entries_data();
    void entries();
    void penIcons_data();
    void penIcons();
    void penWidthPopup_data();
    void penWidthPopup();
    void colorPopup_data();
    void colorPopup();
    void insertExercise();
    void floatOntoQuickLaunch();
    void quickLaunchInTouchMode_data();
    void quickLaunchInTouchMode();
    void wheelClosesByItsButton();
    void basicToolsFromTitleProperties();
    // Opens titles through the window: runs last, the fixture's title is
    // given up first.
    void basicToolsOfOpenedTitle_data();
    void basicToolsOfOpenedTitle();

private:
    MainWindow *window = nullptr;
    std::unique_ptr<vqtest::TempTitleDir> openedDir;
    bool touchBefore = false;
    int toolsSizeBefore = 0;
};

void TestTabletToolBox::initTestCase()
{
    touchBefore = vq::prefs.flag(vq::PrefFlag::tabletOpt);
    toolsSizeBefore = vq::prefs.tabletToolsSize;
    // The panel is made with the window, in the touch interface only.
    vq::prefs.setFlag(vq::PrefFlag::tabletOpt, true);
    vq::prefs.tabletToolsSize = 64;
    vq::titlecontext::setTitleWritable(true);
    QVERIFY(openNewTitle(QStringLiteral("Panel"), 800, 600));
    vq::setCurrentUser(vq::UserCredentials());
    window = MainWindow::instance();
    showPage(QSize(400, 300));
    QVERIFY(window->tabletToolBox);
}

void TestTabletToolBox::cleanupTestCase()
{
    // A title the window opened goes through the window.
    if (!title)
        window->makePlaceholderTitle();
    closeTitle();
    vq::prefs.setFlag(vq::PrefFlag::tabletOpt, touchBefore);
    vq::prefs.tabletToolsSize = toolsSizeBefore;
}

void TestTabletToolBox::entries_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("tool");
    QTest::addColumn<bool>("extra");

    const QList<std::tuple<QString, int, bool>> entries = {
        {QStringLiteral("actionToolArrow"), 0, false},
        {QStringLiteral("actionToolHand"), 6, false},
        {QStringLiteral("actionToolFreeHand"), 3, false},
        {QStringLiteral("actionToolHighLighter"), 10, false},
        {QStringLiteral("actionToolEraser"), 9, false},
        {QStringLiteral("Síla tahu"), -1, false},
        {QStringLiteral("actionToolFill"), 7, false},
        {QStringLiteral("Barva tahu"), -1, false},
        {QStringLiteral("Barva výplně"), -1, false},
        {QStringLiteral("actionToolDropper"), 8, false},
        {QStringLiteral("Nástroj čára\nklávesa L"), 5, true},
        {QStringLiteral("Nástroj obdélník\nklávesa R"), 1, true},
        {QStringLiteral("Nástroj polygon\nklávesa P"), 13, true},
        {QStringLiteral("Nástroj elipsa\nklávesa E"), 4, true},
        {QStringLiteral("actionGeomMode"), -1, true},
        {QStringLiteral("Nástroj text\nklávesa T"), 2, true},
        {QStringLiteral("Nová poznámka"), -1, true},
        {QStringLiteral("Nový obrázek"), -1, true},
        {QStringLiteral("Nové cvičení"), -1, true},
        {QStringLiteral("Sejmutí oblasti do obrázku"), 16, true},
    };
    for (int i = 0; i < entries.size(); ++i)
        QTest::newRow(qPrintable(QString::number(i))) << i << std::get<0>(entries.at(i))
                                                      << std::get<1>(entries.at(i)) << std::get<2>(entries.at(i));
    QTest::newRow("no more") << entries.size() << QString() << -1 << false;
}

void TestTabletToolBox::entries()
{
    QFETCH(int, index);
    QFETCH(QString, name);
    QFETCH(int, tool);
    QFETCH(bool, extra);

    const QList<QAction *> actions = window->tabletToolBox->actions();
    if (name.isEmpty()) {
        QCOMPARE(actions.size(), index);
        return;
    }
    QVERIFY(index < actions.size());
    QAction *action = actions.at(index);
    QCOMPARE(entryName(action), name);
    QCOMPARE(action->property("t").isValid() ? action->property("t").toInt() : -1, tool);
    QCOMPARE(action->property("h").toBool(), extra);
    // Every entry has its button; a checkable tool shows through a plain
    // stand-in, so that the panel's frame, not a pressed button, marks it.
    QAction *shown = window->tabletToolBox->shownAction(action);
    QVERIFY(window->tabletToolBox->buttonForAction(shown));
    QCOMPARE(shown != action, tool >= 0 && action->isCheckable());
    if (tool >= 0)
        QVERIFY(!shown->isCheckable());
}

void TestTabletToolBox::penIcons_data()
{
    QTest::addColumn<QColor>("pen");
    QTest::addColumn<QColor>("brush");
    QTest::addColumn<int>("width");

    QTest::newRow("red pen, blue brush, width 10") << QColor(Qt::red) << QColor(Qt::blue) << 10;
    QTest::newRow("green pen, yellow brush, width 3") << QColor(Qt::green) << QColor(Qt::yellow) << 3;
}

void TestTabletToolBox::penIcons()
{
    QFETCH(QColor, pen);
    QFETCH(QColor, brush);
    QFETCH(int, width);

    vq::ColPalToolBarMainWindow *palette = window->colPalToolBarObj;
    palette->setPenColor(pen);
    palette->setBrushColor(brush);
    palette->setPenWidth(width);
    // Pen colour: a 22-pixel square of it on white.
    QCOMPARE(iconPixel(window->penColorAction, QPoint(9, 9)), pen);
    QCOMPARE(iconPixel(window->penColorAction, QPoint(30, 30)), pen);
    QCOMPARE(iconPixel(window->penColorAction, QPoint(31, 31)), QColor(Qt::white));
    QCOMPARE(iconPixel(window->penColorAction, QPoint(8, 20)), QColor(Qt::white));
    // Brush colour: the same square white on the colour.
    QCOMPARE(iconPixel(window->brushColorAction, QPoint(20, 20)), QColor(Qt::white));
    QCOMPARE(iconPixel(window->brushColorAction, QPoint(2, 2)), brush);
    // Pen width: a round dot of the pen colour and width in the middle.
    QCOMPARE(iconPixel(window->penWidthAction, QPoint(20, 20)), pen);
    QCOMPARE(iconPixel(window->penWidthAction, QPoint(20 - width / 2 + 1, 20)), pen);
    QCOMPARE(iconPixel(window->penWidthAction, QPoint(20 + width / 2 + 2, 20)), QColor(Qt::white));
}

void TestTabletToolBox::penWidthPopup_data()
{
    QTest::addColumn<int>("toolsSize");
    QTest::addColumn<QSize>("frame");
    QTest::addColumn<QSize>("slider");
    QTest::addColumn<int>("half");

    QTest::newRow("tools 63") << 63 << QSize(140, 32) << QSize(137, 29) << 16;
    QTest::newRow("tools 64") << 64 << QSize(280, 64) << QSize(277, 61) << 32;
    QTest::newRow("tools 100") << 100 << QSize(437, 100) << QSize(434, 97) << 50;
}

void TestTabletToolBox::penWidthPopup()
{
    QFETCH(int, toolsSize);
    QFETCH(QSize, frame);
    QFETCH(QSize, slider);
    QFETCH(int, half);

    vq::prefs.tabletToolsSize = toolsSize;
    window->colPalToolBarObj->setPenWidth(5);
    window->penWidthAction->trigger();
    vq::prefs.tabletToolsSize = 64;
    QPointer<vq::PenWidthSlider> popup = shownPopup<vq::PenWidthSlider>();
    QVERIFY(popup);
    QCOMPARE(popup->minimumSize(), frame);
    QCOMPARE(popup->maximumSize(), frame);
    QCOMPARE(popup->slider()->minimumSize(), slider);
    QCOMPARE(popup->slider()->geometry(), QRect(QPoint(2, 2), slider));
    QCOMPARE(popup->slider()->value(), 5);
    QCOMPARE(popup->pos(), window->tabletToolBox->actionButtonPos(window->penWidthAction) - QPoint(0, half));
    // Moving it sets the pen width at once, step by step.
    popup->slider()->setValue(8);
    for (int width = 9; width <= 12; ++width) {
        popup->slider()->triggerAction(QAbstractSlider::SliderSingleStepAdd);
        QCOMPARE(window->colPalToolBarObj->penWidth(), width);
    }
    QCOMPARE(popup->toolTip(), QStringLiteral("Síla tahu 12px"));
    // Turning to another window closes it.
    QEvent away(QEvent::WindowDeactivate);
    QApplication::sendEvent(popup, &away);
    QVERIFY(QTest::qWaitFor([&]() { return popup.isNull(); }, 60000));
}

void TestTabletToolBox::colorPopup_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<bool>("brush");

    QTest::newRow("pen colour") << QStringLiteral("pen") << false;
    QTest::newRow("brush colour") << QStringLiteral("brush") << true;
}

void TestTabletToolBox::colorPopup()
{
    QFETCH(QString, action);
    QFETCH(bool, brush);

    // The page's floating palette is hidden while the pop-up is open.
    vq::VarnelScene *scene = window->varnelScene();
    auto scenePalette = std::make_unique<vq::FloatColorPalette>();
    scene->addItem(scenePalette.get());
    QVERIFY(scenePalette->isVisible());
    window->colPalToolBarObj->setPenColor(Qt::black);
    window->colPalToolBarObj->setBrushColor(Qt::gray);
    QAction *trigger = brush ? window->brushColorAction : window->penColorAction;
    trigger->trigger();
    QPointer<vq::ScrollBoxColPalMW> popup = shownPopup<vq::ScrollBoxColPalMW>();
    QVERIFY2(popup, qPrintable(action));
    QCOMPARE(popup->pos(), window->tabletToolBox->actionButtonPos(trigger) + QPoint(8, -26));
    QVERIFY(!scenePalette->isVisible());
    // A click on the magenta disc goes to the pen or the brush as the action
    // says, after the double-click wait; then the pop-up goes.
    const QPoint disc(26 + 2 * 44, 26);
    QCOMPARE(vq::FloatColorPaletteWidget::colorAt(vq::FloatColorPaletteWidget::cellAt(disc.x(), disc.y())),
             QColor(Qt::magenta));
    sendMouse(popup, QEvent::MouseButtonPress, disc);
    sendMouse(popup, QEvent::MouseButtonRelease, disc);
    QVERIFY(QTest::qWaitFor([&]() { return popup.isNull(); }, 60000));
    if (brush) {
        QCOMPARE(window->colPalToolBarObj->brushColor(), QColor(Qt::magenta));
        QCOMPARE(window->colPalToolBarObj->penColor(), QColor(Qt::black));
    } else {
        QCOMPARE(window->colPalToolBarObj->penColor(), QColor(Qt::magenta));
        QCOMPARE(window->colPalToolBarObj->brushColor(), QColor(Qt::gray));
    }
    QVERIFY(scenePalette->isVisible());
    scene->removeItem(scenePalette.get());
}

void TestTabletToolBox::insertExercise()
{
    // The panel's "Nové cvičení" asks for the exercise type like the tool
    // bar's button; cancelled, the tool stays.
    window->graphicsToolBarObj->selectTool(3);
    vqtest::ModalAnswerer answers;
    QAction *exercise = nullptr;
    for (QAction *action : window->tabletToolBox->actions())
        if (action->toolTip() == QStringLiteral("Nové cvičení"))
            exercise = action;
    QVERIFY(exercise);
    exercise->trigger();
    QCOMPARE(answers.last().title, QStringLiteral("Typ cvičení"));
    QCOMPARE(answers.last().items.size(), 12);
    QCOMPARE(window->graphicsToolBarObj->tool(), 3);
    window->graphicsToolBarObj->selectTool(0);
}

void TestTabletToolBox::floatOntoQuickLaunch()
{
    // A button dragged out of the panel leaves a floating copy; dragged onto
    // the quick-launch panel's main button, the copy goes and the main
    // button shows its normal look again.
    vq::ScrollBox *box = window->tabletToolBox;
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    if (auto *quickBar = window->findChild<QToolBar *>(QStringLiteral("quickLaunchPanel")))
        quickBar->show();
    // The tool bar shows the panel's buttons once it has laid them out.
    QToolButton *mainButton = nullptr;
    VQ_WAIT_VERIFY((mainButton = quickMainButton(window)) != nullptr, QStringLiteral("no trash button shown"));
    QAction *shown = box->actionAt(1);
    auto *from = qobject_cast<vq::ScrollBoxBut *>(box->buttonForAction(shown));
    QVERIFY(from);
    const QPoint press(20, 20);
    const QPoint outside = box->mapToGlobal(QPoint(box->width() + 200, 100));
    sendMouse(from, QEvent::MouseButtonPress, press);
    sendMouse(from, QEvent::MouseMove, box->toolBarOrientation() == Qt::Vertical ? press + QPoint(15, 0)
                                                                                : press + QPoint(0, 15));
    sendMouse(from, QEvent::MouseMove, from->mapFromGlobal(outside));
    sendMouse(from, QEvent::MouseButtonRelease, from->mapFromGlobal(outside));
    QCoreApplication::processEvents();
    QPointer<vq::ScrollBoxFloat> copy = box->floatOf(shown);
    QVERIFY(copy);
    const QPoint over = mainButton->mapToGlobal(mainButton->rect().center());
    sendMouse(copy, QEvent::MouseButtonPress, QPoint(10, 10));
    sendMouse(copy, QEvent::MouseMove, QPoint(10, 10) + over - copy->mapToGlobal(QPoint(10, 10)));
    QVERIFY(mainButton->isDown());
    sendMouse(copy, QEvent::MouseButtonRelease, copy->mapFromGlobal(over));
    QVERIFY(!mainButton->isDown());
    QVERIFY(!mainButton->property("deleteHover").toBool());
    QCOMPARE(box->floatCount(), 0);
    QVERIFY(QTest::qWaitFor([&]() { return copy.isNull(); }, 60000));
}

// In the touch interface the quick-launch panel is a scroll box of buttons of
// the tablet tool size: the trash first, then the chosen tools; the
// preferences button shows unless the user's text says prefDlg=0.
void TestTabletToolBox::quickLaunchInTouchMode_data()
{
    QTest::addColumn<QString>("userpref");
    QTest::addColumn<QStringList>("actions");
    QTest::newRow("preferences without prefDlg") << "qpRuler"
                                                << QStringList{"actionDelete", "actionShowRuler", "actionSetPref",
                                                               "actionTabletOpt"};
    QTest::newRow("prefDlg=0 hides them") << "#prefDlg=0#qpRuler"
                                          << QStringList{"actionDelete", "actionShowRuler", "actionTabletOpt"};
    QTest::newRow("prefDlg=1 shows them") << "prefDlg=1#qpMarker"
                                          << QStringList{"actionDelete", "actionShowMarker", "actionSetPref",
                                                         "actionTabletOpt"};
}

void TestTabletToolBox::quickLaunchInTouchMode()
{
    QFETCH(QString, userpref);
    QFETCH(QStringList, actions);
    const QString before = vq::storedUserPref();
    vq::storeUserPref(userpref);
    vq::QuickPanel *panel = window->findChild<vq::QuickPanel *>();
    QVERIFY(panel);
    panel->rebuild(title);
    vq::storeUserPref(before);
    auto *box = qobject_cast<vq::ScrollBox *>(panel->panelWidget());
    QVERIFY(box);
    QStringList names;
    for (QAction *action : box->actions())
        names << action->objectName();
    QCOMPARE(names, actions);
    QToolButton *trash = box->buttonForAction(window->formAction("actionDelete"));
    QVERIFY(trash);
    QCOMPARE(trash->size(), QSize(64, 64));
    QCOMPARE(trash->iconSize(), QSize(56, 56));
    // No update download runs: the panel offers none, and stays so.
    panel->syncVisibility();
    QVERIFY(!box->actions().contains(window->formAction("actionDownload")));
}

// The random-draw wheel of the touch interface has its own "Zavřít" at the
// top; it closes and deletes the window.
void TestTabletToolBox::wheelClosesByItsButton()
{
    QPointer<vq::Roulette> wheel = new vq::Roulette(6, nullptr);
    wheel->show();
    auto *close = wheel->findChild<QPushButton *>(QStringLiteral("butClose"));
    QVERIFY(close);
    QCOMPARE(close->text(), QStringLiteral("Zavřít"));
    auto *layout = qobject_cast<QBoxLayout *>(wheel->layout());
    QVERIFY(layout);
    QCOMPARE(layout->itemAt(0)->widget(), static_cast<QWidget *>(close));
    close->click();
    VQ_WAIT_VERIFY(wheel.isNull(), QStringLiteral("the wheel stays"));
}

// The extra tools' rows of the panel that the title's choice hides.
QStringList hiddenExtraRows(vq::ScrollBox *box)
{
    QStringList hidden;
    const QList<QAction *> actions = box->actions();
    for (int row = 0; row < actions.size(); ++row)
        if (actions.at(row)->property("h").toBool() && box->isRowHidden(row))
            hidden << entryName(actions.at(row));
    return hidden;
}

void TestTabletToolBox::basicToolsFromTitleProperties()
{
    // The author asks for the basic tools in the title's properties: the
    // panel keeps only them (its arrow brings the others), and the full
    // panel comes back when the choice is taken back.
    QCOMPARE(window->tabletToolBox->expandStateValue(), -1);
    int extras = 0;
    for (const QAction *action : window->tabletToolBox->actions())
        extras += action->property("h").toBool() ? 1 : 0;
    QVERIFY(extras > 0);
    const bool allToolsBefore = vq::prefs.flag(vq::PrefFlag::alwaysAllTools);
    vq::prefs.setFlag(vq::PrefFlag::alwaysAllTools, false);
    QAction *properties = window->findChild<QAction *>(QStringLiteral("actionFileProp"));
    QVERIFY(properties);
    for (const bool basic : {true, false}) {
        vqtest::ModalAnswerer answers;
        answers.pushDialog([](QWidget *dialog) {
            auto *props = qobject_cast<vq::FileProp *>(dialog);
            if (!props)
                return int(QDialog::Rejected);
            props->butSettings->click();
            return int(QDialog::Accepted);
        });
        answers.pushDialog([basic](QWidget *dialog) {
            auto *pref = qobject_cast<vq::FilePref *>(dialog);
            if (!pref)
                return int(QDialog::Rejected);
            pref->cbBasicTools->setChecked(basic);
            pref->butOK->click();
            return int(QDialog::Accepted);
        });
        properties->trigger();
        QCOMPARE(vq::openTitle->getPreference(QStringLiteral("basicTools")),
                 basic ? QStringLiteral("1") : QStringLiteral("0"));
        QCOMPARE(window->tabletToolBox->expandStateValue(), basic ? 0 : -1);
        QCOMPARE(hiddenExtraRows(window->tabletToolBox).size(), basic ? extras : 0);
    }
    vq::prefs.setFlag(vq::PrefFlag::alwaysAllTools, allToolsBefore);
}

void TestTabletToolBox::basicToolsOfOpenedTitle_data()
{
    QTest::addColumn<QString>("basicTools");
    QTest::addColumn<bool>("alwaysAllTools");
    QTest::addColumn<bool>("extraShown");

    QTest::newRow("basic tools only") << QStringLiteral("1") << false << false;
    QTest::newRow("basic, but the user wants all") << QStringLiteral("1") << true << true;
    QTest::newRow("every tool") << QStringLiteral("0") << false << true;
    QTest::newRow("no preference") << QString() << false << true;
}

// The title opened after the window was made decides which tools the panel
// shows: a title of the basic tools hides the extra ones behind the arrow.
void TestTabletToolBox::basicToolsOfOpenedTitle()
{
    QFETCH(QString, basicTools);
    QFETCH(bool, alwaysAllTools);
    QFETCH(bool, extraShown);

    vq::ScrollBox *box = window->tabletToolBox;
    QCOMPARE(box->toolBarOrientation(), Qt::Vertical);
    const bool alwaysBefore = vq::prefs.flag(vq::PrefFlag::alwaysAllTools);
    vq::prefs.setFlag(vq::PrefFlag::alwaysAllTools, alwaysAllTools);

    // The title open before goes first: the new one is made on a connection
    // of the same name.
    window->makePlaceholderTitle();
    title = nullptr;
    auto made = std::make_unique<vqtest::TempTitleDir>(QStringLiteral("tools"));
    QVERIFY(vqtest::makeTitleFile(made->titlePath(), QStringLiteral("Nástroje"), 800, 600));
    if (!basicTools.isEmpty()) {
        vq::VarnelFile file(made->titlePath());
        QVERIFY(file.setPreference(QStringLiteral("basicTools"), basicTools));
        QVERIFY(file.commitChanges());
    }
    {
        vqtest::ModalAnswerer answers;
        QString path = made->titlePath();
        QVERIFY(window->openTitleFile(path, nullptr, 0, 0, true, QByteArray()));
    }
    openedDir = std::move(made);
    vq::prefs.setFlag(vq::PrefFlag::alwaysAllTools, alwaysBefore);

    const QList<QAction *> actions = box->actions();
    int extras = 0;
    for (int row = 0; row < actions.size(); ++row) {
        const bool extra = actions.at(row)->property("h").toBool();
        extras += extra ? 1 : 0;
        QCOMPARE(box->isRowHidden(row), extra && !extraShown);
    }
    QCOMPARE(extras, 10);
    // Only a panel that hides tools offers the arrow that brings them back.
    QCOMPARE(box->expandStateValue(), extraShown ? -1 : 0);
}

QTEST_MAIN(TestTabletToolBox)
#include "tst_tablettoolbox.moc"
