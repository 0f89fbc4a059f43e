#ifndef VQ_FILEUSER_H
#define VQ_FILEUSER_H

#include <QColor>
#include <QPixmap>
#include <QString>
#include <QStringList>

namespace vq {

// One row of table users of a title (and the main window's current user).
class FileUser
{
public:
    FileUser() = default;
    FileUser(const QString &login, const QString &login2, const QString &passwd, int id,
             const QColor &color, const QString &avatar, const QString &role, bool share,
             bool hidden);

    // login, passwd, colour (#AARRGGBB), avatar, role, share, hidden, remote
    // ("1" or a null text), id, login2: the form handed to a second copy of
    // the program.
    QStringList toStringList() const;
    // The record of a list of toStringList; the empty user for any other list.
    void fromStringList(const QStringList &list);
    // The avatar picture; null when there is none or it is no picture.
    QPixmap avatarPixmap() const;
    // The avatar becomes the hexadecimal text of the picture as PNG.
    void setAvatar(const QPixmap &picture);
    // Whether the user may share his layer: a real user (not anonymous, not
    // empty) who is no administrator.
    bool canShare() const;

    QString login;
    QString passwd;
    QColor color;           // invalid when not set
    QString avatar;         // hexadecimal text of PNG bytes
    QString role;           // "admin" marks an administrator
    bool share = false;
    bool hidden = false;
    bool remote = false;    // logged in at the web service (no column)
    int id = -1;            // account id at the web service
    QString login2;
};

// A null text for the anonymous user (any letter case), else the login: the
// created_by of rows, so that the anonymous user owns rows with no owner.
QString userOrEmpty(const QString &login);

} // namespace vq

#endif
