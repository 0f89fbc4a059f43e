#ifndef VQ_TITLEBACKUPDAYS_H
#define VQ_TITLEBACKUPDAYS_H

#include <QByteArray>
#include <QDate>
#include <QString>

namespace vq {

// The daily backups of a title: the folder "bak" of the title folder with
// one folder per day named by its date ("yyyyMMdd"), each holding copies of
// the title file. Both folders are reached from the title folder one name at
// a time without following a link, made where missing, and today's folder is
// held open while the copy goes into it: a "bak" or day folder that is a
// link is never cleaned up nor written into, and the copy goes into the
// folder that was opened even when one on the way is swapped for a link
// meanwhile, so that nothing outside the title folder is written.
class TitleBackupDays
{
public:
    // Day folders dated more than this many days before today go.
    static const int keptDays = 14;

    enum class State {
        Open,      // today's folder is held
        Refused,   // a link stands on the way, or there is no title folder:
                   // nothing was done and nothing is to be
        Failed     // a folder could not be made or opened
    };

    // Opens "bak" of the title folder, made when missing; when it was there
    // already, the day folders dated more than two weeks before today go
    // first (only names that are such a date: a folder the user keeps there
    // under another name stays, and a linked one is passed over). Then opens
    // today's folder in it, made when missing.
    TitleBackupDays(const QString &titleFolder, const QDate &today);
    ~TitleBackupDays();
    TitleBackupDays(const TitleBackupDays &) = delete;
    TitleBackupDays &operator=(const TitleBackupDays &) = delete;

    State state() const { return m_state; }
    // Today's folder, held open while this object lives; -1 unless Open.
    int dayFolder() const { return m_day; }
    // Its path (the title folder's, cleaned, with "bak/" and the date), also
    // when it could not be opened.
    QString dayPath() const { return m_dayPath; }
    // True when the name in today's folder is a symbolic link.
    bool isLinkInDay(const QString &name) const;

    // The folder of the newest day whose backups hold a copy of the title
    // file named fileName (a plain file, no link), in native separators;
    // empty when no day holds one. Nothing is made or removed.
    static QString newestCopyFolder(const QString &titleFolder, const QString &fileName);

private:
    int openFolder(int parent, const char *name, bool *made);
    void removeOldDays(int bak, const QString &bakPath, const QByteArray &cutoff);

    State m_state = State::Refused;
    int m_day = -1;
    QString m_dayPath;
};

} // namespace vq

#endif
