/*
 * Checks reading of values from the [vqcfg] group, replacing or adding a key, and writing out the
 * copy held in the program's resources. The tests share one file on disk: they put raw bytes
 * there, call the code and compare either the value read or the exact bytes left behind. Because
 * that file is deleted before each test and data row, a test that needs content has to write it
 * first. Failure cases narrow the process itself for a moment (environment, file-system identity,
 * file-size limit), so they put the old state back before the first check that could end the test.
 */
#include "ModalAnswerer.h"
#include "WaitUntil.h"
#include "app/IniFile.h"
#include "app/IniFileEditor.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QTemporaryDir>
#include <QtTest>
#include <csignal>
#include <fcntl.h>
#include <sys/fsuid.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

// The installation INI file "../vq.ini": lookups, the built-in copy and the
// in-place editor.
class TestIniFile : public QObject
{
    Q_OBJECT

private:
    // The path is relative, so it follows the working folder. editorWritesInReadOnlyFolder relies
    // on this to point the editor at a file of its own.
    static QString path() { return vq::iniFilePath(); }
    // A failed check in here leaves this helper, not the test that called it: the failure is
    // recorded, yet the caller runs on. Truncating keeps the inode, unlike a replacement by
    // rename.
    static void writeRaw(const QByteArray &bytes)
    {
        QFile file(path());
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        QCOMPARE(file.write(bytes), qint64(bytes.size()));
    }
    // The marker for a file that cannot be opened keeps it apart from an empty file, which gives
    // an empty array, and it shows up readably in a failed comparison.
    static QByteArray readRaw()
    {
        QFile file(path());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
    }
    // The pattern asks for at least one character after "vq.ini", so the INI file itself is not
    // listed while a leftover such as "vq.ini.abc" is. It looks in ".." directly and so must name
    // the same folder as path().
    static QStringList strayFiles()
    {
        return QDir(QStringLiteral("..")).entryList({QStringLiteral("vq.ini?*")}, QDir::Files | QDir::Hidden);
    }

private slots:
    void init() { QFile::remove(path()); }

    // Qt Test pairs a slot with its rows by name: iniValues_data() runs first, then iniValues()
    // once for each row. Renaming one of a pair without the other leaves the test without its
    // data.
    void iniValues_data();
    void iniValues();
    void iniValueSeesChangesAtOnce();
    void iniValueSeesChangesOfAnOldFile_data();
    void iniValueSeesChangesOfAnOldFile();
    void iniValueReadsAsQSettings_data();
    void iniValueReadsAsQSettings();
    void iniValueNeedsNoTemporaryFolder();
    void editorCases_data();
    void editorCases();
    void editorReadsTextUpToFirstNul_data();
    void editorReadsTextUpToFirstNul();
    void editorWritesInReadOnlyFolder();
    void editorNextKeyWithSameObject();
    void editorMissingFile();
    void editorReplacesFileByRename();
    void editorFailedWriteLeavesFileWhole();
    void editorQuietFailures();
    void editorUnwrittenLeavesFile();
    void builtInCopy();
    void builtInCopyNotOverEntries();
};

void TestIniFile::iniValues_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("value");
    QTest::newRow("plain") << QByteArray("[vqcfg]\ncalc=kcalc\n") << "calc" << "kcalc";
    QTest::newRow("trimmed") << QByteArray("[vqcfg]\ncalc=  kcalc  \n") << "calc" << "kcalc";
    QTest::newRow("other group") << QByteArray("[other]\ncalc=kcalc\n") << "calc" << "";
    QTest::newRow("commented") << QByteArray("[vqcfg]\n;calc=kcalc\n") << "calc" << "";
    QTest::newRow("missing key") << QByteArray("[vqcfg]\nvkeyb=iok\n") << "calc" << "";
    // The C++ literal halves the backslashes once and the INI reader once more: the file holds
    // C:\\data and the value is C:\data.
    QTest::newRow("doubled backslash") << QByteArray("[vqcfg]\npath=C:\\\\data\n") << "path" << "C:\\data";
    // An unquoted comma makes QSettings see a list, and a list of two entries has no single string
    // form, so the result is empty. The next row shows that quotes keep the comma as text.
    QTest::newRow("unquoted comma is a list") << QByteArray("[vqcfg]\nv=a,b\n") << "v" << "";
    QTest::newRow("quoted comma") << QByteArray("[vqcfg]\nv=\"a,b\"\n") << "v" << "a,b";
    QTest::newRow("UTF-8") << QByteArray("[vqcfg]\nname=\xc5\xa0kola\n") << "name" << QString::fromUtf8("\xc5\xa0kola");
    QTest::newRow("later line wins") << QByteArray("[vqcfg]\nk=1\nk=2\n") << "k" << "2";
    QTest::newRow("CRLF") << QByteArray("[vqcfg]\r\ndebug=1\r\n") << "debug" << "1";
}

