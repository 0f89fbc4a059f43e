#ifndef VQ_SESSIONUSER_H
#define VQ_SESSIONUSER_H

#include <QString>

namespace vq {

// Who is logged in, as the main window knows it: the window registers itself
// when it is made and withdraws when it goes, so that items, lists and the
// title database ask without its header.
class SessionUserHost
{
public:
    virtual ~SessionUserHost() = default;
    virtual QString currentUserLogin() const = 0;
};

namespace sessionuser {

void setHost(const SessionUserHost *host);
// The login of the user logged in; empty without a window or a login.
QString login();

} // namespace sessionuser

} // namespace vq

#endif
