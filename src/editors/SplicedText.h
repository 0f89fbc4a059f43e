#ifndef VQ_SPLICEDTEXT_H
#define VQ_SPLICEDTEXT_H

#include <QString>
#include <QStringView>

namespace vq {

// A text given as a base text with one stretch of it replaced: the HTML
// editor's page text as its caret capture reports it, the editor's copy of
// the page's text with the caret's line as it stands now. Characters are
// read where they lie, and two texts on the same base compare without
// reading the stretches of the base they share.
class SplicedText
{
public:
    SplicedText() = default;
    explicit SplicedText(const QString &whole);
    // base with its replaced characters from start on given as insert.
    SplicedText(const QString &base, int start, int replaced, const QString &insert);

    int size() const { return base.size() - replaced + insert.size(); }
    // 0 <= i < size()
    QChar at(int i) const;
    // Clamped to the text, as QString::mid.
    QString mid(int position, int n) const;
    QString toString() const;
    // Whether the n characters from position equal those of other from
    // otherPosition; false when either stretch leaves its text.
    bool equalRange(int position, const SplicedText &other, int otherPosition, int n) const;
    bool operator==(const SplicedText &other) const;
    bool operator!=(const SplicedText &other) const { return !(*this == other); }

private:
    // The characters from i to the end of the piece holding i; baseIndex
    // is their index in the base, -1 in the inserted piece.
    QStringView pieceFrom(int i, int &baseIndex) const;

    QString base;
    int start = 0;
    int replaced = 0;
    QString insert;
};

} // namespace vq

#endif
