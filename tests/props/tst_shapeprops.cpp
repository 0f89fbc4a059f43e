// The shape property dialogs (rectangle, line, arc, point, curve, group) as
// their items fill and read them: sizes about the reference point, the
// snapping rows, the line's length and angle, the values kept exactly, the
// colours and droppers.

#include "ModalAnswerer.h"
#include "OpenTitleFixture.h"

#include "mainwindow/MainWindow.h"
#include "props/ArcProp.h"
#include "props/ColorDropper.h"
#include "props/GroupProp.h"
#include "props/LineProp.h"
#include "props/PathProp.h"
#include "props/PointProp.h"
#include "props/RectProp.h"
#include "props/RefPoint.h"
#include "titledb/FilePage.h"
#include "titledb/VarnelFile.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QToolButton>
#include <QtTest>

#include <functional>
#include <memory>

// Drives the shape property dialogs the way the program and a user do: values go in through
// setters or constructors, edits come as key presses, clicks or a dropper signal, and the getters
// and visible widgets are then compared with a table row. Each test has the same shape, with a
// _data slot giving rows of start values, an edit and the expected outcome, and the test slot of
// the same name running once per row. A new title is opened before each row and closed after it,
// which the line dialog needs because it is built from a page id. Private helpers find widgets by
// object name, press the reference point chooser and type over a field. Edits made by typing and
// values set by code are kept apart on purpose, since the dialogs must react differently to them.
class TestShapeProps : public QObject, public vqtest::OpenTitleFixture
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void rectSizeAboutRefPoint_data();
    void rectSizeAboutRefPoint();
    void rectSnapRows_data();
    void rectSnapRows();
    void rectSnapTexts_data();
    void rectSnapTexts();
    void rectBrushColour_data();
    void rectBrushColour();
    void rectRemovedFields();
    void lineLengthAndAngle_data();
    void lineLengthAndAngle();
    void arcKeepsGivenValues_data();
    void arcKeepsGivenValues();
    void arcButtons_data();
    void arcButtons();
    void pointColour_data();
    void pointColour();
    void pathValues_data();
    void pathValues();
    void groupSizeRules_data();
    void groupSizeRules();
    void droppersAndKeyboardButton_data();
    void droppersAndKeyboardButton();

private:
    // Matches both the object name and the type T, so renaming a widget in a dialog or changing
    // its class makes the lookup return null. The warning then tells which name was wanted.
    template<typename T>
    static T *child(QWidget &dialog, const char *name)
    {
        T *widget = dialog.findChild<T *>(QString::fromLatin1(name));
        if (!widget)
            qWarning("no child %s", name);
        return widget;
    }
    // Points are numbered row by row in a 3 x 3 grid, 0 at the top left and 8 at the bottom right.
    // The click lands 5 pixels into a cell of 20, so number 5 gives column 2, row 1 and the
    // position 45, 25.
    static void pressRefPoint(QWidget &dialog, int number)
    {
        auto *button = dialog.findChild<vq::RefPoint *>();
        QVERIFY(button);
        QTest::mouseClick(button, Qt::LeftButton, Qt::NoModifier,
                          QPoint(5 + 20 * (number % 3), 5 + 20 * (number / 3)));
        // Proves that the click hit the wanted cell, so that a changed chooser layout shows up
        // here and not as an odd size or position later.
        QCOMPARE(button->refPoint(), number);
    }
    // Types the value over the field's text, key by key, as a user does.
    static void typeInto(QAbstractSpinBox *box, const QString &text)
    {
        box->setFocus();
        // Without the selection the keys would be added to the old digits. The selection leaves
        // out a prefix or suffix, so a unit such as cm stays in place while the number is
        // replaced.
        box->selectAll();
        QTest::keyClicks(box, text);
    }
};

// QtTest calls this before every data row, so no row sees a page changed by an earlier one. If the
// check fails here, the test function is not run for that row.
void TestShapeProps::init()
{
    vq::MainWindow::instance();
    QVERIFY(openNewTitle(QStringLiteral("Tvary"), 1000, 800));
}

// Runs after every row, also after one that failed, so the next init starts without the old title.
void TestShapeProps::cleanup()
{
    closeTitle();
}

// ---- rectangle

void TestShapeProps::rectSizeAboutRefPoint_data()
{
    // The result column holds the whole rectangle, so a row also proves that the values which
    // should stay did not move.
    QTest::addColumn<int>("refPoint");      // -1: the chooser untouched
    QTest::addColumn<QString>("edit");      // "w n" / "h n" typed, "W n" / "H n" set by the item
    QTest::addColumn<QList<int>>("result"); // left, top, width, height

    // Start: left 100, top 200, width 50, height 40.
    QTest::newRow("centre, wider") << 4 << "w 61" << QList<int>{95, 200, 61, 40};
    // The right edge is held: 100 + 50 = 150 before, 89 + 61 = 150 after.
    QTest::newRow("top right, wider") << 2 << "w 61" << QList<int>{89, 200, 61, 40};
    QTest::newRow("top left stays") << 0 << "w 61" << QList<int>{100, 200, 61, 40};
    QTest::newRow("untouched chooser keeps the corner") << -1 << "w 10" << QList<int>{100, 200, 10, 40};
    // The bottom edge is held: 200 + 40 = 240 before, 230 + 10 = 240 after.
    QTest::newRow("bottom middle, lower") << 7 << "h 10" << QList<int>{100, 230, 50, 10};
    QTest::newRow("top middle, lower") << 1 << "h 10" << QList<int>{100, 200, 50, 10};
    // Odd sizes show the rounding. Each size is halved as a whole number and the halves are
    // subtracted: 40 / 2 - 11 / 2 = 20 - 5 = 15, so the top goes from 200 to 215. Halving the
    // difference of 29 downwards would give 214. The centre row above fits the same rule with 25 -
    // 30 = -5.
    QTest::newRow("middle row halves") << 3 << "h 11" << QList<int>{100, 215, 50, 11};
    // The capital letter rows set the size from code. The position then stays whatever point is
    // chosen, because only a typed size is meant to move the rectangle about the point.
    QTest::newRow("item's width, right column") << 8 << "W 10" << QList<int>{100, 200, 10, 40};
    QTest::newRow("item's width, centre") << 4 << "W 13" << QList<int>{100, 200, 13, 40};
    QTest::newRow("item's height, bottom row") << 6 << "H 90" << QList<int>{100, 200, 50, 90};
}

