// The tool bars on their own: the drawing-tool keeper's tool numbers, the
// dropper's way back, the switch that turns item actions off and the
// detail windows it tells; the saved pen widths as they read back; the
// colour grid, the chooser and its colour buttons; the pen-style entries of the geometry tool
// bar; the tool highlight of the touch panel.
#include "ModalAnswerer.h"

#include "app/VarnelSettings.h"
#include "player/detail/DetailDialog.h"
#include "props/ScrollBox.h"
#include "props/ScrollBoxBut.h"
#include "props/toolbars/ColPalToolBar.h"
#include "props/toolbars/ColPalToolBarSimple.h"
#include "props/toolbars/GeomToolBar.h"
#include "props/toolbars/GraphicsToolBar.h"
#include "props/toolbars/PenWidths.h"
#include "tools/ColorPalette.h"
#include "tools/FgBgColChooser.h"
#include "tools/FgBgColChooserButton.h"

#include <QAction>
#include <QColorDialog>
#include <QComboBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QSlider>
#include <QToolBar>
#include <QToolButton>
#include <QtTest>

namespace {

// A detail window that notes the tools it is given.
class NotingDetail : public vq::DetailDialog
{
public:
    // Only notes the number and does not pass it on to DetailDialog, so the lastTool() checked in
    // detailWindowsTold has to be set by another path.
    void toolSelected(int tool) override { given << tool; }
    void undoFreeHand() override {}
    void applyZoom() override {}
    QList<int> given;
};

} // namespace

// Each _data slot feeds the slot of the same name. The widgets are made anew in each test; shared
// between tests are the settings store and QColorDialog's custom colours, both prepared in
// initTestCase.
class TestToolBars : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void dropperWayBack_data();
    void dropperWayBack();
    void hiddenToolsChecked_data();
    void hiddenToolsChecked();
    void actionOffSwitch_data();
    void actionOffSwitch();
    void detailWindowsTold();
    void readPenWidth_data();
    void readPenWidth();
    void penWidthGroups_data();
    void penWidthGroups();
    void paletteCells_data();
    void paletteCells();
    void pressOutsideCells();
    void chooserSwap();
    void chooserReselect();
    void chooserButtonIcon_data();
    void chooserButtonIcon();
    void chooserButtonDialog_data();
    void chooserButtonDialog();
    void chooserDialogSignals();
    void simplePaletteReports();
    void penStyleIcons_data();
    void penStyleIcons();
    void scrollBoxHighlight();
};

void TestToolBars::initTestCase()
{
    vq::settings = vq::settingsStore();
    QVERIFY(vq::settings);
    // Custom colours belong to the whole process, not to one dialog. paletteCells expects exactly
    // these two, number 0 white and number 1 red, so they are set before a palette is made.
    QColorDialog::setCustomColor(0, Qt::white);
    QColorDialog::setCustomColor(1, Qt::red);
}

void TestToolBars::dropperWayBack_data()
{
    // The tools are selected in the order of the list, which must not be empty; the last is the
    // dropper, 8. With nothing chosen before it, the way leads back to tool 0. In {3, 8, 8} the
    // second 8 must not count as the previous tool, so the answer is still 3.
    QTest::addColumn<QList<int>>("before");
    QTest::addColumn<int>("back");
    QTest::newRow("dropper first") << QList<int>{8} << 0;
    QTest::newRow("after the line") << QList<int>{5, 8} << 5;
    QTest::newRow("dropper twice") << QList<int>{3, 8, 8} << 3;
    QTest::newRow("hand, then dropper") << QList<int>{6, 6, 8} << 6;
}

void TestToolBars::dropperWayBack()
{
    QFETCH(QList<int>, before);
    QFETCH(int, back);
    QToolBar bar;
    vq::GraphicsToolBar tools(&bar);
    for (int tool : before)
        tools.selectTool(tool);
    QCOMPARE(tools.tool(), before.last());
    tools.restorePreviousTool();
    QCOMPARE(tools.tool(), back);
    QVERIFY(tools.toolAction(back)->isChecked());
}

void TestToolBars::hiddenToolsChecked_data()
{
    QTest::addColumn<int>("tool");
    QTest::newRow("OCR area") << 12;
    QTest::newRow("answer field") << 15;
}

