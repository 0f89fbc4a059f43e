#ifndef VQ_IMPORTVQBALANCEDSORTTREEPAGE_H
#define VQ_IMPORTVQBALANCEDSORTTREEPAGE_H

#include "dialogs/BalancedSortTreePage.h"

#include <QList>
#include <QString>

class QSqlDatabase;

namespace vq {

class FilePageRow;
class VarnelFile;

// A page with the properties that travel with it when it is copied into
// another title (the audit fields and ord come with the base); sorts by ord.
class ImportVQBalancedSortTreePage : public BalancedSortTreePage
{
public:
    ImportVQBalancedSortTreePage() = default;
    explicit ImportVQBalancedSortTreePage(const FilePageRow &page);
    ImportVQBalancedSortTreePage(const ImportVQBalancedSortTreePage &) = default;
    ImportVQBalancedSortTreePage &operator=(const ImportVQBalancedSortTreePage &) = default;
    ~ImportVQBalancedSortTreePage() override;

    // Writes every property of the node onto the page through the title's
    // page setters on the connection (the title's own when null). False at
    // the first setter that did not write.
    bool applyTo(VarnelFile *title, QSqlDatabase *db, int pageId) const;

    QString name;
    int gridType = 0;
    bool exc = false;
    bool hidden = false;
    int catId = 0;
    QString icon;
    QString scale;
    QString unit;
    int width = -1;
    int height = -1;
    int fitHeight = 0;
};

// Pointers to the list's pages in ascending ord, as a new array that the
// caller frees with delete[] (the pages stay the list's); null for an empty
// list. The list must not change while the array is used.
BalancedSortTreePage **sortedPageArray(QList<BalancedSortTreePage> &pages);
BalancedSortTreePage **sortedPageArray(QList<ImportVQBalancedSortTreePage> &pages);

} // namespace vq

#endif
