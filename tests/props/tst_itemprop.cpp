// The item property dialog: size with kept proportions about the reference
// point, snapping rows, script id colours, colours and droppers, the source
// kinds, preview pictures and the folder button, each as its caller sees it.

#include "ModalAnswerer.h"
#include "OpenTitleFixture.h"

#include "mainwindow/MainWindow.h"
#include "props/ColorDropper.h"
#include "props/Fraction.h"
#include "props/ItemProp.h"
#include "props/RefPoint.h"
#include "titledb/VarnelFile.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDesktopServices>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlQuery>
#include <QSpinBox>
#include <QUrl>
#include <QtTest>

#include <cfloat>

// Stands in for the desktop's file manager in folderButton: it only records each address it is
// handed. QDesktopServices calls open by its name through the meta-object system, so it has to
// stay a slot and the class needs Q_OBJECT.
class UrlCatcher : public QObject
{
    Q_OBJECT
public:
    QList<QUrl> opened;
public slots:
    void open(const QUrl &url) { opened << url; }
};

// Qt Test runs the private slots in the order declared, and a slot named like a test with _data
// added fills that test's table first. QObject has to stay the first base, because moc requires
// it. The tests drive an ItemProp that is never shown: they look its widgets up by object name,
// act on them, and read the result through the dialog's accessors.
class TestItemProp : public QObject, public vqtest::OpenTitleFixture
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void sizeAboutRefPoint_data();
    void sizeAboutRefPoint();
    void proportionsBox_data();
    void proportionsBox();
    void keepAspectRatioReadsProportionsBox_data();
    void keepAspectRatioReadsProportionsBox();
    void snapRows_data();
    void snapRows();
    void scriptIdColour_data();
    void scriptIdColour();
    void colours();
    void gcdAndFractions_data();
    void gcdAndFractions();
    void sourceKinds_data();
    void sourceKinds();
    void okChecksSource_data();
    void okChecksSource();
    void chosenHeldSource_data();
    void chosenHeldSource();
    void prevImgResults_data();
    void prevImgResults();
    void chosenPreviewSetsSize();
    void failedCopyKeepsSource();
    void linkedFileIsCopiedIn();
    void folderButton_data();
    void folderButton();
    void posterChoice_data();
    void posterChoice();
    void pageList_data();
    void pageList();

private:
    // Looks a widget up by type and object name anywhere below the dialog. The result is null when
    // either does not match, and most callers use it unchecked, so renaming a widget in the dialog
    // means changing the name here too.
    template<typename T>
    T *child(vq::ItemProp &dialog, const char *name)
    {
        return dialog.findChild<T *>(QString::fromLatin1(name));
    }
    // Clicks one of the nine points, numbered row by row from 0 at the top left to 8 at the bottom
    // right. Cells are taken as 20 pixels wide with the click 5 pixels in: number 7 is column 1,
    // row 2, so the click lands at (25, 45). A failing check returns from this helper only; the
    // test is marked failed, but its caller runs on.
    static void pressRefPoint(vq::ItemProp &dialog, int number)
    {
        auto *button = dialog.findChild<vq::RefPoint *>();
        QVERIFY(button);
        QTest::mouseClick(button, Qt::LeftButton, Qt::NoModifier, QPoint(5 + 20 * (number % 3), 5 + 20 * (number / 3)));
        QCOMPARE(button->refPoint(), number);
    }
};

// Qt Test calls this before each data row, not once per function, and skips the row if the check
// fails. Rows rely on the new title: pageList expects exactly three visible pages each time, and
// failedCopyKeepsSource puts a plain file where linkedFileIsCopiedIn needs a folder.
void TestItemProp::init()
{
    vq::MainWindow::instance();
    QVERIFY(openNewTitle(QStringLiteral("Vlastnosti"), 1000, 800));
}

// Runs after each row, also when the row failed, so the next init does not meet a title that is
// still open.
void TestItemProp::cleanup()
{
    closeTitle();
}

// ---- size, proportions, reference point

void TestItemProp::sizeAboutRefPoint_data()
{
    QTest::addColumn<QSize>("aspect");    // invalid: none given
    QTest::addColumn<bool>("proportions");
    QTest::addColumn<int>("refPoint");    // -1: untouched (top left)
    QTest::addColumn<QString>("typed");   // "w n" / "h n" typed, "W n" / "H n" set by the caller
    QTest::addColumn<QList<int>>("result"); // left, top, width, height

    // Start: left 100, top 100, width 400, height 300.
    QTest::newRow("centre keeps its place") << QSize(400, 300) << true << 4 << "w 200" << QList<int>{200, 175, 200, 150};
    // Point 7 is the middle of the bottom edge. The width becomes 150 * 400 / 300 = 200, so left
    // moves by half of the lost 200 to 200, and top moves by the whole lost 150 to 250.
    QTest::newRow("height drives width") << QSize(400, 300) << true << 7 << "h 150" << QList<int>{200, 250, 200, 150};
    QTest::newRow("top left stays") << QSize(400, 300) << true << -1 << "w 200" << QList<int>{100, 100, 200, 150};
    // The right edge stays at 500, so left becomes 500 - 300 = 200. The height is untouched and
    // top stays, although point 8 is also in the bottom row.
    QTest::newRow("right column without proportions") << QSize(400, 300) << false << 8 << "w 300"
                                                      << QList<int>{200, 100, 300, 300};
    // The box is ticked here, but no aspect size was given, so the width stays 400. The bottom
    // edge stays at 400 and top becomes 300.
    QTest::newRow("bottom row without proportions") << QSize() << true << 8 << "h 100" << QList<int>{100, 300, 400, 100};
    // Each width is halved on its own before subtracting: 400 / 2 = 200 and 397 / 2 = 198, so left
    // moves by 2 to 102. Halving the difference of 3 instead would move it by 1 and fail this row.
    QTest::newRow("halves truncate") << QSize() << false << 1 << "w 397" << QList<int>{102, 100, 397, 300};
    // At 2:1 a width of 5 asks for a height of 2.5, which has to become 3. The size before was
    // 4:3, so the row also shows that the given aspect size counts and not the current size.
    QTest::newRow("rounding half away from zero") << QSize(2, 1) << true << 0 << "w 5" << QList<int>{100, 100, 5, 3};
    // The capital letter selects the dialog's setter. The setter neither moves the item about the
    // chosen point nor adjusts the height, even with proportions on; callers can therefore load
    // stored values one after another without disturbing those already set.
    QTest::newRow("caller's width moves nothing") << QSize(400, 300) << true << 8 << "W 200"
                                                 << QList<int>{100, 100, 200, 300};
    QTest::newRow("caller's height moves nothing") << QSize(400, 300) << true << 4 << "H 10"
                                                  << QList<int>{100, 100, 400, 10};
}