void TestToolBars::hiddenToolsChecked()
{
    QFETCH(int, tool);
    QToolBar bar;
    vq::GraphicsToolBar tools(&bar);
    QAction *action = tools.toolAction(tool);
    QVERIFY(action);
    // Not on the bar, no icon, not reached by a trigger.
    QVERIFY(!bar.actions().contains(action));
    QVERIFY(action->icon().isNull());
    // Chosen by number, the hidden tool behaves like one on the bar: its action is checked, and
    // that of tool 0, where the keeper starts, is not.
    tools.selectTool(tool);
    QCOMPARE(tools.tool(), tool);
    QVERIFY(action->isChecked());
    QVERIFY(!tools.toolAction(0)->isChecked());
}

void TestToolBars::actionOffSwitch_data()
{
    // The two results differ. offChecked is true only when the switch is both shown and checked;
    // off is true then too, and also with tool 16, whatever the switch says. In the row "hidden,
    // snapshot" off is true and offChecked false.
    QTest::addColumn<bool>("shown");
    QTest::addColumn<bool>("checked");
    QTest::addColumn<int>("tool");
    QTest::addColumn<bool>("off");
    QTest::addColumn<bool>("offChecked");
    QTest::newRow("shown, checked") << true << true << 0 << true << true;
    QTest::newRow("shown, not checked") << true << false << 0 << false << false;
    QTest::newRow("hidden, checked") << false << true << 0 << false << false;
    QTest::newRow("hidden, snapshot") << false << false << 16 << true << false;
    QTest::newRow("shown, snapshot") << true << false << 16 << true << false;
}

void TestToolBars::actionOffSwitch()
{
    QFETCH(bool, shown);
    QFETCH(bool, checked);
    QFETCH(int, tool);
    QFETCH(bool, off);
    QFETCH(bool, offChecked);
    QToolBar bar;
    vq::GraphicsToolBar tools(&bar);
    bar.show();
    shown ? tools.showActionOnClickOffButton() : tools.hideActionOnClickOffButton();
    // The check comes after the hiding, so the row "hidden, checked" proves that a check set on a
    // hidden switch does not count.
    tools.setActionOnClickOff(checked);
    tools.selectTool(tool);
    QCOMPARE(tools.isActionOnClickOff(), off);
    QCOMPARE(tools.isActionOnClickOffChecked(), offChecked);
    // isVisibleTo() asks whether the switch would show if the bar did, so the answer does not hang
    // on the bar being on screen.
    QCOMPARE(tools.actionOffSwitch()->isVisibleTo(&bar), shown);
    QCOMPARE(tools.actionOffSwitch()->isEnabled(), shown);
}

void TestToolBars::detailWindowsTold()
{
    QToolBar bar;
    vq::GraphicsToolBar tools(&bar);
    NotingDetail first;
    NotingDetail second;
    // A cursor other than the arrow is set first; otherwise the arrow found after selectTool(3)
    // would prove nothing.
    first.setCursor(Qt::WaitCursor);
    tools.addToolClient(&first);
    // The second add of the same window must be ignored: the list has two entries, and the window
    // hears of tool 3 once, not twice.
    tools.addToolClient(&first);
    tools.addToolClient(&second);
    QCOMPARE(tools.toolClients().size(), 2);
    tools.selectTool(3);
    QCOMPARE(first.given, QList<int>{3});
    QCOMPARE(second.given, QList<int>{3});
    QCOMPARE(first.cursor().shape(), Qt::ArrowCursor);
    // After the removal tool 9 reaches the second window alone, and the first keeps its list of
    // just 3.
    tools.removeToolClient(&first);
    tools.selectTool(9);
    QCOMPARE(first.given, QList<int>{3});
    QCOMPARE(second.given, (QList<int>{3, 9}));
    QCOMPARE(second.lastTool(), 9);
}

