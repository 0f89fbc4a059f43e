/*
 * Shows a still picture as a scene item, scaled to the zoom of its view, and finds that picture in
 * the main window, the title, its home copy or a download. postprocess() is the centre: it drops
 * the old scaling job and hit shape, gets a picture through imageForSize() and sets displayState,
 * displayImage, size and transform, which paint() and shape() then read. On screen the unscaled
 * picture comes first, and a background job may deliver the scaled one to applyScaledImage(). A
 * change of size, picture or aspect setting therefore has to end in postprocess().
 */
#include "items/GraphicsFileProxyImageItem.h"

#include "app/PrefStore.h"
#include "app/Prompts.h"
#include "items/AnimGifItem.h"
#include "items/FitSize.h"
#include "items/GroupRejoin.h"
#include "items/ProxyWidgetPrint.h"
#include "mainwindow/MainWindow.h"
#include "net/NetUtils.h"
#include "props/toolbars/GraphicsToolBar.h"
#include "scene/VarnelScene.h"
#include "titledb/TitleContext.h"
#include "titledb/ItemKinds.h"
#include "titledb/VarnelFile.h"
#include "util/FileFacts.h"
#include "util/FileNames.h"
#include "util/ImageFunctions.h"
#include "util/ImageImport.h"
#include "items/ItemGeometry.h"
#include "util/PathConfinement.h"
#include "util/TextFunctions.h"
#include "util/TitleLimits.h"

#include <QAction>
#include <QBitmap>
#include <QDir>
#include <QFileInfo>
#include <QGraphicsScene>
#include <QGraphicsSceneDragDropEvent>
#include <QGraphicsSceneHelpEvent>
#include <QGraphicsSceneHoverEvent>
#include <QGraphicsSceneMouseEvent>
#include <QGraphicsSceneWheelEvent>
#include <QGraphicsView>
#include <QMenu>
#include <QPainter>
#include <QStyleOptionGraphicsItem>
#include <QRegion>
#include <QToolBar>
#include <QToolTip>

#include <cmath>

namespace vq {

// When false, postprocess() starts no job on screen, and paintPicture() goes on stretching the
// unscaled picture.
bool GraphicsFileProxyImageItem::backgroundScaling = true;
// Set by postprocess() when scaling for offscreen rendering gives no image. A later success does
// not clear it.
bool GraphicsFileProxyImageItem::scalingFailed = false;
namespace {

// Target sizes above this many pixels are not pre-scaled: the painter
// stretches the picture instead of holding a giant copy.
const qint64 pictureMaxScaledPixels = qint64(64) * 1024 * 1024;
// Limit for one side, 1048576 pixels. Two such sides multiplied overflow an int, so postprocess()
// computes the area as qint64.
const int pictureMaxSide = 1 << 20;

// A picture file decoded only when its header gives a sane size.
QImage pictureFromFile(const QString &file)
{
    return readLimitedImage(file, maxPicturePixels());
}

QImage pictureFromResource(const QString &path)
{
    return readLimitedImage(path, maxPicturePixels());
}

MainWindow *pictureMainWindow()
{
    return MainWindow::existing();
}

// ensureFileAvailable: 0 in the title folder, 1 in the home copy, -1 the
// download is queued (the item is refreshed when it ends), -2 not to be had.
int pictureEnsureFile(const QString &path, const QString &author, const QList<int> &waiting)
{
    // Without a window or its network helper the answer is the same as for a file that is not to
    // be had, so callers need no null check of their own.
    MainWindow *window = pictureMainWindow();
    if (!window || !window->netUtils())
        return -2;
    QString relative = path;
    return window->netUtils()->ensureFileAvailable(relative, author, &waiting);
}

// False without an open title. pictureLookup() asks for a download, or reports that one is needed,
// only for pictures of the title's own author.
bool pictureTitleAuthor(const QString &author)
{
    return openTitle && author == openTitle->document().createdBy;
}

int pictureSide(double value)
{
    if (!std::isfinite(value) || value < 1.0)
        return 1;
    if (value > pictureMaxSide)
        return pictureMaxSide;
    return int(std::lround(value));
}

// Mode 1 finds a picture too small only if both sides fall short, the other modes if one does. A
// picture of 300x100 for a box of 200x200 is large enough in mode 1 and too small in mode 0.
bool pictureTooSmall(const QSize &size, int w, int h, int mode)
{
    if (mode == 1)
        return size.width() < w && size.height() < h;
    return size.width() < w || size.height() < h;
}

// Looks a title picture up where it may be: the title's folders (the home
// copy first), then the download. read() reads the file, usable() tells
// whether that gave a result. A path that leads out of the title's folders
// is never looked for elsewhere nor fetched.
template <class Result, class Read, class Usable>
Result pictureLookup(const QString &path, int itemId, bool home, const QString &author,
                     bool &pending, bool *wouldDownload, Read read, Usable usable)
{
    const int homeMode = MainWindow::homeModeFor(author);
    QString relative = path;
    normalizeSeparators(relative);
    const titlecontext::TitleFileSpot spot = titlecontext::locateTitleFile(relative);
    // A file that was not located still gets the path where it would lie, so that the existence
    // test below has something to check. The path is empty when it leads out of the folder.
    const QString file =
        spot.found() ? spot.path : resolveInside(titlecontext::docFolderPath(home || homeMode == 1), relative);
    Result result = read(file);
    // A file that exists but cannot be read ends the search here too, so a damaged picture is not
    // fetched again and again. Rows of the home copy are not fetched either.
    if (usable(result) || home || file.isEmpty() || QFileInfo::exists(file))
        return result;
    if (pictureTitleAuthor(author)) {
        // With wouldDownload the lookup only reports that a download is needed; without it the
        // download is asked for at once. chooseImage() relies on this to try all local variants
        // first.
        if (wouldDownload) {
            *wouldDownload = true;
        } else {
            const int fetched = pictureEnsureFile(relative, author, {itemId});
            // The answer also names the folder to read from: 1 is the home copy, 0 the title
            // folder.
            if (fetched >= 0)
                result = read(resolveInside(titlecontext::docFolderPath(fetched == 1), relative));
            else if (fetched == -1)
                pending = true;
        }
    }
    return result;
}

} // namespace

// ---------------------------------------------------------------- scaling job

GraphicsFileProxyImageItemScale::GraphicsFileProxyImageItemScale(const QImage &source,
                                                                 const QSize &target,
                                                                 GraphicsFileProxyImageItem *item_)
    : ScaleCase(source, target, 1), item(item_)
{
}

GraphicsFileProxyImageItemScale::~GraphicsFileProxyImageItemScale() = default;

// Delivers only if this is still the item's current job. The result of a job that has been
// replaced is dropped here.
void GraphicsFileProxyImageItemScale::scaleDone(const QImage &result)
{
    // The item keeps its delivered job until it cancels it (next scaling or
    // its end).
    if (item && item->scaleJob == this)
        item->applyScaledImage(result);
}

// ---------------------------------------------------------------- item

GraphicsFileProxyImageItem::GraphicsFileProxyImageItem(QGraphicsView *view_, const FileItem &row,
                                                       bool noRotation_)
    : GraphicsProxyWidgetFileItem(view_, row, true, true, true, true, false),
      noRotation(noRotation_)
{
    tabletOpt = prefs.flag(PrefFlag::tabletOpt);
    mapOffset = QPointF(0.0, 0.0);

    setFlag(QGraphicsItem::ItemIsFocusable, false);
    // Items that are locked or do not store their moves start out unselectable.
    setFlag(QGraphicsItem::ItemIsSelectable, !row.ignoreMove && !row.locked);
    // Without this flag QGraphicsItem does not report position changes to itemChange(), and
    // handleItemChange() would not see them.
    setFlag(QGraphicsItem::ItemSendsGeometryChanges, true);
    setAcceptHoverEvents(true);
    setZValue(row.layer);
    // No focus of its own, and what lies beneath shows through the
    // picture's transparent parts.
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_NoSystemBackground);

