// The card-sums configurator: what it writes into tmpl21_config.xml, what
// it reads back, its type switches, card rows and messages.

#include "templates/tmpl21/Tmpl21Dialog.h"
#include "app/Prompts.h"
#include "templates/tmpl21/Tmpl21DialogCard.h"
#include "dialogs/GameHeaderDialog.h"

#include "mainwindow/MainWindow.h"

#include "LinkedOutTitle.h"
#include "ModalAnswerer.h"
#include "PlayerView.h"
#include "SmallDisk.h"
#include "WaitUntil.h"
#include "TempTitleDir.h"

#include <QCheckBox>
#include <QImage>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

namespace {

// The page name given to the configurator and, in the player tests, the file that is unpacked and
// loaded.
const char pageName[] = "tmpl21.html";

// Looks up a child by object name and type, and gives null if none fits. Callers do not check, so
// a widget renamed in the dialog must be renamed in these tests too.
template <class T>
T *part(QWidget *dialog, const char *name)
{
    return dialog->findChild<T *>(QLatin1String(name));
}

// Writes the bytes as they are, without text mode, so line ends and zero bytes survive. A short
// write counts as a failure, and the file is closed when the function returns.
bool writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// What the dialog's boxes and file dialogs showed, "title: text" joined by
// " | ".
QString shownText(const vqtest::ModalAnswerer &answers)
{
    // Nothing shown gives an empty string. Because the boxes are joined, comparing with a single
    // message also fails when a second box came up.
    QStringList lines;
    for (const vqtest::ModalAnswerer::Shown &shown : answers.shown())
        lines << shown.title + QStringLiteral(": ") + shown.text;
    return lines.join(QStringLiteral(" | "));
}

// The dialog for the folder, shown once, so that it has read its file.
std::unique_ptr<vq::Tmpl21Dialog> openDialog(const QDir &folder)
{
    // The dialog has no parent, so the returned pointer owns it. The configuration file must be in
    // place before this call, as a later change on disk would not be in the widgets.
    auto dialog = std::make_unique<vq::Tmpl21Dialog>(folder, QString::fromLatin1(pageName), nullptr);
    dialog->show();
    return dialog;
}

// Asks the radio buttons themselves, so a button left ticked after a cancelled switch is noticed.
// "none" marks the state in which no type is chosen.
QString typeOf(QWidget *d)
{
    if (part<QRadioButton>(d, "rbSubtract")->isChecked())
        return QStringLiteral("subtract");
    if (part<QRadioButton>(d, "rbWrite")->isChecked())
        return QStringLiteral("write");
    return part<QRadioButton>(d, "rbAdd")->isChecked() ? QStringLiteral("add") : QStringLiteral("none");
}

// One row reads "example|picture|sound", as in "1+1||". A cell without an item becomes "-", which
// keeps it apart from a cell holding empty text.
QString rowsOf(QWidget *d)
{
    auto *table = part<QTableWidget>(d, "tableWidget");
    QStringList rows;
    for (int r = 0; r < table->rowCount(); ++r) {
        QStringList cells;
        for (int c = 0; c < 3; ++c)
            cells << (table->item(r, c) ? table->item(r, c)->text() : QStringLiteral("-"));
        rows << cells.join(QLatin1Char('|'));
    }
    return rows.join(QLatin1Char(' '));
}

// Each card reads "number:content:background", as in "2:b.png:none". A card without content keeps
// its place, as in "6::white".
QString cardsOf(const vq::Tmpl21Dialog *d)
{
    QStringList cards;
    for (const vq::Tmpl21DialogCard *card : d->cardRows())
        cards << card->numberLabel->text() + QLatin1Char(':') + card->imageEdit->text()
                     + (card->backgroundBox->isChecked() ? QStringLiteral(":white") : QStringLiteral(":none"));
    return cards.join(QLatin1Char(' '));
}

// Everything the reader sets, as one line.
QString stateOf(vq::Tmpl21Dialog *d)
{
    // Each arg() fills the lowest marker still left, so the calls must stay in the order of the
    // numbers. The rows and cards go in together, so a marker inside an example cannot swallow the
    // cards. The eighth marker adds "-off" when the keep-first box is disabled.
    return QStringLiteral("type=%1 fields=%2 scale=%3 font=%4 layout=%5 shuffle=%6/%7%8 header=%9 final=%10 "
                          "next=%11 %12x%13 rows=[%14] cards=[%15]")
        .arg(typeOf(d))
        .arg(part<QSpinBox>(d, "sbFieldNum")->value())
        .arg(part<QSpinBox>(d, "sbFontScale")->value())
        .arg(d->textFontValue().family() + QLatin1Char('/') + QString::number(d->textFontValue().pointSize()))
        .arg(part<QRadioButton>(d, "rbLayoutVertical")->isChecked() ? QStringLiteral("vertical")
                                                                     : QStringLiteral("original"))
        .arg(part<QCheckBox>(d, "cbShuffleLevels")->isChecked())
        .arg(part<QCheckBox>(d, "cbShuffleKeepFirst")->isChecked())
        .arg(part<QCheckBox>(d, "cbShuffleKeepFirst")->isEnabled() ? QStringLiteral("") : QStringLiteral("-off"))
        .arg(part<QCheckBox>(d, "cbShowHeader")->isChecked())
        .arg(part<QLineEdit>(d, "leFinalImage")->text())
        .arg(part<QLineEdit>(d, "leNextButton")->text())
        .arg(part<QSpinBox>(d, "sbNextButtonWidth")->value())
        .arg(part<QSpinBox>(d, "sbNextButtonHeight")->value())
        .arg(rowsOf(d), cardsOf(d));
}

// What stateOf() gives when there is no file or it could not be read. The expected states in
// readBack_data are made from this line with replace(), which does nothing if its search text is
// missing, so a change in the format of stateOf() has to be repeated here and there.
const char initialState[] = "type=add fields=10 scale=80 font=sans-serif/12 layout=vertical shuffle=0/0-off "
                            "header=0 final= next= 0x0 rows=[] cards=[]";

// Adds an example in the way the author does. Empty text makes a row too, which the test of
// refused examples relies on.
void addExample(QWidget *d, const QString &text)
{
    part<QLineEdit>(d, "leQuestion")->setText(text);
    part<QPushButton>(d, "btnQuestionAdd")->click();
}

// OK on the dialog: whether it accepted.
bool pressOk(vq::Tmpl21Dialog *d)
{
    part<QPushButton>(d, "btnOk")->click();
    return d->result() == QDialog::Accepted;
}

} // namespace


// Each test makes its own folder or disk, so the order of the slots does not matter for the files.
// The folders remembered by the file dialogs are global to the program, and tableFiles sets them
// before it relies on them.
class TestTmpl21Config : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void readBack_data();
    void readBack();
    void fontScaleRoundTrip();
    void writtenText();
    void subtractFieldCount();
    void exampleEscaped();
    void typeSwitch_data();
    void typeSwitch();
    void cardRows();
    void emptyCardKeepsFile();
    void unbuildableExamplesAreRefused_data();
    void unbuildableExamplesAreRefused();
    void keys();
    void unreadableFile();
    void unwritableFile();
    void linkOutKeepsOutsideFile_data();
    void linkOutKeepsOutsideFile();
    void missingEndTag();
    void fullDiskKeepsFile();
    void tableFiles();
    void fontAndHeader();
    void playerBoard_data();
    void playerBoard();
    void missingPicturesGiveWay();
};

void TestTmpl21Config::initTestCase()
{
    // These tests use synthetic events and need no display. A failure here stops the run before
    // windows open on somebody's desktop.
    QCOMPARE(QGuiApplication::platformName(), QStringLiteral("offscreen"));
}

