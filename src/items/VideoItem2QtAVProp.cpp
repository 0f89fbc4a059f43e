// The video item's row: its action, context menu, property dialog and the
// apply of an edited row.
#include "items/VideoItem2QtAV.h"

#include "items/ItemGroup.h"
#include "items/ShapeItemParts.h"
#include "mainwindow/MainWindow.h"
#include "net/NetUtils.h"
#include "player/media/VideoFullscreenQtAV.h"
#include "props/DialogGeometry.h"
#include "props/ItemProp.h"
#include "scene/FreeHandScene.h"
#include "scene/ShownPage.h"
#include "titledb/TitleUserFiles.h"
#include "titledb/VarnelFile.h"
#include "util/FileNames.h"
#include "items/ItemGeometry.h"
#include "util/PathConfinement.h"
#include "util/TitleFiles.h"
#include "util/WebAddress.h"
#include "app/Prompts.h"
#include "titledb/TitleContext.h"

#include <QDir>
#include <QFileInfo>
#include <QGraphicsScene>
#include <QGraphicsSceneContextMenuEvent>
#include <QMenu>

#include <memory>

namespace vq {

// Without an open title the list is empty. Otherwise the title's own folder comes first, then its
// home copy and the cache, each only where it is set up.
QStringList VideoItem2QtAV::ownFolders()
{
    QStringList folders;
    if (titlecontext::docFolder().isEmpty())
        return folders;
    folders << titlecontext::docFolderPath(false);
    if (!titlecontext::homeDocumentsDir().isEmpty())
        folders << titlecontext::docFolderPath(true);
    if (!MainWindow::docCacheFolder().isEmpty())
        folders << MainWindow::docCacheFolder();
    return folders;
}

// Only the last candidate is looked at; if it is refused, the earlier ones are not tried in its
// place.
QUrl VideoItem2QtAV::actionUrl() const
{
    if (sources.isEmpty())
        return QUrl();
    const QUrl &last = sources.constLast();
    // A row's address reaches the desktop only as a web address or a file of
    // the title: anything else could start a program.
    if (isWebAddress(last) || (last.isLocalFile() && isOpenableLink(last, ownFolders())))
        return last;
    return QUrl();
}

// force overrides a deactivated item, but not the switch that turns actions on click off.
void VideoItem2QtAV::doAction(bool force)
{
    if (deactivated && !force)
        return;
    if (isActionOnClickOff())
        return;
    const QUrl url = actionUrl();
    if (url.isEmpty()) {
        // Of a refused address only the scheme is logged; the row's src appears only when it gave
        // no candidate at all.
        qWarning("video address not opened: %s", qPrintable(sources.isEmpty() ? src : sources.constLast().scheme()));
        return;
    }
    // A file of the title reaches the desktop only when it would not run.
    openLinkOnDesktop(url, ownFolders());
}

// Later calls return the same menu, so the lock state is read here just once. The two lock actions
// are kept in members so that they can be switched after that.
QMenu *VideoItem2QtAV::menu()
{
    if (contextMenu)
        return contextMenu;
    contextMenu = new QMenu;
    contextMenu->addAction(tr("Posunout nahoru"), this, &VideoItem2QtAV::shiftFront);
    contextMenu->addAction(tr("Do horní vrstvy"), this, &VideoItem2QtAV::toFront);
    contextMenu->addAction(tr("Do střední vrstvy"), this, &VideoItem2QtAV::toMiddle);
    contextMenu->addAction(tr("Do spodní vrstvy"), this, &VideoItem2QtAV::toBack);
    contextMenu->addAction(tr("Posunout dolů"), this, &VideoItem2QtAV::shiftBack);
    contextMenu->addSeparator();
    lockAction = contextMenu->addAction(tr("Uzamknout"), this, &VideoItem2QtAV::lockAnonymous);
    unlockAction = contextMenu->addAction(tr("Odemknout"), this, &VideoItem2QtAV::unlockAnonymous);
    lockAction->setEnabled(!locked);
    unlockAction->setEnabled(locked);
    contextMenu->addSeparator();
    contextMenu->addAction(tr("Vlastnosti..."), this, &VideoItem2QtAV::editProp);
    return contextMenu;
}

void VideoItem2QtAV::buildContextMenu(QGraphicsSceneContextMenuEvent *event)
{
    if (scene())
        scene()->clearSelection();
    // popup returns at once, unlike exec; the chosen action runs later through its connected slot.
    // Accepting the event keeps it from items underneath.
    menu()->popup(event->screenPos());
    event->accept();
}

void VideoItem2QtAV::contextMenuEvent(QGraphicsSceneContextMenuEvent *event)
{
    buildContextMenu(event);
}

// The id need not belong to the shown page. If no item is found, the dialog still edits the stored
// row and the steps that touch an item are left out.
void VideoItem2QtAV::editPropById(int id)
{
    VideoItem2QtAV *found = nullptr;
    FreeHandScene *scene = shownpage::scene();
    if (scene) {
        for (QGraphicsItem *each : scene->items(Qt::AscendingOrder)) {
            auto *video = dynamic_cast<VideoItem2QtAV *>(each);
            if (video && video->id == id) {
                found = video;
                break;
            }
        }
    }
    FileItem row = VarnelFile::getItem(id);
    editVideoProp(row, found);
}

namespace {

// The folder the dialog's folder button opens for a local source.
QString sourceFolderOf(const FileItem &row, VideoItem2QtAV *item)
{
    if (row.src.contains(QLatin1String("://")))
        return QString();
    bool home = false;
    // A shown item already knows whether its file is in the home copy; for a bare row the file's
    // place has to be looked up.
    if (item) {
        home = item->isHomeFlag();
    } else {
        QString relative = row.src;
        home = NetUtils::isItemFileInHome(row.home, relative, row.createdBy);
    }
    QString relative = row.src;
    normalizeSeparators(relative);
    // A source that does not resolve inside the title's folder yields no folder for the button.
    const QString path = resolveInside(titlecontext::docFolderPath(home), relative);
    return path.isEmpty() ? QString() : QFileInfo(path).absolutePath();
}

// Compares the last five characters regardless of case: "A.WEBM" passes, while a web address with
// a query after the extension, such as "a.webm?x=1", does not.
bool hasWebmExtension(const QString &path)
{
    return path.right(5).toLower() == QLatin1String(".webm");
}

} // namespace

// Works in two stages. Position, size and layer are applied and saved as soon as the dialog is
// confirmed; the source follows only if it was changed. A refused or failed source therefore
// leaves the new geometry in force. The row is updated in place, and item may be null.
void VideoItem2QtAV::editVideoProp(FileItem &row, VideoItem2QtAV *item)
{
    auto prop = std::make_unique<ItemProp>(row.id, QStringLiteral("video"), &prompts::videoFileDialogPath(),
                                           tr("Video soubory (*.webm *.WEBM)"));
    showBoxAndLayer(*prop, row);
    prop->hideAngle();
    prop->setHeightEnabled();
    prop->setAspectSize(QSize(row.width, row.height), false);
    prop->setSrcVisible(true);
    prop->setSrc(row.src, 3, sourceFolderOf(row, item));

    const int result = item ? item->execDialog(prop.get()) : prompts::runDialog(prop.get());
    if (result != 1)
        return;
    takeBoxAndLayer(*prop, row);
    applyRecord(row, item, true);
    if (!prop->isSrcChanged())
        return;
    // The path is copied out before the dialog is destroyed, so the dialog is gone by the time a
    // message or the import follows.
    QString chosen = prop->src();
    prop.reset();
    if (!hasWebmExtension(chosen)) {
        prompts::critical(prompts::dialogParent(), tr("Zdroj nezměněn"),
                             tr("Zdroj zůstane nezměněn, protože nový zdroj nemá příponu WEBM."));
        return;
    }
    if (!chosen.contains(QLatin1String("://"))) {
        const bool homeChoice = titlecontext::homeMode != 0;
        // A typed path is the title's: taken from its folder.
        if (QDir::isRelativePath(chosen)) {
            QString relative = chosen;
            normalizeSeparators(relative);
            chosen = resolveInside(titlecontext::docFolderPath(homeChoice), relative);
            if (chosen.isEmpty())
                return;
        }
        // From here on chosen is what the import returned, which is the form compared with row.src
        // and stored. An empty result ends the change with the old source intact.
        chosen = importUserFileToDocumentsOrTell(chosen, QStringLiteral("video"));
        if (chosen.isEmpty())
            return;
        // The same name in the other folder is a different file, so both the name and the home
        // flag must match to count as unchanged.
        if (chosen == row.src && homeChoice == row.home)
            return;
        row.home = homeChoice;
    } else if (chosen == row.src) {
        return;
    }
    row.src = chosen;
    if (openTitle)
        openTitle->setItemSrc(row.id, row.home, row.src);
    if (!item)
        return;
    item->src = row.src;
    item->home = row.home;
    item->homeFlag = row.home;
    // The pointer is cleared together with the deletion because fullScreenDialog() hands it out
    // and a null there means that no dialog exists.
    delete item->fullScreen;
    item->fullScreen = nullptr;
    // resolveSources appends to the list and does not replace it, so a grown count shows that the
    // new source gave a candidate, and the newest one is last.
    const int known = item->sources.size();
    item->resolveSources();
    // The stored failure was the old file's: the player reports no success
    // that would clear it, and the veil would keep hiding the new file.
    if (item->sources.size() > known)
        item->lastError = QtAV::AVError();
    if (item->player && !item->sources.isEmpty()) {
        const QUrl &last = item->sources.constLast();
        // The player takes a plain path for a local file and the full address for anything else.
        item->player->setFile(last.isLocalFile() ? last.toLocalFile() : last.toString());
    }
    item->update();
}

// Brings the edited row to the database and to the shown item. With save false only the item
// changes; without an item only the row is stored.
void VideoItem2QtAV::applyRecord(FileItem &row, VideoItem2QtAV *item, bool save)
{
    // A video has no angle to edit: that column stays as stored.
    if (save)
        saveChangedShapeColumns(row, ShapePos | ShapeSize | ShapeLayer);
    if (!item)
        return;
    // The dialog's values are taken as they are: the movement restrictions
    // hold for drags.
    const bool wasLimited = item->limitPosition;
    // Switched off before the first move and put back at the very end, so that the steps between,
    // leaving and rejoining the group included, run without the limit.
    item->limitPosition = false;
    QGraphicsItemGroup *itemGroup = item->group();
    // Inside a group setPos would count from the group's origin, so the item leaves it before it
    // is placed. The transform origin moves to the centre for that time and returns to the corner
    // before the item rejoins.
    if (itemGroup) {
        itemGroup->removeFromGroup(item);
        setTransformOriginKeepPos(item, item->boundingRect().center());
    }
    item->left = row.left;
    item->top = row.top;
    // The size slot runs only for a real change; a mere move or change of layer leaves the
    // renderer's size alone.
    if (row.width != item->width || row.height != item->height) {
        item->width = row.width;
        item->height = row.height;
        item->slot_setSize();
    }
    item->layer = row.layer;
    item->prepareGeometryChange();
    item->setPos(row.left, row.top);
    item->setZValue(row.layer);
    item->updateToolTip();
    if (itemGroup) {
        setTransformOriginKeepPos(item, QPointF(0.0, 0.0));
        itemGroup->addToGroup(item);
        // Not every group is an ItemGroup; one that is has its racks brought up to date once the
        // item is back at its new place.
        if (auto *pageGroup = dynamic_cast<ItemGroup *>(itemGroup))
            pageGroup->updateRacks();
    }
    item->limitPosition = wasLimited;
}

} // namespace vq