    setPos(row.left, row.top);
    // Only a member of a group gets its stored size at once. Other items stay empty until
    // postprocess() has a picture to size them by.
    if (row.groupId > 0 && row.width > 0 && row.height > 0)
        resize(row.width, row.height);
    else
        resize(0, 0);

    // Only these two kinds read image maps. For the others the list is not filled here, and
    // updateMapScale() can skip looking up the picture's size while it is empty.
    if (FileItem::type == itemkind::image || FileItem::type == itemkind::text) {
        if (openTitle)
            imageMaps = openTitle->readImageMap(id);
    }
    // Turned on after setPos(), in the same way as applyRow() keeps the limit off while it places
    // the item.
    limitPosition = true;
    updateToolTip();
}

GraphicsFileProxyImageItem::~GraphicsFileProxyImageItem()
{
    // The job holds a plain pointer to this item and must not deliver to it once it is gone.
    cancelScaleJob();
    delete hitShape;
    hitShape = nullptr;
    // A post-processing still queued in the main window would otherwise be run on a deleted item.
    if (MainWindow::exists())
        MainWindow::instance()->removePostprocessingItem(this);
    // These actions were made without a parent, so the menu does not own them and they are deleted
    // here. rotationAction may be null, which delete accepts.
    if (menu) {
        QAction *made[] = {lockAction, unlockAction, deactivateAction, ignoreMoveAction,
                           rotationAction};
        for (QAction *action : made)
            delete action;
        lockAction = nullptr;
        unlockAction = nullptr;
        deactivateAction = nullptr;
        ignoreMoveAction = nullptr;
        rotationAction = nullptr;
    }
}

// Does nothing without a job. Clearing the pointer also makes scaleDone() reject a result that the
// cancelled job might still bring.
void GraphicsFileProxyImageItem::cancelScaleJob()
{
    if (scaleJob) {
        ScaleCase::cancel(scaleJob);
        scaleJob = nullptr;
    }
}

void GraphicsFileProxyImageItem::dropHitShape()
{
    delete hitShape;
    hitShape = nullptr;
    // hitShapeSize can stay as it is: with no shape and no opaque mark left, updateHitShape()
    // computes anew even for an unchanged size.
    fullyOpaque = false;
}

// Reads the horizontal scale of the view. Without a view, or when the value is zero, negative or
// not finite, the zoom is 1, so postprocess() can divide by it.
double GraphicsFileProxyImageItem::viewZoom() const
{
    const double z = view ? view->transform().m11() : 1.0;
    return std::isfinite(z) && z > 0.0 ? z : 1.0;
}

// ---- menu, slots and events

void GraphicsFileProxyImageItem::buildContextMenu(QGraphicsSceneContextMenuEvent *event)
{
    // The selection is reduced to this one item before the menu opens.
    if (QGraphicsScene *itemScene = scene())
        itemScene->clearSelection();
    setSelected(true);
    // The menu is built at the first call and then reused, so a state that can change in between
    // has to be set again below the block.
    if (!menu) {
        menu = new QMenu;
        auto entry = [this](const QString &text, const char *slot) {
            auto *action = new QAction(text, nullptr);
            // The slots are named as text and matched at run time. A renamed slot still compiles,
            // but its menu entry then does nothing.
            connect(action, SIGNAL(triggered()), this, slot);
            menu->addAction(action);
            return action;
        };
        // Plain entries are owned by the menu; the stored ones by this item.
        menu->addAction(tr("Posunout nahoru"), this, SLOT(shiftFront()));
        menu->addAction(tr("Do horní vrstvy"), this, SLOT(toFront()));
        menu->addAction(tr("Do střední vrstvy"), this, SLOT(toMiddle()));
        menu->addAction(tr("Do spodní vrstvy"), this, SLOT(toBack()));
        menu->addAction(tr("Posunout dolů"), this, SLOT(shiftBack()));
        menu->addSeparator();
        lockAction = entry(tr("Uzamknout"), SLOT(lockAnonymous()));
        lockAction->setEnabled(!locked);
        unlockAction = entry(tr("Odemknout"), SLOT(unlockAnonymous()));
        unlockAction->setEnabled(locked);
        deactivateAction = entry(tr("Deaktivovat"), SLOT(setIsDeact()));
        deactivateAction->setCheckable(true);
        deactivateAction->setChecked(deactivated);
        ignoreMoveAction = entry(tr("Neukládat změnu pozice"), SLOT(setIgnoreMoveSlot()));
        ignoreMoveAction->setCheckable(true);
        ignoreMoveAction->setChecked(ignoreMove);
        menu->addAction(hideAction());
        // Connected only while the menu is built; a new connection at each opening would run the
        // slot several times for one click.
        connect(hideAction(), SIGNAL(triggered()), this, SLOT(hideSlot()));
        menu->addAction(unhideAction());
        connect(unhideAction(), SIGNAL(triggered()), this, SLOT(unhideSlot()));
        if (!noRotation) {
            rotationAction = entry(tr("Umožnit rotaci"), SLOT(allowRotationSlot()));
            rotationAction->setCheckable(true);
            // Bit 4 of ortogMove stands for allowed rotation, and allowRotationSlot() switches the
            // same bit.
            rotationAction->setChecked((ortogMove & 4) != 0);
        }
        menu->addAction(tr("Omezení přesunu..."), this, SLOT(editItemRestrSlot()));
        menu->addSeparator();
        addMenuEntries();
    }
    deactivateAction->setChecked(deactivated);
    addImageMenuEntries();
    // Without an event the menu is only prepared, not shown.
    if (event) {
        menu->exec(event->screenPos());
        event->accept();
    }
}

// Adds nothing here. buildContextMenu() calls it once, at the end of building the menu.
void GraphicsFileProxyImageItem::addMenuEntries() {}
// Adds nothing here. Unlike addMenuEntries() it is called at each opening, so entries added in it
// must not pile up.
void GraphicsFileProxyImageItem::addImageMenuEntries() {}