void TestShapeProps::rectSizeAboutRefPoint()
{
    QFETCH(int, refPoint);
    QFETCH(QString, edit);
    QFETCH(QList<int>, result);

    vq::RectProp dialog(nullptr);
    dialog.setLeft(100);
    dialog.setTop(200);
    dialog.setItemWidth(50);
    dialog.setItemHeight(40);
    // Filling in the sizes after the position must not have shifted it. The extra parentheses keep
    // the commas inside the braces from being read as separate arguments of the QCOMPARE macro.
    QCOMPARE((QList<int>{dialog.left(), dialog.top()}), (QList<int>{100, 200}));
    if (refPoint >= 0)
        pressRefPoint(dialog, refPoint);
    // Drops the letter and the space, so "w 61" leaves "61". The case of the letter picks the way
    // in: small letters type into the field, capitals call the setter.
    const QString value = edit.mid(2);
    if (edit.startsWith(QLatin1String("w ")))
        typeInto(child<QSpinBox>(dialog, "width"), value);
    else if (edit.startsWith(QLatin1String("h ")))
        typeInto(child<QSpinBox>(dialog, "height"), value);
    else if (edit.startsWith(QLatin1Char('W')))
        dialog.setItemWidth(value.toInt());
    else
        dialog.setItemHeight(value.toInt());
    QCOMPARE((QList<int>{dialog.left(), dialog.top(), dialog.itemWidth(), dialog.itemHeight()}), result);
}

void TestShapeProps::rectSnapRows_data()
{
    // The mark's own row and the rows that depend on it are expected separately: setSnap brings up
    // the mark row, and the others follow only while the mark is not 0.
    QTest::addColumn<bool>("snap");   // setSnap called
    QTest::addColumn<int>("mark");    // given to setSnap
    QTest::addColumn<int>("typed");   // then typed into the mark (-1: nothing)
    QTest::addColumn<bool>("markRow");
    QTest::addColumn<bool>("otherRows");

    QTest::newRow("not filled: hidden") << false << 0 << -1 << false << false;
    QTest::newRow("mark 0: only the mark") << true << 0 << -1 << true << false;
    // The rows must also follow an edit made after filling, in both directions. This row raises
    // the mark from 0 to 1, the last one lowers it from 5 to 0.
    QTest::newRow("mark 0 raised to 1") << true << 0 << 1 << true << true;
    QTest::newRow("mark 5") << true << 5 << -1 << true << true;
    QTest::newRow("mark 5 lowered to 0") << true << 5 << 0 << true << false;
}

void TestShapeProps::rectSnapRows()
{
    QFETCH(bool, snap);
    QFETCH(int, mark);
    QFETCH(int, typed);
    QFETCH(bool, markRow);
    QFETCH(bool, otherRows);

    vq::RectProp dialog(nullptr);
    // A child widget reports itself invisible as long as its window is hidden, so without showing
    // the dialog the rows expected to be visible could not pass.
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    if (snap)
        dialog.setSnap(mark, 1, QStringLiteral("1"), QStringLiteral("4"));
    if (typed >= 0)
        typeInto(child<QSpinBox>(dialog, "snapMark"), QString::number(typed));
    for (const char *name : {"snapMarkLabel", "snapMark"})
        QCOMPARE(child<QWidget>(dialog, name)->isVisible(), markRow);
    for (const char *name : {"snapTargetLabel", "snapTarget", "snapAcceptLabel", "snapAccept",
                             "snapAcceptScriptIdLabel", "snapAcceptScriptId", "snapRevokeLabel", "snapRevoke",
                             "snapRevokeScriptIdLabel", "snapRevokeScriptId"})
        QCOMPARE(child<QWidget>(dialog, name)->isVisible(), otherRows);
}

void TestShapeProps::rectSnapTexts_data()
{
    // The accept text is an action number, optionally followed by a colon and a script id. The
    // columns separate what the fields show from what getSnap returns, as the two differ for
    // unusable text.
    QTest::addColumn<QString>("accept");
    QTest::addColumn<QString>("typedId");   // typed over the accept script id (null: none)
    QTest::addColumn<QString>("shownAction");
    QTest::addColumn<QString>("shownId");
    QTest::addColumn<int>("action");
    QTest::addColumn<int>("scriptId");

    QTest::newRow("hide with a script") << "3:17" << QString() << "Skrýt" << "17" << 3 << 17;
    // No id gives an empty field and -1, whereas the next row's id 0 is a real value and is read
    // back as 0.
    QTest::newRow("align without one") << "2" << QString() << "Zarovnat" << "" << 2 << -1;
    QTest::newRow("undo") << "4:0" << QString() << "Vrátit zpět" << "0" << 4 << 0;
    // An id that is not a number stays visible as it was given but is read as -1.
    QTest::newRow("letters in the id") << "1:ab" << QString() << "Zachovat pozici" << "ab" << 1 << -1;
    QTest::newRow("letters typed") << "2:5" << "x9" << "Zarovnat" << "x9" << 2 << -1;
    QTest::newRow("no number") << "skrýt" << QString() << "" << "" << 0 << -1;
    QTest::newRow("empty") << "" << QString() << "" << "" << 0 << -1;
    // Actions 1 to 4 have a name in the list. For 7 the choice stays blank and reads as 0, yet the
    // id after the colon is still kept.
    QTest::newRow("action out of range") << "7:2" << QString() << "" << "2" << 0 << 2;
    QTest::newRow("action 0") << "0:5" << QString() << "" << "5" << 0 << 5;
}

