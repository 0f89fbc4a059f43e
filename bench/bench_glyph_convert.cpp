// Converting a glyph page of 2,000 uses of 60 symbols into an SVG text
// definition, against the 60 measuring page loads and bounding-box
// evaluations the conversion needs, made directly in the same run: medians
// in milliseconds and the ratio.

#include "items/SVGItem.h"

#include "BenchMedian.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTextStream>
#include <QWebFrame>
#include <QWebPage>

namespace {

// Builds one synthetic HTML page in memory and times its conversion against a loop that has a web
// page measure the same symbol shapes one at a time. Both sides draw their outlines from
// symbolPath, so they work on the same glyphs. main runs each side once untimed, then alternates
// them for the counted rounds and prints the ratio of the medians.
const int symbolCount = 60;
const int useCount = 2000;
const int rounds = 5;

QByteArray symbolPath(int i)
{
    // Widths cycle through 5 to 11: symbol 8 gives 5 + 8 % 7 = 6, a box 6 wide and 12 high.
    const int w = 5 + i % 7;
    return "<path style=\"fill:#000\" d=\"M0 0L" + QByteArray::number(w) + " 0L" + QByteArray::number(w) + " 12L0 12Z\">"
           "</path>";
}

QByteArray glyphPage()
{
    QByteArray defs;
    for (int i = 0; i < symbolCount; ++i)
        defs += "<symbol id=\"s" + QByteArray::number(i) + "\" data-unicode=\""
                + QByteArray::number(0x41 + i, 16).rightJustified(4, '0') + "\">" + symbolPath(i) + "</symbol>\n";
    QByteArray uses;
    for (int u = 0; u < useCount; ++u) {
        // 7 shares no factor with 60, so any 60 uses in a row touch every symbol once. The 80
        // columns and 25 rows end at x 948 and y 384, inside the viewBox.
        uses += "<use xlink:href=\"#s" + QByteArray::number((u * 7) % symbolCount) + "\" x=\""
                + QByteArray::number((u % 80) * 12) + "\" y=\"" + QByteArray::number((u / 80) * 16) + "\"></use>\n";
        if (u % 6 == 5)
            uses += "<!--space-->\n";
    }
    return "<html><body><svg width=\"1000px\" height=\"420px\" viewBox=\"0 0 1000 420\"><defs>\n" + defs
           + "</defs>\n<g style=\"fill:black\">\n" + uses + "</g>\n</svg></body></html>";
}

double convertMs(const QByteArray &page)
{
    // The call gets its own copy, so page stays the same for every round.
    QByteArray copy = page;
    QByteArray definition;
    QString error;
    QElapsedTimer clock;
    clock.start();
    const int result = vq::SVGItem::convertHtmlToSvg(error, definition, copy, false, nullptr, QString(), nullptr,
                                                     nullptr, false);
    // Read before the error check, so printing a message is not timed.
    const double ms = clock.nsecsElapsed() / 1e6;
    if (result != 0)
        QTextStream(stderr) << "conversion failed: " << result << ' ' << error << '\n';
    return ms;
}

double directMs()
{
    QElapsedTimer clock;
    clock.start();
    // Created after the clock starts: its construction counts once per call, and the 60 loads
    // share it.
    QWebPage page;
    for (int i = 0; i < symbolCount; ++i) {
        page.mainFrame()->setHtml(QString::fromLatin1(
            "<html><body><svg xmlns=\"http://www.w3.org/2000/svg\" width=\"1000px\" height=\"1000px\" "
            "viewBox=\"0 0 1000 1000\"><g id=\"a\" style=\"fill:black\">" + symbolPath(i) + "</g></svg></body></html>"));
        // getBBox needs the layout done, so each load is paid for in full here.
        page.mainFrame()->evaluateJavaScript(QStringLiteral(
            "var r=document.getElementById(\"a\").getBBox(); r=r.x+\" \"+r.y+\" \"+r.width+\" \"+r.height;"));
    }
    return clock.nsecsElapsed() / 1e6;
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    const QByteArray page = glyphPage();
    convertMs(page);
    directMs();
    QList<double> converted;
    QList<double> direct;
    for (int r = 0; r < rounds; ++r) {
        converted << convertMs(page);
        direct << directMs();
    }
    const double c = benchMedian(converted);
    const double d = benchMedian(direct);
    QTextStream(stdout) << QStringLiteral("glyph page of %1 uses of %2 symbols: conversion %3 ms, %2 direct page "
                                          "loads and boxes %4 ms, ratio %5\n")
                               .arg(useCount)
                               .arg(symbolCount)
                               .arg(c, 0, 'f', 1)
                               .arg(d, 0, 'f', 1)
                               .arg(d > 0 ? c / d : 0.0, 0, 'f', 2);
    return 0;
}