void TestIniFile::iniValues()
{
    QFETCH(QByteArray, file);
    QFETCH(QString, key);
    QFETCH(QString, value);
    writeRaw(file);
    QCOMPARE(vq::iniValue(key), value);
}

// The two files have the same size and are written directly after each other, so size and a coarse
// time stamp could be equal for both. A lookup that trusted those alone would still answer "1" at
// the end.
void TestIniFile::iniValueSeesChangesAtOnce()
{
    QCOMPARE(vq::iniValue(QStringLiteral("debug")), QString());
    writeRaw("[vqcfg]\ndebug=1\n");
    QCOMPARE(vq::iniValue(QStringLiteral("debug")), QStringLiteral("1"));
    writeRaw("[vqcfg]\ndebug=0\n");
    QCOMPARE(vq::iniValue(QStringLiteral("debug")), QStringLiteral("0"));
}

void TestIniFile::iniValueSeesChangesOfAnOldFile_data()
{
    QTest::addColumn<QString>("change");
    QTest::newRow("rewritten in place, same size") << "in place";
    QTest::newRow("in place, times set back") << "times back";
    QTest::newRow("replaced by rename, same size") << "rename";
    QTest::newRow("removed") << "remove";
}

// A file last changed long before it is read may have its text kept: a
// change of any kind afterwards, of the same size, is seen all the same.
void TestIniFile::iniValueSeesChangesOfAnOldFile()
{
    QFETCH(QString, change);
    writeRaw("[vqcfg]\ndebug=1\n");
    struct stat old;
    QCOMPARE(::stat(QFile::encodeName(path()).constData(), &old), 0);
    // The status-change time in milliseconds: 5 s and 250000000 ns give 5250. It is compared with
    // the wall clock below, so both must count from the epoch.
    const qint64 changedMs = qint64(old.st_ctim.tv_sec) * 1000 + old.st_ctim.tv_nsec / 1000000;
    // Waits until the change is more than 1.5 s old, so that the file counts as one left alone for
    // a while. Without the wait the test would repeat iniValueSeesChangesAtOnce and never reach
    // text that may have been kept.
    VQ_WAIT_VERIFY(QDateTime::currentMSecsSinceEpoch() > changedMs + 1500,
                   QString::number(QDateTime::currentMSecsSinceEpoch() - changedMs) + " ms since the change");
    // Read twice on purpose: if the first call keeps the text, the second can already be answered
    // from it, and the change below then meets a filled store.
    QCOMPARE(vq::iniValue(QStringLiteral("debug")), QStringLiteral("1"));
    QCOMPARE(vq::iniValue(QStringLiteral("debug")), QStringLiteral("1"));
    QString expected = QStringLiteral("2");
    if (change == QLatin1String("rename")) {
        QFile next(path() + QStringLiteral(".next"));
        QVERIFY(next.open(QIODevice::WriteOnly));
        next.write("[vqcfg]\ndebug=2\n");
        // Closing flushes the buffered bytes. Renamed before that, the new file could still be
        // empty when the lookup opens it.
        next.close();
        // The system call replaces an existing target in one step, whereas QFile::rename() refuses
        // to overwrite. Size stays at 16 bytes, but the inode is another.
        QCOMPARE(::rename(QFile::encodeName(next.fileName()).constData(), QFile::encodeName(path()).constData()), 0);
    } else if (change == QLatin1String("remove")) {
        QVERIFY(QFile::remove(path()));
        expected.clear();
    } else {
        // Written over without truncation: the same inode and size.
        QFile file(path());
        QVERIFY(file.open(QIODevice::ReadWrite));
        // "[vqcfg]\n" takes 8 bytes and "debug=" 6, so offset 14 is the digit. Changing the text
        // written above means changing this number too.
        QVERIFY(file.seek(14));
        QCOMPARE(file.write("2"), qint64(1));
        file.close();
        // Sets access and modification time to their old values. The status-change time cannot be
        // set this way and moves to the moment of the call, so with inode, size and modification
        // time all equal it is what still gives the change away. The file is closed first, since a
        // later flush would renew the modification time.
        if (change == QLatin1String("times back")) {
            const struct timespec times[2] = {old.st_atim, old.st_mtim};
            QCOMPARE(::utimensat(AT_FDCWD, QFile::encodeName(path()).constData(), times, 0), 0);
        }
    }
    QCOMPARE(vq::iniValue(QStringLiteral("debug")), expected);
}

