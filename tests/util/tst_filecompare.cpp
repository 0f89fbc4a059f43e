/*
 * Checks the vq helpers that compare, list, read and copy files, working on real files in one
 * temporary folder. initTestCase runs first and builds a zip archive plus a file holding the same
 * bytes as its largest entry; the zip tests read both later. Each method ending in _data fills a
 * table of cases, and Qt Test runs the method of the same name without that ending once per row.
 * The tests keep their files apart by subfolder names such as cmp, zipcmp and rules, so a new test
 * should take a name of its own.
 */
#include "util/FileCompare.h"
#include "util/FileNames.h"

#include "ZipTestTools.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>
#include <unistd.h>

namespace {

// The same seed gives the same bytes on each run, so a failing case can be repeated. The array
// starts uninitialised and the loop fills its whole length; size 0 gives an empty array.
QByteArray noise(int size, quint32 seed)
{
    QRandomGenerator gen(seed);
    QByteArray data(size, Qt::Uninitialized);
    for (int i = 0; i < size; ++i)
        data[i] = char(gen.bounded(256));
    return data;
}

// Works on its own copy, so the caller's array stays as it was and can serve as the other side of
// a comparison. XOR with a non-zero value is sure to change the byte: 'a' (0x61) becomes 0x3B. A
// position outside the data, such as -1, returns it unchanged.
QByteArray flipped(QByteArray data, int at)
{
    if (at >= 0 && at < data.size())
        data[at] = char(data.at(at) ^ 0x5A);
    return data;
}

} // namespace

// Qt Test runs the private slots in the order they are declared here, except that initTestCase
// comes before the tests and the _data slots only supply rows.
class TestFileCompare : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void compareFiles_data();
    void compareFiles();
    void compareFilesOpenErrors();
    void compareDataWithDevice_data();
    void compareDataWithDevice();
    void compareDataWithMissingDevice();
    void compareZipEntryWithFile_data();
    void compareZipEntryWithFile();
    void compareZipEntryWithMissingFile();
    void listZipEntriesUnder_data();
    void listZipEntriesUnder();
    void listZipEntriesUnderBadArchives();
    void readLineNoEol_data();
    void readLineNoEol();
    void writeAll();
    void appendDeviceText();
    void copyFile();
    void copyFileAsQFileCopy_data();
    void copyFileAsQFileCopy();
    void copyFileFromElsewhere_data();
    void copyFileFromElsewhere();
    void copyPlainFile_data();
    void copyPlainFile();

private:
    // The folder is deleted with its contents when the test object goes, so no test has to clean
    // up after itself.
    QTemporaryDir tmp;
    QString write(const QString &name, const QByteArray &data);
    // Set once in initTestCase; the zip tests open this archive for reading and must leave it
    // unchanged for one another.
    QString zipPath;
};

// Makes missing parent folders and replaces a file already there, so rows can reuse a name. An
// empty result means that opening failed or that fewer bytes were taken than given. The file is
// closed on return, so its bytes are on hand for whoever opens the path next.
QString TestFileCompare::write(const QString &name, const QByteArray &data)
{
    const QString path = tmp.path() + QLatin1Char('/') + name;
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(data) != data.size())
        return QString();
    return path;
}

void TestFileCompare::initTestCase()
{
    QVERIFY(tmp.isValid());
    zipPath = tmp.path() + QStringLiteral("/entries.zip");
    // The random entry is given as text of Latin-1 characters below 128 so
    // that the test knows its bytes exactly.
    QByteArray ascii = noise(100 * 1024, 7);
    // Maps each byte to a letter from a to z: 200 gives 200 % 26 = 18, which is 's'. Without the
    // cast, a signed char could be negative and its remainder would lead to characters before 'a'.
    for (char &c : ascii)
        c = char('a' + (quint8(c) % 26));
    write(QStringLiteral("ascii100k.bin"), ascii);
    // The order of the entries matters: the listing test expects the swf names in this order. Two
    // entries declare a size that differs from their data, 3 for six bytes and 40000 for three.
    // The last two names, one made with cp852 and one with backslashes, must both be found under
    // swf/12.
    QVERIFY(vqtest::makeFixtureZip(zipPath, QJsonArray{
        vqtest::fixtureEntry(QStringLiteral("big.txt"), QString::fromLatin1(ascii)),
        vqtest::fixtureEntry(QStringLiteral("empty.txt"), QString()),
        vqtest::fixtureEntry(QStringLiteral("small.txt"), QStringLiteral("ten bytes!")),
        QJsonObject{{"name", "says-less.txt"}, {"data", "abcdef"}, {"declared", 3}},
        QJsonObject{{"name", "says-more.txt"}, {"data", "abc"}, {"declared", 40000}},
        vqtest::fixtureEntry(QStringLiteral("swf/12/a.xml"), QStringLiteral("a")),
        vqtest::fixtureEntry(QStringLiteral("swf/120/b.xml"), QStringLiteral("b")),
        vqtest::fixtureEntry(QStringLiteral("images/c.png"), QStringLiteral("c")),
        vqtest::fixtureEntry(QStringLiteral("swf/12/čtení.xml"), QStringLiteral("č"), QStringLiteral("cp852")),
        vqtest::fixtureEntry(QStringLiteral("swf\\12\\win.xml"), QStringLiteral("w")),
    }));
}

