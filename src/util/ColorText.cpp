#include "util/ColorText.h"

#include <QPalette>
#include <QWidget>

namespace vq {

namespace {

int colorTextHexDigit(QChar c)
{
    const ushort u = c.unicode();
    if (u >= '0' && u <= '9')
        return u - '0';
    if (u >= 'a' && u <= 'f')
        return u - 'a' + 10;
    if (u >= 'A' && u <= 'F')
        return u - 'A' + 10;
    return -1;
}

// The usual form, eight hex digits after the first character, read
// straight (a page of shapes reads two colours per item); false for
// anything else.
bool colorTextPlainHex(const QString &text, QRgb &rgba)
{
    uint value = 0;
    for (int i = 1; i < 9; ++i) {
        const int digit = colorTextHexDigit(text.at(i));
        if (digit < 0)
            return false;
        value = (value << 4) | uint(digit);
    }
    rgba = value;
    return true;
}

} // namespace

QColor colorFromString(const QString &text)
{
    QColor color;
    if (text.size() != 9)
        return color;
    QRgb rgba = 0;
    if (colorTextPlainHex(text, rgba))
        return QColor::fromRgba(rgba);
    color.setNamedColor(QLatin1Char('#') + text.right(6));
    if (!color.isValid())
        return color;
    bool ok = false;
    const uint alpha = text.midRef(1, 2).toUInt(&ok, 16);
    color.setAlpha(ok ? int(alpha) : 0);
    return color;
}

QColor colorFromScriptText(const QString &text)
{
    if (text.size() == 9 && text.startsWith(QLatin1Char('#')))
        return colorFromString(text);
    QColor color;
    color.setNamedColor(text);
    return color;
}

QString colorToString(const QColor &color)
{
    if (!color.isValid())
        return QString();
    return QStringLiteral("#%1").arg(color.rgba(), 8, 16, QLatin1Char('0'));
}

bool sameColorText(const QString &a, const QString &b, bool emptyIsTransparent)
{
    if (a == b)
        return true;
    const auto colourOf = [emptyIsTransparent](const QString &text) {
        QColor color = colorFromString(text);
        if (!color.isValid() && emptyIsTransparent)
            color = QColor(0, 0, 0, 0);
        return color;
    };
    const QColor first = colourOf(a);
    const QColor second = colourOf(b);
    if (!first.isValid() || !second.isValid())
        return first.isValid() == second.isValid();
    return first.rgba() == second.rgba();
}

void setTextColor(QWidget *widget, const QColor &color)
{
    QPalette palette = widget->palette();
    palette.setBrush(QPalette::Text, QBrush(color, Qt::SolidPattern));
    widget->setPalette(palette);
}

QColor highlightColor()
{
    return QColor(255, 255, 119);
}

} // namespace vq