void TestItemProp::sizeAboutRefPoint()
{
    QFETCH(QSize, aspect);
    QFETCH(bool, proportions);
    QFETCH(int, refPoint);
    QFETCH(QString, typed);
    QFETCH(QList<int>, result);

    vq::ItemProp dialog(5, QString(), nullptr, QString());
    dialog.setLeft(100);
    dialog.setTop(100);
    dialog.setItemWidth(400);
    dialog.setItemHeight(300);
    dialog.enableHeight();
    // A default QSize is invalid (-1, -1), which marks the rows where setAspectSize must not be
    // called at all.
    if (aspect.isValid())
        dialog.setAspectSize(aspect, true);
    child<QCheckBox>(dialog, "cbResizeProp")->setChecked(proportions);
    if (refPoint >= 0)
        pressRefPoint(dialog, refPoint);
    // Skips the letter and the space: "w 200" gives 200.
    const int value = typed.mid(2).toInt();
    // The prefix tests are case sensitive, so "W 200" falls through to the setters below. Setting
    // the spin box emits valueChanged just as typing does, which is how the dialog learns of a
    // user's edit.
    if (typed.startsWith(QLatin1String("w ")))
        child<QSpinBox>(dialog, "width")->setValue(value);
    else if (typed.startsWith(QLatin1String("h ")))
        child<QSpinBox>(dialog, "height")->setValue(value);
    else if (typed.startsWith(QLatin1Char('W')))
        dialog.setItemWidth(value);
    else
        dialog.setItemHeight(value);
    // The extra parentheses are needed: the preprocessor does not treat braces as grouping, so the
    // commas in the list would otherwise split it into several macro arguments.
    QCOMPARE((QList<int>{dialog.left(), dialog.top(), dialog.itemWidth(), dialog.itemHeight()}), result);
}

void TestItemProp::proportionsBox_data()
{
    QTest::addColumn<QSize>("aspect");
    QTest::addColumn<bool>("fixed");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<int>("typedWidth");
    QTest::addColumn<int>("height");

    // The box is ticked again after the size changed, then the width typed.
    QTest::newRow("fixed proportions stay") << QSize(400, 300) << true << QSize(100, 100) << 200 << 150;
    // With the proportions not fixed, ticking takes 100:50 from the current size, so width 200
    // gives height 100. Had 4:3 been kept, it would give 150.
    QTest::newRow("free proportions follow the size") << QSize(400, 300) << false << QSize(100, 50) << 200 << 100;
    // A width of 0 makes no usable ratio, so the earlier 4:3 stays and 200 * 300 / 400 gives 150.
    QTest::newRow("width 0 leaves them") << QSize(400, 300) << false << QSize(0, 50) << 200 << 150;
}

void TestItemProp::proportionsBox()
{
    QFETCH(QSize, aspect);
    QFETCH(bool, fixed);
    QFETCH(QSize, size);
    QFETCH(int, typedWidth);
    QFETCH(int, height);

    vq::ItemProp dialog(5, QString(), nullptr, QString());
    dialog.enableHeight();
    dialog.setAspectSize(aspect, fixed);
    auto *box = child<QCheckBox>(dialog, "cbResizeProp");
    // The dialog is never shown, so isVisible() would be false for every widget in it. isHidden()
    // tells whether the widget itself was hidden, which is why the visibility checks in these
    // tests use it.
    QVERIFY(!box->isHidden());
    // setChecked signals only when the state changes, so the box has to be off before ticking it
    // can make the dialog look at the new size.
    box->setChecked(false);
    dialog.setItemWidth(size.width());
    dialog.setItemHeight(size.height());
    box->setChecked(true);
    // Only this edit counts as the user's; the two setters before it change the size without
    // adjusting the other side.
    child<QSpinBox>(dialog, "width")->setValue(typedWidth);
    QCOMPARE(dialog.itemHeight(), height);
}

// The callers keep the row's keep_aspect_ratio in the "Proporcionálně" box,
// through the dialog's accessors only: what the user ticks is what they read.
void TestItemProp::keepAspectRatioReadsProportionsBox_data()
{
    QTest::addColumn<bool>("shown");   // setAspectSize called
    QTest::addColumn<bool>("stored");  // the row's value, set by the caller
    QTest::addColumn<int>("clicks");   // clicks of the user on the box
    QTest::addColumn<bool>("read");

    QTest::newRow("kept, untouched") << true << true << 0 << true;
    QTest::newRow("not kept, untouched") << true << false << 0 << false;
    QTest::newRow("kept, unticked by the user") << true << true << 1 << false;
    QTest::newRow("not kept, ticked by the user") << true << false << 1 << true;
    QTest::newRow("ticked twice") << true << false << 2 << false;
    // The stored value has to survive a dialog whose box never appears, otherwise saving an item
    // of such a kind would change its row.
    QTest::newRow("hidden box keeps the row's value") << false << false << 0 << false;
    QTest::newRow("hidden box keeps kept") << false << true << 0 << true;
}

void TestItemProp::keepAspectRatioReadsProportionsBox()
{
    QFETCH(bool, shown);
    QFETCH(bool, stored);
    QFETCH(int, clicks);
    QFETCH(bool, read);

    vq::ItemProp dialog(5, QString(), nullptr, QString());
    if (shown)
        dialog.setAspectSize(QSize(400, 300), true);
    // Set after the aspect size, so the rows with "not kept" show that the row's value has the
    // last word on the box, whatever setAspectSize left there.
    dialog.setKeepAspectRatio(stored);
    auto *box = child<QCheckBox>(dialog, "cbResizeProp");
    QCOMPARE(box->isChecked(), stored);
    // Ticking the box never shows it: only kinds with proportions do.
    QCOMPARE(box->isHidden(), !shown);
    for (int i = 0; i < clicks; ++i)
        box->click();
    QCOMPARE(dialog.keepAspectRatio(), read);
}

