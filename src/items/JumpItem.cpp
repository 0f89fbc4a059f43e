/*
 * Reads a jump's src text as a page number and uses it for the click, the tool tip and the page
 * preview shown during a hover. The constructor picks the icon when prev_img names a kind picture;
 * otherwise ownerPixmap() fills it on first request. The tinted pixmaps are shared by all jumps,
 * and a null noOwnerIcon[0] means that initIcons() has still to run. Editing, by id or from the
 * item, goes through editRecord(), which gives the shared icon dialog code callbacks for the one
 * field special to jumps, the target.
 */
#include "items/JumpItem.h"

#include "mainwindow/MainWindow.h"
#include "props/ItemProp.h"
#include "scene/FreeHandScene.h"
#include "scene/ShownPage.h"
#include "titledb/VarnelFile.h"
#include "util/ItemIcons.h"
#include "util/TextFunctions.h"

#include <QGraphicsSceneMouseEvent>
#include <QPixmap>

namespace vq {

// Pointers rather than pixmaps, because a QPixmap must not be created before the application
// object exists and statics are set up earlier than that.
QPixmap *JumpItem::otherUserIcon[JumpItem::iconSets] = {};
QPixmap *JumpItem::currentUserIcon[JumpItem::iconSets] = {};
QPixmap *JumpItem::noOwnerIcon[JumpItem::iconSets] = {};

namespace {

// The position is the set number used by kindOf(), the icon tables and the switch in plainIcon(),
// so a reordering has to be made there too.
const char *const jumpItemPictures[JumpItem::iconSets] = {
    ":/general/resources/images/jump.png",
    ":/general/resources/images/jump_zajimavosti.png",
    ":/general/resources/images/jump_mpv.png",
    ":/general/resources/images/video.png",
    ":/general/resources/images/exc.png",
    ":/general/resources/images/anim.png",
};

} // namespace

JumpItem::JumpItem(QGraphicsView *view_, const FileItem &row, QGraphicsItem *parent_)
    : GraphicsFilePixmapItem(view_, row, parent_)
{
    // Set 0 is left to ownerPixmap(), which loads it when the icon is first asked for.
    const int kind = kindOf(FileItem::prevImg);
    if (kind > 0) {
        if (!noOwnerIcon[0])
            initIcons();
        kindPixmap = ownerIcon(createdBy, otherUserIcon[kind], currentUserIcon[kind], noOwnerIcon[kind],
                               plainIcon(kind));
        // The kind picture is shown through the item's own icon; the row in
        // the title keeps it.
        FileItem::prevImg.clear();
    }
    updateToolTip();
    queueRendering();
}

JumpItem::~JumpItem()
{
    // Needed besides itemChange(): once the base destructors run, virtual calls no longer reach
    // this class.
    withdrawPreviewTarget(scene());
}

void JumpItem::withdrawPreviewTarget(QGraphicsScene *from)
{
    // A scene being destroyed is no page scene any more and needs nothing.
    if (auto *page = dynamic_cast<FreeHandScene *>(from))
        page->clearPreviewTarget(FileItem::id);
}

void JumpItem::hoverEnterEvent(QGraphicsSceneHoverEvent *event)
{
    GraphicsFilePixmapItem::hoverEnterEvent(event);
    bool ok = false;
    // The text is parsed on every entry, so an edited target counts at once. The special targets
    // -1 and -999 are numbers too and are passed on unresolved.
    const int target = src.toInt(&ok);
    auto *page = dynamic_cast<FreeHandScene *>(scene());
    if (ok && page)
        page->setPreviewTarget(FileItem::id, target);
}

void JumpItem::hoverLeaveEvent(QGraphicsSceneHoverEvent *event)
{
    withdrawPreviewTarget(scene());
    GraphicsFilePixmapItem::hoverLeaveEvent(event);
}

QVariant JumpItem::itemChange(GraphicsItemChange change, const QVariant &value)
{
    // Qt sends ItemSceneChange before the move, so scene() is still the scene being left. After
    // the change the old scene could no longer be reached from here.
    if (change == ItemSceneChange)
        withdrawPreviewTarget(scene());
    return GraphicsFilePixmapItem::itemChange(change, value);
}

QString JumpItem::setPicture(int set)
{
    return set >= 0 && set < iconSets ? QString::fromLatin1(jumpItemPictures[set]) : QString();
}

int JumpItem::kindOf(const QString &prevImg)
{
    // The search starts at 1, so jump.png itself gives 0, just like a picture that is not in the
    // table.
    for (int set = 1; set < iconSets; ++set) {
        if (prevImg == QLatin1String(jumpItemPictures[set]))
            return set;
    }
    return 0;
}

void JumpItem::initIcons()
{
    // Every call allocates a new set of pixmaps, so callers test noOwnerIcon[0] first.
    for (int set = 0; set < iconSets; ++set) {
        otherUserIcon[set] = new QPixmap;
        currentUserIcon[set] = new QPixmap;
        noOwnerIcon[set] = new QPixmap;
        makeTintedIcons(setPicture(set), otherUserIcon[set], currentUserIcon[set], noOwnerIcon[set]);
    }
}

QPixmap JumpItem::plainIcon(int set)
{
    switch (set) {
    case 0: return *iconJump();
    case 3: return *iconVideo();
    case 4: return *iconExercise();
    case 5: return *iconAnim();
    default: return QPixmap(setPicture(set));
    }
}

QPixmap JumpItem::ownerPixmap() const
{
    // A kind icon set by the constructor is not null and is returned as it is. The result is kept,
    // so the tint is the one for createdBy at the first call.
    if (kindPixmap.isNull()) {
        if (!noOwnerIcon[0])
            initIcons();
        kindPixmap = ownerIcon(createdBy, otherUserIcon[0], currentUserIcon[0], noOwnerIcon[0], plainIcon(0));
    }
    return kindPixmap;
}

void JumpItem::addMenuEntries()
{
    addPropertiesEntry();
}

void JumpItem::doAction(bool force)
{
    if (!actionAllowed(force) || !openTitle || !MainWindow::exists())
        return;
    bool ok = false;
    const int target = src.toInt(&ok);
    if (!ok)
        return;
    MainWindow *window = MainWindow::instance();
    // A src of "7" goes to ord 7, and "-1" or "-999" is replaced by what the title or the window
    // returns. Ord 0 is a valid page, while a negative result, or another negative src such as
    // "-5", leaves the current page shown.
    int ord = target;
    if (target == -1)
        ord = openTitle->previousPageOrd();
    else if (target == -999)
        ord = window->pageHistoryBack();
    if (ord >= 0)
        window->setCurrentPageId(ord);
}

QString JumpItem::targetToolTip(const QString &src)
{
    bool ok = false;
    const int target = src.toInt(&ok);
    if (!ok)
        return QString();
    if (target == -1)
        return tr("Skok na předchozí navštívenou stranu");
    if (target == -999)
        return tr("Skok na jinou stranu");
    // The target is an ord, but pages are cached by id, hence the two lookups. Without an open
    // title the pointer is null and the text is that of a missing page; past that test openTitle
    // is known to be set.
    const FilePage *page = openTitle ? openTitle->cachedPage(openTitle->pageIdByOrd(target)) : nullptr;
    if (!page)
        return tr("Skok na neexistující stranu ") + src;
    if (page->hidden)
        return tr("Skok na jinou stranu");
    return tr("Skok na stranu ") + openTitle->pageLabelById(openTitle->pageIdByOrd(target));
}

void JumpItem::updateToolTip()
{
    const QString text = targetToolTip(src);
    if (!text.isEmpty())
        setToolTip(text);
}

bool JumpItem::editPropById(int id)
{
    QGraphicsScene *page = shownpage::scene();
    // The cast gives null when the shown page has no jump with that id; the row is then edited
    // without an item.
    auto *found = dynamic_cast<JumpItem *>(FreeHandScene::getItemById(page, id));
    FileItem row = VarnelFile::getItem(id);
    if (row.id != id)
        return false;
    return editRecord(row, found);
}

void JumpItem::mouseDoubleClickEvent(QGraphicsSceneMouseEvent *event)
{
    familyDoubleClick(event);
}

void JumpItem::applyProp(const FileItem &row, bool save)
{
    FileItem copy(row);
    applyGeometry(copy, this, save);
}

void JumpItem::applyGeometry(FileItem &row, JumpItem *item, bool save)
{
    applyIconGeometry(row, item, save);
}

bool JumpItem::editRecord(FileItem &row, JumpItem *item)
{
    RecordEdit edit;
    edit.plainIcon = plainIcon(0);
    bool ok = false;
    const int stored = row.src.toInt(&ok);
    edit.prefill = [stored, ok](ItemProp &dialog) {
        dialog.setJumpVisible(true);
        dialog.setJump(ok ? stored : 0);
    };
    edit.readBack = [item](ItemProp &dialog, FileItem &edited) {
        const QString target = QString::number(dialog.jump());
        // The comparison is between texts: a stored "07" is read back as "7" and saved, and a src
        // that is no number becomes "0" if the prefilled value is accepted.
        if (target != edited.src) {
            edited.src = target;
            if (openTitle)
                openTitle->setItemSrc(edited.id, edited.home, edited.src);
        }
        if (item)
            item->src = target;
    };
    edit.apply = [item](FileItem &edited, bool save) { applyGeometry(edited, item, save); };
    return editIconRecord(row, item, edit);
}

void JumpItem::editOwnRecord(FileItem &row)
{
    editRecord(row, this);
}

} // namespace vq
