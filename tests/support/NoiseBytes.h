#ifndef VQTEST_NOISEBYTES_H
#define VQTEST_NOISEBYTES_H

#include <QByteArray>

namespace vqtest {

// Bytes without pattern (xorshift), the same for the same seed: file
// contents whose every byte counts in a comparison.
inline QByteArray noiseBytes(int size, quint32 seed = 2463534242u)
{
    QByteArray bytes(size, Qt::Uninitialized);
    quint32 x = seed;
    for (int i = 0; i < size; ++i) {
        x ^= x << 13;
        x ^= x >> 17;
        x ^= x << 5;
        bytes[i] = char(x);
    }
    return bytes;
}

} // namespace vqtest

#endif
