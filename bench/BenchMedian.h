// The middle value of a benchmark's rounds.
#ifndef VQ_BENCHMEDIAN_H
#define VQ_BENCHMEDIAN_H

#include <QList>

#include <algorithm>

// The median of the rounds (the upper one of an even count); 0 without any.
inline double benchMedian(QList<double> values)
{
    std::sort(values.begin(), values.end());
    return values.isEmpty() ? 0 : values.at(values.size() / 2);
}

// The least and the most of a benchmark's times per unit over its sizes, and
// how far either lies from their middle, in per cent.
struct BenchSpread {
    double low = 0;
    double high = 0;
    double percent = 0;
};

inline BenchSpread benchSpread(const QList<double> &values)
{
    BenchSpread spread;
    if (values.isEmpty())
        return spread;
    spread.low = *std::min_element(values.begin(), values.end());
    spread.high = *std::max_element(values.begin(), values.end());
    const double middle = (spread.low + spread.high) / 2;
    spread.percent = middle > 0 ? 100 * (spread.high - middle) / middle : 0;
    return spread;
}

// The time that each unit adds from one size to the next: the difference of
// the totals over the difference of the units. What a run pays once,
// whatever its size, drops out of it: where the time per unit falls with the
// size because of such a part, these stay flat if the work grows linearly.
// Also the once-paid part itself, as the smallest size shows it.
struct BenchAdded {
    QList<double> perUnit;   // one fewer than the sizes
    double once = 0;
};

inline BenchAdded benchAdded(const QList<int> &units, const QList<double> &totals)
{
    BenchAdded added;
    for (int i = 1; i < units.size() && i < totals.size(); ++i) {
        if (units.at(i) > units.at(i - 1))
            added.perUnit << (totals.at(i) - totals.at(i - 1)) / (units.at(i) - units.at(i - 1));
    }
    if (!added.perUnit.isEmpty() && !units.isEmpty())
        added.once = totals.first() - units.first() * added.perUnit.first();
    return added;
}

#endif