// ---- snapping

void TestItemProp::snapRows_data()
{
    QTest::addColumn<int>("mark");
    QTest::addColumn<QString>("accept");
    QTest::addColumn<QString>("revoke");
    QTest::addColumn<bool>("rowsShown");
    QTest::addColumn<QString>("acceptShown");
    QTest::addColumn<QList<int>>("read"); // mark, target, accept, revoke, acceptScript, revokeScript

    // An action text is "action" or "action:script". "3:17" reads as action 3 with script 17, and
    // "4" as action 4 with -1, meaning no script was given.
    QTest::newRow("mark with a script") << 2 << "3:17" << "4" << true << "Skrýt" << QList<int>{2, 1, 3, 4, 17, -1};
    // Hiding the rows does not clear them: actions 2 and 1 are still read back while only the mark
    // is shown.
    QTest::newRow("mark 0 shows the mark alone") << 0 << "2" << "1" << false << "Zarovnat"
                                                 << QList<int>{0, 1, 2, 1, -1, -1};
    // "x" is no number and reads as action 0, which leaves the combo box with an empty text. In
    // "1:0" the script 0 is kept as 0 and not turned into -1.
    QTest::newRow("action 0 selects none") << 5 << "x" << "1:0" << true << "" << QList<int>{5, 1, 0, 1, -1, 0};
}

void TestItemProp::snapRows()
{
    QFETCH(int, mark);
    QFETCH(QString, accept);
    QFETCH(QString, revoke);
    QFETCH(bool, rowsShown);
    QFETCH(QString, acceptShown);
    QFETCH(QList<int>, read);

    vq::ItemProp dialog(5, QString(), nullptr, QString());
    // The snapping widgets start hidden; it is setSnap that brings them up, so a dialog for which
    // it is not called does not offer them.
    QVERIFY(child<QSpinBox>(dialog, "snapMark")->isHidden());
    dialog.setSnap(mark, 1, accept, revoke);
    QVERIFY(!child<QSpinBox>(dialog, "snapMark")->isHidden());
    QVERIFY(!child<QLabel>(dialog, "snapMarkLabel")->isHidden());
    // Asking for QWidget lets one loop cover spin boxes, combo boxes, fields and labels. Hidden
    // and rowsShown must differ, and the widget's name is given as the message so that a failure
    // tells which one is wrong.
    for (const char *name : {"snapTarget", "snapAccept", "snapRevoke", "snapAcceptScriptId", "snapRevokeScriptIdLabel"})
        QVERIFY2(child<QWidget>(dialog, name)->isHidden() != rowsShown, name);
    QCOMPARE(child<QComboBox>(dialog, "snapAccept")->currentText(), acceptShown);
    int m = 0, t = 0, a = 0, r = 0, as = 0, rs = 0;
    // The getter returns its six values through references, in the same order as the "read"
    // column.
    dialog.getSnap(m, t, a, r, as, rs);
    QCOMPARE((QList<int>{m, t, a, r, as, rs}), read);
    // The rows follow the mark the user types.
    child<QSpinBox>(dialog, "snapMark")->setValue(mark > 0 ? 0 : 3);
    // The mark was just switched between zero and non-zero, so visibility is reversed: with mark 2
    // the rows were shown, mark 0 hides them, and isHidden() now equals the old rowsShown.
    QCOMPARE(child<QWidget>(dialog, "snapRevoke")->isHidden(), rowsShown);
}

// ---- script id

void TestItemProp::scriptIdColour_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("red");
    QTest::addColumn<int>("read");
    QTest::newRow("an id") << "12" << false << 12;
    // 0 is what scriptId() returns when there is no usable id, so a typed 0 is marked red like any
    // other bad entry. An empty field also reads as 0 but keeps its normal colour, since giving no
    // id is allowed.
    QTest::newRow("zero") << "0" << true << 0;
    QTest::newRow("negative") << "-5" << true << 0;
    QTest::newRow("not a number") << "x1" << true << 0;
    QTest::newRow("empty") << "" << false << 0;
}

void TestItemProp::scriptIdColour()
{
    QFETCH(QString, typed);
    QFETCH(bool, red);
    QFETCH(int, read);
    vq::ItemProp dialog(5, QString(), nullptr, QString());
    dialog.setScriptIdVisible(true);
    auto *field = child<QLineEdit>(dialog, "scriptId");
    // The normal colour depends on the style and palette in use, so it is taken from the untouched
    // field instead of being written here as a constant. The next check makes sure it can be told
    // from red.
    const QColor normal = field->palette().color(QPalette::Text);
    QVERIFY(normal != QColor(Qt::red));
    // Types something first, so that the row with the empty text is a real edit: Backspace deletes
    // the selected 9 and the dialog sees the field change to empty. In the other rows the first
    // key replaces the selection.
    QTest::keyClicks(field, QStringLiteral("9"));
    field->selectAll();
    if (typed.isEmpty())
        QTest::keyClick(field, Qt::Key_Backspace);
    else
        QTest::keyClicks(field, typed);
    // Proves that the field lets even "x1" and "-5" in. Bad input is shown in red, not blocked.
    QCOMPARE(field->text(), typed);
    QCOMPARE(field->palette().color(QPalette::Text), red ? QColor(Qt::red) : normal);
    QCOMPARE(dialog.scriptId(), read);
}

// ---- colours

