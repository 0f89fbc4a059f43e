// Single options of the installation INI file and their defaults.

#include "app/IniFile.h"
#include "WaitUntil.h"

#include "app/InstallOptions.h"
#include "app/PrefStore.h"

#include <QFile>
#include <QtTest>

namespace {

// Puts the group header in front, so callers pass bare "key=value" lines; an empty array gives a
// file with the group and no keys. The file is closed on return, so the next lookup sees all of
// it.
void writeIni(const QByteArray &lines)
{
    QFile file(vq::iniFilePath());
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write("[vqcfg]\n" + lines);
}

// Toggling flips whatever is there, so the comparison makes repeated calls with the same value
// harmless.
void setTouchInterface(bool on)
{
    if (vq::prefs.flag(vq::PrefFlag::tabletOpt) != on)
        vq::prefs.flags.toggle(vq::PrefFlag::tabletOpt);
}

} // namespace

class TestInstallOptions : public QObject
{
    Q_OBJECT

private slots:
    void init() { QFile::remove(vq::iniFilePath()); }
    // The preferences are global and outlive a test, so a touch row would otherwise change the
    // default seen by the next one.
    void cleanup() { setTouchInterface(false); }

    void backup_data();
    void backup();
    void toolCommands();
    void bufferSamples_data();
    void bufferSamples();
    void buttonColourReadOnce();
    void toolCommandStartsWithoutShell();
};

// A whole number decides alone: 0 is off and anything else is on, negative numbers included.
// Without a usable number the interface decides: on for desktop, off for touch. That is why the
// missing cases come in pairs.
void TestInstallOptions::backup_data()
{
    QTest::addColumn<QByteArray>("lines");
    QTest::addColumn<bool>("touch");
    QTest::addColumn<bool>("enabled");
    QTest::newRow("0, desktop") << QByteArray("backup=0\n") << false << false;
    QTest::newRow("0, touch") << QByteArray("backup=0\n") << true << false;
    QTest::newRow("1, desktop") << QByteArray("backup=1\n") << false << true;
    QTest::newRow("1, touch") << QByteArray("backup=1\n") << true << true;
    QTest::newRow("7, touch") << QByteArray("backup=7\n") << true << true;
    QTest::newRow("-1, touch") << QByteArray("backup=-1\n") << true << true;
    QTest::newRow("blanks around 0") << QByteArray("backup =  0 \n") << false << false;
    QTest::newRow("yes is missing, desktop") << QByteArray("backup=yes\n") << false << true;
    QTest::newRow("yes is missing, touch") << QByteArray("backup=yes\n") << true << false;
    QTest::newRow("empty, touch") << QByteArray("backup=\n") << true << false;
    QTest::newRow("missing, desktop") << QByteArray() << false << true;
    QTest::newRow("missing, touch") << QByteArray() << true << false;
    // Read as hexadecimal this would be 0 and switch the backup off. The expected true shows that
    // the text is refused and the desktop default applies.
    QTest::newRow("hex is not a number") << QByteArray("backup=0x0\n") << false << true;
}

void TestInstallOptions::backup()
{
    QFETCH(QByteArray, lines);
    QFETCH(bool, touch);
    QFETCH(bool, enabled);
    writeIni(lines);
    setTouchInterface(touch);
    QCOMPARE(vq::backupEnabled(), enabled);
}

// Read on every call: an edited file counts at once.
void TestInstallOptions::toolCommands()
{
    QCOMPARE(vq::calcCommand(), QString());
    writeIni("calc = gnome-calculator --mode=basic \nvkeyb=onboard\nsearch=https://example.org/?q=\n");
    QCOMPARE(vq::calcCommand(), QStringLiteral("gnome-calculator --mode=basic"));
    QCOMPARE(vq::vkeybCommand(), QStringLiteral("onboard"));
    QCOMPARE(vq::searchCommand(), QStringLiteral("https://example.org/?q="));
    // The second file has no vkeyb line, so an answer kept from the first would show up in the
    // last check.
    writeIni("calc=kcalc\n");
    QCOMPARE(vq::calcCommand(), QStringLiteral("kcalc"));
    QCOMPARE(vq::vkeybCommand(), QString());
}

// -1 stands for no usable number. Zero and negative numbers are passed on unchanged, so a caller
// cannot tell a configured -1 from a missing entry, and 1.5 is refused, not rounded.
void TestInstallOptions::bufferSamples_data()
{
    QTest::addColumn<QByteArray>("lines");
    QTest::addColumn<int>("samples");
    QTest::newRow("missing") << QByteArray() << -1;
    QTest::newRow("number") << QByteArray("QtAVBufferSamples=4096\n") << 4096;
    QTest::newRow("zero") << QByteArray("QtAVBufferSamples=0\n") << 0;
    QTest::newRow("negative") << QByteArray("QtAVBufferSamples=-8\n") << -8;
    QTest::newRow("not whole") << QByteArray("QtAVBufferSamples=1.5\n") << -1;
    QTest::newRow("word") << QByteArray("QtAVBufferSamples=many\n") << -1;
}

void TestInstallOptions::bufferSamples()
{
    QFETCH(QByteArray, lines);
    QFETCH(int, samples);
    writeIni(lines);
    QCOMPARE(vq::readQtAvBufferSamples(), samples);
}

// Missing and empty both give an empty colour, and the first answer holds
// for the run.
void TestInstallOptions::buttonColourReadOnce()
{
    // This has to be the first call of npButtonBgColor() in the process, as its answer is kept.
    // Another test here that asks for the colour earlier would settle the result of this one.
    writeIni("npBtnBgCol=\n");
    QCOMPARE(vq::npButtonBgColor(), QString());
    writeIni("npBtnBgCol=#6CB538\n");
    QCOMPARE(vq::npButtonBgColor(), QString());
}

// A command line is split into program and arguments at blanks outside
// quotes; shell syntax in it stays plain text.
void TestInstallOptions::toolCommandStartsWithoutShell()
{
    QVERIFY(!vq::startToolCommand(QString()));
    // The first name needs its quotes to stay one argument. The second is passed without quotes: a
    // shell would expand $HOME and end the command at the semicolon, so a file of exactly that
    // name proves none was involved. The working folder's own path must contain no blanks.
    const QString spaced = QDir::current().absoluteFilePath(QStringLiteral("one two"));
    const QString dollar = QDir::current().absoluteFilePath(QStringLiteral("$HOME;x"));
    QVERIFY(vq::startToolCommand(QStringLiteral("touch \"%1\" %2").arg(spaced, dollar)));
    // The call returns before the program has done its work, so the files are awaited. The checks
    // below then name the one that did not appear.
    vqtest::waitUntil([&]() { return QFile::exists(spaced) && QFile::exists(dollar); });
    QVERIFY2(QFile::exists(spaced), "no file \"one two\" in time");
    QVERIFY2(QFile::exists(dollar), "no file \"$HOME;x\" in time");
}

// No widgets are used here, so a core application is enough and no display is needed.
QTEST_GUILESS_MAIN(TestInstallOptions)
#include "tst_installoptions.moc"
