// The page structure of a title: reading page rows, appending pages, moving
// and reordering them, and keeping the page references of items (jump
// targets, page numbers in scripts) on the pages they named. Operations of
// several statements run inside a savepoint and leave nothing behind when
// one of them fails.

#include "titledb/VarnelFile.h"

#include "script/ScriptIdAnalysis.h"
#include "titledb/BoundedItemRows.h"
#include "titledb/FilePage.h"
#include "titledb/TitleChanges.h"
#include "titledb/TitleSavepoint.h"
#include "titledb/SqlText.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QVariant>

#include <algorithm>

namespace vq {

namespace {

// The script calls whose arguments are page ords: q.gotoPage(ord, ...) and
// q.pubTest(x, ord, ...).
const ScriptCallTable &pageOrdArguments()
{
    // The number is the argument's position counted from 1: gotoPage takes the ord first, pubTest
    // second. The table is built once and shared by later calls.
    static const ScriptCallTable table{{QStringLiteral("gotoPage"), 1}, {QStringLiteral("pubTest"), 2}};
    return table;
}

// The script text with every page literal retargeted; false when none changed.
bool retargetScriptText(QString &text, int from, int to, int delta, const QMap<int, int> *ordMap)
{
    // Most items have no script at all: only a text naming one of the calls
    // is worth the analysis.
    if (!text.contains(QLatin1String("gotoPage")) && !text.contains(QLatin1String("pubTest")))
        return false;
    ScriptPositions positions;
    // Each entry maps the start of an argument in the text to its length, sorted by start.
    findCallArguments(positions, text, pageOrdArguments());
    bool changed = false;
    // Last literal first, so that a replacement never moves one still to come.
    for (auto entry = positions.constEnd(); entry != positions.constBegin();) {
        --entry;
        bool ok = false;
        // An argument that is not a plain decimal number, such as a variable, has no ord to read
        // and stays as written.
        const int ord = text.mid(entry.key(), entry.value()).toInt(&ok, 10);
        if (!ok)
            continue;
        const int moved = VarnelFile::retargetedPageOrd(ord, from, to, delta, ordMap);
        if (moved == ord)
            continue;
        // The new number may be longer or shorter than the old one: turning 9 into 10 shifts all
        // text behind it by one character, which would invalidate later offsets but not the
        // earlier ones still to be visited.
        text.replace(entry.key(), entry.value(), QString::number(moved));
        changed = true;
    }
    return changed;
}

// Writes the remembered changes, last first, through one prepared statement;
// false at the first failure.
bool writePageReferences(QSqlQuery &query, const QString &sql, const QList<VarnelFile::PageReferenceChange> &changes)
{
    if (changes.isEmpty())
        return true;
    // Both statements used here take the text first and the row id second, so one prepare serves
    // the whole list and only the two bound values change.
    if (!query.prepare(sql))
        return false;
    for (int i = changes.size() - 1; i >= 0; --i) {
        query.bindValue(0, sqlTextValue(changes.at(i).text));
        query.bindValue(1, changes.at(i).id);
        if (!query.exec())
            return false;
    }
    return true;
}

} // namespace

// Values are bound in the order of the question marks in the statement. The result stays on the
// query, so callers step through it with next() themselves; a following call on the same query
// discards it.
bool VarnelFile::execPageStatement(QSqlQuery &query, const QString &sql, const QVariantList &values)
{
    if (!query.prepare(sql))
        return false;
    for (const QVariant &value : values)
        query.addBindValue(value);
    return query.exec();
}

// Gives the ord a page has after a move. With a map, only the map counts and an ord it lacks stays
// as it is. Otherwise the ords above from up to and including to are rotated by delta, and a to of
// 0 means the range has no upper end.
int VarnelFile::retargetedPageOrd(int ord, int from, int to, int delta, const QMap<int, int> *ordMap)
{
    if (ordMap)
        return ordMap->value(ord, ord);
    if (ord <= from)
        return ord;
    if (to == 0)
        return ord + delta;
    if (ord > to)
        return ord;
    // Inside the range an ord pushed past one end comes back in at the other. With from 1, to 5
    // and delta 1, ord 3 becomes 4, while 5 becomes 6 and wraps to 2; with delta -1, ord 2 becomes
    // 1 and wraps to 5.
    const int moved = ord + delta;
    if (moved <= from)
        return moved + (to - from);
    if (moved > to)
        return moved - (to - from);
    return moved;
}

// Rewrites page ords in three passes: the src of jump items, the script column of items that are
// not scripts, and the src of script items. Changes are collected in done but not announced,
// because the caller may still roll back. It opens no savepoint itself, so after a false earlier
// passes may already have written rows.
bool VarnelFile::retargetPageRows(const QSqlDatabase &db, QSqlQuery &query, int from, int to, int delta,
                                  const QMap<int, int> *ordMap, QList<PageReferenceChange> &done)
{
    // One row's id, home flag and text; a text too long to read is empty
    // and names no page.
    struct Reference {
        int id = 0;
        bool home = false;
        QString text;
    };
    // Columns are read by position, so each column list passed along with this function must give
    // id, home and text in that order.
    const auto reference = [](const QSqlQuery &row, const QStringList &) {
        return Reference{row.value(0).toInt(), row.value(1).toInt() == 1, row.value(2).toString()};
    };
    const QStringList columns{QStringLiteral("id"), QStringLiteral("home"), QStringLiteral("src")};
    // Jump items keep the target ord as their src.
    QList<Reference> jumpRows;
    if (!readBoundedItemRows(db, columns, QStringLiteral("\nfrom items where type = 'jump'"), {}, &jumpRows,
                             reference))
        return false;
    QList<PageReferenceChange> jumps;
    for (const Reference &row : qAsConst(jumpRows)) {
        bool ok = false;
        // A src that is not a number names no page by ord and is left alone.
        const int ord = row.text.toInt(&ok, 10);
        if (!ok)
            continue;
        const int moved = retargetedPageOrd(ord, from, to, delta, ordMap);
        if (moved != ord)
            jumps.append({row.id, row.home, false, QString::number(moved)});
    }
    if (!writePageReferences(query, QStringLiteral("update items set src = ? where id = ?;"), jumps))
        return false;
    done += jumps;

    // Scripts: the script column of every other item, then the src of script
    // items (which keep their code there).
    const struct
    {
        // The first pass selects a constant 0 in place of home, since a change of the script
        // column is announced without the home flag. The second pass needs the real flag and
        // reuses the column list of the jump items.
        QStringList columns;
        const char *condition;
        const char *update;
        bool scriptColumn;
    } passes[] = {{{QStringLiteral("id"), QStringLiteral("0"), QStringLiteral("script")},
                   "\nfrom items where type <> 'script'",
                   "update items set script = ? where id = ?;",
                   true},
                  {columns, "\nfrom items where type = 'script'", "update items set src = ? where id = ?;", false}};
    for (const auto &pass : passes) {
        QList<Reference> rows;
        if (!readBoundedItemRows(db, pass.columns, QLatin1String(pass.condition), {}, &rows, reference))
            return false;
        QList<PageReferenceChange> scripts;
        for (Reference &row : rows) {
            if (retargetScriptText(row.text, from, to, delta, ordMap))
                scripts.append({row.id, row.home, pass.scriptColumn, row.text});
        }
        if (!writePageReferences(query, QLatin1String(pass.update), scripts))
            return false;
        done += scripts;
    }
    return true;
}

// Call this only once the changes are final: listeners get the new texts and cannot be told of a
// rollback. Jump targets and script items both changed their src, so they share the second signal.
void VarnelFile::announcePageReferences(const QList<PageReferenceChange> &done)
{
    TitleChanges *changes = TitleChanges::instance();
    for (const PageReferenceChange &change : done) {
        if (change.scriptColumn)
            emit changes->itemScriptChanged(change.id, change.text);
        else
            emit changes->itemInfoChanged(change.id, change.home, change.text, QString());
    }
}

// For callers that handle the page rows and any rollback themselves. The window is only tested for
// null: without one the references are rewritten silently.
bool VarnelFile::retargetPageReferences(const QSqlDatabase &db, QSqlQuery &query, int from, int to, int delta,
                                        const QMap<int, int> *ordMap, MainWindow *window)
{
    QList<PageReferenceChange> done;
    if (!retargetPageRows(db, query, from, to, delta, ordMap, done))
        return false;
    if (window)
        announcePageReferences(done);
    return true;
}

// Only pages without a master count towards the last ord, so sub pages do not influence where the
// new page goes. With no such page, insertPage gets 0.
int VarnelFile::appendPage()
{
    int last = 0;
    for (const FilePage *page : qAsConst(pagesCache())) {
        if (page->masterId < 1)
            last = std::max(last, page->ord);
    }
    return insertPage(last, nullptr, QByteArray());
}

// The letter follows the largest one in use under that master page: after "a" and "c" comes "d",
// so a gap is not filled. With no lettered sub page, or when the query fails, it is "a".
QString VarnelFile::nextSubLetter(int masterId, QSqlDatabase *db, int docId)
{
    QSqlDatabase connection = connectionFor(db);
    QSqlQuery query(connection);
    if (!connection.isOpen()
        || !execPageStatement(query,
                              QStringLiteral("select max(sub) from pages\nwhere doc_id = ?\nand master_id = ?\n"
                                             "and sub is not null and sub <> '';"),
                              {docId, masterId})
        || !query.next())
        return QStringLiteral("a");
    const QString largest = query.value(0).toString();
    if (largest.isEmpty())
        return QStringLiteral("a");
    const ushort code = largest.at(0).unicode();
    return QString(QChar(ushort(((code > 255 ? 0 : code) + 1) % 256)));
}

// A missing page and a failed query both give a default row, so the caller cannot tell them apart
// from the result.
FilePageRow VarnelFile::readPage(int pageId, QSqlDatabase *db)
{
    QSqlDatabase connection = connectionFor(db);
    QSqlQuery query(connection);
    if (!connection.isOpen()
        || !execPageStatement(query,
                              QStringLiteral("select ") + FilePageRow::columnList()
                                  + QStringLiteral("\nfrom pages\nwhere id = ?"),
                              {pageId})
        || !query.next())
        return FilePageRow();
    return FilePageRow::fromRecord(query.record());
}

// The statement has no order by, so the order of the rows is not fixed. An empty list can also
// mean that the query failed.
QList<FilePageRow> VarnelFile::readSubPages(int masterId, QSqlDatabase *db)
{
    QList<FilePageRow> rows;
    QSqlDatabase connection = connectionFor(db);
    QSqlQuery query(connection);
    if (!connection.isOpen()
        || !execPageStatement(query,
                              QStringLiteral("select ") + FilePageRow::columnList()
                                  + QStringLiteral("\nfrom pages\nwhere master_id = ?"),
                              {masterId}))
        return rows;
    while (query.next())
        rows.append(FilePageRow::fromRecord(query.record()));
    return rows;
}

// The result is empty for a page without a sub, for an unknown page and for a failed query alike.
QString VarnelFile::readPageSub(int pageId, QSqlDatabase *db)
{
    QSqlDatabase connection = connectionFor(db);
    QSqlQuery query(connection);
    if (!connection.isOpen()
        || !execPageStatement(query, QStringLiteral("select sub from pages\nwhere id = ?;"), {pageId})
        || !query.next())
        return QString();
    return query.value(0).toString();
}

// The page takes the target's ord and the pages in between close up by one. Rows and references
// are written within one savepoint; the cache, the signals and the undo log follow only after it
// has finished.
bool VarnelFile::movePage(int pageId, int targetPageId)
{
    FilePage *page = pageById(pageId);
    const FilePage *target = pageById(targetPageId);
    if (!database || !page || !target || page->ord == target->ord)
        return false;
    if (!checkWritable())
        return false;
    const int from = page->ord;
    const int to = target->ord;
    // The direction in which the other pages shift: moving 5 to 2 turns 2, 3, 4 into 3, 4, 5, and
    // moving 2 to 5 turns 3, 4, 5 into 2, 3, 4.
    const int step = to < from ? 1 : -1;
    const int low = std::min(from, to);
    const int high = std::max(from, to);

    QSqlQuery control(*database);
    TitleSavepoint savepoint(control, QStringLiteral("page_structure"));
    QSqlQuery query(*database);
    QList<PageReferenceChange> retargeted;
    const QString shift = step > 0
        ? QStringLiteral("update pages set ord = ord + 1 where doc_id = ? and ord >= ? and ord < ?;")
        : QStringLiteral("update pages set ord = ord - 1 where doc_id = ? and ord > ? and ord <= ?;");
    // After the shift a neighbour already has the moved page's old ord, so the moved page is
    // addressed by id. The references get low - 1 because the lower bound of retargetedPageOrd is
    // exclusive.
    const bool moved = savepoint.ok()
        && execPageStatement(query, shift, step > 0 ? QVariantList{documentId, to, from}
                                                    : QVariantList{documentId, from, to})
        && execPageStatement(query, QStringLiteral("update pages set ord = ? where id = ?;"), {to, pageId})
        && retargetPageRows(*database, query, low - 1, high, step, nullptr, retargeted) && savepoint.finish();
    if (!moved)
        return false;

    setUnsaved(-1);
    // Repeats in the cache what the statements did to the rows. Each page's old ord is tested
    // before it is overwritten, so one pass is enough.
    for (FilePage *other : qAsConst(pagesCache())) {
        if (other->ord >= low && other->ord <= high)
            other->ord = other->ord == from ? to : other->ord + step;
    }
    announcePageReferences(retargeted);
    clearUndo();
    return true;
}

// Gives pages new ords from a map of old to new. With a db passed in, only that connection is
// changed, under document id 1; the cache, unsaved state, signals and undo log of the open title
// stay untouched.
bool VarnelFile::applyPageOrder(const QMap<int, int> *ordMap, QSqlDatabase *db)
{
    if (!ordMap)
        return false;
    if (!db && (!database || !checkWritable()))
        return false;
    QSqlDatabase connection = connectionFor(db);
    if (!connection.isOpen())
        return false;
    const int docId = db ? 1 : documentId;

    // Every page of the map is looked up before anything is written.
    QMap<int, int> newOrds;
    // Resolving ords to ids first lets pages swap places: for 2 to 3 and 3 to 2, updating by ord
    // would catch the first page again in the second step.
    QSqlQuery query(connection);
    for (auto entry = ordMap->constBegin(); entry != ordMap->constEnd(); ++entry) {
        if (entry.key() == entry.value())
            continue;
        if (!execPageStatement(query, QStringLiteral("select id from pages where doc_id = ? and ord = ?;"),
                               {docId, entry.key()})
            || !query.next())
            return false;
        const int id = query.value(0).toInt();
        // An ord held by two pages does not say which one is meant, so the whole call is refused.
        if (query.next() || newOrds.contains(id))
            return false;
        newOrds.insert(id, entry.value());
    }
    query.finish();
    if (newOrds.isEmpty())
        return true;
    if (!db) {
        // The cache update at the end dereferences pageById for each of these ids, so a page that
        // holdsPage denies stops the call while nothing is written yet.
        for (auto entry = newOrds.constBegin(); entry != newOrds.constEnd(); ++entry) {
            if (!holdsPage(entry.key()))
                return false;
        }
    }

    QSqlQuery control(connection);
    TitleSavepoint savepoint(control, QStringLiteral("page_structure"));
    bool ok = savepoint.ok();
    for (auto entry = newOrds.constBegin(); ok && entry != newOrds.constEnd(); ++entry)
        ok = execPageStatement(query, QStringLiteral("update pages set ord = ? where id = ?;"),
                               {entry.value(), entry.key()});
    QList<PageReferenceChange> retargeted;
    // The range arguments are zero because the map alone decides.
    if (!ok || !retargetPageRows(connection, query, 0, 0, 0, ordMap, retargeted) || !savepoint.finish())
        return false;
    if (db)
        return true;

    setUnsaved(-1);
    for (auto entry = newOrds.constBegin(); entry != newOrds.constEnd(); ++entry)
        pageById(entry.key())->ord = entry.value();
    announcePageReferences(retargeted);
    clearUndo();
    return true;
}

bool VarnelFile::renumberPages(const QMap<int, int> &oldToNewOrd, QSqlDatabase *db)
{
    return applyPageOrder(&oldToNewOrd, db);
}

} // namespace vq
