#ifndef VQ_TITLEBACKUPPART_H
#define VQ_TITLEBACKUPPART_H

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace vq {

// The partial copy of a daily backup ("<name>.part" in the day's folder)
// while it is written. It is made new, never through a link, locked for as
// long as this object lives, and noted in the user's own state folder
// ("backup-parts/" below userStateFolder) with its folder's and its own
// identity, so that a part that a run cut short left behind is known at
// the next start as the program's own and removed. A ".part" no note names
// stays, as does one that is no longer the file that was noted.
class TitleBackupPart
{
public:
    // Makes the part in the folder (held open as folder, at folderPath):
    // one left at that name by a run cut short goes first (a link there
    // goes as a link).
    TitleBackupPart(int folder, const QString &folderPath, const QByteArray &partName);
    // A part not placed goes; the note goes with it.
    ~TitleBackupPart();
    TitleBackupPart(const TitleBackupPart &) = delete;
    TitleBackupPart &operator=(const TitleBackupPart &) = delete;

    // The descriptor to write the copy to; -1 when the part could not be
    // made. It stays open until closeWriting().
    int descriptor() const { return writing; }
    // Closes the descriptor written to; false when the close reported an
    // error (the data may not have reached the file). The part stays locked.
    bool closeWriting();
    // Renames the part over finalName in the folder (the rename replaces
    // the name itself, a link there included); true when it is in place.
    // The part goes when it could not be placed.
    bool place(const QByteArray &finalName);

    // Removes the parts noted by runs that are over: each one only while
    // its day folder and the part are still what was noted (the same
    // objects, no link, a plain file of this user with no other name) and
    // no running copy of the program holds it; the notes of this process
    // stay. Returns the paths of the parts removed.
    static QStringList removeEndedRunParts();
    // Runs removeEndedRunParts on a worker thread, unless it runs already;
    // the start-up calls it, so that the window does not wait for folders
    // on a slow disk.
    static void startEndedRunPartSweep();

private:
    void note();
    void dropNote();
    void discard();

    int folder = -1;
    QString folderPath;
    QByteArray partName;
    int writing = -1;
    // A second descriptor of the part that holds its lock until the part
    // is placed or gone.
    int locked = -1;
    QString noteFile;
};

} // namespace vq

#endif
