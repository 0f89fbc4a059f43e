/*
 * Checks the dated MD5 request token, the server clock offset that decides its date, and the
 * masking of the token in logged URLs. Expected tokens come either from serviceToken(), which
 * rebuilds them independently of the tested code, or from fixed digests. The tests share two
 * pieces of state outside the test object: vq::serverTimeOffset and the salt stored in the user's
 * settings. init() resets both before each test and each data row, so a test that sets neither
 * runs with the default salt and a service clock 90 minutes ahead.
 */
#include "util/RequestToken.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QSettings>
#include <QtTest>

namespace {

// Month and day count from 1. Qt::UTC keeps the result independent of the time zone of the machine
// running the tests.
qint64 utcMSecs(int y, int mo, int d, int h, int mi)
{
    return QDateTime(QDate(y, mo, d), QTime(h, mi), Qt::UTC).toMSecsSinceEpoch();
}

// The token as the web service computes it, with its own MD5.
QString serviceToken(const QString &salt, const QString &user, const QString &digest,
                     const QString &date)
{
    // The user name follows the salt with no separator; only the digest and the date are set off
    // by '-'. For user "eva", digest "ab12" and date "20261217" the hashed text is the salt
    // followed by "eva-AB12-20261217".
    const QByteArray input = (salt + user + QLatin1Char('-') + digest.toUpper()
                              + QLatin1Char('-') + date).toUtf8();
    return QString::fromLatin1(QCryptographicHash::hash(input, QCryptographicHash::Md5).toHex()).toUpper();
}

// QSettings cannot be copied, so this must stay a single return of an unnamed temporary, built
// directly in the caller's variable. The two names have to select the settings that
// vq::requestTokenSalt() reads, or the salt rows would write where nobody looks.
QSettings userSettings()
{
    return QSettings(QStringLiteral("Quorvel"), QStringLiteral("Folvex"));
}

} // namespace

class TestRequestToken : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void md5Hex();
    void md5Matches();
    void setServerTime();
    void tokenDate_data();
    void tokenDate();
    void tokenForFixedTime();
    void tokenCaseRules();
    void saltComesFromSettings_data();
    void saltComesFromSettings();
    void currentToken();
    void hashIsKeptOutOfLogs_data();
    void hashIsKeptOutOfLogs();
};

// Qt Test calls this by its name before every test function and every data row.
void TestRequestToken::init()
{
    // 5400000 ms is 1.5 hours. tokenForFixedTime, tokenCaseRules and saltComesFromSettings count
    // on this value without setting it, so changing it moves their dates.
    vq::serverTimeOffset.storeRelaxed(5400000);
    QSettings settings = userSettings();
    settings.remove(QLatin1String(vq::requestTokenSaltKey));
}

void TestRequestToken::md5Hex()
{
    QCOMPARE(vq::md5Hex(QString()), QByteArray("d41d8cd98f00b204e9800998ecf8427e"));
    QCOMPARE(vq::md5Hex(QStringLiteral("")), QByteArray("d41d8cd98f00b204e9800998ecf8427e"));
    // UTF-8 bytes of the Czech text (digest made with Python's hashlib).
    QCOMPARE(vq::md5Hex(QStringLiteral("Příliš žluťoučký kůň")),
             QByteArray("7f940131395ca5cd8dab278f23293d20"));
    // This digest of "heslo" serves as the password digest in most of the token tests below.
    QCOMPARE(vq::md5Hex(QStringLiteral("heslo")), QByteArray("955db0b81ef1989b4a4dfeae8061a9a6"));
}

void TestRequestToken::md5Matches()
{
    QVERIFY(vq::md5Matches(QStringLiteral("955db0b81ef1989b4a4dfeae8061a9a6"), QStringLiteral("heslo")));
    // The stored digest is compared case-sensitively with lower-case hex, unlike in the token,
    // where the digest is upper-cased first.
    QVERIFY(!vq::md5Matches(QStringLiteral("955DB0B81EF1989B4A4DFEAE8061A9A6"), QStringLiteral("heslo")));
    QVERIFY(!vq::md5Matches(QStringLiteral("955db0b81ef1989b4a4dfeae8061a9a6"), QStringLiteral("Heslo")));
    // An empty stored digest matches nothing, not even an empty text, whose digest still has 32
    // characters.
    QVERIFY(!vq::md5Matches(QString(), QString()));
}