void TestTmpl21Config::readBack_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QString>("state");
    // Each row below names only what differs from a dialog without a file, so whatever is not
    // replaced is checked to have kept its default.
    const QString initial = QString::fromLatin1(initialState);

    // With a foreign root nothing is read, not even the proper game element or the level inside
    // it.
    QTest::newRow("root other than game") << QByteArray("<gamex type=\"subtract\" field_count=\"3\">"
                                                        "<game type=\"write\"/><level>1+2</level></gamex>")
                                          << initial;
    // The missing type falls back to "add". Although the example has two numbers, the list of
    // cards stays empty: reading a file does not add rows.
    QTest::newRow("game without type")
        << QByteArray("<game field_count=\"5\"><level>1+1</level></game>")
        << QString(initial).replace(QStringLiteral("fields=10"), QStringLiteral("fields=5"))
               .replace(QStringLiteral("rows=[]"), QStringLiteral("rows=[1+1||]"));
    // A picture wins over a text, whichever attribute comes first; the text counts only where
    // there is no picture. The background is compared with its case, so "NONE" leaves the card
    // white and "none" does not. A card without attributes still takes a row.
    QTest::newRow("card forms")
        << QByteArray("<game type=\"add\"><graphics><card text=\"+\"/><card text=\"t\" image=\"a.png\"/>"
                      "<card image=\"b.png\" text=\"u\"/><card image=\"c.png\" background=\"NONE\"/>"
                      "<card image=\"d.png\" background=\"none\"/><card/></graphics></game>")
        << QString(initial).replace(QStringLiteral("cards=[]"),
                                    QStringLiteral("cards=[1:+:white 2:a.png:white 3:b.png:white 4:c.png:white "
                                                   "5:d.png:none 6::white]"));
    // In this type the cards are fixed characters, so the two elements give two rows, but their
    // text, picture and background are ignored.
    QTest::newRow("write reads no card attributes")
        << QByteArray("<game type=\"write\"><graphics><card text=\"0\"/><card image=\"x.png\" background=\"none\"/>"
                      "</graphics></game>")
        << QString(initial).replace(QStringLiteral("type=add"), QStringLiteral("type=write"))
               .replace(QStringLiteral("cards=[]"), QStringLiteral("cards=[1::white 2::white]"));
    // An unknown element is skipped with all it holds, so 9+9 does not appear. A level counts
    // directly under game and a card inside graphics; in each other's place they are passed over.
    // The button size is bounded, 99999 to 9999 and -4 to 0, while the spaces of the example are
    // kept.
    QTest::newRow("other elements passed over")
        << QByteArray("<game type=\"subtract\"><foo><level>9+9</level><foo>x</foo></foo>"
                      "<graphics final_image=\"f.png\" next_button=\"n.png\" next_button_width=\"99999\" "
                      "next_button_height=\"-4\" other=\"1\"><level>8</level><card image=\"x.png\"/></graphics>"
                      "<level image=\"p.png\" sound=\"s.wav\"> 3 + 4-2 </level><card image=\"y.png\"/></game>")
        << QString(initial).replace(QStringLiteral("type=add"), QStringLiteral("type=subtract"))
               .replace(QStringLiteral("final= next= 0x0"), QStringLiteral("final=f.png next=n.png 9999x0"))
               .replace(QStringLiteral("rows=[]"), QStringLiteral("rows=[ 3 + 4-2 |p.png|s.wav]"))
               .replace(QStringLiteral("cards=[]"), QStringLiteral("cards=[1:x.png:white]"));
    // Flags are compared with their case: "true" ticks shuffling and thereby enables the
    // keep-first box, "True" leaves that box unticked. A scale of 0.534 becomes 53 percent, and a
    // field count that is no number ends at the lowest value, 1.
    QTest::newRow("game attributes")
        << QByteArray("<game shuffle_levels=\"true\" shuffle_keep_first=\"True\" font_scale=\"0.534\" "
                      "font=\"Serif\" layout=\"original\" field_count=\"abc\"/>")
        << QString(initial).replace(QStringLiteral("fields=10"), QStringLiteral("fields=1"))
               .replace(QStringLiteral("scale=80"), QStringLiteral("scale=53"))
               .replace(QStringLiteral("font=sans-serif/12"), QStringLiteral("font=Serif/12"))
               .replace(QStringLiteral("layout=vertical"), QStringLiteral("layout=original"))
               .replace(QStringLiteral("shuffle=0/0-off"), QStringLiteral("shuffle=1/0"));
    // The huge scale must be bounded before it becomes an integer, as a double of that size does
    // not fit one. It ends at 100, and 500 fields end at 99.
    QTest::newRow("text size kept in range")
        << QByteArray("<game font_scale=\"1e300\" field_count=\"500\"/>")
        << QString(initial).replace(QStringLiteral("fields=10"), QStringLiteral("fields=99"))
               .replace(QStringLiteral("scale=80"), QStringLiteral("scale=100"));
    // The example keeps the text before the inner element, "1+", and its picture is kept as well.
    // The second level is not read any more, and no message appears.
    QTest::newRow("level holding an element ends the reading")
        << QByteArray("<game><level image=\"a.png\">1+<b>2</b></level><level>5</level></game>")
        << QString(initial).replace(QStringLiteral("rows=[]"), QStringLiteral("rows=[1+|a.png|]"));
    // The mismatched end tag spoils the second level, which is dropped. The type and the first
    // level were complete and stay. This passes without a message, unlike a file that simply
    // stops, which missingEndTag covers.
    QTest::newRow("broken file keeps what was read")
        << QByteArray("<game type=\"subtract\"><level>2+2</level><level>3</lev></game>")
        << QString(initial).replace(QStringLiteral("type=add"), QStringLiteral("type=subtract"))
               .replace(QStringLiteral("rows=[]"), QStringLiteral("rows=[2+2||]"));
}

void TestTmpl21Config::readBack()
{
    QFETCH(QByteArray, file);
    QFETCH(QString, state);
    QTemporaryDir box;
    QVERIFY(writeBytes(box.filePath(QStringLiteral("tmpl21_config.xml")), file));
    // In place before the dialog opens, because the reading and its messages start with the
    // opening.
    vqtest::ModalAnswerer boxes;
    auto dialog = openDialog(QDir(box.path()));
    QCOMPARE(stateOf(dialog.get()), state);
    // Holds for each row of the data: none of these files, the broken ones included, may bother
    // the author with a box.
    QVERIFY2(boxes.shown().isEmpty(), qPrintable(shownText(boxes)));
}

void TestTmpl21Config::fontScaleRoundTrip()
{
    QTemporaryDir box;
    const QDir folder(box.path());
    const QString config = folder.filePath(QStringLiteral("tmpl21_config.xml"));
    // The expected spelling for a few values: the shortest decimal form, "0.8" and not "0.80", and
    // "1" for the full size.
    const QMap<int, QByteArray> written{{53, "0.53"}, {5, "0.05"}, {80, "0.8"}, {100, "1"}, {1, "0.01"}};
    // All percentages are tried because the file holds a fraction, and fractions such as 0.29 have
    // no exact binary form. 0.29 * 100 comes out just below 29, so cutting it off would give 28
    // and each save would shrink the text.
    for (int percent = 1; percent <= 100; ++percent) {
        {
            // The inner block destroys this dialog before the next one opens, so the value can
            // come back only through the file.
            auto dialog = openDialog(folder);
            part<QSpinBox>(dialog.get(), "sbFontScale")->setValue(percent);
            // Without an example OK refuses; the file as a save writes it.
            QVERIFY(dialog->saveConfig());
        }
        if (written.contains(percent))
            QVERIFY2(vqtest::readFileAt(config).contains(" font_scale=\"" + written.value(percent) + "\" "),
                     qPrintable(QString::fromUtf8(vqtest::readFileAt(config))));
        auto again = openDialog(folder);
        QCOMPARE(part<QSpinBox>(again.get(), "sbFontScale")->value(), percent);
    }
}

