// The administrator account named by the INI file, and taking its entries
// out of vq.ini when the web service says it is not an administrator.

#include "ModalAnswerer.h"
#include "app/ConfiguredAdmin.h"
#include "app/IniFile.h"

#include <QDir>
#include <QFile>
#include <QtTest>
#include <csignal>
#include <sys/resource.h>

namespace {

void writeRaw(const QByteArray &bytes)
{
    QFile file(vq::iniFilePath());
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(file.write(bytes), qint64(bytes.size()));
}

QByteArray readRaw()
{
    QFile file(vq::iniFilePath());
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

QStringList strayFiles()
{
    return QDir(QStringLiteral("..")).entryList({QStringLiteral("vq.ini?*")}, QDir::Files | QDir::Hidden);
}

// Fifty padding lines so that the file is larger than a small size limit.
QByteArray padding()
{
    QByteArray lines;
    for (int i = 0; i < 50; ++i)
        lines += "; padding line " + QByteArray::number(i) + " ..........................\r\n";
    return lines;
}

} // namespace

class TestConfiguredAdmin : public QObject
{
    Q_OBJECT

private slots:
    void init() { QFile::remove(vq::iniFilePath()); }

    void configuredAdmin_data();
    void configuredAdmin();
    void removal_data();
    void removal();
    void cancelKeepsFile();
    void failedWriteLeavesFileWhole();
};

void TestConfiguredAdmin::configuredAdmin_data()
{
    QTest::addColumn<QByteArray>("lines");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("login");
    QTest::addColumn<QString>("password");
    QTest::newRow("none") << QByteArray() << "" << "" << "";
    QTest::newRow("one colon") << QByteArray("admin=ucitel@skola.cz:Zx9\nadmin_login=ucitel\n")
                               << "ucitel@skola.cz" << "ucitel" << "Zx9";
    QTest::newRow("two colons") << QByteArray("admin=\"a:b:c\"\nadmin_login=L\n") << "a:b" << "L" << "c";
    QTest::newRow("three colons") << QByteArray("admin=\"x:y:z:pw\"\nadmin_login=L\n") << "x:y:z" << "L" << "pw";
    QTest::newRow("trailing colon") << QByteArray("admin=\"u:v:\"\nadmin_login=L\n") << "u:v" << "L" << "";
    QTest::newRow("no colon") << QByteArray("admin=jen.jmeno\nadmin_login=L\n") << "jen.jmeno" << "L" << "";
    // Without "admin_login" the login is the shown name of the user, which
    // for a user nobody knows is the user name itself.
    QTest::newRow("no login line") << QByteArray("admin=\"nikdo@skola.cz:p:q\"\n") << "nikdo@skola.cz:p"
                                   << "nikdo@skola.cz:p" << "q";
}

void TestConfiguredAdmin::configuredAdmin()
{
    QFETCH(QByteArray, lines);
    QFETCH(QString, name);
    QFETCH(QString, login);
    QFETCH(QString, password);
    writeRaw("[vqcfg]\n" + lines);
    const vq::UserCredentials admin = vq::localAdminCredentials();
    QCOMPARE(admin.name, name);
    QCOMPARE(admin.login, login);
    QCOMPARE(admin.password, password);
}

void TestConfiguredAdmin::removal_data()
{
    QTest::addColumn<QByteArray>("before");
    QTest::addColumn<QString>("login");
    QTest::addColumn<QByteArray>("after"); // the file after OK; "" when nothing is offered
    QTest::addColumn<QString>("question");
    QTest::addColumn<QString>("done");

    const QByteArray head = "[vqcfg]\r\ncalc=calc\r\n";
    const QByteArray tail = "debug=0\r\n; end\r\n";
    QTest::newRow("both lines, CRLF, blanks around =")
        << head + "admin = teacher1:Qk2/x==\r\n" + tail + "admin_login=t.one\r\nlast=1"
        << "Teacher1" << head + "\r\n" + tail + "\r\nlast=1"
        << "V konfiguračním souboru vq.ini uvedený admin není administrátor.<br><br>Z konfiguračního souboru "
           "vq.ini budou odstraněny záznamy admin=teacher1:... a admin_login=..."
        << "Záznamy admin=teacher1:... a admin_login=... byly z konfiguračního souboru vq.ini odstraněny.\n\n"
           "Spusťte, prosím, aplikaci znovu.";
    QTest::newRow("admin line only, LF, tab, last line")
        << QByteArray("[vqcfg]\nx=1\nadmin\t=\tEva@skola.cz:abc") << "eva@SKOLA.cz"
        << QByteArray("[vqcfg]\nx=1\n")
        << "V konfiguračním souboru vq.ini uvedený admin není administrátor.<br><br>Z konfiguračního souboru "
           "vq.ini bude odstraněn záznam admin=Eva@skola.cz:..."
        << "Záznam admin=Eva@skola.cz:... byl z konfiguračního souboru vq.ini odstraněn.\n\n"
           "Spusťte, prosím, aplikaci znovu.";
    QTest::newRow("login line before admin line")
        << QByteArray("[vqcfg]\nadmin_login = ab\nadmin=u:1:2\n") << "u"
        << QByteArray("[vqcfg]\n\n\n")
        << "V konfiguračním souboru vq.ini uvedený admin není administrátor.<br><br>Z konfiguračního souboru "
           "vq.ini budou odstraněny záznamy admin=u:... a admin_login=..."
        << "Záznamy admin=u:... a admin_login=... byly z konfiguračního souboru vq.ini odstraněny.\n\n"
           "Spusťte, prosím, aplikaci znovu.";
    // Only the part before the first colon is compared with the login.
    QTest::newRow("several colons compare the first part")
        << QByteArray("[vqcfg]\nadmin=\"u:1:2\"\n") << "u:1" << QByteArray() << "Uživatel u:1 není administrátor."
        << "";
    QTest::newRow("another user") << QByteArray("[vqcfg]\nadmin=jiny:x\nadmin_login=j\n") << "ucitel"
                                  << QByteArray() << "Uživatel ucitel není administrátor." << "";
    QTest::newRow("colon first") << QByteArray("[vqcfg]\nadmin=\":ucitel\"\n") << "" << QByteArray()
                                 << "Uživatel  není administrátor." << "";
    // A commented line is no entry: the remover passes over it.
    QTest::newRow("commented line stays")
        << QByteArray("[vqcfg]\r\n;admin=ucitel:y\r\nadmin=ucitel:x\r\n") << "ucitel"
        << QByteArray("[vqcfg]\r\n;admin=ucitel:y\r\n\r\n")
        << "V konfiguračním souboru vq.ini uvedený admin není administrátor.<br><br>Z konfiguračního souboru "
           "vq.ini bude odstraněn záznam admin=ucitel:..."
        << "Záznam admin=ucitel:... byl z konfiguračního souboru vq.ini odstraněn.\n\nSpusťte, prosím, "
           "aplikaci znovu.";
}

void TestConfiguredAdmin::removal()
{
    QFETCH(QByteArray, before);
    QFETCH(QString, login);
    QFETCH(QByteArray, after);
    QFETCH(QString, question);
    QFETCH(QString, done);
    writeRaw(before);
    vqtest::ModalAnswerer answerer;
    answerer.push(QMessageBox::Ok);
    answerer.push(QMessageBox::Ok);
    vq::reportNotAdministrator(nullptr, login, QString());
    QVERIFY(answerer.shown().size() >= 1);
    QCOMPARE(answerer.shown().at(0).kind, QStringLiteral("critical"));
    QCOMPARE(answerer.shown().at(0).title, QStringLiteral("Neplatný admin"));
    QCOMPARE(answerer.shown().at(0).text, question);
    if (after.isEmpty()) {
        QCOMPARE(answerer.shown().size(), 1);
        QCOMPARE(readRaw(), before);
        return;
    }
    QCOMPARE(answerer.shown().size(), 2);
    QCOMPARE(answerer.last().kind, QStringLiteral("information"));
    QCOMPARE(answerer.last().title, QStringLiteral("Konfigurační soubor změněn"));
    QCOMPARE(answerer.last().text, done);
    QCOMPARE(readRaw(), after);
    QVERIFY2(strayFiles().isEmpty(), qPrintable(strayFiles().join(QLatin1Char(' '))));
}

void TestConfiguredAdmin::cancelKeepsFile()
{
    const QByteArray before = "[vqcfg]\r\nadmin=ucitel:x\r\nadmin_login=u\r\n";
    writeRaw(before);
    vqtest::ModalAnswerer answerer;
    answerer.push(QMessageBox::Cancel);
    vq::reportNotAdministrator(nullptr, QStringLiteral("ucitel"), QStringLiteral("Jan Učitel"));
    QCOMPARE(answerer.shown().size(), 1);
    QCOMPARE(readRaw(), before);
}

// A file-size limit stands in for a full disk (the tests run as root, for
// whom a read-only file is still writable). It is set while the question is
// answered, after the INI lookups and the reading of the file: the new
// content cannot be written whole, so the old file must stay byte for byte.
void TestConfiguredAdmin::failedWriteLeavesFileWhole()
{
    const QByteArray before = "[vqcfg]\r\n" + padding() + "admin = teacher1:Qk2/x==\r\n" + padding()
                              + "admin_login=t.one\r\n";
    QVERIFY(before.size() > 4096);
    writeRaw(before);

    struct rlimit old;
    QCOMPARE(getrlimit(RLIMIT_FSIZE, &old), 0);
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    QList<vq::ModalSeam::Request> shown;
    vq::ModalSeam::setHandler([&](vq::ModalSeam::Request &request) {
        shown.append(request);
        if (shown.size() == 1) {
            struct rlimit small = old;
            small.rlim_cur = 1024;
            setrlimit(RLIMIT_FSIZE, &small);
        }
        return int(QMessageBox::Ok);
    });
    vq::reportNotAdministrator(nullptr, QStringLiteral("teacher1"), QString());
    vq::ModalSeam::clearHandler();
    setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, oldHandler);

    QCOMPARE(shown.size(), 2);
    QCOMPARE(shown.at(0).buttons, int(QMessageBox::Ok | QMessageBox::Cancel));
    QCOMPARE(shown.at(1).kind, QStringLiteral("critical"));
    QCOMPARE(shown.at(1).title, QStringLiteral("Chyba"));
    QCOMPARE(shown.at(1).text,
             QStringLiteral("Při zápisu do souboru %1 došlo k chybě.").arg(QDir::toNativeSeparators(vq::iniFilePath())));
    QCOMPARE(readRaw(), before);
    QVERIFY2(strayFiles().isEmpty(), qPrintable(strayFiles().join(QLatin1Char(' '))));
}

QTEST_MAIN(TestConfiguredAdmin)
#include "tst_configuredadmin.moc"
