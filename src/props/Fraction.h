#ifndef VQ_FRACTION_H
#define VQ_FRACTION_H

namespace vq {

// The greatest common divisor of two positive finite whole numbers held in
// doubles; 1 when either is not such a number.
double gcd(double a, double b);

// Divides both by their greatest common divisor; a pair that is not two
// positive finite whole numbers stays as it is.
void reduceFraction(double &numerator, double &denominator);

} // namespace vq

#endif
