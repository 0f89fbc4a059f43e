// Counts the bytes SQLite writes into rollback journals while the object
// lives: what a title's folder takes beside the title while it is opened or
// tested. It does so through a file layer of its own over SQLite's default
// one, made the default while the object lives; connections opened
// meanwhile go on using it after the object has gone (it is never
// unregistered) and are no longer counted then.
#ifndef VQTEST_JOURNALWRITES_H
#define VQTEST_JOURNALWRITES_H

#include <QtGlobal>

struct sqlite3_vfs;

namespace vqtest {

class JournalWrites
{
public:
    JournalWrites();
    ~JournalWrites();
    JournalWrites(const JournalWrites &) = delete;
    JournalWrites &operator=(const JournalWrites &) = delete;

    // False when the layer could not be put in place.
    bool isCounting() const { return counting; }
    // Bytes written into rollback journals since the object was made.
    qint64 bytes() const;

private:
    sqlite3_vfs *before = nullptr;
    bool counting = false;
};

} // namespace vqtest

#endif
