/*
 * Builds the numbered wheel as SVG text and shows it as an item that can be turned about its
 * centre. The field count picks a set of sizes, svgText lays out circle, borders, highlight and
 * numbers from them, and the constructor renders that text once. A different top number or
 * highlight therefore takes a new item. Counts are bounded to 2 to 99 and the top number to the
 * fields on each way in, so the size tables are never indexed out of range.
 */
#include "tools/RouletteRot.h"

#include <QSvgRenderer>
#include <QtMath>

namespace vq {

namespace {

struct RouletteSizes
{
    double d; // half size of the picture
    double c; // circle radius
    double f; // radius of the numbers
    double e; // font size
};

// Expects a count already bounded to 2 to 99. Up to 9 fields the picture keeps its size and the
// tables, indexed by n - 3, place the numbers; from 10 on it grows by 10 per field. For n = 12: d
// = 120, c = 114, f = (0.12 + 0.66) * 114 = 88.92 and e = 30.
RouletteSizes rouletteSizes(int n)
{
    if (n <= 2)
        return {100, 95, 47.5, 70};
    if (n <= 9) {
        static const double labelFactor[] = {0.58, 0.61, 0.63, 0.66, 0.68, 0.7, 0.72};
        static const double fontSize[] = {60, 51, 48, 45, 42, 40, 38};
        return {100, 95, 95 * labelFactor[n - 3], fontSize[n - 3]};
    }
    const double d = 10.0 * n;
    const double c = int(0.95 * d + 0.5);
    if (n <= 24)
        return {d, c, (n * 0.01 + 0.66) * c, 30};
    if (n <= 29)
        return {d, c, ((n - 25) * 0.024 * 0.25 + 0.9) * c, 31};
    if (n <= 34)
        return {d, c, ((n - 30) * 0.011 * 0.25 + 0.924) * c, 32};
    if (n <= 39)
        return {d, c, ((n - 35) * 0.005 * 0.25 + 0.935) * c, 33};
    if (n <= 69)
        return {d, c, ((n - 40) * 0.026 / 29 + 0.94) * c, 34};
    return {d, c, ((n - 70) * 0.009 / 30 + 0.966) * c, 35};
}

int rouletteBoundedCount(int n)
{
    return qBound(2, n, 99);
}

} // namespace

double RouletteRot::halfSize(int fieldCount)
{
    return rouletteSizes(rouletteBoundedCount(fieldCount)).d;
}

QString RouletteRot::svgText(int fieldCount, int topNumber, bool highlight)
{
    const int n = rouletteBoundedCount(fieldCount);
    const RouletteSizes z = rouletteSizes(n);
    QString svg = QStringLiteral("<?xml version=\"1.0\"?>");
    svg += QStringLiteral("<svg width=\"%1\" height=\"%1\" xmlns=\"http://www.w3.org/2000/svg\" "
                          "xmlns:xlink=\"http://www.w3.org/1999/xlink\">")
               .arg(2 * z.d);
    svg += QStringLiteral("<g stroke=\"black\" stroke-width=\"1\" fill=\"none\">");
    svg += QStringLiteral("<circle cx=\"%2\" cy=\"%2\" r=\"%1\" fill=\"rgb(222,222,222)\"/>").arg(z.c).arg(z.d);
    // 3*pi/2 points up in picture coordinates; angles grow clockwise.
    for (int k = 0; k < n; ++k) {
        // Borders lie half a field before each number's angle, so that field 0 is centred at the
        // top. With n = 6 the first border is at 270 - 30 = 240 degrees.
        const double a = 3 * M_PI / 2 - M_PI / n + k * 2 * M_PI / n;
        svg += QStringLiteral("<line x1=\"%3\" y1=\"%3\" x2=\"%1\" y2=\"%2\"/>")
                   .arg(z.d + z.c * qCos(a))
                   .arg(z.d + z.c * qSin(a))
                   .arg(z.d);
    }
    if (highlight) {
        // The top field is symmetric about the vertical, so its right corner is the left one
        // mirrored by the sign of the cosine. The arc runs from right to left over the top, hence
        // sweep flag 0.
        const double a0 = 3 * M_PI / 2 - M_PI / n;
        svg += QStringLiteral("<path d=\"M%1 %2 A%4 %4 0 0 0 %3 %2 L%5 %5Z\" fill=\"rgb(255,255,255)\"/>")
                   .arg(z.d - z.c * qCos(a0))
                   .arg(z.d + z.c * qSin(a0))
                   .arg(z.d + z.c * qCos(a0))
                   .arg(z.c)
                   .arg(z.d);
    }
    svg += QStringLiteral("</g>");
    svg += QStringLiteral("<g font-family=\"Arial\" font-size=\"%1\">").arg(z.e);
    const int first = qBound(1, topNumber, n);
    for (int k = 0; k < n; ++k) {
        const double a = 3 * M_PI / 2 + k * 2 * M_PI / n;
        const double x = z.d + z.f * qCos(a);
        const double y = z.d + z.f * qSin(a);
        // Counts on clockwise from the top number and wraps after n: with n = 6 and first = 5 the
        // numbers run 5, 6, 1, 2, 3, 4.
        const int number = (first - 1 + k) % n + 1;
        // Shifts the text left by about half its width, as x is where the text starts; two digits
        // need twice the shift of one.
        const double g = number < 10 ? 0.3 : 0.6;
        // Each number turns about its own middle so that its foot points to the centre; for k = 0
        // the angle is 90 + 270 = 360, which is upright.
        svg += QStringLiteral("<text fill=\"black\" x=\"%1\" y=\"%2\" transform=\"rotate(%3 %4 %5)\">%6</text>")
                   .arg(x - g * z.e)
                   .arg(y + 0.35 * z.e)
                   .arg(90 + 180 * a / M_PI)
                   .arg(x)
                   .arg(y)
                   .arg(number);
    }
    svg += QStringLiteral("</g></svg>");
    return svg;
}

// The member top is bounded by the member fields, so fields must stay declared before top in the
// class.
RouletteRot::RouletteRot(int fieldCount, int topNumber, bool highlight)
    : renderer(new QSvgRenderer(svgText(fieldCount, topNumber, highlight).toUtf8())),
      fields(rouletteBoundedCount(fieldCount)), top(qBound(1, topNumber, fields)), highlighted(highlight)
{
    setSharedRenderer(renderer);
    setFlag(QGraphicsItem::ItemClipsToShape);
    const double d = halfSize(fields);
    setPos(0, qRound(0.3 * d));
    // The origin is the middle of the 2d wide picture; with any other point a rotation would swing
    // the wheel sideways.
    setTransformOriginPoint(d, d);
}

RouletteRot::~RouletteRot()
{
    delete renderer;
}

} // namespace vq
