// The zoom group of the item property dialog: the zoom text shown as a
// fraction with its percent, typed percentages turned into fractions, the
// scroll-bar boxes, and the colours of invalid and out-of-range values.

#include "props/ItemProp.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QtTest>

// Checks how the zoom text, the fraction fields, the percent field and the scroll-bar boxes follow
// one another, on a dialog that is made directly and never shown. zoomFields sets a zoom text, may
// type into one side, and then compares the fields, their colours and the text that zoom() gives
// back. decimalFractions tests the conversion from a decimal text to a reduced fraction by itself.
// In both, the cases stand in the _data functions.
class TestItemPropZoom : public QObject
{
    Q_OBJECT

private slots:
    void zoomFields_data();
    void zoomFields();
    void decimalFractions_data();
    void decimalFractions();

private:
    // "normal", "red" or "blue": the text colour of the field.
    static QString colourOf(QLineEdit *field, const QColor &normal)
    {
        const QColor colour = field->palette().color(QPalette::Text);
        if (colour == QColor(Qt::red))
            return QStringLiteral("red");
        if (colour == QColor(Qt::blue))
            return QStringLiteral("blue");
        // Any other colour comes out as its name, such as "#00aa00", so a failed row says what was
        // seen.
        return colour == normal ? QStringLiteral("normal") : colour.name();
    }
};

void TestItemPropZoom::zoomFields_data()
{
    QTest::addColumn<QString>("zoom");
    QTest::addColumn<QString>("typed");    // null: nothing typed; "n:d" into the fraction, else the percent
    QTest::addColumn<QString>("fields");   // numerator|denominator|percent|v|h
    QTest::addColumn<QString>("colours");  // numerator|denominator|percent
    QTest::addColumn<QString>("result");   // zoom()

    // 3 divided by 2 is 1.5, shown as 150.00. The "&h" ticks the horizontal box, which is the last
    // of the five values, hence 0|1.
    QTest::newRow("fraction with horizontal bar") << "3:2&h" << QString() << "3|2|150.00|0|1"
                                                  << "normal|normal|normal" << "3:2&h";
    QTest::newRow("empty text is one to one") << "" << QString() << "1|1|100.00|0|0"
                                              << "normal|normal|normal" << "1:1";
    // A text without a fraction leaves the fields empty and uncoloured, and zoom() is empty,
    // unlike the empty text above, which becomes 1:1.
    QTest::newRow("no fraction") << "abc" << QString() << "|||0|0" << "normal|normal|normal" << "";
    // 1.5 divided by 3 is 0.5, so 50.00 percent. The decimal comma stays in the field and in the
    // result as it was given.
    QTest::newRow("both bars, decimal fraction") << "1,5:3&v&h" << QString() << "1,5|3|50.00|1|1"
                                                 << "normal|normal|normal" << "1,5:3&v&h";
    // setZoom gets the range 0.01 to 4, so 5 is too large. Blue colours all three fields but keeps
    // the value: zoom() still gives 5:1. Red, further below, goes with an empty result.
    QTest::newRow("above the range is blue") << "5:1" << QString() << "5|1|500.00|0|0"
                                             << "blue|blue|blue" << "5:1";
    // 1 divided by 200 is 0.005, half of the lower limit 0.01.
    QTest::newRow("below the range is blue") << "1:200" << QString() << "1|200|0.50|0|0"
                                             << "blue|blue|blue" << "1:200";
    // Only the field at fault turns red. The percent cannot be worked out, so it is emptied but
    // keeps its normal colour.
    QTest::newRow("invalid numerator is red") << "1:1" << "x:2" << "x|2||0|0" << "red|normal|normal" << "";
    QTest::newRow("zero value is red") << "1:1" << "0:2" << "0|2||0|0" << "red|normal|normal" << "";
    // 150 percent is 150/100, reduced to 3:2. The percent field keeps the typed "150" and is not
    // rewritten as "150.00", and the ticked vertical box is still part of the result.
    QTest::newRow("typed 150 %") << "1:1&v" << "150" << "3|2|150|1|0" << "normal|normal|normal" << "3:2&v";
    // 12.5 percent is 12.5/100, that is 1:8.
    QTest::newRow("typed 12.5 %") << "1:1" << "12.5" << "1|8|12.5|0|0" << "normal|normal|normal" << "1:8";
    QTest::newRow("typed 12,50 %") << "1:1" << "12,50" << "1|8|12,50|0|0" << "normal|normal|normal" << "1:8";
    QTest::newRow("typed 500 % is blue") << "1:1" << "500" << "5|1|500|0|0" << "blue|blue|blue" << "5:1";
    // Here the percent is at fault: its text stays and turns red, while both fraction fields are
    // emptied.
    QTest::newRow("typed nonsense is red") << "3:2" << "abc" << "||abc|0|0" << "normal|normal|red" << "";
}