// Result 0 stands for equal and 1 for different. The changed bytes sit at the start, at the end
// and around 16 KiB and 1 MiB, so a comparison that skips or drops a piece at those places fails a
// row.
void TestFileCompare::compareFiles_data()
{
    QTest::addColumn<QByteArray>("first");
    QTest::addColumn<QByteArray>("second");
    QTest::addColumn<int>("result");
    const QByteArray mb3 = noise(3 * 1024 * 1024, 1);
    const QByteArray k20 = noise(20 * 1024, 2);
    // One byte short of 1024 * 1024, so a file of this size ends just before a full MiB.
    const QByteArray odd = noise(1048575, 3);
    QTest::newRow("both empty") << QByteArray() << QByteArray() << 0;
    QTest::newRow("empty and one byte") << QByteArray() << QByteArray("x") << 1;
    QTest::newRow("small equal") << QByteArray("abc") << QByteArray("abc") << 0;
    QTest::newRow("small differ") << QByteArray("abc") << QByteArray("abd") << 1;
    QTest::newRow("sizes differ") << QByteArray("abc") << QByteArray("abcd") << 1;
    QTest::newRow("3 MiB equal") << mb3 << mb3 << 0;
    QTest::newRow("3 MiB last byte") << mb3 << flipped(mb3, mb3.size() - 1) << 1;
    QTest::newRow("3 MiB first byte") << mb3 << flipped(mb3, 0) << 1;
    // Offset 1048581 is the sixth byte of the second MiB: a comparison that stopped after the
    // first one would call these files equal.
    QTest::newRow("3 MiB after first MiB") << mb3 << flipped(mb3, 1024 * 1024 + 5) << 1;
    QTest::newRow("20 KiB equal") << k20 << k20 << 0;
    // 17000 lies past the first 16384 bytes, while 16383 in the next row is the last byte within
    // them.
    QTest::newRow("20 KiB after head") << k20 << flipped(k20, 17000) << 1;
    QTest::newRow("20 KiB last of head") << k20 << flipped(k20, 16383) << 1;
    QTest::newRow("1 MiB less one equal") << odd << odd << 0;
    QTest::newRow("1 MiB less one last byte") << odd << flipped(odd, odd.size() - 1) << 1;
}

void TestFileCompare::compareFiles()
{
    QFETCH(QByteArray, first);
    QFETCH(QByteArray, second);
    QFETCH(int, result);
    // Both names are reused for each row. Opening for writing truncates, so nothing of a longer
    // earlier row is left behind.
    QFile a(write(QStringLiteral("cmp/a.bin"), first));
    QFile b(write(QStringLiteral("cmp/b.bin"), second));
    // A marker text shows the difference between a message left alone and one that was cleared.
    // Neither equal nor differing files may touch it.
    QString error = QStringLiteral("untouched");
    QCOMPARE(vq::compareFiles(error, a, b), result);
    QCOMPARE(error, QStringLiteral("untouched"));
    // The files are handed over closed, and the comparison must close what it opened whether it
    // finds a difference or not.
    QVERIFY(!a.isOpen());
    QVERIFY(!b.isOpen());
}

