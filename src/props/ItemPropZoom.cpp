// The zoom group of the item property dialog: a fraction with its percent
// beside it and the two scroll-bar boxes of time-line strips.

#include "props/ItemProp.h"

#include "props/Fraction.h"
#include "titledb/FileItem.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>

#include <cfloat>
#include <cmath>

namespace vq {

namespace {

void zoomPaint(QLineEdit *field, const QColor &color)
{
    QPalette palette = field->palette();
    palette.setColor(QPalette::Text, color);
    field->setPalette(palette);
}

QString zoomWhole(double value)
{
    return QString::number(value, 'f', 0);
}

} // namespace

void ItemProp::buildZoomRows()
{
    zoomLabel1 = new QLabel(tr("Zoom:"));
    zoomGroup = new QWidget;
    auto *zoomRow = new QHBoxLayout(zoomGroup);
    zoomRow->setContentsMargins(0, 0, 0, 0);
    zoomRow->setSpacing(0);
    const auto field = [&](const char *name) {
        auto *edit = new QLineEdit;
        edit->setObjectName(QString::fromLatin1(name));
        edit->setAlignment(Qt::AlignRight);
        return edit;
    };
    zoomPercent = field("zoomPercent");
    zoomNumerator = field("zoomNumerator");
    zoomDenominator = field("zoomDenominator");
    zoomRow->addWidget(zoomPercent);
    zoomRow->addWidget(new QLabel(tr("% = ")));
    zoomRow->addWidget(zoomNumerator);
    zoomRow->addWidget(new QLabel(tr(" : ")));
    zoomRow->addWidget(zoomDenominator);
    cbVertScrollbar = new QCheckBox(tr("vert. scrollbar"));
    cbVertScrollbar->setObjectName(QStringLiteral("cbVertScrollbar"));
    cbHorizScrollbar = new QCheckBox(tr("horiz. scrollbar"));
    cbHorizScrollbar->setObjectName(QStringLiteral("cbHorizScrollbar"));
    auto *barRow = new QHBoxLayout;
    barRow->addWidget(cbVertScrollbar);
    barRow->addWidget(cbHorizScrollbar);
    barRow->addStretch();
    row(16, zoomLabel1, zoomGroup);
    grid->addLayout(barRow, 17, 1);
    zoomNormalColor = zoomPercent->palette().color(QPalette::Text);
    connect(zoomNumerator, &QLineEdit::textEdited, this, &ItemProp::zoomFractionEdited);
    connect(zoomDenominator, &QLineEdit::textEdited, this, &ItemProp::zoomFractionEdited);
    connect(zoomPercent, &QLineEdit::textEdited, this, &ItemProp::on_zoomPercent_textEdited);
    setZoomVisible(false);
}

void ItemProp::setZoomVisible(bool visible)
{
    zoomLabel1->setVisible(visible);
    zoomGroup->setVisible(visible);
    cbVertScrollbar->setVisible(visible);
    cbHorizScrollbar->setVisible(visible);
}

void ItemProp::decimalToFraction(const QString &text, double &numerator, double &denominator)
{
    denominator = 1;
    QString digits = text;
    digits.replace(QLatin1Char(','), QLatin1Char('.'));
    const int point = digits.indexOf(QLatin1Char('.'));
    if (point >= 0) {
        while (digits.endsWith(QLatin1Char('0')))
            digits.chop(1);
        denominator = std::pow(10.0, digits.size() - point - 1);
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

double ItemProp::fractionValue(const QString &numeratorText, const QString &denominatorText)
{
    double a = 0, b = 0, c = 0, d = 0;
    decimalToFraction(numeratorText, a, b);
    decimalToFraction(denominatorText, c, d);
    if (b == 0 || d == 0)
        return 0;
    reduceFraction(a, c);
    reduceFraction(d, b);
    const double value = a * d / (b * c);
    return isPositiveFinite(100 * value) ? value : 0;
}

void ItemProp::zoomFractionEdited()
{
    double n = 0, d = 0;
    bool numeratorRed = false;
    bool denominatorRed = false;
    decimalToFraction(zoomNumerator->text(), n, d);
    if (!zoomNumerator->text().isEmpty() && d == 0)
        numeratorRed = true;
    decimalToFraction(zoomDenominator->text(), n, d);
    if (!zoomDenominator->text().isEmpty() && d == 0)
        denominatorRed = true;
    const double value = fractionValue(zoomNumerator->text(), zoomDenominator->text());
    if (!numeratorRed && !denominatorRed && value == 0) {
        numeratorRed = !zoomNumerator->text().isEmpty();
        denominatorRed = !zoomDenominator->text().isEmpty();
    }
    const bool outside = value != 0 && (value < zoomMin || value > zoomMax);
    const QColor calm = outside ? QColor(Qt::blue) : zoomNormalColor;
    zoomPaint(zoomNumerator, numeratorRed ? QColor(Qt::red) : calm);
    zoomPaint(zoomDenominator, denominatorRed ? QColor(Qt::red) : calm);
    zoomPaint(zoomPercent, calm);
    if (value != 0)
        zoomPercent->setText(QString::number(value * 100, 'f', 2));
    else
        zoomPercent->clear();
}

void ItemProp::on_zoomPercent_textEdited(const QString &text)
{
    zoomNumerator->clear();
    zoomDenominator->clear();
    zoomPaint(zoomNumerator, zoomNormalColor);
    zoomPaint(zoomDenominator, zoomNormalColor);
    double n = 0, d = 0;
    decimalToFraction(text, n, d);
    double hundred = 100;
    reduceFraction(n, hundred);
    d *= hundred;
    if (d == 0 || !std::isfinite(d)) {
        zoomPaint(zoomPercent, Qt::red);
        return;
    }
    const QString numeratorText = zoomWhole(n);
    const QString denominatorText = zoomWhole(d);
    const double value = fractionValue(numeratorText, denominatorText);
    if (value == 0) {
        zoomPaint(zoomPercent, Qt::red);
        return;
    }
    zoomNumerator->setText(numeratorText);
    zoomDenominator->setText(denominatorText);
    const bool outside = value < zoomMin || value > zoomMax;
    const QColor color = outside ? QColor(Qt::blue) : zoomNormalColor;
    zoomPaint(zoomPercent, color);
    if (outside) {
        zoomPaint(zoomNumerator, color);
        zoomPaint(zoomDenominator, color);
    }
}

void ItemProp::setZoom(const QString &zoom, double min, double max)
{
    zoomMin = min;
    zoomMax = max;
    const QString fraction = zoom.section(QLatin1Char('&'), 0, 0);
    const int colon = fraction.indexOf(QLatin1Char(':'));
    if (fraction.isEmpty()) {
        zoomNumerator->setText(QStringLiteral("1"));
        zoomDenominator->setText(QStringLiteral("1"));
    } else if (colon >= 1) {
        zoomNumerator->setText(fraction.left(colon));
        zoomDenominator->setText(fraction.mid(colon + 1));
    } else {
        zoomNumerator->clear();
        zoomDenominator->clear();
    }
    zoomFractionEdited();
    cbVertScrollbar->setChecked(zoom.contains(QLatin1String("&v")));
    cbHorizScrollbar->setChecked(zoom.contains(QLatin1String("&h")));
}

QString ItemProp::zoom() const
{
    QString text;
    if (fractionValue(zoomNumerator->text(), zoomDenominator->text()) != 0)
        text = zoomNumerator->text() + QLatin1Char(':') + zoomDenominator->text();
    if (cbVertScrollbar->isChecked())
        text += QLatin1String("&v");
    if (cbHorizScrollbar->isChecked())
        text += QLatin1String("&h");
    return text;
}

} // namespace vq
