#include "titledb/FileUser.h"

#include "util/RequestToken.h"
#include "util/TitleLimits.h"

#include <QBuffer>
#include <QByteArray>

namespace vq {

FileUser::FileUser(const QString &login_, const QString &login2_, const QString &passwd_, int id_,
                   const QColor &color_, const QString &avatar_, const QString &role_,
                   bool share_, bool hidden_)
    : login(login_), passwd(passwd_), color(color_), avatar(avatar_), role(role_),
      share(share_), hidden(hidden_), id(id_), login2(login2_)
{
}

QStringList FileUser::toStringList() const
{
    const QString one = QStringLiteral("1");
    return {login,
            passwd,
            color.name(QColor::HexArgb),
            avatar,
            role,
            share ? one : QString(),
            hidden ? one : QString(),
            remote ? one : QString(),
            QString::number(id),
            login2};
}

void FileUser::fromStringList(const QStringList &list)
{
    bool ok = false;
    const int number = list.size() == 10 ? list.at(8).toInt(&ok) : 0;
    if (!ok) {
        *this = FileUser();
        return;
    }
    login = list.at(0);
    passwd = list.at(1);
    color = QColor(list.at(2));
    avatar = list.at(3);
    role = list.at(4);
    share = !list.at(5).isEmpty();
    hidden = !list.at(6).isEmpty();
    remote = !list.at(7).isEmpty();
    id = number;
    login2 = list.at(9);
}

QPixmap FileUser::avatarPixmap() const
{
    if (avatar.isEmpty())
        return QPixmap();
    return QPixmap::fromImage(readLimitedImage(QByteArray::fromHex(avatar.toLatin1()), maxIconPixels));
}

void FileUser::setAvatar(const QPixmap &picture)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "PNG");
    avatar = QString::fromLatin1(bytes.toHex());
}

bool FileUser::canShare() const
{
    return !login.isEmpty() && login.toLower() != QLatin1String("anonymous")
        && role != QLatin1String("admin");
}

QString userOrEmpty(const QString &login)
{
    if (login.toLower() == QLatin1String("anonymous"))
        return QString();
    return login;
}

} // namespace vq
