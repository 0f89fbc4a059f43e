#include "users/UserRegistry.h"

#include "app/CredentialStore.h"
#include "app/VarnelSettings.h"
#include "app/UserCredentials.h"
#include "titledb/FileUser.h"
#include "titledb/VarnelFile.h"
#include "util/PasswordDigest.h"
#include "util/RequestToken.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QMap>
#include <QMessageAuthenticationCode>
#include <QMutexLocker>
#include <QRandomGenerator>
#include <QSet>
#include <QSqlDatabase>
#include <QSqlQuery>

#include <algorithm>

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <unistd.h>
#endif

namespace vq {

QMutex userRegistryMutex;

namespace {

struct UserRegistryState
{
    QList<UserRecord *> records;                 // ascending by key
    QHash<QByteArray, UserRecord *> byName;
    QHash<QByteArray, QByteArray> displayNames;  // user name to display name
    QSet<QString> titlesRead;                    // title files whose users are in displayNames
    bool loaded = false;
};

UserRegistryState &userRegistry()
{
    static UserRegistryState state;
    return state;
}

QString userRegistrySettingKey(qint32 id)
{
    return QStringLiteral("userData[%1]").arg(id);
}

// Whether a ranks below b when two records claim the same user name or key.
bool userRegistryRanksBelow(const UserRecord *a, const UserRecord *b)
{
    const bool aStudent = a->kind == 'S';
    const bool bStudent = b->kind == 'S';
    if (aStudent != bStudent)
        return bStudent;
    if (a->lastLogin != b->lastLogin)
        return a->lastLogin < b->lastLogin;
    return a->id < b->id;
}

void userRegistryRemoveSetting(qint32 id)
{
    settingsStore()->remove(userRegistrySettingKey(id));
}

// Takes the record out of the lists, removes its setting and deletes it.
void userRegistryDrop(UserRecord *record)
{
    UserRegistryState &state = userRegistry();
    state.records.removeAll(record);
    if (state.byName.value(record->userName) == record)
        state.byName.remove(record->userName);
    userRegistryRemoveSetting(record->id);
    delete record;
}

int userRegistryLowerBound(const QByteArray &key)
{
    const QList<UserRecord *> &records = userRegistry().records;
    const auto it = std::lower_bound(records.begin(), records.end(), key,
                                     [](const UserRecord *r, const QByteArray &k) { return r->key() < k; });
    return int(it - records.begin());
}

void userRegistryPutInOrder(UserRecord *record)
{
    UserRegistryState &state = userRegistry();
    state.records.removeAll(record);
    state.records.insert(userRegistryLowerBound(record->key()), record);
}

void userRegistryAppendLe32(QByteArray &out, quint32 value)
{
    for (int i = 0; i < 4; ++i)
        out.append(char((value >> (8 * i)) & 0xff));
}

quint32 userRegistryLe32(const QByteArray &bytes, int at)
{
    quint32 value = 0;
    for (int i = 0; i < 4; ++i)
        value |= quint32(quint8(bytes.at(at + i))) << (8 * i);
    return value;
}

// The field from pos up to the next 0 byte; false when there is none.
bool userRegistryField(const QByteArray &bytes, int &pos, QByteArray &field)
{
    const int end = bytes.indexOf('\0', pos);
    if (end < 0)
        return false;
    field = bytes.mid(pos, end - pos);
    pos = end + 1;
    return true;
}

// --- the protection of the stored bytes

const char userRegistryMagic[] = "FVR1";
const int userRegistryNonceSize = 16;
const int userRegistryTagSize = 32;

QMutex &userRegistryKeyMutex()
{
    static QMutex mutex;
    return mutex;
}

QByteArray &userRegistryKeyCache()
{
    static QByteArray key;
    return key;
}

QString userRegistryKeyFile()
{
    return QFileInfo(settingsStore()->fileName()).absolutePath() + QStringLiteral("/Folvex-userdata.key");
}

QByteArray userRegistryNewKey()
{
    QByteArray key(32, '\0');
    for (int i = 0; i < key.size(); i += 4) {
        const quint32 r = QRandomGenerator::system()->generate();
        for (int j = 0; j < 4 && i + j < key.size(); ++j)
            key[i + j] = char((r >> (8 * j)) & 0xff);
    }
    return key;
}

QByteArray userRegistryReadKeyFile()
{
    QFile file(userRegistryKeyFile());
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray();
    const QByteArray key = QByteArray::fromHex(file.read(128).trimmed());
    return key.size() == 32 ? key : QByteArray();
}

// Makes the key file, readable by the user alone from its first byte on;
// false when it exists already or cannot be made.
bool userRegistryWriteKeyFile(const QByteArray &key)
{
    const QString path = userRegistryKeyFile();
    if (!QDir().mkpath(QFileInfo(path).absolutePath()))
        return false;
    QFile file(path);
#ifdef Q_OS_UNIX
    const int fd = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0)
        return false;
    if (!file.open(fd, QIODevice::WriteOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return false;
    }
#else
    if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly))
        return false;
    file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
#endif
    const bool ok = file.write(key.toHex()) == 64 && file.flush();
    file.close();
    if (!ok)
        file.remove();
    return ok;
}

