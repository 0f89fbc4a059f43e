// The roles of logins the web service reported: the online-user text, user
// records, the owner they belong to, and the local user registry learning
// an account's login2 from a record.

#include "StoredStudent.h"

#include "app/UserCredentials.h"
#include "net/OnlineUsers.h"
#include "users/UserRegistry.h"

#include "soapStub.h"

#include <QMutexLocker>
#include <QtTest>

#include <deque>

namespace {

// Replaces the whole set of credentials, so everything but the login is back at its default. The
// tests use it to choose whose roles vq::onlineUserState answers for.
void logInAs(const QString &user)
{
    vq::UserCredentials credentials;
    credentials.login = user;
    vq::setCurrentUser(credentials);
}

// User records over texts that live as long as this object.
struct WireUsers
{
    // Deques, because appending to one leaves references to its earlier elements valid. In a
    // vector, a later add() could reallocate and leave the pointers in the records and in list
    // dangling.
    std::deque<std::string> texts;
    std::deque<ns2__UserRec> records;
    std::deque<int> ids;
    std::vector<ns2__UserRec *> list;

    std::string *text(const char *value)
    {
        texts.emplace_back(value);
        return &texts.back();
    }
    void add(const char *userName, const char *role, const char *login2, int id)
    {
        records.emplace_back();
        ns2__UserRec &rec = records.back();
        // An empty value still becomes a pointer to an empty string, not a null pointer. Members
        // not set here keep their defaults, which userRecords checks through addrCity and admId.
        rec.userName = text(userName);
        rec.userRole = text(role);
        rec.login2 = text(login2);
        ids.push_back(id);
        rec.id = &ids.back();
        list.push_back(&rec);
    }
};

} // namespace

// The role table outlives a single test function, so each test logs in under owner names that no
// other test uses.
class TstOnlineUsers : public QObject
{
    Q_OBJECT

private slots:
    void onlineUserText_data();
    void onlineUserText();
    void ownerChanges();
    void userRecords();
};

void TstOnlineUsers::onlineUserText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("entries");
    QTest::addColumn<QStringList>("logins");
    QTest::addColumn<QStringList>("roles");
    // logins and roles are read by the same index and need equal lengths. "jiny" is not in the
    // text and stands for an unknown login, whose role is empty.
    QTest::newRow("two entries") << "anna - Anna Malá/teacher#petr - Petr/student"
                                 << QStringList{"anna - Anna Malá/teacher", "petr - Petr/student"}
                                 << QStringList{"anna", "petr", "jiny"} << QStringList{"teacher", "student", ""};
    QTest::newRow("empty parts dropped") << "##anna - A/teacher##" << QStringList{"anna - A/teacher"}
                                         << QStringList{"anna"} << QStringList{"teacher"};
    // Without " - " there is no login to store a role for, yet the part is still returned as an
    // entry.
    QTest::newRow("no dash") << "anna/teacher" << QStringList{"anna/teacher"} << QStringList{"anna"}
                             << QStringList{""};
    // The only slash comes before " - ", so "x - y" is not taken as a role, neither for "anna" nor
    // for "anna/x".
    QTest::newRow("slash before the dash") << "anna/x - y" << QStringList{"anna/x - y"}
                                           << QStringList{"anna", "anna/x"} << QStringList{"", ""};
    QTest::newRow("ends with a slash") << "anna - A/" << QStringList{"anna - A/"} << QStringList{"anna"}
                                       << QStringList{""};
    // The login ends at the last " - ": "jan - novak" gets the role teacher and "jan" alone gets
    // none.
    QTest::newRow("login with a dash") << "jan - novak - Jan/teacher" << QStringList{"jan - novak - Jan/teacher"}
                                       << QStringList{"jan - novak", "jan"} << QStringList{"teacher", ""};
    // The name may hold slashes itself: of "E/x/admin" only "admin" is the role.
    QTest::newRow("last slash counts") << "eva - E/x/admin" << QStringList{"eva - E/x/admin"} << QStringList{"eva"}
                                       << QStringList{"admin"};
}

void TstOnlineUsers::onlineUserText()
{
    QFETCH(QString, text);
    QFETCH(QStringList, entries);
    QFETCH(QStringList, logins);
    QFETCH(QStringList, roles);
    // A fresh owner for every row: the table starts empty.
    const QString owner = QStringLiteral("owner-") + QLatin1String(QTest::currentDataTag());
    logInAs(owner);
    const std::string wire = text.toStdString();
    // The call returns the entries and also stores the roles, so it has to precede the lookups
    // below.
    QCOMPARE(vq::parseOnlineUsers(owner, &wire), entries);
    for (int i = 0; i < logins.size(); ++i)
        QCOMPARE(vq::onlineUserState(logins.at(i)), roles.at(i));
    QCOMPARE(vq::parseOnlineUsers(owner, nullptr), QStringList());
}