void TestRequestToken::setServerTime()
{
    // A service clock one minute ahead of ours.
    const QDateTime ahead = QDateTime::currentDateTimeUtc().addSecs(60);
    // The format drops the milliseconds, so the service time sent can be up to 999 ms earlier than
    // the moment computed above.
    QString text = ahead.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    const QString sent = text;
    vq::setServerTime(text);
    // The argument is changed in place: blanks become 'T' and a 'Z' is appended, which makes it an
    // ISO 8601 time in UTC.
    QCOMPARE(text, QString(sent).replace(QLatin1Char(' '), QLatin1Char('T')) + QLatin1Char('Z'));
    const qint64 offset = vq::serverTimeOffset.loadRelaxed();
    // The lost milliseconds and the time spent up to the call only lower the offset. If our clock
    // reads 10:00:00.400, the text says 10:01:00; read at 10:00:00.402, that gives 59598. The
    // lower bound leaves three seconds for a slow machine.
    QVERIFY2(offset > 57000 && offset <= 60000, qPrintable(QString::number(offset)));

    // The text is rewritten before it is known to be a time, but one that cannot be parsed leaves
    // the last good offset in place.
    QString garbage = QStringLiteral("not a time");
    vq::setServerTime(garbage);
    QCOMPARE(garbage, QStringLiteral("notTaTtimeZ"));
    QCOMPARE(vq::serverTimeOffset.loadRelaxed(), offset);

    QString empty;
    vq::setServerTime(empty);
    QCOMPARE(vq::serverTimeOffset.loadRelaxed(), offset);

    // Ten o'clock on a day long past: a large negative offset.
    QString past = QStringLiteral("2000-01-01 10:00:00");
    // setServerTime reads the clock somewhere between these two readings, so the offset must lie
    // between service - after and service - before, whatever the call takes.
    const qint64 before = QDateTime::currentMSecsSinceEpoch();
    vq::setServerTime(past);
    const qint64 after = QDateTime::currentMSecsSinceEpoch();
    const qint64 service = utcMSecs(2000, 1, 1, 10, 0);
    QVERIFY(vq::serverTimeOffset.loadRelaxed() <= service - before);
    QVERIFY(vq::serverTimeOffset.loadRelaxed() >= service - after);
}

// Each date is the UTC day of local + offset. The qint64() casts are needed because Qt Test checks
// a value's type against its column, and a plain int would not fit.
void TestRequestToken::tokenDate_data()
{
    QTest::addColumn<qint64>("local");
    QTest::addColumn<qint64>("offset");
    QTest::addColumn<QString>("date");
    QTest::newRow("23:00 UTC is the next day") << utcMSecs(2026, 12, 17, 23, 0) << qint64(5400000) << "20261218";
    // 22:29 plus 1:30 is 23:59, the last minute of the 17th; a minute later the sum is exactly
    // midnight and the date turns.
    QTest::newRow("22:29 UTC is the same day") << utcMSecs(2026, 12, 17, 22, 29) << qint64(5400000) << "20261217";
    QTest::newRow("22:30 UTC turns the day") << utcMSecs(2026, 12, 17, 22, 30) << qint64(5400000) << "20261218";
    QTest::newRow("no offset") << utcMSecs(2026, 12, 31, 23, 59) << qint64(0) << "20261231";
    // A negative offset can lead back over a year's end: 00:30 less one hour is 23:30 on 31
    // December 2026.
    QTest::newRow("service behind") << utcMSecs(2027, 1, 1, 0, 30) << qint64(-3600000) << "20261231";
    QTest::newRow("leap day") << utcMSecs(2028, 2, 28, 23, 0) << qint64(5400000) << "20280229";
}

void TestRequestToken::tokenDate()
{
    QFETCH(qint64, local);
    QFETCH(qint64, offset);
    QFETCH(QString, date);
    vq::serverTimeOffset.storeRelaxed(offset);
    const QString digest = QStringLiteral("955db0b81ef1989b4a4dfeae8061a9a6");
    // The date is visible only through the hash, so a wrong day shows up as a wholly different
    // token.
    QCOMPARE(vq::datedRequestTokenAt(QStringLiteral("Jan.Novak"), digest, local),
             serviceToken(QLatin1String(vq::defaultRequestTokenSalt), QStringLiteral("Jan.Novak"),
                          digest, date));
}

void TestRequestToken::tokenForFixedTime()
{
    // Digests made with Python's hashlib over the documented input.
    const QString digest = QStringLiteral("955db0b81ef1989b4a4dfeae8061a9a6");
    // With init()'s offset, 23:00 is 00:30 on the 18th for the service, while 08:00 below is 09:30
    // and stays on the 17th.
    QCOMPARE(vq::datedRequestTokenAt(QStringLiteral("Jan.Novak"), digest, utcMSecs(2026, 12, 17, 23, 0)),
             QStringLiteral("B38AE02B2208F05BBB59CC0FED049D15"));
    QCOMPARE(vq::datedRequestTokenAt(QStringLiteral("Jan.Novak"), digest, utcMSecs(2026, 12, 17, 8, 0)),
             QStringLiteral("B80E76DD809A4AFA2AB52931D9D2E0B8"));
    // A stored salt must have this length as well to be accepted, see saltComesFromSettings_data.
    QCOMPARE(QString::fromLatin1(vq::defaultRequestTokenSalt).size(), 12);
}

