#include "users/SettingScramble.h"

#include <QByteArray>

namespace vq {

namespace {

const quint16 settingScrambleTable[16] = {0x5a3c, 0x1e97, 0xc462, 0x08d1, 0x73af, 0xe215, 0x9b48, 0x2fc6,
                                          0xd07e, 0x46b3, 0x8a29, 0x3d54, 0xf1e0, 0x672b, 0xac9d, 0x1583};

} // namespace

QString scrambleSettingText(const QString &text)
{
    QByteArray bytes;
    bytes.reserve(text.size() * 2);
    for (int i = 0; i < text.size(); ++i) {
        const quint16 unit = text.at(i).unicode() ^ settingScrambleTable[i % 16];
        bytes.append(char(unit & 0xff));
        bytes.append(char(unit >> 8));
    }
    return QString::fromLatin1(bytes.toBase64());
}

QString unscrambleSettingText(const QString &scrambled)
{
    const QByteArray bytes = QByteArray::fromBase64(scrambled.toLatin1());
    QString text;
    text.reserve(bytes.size() / 2);
    for (int i = 0; i + 1 < bytes.size(); i += 2) {
        const quint16 unit = quint16(quint8(bytes.at(i))) | quint16(quint8(bytes.at(i + 1))) << 8;
        text.append(QChar(quint16(unit ^ settingScrambleTable[(i / 2) % 16])));
    }
    return text;
}

} // namespace vq
