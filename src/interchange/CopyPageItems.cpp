#include "interchange/CopyPageItems.h"

#include "app/Prompts.h"
#include "imagemap/ImageMapRegion.h"
#include "interchange/ImportVQBalancedSortTreePage.h"
#include "interchange/ItemFileCopier.h"
#include "interchange/RemapItemIdRefs.h"
#include "mainwindow/MainWindow.h"
#include "titledb/FileItem.h"
#include "titledb/FilePage.h"
#include "titledb/FilePageRow.h"
#include "titledb/ItemKinds.h"
#include "titledb/UnreadItemText.h"
#include "titledb/VarnelFile.h"
#include "tools/QuickPanel.h"

#include <QCoreApplication>
#include <QHash>
#include <QMap>
#include <QSqlDatabase>

#include <functional>

namespace vq {

namespace {

QString pageCopyText(const char *text)
{
    return QCoreApplication::translate("vq::CopyPageItems", text);
}

QString pageCopyWriteFailed()
{
    return pageCopyText("Stránku se nepodařilo zkopírovat: zápis do titulu se nezdařil.");
}

// A text that reads as one decimal integer.
bool pageCopyDecimal(const QString &text, int &value)
{
    bool ok = false;
    value = text.toInt(&ok, 10);
    return ok;
}

// One copy of a page's rows: the maps of old to new ids and the texts whose
// ids are rewritten once every row exists.
class PageRowsCopy
{
public:
    VarnelFile *title = nullptr;
    QSqlDatabase *readDb = nullptr;    // the source's rows; null: the open title
    QSqlDatabase *writeDb = nullptr;   // where the copies go; null: the open title
    int sourcePageId = -1;
    int destPageId = -1;
    QString sourceFolder;
    QString destFolder;
    // Points a jump item's target at the page that stands for it here.
    std::function<void(FileItem &)> retargetJump;

    QString run();

private:
    QString copyLetterCoords();
    QString copyItem(FileItem row, bool ocrPass, const QList<int> &albumIds);
    QString copyGroups();
    QString copyImageMaps();
    QString copyAlbums();

