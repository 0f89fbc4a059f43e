// Writing new rows for the program's insert actions: a page item through the
// row builder of its type, a photo album, a main page or a sub-page, the next free exercise
// folder, and the item source those actions set afterwards.
// Every value is bound to its statement.

#include "titledb/VarnelFile.h"

#include "app/PrefStore.h"
#include "titledb/FileItem.h"
#include "titledb/FileItemCache.h"
#include "titledb/FilePage.h"
#include "titledb/ItemKinds.h"
#include "titledb/TitleChanges.h"
#include "titledb/TitleSavepoint.h"
#include "titledb/UnreadItemText.h"
#include "titledb/SqlText.h"
#include "titledb/SyncId.h"
#include "util/TitleLimits.h"

#include <QFileInfo>
#include <QList>
#include <QPair>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

namespace vq {

namespace {

QSqlDatabase insertItemConnection(QSqlDatabase *db)
{
    return db ? *db : QSqlDatabase::database(QLatin1String(QSqlDatabase::defaultConnection), false);
}


// True when a pages row with that id exists on the connection.
bool insertItemPageExists(const QSqlDatabase &connection, int pageId)
{
    QSqlQuery query(connection);
    if (!query.prepare(QStringLiteral("select id from pages\nwhere id = ?;")))
        return false;
    query.addBindValue(pageId);
    return query.exec() && query.next();
}

// The highest exercise number that the src of one items row names, -1 when
// it names none: "swf/user_swf/exc" followed by at least four characters up
// to the next "/" (or the end) that read as a decimal number.
qint64 exerciseFolderNumber(QString src)
{
    static const QLatin1String head("swf/user_swf/exc");
    src.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (!src.startsWith(head))
        return -1;
    int end = src.indexOf(QLatin1Char('/'), head.size());
    if (end < 0)
        end = src.size();
    const QString digits = src.mid(head.size(), end - head.size());
    if (digits.size() < 4)
        return -1;
    // Wide enough that no number a title holds makes the next one overflow.
    if (digits.size() > 15)
        return -1;
    for (const QChar c : digits) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return -1;
    }
    bool ok = false;
    const qint64 number = digits.toLongLong(&ok, 10);
    return ok && number >= 0 ? number : -1;
}

} // namespace

int VarnelFile::insertItem(FileItem &row, int pageId, QSqlDatabase *db, QByteArray *syncId)
{
    if (row.type.isEmpty())
        return -1;
    if (!db) {
        insertFailure.clear();
        // The row must land in the open transaction, never commit on its
        // own after SQLite dropped it.
        if (!readOnly)
            checkTransaction();
    }
    if (row.srcUnread)
        return insertUnreadTextCopy(row, pageId, db, syncId);
    if (row.keepsSrcInTitle()) {
        // The copy gets the text its record left in the title; the record
        // stays without it. A record whose row is gone has no text to give,
        // and an empty copy is never made.
        row.src = wholeItemSrc(row);
        if (row.src.isNull())
            return -1;
        const int id = insertItemRow(row, pageId, db, syncId);
        row.src = QString();
        return id;
    }
    // A failed write may have cost the transaction: the next write or save
    // writes the changes before it again (not here, where an operation of
    // several statements may still be under way).
    return insertItemRow(row, pageId, db, syncId);
}

int VarnelFile::insertUnreadTextCopy(FileItem &row, int pageId, QSqlDatabase *db, QByteArray *syncId)
{
    // The record holds no text: only the stored row of this title can give
    // it, copied by SQLite without the program reading it. A record of
    // another title (or for another one) has none to give, and an empty
    // copy is never made.
    const int sourceId = row.id;
    if (db || !database || !database->isOpen() || !UnreadItemText::isStored(*database, sourceId))
        return -1;
    TitleSavepoint step(*database, QStringLiteral("vq_copy_unread_text"));
    if (!step.ok())
        return 0;
    row.srcUnread = false;
    const int id = insertItemRow(row, pageId, db, syncId);
    row.srcUnread = true;
    if (id < 1)
        return id;
    step.run(QStringLiteral("update items set src = (select src from items where id = ?)\nwhere id = ?;"),
             {sourceId, id});
    if (!step.ok()) {
        // The reason is read before the rollback makes SQLite forget it.
        insertFailed(step.failureCode(), step.reason());
        step.finish();
        return 0;
    }
    return step.finish() ? id : 0;
}

