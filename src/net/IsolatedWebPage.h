#ifndef VQ_ISOLATEDWEBPAGE_H
#define VQ_ISOLATEDWEBPAGE_H

#include <QStringList>
#include <QVariant>

class QWebPage;

namespace vq {

class WatchingNetworkAccessManager;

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

// The same for a page just made, which has shown nothing and on which no
// script has run: the isolation is put into each window when the engine
// announces it, before its first script, instead of at once as well.
void isolateNewWebPage(QWebPage *page, const QStringList &allowedFolders,
                       const QStringList &allowedSchemes = QStringList());

// The same for a page just made that lays content out only to see what it
// does: nothing is allowed, and its network manager, returned, counts the
// requests it refuses.
WatchingNetworkAccessManager *isolateNewWatchedWebPage(QWebPage *page);

// For pages that lay out text from a title: JavaScript stays off, so
// nothing the text brings ever runs; runOwnScript turns it on only for the
// moment our own code runs in the main frame and gives back its result.
void switchOffPageScripts(QWebPage *page);
QVariant runOwnScript(QWebPage *page, const QString &code);

} // namespace vq

#endif