void TestToolBars::readPenWidth_data()
{
    // Widths are held to 1..22: 0 and -5 read as 1, 30 as 22. The fallback 7 is for a missing key
    // and for text that is no number; "široký" gives 7 and not 1, so a failed conversion is told
    // apart from a stored 0.
    QTest::addColumn<QVariant>("stored");
    QTest::addColumn<int>("read");
    QTest::newRow("missing") << QVariant() << 7;
    QTest::newRow("12") << QVariant(12) << 12;
    QTest::newRow("1") << QVariant(1) << 1;
    QTest::newRow("22") << QVariant(22) << 22;
    QTest::newRow("0") << QVariant(0) << 1;
    QTest::newRow("-5") << QVariant(-5) << 1;
    QTest::newRow("30") << QVariant(30) << 22;
    QTest::newRow("text 15") << QVariant(QStringLiteral("15")) << 15;
    QTest::newRow("no number") << QVariant(QStringLiteral("široký")) << 7;
}

void TestToolBars::readPenWidth()
{
    QFETCH(QVariant, stored);
    QFETCH(int, read);
    const QString key = QStringLiteral("penWidthTestKey");
    if (stored.isValid())
        vq::settings->setValue(key, stored);
    else
        vq::settings->remove(key);
    QCOMPARE(vq::readPenWidth(key, 7), read);
    vq::settings->remove(key);
}

void TestToolBars::penWidthGroups_data()
{
    QTest::addColumn<int>("tool");
    QTest::addColumn<int>("group");   // 0 geometric, 1 free hand, 2 eraser, 3 highlighter, 4 other
    // Tools 1, 4, 5 and 13 share the geometric width; 3, 9 and 10 have one each. The remaining
    // numbers, up to 99, fall to the other width. newRow() copies its tag, so the temporary string
    // may go.
    for (int tool : {1, 4, 5, 13})
        QTest::newRow(qPrintable(QString::number(tool))) << tool << 0;
    QTest::newRow("3") << 3 << 1;
    QTest::newRow("9") << 9 << 2;
    QTest::newRow("10") << 10 << 3;
    for (int tool : {0, 2, 6, 7, 8, 11, 12, 14, 15, 16, 17, 99})
        QTest::newRow(qPrintable(QString::number(tool))) << tool << 4;
}

void TestToolBars::penWidthGroups()
{
    QFETCH(int, tool);
    QFETCH(int, group);
    vq::PenWidths widths;
    // In the order of the group numbers in the data. Addresses are compared, not values: forTool()
    // must return a reference to the field itself, so that a write through it changes the width of
    // the group.
    int *fields[] = {&widths.geomTools, &widths.freeHand, &widths.eraser, &widths.highlighter, &widths.otherTools};
    QCOMPARE(&widths.forTool(tool), fields[group]);
    // Saved and loaded: four groups only, the other width starts at 8.
    widths.geomTools = 3;
    widths.freeHand = 4;
    widths.eraser = 5;
    widths.highlighter = 6;
    widths.otherTools = 7;
    widths.save();
    vq::PenWidths loaded;
    // Neither the 7 set before save() nor this 1 may survive: the 8 must come from load() itself.
    loaded.otherTools = 1;
    loaded.load();
    QCOMPARE(loaded.geomTools, 3);
    QCOMPARE(loaded.freeHand, 4);
    QCOMPARE(loaded.eraser, 5);
    QCOMPARE(loaded.highlighter, 6);
    QCOMPARE(loaded.otherTools, 8);
}

void TestToolBars::paletteCells_data()
{
    // Row and column are those of the layout in use. The second custom colour is at (1, 0) in the
    // upright palette and at (1, 1) in the flat one, where the upright palette has the first. The
    // cell without a colour is (0, 0) in both and reports an invalid QColor.
    QTest::addColumn<bool>("horizontal");
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("column");
    QTest::addColumn<int>("button");
    QTest::addColumn<QColor>("reported");
    QTest::newRow("no colour, left") << false << 0 << 0 << int(Qt::LeftButton) << QColor();
    QTest::newRow("no colour, right") << false << 0 << 0 << int(Qt::RightButton) << QColor();
    QTest::newRow("highlighter cell") << false << 0 << 1 << int(Qt::LeftButton) << QColor(0, 0, 0);
    QTest::newRow("custom 0") << false << 1 << 1 << int(Qt::LeftButton) << QColor(Qt::white);
    QTest::newRow("custom 1, right") << false << 1 << 0 << int(Qt::RightButton) << QColor(Qt::red);
    QTest::newRow("horizontal custom 1") << true << 1 << 1 << int(Qt::LeftButton) << QColor(Qt::red);
    QTest::newRow("horizontal no colour") << true << 0 << 0 << int(Qt::LeftButton) << QColor();
}

