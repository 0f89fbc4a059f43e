// A small filesystem of its own (tmpfs) mounted on a folder while the object
// lives, that a test can fill to the last byte: what a user meets on a full
// disk. Unmounted on destruction, also when the test failed on the way (a
// mount still in use is detached, so nothing stays mounted).
#ifndef VQTEST_SMALLDISK_H
#define VQTEST_SMALLDISK_H

#include <QString>

namespace vqtest {

class SmallDisk
{
public:
    // Makes the folder (with its parents) and mounts a tmpfs of that many
    // bytes on it.
    SmallDisk(const QString &folder, qint64 bytes);
    ~SmallDisk();
    SmallDisk(const SmallDisk &) = delete;
    SmallDisk &operator=(const SmallDisk &) = delete;

    bool isMounted() const { return mounted; }
    // Why the mount was refused (for QSKIP), empty when it is mounted.
    QString refusal() const { return why; }
    QString path() const { return folder; }
    // Writes a filler file until the filesystem takes no more byte; true
    // when it ended full (no space left), not on another error.
    bool fill();
    // Removes the filler: the space is free again.
    bool freeSpace();

private:
    QString folder;
    QString why;
    bool mounted = false;
};

} // namespace vqtest

#endif
