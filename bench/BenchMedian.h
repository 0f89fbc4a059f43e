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

#endif
