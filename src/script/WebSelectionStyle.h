#ifndef VQ_WEBSELECTIONSTYLE_H
#define VQ_WEBSELECTIONSTYLE_H

#include <QString>

class QWebFrame;

namespace vq {

// Sets a character style on the selected text of an editable web page: the
// selected text (and whole formulas it touches) ends up inside span elements
// whose inline style carries the property, spans made redundant lose it, and
// no formula is ever cut. property is a style name of letters, digits and
// hyphens ("fontSize", "-webkit-text-decoration-style"); any other name is
// refused and nothing happens. value is a JavaScript expression ("'12pt'").
// Merge mode extends the range over neighbours with the same value and
// splits spans that carry another one; wrap mode puts every text of every
// level into a span of its own.
void setWebSelectionStyle(QWebFrame *frame, const QString &property, const QString &value, bool merge);
// The font size in points, in wrap mode.
void setWebFontSize(QWebFrame *frame, int points);
// The text colour (any CSS colour text), in wrap mode.
void setWebTextColor(QWebFrame *frame, const QString &color);

// The script that setWebSelectionStyle runs; empty for a refused property.
QString webSelectionStyleScript(const QString &property, const QString &value, bool merge);

} // namespace vq

#endif