int VarnelFile::insertItemRow(FileItem &row, int pageId, QSqlDatabase *db, QByteArray *syncId)
{
    int page = pageId;
    if (db) {
        if (page < 1)
            return -1;
        if (!insertItemPageExists(*db, page))
            return -1;
    } else if (!holdsPage(page)) {
        page = activePageId();
    }

    // The caller's sync id bytes, or a new id that is handed back to it.
    QByteArray sync = syncId ? *syncId : QByteArray();
    if (sync.isEmpty()) {
        sync = newSyncId();
        if (syncId)
            *syncId = sync;
    }

    const QString &type = row.type;
    if (type == itemkind::image) {
        return row.src.endsWith(QLatin1String("gif")) ? insertAnimGifRow(row, page, db, sync)
                                                       : insertImageRow(row, page, db, sync);
    }
    if (type == itemkind::text)
        return insertTextRow(row, page, db, sync);
    if (type == itemkind::note)
        return insertNoteRow(row, page, db, sync);
    if (type == itemkind::flash)
        return insertFlashRow(row, page, db, sync);
    if (type == itemkind::point)
        return insertPointRow(row, page, db, sync);
    if (type == itemkind::line)
        return insertLineRow(row, page, db, sync);
    if (type == itemkind::rect)
        return insertRectRow(row, page, db, sync);
    if (type == itemkind::svg)
        return insertSvgRow(row, page, db, sync);
    if (type == itemkind::ellipse)
        return insertEllipseRow(row, page, db, sync);
    if (type == itemkind::audio)
        return insertAudioRow(row, page, db, sync);
    if (type.startsWith(QLatin1String("video")))
        return insertVideoRow(row, page, db, sync);
    if (type == itemkind::extapp)
        return insertExtAppRow(row, page, db, sync);
    if (type == itemkind::jump)
        return insertJumpRow(row, page, db, sync);
    if (type == itemkind::script)
        return insertScriptRow(row, page, db, sync);
    if (type == itemkind::link)
        return insertLinkRow(row, page, db, sync);
    if (type == itemkind::album)
        return insertAlbumRow(row, page, db, sync);
    if (type == itemkind::vqTitle)
        return insertVQRow(row, page, db, sync);
    if (type == itemkind::web)
        return insertWebRow(row, page, db, sync);
    if (type == itemkind::freehand)
        return insertFreeHandRow(row, page, db, sync);
    if (type == itemkind::mathml)
        return insertMathMLRow(row, page, db, sync);
    if (type == itemkind::timeline)
        return insertTimeLineRow(row, page, db, sync);
    if (type == itemkind::ocr)
        return insertOCRRow(row, page, db, sync);
    if (type == itemkind::poly || type == itemkind::polyline)
        return insertPolyRow(row, page, db, sync);
    if (type == itemkind::arc)
        return insertArcRow(row, page, db, sync);
    if (type == itemkind::textfield)
        return insertTextFieldRow(row, page, db, sync);
    if (type == itemkind::singlechoice)
        return insertSingleChoiceRow(row, page, db, sync);
    if (type == itemkind::game)
        return insertGameRow(row, page, db, sync);
    return -1;
}

