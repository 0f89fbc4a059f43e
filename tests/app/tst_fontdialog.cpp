// The font chooser driven as a user drives it: from the keyboard, through the
// program's modal protocol, with the size lists, the size text clean-up, the
// search of the lists and the hidden style boxes.
#include "app/FontDialog.h"

#include "FormChild.h"
#include "ModalAnswerer.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QFontDatabase>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QtTest>

using vqtest::formChild;

namespace {

// Copies the texts in row order, so that one comparison checks a whole list, including its order
// and any doubled row.
QStringList rowsOf(QListWidget *list)
{
    QStringList rows;
    for (int i = 0; i < list->count(); ++i)
        rows << list->item(i)->text();
    return rows;
}

// Both ends are included: numbers(3, 5) gives "3", "4", "5". A start above the end gives an empty
// list.
QStringList numbers(int from, int to)
{
    QStringList rows;
    for (int n = from; n <= to; ++n)
        rows << QString::number(n);
    return rows;
}

// No current row reads as an empty string, which is why an empty expected text in the data tables
// below means that nothing is selected.
QString currentText(QListWidget *list)
{
    return list->currentItem() ? list->currentItem()->text() : QString();
}

} // namespace

class TestFontDialog : public QObject
{
    Q_OBJECT

private slots:
    void keyboardChoiceComesBack();
    void cancelReturnsTheInitialFont();
    void sizeRows_data();
    void sizeRows();
    void sizeText_data();
    void sizeText();
    void lettersOnlyDisableOk();
    void hiddenStyleBoxesStillShapeTheFont();
    void typeAheadWithoutMatchLeavesTheList();
    void familiesDifferingInCaseAppearOnce();
};

void TestFontDialog::keyboardChoiceComesBack()
{
    const QStringList families = QFontDatabase().families();
    // The later checks compare with this exact family name. On a machine without the font the test
    // stops here and prints the families it has.
    QVERIFY2(families.contains(QStringLiteral("DejaVu Sans")), qPrintable(families.join(", ")));
    vqtest::ModalAnswerer answers;
    QString shownSize;
    // Queued before getFont is called, because that call does not return until the dialog has been
    // answered. The lambda returns an int, so QVERIFY and QCOMPARE, which leave with a plain
    // return, cannot be used in it; what it sees is stored and checked afterwards.
    answers.pushDialog([&](QWidget *dialog) {
        dialog->show();
        auto *familyList = formChild<QListWidget>(dialog, "families");
        // Paste picks the first family that starts with the pasted text.
        QApplication::clipboard()->setText(QStringLiteral("dejavu sans"));
        // The pasted text is in lower case and the family expected at the end is "DejaVu Sans", so
        // the search has to ignore case.
        QTest::keyClick(familyList, Qt::Key_V, Qt::ControlModifier);
        auto *size = formChild<QLineEdit>(dialog, "size");
        size->setFocus();
        // With everything selected, the first key replaces the size already in the field instead
        // of adding to it.
        size->selectAll();
        QTest::keyClicks(size, QStringLiteral("1a2b3"));
        shownSize = size->text();
        QTest::keyClick(formChild<QCheckBox>(dialog, "bold"), Qt::Key_Space);
        QTest::keyClick(formChild<QCheckBox>(dialog, "italic"), Qt::Key_Space);
        QTest::keyClick(formChild<QCheckBox>(dialog, "underline"), Qt::Key_Space);
        auto *ok = formChild<QPushButton>(dialog, "butOK");
        // A disabled button would not take the key. Answering with Rejected lets the test go on to
        // fail at the check of ok.
        if (!ok->isEnabled())
            return int(QDialog::Rejected);
        QTest::keyClick(ok, Qt::Key_Space);
        return static_cast<QDialog *>(dialog)->result();
    });
    bool ok = false;
    // Family and size both differ from what is chosen in the dialog, so handing back the initial
    // font cannot pass.
    const QFont initial(QStringLiteral("DejaVu Serif"), 12);
    const QFont chosen = vq::FontDialog::getFont(&ok, initial, nullptr, QStringLiteral("Písmo titulku"));
    QVERIFY(ok);
    QCOMPARE(answers.last().title, QStringLiteral("Písmo titulku"));
    QCOMPARE(shownSize, QStringLiteral("123"));
    QCOMPARE(chosen.family(), QStringLiteral("DejaVu Sans"));
    QCOMPARE(chosen.pointSize(), 123);
    // 75 is QFont::Bold on Qt 5's weight scale, which ends at 99.
    QCOMPARE(chosen.weight(), 75);
    QCOMPARE(chosen.style(), QFont::StyleItalic);
    QVERIFY(chosen.underline());
    QVERIFY(!chosen.strikeOut());
}

