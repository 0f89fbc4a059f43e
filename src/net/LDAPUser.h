#ifndef VQ_LDAPUSER_H
#define VQ_LDAPUSER_H

#include <QStringList>

namespace vq {

// One user of the system's directory: every value the directory gave for
// each attribute (the directory tool lets the administrator choose one).
struct LDAPUser
{
    QStringList firstNames;
    QStringList surnames;
    QStringList emails;
    QStringList logins;
};

} // namespace vq

#endif
