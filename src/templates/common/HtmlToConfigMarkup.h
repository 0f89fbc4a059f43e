#ifndef VQ_HTMLTOCONFIGMARKUP_H
#define VQ_HTMLTOCONFIGMARKUP_H

#include <QString>

namespace vq {

// Text typed into a configurator turned into the element text of an exercise
// configuration file: the formatting tags in square brackets, one-letter
// words tied to the next word, everything escaped for XML. Stateless; any
// thread may call them.
QString htmlToConfigMarkup(const QString &text, bool convertFont);

// b, i, u, sub and sup tags without attributes (and, with convertFont, font
// tags with theirs) written with square brackets.
QString richTagsToBrackets(const QString &text, bool convertFont);

// A one-letter word followed by one blank and a longer word gets "&nbsp;"
// in place of the blank.
QString glueOneLetterWords(const QString &text);

// Valid XML content and attribute text: ampersands kept as typed where they
// start a known reference (named ones become decimal references), every
// other one escaped; angle brackets, quotes and apostrophes escaped.
QString xmlEscape(const QString &text);

} // namespace vq

#endif
