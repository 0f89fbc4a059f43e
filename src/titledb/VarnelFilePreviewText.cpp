#include "titledb/VarnelFile.h"

namespace vq {

namespace {

bool previewTextLooksHex(const QByteArray &text)
{
    for (const char c : text) {
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f')))
            return false;
    }
    return true;
}

} // namespace

QByteArray VarnelFile::packSevenBit(const QByteArray &bytes)
{
    const int total = bytes.size() * 8;
    auto bitAt = [&bytes](int i) {
        return (uchar(bytes.at(i >> 3)) >> (7 - (i & 7))) & 1;
    };
    QByteArray packed;
    packed.reserve(total / 7 + 2);
    int pos = 0;
    while (total - pos >= 7) {
        int d = 0;
        for (int i = 0; i < 7; ++i)
            d = (d << 1) | bitAt(pos + i);
        if (d >= 126) {
            // Six leading one bits: only those are consumed, so that no
            // character reaches 128.
            packed.append(char(127));
            pos += 6;
        } else {
            packed.append(char(d + 1));
            pos += 7;
        }
    }
    const int rest = total - pos;
    if (rest > 0) {
        int d = 0;
        for (int i = 0; i < rest; ++i)
            d = (d << 1) | bitAt(pos + i);
        d <<= 7 - rest;
        packed.append(char(d | 1));
    }
    return packed;
}

QByteArray VarnelFile::unpackSevenBit(const QByteArray &packed)
{
    QByteArray bytes;
    bytes.reserve(packed.size() * 7 / 8 + 1);
    quint32 bits = 0;
    int count = 0;
    for (const char ch : packed) {
        const int c = uchar(ch);
        if (c == 127) {
            bits = (bits << 6) | 0x3fu;
            count += 6;
        } else {
            bits = (bits << 7) | quint32((c - 1) & 0x7f);
            count += 7;
        }
        if (count >= 8) {
            count -= 8;
            bytes.append(char((bits >> count) & 0xffu));
            bits &= (1u << count) - 1u;
        }
    }
    return bytes;
}

QByteArray VarnelFile::previewText(const QByteArray &bytes)
{
    const QByteArray packed = packSevenBit(bytes);
    if (previewTextLooksHex(packed))
        return bytes.toHex();
    return packed;
}

QByteArray VarnelFile::previewBytes(const QByteArray &text)
{
    if (previewTextLooksHex(text))
        return QByteArray::fromHex(text);
    return unpackSevenBit(text);
}

} // namespace vq
