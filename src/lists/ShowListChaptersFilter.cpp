/*
 * Fills two linked combo boxes, chapters and pages of the open title, and turns their rows back
 * into ids. Row 0 of each means no filter; row n stands for entry n - 1 of chapterEntries or
 * pageIds, so list and combo must change together. A chapter change refills the pages, limited to
 * that chapter's range, and a page picked by the user clears the chapter. The two updating flags
 * mark changes made by code, so that changedByUser is emitted only for the others.
 */
#include "lists/ShowListChaptersFilter.h"

#include "app/PrefStore.h"
#include "titledb/FileChapter.h"
#include "titledb/FilePage.h"
#include "titledb/VarnelFile.h"
#include "util/FontFunctions.h"
#include "util/StyleSheets.h"

#include <QComboBox>
#include <QHash>
#include <QMap>
#include <QStringList>
#include <QTextDocument>

namespace vq {

namespace {

// Every entry but the first ("Vše") goes, in one change of the list.
void keepFirstEntryOnly(QComboBox *combo)
{
    if (combo->count() > 1)
        combo->model()->removeRows(1, combo->count() - 1);
}

QString chapterFilterPlainText(const QString &richText)
{
    QTextDocument document;
    document.setHtml(richText);
    return document.toPlainText();
}

} // namespace

// The signals are connected last: the first entry added to an empty combo becomes current, which
// would otherwise run the slots before both combos exist.
ShowListChaptersFilter::ShowListChaptersFilter(const QFont &font) : style(fontCss(font))
{
    chapterCombo = new QComboBox;
    chapterCombo->setObjectName(QStringLiteral("chapterFilter"));
    chapterCombo->setStyleSheet(style);
    chapterCombo->addItem(tr("Vše"));
    pageCombo = new QComboBox;
    pageCombo->setObjectName(QStringLiteral("pageFilter"));
    pageCombo->setStyleSheet(style);
    pageCombo->addItem(tr("Vše"));
    fillPages(-1);
    connect(chapterCombo, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &ShowListChaptersFilter::slot_chaptersFilter_currentIndexChanged);
    connect(pageCombo, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &ShowListChaptersFilter::slot_pageFilter_currentIndexChanged);
}

QString ShowListChaptersFilter::activeStyle() const
{
    return style + QStringLiteral("; background: yellow");
}

// Leaves the chapter filter at "Vše"; refreshChapters picks the chapter again afterwards.
void ShowListChaptersFilter::fillChapters()
{
    chapterUpdating = true;
    chapterCombo->setCurrentIndex(0);
    keepFirstEntryOnly(chapterCombo);
    chapterUpdating = false;
    const VarnelFile *title = openTitle;
    // The tree lists each chapter once, even in a title whose parents loop.
    chapterEntries = chapterTree(title);
    // Walking backwards keeps the indexes still to be visited valid after a removal. Chapters
    // without a page are dropped, as they could give no page range.
    for (int i = chapterEntries.size() - 1; i >= 0; --i) {
        const FileChapter *chapter = title ? title->cachedChapter(chapterEntries.at(i).chapterId) : nullptr;
        if (!chapter || chapter->pageId < 1)
            chapterEntries.removeAt(i);
    }
    QStringList labels;
    labels.reserve(chapterEntries.size());
    for (const ChapterRow &entry : qAsConst(chapterEntries)) {
        const FileChapter *chapter = title ? title->cachedChapter(entry.chapterId) : nullptr;
        const QString label = chapter ? chapterFilterPlainText(chapter->desc) : QStringLiteral("ERROR");
        // One space per level: a chapter at depth 2 is indented by two spaces, and a negative
        // depth counts as 0.
        labels << QString(qMax(0, entry.depth), QLatin1Char(' ')) + label;
    }
    chapterCombo->addItems(labels);
}

// Returns whether the chapter filter may differ from before, since no changedByUser is emitted
// here. With searchSelChap on, the chapter of the active page replaces the remembered one. A
// wanted chapter that is no longer listed falls back to "Vše" and returns true.
bool ShowListChaptersFilter::refreshChapters()
{
    const int remembered = currentChapterId();
    fillChapters();
    int target = remembered;
    if (prefs.flag(PrefFlag::searchSelChap))
        target = openTitle ? openTitle->chapterOfPage(openTitle->activePageId()) : -1;
    if (target < 1)
        return remembered >= 0;
    if (selectChapter(target))
        return target != remembered;
    return true;
}

bool ShowListChaptersFilter::selectChapter(int chapterId)
{
    int found = -1;
    for (int i = chapterEntries.size() - 1; i >= 0; --i) {
        if (chapterEntries.at(i).chapterId == chapterId) {
            found = i;
            break;
        }
    }
    chapterUpdating = true;
    // An unknown chapter leaves found at -1, which selects row 0. The slot still runs and refills
    // the pages; the flag holds back only its signal.
    chapterCombo->setCurrentIndex(found + 1);
    chapterUpdating = false;
    return found >= 0;
}

int ShowListChaptersFilter::currentChapterId() const
{
    const int index = chapterCombo->currentIndex();
    if (index < 1 || index > chapterEntries.size())
        return -1;
    return chapterEntries.at(index - 1).chapterId;
}

// Gives the range as page orders. A start of -1 means no chapter limits the pages; an end of -1
// leaves the range open.
void ShowListChaptersFilter::chapterPageRange(int &start, bool &startRight, int &end, bool &endRight,
                                              const VarnelFile *title) const
{
    start = -1;
    end = -1;
    startRight = false;
    endRight = false;
    const int chapterId = currentChapterId();
    const FileChapter *chapter = (title && chapterId >= 0) ? title->cachedChapter(chapterId) : nullptr;
    if (!chapter)
        return;
    start = title->pageOrd(chapter->pageId);
    startRight = chapter->rightPart;
    title->nextChapterStart(end, endRight, chapterId);
}

void ShowListChaptersFilter::fillPages(int keepPageId)
{
    pageUpdating = true;
    pageCombo->setCurrentIndex(0);
    keepFirstEntryOnly(pageCombo);
    int start = -1;
    int end = -1;
    bool startRight = false;
    bool endRight = false;
    chapterPageRange(start, startRight, end, endRight, openTitle);
    // When the next chapter begins on the right part of a sheet, that sheet still belongs to this
    // range as well. With start 4 and end 7 the sheets 4 to 6 pass; raising end to 8 lets 7 in
    // too.
    if (endRight && end >= 0)
        ++end;
    pageIds.clear();
    QStringList labels;
    if (const VarnelFile *title = openTitle) {
        // The sub-pages of every sheet from one pass over the pages, not one
        // pass per sheet.
        QHash<int, QMap<QString, int>> subPages;
        for (const int id : title->pageIdsInOrder()) {
            const FilePage *page = title->cachedPage(id);
            if (page && page->masterId >= 1)
                subPages[page->masterId].insert(page->sub, id);
        }
        for (const int id : title->mainPageIds()) {
            const FilePage *page = title->cachedPage(id);
            if (!page || page->hidden)
                continue;
            if (start >= 0 && (page->ord < start || (end != -1 && page->ord >= end)))
                continue;
            pageIds.append(id);
            labels << title->pageLabel(page->ord);
            // Sub-pages follow their sheet, sorted by their sub text, and are left out together
            // with a sheet that is hidden or out of range.
            const QMap<QString, int> subs = subPages.value(id);
            for (auto it = subs.cbegin(); it != subs.cend(); ++it) {
                pageIds.append(it.value());
                labels << title->pageLabelById(it.value());
            }
        }
    }
    // The entries go in as one change of the list; the kept page is chosen
    // again after.
    pageCombo->addItems(labels);
    const int kept = pageIds.lastIndexOf(keepPageId);
    if (kept >= 0)
        pageCombo->setCurrentIndex(kept + 1);
    pageUpdating = false;
    // The page slot returns early while pageUpdating is set, so the highlight of a lost page
    // filter has to be removed here.
    if (pageCombo->currentIndex() == 0)
        setStyleSheetIfChanged(pageCombo, style);
}

void ShowListChaptersFilter::refreshPages()
{
    fillPages(currentPageId());
}

bool ShowListChaptersFilter::selectPage(int pageId)
{
    // A page not in the list gives -1, so row 0 is selected and the result is false.
    const int found = pageIds.lastIndexOf(pageId);
    pageUpdating = true;
    pageCombo->setCurrentIndex(found + 1);
    pageUpdating = false;
    return found >= 0;
}

int ShowListChaptersFilter::currentPageId() const
{
    const int index = pageCombo->currentIndex();
    if (index < 1 || index > pageIds.size())
        return -1;
    return pageIds.at(index - 1);
}

void ShowListChaptersFilter::resetPageFilter()
{
    pageUpdating = true;
    pageCombo->setCurrentIndex(0);
    pageUpdating = false;
    setStyleSheetIfChanged(pageCombo, style);
}

void ShowListChaptersFilter::slot_chaptersFilter_currentIndexChanged(int index)
{
    setStyleSheetIfChanged(chapterCombo, index != 0 ? activeStyle() : style);
    // Back at "Vše" the chosen page is kept in the longer list; choosing a chapter drops it. This
    // must also happen while chapterUpdating is set, because fillChapters, selectChapter and the
    // page slot rely on it.
    fillPages(index <= 0 ? currentPageId() : -1);
    if (!chapterUpdating)
        emit changedByUser();
}

void ShowListChaptersFilter::slot_pageFilter_currentIndexChanged(int index)
{
    if (pageUpdating)
        return;
    setStyleSheetIfChanged(pageCombo, index != 0 ? activeStyle() : style);
    if (index > 0) {
        // Clearing the chapter runs the other slot, which refills pageCombo with the whole title
        // and selects the same page again, possibly at another row. The flag keeps that from
        // emitting, so one choice gives one changedByUser.
        chapterUpdating = true;
        chapterCombo->setCurrentIndex(0);
        chapterUpdating = false;
    }
    emit changedByUser();
}

} // namespace vq

#include "moc_ShowListChaptersFilter.cpp"
