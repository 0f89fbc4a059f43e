#include "util/PasswordDigest.h"

#include "util/RequestToken.h"

namespace vq {

bool digestsEqual(const QByteArray &a, const QByteArray &b)
{
    if (a.isEmpty() || a.size() != b.size())
        return false;
    unsigned char diff = 0;
    for (int i = 0; i < a.size(); ++i)
        diff |= static_cast<unsigned char>(a.at(i) ^ b.at(i));
    return diff == 0;
}

bool passwordMatchesDigest(const QString &storedDigest, const QString &typedPassword)
{
    return digestsEqual(storedDigest.toLatin1(), md5Hex(typedPassword));
}

} // namespace vq
