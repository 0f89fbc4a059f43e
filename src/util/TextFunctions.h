#ifndef VQ_TEXTFUNCTIONS_H
#define VQ_TEXTFUNCTIONS_H

#include <QString>

namespace vq {

// The text with every single quote written twice; nothing else changes.
QString escapeSqlQuotes(const QString &text);

// A tool tip that shows the text exactly as written. Qt reads a tool tip that
// looks like HTML as rich text, where a name from a title could load pictures
// or files; escaped inside a paragraph it stays text. Empty for no text.
QString plainToolTip(const QString &text);
// The text a tool tip shows, without markup: what plainToolTip was given.
QString toolTipShownText(const QString &toolTip);

} // namespace vq

#endif
