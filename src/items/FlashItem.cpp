/*
 * Shows a title's Flash file in the program's browser and keeps its row in step when an edit moves
 * the row to the home copy. openFlash chooses between the title folder and the home copy, resolves
 * the name inside the chosen folder and tests that the file can be read. For rows not marked home,
 * that choice is remembered in missingState, which the property dialog's hook in editRecordProp
 * reuses.
 */
#include "items/FlashItem.h"

#include "items/IconItemClass.h"
#include "app/Prompts.h"
#include "titledb/TitleContext.h"
#include "net/NetUtils.h"
#include "net/BrowserWindows.h"
#include "props/ItemProp.h"
#include "util/TitleFiles.h"
#include "util/ItemIcons.h"
#include "util/PathConfinement.h"
#include "titledb/VarnelFile.h"

#include <QDir>
#include <QFile>
#include <QMessageBox>

#include <QGraphicsSceneMouseEvent>
#include <QPixmap>

namespace vq {

QPixmap *FlashItem::otherUserIcon = nullptr;
QPixmap *FlashItem::currentUserIcon = nullptr;
QPixmap *FlashItem::noOwnerIcon = nullptr;

FlashItem::FlashItem(QGraphicsView *view_, const FileItem &row, QGraphicsItem *parent_)
    : GraphicsFilePixmapItem(view_, row, parent_)
{
    updateToolTip();
    queueRendering();
}

FlashItem::~FlashItem() = default;

void FlashItem::initIcons()
{
    makeClassIcons<FlashItem>(QStringLiteral(":/general/resources/images/anim.png"));
}

QPixmap FlashItem::plainIcon()
{
    return *iconAnim();
}

QPixmap FlashItem::ownerPixmap() const
{
    return classOwnerIcon<FlashItem>(createdBy);
}

void FlashItem::addMenuEntries()
{
    addPropertiesEntry();
}

void FlashItem::doAction(bool force)
{
    if (!actionAllowed(force))
        return;
    openFlash(home, src, createdBy, missingState);
}

bool FlashItem::openFlash(bool home, const QString &src, const QString &createdBy, int &missingState)
{
    bool inHome = home && NetUtils::isHomeRowFileInHome(src);
    // The missing-file check runs while missingState is negative; its answer, 0 or 1, is kept in
    // the caller's variable for later calls. A home row neither reads nor changes it.
    if (!home) {
        if (missingState < 0) {
            QString relative = src;
            missingState = NetUtils::isWebFileMissing(relative, createdBy) ? 1 : 0;
        }
        inHome = missingState == 1;
    }
    const QString folder = titlecontext::docFolderPath(inHome);
    // A title's name never leaves its folder; one that does is shown as
    // unusable like a missing file.
    const QString full = resolveInside(folder, src);
    QFile file(full);
    // Opening is just a test of readability, and the file is closed again before the browser gets
    // its path. When the name did not resolve, the message falls back to folder and source joined.
    if (full.isEmpty() || !file.open(QIODevice::ReadOnly)) {
        prompts::critical(prompts::dialogParent(), tr("Chyba"),
                          tr("Soubor \"%1\" nelze použít.")
                              .arg(QDir::toNativeSeparators(full.isEmpty() ? folder + src : full)),
                          QMessageBox::Ok);
        return false;
    }
    file.close();
    showLocalFileInBrowser(full, true);
    return true;
}

void FlashItem::mouseDoubleClickEvent(QGraphicsSceneMouseEvent *event)
{
    familyDoubleClick(event);
}

void FlashItem::applyProp(const FileItem &row, bool save)
{
    FileItem copy(row);
    applyGeometry(copy, this, save);
}

void FlashItem::applyGeometry(FileItem &row, FlashItem *item, bool save)
{
    applyIconGeometry(row, item, save);
}

bool FlashItem::editRecordProp(FileItem &row, FlashItem *item)
{
    RecordEdit edit;
    // The hook acts on a row not yet marked home, with homeMode not 0 and r negative. item is
    // captured as a pointer that may be null, so each use of it is guarded.
    edit.beforePicture = [item](ItemProp &, FileItem &edited, int r) {
        if (titlecontext::homeMode == 0 || edited.home || r >= 0)
            return;
        // The picture went into the home copy: the Flash file follows it
        // when the title folder has it.
        edited.home = true;
        bool present = false;
        // An answer already found by openFlash is reused; otherwise the check runs on a copy of
        // the name, leaving edited.src untouched.
        if (item && (item->missingState == 0 || item->missingState == 1)) {
            present = item->missingState == 0;
        } else {
            QString probe = edited.src;
            present = !NetUtils::isWebFileMissing(probe, edited.createdBy);
        }
        // From here on an early return leaves the row marked home with its old source.
        if (!present)
            return;
        QString relative = edited.src;
        relative.replace(QLatin1Char('\\'), QLatin1Char('/'));
        const QString source = resolveInside(titlecontext::docFolderPath(false), relative);
        // An unresolved source skips the copying, and an empty name then ends the hook before any
        // source is rewritten.
        const QString name = source.isEmpty()
            ? QString()
            : copyFileToFolder(source, QDir(titlecontext::docFolderPath(true) + QStringLiteral("swf/user_swf")));
        if (name.isEmpty())
            return;
        // The source is built from the name the copy returned: "a.swf" gives "swf/user_swf/a.swf".
        edited.src = QStringLiteral("swf/user_swf/") + name;
        // The open title and the item on the page both get the new source, so a later doAction
        // does not look for the old name.
        if (openTitle)
            openTitle->setItemSrc(edited.id, true, edited.src);
        if (item)
            item->src = edited.src;
    };
    return editClassRecord(row, item, edit);
}

void FlashItem::editOwnRecord(FileItem &row)
{
    editRecordProp(row, this);
}

} // namespace vq
