#ifndef VQTEST_STOREDSTUDENT_H
#define VQTEST_STOREDSTUDENT_H

#include <QByteArray>
#include <QString>

namespace vqtest {

// Stores a student in the local user registry with one administrator
// account ("skola.admin", password "adminheslo"), as a server login leaves
// him. False when the registry did not take him.
bool storeStudent(qint32 id, const QByteArray &userName, const QByteArray &login2, const QString &password);

} // namespace vqtest

#endif
