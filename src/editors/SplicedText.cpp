/*
 * Reads a spliced text without joining it: the base up to start, then the insert, then the base
 * after the replaced stretch. pieceFrom finds the piece for a position, and the reading and
 * comparing methods go from piece to piece through it.
 */
#include "editors/SplicedText.h"

#include <algorithm>

namespace vq {

// A whole text is held as the insert over an empty base.
SplicedText::SplicedText(const QString &whole)
    : insert(whole)
{
}

SplicedText::SplicedText(const QString &base, int start, int replaced, const QString &insert)
    : base(base)
    , start(start)
    , replaced(replaced)
    , insert(insert)
{
    // A stretch outside the base would give characters that no page held.
    if (start < 0 || replaced < 0 || start + replaced > base.size()) {
        // What remains is the insert alone. The parameters hide the members here, hence this->.
        this->base.clear();
        this->start = 0;
        this->replaced = 0;
    }
}

QStringView SplicedText::pieceFrom(int i, int &baseIndex) const
{
    if (i < start) {
        baseIndex = i;
        return QStringView(base).mid(i, start - i);
    }
    if (i < start + insert.size()) {
        baseIndex = -1;
        return QStringView(insert).mid(i - start);
    }
    // With base "abcdef", start 2, replaced 3 and insert "XY" the text is "abXYf"; position 4
    // gives 4 - 2 + 3 = 5, the "f".
    baseIndex = i - insert.size() + replaced;
    return QStringView(base).mid(baseIndex);
}

QChar SplicedText::at(int i) const
{
    int baseIndex = 0;
    return pieceFrom(i, baseIndex).front();
}

QString SplicedText::mid(int position, int n) const
{
    const int total = size();
    if (position > total)
        return QString();
    if (position < 0) {
        // The part before the text is cut off the count: mid(-2, 5) on ten characters gives the
        // first three.
        if (n >= 0 && n + position < total) {
            if (n + position <= 0)
                return QString();
            n += position;
        } else {
            n = total;
        }
        position = 0;
    } else if (n < 0 || n > total - position) {
        n = total - position;
    }
    QString out;
    out.reserve(n);
    const int end = position + n;
    // Position stays below the size, so each piece holds at least one character and the loop
    // advances.
    while (position < end) {
        int baseIndex = 0;
        const QStringView piece = pieceFrom(position, baseIndex);
        const int take = std::min<int>(piece.size(), end - position);
        out.append(piece.left(take));
        position += take;
    }
    return out;
}

QString SplicedText::toString() const
{
    return mid(0, -1);
}

bool SplicedText::equalRange(int position, const SplicedText &other, int otherPosition, int n) const
{
    if (n < 0 || position < 0 || otherPosition < 0 || position + n > size() || otherPosition + n > other.size())
        return false;
    // Equal data pointers mean implicitly shared copies of one string; equal bases in separate
    // buffers are simply compared by reading.
    const bool sameBase = base.constData() == other.base.constData();
    while (n > 0) {
        int index = 0;
        int otherIndex = 0;
        const QStringView piece = pieceFrom(position, index);
        const QStringView otherPiece = other.pieceFrom(otherPosition, otherIndex);
        // The pieces of the two texts may end at different places, so a pass goes only as far as
        // the shorter one.
        const int take = std::min<int>({n, int(piece.size()), int(otherPiece.size())});
        // The same characters of one shared base need no reading.
        if (!(sameBase && index >= 0 && index == otherIndex) && piece.left(take) != otherPiece.left(take))
            return false;
        position += take;
        otherPosition += take;
        n -= take;
    }
    return true;
}

bool SplicedText::operator==(const SplicedText &other) const
{
    return size() == other.size() && equalRange(0, other, 0, size());
}

} // namespace vq