int VarnelFile::insertTextRow(const FileItem &item, int pageId, QSqlDatabase *db, const QByteArray &syncId)
{
    if (!db)
        setUnsaved(pageId);
    const QSqlDatabase connection = insertItemConnection(db);
    if (!connection.isOpen())
        return 0;
    // The positioned words of the HTML are laid out now unless the record
    // brings them; a layout that cannot be made is stored as ''.
    const QString src2 = item.src2.isEmpty() ? getSrc2(item.width, item.src) : item.src2;
    QSqlQuery query(connection);
    if (!query.prepare(QStringLiteral(
            "insert into items(pg_id, type, left, top, width, height, src, src2, layer, prev_img, name, "
            "locked_by, script, deactivated, ignore_move, hidden, created_by, created_on, angle, href, "
            "home, snap_mark, snap_target, snap_accept, snap_revoke, prop, sync_id)\n"
            "values(?, 'text', ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, datetime('now'), ?, ?, ?, ?, "
            "?, ?, ?, ?, ?);")))
        return 0;
    query.addBindValue(pageId);
    query.addBindValue(item.left);
    query.addBindValue(item.top);
    query.addBindValue(item.width);
    query.addBindValue(item.height);
    query.addBindValue(sqlTextValue(item.src));
    query.addBindValue(sqlTextValue(src2));
    query.addBindValue(item.layer);
    query.addBindValue(sqlTextValue(item.prevImg));
    query.addBindValue(sqlTextValue(item.name));
    query.addBindValue(item.locked ? QStringLiteral("anonymous") : QString(QLatin1String("")));
    query.addBindValue(sqlTextValue(item.script));
    query.addBindValue(item.deactivated ? 1 : 0);
    query.addBindValue(item.ignoreMove ? 1 : 0);
    query.addBindValue(item.visible ? 0 : 1);
    query.addBindValue(sqlTextValue(currentUser()));
    query.addBindValue(item.angle);
    query.addBindValue(sqlTextValue(item.href));
    query.addBindValue(item.home ? 1 : 0);
    query.addBindValue(item.snapMark);
    query.addBindValue(item.snapTarget);
    query.addBindValue(sqlTextValue(item.snapAccept));
    query.addBindValue(sqlTextValue(item.snapRevoke));
    query.addBindValue(sqlTextValue(item.prop));
    query.addBindValue(syncIdValue(syncId));
    if (!query.exec()) {
        // As for every other kind: the reason is kept for the message and
        // the row's journal entries go.
        if (!db) {
            const QSqlError error = query.lastError();
            insertFailed(error.nativeErrorCode().toInt(), error.databaseText());
        }
        return 0;
    }
    bool ok = false;
    const int id = query.lastInsertId().toInt(&ok);
    return ok && id > 0 ? id : 0;
}

QString VarnelFile::newExerciseFolder(const QString &titleFolder, QSqlDatabase *db)
{
    return newExerciseFolders(titleFolder, 1, db).value(0);
}

QStringList VarnelFile::newExerciseFolders(const QString &titleFolder, int count, QSqlDatabase *db)
{
    qint64 highest = 0;
    const QSqlDatabase connection = insertItemConnection(db);
    if (connection.isOpen()) {
        QSqlQuery query(connection);
        if (query.prepare(QStringLiteral("select src\nfrom items\n"
                                         "where (type = 'flash' or type = 'web' or type = 'game' "
                                         "or type = 'link')\nand src like ?;"))) {
            query.addBindValue(QStringLiteral("swf%exc%"));
            if (query.exec()) {
                while (query.next())
                    highest = qMax(highest, exerciseFolderNumber(query.value(0).toString()));
            }
        }
    }
    QString base = titleFolder;
    if (!base.isEmpty() && !base.endsWith(QLatin1Char('/')) && !base.endsWith(QLatin1Char('\\')))
        base += QLatin1Char('/');
    // A name whose folder (or any file) is already on disk is passed over:
    // what lies there may belong to something else, so it is never deleted.
    QStringList names;
    for (qint64 number = highest + 1; names.size() < count; ++number) {
        const QString name = QStringLiteral("user_swf/exc%1").arg(number, 4, 10, QLatin1Char('0'));
        const QFileInfo target(base + QStringLiteral("swf/") + name);
        if (!target.exists() && !target.isSymLink())
            names.append(name);
    }
    return names;
}

