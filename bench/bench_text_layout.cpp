// Laying the words of a text item out (VarnelFile::getSrc2) for texts of 5,
// 20, 80, 120 and 320 KiB, first in paragraphs of forty words, then as one
// paragraph, against what any layout of the words pays: the web engine
// loading the same text with each word in a span of its own (in holders of
// a hundred words), laying it out once and reading every word's box. The
// median of each, their ratio, the time per KiB, how far it spreads over the
// sizes and the time each added KiB costs. A text past getSrc2's length
// limit keeps no positioned words: its row says so and has no floor.

#include "titledb/VarnelFile.h"

#include "BenchMedian.h"
#include "BenchTiming.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QSize>
#include <QTextStream>
#include <QWebFrame>
#include <QWebPage>

namespace {

const int rounds = 3;
const int width = 500;

// A paragraph of the words, each in a span, the spans in holders of at most
// a hundred words side by side: the engine builds a span of n children in
// time n squared, and holders of that size are how any layout keeps it
// linear (getSrc2 holds the words the same way).
QString spanParagraph(const QStringList &line)
{
    const int perHolder = 100;
    QStringList holders;
    for (int i = 0; i < line.size(); i += perHolder)
        holders << QStringLiteral("<span><span>") + line.mid(i, perHolder).join(QStringLiteral("</span> <span>"))
                       + QStringLiteral("</span></span>");
    return QStringLiteral("<p>") + holders.join(QLatin1Char(' ')) + QStringLiteral("</p>");
}

// Paragraphs of perParagraph words each, about kib KiB of markup in all;
// each word in a span when spans is set.
QString paragraphs(int kib, bool spans, int perParagraph)
{
    static const QStringList pool = {QStringLiteral("Žluťoučký"), QStringLiteral("kůň"), QStringLiteral("úpěl"),
                                     QStringLiteral("ďábelské"), QStringLiteral("ódy"), QStringLiteral("a"),
                                     QStringLiteral("pak"), QStringLiteral("šel"), QStringLiteral("domů")};
    QString body;
    int words = 0;
    while (body.size() < kib * 1024) {
        QStringList line;
        int lineChars = 0;
        for (int i = 0; i < perParagraph && body.size() + lineChars < kib * 1024; ++i) {
            line << pool.at((words + i * 7) % pool.size());
            lineChars += line.last().size() + 1;
        }
        words += line.size();
        body += spans ? spanParagraph(line) : QStringLiteral("<p>") + line.join(QLatin1Char(' ')) + QStringLiteral("</p>");
    }
    return QStringLiteral("<html><head></head><body>") + body + QStringLiteral("</body></html>");
}

// The floor: the text of spans loaded into a page of the same width, laid
// out, and every word's box read.
void loadAndMeasure(const QString &html)
{
    QWebPage page;
    page.setPreferredContentsSize(QSize(width, 1));
    bool loaded = false;
    QObject::connect(&page, &QWebPage::loadFinished, [&loaded] { loaded = true; });
    page.mainFrame()->setHtml(html);
    // A page that never finishes loading ends the run rather than hanging it.
    QElapsedTimer waited;
    waited.start();
    while (!loaded && waited.elapsed() < 60000)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    if (!loaded)
        qFatal("the floor's page did not load within a minute");
    page.mainFrame()->evaluateJavaScript(QStringLiteral(
        "var s = document.querySelectorAll('span > span'), x = 0;"
        "for (var i = 0; i < s.length; ++i) x += s[i].getBoundingClientRect().left; x"));
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTextStream out(stdout);
    const QList<int> sizes = {5, 20, 80, 120, 320};
    for (const int perParagraph : {40, 1 << 20}) {
    QList<int> laidOutSizes;
    QList<double> layouts;
    QList<double> perKib;
    out << QStringLiteral("text layout at width %1, median of %2 rounds, %3\n")
               .arg(width)
               .arg(rounds)
               .arg(perParagraph == 40 ? QStringLiteral("paragraphs of 40 words") : QStringLiteral("one paragraph"));
    for (const int kib : sizes) {
        const QString html = paragraphs(kib, false, perParagraph);
        if (vq::VarnelFile::getSrc2(width, html).isEmpty()) {
            out << QStringLiteral("  %1 KiB: past the length limit, shown as it flows: no words laid out\n").arg(kib, 3);
            out.flush();
            continue;
        }
        const QString spans = paragraphs(kib, true, perParagraph);
        const double layout = benchOf(benchTimedRounds(rounds, [&] { vq::VarnelFile::getSrc2(width, html); })).median;
        const double floor = benchOf(benchTimedRounds(rounds, [&] { loadAndMeasure(spans); })).median;
        laidOutSizes << kib;
        layouts << layout;
        perKib << layout / kib;
        out << QStringLiteral("  %1 KiB: words laid out %2 ms, words of spans measured %3 ms, ratio %4, "
                              "laid out per KiB %5 ms\n")
                   .arg(kib, 3)
                   .arg(layout, 0, 'f', 1)
                   .arg(floor, 0, 'f', 1)
                   .arg(floor > 0 ? layout / floor : 0.0, 0, 'f', 1)
                   .arg(layout / kib, 0, 'f', 2);
        out.flush();
    }
    const BenchAdded added = benchAdded(laidOutSizes, layouts);
    out << QStringLiteral("  each added KiB:");
    for (const double ms : added.perUnit)
        out << QStringLiteral(" %1 ms").arg(ms, 0, 'f', 1);
    out << QStringLiteral(" (paid once %1 ms)\n").arg(added.once, 0, 'f', 1);
    const BenchSpread spread = benchSpread(perKib);
    out << QStringLiteral("  laid out per KiB over the sizes: %1 to %2 ms, spread +-%3 %\n")
               .arg(spread.low, 0, 'f', 2)
               .arg(spread.high, 0, 'f', 2)
               .arg(spread.percent, 0, 'f', 1);
    }
    return 0;
}
