// The search in the textbook's own text: the words of SVG text items and the
// letters of the pages, one hit per match with an excerpt, its position and
// its page half.
#include "lists/ShowMediaList.h"

#include "items/SvgTextDefinition.h"
#include "items/SvgTextItem.h"
#include "items/WebItem.h"
#include "util/BalancedSortTree.h"
#include "lists/SearchLetterCoordsData.h"
#include "lists/SearchLetterCoordsOverstrikeRect.h"
#include "lists/ShowExcListNameLabel.h"
#include "lists/ShowMediaListButton.h"
#include "lists/ShowMediaListModel.h"
#include "lists/ShowMediaListTV.h"
#include "lists/ShowMediaListTVH.h"
#include "mainwindow/MainWindow.h"
#include "scene/FreeHandScene.h"
#include "scene/ShownPage.h"
#include "titledb/FileItem.h"
#include "titledb/FilePage.h"
#include "titledb/ItemKinds.h"
#include "titledb/VarnelFile.h"
#include "util/SafeNames.h"
#include "util/TextFunctions.h"

#include <QHash>
#include <QLineEdit>
#include <QPushButton>
#include <QtMath>

#include <climits>
#include <cmath>
#include <vector>

namespace vq {

namespace {

// Folds a letter the way loadText folds the typed words, so that both sides of a comparison agree.
// If folding gives several characters only the first counts, which keeps one letter per placement;
// if it gives none, the character stays as it was.
QChar mediaListSearchChar(QChar c)
{
    const QString plain = removeDiacritics(QString(c)).toLower();
    return plain.isEmpty() ? c : plain.at(0);
}

struct MediaListSvgLetters {
    const SvgTextDefinition &definition;
    QChar letter(int placement) const
    {
        const SvgTextPlacement &p = definition.placements().at(placement);
        const QVector<SvgTextGlyph> &glyphs = definition.glyphs();
        // A glyph number beyond the table reads as code 0 instead of past its end.
        const quint16 code = int(p.glyph) < glyphs.size() ? glyphs.at(int(p.glyph)).code : 0;
        return mediaListSearchChar(QChar(code));
    }
    bool wordEnd(int placement) const { return definition.placements().at(placement).wordEnd; }
};

// Matches word at the letters from placement p of run line: all of it, with
// no word break before its last letter. The end placement, or -1.
int mediaListMatchWord(const MediaListSvgLetters &letters, const SvgTextRun &line, int p, const QString &word)
{
    // Both ends of a run are inclusive: a word of 4 letters from placement 7 ends at 10, so the
    // run must reach at least 10.
    if (p < line.first || p + word.size() - 1 > line.last)
        return -1;
    for (int k = 0; k < word.size(); ++k) {
        if (letters.letter(p + k) != word.at(k))
            return -1;
        // A break after the last letter is left to mediaListMatchWords, which asks for one after
        // each word except the last.
        if (k < word.size() - 1 && letters.wordEnd(p + k))
            return -1;
    }
    return p + word.size() - 1;
}

// The end (run, placement) of the words matched from placement p of run
// line, or false.
bool mediaListMatchWords(const MediaListSvgLetters &letters, const QVector<SvgTextRun> &runs, int line, int p,
                         const QStringList &words, int &endRun, int &endPlacement)
{
    // The first word may start inside a longer word and the last may end inside one: "ab cd" is
    // found in "xab cde". Only the joints between the words must be real word breaks.
    int run = line;
    int end = mediaListMatchWord(letters, runs.at(run), p, words.first());
    if (end < 0)
        return false;
    for (int w = 1; w < words.size(); ++w) {
        // Every word but the last ends at a word break or its line's end.
        const bool lineEnd = end == runs.at(run).last;
        if (!lineEnd && !letters.wordEnd(end))
            return false;
        int next = end + 1;
        if (lineEnd) {
            if (++run >= runs.size())
                return false;
            // After a line's end the next word must start at the very first placement of the
            // following run. With runs 0 to 9 and 10 to 19, a word ending at 9 is followed by one
            // at 10 or there is no match.
            next = runs.at(run).first;
        }
        end = mediaListMatchWord(letters, runs.at(run), next, words.at(w));
        if (end < 0)
            return false;
    }
    endRun = run;
    endPlacement = end;
    return true;
}

int mediaListPageHalf(const FilePage *page)
{
    // A page without a width of its own takes the document's. The half is a whole number: 595
    // gives 297.
    const int width = page->width >= 1 ? page->width : (openTitle ? openTitle->document().width : 0);
    return width / 2;
}

int mediaListSheetOrd(const FilePage *page)
{
    // A page with a master counts at the master's place in the order; if the master is not cached,
    // its own place is used.
    if (page->masterId > 0 && openTitle)
        if (const FilePage *master = openTitle->cachedPage(page->masterId))
            return master->ord;
    return page->ord;
}

} // namespace

int ShowMediaList::hitCount() const
{
    // textHits can already hold hits while the array is still missing during a search, so the
    // count stays 0 until the array exists.
    return hitArray ? textHits.size() : 0;
}

const SearchLetterCoordsData *ShowMediaList::hitAt(int index) const
{
    // The hit still belongs to textHits and is deleted by the next full search, so the pointer
    // must not be kept beyond that.
    return hitArray && index >= 0 && index < textHits.size() ? hitArray[index] : nullptr;
}

bool ShowMediaList::pageHalfAllows(int pageId, bool rightHalf, const LoadFilter &filter) const
{
    const FilePage *page = openTitle ? openTitle->cachedPage(pageId) : nullptr;
    if (!page)
        return false;
    // Only pages without a master are split into halves. From the right half of 4 to the right
    // half of 6 allows the right half of 4, all of 5 and the left half of 6, since the range ends
    // where the right half begins.
    const bool mainPage = page->masterId <= 0;
    const int ord = mediaListSheetOrd(page);
    const bool rightOnly = mainPage && ord == filter.fromOrd && filter.fromRight;
    const bool leftOnly = mainPage && ord == filter.toOrd && filter.toRight;
    if (rightOnly)
        return rightHalf;
    if (leftOnly)
        return !rightHalf;
    return true;
}

namespace {

bool mediaListPageInRange(const FilePage *page, int fromOrd, int toOrd, bool toRight)
{
    // A fromOrd of -1 means no range at all, a toOrd of -1 an open end. The last page belongs to
    // the range only with toRight, and pageHalfAllows then narrows it to its left half.
    if (fromOrd == -1)
        return true;
    const int ord = mediaListSheetOrd(page);
    return ord >= fromOrd && (toOrd == -1 || (!toRight && ord < toOrd) || (toRight && ord <= toOrd));
}

} // namespace

void ShowMediaList::loadText(bool force, bool relayout, bool gotoActivePage, const LoadFilter &filter)
{
    // With an unchanged filter the found hits stay and at most the rows are dressed again. A
    // forced load or a changed filter goes through the whole search below.
    if (!force && textKeyValid && textKey == filter) {
        if (relayout) {
            showTextHitRows();
            const int height = touch ? 38 : 22;
            for (int r = model->rowCount() - 1; r >= 0; --r) {
                if (r < slotCount && rowButtons[r][10])
                    rowButtons[r][10]->setText(markText);
                table->setRowHeight(r, height);
            }
            makeShownHitButtons();
        }
    } else {
        textKey = filter;
        textKeyValid = true;
        // The model reads the hits through hitArray, so it has to let go of them before the array
        // and the hits are deleted.
        model->setHits(nullptr, 0);
        model->emitLayoutChanged();
        // The array only orders the pointers; the hits themselves are owned by textHits and
        // deleted with it.
        delete[] hitArray;
        hitArray = nullptr;
        clearTextMarks();
        qDeleteAll(textHits);
        textHits.clear();
        searchTextLength = 0;

        const QString typed = filter.search;
        const QStringList words = removeDiacritics(typed).toLower().split(QRegExp(QStringLiteral("\\s+")),
                                                                           Qt::SkipEmptyParts);
        // A text of nothing but white space leaves no words; the search is skipped and the listing
        // ends up empty.
        if (!typed.isEmpty() && !words.isEmpty() && openTitle && openTitle->hasConnection()) {
            QSet<int> pageScanned;
            // Runs before the letter search because it fills pageScanned: a page with a hit in an
            // SVG text is not searched a second time by its letters.
            searchSvgTextItems(words, filter, pageScanned);
            QString normalised = typed;
            // An underscore counts as a blank. The loop repeats because one pass only halves a run
            // of blanks: four become two, then one.
            normalised.replace(QLatin1Char('_'), QLatin1Char(' '));
            while (normalised.contains(QLatin1String("  ")))
                normalised.replace(QLatin1String("  "), QLatin1String(" "));
            // The number of letters without blanks, 6 for "dva tri". printedHitRects counts off
            // this many letters to find where a hit ends.
            searchTextLength = QString(normalised).remove(QLatin1Char(' ')).size();
            // A text of underscores alone passes the test for words above but has no letters left,
            // so the edit and the key stay untouched and no page is searched.
            if (searchTextLength != 0) {
                if (searchEdit->text() != normalised)
                    searchEdit->setText(normalised);
                // The key holds the text as the edit shows it now.
                textKey.search = normalised;
                searchPageLetters(normalised, filter, pageScanned);
            }
        }
        // Allocated even without hits, because hitCount and hitAt take a null array as the sign
        // that there is no finished search. Sorting comes before the model gets the array, so the
        // rows appear in their final order.
        hitArray = new SearchLetterCoordsData *[size_t(qMax(1, textHits.size()))];
        sortTextHits();
        model->setHits(hitArray, textHits.size());
        model->emitLayoutChanged();
        const int height = touch ? 38 : 22;
        for (int r = 0; r < textHits.size(); ++r) {
            if (r < slotCount)
                rowButtons[r][10]->setText(markText);
            table->setRowHeight(r, height);
        }
        showTextHitRows();
        // Widths the user has dragged are kept; otherwise the columns are fitted to the new hits.
        if (!table->columnsExplicitlyResized)
            fitColumns();
        makeShownHitButtons();
    }
    if (gotoActivePage && openTitle) {
        const int active = openTitle->activePageId();
        for (int r = 0; r < hitCount(); ++r) {
            // Takes the first hit in sorted order that lies on the active page and is not hidden.
            // If that is row 0, no scrolling is done.
            if (hitArray[r]->pageId == active && !hitArray[r]->hidden) {
                if (r != 0)
                    table->scrollTo(model->index(r, 0), QAbstractItemView::PositionAtTop);
                break;
            }
        }
    }
}

void ShowMediaList::searchSvgTextItems(const QStringList &words, const LoadFilter &filter, QSet<int> &pageScanned)
{
    const QList<FileItem> items = VarnelFile::readItems(-1, filter.pageId, itemkind::web);
    for (const FileItem &item : items) {
        const FilePage *page = openTitle->cachedPage(item.pgId);
        if (!item.visible || !page || page->hidden
            || !item.isInPageSpan(filter.fromOrd, filter.fromRight, filter.toOrd, filter.toRight, openTitle))
            continue;
        const QString path = mediaFilePath(item.home, item.src, item.createdBy, true);
        if (path.isEmpty())
            continue;
        const QByteArray bytes = SvgTextItem::readSvgTextFile(path);
        if (bytes.isEmpty())
            continue;
        SvgTextDefinition definition;
        if (definition.parse(bytes) < 0)
            continue;
        // The runs are built from the parsed placements and must exist before the matching below
        // walks them.
        definition.buildRuns();
        const QVector<SvgTextRun> &runs = definition.runs();
        const MediaListSvgLetters letters{definition};
        const int half = mediaListPageHalf(page);
        // The item's zoom and offsets are parsed only at its first match and then reused for the
        // others.
        bool scaled = false;
        double scale = 1.0;
        int xOffset = 0;
        int yOffset = 0;
        for (int line = 0; line < runs.size(); ++line) {
            const SvgTextRun &run = runs.at(line);
            // The last start at which the first word still fits: in a run from 10 to 19 a word of
            // 4 letters can start at 16 at the latest.
            for (int p = run.first; p <= run.last - (words.first().size() - 1); ++p) {
                int endRun = line;
                int endPlacement = p;
                if (!mediaListMatchWords(letters, runs, line, p, words, endRun, endPlacement))
                    continue;
                if (!scaled) {
                    scaled = true;
                    bool hsbOff = false;
                    bool vsbOff = false;
                    WebItem::parseRegionOptions(item.region, hsbOff, vsbOff, xOffset, yOffset);
                    double sx = 1.0;
                    double sy = 1.0;
                    parseScalePair(item.zoom, sx, sy);
                    // The zoom is a ratio, and a zero divisor leaves the scale at 1. With sx 3 and
                    // sy 2 the scale is 1.5, so a letter at 110 with an offset of 10 comes out at
                    // 150.
                    scale = sy != 0.0 ? sx / sy : 1.0;
                }
                const QRectF letterRect = definition.rangeRect(run, p, p);
                const int x = qRound((letterRect.left() - xOffset) * scale);
                const int y = qRound((letterRect.top() - yOffset) * scale);
                const bool right = x >= half;
                if (!pageHalfAllows(item.pgId, right, filter))
                    continue;
                // The excerpt starts with the whole word that holds the match, so the start moves
                // back to just after the previous word break or to the start of the run.
                int start = p;
                while (start > run.first && !letters.wordEnd(start - 1))
                    --start;
                const QString excerpt = definition.runsText(line, start, 250);
                // The order is first run, last run, first placement, last placement;
                // markHitsOfPage hands the four numbers to SvgTextRange in the same order and
                // finds the item by the id stored as the hit's index.
                const int range[4] = {line, endRun, p, endPlacement};
                textHits << new SearchLetterCoordsData(item.id, range, excerpt, item.pgId, right, x, y);
                // Recorded only for a hit that was kept. A page whose matches all fell in the
                // wrong half is still searched by its letters.
                pageScanned.insert(item.pgId);
            }
        }
    }
}

void ShowMediaList::searchPageLetters(const QString &normalised, const LoadFilter &filter,
                                      const QSet<int> &pageScanned)
{
    const QString form = safeFileName(normalised.toLower());
    if (form.isEmpty())
        return;
    for (auto it = openTitle->pagesCache().constBegin(); it != openTitle->pagesCache().constEnd(); ++it) {
        const int pageId = it.key();
        const FilePage *page = it.value();
        if (!page || (filter.pageId != -1 && pageId != filter.pageId) || pageScanned.contains(pageId) || page->hidden
            || !mediaListPageInRange(page, filter.fromOrd, filter.toOrd, filter.toRight))
            continue;
        // The added underscores let a search text with a blank at either end match at the page's
        // first or last word. They shift positions by one, so place q here is place q - 1 of the
        // letters; this relies on searchLetters and letters running in step.
        const QString padded = QLatin1Char('_') + page->searchLetters + QLatin1Char('_');
        const QString &letters = page->letters;
        const int half = mediaListPageHalf(page);
        // Made once a page: the non-blank letters before each letter and
        // where each point of the coordinates starts.
        QVector<int> nonBlankBefore;
        QVector<int> pointStarts;
        bool indexed = false;
        // Going on from q + 1 finds overlapping matches too: "aa" occurs twice in "aaa".
        for (int q = padded.indexOf(form); q >= 0; q = padded.indexOf(form, q + 1)) {
            if (!indexed) {
                indexed = true;
                // The coordinates hold points for non-blank letters only, so a letter's point is
                // found by counting the non-blank letters before it. "ab c" gives 0, 1, 2, 2, 3:
                // the c at index 3 has point 2, the third one.
                nonBlankBefore.resize(letters.size() + 1);
                nonBlankBefore[0] = 0;
                for (int k = 0; k < letters.size(); ++k)
                    nonBlankBefore[k + 1] = nonBlankBefore[k] + (letters.at(k) != QLatin1Char(' ') ? 1 : 0);
                const QString &coords = page->letterCoords;
                pointStarts << 0;
                for (int k = coords.indexOf(QLatin1Char(';')); k >= 0; k = coords.indexOf(QLatin1Char(';'), k + 1))
                    pointStarts << k + 1;
            }
            // A match on a blank starts at the letter after it. One inside a word moves the start
            // back to the word's beginning and keeps the distance: in "ab cde" the text "de" is
            // found at i = 4, so start becomes 3 and offset 1. A match on the leading underscore
            // has i = -1 and starts at 0.
            const int i = q - 1;
            int start = qMax(0, i);
            int offset = 0;
            if (i >= 0 && i < letters.size() && letters.at(i) == QLatin1Char(' ')) {
                start = i + 1;
            } else if (i > 0 && i < letters.size() && letters.at(i - 1) != QLatin1Char(' ')) {
                start = i;
                while (start > 0 && letters.at(start - 1) != QLatin1Char(' '))
                    --start;
                offset = i - start;
            }
            QString excerpt;
            // The excerpt is cut at the first blank 250 or more characters on, so no word is
            // split; without such a blank it runs to the end of the text.
            const int blank = letters.indexOf(QLatin1Char(' '), start + 250);
            if (blank >= 0)
                excerpt = letters.mid(start, blank - start) + QStringLiteral(" ...");
            else
                excerpt = letters.mid(start);
            const int hitIndex = start + offset;
            const int n = nonBlankBefore.at(qBound(0, hitIndex, letters.size()));
            // Where the page has fewer points than letters the hit has no position and is left
            // out.
            if (n >= pointStarts.size())
                continue;
            const QString &coords = page->letterCoords;
            const int from = pointStarts.at(n);
            // The end leaves out the semicolon: with points starting at 0 and 6, the first one is
            // the 5 characters from 0 to 4. The last point runs to the end of the string.
            const int to = n + 1 < pointStarts.size() ? pointStarts.at(n + 1) - 1 : -1;
            QList<QPoint> points;
            if (!parsePointList(points, to < 0 ? coords.mid(from) : coords.mid(from, to - from)).isEmpty()
                || points.isEmpty())
                continue;
            const QPoint position = points.first();
            const bool right = position.x() >= half;
            if (!pageHalfAllows(pageId, right, filter))
                continue;
            // The offset becomes range[0] of the hit, from which the marking gets back to the
            // start of the word.
            textHits << new SearchLetterCoordsData(hitIndex, offset, excerpt, pageId, right, position.x(),
                                                   position.y());
        }
    }
}

void ShowMediaList::sortTextHits()
{
    const int n = textHits.size();
    for (int i = 0; i < n; ++i)
        hitArray[i] = textHits.at(i);
    if (n < 2)
        return;
    // An array of pointers to hits cannot be passed as an array of pointers to their base class,
    // so the pointers are copied over and cast back after the sort. textHits keeps the order in
    // which the hits were found.
    std::vector<BalancedSortTreeData *> data(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i)
        data[size_t(i)] = hitArray[i];
    BalancedSortTree::sort(data.data(), n, header->textSortKey);
    for (int i = 0; i < n; ++i)
        hitArray[i] = static_cast<SearchLetterCoordsData *>(data[size_t(i)]);
}

void ShowMediaList::makeShownHitButtons()
{
    // The first slotCount rows use the ready buttons in rowButtons. Rows beyond them get one only
    // when they come into view, which keeps a long result cheap.
    if (!textMode() || !hitArray || hitCount() <= slotCount)
        return;
    const int first = table->rowAt(0);
    if (first < 0)
        return;
    int last = table->rowAt(table->viewport()->height() - 1);
    // No row at the bottom edge means the list ends above it, so the last hit closes the range.
    // With slotCount 50 and rows 45 to 60 in view, rows 50 to 60 are handled.
    if (last < 0)
        last = hitCount() - 1;
    for (int r = qMax(first, slotCount); r <= last && r < hitCount(); ++r) {
        if (table->isRowHidden(r))
            continue;
        if (auto *kept = qobject_cast<ShowMediaListButton *>(table->indexWidget(model->index(r, 10)))) {
            // A button the row kept from the last search serves again.
            if (kept->text() != markText)
                kept->setText(markText);
        } else {
            table->setIndexWidget(model->index(r, 10), new ShowMediaListButton(markText, this, r, 10));
        }
    }
}

void ShowMediaList::showTextHitRows()
{
    for (int r = hitCount() - 1; r >= 0; --r) {
        if (hitArray[r]->hidden) {
            table->setRowHidden(r, true);
            continue;
        }
        table->setRowHidden(r, false);
        // A label left from an earlier search is filled anew, also when the row has no chapter
        // now, since it would otherwise show the old one. A new label is made only for a row with
        // a chapter, and the table then owns it.
        QWidget *cell = table->indexWidget(model->index(r, 7));
        if (auto *label = qobject_cast<QLabel *>(cell)) {
            model->showRowChapter(label, r);
        } else {
            int depth = 0;
            if (model->rowChapter(depth, r) >= 0) {
                auto *chapter = new ShowExcListNameLabel(listFont);
                table->setIndexWidget(model->index(r, 7), chapter);
                model->showRowChapter(chapter, r);
            }
        }
    }
}

void ShowMediaList::clearTextMarks()
{
    if (markTimer) {
        killTimer(markTimer);
        markTimer = 0;
    }
    FreeHandScene *scene = shownpage::scene();
    if (!scene)
        return;
    // The list is a copy, so marks can be deleted while it is walked; a deleted item takes itself
    // out of the scene.
    const QList<QGraphicsItem *> items = scene->items();
    for (QGraphicsItem *item : items) {
        if (auto *text = dynamic_cast<SvgTextItem *>(item)) {
            if (!text->highlights.isEmpty()) {
                // The item's list holds plain pointers, so the ranges are deleted before it is
                // cleared. The blinking gets -1 because no index into the empty list is valid.
                qDeleteAll(text->highlights);
                text->highlights.clear();
                text->blinkHighlight(-1);
                text->update();
            }
        } else if (auto *mark = dynamic_cast<SearchLetterCoordsOverstrikeRect *>(item)) {
            delete mark;
        }
    }
}

void ShowMediaList::clearTextHitMark()
{
    // clearTextMarks alone leaves the chosen hit set in the model, so it is reset here.
    model->currentHit = -1;
    clearTextMarks();
}

void ShowMediaList::blinkTextMarks()
{
    FreeHandScene *scene = shownpage::scene();
    if (!scene)
        return;
    const QList<QGraphicsItem *> items = scene->items();
    for (QGraphicsItem *item : items)
        if (auto *mark = dynamic_cast<SearchLetterCoordsOverstrikeRect *>(item))
            if (mark->current)
                mark->setVisible(!mark->isVisible());
}

namespace {

// One of a printed hit's words as positions in its parsed points: the whole
// word, and the part that belongs to the hit.
struct MediaListHitWord {
    // All positions are inclusive, so a last of -1 stands for an empty stretch until it is filled
    // in.
    int first = 0;
    int last = -1;
    int hitFirst = 0;
    int hitLast = -1;
};

// Whether the hit's start lies on a letter of the page's text and its offset
// in the word reaches back to the start of that word; other hits are not
// marked at all.
bool mediaListHitInside(const QString &letters, const SearchLetterCoordsData &hit)
{
    // printedHitRects reads the letters up to the word's start without checking, so this test has
    // to pass first. In "ab cde" index 4 with offset 1 leads to the word start 3, which has a
    // blank before it.
    const QChar blank = QLatin1Char(' ');
    if (hit.index < 0 || hit.index >= letters.size() || letters.at(hit.index) == blank)
        return false;
    const int offset = hit.range[0];
    if (offset < 0 || offset > hit.index)
        return false;
    const int wordStart = hit.index - offset;
    for (int k = wordStart; k < hit.index; ++k)
        if (letters.at(k) == blank)
            return false;
    return wordStart == 0 || letters.at(wordStart - 1) == blank;
}

// The rectangle of one line of letters, or none when its numbers do not fit
// a rectangle (coordinates of imported pages may be anything).
bool mediaListLineRect(const QList<QPoint> &line, double pitch, bool endsAtNext, int nextX, QRect &rect)
{
    // Sums are made in 64 bits so that extreme coordinates cannot overflow before the range check.
    // The line must hold at least one point, as its first point is read and its size divides
    // below.
    qint64 minY = line.first().y();
    qint64 maxY = minY;
    for (const QPoint &pt : line) {
        minY = qMin<qint64>(minY, pt.y());
        maxY = qMax<qint64>(maxY, pt.y());
    }
    const qint64 x = line.first().x();
    qint64 width = 0;
    if (endsAtNext) {
        width = qint64(nextX) - x;
    } else {
        const double exact = double(qint64(line.last().x()) - x) + pitch;
        // Checked before rounding, because llround has no defined result for a value that is not
        // finite or does not fit.
        if (!std::isfinite(exact) || std::fabs(exact) > double(INT_MAX))
            return false;
        width = std::llround(exact);
    }
    // The height is the spread of the letters' y plus twice their mean width: 4 letters on one
    // level with a width of 40 give 20.
    const qint64 height = (maxY - minY) + 2 * width / line.size();
    const auto fits = [](qint64 v) { return v >= INT_MIN && v <= INT_MAX; };
    if (!fits(width) || !fits(height) || !fits(x + width) || !fits(minY + height))
        return false;
    rect = QRect(int(x), int(minY), int(width), int(height));
    return true;
}

} // namespace

// The rectangles over the letters of a page-letter hit, one per line of
// each of its words; false when the letters and points of the page do not
// hold the hit (the marking then stops). Only the points of the hit's words
// are read.
bool ShowMediaList::printedHitRects(const FilePage &page, const SearchLetterCoordsData &hit,
                                    QList<QRect> &rects) const
{
    const QString &letters = page.letters;
    const QChar blank = QLatin1Char(' ');
    // In "ab cde fgh" a hit for "de fg" has index 4 and offset 1, so the word starts at 3 and
    // firstPoint is 2. The words get the points 0 to 2 and 3 to 5, of which 1 to 2 and 3 to 4
    // belong to the hit.
    const int wordStart = hit.index - hit.range[0];
    int firstPoint = 0;
    for (int k = 0; k < wordStart; ++k)
        if (letters.at(k) != blank)
            ++firstPoint;
    // Positions below are counted from the first word's first point.
    QList<MediaListHitWord> words;
    MediaListHitWord word;
    word.hitFirst = hit.range[0];
    int pointIndex = hit.range[0];
    int counted = 0;
    int k = hit.index;
    for (; counted < searchTextLength; ++k) {
        if (k >= letters.size())
            return false;
        if (letters.at(k) == blank) {
            // Words are separated by exactly one blank in the normalised search text, so a double
            // blank or one at the end means that the letters do not hold this hit.
            if (k + 1 >= letters.size() || letters.at(k + 1) == blank)
                return false;
            word.last = pointIndex - 1;
            word.hitLast = pointIndex - 1;
            words << word;
            word = MediaListHitWord();
            word.first = pointIndex;
            word.hitFirst = pointIndex;
            continue;
        }
        ++pointIndex;
        ++counted;
    }
    word.hitLast = pointIndex - 1;
    // The rest of the last word beyond the hit.
    for (; k < letters.size() && letters.at(k) != blank; ++k)
        ++pointIndex;
    word.last = pointIndex - 1;
    words << word;

    QList<QPoint> points;
    // Exactly pointIndex points must come out, because the steps below index them without further
    // checks.
    const QString slice = pointListSlice(page.letterCoords, firstPoint, pointIndex);
    if (!parsePointList(points, slice).isEmpty() || points.size() != pointIndex)
        return false;

    QList<double> pitches;
    QList<int> lengths;
    bool anyZero = false;
    for (const MediaListHitWord &w : qAsConst(words)) {
        lengths << w.last - w.first + 1;
        pitches << letterPitch(lengths.last(), points, w.first);
        anyZero = anyZero || pitches.last() == 0.0;
    }
    if (anyZero) {
        // A word of one letter takes the pitch of the hit's words, of the
        // page, of the other pages, or 10.
        double fallback = wordsLetterPitch(lengths, points);
        if (fallback == 0.0)
            fallback = pageLetterPitch(page);
        if (fallback == 0.0 && openTitle) {
            double pagesSum = 0;
            int pagesCount = 0;
            for (const FilePage *other : qAsConst(openTitle->pagesCache())) {
                if (!other || other == &page)
                    continue;
                // Pages that yield no pitch are left out of the mean, so they do not pull it
                // towards 0.
                const double mean = pageLetterPitch(*other);
                if (mean > 0) {
                    pagesSum += mean;
                    ++pagesCount;
                }
            }
            fallback = pagesCount > 0 ? pagesSum / pagesCount : 0;
        }
        if (fallback == 0.0)
            fallback = 10;
        for (double &pitch : pitches)
            if (pitch == 0.0)
                pitch = fallback;
    }
    for (int w = 0; w < words.size(); ++w) {
        const MediaListHitWord &current = words.at(w);
        const bool lastWord = w == words.size() - 1;
        QList<QPoint> line;
        const auto emitLine = [&](bool endsAtNext) {
            if (line.isEmpty())
                return;
            QRect rect;
            // The point after the hit is read only with endsAtNext, which is set solely when the
            // word has letters beyond the hit.
            const int nextX = endsAtNext ? points.at(current.hitLast + 1).x() : 0;
            if (mediaListLineRect(line, pitches.at(w), endsAtNext, nextX, rect))
                rects << rect;
            // Cleared even when no rectangle could be made, so the letters of a refused line do
            // not run into the next one.
            line.clear();
        };
        for (int i = current.hitFirst; i <= current.hitLast; ++i) {
            // A letter that is not to the right of the one before starts a new line. With x of 10,
            // 20, 30 and 5 there is one rectangle over three letters and another over the fourth.
            if (!line.isEmpty() && points.at(i).x() <= line.last().x())
                emitLine(false);
            line << points.at(i);
        }
        // The last word goes on after the hit: its last line ends where the
        // next letter starts, when that letter is on the same line.
        const bool goesOn = lastWord && current.last > current.hitLast
            && points.at(current.hitLast + 1).x() > points.at(current.hitLast).x();
        emitLine(goesOn);
    }
    return true;
}

// Marks the hits of the page of the chosen hit: page-letter hits as
// rectangles over their letters, the chosen one blinking, SVG text hits as
// highlights of their item.
void ShowMediaList::markHitsOfPage(int hit)
{
    if (hit < 0 || hit >= hitCount() || !openTitle || !MainWindow::exists())
        return;
    const int pageId = hitArray[hit]->pageId;
    const FilePage *page = openTitle->cachedPage(pageId);
    if (!page)
        return;
    clearTextMarks();
    MainWindow *window = MainWindow::instance();
    // The page is entered with the first hit that is marked.
    bool entered = false;
    // The page is turned to only once there is something to mark, so a hit that cannot be marked
    // leaves the user where he is. Later calls return at once, and a failed turn ends the marking.
    const auto enterPage = [&]() {
        if (entered)
            return true;
        if (openTitle->activePageId() != pageId && !window->gotoPage(pageId))
            return false;
        entered = true;
        model->currentHit = hit;
        model->refreshRows();
        return window->pageScene() != nullptr;
    };
    const QString &letters = page->letters;
    QHash<int, SvgTextItem *> svgTexts;
    bool svgIndexed = false;
    bool anyRect = false;
    for (int h = hitCount() - 1; h >= 0; --h) {
        const SearchLetterCoordsData *data = hitArray[h];
        if (data->pageId != pageId)
            continue;
        if (!data->inPrintedText) {
            if (!enterPage())
                return;
            // The items are looked up once, and only after the page has been entered, because the
            // scene then holds that page's items.
            if (!svgIndexed) {
                svgIndexed = true;
                const QList<QGraphicsItem *> items = window->pageScene()->items();
                for (QGraphicsItem *item : items)
                    if (auto *text = dynamic_cast<SvgTextItem *>(item))
                        svgTexts.insert(text->id, text);
            }
            SvgTextItem *text = svgTexts.value(data->index, nullptr);
            if (!text)
                continue;
            // From here on the item's highlight list holds the range, and clearTextMarks deletes
            // it.
            auto *range = new SvgTextRange{data->range[0], data->range[1], data->range[2], data->range[3]};
            text->highlights << range;
            text->updateRange(*range);
            if (h == hit)
                text->blinkHighlight(text->highlights.size() - 1);
            continue;
        }
        if (!mediaListHitInside(letters, *data))
            continue;
        QList<QRect> rects;
        // Letters or points that do not hold the hit end the marking, without
        // blinking; what was placed stays.
        if (!printedHitRects(*page, *data, rects) || !enterPage())
            return;
        for (const QRect &rect : qAsConst(rects)) {
            auto *mark = new SearchLetterCoordsOverstrikeRect;
            mark->setRect(rect);
            mark->current = h == hit;
            // The scene takes over the mark; clearTextMarks finds it there again by its type and
            // deletes it.
            window->pageScene()->addItem(mark);
            anyRect = true;
        }
    }
    // The timer serves the rectangles only, since an SVG text item is told directly which of its
    // highlights blinks.
    if (anyRect)
        markTimer = startTimer(250);
}

} // namespace vq
