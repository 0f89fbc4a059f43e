#ifndef VQ_SKIPTOENDELEMENT_H
#define VQ_SKIPTOENDELEMENT_H

#include <QString>

class QXmlStreamReader;

namespace vq {

// How every reader of a game configuration file passes over an element it
// does not handle: reads on until the first end tag of that name (nesting
// is not tracked; the token the reader stands on is never looked at). When
// the document ends first, the reader stays at its end and the information
// box "Nenalezen ukončovací tag /<name>." is shown, its texts translated in
// the caller's context (its class name).
void skipToEndElement(QXmlStreamReader &reader, const QString &name, const char *context);

// The same routine under the name the configurators use.
inline void skipToEndTag(QXmlStreamReader &reader, const QString &name, const char *context)
{
    skipToEndElement(reader, name, context);
}

} // namespace vq

#endif
