// Colour texts, widget text colours, font CSS, the program's sans-serif
// family, word-wrapped text that shrinks to fit, and the font chooser's
// answer.
#include "util/ColorText.h"
#include "util/FontFunctions.h"

#include "ModalAnswerer.h"

#include <QFontDatabase>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QRegularExpression>
#include <QtTest>

// Checks the colour and font helpers, mostly through tables of input and expected text, where each
// _data() slot fills the rows that the slot of the same name reads. The colour texts are tested in
// each direction and then as a round trip. Tests that depend on the installed fonts compute their
// expectation from the font database or measure with a label, so they hold on machines with
// different fonts. The font chooser is modal, so its answer is queued before it is opened.
class TestColorFont : public QObject
{
    Q_OBJECT

private slots:
    void colorFromString_data();
    void colorFromString();
    void colorToString_data();
    void colorToString();
    void colourTextsReadBack();
    void setTextColor();
    void fontCss_data();
    void fontCss();
    void cssFontFamily_data();
    void cssFontFamily();
    void familyNamesOnceWithoutFoundry();
    void sansFamilyAmong_data();
    void sansFamilyAmong();
    void fixFontFamilyUsesOneFamilyForEveryFont();
    void wrappedTextShrinksToFit();
    void drawWrappedTextPaintsInsideTheRectangle();
    void chooseFontCancelledKeepsTheFont();
    void chooseFontAcceptedTakesTheChoice();
};

void TestColorFont::colorFromString_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<QColor>("color");
    // Alpha comes first in the text but last in the QColor arguments: 80 hexadecimal is 128,
    // followed by ff, 00, 00 for red, green and blue.
    QTest::newRow("red, half alpha") << "#80ff0000" << true << QColor(255, 0, 0, 128);
    QTest::newRow("first character ignored, capitals") << "X80FF0000" << true << QColor(255, 0, 0, 128);
    QTest::newRow("opaque white") << "#ffffffff" << true << QColor(255, 255, 255, 255);
    QTest::newRow("transparent black") << "#00000000" << true << QColor(0, 0, 0, 0);
    // An unreadable alpha falls back to 0 and the colour stays valid, whereas unreadable rgb
    // digits, as in "#80ff00zz" below, make the whole text invalid.
    QTest::newRow("alpha not hexadecimal gives 0") << "#zzff0000" << true << QColor(255, 0, 0, 0);
    // A text needs nine characters: one ignored, two for alpha and six for rgb. This one has
    // seven.
    QTest::newRow("six-digit web colour") << "#ff0000" << false << QColor();
    QTest::newRow("colour name") << "red" << false << QColor();
    // Nine letters pass the length check, and the first is ignored; "ig" would be the alpha, but
    // "htblue" is not a hexadecimal rgb.
    QTest::newRow("nine-letter colour name") << "lightblue" << false << QColor();
    QTest::newRow("empty") << "" << false << QColor();
    QTest::newRow("ten characters") << "#80ff00000" << false << QColor();
    QTest::newRow("rgb not hexadecimal") << "#80ff00zz" << false << QColor();
    // Has the right length, but the blank falls among the rgb digits, which have to be six real
    // digits.
    QTest::newRow("blank inside") << "#80ff 000" << false << QColor();
}

void TestColorFont::colorFromString()
{
    QFETCH(QString, text);
    QFETCH(bool, valid);
    QFETCH(QColor, color);
    const QColor read = vq::colorFromString(text);
    QCOMPARE(read.isValid(), valid);
    // An invalid colour has no channels worth comparing. rgba() limits the comparison to the four
    // 8-bit channels.
    if (valid)
        QCOMPARE(read.rgba(), color.rgba());
}

void TestColorFont::colorToString_data()
{
    QTest::addColumn<QColor>("color");
    QTest::addColumn<QString>("text");
    QTest::newRow("opaque white") << QColor(Qt::white) << "#ffffffff";
    // Each channel takes two digits, so 10 is written as 0a; without the padding the text would be
    // too short to read back.
    QTest::newRow("alpha 10, rgb 1 2 3") << QColor(1, 2, 3, 10) << "#0a010203";
    QTest::newRow("half black") << QColor(0, 0, 0, 128) << "#80000000";
    // An empty text stands for no colour, and colorFromString() reads it back as invalid.
    QTest::newRow("invalid") << QColor() << "";
}