int VarnelFile::createAlbum(const QList<int> &itemIds, const QString &name, QSqlDatabase *db,
                            const QByteArray &syncId)
{
    if (!db) {
        if (!checkWritable())
            return 0;
        setUnsaved(-1);
    }
    // A failed insert makes no album: no item is tied to a row that does
    // not exist and nobody is told of one.
    const int albumId = insertWithMembers(insertItemConnection(db),
                                          QStringLiteral("insert into photo_albums(name, created_by, sync_id)\n"
                                                         "values(?, ?, ?);\n"),
                                          {sqlTextValue(name), sqlTextValue(currentUser()), syncIdValue(syncId)},
                                          QStringLiteral("update items\nset album_id = ?\nwhere id = ?;"), itemIds);
    if (albumId < 1)
        return 0;
    if (!db) {
        TitleChanges *changes = TitleChanges::instance();
        emit changes->albumCreated(albumId, name);
        for (const int itemId : itemIds)
            emit changes->itemStateChanged(itemId, albumId);
    }
    return albumId;
}

int VarnelFile::insertSubPage(int masterPageId, QSqlDatabase *db, const QByteArray &syncId)
{
    // A sub-page asked for a sub-page goes to the same master.
    int masterId = masterPageId;
    int docId = 1;
    if (db) {
        const FilePageRow row = readPage(masterPageId, db);
        if (row.masterId > 0)
            masterId = row.masterId;
    } else {
        const FilePage *page = pageById(masterPageId);
        if (!hasPages() || !page)
            return -1;
        if (page->masterId > 0)
            masterId = page->masterId;
        docId = documentId;
        if (!checkWritable())
            return -1;
        insertFailure.clear();
        setUnsaved(-1);
        clearUndo();
    }
    const QSqlDatabase connection = insertItemConnection(db);
    if (!connection.isOpen())
        return -1;

    // The ord after every page of the document, the master's next letter.
    const int ord = maxPageOrd(db, docId) + 1;
    const QString letter = nextSubLetter(masterId, db, docId);
    const QString user = currentUser();
    QSqlQuery insert(connection);
    if (!execPageStatement(insert,
                           QStringLiteral("insert into pages(doc_id, master_id, ord, sub, created_by, "
                                          "scale, sync_id)\nvalues(?, ?, ?, ?, ?, ?, ?);"),
                           {docId, masterId, ord, sqlTextValue(letter), sqlTextValue(user),
                            sqlTextValue(prefs.defaultScale), syncIdValue(syncId)})) {
        // Why the page is not there, for the caller's message (a full disk).
        const QSqlError error = insert.lastError();
        if (!db && error.isValid())
            insertFailure = writeFailureReason(error.nativeErrorCode().toInt(), error.databaseText());
        return -1;
    }
    bool ok = false;
    const int id = insert.lastInsertId().toInt(&ok);
    if (!ok || id < 1)
        return -1;
    if (!db) {
        delete pagesCache().value(id, nullptr);
        pagesCache().insert(id, new FilePage(ord, masterId, false, letter, QString(), 0, 0, 0, QString(),
                                           prefs.defaultScale, QString(), -1, -1, 0, user, syncId));
    }
    return id;
}

