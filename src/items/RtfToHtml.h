#ifndef VQ_RTFTOHTML_H
#define VQ_RTFTOHTML_H

#include <QByteArray>
#include <QList>
#include <QVector>
#include <QMap>

#include <set>

namespace vq {

// One piece of an RTF document: a text run (already escaped for HTML), a
// brace "{" or "}", or the name of a control word.
struct RtfToken {
    QByteArray text;
    // -1: a text run; -2: a brace, or a control word without a number;
    // 0 or more: the control word's number.
    int parameter = -2;
};

// The character format of a run.
struct RtfCharFormat {
    RtfCharFormat() = default;
    // The format of a font: no size, no flags.
    explicit RtfCharFormat(int fontId) : font(fontId) {}

    // Font, size, bold or italic differ: the run needs another span.
    bool differsInSpan(const RtfCharFormat &other) const;
    // Any field differs.
    bool differs(const RtfCharFormat &other) const;

    int font = -1;   // a key of the font map, -1 for none
    int size = -1;   // half points, -1 for none
    bool bold = false;
    bool italic = false;
    bool strike = false;
    bool underline = false;
};

// Text of one format, HTML already.
struct RtfRun {
    RtfCharFormat format;
    QByteArray text;
};

struct RtfParagraph {
    // True also for a paragraph without runs.
    bool allUnderlined() const;
    bool allStruck() const;

    char alignment = 0;   // 0, or 'l', 'c', 'r', 'j'
    QVector<RtfRun> runs;
};

// What an opening brace saves and its closing brace restores.
struct RtfGroupState {
    char alignment = 0;
    RtfCharFormat format;
};

// The classes the body of a document uses, filled while it is written.
struct RtfUsedClasses {
    std::set<int> alignments;
    std::set<int> sizes;
    std::set<int> bold;
    std::set<int> italic;
};

} // namespace vq

// Their members move with a plain copy of their bytes, so the lists keep them
// in one block instead of one allocation each.
Q_DECLARE_TYPEINFO(vq::RtfToken, Q_MOVABLE_TYPE);
Q_DECLARE_TYPEINFO(vq::RtfCharFormat, Q_MOVABLE_TYPE);
Q_DECLARE_TYPEINFO(vq::RtfRun, Q_MOVABLE_TYPE);
Q_DECLARE_TYPEINFO(vq::RtfParagraph, Q_MOVABLE_TYPE);
Q_DECLARE_TYPEINFO(vq::RtfGroupState, Q_MOVABLE_TYPE);

namespace vq {

// A small RTF document (one ANSI document of formatted paragraphs and a font
// table) as an HTML 4.01 document with its own style sheet, bytes to bytes:
// the text bytes stay in the code page the RTF names, which the HTML
// declares as its charset. Empty for anything it cannot read.
QByteArray rtfToHtml(const QByteArray &rtf);

// The tokens of the document between its outer braces; empty when the bytes
// are not accepted.
QVector<RtfToken> rtfTokenize(const QByteArray &rtf);
// Takes the colour table groups out of the tokens.
void rtfRemoveColorTables(QVector<RtfToken> &tokens);
// The code page (-1 for none), the font map (font id to CSS family value)
// and the paragraphs of the tokens; false when the document is not accepted.
bool rtfParse(int &codePage, QMap<int, QByteArray> &fonts, QVector<RtfParagraph> &paragraphs,
              QVector<RtfToken> &tokens);
QByteArray rtfWriteHtml(int codePage, const QMap<int, QByteArray> &fonts, const QVector<RtfParagraph> &paragraphs);

// 0 to 15 for a hexadecimal digit of either case, else -1.
int rtfHexDigit(char c);
// The name in double quotes, or in single quotes when it holds a double one.
QByteArray rtfQuoteFontName(const QByteArray &name);
// The classes of a run's format, and those that differ from the base run's;
// each entered in the used classes.
QByteArray rtfRunClasses(const RtfCharFormat &format, RtfUsedClasses &used);
QByteArray rtfRunClassesRelative(const RtfCharFormat &format, const RtfCharFormat &base, RtfUsedClasses &used);

} // namespace vq

#endif