void TestColorFont::colorToString()
{
    QFETCH(QColor, color);
    QFETCH(QString, text);
    QCOMPARE(vq::colorToString(color), text);
}

void TestColorFont::colourTextsReadBack()
{
    // The ends of the range and the values next to them show lost zeros or a wrong sign: alpha 1
    // has to become 01, and 255 has to survive as ff.
    for (int alpha : {0, 1, 127, 255}) {
        for (QRgb rgb : {0x000000u, 0x123456u, 0xabcdefu, 0xffffffu}) {
            const QColor color(qRed(rgb), qGreen(rgb), qBlue(rgb), alpha);
            const QColor read = vq::colorFromString(vq::colorToString(color));
            QCOMPARE(read.rgba(), color.rgba());
        }
    }
}

void TestColorFont::setTextColor()
{
    QLineEdit edit;
    vq::setTextColor(&edit, QColor(10, 20, 30));
    // A palette keeps separate brushes for each group, so a colour set for the active one alone
    // would vanish when the window loses focus or the field is disabled.
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        QCOMPARE(edit.palette().brush(group, QPalette::Text).color(), QColor(10, 20, 30));
        // A brush can hold the right colour and still paint nothing if its style is not solid.
        QCOMPARE(edit.palette().brush(group, QPalette::Text).style(), Qt::SolidPattern);
    }
}

void TestColorFont::fontCss_data()
{
    QTest::addColumn<QFont>("font");
    QTest::addColumn<QString>("css");
    QTest::newRow("12-point Arial") << QFont(QStringLiteral("Arial"), 12) << "font-family: Arial; font-size: 12pt";
    QFont half(QStringLiteral("DejaVu Sans"));
    // setPointSizeF() keeps the half point, which a whole-number size would lose from the CSS.
    half.setPointSizeF(10.5);
    QTest::newRow("10.5 points, family unquoted") << half << "font-family: DejaVu Sans; font-size: 10.5pt";
    QFont pixels(QStringLiteral("Arial"));
    // A font sized in pixels reports -1 as its point size, so the CSS has to switch to px here.
    pixels.setPixelSize(16);
    QTest::newRow("16 pixels") << pixels << "font-family: Arial; font-size: 16px";
}

void TestColorFont::fontCss()
{
    QFETCH(QFont, font);
    QFETCH(QString, css);
    QCOMPARE(vq::fontCss(font), css);
}

void TestColorFont::cssFontFamily_data()
{
    QTest::addColumn<QString>("family");
    QTest::addColumn<QString>("css");
    QTest::newRow("one word") << "C059" << "'C059'";
    QTest::newRow("blanks and digits") << "Nimbus Sans 2" << "'Nimbus Sans 2'";
    QTest::newRow("brackets") << "C059 [urw]" << "'C059 [urw]'";
    // The name sits in single quotes, so an apostrophe inside needs a backslash or it would end
    // the string early.
    QTest::newRow("apostrophe") << "O'Hara" << "'O\\'Hara'";
    // The quote is written as its hexadecimal code 22, so it cannot close an HTML attribute around
    // the CSS. The blank after it ends the escape; without it, the B would be read as a third
    // hexadecimal digit.
    QTest::newRow("double quote, safe in an attribute") << "A\"B" << "'A\\22 B'";
    QTest::newRow("backslash") << "A\\B" << "'A\\\\B'";
    // A raw line break would end a quoted CSS string, so it is left out and the two halves join.
    QTest::newRow("line break dropped") << "A\nB" << "'AB'";
}

void TestColorFont::cssFontFamily()
{
    QFETCH(QString, family);
    QFETCH(QString, css);
    QCOMPARE(vq::cssFontFamily(family), css);
}

