#ifndef VQ_TMPL2RANGEANALYSIS_H
#define VQ_TMPL2RANGEANALYSIS_H

#include <QString>

namespace vq {

// A range of the template-2 text editor mapped onto its HTML: positions in
// the editor's plain text, the number of the marked place it lies on (-1 for
// none) and its content as an HTML fragment (entities kept, the tags of a
// place left out but its text in).
struct Tmpl2Range
{
    int start = 0;
    int end = 0;
    int link = -1;
    QString text;
};

// The range from..to (from <= to) of the editor's HTML, white space at both
// ends left out and widened to whole marked places: a range touching a place,
// or a caret inside it or directly before or after it, takes the whole place.
// An empty range (start not before end) when there is nothing to mark.
Tmpl2Range tmpl2AnalyseRange(const QString &html, int from, int to);

// The plain text of a fragment in the editor's HTML form, its character
// references resolved.
QString tmpl2PlainText(const QString &htmlText);

} // namespace vq

#endif
