// The zoom group of the item property dialog: a fraction with its percent
// beside it and the two scroll-bar boxes of time-line strips.

#include "props/ItemProp.h"
#include "ui_ItemProp.h"

#include "props/Fraction.h"
#include "titledb/FileItem.h"
#include "util/ColorText.h"

#include <cfloat>
#include <cmath>

namespace vq {

namespace {

// Plain digits with no exponent matter here, because the result is shown in the fields and parsed
// again by decimalToFraction.
QString zoomWhole(double value)
{
    return QString::number(value, 'f', 0);
}

} // namespace

// Turns typed text into two numbers without going through a binary fraction. A denominator of 0 is
// the failure signal; numerator then holds no usable value, so callers test the denominator first.
// Empty text fails too. For "12,50" the comma becomes a point, the trailing zero goes, the
// denominator becomes 10 and the remaining digits read 125, giving 125/10 before reduction.
void ItemProp::decimalToFraction(const QString &text, double &numerator, double &denominator)
{
    denominator = 1;
    QString digits = text;
    digits.replace(QLatin1Char(','), QLatin1Char('.'));
    const int point = digits.indexOf(QLatin1Char('.'));
    if (point >= 0) {
        // Zeros are trimmed only after a point was found, so "100" keeps its value. "5,0" shrinks
        // to "5." and gets the denominator 1.
        while (digits.endsWith(QLatin1Char('0')))
            digits.chop(1);
        denominator = std::pow(10.0, digits.size() - point - 1);
        // A very long decimal part overflows the power of ten to infinity; it is turned into the
        // failure value.
        if (!std::isfinite(denominator) || denominator > DBL_MAX)
            denominator = 0;
        digits.remove(point, 1);
    }
    bool ok = false;
    numerator = digits.toDouble(&ok);
    if (!ok || !isPositiveFinite(numerator) || denominator == 0) {
        denominator = 0;
        return;
    }
    reduceFraction(numerator, denominator);
}

// Divides a/b by c/d as a * d / (b * c). "1,5" over "2" gives 0.75. The result 0 means that there
// is no usable fraction, which the callers rely on.
double ItemProp::fractionValue(const QString &numeratorText, const QString &denominatorText)
{
    double a = 0, b = 0, c = 0, d = 0;
    decimalToFraction(numeratorText, a, b);
    decimalToFraction(denominatorText, c, d);
    if (b == 0 || d == 0)
        return 0;
    // Reducing across the two fractions before multiplying keeps the products smaller and so
    // further from overflow.
    reduceFraction(a, c);
    reduceFraction(d, b);
    const double value = a * d / (b * c);
    // The percent is tested, not just the ratio, because the dialog displays 100 times the value
    // and that must be finite as well.
    return isPositiveFinite(100 * value) ? value : 0;
}

void ItemProp::zoomFractionEdited()
{
    const QString numeratorText = ui->zoomNumerator->text();
    const QString denominatorText = ui->zoomDenominator->text();
    double n = 0, d = 0;
    decimalToFraction(numeratorText, n, d);
    // An empty field fails to parse but is not marked as an error by itself.
    bool numeratorRed = !numeratorText.isEmpty() && d == 0;
    decimalToFraction(denominatorText, n, d);
    bool denominatorRed = !denominatorText.isEmpty() && d == 0;
    const double value = fractionValue(numeratorText, denominatorText);
    // Each text is acceptable alone, yet together they give no value: one field is empty or the
    // ratio is out of range for a double. Whatever has been typed turns red; two empty fields stay
    // unmarked.
    if (!numeratorRed && !denominatorRed && value == 0) {
        numeratorRed = !numeratorText.isEmpty();
        denominatorRed = !denominatorText.isEmpty();
    }
    // Zero stands for a missing value, so it must not be taken for a zoom below the minimum.
    const bool outside = value != 0 && (value < zoomMin || value > zoomMax);
    const QColor blue(Qt::blue);
    setTextColor(ui->zoomNumerator, numeratorRed ? QColor(Qt::red) : outside ? blue : numeratorTextColor);
    setTextColor(ui->zoomDenominator, denominatorRed ? QColor(Qt::red) : outside ? blue : denominatorTextColor);
    setTextColor(ui->zoomPercent, outside ? blue : percentTextColor);
    if (value != 0)
        ui->zoomPercent->setText(QString::number(value * 100, 'f', 2));
    else
        ui->zoomPercent->clear();
}

// Rebuilds the fraction from a typed percent. The fraction fields are emptied first, so each early
// return leaves no old fraction for zoom() to report.
void ItemProp::on_zoomPercent_textEdited(const QString &text)
{
    ui->zoomNumerator->clear();
    ui->zoomDenominator->clear();
    setTextColor(ui->zoomNumerator, numeratorTextColor);
    setTextColor(ui->zoomDenominator, denominatorTextColor);
    double n = 0, d = 0;
    decimalToFraction(text, n, d);
    if (d == 0) {
        setTextColor(ui->zoomPercent, Qt::red);
        return;
    }
    // A percent n/d is the ratio n/(d * 100); cancelling n against 100 first keeps the numbers
    // small. If all common factors cancel, "37,5" becomes 75/2, then 75 and 100 become 3 and 4,
    // and the fields show 3:8.
    double hundred = 100;
    reduceFraction(n, hundred);
    d *= hundred;
    if (!std::isfinite(d) || d > DBL_MAX) {
        setTextColor(ui->zoomPercent, Qt::red);
        return;
    }
    const QString numeratorText = zoomWhole(n);
    const QString denominatorText = zoomWhole(d);
    // The whole-number texts are evaluated the way zoom() will later read them, before they are
    // shown.
    const double value = fractionValue(numeratorText, denominatorText);
    if (value == 0) {
        setTextColor(ui->zoomPercent, Qt::red);
        return;
    }
    ui->zoomNumerator->setText(numeratorText);
    ui->zoomDenominator->setText(denominatorText);
    if (value >= zoomMin && value <= zoomMax) {
        setTextColor(ui->zoomPercent, percentTextColor);
        return;
    }
    setTextColor(ui->zoomPercent, Qt::blue);
    setTextColor(ui->zoomNumerator, Qt::blue);
    setTextColor(ui->zoomDenominator, Qt::blue);
}

void ItemProp::setZoom(const QString &zoom, double min, double max)
{
    // The limits must be stored before zoomFractionEdited runs below, since it compares against
    // them.
    zoomMin = min;
    zoomMax = max;
    const int amp = zoom.indexOf(QLatin1Char('&'));
    const QString fraction = amp < 0 ? zoom : zoom.left(amp);
    const int colon = fraction.indexOf(QLatin1Char(':'));
    // Text with no fraction, such as "" or "&v", counts as 1:1. A missing colon or one in first
    // place clears both fields instead.
    if (fraction.isEmpty()) {
        ui->zoomNumerator->setText(QStringLiteral("1"));
        ui->zoomDenominator->setText(QStringLiteral("1"));
    } else if (colon >= 1) {
        ui->zoomNumerator->setText(fraction.left(colon));
        ui->zoomDenominator->setText(fraction.mid(colon + 1));
    } else {
        ui->zoomNumerator->clear();
        ui->zoomDenominator->clear();
    }
    zoomFractionEdited();
    ui->cbVertScrollbar->setChecked(zoom.contains(QLatin1String("&v")));
    ui->cbHorizScrollbar->setChecked(zoom.contains(QLatin1String("&h")));
}

// Builds the text that setZoom reads, for example "1:2&v&h". The fraction is kept as typed, even
// when outside the limits, and left out when it has no value; setZoom would then show 1:1.
QString ItemProp::zoom() const
{
    QString text;
    if (fractionValue(ui->zoomNumerator->text(), ui->zoomDenominator->text()) != 0)
        text = ui->zoomNumerator->text() + QLatin1Char(':') + ui->zoomDenominator->text();
    if (ui->cbVertScrollbar->isChecked())
        text += QLatin1String("&v");
    if (ui->cbHorizScrollbar->isChecked())
        text += QLatin1String("&h");
    return text;
}

} // namespace vq
