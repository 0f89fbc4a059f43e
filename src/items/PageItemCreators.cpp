/*
 * Turns stored rows into the graphics items of a page. Registration fills a table from item type
 * to creator function while static objects are set up; later a creator gets the title file, scene,
 * view and row, picks the variant from the row and the preferences, and returns the new item. A
 * null result means that there is no separate item to show. Some creators rewrite the row's src or
 * type before constructing the item, so the row can differ afterwards from what was passed in. The
 * group and rotation functions are handed over as hooks in the same registration.
 */
#include "items/PageItemCreators.h"

#include "titledb/ItemCreators.h"
#include "titledb/VarnelFile.h"
#include "titledb/ItemKinds.h"
#include "titledb/TitleContext.h"
#include "app/PrefStore.h"
#include "app/AppWindow.h"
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
#include "items/ItemGeometry.h"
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
#include "scene/ShownPage.h"
#include "scene/FreeHandScene.h"
#include "util/FileNames.h"
#include "util/PathConfinement.h"

#include <QDebug>
#include <QFileInfo>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QPointer>
#include <QRegularExpression>

namespace vq {

namespace {

// The exercise player preference: "html5" (also for no value), "ext" or
// anything else.
QString factoryExercisePlayer()
{
    // Lower-casing lets the callers compare exactly. A value other than "html5" or "ext" passes
    // through unchanged and matches neither test in createWebObject.
    const QString player = prefs.ICPlayer.toLower();
    return player.isEmpty() ? QStringLiteral("html5") : player;
}

// The video player preference: "flash", "external" or "internal".
QString factoryVideoPlayer()
{
    // An empty or unknown preference ends up as "internal", so callers have just three values to
    // handle.
    const QString player = prefs.videoApp.toLower();
    if (player == QLatin1String("flash") || player == QLatin1String("external"))
        return player;
    return QStringLiteral("internal");
}

// The window is checked before the shown page is asked for its scene, and a null scene gives false
// even if no page scene exists.
bool factoryIsMainScene(const QGraphicsScene *scene)
{
    return appwindow::exists() && scene
        && static_cast<const QGraphicsScene *>(shownpage::scene()) == scene;
}

// The folder of the page file, empty when there is none.
QString factoryFolderOf(const QString &path)
{
    return path.isEmpty() ? QString() : QFileInfo(path).absolutePath();
}

// Gives null when no group has this id, which groupFor takes as the signal to create one. A scene
// that is not a FreeHandScene has no lookup by id, so its items are searched one by one.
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


// Chooses among the ways to show a web row. The order of the tests is the priority: HTML5
// exercise, local exercise link, web exercise link, video, SVG text, external player, and last the
// plain web item. A test that fails lets the row fall through to the next one.
QGraphicsItem *createWebObject(VarnelFile &file, QGraphicsScene *scene, QGraphicsView *view,
                               FileItem &row)
{
    const bool flashVideoPlayer = row.isJarisPlayerSrc();
    const bool mainScene = factoryIsMainScene(scene);
    // A negative state means that the files cannot be shown now, and a placeholder stands in.
    // Otherwise 1 selects the home folder below, and the number is passed on to the item made.
    const int home = file.webItemFilesState(row, flashVideoPlayer, mainScene);
    if (home < 0)
        return VarnelFile::createPlaceholderItem(view, row);
    const QString base = titlecontext::docFolderPath(home == 1);
    // The page file of the row; empty when src leads out of the title folder.
    const QString page = resolveInside(base, row.src);
    const QString exercisePlayer = factoryExercisePlayer();
    const bool playerPage = row.src.contains(QLatin1String("swfplay.html"), Qt::CaseInsensitive);

    if (playerPage && exercisePlayer == QLatin1String("html5") && !page.isEmpty()) {
        // The whole name must match, with at least one character between the prefix and the
        // extension: "tmpl3.swf" passes, "tmpl.swf" and "mytmpl3.swf" do not. Being static, the
        // expression is built once.
        static const QRegularExpression templateFile(QStringLiteral("\\Atmpl.+[.]swf\\z"));
        QString pagePath = page;
        if (templateFile.match(WebItem::swfplayTemplate(pagePath)).hasMatch())
            return file.createHtml5Exercise(view, row, home);
    }
    // Reached by player pages that the HTML5 case did not take; both preferences must be on.
    if (playerPage && prefs.flag(PrefFlag::playAnimExt) && prefs.flag(PrefFlag::tabletOpt))
        return file.createLocalExerciseLink(view, row, home);
    // copyTemplateResources does real work inside the condition. It runs only for these two kinds
    // of page, and the link is made only if it returns true.
    if ((playerPage || row.src.contains(QLatin1String("tmpl11.html"), Qt::CaseInsensitive))
        && VarnelFile::copyTemplateResources(factoryFolderOf(page)))
        return file.createWebExerciseLink(view, row);

    // The value "flash" matches neither inner test, so such a page goes on to the cases below and
    // is shown as a page.
    if (flashVideoPlayer) {
        const QString videoPlayer = factoryVideoPlayer();
        if (videoPlayer == QLatin1String("external"))
            return file.createVideoLinkItem(view, row, home == 1);
        if (videoPlayer == QLatin1String("internal")) {
            QString folder = base;
            folder.replace(QLatin1Char('\\'), QLatin1Char('/'));
            QString pagePath = row.src;
            // The local source is tried first. It must resolve inside the title folder and exist
            // on disk; otherwise the second call, with true, supplies the source. Both calls start
            // from row.src, which stays unchanged until one result is chosen.
            const QString local = file.playerPageVideoSource(home == 1, pagePath, false);
            const QString localFile = resolveInside(folder, local);
            if (!localFile.isEmpty() && QFileInfo::exists(localFile)) {
                row.src = local;
            } else {
                pagePath = row.src;
                row.src = file.playerPageVideoSource(home == 1, pagePath, true);
            }
            // The type is changed before the constructor gets the row, so the item is built from a
            // row that already describes a video and not a web page.
            row.type = itemkind::video2;
            qDebug().noquote() << QStringLiteral("switch from jaris/local flv to VideoItem2QtAV/")
                    + row.src;
            return new VideoItem2QtAV(view, row, home);
        }
    }

    // Non-empty SVG text takes precedence over the external player and the web item. An empty page
    // path skips the read altogether.
    const QByteArray svgText = page.isEmpty() ? QByteArray() : SvgTextItem::readSvgTextFile(page);
    if (!svgText.isEmpty())
        return new SvgTextItem(view, row, svgText, mainScene ? 0 : 1);
    // This applies to whatever page is left at this point, not just to player pages.
    if (exercisePlayer == QLatin1String("ext"))
        return file.createLocalExerciseLink(view, row, home);
    return new WebItem(view, row, !row.script.isEmpty(), false, home);
}

// Decides whether a drawing belongs in the scene's free-hand layer or becomes a passive item of
// its own. The current user's drawings, and those without an owner, go to the layer; another
// user's depends on what the scene already holds. Null is returned whenever the layer has taken
// the row.
QGraphicsItem *createFreeHandObject(VarnelFile &file, QGraphicsScene *scene, QGraphicsView *view,
                                    FileItem &row)
{
    FreeHandScene *pageScene = qobject_cast<FreeHandScene *>(scene);
    const QString owner = row.createdBy;
    if (owner.isEmpty() || owner == file.currentUser()) {
        // The user's own drawing goes into the free-hand layer.
        if (pageScene)
            pageScene->loadStoredDrawing(row);
        return nullptr;
    }
    int layerItemId = -1;
    bool layerVisible = false;
    bool unsavedStrokes = false;
    // The scene test comes first because the query needs a FreeHandScene. With no such scene, or
    // when the query returns false, there is no layer drawing to reconcile and a passive item is
    // enough.
    if (!pageScene
        || !pageScene->pageDrawingInfo(owner, row.pgId, layerItemId, layerVisible, unsavedStrokes))
        return new FreeHandPassiveItem(view, row);
    // The layer keeps the drawing if it has unsaved strokes or disagrees with the row. For
    // example, layer item 12 against row id 15 reloads the stored drawing instead of creating an
    // item.
    if (unsavedStrokes || layerVisible != row.visible || layerItemId != row.id) {
        pageScene->loadStoredDrawing(row);
        return nullptr;
    }
    // The layer's copy is dropped before the passive item is made, so the same drawing is not on
    // the page twice.
    pageScene->dropPageDrawing(owner, row.pgId);
    return new FreeHandPassiveItem(view, row);
}

// Picks the game class by the end of src, so a folder in front of the file name does not matter. A
// name that matches no known configuration gives null.
QGraphicsItem *createGameObject(VarnelFile &file, QGraphicsScene *scene, QGraphicsView *view,
                                FileItem &row)
{
    const int home = file.webItemFilesState(row, false, factoryIsMainScene(scene));
    if (home < 0)
        return VarnelFile::createPlaceholderItem(view, row);
    // "game1_config.xml" has exactly 16 characters, hence the length. A row with prevImg "Y" shows
    // as an icon, except for game 2, which is built directly.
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
    // Two-digit games need 17 characters. The 16-character tail of "game10_config.xml" is
    // "ame10_config.xml", which matches none of the tests above.
    const QString tail17 = row.src.right(17);
    if (tail17 == QLatin1String("game10_config.xml"))
        return new Game10Item(view, row, false, home);
    if (tail17 == QLatin1String("game11_config.xml"))
        return new Game11Item(view, row, false, home);
    return nullptr;
}


// One creator per stored item type; the type's own variants are chosen here.

QGraphicsItem *createImage(VarnelFile &, QGraphicsScene *, QGraphicsView *view, FileItem &row)
{
    if (row.src.right(3) == QLatin1String("gif"))
        return new AnimGifItem(view, row);
    return new ImageItem(view, row);
}

QGraphicsItem *createText(VarnelFile &file, QGraphicsScene *, QGraphicsView *view, FileItem &row)
{
    // A text row is shown as a picture only if the title asks for it and the row has a preview
    // image; without one it stays text.
    if (file.txt2img() && !row.prevImg.isEmpty())
        return new ImageItem(view, row);
    return new TextItem(view, row);
}

// Serves the types whose constructor needs just the view and the row. Each instantiation is a
// function with the common creator signature, so its address fits the table directly.
template <class Item>
QGraphicsItem *createPlain(VarnelFile &, QGraphicsScene *, QGraphicsView *view, FileItem &row)
{
    return new Item(view, row);
}

QGraphicsItem *createSvg(VarnelFile &, QGraphicsScene *, QGraphicsView *view, FileItem &row)
{
    return new SVGItem(view, row, false, -1);
}

QGraphicsItem *createVideo2(VarnelFile &file, QGraphicsScene *, QGraphicsView *view, FileItem &row)
{
    if (factoryVideoPlayer() == QLatin1String("external"))
        return file.createVideoLinkItem(view, row, false);
    // The home copy, then the title's folder, and only then the server.
    int home = -1;
    // The value of home tells the player where the file was found: 1 for the home copy, 0 for the
    // title's folder, -1 for a full URL or the server. A src with "://" is left as it is.
    if (!row.src.contains(QLatin1String("://"))) {
        const titlecontext::TitleFileSpot spot = titlecontext::locateTitleFile(row.src);
        if (spot.found()) {
            home = spot.inHome ? 1 : 0;
        } else {
            QString folder = titlecontext::docFolder();
            folder.replace(QLatin1Char('\\'), QLatin1Char('/'));
            // The server path uses only the last folder name: "C:/titles/abc" with src "a.mp4"
            // adds "abc/a.mp4" to the server URL. Without a slash lastIndexOf gives -1, and the
            // whole string is taken.
            const QString folderName = folder.mid(folder.lastIndexOf(QLatin1Char('/')) + 1);
            row.src = VarnelFile::titleServerDocumentsUrl() + folderName + QLatin1Char('/') + row.src;
        }
    }
    qDebug().noquote() << QStringLiteral("video2 - VideoItem2QtAV internal player on ") + row.src;
    return new VideoItem2QtAV(view, row, home);
}

QGraphicsItem *createNote(VarnelFile &, QGraphicsScene *, QGraphicsView *view, FileItem &row)
{
    if (row.prevImg == QLatin1String("N"))
        return new EditableTextItem(view, row);
    return new NoteItem(view, row);
}

QGraphicsItem *createScript(VarnelFile &file, QGraphicsScene *, QGraphicsView *view, FileItem &row)
{
    ScriptItem *script = new ScriptItem(view, row);
    // The two arrays run in parallel, so an entry's position must agree in both. The first script
    // with a given name takes the slot; a later one of the same name is still created but not
    // recorded. A QPointer becomes null when its item is deleted, which frees the slot again.
    QPointer<ScriptItem> *members[] = {&file.pageLoadScriptItem, &file.pageReloadScriptItem,
                                       &file.dragScriptItem, &file.dropScriptItem};
    const char *names[] = {"onPageLoad", "onPageReload", "onDrag", "onDrop"};
    for (int i = 0; i < 4; ++i) {
        if (row.name == QLatin1String(names[i]) && members[i]->isNull()) {
            *members[i] = script;
            break;
        }
    }
    return script;
}

QGraphicsItem *createLink(VarnelFile &, QGraphicsScene *, QGraphicsView *view, FileItem &row)
{
    return new LinkItem(view, row, true, true, -1);
}

QGraphicsItem *createPolyLine(VarnelFile &, QGraphicsScene *, QGraphicsView *view, FileItem &row)
{
    // This is the marker PathItem writes in front of its points, so a saved curve comes back as a
    // curve and not as a polyline.
    if (row.script.left(8) == QLatin1String("##PATH##"))
        return new PathItem(view, row);
    return new PolyLineItem(view, row);
}

QGraphicsItem *createSingleChoice(VarnelFile &, QGraphicsScene *, QGraphicsView *view,
                                  FileItem &row)
{
    if (row.script.left(10) == QLatin1String("##IMAGES##"))
        return new SingleChoiceImageItem(view, row);
    return new SingleChoiceItem(view, row);
}

// The first member of a group causes the group to be created. It is added to the scene at once,
// which then owns it, and later members can find it there.
ItemGroup *groupFor(QGraphicsScene *scene, int groupId)
{
    ItemGroup *group = factoryFindGroup(scene, groupId);
    if (!group) {
        // value(0) gives a null view, not an out-of-range access, when the scene has no views.
        group = new ItemGroup(scene->views().value(0), groupId);
        scene->addItem(group);
    }
    return group;
}

// The transform origin is moved to the item's own zero point before the item enters the group, and
// the racks are updated last so that the new member is counted.
void joinGroup(ItemGroup *group, QGraphicsItem *item)
{
    setTransformOriginKeepPos(item, QPointF(0.0, 0.0));
    group->addToGroup(item);
    group->updateRacks();
}

// The library is loaded before any title opens, so every page finds them.
struct Registrar
{
    Registrar() { registerPageItemCreators(); }
};
// Exists only for its constructor, which runs during static initialization. The creators read the
// preferences when an item is made, not here, so a later change of preference affects the items
// made after it.
const Registrar registrar;

} // namespace

// A stored type gets its creator only through a line here. Types with several variants, such as
// polyline with its curve, have a single entry whose creator makes the choice.
void registerPageItemCreators()
{
    using itemcreators::add;
    add(itemkind::image, createImage);
    add(itemkind::text, createText);
    add(itemkind::flash, createPlain<FlashItem>);
    add(itemkind::point, createPlain<PointItem>, true);
    add(itemkind::line, createPlain<LineItem>);
    add(itemkind::rect, createPlain<RectItem>);
    add(itemkind::ellipse, createPlain<EllipseItem>);
    add(itemkind::svg, createSvg);
    add(itemkind::audio, createPlain<AudioItem>);
    add(itemkind::video, createPlain<VideoItem>);
    add(itemkind::video2, createVideo2);
    add(itemkind::extapp, createPlain<ExtAppItem>);
    add(itemkind::note, createNote);
    add(itemkind::jump, createPlain<JumpItem>);
    add(itemkind::script, createScript);
    add(itemkind::link, createLink);
    add(itemkind::album, createPlain<AlbumItem>);
    add(itemkind::vqTitle, createPlain<VQItem>);
    add(itemkind::web, createWebObject);
    add(itemkind::freehand, createFreeHandObject);
    add(itemkind::mathml, createPlain<MathMLItem>);
    add(itemkind::timeline, createPlain<TimeLineItem>);
    add(itemkind::ocr, createPlain<OCRItem>);
    add(itemkind::poly, createPlain<PolyItem>, true);
    add(itemkind::polyline, createPolyLine, true);
    add(itemkind::arc, createPlain<ArcItem>, true);
    add(itemkind::textfield, createPlain<TextFieldItem>);
    add(itemkind::singlechoice, createSingleChoice, true);
    add(itemkind::game, createGameObject);
    // The hooks are given by position: rotation, then finding or making a group, then joining it.
    itemcreators::setSceneHooks({setItemRotation, groupFor, joinGroup});
}

} // namespace vq
