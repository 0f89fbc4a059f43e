// The object manager's rows: which items of the title become rows and how
// often, jumps to hidden pages and to video and animation pages, sorting and
// the listed rows.
#include "lists/ShowMediaList.h"

#include "util/BalancedSortTree.h"
#include "lists/ShowListChaptersFilter.h"
#include "lists/ShowMediaListData.h"
#include "lists/ShowMediaListForm.h"
#include "lists/ShowMediaListModel.h"
#include "lists/ShowMediaListTV.h"
#include "lists/ShowMediaListTVH.h"
#include "items/LinkItem.h"
#include "titledb/FileItem.h"
#include "titledb/ItemKinds.h"
#include "titledb/ObjectListItems.h"
#include "titledb/VarnelFile.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCursor>
#include <QLineEdit>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTextDocument>

#include <memory>
#include <vector>

namespace vq {

namespace {

// The wait cursor of a load, taken off again on every way out of it.
class MediaListWaitCursor
{
public:
    // Qt keeps override cursors on a stack, so each one set needs exactly one restore.
    MediaListWaitCursor() { QApplication::setOverrideCursor(QCursor(Qt::WaitCursor)); }
    ~MediaListWaitCursor() { QApplication::restoreOverrideCursor(); }
    // A copy would restore the cursor a second time, hence no copying.
    MediaListWaitCursor(const MediaListWaitCursor &) = delete;
    MediaListWaitCursor &operator=(const MediaListWaitCursor &) = delete;
};

// Rows of the second video player are videos to every filter and rule.
QString mediaListRuleType(const QString &type)
{
    return type == itemkind::video2 ? QStringLiteral("video") : type;
}

// An empty needle is found in everything, so without a search no row is turned away.
bool mediaListContains(const QString &haystack, const QString &needle)
{
    return needle.isEmpty() || haystack.contains(needle, Qt::CaseInsensitive);
}

// The caller lends the document so that one load can reuse it for all its rows; each call replaces
// its content.
QString mediaListPlainText(QTextDocument &document, const QString &html)
{
    // Comments are no text; the text reader would also take the blank
    // after one away ("Ahoj<!--x--> světe" read as "Ahojsvěte").
    static const QRegularExpression comment(QStringLiteral("<!--[\\s\\S]*?-->"));
    QString text = html;
    text.remove(comment);
    document.setHtml(text);
    return document.toPlainText();
}

// Items of these types have no listing rule of their own: loadObjects lists them whenever the
// search fits their name or src.
const QStringList &mediaListPlainTypes()
{
    static const QStringList types = {
        QStringLiteral("audio"), QStringLiteral("video"), QStringLiteral("flash"), QStringLiteral("web"),
        QStringLiteral("svg"), QStringLiteral("line"), QStringLiteral("point"), QStringLiteral("rect"),
        QStringLiteral("poly"), QStringLiteral("polyline"), QStringLiteral("arc"), QStringLiteral("ellipse")};
    return types;
}

} // namespace

ShowMediaList::LoadFilter ShowMediaList::readFilter() const
{
    LoadFilter filter;
    filter.search = searchEdit->text();
    // A fixed page takes precedence, and the chapter filter is then not asked at all.
    if (fixedPageId >= 0) {
        filter.pageId = fixedPageId;
    } else if (chaptersFilter) {
        chaptersFilter->chapterPageRange(filter.fromOrd, filter.fromRight, filter.toOrd, filter.toRight, openTitle);
        // The loader takes -1 as no single page and then goes by the page range alone.
        filter.pageId = chaptersFilter->currentPageId();
    }
    return filter;
}

// The filter is read once here, so both kinds of list start from the same values of the controls.
void ShowMediaList::load(bool force, bool relayout, bool gotoActivePage)
{
    const LoadFilter filter = readFilter();
    if (textMode())
        loadText(force, relayout, gotoActivePage, filter);
    else
        loadObjects(force, relayout, gotoActivePage, filter);
}

ShowMediaListData *ShowMediaList::rowAt(int index) const
{
    return index >= 0 && index < rowTotal ? rows[index] : nullptr;
}

// The numbers are indexes into rows, in list order; they no longer fit after the next load or
// sort.
QList<int> ShowMediaList::listedRows() const
{
    return model->shownRows;
}

// Works in two parts. The rows are read, sorted and thinned out again only if forced or if the
// filter differs from the one last loaded; after that the page with the active title page is
// shown, if asked for. Rows already loaded are thus reused when only the layout or the page
// changes.
void ShowMediaList::loadObjects(bool force, bool relayout, bool gotoActivePage, const LoadFilter &filter)
{
    const QStringList types = selectedTypes();
    // The icons box counts only while images are the one selected type.
    const bool iconsOnly = types == QStringList{QStringLiteral("image")} && ui->cbIconsOnly->isChecked();
    bool rebuilt = false;
    if (force || objectKey.iconsOnly != iconsOnly || objectKey.typeIndex != typeCombo->currentIndex()
        || !(objectKey.filter == filter)) {
        objectKey.iconsOnly = iconsOnly;
        objectKey.typeIndex = typeCombo->currentIndex();
        objectKey.filter = filter;
        // The old records are freed before new ones are made, so no pointer to a row may be kept
        // across a load.
        clearRows();
        MediaListWaitCursor waitCursor;
        QTextDocument plainText;

        const int authorIndex = authorCombo->currentIndex();
        const QString authorWanted = authorCombo->itemData(authorIndex).toString();
        const auto authorPasses = [&](const FileItem &item) {
            // Index 0 and no selection (-1) both let every author through.
            if (authorIndex < 1)
                return true;
            if (authorIndex == anonymousIndex)
                return item.createdBy.isEmpty();
            return item.createdBy == authorWanted;
        };
        const QString documentOwner = openTitle ? openTitle->document().createdBy : QString();
        const QString &search = filter.search;
        const auto inRange = [&](const FileItem &item) {
            return item.isInPageSpan(filter.fromOrd, filter.fromRight, filter.toOrd, filter.toRight, openTitle);
        };
        // A hidden page of the author's own that someone else's item sits on
        // still counts as a page of the title.
        const auto ownerKeepsHidden = [&](const FilePage *page, const FileItem &item) {
            return !documentOwner.isEmpty() && page->createdBy == documentOwner && item.createdBy != documentOwner;
        };

        QList<FileItem> items;
        QMultiMap<int, FileItem> jumpTargets;
        if (openTitle && openTitle->hasConnection()) {
            // Audio and images on a hidden page are listed where a jump leads to that page, and
            // that jump may sit on another page. So everything is read here, without narrowing by
            // page or type.
            if (types.isEmpty() || types.contains(QLatin1String("audio")) || types.contains(QLatin1String("image"))) {
                items = readObjectListItems();
                // Collects the jumps that pass the page filter under the page number they lead to.
                // A jump with src "12" is stored under 12, and a sound on the hidden page 12 is
                // then listed at that jump.
                for (int i = items.size() - 1; i >= 0; --i) {
                    const FileItem &jump = items.at(i);
                    if (jump.type != itemkind::jump)
                        continue;
                    if (filter.pageId != -1 && jump.pgId != filter.pageId)
                        continue;
                    const FilePage *page = openTitle->cachedPage(jump.pgId);
                    if (!page || !inRange(jump) || (page->hidden && !ownerKeepsHidden(page, jump)))
                        continue;
                    bool ok = false;
                    const int ord = jump.src.toInt(&ok, 10);
                    // -1 leads back to the previous page, so it has no fixed target to store.
                    if (ok && ord != -1)
                        jumpTargets.insert(ord, jump);
                }
            } else {
                // Reading only "video" would miss the items of the second player, which the loop
                // below counts as videos. All types are read in that case and filtered later.
                const bool oneType = types.size() == 1 && types.first() != QLatin1String("video");
                items = readObjectListItems(filter.pageId, oneType ? types.first() : QString());
            }
        }
        const bool modeOneJumps = mode == 1 && types.size() <= 1;

        // The count is known only at the end, so the records are gathered here first; clearRows
        // deletes them later.
        std::vector<ShowMediaListData *> made;
        for (const FileItem &item : qAsConst(items)) {
            // A negative excluded id leaves out no album.
            if (excludedAlbumId >= 0 && item.albumId == excludedAlbumId)
                continue;
            const QString type = mediaListRuleType(item.type);
            // An empty selection means all types.
            if (!types.isEmpty() && !types.contains(type))
                continue;
            if (!authorPasses(item))
                continue;
            // Items are read only with an open title, so openTitle is not null inside this loop.
            const FilePage *page = openTitle->cachedPage(item.pgId);
            if (!page)
                continue;
            // The places where the item is listed, one row for each. On a visible page that is the
            // item itself.
            QList<FileItem> places;
            const bool pageFilterPasses = filter.pageId == -1 || filter.pageId == item.pgId;
            if (!page->hidden) {
                if (!pageFilterPasses || !inRange(item))
                    continue;
                places << item;
            } else {
                // Two jumps to the hidden page give two rows with the same media id and different
                // place ids; buildVisibleRows later lists one of them.
                if (item.type == itemkind::audio || item.type == itemkind::image) {
                    // Put in last to first, the map gives them back in the
                    // order they were read.
                    places = jumpTargets.values(page->ord);
                }
                // Without a jump the item stands for itself, but only under the owner's rule and
                // within the page filter.
                if (places.isEmpty()) {
                    if (!ownerKeepsHidden(page, item) || !pageFilterPasses || !inRange(item))
                        continue;
                    places << item;
                }
            }

            // Only a search reads the name; most loads have none.
            const QString plainName = search.isEmpty() ? QString() : mediaListPlainText(plainText, item.name);
            // The search may hit either the name, stripped of its HTML, or the field given by the
            // type's rule.
            const auto matches = [&](const QString &field) {
                return search.isEmpty() || mediaListContains(plainName, search) || mediaListContains(field, search);
            };
            QString rowText;
            char jumpMark = 0;
            bool listed = false;
            if (type == itemkind::text || type == itemkind::note) {
                // A row with a preview picture shows no text: then only a
                // search reads it.
                const bool showsText = mode == 1 || item.prevImg.isEmpty();
                const QString plain = showsText || !search.isEmpty() ? mediaListPlainText(plainText, item.src)
                                                                     : QString();
                listed = matches(plain);
                rowText = showsText ? plain : QString();
            } else if (type == itemkind::script) {
                // Scripts are listed in mode 1 only.
                listed = mode == 1 && matches(item.src);
                rowText = item.src;
            } else if (type == itemkind::image) {
                // With icons only, an image needs the preview mark "Y" or has to come from an
                // album.
                listed = (!iconsOnly || item.prevImg == QLatin1String("Y") || item.albumId > 0) && matches(item.src);
            } else if (mediaListPlainTypes().contains(type)) {
                listed = matches(item.src);
            } else if (type == itemkind::link) {
                listed = !LinkItem::isExerciseLink(item.src) && matches(item.src);
            } else if (type == itemkind::game) {
                // Searches the name the row will show. A game without a name gets one from its
                // config file, so "Housenka" finds it although item.name is empty.
                listed = search.isEmpty()
                    || mediaListContains(mediaListPlainText(plainText, ShowMediaListData::gameName(item.name, item.src)),
                                         search)
                    || mediaListContains(item.src, search);
            } else if (type == itemkind::jump) {
                bool ok = false;
                const int ord = item.src.toInt(&ok, 10);
                // The src of a jump holds a page number, not a page id, so it is translated first.
                // If it is no number, target stays null.
                const int targetId = ok ? openTitle->pageIdByOrd(ord) : -1;
                const FilePage *target = ok ? openTitle->cachedPage(targetId) : nullptr;
                if (target && mediaListContains(target->name, search) && (target->catId == 3 || target->catId == 4)) {
                    if (target->catId == 3
                        && (modeOneJumps || types.isEmpty() || types.contains(QLatin1String("video")) || mode == 2)) {
                        listed = true;
                        // The mark is stored as the row's jumpKind, and makes displayName show the
                        // target page's name instead of its number.
                        jumpMark = 'V';
                    } else if (target->catId == 4
                               && (modeOneJumps || types.isEmpty() || types.contains(QLatin1String("flash")))) {
                        listed = true;
                        jumpMark = 'F';
                    }
                } else {
                    // The object manager lists every jump, yet a search only
                    // those whose name or target page's name holds the text.
                    listed = modeOneJumps && matches(target ? target->name : QString());
                }
            }
            if (!listed)
                continue;
            // The position comes from place and the content from item. They differ when the row
            // was reached through a jump.
            for (const FileItem &place : qAsConst(places))
                made.push_back(new ShowMediaListData(place, item, rowText, typeNames, jumpMark));
        }

        rowTotal = int(made.size());
        rows = rowTotal > 0 ? new ShowMediaListData *[rowTotal] : nullptr;
        for (int i = 0; i < rowTotal; ++i)
            rows[i] = made[size_t(i)];
        // With no rows rebuilt stays false, so showPage runs below only if a new layout was asked
        // for.
        if (rowTotal == 0) {
            showNoRows();
        } else {
            // The model gets the array with an empty list, so sortRows finds no listed rows to
            // carry over. Sorting has to come before buildVisibleRows, which stores indexes into
            // the sorted array.
            model->setRows(rows, QList<int>());
            sortRows();
            buildVisibleRows();
            rebuilt = true;
        }
    }

    if (gotoActivePage && openTitle) {
        const int active = openTitle->activePageId();
        const QList<int> &listed = model->shownRows;
        for (int i = 0; i < listed.size(); ++i) {
            if (rows[listed.at(i)]->pgId != active)
                continue;
            // With 20 slots, entry 47 of the list is on page 2 in table row 7, counted from 0.
            pageIndex = i / slotCount;
            showPage();
            // A remainder of 0 is already the first row of its page and needs no scrolling.
            if (i % slotCount != 0)
                table->scrollTo(model->index(i % slotCount, 0), QAbstractItemView::PositionAtTop);
            return;
        }
    }
    // Also reached when the active page has no listed row; the page index then stays as it was.
    if (rebuilt || relayout)
        showPage();
}

// Frees all records. The timer, the mark and the model are cleared first, so that none of them can
// reach a record that is being deleted. May be called with no rows loaded.
void ShowMediaList::clearRows()
{
    if (previewTimer) {
        killTimer(previewTimer);
        previewTimer = 0;
    }
    clearMark();
    model->setRows(nullptr, QList<int>());
    for (int i = 0; i < rowTotal; ++i)
        delete rows[i];
    delete[] rows;
    rows = nullptr;
    rowTotal = 0;
}

// Sorts the whole array by the header's current key and goes back to the first page. It does not
// redraw; the caller does that. If rows were listed before, the same records stay listed under
// their new indexes.
void ShowMediaList::sortRows()
{
    pageIndex = 0;
    if (rowTotal < 1)
        return;
    const int key = header->itemSortKey;
    // The listed rows are marked by their records, which the sort moves.
    const bool hadListed = !model->shownRows.isEmpty();
    QSet<const ShowMediaListData *> wasListed;
    for (int index : qAsConst(model->shownRows))
        if (index >= 0 && index < rowTotal)
            wasListed.insert(rows[index]);
    // The old indexes would point to other records once the array is reordered.
    model->shownRows.clear();
    // The sort works on an array of base class pointers, and an array of row pointers cannot be
    // passed as one. The pointers are copied over and back, and the cast back is valid because
    // only rows were put in.
    std::vector<BalancedSortTreeData *> data(static_cast<size_t>(rowTotal));
    for (int i = 0; i < rowTotal; ++i)
        data[size_t(i)] = rows[i];
    BalancedSortTree::sort(data.data(), rowTotal, key);
    for (int i = 0; i < rowTotal; ++i)
        rows[i] = static_cast<ShowMediaListData *>(data[size_t(i)]);
    if (hadListed) {
        // If the listed records were at 0 and 2 and now are at 5 and 1, the new list is 1, 5,
        // which follows the new order.
        QList<int> listed;
        for (int i = 0; i < rowTotal; ++i)
            if (wasListed.contains(rows[i]))
                listed << i;
        model->shownRows = listed;
    }
}

// Chooses the rows to list in two rounds. The first keeps one row for each media item reached
// through jumps, the second one row for each audio or image file; in both the foremost placement
// in the title wins. The records themselves stay in the array, so the choice can be made anew
// whenever a hide counter changes.
void ShowMediaList::buildVisibleRows()
{
    QList<int> &listed = model->shownRows;
    listed.clear();
    // Hidden rows take no part in either round, so the next duplicate moves up. If image 50 is
    // reached by jumps on pages 1 and 3, the row of page 1 is listed; once that is hidden, the row
    // of page 3 takes its place.
    const auto counts = [](const ShowMediaListData *row) {
        return row->placeHideCount == 0 && row->mediaHideCount == 0;
    };
    QHash<int, int> keptOfMedia;
    for (int i = rowTotal - 1; i >= 0; --i) {
        const ShowMediaListData *row = rows[i];
        // A row that is its own placement is no duplicate of this kind and passes the first round
        // untouched.
        if (!counts(row) || row->placeId == row->mediaId)
            continue;
        const int kept = keptOfMedia.value(row->mediaId, -1);
        if (kept < 0 || row->comparePosition(rows[kept]) < 0)
            keptOfMedia.insert(row->mediaId, i);
    }
    const auto plainOrKept = [&](int i) {
        const ShowMediaListData *row = rows[i];
        return row->placeId == row->mediaId || keptOfMedia.value(row->mediaId, -1) == i;
    };
    const auto sharesFile = [](const ShowMediaListData *row) {
        return row->type == itemkind::audio || row->type == itemkind::image;
    };
    QHash<QString, int> keptOfSource;
    for (int i = rowTotal - 1; i >= 0; --i) {
        const ShowMediaListData *row = rows[i];
        // Only rows left by the first round may stand for a file. Otherwise a row already dropped
        // could claim it, and the file would vanish from the list.
        if (!counts(row) || !plainOrKept(i) || !sharesFile(row))
            continue;
        const int kept = keptOfSource.value(row->src, -1);
        if (kept < 0 || row->comparePosition(rows[kept]) < 0)
            keptOfSource.insert(row->src, i);
    }
    // Going upwards keeps the list in the order of the sort, whichever placement was kept.
    for (int i = 0; i < rowTotal; ++i) {
        const ShowMediaListData *row = rows[i];
        if (!counts(row) || !plainOrKept(i))
            continue;
        if (sharesFile(row) && keptOfSource.value(row->src, -1) != i)
            continue;
        listed << i;
    }
    slot_enabButReplace();
}

} // namespace vq