QByteArray userRegistryKey()
{
    QMutexLocker lock(&userRegistryKeyMutex());
    QByteArray &cache = userRegistryKeyCache();
    if (!cache.isEmpty())
        return cache;
    // A key file made earlier (no credential store then) keeps its records.
    QByteArray key = userRegistryReadKeyFile();
    if (key.isEmpty()) {
        const QString name = QStringLiteral("userRegistryKey");
        QString secret;
        bool found = false;
        if (credentialStoreRead(name, secret, found)) {
            if (found)
                key = QByteArray::fromHex(secret.toLatin1());
            if (key.size() != 32) {
                key = userRegistryNewKey();
                if (!credentialStoreWrite(name, QString::fromLatin1(key.toHex())))
                    key.clear();
            }
        }
    }
    if (key.isEmpty()) {
        key = userRegistryNewKey();
        if (!userRegistryWriteKeyFile(key))
            key = userRegistryReadKeyFile();   // another process made it first
    }
    cache = key;
    return cache;
}

QByteArray userRegistrySubKey(const QByteArray &key, const char *purpose)
{
    return QCryptographicHash::hash(key + QByteArray(purpose), QCryptographicHash::Sha256);
}

QByteArray userRegistryKeyStream(const QByteArray &encKey, const QByteArray &nonce, int size)
{
    QByteArray stream;
    quint32 counter = 0;
    while (stream.size() < size) {
        QByteArray block = encKey + nonce;
        userRegistryAppendLe32(block, counter++);
        stream += QCryptographicHash::hash(block, QCryptographicHash::Sha256);
    }
    stream.truncate(size);
    return stream;
}

} // namespace

qint64 UserRecord::lastLoginMSecs() const
{
    return (qint64(lastLogin) + userRegistryTimeOrigin) * 1000;
}

quint32 registryTimeNow()
{
    const qint64 diff = QDateTime::currentSecsSinceEpoch() - userRegistryTimeOrigin;
    if (diff < 0 || diff > qint64(0xffffffffu))
        return 0;
    return quint32(diff);
}

void prepareUserRegistryKey()
{
    userRegistryKey();
}

QByteArray protectUserRecordBytes(const QByteArray &plain)
{
    const QByteArray key = userRegistryKey();
    if (key.isEmpty())
        return QByteArray();
    QByteArray nonce = userRegistryNewKey().left(userRegistryNonceSize);
    QByteArray out(userRegistryMagic);
    out += nonce;
    const QByteArray stream = userRegistryKeyStream(userRegistrySubKey(key, "enc"), nonce, plain.size());
    QByteArray cipher(plain.size(), '\0');
    for (int i = 0; i < plain.size(); ++i)
        cipher[i] = char(plain.at(i) ^ stream.at(i));
    out += cipher;
    out += QMessageAuthenticationCode::hash(out, userRegistrySubKey(key, "mac"), QCryptographicHash::Sha256);
    return out;
}

