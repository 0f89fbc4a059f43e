#ifndef VQ_DOCUMENTSCRIPTS_H
#define VQ_DOCUMENTSCRIPTS_H

class QWebFrame;

namespace vq {

// Takes everything out of the frame's document that could run on its own once
// scripts are allowed in the page: script elements, noscript elements (shown
// only where scripts are off), refresh instructions, event-handler attributes
// and "javascript:" addresses. The rest of the markup stays as it is.
void removeDocumentScripts(QWebFrame *frame);

} // namespace vq

#endif