void TestToolBars::paletteCells()
{
    QFETCH(bool, horizontal);
    QFETCH(int, row);
    QFETCH(int, column);
    QFETCH(int, button);
    QFETCH(QColor, reported);
    vq::ColorPalette palette;
    if (horizontal) {
        // The custom colours are loaded again after the turn, since their cells have moved. Cells
        // are 15 pixels square, so 135 x 30 has room for nine columns and two rows, and 30 x 135
        // for the reverse.
        palette.toHorizontal();
        palette.loadCustomColors();
        palette.setFixedSize(135, 30);
    } else {
        palette.setFixedSize(30, 135);
    }
    palette.show();
    QVERIFY(QTest::qWaitForWindowExposed(&palette));
    QList<QPair<QColor, int>> picked;
    connect(&palette, &vq::ColorPalette::colorSelected,
            [&picked](const QColor &color, Qt::MouseButton pressed) { picked.append({color, int(pressed)}); });
    // visualItemRect() counts from the viewport, and the viewport is what receives the mouse, so
    // the press goes there. No release follows: the press alone must report, and just once.
    const QPoint at = palette.visualItemRect(palette.item(row, column)).center();
    QTest::mousePress(palette.viewport(), Qt::MouseButton(button), Qt::NoModifier, at);
    QCOMPARE(picked.size(), 1);
    QCOMPARE(picked.first().first, reported);
    QCOMPARE(picked.first().second, button);
}

void TestToolBars::pressOutsideCells()
{
    vq::ColorPalette palette;
    // 31 pixels for 2 columns of 15: the last pixel column is no cell.
    palette.setFixedSize(31, 137);
    palette.show();
    QVERIFY(QTest::qWaitForWindowExposed(&palette));
    int picked = 0;
    connect(&palette, &vq::ColorPalette::colorSelected, [&picked]() { ++picked; });
    QTest::mousePress(palette.viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(30, 5));
    QCOMPARE(picked, 0);
    // The same connection, now with a press in column 1, row 1 (pixels 15 to 29 each way). That
    // this one counts shows that the zero before did not come from a dead connection.
    QTest::mousePress(palette.viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(20, 20));
    QCOMPARE(picked, 1);
}

void TestToolBars::chooserSwap()
{
    vq::FgBgColChooser chooser(Qt::black, Qt::gray);
    QSignalSpy fg(&chooser, &vq::FgBgColChooser::fgColorSetByUser);
    QSignalSpy bg(&chooser, &vq::FgBgColChooser::bgColorSetByUser);
    QStringList order;
    connect(&chooser, &vq::FgBgColChooser::fgColorSetByUser, [&order]() { order << QStringLiteral("fg"); });
    connect(&chooser, &vq::FgBgColChooser::bgColorSetByUser, [&order]() { order << QStringLiteral("bg"); });
    chooser.swapButton()->click();
    // The reports may come after click() has returned. bg is the last of the pair, so once it is
    // here, fg is too.
    QVERIFY(QTest::qWaitFor([&]() { return bg.size() == 1; }, 60000));
    QCOMPARE(order, (QStringList{QStringLiteral("fg"), QStringLiteral("bg")}));
    QCOMPARE(chooser.fgColor(), QColor(Qt::gray));
    QCOMPARE(chooser.bgColor(), QColor(Qt::black));
    // Setting a colour says nothing.
    chooser.setFgColor(Qt::red);
    // Gives a queued report the chance to arrive; fg must still stand at 1, from the swap.
    QCoreApplication::processEvents();
    QCOMPARE(fg.size(), 1);
}

