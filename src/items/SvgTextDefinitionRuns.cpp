/*
 * Turns the glyph placements of a page into runs of text and answers questions about ranges,
 * rectangles and strings from them. buildRuns starts with content order: it cuts the placements
 * into horizontal runs, splits those into rows, cuts them at wide gaps, joins stacked runs into
 * vertical ones and treats these the same way by columns. Only then are boxes computed, because
 * the comparisons of SvgTextRun that drive the sort read boxes, not placements. The last step
 * replaces the list by one in reading order, so a run's neighbours in the list need no longer be
 * its neighbours in content. A run refers to its placements by index, first to last inclusive, so
 * it stays meaningful only while the placement table is unchanged.
 */
#include "items/SvgTextDefinition.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

namespace vq {

namespace {

// -1 when a comes first, 1 when b does, 0 on a tie.
int svgRunSign(double d)
{
    // A NaN difference fails both tests and counts as a tie, so the callers go on to their next
    // key.
    return d < 0 ? -1 : (d > 0 ? 1 : 0);
}

// The length of the common part of [a0, a1] and [b0, b1] and of their union.
double svgRunOverlap(double a0, double a1, double b0, double b1)
{
    // Negative when the intervals lie apart: [0, 4] and [3, 10] give 1, [0, 4] and [6, 10] give
    // -2.
    return std::min(a1, b1) - std::max(a0, b0);
}

double svgRunUnion(double a0, double a1, double b0, double b1)
{
    // Space between separate intervals is included: [0, 4] and [6, 10] give 10.
    return std::max(a1, b1) - std::min(a0, b0);
}

// The gap between two intervals, negative when they overlap.
double svgRunGap(double a0, double a1, double b0, double b1)
{
    return a0 < b0 ? b0 - a1 : a0 - b1;
}

} // namespace

// ---------------------------------------------------------------- run order

bool SvgTextRun::comesBefore(const SvgTextRun &b) const
{
    const SvgTextRun &a = *this;
    // Strict here but inclusive for apartH: boxes that merely touch vertically are separate rows,
    // while boxes that touch horizontally still stand side by side.
    const bool overlapV = b.y < a.bottom() && a.y < b.bottom();
    const bool apartH = a.right() <= b.x || b.right() <= a.x;
    if (overlapV && apartH)
        return comesBeforeInRow(b);
    if (overlapV) {
        // Overlapping both ways: side by side when they share relatively more
        // of their height than of their width.
        const double overlapH = svgRunOverlap(a.x, a.right(), b.x, b.right());
        const double unionH = svgRunUnion(a.x, a.right(), b.x, b.right());
        const double overlapY = svgRunOverlap(a.y, a.bottom(), b.y, b.bottom());
        const double unionY = svgRunUnion(a.y, a.bottom(), b.y, b.bottom());
        // Compares overlapH / unionH with overlapY / unionY by cross multiplication, so a union of
        // zero needs no special case. Sharing 2 of 20 in width and 8 of 10 in height gives 20 <
        // 160, hence one row.
        if (unionY * overlapH < overlapY * unionH)
            return comesBeforeInRow(b);
    }
    return comesBeforeByRows(b);
}

bool SvgTextRun::comesBeforeInRow(const SvgTextRun &b) const
{
    const SvgTextRun &a = *this;
    int f = a.flags | b.flags;
    // Shifting by four moves the document bits onto the direction bits, so the document decides
    // when the runs themselves do not: 4|32 becomes 2, right to left. Two horizontal runs of
    // opposite directions carry no document bits, so 3 becomes 0 and they are ordered left to
    // right.
    if ((f & 3) == 3 || (f & 3) == 0)
        f >>= 4;
    const bool rightToLeft = (f & RightToLeft) != 0;
    // Later keys matter only when the earlier ones tie. A full tie ends in false both ways round,
    // as a strict order requires.
    const double keys[4] = {rightToLeft ? b.right() - a.right() : a.x - b.x, a.width - b.width, a.y - b.y,
                            a.height - b.height};
    for (double d : keys) {
        if (const int sign = svgRunSign(d))
            return sign < 0;
    }
    return false;
}

bool SvgTextRun::comesBeforeByRows(const SvgTextRun &b) const
{
    const SvgTextRun &a = *this;
    const int f = a.flags | b.flags;
    double d = 0;
    // The mask 11 covers both horizontal bits and Upwards, so this branch needs two vertical runs
    // with at least one going up. Two upward runs start at their bottoms, so the lower bottom
    // comes first; an upward and a downward run have no common starting edge and are ordered by x.
    if ((f & 11) == Upwards) {
        if (f & Downwards)
            return comesBeforeByX(b);
        d = b.bottom() - a.bottom();
    } else {
        d = a.y - b.y;
    }
    if (const int sign = svgRunSign(d))
        return sign < 0;
    if (const int sign = svgRunSign(a.height - b.height))
        return sign < 0;
    return comesBeforeByX(b);
}

bool SvgTextRun::comesBeforeByX(const SvgTextRun &b) const
{
    const SvgTextRun &a = *this;
    // Only this run's flag is consulted. Horizontal runs never get the document bits, so for them
    // x is compared from the left.
    const double d = (a.flags & DocumentRightToLeft) ? b.right() - a.right() : a.x - b.x;
    if (const int sign = svgRunSign(d))
        return sign < 0;
    return svgRunSign(a.width - b.width) < 0;
}

double SvgTextRun::distanceTo(const SvgTextRun &b) const
{
    const double dx = svgRunGap(x, right(), b.x, b.right());
    const double dy = svgRunGap(y, bottom(), b.y, b.bottom());
    // When the boxes overlap along one axis the gap along the other is the distance; when they
    // overlap along both, the larger, less negative value is returned. The diagonal is left for
    // two positive gaps: dx 3 and dy 4 give 5, dx -5 and dy 2 give 2.
    if (dx < dy && dx <= 0)
        return dy;
    if (dx >= dy && dy <= 0)
        return dx;
    return std::sqrt(dx * dx + dy * dy);
}

// ---------------------------------------------------------------- edges

double SvgTextDefinition::startX(int i) const
{
    // The start is the placement point itself, not the left edge of the glyph box; the offset g.x
    // therefore counts as part of the extent that endX closes.
    return placementTable.at(i).x;
}

double SvgTextDefinition::endX(int i) const
{
    const SvgTextPlacement &p = placementTable.at(i);
    // The glyph index must lie within the glyph table; it is not checked here.
    const SvgTextGlyph &g = glyphTable.at(int(p.glyph));
    return p.x + g.x + g.width;
}

double SvgTextDefinition::startY(int i) const
{
    return placementTable.at(i).y;
}

double SvgTextDefinition::endY(int i) const
{
    const SvgTextPlacement &p = placementTable.at(i);
    const SvgTextGlyph &g = glyphTable.at(int(p.glyph));
    return p.y + g.y + g.height;
}

// ---------------------------------------------------------------- building

void SvgTextDefinition::buildRuns()
{
    // The later steps rely on at least one placement: documentDirection reads the last one and
    // cutIntoRuns closes a run there.
    if (placementTable.isEmpty() || !runList.isEmpty())
        return;
    const quint8 direction = documentDirection();
    const quint8 documentFlag =
        direction == SvgTextRun::RightToLeft ? SvgTextRun::DocumentRightToLeft : SvgTextRun::DocumentLeftToRight;
    // Each placement adds at most one band, a pair of doubles, so this is the most that
    // cutRunAtBands can need.
    bandScratch.reserve(2 * placementTable.size());
    cutIntoRuns(direction);
    settleSinglePlacementRuns(direction);
    splitRunsIntoRows();
    cutAtGaps(false);
    // Up to here the runs are all horizontal. Joining creates the vertical ones, and the two
    // column steps after it skip everything else.
    joinVerticalRuns(documentFlag);
    splitRunsIntoColumns();
    cutAtGaps(true);
    computeBoxes();
    putIntoReadingOrder();
    bandScratch = QVector<double>();
}

// Counts the steps of x between neighbouring placements and lets the majority decide, ties going
// to left to right. The jump back at a line end is one step against many: x values 0, 10, 20, 0,
// 10 give three increases and one decrease.
quint8 SvgTextDefinition::documentDirection() const
{
    const int n = placementTable.size();
    int increases = 0;
    int decreases = 0;
    double seen = startX(n - 1);
    for (int i = n - 1; i >= 0; --i) {
        const double x = startX(i);
        if (x < seen) {
            ++increases;
            seen = x;
        } else if (x > seen) {
            ++decreases;
            seen = x;
        }
    }
    return decreases > increases ? SvgTextRun::RightToLeft : SvgTextRun::LeftToRight;
}

// Walks from the last placement to the first, growing one open run that ends at openEnd. State 0
// means its direction is undecided; 1 and 2 equal the LeftToRight and RightToLeft flags and are
// stored as such. Left-to-right runs are followed by their starts, right-to-left runs by their
// ends.
void SvgTextDefinition::cutIntoRuns(quint8 direction)
{
    const int n = placementTable.size();
    QVector<SvgTextRun> backwards;
    int openEnd = n - 1;
    int state = 0;
    const auto close = [&](int from, int flags) {
        SvgTextRun run;
        run.first = from;
        run.last = openEnd;
        run.flags = quint8(flags);
        backwards.append(run);
    };
    for (int cur = n - 1; cur >= 1; --cur) {
        const int prev = cur - 1;
        if (state == 1) {
            if (startX(cur) > startX(prev))
                continue;
            // The placement cur may belong to a right-to-left run with prev instead of to the open
            // run. With extents 20-30, 10-20, 30-40 in content order, the third is closed alone as
            // left to right and the first two form a right-to-left run. State 1 implies that cur +
            // 1 exists.
            if (endX(prev) > endX(cur) && startX(cur + 1) >= endX(prev)) {
                close(cur + 1, 1);
                openEnd = cur;
                state = 2;
            } else {
                close(cur, 1);
                openEnd = prev;
                state = 0;
            }
        } else if (state == 2) {
            if (endX(prev) > endX(cur))
                continue;
            // The mirror image of the case above: cur goes over to a left-to-right run when prev
            // starts before it and still lies clear to the right of cur + 1.
            if (startX(cur) > startX(prev) && startX(prev) >= endX(cur + 1)) {
                close(cur + 1, 2);
                openEnd = cur;
                state = 1;
            } else {
                close(cur, 2);
                openEnd = prev;
                state = 0;
            }
        } else if (startX(cur) > startX(prev)) {
            // A placement whose start moves forward but whose end does not is kept in the open run
            // without settling its direction, so an undecided run can hold more than one
            // placement.
            state = endX(prev) <= endX(cur) ? 1 : 0;
        } else if (endX(prev) > endX(cur)) {
            state = 2;
        } else {
            close(cur, direction);
            openEnd = prev;
        }
    }
    close(0, state != 0 ? state : direction);
    runList.clear();
    runList.reserve(backwards.size());
    // The runs were found last to first; reversing them restores content order, which joining and
    // the column search in putIntoReadingOrder depend on.
    for (int i = backwards.size() - 1; i >= 0; --i)
        runList.append(backwards.at(i));
}

// One placement shows no direction of its own, so a group of neighbouring single runs takes the
// direction of the longer runs around it. If those disagree, or there are none, the document
// direction applies.
void SvgTextDefinition::settleSinglePlacementRuns(quint8 direction)
{
    const int count = runList.size();
    int i = 0;
    while (i < count) {
        if (runList.at(i).first != runList.at(i).last) {
            ++i;
            continue;
        }
        int j = i;
        while (j < count && runList.at(j).first == runList.at(j).last)
            ++j;
        const bool hasBefore = i > 0;
        const bool hasAfter = j < count;
        const quint8 before = hasBefore ? runList.at(i - 1).flags : 0;
        const quint8 after = hasAfter ? runList.at(j).flags : 0;
        quint8 flags = direction;
        if (hasBefore && !hasAfter)
            flags = before;
        else if (hasAfter && !hasBefore)
            flags = after;
        else if (hasBefore && before == after)
            flags = before;
        for (int k = i; k < j; ++k)
            runList[k].flags = flags;
        i = j;
    }
}

void SvgTextDefinition::splitRunsIntoRows(int from, int to)
{
    splitRunsIntoBands(from, to, false);
}

void SvgTextDefinition::splitRunsIntoColumns(int from, int to)
{
    splitRunsIntoBands(from, to, true);
}

void SvgTextDefinition::splitRunsIntoBands(int from, int to, bool columns)
{
    int end = to < 0 ? runList.size() - 1 : to;
    for (int r = std::max(from, 0); r <= end && r < runList.size(); ++r) {
        // Horizontal runs already had their rows split; splitting them by x as well would cut a
        // line into its glyphs.
        if (columns && runList.at(r).isHorizontal())
            continue;
        const int before = runList.size();
        cutRunAtBands(r, columns);
        // The end moves along with the inserted pieces so that they are examined too: with to = 4,
        // a run cut into three moves the end to 6.
        end = to < 0 ? runList.size() - 1 : end + runList.size() - before;
    }
}

// Collects the rows (columns) that the placements of the run cover and cuts
// the run from its end into one run per row. False when nothing was cut.
bool SvgTextDefinition::cutRunAtBands(int index, bool columns)
{
    bool cutAny = false;
    // Repeats because a tall placement in a piece just cut off may have bridged two rows of what
    // remains. For extents 0-10, 20-30, 40-50, 5-25 the first pass leaves the first two together,
    // the second separates them. Each repetition shortens the run, so the loop ends.
    for (;;) {
        // Disjoint sorted bands as (top, bottom) pairs.
        QVector<double> &bands = bandScratch;
        bands.clear();
        const int first = runList.at(index).first;
        const int last = runList.at(index).last;
        for (int k = first; k <= last; ++k) {
            const double t = start(k, columns);
            const double b = end(k, columns);
            const int count = bands.size() / 2;
            // The first band whose bottom lies below t.
            int lo = 0;
            int hi = count;
            while (lo < hi) {
                const int mid = lo + (hi - lo) / 2;
                // The strict comparison keeps bands apart that merely touch, such as 0-10 and
                // 10-20.
                if (bands.at(2 * mid + 1) > t)
                    hi = mid;
                else
                    lo = mid + 1;
            }
            const int i = lo;
            if (i < count && bands.at(2 * i) < b) {
                bands[2 * i] = std::min(bands.at(2 * i), t);
                if (b > bands.at(2 * i + 1)) {
                    // A placement reaching past the band's bottom may swallow the bands after it.
                    // With bands 0-10 and 20-30, a placement 5-25 leaves the single band 0-30.
                    int j = i + 1;
                    double bottom = b;
                    while (j < count && bands.at(2 * j) < b) {
                        bottom = std::max(b, bands.at(2 * j + 1));
                        ++j;
                    }
                    bands[2 * i + 1] = bottom;
                    bands.remove(2 * (i + 1), 2 * (j - i - 1));
                }
            } else {
                // Inserts the pair with both values set to t; the next line sets the real bottom.
                bands.insert(2 * i, 2, t);
                bands[2 * i + 1] = b;
            }
        }
        if (bands.size() <= 2)
            return cutAny;

        // The pieces are cut from the end, each going right after the run;
        // they are put into the list together, in that order, so that a run
        // of many rows costs one move of the list.
        const int runFirst = runList.at(index).first;
        int runLast = runList.at(index).last;
        QVector<SvgTextRun> pieces;
        for (;;) {
            const double tail = start(runLast, columns);
            double top = tail;
            double bottom = end(runLast, columns);
            // The first band whose bottom is not above the tail; it holds
            // the tail when its top is not below it.
            int lo = 0;
            int hi = bands.size() / 2;
            while (lo < hi) {
                const int mid = lo + (hi - lo) / 2;
                if (bands.at(2 * mid + 1) >= tail)
                    hi = mid;
                else
                    lo = mid + 1;
            }
            if (lo < bands.size() / 2 && bands.at(2 * lo) <= tail && tail <= bands.at(2 * lo + 1)) {
                top = bands.at(2 * lo);
                bottom = bands.at(2 * lo + 1);
            }
            int k = runLast;
            // Membership goes by the start of a placement, edges included, so the walk back stops
            // at the first placement starting in another row.
            while (k > runFirst && top <= start(k - 1, columns) && start(k - 1, columns) <= bottom)
                --k;
            if (k == runFirst)
                break;
            SvgTextRun piece = runList.at(index);
            piece.first = k;
            piece.last = runLast;
            pieces.append(piece);
            runLast = k - 1;
        }
        const bool cut = !pieces.isEmpty();
        if (cut) {
            runList[index].last = runLast;
            std::reverse(pieces.begin(), pieces.end());
            runList.insert(index + 1, pieces.size(), SvgTextRun());
            std::copy(pieces.cbegin(), pieces.cend(), runList.begin() + index + 1);
            cutAny = true;
        }
        // Several bands do not guarantee a cut: placements of zero extent at one position each add
        // a band yet stay together. Without this exit the loop would not end.
        if (!cut)
            return cutAny;
    }
}

void SvgTextDefinition::cutAtGaps(bool vertical)
{
    for (int r = 0; r < runList.size(); ++r) {
        // The left piece stays at r and is tried again; pieces inserted after it are reached as r
        // advances, since the size is read anew each time.
        while (cutRunAtGap(r, vertical)) {
        }
    }
}

// Cuts the run at its widest gap when that gap is more than twice the
// average glyph extent; the two pieces are split into rows (columns) again.
bool SvgTextDefinition::cutRunAtGap(int index, bool vertical)
{
    // A copy, because the list entry is shortened and the list may be moved by the insertion while
    // the old values are still needed.
    const SvgTextRun run = runList.at(index);
    if (run.isHorizontal() == vertical || run.first == run.last)
        return false;
    double sum = 0;
    for (int k = run.first; k <= run.last; ++k) {
        const SvgTextGlyph &g = glyphTable.at(int(placementTable.at(k).glyph));
        sum += vertical ? g.y + g.height : g.x + g.width;
    }
    // In a backwards run the later placement lies to the left of (above) the earlier one, so the
    // gap is measured from its end to the earlier start.
    const bool backwards = vertical ? (run.flags & SvgTextRun::Upwards) : (run.flags & SvgTextRun::RightToLeft);
    double widest = 0;
    int at = -1;
    for (int k = run.first + 1; k <= run.last; ++k) {
        // Bands of a row lie along y, gaps within it along x, and the other
        // way round for columns.
        const double gap = backwards ? start(k - 1, !vertical) - end(k, !vertical)
                                     : start(k, !vertical) - end(k - 1, !vertical);
        if (gap > widest) {
            widest = gap;
            at = k;
        }
    }
    // Multiplying by the count avoids dividing for the average: five glyphs of width 10 give a
    // limit of 100, so a gap of 21 cuts (105) and one of 20 does not.
    if (!(widest > 0) || !(double(run.last - run.first + 1) * widest > 2 * sum))
        return false;
    SvgTextRun piece = run;
    piece.first = at;
    runList[index].last = at - 1;
    runList.insert(index + 1, piece);
    // Each piece may now show rows (columns) that a placement in the other one had bridged.
    splitRunsIntoBands(index, index + 1, vertical);
    return true;
}

double SvgTextDefinition::runSlope(const SvgTextRun &run) const
{
    if (run.first >= run.last)
        return 0;
    const double notANumber = std::numeric_limits<double>::quiet_NaN();
    const double d = startY(run.first + 1) - startY(run.first);
    // Starts and ends must move the same way; a taller glyph that moves its top but not its bottom
    // in step breaks the slope.
    if (d == 0 || !((endY(run.first + 1) - endY(run.first)) * d > 0))
        return notANumber;
    for (int k = run.first + 2; k <= run.last; ++k) {
        if (!((startY(k) - startY(k - 1)) * d > 0) || !((endY(k) - endY(k - 1)) * d > 0))
            return notANumber;
    }
    return d;
}

// Joins runs whose placements keep moving down, or keep moving up, across the boundary between
// them. Three single placements at y 0, 12 and 24 with height 10 become one run with Downwards and
// the document flag.
void SvgTextDefinition::joinVerticalRuns(quint8 documentFlag)
{
    // A run that joins the one after it is only marked here and the list is
    // closed up once at the end: the later run of each pair is the nearest
    // one not joined yet.
    QVector<char> joined(runList.size(), 0);
    bool carried = false;
    double carriedSlope = 0;
    int later = runList.size() - 1;
    for (int i = runList.size() - 2; i >= 0; --i) {
        const SvgTextRun earlier = runList.at(i);
        const SvgTextRun next = runList.at(later);
        const double slopeEarlier = runSlope(earlier);
        // A joined run keeps the way of its last step, and only the sign is used, so its slope
        // need not be measured again over all its placements.
        const double slopeLater = carried ? carriedSlope : runSlope(next);
        const double s = startY(next.first) - startY(earlier.last);
        carried = false;
        // A single placement has slope 0 and fits either way; a NaN slope fails the comparison and
        // prevents the join. With s = 0 the runs share a line and stay apart.
        if (s != 0 && slopeEarlier * s >= 0 && slopeLater * s >= 0 && (endY(next.first) - endY(earlier.last)) * s > 0) {
            runList[later].first = earlier.first;
            runList[later].flags = quint8((s < 0 ? SvgTextRun::Upwards : SvgTextRun::Downwards) | documentFlag);
            joined[i] = 1;
            carried = true;
            carriedSlope = s;
        } else {
            later = i;
        }
    }
    QVector<SvgTextRun> kept;
    kept.reserve(runList.size());
    for (int i = 0; i < runList.size(); ++i) {
        if (!joined.at(i))
            kept.append(runList.at(i));
    }
    runList.swap(kept);
}

// Must follow the last change to first or last, since cutting and joining do not update boxes.
// Minimum and maximum make the result independent of the run's direction.
void SvgTextDefinition::computeBoxes()
{
    for (SvgTextRun &run : runList) {
        double left = startX(run.first), top = startY(run.first);
        double right = endX(run.first), bottom = endY(run.first);
        for (int k = run.first + 1; k <= run.last; ++k) {
            left = std::min(left, startX(k));
            top = std::min(top, startY(k));
            right = std::max(right, endX(k));
            bottom = std::max(bottom, endY(k));
        }
        run.x = left;
        run.y = top;
        run.width = right - left;
        run.height = bottom - top;
    }
}

// A quicksort with the middle element as pivot. Because comesBefore is not transitive on every
// input, std::sort would have undefined behaviour; here the indices stay between lo and hi
// whatever the comparison answers. Ties may change places.
void SvgTextDefinition::sortRuns(QVector<int> &order) const
{
    const auto before = [this](int a, int b) { return runList.at(a).comesBefore(runList.at(b)); };
    // The left part of each partition waits on this stack; the right part is
    // sorted at once. The parts are disjoint, so the result is the same in
    // whatever order they are sorted.
    QVector<std::pair<int, int>> pending;
    if (order.size() > 1)
        pending.append({0, order.size() - 1});
    while (!pending.isEmpty()) {
        int lo = pending.last().first;
        const int hi = pending.last().second;
        pending.removeLast();
        while (hi - lo >= 1) {
            if (hi - lo == 1) {
                if (before(order.at(hi), order.at(lo)))
                    std::swap(order[lo], order[hi]);
                break;
            }
            std::swap(order[lo + (hi - lo) / 2], order[hi]);
            const int pivot = order.at(hi);
            int left = lo;
            int right = hi - 1;
            while (left < right) {
                if (before(order.at(left), pivot)) {
                    ++left;
                } else {
                    std::swap(order[left], order[right]);
                    --right;
                }
            }
            int placed = left;
            // The scan stops with one element not yet compared with the pivot. It decides whether
            // the pivot goes to its place or just after it.
            if (before(order.at(left), pivot)) {
                if (left > lo)
                    pending.append({lo, left});
                placed = left + 1;
                if (placed != hi)
                    std::swap(order[placed], order[hi]);
            } else {
                if (left - 1 > lo)
                    pending.append({lo, left - 1});
                std::swap(order[left], order[hi]);
            }
            // Continues with the right part; lo may now equal or exceed hi, which ends the inner
            // loop.
            lo = placed + 1;
        }
    }
}

namespace {

// Whether run d, below the last written run, lines up with it well enough to
// be read right after it; the horizontal span between them goes to left and
// right.
bool svgRunAlignedBelow(const SvgTextRun &written, const SvgTextRun &d, double &left, double &right)
{
    const bool dNarrower = d.width <= written.width;
    const SvgTextRun &narrow = dNarrower ? d : written;
    const SvgTextRun &wide = dNarrower ? written : d;
    const double f = wide.width - narrow.width;
    // The sum of both heights is the tolerance for alignment, so larger text may be further out of
    // line.
    const double e = written.height + d.height;
    if (d.flags == SvgTextRun::RightToLeft && written.flags == SvgTextRun::RightToLeft) {
        // Accepts placements from centred to right aligned, the counterpart of the left-to-right
        // case below.
        if (wide.x + f + e < narrow.x || e + narrow.x < wide.x + f / 2)
            return false;
        left = d.x;
        right = std::max(narrow.right(), wide.right());
        return true;
    }
    // Accepts placements from left aligned to centred. With a wide run at 0 of width 100, a narrow
    // one of width 40 and heights of 10, the narrow x may lie from -20 to 50: centred is 30, while
    // right aligned at 60 is refused.
    if (narrow.x + e < wide.x || wide.x + f / 2 + e < narrow.x)
        return false;
    left = std::min(narrow.x, wide.x);
    right = d.right();
    return true;
}

} // namespace

// Follows the sorted order but reads down a column first where content order suggests one. For
// columns 0, 1, 2 and 3, 4, 5 the sort gives 0, 3, 1, 4, 2, 5; with close lines and a wide space
// between columns, 1 and 2 are pulled forward and the result is 0 to 5.
void SvgTextDefinition::putIntoReadingOrder()
{
    const int count = runList.size();
    if (count < 2)
        return;
    QVector<int> order(count);
    for (int i = 0; i < count; ++i)
        order[i] = i;
    sortRuns(order);

    const QVector<SvgTextRun> &runs = runList;
    QVector<char> written(count, 0);
    QVector<int> out;
    out.reserve(count);
    const auto write = [&](int r) {
        written[r] = 1;
        out.append(r);
    };
    const auto somethingBetween = [&](const SvgTextRun &last, int d, double left, double right) {
        const SvgTextRun &below = runs.at(d);
        for (int i = 0; i < count; ++i) {
            if (written.at(i) || i == d)
                continue;
            const SvgTextRun &run = runs.at(i);
            // Only unwritten runs block, and only when they end between the tops of the two lines
            // and share part of the horizontal span.
            if (run.bottom() <= below.y && run.bottom() >= last.y && run.x < right && run.right() > left)
                return true;
        }
        return false;
    };

    int w = order.at(0);
    write(w);
    int pos = 1;
    for (;;) {
        while (pos < count && written.at(order.at(pos)))
            ++pos;
        if (pos == count)
            break;
        const int c = order.at(pos);
        if (runs.at(w).isHorizontal() && runs.at(c).isHorizontal()) {
            // Lines that follow w in content order and lie below it are read
            // next while they stay aligned, as in a column.
            int last = w;
            // Indices still mean content order here, as runList is replaced only at the end.
            // Stopping at c ensures that it is written once, below.
            for (int d = w + 1; d < count && d != c; ++d) {
                const SvgTextRun &lastRun = runs.at(last);
                const SvgTextRun &candidate = runs.at(d);
                if (written.at(d) || !candidate.isHorizontal() || !(lastRun.y < candidate.y))
                    break;
                double left = 0;
                double right = 0;
                if (!svgRunAlignedBelow(lastRun, candidate, left, right))
                    break;
                // The next run in sorted order is nearer than the candidate, so the column is not
                // followed further.
                if (lastRun.distanceTo(runs.at(c)) < lastRun.distanceTo(candidate))
                    break;
                // A run in between skips this candidate only; a later one is still tried against
                // the same last line.
                if (somethingBetween(lastRun, d, left, right))
                    continue;
                write(d);
                last = d;
            }
        }
        write(c);
        w = c;
        ++pos;
    }

    QVector<SvgTextRun> reading;
    reading.reserve(count);
    for (int r : out)
        reading.append(runs.at(r));
    runList = reading;
}

// ---------------------------------------------------------------- ranges and text

bool SvgTextDefinition::isValidRange(const SvgTextRange &range)
{
    // Run indices refer to reading order, so the list must exist before they can be checked.
    if (runList.isEmpty())
        buildRuns();
    if (range.firstRun < 0 || range.firstRun > range.lastRun || range.lastRun >= runList.size())
        return false;
    const SvgTextRun &first = runList.at(range.firstRun);
    const SvgTextRun &last = runList.at(range.lastRun);
    return range.firstPlacement >= first.first && range.firstPlacement <= first.last
        && range.lastPlacement >= last.first && range.lastPlacement <= last.last;
}

QRectF SvgTextDefinition::rangeRect(const SvgTextRun &run, int a, int b) const
{
    if (a < 0 || b < a || b >= placementTable.size())
        return QRectF();
    // Across the direction of the run its full box is used, so ranges in one line share top and
    // height. Along it, the edges come from the end placements, swapped for backwards runs; boxes
    // must have been computed.
    if (run.isHorizontal()) {
        const bool backwards = (run.flags & SvgTextRun::RightToLeft) != 0;
        const double left = startX(backwards ? b : a);
        const double right = endX(backwards ? a : b);
        return QRectF(left, run.y, right - left, run.height);
    }
    const bool upwards = (run.flags & SvgTextRun::Upwards) != 0;
    const double top = startY(upwards ? b : a);
    const double bottom = endY(upwards ? a : b);
    return QRectF(run.x, top, run.width, bottom - top);
}

QString SvgTextDefinition::placementsText(int a, int b) const
{
    QString text;
    a = std::max(a, 0);
    b = std::min(b, placementTable.size() - 1);
    bool wordEnd = false;
    for (int i = a; i <= b; ++i) {
        const SvgTextPlacement &p = placementTable.at(i);
        const quint16 code = glyphTable.at(int(p.glyph)).code;
        if (code == 0) {
            wordEnd = true;
            continue;
        }
        // The space is written only once another character follows, so the text neither starts nor
        // ends with one and several word ends in a row give a single space.
        if (wordEnd && !text.isEmpty())
            text += QLatin1Char(' ');
        text += QChar(code);
        wordEnd = p.wordEnd;
    }
    return text;
}

QString SvgTextDefinition::runsText(int run, int placement, int maxLength)
{
    if (runList.isEmpty())
        buildRuns();
    QString text;
    if (run < 0 || run >= runList.size() || placement < runList.at(run).first || placement > runList.at(run).last)
        return text;
    bool wordEnd = false;
    for (int r = run; r < runList.size(); ++r) {
        if (r != run)
            wordEnd = true;
        for (int i = r == run ? placement : runList.at(r).first; i <= runList.at(r).last; ++i) {
            const SvgTextPlacement &p = placementTable.at(i);
            const quint16 code = glyphTable.at(int(p.glyph)).code;
            if (code == 0) {
                wordEnd = true;
                continue;
            }
            if (wordEnd && !text.isEmpty()) {
                // Length is tested at word breaks only, so a word is never cut and the text can
                // exceed maxLength. With maxLength 5, "Hello" followed by another word gives
                // "Hello ...", but without one it is returned unchanged.
                if (text.size() >= maxLength)
                    return text + QStringLiteral(" ...");
                text += QLatin1Char(' ');
            }
            text += QChar(code);
            wordEnd = p.wordEnd;
        }
    }
    return text;
}

} // namespace vq
