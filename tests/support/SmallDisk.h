// A small filesystem of its own (tmpfs) mounted on a folder for as long as
// the object lives, to be filled up to the last byte and freed again: a
// full disk as a user meets it. Unmounted on destruction, also when the
// test failed on the way. Mounting needs root; where it is refused the
// object says why and the test skips.
#ifndef VQTEST_SMALLDISK_H
#define VQTEST_SMALLDISK_H

#include <QString>

namespace vqtest {

class SmallDisk
{
public:
    // Mounts a tmpfs of that many kibibytes on the folder (made when missing).
    SmallDisk(const QString &folder, int kibibytes);
    ~SmallDisk();
    SmallDisk(const SmallDisk &) = delete;
    SmallDisk &operator=(const SmallDisk &) = delete;

    bool isMounted() const { return mounted; }
    // Why mounting failed, for the skip.
    QString problem() const { return failure; }
    QString path() const { return folder; }
    // Writes a filler file until no byte is left; true when the disk is full.
    bool fill();
    // Removes the filler: the space is there again.
    bool free();

private:
    QString folder;
    QString failure;
    bool mounted = false;
};

} // namespace vqtest

#endif
