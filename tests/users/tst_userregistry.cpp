// The local user registry: the administrator of this computer, changed
// credentials carried into records and their administrator entries, user
// records reported by the web service (also from another thread while a
// login holds the registry), display names from titles and from the service,
// and forgetting the teachers of an administrator.

#include "app/UserCredentials.h"
#include "app/VarnelSettings.h"
#include "titledb/FileUser.h"
#include "users/UserRegistry.h"
#include "util/RequestToken.h"

#include <QDeadlineTimer>
#include <QMutexLocker>
#include <QThread>
#include <QtTest>

namespace {

// One stored record as a test writes it: "kind:userName:login2" and its
// administrators as "name=login2" items.
struct SeedRecord
{
    qint32 id;
    char kind;
    QByteArray userName;
    QByteArray login2;
    QStringList admins;
};

vq::LinkedAccount adminEntry(const QString &item)
{
    vq::LinkedAccount account;
    account.userName = item.section(QLatin1Char('='), 0, 0);
    account.login2 = item.section(QLatin1Char('='), 1);
    account.passwordHash = QString::fromLatin1(vq::md5Hex(account.userName + QStringLiteral("-heslo")));
    account.id = 100 + account.userName.size();
    return account;
}

void clearRegistry()
{
    const QStringList keys = vq::settingsStore()->childKeys();
    for (const QString &key : keys)
        if (key.startsWith(QLatin1String("userData[")))
            vq::settingsStore()->remove(key);
    QMutexLocker lock(&vq::userRegistryMutex);
    vq::loadUserRegistry();
}

bool seed(const QList<SeedRecord> &records)
{
    vq::prepareUserRegistryKey();
    QMutexLocker lock(&vq::userRegistryMutex);
    vq::loadUserRegistry();
    quint32 time = 1000;
    for (const SeedRecord &seedRecord : records) {
        vq::UserRecord *record = vq::recordUserLogin(seedRecord.id, seedRecord.kind, seedRecord.userName,
                                                     seedRecord.login2, vq::md5Hex(QStringLiteral("heslo")));
        record->lastLogin = time++;
        for (const QString &item : seedRecord.admins)
            record->accounts.append(adminEntry(item));
        if (!vq::saveUserRecord(*record))
            return false;
    }
    return true;
}

// The stored record of a key after a fresh load, as "kind id userName
// hash-prefix accounts"; empty when there is none.
QString storedRecord(const QByteArray &key)
{
    QMutexLocker lock(&vq::userRegistryMutex);
    vq::loadUserRegistry();
    const vq::UserRecord *record = vq::findUserRecordByKey(key);
    if (!record)
        return QString();
    QStringList accounts;
    for (const vq::LinkedAccount &account : record->accounts)
        accounts << account.userName + QLatin1Char('=') + account.login2 + QLatin1Char('/')
                        + account.passwordHash.left(4);
    return QStringLiteral("%1 %2 %3 %4 %5")
        .arg(QChar::fromLatin1(record->kind))
        .arg(record->id)
        .arg(QString::fromUtf8(record->userName), QString::fromLatin1(record->passwordHash.left(4)),
             accounts.join(QLatin1Char(',')));
}

// Holds the registry like a login does until told to let go.
class RegistryHolder : public QThread
{
public:
    QAtomicInt locked;
    QAtomicInt release;

protected:
    void run() override
    {
        QMutexLocker lock(&vq::userRegistryMutex);
        locked.storeRelease(1);
        while (!release.loadAcquire())
            QThread::yieldCurrentThread();
    }
};

} // namespace

Q_DECLARE_METATYPE(QList<SeedRecord>)

class TestUserRegistry : public QObject
{
    Q_OBJECT

private slots:
    void init() { clearRegistry(); }

    void defaultAdmin_data()
    {
        QTest::addColumn<QList<SeedRecord>>("records");
        QTest::addColumn<int>("result");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("login");
        QTest::newRow("nobody") << QList<SeedRecord>() << -1 << "" << "";
        QTest::newRow("one administrator")
            << QList<SeedRecord>{{5, 'A', "spravce", "spravce@skola.cz", {}}} << 1 << "spravce"
            << "spravce@skola.cz";
        QTest::newRow("administrator without login2")
            << QList<SeedRecord>{{5, 'A', "spravce", "", {}}} << 1 << "spravce" << "spravce";
        QTest::newRow("two administrators")
            << QList<SeedRecord>{{5, 'A', "spravce", "", {}}, {6, 'A', "druhy", "", {}}} << -2 << "" << "";
        QTest::newRow("administrator and its teacher")
            << QList<SeedRecord>{{5, 'A', "spravce", "", {}}, {8, 'T', "ucitel", "u@s.cz", {"spravce="}}} << 1
            << "spravce" << "spravce";
        QTest::newRow("teacher of another administrator")
            << QList<SeedRecord>{{5, 'A', "spravce", "", {}}, {8, 'T', "ucitel", "u@s.cz", {"jiny="}}} << -2 << ""
            << "";
        QTest::newRow("teachers sharing one")
            << QList<SeedRecord>{{8, 'T', "ucitel", "u@s.cz", {"a=a@s.cz", "b="}},
                                 {9, 'T', "ucitelka", "v@s.cz", {"c=", "b="}}}
            << 0 << "b" << "b";
        QTest::newRow("teachers sharing none")
            << QList<SeedRecord>{{8, 'T', "ucitel", "u@s.cz", {"a="}}, {9, 'T', "ucitelka", "v@s.cz", {"c="}}} << -2
            << "" << "";
        QTest::newRow("teachers sharing two")
            << QList<SeedRecord>{{8, 'T', "ucitel", "u@s.cz", {"a=", "b="}},
                                 {9, 'T', "ucitelka", "v@s.cz", {"b=", "a="}}}
            << -2 << "" << "";
        QTest::newRow("one teacher, one administrator entry")
            << QList<SeedRecord>{{8, 'T', "ucitel", "u@s.cz", {"a=a@s.cz"}}, {3, 'S', "zak", "z@s.cz", {"q="}}} << 0
            << "a" << "a@s.cz";
    }

