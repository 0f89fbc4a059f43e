#ifndef VQ_FILEUSER_H
#define VQ_FILEUSER_H

#include <QString>

namespace vq {

// One row of table users of a title (and the main window's current user).
class FileUser
{
public:
    FileUser() = default;
    FileUser(const QString &login, const QString &login2, const QString &passwd, int id,
             const QString &colour, const QString &avatar, int role, int share, bool hidden)
        : login(login), login2(login2), passwd(passwd), id(id), colour(colour), avatar(avatar),
          role(role), share(share), hidden(hidden)
    {
    }

    QString login;
    QString login2;
    QString passwd;
    int id = 0;
    QString colour;
    QString avatar;
    int role = 0;
    int share = 0;
    bool hidden = false;
};

} // namespace vq

#endif
