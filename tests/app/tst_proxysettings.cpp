/*
 * Checks which layer proxySettings() takes the proxy from and where its password ends up. The
 * tests plant settings or INI lines, or call saveProxySettings(), then ask proxySettings() and
 * look at the settings store, the files in the sandbox and the captured messages. The proxy read
 * from the INI file and a password kept for the session live in process-wide caches, so a changed
 * INI file counts only after resetProxyCaches(). The last test puts its own credential store in
 * place of the real one to play through both cases, with and without a keyring.
 */
#include "app/CredentialStore.h"
#include "app/IniFile.h"
#include "app/ProxySettings.h"
#include "app/VarnelSettings.h"

#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QtTest>

namespace {

// The list is reached through a function because a Qt message handler is a plain function and can
// carry no state of its own.
QStringList &capturedMessages()
{
    static QStringList list;
    return list;
}

// Messages are only collected, not passed on to the previous handler, so they do not appear in the
// test output while this one is installed.
void captureMessage(QtMsgType, const QMessageLogContext &, const QString &message)
{
    capturedMessages().append(message);
}

// Every file below the sandbox (settings, INI file, temporary files) that
// holds the text.
QStringList filesHolding(const QByteArray &text)
{
    QStringList found;
    const QString box = qEnvironmentVariable("FOLVEX_TEST_BOX");
    // Without Hidden, directories such as .config would be left out, and settings are often kept
    // there on Unix.
    QDirIterator it(box, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        QFile file(it.next());
        // Compares raw bytes, so the text must be given just as it would stand in the file. A file
        // that cannot be opened counts as not holding it.
        if (file.open(QIODevice::ReadOnly) && file.readAll().contains(text))
            found.append(file.fileName());
    }
    return found;
}

} // namespace