void TestItemProp::colours()
{
    vq::ItemProp dialog(5, QString(), nullptr, QString());
    dialog.setColorsVisible(true);
    auto *bg = child<QPushButton>(dialog, "butBgColor");
    // An invalid QColor stands for no colour. The button is painted white for it, but bgColor()
    // must stay invalid, so that "none" is not saved as white.
    dialog.setBgColor(QColor());
    QCOMPARE(bg->styleSheet(), QStringLiteral("background: white"));
    QVERIFY(!dialog.bgColor().isValid());
    // The dropper beside the button feeds the colour in.
    auto *dropper = child<vq::ColorDropper>(dialog, "butBgColorDropper");
    QVERIFY(dropper && !dropper->isHidden());
    // Emitting the signal directly replaces picking a pixel from the screen, which would depend on
    // what is displayed there.
    emit dropper->colorDropped(QColor(255, 0, 0));
    QCOMPARE(bg->styleSheet(), QStringLiteral("background: #ff0000"));
    QCOMPARE(dialog.bgColor(), QColor(255, 0, 0));
    emit child<vq::ColorDropper>(dialog, "butPenColorDropper")->colorDropped(QColor(0, 0, 255));
    QCOMPARE(child<QPushButton>(dialog, "butPenColor")->styleSheet(), QStringLiteral("background: #0000ff"));
    // The reset button (shown on request) takes the background away.
    QVERIFY(child<QPushButton>(dialog, "butBgColorReset")->isHidden());
    dialog.setBgColorVisible(true, true);
    child<QPushButton>(dialog, "butBgColorReset")->click();
    QVERIFY(!dialog.bgColor().isValid());
    // A colour chosen with the button is taken; a cancelled one is not.
    vqtest::ModalAnswerer answerer;
    // The answer has to be queued before the click, because click() returns only after the modal
    // colour dialog has closed.
    answerer.pushValue(QColor(1, 2, 3));
    bg->click();
    QCOMPARE(dialog.bgColor(), QColor(1, 2, 3));
    QCOMPARE(answerer.last().title, QStringLiteral("Zvol barvu pozadí"));
    // The one queued value is used up, so this second dialog gets no colour, and the colour chosen
    // before has to remain.
    bg->click();
    QCOMPARE(dialog.bgColor(), QColor(1, 2, 3));
    // The outline row relabels the pen colour and shows the width.
    dialog.setOutlineVisible(true);
    QCOMPARE(child<QLabel>(dialog, "labelPenColor")->text(), QStringLiteral("Barva obrysu:"));
    QVERIFY(!child<QSpinBox>(dialog, "penWidth")->isHidden());
    // Switching the outline off has to undo both changes, or a dialog used for text would keep the
    // outline's label and width field.
    dialog.setOutlineVisible(false);
    QCOMPARE(child<QLabel>(dialog, "labelPenColor")->text(), QStringLiteral("Barva textu:"));
    QVERIFY(child<QSpinBox>(dialog, "penWidth")->isHidden());
}

// ---- fractions

void TestItemProp::gcdAndFractions_data()
{
    QTest::addColumn<double>("a");
    QTest::addColumn<double>("b");
    QTest::addColumn<double>("gcd");
    QTest::newRow("plain") << 12.0 << 18.0 << 6.0;
    // The first number is 2 to the 40th, too large for a 32-bit integer but exact in a double. 6
    // is 2 * 3, so only the single factor 2 is shared.
    QTest::newRow("powers of two") << 1099511627776.0 << 6.0 << 2.0;
    QTest::newRow("odd and even") << 25.0 << 10.0 << 5.0;
    QTest::newRow("coprime") << 9.0 << 28.0 << 1.0;
    // Input that is not a positive whole number gives 1, here and in the next three rows. Dividing
    // by 1 leaves the fraction as it was, so reduceFraction needs no special case and cannot
    // divide by zero.
    QTest::newRow("not whole") << 1.5 << 3.0 << 1.0;
    QTest::newRow("negative") << -4.0 << 2.0 << 1.0;
    QTest::newRow("zero") << 0.0 << 2.0 << 1.0;
    QTest::newRow("infinite") << double(INFINITY) << 2.0 << 1.0;
    // Far beyond the range of 64-bit integers, so the calculation has to stay in doubles; a cast
    // to an integer type would overflow.
    QTest::newRow("large") << 1e300 << 1e300 << 1e300;
}

void TestItemProp::gcdAndFractions()
{
    QFETCH(double, a);
    QFETCH(double, b);
    QFETCH(double, gcd);
    QCOMPARE(vq::gcd(a, b), gcd);
    // reduceFraction changes its arguments in place, so copies go in and the originals remain for
    // the expected values: 12 and 18 with gcd 6 become 2 and 3.
    double n = a, d = b;
    vq::reduceFraction(n, d);
    QCOMPARE(n, a / gcd);
    QCOMPARE(d, b / gcd);
}

// ---- source kinds

void TestItemProp::sourceKinds_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("typed");  // null: untouched
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("read");
    QTest::addColumn<bool>("changed");

    // The field leaves out the "ext/" prefix, but an untouched source is read back exactly as
    // stored.
    QTest::newRow("external, unchanged") << 2 << "ext/tools/calc" << QString() << "tools/calc" << "ext/tools/calc" << false;
    QTest::newRow("external, a name") << 2 << "ext/tools/calc" << "calc" << "calc" << "ext/calc" << true;
    // A typed name that starts with the user_ext folder gets the "ext/" prefix, as a bare name
    // does. The next row shows that the case of the folder name does not matter and that it is
    // kept as typed.
    QTest::newRow("external, user_ext") << 2 << "ext/tools/calc" << "user_ext/calc" << "user_ext/calc"
                                        << "ext/user_ext/calc" << true;
    QTest::newRow("external, USER_EXT") << 2 << "" << "USER_EXT/calc" << "USER_EXT/calc" << "ext/USER_EXT/calc" << true;
    QTest::newRow("external, a path outside") << 2 << "ext/tools/calc" << "/usr/bin/calc" << "/usr/bin/calc"
                                              << "/usr/bin/calc" << true;
    // Any other typed subfolder is taken as it stands, without "ext/". So "tools/calc" reads back
    // differently here than in the first row, where the same text is shown but was not typed.
    QTest::newRow("external, a subfolder") << 2 << "" << "tools/calc" << "tools/calc" << "tools/calc" << true;
    QTest::newRow("title file as typed") << 0 << "user_audio/a.mp3" << QString() << "user_audio/a.mp3"
                                         << "user_audio/a.mp3" << false;
    QTest::newRow("title file retyped") << 0 << "a.mp3" << "b.mp3" << "b.mp3" << "b.mp3" << true;
    QTest::newRow("resource keeps its slashes") << 1 << ":/general/x.png" << QString() << ":/general/x.png"
                                                << ":/general/x.png" << false;
    QTest::newRow("address") << 3 << "http://example.org/v.webm" << QString() << "http://example.org/v.webm"
                             << "http://example.org/v.webm" << false;
}

