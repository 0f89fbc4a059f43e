#ifndef VQ_TITLEBACKUPPART_H
#define VQ_TITLEBACKUPPART_H

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <sys/types.h>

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
    // goes as a link). The part is locked, then noted, and the note is on
    // the disk when the constructor returns.
    TitleBackupPart(int folder, const QString &folderPath, const QByteArray &partName);
    // The same made a step at a time by makeStep(), for a caller that runs
    // each step on a worker thread between the window's turns: no step then
    // keeps the processor from the window for long.
    enum class Making { InSteps };
    TitleBackupPart(int folder, const QString &folderPath, const QByteArray &partName, Making);
    // The next step of the making: the part made and locked; its note's
    // text made and the state folder found; the note made with its text;
    // its bytes set out to the disk; the note and the state folder's entry
    // of it on the disk. True once that is all done or a step failed
    // (descriptor() is -1 when the part could not be made; a part whose
    // note could not be made is written all the same, as nothing depends
    // on the note but the removal after a run cut short).
    bool makeStep();
    // A part not placed goes; the note goes in any case.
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
    // The part goes when it could not be placed. The note stays until this
    // object goes (a note of a part placed names nothing any more), so that
    // its removal can come in a step of its own.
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
    enum class Stage { File, NoteText, NoteFile, NoteSetOut, NoteOnDisk, Done };

    void makeFile();
    void composeNote();
    void writeNote();
    void sendNoteToDisk();
    void closeNote();
    void dropNote();
    void discard();

    int folder = -1;
    QString folderPath;
    QByteArray partName;
    int writing = -1;
    // A second descriptor of the part that holds its lock until the part
    // is placed or gone.
    int locked = -1;
    Stage stage = Stage::File;
    // The note while it is made: its name and text, the state folder that
    // holds it (its path, and held open until the note is on the disk), the
    // note written to, and once it is made, its path and identity.
    QByteArray noteName;
    QByteArray noteText;
    QString noteFolderPath;
    int noteFolder = -1;
    int noteWriting = -1;
    QString noteFile;
    dev_t noteDevice = 0;
    ino_t noteInode = 0;
};

} // namespace vq

#endif
