#include "util/ColorText.h"

namespace vq {

QColor colorFromString(const QString &text)
{
    if (text.isEmpty())
        return QColor();
    if (text.length() == 9 && text.at(0) == QLatin1Char('#')) {
        bool ok = false;
        const uint argb = text.midRef(1).toUInt(&ok, 16);
        if (!ok)
            return QColor();
        return QColor::fromRgba(argb);
    }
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

QDateTime dateTimeFromIso(const QString &text)
{
    QString iso = text;
    iso.replace(QLatin1Char(' '), QLatin1Char('T'));
    return QDateTime::fromString(iso, Qt::ISODate);
}

} // namespace vq