void TestItemProp::sourceKinds()
{
    QFETCH(int, kind);
    QFETCH(QString, stored);
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    QFETCH(QString, read);
    QFETCH(bool, changed);

    vq::ItemProp dialog(5, QStringLiteral("audio"), nullptr, QString());
    dialog.setSrcVisible(true);
    dialog.setSrc(stored, kind, QString());
    auto *field = child<QLineEdit>(dialog, "src");
    // A null string means the field is not touched at all; an empty but non-null one would mean
    // the user cleared it.
    if (!typed.isNull())
        field->setText(typed);
    QCOMPARE(field->text(), shown);
    QCOMPARE(dialog.isSrcChanged(), changed);
    QCOMPARE(dialog.src(), read);
}

void TestItemProp::okChecksSource_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("typed");     // "@" + name: a file written into the video folder
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<QString>("message");

    // Only kind 3 accepts an address without looking for a file; the next row types the same text
    // for kind 1, where it is taken as a file name and refused.
    QTest::newRow("address needs no file") << 3 << "rtmp://host/v" << true << "";
    QTest::newRow("address is a name for kind 1") << 1 << "rtmp://host/v" << false
                                                  << "Soubor rtmp://host/v se nepodařilo otevřít pro čtení.";
    QTest::newRow("missing file keeps the dialog open") << 1 << "chybi.flv" << false
                                                        << "Soubor chybi.flv se nepodařilo otevřít pro čtení.";
    // Kind 3 also takes a plain name, which is then looked for in the title's folder for the
    // dialog's type, here "video".
    QTest::newRow("a file of the title folder") << 3 << "@v.webm" << true << "";
}

void TestItemProp::okChecksSource()
{
    QFETCH(int, kind);
    QFETCH(QString, typed);
    QFETCH(bool, accepted);
    QFETCH(QString, message);

    QString name = typed;
    // "@v.webm" creates video/v.webm in the title and then types "v.webm". writeFile returns an
    // empty string when it could not write.
    if (typed.startsWith(QLatin1Char('@'))) {
        name = typed.mid(1);
        QVERIFY(!dir->writeFile(QStringLiteral("video/") + name, "webm").isEmpty());
    }
    vq::ItemProp dialog(5, QStringLiteral("video"), nullptr, QString());
    dialog.setSrcVisible(true);
    dialog.setSrc(QStringLiteral("old.flv"), kind, QString());
    child<QLineEdit>(dialog, "src")->setText(name);
    vqtest::ModalAnswerer answerer;
    // The spy has to exist before OK is handled, since it counts only the signals sent after it
    // was made. A count of 0 means that the dialog refused to close.
    QSignalSpy done(&dialog, &QDialog::accepted);
    dialog.slot_butOK_clicked();
    QCOMPARE(done.count(), accepted ? 1 : 0);
    if (message.isEmpty()) {
        QVERIFY(answerer.shown().isEmpty());
    } else {
        QCOMPARE(answerer.last().kind, QStringLiteral("critical"));
        QCOMPARE(answerer.last().title, QStringLiteral("Chyba"));
        QCOMPARE(answerer.last().text, message);
    }
}

// ---- preview picture

void TestItemProp::chosenHeldSource_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("retyped");  // null: left as chosen
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<QString>("message");  // "%1": the retyped name

    // For kinds 1 and 3 a file chosen from outside the title is not copied in: the dialog keeps
    // its whole path and returns that from src(). Sources of kind 0 are copied instead, as
    // linkedFileIsCopiedIn shows.
    QTest::newRow("kind 1, as chosen") << 1 << QString() << true << "";
    QTest::newRow("kind 3, as chosen") << 3 << QString() << true << "";
    // Typing over the name drops the held path. "jine.flv" is then looked for like any typed name
    // and is not found, although the chosen file still exists.
    QTest::newRow("kind 1, another name typed") << 1 << "jine.flv" << false
                                                << "Soubor %1 se nepodařilo otevřít pro čtení.";
    QTest::newRow("kind 3, an address typed") << 3 << "http://example.org/a.flv" << true << "";
}

void TestItemProp::chosenHeldSource()
{
    QFETCH(int, kind);
    QFETCH(QString, retyped);
    QFETCH(bool, accepted);
    QFETCH(QString, message);

    const QString chosen = vqtest::writeFileAt(QDir::tempPath() + QStringLiteral("/folvex-held/a.flv"), "flv");
    QVERIFY(!chosen.isEmpty());
    QString remembered;
    // The dialog writes the folder of the last chosen file through this pointer, so the string has
    // to outlive the dialog; declared before it, it is destroyed after it.
    vq::ItemProp dialog(5, QStringLiteral("video"), &remembered, QString());
    dialog.setSrcVisible(true);
    dialog.setSrc(QStringLiteral("old.flv"), kind, QString());
    vqtest::ModalAnswerer answerer;
    answerer.pushValue(chosen);
    child<QPushButton>(dialog, "selSrc")->click();
    // The chosen file is held: its name shows, its whole path is read back,
    // and the folder button opens its folder.
    auto *field = child<QLineEdit>(dialog, "src");
    QCOMPARE(field->text(), QStringLiteral("a.flv"));
    QVERIFY(dialog.isSrcChanged());
    QCOMPARE(dialog.src(), chosen);
    QCOMPARE(remembered, QFileInfo(chosen).absolutePath());
    auto *folderButton = child<QPushButton>(dialog, "butFolder");
    QVERIFY(!folderButton->isHidden());
    QVERIFY(folderButton->toolTip().endsWith(QDir::toNativeSeparators(QFileInfo(chosen).absolutePath())));
    if (!retyped.isNull()) {
        field->setText(retyped);
        // An address names no folder.
        QCOMPARE(folderButton->isHidden(), retyped.contains(QLatin1String("://")));
    }
    QSignalSpy done(&dialog, &QDialog::accepted);
    dialog.slot_butOK_clicked();
    QCOMPARE(done.count(), accepted ? 1 : 0);
    if (message.isEmpty()) {
        // The one dialog shown is the file chooser; a second would mean that OK complained.
        QCOMPARE(answerer.shown().size(), 1);
        QCOMPARE(dialog.src(), retyped.isNull() ? chosen : retyped);
    } else {
        QCOMPARE(answerer.last().title, QStringLiteral("Chyba"));
        // Only the text before "%1" and the typed name are compared, so the message may show the
        // name with a folder in front.
        QVERIFY2(answerer.last().text.startsWith(message.section(QLatin1String("%1"), 0, 0)),
                 qPrintable(answerer.last().text));
        QVERIFY(answerer.last().text.contains(retyped));
        // The chosen file was let go: the typed name is what is read back.
        QCOMPARE(dialog.src(), retyped);
    }
    QFile::remove(chosen);
}

