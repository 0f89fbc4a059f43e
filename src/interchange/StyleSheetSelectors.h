#ifndef VQ_STYLESHEETSELECTORS_H
#define VQ_STYLESHEETSELECTORS_H

#include <QString>
#include <QStringList>

namespace vq {

// A small scanner over a title's style sheet: rules are a selector list, "{",
// a body and the first "}" after it (blocks do not nest); comments run from
// "/*" to the next "*/", quoted strings from a quote to the next same quote,
// without escapes. Everything else is kept exactly as written.

// The first position at or after start that is neither white space nor
// inside a comment; -1 when none, or when a comment is not closed.
int cssNextCodePos(const QString &text, int start);
// The first occurrence of the character at or after start outside quoted
// strings and comments; -1 when none, or when a string or comment met on the
// way is not closed.
int cssFindUnquoted(const QString &text, QChar character, int start);
// Every closed comment, its delimiters included, turned into as many blanks;
// an unclosed "/*" and what follows stay.
void cssBlankComments(QString &text);
// Trimmed, every run of white space one blank.
void cssSimplify(QString &text);

// The distinct simplified selectors of all rules of the sheet, in no
// particular order, letter case kept.
QStringList styleSheetSelectors(const QString &styleSheet);
// Takes the selector (compared simplified and without regard to case) out of
// every rule of the sheet; a rule left without selectors goes with the white
// space after it.
void removeStyleSelector(QString &styleSheet, const QString &selector);

} // namespace vq

#endif
