#ifndef VQ_TITLEWEBACCESS_H
#define VQ_TITLEWEBACCESS_H

#include <QStringList>

class QWebPage;

namespace vq {

// The folders whose files a web view of title content may read: the open
// title's folder, its home copy while the title is edited there, and its
// mirror in the cache folder when there is one. Empty without an open title.
QStringList titleContentFolders();

// Gives a web view of title content its own allow-list: files only inside
// the title's folders and the extra folders, qrc: and data: addresses; every
// other address is refused. The page's own settings are used, never the
// global ones.
void confineToTitle(QWebPage *page, const QStringList &extraFolders = QStringList());

// The same for a page just made, which has shown nothing and run no script
// (isolateNewWebPage).
void confineNewPageToTitle(QWebPage *page, const QStringList &extraFolders = QStringList());

} // namespace vq

#endif