// Every family of the database once, by its family name alone.
void TestColorFont::familyNamesOnceWithoutFoundry()
{
    const QStringList names = vq::fontFamilyNames();
    QVERIFY(!names.isEmpty());
    // Matches a bracketed foundry at the end of a name, as in "C059 [urw]".
    const QRegularExpression foundry(QStringLiteral("\\[[^\\]]*\\]$"));
    for (int i = 0; i < names.size(); ++i) {
        QVERIFY2(!names.at(i).contains(foundry), qPrintable(names.at(i)));
        // The last match for a name, ignoring case, has to be the name itself, so any later repeat
        // fails. Escaping keeps characters such as + or . in a family name from acting as a
        // pattern.
        QVERIFY2(names.lastIndexOf(QRegularExpression(QRegularExpression::escape(names.at(i)),
                                                      QRegularExpression::CaseInsensitiveOption))
                     == i,
                 qPrintable(names.at(i)));
    }
    // The opposite direction: no family may be missing. The foundry is cut from a copy, as
    // remove() changes the string it is called on, so "C059 [urw]" is looked up as "C059".
    for (const QString &family : QFontDatabase().families())
        QVERIFY2(names.contains(QString(family).remove(QRegularExpression(QStringLiteral("\\s*\\[[^\\]]*\\]$")))),
                 qPrintable(family));
}

void TestColorFont::sansFamilyAmong_data()
{
    QTest::addColumn<QStringList>("families");
    QTest::addColumn<QString>("chosen");
    // Both names contain the word Arial; the shorter one wins although it is listed second.
    QTest::newRow("Arial before Arial Black") << QStringList{"Arial Black", "Arial"} << "Arial";
    // The kind of name counts before length or position: a name with Arial in it wins from second
    // place.
    QTest::newRow("Arial beats Microsoft Sans Serif")
        << QStringList{"Microsoft Sans Serif", "Arial Narrow"} << "Arial Narrow";
    QTest::newRow("Microsoft Sans Serif beats sans serif")
        << QStringList{"Sans Serif", "Microsoft Sans Serif"} << "Microsoft Sans Serif";
    // A hyphen counts like a blank, so both names are of the same kind, and 13 characters beat 19.
    QTest::newRow("sans-serif with hyphen, shortest")
        << QStringList{"Open Sans-Serif Pro", "MS Sans Serif"} << "MS Sans Serif";
    QTest::newRow("equal length: first listed") << QStringList{"Sans Serif", "sans serif"} << "Sans Serif";
    // The words have to end where the pattern ends; "Arialish" and "Serifa" go on, so nothing is
    // chosen.
    QTest::newRow("word boundaries") << QStringList{"Arialish", "Sans Serifa"} << QString();
    QTest::newRow("none of them") << QStringList{"Liberation Sans", "DejaVu Sans"} << QString();
}

void TestColorFont::sansFamilyAmong()
{
    QFETCH(QStringList, families);
    QFETCH(QString, chosen);
    QCOMPARE(vq::sansFamilyAmong(families), chosen);
}

void TestColorFont::fixFontFamilyUsesOneFamilyForEveryFont()
{
    // Taken from the same choice that the function is expected to make, as the test cannot know
    // which fonts are installed.
    const QString expected = vq::sansFamilyAmong(QFontDatabase().families());
    QFont serif(QStringLiteral("DejaVu Serif"), 11);
    QFont mono(QStringLiteral("DejaVu Sans Mono"), 9);
    vq::fixFontFamily(serif);
    vq::fixFontFamily(mono);
    // With no suitable family installed, the fonts have to keep the family they came with.
    if (expected.isEmpty()) {
        QCOMPARE(serif.family(), QStringLiteral("DejaVu Serif"));
        QCOMPARE(mono.family(), QStringLiteral("DejaVu Sans Mono"));
    } else {
        QCOMPARE(serif.family(), expected);
        QCOMPARE(mono.family(), expected);
    }
    QCOMPARE(serif.pointSize(), 11);
}