bool unprotectUserRecordBytes(const QByteArray &stored, QByteArray &plain)
{
    plain.clear();
    const int magicSize = int(sizeof(userRegistryMagic)) - 1;
    if (stored.size() < magicSize + userRegistryNonceSize + userRegistryTagSize
        || !stored.startsWith(userRegistryMagic))
        return false;
    const QByteArray key = userRegistryKey();
    if (key.isEmpty())
        return false;
    const QByteArray body = stored.left(stored.size() - userRegistryTagSize);
    const QByteArray tag = stored.right(userRegistryTagSize);
    if (!digestsEqual(QMessageAuthenticationCode::hash(body, userRegistrySubKey(key, "mac"),
                                                       QCryptographicHash::Sha256),
                      tag))
        return false;
    const QByteArray nonce = body.mid(magicSize, userRegistryNonceSize);
    const QByteArray cipher = body.mid(magicSize + userRegistryNonceSize);
    const QByteArray stream = userRegistryKeyStream(userRegistrySubKey(key, "enc"), nonce, cipher.size());
    plain.resize(cipher.size());
    for (int i = 0; i < cipher.size(); ++i)
        plain[i] = char(cipher.at(i) ^ stream.at(i));
    return true;
}

QByteArray serializeUserRecord(const UserRecord &record)
{
    QByteArray out;
    userRegistryAppendLe32(out, quint32(record.id));
    userRegistryAppendLe32(out, record.lastLogin);
    userRegistryAppendLe32(out, 0);
    out.append(record.kind);
    out += record.userName;
    out.append('\0');
    out += record.passwordHash;
    out.append('\0');
    QStringList names;
    QStringList ids;
    for (const LinkedAccount &account : record.accounts) {
        names.append(account.userName + QLatin1Char(':') + account.passwordHash);
        ids.append(QString::number(account.id) + QLatin1Char(':') + account.login2);
    }
    out += names.join(QLatin1Char('|')).toUtf8();
    out.append('\0');
    out.append('\0');   // the reserved text, empty
    out += record.savedPassword;
    out.append('\0');
    if (!record.savedPassword.isEmpty() && record.savedPassword.size() % 32 != 0)
        out += QByteArray(32 - record.savedPassword.size() % 32, 'x');
    out.append('\0');
    out += record.login2;
    out.append('\0');
    out += ids.join(QLatin1Char('|')).toUtf8();
    out.append('\0');
    return out;
}

bool parseUserRecord(const QString &settingsKey, const QByteArray &bytes, UserRecord &record)
{
    record = UserRecord();
    if (bytes.size() < 16)
        return false;
    const QString number = settingsKey.mid(9, settingsKey.size() - 10);
    const qint32 id = qint32(userRegistryLe32(bytes, 0));
    if (QString::number(id) != number)
        return false;
    record.id = id;
    record.lastLogin = userRegistryLe32(bytes, 4);
    record.kind = bytes.at(12);
    if (record.kind != 'A' && record.kind != 'S' && record.kind != 'T')
        return false;
    int pos = 13;
    QByteArray names;
    if (!userRegistryField(bytes, pos, record.userName) || !userRegistryField(bytes, pos, record.passwordHash)
        || !userRegistryField(bytes, pos, names))
        return false;
    if (!names.isEmpty()) {
        for (const QString &piece : QString::fromUtf8(names).split(QLatin1Char('|'))) {
            const int colon = piece.indexOf(QLatin1Char(':'));
            if (colon < 1 || colon + 1 >= piece.size())
                return false;
            LinkedAccount account;
            account.userName = piece.left(colon);
            account.passwordHash = piece.mid(colon + 1);
            record.accounts.append(account);
        }
    }
    QByteArray reserved;
    if (!userRegistryField(bytes, pos, reserved))
        return true;
    if (!userRegistryField(bytes, pos, record.savedPassword))
        return true;
    QByteArray padding;
    if (!userRegistryField(bytes, pos, padding))
        return false;
    if (!userRegistryField(bytes, pos, record.login2))
        return true;
    QByteArray ids;
    if (!userRegistryField(bytes, pos, ids))
        return false;
    if (ids.isEmpty())
        return record.accounts.isEmpty();
    const QStringList pieces = QString::fromUtf8(ids).split(QLatin1Char('|'));
    if (pieces.size() != record.accounts.size())
        return false;
    for (int i = 0; i < pieces.size(); ++i) {
        const int colon = pieces.at(i).indexOf(QLatin1Char(':'));
        if (colon < 1)
            return false;
        bool ok = false;
        record.accounts[i].id = pieces.at(i).left(colon).toInt(&ok);
        if (!ok)
            return false;
        record.accounts[i].login2 = pieces.at(i).mid(colon + 1);
    }
    return true;
}

