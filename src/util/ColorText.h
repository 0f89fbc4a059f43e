#ifndef VQ_COLORTEXT_H
#define VQ_COLORTEXT_H

#include <QColor>
#include <QString>

class QWidget;

namespace vq {

// The colour of a colour text "#AARRGGBB": exactly nine characters, the first
// not examined, alpha first. Names, six-digit web colours and any other length
// give an invalid colour; an alpha pair that is not hexadecimal gives alpha 0.
QColor colorFromString(const QString &text);
// The colour arguments of page scripts: "#AARRGGBB" as colorFromString reads
// it, any other text as a colour name or form that QColor accepts (an
// invalid colour when it accepts none).
QColor colorFromScriptText(const QString &text);
// "#" and eight small hexadecimal digits, alpha first; empty for an invalid
// colour. The form of the colour columns of item rows.
QString colorToString(const QColor &color);
// True when the two colour texts stand for the same colour: equal texts, or
// texts whose colours are both invalid, or both valid with equal alpha, red,
// green and blue. A text that names no colour (an empty one too) counts as
// transparent black when
// emptyIsTransparent is set (the rule of the brush of shape items).
bool sameColorText(const QString &a, const QString &b, bool emptyIsTransparent = false);

// Gives the widget's text (role Text, every colour group) a solid colour.
void setTextColor(QWidget *widget, const QColor &color);

// The one colour that marks the current page or row in the page strips, the
// page previews and the content lists.
QColor highlightColor();

} // namespace vq

#endif