void TestFontDialog::cancelReturnsTheInitialFont()
{
    vqtest::ModalAnswerer answers;
    answers.pushDialog([](QWidget *dialog) {
        dialog->show();
        // Size, strike-out and family are all touched before Cancel, so a change that leaks into
        // the result makes the comparison with the initial font fail.
        QTest::keyClicks(formChild<QLineEdit>(dialog, "size"), QStringLiteral("7"));
        QTest::keyClick(formChild<QCheckBox>(dialog, "strikeout"), Qt::Key_Space);
        QTest::keyClick(formChild<QListWidget>(dialog, "families"), Qt::Key_D);
        QTest::keyClick(formChild<QPushButton>(dialog, "butCancel"), Qt::Key_Space);
        return static_cast<QDialog *>(dialog)->result();
    });
    // Starts as true, so that only getFont can have made it false.
    bool ok = true;
    const QFont initial(QStringLiteral("DejaVu Serif"), 12);
    const QFont chosen = vq::FontDialog::getFont(&ok, initial, nullptr, QStringLiteral("Font"));
    QVERIFY(!ok);
    QCOMPARE(chosen, initial);
}

void TestFontDialog::sizeRows_data()
{
    QTest::addColumn<int>("points");    // 0: a font sized in pixels
    QTest::addColumn<QStringList>("rows");
    QTest::addColumn<QString>("current");
    // A size below 6 moves the start of the list down to itself. Upwards, 150 fills the list to
    // 150 and 155 to the next ten, 160, while 250 leaves the usual 6 to 72 and adds a single row.
    QTest::newRow("3") << 3 << numbers(3, 72) << "3";
    QTest::newRow("12") << 12 << numbers(6, 72) << "12";
    QTest::newRow("150") << 150 << numbers(6, 150) << "150";
    QTest::newRow("155") << 155 << numbers(6, 160) << "155";
    // The parentheses append "250" to the list first; without them it would be passed on as the
    // value of the next column.
    QTest::newRow("250") << 250 << (numbers(6, 72) << QStringLiteral("250")) << "250";
    // A font sized in pixels has a pointSize() of -1, so there is no row to select.
    QTest::newRow("pixel-sized") << 0 << numbers(6, 72) << "";
}

void TestFontDialog::sizeRows()
{
    QFETCH(int, points);
    QFETCH(QStringList, rows);
    QFETCH(QString, current);
    QFont font(QStringLiteral("DejaVu Sans"));
    if (points > 0)
        font.setPointSize(points);
    else
        font.setPixelSize(20);
    vq::FontDialog dialog(font, nullptr, true, true, true, true);
    auto *sizes = formChild<QListWidget>(&dialog, "sizes");
    QCOMPARE(rowsOf(sizes), rows);
    QCOMPARE(currentText(sizes), current);
}

void TestFontDialog::sizeText_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<int>("cursor");
    QTest::addColumn<QString>("currentRow");
    // The list for a 12 point font runs from 6 to 72, so 123 has no row and the selection must go,
    // while 7 and 14 below are found.
    QTest::newRow("letters between digits") << "1a2b3" << "123" << 3 << "";
    QTest::newRow("leading zeros") << "007" << "7" << 1 << "7";
    // Nine digits fit into an int, whose largest value is 2147483647; thirteen would make toInt()
    // give 0.
    QTest::newRow("thirteen digits keep nine") << "1234567890123" << "123456789" << 9 << "";
    QTest::newRow("letters before the digits") << "x y14" << "14" << 2 << "14";
}

void TestFontDialog::sizeText()
{
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    QFETCH(int, cursor);
    QFETCH(QString, currentRow);
    vq::FontDialog dialog(QFont(QStringLiteral("DejaVu Sans"), 12), nullptr, true, true, true, true);
    dialog.show();
    auto *size = formChild<QLineEdit>(&dialog, "size");
    size->setFocus();
    size->selectAll();
    QTest::keyClicks(size, typed);
    QCOMPARE(size->text(), shown);
    QCOMPARE(size->cursorPosition(), cursor);
    QCOMPARE(currentText(formChild<QListWidget>(&dialog, "sizes")), currentRow);
    QCOMPARE(dialog.font().pointSize(), shown.toInt());
    QVERIFY(formChild<QPushButton>(&dialog, "butOK")->isEnabled());
}

