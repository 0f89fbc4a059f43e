// The search of free screen rectangles around panels: each obstacle that
// meets a candidate splits it into the strips left, right, above and below
// it, each spanning the candidate the other way, searched on with the
// following obstacles.
#include "util/LargestFreeRect.h"

#include <QtGlobal>

#include <array>
#include <set>

namespace vq {

namespace {

// A part made beside obstacle i meets none of the obstacles before i + 1 (the
// earlier ones either missed its parent or were cut around), so a step
// depends on its rectangle alone and a rectangle met again is skipped: the
// results are those of the plain recursion, without its exponential cost on
// many obstacles.
struct FreeRectSearch {
    QRect &best;
    double &bestScore;
    QRect &bestNear;
    double &nearScore;
    const QRect &preferred;
    double aspect;
    const QList<QRect> &obstacles;
    std::set<std::array<int, 4>> visited;

    double score(const QRect &rect) const
    {
        const double width = double(qint64(rect.right()) - rect.left() + 1);
        const double height = double(qint64(rect.bottom()) - rect.top() + 1);
        return qMin(width, height * aspect);
    }

    void take(const QRect &candidate)
    {
        const double value = score(candidate);
        if (candidate.intersects(preferred)) {
            if (!(value > nearScore))
                return;
            bestNear = candidate;
            nearScore = value;
        }
        if (value > bestScore) {
            best = candidate;
            bestScore = value;
        }
    }

    void search(const QRect &candidate, int from)
    {
        if (!visited.insert({candidate.left(), candidate.top(), candidate.right(), candidate.bottom()}).second)
            return;
        int hit = from;
        while (hit < obstacles.size() && !obstacles.at(hit).intersects(candidate))
            ++hit;
        if (hit >= obstacles.size()) {
            take(candidate);
            return;
        }
        const QRect &o = obstacles.at(hit);
        const QRect &c = candidate;
        const int next = hit + 1;
        if (o.left() > c.left())
            search(QRect(QPoint(c.left(), c.top()), QPoint(o.left() - 1, c.bottom())), next);
        if (o.right() < c.right())
            search(QRect(QPoint(o.right() + 1, c.top()), QPoint(c.right(), c.bottom())), next);
        if (o.top() > c.top())
            search(QRect(QPoint(c.left(), c.top()), QPoint(c.right(), o.top() - 1)), next);
        if (o.bottom() < c.bottom())
            search(QRect(QPoint(c.left(), o.bottom() + 1), QPoint(c.right(), c.bottom())), next);
    }
};

} // namespace

void largestFreeRect(QRect &best, double &bestScore, QRect &bestNear, double &nearScore,
                     const QRect &preferred, const QRect &area, double aspect,
                     const QList<QRect> &obstacles)
{
    best = QRect();
    bestNear = QRect();
    bestScore = 0;
    nearScore = 0;
    FreeRectSearch run{best, bestScore, bestNear, nearScore, preferred, aspect, obstacles, {}};
    run.search(area, 0);
}

} // namespace vq