void loadUserRegistry()
{
    UserRegistryState &state = userRegistry();
    qDeleteAll(state.records);
    state.records.clear();
    state.byName.clear();
    state.loaded = true;

    VarnelSettings *store = settingsStore();
    QMap<QByteArray, UserRecord *> byKey;
    const QStringList keys = store->childKeys();
    for (const QString &key : keys) {
        if (key.size() <= 10 || !key.startsWith(QLatin1String("userData[")) || !key.endsWith(QLatin1Char(']')))
            continue;
        QByteArray plain;
        if (!unprotectUserRecordBytes(QByteArray::fromBase64(store->value(key).toString().toLatin1()), plain))
            continue;
        auto *record = new UserRecord;
        if (!parseUserRecord(key, plain, *record)) {
            delete record;
            continue;
        }
        // The lower-ranked of two records with the same user name, then of
        // two with the same key, leaves the store.
        bool lost = false;
        for (int pass = 0; pass < 2 && !lost; ++pass) {
            UserRecord *old = pass == 0 ? state.byName.value(record->userName) : byKey.value(record->key());
            if (!old)
                continue;
            if (userRegistryRanksBelow(old, record)) {
                if (state.byName.value(old->userName) == old)
                    state.byName.remove(old->userName);
                if (byKey.value(old->key()) == old)
                    byKey.remove(old->key());
                userRegistryRemoveSetting(old->id);
                delete old;
            } else {
                userRegistryRemoveSetting(record->id);
                delete record;
                lost = true;
            }
        }
        if (lost)
            continue;
        state.byName.insert(record->userName, record);
        byKey.insert(record->key(), record);
    }
    state.records = byKey.values();

    // Display names: the most recently used record wins within this load,
    // and a load never replaces a name that was there before it.
    QHash<QByteArray, quint32> takenAt;
    auto offer = [&state, &takenAt](const QByteArray &userName, const QByteArray &login2, quint32 t) {
        if (login2.isEmpty())
            return;
        const auto taken = takenAt.constFind(userName);
        if (taken == takenAt.constEnd() ? state.displayNames.contains(userName) : taken.value() >= t)
            return;
        state.displayNames.insert(userName, login2);
        takenAt.insert(userName, t);
    };
    for (int i = state.records.size() - 1; i >= 0; --i) {
        const UserRecord *record = state.records.at(i);
        const quint32 t = record->lastLogin ? record->lastLogin : 1;
        offer(record->userName, record->login2, t);
        for (const LinkedAccount &account : record->accounts)
            offer(account.userName.toUtf8(), account.login2.toUtf8(), t);
    }
}

UserRecord *findUserRecordByKey(const QByteArray &key)
{
    const QList<UserRecord *> &records = userRegistry().records;
    const int at = userRegistryLowerBound(key);
    return at < records.size() && records.at(at)->key() == key ? records.at(at) : nullptr;
}

const QList<UserRecord *> &allUserRecords()
{
    return userRegistry().records;
}

