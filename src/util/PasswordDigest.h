#ifndef VQ_PASSWORDDIGEST_H
#define VQ_PASSWORDDIGEST_H

#include <QByteArray>
#include <QString>

namespace vq {

// The one place where a typed password meets a stored one. Passwords are kept
// only as the lower-case hexadecimal MD5 of their UTF-8 text (md5Hex); every
// check of a typed password against a stored digest goes through
// passwordMatchesDigest, and two digests are compared with digestsEqual.
// Neither function logs, shows or keeps what it is given.

// True when md5Hex of the typed password equals the stored digest exactly
// (case-sensitive: a digest stored in upper case never matches). An empty
// stored digest never matches.
bool passwordMatchesDigest(const QString &storedDigest, const QString &typedPassword);
// True when the two digests are the same non-empty bytes; the time taken does
// not depend on where they first differ.
bool digestsEqual(const QByteArray &a, const QByteArray &b);

} // namespace vq

#endif
