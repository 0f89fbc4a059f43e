// "Vložit do stránky" of the dock's lists: copies of page objects or album
// icons put on the page the main window shows.
#ifndef VQ_INSERTINTOSHOWNPAGE_H
#define VQ_INSERTINTOSHOWNPAGE_H

#include <QChar>
#include <QList>

namespace vq {

// kind: 'i' for items, 'a' for albums, as in the lists' drag data. The
// objects go to the middle of what the page view shows, or of the page while
// a slide show covers it; nothing happens without a main window or ids.
void insertIntoShownPage(QChar kind, const QList<int> &ids);

} // namespace vq

#endif