void TstOnlineUsers::ownerChanges()
{
    logInAs(QStringLiteral("ucitelA"));
    const std::string first = "anna - A/teacher";
    vq::parseOnlineUsers(QStringLiteral("ucitelA"), &first);
    QCOMPARE(vq::onlineUserState(QStringLiteral("anna")), QStringLiteral("teacher"));
    QVERIFY(!vq::onlineUsersUnknown());
    // Another user logged in: nothing is known for him.
    logInAs(QStringLiteral("ucitelB"));
    QCOMPARE(vq::onlineUserState(QStringLiteral("anna")), QString());
    // A's roles are still stored here; they just don't count for B, as the switch back to A below
    // shows.
    QVERIFY(vq::onlineUsersUnknown());
    // Nothing usable for B leaves A's roles alone.
    const std::string useless = "petr";
    vq::parseOnlineUsers(QStringLiteral("ucitelB"), &useless);
    logInAs(QStringLiteral("ucitelA"));
    QCOMPARE(vq::onlineUserState(QStringLiteral("anna")), QStringLiteral("teacher"));
    // B's first data drop all of A's.
    const std::string second = "petr - P/student";
    // A is still logged in at this point: the owner passed in, not the current login, decides
    // whose data these are.
    vq::parseOnlineUsers(QStringLiteral("ucitelB"), &second);
    QCOMPARE(vq::onlineUserState(QStringLiteral("anna")), QString());
    logInAs(QStringLiteral("ucitelB"));
    QCOMPARE(vq::onlineUserState(QStringLiteral("petr")), QStringLiteral("student"));
    QCOMPARE(vq::onlineUserState(QStringLiteral("anna")), QString());
    // The same owner adds and replaces without dropping the others.
    const std::string third = "anna - A/admin#petr - P/teacher";
    vq::parseOnlineUsers(QStringLiteral("ucitelB"), &third);
    const std::string fourth = "eva - E/student";
    // This text names only eva, so petr and anna must keep the roles from the text before.
    vq::parseOnlineUsers(QStringLiteral("ucitelB"), &fourth);
    QCOMPARE(vq::onlineUserState(QStringLiteral("petr")), QStringLiteral("teacher"));
    QCOMPARE(vq::onlineUserState(QStringLiteral("anna")), QStringLiteral("admin"));
    QCOMPARE(vq::onlineUserState(QStringLiteral("eva")), QStringLiteral("student"));
}

void TstOnlineUsers::userRecords()
{
    QVERIFY(vqtest::storeStudent(8101, "karel.novy", QByteArray(), QStringLiteral("heslo")));
    logInAs(QStringLiteral("spravce"));
    WireUsers wire;
    wire.add("karel.novy", "student", "karel@skola.cz", 8101);
    // A record without a user name is still converted, but its role must not be filed under the
    // empty login, which is looked up below.
    wire.add("", "teacher", "bez.jmena", 8102);
    wire.add("tichy", "", "", 8103);
    // The null entry is skipped: four pointers go in and three records come out.
    wire.list.push_back(nullptr);
    QVERIFY(vq::toUserRecs(QStringLiteral("spravce"), {}).isEmpty());
    const QList<vq::UserRec> users = vq::toUserRecs(QStringLiteral("spravce"), wire.list);
    QCOMPARE(users.size(), 3);
    QCOMPARE(users.at(0).userName, QStringLiteral("karel.novy"));
    QCOMPARE(users.at(0).id, 8101);
    QCOMPARE(users.at(0).addrCity, QString());
    QCOMPARE(users.at(0).admId, 0);
    QVERIFY(!users.at(0).online);
    QCOMPARE(users.at(1).login2, QStringLiteral("bez.jmena"));
    QCOMPARE(vq::onlineUserState(QStringLiteral("karel.novy")), QStringLiteral("student"));
    QCOMPARE(vq::onlineUserState(QString()), QString());
    QCOMPARE(vq::onlineUserState(QStringLiteral("tichy")), QString());
    QVERIFY(!vq::onlineUsersUnknown());
    // The registry learnt the login2 of the account it knew without one.
    QCOMPARE(vq::reportedLogin2("karel.novy"), QByteArray("karel@skola.cz"));
    // Held to the end of the function, so it covers both the loading and the reading through the
    // record pointer.
    QMutexLocker lock(&vq::userRegistryMutex);
    vq::loadUserRegistry();
    const vq::UserRecord *record = vq::findUserRecord("karel.novy");
    QVERIFY(record);
    QCOMPARE(record->login2, QByteArray("karel@skola.cz"));
}

QTEST_GUILESS_MAIN(TstOnlineUsers)
#include "tst_onlineusers.moc"