    void defaultAdmin()
    {
        QFETCH(QList<SeedRecord>, records);
        QFETCH(int, result);
        QFETCH(QString, name);
        QFETCH(QString, login);
        QVERIFY(seed(records));
        vq::UserCredentials out;
        out.name = QStringLiteral("stale");
        QCOMPARE(vq::defaultAdminCredentials(out), result);
        if (result < 0)
            return;
        QCOMPARE(out.name, name);
        QCOMPARE(out.login, login);
        QCOMPARE(out.password.size(), 32);
    }

    void accountCredentials_data()
    {
        QTest::addColumn<QByteArray>("hash");
        QTest::addColumn<QByteArray>("login2");
        QTest::addColumn<QString>("teacher");   // the teacher's record afterwards
        QTest::addColumn<QByteArray>("adminKey");
        QTest::addColumn<QString>("admin");     // the administrator's own record afterwards
        const QByteArray newHash = vq::md5Hex(QStringLiteral("nove"));
        const QString oldAdmin = QString::fromLatin1(vq::md5Hex(QStringLiteral("spravce-heslo")).left(4));
        const QString oldOwn = QString::fromLatin1(vq::md5Hex(QStringLiteral("heslo")).left(4));
        const QString fresh = QString::fromLatin1(newHash.left(4));
        QTest::newRow("password") << newHash << QByteArray() << "T 8 ucitel " + oldOwn + " spravce=sp@s.cz/" + fresh
                                  << QByteArray("sp@s.cz") << "A 5 spravce " + fresh + " ";
        QTest::newRow("login2") << QByteArray() << QByteArray("novy@s.cz")
                                << "T 8 ucitel " + oldOwn + " spravce=novy@s.cz/" + oldAdmin
                                << QByteArray("novy@s.cz") << "A 5 spravce " + oldOwn + " ";
        QTest::newRow("both empty") << QByteArray() << QByteArray()
                                    << "T 8 ucitel " + oldOwn + " spravce=sp@s.cz/" + oldAdmin
                                    << QByteArray("sp@s.cz") << "A 5 spravce " + oldOwn + " ";
    }

    void accountCredentials()
    {
        QFETCH(QByteArray, hash);
        QFETCH(QByteArray, login2);
        QFETCH(QString, teacher);
        QFETCH(QByteArray, adminKey);
        QFETCH(QString, admin);
        QVERIFY(seed({{5, 'A', "spravce", "sp@s.cz", {}}, {8, 'T', "ucitel", "u@s.cz", {"spravce=sp@s.cz"}}}));
        vq::updateAccountCredentials("spravce", hash, login2);
        QCOMPARE(storedRecord("u@s.cz"), teacher);
        QCOMPARE(storedRecord(adminKey), admin);
        if (!login2.isEmpty())
            QCOMPARE(vq::userDisplayName(QStringLiteral("spravce")), QString::fromUtf8(login2));
    }

    void reportedRecord_data()
    {
        QTest::addColumn<QByteArray>("userName");
        QTest::addColumn<QByteArray>("hash");
        QTest::addColumn<QByteArray>("login2");
        QTest::addColumn<int>("id");
        QTest::addColumn<QByteArray>("key");     // where the record is found afterwards
        QTest::addColumn<QString>("record");
        QTest::addColumn<bool>("otherKept");     // the record "jiny" under "x@s.cz"
        const QString old = QString::fromLatin1(vq::md5Hex(QStringLiteral("heslo")).left(4));
        QTest::newRow("new login2 moves the key") << QByteArray("ucitel") << QByteArray() << QByteArray("zz@s.cz") << 8
                                                  << QByteArray("zz@s.cz") << "T 8 ucitel " + old + " " << true;
        QTest::newRow("other id leaves the record") << QByteArray("ucitel") << QByteArray() << QByteArray("zz@s.cz")
                                                    << 9 << QByteArray("u@s.cz") << "T 8 ucitel " + old + " " << true;
        QTest::newRow("same key, new digest") << QByteArray("ucitel") << QByteArray("abcd0123456789abcdef0123456789ab")
                                              << QByteArray("u@s.cz") << 8 << QByteArray("u@s.cz")
                                              << "T 8 ucitel abcd " << true;
        QTest::newRow("key of another account") << QByteArray("ucitel") << QByteArray() << QByteArray("x@s.cz") << 8
                                                << QByteArray("x@s.cz") << "T 8 ucitel " + old + " " << false;
    }

