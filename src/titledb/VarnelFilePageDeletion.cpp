// Deleting a page of the open title with everything that belongs to it, and
// the wholesale removals of page previews and page screenshots.

#include "titledb/VarnelFile.h"

#include "mainwindow/MainWindow.h"
#include "titledb/FilePage.h"
#include "titledb/SqlText.h"
#include "titledb/UndoLog.h"

#include <QMap>
#include <QMessageBox>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QVariant>

namespace vq {

namespace {

bool pageDeletionExec(QSqlDatabase &db, const QString &sql, const QVariantList &values)
{
    QSqlQuery query(db);
    return execBound(query, sql, values);
}

// The letter before the label's first one (Latin-1 code minus one, modulo
// 256; a letter outside Latin-1 counts as code 0).
QString pageDeletionLetterBefore(const QString &label)
{
    const ushort code = label.isEmpty() ? 0 : label.at(0).unicode();
    const int latin = code > 255 ? 0 : int(code);
    return QString(QChar(ushort((latin + 255) % 256)));
}

} // namespace

bool VarnelFile::deleteActivePage()
{
    return deletePage(activePageId_);
}

bool VarnelFile::deletePage(int pageId)
{
    if (!database || !checkPageOwner(pageId))
        return false;
    FilePage *page = pagesCache.value(pageId, nullptr);
    if (!page)
        return false;
    // A main page that still has sub-pages stays.
    for (const FilePage *other : qAsConst(pagesCache)) {
        if (other->masterId == pageId)
            return false;
    }
    const int documentRow = document_.id > 0 ? document_.id : 1;
    const int ord = page->ord;
    const QString label = page->sub;
    const bool isSubPage = page->masterId > 0;

    QMap<QString, int> siblings;
    if (isSubPage) {
        siblings = subPages(page->masterId);
    } else if (!document_.createdOn.isEmpty()) {
        // Pages that existed when the title was published cannot go.
        QSqlQuery query(*database);
        query.prepare(QStringLiteral("select created_on from pages where id = ?;"));
        query.addBindValue(pageId);
        if (!query.exec() || !query.next())
            return false;
        if (!(document_.createdOn < query.value(0).toString())) {
            if (!quiet)
                MainWindow::information(MainWindow::dialogParent(), tr("Chyba"),
                                        tr("Vypublikovanou řádnou stránku nelze smazat."), QMessageBox::Ok);
            return false;
        }
    }

    // The page that becomes active in its place.
    int nextActive = activePageId_;
    if (pageId == activePageId_) {
        if (!isSubPage) {
            const int after = pageIdByOrd(ord + 1);
            nextActive = (after >= 0 && pageSub(after).isEmpty()) ? after : pageIdByOrd(ord - 1);
        } else {
            QMap<QString, int> others = siblings;
            others.remove(label);
            if (others.isEmpty()) {
                nextActive = page->masterId;
            } else {
                auto above = others.upperBound(label);
                nextActive = above != others.end() ? above.value() : (--others.end()).value();
            }
        }
    }

    setUnsaved(-1);
    if (readOnly)
        return false;
    clearUndo();

    QSqlDatabase &db = *database;
    const QVariantList pageValue{pageId};
    if (!pageDeletionExec(db, QStringLiteral("delete from page_previews\nwhere page_id = ?;"), pageValue))
        return false;
    // The page's items with their image-map rows; questions and answers that
    // point at them keep their rows and lose the link.
    const QString itemsOfPage = QStringLiteral("(select id from items where pg_id = ?)");
    if (!pageDeletionExec(db, QStringLiteral("delete from image_maps where image_id in ") + itemsOfPage + QLatin1Char(';'),
                          pageValue)
        || !pageDeletionExec(db, QStringLiteral("update questions set item_id = null where item_id in ") + itemsOfPage
                                     + QLatin1Char(';'),
                             pageValue)
        || !pageDeletionExec(db, QStringLiteral("update answers set item_id = null where item_id in ") + itemsOfPage
                                     + QLatin1Char(';'),
                             pageValue)
        || !pageDeletionExec(db, QStringLiteral("delete from items\nwhere pg_id = ?;"), pageValue))
        return false;
    if (!pageDeletionExec(db, QStringLiteral("delete from letter_coords\nwhere pg_id = ?;"), pageValue))
        return false;
    if (!pageDeletionExec(db, QStringLiteral("delete from pages\nwhere id = ?;"), pageValue))
        return false;

    pagesCache.remove(pageId);
    delete page;
    page = nullptr;
    if (MainWindow::exists())
        MainWindow::instance()->prunePageHistory();

    pageDeletionExec(db, QStringLiteral("update pages\nset ord = ord - 1\nwhere doc_id = ?\nand ord > ?;"),
                     QVariantList{documentRow, ord});
    for (FilePage *other : qAsConst(pagesCache)) {
        if (other->ord > ord)
            --other->ord;
    }
    for (auto it = siblings.constBegin(); it != siblings.constEnd(); ++it) {
        if (!(it.key() > label))
            continue;
        const QString letter = pageDeletionLetterBefore(it.key());
        pageDeletionExec(db, QStringLiteral("update pages set sub = ? where id = ?;"),
                         QVariantList{letter, it.value()});
        if (FilePage *sibling = pagesCache.value(it.value(), nullptr))
            sibling->sub = letter;
    }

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
    QSqlQuery query(*database);
    query.exec(QStringLiteral("delete from items where created_by = 'page_screens';"));
    query.exec(QStringLiteral("delete from users where login = 'page_screens';"));
}

} // namespace vq