void TestToolBars::chooserReselect()
{
    vq::FgBgColChooser chooser(Qt::black, Qt::gray);
    chooser.setFixedSize(30, 30);
    QSignalSpy fg(&chooser, &vq::FgBgColChooser::fgSelected);
    QSignalSpy bg(&chooser, &vq::FgBgColChooser::bgSelected);
    QVERIFY(chooser.isFgSelected());
    chooser.fgButton()->click();
    QVERIFY(QTest::qWaitFor([&]() { return fg.size() == 1; }, 60000));
    QVERIFY(chooser.isFgSelected());
    chooser.bgButton()->click();
    QVERIFY(QTest::qWaitFor([&]() { return bg.size() == 1; }, 60000));
    QVERIFY(!chooser.isFgSelected());
    // The active button is the larger one.
    QVERIFY(chooser.bgButton()->width() > chooser.fgButton()->width());
}

void TestToolBars::chooserButtonIcon_data()
{
    QTest::addColumn<QColor>("color");
    QTest::addColumn<bool>("selected");
    QTest::addColumn<QColor>("middle");
    QTest::addColumn<QColor>("corner");

    // The corner pixel: the yellow frame with the selected look, else the
    // swatch; the middle: the colour, or black where the diagonals of a
    // missing colour cross.
    QTest::newRow("red") << QColor(Qt::red) << false << QColor(Qt::red) << QColor(Qt::red);
    QTest::newRow("red, selected") << QColor(Qt::red) << true << QColor(Qt::red) << QColor(Qt::yellow);
    QTest::newRow("no colour") << QColor() << false << QColor(Qt::black) << QColor(Qt::black);
    // A fully transparent colour is drawn like a missing one: the diagonals cross in the middle,
    // and the yellow frame covers the corner.
    QTest::newRow("transparent, selected") << QColor(0, 0, 0, 0) << true << QColor(Qt::black)
                                           << QColor(Qt::yellow);
}

void TestToolBars::chooserButtonIcon()
{
    QFETCH(QColor, color);
    QFETCH(bool, selected);
    QFETCH(QColor, middle);
    QFETCH(QColor, corner);

    vq::FgBgColChooserButton button(Qt::blue, nullptr);
    QVERIFY(button.isFlat());
    button.setFixedSize(24, 20);
    button.setColor(color);
    button.setSelectedLook(selected);
    QCOMPARE(button.color(), color);
    QCOMPARE(button.iconSize(), QSize(24, 20));
    // Taken at the icon's own size, so that no scaling blurs the pixels; (12, 10) is then the
    // middle.
    const QImage icon = button.icon().pixmap(QSize(24, 20)).toImage();
    QCOMPARE(icon.size(), QSize(24, 20));
    QCOMPARE(icon.pixelColor(12, 10).rgb(), middle.rgb());
    QCOMPARE(icon.pixelColor(0, 0).rgb(), corner.rgb());
    // Inside the frame the swatch begins.
    if (selected && color.alpha() > 0)
        QCOMPARE(icon.pixelColor(2, 2).rgb(), color.rgb());
}

void TestToolBars::chooserButtonDialog_data()
{
    // An invalid answer means that nothing is queued, and the dialog then counts as cancelled: the
    // old blue stays and only colorDialogCanceled is sent. Without enableColorDialog() a double
    // click opens nothing, so neither signal comes, even with green waiting in the queue.
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<QVariant>("answer");
    QTest::addColumn<QColor>("after");
    QTest::addColumn<int>("setByUser");
    QTest::addColumn<int>("canceled");

    QTest::newRow("chosen") << true << QVariant(QColor(Qt::green)) << QColor(Qt::green) << 1 << 0;
    QTest::newRow("cancelled") << true << QVariant() << QColor(Qt::blue) << 0 << 1;
    QTest::newRow("dialog not enabled") << false << QVariant(QColor(Qt::green)) << QColor(Qt::blue) << 0 << 0;
}

