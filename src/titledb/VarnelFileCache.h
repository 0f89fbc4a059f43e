#ifndef VQ_VARNELFILECACHE_H
#define VQ_VARNELFILECACHE_H

#include "titledb/FileDocument.h"
#include "titledb/FilePage.h"
#include "titledb/ServerNotes.h"

#include <QHash>
#include <QString>

class QSqlDatabase;
class QStringList;

namespace vq {

// The select list of the wanted columns of a table, with NULL in place of
// each column that the table lacks (an old title that could not be upgraded).
QString titleSelectList(const QSqlDatabase &db, const QString &table, const QStringList &wanted);

// The read cache of a title: its document row, its pages by id and the
// active and previously active page. A plain record without virtual functions.
class VarnelFileCache
{
public:
    VarnelFileCache() = default;
    ~VarnelFileCache();
    VarnelFileCache(const VarnelFileCache &) = delete;
    VarnelFileCache &operator=(const VarnelFileCache &) = delete;

    int activePageId() const { return actPageId; }
    int previousPageId() const { return prevActPageId; }
    QString fileName() const { return filePath; }
    FileDocument document() const { return doc; }
    bool txt2img() const { return doc.txt2img; }

    // The id of the first cached page met with that ord, -1 when none.
    int pageIdByOrd(int ord) const;
    // The cached ord of the page, -1 when it is not cached.
    int pageOrd(int pageId) const;
    int activePageOrd() const;
    // created_by of the cached page (0: the active page); empty when the page
    // is not cached or its owner is "Anonymous".
    QString pageCreatedBy(int pageId) const;
    // The sub label of the cached page (0: the active page); empty for a main
    // page and for a page that is not cached.
    QString pageSub(int pageId) const
    {
        const FilePage *page = pageCache.value(pageId == 0 ? actPageId : pageId);
        return page ? page->sub : QString();
    }
    // Empties the page cache and refills it from the pages and letter_coords
    // rows of the connection; every page starts with preview state 0.
    void reloadPages(const QSqlDatabase &db);
    void clearPages();

    // The cached server notes of the user that lie on the page.
    QList<ServerNote> notesOfUserOnPage(int userId, int pageId) const
    {
        return serverNotes.notesOfUserOnPage(userId, pageId);
    }

    QHash<int, FilePage *> pageCache;
    ServerNotes serverNotes;
    FileDocument doc;
    QString filePath;
    int actPageId = -1;
    int prevActPageId = -1;     // the previously active page (prevPageId() is the step back)
};

} // namespace vq

#endif
