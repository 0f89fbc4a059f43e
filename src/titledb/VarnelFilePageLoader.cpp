// The page loader: fills a page scene with the rows of one page of the open
// title that the current view lets through, each turned into its object by
// the item factory, and starts fetching the files of the hidden rows.
#include "titledb/VarnelFile.h"

#include "app/UserCredentials.h"
#include "items/ItemGroup.h"
#include "mainwindow/MainWindow.h"
#include "net/NetUtils.h"
#include "scene/SceneIndexPause.h"
#include "scene/VarnelScene.h"
#include "titledb/FilePage.h"
#include "titledb/PreparedStatements.h"
#include "titledb/SqlText.h"
#include "util/ItemGeometry.h"
#include "util/TitleLimits.h"

#include <QAction>
#include <QGraphicsObject>
#include <QGraphicsView>
#include <QMap>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QVariant>

#include <climits>

namespace vq {

namespace {

// Every column of an items row that a page object needs, in the order the
// record is filled; the tails add the columns of newer titles.
const char pageLoaderSelectList[] =
    "select id, type, left, top, width, height, src, layer, prev_img, name, brush_color, pen_color, "
    "pen_width, locked_by, deactivated, script, ignore_move, group_id, hidden, created_by, angle, href, "
    "zoom, album_id, created_on, updated_on, home, region, expose_layer, measure, keep_aspect_ratio, \n"
    "snap_mark, snap_target, snap_accept, snap_revoke, pen_style, \n"
    "ortog_move, left_limit, right_limit, top_limit, bottom_limit,\n"
    "sync_id";

const char *const pageLoaderColumnTails[] = {", im_id, highres_img, src2, prop", ", im_id, highres_img, src2",
                                             ", im_id, highres_img", ", im_id", ""};

const char *const pageLoaderEventScripts[] = {"onPageLoad", "onPageReload", "onDrag", "onDrop"};

bool pageLoaderIsEventScript(const FileItem &row)
{
    if (row.type != QLatin1String("script"))
        return false;
    for (const char *name : pageLoaderEventScripts) {
        if (row.name == QLatin1String(name))
            return true;
    }
    return false;
}

// Runs the statement with the first column tail that the title's items
// table has, prepared once and kept in the store; the number of columns read,
// 0 when every try failed (the query then yields no rows). sql receives the
// text of the statement that ran, to give the query back under it.
int pageLoaderRun(PreparedStatements &store, const QSqlDatabase &db, QSqlQuery &query, QString &sql,
                  const QString &rest, const QVariantList &values)
{
    for (const char *tail : pageLoaderColumnTails) {
        sql = QLatin1String(pageLoaderSelectList) + QLatin1String(tail) + rest;
        query = store.take(db, sql);
        if (query.lastQuery() != sql)
            continue;
        for (int i = 0; i < values.size(); ++i)
            query.bindValue(i, values.at(i));
        if (query.exec())
            return query.record().count();
    }
    sql.clear();
    return 0;
}

bool pageLoaderFlag(const QVariant &value)
{
    return value.toInt() == 1;
}

// The record of the current row: integers read as their value (0 when the
// column holds none), flags true only for exactly 1, hidden read inverted.
FileItem pageLoaderRow(const QSqlQuery &query, int columns, int pageId)
{
    FileItem row;
    row.id = query.value(0).toInt();
    row.type = query.value(1).toString();
    row.left = query.value(2).toInt();
    row.top = query.value(3).toInt();
    row.width = boundedSizeColumn(query.value(4), maxItemExtent);
    row.height = boundedSizeColumn(query.value(5), maxItemExtent);
    row.src = query.value(6).toString();
    row.layer = query.value(7).toInt();
    row.prevImg = query.value(8).toString();
    row.name = query.value(9).toString();
    row.brushColor = query.value(10).toString();
    row.penColor = query.value(11).toString();
    row.penWidth = VarnelFile::penWidthValue(query.value(12), row.type);
    row.locked = !query.value(13).toString().isEmpty();
    row.deactivated = pageLoaderFlag(query.value(14));
    row.script = query.value(15).toString();
    row.ignoreMove = pageLoaderFlag(query.value(16));
    row.groupId = query.value(17).toInt();
    row.visible = !pageLoaderFlag(query.value(18));
    row.createdBy = query.value(19).toString();
    row.angle = query.value(20).toInt();
    row.href = query.value(21).toString();
    row.zoom = query.value(22).toString();
    row.albumId = query.value(23).toInt();
    row.createdOn = query.value(24).toString();
    row.updatedOn = query.value(25).toString();
    row.home = pageLoaderFlag(query.value(26));
    row.region = query.value(27).toString();
    row.exposeLayer = query.value(28).toInt();
    row.measure = pageLoaderFlag(query.value(29));
    row.keepAspectRatio = pageLoaderFlag(query.value(30));
    row.snapMark = query.value(31).toInt();
    row.snapTarget = query.value(32).toInt();
    row.snapAccept = query.value(33).toString();
    row.snapRevoke = query.value(34).toString();
    row.penStyle = query.value(35).toInt();
    row.ortogMove = query.value(36).toInt();
    row.leftLimit = VarnelFile::intOrDefault(query.value(37), INT_MIN);
    row.rightLimit = VarnelFile::intOrDefault(query.value(38), INT_MAX);
    row.topLimit = VarnelFile::intOrDefault(query.value(39), INT_MIN);
    row.bottomLimit = VarnelFile::intOrDefault(query.value(40), INT_MAX);
    row.syncId = query.value(41).toString().toLatin1();
    if (columns > 42)
        row.imId = query.value(42).toString();
    if (columns > 43)
        row.highresImg = query.value(43).toString();
    if (columns > 44)
        row.src2 = query.value(44).toString();
    if (columns > 45)
        row.prop = query.value(45).toString();
    row.pgId = pageId;
    return row;
}

QGraphicsView *pageLoaderView(const QGraphicsScene *scene)
{
    const QList<QGraphicsView *> views = scene->views();
    return views.isEmpty() ? nullptr : views.first();
}

void pageLoaderJoinGroup(QGraphicsItem *object, ItemGroup *group)
{
    setTransformOriginKeepPos(object, QPointF(0, 0));
    group->addToGroup(object);
}

} // namespace

void VarnelFile::loadPage(VarnelScene *scene, int pageId, int gridType)
{
    if (!scene)
        return;
    const SceneIndexPause unindexed(scene);
    ++pageLoads;
    const QString webUser = vq::currentUser().login;
    MainWindow *window = MainWindow::instance();

    if (scene->answersOverlay) {
        delete scene->answersOverlay.data();
        scene->answersOverlay.clear();
    }
    const QSize size = pageSize(pageId);
    scene->setupPage(size.width(), size.height(), gridType, document_.bgcol1, pageId);
    scene->dropPageDrawing(webUser, pageId);
    scene->showMarker();
    scene->showRuler();
    scene->showTrigRuler();
    scene->showProtractor();
    scene->showCompass();

    // Whose rows the view lets through. Owner names are bound values, never
    // pasted into the statement.
    const QString titleOwner = document_.createdBy;
    const bool anonymousShown = window->isAnonymousLayerShown();
    QString ownerFilter;
    QVariantList ownerValues;
    QStringList allowedOwners;
    bool notesUnfiltered = false;
    if (window->isPageScreensShown()) {
        ownerFilter = QStringLiteral("    and created_by = 'page_screens'\n");
    } else if (!titleOwner.isEmpty()) {
        ownerFilter = QStringLiteral("    and (created_by = ?");
        ownerValues << sqlTextValue(titleOwner);
        allowedOwners << titleOwner;
        if (anonymousShown)
            ownerFilter += QStringLiteral(" or created_by is null or created_by = ''");
        const QList<QAction *> layers = window->contextActions();
        for (const QAction *action : layers) {
            if (!action->isChecked())
                continue;
            const QString login = action->property("u").toString();
            ownerFilter += QStringLiteral(" or created_by = ?");
            ownerValues << sqlTextValue(login);
            allowedOwners << login;
        }
        ownerFilter += QStringLiteral(")\n");
    } else {
        ownerFilter = QStringLiteral("    and not (created_by = 'page_screens')\n");
        if (!anonymousShown)
            ownerFilter += QStringLiteral("    and created_by is not null and created_by <> ''\n");
        notesUnfiltered = true;
    }
    // The web-service user's own rows come from the service, not the title.
    QString exclusion = QStringLiteral("    and (created_by <> ?");
    if (anonymousShown)
        exclusion += QStringLiteral(" or created_by is null or created_by = ''");
    exclusion += QStringLiteral(")\n");

    QVariantList values;
    // (Bound texts are never null: created_by <> NULL would let no row through.)
    values << pageId << sqlTextValue(webUser);
    values += ownerValues;
    const QSqlDatabase db = QSqlDatabase::database(QLatin1String(QSqlDatabase::defaultConnection), false);
    if (!pageStatements)
        pageStatements = new PreparedStatements;
    QSqlQuery query;
    QString statement;
    const int columns = pageLoaderRun(*pageStatements, db, query, statement,
                                      QStringLiteral("\nfrom items\nwhere pg_id = ?\n") + exclusion + ownerFilter
                                          + QStringLiteral(" order by group_id, id;"),
                                      values);

    ItemGroup *group = nullptr;
    int groupId = -1;
    QMap<QString, QList<int>> wantedFiles;
    QGraphicsView *view = pageLoaderView(scene);
    while (columns > 0 && query.next()) {
        const FileItem row = pageLoaderRow(query, columns, pageId);
        if (row.visible || pageLoaderIsEventScript(row)) {
            FileItem working = row;
            QGraphicsItem *object = createItem(scene, working);
            if (object && row.groupId > 0) {
                if (!group || row.groupId != groupId) {
                    group = new ItemGroup(view, row.groupId);
                    groupId = row.groupId;
                    scene->addItem(group);
                }
                pageLoaderJoinGroup(object, group);
            }
            continue;
        }
        // A hidden row: its files are fetched now, so that they are there
        // when a script or the user shows it.
        if (row.createdBy != titleOwner || row.home)
            continue;
        const int kind = row.srcKind();
        if (kind < 0 && !row.src.isEmpty()) {
            if (kind == -2) {
                QString path = row.src;
                window->netUtils()->downloadWebFiles(path, titleOwner, row.id, pageId, row.id,
                                                     row.type == QLatin1String("web") && row.isJarisPlayerSrc(),
                                                     true);
            } else {
                wantedFiles[row.src].append(row.id);
            }
        }
        if (!row.prevImg.isEmpty() && !FileItemCache::isImageType(row.type))
            wantedFiles[row.prevImg].append(row.id);
    }
    if (!statement.isEmpty())
        pageStatements->giveBack(statement, query);
    for (auto it = wantedFiles.cbegin(); it != wantedFiles.cend(); ++it) {
        QString path = it.key();
        window->netUtils()->ensureFileAvailable(path, titleOwner, &it.value());
    }

    addServerNotes(scene, pageId, allowedOwners, notesUnfiltered);
    addTeacherBlocks(scene, pageId);
}

void VarnelFile::loadPageToScene(VarnelScene *scene, int pageId)
{
    const FilePage *page = pagesCache.value(pageId, nullptr);
    if (page)
        loadPage(scene, pageId, page->gridType);
}

void VarnelFile::loadPageByOrd(VarnelScene *scene, int ord)
{
    for (auto it = pagesCache.cbegin(); it != pagesCache.cend(); ++it) {
        if (it.value()->ord == ord) {
            loadPage(scene, it.key(), it.value()->gridType);
            return;
        }
    }
}

ItemGroup *VarnelFile::loadGroupItems(QGraphicsScene *scene, int groupId)
{
    if (!scene)
        return nullptr;
    auto *group = new ItemGroup(pageLoaderView(scene), groupId);
    scene->addItem(group);
    if (!pageStatements)
        pageStatements = new PreparedStatements;
    const QSqlDatabase db = QSqlDatabase::database(QLatin1String(QSqlDatabase::defaultConnection), false);
    QSqlQuery query;
    QString statement;
    const int columns = pageLoaderRun(*pageStatements, db, query, statement,
                                      QStringLiteral("\nfrom items\nwhere group_id = ? order by id;"),
                                      QVariantList{groupId});
    while (columns > 0 && query.next()) {
        FileItem row = pageLoaderRow(query, columns, activePageId_);
        QGraphicsItem *object = createItem(scene, row);
        if (object)
            pageLoaderJoinGroup(object, group);
    }
    if (!statement.isEmpty())
        pageStatements->giveBack(statement, query);
    return group;
}

} // namespace vq