void TestShapeProps::rectSnapTexts()
{
    QFETCH(QString, accept);
    QFETCH(QString, typedId);
    QFETCH(QString, shownAction);
    QFETCH(QString, shownId);
    QFETCH(int, action);
    QFETCH(int, scriptId);

    vq::RectProp dialog(nullptr);
    // The mark, the target and the revoke text are the same in every row and are expected back as
    // 7, 3 and 2:40. That shows that a malformed accept text, or an edit of its id, does not spill
    // over into the neighbouring fields.
    dialog.setSnap(7, 3, accept, QStringLiteral("2:40"));
    auto *acceptId = child<QLineEdit>(dialog, "snapAcceptScriptId");
    // A null string means no typing. An empty one would still go in here, so rows without an edit
    // have to use QString() and not a pair of quotes.
    if (!typedId.isNull()) {
        acceptId->selectAll();
        QTest::keyClicks(acceptId, typedId);
    }
    QCOMPARE(child<QComboBox>(dialog, "snapAccept")->currentText(), shownAction);
    QCOMPARE(acceptId->text(), shownId);
    int mark = 0, target = 0, acceptAction = 0, revokeAction = 0, acceptScript = 0, revokeScript = 0;
    // The call returns both actions before both script ids, while the comparison below pairs each
    // action with its own id. Keep the two orders apart when adding a value.
    dialog.getSnap(mark, target, acceptAction, revokeAction, acceptScript, revokeScript);
    QCOMPARE((QList<int>{mark, target, acceptAction, acceptScript, revokeAction, revokeScript}),
             (QList<int>{7, 3, action, scriptId, 2, 40}));
}

void TestShapeProps::rectBrushColour_data()
{
    // The expected colour serves three purposes: the dropped colour, the answer given to the
    // chooser, or the unchanged red start after a cancel.
    QTest::addColumn<QString>("how");      // "drop", "chosen", "cancelled"
    QTest::addColumn<QColor>("expected");

    QTest::newRow("dropped") << "drop" << QColor(10, 200, 30);
    QTest::newRow("chosen, half transparent") << "chosen" << QColor(0, 0, 255, 128);
    QTest::newRow("chooser cancelled") << "cancelled" << QColor(255, 0, 0);
}

void TestShapeProps::rectBrushColour()
{
    QFETCH(QString, how);
    QFETCH(QColor, expected);

    // Must exist before the click that opens the chooser, because it answers that modal dialog.
    // With no value pushed the chooser counts as cancelled.
    vqtest::ModalAnswerer answers;
    vq::RectProp dialog(nullptr);
    dialog.setBrushColor(QColor(255, 0, 0));
    auto *face = child<QPushButton>(dialog, "selBrushColor");
    QCOMPARE(face->styleSheet(), QStringLiteral("background: #ff0000"));
    if (how == QLatin1String("drop")) {
        // Sends the dropper's signal directly, so this checks the dialog's handling of the colour
        // and not the picking on the screen.
        emit child<vq::ColorDropper>(dialog, "selBrushColorDropper")->colorDropped(expected);
    } else {
        if (how == QLatin1String("chosen"))
            answers.pushValue(expected);
        QTest::mouseClick(face, Qt::LeftButton);
        QCOMPARE(answers.shown().size(), 1);
        QCOMPARE(answers.last().title, QStringLiteral("Zvol barvu"));
    }
    // The button shows the colour without its alpha, as name() gives only red, green and blue: 0,
    // 0, 255, 128 appears as #0000ff. The colour read back on the next line must still carry the
    // 128.
    QCOMPARE(face->styleSheet(), QStringLiteral("background: ") + expected.name());
    QCOMPARE(dialog.brushColor(), expected);
}

// Covers an item taking away fields it has no use for: the widgets have to disappear, and the
// setters and getters belonging to them must stay callable.
void TestShapeProps::rectRemovedFields()
{
    vq::RectProp dialog(nullptr);
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Vlastnosti položky"));
    QCOMPARE(child<QLabel>(dialog, "labExposeLayer")->text(), QStringLiteral("Odkrývaná vrstva:"));
    // Filled with something other than the defaults first, so that the 0 and false read after the
    // removal cannot be mistaken for values that were never set.
    dialog.setExposeLayer(12);
    dialog.setMeasure(true);
    QCOMPARE(dialog.exposeLayer(), 12);
    QVERIFY(dialog.measure());
    dialog.removeExposeLayer();
    dialog.removeBrushColor();
    dialog.removeMeasure();
    // The widgets must be gone at once. One only marked with deleteLater would still be found
    // here, since no events are processed in between.
    for (const char *name : {"labExposeLayer", "exposeLayer", "labBrushColor", "selBrushColor",
                             "selBrushColorDropper", "cbMeasure"})
        QVERIFY2(!dialog.findChild<QWidget *>(QString::fromLatin1(name)), name);
    // What the item no longer calls does no harm.
    dialog.setExposeLayer(3);
    dialog.setMeasure(true);
    dialog.setBrushColor(Qt::green);
    // Without its field the layer reads 0, neither the 12 set before the removal nor the 3 set
    // after it.
    QCOMPARE(dialog.exposeLayer(), 0);
    QVERIFY(!dialog.measure());
    // Disabling differs from removing: the fields are still found, but no longer accept input.
    dialog.disableWidth();
    dialog.disableHeight();
    dialog.disablePosition();
    for (const char *name : {"width", "height", "left", "top"})
        QVERIFY2(!child<QSpinBox>(dialog, name)->isEnabled(), name);
    QVERIFY(!dialog.noFill());
    dialog.setNoFill();
    QVERIFY(dialog.noFill());
}

// ---- line

