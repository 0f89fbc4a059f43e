/*
 * Tests the widgets that sit in table cells and wizard pages: a file chooser, a combo box, a line
 * edit, a check box, a centring container, a pair of arrow images and a scaling picture label. The
 * editing widgets are handed pointers to plain variables, so a case builds one over its locals,
 * drives it by keys, clicks or setters, and then compares both the widget and the variable. The
 * layout cases show the widget first and wait for exposure, because Qt delivers pending resize
 * events only on showing. Table-driven cases take their inputs and expected results from the
 * matching _data slot.
 */
#include "templates/common/CenterWidget.h"
#include "templates/common/CheckBoxVal.h"
#include "templates/common/FileSelect.h"
#include "templates/common/LineEditVal.h"
#include "templates/common/StringComboBox.h"
#include "templates/frame/Tmpl12WizardLabel.h"
#include "templates/frame/UpDownArrowImages.h"

#include "ModalAnswerer.h"

#include <QHeaderView>
#include <QImage>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>

namespace {

// Relies on the cell holding one line edit; findChild searches all descendants and gives null if
// there is none.
QLineEdit *lineEditOf(vq::FileSelect &cell)
{
    return cell.findChild<QLineEdit *>();
}

// Picks a button by its text, as the two carry no object names here: with reset false the one
// reading "+" is returned, with reset true the first one reading anything else. Null when no
// button fits.
QToolButton *buttonOf(vq::FileSelect &cell, bool reset)
{
    for (QToolButton *button : cell.findChildren<QToolButton *>()) {
        if ((button->text() == QLatin1String("+")) != reset)
            return button;
    }
    return nullptr;
}

// Creates missing parent folders first, then returns the path, or an empty string if opening or
// writing fails, which the caller has to check.
QString writeFile(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        return QString();
    return path;
}

// A child whose size hint is what the test says.
class HintWidget : public QWidget
{
public:
    explicit HintWidget(const QSize &hint) : hint(hint) {}
    QSize sizeHint() const override { return hint; }

private:
    QSize hint;
};

} // namespace

// QtTest finds the cases through the private slots and pairs each with a slot of the same name
// plus _data, so the two must be renamed together. Every row runs the case anew with fresh locals.
class TestCellWidgets : public QObject
{
    Q_OBJECT
private slots:
    void fileSelectShowsBoundValue_data();
    void fileSelectShowsBoundValue();
    void fileSelectTypingStoresText();
    void fileSelectResetEmptiesChosenFile();
    void fileSelectImportsChosenFile_data();
    void fileSelectImportsChosenFile();
    void fileSelectCancelKeepsCell();
    void fileSelectColumnWidths_data();
    void fileSelectColumnWidths();
    void comboBoxIndex_data();
    void comboBoxIndex();
    void lineEditWritesEveryChange();
    void checkBoxWritesState();
    void centreChild_data();
    void centreChild();
    void arrowGlyphsMatchPixelTable();
    void wizardLabelScales_data();
    void wizardLabelScales();
    void wizardLabelWithoutPicture();
};

void TestCellWidgets::fileSelectShowsBoundValue_data()
{
    QTest::addColumn<bool>("local");
    QTest::addColumn<QString>("path");
    QTest::addColumn<bool>("storedLocal");
    QTest::addColumn<bool>("readOnly");

    // A local flag without a path does not survive construction: the flag goes in as true and is
    // expected back as false, with the edit open for typing. Only a local value that has a path
    // locks the edit.
    QTest::newRow("local empty") << true << QString() << false << false;
    QTest::newRow("local name") << true << QStringLiteral("a.png") << true << true;
    QTest::newRow("typed name") << false << QStringLiteral("http://x/a.png") << false << false;
    QTest::newRow("nothing") << false << QString() << false << false;
}

void TestCellWidgets::fileSelectShowsBoundValue()
{
    QFETCH(bool, local);
    QFETCH(QString, path);
    QFETCH(bool, storedLocal);
    QFETCH(bool, readOnly);

    vq::FileSelectValue value{local, path};
    QString folder;
    vq::FileSelect cell(&value, QStringLiteral("Obrázek"), &folder, QString(), QDir::temp(),
                        QStringLiteral("images"), QSize(-1, -1));
    QCOMPARE(lineEditOf(cell)->text(), path);
    QCOMPARE(lineEditOf(cell)->isReadOnly(), readOnly);
    // Construction may correct the flag in the bound value, but the path must come through
    // untouched.
    QCOMPARE(value.local, storedLocal);
    QCOMPARE(value.path, path);
}