// These rows carry no expected value, because QSettings supplies it when the test runs. A new row
// needs just the bytes and the key; where Qt's behaviour depends on the platform, as with letter
// case, the lookup has to follow it.
void TestIniFile::iniValueReadsAsQSettings_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QString>("key");

    const QByteArray g("[vqcfg]\n");
    QTest::newRow("quoted blanks") << g + "k=\"  a b  \"\n" << "k";
    QTest::newRow("quoted part and tail") << g + "k=\"a\" b \n" << "k";
    QTest::newRow("escapes") << g + "k=a\\tb\\\"c\\\\d\\?e\n" << "k";
    // Three ways to write a character by number: \x41 is A, octal \102 is 66 and so B, and \x10d
    // is U+010D. The plain C between them marks where the octal digits end.
    QTest::newRow("hex and octal") << g + "k=\\x41\\102C\\x10d\n" << "k";
    QTest::newRow("unknown escape dropped") << g + "k=a\\qb\n" << "k";
    QTest::newRow("comment after value") << g + "k=abc ; note\n" << "k";
    QTest::newRow("semicolon in quotes") << g + "k=\"a;b\"\n" << "k";
    QTest::newRow("escaped line break") << g + "k=a\\\nb\nz=1\n" << "k";
    QTest::newRow("quoted line break") << g + "k=\"a\nb\"\n" << "k";
    QTest::newRow("blanks around equals") << g + "k \t=\t v\n" << "k";
    QTest::newRow("equals in value") << g + "k=a=b\n" << "k";
    QTest::newRow("list of two") << g + "k=a, b\n" << "k";
    QTest::newRow("one-entry list") << g + "k=a,\n" << "k";
    QTest::newRow("escaped at") << g + "k=@@home\n" << "k";
    QTest::newRow("byte array") << g + "k=@ByteArray(abc)\n" << "k";
    QTest::newRow("string type") << g + "k=@String(abc)\n" << "k";
    QTest::newRow("invalid") << g + "k=@Invalid()\n" << "k";
    // A typed value that is no string: QSettings turns it into a rectangle, which has no string
    // form, so an empty result is expected and not the raw text.
    QTest::newRow("rectangle") << g + "k=@Rect(1 2 3 4)\n" << "k";
    QTest::newRow("plain at") << g + "k=@home\n" << "k";
    // Key names are percent-encoded in the file, so the lookup name differs from the bytes:
    // "a%20b" is found as "a b", and in the next row "%U0161" as the single letter U+0161.
    QTest::newRow("percent key") << g + "a%20b=1\n" << "a b";
    QTest::newRow("unicode key") << g + "%U0161=1\n" << QString::fromUtf8("\xc5\xa1");
    QTest::newRow("key case") << g + "K=1\n" << "k";
    QTest::newRow("group case") << QByteArray("[VQCFG]\nk=1\n") << "k";
    QTest::newRow("group twice") << QByteArray("[vqcfg]\nk=1\n[x]\nk=2\n[vqcfg]\nk=3\n") << "k";
    QTest::newRow("group with blanks") << QByteArray("[ vqcfg ]\nk=1\n") << "k";
    // QSettings treats [General] as the top level and a backslash in a key as a group separator,
    // so this line is the same entry as k in [vqcfg].
    QTest::newRow("slashed key in general") << QByteArray("[General]\nvqcfg\\k=1\n") << "k";
    QTest::newRow("BOM") << QByteArray("\xef\xbb\xbf[vqcfg]\nk=1\n") << "k";
    QTest::newRow("indented lines") << QByteArray("  [vqcfg]\n   k=1\n") << "k";
    QTest::newRow("line without equals") << g + "junk\nk=1\n" << "k";
    QTest::newRow("CR only") << QByteArray("[vqcfg]\rk=1\rz=2\r") << "k";
    QTest::newRow("UTF-8 in quotes") << g + "k=\"\xc5\xa0kola, \xc4\x8d\"\n" << "k";
    QTest::newRow("empty value") << g + "k=\n" << "k";
    QTest::newRow("no value line end") << g + "k=end" << "k";
}

