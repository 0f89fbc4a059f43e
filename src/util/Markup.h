#ifndef VQ_MARKUP_H
#define VQ_MARKUP_H

#include <QByteArray>
#include <QList>
#include <QString>

namespace vq {

// Splits the attributes of one start tag, reading the bytes that follow the
// tag name. Per attribute: its name as written, and the start (after an
// opening quote, counted from data) and length of its value, or -1 and -1 for
// an attribute without a value. Values are not unescaped. Returns the index
// just past the closing ">" or "/>", or -1 on a syntax error or when the bytes
// end before the tag closes (the lists then hold what was read so far).
int parseXmlAttributes(QList<QByteArray> &names, QList<int> &valueStarts, QList<int> &valueLengths,
                       const char *data, int length);

// True when the bytes hold an HTML body start tag ("<body" in any case, then
// ">" or a blank or control byte, and a ">" later).
bool hasBodyTag(const QByteArray &data);

// Blanks out the comments of a script and the contents of its string literals,
// keeping quotes and line breaks, so that every index still points at the
// same place.
void stripComments(QString &script);

// The index of the next comma or closing bracket from start that is not inside
// a bracket group opened after start; -1 when there is none or a group does
// not close. Meant for a text passed through stripComments.
int indexOfDelimiter(const QString &text, int start);

} // namespace vq

#endif
