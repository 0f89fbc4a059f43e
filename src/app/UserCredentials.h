#ifndef VQ_USERCREDENTIALS_H
#define VQ_USERCREDENTIALS_H

#include <QString>

namespace vq {

// The credentials of the user signed in to the web service (empty texts
// while nobody is), shared between the GUI and the network threads.
struct UserCredentials
{
    QString name;     // user name (for the configured administrator, from "admin")
    QString login;    // login at the web service
    QString password; // as handed to the web service
};

// Deep copies taken under the credentials mutex: the caller's record and the
// stored one share no string data, whichever thread holds either.
UserCredentials currentUser();
void setCurrentUser(const UserCredentials &credentials);

} // namespace vq

#endif
