#ifndef VQ_XMLNESTING_H
#define VQ_XMLNESTING_H

#include <QByteArray>

class QIODevice;
class QString;

namespace vq {

// How deep the elements of an XML file of a title may nest. The readers of
// configuration files walk nested elements by calling themselves, and so
// does Qt's readElementText for text with markup: a file nested tens of
// thousands deep would run them off the end of the stack. The program's own
// files nest a handful of levels.
constexpr int maxXmlNesting = 256;

// True when no element of the document lies more than maxXmlNesting levels
// deep, so that a reader may walk it element by element. A document with a
// fault is measured up to the fault, where any reader of it stops as well.
bool xmlNestingWithinLimit(const QByteArray &document);
// The same for what an open device holds from where it stands; the device
// is put back there. False for a device that cannot go back.
bool xmlNestingWithinLimit(QIODevice &device);

// The whole of a title's XML file (readTitleFile, util/TitleLimits.h) for a
// reader that walks it, when its elements nest at most maxXmlNesting deep;
// false, and nothing in bytes, otherwise.
bool readTitleXmlFile(const QString &path, QByteArray *bytes);

// True when the elements of an HTML text (a text item of a title) nest at
// most maxXmlNesting deep, read as a browser reads them: void elements and
// self-closed tags open nothing, an end tag closes what it matches, a
// paragraph or list item closes one of its own kind, and the content of
// scripts, styles, comments and the like is no markup. The web engine lays
// deeper text out for minutes.
bool htmlNestingWithinLimit(const QString &html);

} // namespace vq

#endif
