#ifndef VQ_COPYPAGEITEMS_H
#define VQ_COPYPAGEITEMS_H

#include <QString>

class QSqlDatabase;

namespace vq {

class BalancedSortTreePage;
class ImportVQBalancedSortTreePage;
class VarnelFile;

// Copying one page with everything that hangs on it from one title database
// onto a page of another: the page's properties and letter coordinates, its
// items with their files (ItemFileCopier), the groups, image maps and photo
// albums of those items, and the item and group ids inside scripts, snap
// texts and image-map actions, which follow the new rows. Every write is
// checked: the result is empty on success, otherwise the message that
// stopped the copy. Rows written before a failure stay in the destination's
// transaction; the caller keeps or rolls back the whole copy (a savepoint).

// Copies the page of another title (read through source) onto the active
// page of the open title. sourcePages and destPages pair pages by position
// (both in ascending ord, n each); a jump to a paired source page jumps to
// its destination page.
QString copyPageItems(QSqlDatabase *source, VarnelFile *title, const QString &sourceFolder,
                      const QString &destFolder, BalancedSortTreePage **sourcePages,
                      BalancedSortTreePage **destPages, int n,
                      const ImportVQBalancedSortTreePage *sourcePage);

// Copies the page of that id of another title onto the active page; jumps to
// the page itself jump to the active page.
QString copyPageFromDatabase(QSqlDatabase *source, VarnelFile *title, const QString &sourceFolder,
                             const QString &destFolder, int sourcePageId);

// The other way round: the active page of the open title onto an existing
// page of another title database, all its properties included; exercise
// folders are numbered within that title.
QString copyActivePageItems(VarnelFile *title, QSqlDatabase *dest, const QString &sourceFolder,
                            const QString &destFolder, int destPageId);

} // namespace vq

#endif