// The value starts as local with no path, so this also shows that typed text leaves the cell
// non-local and still editable after the last key.
void TestCellWidgets::fileSelectTypingStoresText()
{
    vq::FileSelectValue value{true, QString()};
    QString folder;
    vq::FileSelect cell(&value, QString(), &folder, QString(), QDir::temp(), QStringLiteral("audio"),
                        QSize(-1, -1));
    QTest::keyClicks(lineEditOf(cell), QStringLiteral("zvuk.mp3"));
    QCOMPARE(value.path, QStringLiteral("zvuk.mp3"));
    QCOMPARE(value.local, false);
    QVERIFY(!lineEditOf(cell)->isReadOnly());
}

void TestCellWidgets::fileSelectResetEmptiesChosenFile()
{
    vq::FileSelectValue value{true, QStringLiteral("a.png")};
    QString folder;
    vq::FileSelect cell(&value, QString(), &folder, QString(), QDir::temp(), QStringLiteral("images"),
                        QSize(-1, -1));
    // The edit is read-only while a chosen file is bound, so this key must change nothing.
    QTest::keyClicks(lineEditOf(cell), QStringLiteral("b"));
    QCOMPARE(value.path, QStringLiteral("a.png"));

    buttonOf(cell, true)->click();
    QCOMPARE(value.path, QString());
    QCOMPARE(value.local, false);
    QCOMPARE(lineEditOf(cell)->text(), QString());
    // Typing the same key again proves that the reset unlocked the edit as well as emptying it.
    QTest::keyClicks(lineEditOf(cell), QStringLiteral("b"));
    QCOMPARE(value.path, QStringLiteral("b"));
}

void TestCellWidgets::fileSelectImportsChosenFile_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<QSize>("limit");
    QTest::addColumn<QSize>("storedSize");

    // The sound row carries an invalid stored size, which tells the test to write raw bytes and
    // skip the size check at the end.
    QTest::newRow("sound") << QStringLiteral("audio") << QStringLiteral("beep.wav")
                           << QStringLiteral("../../audio/user_audio/beep.wav") << QSize(-1, -1) << QSize();
    // Without a size limit a picture is a plain file of its kind, never scaled.
    QTest::newRow("picture unscaled") << QStringLiteral("images") << QStringLiteral("p.png")
                                      << QStringLiteral("../../images/user_images/p.png") << QSize(-1, -1)
                                      << QSize(80, 40);
    // An 80 x 40 picture under a 20 x 20 limit shrinks by the tighter ratio, 20/80, and so becomes
    // 20 x 10 with its proportions kept.
    QTest::newRow("picture scaled") << QStringLiteral("images") << QStringLiteral("p.png")
                                    << QStringLiteral("../../images/user_images/p.png") << QSize(20, 20)
                                    << QSize(20, 10);
}

void TestCellWidgets::fileSelectImportsChosenFile()
{
    QFETCH(QString, kind);
    QFETCH(QString, name);
    QFETCH(QString, expected);
    QFETCH(QSize, limit);
    QFETCH(QSize, storedSize);

    QTemporaryDir title;
    QTemporaryDir outside;
    // The exercise folder lies two levels below the title, which is why the expected paths climb
    // with "../../" before going down into the folder of the kind.
    QVERIFY(QDir(title.path()).mkpath(QStringLiteral("swf/ex1")));
    QString source = outside.filePath(name);
    if (storedSize.isValid()) {
        QImage picture(80, 40, QImage::Format_RGB32);
        picture.fill(Qt::red);
        QVERIFY(picture.save(source));
    } else {
        // These bytes are no valid sound; the import must copy the file without reading it. A
        // failed write leaves the path empty and is caught just below.
        source = writeFile(source, "not decoded");
    }
    QVERIFY(!source.isEmpty());

    vq::FileSelectValue value;
    QString folder;
    vq::FileSelect cell(&value, QStringLiteral("Zvol"), &folder, QString(),
                        QDir(title.filePath(QStringLiteral("swf/ex1"))), kind, limit);
    vqtest::ModalAnswerer answers;
    // The answer is queued before the click, because the click does not return until the file
    // dialog has been answered.
    answers.pushValue(source);
    buttonOf(cell, false)->click();

    QCOMPARE(answers.last().kind, QStringLiteral("getOpenFileName"));
    QCOMPARE(value.path, expected);
    QCOMPARE(value.local, true);
    QVERIFY(lineEditOf(cell)->isReadOnly());
    QCOMPARE(lineEditOf(cell)->text(), expected);
    // The cell also writes back the folder of the chosen file through the pointer it was given, so
    // that the next choice can start there.
    QCOMPARE(folder, QFileInfo(source).absolutePath());
    // The stored path is relative to the exercise folder, so it is resolved from there and not
    // from the working directory.
    const QString stored = QDir(title.filePath(QStringLiteral("swf/ex1"))).absoluteFilePath(expected);
    QVERIFY(QFile::exists(stored));
    if (storedSize.isValid())
        QCOMPARE(QImage(stored).size(), storedSize);
}