// Negative sizes become 0: setSize(-5, 40) stores 0x40. postprocess() still works with at least
// one pixel a side, since pictureSide() gives no less.
void GraphicsFileProxyImageItem::setSize(int w, int h)
{
    width = qMax(0, w);
    height = qMax(0, h);
    postprocess();
}

// force overrides only the deactivated state. The tool bar's switch for actions on click still
// stops the action.
void GraphicsFileProxyImageItem::doAction(bool force)
{
    if (deactivated && !force)
        return;
    MainWindow *window = pictureMainWindow();
    if (!window)
        return;
    if (window->graphicsToolBarObj && window->graphicsToolBarObj->isActionOnClickOff())
        return;
    window->showItemDetail(this);
}

void GraphicsFileProxyImageItem::updateToolTip()
{
    setToolTip(plainToolTip(name));
}

void GraphicsFileProxyImageItem::applyProp(const FileItem &row, bool save)
{
    applyRow(row, this, save);
}

QString GraphicsFileProxyImageItem::prevImg() const
{
    return FileItem::prevImg.isEmpty() ? QString() : FileItem::prevImg;
}

bool GraphicsFileProxyImageItem::isPrevImgEmpty() const
{
    return prevImg().isEmpty();
}

// A null image here, so storedOrOwnerImage() ends with no picture when the main window holds none.
QImage GraphicsFileProxyImageItem::ownerImage() const
{
    return QImage();
}

// Replaces the picture that itemImage() starts from, not the scaled copy on display; that one is
// made again by postprocess().
void GraphicsFileProxyImageItem::setImage(const QImage &picture)
{
    image = picture;
    postprocess();
}

// Forgets everything learned about the loaded picture, so that postprocess() chooses from the
// files anew. Clearing mapSizePath also allows another try at a size that could not be found
// before.
void GraphicsFileProxyImageItem::resetImage()
{
    image = QImage();
    imageVariant = 0;
    imageSize = QSize(-1, -1);
    mapSizePath.clear();
    postprocess();
}

void GraphicsFileProxyImageItem::resizeToWidth(int w)
{
    bool pending = false;
    // A box of 0x0 in mode 1 is met by any picture, so no larger variant is loaded just to learn
    // the proportions.
    const QImage picture = imageForSize(0, 0, 1, true, pending);
    // The height follows the picture: 400x300 at a width of 200 gives 150. Without a picture the
    // item becomes a square.
    int h = w;
    if (picture.width() != 0)
        h = int(std::lround(double(picture.height()) * w / picture.width()));
    setSize(w, h);
}

// The base class answers first, and handleItemChange() then works on that answer rather than on
// the raw value.
QVariant GraphicsFileProxyImageItem::itemChange(GraphicsItemChange change, const QVariant &value)
{
    return handleItemChange(change, GraphicsProxyWidgetFileItem::itemChange(change, value), 0.0, 0.0);
}

void GraphicsFileProxyImageItem::hoverEnterEvent(QGraphicsSceneHoverEvent *event)
{
    QGraphicsProxyWidget::hoverEnterEvent(event);
    itemHoverEnter(event->pos());
}

void GraphicsFileProxyImageItem::hoverMoveEvent(QGraphicsSceneHoverEvent *event)
{
    QGraphicsProxyWidget::hoverMoveEvent(event);
    // The pointer is an arrow over a picture from its first move on, as over
    // any widget on the page (the free-hand tools take the item's cursor
    // away, VarnelScene::toolChanged).
    const bool inside = rect().contains(event->pos());
    if (inside && !pointerOnPicture)
        setCursor(Qt::ArrowCursor);
    // Remembered so that the arrow is set only on entering the picture. A cursor taken away by a
    // tool meanwhile is not put back by the next move, and event() knows whether a tip belongs to
    // the picture.
    pointerOnPicture = inside;
    itemHoverMove(event->pos());
}

void GraphicsFileProxyImageItem::hoverLeaveEvent(QGraphicsSceneHoverEvent *event)
{
    QGraphicsProxyWidget::hoverLeaveEvent(event);
    // The next entry sets the arrow again, and help events go to the base class until then.
    pointerOnPicture = false;
    itemHoverLeave();
}

void GraphicsFileProxyImageItem::wheelEvent(QGraphicsSceneWheelEvent *event)
{
    // A picture does not scroll: the wheel goes on to what lies beneath and
    // to the page.
    event->ignore();
}

void GraphicsFileProxyImageItem::dragMoveEvent(QGraphicsSceneDragDropEvent *event)
{
    // Nothing is dropped on the picture itself.
    event->ignore();
    event->setDropAction(Qt::IgnoreAction);
}

bool GraphicsFileProxyImageItem::event(QEvent *event)
{
    if (event->type() == QEvent::GraphicsSceneHelp && pointerOnPicture)
        return showPictureToolTip(event);
    return GraphicsProxyWidgetFileItem::event(event);
}

bool GraphicsFileProxyImageItem::showPictureToolTip(QEvent *event)
{
    const QString text = toolTip();
    if (text.isEmpty()) {
        // The items beneath may have one.
        event->ignore();
        return false;
    }
    auto *help = static_cast<QGraphicsSceneHelpEvent *>(event);
    QWidget *shownIn = help->widget();
    QRect over;
    // The event names the viewport, whose parent is the view. The picture's rectangle is mapped to
    // viewport coordinates because QToolTip expects it in those of the widget it is given.
    if (auto *shownView = shownIn ? qobject_cast<QGraphicsView *>(shownIn->parentWidget()) : nullptr)
        over = shownView->mapFromScene(sceneBoundingRect()).boundingRect();
    // The tip goes when the pointer leaves the picture.
    QToolTip::showText(help->screenPos(), text, shownIn, over);
    event->accept();
    return true;
}

void GraphicsFileProxyImageItem::mousePressEvent(QGraphicsSceneMouseEvent *event)
{
    // In hand-drag mode the press is left to the view, which scrolls the page with it.
    if (view && view->dragMode() == QGraphicsView::ScrollHandDrag) {
        event->ignore();
        return;
    }
    notePressSelection();
    if (itemMousePress(event))
        mouseDoubleClickEvent(event);
}

// Serves two callers. A real double click sets clickState to 2, while a call from
// mousePressEvent() carries a press event, sets 1 and accepts only with the left button down, so
// that other buttons reach what lies beneath.
void GraphicsFileProxyImageItem::mouseDoubleClickEvent(QGraphicsSceneMouseEvent *event)
{
    if (event->type() == QEvent::GraphicsSceneMouseDoubleClick) {
        clickState = 2;
        event->accept();
        return;
    }
    clickState = 1;
    if (event->buttons() & Qt::LeftButton)
        event->accept();
    else
        event->ignore();
}

