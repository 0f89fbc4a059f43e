// A folder that refuses new files while the object lives: by its
// permissions, and for a user whom permissions do not stop (root), by the
// immutable attribute. Both are taken back on destruction, also when the test
// failed on the way.
#ifndef VQTEST_LOCKEDFOLDER_H
#define VQTEST_LOCKEDFOLDER_H

#include <QString>

namespace vqtest {

class LockedFolder
{
public:
    explicit LockedFolder(const QString &path);
    ~LockedFolder();
    LockedFolder(const LockedFolder &) = delete;
    LockedFolder &operator=(const LockedFolder &) = delete;

    // False where neither way could stop a write (chattr refused): the test
    // then skips what needs the lock.
    bool isLocked() const { return locked; }

private:
    bool canWrite() const;

    QString folder;
    bool immutable = false;
    bool locked = false;
};

// The error text with which a file at path cannot be opened for writing
// whole (the program's writer of a title's files, vq::SafeFileWriter), as a
// write failure message quotes it; empty when it can be opened.
QString saveFileError(const QString &path);

} // namespace vqtest

#endif