void TestRequestToken::tokenCaseRules()
{
    // The service's clock shows 13:30 here, so adding an hour below stays within the day and
    // adding 86400000 ms, a full day, leaves it.
    const qint64 t = utcMSecs(2026, 6, 1, 12, 0);
    const QString lower = QStringLiteral("955db0b81ef1989b4a4dfeae8061a9a6");
    const QString token = vq::datedRequestTokenAt(QStringLiteral("Jan"), lower, t);
    QCOMPARE(token.size(), 32);
    QCOMPARE(token, token.toUpper());
    // The password digest is upper-cased, the user name keeps its case.
    QCOMPARE(vq::datedRequestTokenAt(QStringLiteral("Jan"), lower.toUpper(), t), token);
    QVERIFY(vq::datedRequestTokenAt(QStringLiteral("jan"), lower, t) != token);
    // The same day gives the same token, the next day another.
    QCOMPARE(vq::datedRequestTokenAt(QStringLiteral("Jan"), lower, t + 3600000), token);
    QVERIFY(vq::datedRequestTokenAt(QStringLiteral("Jan"), lower, t + 86400000) != token);
}

// A stored salt counts only if it is exactly 12 ASCII letters and digits; otherwise the default
// one is used. The rows with '-' and 'é' have the right length, so only the character can reject
// them.
void TestRequestToken::saltComesFromSettings_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("used");
    QTest::newRow("valid") << "ABCdef123456" << "ABCdef123456";
    QTest::newRow("too short") << "ABC123" << QString::fromLatin1(vq::defaultRequestTokenSalt);
    QTest::newRow("too long") << "ABCdef1234567" << QString::fromLatin1(vq::defaultRequestTokenSalt);
    QTest::newRow("not letters and digits") << "ABCdef-23456" << QString::fromLatin1(vq::defaultRequestTokenSalt);
    QTest::newRow("non-ASCII letter") << QStringLiteral("ABCdéf123456") << QString::fromLatin1(vq::defaultRequestTokenSalt);
    QTest::newRow("empty") << "" << QString::fromLatin1(vq::defaultRequestTokenSalt);
}

void TestRequestToken::saltComesFromSettings()
{
    QFETCH(QString, stored);
    QFETCH(QString, used);
    QCOMPARE(vq::requestTokenSalt(), QString::fromLatin1(vq::defaultRequestTokenSalt));
    {
        QSettings settings = userSettings();
        // QSettings objects of one process with the same names share their values, so the tested
        // code sees this one; sync() also writes it to storage.
        settings.setValue(QLatin1String(vq::requestTokenSaltKey), stored);
        settings.sync();
    }
    QCOMPARE(vq::requestTokenSalt(), used);
    const qint64 t = utcMSecs(2026, 12, 17, 8, 0);
    QCOMPARE(vq::datedRequestTokenAt(QStringLiteral("eva"), QStringLiteral("ab12"), t),
             serviceToken(used, QStringLiteral("eva"), QStringLiteral("ab12"), QStringLiteral("20261217")));
}

void TestRequestToken::currentToken()
{
    // Without an offset the token's day is the plain UTC day, which the checks below can work out
    // from the system clock.
    vq::serverTimeOffset.storeRelaxed(0);
    const QString before = vq::datedRequestTokenAt(QStringLiteral("x"), QStringLiteral("y"),
                                                   QDateTime::currentMSecsSinceEpoch());
    const QString token = vq::datedRequestToken(QStringLiteral("x"), QStringLiteral("y"));
    const QString after = vq::datedRequestTokenAt(QStringLiteral("x"), QStringLiteral("y"),
                                                  QDateTime::currentMSecsSinceEpoch());
    // Midnight may pass between the three calls. The token then equals the one made before or the
    // one made after, so accepting either keeps the test steady.
    QVERIFY(token == before || token == after);
    const QString today = QDateTime::currentDateTimeUtc().date().toString(QStringLiteral("yyyyMMdd"));
    const QString expected = serviceToken(QLatin1String(vq::defaultRequestTokenSalt), QStringLiteral("x"),
                                          QStringLiteral("y"), today);
    if (token != expected)
        QCOMPARE(QDateTime::currentDateTimeUtc().time().hour(), 0); // only across midnight
}

// Only the value is masked, up to the next '&', '#' or the end. The key matches in any case and
// keeps its spelling, and it must be the whole parameter name, so "hashtag" is left alone.
void TestRequestToken::hashIsKeptOutOfLogs_data()
{
    QTest::addColumn<QString>("url");
    QTest::addColumn<QString>("logged");
    QTest::newRow("middle") << "http://portal/group?login=jan&hash=B38AE02B2208F05B&x=1"
                            << "http://portal/group?login=jan&hash=***&x=1";
    QTest::newRow("end") << "http://portal/group?login=jan&hash=B38AE02B2208F05B"
                         << "http://portal/group?login=jan&hash=***";
    QTest::newRow("first") << "http://portal/g?hash=abc#top" << "http://portal/g?hash=***#top";
    QTest::newRow("upper case key") << "http://p/g?a=1&HASH=abc" << "http://p/g?a=1&HASH=***";
    QTest::newRow("no hash") << "http://portal/group?login=jan&hashtag=x" << "http://portal/group?login=jan&hashtag=x";
}

void TestRequestToken::hashIsKeptOutOfLogs()
{
    QFETCH(QString, url);
    QFETCH(QString, logged);
    QCOMPARE(vq::withoutRequestToken(url), logged);
}

QTEST_MAIN(TestRequestToken)
#include "tst_requesttoken.moc"
