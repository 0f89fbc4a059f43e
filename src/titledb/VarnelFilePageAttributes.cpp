// The attributes of a page besides its items (hidden flag, grid, exercise
// mark, name, category, icon, scale and unit, own size) and the page owner
// check that guards every change of them. Every value is bound.

#include "titledb/VarnelFile.h"

#include "titledb/FilePage.h"
#include "titledb/SqlText.h"
#include "titledb/TitleChanges.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QVariant>

#include <functional>

namespace vq {

namespace {

// When the open title is marked changed: right after the owner check,
// whatever the statement does, or only after it succeeded.
enum class PageAttrMark { Before, After };
// When the cached page takes the value: before the statement, after it
// whatever its outcome, or only after it succeeded.
enum class PageAttrMirror { Before, Always, OnSuccess };

// One setter: its statement (the page id is bound last), how it marks the
// title, whether the mark names the page (its preview is then outdated), how
// the cached page follows and whom the main window tells.
struct PageAttrWrite {
    QString sql;
    QVariantList values;
    PageAttrMark mark = PageAttrMark::After;
    bool markPage = false;
    PageAttrMirror mirror = PageAttrMirror::OnSuccess;
    std::function<void(FilePage &)> apply;
    void (TitleChanges::*announce)(int) = nullptr;
    // The hidden flag is only ever set on a page of the cache.
    bool needsCachedPage = false;
};

bool pageAttrExec(const QSqlDatabase &connection, const QString &sql, QVariantList values, int pageId)
{
    QSqlQuery query(connection);
    if (!query.prepare(sql))
        return false;
    values.append(pageId);
    for (const QVariant &value : qAsConst(values))
        query.addBindValue(value);
    return query.exec();
}

// The cached page is looked up afresh at every step: marking the title may
// read the caches again after SQLite dropped the transaction.
void pageAttrMirror(VarnelFile &title, int pageId, const PageAttrWrite &write)
{
    FilePage *page = title.pageById(pageId);
    if (!page)
        return;
    write.apply(*page);
    if (write.announce)
        emit (TitleChanges::instance()->*write.announce)(pageId);
}

bool pageAttrWrite(VarnelFile &title, int pageId, const PageAttrWrite &write, QSqlDatabase *db)
{
    if (db) {
        if (!title.checkPageOwnerIn(pageId, db))
            return false;
        return pageAttrExec(*db, write.sql, write.values, pageId);
    }
    if (!title.checkPageOwner(pageId))
        return false;
    if (write.needsCachedPage && !title.pageById(pageId))
        return false;
    // A read-only title takes no change; the user is told why.
    if (!title.checkWritable())
        return false;
    const int markedPage = write.markPage ? pageId : -1;
    if (write.mark == PageAttrMark::Before)
        title.setUnsaved(markedPage);
    if (write.mirror == PageAttrMirror::Before)
        pageAttrMirror(title, pageId, write);
    const bool written = pageAttrExec(VarnelFile::connectionFor(nullptr), write.sql, write.values, pageId);
    if (written && write.mark == PageAttrMark::After)
        title.setUnsaved(markedPage);
    if (write.mirror == PageAttrMirror::Always
        || (write.mirror == PageAttrMirror::OnSuccess && written))
        pageAttrMirror(title, pageId, write);
    return written;
}

} // namespace

QString VarnelFile::readPageOwner(int pageId, QSqlDatabase *db)
{
    QSqlQuery query(connectionFor(db));
    if (!query.prepare(QStringLiteral("select created_by from pages\nwhere id = ?;")))
        return QString();
    query.addBindValue(pageId);
    if (!query.exec() || !query.next())
        return QString();
    const QString owner = query.value(0).toString();
    return owner == QLatin1String("Anonymous") ? QString() : owner;
}

bool VarnelFile::checkPageOwnerIn(int pageId, QSqlDatabase *db)
{
    return checkPageOwnerName(readPageOwner(pageId, db));
}

bool VarnelFile::setPageHidden(int pageId, bool hidden, QSqlDatabase *db)
{
    PageAttrWrite write;
    write.sql = QStringLiteral("update pages set hidden = ? where id = ?;");
    write.values = {hidden ? 1 : 0};
    write.mark = PageAttrMark::Before;
    write.mirror = PageAttrMirror::Before;
    write.apply = [hidden](FilePage &page) { page.hidden = hidden; };
    write.needsCachedPage = true;
    return pageAttrWrite(*this, pageId, write, db);
}

bool VarnelFile::setPageGridType(int pageId, int gridType, QSqlDatabase *db)
{
    PageAttrWrite write;
    write.sql = QStringLiteral("update pages\nset grid_type = ?\nwhere id = ?;");
    write.values = {gridType};
    write.mark = PageAttrMark::Before;
    // The page looks different: its preview is outdated.
    write.markPage = true;
    write.mirror = PageAttrMirror::Always;
    write.apply = [gridType](FilePage &page) { page.gridType = gridType; };
    write.announce = &TitleChanges::pageGridTypeChanged;
    return pageAttrWrite(*this, pageId, write, db);
}

bool VarnelFile::setActPageGridType(int gridType)
{
    return setPageGridType(activePageId(), gridType);
}

bool VarnelFile::setPageExc(int pageId, bool exc, QSqlDatabase *db)
{
    PageAttrWrite write;
    write.sql = QStringLiteral("update pages\nset exc = ?\nwhere id = ?;");
    write.values = {exc ? 1 : 0};
    write.mark = PageAttrMark::Before;
    write.mirror = PageAttrMirror::Always;
    write.apply = [exc](FilePage &page) { page.exc = exc ? 1 : 0; };
    write.announce = &TitleChanges::pageExcChanged;
    return pageAttrWrite(*this, pageId, write, db);
}

bool VarnelFile::setActPageExc(bool exc)
{
    return setPageExc(activePageId(), exc);
}

bool VarnelFile::setPageName(int pageId, const QString &name, QSqlDatabase *db)
{
    PageAttrWrite write;
    write.sql = QStringLiteral("update pages\nset name = ?\nwhere id = ?;");
    write.values = {sqlTextValue(name)};
    write.mark = PageAttrMark::Before;
    write.mirror = PageAttrMirror::Always;
    write.apply = [name](FilePage &page) { page.name = name; };
    write.announce = &TitleChanges::pageNameChanged;
    return pageAttrWrite(*this, pageId, write, db);
}

bool VarnelFile::setPageCategory(int pageId, int catId, QSqlDatabase *db)
{
    PageAttrWrite write;
    write.sql = QStringLiteral("update pages\nset cat_id = ?\nwhere id = ?;");
    write.values = {catId};
    write.mark = PageAttrMark::Before;
    // Previews show the category's overlay.
    write.markPage = true;
    write.mirror = PageAttrMirror::Always;
    write.apply = [catId](FilePage &page) { page.catId = catId; };
    write.announce = &TitleChanges::pageCategoryChanged;
    return pageAttrWrite(*this, pageId, write, db);
}

bool VarnelFile::setPageIconData(int pageId, const QString &icon, QSqlDatabase *db)
{
    PageAttrWrite write;
    write.sql = QStringLiteral("update pages set icon = ? where id = ?;");
    // No icon is stored as null, never as an empty text.
    write.values = {icon.isEmpty() ? QVariant(QVariant::String) : QVariant(icon)};
    write.apply = [icon](FilePage &page) { page.setIconText(icon); };
    return pageAttrWrite(*this, pageId, write, db);
}

bool VarnelFile::setPageScaleUnit(int pageId, const QString &scale, const QString &unit, QSqlDatabase *db)
{
    PageAttrWrite write;
    write.sql = QStringLiteral("update pages\nset scale = ?, unit = ?\nwhere id = ?;");
    write.values = {sqlTextValue(scale), sqlTextValue(unit)};
    write.markPage = true;
    write.apply = [scale, unit](FilePage &page) {
        page.scale = scale;
        page.unit = unit;
    };
    return pageAttrWrite(*this, pageId, write, db);
}

bool VarnelFile::setPageSize(int pageId, int width, int height, int fitHeight, QSqlDatabase *db)
{
    PageAttrWrite write;
    write.sql = QStringLiteral("update pages\nset width = ?, height = ?, fit_height = ?\nwhere id = ?;");
    write.values = {width, height, fitHeight};
    write.markPage = true;
    write.apply = [width, height, fitHeight](FilePage &page) {
        page.width = width;
        page.height = height;
        page.fitHeight = fitHeight;
    };
    write.announce = &TitleChanges::pageSizeChanged;
    return pageAttrWrite(*this, pageId, write, db);
}

} // namespace vq