void TestIniFile::iniValueReadsAsQSettings()
{
    QFETCH(QByteArray, file);
    QFETCH(QString, key);
    writeRaw(file);
    // Qt's own reader on a file of a fresh name, so that nothing is cached.
    static int serial = 0;
    // The counter is static because the function runs again for each row. The copy lies in the
    // working folder, away from the INI file's folder that strayFiles() searches.
    const QString copy = QStringLiteral("oracle-%1.ini").arg(++serial);
    // QFile::copy() fails when the target exists, and a copy from an earlier run may still lie
    // here.
    QFile::remove(copy);
    QVERIFY(QFile::copy(path(), copy));
    QSettings qt(copy, QSettings::IniFormat);
    // Without a codec QSettings would take bytes above 127 as Latin-1, and the rows with UTF-8
    // text would be compared with garbled letters.
    qt.setIniCodec("UTF-8");
    qt.beginGroup(QStringLiteral("vqcfg"));
    // The lookup trims its result while QSettings keeps blanks that stood in quotes, so the
    // expected value is trimmed too: "  a b  " becomes "a b".
    const QString expected = qt.value(key).toString().trimmed();
    QCOMPARE(vq::iniValue(key), expected);
}

void TestIniFile::iniValueNeedsNoTemporaryFolder()
{
    writeRaw("[vqcfg]\ndebug=1\n");
    const QByteArray oldTemp = qgetenv("TMPDIR");
    // A temporary folder that cannot hold files: a plain file stands for it.
    qputenv("TMPDIR", QFile::encodeName(QFileInfo(path()).absoluteFilePath()));
    // The value is held and compared after TMPDIR is restored. A failing check returns at once and
    // would leave the broken folder to the tests that follow.
    const QString value = vq::iniValue(QStringLiteral("debug"));
    // A null array means the variable was not set at all, which differs from set but empty. It
    // must then be removed again, not set to an empty string.
    if (oldTemp.isNull())
        qunsetenv("TMPDIR");
    else
        qputenv("TMPDIR", oldTemp);
    QCOMPARE(value, QStringLiteral("1"));
}

// Each row gives the whole file before and after, so a byte changed elsewhere fails as well. An
// existing key has its value replaced in place; otherwise a line break, the optional comment line
// and "key=value" go to the end of the file.
void TestIniFile::editorCases_data()
{
    QTest::addColumn<QByteArray>("before");
    QTest::addColumn<QString>("comment");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QByteArray>("after");
    QTest::addColumn<QString>("readBack");

    QTest::newRow("replace in the middle")
        << QByteArray("[vqcfg]\n; tools\ncalc=calc\nvkeyb=iok\n") << QString() << "calc" << "kcalc"
        << QByteArray("[vqcfg]\n; tools\ncalc=kcalc\nvkeyb=iok\n") << "kcalc";
    QTest::newRow("shorter value leaves no tail")
        << QByteArray("[vqcfg]\ncalc=a-very-long-value\nx=1\n") << QString() << "calc" << "b"
        << QByteArray("[vqcfg]\ncalc=b\nx=1\n") << "b";
    QTest::newRow("backslashes doubled")
        << QByteArray("[vqcfg]\ncacheEnvVar=\n") << QString() << "cacheEnvVar" << "C:\\data"
        << QByteArray("[vqcfg]\ncacheEnvVar=C:\\\\data\n") << "C:\\data";
    QTest::newRow("new key with comment")
        << QByteArray("[vqcfg]\ncalc=calc\n") << "video decoding in HOME (RW required)" << "video2home" << "1"
        << QByteArray("[vqcfg]\ncalc=calc\n\n; video decoding in HOME (RW required)\nvideo2home=1\n") << "1";
    QTest::newRow("new key without comment")
        << QByteArray("[vqcfg]\ncalc=calc\n") << QString() << "debug" << "1"
        << QByteArray("[vqcfg]\ncalc=calc\n\ndebug=1\n") << "1";
    // A key matches only directly behind a line break. The semicolon here, the "debug" before
    // "File" in the next row and the missing line break before a first line each prevent a match,
    // so a new line is appended.
    QTest::newRow("commented key is not the key")
        << QByteArray("[vqcfg]\n;debug=0\n") << QString() << "debug" << "1"
        << QByteArray("[vqcfg]\n;debug=0\n\ndebug=1\n") << "1";
    QTest::newRow("longer key name is not the key")
        << QByteArray("[vqcfg]\ndebugFile=x.log\n") << QString() << "File" << "y"
        << QByteArray("[vqcfg]\ndebugFile=x.log\n\nFile=y\n") << "y";
    QTest::newRow("key on the first line is not found")
        << QByteArray("debug=0\n[vqcfg]\ncalc=c\n") << QString() << "debug" << "1"
        << QByteArray("debug=0\n[vqcfg]\ncalc=c\n\ndebug=1\n") << "1";
    // The appended text starts with a line break. Here it merely ends the unfinished last line, so
    // no blank line appears as in the rows above. Both debug lines remain, and the lookup gives 1
    // because the later one counts.
    QTest::newRow("last line without line break is not found")
        << QByteArray("[vqcfg]\ndebug=0") << QString() << "debug" << "1"
        << QByteArray("[vqcfg]\ndebug=0\ndebug=1\n") << "1";
    QTest::newRow("CRLF kept")
        << QByteArray("[vqcfg]\r\ndebug=0\r\nx=1\r\n") << QString() << "debug" << "1"
        << QByteArray("[vqcfg]\r\ndebug=1\r\nx=1\r\n") << "1";
    // The search takes no notice of groups: it stops at the first "k=" behind a line break,
    // whichever group that is in. The entry in [other] stays.
    QTest::newRow("first occurrence wins")
        << QByteArray("[vqcfg]\nk=1\n[other]\nk=2\n") << QString() << "k" << "3"
        << QByteArray("[vqcfg]\nk=3\n[other]\nk=2\n") << "3";
    // The line break is written as the two characters \n, so the value stays on one line and reads
    // back unchanged. Written raw, it would start a second line that counts as an admin entry.
    QTest::newRow("line break in the value cannot add keys")
        << QByteArray("[vqcfg]\nsearch=x\n") << QString() << "search" << "a\nadmin=evil"
        << QByteArray("[vqcfg]\nsearch=a\\nadmin=evil\n") << "a\nadmin=evil";
    QTest::newRow("UTF-8 value")
        << QByteArray("[vqcfg]\nname=x\n") << QString() << "name" << QString::fromUtf8("\xc5\xa0kola")
        << QByteArray("[vqcfg]\nname=\xc5\xa0kola\n") << QString::fromUtf8("\xc5\xa0kola");
}