// Puts the missing file second and then first: both orders must give -1 and a message naming the
// missing file, not the one that could be opened.
void TestFileCompare::compareFilesOpenErrors()
{
    QFile present(write(QStringLiteral("open/present.txt"), "x"));
    QFile missing(tmp.path() + QStringLiteral("/open/chybí.txt"));
    QString error;
    QCOMPARE(vq::compareFiles(error, present, missing), -1);
    QCOMPARE(error, QStringLiteral("Nepodařilo se otevřít pro čtení soubor %1.")
                        .arg(QDir::toNativeSeparators(missing.fileName())));
    // A failure on the second file must not leave the first one open.
    QVERIFY(!present.isOpen());
    QCOMPARE(vq::compareFiles(error, missing, present), -1);
    QCOMPARE(error, QStringLiteral("Nepodařilo se otevřít pro čtení soubor %1.")
                        .arg(QDir::toNativeSeparators(missing.fileName())));
    // A folder opens but cannot be read.
    QFile folder(tmp.path() + QStringLiteral("/open"));
    // Some file systems, ext4 among them, report 4096 bytes for a small folder. The sizes then
    // agree, and the comparison has to go on to the read that fails.
    QFile other(write(QStringLiteral("open/other.txt"), QByteArray(4096, 'x')));
    const int r = vq::compareFiles(error, other, folder);
    // Both 1 and -1 are accepted, because the size a folder reports depends on the file system and
    // decides whether the sizes already differ.
    QVERIFY(r != 0);
}

void TestFileCompare::compareDataWithDevice_data()
{
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<int>("result");
    const QByteArray k100 = noise(100 * 1024, 4);
    // 33 * 1048576 + 17 = 34603025 bytes. The odd 17 leaves a short last piece for any round chunk
    // size, and the last-byte row puts its change there.
    const QByteArray m33 = noise(33 * 1024 * 1024 + 17, 5);
    QTest::newRow("both empty") << QByteArray() << QByteArray() << 0;
    QTest::newRow("empty and byte") << QByteArray() << QByteArray("x") << 1;
    QTest::newRow("small equal") << QByteArray("ahoj") << QByteArray("ahoj") << 0;
    QTest::newRow("small differ") << QByteArray("ahoj") << QByteArray("ahoy") << 1;
    QTest::newRow("100 KiB equal") << k100 << k100 << 0;
    // Offset 16384 is the first byte after the first 16 KiB.
    QTest::newRow("100 KiB at 16 KiB") << k100 << flipped(k100, 16384) << 1;
    QTest::newRow("100 KiB last") << k100 << flipped(k100, k100.size() - 1) << 1;
    QTest::newRow("over 32 MiB equal") << m33 << m33 << 0;
    QTest::newRow("over 32 MiB last") << m33 << flipped(m33, m33.size() - 1) << 1;
}

// Runs the same row against a file and against a memory buffer, so the comparison cannot depend on
// the device being a QFile.
void TestFileCompare::compareDataWithDevice()
{
    QFETCH(QByteArray, data);
    QFETCH(QByteArray, content);
    QFETCH(int, result);
    QFile file(write(QStringLiteral("data/f.bin"), content));
    QCOMPARE(vq::compareDataWithDevice(data, file), result);
    QVERIFY(!file.isOpen());
    // The buffer works on content itself through the pointer, so content must outlive it. Like the
    // file, it is passed unopened.
    QBuffer buffer(&content);
    QCOMPARE(vq::compareDataWithDevice(data, buffer), result);
}

// Empty data and a file that does not exist must not count as equal. Unlike compareFiles, which
// gives -1 here, this comparison answers 1 and takes no message argument.
void TestFileCompare::compareDataWithMissingDevice()
{
    QFile missing(tmp.path() + QStringLiteral("/data/none.bin"));
    QCOMPARE(vq::compareDataWithDevice(QByteArray(), missing), 1);
}