    void reportedRecord()
    {
        QFETCH(QByteArray, userName);
        QFETCH(QByteArray, hash);
        QFETCH(QByteArray, login2);
        QFETCH(int, id);
        QFETCH(QByteArray, key);
        QFETCH(QString, record);
        QFETCH(bool, otherKept);
        QVERIFY(seed({{8, 'T', "ucitel", "u@s.cz", {}}, {11, 'T', "jiny", "x@s.cz", {}}}));
        vq::updateUserRecord(userName, hash, login2, id);
        QCOMPARE(storedRecord(key), record);
        QCOMPARE(vq::settingsStore()->contains(QStringLiteral("userData[11]")), otherKept);
        QCOMPARE(vq::userDisplayName(QString::fromUtf8(userName)), QString::fromUtf8(login2));
    }

    void reportedRecordWaitsForLogin()
    {
        QVERIFY(seed({{8, 'T', "ucitel", "u@s.cz", {}}}));
        RegistryHolder holder;
        holder.start();
        QDeadlineTimer deadline(60000);
        while (!holder.locked.loadAcquire() && !deadline.hasExpired())
            QThread::yieldCurrentThread();
        QVERIFY2(holder.locked.loadAcquire(), "the holder never took the registry");
        QThread *reporter = QThread::create([] { vq::updateUserRecord("ucitel", QByteArray(), "nove@s.cz", 8); });
        reporter->start();
        // While the login holds the registry the report cannot land.
        QVERIFY(!reporter->isFinished());
        holder.release.storeRelease(1);
        QVERIFY(holder.wait(60000));
        QVERIFY(reporter->wait(60000));
        delete reporter;
        QVERIFY(storedRecord("nove@s.cz").startsWith(QStringLiteral("T 8 ucitel ")));
    }

    void displayNames_data()
    {
        QTest::addColumn<QString>("before");    // display name of "karel" before; "" none
        QTest::addColumn<bool>("fromTitle");    // merged as a title's rows, else as reported names
        QTest::addColumn<QString>("after");
        QTest::newRow("title gives a new name") << "" << true << "Karel Z Titulu";
        QTest::newRow("title keeps a known name") << "Karel Známý" << true << "Karel Známý";
        QTest::newRow("reported names replace") << "Karel Známý" << false << "Karel Nahlášený";
    }

    void displayNames()
    {
        QFETCH(QString, before);
        QFETCH(bool, fromTitle);
        QFETCH(QString, after);
        const QString login = QStringLiteral("karel.%1").arg(QTest::currentDataTag()).replace(QLatin1Char(' '), QLatin1Char('_'));
        if (!before.isEmpty())
            vq::mergeDisplayNames({{login, before}});
        if (fromTitle) {
            vq::FileUser row;
            row.login = login;
            row.login2 = QStringLiteral("Karel Z Titulu");
            vq::FileUser bare;
            bare.login = QStringLiteral("bez.jmena");
            vq::mergeTitleUserNames({row, bare}, QStringLiteral("titul.vq"));
            QCOMPARE(vq::userDisplayName(QStringLiteral("bez.jmena")), QStringLiteral("bez.jmena"));
        } else {
            vq::mergeDisplayNames({{login, QStringLiteral("Karel Nahlášený")}, {QStringLiteral("prazdny"), QString()}});
            QCOMPARE(vq::userDisplayName(QStringLiteral("prazdny")), QStringLiteral("prazdny"));
        }
        QCOMPARE(vq::userDisplayName(login), after);
    }

    void forgetTeachersOfAdmin()
    {
        QVERIFY(seed({{5, 'A', "spravce", "", {}},
                      {8, 'T', "ucitel", "u@s.cz", {"jiny=", "spravce="}},
                      {9, 'T', "ucitelka", "v@s.cz", {"jiny="}},
                      {3, 'S', "zak", "z@s.cz", {"spravce="}}}));
        vq::UserCredentials admin;
        admin.name = QStringLiteral("spravce");
        {
            QMutexLocker lock(&vq::userRegistryMutex);
            vq::loadUserRegistry();
        }
        vq::forgetUsersOfAdmin(admin);
        QVERIFY(!vq::settingsStore()->contains(QStringLiteral("userData[8]")));
        QVERIFY(vq::settingsStore()->contains(QStringLiteral("userData[9]")));
        QVERIFY(vq::settingsStore()->contains(QStringLiteral("userData[5]")));
        QVERIFY(vq::settingsStore()->contains(QStringLiteral("userData[3]")));
        QVERIFY(storedRecord("u@s.cz").isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestUserRegistry)
#include "tst_userregistry.moc"