void TestIniFile::editorCases()
{
    QFETCH(QByteArray, before);
    QFETCH(QString, comment);
    QFETCH(QString, key);
    QFETCH(QString, value);
    QFETCH(QByteArray, after);
    QFETCH(QString, readBack);
    writeRaw(before);
    vqtest::ModalAnswerer answerer;
    vq::IniFileEditor editor;
    // prepare() has to come first: it reads the file and settles which key write() will set. It
    // returns 0 when the file could be read, whether or not the key is there already.
    QCOMPARE(editor.prepare(comment, key), 0);
    QVERIFY(editor.write(value));
    QCOMPARE(readRaw(), after);
    // Reading back through the lookup shows that the editor's escaping and the lookup's unescaping
    // undo each other, which the byte comparison alone does not.
    QCOMPARE(vq::iniValue(key), readBack);
    QVERIFY(answerer.shown().isEmpty());
    QVERIFY(strayFiles().isEmpty());
}

void TestIniFile::editorReadsTextUpToFirstNul_data()
{
    QTest::addColumn<QByteArray>("before");
    QTest::addColumn<QByteArray>("after");
    // Built by length, because a QByteArray made from a literal ends at the first NUL. Written
    // inside the strings, the NUL and all text after it would be lost before reaching the file.
    const QByteArray nul(1, '\0');
    QTest::newRow("nothing after a NUL is kept")
        << (QByteArray("[vqcfg]\r\n; comment\ndebug=0\nother=1\n") + nul + "tail\ndebug=7\n")
        << QByteArray("[vqcfg]\r\n; comment\ndebug=1\nother=1\n");
    // The text ends at the NUL, leaving "[vqcfg]\n". The old debug line is beyond it and is gone
    // after the write, and a new one is appended behind a blank line.
    QTest::newRow("a key after a NUL is not found")
        << (QByteArray("[vqcfg]\n") + nul + "\ndebug=0\n") << QByteArray("[vqcfg]\n\ndebug=1\n");
    // The whole text is decoded and encoded again, so a byte that is not valid UTF-8 changes even
    // in a comment line the editor has no reason to touch.
    QTest::newRow("bytes that are no UTF-8 become U+FFFD")
        << QByteArray("[vqcfg]\n; \xff comment\ndebug=0\n")
        << QByteArray("[vqcfg]\n; \xef\xbf\xbd comment\ndebug=1\n");
}