void TestShapeProps::lineLengthAndAngle_data()
{
    // A scale text is a ratio such as 2:1, optionally followed by # and the number of decimals of
    // the length. Without the # part the length shows one decimal.
    QTest::addColumn<QString>("scale");     // the page's scale text; null: the page is not cached
    QTest::addColumn<QString>("unit");
    QTest::addColumn<QList<int>>("points"); // x1, y1, x2, y2
    QTest::addColumn<QString>("edit");      // "a n" angle or "l n" length typed; empty: none
    QTest::addColumn<QString>("shownLength");
    QTest::addColumn<double>("maximum");    // of the length; -1: not checked
    QTest::addColumn<int>("angle");
    QTest::addColumn<bool>("lengthOn");
    QTest::addColumn<bool>("angleOn");
    QTest::addColumn<QPoint>("second");

    // Sides of 30 and 40 make a length of exactly 50 pixels, so the expected texts carry no
    // rounding of their own.
    const QList<int> slanted{0, 0, 30, 40};
    const QList<int> flat{0, 0, 100, 0};
    // At ratio 1 ten pixels count as one unit, so 50 pixels show as 5.0. The maximum is where the
    // second point reaches coordinate 9999: y gets there first, at 50 * 9999 / 40 = 12498.75
    // pixels, or 1249.875 units, rounded to 1249.9. The angle is negative because y grows
    // downwards while angles count anticlockwise.
    QTest::newRow("slanted, ratio 1") << "1:1" << "" << slanted << "" << "5.0" << 1249.9 << -53 << true
                                      << true << QPoint(30, 40);
    QTest::newRow("slanted, unrounded maximum") << "1:1#3" << "cm" << slanted << "" << "5.000 cm" << 1249.875
                                                << -53 << true << true << QPoint(30, 40);
    QTest::newRow("flat") << "1:1" << "" << flat << "" << "10.0" << 999.9 << 0 << true << true << QPoint(100, 0);
    // The room is measured in the direction of the line. Going left from x 50 the end may run to
    // -9999, which makes 10049 pixels or 1004.9 units.
    QTest::newRow("pointing left") << "1:1" << "" << QList<int>{50, 10, 10, 10} << "" << "4.0" << 1004.9 << 180
                                   << true << true << QPoint(10, 10);
    // Two equal points have no direction, so there is nothing to lengthen or turn and both fields
    // are off.
    QTest::newRow("coinciding") << "1:1" << "" << QList<int>{5, 5, 5, 5} << "" << "0.0" << -1.0 << 0 << false
                                << false << QPoint(5, 5);
    // Only 999 pixels remain to the right of x 9000, hence the maximum of 99.9. Turning is still
    // possible, as a length of 100 fits on every side: 9000 + 100 is below 9999.
    QTest::newRow("near the edge, turnable") << "1:1" << "" << QList<int>{9000, 0, 9100, 0} << "" << "10.0" << 99.9
                                             << 0 << true << true << QPoint(9100, 0);
    // Here a full turn would carry the end to 9950 + 100 = 10050, beyond 9999, so the angle is
    // switched off. The length stays editable, since the line points left, where there is room for
    // 9950 + 9999 = 19949 pixels.
    QTest::newRow("too near the edge") << "1:1" << "" << QList<int>{9950, 0, 9850, 0} << "" << "10.0" << 1994.9
                                       << 180 << true << false << QPoint(9850, 0);
    // An angle of 90 points up the page, which is a negative y.
    QTest::newRow("angle 90") << "1:1" << "" << flat << "a 90" << "10.0" << 999.9 << 90 << true << true
                              << QPoint(0, -100);
    QTest::newRow("angle -90") << "1:1" << "" << flat << "a -90" << "10.0" << 999.9 << -90 << true << true
                               << QPoint(0, 100);
    // 20.0 units are 200 pixels, four times the old length, so 30, 40 becomes 120, 160 and the
    // angle stays.
    QTest::newRow("length 20") << "1:1" << "" << slanted << "l 20.0" << "20.0" << 1249.9 << -53 << true << true
                               << QPoint(120, 160);
    // The points lie 60 and 80 apart, 100 pixels in all. That would be 10 units at ratio 1, and
    // the ratio 2:1 halves it to 5.00.
    QTest::newRow("page 2:1 in cm") << "2:1#2" << "cm" << QList<int>{10, 10, 70, 90} << "" << "5.00 cm" << -1.0
                                    << -53 << true << true << QPoint(70, 90);
    // The division overflows a double to infinity, and a length worked out with that would be
    // useless. The ratio in the next row is at the other extreme, below the smallest normal
    // double.
    QTest::newRow("endless ratio counts as 1") << "1e308:1e-10" << "" << flat << "" << "10.0" << 999.9 << 0 << true
                                               << true << QPoint(100, 0);
    QTest::newRow("vanishing ratio counts as 1") << "1e-320:1" << "" << flat << "" << "10.0" << 999.9 << 0 << true
                                                 << true << QPoint(100, 0);
    // Without a page there is no scale, so the length is in plain pixels: 50.0, and at most
    // 12498.75 rounded to 12498.8.
    QTest::newRow("page not cached: pixels") << QString() << "" << slanted << "" << "50.0" << 12498.8 << -53
                                             << true << true << QPoint(30, 40);
}

void TestShapeProps::lineLengthAndAngle()
{
    QFETCH(QString, scale);
    QFETCH(QString, unit);
    QFETCH(QList<int>, points);
    QFETCH(QString, edit);
    QFETCH(QString, shownLength);
    QFETCH(double, maximum);
    QFETCH(int, angle);
    QFETCH(bool, lengthOn);
    QFETCH(bool, angleOn);
    QFETCH(QPoint, second);

    int pageId = title->activePageId();
    vq::FilePage *page = title->pagesCache().value(pageId, nullptr);
    QVERIFY(page);
    // Set before the dialog is built, as the dialog receives only the page id and no scale.
    page->scale = scale;
    page->unit = unit;
    // A null scale stands for an id that no cached page has. The check below confirms this for the
    // chosen number, otherwise the row would test an ordinary page.
    if (scale.isNull())
        pageId = 987654;
    QVERIFY(!title->cachedPage(987654));

    vq::LineProp dialog(pageId, nullptr);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    dialog.setX1(points[0]);
    dialog.setY1(points[1]);
    dialog.setX2(points[2]);
    dialog.setY2(points[3]);
    auto *length = child<QDoubleSpinBox>(dialog, "length");
    auto *angleBox = child<QSpinBox>(dialog, "angle");
    // Taken after the points are filled in and before any typing, to prove below that turning
    // leaves the length exactly as it was, although the second point is read back in whole pixels.
    const double lengthBefore = length->value();
    if (edit.startsWith(QLatin1String("a ")))
        typeInto(angleBox, edit.mid(2));
    else if (edit.startsWith(QLatin1String("l ")))
        typeInto(length, edit.mid(2).replace(QLatin1Char('.'), QLocale().decimalPoint()));
    if (edit.startsWith(QLatin1String("a ")))
        QCOMPARE(length->value(), lengthBefore);
    QCOMPARE(length->text(), QString(shownLength).replace(QLatin1Char('.'), QLocale().decimalPoint()));
    // The tolerance only absorbs floating point noise. It is far smaller than the gap between
    // 1249.875 and 1249.9, so a maximum rounded to the wrong number of decimals is caught.
    if (maximum >= 0)
        QVERIFY2(qAbs(length->maximum() - maximum) < 1e-9, qPrintable(QString::number(length->maximum(), 'f', 6)));
    QCOMPARE(angleBox->value(), angle);
    QCOMPARE(angleBox->suffix(), QStringLiteral("º"));
    QCOMPARE(length->isEnabled(), lengthOn);
    QCOMPARE(angleBox->isEnabled(), angleOn);
    QCOMPARE(QPoint(dialog.x2(), dialog.y2()), second);
    QCOMPARE(QPoint(dialog.dx(), dialog.dy()), second - QPoint(points[0], points[1]));
}