void TestCellWidgets::fileSelectCancelKeepsCell()
{
    vq::FileSelectValue value{false, QStringLiteral("typed")};
    QString folder = QStringLiteral("/start");
    vq::FileSelect cell(&value, QString(), &folder, QString(), QDir::temp(), QStringLiteral("audio"),
                        QSize(-1, -1));
    vqtest::ModalAnswerer answers;
    // No answer has been queued, so the dialog ends without a choice. The value, its flag and the
    // remembered folder must all stay as they were.
    buttonOf(cell, false)->click();
    // The dialog was opened in the remembered folder.
    QCOMPARE(answers.last().value.toString(), QStringLiteral("/start"));
    QCOMPARE(value.path, QStringLiteral("typed"));
    QCOMPARE(value.local, false);
    QCOMPARE(folder, QStringLiteral("/start"));
}

void TestCellWidgets::fileSelectColumnWidths_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<QList<int>>("columns");

    // The two button columns take 26 pixels each and the text gets the rest: 200 - 52 = 148, and
    // 79 - 52 = 27. From 78 down the three share the width evenly and the first takes the
    // remainder: 40 / 3 = 13, leaving 40 - 26 = 14 for the text.
    QTest::newRow("wide") << 200 << QList<int>{148, 26, 26};
    QTest::newRow("just wide enough") << 79 << QList<int>{27, 26, 26};
    QTest::newRow("three buttons wide") << 78 << QList<int>{26, 26, 26};
    QTest::newRow("narrow") << 40 << QList<int>{14, 13, 13};
}

void TestCellWidgets::fileSelectColumnWidths()
{
    QFETCH(int, width);
    QFETCH(QList<int>, columns);

    vq::FileSelectValue value;
    QString folder;
    vq::FileSelect cell(&value, QString(), &folder, QString(), QDir::temp(), QStringLiteral("images"),
                        QSize(-1, -1));
    cell.resize(width, 30);
    cell.show();
    QVERIFY(QTest::qWaitForWindowExposed(&cell));
    // Makes sure the window system granted the requested width; otherwise the columns would be
    // judged against the wrong total.
    QCOMPARE(cell.width(), width);
    const QList<int> seen{cell.columnWidth(0), cell.columnWidth(1), cell.columnWidth(2)};
    QCOMPARE(seen, columns);
    // The single row fills the whole height of the cell.
    QCOMPARE(cell.rowHeight(0), 30);
}

void TestCellWidgets::comboBoxIndex_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<QStringList>("items");
    QTest::addColumn<int>("current");

    const QStringList three{QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")};
    // An index past the end shows the last item, so 7 among three items selects 2, while -1
    // selects nothing. An empty list has no current item whatever the index.
    QTest::newRow("inside") << 1 << three << 1;
    QTest::newRow("past the end") << 7 << three << 2;
    QTest::newRow("none") << -1 << three << -1;
    QTest::newRow("empty list") << 0 << QStringList() << -1;
}

void TestCellWidgets::comboBoxIndex()
{
    QFETCH(int, index);
    QFETCH(QStringList, items);
    QFETCH(int, current);

    int bound = index;
    vq::StringComboBox box(&bound, items);
    QCOMPARE(box.currentIndex(), current);
    // Showing a corrected index must not write it back: with 7 bound the box stands at 2 and the
    // variable still holds 7.
    QCOMPARE(bound, index);
    QCOMPARE(box.count(), items.size());
    // Choosing an item needs one to choose. In each row with items the current index differs from
    // 0 beforehand, so the call is a real change and must reach the variable.
    if (!items.isEmpty()) {
        box.setCurrentIndex(0);
        QCOMPARE(bound, 0);
    }
}

