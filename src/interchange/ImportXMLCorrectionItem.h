#ifndef VQ_IMPORTXMLCORRECTIONITEM_H
#define VQ_IMPORTXMLCORRECTIONITEM_H

#include <QByteArray>
#include <QList>

namespace vq {

// One repair of an XML page description: a single byte of the file that is
// read as a short text instead. The file itself is never changed.
class ImportXMLCorrectionItem
{
public:
    ImportXMLCorrectionItem(const QByteArray &replacement, char character, const QByteArray &before,
                            const QByteArray &after, qint64 position);

    char character() const { return ch; }
    qint64 position() const { return pos; }
    // The bytes around the repaired byte as the file holds them, and as they
    // are read with the replacement.
    QByteArray fileContext() const;
    QByteArray replacedContext() const;

    QByteArray replacement;

private:
    char ch;
    QByteArray before;
    QByteArray after;
    qint64 pos;
};

// Sorted by ascending position, one item per position at most, owned by the
// import run.
using ImportXMLCorrectionList = QList<ImportXMLCorrectionItem *>;

// Bytes that XML allows in no context (tab, line feed, carriage return and
// the zero byte are not counted). Inline: it is asked of every byte of a
// file read.
inline bool isInvalidXmlByte(unsigned char byte)
{
    return (byte >= 1 && byte <= 8) || byte == 11 || byte == 12 || (byte >= 14 && byte <= 31);
}

} // namespace vq

#endif
