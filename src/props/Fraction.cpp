#include "props/Fraction.h"

#include "titledb/FileItem.h"

#include <cmath>

namespace vq {

namespace {

bool fractionWhole(double value)
{
    return isPositiveFinite(value) && std::floor(value) == value;
}

bool fractionEven(double value)
{
    return std::fmod(value, 2.0) == 0.0;
}

} // namespace

// Binary first, so that huge powers of two (denominators of long decimals)
// cost no remainder steps.
double gcd(double a, double b)
{
    if (!fractionWhole(a) || !fractionWhole(b))
        return 1;
    double twos = 1;
    while (fractionEven(a) && fractionEven(b)) {
        a /= 2;
        b /= 2;
        twos *= 2;
    }
    while (fractionEven(a))
        a /= 2;
    while (fractionEven(b))
        b /= 2;
    while (b != 0) {
        const double rest = std::fmod(a, b);
        if (rest < 0)
            return twos;
        a = b;
        b = rest;
    }
    return a * twos;
}

void reduceFraction(double &numerator, double &denominator)
{
    const double divisor = gcd(numerator, denominator);
    numerator /= divisor;
    denominator /= divisor;
}

} // namespace vq