int VarnelFile::insertPage(int afterOrd, QSqlDatabase *db, const QByteArray &syncId)
{
    int docId = 1;
    if (!db) {
        if (!database || !checkWritable())
            return -1;
        docId = documentId;
    }
    const QSqlDatabase connection = insertItemConnection(db);
    if (!connection.isOpen())
        return -1;

    // The later pages move up, the new page fills the gap and the references
    // follow their pages: all of it or nothing.
    const QString user = currentUser();
    const int ord = afterOrd + 1;
    QSqlQuery control(connection);
    TitleSavepoint savepoint(control, QStringLiteral("page_structure"));
    QSqlQuery query(connection);
    int id = -1;
    QList<PageReferenceChange> retargeted;
    if (!db)
        insertFailure.clear();
    // Why the page is not there, for the caller's message (a full disk).
    auto failed = [&]() {
        const QSqlError error = query.lastError();
        if (!db && error.isValid())
            insertFailure = writeFailureReason(error.nativeErrorCode().toInt(), error.databaseText());
        return -1;
    };
    if (!savepoint.ok()
        || !execPageStatement(query, QStringLiteral("update pages\nset ord = ord + 1\nwhere doc_id = ?\nand ord > ?;"),
                              {docId, afterOrd})
        || !execPageStatement(query,
                              QStringLiteral("insert into pages(doc_id, ord, created_by, scale, sync_id)\n"
                                             "values(?, ?, ?, ?, ?);"),
                              {docId, ord, sqlTextValue(user), sqlTextValue(prefs.defaultScale),
                               syncIdValue(syncId)}))
        return failed();
    bool ok = false;
    id = query.lastInsertId().toInt(&ok);
    if (!ok || id < 1 || !retargetPageRows(connection, query, afterOrd, 0, 1, nullptr, retargeted)
        || !savepoint.finish())
        return failed();
    if (db)
        return id;

    setUnsaved(-1);
    for (FilePage *page : qAsConst(pagesCache())) {
        if (page->ord > afterOrd)
            ++page->ord;
    }
    delete pagesCache().value(id, nullptr);
    pagesCache().insert(id, new FilePage(ord, -1, false, QString(), QString(), 0, 0, 0, QString(),
                                       prefs.defaultScale, QString(), -1, -1, 0, user, syncId));
    announcePageReferences(retargeted);
    // The rewritten references are no step the user can undo.
    clearUndo();
    return id;
}

bool VarnelFile::insertPageAfterActive()
{
    if (!holdsPage(activePageId_))
        return false;
    const int id = insertPage(activePageOrd());
    return id > 0 && setActivePage(id) != -1;
}

bool VarnelFile::insertPageBeforeActive()
{
    if (!holdsPage(activePageId_))
        return false;
    const int id = insertPage(activePageOrd() - 1);
    return id > 0 && setActivePage(id) != -1;
}

bool VarnelFile::setItemSrc(int id, bool home, QString &src, QSqlDatabase *db)
{
    return writeItemSrc(id, home, src, db, -1, QString());
}

bool VarnelFile::setItemSrc(int id, bool home, QString &src, int laidOutWidth, const QString &laidOut)
{
    return writeItemSrc(id, home, src, nullptr, laidOutWidth, laidOut);
}

bool VarnelFile::writeItemSrc(int id, bool home, QString &src, QSqlDatabase *db, int laidOutWidth,
                              const QString &laidOut)
{
    QVariantList row;
    if (!readItemForWrite(id, QStringLiteral("pg_id, type, highres_img, width"), db, row))
        return false;
    // What is written in place of a text never read would be made from
    // nothing.
    if (!checkItemTextRead(id, db))
        return false;
    const QString type = row.at(1).toString();
    const int kind = normaliseItemSrc(type, src);
    QString assignments = QStringLiteral("src = ?, home = ?");
    QVariantList values = {sqlTextValue(src), home ? 1 : 0};
    if (kind == 0 && type == itemkind::text) {
        // New HTML gets its positioned words at the stored width, always.
        const int width = boundedSizeColumn(row.at(3), maxItemExtent);
        assignments.prepend(QStringLiteral("src2 = ?, "));
        values.prepend(sqlTextValue(width == laidOutWidth ? laidOut : getSrc2(width, src)));
    }
    if (!execItemUpdate(insertItemConnection(db), id, assignments, values))
        return false;
    if (!db) {
        announceItemFiles(id, intOrDefault(row.at(0), 0), type, home, src, row.at(2).toString());
    }
    return true;
}

} // namespace vq
