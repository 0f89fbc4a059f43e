#include "titledb/VarnelFileCache.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QStringList>
#include <QVariant>

namespace vq {

namespace {

// The select list of the wanted columns, NULL for each that the table lacks:
// a title that could not be brought up to date (a read-only file of an old
// version) still reads, with the missing columns empty.
QString cacheSelectList(const QSqlDatabase &db, const QString &table, const QStringList &wanted)
{
    QStringList present;
    QSqlQuery info(db);
    if (info.exec(QStringLiteral("pragma table_info(") + table + QStringLiteral(");"))) {
        while (info.next())
            present << info.value(1).toString();
    }
    QStringList list;
    for (const QString &column : wanted)
        list << (present.isEmpty() || present.contains(column) ? column : QStringLiteral("NULL"));
    return list.join(QStringLiteral(", "));
}

} // namespace

QString titleSelectList(const QSqlDatabase &db, const QString &table, const QStringList &wanted)
{
    return cacheSelectList(db, table, wanted);
}

VarnelFileCache::~VarnelFileCache()
{
    clearPages();
}

void VarnelFileCache::clearPages()
{
    qDeleteAll(pageCache);
    pageCache.clear();
}

int VarnelFileCache::pageIdByOrd(int ord) const
{
    for (auto it = pageCache.constBegin(); it != pageCache.constEnd(); ++it) {
        if (it.value()->ord == ord)
            return it.key();
    }
    return -1;
}

int VarnelFileCache::pageOrd(int pageId) const
{
    const FilePage *page = pageCache.value(pageId, nullptr);
    return page ? page->ord : -1;
}

int VarnelFileCache::activePageOrd() const
{
    return pageOrd(actPageId);
}

QString VarnelFileCache::pageCreatedBy(int pageId) const
{
    const FilePage *page = pageCache.value(pageId == 0 ? actPageId : pageId, nullptr);
    if (!page || page->createdBy == QLatin1String("Anonymous"))
        return QString();
    return page->createdBy;
}

void VarnelFileCache::reloadPages(const QSqlDatabase &db)
{
    clearPages();
    QSqlQuery query(db);
    static const QStringList pageColumns = {
        QStringLiteral("id"), QStringLiteral("ord"), QStringLiteral("master_id"),
        QStringLiteral("hidden"), QStringLiteral("sub"), QStringLiteral("name"),
        QStringLiteral("cat_id"), QStringLiteral("grid_type"), QStringLiteral("exc"),
        QStringLiteral("icon"), QStringLiteral("scale"), QStringLiteral("unit"),
        QStringLiteral("width"), QStringLiteral("height"), QStringLiteral("fit_height"),
        QStringLiteral("created_by"), QStringLiteral("sync_id")};
    if (query.exec(QStringLiteral("select ") + cacheSelectList(db, QStringLiteral("pages"), pageColumns)
                   + QStringLiteral("\nfrom pages;"))) {
        while (query.next()) {
            auto *page = new FilePage(
                query.value(1).toInt(), query.value(2).toInt(), query.value(3).toInt() != 0,
                query.value(4).toString(), query.value(5).toString(), query.value(6).toInt(),
                query.value(7).toInt(), query.value(8).toInt() != 0, query.value(9).toString(),
                query.value(10).toString(), query.value(11).toString(), query.value(12).toInt(),
                query.value(13).toInt(), query.value(14).toInt(), query.value(15).toString(),
                query.value(16).toByteArray());
            const int id = query.value(0).toInt();
            delete pageCache.value(id, nullptr);
            pageCache.insert(id, page);
        }
    }
    QSqlQuery coords(db);
    if (coords.exec(QStringLiteral("select pg_id, letters, coords from letter_coords;"))) {
        while (coords.next()) {
            FilePage *page = pageCache.value(coords.value(0).toInt(), nullptr);
            if (page) {
                page->letters = coords.value(1).toString();
                page->coords = coords.value(2).toString();
            }
        }
    }
}

} // namespace vq
