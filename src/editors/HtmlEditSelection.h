#ifndef VQ_HTMLEDITSELECTION_H
#define VQ_HTMLEDITSELECTION_H

#include "editors/SplicedText.h"

#include <QString>

namespace vq {

// One selection of the HTML editor's page as numbers and plain text, as the
// capture script reports it. Offsets count UTF-16 code units of the page's
// plain text (formulas and renderer blocks left out); node numbers count the
// body's elements, comments and text runs in document order, so both stay
// valid across a reload of the page.
struct HtmlEditSelection
{
    // formulaFlags bits
    static constexpr int startInFormula = 0x01;
    static constexpr int endInFormula = 0x02;
    static constexpr int inRendererBlock = 0x04;
    static constexpr int startAfterFormula = 0x10;
    static constexpr int endBeforeFormula = 0x20;

    int start = 0;           // offset of the start in the plain text
    int length = 0;          // characters from start to end; 0 for a caret
    QString text;            // the whole plain text of the page, or the caret's line (see lineBase)
    int startNode = 0;       // number of the run or element holding the start
    int startOffset = 0;     // offset inside that run; 0 in an element
    int startNodeLength = 0; // length of the single text node holding the start
    int endNode = 0;         // number of the run holding the end
    int endOffset = 0;       // offset of the end inside that run
    int formula = 0;         // 0 none, n the n-th formula, -1 several or in a renderer block
    int formulaFlags = 0;    // bits above
    int startFormula = 0;    // formula holding the start or ending right before it; 0 none
    int nextFormula = 0;     // number of the formula after the end
    // From a capture by lines the page's text is lineBase with its
    // lineBaseLength characters from lineStart on replaced by text: the
    // editor's copy of the text, shared, with the caret's line as it is now.
    // Empty from any other capture, where text is the whole text.
    QString lineBase;
    int lineStart = 0;
    int lineBaseLength = 0;

    SplicedText pageText() const { return SplicedText(lineBase, lineStart, lineBaseLength, text); }
};

} // namespace vq

#endif