    QHash<int, int> itemIds;
    QHash<int, int> groupIds;
    QMap<int, QList<int>> groupMembers;
    QMap<int, QList<int>> albumMembers;
    QList<ItemIdRefs> refs;
    QList<GroupScriptRef> groupScripts;
    // Texts too long to read: the copy would be empty, so they stay behind.
    QList<int> unreadTexts;
};

QString PageRowsCopy::run()
{
    QString error = copyLetterCoords();
    if (!error.isEmpty())
        return error;
    const QList<int> albumIds = VarnelFile::photoAlbumIds(readDb);
    const QList<FileItem> rows = VarnelFile::readItems(-1, sourcePageId, QString(), QString(), QString(), readDb);
    // An OCR item names the picture it reads: pictures are copied first.
    for (const bool ocrPass : {false, true}) {
        for (const FileItem &row : rows) {
            if ((row.FileItemCache::type == itemkind::ocr) != ocrPass)
                continue;
            error = copyItem(row, ocrPass, albumIds);
            if (!error.isEmpty())
                return error;
        }
    }
    error = copyGroups();
    if (error.isEmpty())
        error = copyImageMaps();
    if (error.isEmpty())
        error = copyAlbums();
    if (error.isEmpty() && !remapItemIdRefs(refs, groupScripts, itemIds, groupIds, title, writeDb))
        error = pageCopyWriteFailed();
    if (error.isEmpty() && !unreadTexts.isEmpty())
        prompts::information(prompts::dialogParent(), UnreadItemText::title(),
                             UnreadItemText::leftAsTheyWere(unreadTexts));
    return error;
}

QString PageRowsCopy::copyLetterCoords()
{
    const QStringList letters = VarnelFile::getLetterCoords(sourcePageId, readDb);
    if (letters.size() != 2)
        return QString();
    const int page = destPageId > 0 ? destPageId : title->activePageId();
    return title->setLetterCoords(letters.at(0), letters.at(1), page, writeDb) < 0 ? pageCopyWriteFailed()
                                                                                  : QString();
}

QString PageRowsCopy::copyItem(FileItem row, bool ocrPass, const QList<int> &albumIds)
{
    const QString type = row.FileItemCache::type;
    if (row.srcUnread) {
        unreadTexts.append(row.id);
        return QString();
    }
    int value = 0;
    if (!ocrPass && type == itemkind::jump)
        retargetJump(row);
    if (ocrPass && pageCopyDecimal(row.src, value) && itemIds.contains(value))
        row.src = QString::number(itemIds.value(value));
    bool missing = false;
    const QString error = copyItemFiles(row, nullptr, sourceFolder, destFolder, writeDb, QString(), false,
                                        &missing);
    if (!error.isEmpty())
        return error;
    // A picture whose file the source lacks is left out.
    if (missing && type == itemkind::image)
        return QString();
    QList<int> *album = nullptr;
    if (row.albumId > 0 && (albumMembers.contains(row.albumId) || albumIds.contains(row.albumId)))
        album = &albumMembers[row.albumId];
    row.albumId = -1;
    // Group and image-map references name rows of the source title; the
    // group is made anew below, an image-map row is not carried over.
    const int oldGroup = row.groupId;
    row.groupId = -1;
    row.imId.clear();
    const int oldId = row.id;
    const int newId = title->insertItem(row, destPageId, writeDb);
    if (newId < 1)
        return pageCopyText("Položku typu %1 (id %2) se nepodařilo vložit do titulu.").arg(type).arg(oldId);
    if (oldGroup > 0)
        groupMembers[oldGroup].append(newId);
    if (album)
        album->append(newId);
    itemIds.insert(oldId, newId);
    row.appendIdRefs(refs, newId, QString());
    return QString();
}

QString PageRowsCopy::copyGroups()
{
    for (auto it = groupMembers.cbegin(); it != groupMembers.cend(); ++it) {
        const int oldId = it.key();
        const QString script = VarnelFile::getGroupScript(oldId, readDb);
        const int newId = title->createGroup(it.value(), VarnelFile::groupLayer(oldId, readDb),
                                             VarnelFile::groupDeactivated(oldId, readDb),
                                             VarnelFile::groupIgnoreMove(oldId, readDb),
                                             VarnelFile::getGroupName(oldId, readDb), script, writeDb);
        if (newId < 1 || !title->setGroupHidden(newId, VarnelFile::groupVisible(oldId, readDb), writeDb)
            || !title->setGroupLocked(newId, VarnelFile::groupLocked(oldId, readDb), writeDb))
            return pageCopyWriteFailed();
        groupIds.insert(oldId, newId);
        if (!script.isEmpty()) {
            GroupScriptRef ref;
            ref.id = newId;
            ref.script = script;
            groupScripts.append(ref);
        }
    }
    return QString();
}

QString PageRowsCopy::copyImageMaps()
{
    for (auto it = itemIds.cbegin(); it != itemIds.cend(); ++it) {
        QList<ImageMapRegion> regions = VarnelFile::readImageMap(it.key(), readDb);
        if (regions.isEmpty())
            continue;
        for (ImageMapRegion &region : regions) {
            QList<ImageMapAction> actions = region.actions();
            for (int i = actions.size() - 1; i >= 0; --i) {
                ImageMapAction &action = actions[i];
                const QHash<int, int> *ids = nullptr;
                if (action.group == 0 || action.group == 2)
                    ids = &itemIds;
                else if (action.group == 1)
                    ids = &groupIds;
                const int mapped = ids ? ids->value(action.id, -1) : -1;
                if (mapped >= 0)
                    action.id = mapped;
                else
                    actions.removeAt(i);
            }
            region.setActions(actions);
            // The rows are new here: no key of the source's rows may match
            // (and so update) a row of the destination.
            region.setId(-1);
            for (ImageMapCycle &cycle : region.cycles) {
                cycle.regionId = -1;
                cycle.index = -1;
            }
        }
        if (title->saveImageMap(it.value(), regions, writeDb).size() != regions.size())
            return pageCopyWriteFailed();
    }
    return QString();
}

QString PageRowsCopy::copyAlbums()
{
    for (auto it = albumMembers.cbegin(); it != albumMembers.cend(); ++it) {
        if (title->createAlbum(it.value(), VarnelFile::getAlbumName(it.key(), readDb), writeDb) < 1)
            return pageCopyWriteFailed();
    }
    return QString();
}

// The position of the page of that ord in an ascending array, -1 when none.
int pageCopyFindOrd(BalancedSortTreePage **pages, int n, int ord)
{
    int low = 0;
    int high = n - 1;
    while (low <= high) {
        const int middle = (low + high) / 2;
        const int at = pages[middle]->ord;
        if (at == ord)
            return middle;
        if (at < ord)
            low = middle + 1;
        else
            high = middle - 1;
    }
    return -1;
}

// Writes the properties in which the node differs from the cached page (the
// active page); false when a write failed. A page the user may not change
// keeps its properties: the owner check tells the user once.
bool copyDifferingProperties(VarnelFile *title, const ImportVQBalancedSortTreePage &node, int pageId,
                             const FilePage &page, bool &panelChanged)
{
    panelChanged = false;
    if (!title->checkPageOwner(pageId))
        return true;
    bool ok = true;
    if (node.name != page.name)
        ok = ok && title->setPageName(pageId, node.name);
    if (node.gridType != page.gridType)
        ok = ok && title->setActPageGridType(node.gridType);
    if (node.exc != (page.exc != 0))
        ok = ok && title->setActPageExc(node.exc);
    if (node.hidden != page.hidden)
        ok = ok && title->setPageHidden(pageId, node.hidden);
    if (node.catId != page.catId) {
        ok = ok && title->setPageCategory(pageId, node.catId);
        panelChanged = true;
    }
    if (node.icon != page.iconText) {
        ok = ok && title->setPageIconData(pageId, node.icon);
        panelChanged = true;
    }
    if (node.scale != page.scale || node.unit != page.unit)
        ok = ok && title->setPageScaleUnit(pageId, node.scale, node.unit);
    if (node.width != page.width || node.height != page.height || node.fitHeight != page.fitHeight)
        ok = ok && title->setPageSize(pageId, node.width, node.height, node.fitHeight);
    return ok;
}

} // namespace

QString copyPageItems(QSqlDatabase *source, VarnelFile *title, const QString &sourceFolder,
                      const QString &destFolder, BalancedSortTreePage **sourcePages,
                      BalancedSortTreePage **destPages, int n,
                      const ImportVQBalancedSortTreePage *sourcePage)
{
    const int pageId = title ? title->activePageId() : -1;
    const FilePage *page = title ? title->cachedPage(pageId) : nullptr;
    if (!page || !sourcePage)
        return pageCopyText("Cílová stránka neexistuje!");
    bool panelChanged = false;
    if (!copyDifferingProperties(title, *sourcePage, pageId, *page, panelChanged))
        return pageCopyWriteFailed();
    if (panelChanged && MainWindow::exists() && MainWindow::instance()->quickPanel)
        MainWindow::instance()->quickPanel->rebuild(title);

    PageRowsCopy copy;
    copy.title = title;
    copy.readDb = source;
    copy.sourcePageId = sourcePage->id;
    copy.destPageId = pageId;
    copy.sourceFolder = sourceFolder;
    copy.destFolder = destFolder;
    copy.retargetJump = [sourcePages, destPages, n](FileItem &row) {
        int target = 0;
        if (!pageCopyDecimal(row.src, target))
            return;
        const int at = pageCopyFindOrd(sourcePages, n, target);
        if (at >= 0)
            row.src = QString::number(destPages[at]->ord);
    };
    return copy.run();
}

QString copyPageFromDatabase(QSqlDatabase *source, VarnelFile *title, const QString &sourceFolder,
                             const QString &destFolder, int sourcePageId)
{
    ImportVQBalancedSortTreePage sourceNode(VarnelFile::readPage(sourcePageId, source));
    BalancedSortTreePage destNode(-1, title ? title->activePageOrd() : -1);
    BalancedSortTreePage *sourcePages[] = {&sourceNode};
    BalancedSortTreePage *destPages[] = {&destNode};
    return copyPageItems(source, title, sourceFolder, destFolder, sourcePages, destPages, 1, &sourceNode);
}

QString copyActivePageItems(VarnelFile *title, QSqlDatabase *dest, const QString &sourceFolder,
                            const QString &destFolder, int destPageId)
{
    if (!title || !dest)
        return pageCopyText("Cílová stránka neexistuje!");
    const ImportVQBalancedSortTreePage sourceNode(VarnelFile::readPage(title->activePageId()));
    if (!sourceNode.applyTo(title, dest, destPageId))
        return pageCopyWriteFailed();
    PageRowsCopy copy;
    copy.title = title;
    copy.writeDb = dest;
    copy.sourcePageId = sourceNode.id;
    copy.destPageId = destPageId;
    copy.sourceFolder = sourceFolder;
    copy.destFolder = destFolder;
    const int sourceOrd = sourceNode.ord;
    copy.retargetJump = [sourceOrd, dest, destPageId](FileItem &row) {
        int target = 0;
        if (pageCopyDecimal(row.src, target) && target == sourceOrd)
            row.src = QString::number(VarnelFile::readPageOrd(destPageId, dest));
    };
    return copy.run();
}

} // namespace vq
