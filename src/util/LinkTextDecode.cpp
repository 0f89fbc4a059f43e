#include "util/LinkText.h"

namespace vq {

namespace {

// The 6-bit value of a character of the link-safe alphabet, -1 for others.
int linkTextValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c == '@')
        return 10;
    if (c >= 'A' && c <= 'Z')
        return 11 + (c - 'A');
    if (c == '_')
        return 37;
    if (c >= 'a' && c <= 'z')
        return 38 + (c - 'a');
    return -1;
}

} // namespace

QByteArray decodeLinkText(const QByteArray &text)
{
    QByteArray bytes;
    bytes.reserve(text.size() * 6 / 7 + 1);
    unsigned accumulator = 0;
    int bits = 0;
    for (const char c : text) {
        const int value = linkTextValue(c);
        if (value < 0)
            return QByteArray();
        accumulator |= unsigned(value) << bits;
        bits += 6;
        if (bits >= 7) {
            bytes.append(char(accumulator & 127u));
            accumulator >>= 7;
            bits -= 7;
        }
    }
    // The bits left over are the padding of the last character.
    return bytes;
}

} // namespace vq