// ---- arc

void TestShapeProps::arcKeepsGivenValues_data()
{
    // The shown texts and the result differ on purpose: the fields round and limit what they show,
    // while getArc has to give back the original numbers as long as nobody has edited them.
    QTest::addColumn<QList<double>>("given");  // radius, start, sweep
    QTest::addColumn<QString>("edit");         // "r n", "s n" (start), "w n" (sweep) typed; empty: none
    QTest::addColumn<QStringList>("shown");    // radius, start, sweep as the fields show them
    QTest::addColumn<QList<double>>("result");

    QTest::newRow("untouched radius exact") << QList<double>{12.34567, 10, 90} << ""
                                            << QStringList{"12.346", "10.000", "90.000"}
                                            << QList<double>{12.34567, 10, 90};
    // The field shows 0.100 for a radius of 0.05, yet opening and accepting the dialog must not
    // enlarge the arc.
    QTest::newRow("small radius") << QList<double>{0.05, 0, 180} << "" << QStringList{"0.100", "0.000", "180.000"}
                                  << QList<double>{0.05, 0, 180};
    QTest::newRow("small radius edited") << QList<double>{0.05, 0, 180} << "r 2.5"
                                         << QStringList{"2.500", "0.000", "180.000"} << QList<double>{2.5, 0, 180};
    // Typing exactly what the field already shows still counts as an edit, so 12.346 replaces
    // 12.34567.
    QTest::newRow("radius typed back") << QList<double>{12.34567, 10, 90} << "r 12.346"
                                       << QStringList{"12.346", "10.000", "90.000"}
                                       << QList<double>{12.346, 10, 90};
    QTest::newRow("negative start kept") << QList<double>{5, -30, 60.12345} << ""
                                         << QStringList{"5.000", "0.000", "60.123"}
                                         << QList<double>{5, -30, 60.12345};
    // The two angles are given up together. Editing the sweep makes the start come from its field
    // too, which shows 0 for the -30 that was given. The radius is tracked on its own.
    QTest::newRow("only the sweep edited") << QList<double>{5, -30, 60} << "w -45.5"
                                           << QStringList{"5.000", "0.000", "-45.500"}
                                           << QList<double>{5, 0, -45.5};
    // The same rule the other way round: typing a start turns the untouched sweep of 60.12345 into
    // the 60.123 shown by its field.
    QTest::newRow("only the start edited") << QList<double>{5, 20, 60.12345} << "s 30"
                                           << QStringList{"5.000", "30.000", "60.123"}
                                           << QList<double>{5, 30, 60.123};
}

void TestShapeProps::arcKeepsGivenValues()
{
    QFETCH(QList<double>, given);
    QFETCH(QString, edit);
    QFETCH(QStringList, shown);
    QFETCH(QList<double>, result);

    vq::ArcProp dialog(QPoint(-20, 30), 45, 3, QColor(1, 2, 3), true, given[0], given[1], given[2], 77);
    QVERIFY(!dialog.parentWidget());
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Vlastnosti oblouku"));
    const QChar point = QLocale().decimalPoint();
    const char *fields[] = {"radius", "startAngle", "sweepLength"};
    if (!edit.isEmpty()) {
        // The order follows the fields array: r is the radius, s the start, and the remaining
        // letter w the sweep.
        const int which = edit.startsWith(QLatin1Char('r')) ? 0 : edit.startsWith(QLatin1Char('s')) ? 1 : 2;
        typeInto(child<QDoubleSpinBox>(dialog, fields[which]), edit.mid(2).replace(QLatin1Char('.'), point));
    }
    // What each field shows once the typed text is taken.
    for (int i = 0; i < 3; ++i) {
        auto *box = child<QDoubleSpinBox>(dialog, fields[i]);
        // The text is made from the value instead of being read from the field, because the field
        // may still hold the characters as typed, such as 2.5 where 2.500 is expected.
        QCOMPARE(box->textFromValue(box->value()), QString(shown[i]).replace(QLatin1Char('.'), point));
    }
    double radius = 0, start = 0, sweep = 0;
    dialog.getArc(radius, start, sweep);
    QCOMPARE((QList<double>{radius, start, sweep}), result);
    // The other constructor values must come back untouched whichever field was edited.
    QCOMPARE(dialog.center(), QPoint(-20, 30));
    QCOMPARE(dialog.angle(), 45);
    QCOMPARE(dialog.layer(), 3);
    QCOMPARE(dialog.color(), QColor(1, 2, 3));
    QVERIFY(dialog.measure());
    QCOMPARE(child<QSpinBox>(dialog, "id")->value(), 77);
}

void TestShapeProps::arcButtons_data()
{
    // The text is the object name of the button to click, except for close and escape, which the
    // test handles as separate ways out.
    QTest::addColumn<QString>("how");
    QTest::addColumn<int>("result");

    QTest::newRow("OK") << "butOK" << int(QDialog::Accepted);
    QTest::newRow("Zrušit") << "butCancel" << int(QDialog::Rejected);
    QTest::newRow("window closed") << "close" << int(QDialog::Rejected);
    QTest::newRow("Escape") << "escape" << int(QDialog::Rejected);
}

