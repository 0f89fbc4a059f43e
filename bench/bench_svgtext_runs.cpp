// Cutting an SVG text definition of 20,000 placements in 400 lines and two
// columns into runs in reading order, against a plain std::sort of the same
// placements by (y, x) in the same run: medians in milliseconds and the
// ratio.

#include "items/SvgTextDefinition.h"

#include "BenchMedian.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTextStream>

#include <algorithm>

namespace {

const int lineCount = 400;
const int perLine = 50;
const int rounds = 7;

// Two columns of 200 lines, the left column first in content order; a word
// ends every 6 glyphs.
QByteArray definitionBytes()
{
    QByteArray bytes("SVG TEXT\n");
    for (int g = 0; g < 26; ++g)
        bytes += "0 -9 " + QByteArray::number(6 + g % 4) + " 12 " + QByteArray::number(0x61 + g, 16).rightJustified(4, '0')
            + "\n";
    bytes += "\n";
    const int perColumn = lineCount / 2;
    for (int l = 0; l < lineCount; ++l) {
        const int column = l / perColumn;
        const int row = l % perColumn;
        for (int i = 0; i < perLine; ++i) {
            bytes += QByteArray::number(column * 700 + i * 11) + " " + QByteArray::number(row * 16) + " "
                + QByteArray::number((l * 7 + i) % 26) + "\n";
            if (i % 6 == 5)
                bytes += "\n";
        }
        bytes += "\n";
    }
    return bytes + "<svg xmlns=\"http://www.w3.org/2000/svg\"></svg>";
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QByteArray bytes = definitionBytes();
    QList<double> built;
    QList<double> sorted;
    int runs = 0;
    bool byColumns = true;
    for (int r = 0; r <= rounds; ++r) {
        vq::SvgTextDefinition definition;
        if (definition.parse(bytes) < 0) {
            QTextStream(stderr) << "the definition does not parse\n";
            return 1;
        }
        QElapsedTimer clock;
        clock.start();
        definition.buildRuns();
        const double b = clock.nsecsElapsed() / 1e6;
        runs = definition.runs().size();
        // Column by column: the runs come in content order.
        for (int i = 1; i < runs; ++i)
            byColumns = byColumns && definition.runs().at(i).first > definition.runs().at(i - 1).first;

        QVector<vq::SvgTextPlacement> placements = definition.placements();
        clock.restart();
        std::sort(placements.begin(), placements.end(), [](const vq::SvgTextPlacement &a, const vq::SvgTextPlacement &c) {
            return a.y < c.y || (a.y == c.y && a.x < c.x);
        });
        const double s = clock.nsecsElapsed() / 1e6;
        if (r == 0)
            continue; // warm-up
        built << b;
        sorted << s;
    }
    const double b = benchMedian(built);
    const double s = benchMedian(sorted);
    QTextStream(stdout) << QStringLiteral("SVG text of %1 placements in %2 lines, two columns: runs built in %3 ms "
                                          "(%4 runs, %7), std::sort by (y, x) %5 ms, ratio %6\n")
                               .arg(lineCount * perLine)
                               .arg(lineCount)
                               .arg(b, 0, 'f', 2)
                               .arg(runs)
                               .arg(s, 0, 'f', 2)
                               .arg(s > 0 ? b / s : 0.0, 0, 'f', 1)
                               .arg(byColumns ? QStringLiteral("read column by column")
                                              : QStringLiteral("not in column order"));
    return 0;
}
