// Turns a change list of about 2 MB of formatted paragraphs (fonts, sizes,
// bold, italic, underline, Czech letters as \'xx escapes) into HTML through
// vq::rtfToHtml, against a plain byte-by-byte copy of the same bytes with
// HTML escaping in the same run. Prints the median times of both and their
// ratio.

#include "items/RtfToHtml.h"

#include "BenchMedian.h"

#include <QByteArray>
#include <QElapsedTimer>
#include <QTextStream>

namespace {

const int rtfBenchRounds = 7;

QByteArray rtfBenchDocument(int targetBytes)
{
    QByteArray rtf = "{\\rtf1\\ansi\\ansicpg1250\\deff0{\\fonttbl{\\f0\\fnil\\fcharset238 Calibri;}"
                     "{\\f1\\froman\\fcharset238 Times New Roman;}}"
                     "{\\colortbl ;\\red255\\green0\\blue0;}{\\*\\generator Editor 1.0;}\\viewkind4\\uc1\r\n";
    int n = 0;
    while (rtf.size() < targetBytes) {
        rtf += "\\pard\\qj\\f0\\fs22 Verze " + QByteArray::number(6700 + n)
               + ": oprava chyby p\\'f8i ulo\\'9een\\'ed titulu, {\\b tu\\'e8n\\'e9} a {\\i kurz\\'edva}, "
                 "\\ul podtr\\'9een\\'e9\\ulnone , \\f1\\fs24 jin\\'e9 p\\'edsmo & <zna\\'e8ky>  dv\\'ec mezery"
                 "\\line druh\\'fd \\'f8\\'e1dek\\par\r\n";
        ++n;
    }
    return rtf + "}";
}

// The baseline: every byte once, with the three HTML escapes.
QByteArray rtfBenchEscapedCopy(const QByteArray &bytes)
{
    QByteArray out;
    out.reserve(bytes.size() + bytes.size() / 8);
    for (const char c : bytes) {
        switch (c) {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        default:
            out += c;
            break;
        }
    }
    return out;
}

template <class Work>
double rtfBenchMedianMs(Work work, int *outSize)
{
    QList<double> times;
    for (int round = 0; round < rtfBenchRounds; ++round) {
        QElapsedTimer clock;
        clock.start();
        const QByteArray out = work();
        times << clock.nsecsElapsed() / 1e6;
        *outSize = out.size();
    }
    return benchMedian(times);
}

} // namespace

int main()
{
    QTextStream print(stdout);
    const QByteArray rtf = rtfBenchDocument(2 * 1024 * 1024);
    int htmlSize = 0;
    int copySize = 0;
    const double convert = rtfBenchMedianMs([&]() { return vq::rtfToHtml(rtf); }, &htmlSize);
    const double copy = rtfBenchMedianMs([&]() { return rtfBenchEscapedCopy(rtf); }, &copySize);
    print << "RTF " << rtf.size() << " bytes, " << rtfBenchRounds << " rounds (median)\n";
    print << "rtfToHtml:            " << QString::number(convert, 'f', 2) << " ms, " << htmlSize << " bytes\n";
    print << "escaped byte copy:    " << QString::number(copy, 'f', 2) << " ms, " << copySize << " bytes\n";
    print << "ratio:                " << QString::number(copy > 0 ? convert / copy : 0, 'f', 1) << "\n";
    if (htmlSize == 0) {
        print << "the conversion gave nothing\n";
        return 1;
    }
    return 0;
}