UserRecord *findUserRecord(const QByteArray &userName)
{
    return userRegistry().byName.value(userName);
}

UserRecord *recordUserLogin(qint32 id, char kind, const QByteArray &userName, const QByteArray &login2,
                            const QByteArray &passwordHash)
{
    UserRegistryState &state = userRegistry();
    state.displayNames.insert(userName, login2);
    auto takeValues = [&](UserRecord *record) {
        if (record->id != id) {
            userRegistryRemoveSetting(record->id);
            record->id = id;
        }
        record->kind = kind;
        record->login2 = login2;
        record->passwordHash = passwordHash;
    };
    if (UserRecord *same = findUserRecordByKey(login2)) {
        if (same->userName == userName) {
            takeValues(same);
            return same;
        }
        userRegistryDrop(same);
    }
    if (UserRecord *existing = state.byName.value(userName)) {
        takeValues(existing);
        userRegistryPutInOrder(existing);
        return existing;
    }
    auto *record = new UserRecord;
    record->id = id;
    record->kind = kind;
    record->userName = userName;
    record->login2 = login2;
    record->passwordHash = passwordHash;
    state.byName.insert(userName, record);
    userRegistryPutInOrder(record);
    return record;
}

bool saveUserRecord(const UserRecord &record)
{
    // Without the registry's key the value is emptied: a record is never
    // kept in the clear, and an older digest must not go on working offline
    // after it changed.
    const QByteArray stored = protectUserRecordBytes(serializeUserRecord(record));
    settingsStore()->setValue(userRegistrySettingKey(record.id), QString::fromLatin1(stored.toBase64()));
    return !stored.isEmpty();
}

QStringList rememberedStudentLogins()
{
    prepareUserRegistryKey();
    QMutexLocker lock(&userRegistryMutex);
    // Read afresh: another copy of the program may have changed the store.
    loadUserRegistry();
    QStringList logins;
    for (const UserRecord *record : qAsConst(userRegistry().records))
        if (record->kind == 'S')
            logins.append(QString::fromUtf8(record->key()));
    return logins;
}

bool forgetUser(const QByteArray &key)
{
    QMutexLocker lock(&userRegistryMutex);
    UserRecord *record = findUserRecordByKey(key);
    if (!record)
        return false;
    userRegistryDrop(record);
    return true;
}

bool offlineLoginAllowed(const UserRecord *record, const QString &typedPassword)
{
    return record && record->kind == 'S' && passwordMatchesDigest(QString::fromLatin1(record->passwordHash), typedPassword)
           && !record->accounts.isEmpty() && !record->accounts.first().userName.isEmpty()
           && !record->accounts.first().passwordHash.isEmpty();
}

bool rememberOnlineLogin(const UserCredentials &credentials)
{
    prepareUserRegistryKey();
    QMutexLocker lock(&userRegistryMutex);
    loadUserRegistry();
    UserRecord *record = findUserRecordByKey(credentials.login.trimmed().toUtf8());
    if (!record)
        return false;
    record->passwordHash = md5Hex(credentials.password);
    record->lastLogin = registryTimeNow();
    return saveUserRecord(*record);
}

namespace {

// Loads the registry on its first use; the mutex is held.
void userRegistryEnsureLoaded()
{
    if (!userRegistry().loaded)
        loadUserRegistry();
}

QHash<QByteArray, QByteArray> &reportedLogin2s()
{
    static QHash<QByteArray, QByteArray> map;
    return map;
}

} // namespace