void TestFontDialog::lettersOnlyDisableOk()
{
    vq::FontDialog dialog(QFont(QStringLiteral("DejaVu Sans"), 12), nullptr, true, true, true, true);
    dialog.show();
    auto *size = formChild<QLineEdit>(&dialog, "size");
    auto *sizes = formChild<QListWidget>(&dialog, "sizes");
    auto *ok = formChild<QPushButton>(&dialog, "butOK");
    size->setFocus();
    size->selectAll();
    // The first letter replaces the selected 12 and is then removed itself, which leaves the field
    // empty. The row for 12 has to lose its selection too.
    QTest::keyClicks(size, QStringLiteral("ab"));
    QVERIFY(!ok->isEnabled());
    QVERIFY(size->text().isEmpty());
    QVERIFY(!sizes->currentItem());
    // Typing a valid size afterwards shows that the disabled state is not final.
    QTest::keyClicks(size, QStringLiteral("12"));
    QVERIFY(ok->isEnabled());
    QCOMPARE(currentText(sizes), QStringLiteral("12"));
}

void TestFontDialog::hiddenStyleBoxesStillShapeTheFont()
{
    QFont heavy(QStringLiteral("DejaVu Sans"), 12);
    // Heavier than bold on purpose: 80 must come back as 75, the weight that the hidden bold box
    // stands for, and not be copied from the initial font.
    heavy.setWeight(80);
    vq::FontDialog dialog(heavy, nullptr, false, false, false, false);
    dialog.show();
    for (const char *name : {"bold", "italic", "strikeout", "underline"})
        QVERIFY2(formChild<QCheckBox>(&dialog, name)->isHidden(), name);
    QCOMPARE(dialog.font().weight(), 75);
    // One flag at a time hides only its own box, in the order bold, italic,
    // underline, strike-out.
    vq::FontDialog some(heavy, nullptr, true, false, true, false);
    // This dialog is never shown, so isVisible() would be false for every box. isHidden() tells
    // only whether the box itself was hidden.
    QVERIFY(!formChild<QCheckBox>(&some, "bold")->isHidden());
    QVERIFY(formChild<QCheckBox>(&some, "italic")->isHidden());
    QVERIFY(!formChild<QCheckBox>(&some, "underline")->isHidden());
    QVERIFY(formChild<QCheckBox>(&some, "strikeout")->isHidden());
}

void TestFontDialog::typeAheadWithoutMatchLeavesTheList()
{
    QFont pixels(QStringLiteral("DejaVu Sans"));
    // Gives a list without a current row, so the key without a match must leave it that way and
    // the first digit searches from the top.
    pixels.setPixelSize(20);
    vq::FontDialog dialog(pixels, nullptr, true, true, true, true);
    dialog.show();
    auto *sizes = formChild<QListWidget>(&dialog, "sizes");
    QVERIFY(!sizes->currentItem());
    QTest::keyClick(sizes, Qt::Key_Q);
    QVERIFY(!sizes->currentItem());
    // A digit finds the first row that starts with it, then the next one.
    QTest::keyClick(sizes, Qt::Key_7);
    QCOMPARE(currentText(sizes), QStringLiteral("7"));
    QTest::keyClick(sizes, Qt::Key_7);
    // After "7" come 8 to 69, none of which starts with 7, so the next match is "70".
    QCOMPARE(currentText(sizes), QStringLiteral("70"));
    // Shift searches upwards, wrapping around.
    QTest::keyClick(sizes, Qt::Key_6, Qt::ShiftModifier);
    // The row above 70 already starts with 6, so this step does not reach the wrap.
    QCOMPARE(currentText(sizes), QStringLiteral("69"));
}

void TestFontDialog::familiesDifferingInCaseAppearOnce()
{
    // The family is installed as "DejaVu Sans"; asking for it in lower case could put both
    // spellings into the list.
    vq::FontDialog dialog(QFont(QStringLiteral("dejavu sans"), 12), nullptr, true, true, true, true);
    const QStringList rows = rowsOf(formChild<QListWidget>(&dialog, "families"));
    int sameName = 0;
    // Counted without regard to case: two rows would mean both spellings are listed, none that the
    // family got lost.
    for (const QString &row : rows)
        sameName += row.toLower() == QLatin1String("dejavu sans") ? 1 : 0;
    QCOMPARE(sameName, 1);
    // The spelling kept is that of the font passed in, and the selected row and the family field
    // have to agree with it.
    QVERIFY(rows.contains(QStringLiteral("dejavu sans")));
    QCOMPARE(currentText(formChild<QListWidget>(&dialog, "families")), QStringLiteral("dejavu sans"));
    QCOMPARE(formChild<QLineEdit>(&dialog, "family")->text(), QStringLiteral("dejavu sans"));
}

// Creates the QApplication before any test runs, which the widgets and the clipboard need.
QTEST_MAIN(TestFontDialog)
#include "tst_fontdialog.moc"
