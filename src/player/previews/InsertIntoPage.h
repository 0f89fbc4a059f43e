// "Vložit do stránky" of the dock's lists: copies of media items or album
// icons put on a page the user chooses.
#ifndef VQ_INSERTINTOPAGE_H
#define VQ_INSERTINTOPAGE_H

#include <QList>

namespace vq {

// Asks for the page ("Folvex - Vložení na stránku") and writes copies of the
// item rows there; the new ids, empty when the user cancelled.
QList<int> insertItemCopiesIntoChosenPage(const QList<int> &itemIds);
// The same for the icons of photo albums.
QList<int> insertAlbumIconsIntoChosenPage(const QList<int> &albumIds);

// The copies without asking: each row in no group and no album, visible, on
// layer 112, centred on the middle of what the page view shows when the page
// is the one shown and no slide show covers it, else on the middle of the
// page. The page scene gets the copies of the page shown. A failed insert
// ends the run; the copies made before it stay. The new ids in order.
QList<int> insertItemCopies(const QList<int> &itemIds, int pageId);
// Album icons of 32 x 32 around the same point, each 5 pixels further right
// and down than the one before.
QList<int> insertAlbumIcons(const QList<int> &albumIds, int pageId);

} // namespace vq

#endif