QString userDisplayName(const QString &login)
{
    if (login.isEmpty())
        return login;
    const QByteArray key = login.toUtf8();
    prepareUserRegistryKey();
    QString titleName;
    {
        QMutexLocker lock(&userRegistryMutex);
        userRegistryEnsureLoaded();
        UserRegistryState &state = userRegistry();
        const QByteArray shown = state.displayNames.value(key);
        if (!shown.isEmpty())
            return QString::fromUtf8(shown);
        if (!openTitle || !openTitle->hasConnection())
            return login;
        titleName = openTitle->database->databaseName();
        if (titleName.isEmpty() || state.titlesRead.contains(titleName))
            return login;
    }
    // The read of the title's users enters the registry again to merge its
    // names, so the mutex is not held across it.
    VarnelFile::readUsers(QString(), nullptr, false);
    QMutexLocker lock(&userRegistryMutex);
    UserRegistryState &state = userRegistry();
    // A read that failed still counts: the rows are not asked for again.
    state.titlesRead.insert(titleName);
    const QByteArray shown = state.displayNames.value(key);
    return shown.isEmpty() ? login : QString::fromUtf8(shown);
}

void mergeTitleUserNames(const QList<FileUser> &users, const QString &titleName)
{
    prepareUserRegistryKey();
    QMutexLocker lock(&userRegistryMutex);
    userRegistryEnsureLoaded();
    UserRegistryState &state = userRegistry();
    state.titlesRead.insert(titleName);
    for (const FileUser &user : users) {
        const QByteArray name = user.login.toUtf8();
        if (!name.isEmpty() && !user.login2.isEmpty() && !state.displayNames.contains(name))
            state.displayNames.insert(name, user.login2.toUtf8());
    }
}

void mergeDisplayNames(const QHash<QString, QString> &names)
{
    if (names.isEmpty())
        return;
    prepareUserRegistryKey();
    QMutexLocker lock(&userRegistryMutex);
    userRegistryEnsureLoaded();
    UserRegistryState &state = userRegistry();
    for (auto it = names.constBegin(); it != names.constEnd(); ++it) {
        if (!it.key().isEmpty() && !it.value().isEmpty())
            state.displayNames.insert(it.key().toUtf8(), it.value().toUtf8());
    }
}

bool canLoginOffline(const UserCredentials &credentials)
{
    prepareUserRegistryKey();
    QMutexLocker lock(&userRegistryMutex);
    loadUserRegistry();
    return offlineLoginAllowed(findUserRecordByKey(credentials.login.trimmed().toUtf8()), credentials.password);
}

void updateUserRecord(const QByteArray &userName, const QByteArray &passwordHash, const QByteArray &login2, int id)
{
    if (userName.isEmpty())
        return;
    prepareUserRegistryKey();
    // A worker thread that answers while a login holds the registry waits
    // here until the login is done.
    QMutexLocker lock(&userRegistryMutex);
    userRegistryEnsureLoaded();
    UserRegistryState &state = userRegistry();
    if (!login2.isEmpty()) {
        reportedLogin2s().insert(userName, login2);
        state.displayNames.insert(userName, login2);
        if (UserRecord *same = findUserRecordByKey(login2)) {
            if (same->userName == userName) {
                bool changed = false;
                if (same->login2.isEmpty()) {
                    same->login2 = login2;
                    changed = true;
                }
                if (!passwordHash.isEmpty() && passwordHash != same->passwordHash) {
                    same->passwordHash = passwordHash;
                    changed = true;
                }
                if (changed)
                    saveUserRecord(*same);
                return;
            }
            userRegistryDrop(same);
        }
    }
    UserRecord *record = findUserRecord(userName);
    if (!record || record->id != id)
        return;
    bool changed = false;
    if (!login2.isEmpty() && record->login2 != login2) {
        record->login2 = login2;
        userRegistryPutInOrder(record);
        changed = true;
    }
    if (!passwordHash.isEmpty() && passwordHash != record->passwordHash) {
        record->passwordHash = passwordHash;
        changed = true;
    }
    if (changed)
        saveUserRecord(*record);
}