void TestFileCompare::compareZipEntryWithFile_data()
{
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QString>("file"); // name of the file made in the test
    QTest::addColumn<int>("flipAt");   // byte of the file changed, -1 none
    QTest::addColumn<int>("result");
    QTest::addColumn<QString>("error");
    // big.txt and its file hold 102400 bytes, so 102399 is the last offset. 16384 begins the
    // second 16 KiB, and 65535 is the last byte of the first 64 KiB. Rows with an empty error text
    // also require that no message is set.
    QTest::newRow("100 KiB equal") << "big.txt" << "ascii100k.bin" << -1 << 0 << "";
    QTest::newRow("100 KiB first chunk") << "big.txt" << "ascii100k.bin" << 100 << 1 << "";
    QTest::newRow("100 KiB second chunk") << "big.txt" << "ascii100k.bin" << 16384 << 1 << "";
    QTest::newRow("100 KiB end of second") << "big.txt" << "ascii100k.bin" << 65535 << 1 << "";
    QTest::newRow("100 KiB last") << "big.txt" << "ascii100k.bin" << 102399 << 1 << "";
    QTest::newRow("both empty") << "empty.txt" << "empty" << -1 << 0 << "";
    // The entry holds 10 bytes and the file 11, so the sizes alone settle this row.
    QTest::newRow("size differs") << "small.txt" << "small-other" << -1 << 1 << "";
    QTest::newRow("small equal") << "small.txt" << "small" << -1 << 0 << "";
    // The entry's true content is longer than its header says: its checksum
    // tells that it is not the file.
    QTest::newRow("header says less") << "says-less.txt" << "abc" << -1 << 1 << "";
    // The file has the declared 40000 bytes and starts with the entry's three, so neither the size
    // nor the first bytes tell them apart. The entry's data runs out early, which must be reported
    // as a read error and not as a difference.
    QTest::newRow("header says more") << "says-more.txt" << "40000" << -1 << -1
                                      << "Došlo k chybě při čtení dat z archivu zip.";
}

void TestFileCompare::compareZipEntryWithFile()
{
    QFETCH(QString, entry);
    QFETCH(QString, file);
    QFETCH(int, flipAt);
    QFETCH(int, result);
    QFETCH(QString, error);

    // Stays empty for the name "empty", which has no branch below.
    QByteArray content;
    if (file == QLatin1String("ascii100k.bin")) {
        QFile f(tmp.path() + QStringLiteral("/ascii100k.bin"));
        QVERIFY(f.open(QIODevice::ReadOnly));
        content = f.readAll();
    } else if (file == QLatin1String("small")) {
        content = "ten bytes!";
    } else if (file == QLatin1String("small-other")) {
        content = "eleven byte";
    } else if (file == QLatin1String("abc")) {
        content = "abc";
    } else if (file == QLatin1String("40000")) {
        content = QByteArray("abc") + QByteArray(40000 - 3, 'x');
    }
    // flipAt is -1 in rows that want the content as it is, and flipped() then returns it
    // unchanged.
    QFile target(write(QStringLiteral("zipcmp/file.bin"), flipped(content, flipAt)));

    unzFile zip = unzOpen64(QFile::encodeName(zipPath).constData());
    QVERIFY(zip);
    // The 1 asks for a case-sensitive match. Locating makes the entry the current one, and the
    // comparison works on that: it is given no name.
    QVERIFY(unzLocateFile(zip, entry.toLatin1().constData(), 1) == UNZ_OK);
    QString message;
    QCOMPARE(vq::compareZipEntryWithFile(message, zip, target), result);
    QCOMPARE(message, error);
    QVERIFY(!target.isOpen());
    // The entry was closed again: it can be read whole afterwards.
    int size = 0;
    // minizip reads one entry of an archive at a time, so this read would be disturbed if the
    // comparison had left the entry open. It is done for the big entry, whose length is known
    // here.
    if (entry == QLatin1String("big.txt"))
        QCOMPARE(vq::readCurrentZipEntry(size, zip).size(), 100 * 1024);
    unzClose(zip);
}

// Which entry is current does not matter here, as long as there is one: the file cannot be opened,
// and that gives -1 with the message.
void TestFileCompare::compareZipEntryWithMissingFile()
{
    unzFile zip = unzOpen64(QFile::encodeName(zipPath).constData());
    QVERIFY(zip);
    QCOMPARE(unzGoToFirstFile(zip), UNZ_OK);
    QFile missing(tmp.path() + QStringLiteral("/zipcmp/none.bin"));
    QString message;
    QCOMPARE(vq::compareZipEntryWithFile(message, zip, missing), -1);
    QCOMPARE(message, QStringLiteral("Nepodařilo se otevřít pro čtení soubor %1.")
                          .arg(QDir::toNativeSeparators(missing.fileName())));
    unzClose(zip);
}