void TestCellWidgets::lineEditWritesEveryChange()
{
    QString first = QStringLiteral("start");
    vq::LineEditVal edit(&first);
    QCOMPARE(edit.text(), QStringLiteral("start"));
    // Text set from code is stored just like typed text, so the widget cannot be listening to user
    // edits alone.
    edit.setText(QStringLiteral("by program"));
    QCOMPARE(first, QStringLiteral("by program"));
    QTest::keyClicks(&edit, QStringLiteral("!"));
    QCOMPARE(first, QStringLiteral("by program!"));

    QString second = QStringLiteral("other");
    // Rebinding loads the new string into the edit. Later keys go to the new string only, and the
    // old one keeps its last text, as the final check shows.
    edit.bind(&second);
    QCOMPARE(edit.text(), QStringLiteral("other"));
    QTest::keyClicks(&edit, QStringLiteral("?"));
    QCOMPARE(second, QStringLiteral("other?"));
    QCOMPARE(first, QStringLiteral("by program!"));
}

void TestCellWidgets::checkBoxWritesState()
{
    bool value = true;
    vq::CheckBoxVal box(&value);
    QVERIFY(box.isChecked());
    box.click();
    QCOMPARE(value, false);
    // A change made from code has to reach the variable too, not only a click.
    box.setChecked(true);
    QCOMPARE(value, true);
}

void TestCellWidgets::centreChild_data()
{
    QTest::addColumn<QSize>("cell");
    QTest::addColumn<bool>("stretch");
    QTest::addColumn<QSize>("hint");
    QTest::addColumn<QRect>("placed");

    // Half of the spare room goes before the child: (100 - 20) / 2 = 40 and (50 - 10) / 2 = 20. An
    // odd rest rounds down, so 81 / 2 also gives 40.
    QTest::newRow("centred") << QSize(100, 50) << false << QSize(20, 10) << QRect(40, 20, 20, 10);
    QTest::newRow("odd rest") << QSize(101, 51) << false << QSize(20, 10) << QRect(40, 20, 20, 10);
    // With no spare room the offset stops at 0 instead of going negative, and the unstretched
    // child keeps its hint size and overhangs the cell.
    QTest::newRow("narrow and low") << QSize(10, 5) << false << QSize(20, 10) << QRect(0, 0, 20, 10);
    // Stretching fills the width but keeps the hinted height, centred at 20. In a cell only 6 high
    // the height is cut to 6.
    QTest::newRow("stretched") << QSize(100, 50) << true << QSize(20, 10) << QRect(0, 20, 100, 10);
    QTest::newRow("stretched low") << QSize(100, 6) << true << QSize(20, 10) << QRect(0, 0, 100, 6);
}

void TestCellWidgets::centreChild()
{
    QFETCH(QSize, cell);
    QFETCH(bool, stretch);
    QFETCH(QSize, hint);
    QFETCH(QRect, placed);

    auto *button = new HintWidget(hint);
    button->resize(hint);
    // The container becomes the child's parent, so the child made with new is deleted along with
    // it and must not be deleted here.
    vq::CenterWidget centre(button, stretch);
    QCOMPARE(centre.widget(), button);
    QCOMPARE(button->parentWidget(), &centre);
    centre.resize(cell);
    centre.show();
    QVERIFY(QTest::qWaitForWindowExposed(&centre));
    QCOMPARE(button->size(), placed.size());
    QCOMPARE(button->pos(), placed.topLeft());
}

void TestCellWidgets::arrowGlyphsMatchPixelTable()
{
    // '.' transparent, '#' black, 'o' dark grey, '+' grey.
    const char *const upRows[14] = {
        ".....#.....", "....+#+....", "....###....", "...+###+...", "...#####...",
        "..+#####+..", "..#######..", ".+#######+.", ".#########.", "+#########+",
        "o#########o", "...........", "...........", "...........",
    };
    QImage *up = nullptr;
    QImage *down = nullptr;
    vq::createUpDownArrowImages(up, down);
    // The function hands over two heap images through its reference parameters. They get owners
    // before the first check, since a failing QVERIFY returns at once.
    QScopedPointer<QImage> upOwner(up);
    QScopedPointer<QImage> downOwner(down);
    QVERIFY(up && down);
    QVERIFY(up != down);
    for (QImage *image : {up, down}) {
        QCOMPARE(image->size(), QSize(11, 14));
        QCOMPARE(image->format(), QImage::Format_ARGB32_Premultiplied);
    }
    // Every colour is either opaque or fully transparent, so the premultiplied format leaves these
    // values exact.
    auto expected = [](char c) {
        switch (c) {
        case '#': return qRgba(0, 0, 0, 255);
        case 'o': return qRgba(63, 63, 63, 255);
        case '+': return qRgba(127, 127, 127, 255);
        default: return qRgba(0, 0, 0, 0);
        }
    };
    for (int y = 0; y < 14; ++y) {
        for (int x = 0; x < 11; ++x) {
            const QRgb want = expected(upRows[y][x]);
            // The down arrow is the up arrow flipped top to bottom: the tip at (5, 0) of one is at
            // (5, 13) of the other. Both are checked in one pass, and the first mismatch ends the
            // test with its position and colours.
            if (up->pixel(x, y) != want || down->pixel(x, 13 - y) != want)
                QFAIL(qPrintable(QStringLiteral("pixel (%1, %2): up %3, down mirrored %4, want %5")
                                     .arg(x).arg(y)
                                     .arg(up->pixel(x, y), 8, 16, QLatin1Char('0'))
                                     .arg(down->pixel(x, 13 - y), 8, 16, QLatin1Char('0'))
                                     .arg(want, 8, 16, QLatin1Char('0'))));
        }
    }
}

