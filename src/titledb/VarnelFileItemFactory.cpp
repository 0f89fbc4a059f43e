// The item factory: the one place that decides which item class stands for
// which items row, builds the object and puts it on a scene. Building never
// writes the row: what the factory changes in the record stays in memory.

#include "titledb/VarnelFile.h"
#include "titledb/ItemKinds.h"
#include "titledb/SqlText.h"

#include "app/PrefStore.h"
#include "items/AlbumItem.h"
#include "items/AnimGifItem.h"
#include "items/ArcItem.h"
#include "items/AudioItem.h"
#include "items/EditableTextItem.h"
#include "items/EllipseItem.h"
#include "items/ExtAppItem.h"
#include "items/FlashItem.h"
#include "items/FreeHandPassiveItem.h"
#include "items/ImageItem.h"
#include "items/ItemGroup.h"
#include "items/JumpItem.h"
#include "items/LineItem.h"
#include "items/LinkItem.h"
#include "items/MathMLItem.h"
#include "items/NoteItem.h"
#include "items/OCRItem.h"
#include "items/PathItem.h"
#include "items/PointItem.h"
#include "items/PolyItem.h"
#include "items/PolyLineItem.h"
#include "items/RectItem.h"
#include "items/SVGItem.h"
#include "items/ScriptItem.h"
#include "items/SingleChoiceImageItem.h"
#include "items/SingleChoiceItem.h"
#include "items/SvgTextItem.h"
#include "items/TextFieldItem.h"
#include "items/TextItem.h"
#include "items/TimeLineItem.h"
#include "items/VQItem.h"
#include "items/VideoItem.h"
#include "items/VideoItem2QtAV.h"
#include "items/WebItem.h"
#include "items/games/Game10Item.h"
#include "items/games/Game11Item.h"
#include "items/games/Game1Item.h"
#include "items/games/Game2Item.h"
#include "items/games/Game3Item.h"
#include "items/games/Game4Item.h"
#include "items/games/Game5Item.h"
#include "items/games/Game6Item.h"
#include "items/games/Game7Item.h"
#include "items/games/Game8Item.h"
#include "items/games/GameIconItem.h"
#include "items/games/WebGameItem.h"
#include "app/AppWindow.h"
#include "scene/ShownPage.h"
#include "titledb/TitleContext.h"
#include "net/NetUtils.h"
#include "scene/FreeHandScene.h"
#include "util/FileNames.h"
#include "util/ItemGeometry.h"
#include "util/PathConfinement.h"

#include <QSqlQuery>
#include <QDebug>
#include <QFileInfo>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QRegularExpression>

