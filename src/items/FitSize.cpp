/*
 * Fits a picture into a bound by comparing aspect ratios as cross products: the tighter side takes
 * the bound exactly, the other is scaled and rounded.
 */
#include "items/FitSize.h"

#include <cmath>

namespace vq {

QSize fitSize(int w, int h, int bw, int bh)
{
    if (w <= 0 || h <= 0 || bw <= 0 || bh <= 0)
        return QSize(0, 0);
    // The products of two int sides can overflow an int, so they are formed in 64 bits.
    const qint64 w64 = w;
    const qint64 h64 = h;
    const qint64 bw64 = bw;
    const qint64 bh64 = bh;
    if (bh64 * w64 < bw64 * h64) {
        // Relatively taller than the bound: the height decides.
        const double e = double(bh64 * w64) / double(h64);
        const qint64 g = std::llround(e);
        if (g <= 0)
            return QSize(1, bh);
        // In a 100 x 100 bound, 994 x 1000 gives e = 99.4 and is widened to 100, while 985 x 1000
        // gives 98.5 and stays at 99.
        if (g + 1 == bw64)
            return QSize(e > bw - 1 ? bw : bw - 1, bh);
        return QSize(int(g), bh);
    }
    const double e = double(bw64 * h64) / double(w64);
    const qint64 g = std::llround(e);
    if (g <= 0)
        return QSize(bw, 1);
    if (g + 1 == bh64)
        return QSize(bw, e > bh - 1 ? bh : bh - 1);
    return QSize(bw, int(g));
}

} // namespace vq
