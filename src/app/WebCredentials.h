#ifndef VQ_WEBCREDENTIALS_H
#define VQ_WEBCREDENTIALS_H

#include <QString>

namespace vq {

// The credentials of the user signed in to the web service (empty texts
// while nobody is), shared between the GUI and the network threads.
struct WebCredentials
{
    QString name;   // display name, handed over by a companion's start record
    QString user;
    QString password;
    QString token;
};

// A copy taken under the credentials mutex.
WebCredentials currentUser();
void setCurrentUser(const WebCredentials &credentials);

} // namespace vq

#endif