void TestIniFile::editorReadsTextUpToFirstNul()
{
    QFETCH(QByteArray, before);
    QFETCH(QByteArray, after);
    writeRaw(before);
    vq::IniFileEditor editor;
    QCOMPARE(editor.prepare(QString(), QStringLiteral("debug")), 0);
    QVERIFY(editor.write(QStringLiteral("1")));
    QCOMPARE(readRaw(), after);
}

void TestIniFile::editorWritesInReadOnlyFolder()
{
    // An installation folder the user may not write holding an INI file the
    // user may write. The test runs the file operations as an ordinary user
    // (root would write anywhere), in a folder of its own.
    QTemporaryDir box;
    QVERIFY(box.isValid());
    QVERIFY(QDir(box.path()).mkdir(QStringLiteral("work")));
    const QString ini = box.path() + QStringLiteral("/vq.ini");
    {
        QFile file(ini);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("[vqcfg]\ndebug=0\nx=1\n");
    }
    // Both owner and others may write the file: run by an ordinary user the owner bits count, run
    // by root with a changed identity those for others do. The folder below is closed to both in
    // the same way.
    QVERIFY(QFile::setPermissions(ini, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadOther
                                           | QFileDevice::WriteOther));
    const QFileDevice::Permissions readOnly = QFileDevice::ReadOwner | QFileDevice::ExeOwner | QFileDevice::ReadOther
                                              | QFileDevice::ExeOther;
    QVERIFY(QFile::setPermissions(box.path(), readOnly));
    const QString oldFolder = QDir::currentPath();
    // From the subfolder, "../vq.ini" is the file in the box. The file and the subfolder had to be
    // made before the folder lost its write permission.
    QVERIFY(QDir::setCurrent(box.path() + QStringLiteral("/work")));

    const bool root = geteuid() == 0;
    if (root) {
        // On Linux these calls change the identity for file access alone. Leaving user id 0 also
        // drops root's right to pass over permission bits, without which the closed folder would
        // not be closed at all.
        setfsgid(65534);
        setfsuid(65534);
    }
    vqtest::ModalAnswerer answerer;
    vq::IniFileEditor editor;
    const int prepared = editor.prepare(QString(), QStringLiteral("debug"));
    // No new file can be created in this folder, so replacing by rename is impossible and the
    // content has to go into the existing file. Both results are kept in variables so that no
    // check returns before identity, working folder and permissions are restored.
    const bool written = prepared == 0 && editor.write(QStringLiteral("1"));
    if (root) {
        setfsuid(0);
        setfsgid(0);
    }
    QDir::setCurrent(oldFolder);
    // The owner gets write permission back, since QTemporaryDir could not otherwise delete the
    // entries when it goes out of scope.
    QFile::setPermissions(box.path(), readOnly | QFileDevice::WriteOwner);

    QCOMPARE(prepared, 0);
    QVERIFY2(written, answerer.shown().isEmpty() ? "" : qPrintable(answerer.last().text));
    QVERIFY(answerer.shown().isEmpty());
    QFile file(ini);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), QByteArray("[vqcfg]\ndebug=1\nx=1\n"));
    QCOMPARE(QDir(box.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("vq.ini")});
}

// One editor serves several keys in turn, and each prepare() has to start from the text the
// previous write() left. The last step lengthens a value near the top, so the lines added before
// must move along unharmed.
void TestIniFile::editorNextKeyWithSameObject()
{
    writeRaw("[vqcfg]\ncalc=calc\n");
    vq::IniFileEditor editor;
    QCOMPARE(editor.prepare(QStringLiteral("network cache"), QStringLiteral("cacheEnvVar")), 0);
    QVERIFY(editor.write(QStringLiteral("X:/video_cache")));
    QCOMPARE(editor.prepare(QString(), QStringLiteral("video2home")), 0);
    QVERIFY(editor.write(QStringLiteral("1")));
    QCOMPARE(editor.prepare(QString(), QStringLiteral("calc")), 0);
    QVERIFY(editor.write(QStringLiteral("kcalc")));
    QCOMPARE(readRaw(), QByteArray("[vqcfg]\ncalc=kcalc\n\n; network cache\ncacheEnvVar=X:/video_cache\n\nvideo2home=1\n"));
}