// The prefix is cut off as plain text and the replacement put in its place, with no regard for
// folder borders. So "swf/12" turns "swf/120/b.xml" into "0/b.xml", while "swf/12/" leaves that
// entry out and turns "swf/12/a.xml" into "ext/x/a.xml".
void TestFileCompare::listZipEntriesUnder_data()
{
    QTest::addColumn<QString>("prefix");
    QTest::addColumn<QString>("replacement");
    QTest::addColumn<QStringList>("names");
    QTest::newRow("plain string prefix") << "swf/12" << ""
                                         << QStringList{"/a.xml", "0/b.xml", "/čtení.xml", "/win.xml"};
    QTest::newRow("folder to folder") << "swf/12/" << "ext/x/"
                                      << QStringList{"ext/x/a.xml", "ext/x/čtení.xml", "ext/x/win.xml"};
    // No match is still a success: the call returns true with an empty list.
    QTest::newRow("none") << "audio/" << "" << QStringList();
}

void TestFileCompare::listZipEntriesUnder()
{
    QFETCH(QString, prefix);
    QFETCH(QString, replacement);
    QFETCH(QStringList, names);
    unzFile zip = unzOpen64(QFile::encodeName(zipPath).constData());
    QVERIFY(zip);
    // An old item in the list shows that the call replaces the contents and does not append to
    // them.
    QStringList list{QStringLiteral("stale")};
    QVERIFY(vq::listZipEntriesUnder(list, zip, prefix, replacement));
    unzClose(zip);
    QCOMPARE(list, names);
}

// An archive without entries and one that breaks off midway must both return false, unlike a sound
// archive in which nothing matches the prefix.
void TestFileCompare::listZipEntriesUnderBadArchives()
{
    // Without entries (a stub before the end record lets minizip open it).
    const QString emptyPath = tmp.path() + QStringLiteral("/empty.zip");
    QVERIFY(vqtest::makeFixtureZip(emptyPath, QJsonArray()));
    QFile f(emptyPath);
    QVERIFY(f.open(QIODevice::ReadOnly));
    const QByteArray blob = QByteArray("stub") + f.readAll();
    f.close();
    // Replaces the archive just read, at the same path, which is why f is closed first.
    write(QStringLiteral("empty.zip"), blob);
    unzFile zip = unzOpen64(QFile::encodeName(emptyPath).constData());
    QVERIFY(zip);
    QStringList list{QStringLiteral("stale")};
    // An empty prefix excludes no name, so the false result comes from the archive itself. The
    // stale item must be gone even so.
    QVERIFY(!vq::listZipEntriesUnder(list, zip, QString(), QString()));
    QVERIFY(list.isEmpty());
    unzClose(zip);

    // A damaged central directory.
    QFile whole(zipPath);
    QVERIFY(whole.open(QIODevice::ReadOnly));
    QByteArray damaged = whole.readAll();
    // These four bytes begin each file header in a zip's central directory. The second search
    // starts four bytes on, so that it does not find the first header again.
    const int first = damaged.indexOf("PK\x01\x02");
    const int second = damaged.indexOf("PK\x01\x02", first + 4);
    QVERIFY(second > first && first > 0);
    // Spoils the third signature byte of the second header. The archive still opens and its first
    // entry can be read; the step to the second entry is what fails.
    damaged[second + 2] = '\x09';
    const QString damagedPath = write(QStringLiteral("damaged.zip"), damaged);
    zip = unzOpen64(QFile::encodeName(damagedPath).constData());
    QVERIFY(zip);
    QVERIFY(!vq::listZipEntriesUnder(list, zip, QString(), QString()));
    unzClose(zip);
}

// A line ends at \n, and one \r right before it goes too. A \r without \n after it is data and
// stays, so "abc\r" comes back whole.
void TestFileCompare::readLineNoEol_data()
{
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<QByteArray>("next");
    QTest::newRow("crlf") << QByteArray("abc\r\ndef") << QByteArray("abc") << QByteArray("def");
    QTest::newRow("lf") << QByteArray("abc\ndef\n") << QByteArray("abc") << QByteArray("def");
    QTest::newRow("lone cr at end") << QByteArray("abc\r") << QByteArray("abc\r") << QByteArray();
    QTest::newRow("cr inside") << QByteArray("a\rb\n") << QByteArray("a\rb") << QByteArray();
    QTest::newRow("no end") << QByteArray("abc") << QByteArray("abc") << QByteArray();
    // A blank line gives an empty array, and so does reading past the end, as the empty "next"
    // values show. The result alone cannot tell the two apart.
    QTest::newRow("empty line") << QByteArray("\nx") << QByteArray() << QByteArray("x");
    QTest::newRow("czech") << QByteArray("žluť\r\n") << QByteArray("žluť") << QByteArray();
}

