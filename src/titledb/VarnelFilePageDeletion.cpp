// Deleting a page with everything that belongs to it, on the open title or on
// another title's connection, the letter coordinates of all pages, and the
// wholesale removals of page previews and page screenshots.

#include "titledb/VarnelFile.h"

#include "app/Prompts.h"
#include "titledb/FilePage.h"
#include "titledb/SqlText.h"
#include "titledb/TitleChanges.h"
#include "titledb/TitleSavepoint.h"
#include "titledb/UndoLog.h"

#include <QMap>
#include <QPair>
#include <QMessageBox>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

#include <sqlite3.h>

namespace vq {

namespace {

// The letter before the label's first one (Latin-1 code minus one, modulo
// 256; a letter outside Latin-1 counts as code 0).
QString pageDeletionLetterBefore(const QString &label)
{
    const ushort code = label.isEmpty() ? 0 : label.at(0).unicode();
    const int latin = code > 255 ? 0 : int(code);
    return QString(QChar(ushort((latin + 255) % 256)));
}

// A page created up to the publication of the title (the document's
// created_on) is a published page.
bool pageDeletionIsPublished(const QString &documentCreatedOn, const QString &pageCreatedOn)
{
    return !documentCreatedOn.isEmpty() && !(documentCreatedOn < pageCreatedOn);
}

} // namespace

bool VarnelFile::deleteActivePage()
{
    return deletePage(activePageId_);
}

bool VarnelFile::deletePage(int pageId, QSqlDatabase *db)
{
    int docId = 1;
    int ord = 0;
    QString label;
    bool isSubPage = false;
    int masterId = 0;
    // The sub-pages of the master by label, the page itself among them.
    QMap<QString, int> siblings;
    FilePage *page = nullptr;
    pageDeletionFailure_.clear();
    const auto refusePublished = [this]() {
        if (!quiet)
            prompts::information(prompts::dialogParent(), tr("Chyba"),
                                 tr("Vypublikovanou řádnou stránku nelze smazat."), QMessageBox::Ok);
        return false;
    };
    QSqlDatabase connection = connectionFor(db);

    if (db) {
        if (!connection.isOpen())
            return false;
        const FilePageRow row = readPage(pageId, db);
        if (row.id != pageId)
            return false;
        if (!checkPageOwnerName(row.createdBy == QLatin1String("Anonymous") ? QString() : row.createdBy))
            return false;
        ord = row.ord;
        label = row.sub;
        isSubPage = row.masterId > 0;
        masterId = row.masterId;
        if (isSubPage) {
            for (const FilePageRow &sibling : readSubPages(masterId, db))
                siblings.insert(sibling.sub, sibling.id);
        } else if (!deletePublishedPages
                   && pageDeletionIsPublished(FileDocument::load(connection, 1).createdOn, row.createdOn)) {
            return refusePublished();
        }
        QSqlQuery count(connection);
        if (!execPageStatement(count,
                               QStringLiteral("select count(1) from pages where doc_id = ? and master_id = ?;"),
                               {1, pageId})
            || !count.next() || count.value(0).toInt() > 0)
            return false;
    } else {
        if (!database || !checkPageOwner(pageId))
            return false;
        page = pageById(pageId);
        if (!page)
            return false;
        // A main page that still has sub-pages stays.
        for (const FilePage *other : qAsConst(pagesCache())) {
            if (other->masterId == pageId)
                return false;
        }
        docId = documentId;
        ord = page->ord;
        label = page->sub;
        isSubPage = page->masterId > 0;
        masterId = page->masterId;
        if (isSubPage) {
            siblings = subPages(masterId);
        } else if (!deletePublishedPages && !document_.createdOn.isEmpty()) {
            QSqlQuery query(connection);
            if (!execPageStatement(query, QStringLiteral("select created_on from pages where id = ?;"), {pageId})
                || !query.next())
                return false;
            if (pageDeletionIsPublished(document_.createdOn, query.value(0).toString()))
                return refusePublished();
        }
    }

    // The page that becomes active in its place.
    int nextActive = activePageId_;
    if (!db && pageId == activePageId_) {
        if (!isSubPage) {
            const int after = pageIdByOrd(ord + 1);
            nextActive = (after >= 0 && pageSub(after).isEmpty()) ? after : pageIdByOrd(ord - 1);
        } else {
            QMap<QString, int> others = siblings;
            others.remove(label);
            if (others.isEmpty()) {
                nextActive = masterId;
            } else {
                auto above = others.upperBound(label);
                nextActive = above != others.end() ? above.value() : (--others.end()).value();
            }
        }
    }
    if (!db && !checkWritable())
        return false;

    // Everything of the page goes, or nothing does.
    const int previewState = page ? page->previewState : 0;
    QSqlQuery control(connection);
    TitleSavepoint savepoint(control, QStringLiteral("page_structure"));
    QSqlQuery query(connection);
    const QVariantList pageValue{pageId};
    // The cause of a failed statement is kept for the report: the
    // connection's own last error says nothing once the savepoint has
    // rolled back.
    int failureCode = 0;
    const auto fail = [&savepoint, &failureCode](const QString &reason, int sqliteCode) {
        savepoint.fail(reason);
        failureCode = sqliteCode;
        return false;
    };
    const auto failQuery = [&fail, &query]() {
        return fail(query.lastError().databaseText(), query.lastError().nativeErrorCode().toInt());
    };
    const auto run = [&failQuery, &query](const QString &sql, const QVariantList &values) {
        return execPageStatement(query, sql, values) || failQuery();
    };
    bool ok = savepoint.ok() && run(QStringLiteral("delete from page_previews\nwhere page_id = ?;"), pageValue)
        && run(QStringLiteral("select id, type from items\nwhere pg_id = ?;"), pageValue);
    QList<QPair<int, QString>> items;
    while (ok && query.next())
        items.append(qMakePair(query.value(0).toInt(), query.value(1).toString()));
    if (ok && query.lastError().isValid())
        ok = failQuery();
    query.finish();
    if (ok) {
        emit TitleChanges::instance()->itemListsHeld();
        for (int i = items.size() - 1; ok && i >= 0; --i) {
            ok = removeItemRow(items.at(i).first, db, pageId, items[i].second);
            // The item's own savepoint rolled back its step; what it met
            // stays with the connection's record of it.
            const int code = ok ? SQLITE_OK : TitleSavepoint::lastFailureCode(sqliteHandle(connection));
            if (!ok)
                fail(code == SQLITE_OK ? tr("položku strany se nepodařilo odstranit")
                                       : QString::fromUtf8(sqlite3_errstr(code)),
                     code);
        }
        emit TitleChanges::instance()->itemListsReleased();
    }
    ok = ok && run(QStringLiteral("delete from letter_coords\nwhere pg_id = ?;"), pageValue)
        && run(QStringLiteral("delete from pages\nwhere id = ?;"), pageValue)
        && run(QStringLiteral("update pages\nset ord = ord - 1\nwhere doc_id = ?\nand ord > ?;"), {docId, ord});
    QMap<int, QString> relabelled;
    for (auto it = siblings.constBegin(); ok && it != siblings.constEnd(); ++it) {
        if (!(it.key() > label))
            continue;
        const QString letter = pageDeletionLetterBefore(it.key());
        ok = run(QStringLiteral("update pages set sub = ? where id = ?;"), {letter, it.value()});
        relabelled.insert(it.value(), letter);
    }
    QList<PageReferenceChange> retargeted;
    if (ok && !retargetPageRows(connection, query, ord, 0, -1, nullptr, retargeted))
        ok = failQuery();
    // Rolled back here when anything failed, before the transaction may be
    // begun again below: what was done of the page is then out of the
    // journal of changes too.
    if (!ok)
        savepoint.fail(QString());
    const bool kept = savepoint.finish();
    if (ok && !kept)
        failureCode = savepoint.failureCode();
    ok = ok && kept;
    if (!ok) {
        pageDeletionFailure_ = savepoint.reason();
        // A damaged part of the file met on the way leaves the title's
        // transaction unable to commit: it is begun again.
        if (!db)
            renewAfterDamage(pageDeletionFailure_, failureCode);
        // The item removals marked the page's preview; the page is back as it was.
        if (page)
            page->previewState = previewState;
        return false;
    }
    if (db)
        return true;

    setUnsaved(-1);
    pagesCache().remove(pageId);
    delete page;
    page = nullptr;
    emit TitleChanges::instance()->pagesRemoved();
    for (FilePage *other : qAsConst(pagesCache())) {
        if (other->ord > ord)
            --other->ord;
    }
    for (auto it = relabelled.constBegin(); it != relabelled.constEnd(); ++it) {
        if (FilePage *sibling = pageById(it.key()))
            sibling->sub = it.value();
    }
    announcePageReferences(retargeted);
    // Neither the removed items nor the rewritten references can be undone.
    clearUndo();
    if (pageId == activePageId_) {
        activePageId_ = nextActive;
        if (previousPageId_ == pageId)
            previousPageId_ = nextActive;
    } else if (previousPageId_ == pageId) {
        previousPageId_ = activePageId_;
    }
    return true;
}

void VarnelFile::clearLetterCoords(QSqlDatabase *db)
{
    if (!db) {
        if (!database || !checkWritable())
            return;
        setUnsaved(-1);
    }
    QSqlDatabase connection = connectionFor(db);
    if (!connection.isOpen())
        return;
    QSqlQuery query(connection);
    if (!query.exec(QStringLiteral("delete from letter_coords")) || db)
        return;
    for (FilePage *page : qAsConst(pagesCache())) {
        page->letters.clear();
        page->searchLetters.clear();
        page->letterCoords.clear();
    }
}

bool VarnelFile::deleteAllPagePreviews()
{
    if (!database)
        return false;
    QSqlQuery query(*database);
    return query.exec(QStringLiteral("delete from page_previews;"));
}

bool VarnelFile::deletePagePreview(int pageId, QSqlDatabase *db)
{
    const QSqlDatabase connection = VarnelFile::connectionFor(db);
    if (!connection.isValid() || !connection.isOpen())
        return false;
    QSqlQuery query(connection);
    return execBound(query, QStringLiteral("delete from page_previews where page_id = ?"), {pageId});
}

void VarnelFile::removePageScreens()
{
    if (!database)
        return;
    readyUndoLogForWrites();
    QSqlQuery query(*database);
    query.exec(QStringLiteral("delete from items where created_by = 'page_screens';"));
    query.exec(QStringLiteral("delete from users where login = 'page_screens';"));
}

} // namespace vq