void TestColorFont::wrappedTextShrinksToFit()
{
    const QString text = QStringLiteral("Slova, která se zalomí do obdélníku");
    const QSize target(200, 60);
    const int size = vq::wrappedTextPointSize(text, Qt::AlignCenter, target, 40);
    // A result below 40 shows that the text really was shrunk, and 5 is the floor.
    QVERIFY(size >= 5 && size < 40);
    // The size found fits and the next one does not.
    QLabel label(text);
    label.setWordWrap(true);
    QFont font = label.font();
    // Repeats the measurement with a word-wrapping label: its size hint at the given point size
    // has to stay within the target both ways.
    const auto fits = [&](int points) {
        font.setPointSize(points);
        label.setFont(font);
        const QSize hint = label.sizeHint();
        return hint.width() <= target.width() && hint.height() <= target.height();
    };
    // A result of 5 is also returned when nothing fits, so only a larger one promises a fit.
    if (size > 5)
        QVERIFY(fits(size));
    QVERIFY(!fits(size + 1));
    // Too small a box: 5; a largest size of 4 is taken as it is.
    QCOMPARE(vq::wrappedTextPointSize(text, Qt::AlignLeft, QSize(10, 5), 40), 5);
    QCOMPARE(vq::wrappedTextPointSize(text, Qt::AlignLeft, QSize(10, 5), 4), 4);
    // With room to spare the largest size is returned: the text is never enlarged beyond it.
    QCOMPARE(vq::wrappedTextPointSize(QStringLiteral("a"), Qt::AlignLeft, QSize(4000, 4000), 30), 30);
}

void TestColorFont::drawWrappedTextPaintsInsideTheRectangle()
{
    QImage image(200, 100, QImage::Format_ARGB32);
    image.fill(Qt::white);
    {
        // The block ends the painter before the pixels are read, so that all drawing has reached
        // the image.
        QPainter painter(&image);
        vq::drawWrappedText(&painter, QRect(50, 20, 100, 50), QStringLiteral("Ahoj světe"), Qt::AlignCenter, 30, 1.0);
    }
    int inside = 0;
    int outside = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            // Any shade other than pure white counts as ink, including the soft edges of smoothed
            // letters.
            if (image.pixel(x, y) == qRgb(255, 255, 255))
                continue;
            if (QRect(50, 20, 100, 50).contains(x, y))
                ++inside;
            else
                ++outside;
        }
    }
    // Without this, a call that painted nothing would pass, since it leaves no ink outside either.
    QVERIFY(inside > 20);
    QCOMPARE(outside, 0);
}

void TestColorFont::chooseFontCancelledKeepsTheFont()
{
    vqtest::ModalAnswerer answers;
    answers.pushDialog([](QWidget *dialog) {
        // Changes the size before cancelling; with the dialog left untouched, a chooser that
        // wrongly took over the choice would go unnoticed.
        dialog->findChild<QLineEdit *>(QStringLiteral("size"))->setText(QStringLiteral("30"));
        return int(QDialog::Rejected);
    });
    QFont font(QStringLiteral("DejaVu Serif"), 12);
    const QFont before = font;
    QVERIFY(!vq::chooseFont(font, nullptr));
    QCOMPARE(font, before);
    QCOMPARE(answers.last().title, QStringLiteral("Zvol font"));
}

void TestColorFont::chooseFontAcceptedTakesTheChoice()
{
    vqtest::ModalAnswerer answers;
    answers.pushDialog([](QWidget *dialog) {
        dialog->findChild<QLineEdit *>(QStringLiteral("size"))->setText(QStringLiteral("30"));
        return int(QDialog::Accepted);
    });
    QFont font(QStringLiteral("DejaVu Serif"), 12);
    QVERIFY(vq::chooseFont(font, nullptr));
    // The size comes from the edited field, while the family stays as preset, so the dialog must
    // have started from the font passed in.
    QCOMPARE(font.pointSize(), 30);
    QCOMPARE(font.family(), QStringLiteral("DejaVu Serif"));
}

QTEST_MAIN(TestColorFont)
#include "tst_colorfont.moc"