namespace vq {

namespace {

// The exercise player preference: "html5" (also for no value), "ext" or
// anything else.
QString factoryExercisePlayer()
{
    const QString player = prefs.ICPlayer.toLower();
    return player.isEmpty() ? QStringLiteral("html5") : player;
}

// The video player preference: "flash", "external" or "internal".
QString factoryVideoPlayer()
{
    const QString player = prefs.videoApp.toLower();
    if (player == QLatin1String("flash") || player == QLatin1String("external"))
        return player;
    return QStringLiteral("internal");
}

bool factoryIsMainScene(const QGraphicsScene *scene)
{
    return appwindow::exists() && scene
        && static_cast<const QGraphicsScene *>(shownpage::scene()) == scene;
}

// The folder of the page file, empty when there is none.
QString factoryFolderOf(const QString &file)
{
    return file.isEmpty() ? QString() : QFileInfo(file).absolutePath();
}

ItemGroup *factoryFindGroup(QGraphicsScene *scene, int groupId)
{
    if (FreeHandScene *pageScene = qobject_cast<FreeHandScene *>(scene))
        return pageScene->getGroupById(groupId);
    const QList<QGraphicsItem *> all = scene->items();
    for (QGraphicsItem *item : all) {
        ItemGroup *group = dynamic_cast<ItemGroup *>(item);
        if (group && group->groupId() == groupId)
            return group;
    }
    return nullptr;
}

} // namespace

QGraphicsItem *VarnelFile::createItem(QGraphicsScene *scene, FileItem &row)
{
    if (!scene)
        return nullptr;
    QGraphicsView *view = scene->views().value(0);
    const QString type = row.type;

    // Paths of other systems.
    if (row.srcKind() != 0 && !row.src.startsWith(QLatin1Char(':')))
        normalizeSeparators(row.src);
    if (!row.prevImg.startsWith(QLatin1Char(':')))
        normalizeSeparators(row.prevImg);

    QGraphicsItem *item = nullptr;
    bool plainRotation = false;

    if (type == itemkind::image) {
        if (row.src.right(3) == QLatin1String("gif"))
            item = new AnimGifItem(view, row);
        else
            item = new ImageItem(view, row);
    } else if (type == itemkind::text) {
        if (txt2img() && !row.prevImg.isEmpty())
            item = new ImageItem(view, row);
        else
            item = new TextItem(view, row);
    } else if (type == itemkind::flash) {
        item = new FlashItem(view, row);
    } else if (type == itemkind::point) {
        item = new PointItem(view, row);
        plainRotation = true;
    } else if (type == itemkind::line) {
        item = new LineItem(view, row);
    } else if (type == itemkind::rect) {
        item = new RectItem(view, row);
    } else if (type == itemkind::ellipse) {
        item = new EllipseItem(view, row);
    } else if (type == itemkind::svg) {
        item = new SVGItem(view, row, false, -1);
    } else if (type == itemkind::audio) {
        item = new AudioItem(view, row);
    } else if (type == itemkind::video) {
        item = new VideoItem(view, row);
    } else if (type == itemkind::video2) {
        if (factoryVideoPlayer() == QLatin1String("external")) {
            item = createVideoLinkItem(view, row, false);
        } else {
            // The home copy, then the title's folder, and only then the server.
            int home = -1;
            if (!row.src.contains(QLatin1String("://"))) {
                const titlecontext::TitleFileSpot spot = titlecontext::locateTitleFile(row.src);
                if (spot.found()) {
                    home = spot.inHome ? 1 : 0;
                } else {
                    QString folder = titlecontext::docFolder();
                    folder.replace(QLatin1Char('\\'), QLatin1Char('/'));
                    const QString folderName = folder.mid(folder.lastIndexOf(QLatin1Char('/')) + 1);
                    row.src = titleServerDocumentsUrl() + folderName + QLatin1Char('/') + row.src;
                }
            }
            qDebug().noquote() << QStringLiteral("video2 - VideoItem2QtAV internal player on ")
                    + row.src;
            item = new VideoItem2QtAV(view, row, home);
        }
    } else if (type == itemkind::extapp) {
        item = new ExtAppItem(view, row);
    } else if (type == itemkind::note) {
        if (row.prevImg == QLatin1String("N"))
            item = new EditableTextItem(view, row);
        else
            item = new NoteItem(view, row);
    } else if (type == itemkind::jump) {
        item = new JumpItem(view, row);
    } else if (type == itemkind::script) {
        ScriptItem *script = new ScriptItem(view, row);
        QPointer<ScriptItem> *members[] = {&pageLoadScriptItem, &pageReloadScriptItem,
                                           &dragScriptItem, &dropScriptItem};
        const char *names[] = {"onPageLoad", "onPageReload", "onDrag", "onDrop"};
        for (int i = 0; i < 4; ++i) {
            if (row.name == QLatin1String(names[i]) && members[i]->isNull()) {
                *members[i] = script;
                break;
            }
        }
        item = script;
    } else if (type == itemkind::link) {
        item = new LinkItem(view, row, true, true, -1);
    } else if (type == itemkind::album) {
        item = new AlbumItem(view, row);
    } else if (type == itemkind::vqTitle) {
        item = new VQItem(view, row);
    } else if (type == itemkind::web) {
        item = createWebObject(scene, view, row);
    } else if (type == itemkind::freehand) {
        item = createFreeHandObject(scene, view, row);
    } else if (type == itemkind::mathml) {
        item = new MathMLItem(view, row);
    } else if (type == itemkind::timeline) {
        item = new TimeLineItem(view, row);
    } else if (type == itemkind::ocr) {
        item = new OCRItem(view, row);
    } else if (type == itemkind::poly) {
        item = new PolyItem(view, row);
        plainRotation = true;
    } else if (type == itemkind::polyline) {
        if (row.script.left(8) == QLatin1String("##PATH##"))
            item = new PathItem(view, row);
        else
            item = new PolyLineItem(view, row);
        plainRotation = true;
    } else if (type == itemkind::arc) {
        item = new ArcItem(view, row);
        plainRotation = true;
    } else if (type == itemkind::textfield) {
        item = new TextFieldItem(view, row);
    } else if (type == itemkind::singlechoice) {
        if (row.script.left(10) == QLatin1String("##IMAGES##"))
            item = new SingleChoiceImageItem(view, row);
        else
            item = new SingleChoiceItem(view, row);
        plainRotation = true;
    } else if (type == itemkind::game) {
        item = createGameObject(scene, view, row);
    }

    if (!item)
        return nullptr;
    item->setVisible(row.visible);
    scene->addItem(item);
    if (plainRotation)
        item->setRotation(-row.angle);
    else
        setItemRotation(item, -row.angle);
    return item;
}

QGraphicsItem *VarnelFile::createWebObject(QGraphicsScene *scene, QGraphicsView *view,
                                           FileItem &row)
{
    const bool flashVideoPlayer = row.isJarisPlayerSrc();
    const bool mainScene = factoryIsMainScene(scene);
    const int home = webItemFilesState(row, flashVideoPlayer, mainScene);
    if (home < 0)
        return createPlaceholderItem(view, row);
    const QString base = titlecontext::docFolderPath(home == 1);
    // The page file of the row; empty when src leads out of the title folder.
    const QString page = resolveInside(base, row.src);
    const QString exercisePlayer = factoryExercisePlayer();
    const bool playerPage = row.src.contains(QLatin1String("swfplay.html"), Qt::CaseInsensitive);

    if (playerPage && exercisePlayer == QLatin1String("html5") && !page.isEmpty()) {
        static const QRegularExpression templateFile(QStringLiteral("\\Atmpl.+[.]swf\\z"));
        QString pagePath = page;
        if (templateFile.match(WebItem::swfplayTemplate(pagePath)).hasMatch())
            return createHtml5Exercise(view, row, home);
    }
    if (playerPage && prefs.flag(PrefFlag::playAnimExt) && prefs.flag(PrefFlag::tabletOpt))
        return createLocalExerciseLink(view, row, home);
    if ((playerPage || row.src.contains(QLatin1String("tmpl11.html"), Qt::CaseInsensitive))
        && copyTemplateResources(factoryFolderOf(page)))
        return createWebExerciseLink(view, row);

    if (flashVideoPlayer) {
        const QString videoPlayer = factoryVideoPlayer();
        if (videoPlayer == QLatin1String("external"))
            return createVideoLinkItem(view, row, home == 1);
        if (videoPlayer == QLatin1String("internal")) {
            QString folder = base;
            folder.replace(QLatin1Char('\\'), QLatin1Char('/'));
            QString pagePath = row.src;
            const QString local = playerPageVideoSource(home == 1, pagePath, false);
            const QString localFile = resolveInside(folder, local);
            if (!localFile.isEmpty() && QFileInfo::exists(localFile)) {
                row.src = local;
            } else {
                pagePath = row.src;
                row.src = playerPageVideoSource(home == 1, pagePath, true);
            }
            row.type = itemkind::video2;
            qDebug().noquote() << QStringLiteral("switch from jaris/local flv to VideoItem2QtAV/")
                    + row.src;
            return new VideoItem2QtAV(view, row, home);
        }
    }

    const QByteArray svgText = page.isEmpty() ? QByteArray() : SvgTextItem::readSvgTextFile(page);
    if (!svgText.isEmpty())
        return new SvgTextItem(view, row, svgText, mainScene ? 0 : 1);
    if (exercisePlayer == QLatin1String("ext"))
        return createLocalExerciseLink(view, row, home);
    return new WebItem(view, row, !row.script.isEmpty(), false, home);
}

QGraphicsItem *VarnelFile::createFreeHandObject(QGraphicsScene *scene, QGraphicsView *view,
                                                FileItem &row)
{
    FreeHandScene *pageScene = qobject_cast<FreeHandScene *>(scene);
    const QString owner = row.createdBy;
    if (owner.isEmpty() || owner == currentUser()) {
        // The user's own drawing goes into the free-hand layer.
        if (pageScene)
            pageScene->loadStoredDrawing(row);
        return nullptr;
    }
    int layerItemId = -1;
    bool layerVisible = false;
    bool unsavedStrokes = false;
    if (!pageScene
        || !pageScene->pageDrawingInfo(owner, row.pgId, layerItemId, layerVisible, unsavedStrokes))
        return new FreeHandPassiveItem(view, row);
    if (unsavedStrokes || layerVisible != row.visible || layerItemId != row.id) {
        pageScene->loadStoredDrawing(row);
        return nullptr;
    }
    pageScene->dropPageDrawing(owner, row.pgId);
    return new FreeHandPassiveItem(view, row);
}

QGraphicsItem *VarnelFile::createGameObject(QGraphicsScene *scene, QGraphicsView *view,
                                            FileItem &row)
{
    const int home = webItemFilesState(row, false, factoryIsMainScene(scene));
    if (home < 0)
        return createPlaceholderItem(view, row);
    const QString tail16 = row.src.right(16);
    if (row.prevImg == QLatin1String("Y") && tail16 != QLatin1String("game2_config.xml"))
        return new GameIconItem(view, row, home);
    if (tail16 == QLatin1String("game1_config.xml"))
        return new Game1Item(view, row, false, home);
    if (tail16 == QLatin1String("game2_config.xml"))
        return new Game2Item(view, row, home);
    if (tail16 == QLatin1String("game3_config.xml"))
        return new Game3Item(view, row, false, home);
    if (tail16 == QLatin1String("game4_config.xml"))
        return new Game4Item(view, row, false, home);
    if (tail16 == QLatin1String("game5_config.xml"))
        return new Game5Item(view, row, false, home);
    if (tail16 == QLatin1String("game6_config.xml"))
        return new Game6Item(view, row, false, home);
    if (tail16 == QLatin1String("game7_config.xml"))
        return new Game7Item(view, row, false, home);
    if (tail16 == QLatin1String("game8_config.xml"))
        return new Game8Item(view, row, false, home);
    if (tail16 == QLatin1String("game9_config.xml"))
        return new WebGameItem(view, row, 0, home);
    const QString tail17 = row.src.right(17);
    if (tail17 == QLatin1String("game10_config.xml"))
        return new Game10Item(view, row, false, home);
    if (tail17 == QLatin1String("game11_config.xml"))
        return new Game11Item(view, row, false, home);
    return nullptr;
}

QGraphicsItem *VarnelFile::createSceneItem(QGraphicsScene *scene, const FileItem &row)
{
    FileItem copy = row;
    QGraphicsItem *item = createItem(scene, copy);
    if (!item || row.groupId <= 0)
        return item;
    ItemGroup *group = factoryFindGroup(scene, row.groupId);
    if (!group) {
        group = new ItemGroup(scene->views().value(0), row.groupId);
        scene->addItem(group);
    }
    setTransformOriginKeepPos(item, QPointF(0.0, 0.0));
    group->addToGroup(item);
    group->updateRacks();
    return item;
}

ItemGroup *VarnelFile::createSceneGroup(QGraphicsScene *scene, int groupId)
{
    QList<int> ids;
    QSqlQuery query(connectionFor(nullptr));
    if (execBound(query, QStringLiteral("select id from items where group_id = ? order by id"), {groupId})) {
        while (query.next())
            ids.append(query.value(0).toInt());
    }
    for (const int id : ids) {
        const FileItem row = getItem(id);
        if (row.id == id)
            createSceneItem(scene, row);
    }
    ItemGroup *group = factoryFindGroup(scene, groupId);
    if (!group) {
        group = new ItemGroup(scene->views().value(0), groupId);
        scene->addItem(group);
    }
    return group;
}

} // namespace vq