void GraphicsFileProxyImageItem::mouseMoveEvent(QGraphicsSceneMouseEvent *event)
{
    if (!itemMouseMove(event))
        return;
    // A selected item moves through followMouse() unless it is locked or fixed. One that is not
    // selected is placed directly: with a pressOffset of (10, 5) and the pointer at (110, 55) it
    // goes to (100, 50).
    if (isSelected()) {
        if (!locked && !fixed)
            followMouse(event);
    } else {
        setPos(event->scenePos() - pressOffset);
    }
}

void GraphicsFileProxyImageItem::editImageMaps()
{
    editImageMapsFor(false);
}

void GraphicsFileProxyImageItem::editImageMapsFor(bool exercise)
{
    openImageMapDialog(exercise);
}

void GraphicsFileProxyImageItem::hoverLeavedSlot()
{
    refreshHoverRacks();
}

void GraphicsFileProxyImageItem::editHref()
{
    bool ok = false;
    const QString text = prompts::getText(prompts::dialogParent(), tr("Webový Odkaz"),
                                             tr("Webový odkaz:"), QLineEdit::Normal, href, &ok);
    // A cancelled dialog and an unchanged text both leave the item and the title untouched.
    if (!ok || text == href)
        return;
    setHref(text);
    if (openTitle)
        openTitle->setItemHref(id, text);
}

void GraphicsFileProxyImageItem::editItemRestrSlot()
{
    editItemRestr(0.0, 0.0);
}

void GraphicsFileProxyImageItem::allowRotationSlot()
{
    // There is no such action before the menu is built, nor for items made with noRotation.
    if (!rotationAction)
        return;
    // Only bit 4 changes and the other limits stay: 3 becomes 7 when checked, and 7 becomes 3 when
    // not. The title gets the item afterwards, with the new value in it.
    if (rotationAction->isChecked())
        ortogMove |= 4;
    else
        ortogMove &= ~4;
    if (openTitle)
        openTitle->setItemMoveLimits(*this);
    updateHoverRacks();
}

// ---- applying an edited row

void GraphicsFileProxyImageItem::savePictureRowChanges(const FileItem &row)
{
    // The row is compared with the stored one, so that only changed values are written to the
    // title.
    const FileItem stored = VarnelFile::getItem(row.id);
    if (openTitle) {
        // Here the stored ignoreMove decides, not the one in the edited row.
        if (!stored.ignoreMove && (row.left != stored.left || row.top != stored.top))
            openTitle->setItemPos(row.id, row.left, row.top);
        if (row.width != stored.width || row.height != stored.height)
            openTitle->setItemSize(row.id, row.width, row.height);
        if (row.angle != stored.angle)
            openTitle->setItemAngle(row.id, row.angle);
        if (row.layer != stored.layer)
            openTitle->setItemLayer(row.id, row.layer);
        if (row.zoom != stored.zoom)
            openTitle->setItemZoom(row.id, row.zoom);
        if (row.name != stored.name)
            openTitle->setItemName(row.id, row.name);
        if (row.keepAspectRatio != stored.keepAspectRatio)
            openTitle->setItemKeepAspectRatio(row.id, row.keepAspectRatio);
        if (row.prop != stored.prop)
            openTitle->setItemProp(row.id, row.prop);
    }
}

// Writes the row to the title if asked, then brings the item in line with it. item may be null,
// and then only the saving takes place.
void GraphicsFileProxyImageItem::applyRow(const FileItem &row, GraphicsFileProxyImageItem *item,
                                          bool save)
{
    if (save)
        savePictureRowChanges(row);
    if (!item)
        return;
    // The limit is off while the item is taken out of its group, placed and turned, and gets its
    // former value back at the very end.
    const bool wasLimited = item->limitPosition;
    item->limitPosition = false;
    QGraphicsItemGroup *group = item->group();
    // The item leaves its group so that it can be placed and turned on its own; rejoinItemGroup()
    // puts it back once all changes are done.
    if (group) {
        group->removeFromGroup(item);
        setTransformOriginKeepPos(item, item->boundingRect().center());
    }
    // QGraphicsItem needs this call before its bounds change, or the scene's index and the
    // repainted area no longer match the item.
    item->prepareGeometryChange();
    // An item that ignores moves keeps its place whatever the row says.
    if (!item->ignoreMove && (row.left != item->left || row.top != item->top)) {
        item->left = row.left;
        item->top = row.top;
        item->setPos(row.left, row.top);
    }
    // Sizing comes before turning: setSize() runs postprocess(), which sets a new transform origin
    // for an item without a group.
    if (row.width != item->width || row.height != item->height)
        item->setSize(row.width, row.height);
    item->angle = row.angle;
    item->refPoint = row.refPoint;
    // The angle is handed over with its sign reversed: a stored 30 is passed as -30.
    rotateItemAtRefPoint(item, item->refPoint, -item->angle);
    if (row.layer != item->layer) {
        item->layer = row.layer;
        item->setZValue(row.layer);
    }
    item->name = row.name;
    if (item->FileItem::type == itemkind::image && !dynamic_cast<AnimGifItem *>(item)
        && row.keepAspectRatio != item->keepAspectRatio) {
        item->keepAspectRatio = row.keepAspectRatio;
        // The displayed height depends on this setting, so the picture is processed again. GIF
        // items are left out of this step.
        item->postprocess();
    }
    item->prop = row.prop;
    auto *gif = dynamic_cast<AnimGifItem *>(item);
    if (gif && row.zoom != gif->zoom) {
        // New GIF settings take effect from the first frame; a row that
        // only moves, sizes, turns or layers the item leaves the play alone.
        int mode = 0;
        int count = 0;
        int start = 0;
        int pausing = 0;
        // For a GIF item the zoom value holds its play settings, which are split here into mode,
        // count, start and pausing.
        AnimGifItem::parseGifSettings(row.zoom, mode, count, start, pausing);
        gif->zoom = row.zoom;
        gif->setStartMode(start);
        gif->setClickPause(pausing);
        gif->setRepeat(mode, count);
        gif->restart();
    }
    item->updateToolTip();
    rejoinItemGroup(item, item, group);
    item->limitPosition = wasLimited;
}

// ---- picture choice and loading

QImage GraphicsFileProxyImageItem::loadImage(const QString &path, int itemId, bool home,
                                             const QString &author, MainWindow *mainWindow,
                                             bool &pending, bool *wouldDownload)
{
    // pending is cleared first because pictureLookup() only ever sets it.
    pending = false;
    if (path.startsWith(QLatin1String(":/")))
        return pictureFromResource(path);
    if (path.isEmpty())
        return QImage();
    if (mainWindow) {
        // A picture the main window holds for this item and path goes before any file.
        const QImage stored = mainWindow->imageOfItem(itemId, home, path);
        if (!stored.isNull())
            return stored;
    }
    // A null result together with pending means that the download is queued, not that the picture
    // is lost.
    return pictureLookup<QImage>(path, itemId, home, author, pending, wouldDownload,
                                 pictureFromFile, [](const QImage &p) { return !p.isNull(); });
}