void TestToolBars::chooserButtonDialog()
{
    QFETCH(bool, enabled);
    QFETCH(QVariant, answer);
    QFETCH(QColor, after);
    QFETCH(int, setByUser);
    QFETCH(int, canceled);

    vq::FgBgColChooserButton button(Qt::blue, nullptr);
    button.setFixedSize(30, 30);
    if (enabled)
        button.enableColorDialog(QStringLiteral("Barva tahu"), QColorDialog::ShowAlphaChannel);
    QSignalSpy set(&button, &vq::FgBgColChooserButton::colorSetByUser);
    QSignalSpy cancel(&button, &vq::FgBgColChooserButton::colorDialogCanceled);
    vqtest::ModalAnswerer answers;
    if (answer.isValid())
        answers.pushValue(answer);
    QTest::mouseDClick(&button, Qt::LeftButton);
    QCOMPARE(button.color(), after);
    QCOMPARE(set.size(), setByUser);
    QCOMPARE(cancel.size(), canceled);
    QCOMPARE(answers.shown().size(), enabled ? 1 : 0);
    if (enabled)
        QCOMPARE(answers.last().title, QStringLiteral("Barva tahu"));
}

void TestToolBars::chooserDialogSignals()
{
    vq::FgBgColChooser chooser(Qt::black, Qt::gray);
    chooser.setFixedSize(30, 30);
    chooser.enableBgDialog(QStringLiteral("Barva výplně"), 0);
    QSignalSpy fg(&chooser, &vq::FgBgColChooser::fgColorSetByUser);
    QSignalSpy bg(&chooser, &vq::FgBgColChooser::bgColorSetByUser);
    QSignalSpy canceled(&chooser, &vq::FgBgColChooser::colorDialogCanceled);
    vqtest::ModalAnswerer answers;
    // Just one answer is queued. The first double click on the background takes the cyan; the
    // second finds the queue empty and ends as a cancel, which leaves the cyan and the single bg
    // report as they were.
    answers.pushValue(QColor(Qt::cyan));
    QTest::mouseDClick(chooser.bgButton(), Qt::LeftButton);
    QVERIFY(QTest::qWaitFor([&]() { return bg.size() == 1; }, 60000));
    QCOMPARE(chooser.bgColor(), QColor(Qt::cyan));
    // The foreground button has no dialog: nothing opens.
    QTest::mouseDClick(chooser.fgButton(), Qt::LeftButton);
    QTest::mouseDClick(chooser.bgButton(), Qt::LeftButton);
    QVERIFY(QTest::qWaitFor([&]() { return canceled.size() == 1; }, 60000));
    QCOMPARE(answers.shown().size(), 2);
    QCOMPARE(fg.size(), 0);
    QCOMPARE(bg.size(), 1);
    QCOMPARE(chooser.fgColor(), QColor(Qt::black));
}

void TestToolBars::simplePaletteReports()
{
    QToolBar bar;
    vq::ColPalToolBarSimple tools(&bar, true);
    QCOMPARE(tools.palette()->rowCount(), 2);
    QCOMPARE(tools.palette()->size(), QSize(135, 30));
    QCOMPARE(tools.penDotButton()->size(), QSize(30, 30));
    QSignalSpy pen(&tools, &vq::ColPalToolBar::penColorChanged);
    QSignalSpy brush(&tools, &vq::ColPalToolBar::bgColorChanged);
    QSignalSpy width(&tools, &vq::ColPalToolBar::penWidthChanged);
    // Left click: the active colour (the pen); right click: the brush; the
    // cell without a colour is transparent.
    tools.slot_colorSelected(QColor(Qt::red), Qt::LeftButton);
    tools.slot_colorSelected(QColor(), Qt::RightButton);
    // QSlider reports a change only when the value differs, so the one penWidthChanged counted
    // below needs a starting width other than 13.
    tools.penWidthSlider()->setValue(13);
    QCOMPARE(pen.size(), 1);
    QCOMPARE(tools.penColor(), QColor(Qt::red));
    QCOMPARE(brush.size(), 1);
    QCOMPARE(tools.brushColor(), QColor(0, 0, 0, 0));
    QCOMPARE(width.size(), 1);
    QCOMPARE(tools.penWidthSlider()->toolTip(), QStringLiteral("Síla tahu 13px"));
    // The pen dot: a red dot 13 wide in the middle of a transparent square.
    const QImage dot = tools.penDotPixmap()->toImage();
    QCOMPARE(dot.size(), QSize(22, 22));
    // A dot 13 wide around the middle of 22 pixels reaches from about 4.5 to 17.5, so (11, 11) is
    // ink and the corner is empty.
    QCOMPARE(dot.pixelColor(11, 11), QColor(Qt::red));
    QCOMPARE(dot.pixelColor(0, 0).alpha(), 0);
}