void TestItemPropZoom::zoomFields()
{
    QFETCH(QString, zoom);
    QFETCH(QString, typed);
    QFETCH(QString, fields);
    QFETCH(QString, colours);
    QFETCH(QString, result);

    vq::ItemProp prop(-1, QString(), nullptr, QString());
    auto *numerator = prop.findChild<QLineEdit *>(QStringLiteral("zoomNumerator"));
    auto *denominator = prop.findChild<QLineEdit *>(QStringLiteral("zoomDenominator"));
    auto *percent = prop.findChild<QLineEdit *>(QStringLiteral("zoomPercent"));
    auto *vertical = prop.findChild<QCheckBox *>(QStringLiteral("cbVertScrollbar"));
    auto *horizontal = prop.findChild<QCheckBox *>(QStringLiteral("cbHorizScrollbar"));
    QVERIFY(numerator && denominator && percent && vertical && horizontal);
    // Taken before setZoom can colour anything. It must differ from red and blue, or colourOf
    // could not tell a normal field from a marked one.
    const QColor normal = percent->palette().color(QPalette::Text);
    QVERIFY(normal != QColor(Qt::red) && normal != QColor(Qt::blue));
    prop.setZoom(zoom, 0.01, 4);
    // setText does not emit textEdited, so the slot is called by hand, and only after both fields
    // are filled, so that it sees the new pair and not half of it.
    if (typed.contains(QLatin1Char(':'))) {
        numerator->setText(typed.section(QLatin1Char(':'), 0, 0));
        denominator->setText(typed.section(QLatin1Char(':'), 1));
        QMetaObject::invokeMethod(&prop, "zoomFractionEdited");
    } else if (!typed.isNull()) {
        // Typed as a user does: the field emits textEdited.
        percent->clear();
        // Every key emits its own signal, so "500" passes through 5 and 50; the checks see only
        // the state after the last key.
        percent->setFocus();
        QTest::keyClicks(percent, typed);
    }

    const QString shown = QStringList{numerator->text(), denominator->text(), percent->text(),
                                      QString::number(vertical->isChecked()),
                                      QString::number(horizontal->isChecked())}
                              .join(QLatin1Char('|'));
    QCOMPARE(shown, fields);
    const QString shownColours = QStringList{colourOf(numerator, normal), colourOf(denominator, normal),
                                             colourOf(percent, normal)}
                                     .join(QLatin1Char('|'));
    QCOMPARE(shownColours, colours);
    QCOMPARE(prop.zoom(), result);
}

void TestItemPropZoom::decimalFractions_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("numerator");
    QTest::addColumn<double>("denominator");   // 0: invalid

    // Two decimals make 1250/100, which reduces to 25/2; the trailing zero has no effect.
    QTest::newRow("comma and trailing zero") << "12,50" << 25.0 << 2.0;
    QTest::newRow("whole number") << "150" << 150.0 << 1.0;
    QTest::newRow("point without decimals") << "100.00" << 100.0 << 1.0;
    QTest::newRow("reduced") << "0.25" << 1.0 << 4.0;
    // Zero and negative numbers count as invalid just like text, and are reported by a denominator
    // of 0.
    QTest::newRow("zero") << "0" << 0.0 << 0.0;
    QTest::newRow("negative") << "-2" << 0.0 << 0.0;
    QTest::newRow("text") << "abc" << 0.0 << 0.0;
    QTest::newRow("empty") << "" << 0.0 << 0.0;
}

void TestItemPropZoom::decimalFractions()
{
    QFETCH(QString, text);
    QFETCH(double, numerator);
    QFETCH(double, denominator);
    // Neither is a valid result, so a call that left them untouched would fail, in the invalid
    // cases too, where 0 is expected.
    double n = -1, d = -1;
    vq::ItemProp::decimalToFraction(text, n, d);
    QCOMPARE(d, denominator);
    // For invalid text only the denominator is checked; the 0.0 given as numerator in those rows
    // is a filler.
    if (denominator != 0)
        QCOMPARE(n, numerator);
}

QTEST_MAIN(TestItemPropZoom)
#include "tst_itempropzoom.moc"
