/*
 * Shifts move integers to and from single bytes, so host byte order and buffer alignment do not
 * matter.
 */
#include "net/local/ByteOrder.h"

namespace vq {

void writeLE32(char *destination, int value)
{
    // Unsigned, so the shifts bring in zeros: -2 is stored as FE FF FF FF.
    const quint32 bits = static_cast<quint32>(value);
    for (int i = 0; i < 4; ++i)
        destination[i] = static_cast<char>((bits >> (8 * i)) & 0xff);
}

void writeLE64(char *destination, qint64 value)
{
    const quint64 bits = static_cast<quint64>(value);
    for (int i = 0; i < 8; ++i)
        destination[i] = static_cast<char>((bits >> (8 * i)) & 0xff);
}

quint32 readLE32(const char *source)
{
    quint32 bits = 0;
    for (int i = 3; i >= 0; --i)
        bits = (bits << 8) | static_cast<quint8>(source[i]);
    return bits;
}

qint64 readLE64(const char *source)
{
    quint64 bits = 0;
    // Without the quint8 cast, a negative char would sign-extend over the bytes gathered so far.
    for (int i = 7; i >= 0; --i)
        bits = (bits << 8) | static_cast<quint8>(source[i]);
    return static_cast<qint64>(bits);
}

} // namespace vq
