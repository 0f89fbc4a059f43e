#ifndef VQ_MADEFOLDERS_H
#define VQ_MADEFOLDERS_H

#include <QList>
#include <QString>

#include <sys/types.h>

namespace vq {

// The folders a task created on the way to the folder it writes into, so
// that the task, when it ends with nothing to show (cancelled, failed),
// takes back exactly those and nothing that was there before.
class MadeFolders
{
public:
    // Creates the folder with all its missing parents and notes the ones
    // created here; a folder that exists already, or that somebody else
    // creates meanwhile, is not noted. True when the folder is there
    // afterwards.
    bool make(const QString &path);
    // Removes the noted folders, deepest first, each only while it is empty
    // and still the very folder made (not a link or another folder put in
    // its place); the first that stays keeps those above it. Forgets them.
    void removeEmpty();

private:
    struct Made {
        QString path;
        dev_t device = 0;
        ino_t inode = 0;
    };
    QList<Made> made;
};

} // namespace vq

#endif