void TestItemProp::prevImgResults_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("typed");   // null: untouched
    QTest::addColumn<QString>("shown");   // field after setPrevImg
    QTest::addColumn<QSize>("aspect");
    // prevImg() returns 0 when nothing changed, -1 when the new picture is a file of the title,
    // and 1 for any other change: cleared, a built-in resource, or a name that was not accepted.
    QTest::addColumn<int>("result");
    QTest::addColumn<QString>("out");     // stored output, "-" left alone

    QTest::newRow("untouched") << "images/p.png" << QString() << "p.png" << QSize(40, 30) << 0 << "-";
    QTest::newRow("cleared") << "images/p.png" << "" << "p.png" << QSize(40, 30) << 1 << "";
    QTest::newRow("a resource") << "images/p.png" << ":/general/resources/images/audio.png" << "p.png"
                                << QSize(40, 30) << 1 << ":/general/resources/images/audio.png";
    QTest::newRow("a picture of the title") << "" << "q.png" << "" << QSize(1, 1) << -1 << "images/q.png";
    // What is typed counts from the title's "images" folder, while the stored form includes it:
    // "user_images/r.png" becomes "images/user_images/r.png".
    QTest::newRow("a picture in a subfolder") << "" << "user_images/r.png" << "" << QSize(1, 1) << -1
                                              << "images/user_images/r.png";
    QTest::newRow("missing picture") << "images/none.png" << "none.png" << "" << QSize(1, 1) << 1 << "";
    // The dots would lead from "images" to the picture beside the title folder. That file exists,
    // so the empty result shows that the path was refused and not merely missing.
    QTest::newRow("typed path out of the title") << "" << "../../outside.png" << "" << QSize(1, 1) << 1 << "";
    // A stored path that leaves the title is neither shown nor used for the proportions, which
    // stay at 1:1. As the user changed nothing, the result is 0 and the caller's row is left
    // alone.
    QTest::newRow("stored path out of the title") << "images/../../outside.png" << QString() << "" << QSize(1, 1)
                                                  << 0 << "-";
}

void TestItemProp::prevImgResults()
{
    QFETCH(QString, stored);
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    QFETCH(QSize, aspect);
    QFETCH(int, result);
    QFETCH(QString, out);

    dir->writePicture(QStringLiteral("images/p.png"), 40, 30);
    dir->writePicture(QStringLiteral("images/q.png"), 10, 10);
    dir->writePicture(QStringLiteral("images/user_images/r.png"), 10, 10);
    // A picture beside the title folder, which the dialog must never take.
    QVERIFY(!vqtest::writePictureAt(QFileInfo(dir->path()).absolutePath() + QStringLiteral("/outside.png"), 64, 48)
                 .isEmpty());
    vq::ItemProp dialog(5, QString(), nullptr, QString());
    dialog.setPrevImg(false, stored, QString());
    auto *field = child<QLineEdit>(dialog, "prevImg");
    QVERIFY(!field->isHidden());
    QVERIFY(!child<QCheckBox>(dialog, "cbResizeProp")->isHidden());
    QCOMPARE(field->text(), shown);
    QCOMPARE(dialog.aspectRatioSize(), aspect);
    if (!typed.isNull())
        field->setText(typed);
    // "-" is a marker that no row expects to be written. If it is still there after a result of 0,
    // prevImg() did not touch the caller's string.
    QString storedOut = QStringLiteral("-");
    QString full = QStringLiteral("-");
    QCOMPARE(dialog.prevImg(storedOut, full), result);
    QCOMPARE(storedOut, out);
    // For a file of the title the second output is its full path; for a picture taken away it has
    // to be empty, so the caller cannot go on using an old one.
    if (result == -1)
        QCOMPARE(full, dir->filePath(out));
    else if (result == 1 && !out.startsWith(QLatin1String(":/")))
        QVERIFY(full.isEmpty());
}

void TestItemProp::chosenPreviewSetsSize()
{
    const QString picture = vqtest::writePictureAt(QDir::tempPath() + QStringLiteral("/folvex-prev-1600.png"), 1600, 1200);
    QVERIFY(!picture.isEmpty());
    vq::ItemProp dialog(5, QString(), nullptr, QString());
    dialog.setPrevImg(false, QString(), QString());
    dialog.enableHeight();
    vqtest::ModalAnswerer answerer;
    answerer.pushValue(picture);
    child<QPushButton>(dialog, "selPrevImg")->click();
    // The item gets a quarter of the picture's size, 1600 / 4 = 400 and 1200 / 4 = 300, while
    // aspectRatioSize() keeps the full numbers, so later proportions do not suffer from rounding.
    QCOMPARE(dialog.itemWidth(), 400);
    QCOMPARE(dialog.itemHeight(), 300);
    QCOMPARE(dialog.aspectRatioSize(), QSize(1600, 1200));
    QString stored, full;
    // The picture was chosen outside the title, yet the result is -1: a copy under
    // images/user_images has taken its place by now. Only the folder is compared, as the name of
    // the copy is up to the dialog.
    QCOMPARE(dialog.prevImg(stored, full), -1);
    QVERIFY(stored.startsWith(QLatin1String("images/user_images/")));
    QVERIFY(QFileInfo(full).isFile());
    QFile::remove(picture);
}

