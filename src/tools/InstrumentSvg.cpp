/*
 * Turns numbers into SVG text for arrows, tick lines and scale labels, keeping no state between
 * calls. Ticks and labels are built separately and meet only through the origin and step the
 * caller passes, so both must describe the same scale. A caller may pass ticks a step ten or more
 * times that of the labels, because each function thins out its own marks by its own step.
 */
#include "tools/InstrumentSvg.h"

namespace vq {

namespace {

QString tickSvg(double x, double length)
{
    return QStringLiteral("<line x1=\"%1\" y1=\"0\" x2=\"%1\" y2=\"%2\"/>").arg(x).arg(length);
}

// The number interval of a scale for the distance between two units.
int scaleLabelInterval(double step)
{
    struct Band {
        double below;
        int every;
    };
    // Bounds must ascend, since the first one above the step wins; a step equal to a bound takes
    // the next row. Step 0.5 gives 100, so labels stand 50 units apart.
    static const Band bands[] = {{0.015, 10000}, {0.035, 5000}, {0.06, 2000}, {0.125, 1000}, {0.3, 500},
                                 {0.5, 200},     {1, 100},      {3, 50},      {4, 20},      {6, 10},
                                 {30, 5}};
    for (const Band &band : bands) {
        if (step < band.below)
            return band.every;
    }
    return 1;
}

// Moves a number left by half its width, in twentieths of the font size.
int scaleLabelShift(int m)
{
    if (m < 10)
        return -6;
    if (m < 100)
        return -12;
    if (m < 1000)
        return -18;
    if (m <= 9999)
        return -24;
    return -28;
}

} // namespace

QString rotationArrowSvg(double cx, double cy, double size, double ux, double uy)
{
    // Cosine of 30 degrees times the radius size / 2; q is the sine part. Both arc ends therefore
    // lie on the circle, 30 degrees either side of the gap's direction.
    const double k = 0.4330127018922193 * size;
    const double q = size / 4;
    const double e = size / 8;
    const double x = cx + k * ux;
    const double y = cy - k * uy;
    const double sx = x - q * uy;
    const double sy = y - q * ux;
    const double ex = x + q * uy;
    const double ey = y + q * ux;
    const QString head = QStringLiteral("<polygon points=\"%1,%2 %3,%4 %5,%6\" fill=\"black\"/>");
    return QStringLiteral("<path d=\"M%1 %2 A %3 %3 0 1 0 %4 %5\" fill=\"none\"/>")
               .arg(sx)
               .arg(sy)
               .arg(size / 2)
               .arg(ex)
               .arg(ey)
        + head.arg(sx)
              .arg(sy)
              .arg(x - e * ux - 2 * q * uy)
              .arg(y + e * uy - 2 * q * ux)
              .arg(x - q * ux - e * uy - q * uy)
              .arg(y + q * uy - e * ux - q * ux)
        + head.arg(ex)
              .arg(ey)
              .arg(x - e * ux + 2 * q * uy)
              .arg(y + e * uy + 2 * q * ux)
              .arg(x - q * ux + e * uy + q * uy)
              .arg(y + q * uy + e * ux + q * ux);
}

QString scaleTicksSvg(double x0, double l1, double l2, double l3, double l4, double l5, double step,
                      double count)
{
    QString out;
    // Written as negations so that NaN is refused too; a scale too short for its margins has a
    // negative count and gets no ticks.
    if (!(step > 0) || !(count >= 0))
        return out;
    const bool coarse = step < 3;
    // Lengths of: other, 5th, 10th, 50th, half and tenth ticks.
    double other = l5, fifth = l5, tenth = l5, fiftieth = l5, half = l4, tenthTick = l3;
    // Only every fifth unit is drawn here, so the length in other goes unused.
    if (coarse) {
        fifth = l3;
        tenth = l4;
    } else if (count >= 10) {
        other = l3;
        fifth = l4;
        half = l2;
        tenthTick = l1;
    } else if (count >= 5) {
        other = l4;
        half = l3;
        tenthTick = l2;
    }
    const int by = coarse ? 5 : 1;
    for (qint64 i = 0; i <= count; i += by) {
        const double length = i % 50 == 0 ? fiftieth : i % 10 == 0 ? tenth : i % 5 == 0 ? fifth : other;
        out += tickSvg(x0 + i * step, length);
    }
    if (step > 10) {
        // Half ticks stop at the scale's end: count 7.5 still gets one at 7.5, count 7.4 does not.
        for (qint64 j = 0; j <= count - 0.5; ++j)
            out += tickSvg(x0 + j * step + step / 2, half);
    }
    if (step >= 30) {
        for (qint64 k = 1; k <= 10 * count; ++k) {
            // Multiples of five already carry a whole or half tick.
            if (k % 5 != 0)
                out += tickSvg(x0 + k * step / 10, tenthTick);
        }
    }
    return out;
}

QString scaleNumbersSvg(int n, double x0, double y, double step, double size)
{
    QString out = QStringLiteral("<g font-family=\"Arial\" font-size=\"%1\">").arg(size);
    const int every = scaleLabelInterval(step);
    for (qint64 m = 0; m <= n; m += every) {
        const double x = x0 + m * step + scaleLabelShift(int(m)) * size / 20;
        out += QStringLiteral("<text x=\"%1\" y=\"%2\">%3</text>")
                   .arg(QString::number(x), QString::number(y), QString::number(m));
    }
    out += QStringLiteral("</g>");
    return out;
}

} // namespace vq
