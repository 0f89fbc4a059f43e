#include "util/ColorText.h"

#include <QPalette>
#include <QWidget>

namespace vq {

QColor colorFromString(const QString &text)
{
    QColor color;
    if (text.size() != 9)
        return color;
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
