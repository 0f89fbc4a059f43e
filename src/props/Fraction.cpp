#include "props/Fraction.h"

#include "titledb/FileItem.h"

#include <cmath>

namespace vq {

double gcd(double a, double b)
{
    while (b != 0) {
        const double rest = std::fmod(a, b);
        a = b;
        b = rest;
    }
    return a;
}

void reduceFraction(double &numerator, double &denominator)
{
    const auto whole = [](double value) { return isPositiveFinite(value) && std::floor(value) == value; };
    if (!whole(numerator) || !whole(denominator))
        return;
    const double divisor = gcd(numerator, denominator);
    numerator /= divisor;
    denominator /= divisor;
}

} // namespace vq