void TestTmpl21Config::writtenText()
{
    QTemporaryDir box;
    const QDir folder(box.path());
    // A file of type "write": its rows come back empty and hidden, OK keeps
    // it so, and the file holds the twelve text cards whatever rows the
    // dialog has.
    QVERIFY(writeBytes(folder.filePath(QStringLiteral("tmpl21_config.xml")),
                       "<game type=\"write\" font=\"Serif &amp; Co\"><graphics next_button=\"a&quot;b.png\">"
                       "<card text=\"1\"/></graphics><level sound=\"s.wav\">1+2</level></game>"));
    vqtest::ModalAnswerer boxes;
    auto dialog = openDialog(folder);
    QVERIFY2(pressOk(dialog.get()), qPrintable(shownText(boxes)));
    QVERIFY2(boxes.shown().isEmpty(), qPrintable(shownText(boxes)));
    // The file has one card, but the example has two numbers, so OK brought the rows to two. The
    // text "1" of the card in the file does not show in them.
    QCOMPARE(dialog->cardRows().size(), 2);
    QVERIFY(dialog->cardRows().at(0)->imageEdit->text().isEmpty());
    QString cards;
    for (const char *t : {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9", "+", "-"})
        cards += QStringLiteral("<card text=\"%1\" />\n").arg(QLatin1String(t));
    // The whole file is compared, including blank lines and the order of attributes. The field
    // count is 0 for this type, and the font and the button picture must come out escaped again
    // just as they were read.
    const QString expected =
        QStringLiteral("<?xml version=\"1.0\" encoding=\"utf-8\" ?>\n\n"
                       "<game xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\"\n"
                       "   xsi:noNamespaceSchemaLocation=\"http://schemas.folvex.cz/xsd/tmpl21.xsd\"\n"
                       "   version=\"1\" shuffle_levels=\"false\" shuffle_keep_first=\"false\" font_scale=\"0.8\" "
                       "type=\"write\" field_count=\"0\" font=\"Serif &amp; Co\" layout=\"vertical\">\n\n"
                       "<graphics final_image=\"\" next_button=\"a&quot;b.png\" next_button_width=\"0\" "
                       "next_button_height=\"0\">\n")
        + cards
        + QStringLiteral("</graphics>\n\n<level image=\"\" sound=\"s.wav\">1+2</level>\n\n</game>");
    QCOMPARE(QString::fromUtf8(vqtest::readFileAt(folder.filePath(QStringLiteral("tmpl21_config.xml")))), expected);

    // Picture cards, the header block only while its box is ticked.
    QTemporaryDir box2;
    const QDir folder2(box2.path());
    auto pictures = openDialog(folder2);
    addExample(pictures.get(), QStringLiteral("2+3"));
    // The dialog opens on tab 1, and choosing the current tab again emits no change. Going to 0
    // and back makes it a real change, after which the two rows for "2+3" exist and can be filled.
    part<QTabWidget>(pictures.get(), "tabWidget")->setCurrentIndex(0);
    part<QTabWidget>(pictures.get(), "tabWidget")->setCurrentIndex(1);
    pictures->cardRows().at(0)->imageEdit->setText(QStringLiteral("a.png"));
    pictures->cardRows().at(1)->imageEdit->setText(QStringLiteral("b.png"));
    pictures->cardRows().at(1)->backgroundBox->setChecked(false);
    part<QCheckBox>(pictures.get(), "cbShowHeader")->setChecked(true);
    QVERIFY(pressOk(pictures.get()));
    const QString text = QString::fromUtf8(vqtest::readFileAt(folder2.filePath(QStringLiteral("tmpl21_config.xml"))));
    // The header block has a fixed place, after the start tag of game and before graphics. The two
    // checks pin both of its ends.
    QVERIFY2(text.contains(QStringLiteral("layout=\"vertical\">\n\n<header-widget margin-bottom=")), qPrintable(text));
    QVERIFY2(text.contains(QStringLiteral("</header-widget>\n\n<graphics ")), qPrintable(text));
    QVERIFY2(text.contains(QStringLiteral(" field_count=\"10\" ")), qPrintable(text));
    QVERIFY2(text.contains(QStringLiteral("<card image=\"a.png\" background=\"white\"/>\n"
                                          "<card image=\"b.png\" background=\"none\"/>\n</graphics>")),
             qPrintable(text));
    part<QCheckBox>(pictures.get(), "cbShowHeader")->setChecked(false);
    // toXml() gives the text a save would write without touching the file, so the unticked box can
    // be checked after OK has already closed the dialog.
    QVERIFY(!pictures->toXml().contains(QStringLiteral("header-widget")));
}

// When subtracting, the board gets its size from the example, so the field count of the file has
// no use: the spin box is hidden and a save writes 0 in place of the 7.
void TestTmpl21Config::subtractFieldCount()
{
    QTemporaryDir box;
    const QDir folder(box.path());
    const QString config = folder.filePath(QStringLiteral("tmpl21_config.xml"));
    QVERIFY(writeBytes(config, "<game type=\"subtract\" field_count=\"7\"/>"));
    {
        auto dialog = openDialog(folder);
        QVERIFY(part<QSpinBox>(dialog.get(), "sbFieldNum")->isHidden());
        // Without an example OK refuses; the file as a save writes it.
        QVERIFY(dialog->saveConfig());
    }
    QVERIFY(vqtest::readFileAt(config).contains(" type=\"subtract\" field_count=\"0\" "));
    auto again = openDialog(folder);
    // The written 0 lies below the range of the spin box, which therefore shows 1 after reading.
    QCOMPARE(part<QSpinBox>(again.get(), "sbFieldNum")->value(), 1);
}

void TestTmpl21Config::exampleEscaped()
{
    QTemporaryDir box;
    const QDir folder(box.path());
    // Holds all four characters that the writer turns into entities. The example must come back
    // letter for letter, or each save would alter it a little more.
    const QString typed = QStringLiteral("1 < 2 & 3 \"x\" > 0");
    {
        auto dialog = openDialog(folder);
        addExample(dialog.get(), typed);
        // Three numbers: three card rows to fill.
        part<QTabWidget>(dialog.get(), "tabWidget")->setCurrentIndex(0);
        part<QTabWidget>(dialog.get(), "tabWidget")->setCurrentIndex(1);
        // This text is not an example that can be built, and one row is what the dialog offers for
        // it.
        QCOMPARE(dialog->cardRows().size(), 1);
        dialog->cardRows().at(0)->imageEdit->setText(QStringLiteral("<&>.png"));
        // No cards build such an example, which OK refuses; the file as a
        // save writes it.
        QVERIFY(dialog->saveConfig());
    }
    const QByteArray bytes = vqtest::readFileAt(folder.filePath(QStringLiteral("tmpl21_config.xml")));
    QVERIFY2(bytes.contains(">1 &lt; 2 &amp; 3 &quot;x&quot; &gt; 0</level>"), bytes.constData());
    QVERIFY2(bytes.contains("<card image=\"&lt;&amp;&gt;.png\""), bytes.constData());
    auto again = openDialog(folder);
    QCOMPARE(rowsOf(again.get()), typed + QStringLiteral("||"));
    QCOMPARE(cardsOf(again.get()), QStringLiteral("1:<&>.png:white"));
}

void TestTmpl21Config::typeSwitch_data()
{
    // The file starts as a subtraction in each case. The last column tells whether the field count
    // shows, which it does for adding only.
    QTest::addColumn<QString>("button");
    QTest::addColumn<bool>("confirm");
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("rows");
    QTest::addColumn<bool>("fieldCountShown");
    // A cancelled switch puts the old type back and leaves the examples alone.
    QTest::newRow("Sčítání cancelled") << QStringLiteral("rbAdd") << false << QStringLiteral("subtract")
                                       << QStringLiteral("5-3|| 5–3|| 2+1||") << false;
    // Switching to adding turns both the hyphen and the en dash into "+", so the first two
    // examples end up the same.
    QTest::newRow("Sčítání confirmed") << QStringLiteral("rbAdd") << true << QStringLiteral("add")
                                       << QStringLiteral("5+3|| 5+3|| 2+1||") << true;
    // Clicking the type that is already set asks as well. On confirmation "2+1" becomes "2-1",
    // while the en dash is left as it was typed.
    QTest::newRow("Odčítání again confirmed") << QStringLiteral("rbSubtract") << true << QStringLiteral("subtract")
                                              << QStringLiteral("5-3|| 5–3|| 2-1||") << false;
}

void TestTmpl21Config::typeSwitch()
{
    QFETCH(QString, button);
    QFETCH(bool, confirm);
    QFETCH(QString, type);
    QFETCH(QString, rows);
    QFETCH(bool, fieldCountShown);
    QTemporaryDir box;
    const QDir folder(box.path());
    const QString config = folder.filePath(QStringLiteral("tmpl21_config.xml"));
    QVERIFY(writeBytes(config, QStringLiteral("<game type=\"subtract\"><graphics><card image=\"a.png\"/>"
                                              "<card image=\"b.png\"/></graphics><level>5-3</level>"
                                              "<level>5–3</level><level>2+1</level></game>")
                                   .toUtf8()));
    // Kept to show that a cancelled switch followed by closing the dialog leaves the file byte for
    // byte the same.
    const QByteArray before = vqtest::readFileAt(config);
    auto dialog = openDialog(folder);
    part<QTabWidget>(dialog.get(), "tabWidget")->setCurrentIndex(0);
    vqtest::ModalAnswerer boxes;
    // The answer is queued before the click, because the question opens while the click is being
    // handled.
    boxes.push(confirm ? QMessageBox::Ok : QMessageBox::Cancel);
    // A click with the mouse goes through the same signals as the author's. Setting the button
    // from code could miss the question, which belongs to a click.
    QTest::mouseClick(part<QRadioButton>(dialog.get(), button.toLatin1().constData()), Qt::LeftButton);
    QCOMPARE(shownText(boxes),
             QStringLiteral("Změna typu: Chystáte se změnit typ cvičení, může dojít ke ztrátě dat v tabulce."
                            "Opravdu chcete pokračovat?"));
    QCOMPARE(typeOf(dialog.get()), type);
    QCOMPARE(rowsOf(dialog.get()), rows);
    QCOMPARE(!part<QSpinBox>(dialog.get(), "sbFieldNum")->isHidden(), fieldCountShown);
    QCOMPARE(!part<QLabel>(dialog.get(), "lbFieldNum")->isHidden(), fieldCountShown);
    if (!confirm) {
        dialog->reject();
        QCOMPARE(vqtest::readFileAt(config), before);
        return;
    }
    // An en dash left in a subtraction builds nothing, which OK refuses; the
    // file as a save writes it.
    QVERIFY(dialog->saveConfig());
    const QString text = QString::fromUtf8(vqtest::readFileAt(config));
    QVERIFY2(text.contains(QStringLiteral(" type=\"%1\" ").arg(type)), qPrintable(text));
    QStringList levels;
    // Splitting at spaces works because the examples of this test hold none. The first section of
    // "5+3||" is the example itself.
    for (const QString &row : rows.split(QLatin1Char(' ')))
        levels << QStringLiteral("<level image=\"\" sound=\"\">%1</level>").arg(row.section(QLatin1Char('|'), 0, 0));
    // Joined with the blank line that the writer puts between levels, so the order and the
    // neighbourhood of the three examples are checked in one search.
    QVERIFY2(text.contains(levels.join(QStringLiteral("\n\n"))), qPrintable(text));
}

// The number of rows follows the example with the most numbers. The file begins with three cards
// for "1+2+3", while "-5" has one number and the last example none.
void TestTmpl21Config::cardRows()
{
    QTemporaryDir box;
    const QDir folder(box.path());
    QVERIFY(writeBytes(folder.filePath(QStringLiteral("tmpl21_config.xml")),
                       "<game><graphics><card image=\"a.png\"/><card image=\"b.png\"/><card image=\"c.png\"/>"
                       "</graphics><level>1+2+3</level><level>-5</level><level></level></game>"));
    auto dialog = openDialog(folder);
    QCOMPARE(part<QTabWidget>(dialog.get(), "tabWidget")->currentIndex(), 1);
    QCOMPARE(cardsOf(dialog.get()), QStringLiteral("1:a.png:white 2:b.png:white 3:c.png:white"));
    auto *tabs = part<QTabWidget>(dialog.get(), "tabWidget");
    tabs->setCurrentIndex(0);
    // Four numbers, with spaces and a minus among the signs, ask for a fourth row. It comes after
    // the others, whose pictures are kept.
    addExample(dialog.get(), QStringLiteral("1 + 1 + 1 - 1"));
    tabs->setCurrentIndex(1);
    QCOMPARE(cardsOf(dialog.get()), QStringLiteral("1:a.png:white 2:b.png:white 3:c.png:white 4::white"));
    // The cards group holds the rows' widgets.
    QCOMPARE(dialog->cardRows().at(3)->imageEdit->parentWidget(), part<QWidget>(dialog.get(), "gb_cards"));
    // Deleting the longest examples drops the surplus rows from the end on OK.
    tabs->setCurrentIndex(0);
    auto *table = part<QTableWidget>(dialog.get(), "tableWidget");
    // The last row is deleted before the first, so the first deletion does not shift the index
    // used by the second.
    table->setCurrentCell(3, 0);
    part<QPushButton>(dialog.get(), "btnQuestionDel")->click();
    table->setCurrentCell(0, 0);
    part<QPushButton>(dialog.get(), "btnQuestionDel")->click();
    QCOMPARE(rowsOf(dialog.get()), QStringLiteral("-5|| ||"));
    // The empty example is refused by OK; the save before it syncs the rows.
    QVERIFY(dialog->saveConfig());
    // "-5" is now the longest example, so one row stays. It is the first one with its picture,
    // since rows are dropped from the end.
    QCOMPARE(cardsOf(dialog.get()), QStringLiteral("1:a.png:white"));
    // Each card row has one line edit. Finding a single one proves that the widgets of the dropped
    // rows are gone and not merely out of the list.
    QCOMPARE(part<QWidget>(dialog.get(), "gb_cards")->findChildren<QLineEdit *>().size(), 1);
}

void TestTmpl21Config::emptyCardKeepsFile()
{
    QTemporaryDir box;
    const QDir folder(box.path());
    const QString config = folder.filePath(QStringLiteral("tmpl21_config.xml"));
    QVERIFY(writeBytes(config, "<game><graphics><card image=\"a.png\"/><card image=\"b.png\"/></graphics>"
                               "<level>1+2</level></game>"));
    const QByteArray before = vqtest::readFileAt(config);
    auto dialog = openDialog(folder);
    dialog->cardRows().at(1)->clearButton->click();
    // Away from the cards, so that tab 1 being current afterwards can only come from the refusal.
    part<QTabWidget>(dialog.get(), "tabWidget")->setCurrentIndex(0);
    vqtest::ModalAnswerer boxes;
    boxes.push(QMessageBox::Ok);
    QVERIFY(!pressOk(dialog.get()));
    QCOMPARE(shownText(boxes), QStringLiteral("Chyba: Prosím nastavte obsah karet."));
    QCOMPARE(part<QTabWidget>(dialog.get(), "tabWidget")->currentIndex(), 1);
    QVERIFY(dialog->isVisible());
    QCOMPARE(vqtest::readFileAt(config), before);
}

// The pupil builds each example from copies of its cards, one copy in each
// field of the board: without an example there is nothing to build, an
// example that is no numbers joined by + and - gives no cards, and a sum
// larger than the board cannot be laid out.
void TestTmpl21Config::unbuildableExamplesAreRefused_data()
{
    QTest::addColumn<QStringList>("examples");
    QTest::addColumn<bool>("subtract");
    QTest::addColumn<QString>("refusal");
    // Takes the example as %1 and its row, counted from 1 as the author sees it, as %2.
    const QString unbuildable = QStringLiteral("Příklad \"%1\" na řádku %2 nelze sestavit z karet. Napište jej, "
                                               "prosím, jako čísla do 99 spojená znaménky + a - (např. 3+4-2).");
    QTest::newRow("nothing typed")
        << QStringList() << false
        << QStringLiteral("Hra nemá žádný příklad. Napište, prosím, příklad (např. 3+4) a přidejte jej tlačítkem \"+\".");
    // One example without text, unlike the empty list above: it is named with its row, while an
    // empty list gets the message that there is no example at all.
    QTest::newRow("an empty example") << QStringList({QString()}) << false << unbuildable.arg(QString()).arg(1);
    // The first example is fine, so the message must name row 2.
    QTest::newRow("a word") << QStringList({QStringLiteral("2+1"), QStringLiteral("tři + 1")}) << false
                            << unbuildable.arg(QStringLiteral("tři + 1")).arg(2);
    // The dash looks like a minus but is not the sign the examples are split at, even when
    // subtracting.
    QTest::newRow("an en dash") << QStringList({QStringLiteral("5 \u2013 3")}) << true
                                << unbuildable.arg(QStringLiteral("5 \u2013 3")).arg(1);
    QTest::newRow("a sign left over") << QStringList({QStringLiteral("4+")}) << false
                                      << unbuildable.arg(QStringLiteral("4+")).arg(1);
    // Numbers may go up to 99, so 100 is refused, although the result would fit.
    QTest::newRow("more than a deck") << QStringList({QStringLiteral("100-1")}) << true
                                      << unbuildable.arg(QStringLiteral("100-1")).arg(1);
    // One copy of a card fills one field, so 6 + 7 needs 13 fields and the default board has 10.
    // The first example needs 5 and passes, which is why row 2 is named.
    QTest::newRow("more than the fields")
        << QStringList({QStringLiteral("2+3"), QStringLiteral("6 + 7")}) << false
        << QStringLiteral("Příklad \"6 + 7\" na řádku 2 potřebuje 13 polí, hrací plocha jich má jen 10. Zvyšte, "
                          "prosím, \"Počet polí:\", nebo příklad zmenšete.");
    // The sum 9 + 4 = 13 is more than the default 10, yet it is accepted: the limit applies to
    // adding, as a subtraction makes its own board.
    QTest::newRow("subtracting lays out its own fields")
        << QStringList({QStringLiteral("9-4")}) << true << QString();
    // The second example needs 4 + 4 + 2 = 10 fields, exactly as many as there are, so the limit
    // itself still fits. The outer spaces are accepted and written as typed.
    QTest::newRow("sums that fit") << QStringList({QStringLiteral("2+3"), QStringLiteral(" 4 + 4 + 2 ")}) << false
                                   << QString();
}

void TestTmpl21Config::unbuildableExamplesAreRefused()
{
    QFETCH(QStringList, examples);
    QFETCH(bool, subtract);
    QFETCH(QString, refusal);
    QTemporaryDir box;
    const QDir folder(box.path());
    vqtest::ModalAnswerer boxes;
    auto dialog = openDialog(folder);
    auto *tabs = part<QTabWidget>(dialog.get(), "tabWidget");
    if (subtract) {
        // Changing the type asks for confirmation, even though the table is still empty.
        boxes.push(QMessageBox::Ok);
        part<QRadioButton>(dialog.get(), "rbSubtract")->click();
    }
    tabs->setCurrentIndex(0);
    for (const QString &example : examples)
        addExample(dialog.get(), example);
    // Each card gets a picture, as the author gives it on "Grafika".
    tabs->setCurrentIndex(1);
    // With a picture in each card the message about empty cards cannot come up, so what is shown
    // below is about the examples alone.
    for (const vq::Tmpl21DialogCard *card : dialog->cardRows())
        card->imageEdit->setText(QStringLiteral("karta.png"));
    tabs->setCurrentIndex(1);
    // Forgets the question about the type, so that shownText() holds just what OK brings. The new
    // answer stays unused when OK accepts.
    boxes.clear();
    boxes.push(QMessageBox::Ok);
    const bool accepted = pressOk(dialog.get());
    const QString config = folder.filePath(QStringLiteral("tmpl21_config.xml"));
    if (refusal.isEmpty()) {
        QVERIFY2(accepted, qPrintable(shownText(boxes)));
        QVERIFY2(boxes.shown().isEmpty(), qPrintable(shownText(boxes)));
        const QByteArray xml = vqtest::readFileAt(config);
        // The two quotes are the end of the empty sound attribute, so the search matches the whole
        // text of the level, outer spaces included.
        for (const QString &example : examples)
            QVERIFY2(xml.contains("\"\">" + example.toUtf8() + "</level>"), xml.constData());
        QVERIFY2(xml.contains("<card image=\"karta.png\" background=\"white\"/>"), xml.constData());
        return;
    }
    QVERIFY(!accepted);
    QCOMPARE(shownText(boxes), QStringLiteral("Chyba: ") + refusal);
    // The examples stay, on their tab.
    QVERIFY(dialog->isVisible());
    // Before OK the card tab was current, so the refusal itself must have gone to the examples.
    QCOMPARE(tabs->currentIndex(), 0);
    QCOMPARE(part<QTableWidget>(dialog.get(), "tableWidget")->rowCount(), examples.size());
    // The folder had no configuration file. A refused OK must not leave one, or a half-made
    // exercise would be taken for a finished one.
    QVERIFY(!QFileInfo::exists(config));
}

void TestTmpl21Config::keys()
{
    QTemporaryDir box;
    auto dialog = openDialog(QDir(box.path()));
    auto *tabs = part<QTabWidget>(dialog.get(), "tabWidget");
    tabs->setCurrentIndex(0);
    auto *line = part<QLineEdit>(dialog.get(), "leQuestion");
    line->setFocus();
    line->setText(QStringLiteral("2+2"));
    // Return in the line adds the example. In a dialog the key could also press the default
    // button, so the next check makes sure that the dialog is still open.
    QTest::keyClick(line, Qt::Key_Return);
    QCOMPARE(rowsOf(dialog.get()), QStringLiteral("2+2||"));
    QVERIFY(dialog->isVisible());
    auto *table = part<QTableWidget>(dialog.get(), "tableWidget");
    table->setFocus();
    // Without a current cell Delete changes nothing.
    table->setCurrentItem(nullptr);
    QTest::keyClick(table, Qt::Key_Delete);
    QCOMPARE(rowsOf(dialog.get()), QStringLiteral("2+2||"));
    table->item(0, 1)->setText(QStringLiteral("p.png"));
    // Delete empties the current cell and not the row: first the picture goes and the example
    // stays, then the example goes and an empty row "||" is left.
    table->setCurrentCell(0, 1);
    QTest::keyClick(table, Qt::Key_Delete);
    QCOMPARE(rowsOf(dialog.get()), QStringLiteral("2+2||"));
    table->setCurrentCell(0, 0);
    QTest::keyClick(table, Qt::Key_Delete);
    QCOMPARE(rowsOf(dialog.get()), QStringLiteral("||"));
    // Escape does not close the dialog.
    QTest::keyClick(dialog.get(), Qt::Key_Escape);
    QVERIFY(dialog->isVisible());
    // Still 0, so none of the keys finished the dialog.
    QCOMPARE(dialog->result(), 0);
}

void TestTmpl21Config::unreadableFile()
{
    QTemporaryDir box;
    // A folder under the file's name exists but cannot be read as a file, a failure that works for
    // root too, where taking away permissions would not.
    QVERIFY(QDir(box.path()).mkdir(QStringLiteral("tmpl21_config.xml")));
    vqtest::ModalAnswerer boxes;
    auto dialog = openDialog(QDir(box.path()));
    // The message may come after show() has returned, so the test waits for it instead of looking
    // at once.
    VQ_WAIT_VERIFY(boxes.shown().size() == 1, shownText(boxes));
    // The message holds a soft hyphen, which most fonts do not show. It is spelled as an escape
    // here so that it is not lost in editing.
    QCOMPARE(shownText(boxes), QString::fromUtf8("Chyba: Konfiguraci se nepodařilo načí\u00adst."));
    QCOMPARE(stateOf(dialog.get()), QString::fromLatin1(initialState));
}

void TestTmpl21Config::unwritableFile()
{
    QTemporaryDir box;
    const QDir folder(box.path());
    // A folder in the file's place: the file cannot be replaced.
    QVERIFY(folder.mkdir(QStringLiteral("tmpl21_config.xml")));
    // A file inside keeps the folder from being removed like an empty one, and at the end it shows
    // that the failed save left the contents alone.
    QVERIFY(writeBytes(folder.filePath(QStringLiteral("tmpl21_config.xml/keep")), "x"));
    vqtest::ModalAnswerer boxes;
    auto dialog = openDialog(folder);
    boxes.push(QMessageBox::Ok);
    // The save of OK, which first asks for an example.
    QVERIFY(!dialog->saveConfig());
    // The first box is about the failed reading when the dialog opened, the second about the
    // failed writing.
    QCOMPARE(boxes.shown().size(), 2);
    const vqtest::ModalAnswerer::Shown last = boxes.shown().last();
    QCOMPARE(last.title, QStringLiteral("Zápis konf. souboru"));
    const QString prefix = QStringLiteral("Nelze zapsat soubor %1:\n").arg(dialog->configFilePath());
    // The reason comes from the system and can differ, so only its frame is checked: the fixed
    // beginning, the full stop, and at least one character between them.
    QVERIFY2(last.text.startsWith(prefix) && last.text.endsWith(QLatin1Char('.')) && last.text.size() > prefix.size() + 1,
             qPrintable(last.text));
    QVERIFY(dialog->isVisible());
    QCOMPARE(vqtest::readFileAt(folder.filePath(QStringLiteral("tmpl21_config.xml/keep"))), QByteArray("x"));
}

void TestTmpl21Config::linkOutKeepsOutsideFile_data()
{
    // The helper supplies the kinds of links, each with the reason that the failed save is
    // expected to give.
    vqtest::LinkedOutTitle::addLinkRows();
}

// A configuration file of the title that is a link out of it: the
// configurator neither reads what it points at nor writes into it.
void TestTmpl21Config::linkOutKeepsOutsideFile()
{
    QFETCH(vqtest::LinkedOutTitle::Link, link);
    QFETCH(QString, reason);
    // Its type, field count and example all differ from the defaults. If any of it were read, the
    // state compared below would show it.
    const QByteArray outsideBytes("<game type=\"subtract\" field_count=\"3\"><level>7-5</level></game>\n");
    vqtest::LinkedOutTitle title;
    QVERIFY(title.isValid());
    QVERIFY(title.plant(QStringLiteral("tmpl21_config.xml"), outsideBytes, link));
    // The list is compared at the end, since a save could also leave a new or temporary file
    // beside the target.
    const QStringList outsideBefore = title.outsideFiles();

    vqtest::ModalAnswerer boxes;
    auto dialog = openDialog(title.exerciseFolder());
    VQ_WAIT_VERIFY(boxes.shown().size() == 1, shownText(boxes));
    QCOMPARE(shownText(boxes), QString::fromUtf8("Chyba: Konfiguraci se nepodařilo načí\u00adst."));
    QCOMPARE(stateOf(dialog.get()), QString::fromLatin1(initialState));

    boxes.push(QMessageBox::Ok);
    // The save of OK, which first asks for an example.
    QVERIFY(!dialog->saveConfig());
    QCOMPARE(boxes.shown().size(), 2);
    QCOMPARE(boxes.shown().last().title, QStringLiteral("Zápis konf. souboru"));
    // Here the reason is known for each kind of link, so the whole message is compared and not
    // just its frame.
    QCOMPARE(boxes.shown().last().text,
             QStringLiteral("Nelze zapsat soubor %1:\n%2.").arg(dialog->configFilePath(), reason));
    QVERIFY(dialog->isVisible());
    QCOMPARE(vqtest::readFileAt(title.outsideFile()), outsideBytes);
    // The link has to stay as well: replacing it with an ordinary file would spare the outside
    // file but change the title.
    QVERIFY(title.linkStands());
    QCOMPARE(title.outsideFiles(), outsideBefore);
}

void TestTmpl21Config::missingEndTag()
{
    QTemporaryDir box;
    // Three elements are open when the text ends or were closed properly: bar closes itself, foo
    // and game stay open. The message names the innermost open one, foo.
    QVERIFY(writeBytes(box.filePath(QStringLiteral("tmpl21_config.xml")),
                       "<game type=\"subtract\"><level>1+1</level><foo><bar/>"));
    vqtest::ModalAnswerer boxes;
    auto dialog = openDialog(QDir(box.path()));
    VQ_WAIT_VERIFY(boxes.shown().size() == 1, shownText(boxes));
    QCOMPARE(shownText(boxes), QString::fromUtf8("Chyba: Nenalezen ukončovací tag /foo."));
    QCOMPARE(typeOf(dialog.get()), QStringLiteral("subtract"));
    // What came before the break is kept, as the type and the first example were complete.
    QCOMPARE(rowsOf(dialog.get()), QStringLiteral("1+1||"));
}

// A double click on a picture or sound cell chooses its file, which is
// brought beside the exercise; the cell's editor that the double click
// opened does not write its old text back over it.
// A write that runs out of room leaves the former file whole.
void TestTmpl21Config::fullDiskKeepsFile()
{
    QTemporaryDir box;
    // A disk of 256 KiB of its own, so that it can be filled without touching the one the tests
    // run on.
    vqtest::SmallDisk disk(box.filePath(QStringLiteral("disk")), 256 * 1024);
    // Not every machine lets a test mount a disk. That is no fault of the dialog, so the test is
    // skipped with the reason.
    if (!disk.isMounted())
        QSKIP(qPrintable(disk.refusal()));
    const QDir folder(disk.path());
    const QString config = folder.filePath(QStringLiteral("tmpl21_config.xml"));
    QVERIFY(writeBytes(config, "<game type=\"add\"><graphics><card image=\"a.png\"/><card image=\"b.png\"/>"
                               "</graphics><level>1+1</level></game>"));
    const QByteArray before = vqtest::readFileAt(config);
    vqtest::ModalAnswerer boxes;
    auto dialog = openDialog(folder);
    // The long example makes the new file far larger than the old one, so the save cannot do with
    // the little room that might be left.
    addExample(dialog.get(), QString(20000, QLatin1Char('7')));
    QVERIFY(disk.fill());
    // A number of 20000 digits builds nothing, which OK refuses: the save
    // of OK is what runs out of room.
    QVERIFY(!dialog->saveConfig());
    QCOMPARE(boxes.shown().size(), 1);
    QCOMPARE(boxes.shown().at(0).title, QStringLiteral("Zápis konf. souboru"));
    QCOMPARE(boxes.shown().at(0).text,
             QStringLiteral("Nelze zapsat soubor %1, protože na disku není volné místo.").arg(config));
    QVERIFY(dialog->isVisible());
    QVERIFY(disk.freeSpace());
    // Compared after room was made, with the same dialog still open. A save that had emptied the
    // old file before writing would show here.
    QCOMPARE(vqtest::readFileAt(config), before);
    // With room again the same save writes the file.
    QVERIFY(dialog->saveConfig());
    QVERIFY(vqtest::readFileAt(config).contains(QByteArray(20000, '7')));
}

void TestTmpl21Config::tableFiles()
{
    QTemporaryDir box;
    const QDir folder(box.path());
    QTemporaryDir source;
    QImage image(20, 20, QImage::Format_ARGB32);
    image.fill(Qt::red);
    const QString picture = source.filePath(QStringLiteral("obrazek.png"));
    QVERIFY(image.save(picture));
    const QString sound = source.filePath(QStringLiteral("zvuk.wav"));
    // The length is given because the text holds zero bytes, at which it would otherwise end: 4 +
    // 4 + 4 = 12.
    QVERIFY(writeBytes(sound, QByteArray("RIFF\0\0\0\0WAVE", 12)));
    // Both functions return a reference to the remembered folder, so it can be set here. The file
    // dialogs are expected to start there and to remember the folder of the chosen file.
    vq::prompts::imageFileDialogPath() = folder.path();
    vq::prompts::audioFileDialogPath() = folder.path();

    auto dialog = openDialog(folder);
    part<QTabWidget>(dialog.get(), "tabWidget")->setCurrentIndex(0);
    addExample(dialog.get(), QStringLiteral("1+1"));
    auto *table = part<QTableWidget>(dialog.get(), "tableWidget");
    // An old name in the cell, which an editor opened by the double click could write back over
    // the newly chosen one.
    table->item(0, 1)->setText(QStringLiteral("stary.png"));
    vqtest::ModalAnswerer boxes;
    boxes.pushValue(picture);
    boxes.pushValue(QString());   // the sound dialog cancelled: nothing changes
    boxes.pushValue(sound);
    // A double click from a user begins with a plain click, so one is sent first. The rectangle of
    // the cell is in viewport coordinates, hence the events go to the viewport and not to the
    // table.
    const auto doubleClick = [table](int row, int column) {
        const QRect cell = table->visualItemRect(table->item(row, column));
        QTest::mouseClick(table->viewport(), Qt::LeftButton, Qt::NoModifier, cell.center());
        QTest::mouseDClick(table->viewport(), Qt::LeftButton, Qt::NoModifier, cell.center());
    };
    doubleClick(0, 1);
    QCOMPARE(boxes.shown().size(), 1);
    QCOMPARE(boxes.shown().at(0).title, QStringLiteral("Zvol obrázek"));
    QCOMPARE(boxes.shown().at(0).value.toString(), folder.absolutePath());
    // Lets pending events run, and then the focus moves to the table. An editor still open would
    // now close and store its text, so the comparison comes after that moment.
    QTest::qWait(0);
    table->setFocus();
    QCOMPARE(table->item(0, 1)->text(), QStringLiteral("obrazek.png"));
    // The cell holds a bare name, which is right only because the picture was copied beside the
    // exercise.
    QVERIFY(QFileInfo::exists(folder.filePath(QStringLiteral("obrazek.png"))));
    QCOMPARE(vq::prompts::imageFileDialogPath(), source.path());
    doubleClick(0, 2);
    QCOMPARE(table->item(0, 2)->text(), QString());
    // The cancelled dialog used up its empty answer, so the same double click now gets the sound.
    doubleClick(0, 2);
    QCOMPARE(boxes.shown().size(), 3);
    QCOMPARE(boxes.shown().at(2).title, QStringLiteral("Zvol zvuk"));
    table->setFocus();
    QCOMPARE(table->item(0, 2)->text(), QStringLiteral("zvuk.wav"));
    QCOMPARE(vq::prompts::audioFileDialogPath(), source.path());
    // Choosing files for the other two columns must leave the example untouched.
    QCOMPARE(table->item(0, 0)->text(), QStringLiteral("1+1"));
}

void TestTmpl21Config::fontAndHeader()
{
    QTemporaryDir box;
    const QDir folder(box.path());
    auto dialog = openDialog(folder);
    QCOMPARE(part<QLabel>(dialog.get(), "lbFont")->text(), QStringLiteral("sans-serif"));
    QString family;
    {
        vqtest::ModalAnswerer answers;
        answers.pushDialog([&family](QWidget *fontDialog) {
            auto *families = fontDialog->findChild<QListWidget *>(QStringLiteral("families"));
            // Another family can be chosen only if there are two. Otherwise family stays empty,
            // and the check after this block fails with a clear cause.
            if (!families || families->count() < 2)
                return int(QDialog::Rejected);
            // Takes row 1 if row 0 is current and row 0 in all other cases, so the choice is a
            // real change wherever the dialog starts.
            const int row = families->currentRow() == 0 ? 1 : 0;
            families->setCurrentRow(row);
            family = families->item(row)->text();
            // The size is changed on purpose: the configurator takes over the family alone and
            // stays at 12, as the size in the game comes from the font scale.
            fontDialog->findChild<QLineEdit *>(QStringLiteral("size"))->setText(QStringLiteral("20"));
            return int(QDialog::Accepted);
        });
        part<QPushButton>(dialog.get(), "btnFont")->click();
        QCOMPARE(answers.shown().size(), 1);
    }
    QVERIFY(!family.isEmpty());
    QCOMPARE(dialog->textFontValue().family(), family);
    QCOMPARE(dialog->textFontValue().pointSize(), 12);
    QCOMPARE(part<QLabel>(dialog.get(), "lbFont")->text(), family);
    QCOMPARE(part<QLabel>(dialog.get(), "lbFont")->font().family(), family);

    // "Záhlaví" ticks the header box whatever its dialog answers; the
    // header dialog keeps what was typed.
    {
        vqtest::ModalAnswerer answers;
        // The text is typed and the dialog then rejected, to show that neither the tick nor the
        // text depends on how it was closed.
        answers.pushDialog([](QWidget *header) {
            auto *block = qobject_cast<vq::GameHeaderDialog *>(header);
            if (!block)
                return int(QDialog::Accepted);
            block->header->setPlainText(QStringLiteral("Počítej <s> námi"));
            return int(QDialog::Rejected);
        });
        part<QPushButton>(dialog.get(), "btnHeader")->click();
        QCOMPARE(answers.shown().size(), 1);
    }
    QVERIFY(part<QCheckBox>(dialog.get(), "cbShowHeader")->isChecked());
    // An example and its card, which OK asks for.
    addExample(dialog.get(), QStringLiteral("2"));
    part<QTabWidget>(dialog.get(), "tabWidget")->setCurrentIndex(0);
    part<QTabWidget>(dialog.get(), "tabWidget")->setCurrentIndex(1);
    dialog->cardRows().at(0)->imageEdit->setText(QStringLiteral("a.png"));
    QVERIFY(pressOk(dialog.get()));
    const QString text = QString::fromUtf8(vqtest::readFileAt(folder.filePath(QStringLiteral("tmpl21_config.xml"))));
    // The angle brackets typed in the header must be stored as text and come back as typed, which
    // the last check confirms through a new dialog.
    QVERIFY2(text.contains(QStringLiteral(">Počítej &lt;s&gt; námi</header>")), qPrintable(text));
    QVERIFY2(text.contains(QStringLiteral(" font=\"%1\" layout=").arg(family.toHtmlEscaped())), qPrintable(text));
    auto again = openDialog(folder);
    QVERIFY(part<QCheckBox>(again.get(), "cbShowHeader")->isChecked());
    QCOMPARE(again->textFontValue().family(), family);
    QCOMPARE(again->findChild<vq::GameHeaderDialog *>()->header->toPlainText(), QStringLiteral("Počítej <s> námi"));
}

void TestTmpl21Config::playerBoard_data()
{
    QTest::addColumn<QByteArray>("game");
    QTest::addColumn<QString>("script");
    QTest::addColumn<QString>("expected");
    // The pictures there are, from the exercise folder.
    QTest::addColumn<QStringList>("files");
    // The example as shown, its fields and decks, the copies each deck
    // still offers, and the check's verdict.
    const QString board = QStringLiteral(
        "(function () { var r = [document.getElementById('exc-example').textContent,"
        " document.querySelectorAll('.exc-field').length,"
        " Array.prototype.map.call(document.querySelectorAll('.exc-deck'),"
        " function (d) { return d.getAttribute('data-left'); }).join(',')];"
        " document.getElementById('exc-check').click();"
        " r.push(document.body.getAttribute('data-result')); return r.join('|'); })()");
    const QString pictures = QStringLiteral(
        "Array.prototype.map.call(document.querySelectorAll('img'),"
        " function (i) { return i.getAttribute('src'); }).join(',') + '|'"
        " + document.querySelectorAll('#exc-level-sound').length");

    // This and the next three rows hold examples that give no cards. There are then no fields and
    // no decks, and the check passes at once, so the pupil is not stuck on a level that cannot be
    // solved.
    QTest::newRow("letters") << QByteArray("<game type=\"add\" field_count=\"10\"><level>2+a</level></game>")
                             << board << QStringLiteral("2+a|0||right") << QStringList();
    QTest::newRow("empty example") << QByteArray("<game type=\"add\"><level></level></game>") << board
                                   << QStringLiteral("|0||right") << QStringList();
    QTest::newRow("number beyond a deck") << QByteArray("<game type=\"add\"><level>150+2</level></game>") << board
                                          << QStringLiteral("150+2|0||right") << QStringList();
    QTest::newRow("signs only") << QByteArray("<game type=\"subtract\"><level>+-</level></game>") << board
                                << QStringLiteral("+-|0||right") << QStringList();
    // The numbers are 5 and 4, but the board has 3 fields, so each deck offers 3 copies: more
    // could not be laid.
    QTest::newRow("copies bounded by the field count")
        << QByteArray("<game type=\"add\" field_count=\"3\"><graphics><card image=\"a.png\"/>"
                      "<card image=\"b.png\"/></graphics><level>5 + 4</level></game>")
        << board << QStringLiteral("5 + 4|3|3,3|wrong") << QStringList();
    // The page bounds the field count by itself, 500 to 99, as the file may not come from the
    // configurator.
    QTest::newRow("field count beyond a deck")
        << QByteArray("<game type=\"add\" field_count=\"500\"><level>99+99</level></game>") << board
        << QStringLiteral("99+99|99|99,99|wrong") << QStringList();
    // The field count 0, which the configurator writes for this type, is not used: 5 + 3 = 8
    // fields are laid out, and each deck offers 8 copies.
    QTest::newRow("subtraction sized from the example")
        << QByteArray("<game type=\"subtract\" field_count=\"0\"><level>5-3</level></game>") << board
        << QStringLiteral("5-3|8|8,8|wrong") << QStringList();
    // The example is put together from characters: "12-3" has four, so there are 4 fields, and
    // each of the twelve decks offers 4 copies.
    QTest::newRow("composing from the twelve text cards")
        << QByteArray("<game type=\"write\"><level>12-3</level></game>") << board
        << QStringLiteral("12-3|4|4,4,4,4,4,4,4,4,4,4,4,4|wrong") << QStringList();
    // The tag with the handler must appear as plain text, so there is no picture and the variable
    // stays undefined. The square-bracket form is the accepted markup and gives one bold element.
    QTest::newRow("markup stays text")
        << QByteArray("<game><level>&lt;img src=x onerror=&quot;window.vqRan=1&quot;&gt;[b]1[/b]</level></game>")
        << QStringLiteral("document.querySelectorAll('#exc-example img').length + '|'"
                          " + document.querySelectorAll('#exc-example b').length + '|' + String(window.vqRan)")
        << QStringLiteral("0|1|undefined") << QStringList();
    // An absolute path, web addresses, a drive letter and a path that climbs above the title are
    // all dropped, for pictures as well as for the sound. Only the file beside the page is left.
    QTest::newRow("files only inside the title")
        << QByteArray("<game><graphics final_image=\"/etc/x.png\" next_button=\"http://example.com/n.png\">"
                      "<card image=\"C:x.png\"/><card image=\"../../../../../x.png\"/><card image=\"ok.png\"/>"
                      "</graphics><level image=\"file:///etc/p.png\" sound=\"http://example.com/s.wav\">1+1+1</level>"
                      "</game>")
        << pictures << QStringLiteral("ok.png|0") << QStringList{"ok.png"};
    // Two steps up from the exercise folder is the title's own folder, so this path is allowed.
    // The picture of the level comes before the cards in the page, which sets the order of the
    // answer.
    QTest::newRow("pictures of the title")
        << QByteArray("<game><graphics><card image=\"../../images/user_images/a.png\"/></graphics>"
                      "<level image=\"p.png\" sound=\"s.wav\">1</level></game>")
        << pictures << QStringLiteral("p.png,../../images/user_images/a.png|1")
        << QStringList{"p.png", "../../images/user_images/a.png"};
    QTest::newRow("text size and layout")
        << QByteArray("<game type=\"write\" font_scale=\"0.5\" layout=\"vertical\"><level>1</level></game>")
        << QStringLiteral("document.querySelector('.exc-deck .exc-card').style.fontSize + '|'"
                          " + document.getElementById('exc-board').getAttribute('data-layout')")
        << QStringLiteral("30px|vertical") << QStringList();
    // The layout name is compared with its case, so "Vertical" falls back to the original layout.
    QTest::newRow("original layout") << QByteArray("<game layout=\"Vertical\"><level>1</level></game>")
                                     << QStringLiteral("document.getElementById('exc-board').getAttribute('data-layout')")
                                     << QStringLiteral("original") << QStringList();
    // The button is hidden before the check and shown after it. The example "x" has no fields, so
    // pressing the check is enough to solve it.
    QTest::newRow("next button picture and size")
        << QByteArray("<game><graphics next_button=\"n.png\" next_button_width=\"120\" next_button_height=\"50\"/>"
                      "<level>x</level></game>")
        << QStringLiteral("(function () { var n = document.getElementById('exc-next'); var hidden = n.style.display;"
                          " document.getElementById('exc-check').click();"
                          " return hidden + '|' + n.style.display + '|' + n.style.width + '|' + n.style.height + '|'"
                          " + n.querySelector('img').getAttribute('src'); })()")
        << QStringLiteral("none||120px|50px|n.png") << QStringList{"n.png"};
    // The shuffled order is not known, so the script checks what holds for any order: "a" comes
    // first, the sorted letters show each level once, and six steps lead to the end.
    QTest::newRow("shuffled, the first kept")
        << QByteArray("<game shuffle_levels=\"true\" shuffle_keep_first=\"true\"><level>a</level><level>b</level>"
                      "<level>c</level><level>d</level><level>e</level><level>f</level></game>")
        << QStringLiteral("(function () { var seen = []; for (var i = 0; i < 6; ++i) {"
                          " seen.push(document.getElementById('exc-example').textContent);"
                          " document.getElementById('exc-check').click(); document.getElementById('exc-next').click(); }"
                          " return seen[0] + '|' + seen.slice().sort().join('') + '|'"
                          " + document.body.getAttribute('data-level'); })()")
        << QStringLiteral("a|abcdef|final") << QStringList();
    // A sound that cannot play: the level goes on to its check and the next one.
    QTest::newRow("sound that cannot play")
        << QByteArray("<game><level sound=\"chybi.wav\">x</level><level>y</level></game>")
        << QStringLiteral("(function () { document.getElementById('exc-level-sound').click();"
                          " document.getElementById('exc-check').click();"
                          " document.getElementById('exc-next').click();"
                          " return document.body.getAttribute('data-level') + '|'"
                          " + document.getElementById('exc-example').textContent; })()")
        << QStringLiteral("2|y") << QStringList();
}

void TestTmpl21Config::playerBoard()
{
    QFETCH(QByteArray, game);
    QFETCH(QString, script);
    QFETCH(QString, expected);
    QFETCH(QStringList, files);
    qputenv("QT_GSTREAMER_PLAYBIN_AUDIOSINK", "fakesink");
    QTemporaryDir box;
    // The exercise folder inside a title's folder, as an insertion makes it.
    const QDir folder(box.filePath(QStringLiteral("titul/swf/cviceni1")));
    QVERIFY(QDir().mkpath(folder.path()));
    const QString page = folder.filePath(QString::fromLatin1(pageName));
    QCOMPARE(vq::MainWindow::unpackHtml5Exercise(page), 1);
    // Written after the page is unpacked, so that this text is the one in place when the page
    // loads.
    QVERIFY(writeBytes(folder.filePath(QStringLiteral("tmpl21_config.xml")), game));
    // A picture shows only where its file loads.
    for (const QString &file : qAsConst(files)) {
        QImage picture(8, 8, QImage::Format_RGB32);
        picture.fill(Qt::red);
        // Some pictures lie in other folders of the title, which have to be made first, or the
        // save would fail.
        QVERIFY(QDir().mkpath(QFileInfo(folder.filePath(file)).path()));
        QVERIFY(picture.save(folder.filePath(file)));
    }
    vqtest::PlayerView player;
    QCOMPARE(player.load(page), QStringLiteral("shown"));
    QCOMPARE(player.js(script).toString(), expected);
    // A row can give the expected answer and still have run into a script error, so the messages
    // of the page are checked too.
    QVERIFY2(player.scriptMessages().isEmpty(), qPrintable(player.scriptMessages().join(QLatin1Char('\n'))));
}

void TestTmpl21Config::missingPicturesGiveWay()
{
    // Card, level, next-button and final pictures whose files are not there:
    // none shows broken, the cards show their numbers, the next button its
    // text, the end its words, and the level plays through.
    QTemporaryDir box;
    const QString page = box.filePath(QString::fromLatin1(pageName));
    QCOMPARE(vq::MainWindow::unpackHtml5Exercise(page), 1);
    QVERIFY(writeBytes(box.filePath(QStringLiteral("tmpl21_config.xml")),
                       "<game type=\"add\"><graphics final_image=\"konec.png\" next_button=\"dalsi.png\">"
                       "<card image=\"karta1.png\"/><card image=\"karta2.png\"/></graphics>"
                       "<level image=\"obrazek.png\">1+1</level></game>"));
    vqtest::PlayerView player;
    QCOMPARE(player.load(page), QStringLiteral("shown"));
    const QString shown = QStringLiteral(
        "document.querySelectorAll('img').length + '|' + Array.prototype.map.call("
        "document.querySelectorAll('.exc-deck .exc-card'), function (c) { return c.textContent; }).join(',')"
        " + '|' + document.getElementById('exc-next').textContent");
    // The page learns that a picture is missing only after trying to load it, so the replacements
    // appear a little later and the test waits for them.
    VQ_WAIT_COMPARE(player.js(shown).toString(), QStringLiteral("0|1,2|Další"));
    // The example 1+1 needs one copy of each card: card 0 goes to field 0 and card 1 to field 1,
    // which makes the check right.
    for (int card = 0; card < 2; ++card) {
        const QRect from = player.rectOf(QStringLiteral(".exc-deck[data-card=\"%1\"] .exc-card").arg(card));
        const QRect to = player.rectOf(QStringLiteral(".exc-field[data-field=\"%1\"]").arg(card));
        QVERIFY(!from.isNull() && !to.isNull());
        player.drag(from.center(), to.center());
    }
    player.click(player.rectOf(QStringLiteral("#exc-check")).center());
    QCOMPARE(player.attributeOf(QStringLiteral("body"), QStringLiteral("data-result")), QStringLiteral("right"));
    const QRect next = player.rectOf(QStringLiteral("#exc-next"));
    // A button without its picture could shrink to nothing. A rectangle with an area proves that
    // the text gives the pupil something to press.
    QVERIFY(!next.isEmpty());
    player.click(next.center());
    QCOMPARE(player.attributeOf(QStringLiteral("body"), QStringLiteral("data-level")), QStringLiteral("final"));
    // The closing words replace the missing final picture, and the count of 0 shows that no broken
    // picture is left beside them.
    VQ_WAIT_COMPARE(player.textOf(QStringLiteral("#exc-final")).trimmed() + QLatin1Char('|')
                        + player.js(QStringLiteral("document.querySelectorAll('img').length")).toString(),
                    QStringLiteral("Hotovo!|0"));
    QVERIFY2(player.scriptMessages().isEmpty(), qPrintable(player.scriptMessages().join(QLatin1Char('\n'))));
}

// Provides main() for this test program. The moc output is included below because the class with
// Q_OBJECT is declared in this source file.
QTEST_MAIN(TestTmpl21Config)
#include "tst_tmpl21config.moc"
