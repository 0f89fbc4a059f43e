#ifndef VQ_PROTECTEDBYTES_H
#define VQ_PROTECTEDBYTES_H

#include <QByteArray>

namespace vq {

// The shortest form protectBytes makes and scrambleBytes accepts.
const int protectedBytesMinimum = 31;

// Replaces the bytes by a longer form that carries them with a check value
// and with noise from the time and the process, so that one text protected
// twice gives different bytes. Not encryption: it keeps stored data from
// being edited by hand unnoticed.
void protectBytes(QByteArray &bytes);
// The inverse: false, bytes unchanged, when they are too short or their
// check value does not match.
bool unprotectBytes(QByteArray &bytes);
// The program's reversible scrambling. Forward: false (unchanged) for fewer
// than protectedBytesMinimum bytes. Backward: false (unchanged) for bytes
// that forward did not make.
bool scrambleBytes(QByteArray &bytes, bool forward);

} // namespace vq

#endif