void TestShapeProps::arcButtons()
{
    QFETCH(QString, how);
    QFETCH(int, result);

    vq::ArcProp dialog(QPoint(0, 0), 0, 0, Qt::red, false, 5, 0, 90, 1);
    // The dialog is shown and not executed, so its result arrives only through this signal. The
    // spy has to be connected before anything closes the dialog.
    QSignalSpy finished(&dialog, &QDialog::finished);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowActive(&dialog));
    auto *ok = child<QPushButton>(dialog, "butOK");
    // OK has the focus from the start.
    QCOMPARE(dialog.focusWidget(), ok);
    QCOMPARE(ok->text(), QStringLiteral("OK"));
    QCOMPARE(child<QPushButton>(dialog, "butCancel")->text(), QStringLiteral("Zrušit"));
    if (how == QLatin1String("close"))
        dialog.close();
    else if (how == QLatin1String("escape"))
        QTest::keyClick(&dialog, Qt::Key_Escape);
    else
        QTest::mouseClick(child<QPushButton>(dialog, qPrintable(how)), Qt::LeftButton);
    // Each way out must report its result exactly once. Closing the window counts as a rejection
    // too.
    QCOMPARE(finished.size(), 1);
    QCOMPARE(finished.first().first().toInt(), result);
    QVERIFY(!dialog.isVisible());
}

// ---- point

void TestShapeProps::pointColour_data()
{
    // No colour is given for the drop row, because the picked one depends on what is on the
    // screen. An invalid colour in the other rows means that the chooser is cancelled.
    QTest::addColumn<QString>("how");       // "drop", "chosen", "cancelled"
    QTest::addColumn<QColor>("chosen");     // the chooser's answer
    QTest::addColumn<QString>("face");      // the button's style sheet; empty: from the result

    QTest::newRow("dropped: opaque") << "drop" << QColor() << "";
    QTest::newRow("half transparent chosen") << "chosen" << QColor(0, 128, 255, 100) << "background: #0080ff";
    QTest::newRow("chooser cancelled") << "cancelled" << QColor() << "background: #102030";
}

void TestShapeProps::pointColour()
{
    QFETCH(QString, how);
    QFETCH(QColor, chosen);
    QFETCH(QString, face);

    vqtest::ModalAnswerer answers;
    vq::PointProp dialog(nullptr);
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Vlastnosti bodu"));
    dialog.setLeft(-5);
    dialog.setTop(9999);
    dialog.setLayer(12);
    // The alpha of 60 matters: a picked colour is opaque, so it differs from this one even if the
    // pixel happens to be 16, 32, 48. That keeps the inequality checked after the pick reliable.
    const QColor start(16, 32, 48, 60);
    dialog.setColor(start);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowActive(&dialog));
    auto *button = child<QPushButton>(dialog, "selColor");
    QCOMPARE(button->styleSheet(), QStringLiteral("background: #102030"));
    if (how == QLatin1String("drop")) {
        // Armed by a click, then the next press anywhere picks.
        auto *dropper = child<vq::ColorDropper>(dialog, "selColorDropper");
        QTest::mouseClick(dropper, Qt::LeftButton);
        // The state must be back at 0 after a single press, so one arming picks one colour.
        QCOMPARE(dropper->pickState(), 2);
        QTest::mousePress(dropper, Qt::LeftButton, Qt::NoModifier, QPoint(2, 2));
        QCOMPARE(dropper->pickState(), 0);
        QVERIFY(dialog.color() != start);
        QCOMPARE(dialog.color().alpha(), 255);
        QCOMPARE(button->styleSheet(), QStringLiteral("background: ") + dialog.color().name());
    } else {
        if (chosen.isValid())
            answers.pushValue(chosen);
        QTest::mouseClick(button, Qt::LeftButton);
        QCOMPARE(answers.shown().size(), 1);
        QCOMPARE(answers.last().title, QStringLiteral("Zvol barvu"));
        // A cancelled chooser must leave the start colour with its alpha of 60, not an opaque copy
        // of what the button shows.
        QCOMPARE(dialog.color(), chosen.isValid() ? chosen : start);
        QCOMPARE(dialog.color().alpha(), chosen.isValid() ? chosen.alpha() : start.alpha());
        QCOMPARE(button->styleSheet(), face);
    }
    // Changing the colour must not disturb the other fields. The negative left and the top of 9999
    // also show that such positions are accepted unchanged.
    QCOMPARE((QList<int>{dialog.left(), dialog.top(), dialog.layer()}), (QList<int>{-5, 9999, 12}));
    QSignalSpy finished(&dialog, &QDialog::finished);
    QTest::mouseClick(child<QPushButton>(dialog, "butCancel"), Qt::LeftButton);
    QCOMPARE(finished.size(), 1);
    QCOMPARE(finished.first().first().toInt(), int(QDialog::Rejected));
}

// ---- curve

void TestShapeProps::pathValues_data()
{
    // One list of doubles carries all nine numbers, although the position and the layer are whole
    // numbers and are converted when they are set and read.
    QTest::addColumn<QList<double>>("given");   // pos x, y, c1 x, y, c2 x, y, end x, y, layer
    QTest::addColumn<bool>("noFillGiven");
    QTest::addColumn<bool>("noFillClicked");
    QTest::addColumn<QList<double>>("result");
    QTest::addColumn<bool>("noFill");

    QTest::newRow("plain") << QList<double>{10, -20, 1.5, 2.25, -3, 4, 50, 60, 7} << false << false
                           << QList<double>{10, -20, 1.5, 2.25, -3, 4, 50, 60, 7} << false;
    // The control points are kept to two decimals: 1.234 becomes 1.23, -5.678 becomes -5.68 and
    // 0.005 goes up to 0.01.
    QTest::newRow("two decimals") << QList<double>{0, 0, 1.234, -5.678, 0.005, 0, 1, 1, 0} << false << false
                                  << QList<double>{0, 0, 1.23, -5.68, 0.01, 0, 1, 1, 0} << false;
    // Values outside the range are pulled to the nearest limit instead of being refused. The
    // limits differ by field: 10000 and -10000 for the position, 9999.99 and -9999 for the control
    // point.
    QTest::newRow("clamped") << QList<double>{20000, -20000, 12000, -12000, 0, 0, 0, 0, 3} << false << false
                             << QList<double>{10000, -10000, 9999.99, -9999, 0, 0, 0, 0, 3} << false;
    QTest::newRow("no fill kept") << QList<double>{1, 2, 3, 4, 5, 6, 7, 8, 9} << true << false
                                  << QList<double>{1, 2, 3, 4, 5, 6, 7, 8, 9} << true;
    QTest::newRow("no fill ticked") << QList<double>{1, 2, 3, 4, 5, 6, 7, 8, 9} << false << true
                                    << QList<double>{1, 2, 3, 4, 5, 6, 7, 8, 9} << true;
    // The click toggles the box, so after setNoFill it clears the mark and the getter must follow
    // the box, not the earlier call.
    QTest::newRow("no fill unticked") << QList<double>{1, 2, 3, 4, 5, 6, 7, 8, 9} << true << true
                                      << QList<double>{1, 2, 3, 4, 5, 6, 7, 8, 9} << false;
    QTest::newRow("high layer kept") << QList<double>{0, 0, 0, 0, 0, 0, 0, 0, 150} << false << false
                                     << QList<double>{0, 0, 0, 0, 0, 0, 0, 0, 150} << false;
}

