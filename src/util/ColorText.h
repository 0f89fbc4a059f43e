#ifndef VQ_COLORTEXT_H
#define VQ_COLORTEXT_H

#include <QColor>
#include <QDateTime>
#include <QString>

namespace vq {

// The colour of a text: "#AARRGGBB" (9 characters) with the alpha of the
// first pair, anything else through QColor's name parser. An empty text or
// one that names no colour gives an invalid colour.
QColor colorFromString(const QString &text);
// "#" and eight hexadecimal digits, alpha first; empty for an invalid colour.
// The form of the colour columns of item rows.
QString colorToString(const QColor &color);
// True when the two colour texts stand for the same colour: equal texts, or
// texts whose colours are both invalid, or both valid with equal alpha, red,
// green and blue. A text that names no colour (an empty one too) counts as
// transparent black when
// emptyIsTransparent is set (the rule of the brush of shape items).
bool sameColorText(const QString &a, const QString &b, bool emptyIsTransparent = false);

// The date-time of a text: every blank turned into "T", then read as an ISO
// 8601 date-time; invalid when the text is no such date-time.
QDateTime dateTimeFromIso(const QString &text);

} // namespace vq

#endif
