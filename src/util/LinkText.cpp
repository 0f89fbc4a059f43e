#include "util/LinkText.h"

namespace vq {

namespace {

char linkTextChar(unsigned value)
{
    static const char alphabet[] = "0123456789@ABCDEFGHIJKLMNOPQRSTUVWXYZ_abcdefghijklmnopqrstuvwxyz";
    return alphabet[value & 63u];
}

} // namespace

QByteArray encodeLinkText(const QByteArray &bytes)
{
    QByteArray text;
    text.reserve((bytes.size() * 7 + 5) / 6);
    unsigned accumulator = 0;
    int count = 0;
    for (const char byte : bytes) {
        accumulator |= (unsigned(uchar(byte)) & 127u) << count;
        text.append(linkTextChar(accumulator));
        accumulator >>= 6;
        ++count;
        if (count == 6) {
            text.append(linkTextChar(accumulator));
            accumulator = 0;
            count = 0;
        }
    }
    if (count != 0)
        text.append(linkTextChar(accumulator));
    return text;
}

} // namespace vq