void TestIniFile::editorMissingFile()
{
    vqtest::ModalAnswerer answerer;
    vq::IniFileEditor editor;
    // Without the quiet argument a missing file is reported in a message box and gives 1;
    // editorQuietFailures expects -1 and no box. In neither case may prepare() create the file.
    QCOMPARE(editor.prepare(QString(), QStringLiteral("debug")), 1);
    QCOMPARE(answerer.shown().size(), 1);
    QCOMPARE(answerer.last().kind, QStringLiteral("critical"));
    QCOMPARE(answerer.last().title, QStringLiteral("Otevření souboru vq.ini"));
    QCOMPARE(answerer.last().text, QStringLiteral("Soubor ../vq.ini neexistuje."));
    QVERIFY(!QFile::exists(path()));
}

void TestIniFile::editorReplacesFileByRename()
{
    writeRaw("[vqcfg]\ndebug=0\n");
    QVERIFY(QFile::setPermissions(path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup));
    struct stat before;
    QCOMPARE(::stat(QFile::encodeName(path()).constData(), &before), 0);
    vq::IniFileEditor editor;
    QCOMPARE(editor.prepare(QString(), QStringLiteral("debug")), 0);
    QVERIFY(editor.write(QStringLiteral("1")));
    struct stat after;
    QCOMPARE(::stat(QFile::encodeName(path()).constData(), &after), 0);
    // A new file took the old one's place; its permissions were kept.
    QVERIFY(before.st_ino != after.st_ino);
    QCOMPARE(after.st_mode & 0777, mode_t(0640));
    QCOMPARE(readRaw(), QByteArray("[vqcfg]\ndebug=1\n"));
}

void TestIniFile::editorFailedWriteLeavesFileWhole()
{
    // A file-size limit stands in for a full disk: the new content cannot be
    // written whole, and the old file must stay as it was.
    QByteArray big("[vqcfg]\ndebug=0\n");
    // Each line is longer than 17 bytes, so 200 of them come to more than 3400 and pass the limit
    // of 1024 set below. A shorter file would be written whole and nothing would fail.
    for (int i = 0; i < 200; ++i)
        big += "; padding line " + QByteArray::number(i) + " ......................................\n";
    writeRaw(big);
    vqtest::ModalAnswerer answerer;
    vq::IniFileEditor editor;
    QCOMPARE(editor.prepare(QString(), QStringLiteral("debug")), 0);

    struct rlimit old;
    QCOMPARE(getrlimit(RLIMIT_FSIZE, &old), 0);
    // Going over the limit raises SIGXFSZ, which ends the process by default. Ignored, it lets the
    // write call fail with an error that the editor can report.
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit small = old;
    // Only the soft limit is lowered: a process may raise it again up to the hard one, whereas a
    // lowered hard limit could not be undone without privileges.
    small.rlim_cur = 1024;
    QCOMPARE(setrlimit(RLIMIT_FSIZE, &small), 0);
    const bool written = editor.write(QStringLiteral("1"));
    setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, oldHandler);

    QVERIFY(!written);
    QCOMPARE(answerer.shown().size(), 1);
    QCOMPARE(answerer.last().kind, QStringLiteral("critical"));
    QCOMPARE(answerer.last().title, QStringLiteral("Zápis do souboru vq.ini"));
    QVERIFY(answerer.last().text.startsWith(QStringLiteral("Chyba při zápisu do souboru vq.ini:\n")));
    QCOMPARE(readRaw(), big);
    QVERIFY2(strayFiles().isEmpty(), qPrintable(strayFiles().join(QLatin1Char(' '))));
}

void TestIniFile::editorQuietFailures()
{
    // Quiet: the caller reports; nothing is shown.
    vqtest::ModalAnswerer answerer;
    vq::IniFileEditor editor;
    // init() has removed the file, so this is the missing-file case. The same object is prepared
    // again below, so a failed prepare() must not spoil it for the next one.
    QCOMPARE(editor.prepare(QStringLiteral("admin account"), QStringLiteral("admin"), true), -1);
    QVERIFY(answerer.shown().isEmpty());

    QByteArray big("[vqcfg]\nadmin=spravce:0123456789abcdef0123456789abcdef\n");
    for (int i = 0; i < 200; ++i)
        big += "; padding line " + QByteArray::number(i) + " ......................................\n";
    writeRaw(big);
    QCOMPARE(editor.prepare(QStringLiteral("admin account"), QStringLiteral("admin"), true), 0);
    struct rlimit old;
    QCOMPARE(getrlimit(RLIMIT_FSIZE, &old), 0);
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit small = old;
    small.rlim_cur = 1024;
    QCOMPARE(setrlimit(RLIMIT_FSIZE, &small), 0);
    const bool written = editor.write(QStringLiteral("spravce:ffffffffffffffffffffffffffffffff"), true);
    setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, oldHandler);
    QVERIFY(!written);
    QVERIFY(answerer.shown().isEmpty());
    QCOMPARE(readRaw(), big);
    QVERIFY(strayFiles().isEmpty());
}