// Looks in the same order as loadImage(), so that the size belongs to the picture that would be
// loaded. For a file, the size alone is read instead of a full load.
QSize GraphicsFileProxyImageItem::imageFileSize(const QString &path, int itemId, bool home,
                                                const QString &author, MainWindow *mainWindow,
                                                bool &pending, bool *wouldDownload)
{
    pending = false;
    if (path.startsWith(QLatin1String(":/")))
        return pictureFromResource(path).size();
    if (path.isEmpty())
        return QSize(-1, -1);
    if (mainWindow) {
        QSize full;
        const QImage stored = mainWindow->imageOfItem(itemId, home, path, &full);
        // The window may hold a copy of another size than the original, so the size it reports is
        // preferred to that of the copy.
        if (!stored.isNull())
            return full.isValid() ? full : stored.size();
    }
    // vq:: is needed in the lambda below: without it the name would mean this member function
    // instead of the free one.
    return pictureLookup<QSize>(
        path, itemId, home, author, pending, wouldDownload,
        [](const QString &file) { return file.isEmpty() ? QSize(-1, -1) : vq::imageFileSize(file); },
        [](const QSize &size) { return size.width() > 0 && size.height() > 0; });
}

// Picks the variant for the wanted size and reports it in variant: 1 for high resolution, 0 for
// the display picture, -1 for the small one. Local files come first. Downloads start only when
// these do not do, and pending then says that a better picture may follow.
QImage GraphicsFileProxyImageItem::chooseImage(int w, int h, int mode, bool allowHigh, int itemId,
                                               bool home, const QString &displayPath,
                                               const QString &highPath, const QString &author,
                                               bool &pending, signed char &variant,
                                               QSize &imageSize)
{
    pending = false;
    MainWindow *window = pictureMainWindow();
    bool triedHigh = false;
    bool needDisplay = false;
    bool needLowres = false;
    bool needHigh = false;
    // Takes the pending result of the local tries, which start no download and therefore have
    // nothing to report.
    bool scratch = false;
    QImage display;
    QImage lowres;
    bool displayTooSmall = false;

    if (!highPath.isEmpty()) {
        if (window) {
            QSize full;
            const QImage stored = window->imageOfItem(itemId, home, highPath, &full);
            if (!stored.isNull()) {
                variant = 1;
                imageSize = full.isValid() ? full : stored.size();
                return stored;
            }
        }
        // pictureSide() turns missing sizes into 1, so a size of 1 is not taken as a real request
        // for high resolution.
        const bool real = mode == 1 ? (w > 1 && h > 1) : (w > 1 || h > 1);
        if (allowHigh && real) {
            // Only the size is asked for first, which saves decoding a display picture that would
            // be too small anyway.
            imageSize = imageFileSize(displayPath, itemId, home, author, window, scratch, &needDisplay);
            if (pictureTooSmall(imageSize, w, h, mode) || imageSize.width() <= 0
                || imageSize.height() <= 0) {
                const QImage high = loadImage(highPath, itemId, home, author, window, scratch, &needHigh);
                if (!high.isNull()) {
                    // imageSize keeps the size found for the display picture; the one of the
                    // high-resolution picture is not put in its place.
                    variant = 1;
                    return high;
                }
                triedHigh = true;
            }
        }
    }

    bool toHigh = false;
    // Skipped when the size lookup has already shown that the display picture is not here.
    if (!needDisplay) {
        display = loadImage(displayPath, itemId, home, author, window, scratch, &needDisplay);
        imageSize = display.size();
        if (display.width() > 0 && display.height() > 0) {
            variant = 0;
            displayTooSmall = pictureTooSmall(display.size(), w, h, mode);
            // For example, 400x300 for a wanted 800x600 goes straight to the high-resolution part,
            // and the small variant is not tried.
            if (displayTooSmall && allowHigh)
                toHigh = true;
            else
                return display;
        }
    }

    if (!toHigh) {
        const QString lowPath = lowResName(displayPath);
        lowres = loadImage(lowPath, itemId, home, author, window, scratch, &needLowres);
        if (lowres.isNull()) {
            if (!highPath.isEmpty() && !triedHigh) {
                const QImage high = loadImage(highPath, itemId, home, author, window, scratch, &needHigh);
                if (!high.isNull()) {
                    // The display picture is still fetched for later use. The empty waiting list
                    // means that no item is named for a refresh, as a better picture is already
                    // shown.
                    if (needDisplay)
                        pictureEnsureFile(displayPath, author, {});
                    variant = 1;
                    return high;
                }
                triedHigh = true;
            }
            // A variant fetched or copied now is read at once; one being
            // downloaded leaves the placeholder until the item is refreshed.
            // The small variant is asked for first, the picture right after
            // it: the two downloads run side by side, and whichever arrives
            // first is shown.
            for (const QString &wanted : {lowPath, displayPath}) {
                // Asks only for variants that the local tries reported as missing but
                // downloadable.
                if (!(wanted == lowPath ? needLowres : needDisplay))
                    continue;
                const int where = pictureEnsureFile(wanted, author, {itemId});
                if (where == -1) {
                    pending = true;
                    continue;
                }
                const QImage arrived = where >= 0 ? loadImage(wanted, itemId, home, author, window, scratch)
                                                  : QImage();
                if (!arrived.isNull()) {
                    // The picture itself is here: a small variant still on
                    // its way changes nothing.
                    pending = false;
                    variant = wanted == lowPath ? -1 : 0;
                    imageSize = arrived.size();
                    return arrived;
                }
            }
            // A null image with pending set makes postprocess() show its placeholder.
            if (pending)
                return QImage();
        } else {
            variant = -1;
            if (!pictureTooSmall(lowres.size(), w, h, mode))
                return lowres;
            // The small variant is shown meanwhile, although it is too small, until the queued
            // display picture arrives.
            if (needDisplay && pictureEnsureFile(displayPath, author, {itemId}) == -1) {
                pending = true;
                return lowres;
            }
        }
    }

    // The high-resolution picture.
    if (!highPath.isEmpty()) {
        if (!triedHigh) {
            bool started = false;
            // No wouldDownload is passed here, so this call may start the download itself.
            const QImage high = loadImage(highPath, itemId, home, author, window, started);
            if (started)
                pending = true;
            if (!high.isNull()) {
                variant = 1;
                return high;
            }
        } else if (needHigh && pictureEnsureFile(highPath, author, {itemId}) == -1) {
            pending = true;
        }
    }

    // A display picture that is too small still beats none. pending may be set here, when the
    // high-resolution picture is on its way.
    if (display.width() > 0 && display.height() > 0) {
        variant = 0;
        return display;
    }
    if (!lowres.isNull()) {
        variant = -1;
        return lowres;
    }
    return QImage();
}

// Gives code outside this source access to the local helper, with the same result codes.
int GraphicsFileProxyImageItem::ensurePictureFile(const QString &path, const QString &author,
                                                  const QList<int> &waiting)
{
    return pictureEnsureFile(path, author, waiting);
}

