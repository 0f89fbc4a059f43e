#ifndef VQ_LINKTEXT_H
#define VQ_LINKTEXT_H

#include <QByteArray>

namespace vq {

// The link-safe text form of bytes of 7 bits: the bytes as one stream of 7
// bits each, least significant bit first, cut into groups of 6 bits written
// with the alphabet 0-9, @, A-Z, _, a-z. n bytes give ceil(7n/6) characters.
QByteArray encodeLinkText(const QByteArray &bytes);
// The bytes of a link-safe text (LinkTextDecode.cpp): n characters give
// floor(6n/7) bytes. Empty for an empty text and for a text with a character
// outside the alphabet.
QByteArray decodeLinkText(const QByteArray &text);

} // namespace vq

#endif