void TestIniFile::editorUnwrittenLeavesFile()
{
    const QByteArray before("[vqcfg]\r\nadmin=spravce:0123456789abcdef0123456789abcdef");
    writeRaw(before);
    {
        // The inner block ends the editor's life before the comparison, so a write from its
        // destructor would be noticed too. The text has no final line break, the case in which a
        // write would append and not replace.
        vq::IniFileEditor editor;
        QCOMPARE(editor.prepare(QStringLiteral("admin account"), QStringLiteral("admin")), 0);
    }
    QCOMPARE(readRaw(), before);
    QVERIFY(strayFiles().isEmpty());
}

void TestIniFile::builtInCopy()
{
    QVERIFY(vq::writeBuiltInIniFile());
    QFile builtIn(QStringLiteral(":/ini/vq.ini"));
    QVERIFY(builtIn.open(QIODevice::ReadOnly));
    const QByteArray content = builtIn.readAll();
    QCOMPARE(readRaw(), content);
    QVERIFY(content.startsWith("[vqcfg]\n; classroom programs of the accessories menu"));
    QVERIFY(content.contains("\ncalc=speedcrunch\nvkeyb=xvkbd\n"));
    QVERIFY(content.endsWith("\n\n\n; admin account (record below is inserted by setup)\n;admin=login_email:encrypted_password\n"));
    QVERIFY(content.contains("\n\n\n; LDAP - attribute contains user login to VQ, default \"mail\"\n;ldapLoginAttr=vq_login\n"));
    // Plain ASCII reads the same whatever 8-bit codec is used. The cast matters: where char is
    // signed, a byte such as 0xC5 is negative and would pass as less than 128.
    for (char c : content)
        QVERIFY(uchar(c) < 128 && c != '\r');
    // What the shipped file says through the lookup.
    QCOMPARE(vq::iniValue(QStringLiteral("calc")), QStringLiteral("speedcrunch"));
    QCOMPARE(vq::iniValue(QStringLiteral("vkeyb")), QStringLiteral("xvkbd"));
    QCOMPARE(vq::iniValue(QStringLiteral("npBtnBgCol")), QStringLiteral("#6CB538"));
    QVERIFY(vq::iniValue(QStringLiteral("search")).startsWith(QLatin1String("http")));
    QVERIFY(vq::iniValue(QStringLiteral("faq")).startsWith(QLatin1String("http")));
    // Read as empty, so the shipped file leaves these options to the program's defaults. Some of
    // them stand there as commented examples, such as ";debug=0", which must not count as entries.
    for (const char *key : {"enableQML", "proxyEnabled", "proxyPasswd", "debug", "tabletOpt", "lang", "admin",
                            "autoSavePeriod", "ldapHost", "cacheEnvVar"})
        QVERIFY2(vq::iniValue(QLatin1String(key)).isEmpty(), key);
    QVERIFY(content.contains("\n;proxyEnabled=0\n;proxyHost=xx.xx.xx.xx\n;proxyPort=xx\n;proxyUserID=xx\n;proxyPasswd=xx\n"));
    QVERIFY(content.contains("\n; debug options\n;debug=0\n;debugFile=debug.log\n"));
    // An empty file counts as missing.
    writeRaw(QByteArray());
    QVERIFY(vq::writeBuiltInIniFile());
    QCOMPARE(readRaw(), content);
}

void TestIniFile::builtInCopyNotOverEntries()
{
    // One entry is enough for the built-in copy to be refused: the call returns false and the
    // user's settings stay byte for byte.
    writeRaw("[vqcfg]\ndebug=1\n");
    QVERIFY(!vq::writeBuiltInIniFile());
    QCOMPARE(readRaw(), QByteArray("[vqcfg]\ndebug=1\n"));
}

// The editor reports errors in message boxes, so the tests need a full GUI application object. The
// include below brings in the meta-object code that a Q_OBJECT class inside a .cpp file requires.
QTEST_MAIN(TestIniFile)
#include "tst_inifile.moc"
