// The current user's credentials, read from worker threads while a login
// replaces them.

#include "app/UserCredentials.h"

#include <QAtomicInt>
#include <QThread>
#include <QtTest>

namespace {

vq::UserCredentials credentialSet(int n)
{
    vq::UserCredentials set;
    set.name = QStringLiteral("Jméno %1").arg(n);
    set.login = QStringLiteral("login%1@skola.cz").arg(n);
    set.password = QStringLiteral("heslo-%1").arg(n).repeated(n % 7 + 1);
    return set;
}

// The number a whole set was made from, or -1 for a mixed or broken one.
int setNumber(const vq::UserCredentials &set)
{
    if (set.name.isEmpty() && set.login.isEmpty() && set.password.isEmpty())
        return 0;
    const int n = set.name.mid(6).toInt();
    const vq::UserCredentials expected = credentialSet(n);
    return set.name == expected.name && set.login == expected.login && set.password == expected.password ? n : -1;
}

} // namespace

class TestUserCredentials : public QObject
{
    Q_OBJECT

private slots:
    void copiesShareNothing();
    void readersSeeWholeSets();
};

void TestUserCredentials::copiesShareNothing()
{
    vq::UserCredentials mine = credentialSet(3);
    vq::setCurrentUser(mine);
    const vq::UserCredentials taken = vq::currentUser();
    QVERIFY(!taken.name.isSharedWith(mine.name));
    QVERIFY(!taken.password.isSharedWith(mine.password));
    QVERIFY(!taken.password.isSharedWith(vq::currentUser().password));
    mine.password[0] = QLatin1Char('X');
    QCOMPARE(vq::currentUser().password, credentialSet(3).password);
    vq::setCurrentUser(vq::UserCredentials());
    QCOMPARE(setNumber(vq::currentUser()), 0);
}

void TestUserCredentials::readersSeeWholeSets()
{
    vq::setCurrentUser(vq::UserCredentials());
    QAtomicInt stop(0);
    QAtomicInt broken(0);
    QAtomicInt reads(0);
    QList<QThread *> readers;
    for (int r = 0; r < 3; ++r) {
        readers.append(QThread::create([&] {
            while (!stop.loadAcquire()) {
                if (setNumber(vq::currentUser()) < 0)
                    broken.ref();
                reads.ref();
            }
        }));
        readers.last()->start();
    }
    QThread *writer = QThread::create([] {
        for (int n = 1; n <= 20000; ++n)
            vq::setCurrentUser(credentialSet(n));
    });
    writer->start();
    QVERIFY(writer->wait(120000));
    stop.storeRelease(1);
    for (QThread *reader : readers) {
        QVERIFY(reader->wait(120000));
        delete reader;
    }
    delete writer;
    QVERIFY(reads.loadAcquire() > 0);
    QCOMPARE(broken.loadAcquire(), 0);
    QCOMPARE(setNumber(vq::currentUser()), 20000);
}

QTEST_GUILESS_MAIN(TestUserCredentials)
#include "tst_usercredentials.moc"
