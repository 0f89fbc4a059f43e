#ifndef VQ_WEBVIEWTEXT_H
#define VQ_WEBVIEWTEXT_H

#include <QString>

class QGraphicsWebView;

namespace vq {

// Puts a text into the page of a web view: the first text node of the body
// (in document order, blank ones too) takes it; a body without any text gets
// a new text node inside its first DIV, SPAN, FONT, B, I, U or S child,
// followed down through first such children, or in the body itself. The
// text reaches the page through a bridge object, never as script source.
void setWebViewText(QGraphicsWebView *view, const QString &text);

} // namespace vq

#endif
