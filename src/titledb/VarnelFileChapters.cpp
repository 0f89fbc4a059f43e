// The chapters of the open title as the title keeps them in its chapter
// cache, and the writers that change table and cache together.

#include "titledb/VarnelFile.h"

#include "titledb/FileChapter.h"
#include "titledb/OpenTableColumns.h"
#include "titledb/SqliteRow.h"
#include "titledb/TitleChanges.h"

#include <QByteArray>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QVariant>

#include <sqlite3.h>

namespace vq {

namespace {

// A flag column is set only when it holds exactly 1.
bool chaptersColumnFlag(const QVariant &value)
{
    bool ok = false;
    return value.toInt(&ok) == 1 && ok;
}

// An id column of a chapter row: 0 when it holds none.
int chaptersColumnId(const QVariant &value)
{
    bool ok = false;
    const int id = value.toInt(&ok);
    return ok ? id : 0;
}

} // namespace

void VarnelFile::readChapters()
{
    clearChapterCache();
    sqlite3 *handle = database ? sqliteHandle(*database) : nullptr;
    if (!handle)
        return;
    // Stepped by hand: the rows are read once, straight into the cache.
    static const QByteArray sql = QByteArray("select ") + chapterRowColumns + " from chapters;";
    sqlite3_stmt *stmt = nullptr;
    if (sqlite3_prepare_v2(handle, sql.constData(), int(sql.size()), &stmt, nullptr) == SQLITE_OK) {
        const SqliteRow row(stmt);
        while (sqlite3_step(stmt) == SQLITE_ROW)
            cacheChapterRow(row, 0);
    }
    sqlite3_finalize(stmt);
}

void VarnelFile::cacheChapterRow(const SqliteRow &row, int first)
{
    // The columns of chapterRowColumns.
    const int id = chaptersColumnId(row.value(first));
    chapterCache.insert(id, FileChapter(chaptersColumnId(row.value(first + 1)), chaptersColumnId(row.value(first + 5)),
                                        row.toString(first + 2), chaptersColumnFlag(row.value(first + 3)),
                                        chaptersColumnFlag(row.value(first + 4))));
}

int VarnelFile::insertChapter(const FileChapter &chapter)
{
    setUnsaved(-1);
    if (!database)
        return -1;
    QSqlQuery query(*database);
    if (!query.prepare(QStringLiteral("insert into chapters(parent_id, desc, show_in_panel, page_id, right_part)\n"
                                      "values(?, ?, ?, ?, ?);")))
        return -1;
    query.addBindValue(chapter.parentId == 0 ? QVariant(QVariant::Int) : QVariant(chapter.parentId));
    query.addBindValue(chapter.desc.isNull() ? QString(QLatin1String("")) : chapter.desc);
    query.addBindValue(chapter.showInPanel ? 1 : 0);
    query.addBindValue(chapter.pageId);
    query.addBindValue(chapter.rightPart ? 1 : 0);
    if (!query.exec())
        return -1;
    const int id = chaptersColumnId(query.lastInsertId());
    chapterCache.insert(id, chapter);
    return id;
}

bool VarnelFile::deleteChapter(int chapterId)
{
    if (!chapterCache.contains(chapterId) || !database)
        return false;
    QSqlQuery query(*database);
    if (!query.prepare(QStringLiteral("delete from chapters\nwhere id = ?;")))
        return false;
    query.addBindValue(chapterId);
    if (!query.exec())
        return false;
    setUnsaved(-1);
    chapterCache.remove(chapterId);
    return true;
}

bool VarnelFile::deleteAllChapters()
{
    if (!database)
        return false;
    QSqlQuery query(*database);
    if (!query.exec(QStringLiteral("delete from chapters;")))
        return false;
    setUnsaved(-1);
    clearChapterCache();
    return true;
}

bool VarnelFile::setChapterDesc(int chapterId, const QString &desc)
{
    FileChapter *chapter = chapterCache.value(chapterId, nullptr);
    if (!chapter || !database)
        return false;
    QSqlQuery query(*database);
    if (!query.prepare(QStringLiteral("update chapters\nset desc = ?\nwhere id = ?;")))
        return false;
    query.addBindValue(desc.isNull() ? QString(QLatin1String("")) : desc);
    query.addBindValue(chapterId);
    if (!query.exec())
        return false;
    setUnsaved(-1);
    chapter->desc = desc;
    emit TitleChanges::instance()->chapterDescChanged();
    return true;
}

QString VarnelFile::getChapterDesc(int chapterId) const
{
    const FileChapter *chapter = chapterCache.value(chapterId, nullptr);
    return chapter ? chapter->desc : QString();
}

int VarnelFile::getChapterPage(int chapterId) const
{
    const FileChapter *chapter = chapterCache.value(chapterId, nullptr);
    return chapter ? chapter->pageId : -1;
}

} // namespace vq