void TestShapeProps::pathValues()
{
    QFETCH(QList<double>, given);
    QFETCH(bool, noFillGiven);
    QFETCH(bool, noFillClicked);
    QFETCH(QList<double>, result);
    QFETCH(bool, noFill);

    vq::PathProp dialog(nullptr);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    auto *box = child<QCheckBox>(dialog, "cbNoFill");
    QVERIFY(!box->isChecked());
    dialog.setId(31);
    dialog.setPos(QPoint(int(given[0]), int(given[1])));
    dialog.setC1(QPointF(given[2], given[3]));
    dialog.setC2(QPointF(given[4], given[5]));
    dialog.setEnd(QPointF(given[6], given[7]));
    dialog.setLayer(int(given[8]));
    if (noFillGiven)
        dialog.setNoFill();
    // Clicks near the left edge at half height, where the tick mark is, as a click at the centre
    // could miss the active part of a wide check box.
    if (noFillClicked)
        QTest::mouseClick(box, Qt::LeftButton, Qt::NoModifier, QPoint(5, box->height() / 2));
    QCOMPARE(dialog.id(), 31);
    const QList<double> read{double(dialog.pos().x()), double(dialog.pos().y()), dialog.c1().x(), dialog.c1().y(),
                             dialog.c2().x(), dialog.c2().y(), dialog.end().x(), dialog.end().y(),
                             double(dialog.layer())};
    QCOMPARE(read, result);
    QCOMPARE(dialog.noFill(), noFill);
    // The start of the curve is its position: 0, 0 and not to be edited.
    for (const char *name : {"spinBox_4", "spinBox_5"}) {
        auto *start = child<QSpinBox>(dialog, name);
        QCOMPARE(start->value(), 0);
        QVERIFY(!start->isEnabled());
    }
}

// ---- group

void TestShapeProps::groupSizeRules_data()
{
    // Steps are separated by semicolons and run in order, so a row can tick, edit and tick again.
    QTest::addColumn<QList<int>>("start");  // left, top, width, height
    QTest::addColumn<int>("refPoint");      // -1: the chooser untouched
    QTest::addColumn<QString>("steps");     // "k" tick the ratio box, "u" untick, "w n" / "h n" typed,
                                            // "W n" / "H n" set by the group, "a w h" ratio given
    QTest::addColumn<QList<int>>("result");

    QTest::newRow("independent until ticked") << QList<int>{0, 0, 200, 100} << 0 << "w 300"
                                              << QList<int>{0, 0, 300, 100};
    // The ratio is the one at the moment of ticking. Were it taken again from the fields after
    // each typed digit, the roundings at 3 and 30 could add up and 300 might not end at 150.
    QTest::newRow("ticked 200 x 100, width 300") << QList<int>{0, 0, 200, 100} << 0 << "k;w 300"
                                                 << QList<int>{0, 0, 300, 150};
    QTest::newRow("ticked, height drives width") << QList<int>{0, 0, 200, 100} << 0 << "k;h 33"
                                                 << QList<int>{0, 0, 66, 33};
    // Half of 5 is 2.5, which becomes 3.
    QTest::newRow("ratio rounds half away from zero") << QList<int>{0, 0, 2, 1} << 0 << "k;w 5"
                                                      << QList<int>{0, 0, 5, 3};
    QTest::newRow("zero width: no ratio") << QList<int>{0, 0, 0, 100} << 0 << "k;w 300"
                                          << QList<int>{0, 0, 300, 100};
    // With a zero side at the moment of ticking there is no ratio, and none appears once the side
    // gets a value: the width of 10 leaves the height at 40.
    QTest::newRow("zero height: no ratio") << QList<int>{0, 0, 200, 0} << 0 << "k;h 40;w 10"
                                           << QList<int>{0, 0, 10, 40};
    // The second tick finds a width of 0 and must also forget the earlier 2:1, otherwise the
    // height of 40 would bring the width to 80.
    QTest::newRow("ticked again at a zero side") << QList<int>{0, 0, 200, 100} << 0 << "k;u;w 0;k;h 40"
                                                 << QList<int>{0, 0, 0, 40};
    // Ticked again at 200 x 50, the ratio is 4:1, so a width of 100 gives a height of 25 and not
    // the 50 of the first tick.
    QTest::newRow("ticked again takes that moment") << QList<int>{0, 0, 200, 100} << 0 << "k;u;h 50;k;w 100"
                                                    << QList<int>{0, 0, 100, 25};
    // A ratio given by the group takes precedence over the 200 x 100 in the fields, even though
    // the box is ticked afterwards.
    QTest::newRow("given ratio stays") << QList<int>{0, 0, 200, 100} << 0 << "a 1 1;k;w 30"
                                       << QList<int>{0, 0, 30, 30};
    // A given ratio with a zero side means that the sides are independent. It does not fall back
    // to the sizes in the fields.
    QTest::newRow("zero given ratio") << QList<int>{0, 0, 200, 100} << 0 << "a 0 5;k;w 30;h 7"
                                      << QList<int>{0, 0, 30, 7};
    QTest::newRow("point 8, width 200 to 150") << QList<int>{100, 100, 200, 80} << 8 << "w 150"
                                               << QList<int>{150, 100, 150, 80};
    QTest::newRow("point 7, width 200 to 150") << QList<int>{100, 100, 200, 80} << 7 << "w 150"
                                               << QList<int>{125, 100, 150, 80};
    // The halves are again taken separately: 101 / 2 - 50 / 2 = 50 - 25 = 25, which moves the top
    // to 125.
    QTest::newRow("point 4, height 101 to 50") << QList<int>{100, 100, 80, 101} << 4 << "h 50"
                                               << QList<int>{100, 125, 80, 50};
    // The driven height also moves the rectangle, so the corner at 300, 200 stays: 200 + 100 and
    // 150 + 50.
    QTest::newRow("point 8, ratio moves both") << QList<int>{100, 100, 200, 100} << 8 << "k;w 100"
                                               << QList<int>{200, 150, 100, 50};
    QTest::newRow("setters move nothing, point 8") << QList<int>{100, 100, 200, 100} << 8 << "W 10;H 10"
                                                   << QList<int>{100, 100, 10, 10};
    // Sizes set by the group neither move the position nor drive the other side: with a square
    // ratio in force the height of 30 still leaves the width at 10.
    QTest::newRow("setters move nothing, ticked") << QList<int>{100, 100, 200, 100} << 4 << "k;W 10;H 30"
                                                  << QList<int>{100, 100, 10, 30};
}

