#include "util/ProtectedBytes.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDateTime>
#include <QtEndian>

#include <algorithm>

namespace vq {

namespace {

const int protectedNoiseSize = 8;
const int protectedCheckSize = 8;
const int protectedLengthSize = 4;
const char protectedCheckSalt[] = "Folvex note check 1";
const char protectedStreamSalt[] = "Folvex note mask 1";
const char scrambledMark[] = "VQs1";
const int scrambledMarkSize = 4;

// A key stream of the length from the noise: SHA-256 blocks of salt, noise
// and a counter.
QByteArray protectedStream(const QByteArray &noise, int length, const char *salt)
{
    QByteArray stream;
    for (quint32 block = 0; stream.size() < length; ++block) {
        QCryptographicHash hash(QCryptographicHash::Sha256);
        hash.addData(salt);
        hash.addData(noise);
        const quint32 counter = qToBigEndian(block);
        hash.addData(reinterpret_cast<const char *>(&counter), sizeof(counter));
        stream += hash.result();
    }
    stream.truncate(length);
    return stream;
}

void protectedXor(QByteArray &bytes, const QByteArray &stream)
{
    for (int i = 0; i < bytes.size(); ++i)
        bytes[i] = char(bytes.at(i) ^ stream.at(i));
}

QByteArray protectedCheck(const QByteArray &noise, const QByteArray &body)
{
    QCryptographicHash hash(QCryptographicHash::Sha256);
    hash.addData(protectedCheckSalt);
    hash.addData(noise);
    hash.addData(body);
    return hash.result().left(protectedCheckSize);
}

} // namespace

void protectBytes(QByteArray &bytes)
{
    static quint32 serial = 0;
    const quint64 now = quint64(QDateTime::currentMSecsSinceEpoch());
    const quint64 mixed = (now << 16) ^ quint64(QCoreApplication::applicationPid()) ^ (quint64(++serial) << 48);
    QByteArray noise(protectedNoiseSize, Qt::Uninitialized);
    qToBigEndian(mixed, noise.data());

    QByteArray body(protectedLengthSize, Qt::Uninitialized);
    qToBigEndian(quint32(bytes.size()), body.data());
    body += bytes;
    const int shortest = protectedBytesMinimum - protectedNoiseSize - protectedCheckSize;
    if (body.size() < shortest)
        body.append(QByteArray(shortest - body.size(), '\0'));
    const QByteArray check = protectedCheck(noise, body);
    protectedXor(body, protectedStream(noise, body.size(), protectedStreamSalt));
    bytes = noise + body + check;
}

bool unprotectBytes(QByteArray &bytes)
{
    if (bytes.size() < protectedBytesMinimum)
        return false;
    const QByteArray noise = bytes.left(protectedNoiseSize);
    QByteArray body = bytes.mid(protectedNoiseSize, bytes.size() - protectedNoiseSize - protectedCheckSize);
    protectedXor(body, protectedStream(noise, body.size(), protectedStreamSalt));
    if (protectedCheck(noise, body) != bytes.right(protectedCheckSize))
        return false;
    const quint32 length = qFromBigEndian<quint32>(body.constData());
    if (length > quint32(body.size() - protectedLengthSize))
        return false;
    bytes = body.mid(protectedLengthSize, int(length));
    return true;
}

bool scrambleBytes(QByteArray &bytes, bool forward)
{
    if (forward) {
        if (bytes.size() < protectedBytesMinimum)
            return false;
        QByteArray scrambled = bytes;
        std::reverse(scrambled.begin(), scrambled.end());
        protectedXor(scrambled, protectedStream(QByteArray(scrambledMark), scrambled.size(), scrambledMark));
        bytes = QByteArray(scrambledMark) + scrambled;
        return true;
    }
    if (bytes.size() < scrambledMarkSize + protectedBytesMinimum || !bytes.startsWith(scrambledMark))
        return false;
    QByteArray plain = bytes.mid(scrambledMarkSize);
    protectedXor(plain, protectedStream(QByteArray(scrambledMark), plain.size(), scrambledMark));
    std::reverse(plain.begin(), plain.end());
    bytes = plain;
    return true;
}

} // namespace vq