void TestToolBars::penStyleIcons_data()
{
    // The numbers are those of Qt::PenStyle, from SolidLine, 1, to DashDotDotLine, 5.
    QTest::addColumn<int>("style");
    QTest::addColumn<QList<int>>("inkAt");   // x positions on the middle row
    QTest::addColumn<QList<int>>("paperAt");
    // The line covers x 5 to 51, with white margins at 0 and 56. Only the solid line is probed
    // further along; in the others x = 20 or 51 could fall into a gap, while x = 5 lies in the
    // first dash or dot.
    QTest::newRow("solid") << 1 << QList<int>{5, 20, 51} << QList<int>{0, 56};
    QTest::newRow("dash") << 2 << QList<int>{5} << QList<int>{0, 56};
    QTest::newRow("dot") << 3 << QList<int>{5} << QList<int>{0, 56};
    QTest::newRow("dash dot") << 4 << QList<int>{5} << QList<int>{0, 56};
    QTest::newRow("dash dot dot") << 5 << QList<int>{5} << QList<int>{0, 56};
}

void TestToolBars::penStyleIcons()
{
    QFETCH(int, style);
    QFETCH(QList<int>, inkAt);
    QFETCH(QList<int>, paperAt);
    vq::GeomToolBar bar({}, nullptr, nullptr);
    QComboBox *box = bar.penStyleBox();
    QCOMPARE(box->count(), 5);
    QVERIFY(box->minimumHeight() >= 28);
    QCOMPARE(box->iconSize(), QSize(57, 21));
    QCOMPARE(bar.closeButton()->text(), QStringLiteral(" Zavřít "));
    QCOMPARE(bar.penStyle(), 1);
    const QImage icon = box->itemIcon(style - 1).pixmap(QSize(57, 21)).toImage();
    QCOMPARE(icon.size(), QSize(57, 21));
    // Ink needs only to be dark, as smoothing may leave it grey; paper must be pure white.
    for (int x : inkAt)
        QVERIFY2(qGray(icon.pixel(x, 10)) < 128, qPrintable(QString::number(x)));
    for (int x : paperAt)
        QCOMPARE(QColor(icon.pixel(x, 10)), QColor(Qt::white));
    // Far above and below the line: paper.
    QCOMPARE(QColor(icon.pixel(20, 2)), QColor(Qt::white));
    QCOMPARE(QColor(icon.pixel(20, 18)), QColor(Qt::white));
    box->setCurrentIndex(style - 1);
    QCOMPARE(bar.penStyle(), style);
}

void TestToolBars::scrollBoxHighlight()
{
    QToolBar bar;
    bar.setOrientation(Qt::Vertical);
    vq::ScrollBox box(&bar, QSize(32, 32), QSize(40, 40), false);
    QAction line(QStringLiteral("line"), nullptr);
    // The box finds a button by the number in the action's "t" property, not by position or text.
    // The action "plain" has none and must not disturb the others.
    line.setProperty("t", 5);
    QAction rect(QStringLiteral("rect"), nullptr);
    rect.setProperty("t", 1);
    QAction plain(QStringLiteral("plain"), nullptr);
    box.addAction(&line);
    box.addAction(&rect);
    box.addAction(&plain);
    box.init();
    box.setCurrentTool(5);
    QVERIFY(box.toolButton(5)->isHighlighted());
    // Only one button may be framed at a time: choosing tool 1 has to take the frame off tool 5.
    box.setCurrentTool(1);
    QVERIFY(!box.toolButton(5)->isHighlighted());
    QVERIFY(box.toolButton(1)->isHighlighted());
    QCOMPARE(box.currentToolNumber(), 1);
    // A tool without a button: the frame goes, the tool stays.
    box.setCurrentTool(9);
    QVERIFY(!box.toolButton(1)->isHighlighted());
    QCOMPARE(box.currentToolNumber(), 1);
    // By now neither numbered button is framed, yet the current number is still 1, and another
    // tool without a button leaves it so.
    box.setCurrentTool(40);
    QCOMPARE(box.currentToolNumber(), 1);
}

QTEST_MAIN(TestToolBars)
#include "tst_toolbars.moc"
