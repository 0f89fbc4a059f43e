#ifndef VQ_TEXTFUNCTIONS_H
#define VQ_TEXTFUNCTIONS_H

#include <QChar>
#include <QDateTime>
#include <QString>

namespace vq {

// The text with every single quote written twice; nothing else changes.
QString escapeSqlQuotes(const QString &text);

// The base letter of an accented Latin letter (U+00C0 to U+017E): case kept,
// ß gives S, ligatures give their first letter. Any other unit unchanged.
QChar baseLetter(QChar c);
// The text with baseLetter applied to every code unit; same length.
QString removeDiacritics(const QString &text);

// The date-time of the database's text: every blank of the text is turned
// into "T" (the caller's text keeps that form), then it is read as an ISO
// date-time; invalid when it is none.
QDateTime dateTimeFromIso(QString &text);

// True when the whole text is an e-mail address of ASCII letters, digits and
// the usual local-part signs, with a dotted domain; case does not matter.
bool isValidEmail(const QString &text);

// True when the number reads with the Czech preposition "ze" ("ze 2", "ze 17",
// "ze 150"), false for "z".
bool czechZeBeforeNumber(int n);

// Compares two zero-terminated arrays of UTF-16 units without regard to case
// (QChar::toLower, no locale): negative, 0 or positive.
int compareNoCase(const ushort *a, const ushort *b);

// The text's length, a blank and its first 80 characters, for debug dumps.
QString debugPreview(const QString &text);

// The plain text of a text that may be rich text; any other text unchanged.
// GUI thread only.
QString toPlainText(const QString &text);

// A tool tip that shows the text exactly as written. Qt reads a tool tip that
// looks like HTML as rich text, where a name from a title could load pictures
// or files; escaped inside a paragraph it stays text. Empty for no text.
QString plainToolTip(const QString &text);
// The text a tool tip shows, without markup: what plainToolTip was given.
QString toolTipShownText(const QString &toolTip);

} // namespace vq

#endif
