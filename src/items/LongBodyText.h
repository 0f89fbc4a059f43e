#ifndef VQ_LONGBODYTEXT_H
#define VQ_LONGBODYTEXT_H

#include <QString>

class QUrl;
class QWebFrame;

namespace vq {

// A long text that is only the content of a document's body: no document
// type, no html, head, body or frameset tags, no script, and nothing before
// its first tag that the document's start would drop. Such a text is put
// into an empty document's body (putLongBodyText) instead of being loaded as
// a document: the engine then reads it from the string at once, without
// the UTF-8 copy a load is handed, its own copy of that, and the whole
// source it decodes and keeps while it reads on between events; the same
// elements come of it. Shorter texts, and every other text, load as
// documents.
bool isLongBodyText(const QString &html);

// Fills the frame with an empty document at the base address and puts the
// text into its body. The text is put in parts of a few hundred thousand
// characters where every element opened before a part's start is closed,
// so that the engine never copies it whole; a text whose markup gives no
// such places goes in as one part. The body is laid out by
// layOutLongBodyText: the layout of a long text is as large as its
// elements, and the caller may first let go of its copies of the text.
void putLongBodyText(QWebFrame *frame, const QString &html, const QUrl &baseUrl);
// Lays the frame's document out now, as the end of a load lays its
// document out: the frame shows the text at its size from here on.
void layOutLongBodyText(QWebFrame *frame);

} // namespace vq

#endif
