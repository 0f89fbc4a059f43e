#ifndef VQ_RTFTOHTML_H
#define VQ_RTFTOHTML_H

#include <QByteArray>
#include <QString>

namespace vq {

// The text of an RTF document as HTML: paragraphs and line breaks kept,
// every other control word and the groups that hold no text (font and colour
// tables, pictures, "\*" destinations) dropped, the text escaped. Text that
// does not begin with "{\rtf" is taken as plain text. Empty for no text.
QString rtfToHtml(const QByteArray &rtf);

} // namespace vq

#endif