void TestCellWidgets::wizardLabelScales_data()
{
    QTest::addColumn<QSize>("picture");
    QTest::addColumn<QSize>("minimum");
    QTest::addColumn<QSize>("label");
    QTest::addColumn<QSize>("shown");

    // The minimum is 100 wide with the height in proportion: 400 * 100 / 300 = 133. The shown
    // picture is the largest that fits the label: 150 x 400 is bound by its width and gives 150 x
    // 200, 300 x 200 is bound by its height and gives the same.
    QTest::newRow("narrow label") << QSize(300, 400) << QSize(100, 133) << QSize(150, 400) << QSize(150, 200);
    QTest::newRow("low label") << QSize(300, 400) << QSize(100, 133) << QSize(300, 200) << QSize(150, 200);
    // The picture is not enlarged to fill the spare height: its width already meets the label's.
    QTest::newRow("large label") << QSize(300, 400) << QSize(100, 133) << QSize(300, 800) << QSize(300, 400);
    QTest::newRow("landscape") << QSize(320, 240) << QSize(100, 75) << QSize(200, 300) << QSize(200, 150);
    QTest::newRow("square") << QSize(100, 100) << QSize(100, 100) << QSize(100, 300) << QSize(100, 100);
}

void TestCellWidgets::wizardLabelScales()
{
    QFETCH(QSize, picture);
    QFETCH(QSize, minimum);
    QFETCH(QSize, label);
    QFETCH(QSize, shown);

    QPixmap pixmap(picture);
    pixmap.fill(Qt::red);
    vq::Tmpl12WizardLabel wizardLabel(pixmap);
    QCOMPARE(wizardLabel.maximumWidth(), picture.width());
    QCOMPARE(wizardLabel.minimumSize(), minimum);
    QCOMPARE(wizardLabel.sizePolicy().horizontalPolicy(), QSizePolicy::MinimumExpanding);
    QCOMPARE(wizardLabel.sizePolicy().verticalPolicy(), QSizePolicy::MinimumExpanding);
    QCOMPARE(wizardLabel.alignment(), Qt::AlignLeft | Qt::AlignTop);
    wizardLabel.resize(label);
    wizardLabel.show();
    QVERIFY(QTest::qWaitForWindowExposed(&wizardLabel));
    // The label heights may exceed the picture's, as only the width is capped; this confirms that
    // the requested size was accepted.
    QCOMPARE(wizardLabel.size(), label);
    QVERIFY(!wizardLabel.pixmap(Qt::ReturnByValue).isNull());
    QCOMPARE(wizardLabel.pixmap(Qt::ReturnByValue).size(), shown);
    // Shrinking and growing again scales from the full-size picture.
    wizardLabel.resize(minimum);
    wizardLabel.resize(label);
    QCOMPARE(wizardLabel.pixmap(Qt::ReturnByValue).size(), shown);
}

void TestCellWidgets::wizardLabelWithoutPicture()
{
    // Braces are needed here: with parentheses the line would declare a function instead of a
    // label.
    vq::Tmpl12WizardLabel wizardLabel{QPixmap()};
    // Without a picture there is nothing to derive limits from, so Qt's default maximum and a zero
    // minimum stay, and resizing must not produce a pixmap.
    QCOMPARE(wizardLabel.maximumWidth(), QWIDGETSIZE_MAX);
    QCOMPARE(wizardLabel.minimumSize(), QSize(0, 0));
    wizardLabel.resize(200, 300);
    wizardLabel.show();
    QVERIFY(QTest::qWaitForWindowExposed(&wizardLabel));
    QVERIFY(wizardLabel.pixmap(Qt::ReturnByValue).isNull());
}

// Supplies main with a QApplication. The .moc include is needed because the Q_OBJECT class is
// defined in a source file.
QTEST_MAIN(TestCellWidgets)
#include "tst_cellwidgets.moc"