QImage GraphicsFileProxyImageItem::itemImage(int w, int h, int mode, bool allowHigh, bool &pending)
{
    if (image.isNull()) {
        // Chosen at first use and then kept in image, so later calls touch files only when a
        // larger picture is wanted.
        image = chooseImage(w, h, mode, allowHigh, id, home, FileItemCache::displayImage(),
                            highresImg, createdBy, pending, imageVariant, imageSize);
        return image;
    }
    pending = false;
    // There is nothing better than the high-resolution picture, so it is returned at any size.
    if (imageVariant == 1)
        return image;
    bool toHigh = false;
    // Climbs one step at a time. A small variant of 100 pixels for a wanted 300 is replaced by a
    // display picture of 250, the loop tests again, and only then is high resolution considered.
    // It ends because imageVariant is no longer -1 after one replacement.
    while (image.isNull() || pictureTooSmall(image.size(), w, h, mode)) {
        if (imageVariant == -1) {
            bool started = false;
            const QImage display = loadImage(FileItemCache::displayImage(), id, home, createdBy,
                                             pictureMainWindow(), started);
            if (started) {
                pending = true;
                return image;
            }
            // Without a display picture the high-resolution one is tried even if allowHigh is
            // false.
            if (display.isNull()) {
                toHigh = true;
                break;
            }
            image = display;
            imageVariant = 0;
            imageSize = display.size();
            continue;
        }
        toHigh = allowHigh;
        break;
    }
    if (toHigh && !highresImg.isEmpty()) {
        bool started = false;
        const QImage high = loadImage(highresImg, id, home, createdBy, pictureMainWindow(), started);
        if (!high.isNull() && !started) {
            image = high;
            // imageSize is not changed here, so the image maps keep the scale reference they had.
            imageVariant = 1;
        }
    }
    return image;
}

// An item without a picture path gets its stored or own image, for which the wanted size plays no
// part.
QImage GraphicsFileProxyImageItem::imageForSize(int w, int h, int mode, bool allowHigh,
                                                bool &pending)
{
    if (isPrevImgEmpty()) {
        pending = false;
        return storedOrOwnerImage();
    }
    return itemImage(w, h, mode, allowHigh, pending);
}

QImage GraphicsFileProxyImageItem::storedOrOwnerImage() const
{
    if (MainWindow *window = pictureMainWindow()) {
        const QImage stored = window->imageOfItem(id, false, QString());
        if (!stored.isNull())
            return stored;
    }
    return ownerImage();
}

QString GraphicsFileProxyImageItem::loadedImagePath() const
{
    // The cast turns the -1 of the small variant into 255, so displayImageFor() has to recognise
    // it by that value.
    return displayImageFor(static_cast<unsigned char>(imageVariant));
}

QImage GraphicsFileProxyImageItem::imageById(int w, int h, int mode, int itemId, bool home,
                                             const QString &displayPath, const QString &highPath,
                                             const QString &author, bool &pending,
                                             signed char &variant)
{
    // An item on the page with this id answers from the picture it already holds, and may load a
    // larger one for itself by this. Only without such an item are the given paths searched.
    MainWindow *window = pictureMainWindow();
    if (window && window->pageScene()) {
        const QList<QGraphicsItem *> all = static_cast<QGraphicsScene *>(window->pageScene())->items();
        for (QGraphicsItem *graphicsItem : all) {
            auto *picture = dynamic_cast<GraphicsFileProxyImageItem *>(graphicsItem);
            if (picture && picture->id == itemId) {
                const QImage result = picture->itemImage(w, h, mode, true, pending);
                variant = picture->imageVariant;
                return result;
            }
        }
    }
    QSize scratchSize(-1, -1);
    return chooseImage(w, h, mode, true, itemId, home, displayPath, highPath, author, pending,
                       variant, scratchSize);
}