void TestFileCompare::readLineNoEol()
{
    QFETCH(QByteArray, data);
    QFETCH(QByteArray, line);
    QFETCH(QByteArray, next);
    QBuffer buffer(&data);
    QVERIFY(buffer.open(QIODevice::ReadOnly));
    QCOMPARE(vq::readLineNoEol(buffer), line);
    // The second read proves that the first one consumed the line end as well and left the device
    // at the start of the next line.
    QCOMPARE(vq::readLineNoEol(buffer), next);
}

void TestFileCompare::writeAll()
{
    QByteArray target;
    QBuffer buffer(&target);
    QVERIFY(buffer.open(QIODevice::WriteOnly));
    const QByteArray big = noise(1000000, 9);
    QVERIFY(vq::writeAll(buffer, big.constData(), big.size()));
    // Writing zero bytes succeeds and adds nothing, which the comparison with big confirms.
    QVERIFY(vq::writeAll(buffer, "", 0));
    QCOMPARE(target, big);

    QFile closed(tmp.path() + QStringLiteral("/closed.bin"));
    // Must be set before the call that causes the warning. The test also fails if the warning does
    // not come.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("device not open")));
    QVERIFY(!vq::writeAll(closed, "abc", 3));
    // With nothing to write, even a device that is not open counts as success.
    QVERIFY(vq::writeAll(closed, "abc", 0));
}

void TestFileCompare::appendDeviceText()
{
    QString text = QStringLiteral("před:");
    // The length is given because the zero byte would otherwise end the literal. The 17 bytes are
    // 8 for the first line with its CRLF, 5 for the second, the zero and three more letters. The
    // text must stop at the zero, turn CRLF into \n and be added after what the string already
    // held.
    QFile withZero(write(QStringLiteral("text/zero.txt"), QByteArray("žluť\r\nkůň\0skryto", 17)));
    QVERIFY(vq::appendDeviceText(withZero, text));
    QCOMPARE(text, QStringLiteral("před:žluť\nkůň"));
    QVERIFY(withZero.isOpen()); // it stays open

    QFile missing(tmp.path() + QStringLiteral("/text/none.txt"));
    // When the device cannot be opened, the string must stay as it was.
    QVERIFY(!vq::appendDeviceText(missing, text));
    QCOMPARE(text, QStringLiteral("před:žluť\nkůň"));

    // An open device gives what it still holds.
    QByteArray data("první\ndruhý\n");
    QBuffer buffer(&data);
    QVERIFY(buffer.open(QIODevice::ReadOnly));
    // Moves the position past the first line, so a helper that started over from the beginning
    // would return both.
    buffer.readLine();
    QString rest;
    QVERIFY(vq::appendDeviceText(buffer, rest));
    QCOMPARE(rest, QStringLiteral("druhý\n"));
}

// Covers both forms of the call, with a source path and with a QFile. An existing target and a
// missing source must each make the copy fail.
void TestFileCompare::copyFile()
{
    const QString source = write(QStringLiteral("copy/zdroj.txt"), "obsah");
    const QString target = tmp.path() + QStringLiteral("/copy/cíl.txt");
    QVERIFY(vq::copyFile(source, target));
    QFile t(target);
    QVERIFY(t.open(QIODevice::ReadOnly));
    QCOMPARE(t.readAll(), QByteArray("obsah"));
    t.close();

    const QString existing = write(QStringLiteral("copy/existing.txt"), "keep");
    QFile src(source);
    QVERIFY(!vq::copyFile(src, existing));
    QFile e(existing);
    QVERIFY(e.open(QIODevice::ReadOnly));
    // A refused copy must not have truncated the file that was there.
    QCOMPARE(e.readAll(), QByteArray("keep"));

    QFile other(source);
    QVERIFY(vq::copyFile(other, tmp.path() + QStringLiteral("/copy/druhý.txt")));
    QVERIFY(!vq::copyFile(tmp.path() + QStringLiteral("/copy/none"), tmp.path() + QStringLiteral("/copy/x")));
}

