#ifndef VQ_TITLEPENDINGRECORD_H
#define VQ_TITLEPENDINGRECORD_H

#include "util/FileIdentity.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <functional>

namespace vq {

// The program's record of what it made in one title's folder and decides
// later, kept in the user's own state folder ("pending/" below
// userStateFolder), never beside the title: the title folder is shared and
// travels, and nothing that arrives with it may direct a removal. A record
// belongs to the title file by its canonical path and its identity (device
// and inode, and its birth time where the file system keeps one): a title
// copied elsewhere finds no record, and a file that replaced the title at
// its path (another file, a copy put back, a restored backup) finds the old
// title's record dropped unread.
class TitlePendingRecord
{
public:
    static constexpr qint64 maxBytes = qint64(16) * 1024 * 1024;

    // The title as it is now.
    explicit TitlePendingRecord(const QString &titleFile);

    // False when the title's file or the state folder cannot be told.
    bool isValid() const { return !recordFile.isEmpty(); }
    // The record's file (it need not exist).
    const QString &path() const { return recordFile; }
    // Where the record of the title as it is now lives, empty when it has
    // none.
    static QString pathFor(const QString &titleFile);

    // The lines an earlier run wrote below the record's head; none when
    // there is no record. Only a plain file of this user with no other name
    // counts as a record, opened without following a link at its name and
    // judged on what was opened: anything else at the record's name (a
    // link, another user's file, a file with other names) is never read
    // (a line in the log says why); another user's file stays as it is, a
    // name of this user's goes as a name only. A record of another title or of
    // another file at the title's path, one of another form or longer than
    // maxBytes is removed unread, as are the write's temporary files a run
    // cut short left of it. A record that lay in a state folder open to
    // others is never found here (userStateFolder sets it aside). What was
    // read counts only while the record's name still holds that very file
    // with no other name once it is read: a name put in its place, or a
    // name given to it, meanwhile drops what was read. writtenNs, when
    // given, gets the time the record was last written (0 without one).
    QList<QByteArray> read(qint64 *writtenNs = nullptr) const;
    // Writes the lines as the whole record; with none, the record goes.
    // Nothing is written for a title whose file is no longer the one this
    // was made for (its record goes then). False when it could not be
    // written or was over maxBytes.
    bool write(const QByteArray &lines) const;
    // Looks at a few records of other titles (at most count) and removes
    // those whose title no longer exists or is another file now.
    static void sweep(int count);

    // Called with the record's path right after its bytes were read and
    // before its name is looked at again: lets a test change the name in
    // between, as another process could. None by default.
    static void setAfterReadHook(std::function<void(const QString &recordFile)> hook);

private:
    QByteArray head() const;
    void drop(const QString &why) const;
    void refuse(const QString &why) const;
    static void removeWriterLeftovers(const QString &recordFile);

    QString titlePath;
    FileIdentity titleIdentity;
    QString recordFile;
};

} // namespace vq

#endif