void GraphicsFileProxyImageItem::makeLowResImage(const QString &sourcePath, const QImage &image,
                                                 const QSize &box, bool home, QString &src,
                                                 QString &highresImg, QImage *scaledImage)
{
    // The outputs are first set to use the original alone. The early returns below leave them like
    // that, so a failure or a picture that already fits needs no handling by the caller.
    src = sourcePath;
    highresImg.clear();
    if (scaledImage)
        *scaledImage = QImage();
    if (box.width() <= 0 || box.height() <= 0 || image.isNull()
        || (image.width() <= box.width() && image.height() <= box.height()))
        return;
    const QSize fitted = fitSize(image.width(), image.height(), box.width(), box.height());
    const QImage scaled = scaleImage(image, fitted, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    // A failed scaling gives a null image, whose size cannot match, and it ends here before
    // anything is written.
    if (scaled.size() != fitted)
        return;
    QString relative = sourcePath;
    normalizeSeparators(relative);
    const int slash = relative.lastIndexOf(QLatin1Char('/'));
    // A path without a slash lies directly in the title's folder; the empty part then stands for
    // the base folder itself.
    const QString folderPart = slash >= 0 ? relative.left(slash) : QString();
    const QString base = titlecontext::docFolderPath(home);
    const QString folder = folderPart.isEmpty() ? base : resolveInside(base, folderPart);
    if (folder.isEmpty())
        return;
    // The size goes into the name: photo.jpg fitted to 800x600 becomes photo_800x600.png. Only the
    // last suffix is removed, so a.b.jpg keeps a.b.
    const QString name = QFileInfo(relative).completeBaseName()
        + QStringLiteral("_%1x%2.png").arg(fitted.width()).arg(fitted.height());
    const QString saved = saveImageToFolder(name, scaled, QDir(folder));
    if (saved.isEmpty())
        return;
    // The name is taken from the saved path, as the file may not have got the name that was asked
    // for.
    const QString savedName = QFileInfo(saved).fileName();
    src = folderPart.isEmpty() ? savedName : folderPart + QLatin1Char('/') + savedName;
    highresImg = sourcePath;
    if (scaledImage)
        *scaledImage = scaled;
}

QSize GraphicsFileProxyImageItem::fitSize(int w, int h, int bw, int bh)
{
    // Without vq:: this member would call itself without end.
    return vq::fitSize(w, h, bw, bh);
}

// The three images are made with new and belong to the caller. If the file cannot be loaded, the
// pointers are still set, to null images.
void GraphicsFileProxyImageItem::makeTintedImages(const QString &path, QImage *&red,
                                                  QImage *&green, QImage *&blue)
{
    QImage loaded = pictureFromFile(path);
    // The loop reads each line as QRgb values, which holds only for these 32-bit formats.
    if (!loaded.isNull() && loaded.format() != QImage::Format_ARGB32
        && loaded.format() != QImage::Format_RGB32)
        loaded = loaded.convertToFormat(loaded.hasAlphaChannel() ? QImage::Format_ARGB32
                                                                 : QImage::Format_RGB32);
    // Shares its pixels with loaded at first. The non-const scanLine() below gives red a copy of
    // its own, so the source stays unchanged.
    red = new QImage(loaded);
    green = new QImage(loaded.size(), loaded.format());
    blue = new QImage(loaded.size(), loaded.format());
    for (int y = 0; y < loaded.height(); ++y) {
        const QRgb *source = reinterpret_cast<const QRgb *>(loaded.constScanLine(y));
        QRgb *r = reinterpret_cast<QRgb *>(red->scanLine(y));
        QRgb *g = reinterpret_cast<QRgb *>(green->scanLine(y));
        QRgb *b = reinterpret_cast<QRgb *>(blue->scanLine(y));
        for (int x = 0; x < loaded.width(); ++x) {
            const QRgb p = source[x];
            // Each copy gets one channel at full strength and keeps the rest: the pixel (10, 20,
            // 30) becomes (255, 20, 30), (10, 255, 30) and (10, 20, 255).
            r[x] = qRgba(255, qGreen(p), qBlue(p), qAlpha(p));
            g[x] = qRgba(qRed(p), 255, qBlue(p), qAlpha(p));
            b[x] = qRgba(qRed(p), qGreen(p), 255, qAlpha(p));
        }
    }
}

// ---- display

void GraphicsFileProxyImageItem::postprocess()
{
    // A call that comes back here during the work, for instance through a size change, is ignored
    // instead of starting over.
    if (inPostprocess)
        return;
    inPostprocess = true;
    // Done now, a post-processing still queued for the item (its making
    // asks for one) would only scale the same picture again.
    if (MainWindow *window = pictureMainWindow())
        window->removePostprocessingItem(this);
    // Job and hit shape belong to the picture shown so far and must go before the new one is set.
    cancelScaleJob();
    dropHitShape();

    const double z = viewZoom();
    // The picture is made in device pixels and shrunk again by the transform below: a width of 200
    // at zoom 1.5 gives 300 pixels, drawn at 1/1.5.
    const int w = pictureSide(width * z);
    const int h = pictureSide(height * z);
    VarnelScene *pageScene = qobject_cast<VarnelScene *>(scene());
    const bool allowHigh = pageScene && pageScene->zoomFlag;
    bool pending = false;
    QImage picture = imageForSize(w, h, 0, allowHigh, pending);

    if (pending && picture.isNull()) {
        // State 1 is the placeholder while a download runs, drawn as a checkerboard in the full
        // size of the item.
        displayState = 1;
        resize(w, h);
        mapScale = QPointF(1.0, 1.0);
    } else {
        if (picture.isNull() && !FileItemCache::showsSrc(FileItem::type)) {
            // No picture of its own: the stored or rendered one stands in.
            FileItem::prevImg.clear();
            picture = storedOrOwnerImage();
        }
        if (picture.width() == 0 || picture.height() == 0) {
            displayState = -1;
            resize(0, 0);
            mapScale = QPointF(1.0, 1.0);
        } else {
            // With the aspect ratio kept, the width decides: a 400x300 picture at a width of 200
            // is 150 high, even if the item's stored height is 180.
            const int h2 = keepAspectRatio
                ? pictureSide(double(w) * picture.height() / picture.width())
                : pictureSide(height * z);
            // 8192x8192 just meets the limit of 67108864 pixels; a larger target is left unscaled
            // for the painter to stretch.
            const bool sane = qint64(w) * h2 <= pictureMaxScaledPixels;
            // Offscreen rendering needs the final picture at once, so the scaling is done here and
            // not by a job that would deliver later.
            if (MainWindow::renderingOffscreen) {
                displayImage = sane ? scaleImage(picture, w, h2, Qt::IgnoreAspectRatio,
                                                 Qt::SmoothTransformation)
                                    : picture;
                if (displayImage.isNull()) {
                    displayState = -1;
                    resize(0, 0);
                    scalingFailed = true;
                } else {
                    displayState = 0;
                    resize(w, h2);
                    updateMapScale();
                }
            } else {
                // While a better picture is on its way no job is started, since its result would
                // soon be replaced.
                if (backgroundScaling && !pending && sane)
                    scaleJob = new GraphicsFileProxyImageItemScale(picture, QSize(w, h2), this);
                displayImage = picture;
                displayState = 0;
                resize(w, h2);
                updateMapScale();
            }
        }
    }
    setTransform(QTransform::fromScale(1.0 / z, 1.0 / z));
    // A member of a group keeps its origin; otherwise the item turns around its centre.
    if (!group())
        setTransformOriginPoint(QPointF(size().width() / 2.0, size().height() / 2.0));
    update();
    inPostprocess = false;
}

void GraphicsFileProxyImageItem::applyScaledImage(const QImage &picture)
{
    // An empty result leaves the unscaled picture on display.
    if (picture.width() <= 0 || picture.height() <= 0)
        return;
    // The shape was taken from the unscaled picture and has to be found again from this one.
    dropHitShape();
    displayState = 0;
    displayImage = picture;
    resize(picture.width(), picture.height());
    updateMapScale();
    const double z = viewZoom();
    setTransform(QTransform::fromScale(1.0 / z, 1.0 / z));
    if (!group())
        setTransformOriginPoint(QPointF(picture.width() / 2.0, picture.height() / 2.0));
    update();
}

// Sets the factor from pixels of the original picture to pixels of the item: an original 600 wide
// shown at 300 gives 0.5. While the original size is unknown the factor stays 1.
void GraphicsFileProxyImageItem::updateMapScale(bool *pending, bool force)
{
    if (pending)
        *pending = false;
    if (imageSize.width() < 1 || imageSize.height() < 1) {
        mapScale = QPointF(1.0, 1.0);
        const QString path = FileItemCache::displayImage();
        // Without image maps the scale is not needed, and a path whose size could not be found is
        // not tried again. force overrides both.
        if (!force && (imageMaps.isEmpty() || path == mapSizePath))
            return;
        bool started = false;
        imageSize = imageFileSize(path, id, home, createdBy, pictureMainWindow(), started);
        if (started) {
            if (pending)
                *pending = true;
            return;
        }
        if (imageSize.width() < 1 || imageSize.height() < 1) {
            // Marks the path as tried, which stops another lookup at each postprocess() until
            // resetImage() clears it.
            mapSizePath = path;
            return;
        }
    }
    const QRect r = pictureRect();
    mapScale = QPointF(double(r.right() - r.left() + 1) / imageSize.width(),
                       double(r.bottom() - r.top() + 1) / imageSize.height());
}

QRect GraphicsFileProxyImageItem::pictureRect() const
{
    // Empty while a movie is shown, which makes both paintPicture() and updateHitShape() leave at
    // once.
    return showsMovie ? QRect() : QRect(QPoint(0, 0), size().toSize());
}

void GraphicsFileProxyImageItem::paint(QPainter *painter, const QStyleOptionGraphicsItem *option,
                                       QWidget *widget)
{
    Q_UNUSED(widget);
    // Only the exposed part is drawn, widened to whole pixels.
    const QRect area = (option->exposedRect & rect()).toAlignedRect();
    if (area.isEmpty())
        return;
    // For a printer the same drawing is passed on as a function. It refers to the local area, so
    // it has to run before paint() returns.
    if (paintsOnPrinter(painter))
        printAsPicture(painter, area, [this, &area](QPainter *drawing) { paintPicture(drawing, area); });
    else
        paintPicture(painter, area);
}

void GraphicsFileProxyImageItem::paintPicture(QPainter *painter, const QRect &area)
{
    const QRect wr = pictureRect();
    if (wr.isEmpty())
        return;
    painter->save();
    // Intersecting keeps a clip that was already set on the painter.
    painter->setClipRect(area, Qt::IntersectClip);
    if (displayState == -1) {
        painter->setPen(Qt::NoPen);
        painter->setBrush(QColor(255, 255, 255, 100));
        painter->drawRect(area);
    } else if (displayState == 1) {
        drawCheckerboard(painter, area.x(), area.y(), area.width(), area.height());
    } else if (!displayImage.isNull()) {
        // Maps item pixels to picture pixels, as the picture may still be unscaled: 600 pixels on
        // an item 300 wide give 2, so the area from 50 with width 100 is read from 100 with width
        // 200.
        const double rx = double(displayImage.width()) / (wr.right() - wr.left() + 1);
        const double ry = double(displayImage.height()) / (wr.bottom() - wr.top() + 1);
        const QRectF source(area.x() * rx, area.y() * ry, area.width() * rx, area.height() * ry);
        const qint64 w = displayImage.width();
        const qint64 h = displayImage.height();
        // With tabletOpt set, a picture beyond these limits is not drawn directly. The needed area
        // is first drawn into an image of its own size, and that is put on the page.
        if (!tabletOpt || ((w * h <= 16777216 || w >= 4 * h || h >= 4 * w) && (h > 2 || w <= 130042))) {
            painter->drawImage(QRectF(area), displayImage, source);
        } else if (area.isValid()) {
            QImage::Format format = displayImage.format();
            // QPainter cannot draw on an Indexed8 image, and one-bit images hold only two colours,
            // so the part gets a full-colour format.
            if (format == QImage::Format_Indexed8 || format == QImage::Format_Mono
                || format == QImage::Format_MonoLSB)
                format = QImage::Format_ARGB32_Premultiplied;
            QImage part(area.size(), format);
            // A new QImage has undefined content, which would show through transparent pixels.
            part.fill(QColor(0, 0, 0, 0));
            {
                // The inner block ends this painter before the part is drawn with the other one.
                QPainter partPainter(&part);
                partPainter.drawImage(QRectF(0, 0, area.width(), area.height()), displayImage, source);
            }
            painter->drawImage(area.topLeft(), part);
        }
    }
    if (isSelected() && !group()) {
        QPen pen(Qt::DashLine);
        painter->setPen(pen);
        painter->setBrush(Qt::NoBrush);
        // QRect counts its lower right point in, and the pen adds one more pixel: for a width of
        // 100 the corner is 98 and the line is drawn at 99, still inside the item.
        painter->drawRect(QRect(QPoint(0, 0), QPoint(wr.width() - 2, wr.height() - 2)));
    }
    painter->restore();
}

// Returns true when hitShape is ready for use. False means that there is no special shape, and the
// callers fall back on the base class.
bool GraphicsFileProxyImageItem::updateHitShape() const
{
    if (racks() || displayState != 0 || !pictureRect().isValid())
        return false;
    const QSize widgetSize = pictureRect().size();
    // For an unchanged size the earlier result holds, be it a shape or the finding that nothing is
    // transparent.
    if (widgetSize == hitShapeSize) {
        if (hitShape)
            return true;
        if (fullyOpaque)
            return false;
    } else {
        delete hitShape;
        hitShape = nullptr;
        fullyOpaque = false;
    }
    if (displayImage.isNull())
        return false;
    const int cw = widgetSize.width();
    const int ch = widgetSize.height();
    QImage mask(cw, ch, QImage::Format_MonoLSB);
    if (mask.isNull())
        return false;
    // Index 1 (black, "set" in the bitmap) marks the opaque pixels.
    mask.setColorCount(2);
    mask.setColor(0, qRgb(255, 255, 255));
    mask.setColor(1, qRgb(0, 0, 0));
    const QImage source = displayImage.hasAlphaChannel()
        ? displayImage.convertToFormat(QImage::Format_ARGB32)
        : QImage();
    hitShapeSize = widgetSize;
    // A picture without an alpha channel leaves source null and counts as opaque without looking
    // at its pixels.
    if (source.isNull()) {
        fullyOpaque = true;
        return false;
    }
    const int w = source.width();
    const int h = source.height();
    const bool same = w == cw && h == ch;
    const double stepX = double(w) / cw;
    const double stepY = double(h) / ch;
    qint64 transparent = 0;
    for (int y = 0; y < ch; ++y) {
        // Takes the nearest source pixel when picture and item differ in size: with 200 source
        // pixels on 100, position 99 reads pixel 198. qMin() keeps a rounded value inside the
        // picture.
        const int sy = same ? y : qMin(h - 1, int(std::floor(y * stepY)));
        const QRgb *line = reinterpret_cast<const QRgb *>(source.constScanLine(sy));
        for (int x = 0; x < cw; ++x) {
            const int sx = same ? x : qMin(w - 1, int(std::floor(x * stepX)));
            // A pixel counts as a hit unless it is fully transparent; an alpha of 1 is enough.
            const bool opaque = qAlpha(line[sx]) != 0;
            mask.setPixel(x, y, opaque ? 1 : 0);
            if (!opaque)
                ++transparent;
        }
    }
    if (transparent == 0) {
        fullyOpaque = true;
        return false;
    }
    if (transparent == qint64(cw) * ch) {
        // An empty path, not a null pointer: a fully transparent picture is hit nowhere, while
        // null would bring back the whole rectangle.
        hitShape = new QPainterPath;
        return true;
    }
    const QBitmap bitmap = QBitmap::fromImage(mask);
    // Neither a shape nor the opaque mark is set here, so the next call tries again.
    if (bitmap.isNull())
        return false;
    QPainterPath *path = new QPainterPath;
    path->addRegion(QRegion(bitmap));
    hitShape = path;
    return true;
}

// Clicks and hovering use this, so transparent parts let the pointer through to the items beneath.
// Without a special shape the whole widget area counts.
QPainterPath GraphicsFileProxyImageItem::shape() const
{
    if (updateHitShape())
        return *hitShape;
    return QGraphicsProxyWidget::shape();
}

QPainterPath GraphicsFileProxyImageItem::opaqueArea() const
{
    if (updateHitShape())
        return *hitShape;
    // The default of QGraphicsItem is an empty area, so without a hit shape the item does not
    // claim to cover anything beneath it.
    return QGraphicsItem::opaqueArea();
}

} // namespace vq

#include "moc_GraphicsFileProxyImageItem.cpp"
