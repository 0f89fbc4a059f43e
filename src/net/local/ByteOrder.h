#ifndef VQ_BYTEORDER_H
#define VQ_BYTEORDER_H

#include <QtGlobal>

namespace vq {

// Little-endian numbers in byte buffers, least significant byte first,
// whatever the byte order of the machine. The destination or source must
// hold four or eight bytes.
void writeLE32(char *destination, int value);
void writeLE64(char *destination, qint64 value);
quint32 readLE32(const char *source);
qint64 readLE64(const char *source);

} // namespace vq

#endif