void TestFileCompare::copyFileAsQFileCopy_data()
{
    QTest::addColumn<int>("size");
    QTest::addColumn<bool>("linkAtTarget");
    QTest::addColumn<int>("mode");   // the source's permission bits; 0 as made
    QTest::newRow("empty") << 0 << false << 0;
    QTest::newRow("small") << 100 << false << 0;
    // 3 * 1048576 + 17 = 3145745 bytes, so a copy made in round pieces ends with a short one.
    QTest::newRow("several pieces") << (3 << 20) + 17 << false << 0;
    QTest::newRow("a link without its file at the target") << 5000 << true << 0;
    QTest::newRow("owner only") << 100 << false << 0600;
    QTest::newRow("runnable") << 100 << false << 0755;
    // The copy has to end up read-only too, although its bytes must first be written into it.
    QTest::newRow("read only") << 100 << false << 0444;
}

void TestFileCompare::copyFileAsQFileCopy()
{
    QFETCH(int, size);
    QFETCH(bool, linkAtTarget);
    QFETCH(int, mode);
    QByteArray bytes(size, Qt::Uninitialized);
    // The pattern shifts by one every 1000 bytes. Bytes 0 and 1024 would be equal from i * 7
    // alone, but the second term makes them 0 and 1, so pieces copied to the wrong place show up.
    for (int i = 0; i < size; ++i)
        bytes[i] = char(i * 7 + i / 1000);
    // The row's name goes into the file names because copyFile refuses an existing target: a name
    // shared by two rows would make the second one fail.
    const QString name = QString::fromLatin1(QTest::currentDataTag()).replace(QLatin1Char(' '), QLatin1Char('_'));
    const QString source = write(QStringLiteral("rules/") + name + QStringLiteral(".src"), bytes);
    QVERIFY(!source.isEmpty());
    const QString target = tmp.path() + QStringLiteral("/rules/") + name + QStringLiteral(".copy");
    const QString linked = tmp.path() + QStringLiteral("/rules/") + name + QStringLiteral(".nowhere");
    if (linkAtTarget) {
        // Refused, and never written through.
        QVERIFY(QFile::link(linked, target));
        QVERIFY(!vq::copyFile(source, target));
        QVERIFY(QFileInfo(target).isSymLink());
        QVERIFY(!QFileInfo::exists(linked));
        return;
    }
    // Done after the bytes are written, since a read-only source could not be filled by an
    // ordinary user.
    if (mode != 0)
        QCOMPARE(::chmod(QFile::encodeName(source).constData(), mode_t(mode)), 0);
    QVERIFY(vq::copyFile(source, target));
    QCOMPARE(QFileInfo(target).permissions(), QFileInfo(source).permissions());
    struct stat status;
    // Asks the system for the raw mode bits as well, so the check against the octal number does
    // not rest on Qt's own mapping of permissions.
    QCOMPARE(::stat(QFile::encodeName(target).constData(), &status), 0);
    if (mode != 0)
        QCOMPARE(int(status.st_mode & 0777), mode);
    QFile t(target);
    QVERIFY(t.open(QIODevice::ReadOnly));
    QCOMPARE(t.readAll(), bytes);
}

// Sources the kernel may not copy itself: from another file system (memory
// here, disk for the target), and files whose size says nothing of what
// they hold. The bytes must arrive all the same.
void TestFileCompare::copyFileFromElsewhere_data()
{
    QTest::addColumn<QString>("source");
    QTest::addColumn<int>("size");   // bytes written to a made source; 0 for a given one
    QTest::newRow("memory file system, several pieces") << QStringLiteral("/dev/shm") << (3 << 20) + 5;
    QTest::newRow("memory file system, small") << QStringLiteral("/dev/shm") << 16 * 1024;
    QTest::newRow("memory file system, empty") << QStringLiteral("/dev/shm") << 0;
    // Files under /proc report size 0 and produce their text when read, so a copy that trusts the
    // size would come out empty.
    QTest::newRow("a size of 0 over its bytes") << QStringLiteral("/proc/version") << 0;
}

