#ifndef VQ_CONFIGXMLREADING_H
#define VQ_CONFIGXMLREADING_H

#include <QString>

class QColor;
class QFont;
class QXmlStreamReader;

namespace vq {

// What the configurators' readers of their files share.

// Reads forward to the next start element of exactly that name; false when
// the file ends first.
bool configXmlFindStart(QXmlStreamReader &reader, const QString &name);
// The text of the current element's attribute; empty where it is missing.
QString configXmlAttr(const QXmlStreamReader &reader, const char *name);
// The font family from "font" and, where it is a whole number above 0, the
// point size from "size".
void configXmlReadFont(const QXmlStreamReader &reader, QFont &font);
// The colour of "color" where it names a valid one; else color stays.
void configXmlReadColor(const QXmlStreamReader &reader, QColor &color);

} // namespace vq

#endif
