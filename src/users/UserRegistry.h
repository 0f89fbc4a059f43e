#ifndef VQ_USERREGISTRY_H
#define VQ_USERREGISTRY_H

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QMutex>
#include <QString>
#include <QStringList>

namespace vq {

struct UserCredentials;
class FileUser;

// One administrator account that a student or teacher account belongs to.
struct LinkedAccount
{
    QString userName;
    QString passwordHash;
    int id = 0;
    QString login2;
};

// One web-service account that has logged in on this computer, kept in the
// settings store under "userData[" + id + "]".
struct UserRecord
{
    qint32 id = 0;
    quint32 lastLogin = 0;      // seconds since 1474000000 Unix time; 0 never
    char kind = 'S';            // 'A' administrator, 'S' student, 'T' teacher
    QByteArray userName;        // UTF-8
    QByteArray passwordHash;    // lower-case hex MD5 of the password
    QByteArray savedPassword;   // UTF-8, only when the user asked to remember it
    QList<LinkedAccount> accounts;
    QByteArray login2;          // UTF-8, what the user types; may be empty

    // login2 when set, else the user name.
    QByteArray key() const { return login2.isEmpty() ? userName : login2; }
    qint64 lastLoginMSecs() const;
};

// The time origin of UserRecord::lastLogin, in seconds since the Unix epoch.
const qint64 userRegistryTimeOrigin = 1474000000;

// Guards every part of the registry; not recursive. The operations marked
// "locked" below expect the caller to hold it; the others take it themselves.
extern QMutex userRegistryMutex;

// Now in the registry's time; 0 outside the range of lastLogin.
quint32 registryTimeNow();

// Locked: (re)loads every record from the settings store; unreadable values
// are skipped and left in the store, the loser of a duplicate user name or key
// is removed from it.
void loadUserRegistry();
// Locked: the record with exactly that key, or null (binary search).
UserRecord *findUserRecordByKey(const QByteArray &key);
// Locked: every record, in ascending key order.
const QList<UserRecord *> &allUserRecords();
// Locked: the record of that user name, or null.
UserRecord *findUserRecord(const QByteArray &userName);
// Locked: creates or updates the record of an account that has just logged in
// on the server; not stored (the caller finishes it and calls saveUserRecord).
UserRecord *recordUserLogin(qint32 id, char kind, const QByteArray &userName, const QByteArray &login2,
                            const QByteArray &passwordHash);
// Locked: writes the record's protected stored form under its id; when it
// cannot be protected the value is stored empty and false is returned.
bool saveUserRecord(const UserRecord &record);

// The keys of the student records in ascending key order.
QStringList rememberedStudentLogins();
// Removes the record with that key; true when there was one.
bool forgetUser(const QByteArray &key);
// Whether the registry allows this login without the server: a student
// record whose key is the credentials' user, whose password digest the typed
// password (credentials' password) matches, and whose first administrator
// account is complete.
bool canLoginOffline(const UserCredentials &credentials);
// Locked: the same check on a record at hand.
bool offlineLoginAllowed(const UserRecord *record, const QString &typedPassword);
// Records a login that the server has just confirmed: the record whose key is
// the credentials' user takes the digest of the typed password (credentials'
// password) and the time of now, and is stored. False when the registry has
// no record of that user (a record is made by the login dialogs, which know
// its account id) or it cannot be stored.
bool rememberOnlineLogin(const UserCredentials &credentials);
// The display name of a login: from the registry, else from the users of the
// open title (read once per title), else the login itself.
QString userDisplayName(const QString &login);

// Takes the display names of a title's users rows: the title joins those
// whose users are known, and every row with a login and a second login gives
// its login that name unless the login has one already.
void mergeTitleUserNames(const QList<FileUser> &users, const QString &titleName);
// Gives each login (key) the display name (value), replacing an earlier one;
// pairs with an empty side are skipped.
void mergeDisplayNames(const QHash<QString, QString> &names);

// Brings the registry up to date with an account that a web-service answer
// reported (UTF-8 texts; an empty passwordHash leaves the stored one): the
// display name is kept, and the account's record takes login2 and the digest
// when its id matches. Safe from any thread.
void updateUserRecord(const QByteArray &userName, const QByteArray &passwordHash, const QByteArray &login2,
                      int id);
// Carries a changed password digest and/or login2 of an account into its own
// record and into every linked-account entry naming it; empty values are
// left alone.
void updateAccountCredentials(const QByteArray &userName, const QByteArray &passwordHash,
                              const QByteArray &login2);
// The administrator account of this computer: 1 from its own record, 0 the
// one administrator that all teacher records share; -1 none known, -2 more
// than one (out is meaningful only for 1 and 0).
int defaultAdminCredentials(UserCredentials &out);
// Removes every teacher record that belongs to that administrator (name).
void forgetUsersOfAdmin(const UserCredentials &admin);
// The login2 last reported for a login, empty when none was.
QByteArray reportedLogin2(const QByteArray &login);

// The stored form: the record's bytes, and the record read back from them for
// the settings key they were found under; false when they are unreadable.
QByteArray serializeUserRecord(const UserRecord &record);
bool parseUserRecord(const QString &settingsKey, const QByteArray &bytes, UserRecord &record);
// The protection of the stored bytes: encrypted and authenticated with the
// registry's key, which lives in the desktop's credential store or, where
// there is none, in a file of the user's only beside the settings. An empty
// result when it cannot protect; false when the bytes were not made by it
// with this key.
QByteArray protectUserRecordBytes(const QByteArray &plain);
bool unprotectUserRecordBytes(const QByteArray &stored, QByteArray &plain);
// Fetches the registry's key ahead (call without holding the mutex): the
// credential store may run an event loop while it answers.
void prepareUserRegistryKey();

} // namespace vq

#endif