// The proxy: user settings first, then the INI file; the password only in
// the credential store or, without one, in memory.
class TestProxySettings : public QObject
{
    Q_OBJECT

private:
    // installationPasswordMovedToStore() compares the complete file with this header plus its own
    // lines, so a change to what is written here changes the text expected there.
    static void writeIni(const QByteArray &lines)
    {
        QFile ini(vq::iniFilePath());
        QVERIFY(ini.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ini.write("[vqcfg]\n" + lines);
    }

private slots:
    void initTestCase()
    {
        // The searches for passwords rely on this directory. Without it, finding no file would
        // prove nothing, so the whole run stops here.
        QVERIFY(!qEnvironmentVariable("FOLVEX_TEST_BOX").isEmpty());
    }
    void init()
    {
        vq::settingsStore()->clear();
        vq::settingsStore()->sync();
        QFile::remove(vq::iniFilePath());
        // Forgets the INI proxy read by an earlier test and any password held in memory. Otherwise
        // the next test would still get the old host.
        vq::resetProxyCaches();
    }

    void layers_data();
    void layers();
    void iniReadOncePerProcess();
    void readIniProxyNeedsValidSwitch_data();
    void readIniProxyNeedsValidSwitch();
    void savedPasswordNeverInClear();
    void clearPasswordMovedOutOfSettings();
    void emptyPasswordClears();
    void installationPasswordMovedToStore_data();
    void installationPasswordMovedToStore();
};

// The switch proxyEnabled decides which layer is used, and that layer then supplies everything;
// host, port, user and password are never mixed from both. The host is trimmed when it comes from
// the INI file but returned as stored when it comes from the settings.
void TestProxySettings::layers_data()
{
    QTest::addColumn<QVariantMap>("stored");
    QTest::addColumn<QByteArray>("ini");
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<QString>("host");
    QTest::addColumn<int>("port");
    QTest::addColumn<QString>("user");
    QTest::addColumn<QString>("password");

    const QByteArray iniProxy("proxyEnabled=1\nproxyHost=  ini.proxy  \nproxyPort=3128\nproxyUserID= iu \nproxyPasswd= ip \n");
    QTest::newRow("nothing anywhere") << QVariantMap() << QByteArray() << false << "" << 8080 << "" << "";
    QTest::newRow("settings: host untrimmed")
        << QVariantMap{{"proxyEnabled", 1}, {"proxyHost", " set.proxy "}, {"proxyPort", 8888}, {"proxyUserID", "su"}}
        << iniProxy << true << " set.proxy " << 8888 << "su" << "";
    // A stored 0 is a valid switch and hides the enabled INI proxy. Host and port still come from
    // the settings, so the port is the default 8080 and not the 3128 of the file.
    QTest::newRow("settings 0 beat enabled INI")
        << QVariantMap{{"proxyEnabled", 0}, {"proxyHost", "set.proxy"}} << iniProxy << false << "set.proxy" << 8080 << "" << "";
    // 70000 does not fit into 16 bits. It must give the default 8080, not the 4464 that cutting it
    // to quint16 would leave.
    QTest::newRow("settings port 70000")
        << QVariantMap{{"proxyEnabled", 1}, {"proxyHost", "h"}, {"proxyPort", 70000}} << QByteArray() << true << "h" << 8080 << "" << "";
    QTest::newRow("settings port text")
        << QVariantMap{{"proxyEnabled", 1}, {"proxyHost", "h"}, {"proxyPort", "eighty"}} << QByteArray() << true << "h" << 8080 << "" << "";
    // "on" is no number, so the settings are passed over as a whole, together with their host.
    QTest::newRow("settings switch not a number: INI decides")
        << QVariantMap{{"proxyEnabled", "on"}, {"proxyHost", "set.proxy"}} << iniProxy << true << "ini.proxy" << 3128 << "iu" << "ip";
    QTest::newRow("INI: trimmed, clear password still read")
        << QVariantMap() << iniProxy << true << "ini.proxy" << 3128 << "iu" << "ip";
    // Without a host the INI proxy is dropped completely, so even its valid port 3128 gives way to
    // 8080.
    QTest::newRow("INI: empty host gives no proxy")
        << QVariantMap() << QByteArray("proxyEnabled=1\nproxyHost=\nproxyPort=3128\n") << false << "" << 8080 << "" << "";
    QTest::newRow("INI: switched off")
        << QVariantMap() << QByteArray("proxyEnabled=0\nproxyHost=h\n") << false << "" << 8080 << "" << "";
    QTest::newRow("INI: port 70000")
        << QVariantMap() << QByteArray("proxyEnabled=1\nproxyHost=h\nproxyPort=70000\n") << true << "h" << 8080 << "" << "";
    QTest::newRow("INI: port xx")
        << QVariantMap() << QByteArray("proxyEnabled=1\nproxyHost=h\nproxyPort=xx\n") << true << "h" << 8080 << "" << "";
    QTest::newRow("INI: switch commented out")
        << QVariantMap() << QByteArray(";proxyEnabled=1\nproxyHost=h\n") << false << "" << 8080 << "" << "";
}

void TestProxySettings::layers()
{
    QFETCH(QVariantMap, stored);
    QFETCH(QByteArray, ini);
    for (auto it = stored.cbegin(); it != stored.cend(); ++it)
        vq::settingsStore()->setValue(it.key(), it.value());
    if (!ini.isEmpty())
        writeIni(ini);
    // The parameters start with values that no row expects, so a row also fails if proxySettings()
    // leaves one of them unset when there is no proxy.
    QString host = QStringLiteral("junk"), user = QStringLiteral("junk"), password = QStringLiteral("junk");
    quint16 port = 1;
    const bool enabled = vq::proxySettings(host, port, user, password);
    QTEST(enabled, "enabled");
    QTEST(host, "host");
    // QTEST compares with the column of that name and needs the same type; the column is an int.
    QTEST(int(port), "port");
    QTEST(user, "user");
    QTEST(password, "password");
}

void TestProxySettings::iniReadOncePerProcess()
{
    writeIni("proxyEnabled=1\nproxyHost=first\n");
    QString host, user, password;
    quint16 port = 0;
    QVERIFY(vq::proxySettings(host, port, user, password));
    QCOMPARE(host, QStringLiteral("first"));
    writeIni("proxyEnabled=1\nproxyHost=second\n");
    // The file now names another host, but the first answer was cached and stays valid until
    // resetProxyCaches().
    QVERIFY(vq::proxySettings(host, port, user, password));
    QCOMPARE(host, QStringLiteral("first"));
    // A proxy saved in the user settings counts at once.
    vq::saveProxySettings(true, QStringLiteral("saved"), 81, QStringLiteral("u"), QString());
    QVERIFY(vq::proxySettings(host, port, user, password));
    QCOMPARE(host, QStringLiteral("saved"));
    QCOMPARE(port, quint16(81));
}

// The switch must be a decimal number, with blanks around it allowed. Any number other than 0
// means on, unlike the flags of PrefStore, where 2 is passed over.
void TestProxySettings::readIniProxyNeedsValidSwitch_data()
{
    QTest::addColumn<QByteArray>("ini");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<bool>("enabled");
    QTest::newRow("no file") << QByteArray() << false << false;
    QTest::newRow("text") << QByteArray("proxyEnabled=yes\nproxyHost=h\n") << false << false;
    QTest::newRow("hex") << QByteArray("proxyEnabled=0x1\nproxyHost=h\n") << false << false;
    QTest::newRow("2 is on") << QByteArray("proxyEnabled=2\nproxyHost=h\n") << true << true;
    QTest::newRow("0 is off") << QByteArray("proxyEnabled= 0 \nproxyHost=h\n") << true << false;
}

void TestProxySettings::readIniProxyNeedsValidSwitch()
{
    QFETCH(QByteArray, ini);
    QFETCH(bool, valid);
    QFETCH(bool, enabled);
    if (!ini.isEmpty())
        writeIni(ini);
    bool on = false;
    QString host, user, password;
    quint16 port = 0;
    // The return value tells whether the switch could be read, not whether the proxy is on; that
    // is in the first parameter. A file that says 0 is valid and still delivers its host.
    QCOMPARE(vq::readIniProxy(on, host, port, user, password), valid);
    if (valid) {
        QCOMPARE(on, enabled);
        QCOMPARE(host, QStringLiteral("h"));
    }
    // Holds in every row, also where the function returns false, so the port gets its default even
    // when nothing usable is found.
    QCOMPARE(port, quint16(8080));
}

void TestProxySettings::savedPasswordNeverInClear()
{
    const QString secret = QStringLiteral("S3cr3t-proxy-pw");
    capturedMessages().clear();
    // Installed before saving, so that whatever is logged while the password is stored and read
    // back is caught.
    const QtMessageHandler previous = qInstallMessageHandler(captureMessage);
    QElapsedTimer timer;
    timer.start();
    vq::saveProxySettings(true, QStringLiteral("proxy.local"), 3128, QStringLiteral("teacher"), secret);
    QString host, user, password;
    quint16 port = 0;
    const bool enabled = vq::proxySettings(host, port, user, password);
    // A trial entry shows whether a credential store runs on this machine. It is written while the
    // timer runs, so waiting for an absent keyring counts towards the limit too.
    const bool storeRuns = vq::credentialStoreWrite(QStringLiteral("probe"), QStringLiteral("x"));
    // Put back before the first check, because a failing QVERIFY leaves the function at once and
    // the handler would stay installed.
    qInstallMessageHandler(previous);
    // No keyring must not hold the program up.
    QVERIFY2(timer.elapsed() < 10000, qPrintable(QString::number(timer.elapsed())));

    QVERIFY(enabled);
    QCOMPARE(host, QStringLiteral("proxy.local"));
    QCOMPARE(port, quint16(3128));
    QCOMPARE(user, QStringLiteral("teacher"));
    QCOMPARE(password, secret);

    QVERIFY(!vq::settingsStore()->contains(QStringLiteral("proxyPasswd")));
    QCOMPARE(vq::settingsStore()->value(QStringLiteral("proxyEnabled")).toInt(), 1);
    QCOMPARE(vq::settingsStore()->value(QStringLiteral("proxyPort")).toInt(), 3128);
    // Nothing on disk holds the password, and no message told it.
    QVERIFY2(filesHolding(secret.toUtf8()).isEmpty(), qPrintable(filesHolding(secret.toUtf8()).join(QLatin1Char(' '))));
    // Also proves that the search looks in the right place; if it did not, the empty result for
    // the password would mean nothing.
    QVERIFY(filesHolding("proxy.local").size() == 1);   // the settings were written
    for (const QString &message : capturedMessages())
        QVERIFY2(!message.contains(secret), qPrintable(message));

    // With a running store the password would outlast the reset below, so the last two checks
    // cannot hold.
    if (storeRuns)
        QSKIP("a credential store runs here; the session-only case cannot be seen");
    // Without a credential store the password lives for this session only.
    vq::resetProxyCaches();
    QVERIFY(vq::proxySettings(host, port, user, password));
    QCOMPARE(password, QString());
}

// A password found in clear in the user settings is moved by the first proxySettings() call
// itself, without a separate step. It goes to the credential store or, where none runs, into
// memory, and the entry is deleted.
void TestProxySettings::clearPasswordMovedOutOfSettings()
{
    const QString secret = QStringLiteral("old-clear-pw");
    vq::settingsStore()->setValue(QStringLiteral("proxyEnabled"), 1);
    vq::settingsStore()->setValue(QStringLiteral("proxyHost"), QStringLiteral("old.proxy"));
    vq::settingsStore()->setValue(QStringLiteral("proxyPasswd"), secret);
    vq::settingsStore()->sync();
    // Makes sure that the clear text really is on disk first, so that its absence at the end is
    // due to the move.
    QCOMPARE(filesHolding(secret.toUtf8()).size(), 1);

    capturedMessages().clear();
    const QtMessageHandler previous = qInstallMessageHandler(captureMessage);
    QString host, user, password;
    quint16 port = 0;
    QVERIFY(vq::proxySettings(host, port, user, password));
    QCOMPARE(password, secret);
    // Asked again, it comes from where it was moved to.
    QVERIFY(vq::proxySettings(host, port, user, password));
    qInstallMessageHandler(previous);
    QCOMPARE(password, secret);
    QVERIFY(!vq::settingsStore()->contains(QStringLiteral("proxyPasswd")));
    QVERIFY2(filesHolding(secret.toUtf8()).isEmpty(), qPrintable(filesHolding(secret.toUtf8()).join(QLatin1Char(' '))));
    for (const QString &message : capturedMessages())
        QVERIFY2(!message.contains(secret), qPrintable(message));
}

void TestProxySettings::emptyPasswordClears()
{
    vq::saveProxySettings(true, QStringLiteral("h"), 1, QString(), QStringLiteral("pw"));
    // Saving an empty password has to delete the earlier one; otherwise "pw" would come back from
    // the store or from memory. Switching the proxy off keeps the host and the port 1.
    vq::saveProxySettings(false, QStringLiteral("h"), 1, QString(), QString());
    QString host, user, password;
    quint16 port = 0;
    QVERIFY(!vq::proxySettings(host, port, user, password));
    QCOMPARE(password, QString());
    QCOMPARE(port, quint16(1));
}

void TestProxySettings::installationPasswordMovedToStore_data()
{
    QTest::addColumn<bool>("storeRuns");
    QTest::newRow("credential store runs") << true;
    QTest::newRow("no credential store") << false;
}

// Follows a password that was put into the INI file at installation through two starts of the
// program. With a store it moves there and its value in the file is emptied; without one the file
// stays as it is.
void TestProxySettings::installationPasswordMovedToStore()
{
    QFETCH(bool, storeRuns);
    const QString secret = QStringLiteral("Install-proxy-pw-5");
    QHash<QString, QString> store;
    vq::CredentialStoreBackend backend;
    // The return value says whether a store is running at all. With false nothing is kept, as on a
    // machine without a keyring.
    backend.write = [&store, storeRuns](const QString &name, const QString &value) {
        if (storeRuns)
            store.insert(name, value);
        return storeRuns;
    };
    // Two answers are kept apart: the return value tells whether the store could be asked, found
    // whether it has an entry of that name.
    backend.read = [&store, storeRuns](const QString &name, QString &value, bool &found) {
        found = store.contains(name);
        value = store.value(name);
        return storeRuns;
    };
    backend.remove = [&store, storeRuns](const QString &name) {
        store.remove(name);
        return storeRuns;
    };
    // Has to be in place before the first proxySettings() call, which is the one that moves the
    // password.
    vq::setCredentialStoreBackend(backend);
    // The password stands between other entries, with a comment at the top, so that a rewrite
    // which loses or reorders lines would be noticed.
    writeIni("; proxy\nproxyEnabled=1\nproxyHost=ini.proxy\nproxyUserID=iu\nproxyPasswd=" + secret.toUtf8()
             + "\nproxyPort=3128\n");

    capturedMessages().clear();
    const QtMessageHandler previous = qInstallMessageHandler(captureMessage);
    QString host, user, password;
    quint16 port = 0;
    QVERIFY(vq::proxySettings(host, port, user, password));
    const QString first = password;
    // The next start of the program: nothing is cached.
    vq::resetProxyCaches();
    // With a store, the file no longer holds the password, so this answer can only come from the
    // store. Without one it is read from the file again.
    QVERIFY(vq::proxySettings(host, port, user, password));
    qInstallMessageHandler(previous);
    // The lambdas refer to local variables, so the backend is taken out before this function ends,
    // and ahead of the comparisons below, which return when they fail.
    vq::setCredentialStoreBackend(vq::CredentialStoreBackend());

    // The installation's proxy works either way, at every start.
    QCOMPARE(first, secret);
    QCOMPARE(password, secret);
    QCOMPARE(host, QStringLiteral("ini.proxy"));
    QCOMPARE(user, QStringLiteral("iu"));
    for (const QString &message : capturedMessages())
        QVERIFY2(!message.contains(secret), qPrintable(message));
    QFile ini(vq::iniFilePath());
    QVERIFY(ini.open(QIODevice::ReadOnly));
    const QByteArray text = ini.readAll();
    if (storeRuns) {
        // Only the store holds it; the file keeps its other lines as they were.
        QCOMPARE(store.value(QStringLiteral("installationProxyPasswd")), secret);
        // The key stays with an empty value, and all the other bytes of the file are unchanged.
        QCOMPARE(text, QByteArray("[vqcfg]\n; proxy\nproxyEnabled=1\nproxyHost=ini.proxy\nproxyUserID=iu\nproxyPasswd="
                                  "\nproxyPort=3128\n"));
        QVERIFY2(filesHolding(secret.toUtf8()).isEmpty(), qPrintable(filesHolding(secret.toUtf8()).join(QLatin1Char(' '))));
    } else {
        // Without a store it stays where the administrator put it.
        QVERIFY(text.contains("proxyPasswd=" + secret.toUtf8() + "\n"));
    }
}

QTEST_MAIN(TestProxySettings)
#include "tst_proxysettings.moc"
