// File permissions that bind a test run as root: a file made unreadable
// (mode 0) is then unreadable for the program as it is for a user.
#ifndef VQTEST_PERMISSIONSHELD_H
#define VQTEST_PERMISSIONSHELD_H

#include <QString>

namespace vqtest {

// Takes the calling thread's privilege to read and write past file
// permissions (for good: the program's checks ask for the permitted set).
// True when file permissions now bind the thread; false with the reason in
// problem when they could not be made to.
bool holdToFilePermissions(QString *problem = nullptr);

// Makes the file unreadable and unwritable (mode 0); false when it failed.
bool makeUnreadable(const QString &path);

} // namespace vqtest

#endif