void TestShapeProps::groupSizeRules()
{
    QFETCH(QList<int>, start);
    QFETCH(int, refPoint);
    QFETCH(QString, steps);
    QFETCH(QList<int>, result);

    vq::GroupProp dialog(nullptr);
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Vlastnosti skupiny"));
    QCOMPARE(child<QLabel>(dialog, "label")->text(), QStringLiteral("GID:"));
    auto *box = child<QCheckBox>(dialog, "cbKeepAspectRatio");
    QCOMPARE(box->text(), QStringLiteral("Zachovat poměry stran"));
    QVERIFY(!box->isChecked());
    dialog.setGid(8);
    dialog.setLeft(start[0]);
    dialog.setTop(start[1]);
    dialog.setItemWidth(start[2]);
    dialog.setItemHeight(start[3]);
    if (refPoint >= 0)
        pressRefPoint(dialog, refPoint);
    for (const QString &step : steps.split(QLatin1Char(';'))) {
        const QStringList parts = step.split(QLatin1Char(' '));
        const QString what = parts.first();
        if (what == QLatin1String("k") || what == QLatin1String("u")) {
            // Checks that the box is in the opposite state before the click. The click only
            // toggles, so a wrongly ordered row would otherwise do the reverse of what its letter
            // says.
            QCOMPARE(box->isChecked(), what == QLatin1String("u"));
            QTest::mouseClick(box, Qt::LeftButton, Qt::NoModifier, QPoint(5, box->height() / 2));
        } else if (what == QLatin1String("a")) {
            dialog.setAspectSize(QSize(parts[1].toInt(), parts[2].toInt()), true);
        } else if (what == QLatin1String("w")) {
            typeInto(child<QSpinBox>(dialog, "width"), parts[1]);
        } else if (what == QLatin1String("h")) {
            typeInto(child<QSpinBox>(dialog, "height"), parts[1]);
        } else if (what == QLatin1String("W")) {
            dialog.setItemWidth(parts[1].toInt());
        } else {
            dialog.setItemHeight(parts[1].toInt());
        }
    }
    // Read only after the last step, so each row checks where its whole sequence ends.
    QCOMPARE((QList<int>{dialog.left(), dialog.top(), dialog.itemWidth(), dialog.itemHeight()}), result);
    QCOMPARE(dialog.gid(), 8);
}

// ---- all colour dialogs

void TestShapeProps::droppersAndKeyboardButton_data()
{
    // An empty button name marks a dialog without a colour. Its row only checks the keyboard
    // button.
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("button");   // the colour button beside the dropper

    QTest::newRow("rectangle") << "rect" << "selBrushColor";
    QTest::newRow("line") << "line" << "selColor";
    QTest::newRow("arc") << "arc" << "selColor";
    QTest::newRow("point") << "point" << "selColor";
    QTest::newRow("group") << "group" << "";
}

// The dropper's colour reaches the dialog's colour at once, and the
// keyboard button stays hidden outside the touch interface.
void TestShapeProps::droppersAndKeyboardButton()
{
    QFETCH(QString, kind);
    QFETCH(QString, button);

    std::unique_ptr<QDialog> dialog;
    // The dialogs share no common type with a colour getter, so each branch stores its own. The
    // function holds a plain pointer and may be called only while the unique_ptr keeps the dialog
    // alive. For the group it stays empty and must not be called.
    std::function<QColor()> colour;
    if (kind == QLatin1String("rect")) {
        auto *rect = new vq::RectProp(nullptr);
        colour = [rect] { return rect->brushColor(); };
        dialog.reset(rect);
    } else if (kind == QLatin1String("line")) {
        auto *line = new vq::LineProp(title->activePageId(), nullptr);
        colour = [line] { return line->color(); };
        dialog.reset(line);
    } else if (kind == QLatin1String("arc")) {
        auto *arc = new vq::ArcProp(QPoint(), 0, 0, Qt::black, false, 1, 0, 90, 1);
        colour = [arc] { return arc->color(); };
        dialog.reset(arc);
    } else if (kind == QLatin1String("point")) {
        auto *point = new vq::PointProp(nullptr);
        colour = [point] { return point->color(); };
        dialog.reset(point);
    } else {
        dialog.reset(new vq::GroupProp(nullptr));
    }
    dialog->show();
    QVERIFY(QTest::qWaitForWindowExposed(dialog.get()));
    auto *keyboard = dialog->findChild<QToolButton *>(QStringLiteral("keybButton"));
    QVERIFY(keyboard);
    // This says something only because the dialog itself is already on the screen.
    QVERIFY(!keyboard->isVisible());
    if (button.isEmpty())
        return;
    const QColor dropped(200, 100, 50);
    // A dropper is named after the button beside it, so selColor leads to selColorDropper. The
    // bytes are kept in a variable because the lookup takes a plain character pointer.
    const QByteArray dropperName = (button + QStringLiteral("Dropper")).toLatin1();
    emit child<vq::ColorDropper>(*dialog, dropperName.constData())->colorDropped(dropped);
    QCOMPARE(colour(), dropped);
    // The hexadecimal form of 200, 100, 50: c8, 64 and 32.
    QCOMPARE(child<QPushButton>(*dialog, qPrintable(button))->styleSheet(), QStringLiteral("background: #c86432"));
}

// Supplies the main function that runs the private slots as tests. The moc file has to be included
// below because the class with Q_OBJECT is defined in a source file and not in a header.
QTEST_MAIN(TestShapeProps)
#include "tst_shapeprops.moc"
