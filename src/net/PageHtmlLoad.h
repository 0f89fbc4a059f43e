#ifndef VQ_PAGEHTMLLOAD_H
#define VQ_PAGEHTMLLOAD_H

class QString;
class QWebPage;

namespace vq {

// Sets the markup of the page's main frame (no base address) and waits,
// taking no user input, until the page reports it loaded or limitMs passes.
void loadHtmlAndWait(QWebPage &page, const QString &html, int limitMs);

} // namespace vq

#endif