void TestFileCompare::copyFileFromElsewhere()
{
    QFETCH(QString, source);
    QFETCH(int, size);
    if (!QFileInfo(source).exists())
        QSKIP("no such place on this machine");
    QString path = source;
    QScopedPointer<QTemporaryDir> elsewhere;
    QByteArray bytes;
    if (QFileInfo(source).isDir()) {
        // Placed inside the given folder so that the source lies on that file system. The scoped
        // pointer removes it at the end of the row.
        elsewhere.reset(new QTemporaryDir(source + QStringLiteral("/folvex-XXXXXX")));
        QVERIFY(elsewhere->isValid());
        path = elsewhere->filePath(QStringLiteral("zdroj.bin"));
        bytes = noise(size, quint32(size + 3));
        QFile made(path);
        QVERIFY(made.open(QIODevice::WriteOnly));
        QCOMPARE(made.write(bytes), qint64(bytes.size()));
        made.close();
        // 0640 differs from the usual 0644 of a new file, so the permission check below notices
        // when the mode is not carried over.
        QCOMPARE(::chmod(QFile::encodeName(path).constData(), 0640), 0);
    } else {
        QFile given(path);
        QVERIFY(given.open(QIODevice::ReadOnly));
        bytes = given.readAll();
        // With an empty source, the comparison of the bytes would prove nothing about a wrong
        // size.
        QVERIFY(!bytes.isEmpty());
    }
    const QString name = QString::fromLatin1(QTest::currentDataTag()).replace(QLatin1Char(' '), QLatin1Char('_'));
    const QString target = tmp.path() + QStringLiteral("/elsewhere/") + name;
    QVERIFY(QDir().mkpath(QFileInfo(target).absolutePath()));
    QVERIFY(vq::copyFile(path, target));
    QFile copied(target);
    QVERIFY(copied.open(QIODevice::ReadOnly));
    QCOMPARE(copied.readAll(), bytes);
    QCOMPARE(QFileInfo(target).permissions(), QFileInfo(path).permissions());
}

void TestFileCompare::copyPlainFile_data()
{
    QTest::addColumn<QString>("kind");   // what stands at the source's name
    QTest::addColumn<bool>("copied");
    QTest::newRow("plain file") << "file" << true;
    QTest::newRow("link to a file") << "link" << false;
    QTest::newRow("folder") << "folder" << false;
    // Refused without waiting for a writer.
    QTest::newRow("pipe") << "pipe" << false;
    QTest::newRow("missing") << "missing" << false;
    QTest::newRow("plain file, a link at the target") << "file, link at target" << false;
}

// Puts one kind of thing at the source's name and expects a copy for a plain file alone. "missing"
// matches no branch, so nothing is made for it.
void TestFileCompare::copyPlainFile()
{
    QFETCH(QString, kind);
    QFETCH(bool, copied);
    const QString name = QString::fromLatin1(QTest::currentDataTag()).replace(QLatin1Char(' '), QLatin1Char('_'));
    const QByteArray bytes = noise(20000, 11);
    const QString real = write(QStringLiteral("plain/") + name + QStringLiteral(".real"), bytes);
    QVERIFY(!real.isEmpty());
    QString source = tmp.path() + QStringLiteral("/plain/") + name + QStringLiteral(".src");
    const QString target = tmp.path() + QStringLiteral("/plain/") + name + QStringLiteral(".copy");
    const QString elsewhere = tmp.path() + QStringLiteral("/plain/") + name + QStringLiteral(".elsewhere");
    // Matches both "file" and "file, link at target". The second also matches the check further
    // down, which puts a dangling link where the copy should go.
    if (kind.startsWith(QLatin1String("file")))
        source = real;
    else if (kind == QLatin1String("link"))
        QVERIFY(QFile::link(real, source));
    else if (kind == QLatin1String("folder"))
        QVERIFY(QDir().mkpath(source));
    else if (kind == QLatin1String("pipe"))
        QCOMPARE(::mkfifo(QFile::encodeName(source).constData(), 0600), 0);
    if (kind.endsWith(QLatin1String("link at target")))
        QVERIFY(QFile::link(elsewhere, target));
    QCOMPARE(vq::copyPlainFile(source, target), copied);
    if (copied) {
        QFile t(target);
        QVERIFY(t.open(QIODevice::ReadOnly));
        QCOMPARE(t.readAll(), bytes);
        return;
    }
    // Nothing written, neither at the target nor through a link there.
    QVERIFY(!QFileInfo::exists(elsewhere));
    if (kind.endsWith(QLatin1String("link at target")))
        QVERIFY(QFileInfo(target).isSymLink());
    else
        QVERIFY(!QFileInfo(target).exists() && !QFileInfo(target).isSymLink());
}

// Supplies a main() with a QCoreApplication, so the test runs without a display. The moc output is
// included below it because the Q_OBJECT class is defined in this source file.
QTEST_GUILESS_MAIN(TestFileCompare)
#include "tst_filecompare.moc"
