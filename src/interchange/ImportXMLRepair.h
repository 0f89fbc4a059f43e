#ifndef VQ_IMPORTXMLREPAIR_H
#define VQ_IMPORTXMLREPAIR_H

#include "interchange/ImportXMLCorrectionItem.h"

#include <QString>

class QFile;
class QXmlStreamReader;

namespace vq {

// "Nesprávné XML na ..." with the reader's place: the prefix of every message
// about a place in an XML page description.
QString xmlPositionText(const QXmlStreamReader &reader);

// The index of a bare "<" or "&" near the end of text (the text in front of
// a parse error), -1 when there is none that is safe to replace.
int findUnescapedLessThan(const QString &text);
int findUnescapedAmpersand(const QString &text);

// Collects the repairs that make the open file parse and the bytes that XML
// does not allow. Returns the empty text to go on, "-" when the user
// cancelled, otherwise the message. On anything but the empty text the list
// is emptied and its items freed.
QString prepareXmlCorrections(QFile &file, const QString &path, ImportXMLCorrectionList &list,
                              bool &replaceInvalid);

} // namespace vq

#endif
