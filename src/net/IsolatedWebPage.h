#ifndef VQ_ISOLATEDWEBPAGE_H
#define VQ_ISOLATEDWEBPAGE_H

#include <QStringList>

class QWebPage;

namespace vq {

// Shuts a web page that runs or lays out text from a title off from
// everything outside it: every request of the page and its frames is refused,
// WebSockets and workers (which open their own connections) are taken away,
// plugins, storage and access to local files are off. The page keeps
// JavaScript as it has it.
void isolateWebPage(QWebPage *page);

// The same, except that the page's requests go through a
// vq::ConfinedNetworkAccessManager with these lists: files inside the allowed
// folders, and URLs of the allowed schemes, are answered.
void isolateWebPage(QWebPage *page, const QStringList &allowedFolders,
                    const QStringList &allowedSchemes = QStringList());

} // namespace vq

#endif