void updateAccountCredentials(const QByteArray &userName, const QByteArray &passwordHash, const QByteArray &login2)
{
    prepareUserRegistryKey();
    QMutexLocker lock(&userRegistryMutex);
    userRegistryEnsureLoaded();
    UserRegistryState &state = userRegistry();
    if (!login2.isEmpty())
        state.displayNames.insert(userName, login2);
    if (passwordHash.isEmpty() && login2.isEmpty())
        return;
    const QString name = QString::fromUtf8(userName);
    const QString hash = QString::fromLatin1(passwordHash);
    const QString second = QString::fromUtf8(login2);
    // A copy: a record whose key changes moves within the list.
    const QList<UserRecord *> records = state.records;
    for (UserRecord *record : records) {
        bool changed = false;
        for (LinkedAccount &account : record->accounts) {
            if (account.userName != name)
                continue;
            if (!hash.isEmpty() && account.passwordHash != hash) {
                account.passwordHash = hash;
                changed = true;
            }
            if (!second.isEmpty() && account.login2 != second) {
                account.login2 = second;
                changed = true;
            }
        }
        if (record->userName == userName
            && ((!passwordHash.isEmpty() && record->passwordHash != passwordHash)
                || (!login2.isEmpty() && record->login2 != login2))) {
            const QByteArray oldKey = record->key();
            if (!passwordHash.isEmpty())
                record->passwordHash = passwordHash;
            if (!login2.isEmpty())
                record->login2 = login2;
            if (record->key() != oldKey)
                userRegistryPutInOrder(record);
            changed = true;
        }
        if (changed)
            saveUserRecord(*record);
    }
}

namespace {

UserCredentials credentialsOfAccount(const QString &userName, const QString &login2, const QString &passwordHash)
{
    UserCredentials credentials;
    credentials.name = userName;
    credentials.login = login2.isEmpty() ? userName : login2;
    credentials.password = passwordHash;
    return credentials;
}

bool accountsName(const QList<LinkedAccount> &accounts, const QString &userName)
{
    for (const LinkedAccount &account : accounts)
        if (account.userName == userName)
            return true;
    return false;
}

} // namespace

int defaultAdminCredentials(UserCredentials &out)
{
    prepareUserRegistryKey();
    QMutexLocker lock(&userRegistryMutex);
    userRegistryEnsureLoaded();
    const QList<UserRecord *> &records = userRegistry().records;
    out.name.clear();
    bool adminFound = false;
    for (const UserRecord *record : records) {
        if (record->kind != 'A')
            continue;
        if (adminFound)
            return -2;
        adminFound = true;
        out = credentialsOfAccount(QString::fromUtf8(record->userName), QString::fromUtf8(record->login2),
                                   QString::fromLatin1(record->passwordHash));
    }
    if (adminFound) {
        for (const UserRecord *record : records) {
            if (record->kind == 'T' && !record->accounts.isEmpty() && !accountsName(record->accounts, out.name))
                return -2;
        }
        return 1;
    }
    QList<LinkedAccount> candidates;
    bool first = true;
    for (const UserRecord *record : records) {
        if (record->kind != 'T' || record->accounts.isEmpty())
            continue;
        if (first) {
            candidates = record->accounts;
            first = false;
            continue;
        }
        for (int i = candidates.size() - 1; i >= 0; --i) {
            if (!accountsName(record->accounts, candidates.at(i).userName))
                candidates.removeAt(i);
        }
        if (candidates.isEmpty())
            return -2;
    }
    if (candidates.isEmpty())
        return -1;
    if (candidates.size() > 1)
        return -2;
    const LinkedAccount &only = candidates.first();
    out = credentialsOfAccount(only.userName, only.login2, only.passwordHash);
    return 0;
}

void forgetUsersOfAdmin(const UserCredentials &admin)
{
    QMutexLocker lock(&userRegistryMutex);
    const QList<UserRecord *> records = userRegistry().records;
    for (int i = records.size() - 1; i >= 0; --i) {
        UserRecord *record = records.at(i);
        if (record->kind == 'T' && accountsName(record->accounts, admin.name))
            userRegistryDrop(record);
    }
}

QByteArray reportedLogin2(const QByteArray &login)
{
    QMutexLocker lock(&userRegistryMutex);
    return reportedLogin2s().value(login);
}

} // namespace vq