// A copy that cannot be made leaves the source as it was and says so.
void TestItemProp::failedCopyKeepsSource()
{
    const QString outside = vqtest::writeFileAt(QDir::tempPath() + QStringLiteral("/folvex-zvuk.mp3"), "mp3");
    QVERIFY(!outside.isEmpty());
    // "audio/user_audio" cannot be made: a file of that name is in the way.
    QVERIFY(!dir->writeFile(QStringLiteral("audio"), "not a folder").isEmpty());
    QString remembered;
    vq::ItemProp dialog(5, QStringLiteral("audio"), &remembered, QString());
    dialog.setSrcVisible(true);
    dialog.setSrc(QStringLiteral("old.mp3"), 0, QString());
    vqtest::ModalAnswerer answerer;
    answerer.pushValue(outside);
    child<QPushButton>(dialog, "selSrc")->click();
    // The field, the changed flag and the value read back must all agree on the old source;
    // otherwise OK would save a name for which there is no file in the title.
    QCOMPARE(child<QLineEdit>(dialog, "src")->text(), QStringLiteral("old.mp3"));
    QVERIFY(!dialog.isSrcChanged());
    QCOMPARE(dialog.src(), QStringLiteral("old.mp3"));
    QCOMPARE(answerer.last().title, QStringLiteral("Chyba"));
    QVERIFY(answerer.last().text.contains(QDir::toNativeSeparators(outside)));
    // The folder is remembered even though the copy failed, so the next choice can start where the
    // user was looking.
    QCOMPARE(remembered, QFileInfo(outside).absolutePath());
    QFile::remove(outside);
}

void TestItemProp::linkedFileIsCopiedIn()
{
    const QString outside = vqtest::writeFileAt(QDir::tempPath() + QStringLiteral("/folvex-odkaz.mp3"), "mp3");
    QVERIFY(!outside.isEmpty());
    // The folder has to exist first, since QFile::link does not create missing folders for the new
    // link.
    QVERIFY(QDir().mkpath(dir->filePath(QStringLiteral("audio"))));
    QVERIFY(QFile::link(outside, dir->filePath(QStringLiteral("audio/link.mp3"))));
    QVERIFY(!dir->writeFile(QStringLiteral("audio/own.mp3"), "mp3").isEmpty());
    vq::ItemProp dialog(5, QStringLiteral("audio"), nullptr, QString());
    dialog.setSrcVisible(true);
    dialog.setSrc(QString(), 0, QString());
    vqtest::ModalAnswerer answerer;
    // A file of the title keeps its place.
    answerer.pushValue(dir->filePath(QStringLiteral("audio/own.mp3")));
    child<QPushButton>(dialog, "selSrc")->click();
    // The file already lies in the title's "audio" folder, so its name is given relative to that
    // folder and no copy is made.
    QCOMPARE(dialog.src(), QStringLiteral("own.mp3"));
    // One reached through a link out of the title is copied in.
    answerer.pushValue(dir->filePath(QStringLiteral("audio/link.mp3")));
    child<QPushButton>(dialog, "selSrc")->click();
    QVERIFY2(dialog.src().startsWith(QLatin1String("user_audio/")), qPrintable(dialog.src()));
    // isFile() follows links, so it would also pass for a link. The next line is what proves that
    // a real copy was made, one that still works when the title is moved to another computer.
    QVERIFY(QFileInfo(dir->filePath(QStringLiteral("audio/") + dialog.src())).isFile());
    QVERIFY(!QFileInfo(dir->filePath(QStringLiteral("audio/") + dialog.src())).isSymLink());
    QVERIFY(dialog.isSrcChanged());
    QFile::remove(outside);
}

// ---- folder button

void TestItemProp::folderButton_data()
{
    QTest::addColumn<QString>("sub");      // folder below the title's "video" folder
    QTest::addColumn<bool>("shown");
    QTest::newRow("plain name") << "klipy" << true;
    // In a URL "#" starts the fragment, "?" the query, and "%20" is decoded to a space. An address
    // glued together from the plain path would open another folder; one made for local files keeps
    // all three.
    QTest::newRow("hash, question mark and percent") << "a#b?c%20d" << true;
    QTest::newRow("empty source hides it") << "" << false;
}

void TestItemProp::folderButton()
{
    QFETCH(QString, sub);
    QFETCH(bool, shown);
    const QString folder = dir->filePath(QStringLiteral("video/") + sub);
    QVERIFY(QDir().mkpath(folder));
    vq::ItemProp dialog(5, QStringLiteral("video"), nullptr, QString());
    dialog.setSrcVisible(true);
    dialog.setSrc(sub.isEmpty() ? QString() : sub + QStringLiteral("/v.webm"), 0, folder);
    auto *button = child<QPushButton>(dialog, "butFolder");
    QCOMPARE(!button->isHidden(), shown);
    if (!shown)
        return;
    QCOMPARE(button->toolTip(), QStringLiteral("Zobrazit složku\n") + QDir::toNativeSeparators(folder));
    UrlCatcher catcher;
    // Sends file addresses to the catcher, so that no real file manager opens during the test.
    QDesktopServices::setUrlHandler(QStringLiteral("file"), &catcher, "open");
    button->click();
    // Removed before anything is checked: a failing QCOMPARE returns at once and would leave a
    // handler that points to the destroyed catcher.
    QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
    QCOMPARE(catcher.opened.size(), 1);
    // Converting back to a local path shows that the special characters survived the way through
    // the URL.
    QCOMPARE(catcher.opened.first().toLocalFile(), folder);
    // A folder that is gone is reported.
    QVERIFY(QDir(folder).removeRecursively());
    vqtest::ModalAnswerer answerer;
    button->click();
    QCOMPARE(answerer.last().title, QStringLiteral("Složka neexistuje"));
    QCOMPARE(answerer.last().text, QStringLiteral("Složka %1 neexistuje.").arg(QDir::toNativeSeparators(folder)));
}

// ---- the page list of jumps and other dialogs

void TestItemProp::posterChoice_data()
{
    QTest::addColumn<QString>("file");     // "picture", "text", "missing", "" (cancelled)
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("message");  // empty: none

    QTest::newRow("a picture") << "picture" << "snimek.png" << "";
    // The file is named text.png but holds plain text, so its content decides and not its
    // extension.
    QTest::newRow("not a picture") << "text" << "stary.png"
                                   << "Soubor %1 se nepodařilo otevřít jako obrázek.";
    QTest::newRow("cannot be read") << "missing" << "stary.png" << "Soubor %1 se nepodařilo otevřít pro čtení.";
    QTest::newRow("cancelled") << "" << "stary.png" << "";
}

