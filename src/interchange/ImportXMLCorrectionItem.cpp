#include "interchange/ImportXMLCorrectionItem.h"

namespace vq {

ImportXMLCorrectionItem::ImportXMLCorrectionItem(const QByteArray &replacementText, char character,
                                                 const QByteArray &bytesBefore, const QByteArray &bytesAfter,
                                                 qint64 position)
    : replacement(replacementText), ch(character), before(bytesBefore), after(bytesAfter), pos(position)
{
}

QByteArray ImportXMLCorrectionItem::fileContext() const
{
    return before + QByteArray(1, ch) + after;
}

QByteArray ImportXMLCorrectionItem::replacedContext() const
{
    return before + replacement + after;
}

} // namespace vq
