#include "titledb/VarnelFileCache.h"

#include "app/DebugLog.h"
#include "app/PrefStore.h"
#include "mainwindow/InputTurns.h"
#include "titledb/DatabaseOpen.h"
#include "titledb/KeptStatement.h"
#include "titledb/SchemaSnapshot.h"
#include "titledb/SqliteRow.h"
#include "titledb/SqliteStatement.h"
#include "titledb/TitleContext.h"
#include "util/SafeNames.h"
#include "util/TitleLimits.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QSqlQuery>
#include <QVariant>

#include <algorithm>
#include <limits>
#include <memory>
#include <cstring>
#include <vector>

#include <sqlite3.h>

namespace vq {

namespace {

// Pages of a closed title freed at each turn of the window: about a tenth of
// a millisecond's work.
const int pagesFreedAtOnce = 250;

// The select list of cacheSelectList told by the schema SQLite holds for
// the connection, without a statement; false when it cannot tell (no such
// table, a view, no such call in the library).
bool cacheSchemaSelectList(const QSqlDatabase &db, const QString &table, const QStringList &wanted,
                           QString *selectList)
{
    sqlite3 *handle = sqliteHandleOf(db);
    // A view of the name, or none, is left to the statement below.
    if (SchemaSnapshot::holds(handle, nullptr, table) != 1)
        return false;
    QStringList list;
    for (const QString &column : wanted) {
        const int found = SchemaSnapshot::holds(handle, nullptr, table, column);
        if (found < 0)
            return false;
        list << (found == 1 ? column : QStringLiteral("NULL"));
    }
    *selectList = list.join(QStringLiteral(", "));
    return true;
}

// The select list of the wanted columns, NULL for each that the table lacks:
// a title that could not be brought up to date (a read-only file of an old
// version) still reads, with the missing columns empty.
QString cacheSelectList(const QSqlDatabase &db, const QString &table, const QStringList &wanted)
{
    QString fromSchema;
    if (cacheSchemaSelectList(db, table, wanted, &fromSchema))
        return fromSchema;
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

// The text of a column that most pages share (the scale, the unit, the
// sub-page letter, the author), made once while the rows repeat it: each
// page holds the one shared string instead of a string of its own, made
// and copied row by row. Only short texts are compared; a value of another
// type reads as SqliteRow reads it (null as a null text).
class RepeatedColumnText
{
public:
    RepeatedColumnText(sqlite3_stmt *statement, int at) : stmt(statement), column(at) {}

    // The string of the column in the row, shared with the last row's
    // when the text is the same.
    QString read(const SqliteRow &row)
    {
        sqlite3_value *value = sqlite3_column_value(stmt, column);
        const int type = sqlite3_value_type(value);
        if (type == SQLITE_NULL)
            return QString();
        if (type != SQLITE_TEXT)
            return row.toString(column);
        const char *data = reinterpret_cast<const char *>(sqlite3_value_text(value));
        const int bytes = sqlite3_value_bytes(value);
        if (held && data && bytes == lastBytes.size() && std::memcmp(data, lastBytes.constData(), size_t(bytes)) == 0)
            return lastText;
        // As SqliteRow reads a text.
        lastText = data ? QString::fromUtf8(data, bytes) : QString();
        held = data && bytes <= maxHeldBytes;
        if (held)
            lastBytes = QByteArray(data, bytes);
        return lastText;
    }

private:
    static const int maxHeldBytes = 64;
    sqlite3_stmt *stmt;
    int column;
    bool held = false;
    QByteArray lastBytes;
    QString lastText;
};

int cacheInt(const QVariant &value)
{
    bool ok = false;
    const int number = value.toInt(&ok);
    return ok ? number : 0;
}

QString cacheText(const QVariant &value)
{
    return value.isNull() ? QString() : value.toString();
}

// The diagnostic tail of the log lines of initVarnelFileCache.
QString cacheLogTail(const QString &path)
{
    return QStringLiteral(" applicationDirPath()=") + QCoreApplication::applicationDirPath()
        + QStringLiteral(" applicationFilePath()=") + QCoreApplication::applicationFilePath()
        + QStringLiteral(" absoluteFilePath()=") + QFileInfo(path).absoluteFilePath();
}

void cacheLog(const char *what, const QString &path)
{
    debugLog(QStringLiteral("initVarnelFileCache(%1) ").arg(path) + QLatin1String(what)
             + cacheLogTail(path));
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

QString VarnelFileCache::styles() const
{
    QString text = document_.styles;
    text.replace(QChar(0x00A0), QLatin1Char(' '));
    return text;
}

QStringList VarnelFileCache::missingAssociatedTitles() const
{
    QStringList missing;
    const QStringList parts = document_.assocVqFile.split(QLatin1Char(':'), Qt::SkipEmptyParts);
    for (QString part : parts) {
        part.replace(QLatin1Char('\\'), QLatin1Char('/'));
        if (!part.startsWith(QLatin1String("documents/"))
            || part.right(3).toLower() != QLatin1String(".vq"))
            continue;
        const QString relative = part.mid(10);
        if (QFileInfo::exists(titlecontext::documentsDir() + QLatin1Char('/') + relative))
            continue;
        if (prefs.flag(PrefFlag::createItemInHome)
            && QFileInfo::exists(titlecontext::homeDocumentsDir() + QLatin1Char('/') + relative))
            continue;
        missing << relative;
    }
    return missing;
}

int VarnelFileCache::halfPageNumber(int ord, bool right) const
{
    const int s = document_.startPage;
    if (!document_.dblPg)
        return s + ord - 1;
    return s + 2 * ord - (right ? 1 : 2);
}

int VarnelFileCache::ordFromPageNumber(int number, bool *right) const
{
    const int k = number - document_.startPage;
    if (document_.dblPg) {
        if (right)
            *right = (k & 1) != 0;
        return (k + 2) >> 1;
    }
    if (right)
        *right = false;
    return k + 1;
}

QString VarnelFileCache::pageLabelById(int id) const
{
    const FilePage *page = cachedPage(id);
    if (!page)
        return QString();
    if (page->masterId < 1)
        return pageLabel(page->ord);
    const FilePage *master = cachedPage(page->masterId);
    // A sub-page whose master is not cached is labelled by its own ord.
    const int ord = master ? master->ord : page->ord;
    return pageLabel(ord) + (document_.dblPg ? QStringLiteral(" -") : QStringLiteral("-"))
        + page->sub;
}

int VarnelFileCache::pageOrd(int id) const
{
    const FilePage *page = cachedPage(id);
    return page ? page->ord : -1;
}

QString VarnelFileCache::pageName(int id) const
{
    const FilePage *page = cachedPage(id);
    return page ? page->name : QString();
}

QString VarnelFileCache::pageSub(int id) const
{
    const FilePage *page = cachedPage(id == 0 ? activePageId_ : id);
    return page ? page->sub : QString();
}

QString VarnelFileCache::pageCreatedBy(int id) const
{
    const FilePage *page = cachedPage(id == 0 ? activePageId_ : id);
    if (!page || page->createdBy == QLatin1String("Anonymous"))
        return QString();
    return page->createdBy;
}

int VarnelFileCache::pageCatId(int id) const
{
    const FilePage *page = cachedPage(id);
    return page ? page->catId : -1;
}

int VarnelFileCache::pageExc(int id) const
{
    const FilePage *page = cachedPage(id);
    return page && page->exc == 1 ? 1 : 0;
}

int VarnelFileCache::mainPageOrd(int id) const
{
    const FilePage *page = cachedPage(id);
    if (!page)
        return -1;
    if (page->masterId < 1)
        return page->ord;
    const FilePage *master = cachedPage(page->masterId);
    return master ? master->ord : page->ord;
}

int VarnelFileCache::pageIdByOrd(int ord) const
{
    for (auto it = pagesCache().constBegin(); it != pagesCache().constEnd(); ++it) {
        if (it.value() && it.value()->ord == ord)
            return it.key();
    }
    return -1;
}

bool VarnelFileCache::hasSubPages(int id) const
{
    for (const FilePage *page : pagesCache()) {
        if (page && page->masterId == id)
            return true;
    }
    return false;
}

QMap<QString, int> VarnelFileCache::subPages(int masterId) const
{
    QMap<QString, int> result;
    for (auto it = pagesCache().constBegin(); it != pagesCache().constEnd(); ++it) {
        if (it.value() && it.value()->masterId == masterId)
            result.insert(it.value()->sub, it.key());
    }
    return result;
}

QList<int> VarnelFileCache::mainPageIds() const
{
    QMap<int, int> byOrd;
    for (auto it = pagesCache().constBegin(); it != pagesCache().constEnd(); ++it) {
        if (it.value() && it.value()->masterId < 1)
            byOrd.insert(it.value()->ord, it.key());
    }
    return byOrd.values();
}

QList<int> VarnelFileCache::pageIdsInOrder() const
{
    // By sheet ord, then sub text; a sub-page whose master is not cached
    // sorts under its own ord. Of pages of the same ord and sub text only
    // the one met last in the cache is listed. One sorted list, not a map of
    // maps: on a title of many pages this runs at every open.
    struct Place {
        int ord;
        QString sub;
        int id;
    };
    std::vector<Place> places;
    places.reserve(size_t(pagesCache().size()));
    for (auto it = pagesCache().constBegin(); it != pagesCache().constEnd(); ++it) {
        const FilePage *page = it.value();
        if (page)
            places.push_back({mainPageOrd(it.key()), page->masterId < 1 ? QString() : page->sub, it.key()});
    }
    std::stable_sort(places.begin(), places.end(), [](const Place &a, const Place &b) {
        return a.ord != b.ord ? a.ord < b.ord : a.sub < b.sub;
    });
    QList<int> ids;
    ids.reserve(int(places.size()));
    for (size_t i = 0; i < places.size(); ++i) {
        const bool followedBySame =
            i + 1 < places.size() && places[i + 1].ord == places[i].ord && places[i + 1].sub == places[i].sub;
        if (!followedBySame)
            ids << places[i].id;
    }
    return ids;
}

int VarnelFileCache::comparePages(int a, int b) const
{
    const FilePage *pa = cachedPage(a);
    const FilePage *pb = cachedPage(b);
    if (!pa && !pb)
        return 0;
    if (!pa)
        return 1;
    if (!pb)
        return -1;
    const bool aMain = pa->masterId < 1;
    const bool bMain = pb->masterId < 1;
    if (aMain && bMain)
        return pa->ord - pb->ord;
    if (aMain)
        return pb->masterId == a ? -1 : pa->ord - mainPageOrd(b);
    if (bMain)
        return pa->masterId == b ? 1 : mainPageOrd(a) - pb->ord;
    if (pa->masterId == pb->masterId)
        return QString::compare(pa->sub, pb->sub, Qt::CaseSensitive);
    return mainPageOrd(a) - mainPageOrd(b);
}

int VarnelFileCache::activePageOrd() const
{
    return pageOrd(activePageId_);
}

int VarnelFileCache::activePageMasterId() const
{
    const FilePage *page = cachedPage(activePageId_);
    return page ? page->masterId : -1;
}

double VarnelFileCache::activePageScaleFactor() const
{
    const FilePage *page = cachedPage(activePageId_);
    return page ? page->scaleFactor() : 1;
}

void VarnelFileCache::markActivePagePreviewOutdated()
{
    FilePage *page = pageById(activePageId_);
    if (page && page->sub.isEmpty())
        page->previewState = 1;
}

void VarnelFileCache::clearPages()
{
    pendingPages_ = nullptr;
    pagesCompleted_ = nullptr;
    qDeleteAll(pages_);
    pages_.clear();
}

void VarnelFileCache::releasePagesLater()
{
    QCoreApplication *application = QCoreApplication::instance();
    forgetWaitingPageRows();
    if (!application || pages_.isEmpty()) {
        clearPages();
        return;
    }
    // The pages that a program ending meanwhile never came to go with the
    // slice.
    std::shared_ptr<QHash<int, FilePage *>> pages(new QHash<int, FilePage *>, [](QHash<int, FilePage *> *left) {
        qDeleteAll(*left);
        delete left;
    });
    pages->swap(pages_);
    // In the window's turns, below the priority of the paint requests, as
    // the rows read ahead: a timer could come before the next title's
    // first paint.
    InputTurns::later(application, [pages] {
        const QDeadlineTimer until = InputTurns::sliceDeadline();
        for (int freed = 0; freed < pagesFreedAtOnce && !pages->isEmpty() && (freed == 0 || !until.hasExpired());
             ++freed) {
            const auto page = pages->begin();
            delete page.value();
            pages->erase(page);
        }
        return pages->isEmpty();
    });
}

void VarnelFileCache::forgetWaitingPageRows()
{
    pendingPages_ = nullptr;
    pagesCompleted_ = nullptr;
}

bool VarnelFileCache::initVarnelFileCache(const QString &path)
{
    fileName_ = path;
    activePageId_ = -1;
    previousPageId_ = -1;
    if (!QFileInfo::exists(path)) {
        cacheLog("!exists()", path);
        return false;
    }
    const QString connectionName = QStringLiteral("initVarnelFileCache");
    bool result = false;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connectionName);
        db.setDatabaseName(path);
        db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY;QSQLITE_ENABLE_SHARED_CACHE"));
        if (!openDatabaseFile(db)) {
            cacheLog("!db.open()", path);
        } else {
            // Another title is only read: its schema runs none of our
            // functions and no statement may write to it.
            QSqlQuery(db).exec(QStringLiteral("PRAGMA trusted_schema=OFF;"));
            QSqlQuery(db).exec(QStringLiteral("PRAGMA query_only=1;"));
            QSqlQuery query(db);
            if (query.exec(QStringLiteral("select dbl_pg, start_page from documents where id = 1;"))) {
                if (query.next()) {
                    document_.dblPg = query.value(0).toInt() == 1;
                    document_.startPage = cacheInt(query.value(1));
                    result = true;
                } else {
                    cacheLog("!q.next()", path);
                }
            } else {
                cacheLog("!q.exec()", path);
            }
            query.finish();
            clearPages();
            QSqlQuery pages(db);
            bool withSyncId = true;
            if (!pages.exec(QStringLiteral("select id, ord, master_id, hidden, sub, created_by, sync_id from pages"))) {
                withSyncId = false;
                pages.exec(QStringLiteral("select id, ord, master_id, hidden, sub, created_by from pages"));
            }
            while (pages.isActive() && pages.next()) {
                auto *page = new FilePage(cacheInt(pages.value(1)), cacheInt(pages.value(2)),
                                          cacheInt(pages.value(3)) == 1, cacheText(pages.value(4)),
                                          QString(), 0, 0, 0, QString(), QString(), QString(), 0,
                                          0, 0, cacheText(pages.value(5)),
                                          withSyncId ? pages.value(6).toByteArray() : QByteArray());
                const int id = cacheInt(pages.value(0));
                delete pages_.value(id, nullptr);
                pages_.insert(id, page);
            }
            pages.finish();
            db.close();
            if (pages_.isEmpty())
                cacheLog("pagesCache.count()==0", path);
        }
    }
    QSqlDatabase::removeDatabase(connectionName);
    return result;
}

namespace {

const QStringList &pageColumns()
{
    static const QStringList columns = {
        QStringLiteral("id"), QStringLiteral("ord"), QStringLiteral("master_id"),
        QStringLiteral("hidden"), QStringLiteral("sub"), QStringLiteral("name"),
        QStringLiteral("cat_id"), QStringLiteral("grid_type"), QStringLiteral("exc"),
        QStringLiteral("scale"), QStringLiteral("unit"), QStringLiteral("width"),
        QStringLiteral("height"), QStringLiteral("fit_height"), QStringLiteral("icon"),
        QStringLiteral("created_by"), QStringLiteral("sync_id")};
    return columns;
}

// The letters of every page, the columns through a "+", as pageSelect's.
const char lettersSelect[] = "select +pg_id, +letters, +coords from letter_coords;";

// The select of the page columns, "select <list> from pages" and the tail.
// A title of this version has every column: the list names them all, made
// once, each through a "+", which changes no value (SQLite then keeps no
// declared type, table and column of origin for the result column, a good
// part of the statement's preparation). Only where that does not compile
// (an older title that could not be brought up to date) is the list asked
// of the schema, with NULL in place of each column that the table lacks.
QString pageSelect(const QSqlDatabase &db, const QString &tail, bool everyColumn)
{
    static const QString fullList = QLatin1Char('+') + pageColumns().join(QStringLiteral(", +"));
    const QString list = everyColumn ? fullList : cacheSelectList(db, QStringLiteral("pages"), pageColumns());
    return QStringLiteral("select ") + list + QStringLiteral(" from pages") + tail;
}

// The statement of pageSelect, prepared on the query; null when it does
// not compile with the list asked of the schema either.
sqlite3_stmt *preparePageSelect(QSqlQuery &query, const QSqlDatabase &db, const QString &tail)
{
    query.setForwardOnly(true);
    if (query.prepare(pageSelect(db, tail, true)) || query.prepare(pageSelect(db, tail, false)))
        return sqliteStatementOf(query);
    return nullptr;
}

// The same, kept prepared on the connection for the next caller
// (KeptStatement) and reset, with nothing bound: the rows read in turns ask
// for it again in each turn, the read-ahead for each page it reads alone.
// The caller resets it once its rows are left.
sqlite3_stmt *keptPageSelect(const QSqlDatabase &db, const QString &tail)
{
    const QSqlQuery base(db);
    for (const bool everyColumn : {true, false}) {
        if (QSqlQuery *kept = KeptStatement::take(base, pageSelect(db, tail, everyColumn))) {
            sqlite3_stmt *stmt = sqliteStatementOf(*kept);
            if (stmt) {
                sqlite3_reset(stmt);
                sqlite3_clear_bindings(stmt);
                return stmt;
            }
        }
    }
    return nullptr;
}

// The same, made on the connection itself, without Qt's driver (its look
// for placeholders and its result object): the caller finalises it.
sqlite3_stmt *preparePageSelect(sqlite3 *handle, const QSqlDatabase &db, const QString &tail)
{
    if (!handle)
        return nullptr;
    for (const bool everyColumn : {true, false}) {
        const QByteArray sql = pageSelect(db, tail, everyColumn).toUtf8();
        sqlite3_stmt *stmt = nullptr;
        if (sqlite3_prepare_v2(handle, sql.constData(), int(sql.size()), &stmt, nullptr) == SQLITE_OK && stmt)
            return stmt;
        sqlite3_finalize(stmt);
    }
    return nullptr;
}

// The texts most rows repeat, shared from row to row.
struct RepeatedTexts {
    explicit RepeatedTexts(sqlite3_stmt *stmt) : sub(stmt, 4), scale(stmt, 9), unit(stmt, 10), createdBy(stmt, 15) {}
    RepeatedColumnText sub;
    RepeatedColumnText scale;
    RepeatedColumnText unit;
    RepeatedColumnText createdBy;
};

// The fields of a page from its row of pageColumns; the letters and the
// preview state are left as they are.
void fillPageFromRow(FilePage *page, const SqliteRow &row, RepeatedTexts &texts)
{
    // Each value is moved into its field: no string is copied and dropped
    // on the way, row by row.
    page->ord = row.toInt(1);
    page->masterId = row.toInt(2);
    page->hidden = row.toInt(3) == 1;
    page->sub = texts.sub.read(row);
    page->name = row.toString(5);
    page->catId = row.toInt(6);
    page->gridType = row.toInt(7);
    page->exc = row.toInt(8) == 1 ? 1 : 0;
    page->iconText = row.toString(14);
    page->scale = texts.scale.read(row);
    page->unit = texts.unit.read(row);
    page->width = row.toBoundedSize(11, maxPageSide);
    page->height = row.toBoundedSize(12, maxPageSide);
    page->fitHeight = row.toBoundedSize(13, maxPageSide);
    page->createdBy = texts.createdBy.read(row);
    page->syncId = row.toByteArray(16);
}

void fillLetters(FilePage *page, const SqliteRow &row)
{
    page->letterCoords = row.toString(2);
    page->letters = row.toString(1);
    page->searchLetters = safeFileName(page->letters).toLower();
}

// True when the pages' ids are their row ids (declared INTEGER PRIMARY
// KEY): one id is one row, found without a walk of the table.
bool pageIdsAreRowIds(const QSqlDatabase &db)
{
    sqlite3 *handle = sqliteHandleOf(db);
    const char *type = nullptr;
    int primaryKey = 0;
    if (!handle
        || sqlite3_table_column_metadata(handle, "main", "pages", "id", &type, nullptr, nullptr, &primaryKey,
                                         nullptr)
            != SQLITE_OK
        || !primaryKey || !type || qstricmp(type, "INTEGER") != 0)
        return false;
    // A table without row ids has none to alias.
    return sqlite3_table_column_metadata(handle, "main", "pages", "_rowid_", nullptr, nullptr, nullptr, nullptr,
                                         nullptr)
        == SQLITE_OK;
}

} // namespace

void VarnelFileCache::reloadPages(const QSqlDatabase &db)
{
    // A refill of the same title finds about as many pages as before.
    const int previousCount = pages_.size();
    const bool refill = pendingPages_ != nullptr;
    if (!refill)
        clearPages();
    pendingPages_ = nullptr;
    firstSheetId_ = -1;
    pagesReadError_.clear();
    pagesReadCode_ = 0;
    // Both reads are stepped by hand: Qt's driver would first copy every
    // value of each row into a cache of its own, which on a title of many
    // pages is most of the time an open takes here.
    QSqlQuery query(db);
    sqlite3_stmt *stmt = preparePageSelect(query, db, QString());
    if (stmt) {
        const SqliteRow row(stmt);
        RepeatedTexts texts(stmt);
        pages_.reserve(previousCount);
        int stepped = SQLITE_ROW;
        while ((stepped = sqlite3_step(stmt)) == SQLITE_ROW) {
            const int id = row.toInt(0);
            if (firstSheetId_ < 0 && row.isNumber(1, 1))
                firstSheetId_ = id;
            // A page read ahead of the others is filled again in place: who
            // holds it keeps it.
            FilePage *&cached = pages_[id];
            if (refill && cached) {
                fillPageFromRow(cached, row, texts);
                continue;
            }
            auto *page = new FilePage;
            fillPageFromRow(page, row, texts);
            // A later row of the same id takes the place of the earlier one.
            delete cached;
            cached = page;
        }
        if (stepped != SQLITE_DONE) {
            pagesReadError_ = QString::fromUtf8(sqlite3_errmsg(sqlite3_db_handle(stmt)));
            pagesReadCode_ = sqlite3_extended_errcode(sqlite3_db_handle(stmt));
        }
        sqlite3_reset(stmt);
    }
    readAllLetters(db);
}

void VarnelFileCache::readAllLetters(const QSqlDatabase &db)
{
    QSqlQuery coords(db);
    coords.setForwardOnly(true);
    sqlite3_stmt *stmt = coords.prepare(QLatin1String(lettersSelect))
        ? sqliteStatementOf(coords)
        : nullptr;
    if (stmt) {
        const SqliteRow row(stmt);
        while (sqlite3_step(stmt) == SQLITE_ROW) {
            if (FilePage *page = pages_.value(row.toInt(0), nullptr))
                fillLetters(page, row);
        }
        sqlite3_reset(stmt);
    }
}

void VarnelFileCache::reloadPagesLazily(const QSqlDatabase &db)
{
    if (!pageIdsAreRowIds(db)) {
        reloadPages(db);
        return;
    }
    clearPages();
    firstSheetId_ = -1;
    pageRowCount_ = -1;
    nextWaitingId_ = std::numeric_limits<qint64>::min();
    pagesReadError_.clear();
    pagesReadCode_ = 0;
    // The first sheet as the whole read would find it: the first row of
    // number 1 in the table's order, read whole where the walk finds it.
    // The statement is made and finalised here.
    sqlite3_stmt *stmt = preparePageSelect(sqliteHandleOf(db), db, QString());
    if (!stmt) {
        reloadPages(db);
        return;
    }
    const SqliteRow row(stmt);
    std::unique_ptr<FilePage> firstSheet;
    int stepped = SQLITE_ROW;
    while ((stepped = sqlite3_step(stmt)) == SQLITE_ROW) {
        if (row.isNumber(1, 1)) {
            firstSheetId_ = row.toInt(0);
            firstSheet.reset(new FilePage);
            RepeatedTexts texts(stmt);
            fillPageFromRow(firstSheet.get(), row, texts);
            break;
        }
    }
    sqlite3_finalize(stmt);
    // A row that does not read: the whole read finds what it finds.
    if (stepped != SQLITE_ROW && stepped != SQLITE_DONE) {
        reloadPages(db);
        return;
    }
    pendingPages_ = &db;
    if (firstSheet)
        keepPageRead(firstSheetId_, firstSheet.release());
}

void VarnelFileCache::completePages() const
{
    readWaitingPageRows(-1);
}

bool VarnelFileCache::readWaitingPageRows(int rows, const QDeadlineTimer &until) const
{
    if (!pendingPages_)
        return true;
    auto *self = const_cast<VarnelFileCache *>(this);
    const QSqlDatabase &db = *pendingPages_;
    // The ids are the row ids (the lazy read wants them so): the rows after
    // the last one read, in the table's own order, which is that of the
    // whole read.
    sqlite3_stmt *stmt = keptPageSelect(db, QStringLiteral(" where id >= ? order by id limit ?"));
    if (!stmt || sqlite3_bind_int64(stmt, 1, nextWaitingId_) != SQLITE_OK
        || sqlite3_bind_int(stmt, 2, rows) != SQLITE_OK) {
        // The refill keeps the pages read so far, and what was marked on
        // them.
        const int firstSheet = firstSheetId_;
        self->reloadPages(db);
        self->firstSheetId_ = firstSheet;
        self->endWaitingRows();
        return true;
    }
    const SqliteRow row(stmt);
    RepeatedTexts texts(stmt);
    int read = 0;
    bool lastId = false;
    bool cut = false;
    int stepped = SQLITE_ROW;
    while (!cut && (stepped = sqlite3_step(stmt)) == SQLITE_ROW) {
        const qint64 id = sqlite3_column_int64(stmt, 0);
        // A page read ahead of the others is filled again in place: who
        // holds it keeps it.
        FilePage *&cached = pages_[int(id)];
        if (!cached)
            cached = new FilePage;
        fillPageFromRow(cached, row, texts);
        ++read;
        lastId = id == std::numeric_limits<qint64>::max();
        if (lastId)
            break;
        self->nextWaitingId_ = id + 1;
        cut = until.hasExpired();
    }
    // A read in parts ends in a call of its own.
    const bool inParts = rows >= 0 || !until.isForever();
    if (cut || (!lastId && stepped == SQLITE_DONE && inParts && read > 0)) {
        sqlite3_reset(stmt);
        return false;
    }
    if (!lastId && stepped != SQLITE_DONE) {
        // The read ends on a row that does not read, as the whole read does.
        self->pagesReadError_ = QString::fromUtf8(sqlite3_errmsg(sqlite3_db_handle(stmt)));
        self->pagesReadCode_ = sqlite3_extended_errcode(sqlite3_db_handle(stmt));
    }
    sqlite3_reset(stmt);
    self->readAllLetters(db);
    self->endWaitingRows();
    return true;
}

void VarnelFileCache::endWaitingRows()
{
    pendingPages_ = nullptr;
    const std::function<void()> completed = std::move(pagesCompleted_);
    pagesCompleted_ = nullptr;
    if (completed)
        completed();
}

int VarnelFileCache::pageCount() const
{
    if (pendingPages_ && pageRowCount_ < 0) {
        QSqlQuery count(*pendingPages_);
        if (count.exec(QStringLiteral("select count(*) from pages;")) && count.next())
            pageRowCount_ = count.value(0).toInt();
    }
    // A table that cannot be counted is read as far as it goes.
    if (pendingPages_ && pageRowCount_ < 0)
        completePages();
    return pendingPages_ ? pageRowCount_ : pages_.size();
}

FilePage *VarnelFileCache::pageById(int id) const
{
    FilePage *page = pages_.value(id, nullptr);
    if (page || !pendingPages_)
        return page;
    return readPageRow(id);
}

FilePage *VarnelFileCache::readPageRow(int id) const
{
    const QSqlDatabase &db = *pendingPages_;
    sqlite3_stmt *stmt = keptPageSelect(db, QStringLiteral(" where id = ?"));
    if (!stmt || sqlite3_bind_int(stmt, 1, id) != SQLITE_OK) {
        completePages();
        return pages_.value(id, nullptr);
    }
    FilePage *page = nullptr;
    const SqliteRow row(stmt);
    RepeatedTexts texts(stmt);
    const int stepped = sqlite3_step(stmt);
    if (stepped == SQLITE_ROW) {
        page = new FilePage;
        fillPageFromRow(page, row, texts);
    }
    sqlite3_reset(stmt);
    if (stepped != SQLITE_ROW && stepped != SQLITE_DONE) {
        // A row that does not read: the pages are what the whole read finds.
        completePages();
        return pages_.value(id, nullptr);
    }
    if (!page)
        return nullptr;
    return keepPageRead(id, page);
}

FilePage *VarnelFileCache::keepPageRead(int id, FilePage *page) const
{
    const QSqlDatabase &db = *pendingPages_;
    // Its letters, the last row of the page as the whole read takes them,
    // on a statement made and finalised here.
    sqlite3 *handle = sqliteHandleOf(db);
    sqlite3_stmt *stmt = nullptr;
    if (handle && sqlite3_prepare_v2(handle, lettersSelect, -1, &stmt, nullptr) != SQLITE_OK) {
        sqlite3_finalize(stmt);
        stmt = nullptr;
    }
    if (stmt) {
        const SqliteRow letterRow(stmt);
        int letterStep = SQLITE_ROW;
        while ((letterStep = sqlite3_step(stmt)) == SQLITE_ROW) {
            if (letterRow.toInt(0) == id)
                fillLetters(page, letterRow);
        }
        sqlite3_finalize(stmt);
        if (letterStep != SQLITE_DONE) {
            delete page;
            completePages();
            return pages_.value(id, nullptr);
        }
    }
    pages_.insert(id, page);
    return page;
}

QString VarnelFileCache::pageListText() const
{
    QString text = document_.dblPg ? QStringLiteral("Y") : QStringLiteral("N");
    text += QString::number(document_.startPage);
    const FilePage *active = cachedPage(activePageId_);
    text += QLatin1Char(' ') + QString::number(active ? active->ord : -1);
    QList<int> ords;
    for (const FilePage *page : pagesCache()) {
        if (page && page->masterId < 1 && !page->hidden)
            ords << page->ord;
    }
    std::sort(ords.begin(), ords.end());
    ords.erase(std::unique(ords.begin(), ords.end()), ords.end());
    for (const int ord : qAsConst(ords))
        text += QLatin1Char(' ') + QString::number(ord);
    return text;
}

bool VarnelFileCache::setFromPageListText(const QString &text)
{
    activePageId_ = -1;
    previousPageId_ = -1;
    clearPages();
    // The text comes from another process: it is read whole or not at all.
    if (text.size() > maxPageListTextLength || text.isEmpty())
        return false;
    const QChar first = text.at(0);
    if (first != QLatin1Char('Y') && first != QLatin1Char('N'))
        return false;
    const QStringList parts = text.mid(1).split(QLatin1Char(' '));
    if (parts.size() < 2 || parts.size() - 2 > maxPageListPages)
        return false;
    const auto number = [](const QString &part, bool negativeAllowed, int *value) {
        const int digitsFrom = negativeAllowed && part.startsWith(QLatin1Char('-')) ? 1 : 0;
        if (part.size() <= digitsFrom || part.size() - digitsFrom > 9)
            return false;
        for (int i = digitsFrom; i < part.size(); ++i)
            if (part.at(i) < QLatin1Char('0') || part.at(i) > QLatin1Char('9'))
                return false;
        *value = part.toInt();
        return true;
    };
    int start = 0;
    int active = 0;
    if (!number(parts.at(0), true, &start) || !number(parts.at(1), true, &active))
        return false;
    QList<int> ords;
    for (int i = 2; i < parts.size(); ++i) {
        int ord = 0;
        if (!number(parts.at(i), false, &ord) || ord < 1 || (!ords.isEmpty() && ord <= ords.last()))
            return false;
        ords.append(ord);
    }
    document_.dblPg = first == QLatin1Char('Y');
    document_.startPage = start;
    activePageId_ = active;
    for (const int ord : qAsConst(ords))
        pages_.insert(ord, new FilePage(ord, 0, false, QString(), QString(), -1, -1, 0, QString(),
                                            QString(), QString(), -1, -1, 0, QString(), QByteArray()));
    return true;
}

} // namespace vq