void TestItemProp::posterChoice()
{
    QFETCH(QString, file);
    QFETCH(QString, shown);
    QFETCH(QString, message);

    const QString outside = QDir::tempPath() + QStringLiteral("/folvex-poster");
    QString path;
    if (file == QLatin1String("picture"))
        path = vqtest::writePictureAt(outside + QStringLiteral("/snimek.png"), 64, 48);
    else if (file == QLatin1String("text"))
        path = vqtest::writeFileAt(outside + QStringLiteral("/text.png"), "no picture here");
    else if (file == QLatin1String("missing"))
        path = outside + QStringLiteral("/chybi.png");
    // An empty path is allowed only in the cancelled row; elsewhere it means that the test file
    // could not be written. In the "missing" row the path is set, but no file is created on
    // purpose.
    QVERIFY(file.isEmpty() || !path.isEmpty());

    vq::ItemProp dialog(5, QStringLiteral("video"), nullptr, QString());
    dialog.setPosterVisible(true);
    dialog.setPoster(QStringLiteral("stary.png"));
    vqtest::ModalAnswerer answerer;
    // In the cancelled row this queues an empty path, which the dialog has to treat like a closed
    // chooser and keep the old poster.
    answerer.pushValue(path);
    child<QPushButton>(dialog, "selPoster")->click();
    // The chooser comes first and an error message, if any, after it; hence first() here and
    // last() below.
    QCOMPARE(answerer.shown().first().title, QStringLiteral("Zvol náhledový snímek"));
    QCOMPARE(child<QLineEdit>(dialog, "poster")->text(), shown);
    if (message.isEmpty()) {
        QCOMPARE(answerer.shown().size(), 1);
    } else {
        QCOMPARE(answerer.last().kind, QStringLiteral("critical"));
        QCOMPARE(answerer.last().title, QStringLiteral("Chyba"));
        QCOMPARE(answerer.last().text, message.arg(QDir::toNativeSeparators(path)));
    }
    // A chosen poster is read back with its whole path; otherwise the field.
    QCOMPARE(dialog.poster(), file == QLatin1String("picture") ? path : QStringLiteral("stary.png"));
    // The reset button lets go of it and empties the field.
    child<QPushButton>(dialog, "resetPoster")->click();
    QCOMPARE(child<QLineEdit>(dialog, "poster")->text(), QString());
    QCOMPARE(dialog.poster(), QString());
    if (!path.isEmpty())
        QFile::remove(path);
}

void TestItemProp::pageList_data()
{
    QTest::addColumn<int>("value");
    QTest::addColumn<QStringList>("listed"); // page ords in the list
    QTest::addColumn<QString>("checked");
    QTest::addColumn<int>("read");
    // Pages: ord 1 (the title's own), 2, 3 hidden, 4.
    const QStringList visible{"1", "2", "4"};
    QTest::newRow("history") << -999 << visible << "rbJmpHistPg" << -999;
    // Negative values are not page numbers but special targets: -999 goes back in the history and
    // -1 to the previous page. Each has its own radio button, so neither appears in the list.
    QTest::newRow("previous") << -1 << visible << "rbJmpPrevPg" << -1;
    QTest::newRow("a listed page") << 2 << visible << "rbJmpPgOrd" << 2;
    // The list normally leaves hidden pages out. A jump that already leads to one gets it added
    // after the others, so opening and closing the dialog does not redirect the jump.
    QTest::newRow("a hidden page is added at the end") << 3 << QStringList{"1", "2", "4", "3"} << "rbJmpPgOrd" << 3;
    // With no such page, no radio button is checked, yet 77 is read back unchanged, so a target
    // that does not exist now is not lost just by looking at it.
    QTest::newRow("no such page") << 77 << visible << "" << 77;
}

void TestItemProp::pageList()
{
    QFETCH(int, value);
    QFETCH(QStringList, listed);
    QFETCH(QString, checked);
    QFETCH(int, read);
    // A query made without a connection uses Qt's default one, so the title under test has to be
    // open on that connection.
    QSqlQuery query;
    QVERIFY(query.exec(QStringLiteral("insert into pages(doc_id, ord) values(1, 2);")));
    QVERIFY(query.exec(QStringLiteral("insert into pages(doc_id, ord, hidden) values(1, 3, 1);")));
    QVERIFY(query.exec(QStringLiteral("insert into pages(doc_id, ord) values(1, 4);")));
    // The rows were inserted behind the title's back, so its page cache has to be read again
    // before labels and ids are asked for.
    title->reloadPageCache();
    QComboBox box;
    // The ids come back in the order of the box's items. There are three and not four because the
    // page with ord 3 is hidden.
    const QList<int> ids = vq::ItemProp::fillPageCombo(&box);
    QCOMPARE(ids.size(), 3);
    QCOMPARE(box.count(), 3);
    for (int i = 0; i < ids.size(); ++i) {
        QCOMPARE(box.itemText(i), title->pageLabelById(ids.at(i)));
        // The items carry no data of their own, so the returned list is the only link from a row
        // of the box to its page; reordering the box would break it.
        QVERIFY(box.itemIcon(i).isNull() && !box.itemData(i).isValid());
    }
    vq::ItemProp dialog(5, QString(), nullptr, QString());
    dialog.setJumpVisible(true);
    dialog.setJump(value);
    auto *list = child<QComboBox>(dialog, "comboBoxPgOrd");
    QStringList shown;
    for (int i = 0; i < list->count(); ++i)
        shown << list->itemText(i);
    // The expected texts are found by way of ord, id and label, so the test does not depend on how
    // labels are worded.
    QStringList expected;
    for (const QString &ord : listed)
        expected << title->pageLabelById(title->pageIdByOrd(ord.toInt()));
    QCOMPARE(shown, expected);
    // At most one name can match; for the empty one of the missing page all three buttons have to
    // be unchecked.
    for (const char *name : {"rbJmpHistPg", "rbJmpPrevPg", "rbJmpPgOrd"})
        QCOMPARE(child<QRadioButton>(dialog, name)->isChecked(), checked == QLatin1String(name));
    QCOMPARE(list->isEnabled(), checked == QLatin1String("rbJmpPgOrd"));
    QCOMPARE(dialog.jump(), read);
}

// Defines main() with an application object, which the widgets need. The moc include has to follow
// because this source file itself declares classes with Q_OBJECT.
QTEST_MAIN(TestItemProp)
#include "tst_itemprop.moc"
