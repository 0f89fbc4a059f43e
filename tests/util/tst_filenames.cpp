/*
 * Tests the vq helpers that pick numbered and PNG file names, remove files, convert text to and
 * from code page 852, and read or count zip entries. Slots ending in _data supply rows, and the
 * slot of the same name without that ending runs once per row. The tests that touch the disk share
 * one temporary directory that lives as long as the test object, so each works under its own file
 * or folder names there. Two zip tests build their archive in whichever row runs first and reuse
 * it in later rows. The zip tests work on an open minizip handle, which they close themselves.
 */
#include "util/FileNames.h"

#include "ZipTestTools.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>
#include <QTextCodec>

#include <sys/resource.h>

class TestFileNames : public QObject
{
    Q_OBJECT

private slots:
    void nextNumberedName_data();
    void nextNumberedName();
    void uniqueFileNameSkipsTakenNames();
    void pngFileName_data();
    void pngFileName();
    void normalizeSeparators();
    void forceRemove();
    void isPathTaken_data();
    void isPathTaken();

    void cp852KnownBytes();
    void cp852MatchesQtCodec();
    void cp852StopsAtZeroAndKeepsAscii();

    void readCurrentZipEntry_data();
    void readCurrentZipEntry();
    void readCurrentZipEntryLyingHeaderNeedsNoMemory();
    void countZipEntriesWithPrefix_data();
    void countZipEntriesWithPrefix();
    void countZipEntriesDamagedArchive();

private:
    // Shared by all rows of all tests and deleted with the test object. What one row writes is
    // still there for the next, so a new test needs names that no other test uses.
    QTemporaryDir tmp;
};

void TestFileNames::nextNumberedName_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("expected");
    QTest::newRow("first") << "/t/a.png" << "/t/a-0000.png";
    QTest::newRow("next") << "/t/a-0000.png" << "/t/a-0001.png";
    QTest::newRow("carry") << "/t/a-0099.png" << "/t/a-0100.png";
    // Four digits are full at 9999, so the number does not widen to 10000: the whole base "a-9999"
    // is kept and a new "-0000" is put after it.
    QTest::newRow("9999 restarts") << "/t/a-9999.png" << "/t/a-9999-0000.png";
    // The base "-0001" is nothing but a dash and four digits. With no character before the dash it
    // does not count as a numbered name, so it gets a number of its own.
    QTest::newRow("base of five") << "/t/-0001.png" << "/t/-0001-0000.png";
    QTest::newRow("not all digits") << "/t/a-12b4.png" << "/t/a-12b4-0000.png";
    // A path without a folder comes back with "./" in front, so the result is not textually a
    // plain extension of the input.
    QTest::newRow("bare name") << "x.txt" << "./x-0000.txt";
    QTest::newRow("no suffix") << "/t/readme" << "/t/readme-0000";
    QTest::newRow("numbered no suffix") << "/t/readme-0007" << "/t/readme-0008";
    // Only the last suffix is split off: the base is "a.tar" and the number goes between it and
    // ".gz".
    QTest::newRow("two dots") << "/t/a.tar.gz" << "/t/a.tar-0000.gz";
    QTest::newRow("czech") << "/t/žluťoučký kůň-0041.jpg" << "/t/žluťoučký kůň-0042.jpg";
    QTest::newRow("no dash") << "/t/a_0001.png" << "/t/a_0001-0000.png";
}

void TestFileNames::nextNumberedName()
{
    QFETCH(QString, path);
    QFETCH(QString, expected);
    QCOMPARE(vq::nextNumberedName(path), expected);
}

// The function both returns the chosen name and writes it into its argument. That is why each step
// checks both, and why path is set back to the plain name before the next call.
void TestFileNames::uniqueFileNameSkipsTakenNames()
{
    QVERIFY(tmp.isValid());
    const QString dir = tmp.path() + QStringLiteral("/unique");
    QVERIFY(QDir().mkpath(dir));

    // A name that does not exist still gets its first number.
    QString path = dir + QStringLiteral("/obrázek.png");
    QCOMPARE(vq::uniqueFileName(path), dir + QStringLiteral("/obrázek-0000.png"));
    QCOMPARE(path, dir + QStringLiteral("/obrázek-0000.png"));

    // Numbers 0000 and 0001 become files and 0002 a folder, so the first free name is 0003. The
    // plain name exists here too, unlike in the first call.
    for (const char *taken : {"/obrázek.png", "/obrázek-0000.png", "/obrázek-0001.png"}) {
        QFile f(dir + QString::fromUtf8(taken));
        QVERIFY(f.open(QIODevice::WriteOnly));
    }
    QVERIFY(QDir().mkdir(dir + QStringLiteral("/obrázek-0002.png"))); // a folder counts too
    path = dir + QStringLiteral("/obrázek.png");
    QCOMPARE(vq::uniqueFileName(path), dir + QStringLiteral("/obrázek-0003.png"));
    QCOMPARE(path, dir + QStringLiteral("/obrázek-0003.png"));

    // A dangling link is a taken name: writing through it would land wherever it points.
    QVERIFY(QFile::link(tmp.path() + QStringLiteral("/nowhere/x.png"), dir + QStringLiteral("/obrázek-0003.png")));
    // The search starts again from the plain name and has to pass two files, a folder and the
    // dangling link, which leaves 0004.
    path = dir + QStringLiteral("/obrázek.png");
    QCOMPARE(vq::uniqueFileName(path), dir + QStringLiteral("/obrázek-0004.png"));
}

void TestFileNames::pngFileName_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("expected");
    // An extension that is already PNG in any case is left exactly as written, not lowered to
    // ".png".
    QTest::newRow("png stays") << "a.PNG" << "a.PNG";
    QTest::newRow("gif") << "a.Gif" << "a.png";
    QTest::newRow("bmp") << "/x/y/b.bmp" << "/x/y/b.png";
    QTest::newRow("jpg") << "c.JPG" << "c.png";
    QTest::newRow("jpeg") << "a.jpeg" << "a.png";
    // Only the known image extensions are replaced. Others, here webp and tif, stay in the name
    // and ".png" is added behind them.
    QTest::newRow("webp") << "a.webp" << "a.webp.png";
    QTest::newRow("tif") << "photo.tif" << "photo.tif.png";
    // Just the last extension is exchanged: ".jpg" becomes ".png" and the ".png" before it remains
    // part of the base.
    QTest::newRow("png then jpg") << "x.png.jpg" << "x.png.png";
    QTest::newRow("short") << "ab" << "ab.png";
    QTest::newRow("empty") << "" << ".png";
}

void TestFileNames::pngFileName()
{
    QFETCH(QString, name);
    QFETCH(QString, expected);
    QCOMPARE(vq::pngFileName(name), expected);
}

void TestFileNames::normalizeSeparators()
{
    QString path = QStringLiteral("images\\user_images\\a.png");
    const QString result = vq::normalizeSeparators(path);
    QCOMPARE(result, QStringLiteral("images/user_images/a.png"));
    // The argument is changed in place as well as returned, so a caller may use either one.
    QCOMPARE(path, result);
    QString plain = QStringLiteral("a/b");
    QCOMPARE(vq::normalizeSeparators(plain), QStringLiteral("a/b"));
}

void TestFileNames::forceRemove()
{
    QVERIFY(tmp.isValid());
    const QString path = tmp.path() + QStringLiteral("/readonly.txt");
    {
        // The inner block ends the life of f, which flushes and closes the file before its
        // permissions are changed and it is removed.
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("x");
    }
    QVERIFY(QFile::setPermissions(path, QFileDevice::ReadOwner));
    QFile file(path);
    QVERIFY(vq::forceRemove(file));
    QVERIFY(!QFileInfo::exists(path));

    // An open file is closed and removed as well.
    QFile open(tmp.path() + QStringLiteral("/open.txt"));
    QVERIFY(open.open(QIODevice::WriteOnly));
    QVERIFY(vq::forceRemove(open));
    QVERIFY(!QFileInfo::exists(open.fileName()));

    // Nothing to remove counts as failure, not as success: the result tells whether a file was
    // really deleted.
    QFile missing(tmp.path() + QStringLiteral("/missing.txt"));
    QVERIFY(!vq::forceRemove(missing));
}

void TestFileNames::isPathTaken_data()
{
    QTest::addColumn<QString>("what");
    QTest::addColumn<bool>("taken");
    QTest::newRow("nothing") << "none" << false;
    QTest::newRow("empty path") << "empty" << false;
    QTest::newRow("file") << "file" << true;
    QTest::newRow("folder") << "folder" << true;
    QTest::newRow("link to a file") << "link" << true;
    QTest::newRow("link without its file") << "dangling" << true;
    // A path that goes through a plain file cannot exist, so it is free in the sense of this check
    // even though its parent is taken.
    QTest::newRow("below a file") << "belowfile" << false;
}

void TestFileNames::isPathTaken()
{
    QFETCH(QString, what);
    QFETCH(bool, taken);
    // Each row gets its own folder, named after the case. Otherwise the entry "věc" left by one
    // row would make the path taken in the next.
    const QString folder = tmp.path() + QStringLiteral("/taken_") + what;
    QVERIFY(QDir().mkpath(folder));
    const QString path = folder + QStringLiteral("/věc");
    if (what == QLatin1String("file") || what == QLatin1String("belowfile")) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
    } else if (what == QLatin1String("folder")) {
        QVERIFY(QDir().mkpath(path));
    } else if (what == QLatin1String("link")) {
        QFile file(folder + QStringLiteral("/cíl"));
        QVERIFY(file.open(QIODevice::WriteOnly));
        QVERIFY(QFile::link(folder + QStringLiteral("/cíl"), path));
    } else if (what == QLatin1String("dangling")) {
        QVERIFY(QFile::link(folder + QStringLiteral("/nikde"), path));
    }
    // Two rows ask about something other than path: "empty" passes a null string, and "belowfile"
    // asks for "x" beneath the file just made.
    const QString asked = what == QLatin1String("empty")       ? QString()
                          : what == QLatin1String("belowfile") ? path + QStringLiteral("/x")
                                                               : path;
    QCOMPARE(vq::isPathTaken(asked), taken);
}

void TestFileNames::cp852KnownBytes()
{
    const QByteArray bytes = vq::toCp852(QStringLiteral("Žluťoučký"));
    // Nine letters give nine bytes, and the closing zero is part of the returned array. The size
    // is therefore 10, and constData() can go straight into fromCp852.
    QCOMPARE(bytes, QByteArray::fromHex("A66C759C6F759F6BEC00"));
    QCOMPARE(bytes.size(), 10);
    QCOMPARE(vq::fromCp852(bytes.constData()), QStringLiteral("Žluťoučký"));

    // A character outside the code page becomes an underscore. The length is given because a
    // QByteArray built from a bare literal would end before the zero.
    QCOMPARE(vq::toCp852(QStringLiteral("€")), QByteArray("_\0", 2));
    // One byte per UTF-16 unit: a character beyond the BMP gives two.
    QCOMPARE(vq::toCp852(QString::fromUtf8("a\xF0\x9F\x98\x80" "b")), QByteArray("a__b\0", 5));
    QCOMPARE(vq::toCp852(QString()), QByteArray("\0", 1));
    QCOMPARE(vq::fromCp852(nullptr), QString());

    const QString czech = QStringLiteral("ěščřžýáíéůú ĚŠČŘŽÝÁÍÉŮÚ ťďň ŤĎŇ");
    const QByteArray encoded = vq::toCp852(czech);
    QCOMPARE(encoded.size(), czech.size() + 1);
    // The size check alone would not notice a lost letter, since a replacement underscore also
    // takes one byte.
    QVERIFY(!encoded.left(czech.size()).contains('_'));
    QCOMPARE(vq::fromCp852(encoded.constData()), czech);
}

void TestFileNames::cp852MatchesQtCodec()
{
    // Qt returns null when it has no codec of that name, so this is checked before the loop uses
    // it.
    QTextCodec *codec = QTextCodec::codecForName("IBM 852");
    QVERIFY(codec);
    for (int b = 0x80; b <= 0xFF; ++b) {
        // The zero ends the input for fromCp852, which takes no length. Qt's codec is told to read
        // one byte instead.
        const char bytes[2] = {char(b), 0};
        const QString ours = vq::fromCp852(bytes);
        // Qt's table lacks the not sign at 0xAA that the published code page has.
        const QString qt = b == 0xAA ? QStringLiteral("¬") : codec->toUnicode(bytes, 1);
        QCOMPARE(ours, qt);
        // The way back must give the same byte plus the closing zero, which is just what the
        // two-byte array holds. If two bytes decoded to the same character, one of them would fail
        // here.
        QCOMPARE(vq::toCp852(ours), QByteArray(bytes, 2));
    }
}

void TestFileNames::cp852StopsAtZeroAndKeepsAscii()
{
    QByteArray ascii;
    // Starts at 1 because a zero byte would end the text for fromCp852 before the other
    // characters.
    for (int b = 1; b < 0x80; ++b)
        ascii.append(char(b));
    QCOMPARE(vq::fromCp852(ascii.constData()), QString::fromLatin1(ascii));
    QCOMPARE(vq::toCp852(QString::fromLatin1(ascii)), ascii + QByteArray(1, '\0'));
    // The literal has five characters, but decoding ends at the zero after "ab".
    QCOMPARE(vq::fromCp852("ab\0cd"), QStringLiteral("ab"));
}

namespace {

// Opens the archive and goes to the entry of that name; null when missing.
unzFile openAt(const QString &zipPath, const QString &entry)
{
    unzFile zip = unzOpen64(QFile::encodeName(zipPath).constData());
    if (!zip)
        return nullptr;
    QByteArray buffer;
    QString name;
    // Walks the entries in archive order and compares decoded names. The end of the list and a
    // read error both end the loop, so both come out as null.
    for (int rc = unzGoToFirstFile(zip); rc == UNZ_OK; rc = unzGoToNextFile(zip)) {
        // On a match the handle is returned open and standing on that entry, ready for reading.
        // The caller must close it.
        if (vq::currentZipEntryName(zip, buffer, name) && name == entry)
            return zip;
    }
    // With no match the caller gets null and has nothing to close, so the archive is closed here.
    unzClose(zip);
    return nullptr;
}

} // namespace

// The size column is also the error code: the byte count on success, -1 when the data does not
// match the size in the header, -2 when the declared size is too large. Both errors come with
// empty data.
void TestFileNames::readCurrentZipEntry_data()
{
    QTest::addColumn<QString>("entry");
    QTest::addColumn<int>("size");
    QTest::addColumn<QByteArray>("data");
    // Ten characters but 11 bytes, because ý takes two in UTF-8.
    QTest::newRow("text") << "a.txt" << 11 << QByteArray("dobrý den\n");
    QTest::newRow("empty") << "empty.txt" << 0 << QByteArray();
    QTest::newRow("big") << "zeros.bin" << 300000 << QByteArray(300000, '\0');
    QTest::newRow("stored") << "stored.txt" << 5 << QByteArray("hello");
    QTest::newRow("header says more") << "liar-high.bin" << -1 << QByteArray();
    QTest::newRow("header says less") << "liar-low.bin" << -1 << QByteArray();
    // The header declares 0x90000000, which is 2415919104 and above the largest int, 2147483647.
    // The size must be judged before it is narrowed to int.
    QTest::newRow("over 2 GiB") << "huge.bin" << -2 << QByteArray();
    // Declares one byte more than vq::maxZipEntryInMemory, so it tests the exact edge of the limit
    // and follows the constant if that changes.
    QTest::newRow("over the cap") << "overcap.bin" << -2 << QByteArray();
}

void TestFileNames::readCurrentZipEntry()
{
    QFETCH(QString, entry);
    QFETCH(int, size);
    QFETCH(QByteArray, data);

    const QString zipPath = tmp.path() + QStringLiteral("/read.zip");
    // Whichever row comes first builds the archive, so a row also works when it is run alone.
    if (!QFileInfo::exists(zipPath)) {
        // "declared" is the size the header claims, apart from the real data. The qint64 cast on
        // 0x90000000u is needed because QJsonValue has no constructor for unsigned numbers and the
        // call would be ambiguous.
        QJsonArray entries{
            vqtest::fixtureEntry(QStringLiteral("a.txt"), QStringLiteral("dobrý den\n")),
            vqtest::fixtureEntry(QStringLiteral("empty.txt"), QString()),
            QJsonObject{{"name", "zeros.bin"}, {"zeros", 300000}},
            QJsonObject{{"name", "stored.txt"}, {"data", "hello"}, {"store", true}},
            QJsonObject{{"name", "liar-high.bin"}, {"data", "abc"}, {"declared", 200000000}},
            // A bomb: 50 MB of zeros that claims to be 10 bytes.
            QJsonObject{{"name", "liar-low.bin"}, {"zeros", 50000000}, {"declared", 10}},
            QJsonObject{{"name", "huge.bin"}, {"data", "abc"}, {"declared", qint64(0x90000000u)}},
            QJsonObject{{"name", "overcap.bin"}, {"data", "abc"},
                        {"declared", qint64(vq::maxZipEntryInMemory + 1)}},
        };
        QVERIFY(vqtest::makeFixtureZip(zipPath, entries));
    }
    unzFile zip = openAt(zipPath, entry);
    QVERIFY(zip);
    // No row expects 12345, so the comparison fails if the function leaves the size unset.
    int got = 12345;
    const QByteArray result = vq::readCurrentZipEntry(got, zip);
    // Closed before the comparisons, because a failing QCOMPARE returns from the function at once.
    unzClose(zip);
    QCOMPARE(got, size);
    QCOMPARE(result, data);
}

void TestFileNames::readCurrentZipEntryLyingHeaderNeedsNoMemory()
{
    // An entry of three bytes whose header claims 250 MB: reading it must not
    // reserve what the header says. The address space is limited to what the
    // process has plus 64 MB while it reads.
    const QString zipPath = tmp.path() + QStringLiteral("/liar.zip");
    QVERIFY(vqtest::makeFixtureZip(zipPath, QJsonArray{QJsonObject{
        {"name", "liar.bin"}, {"data", "abc"}, {"declared", 250000000}}}));
    // The archive is opened and the entry found before the limit is set, so only the read itself
    // has to manage with little memory.
    unzFile zip = openAt(zipPath, QStringLiteral("liar.bin"));
    QVERIFY(zip);

    QFile status(QStringLiteral("/proc/self/status"));
    QVERIFY(status.open(QIODevice::ReadOnly));
    // Stays -1 if the status file has no VmSize line, and the check after the loop then stops the
    // test before a meaningless limit is set.
    qint64 vmKb = -1;
    for (const QByteArray &line : status.readAll().split('\n')) {
        // The label is seven characters long. From "VmSize:   200000 kB" the rest is trimmed and
        // split at the space, which leaves 200000.
        if (line.startsWith("VmSize:"))
            vmKb = line.mid(7).trimmed().split(' ').value(0).toLongLong();
    }
    QVERIFY(vmKb > 0);
    rlimit old;
    QCOMPARE(getrlimit(RLIMIT_AS, &old), 0);
    rlimit tight = old;
    // With 200000 kB in use the limit is 204800000 + 67108864 = 271908864 bytes. Reserving the
    // claimed 250 million bytes in new address space would not fit.
    tight.rlim_cur = rlim_t(vmKb * 1024 + 64 * 1024 * 1024);
    // The soft limit may not exceed the hard one, or setrlimit fails. The hard limit itself is
    // left alone, so the old soft limit can be set again later.
    if (old.rlim_max != RLIM_INFINITY && tight.rlim_cur > old.rlim_max)
        tight.rlim_cur = old.rlim_max;
    QCOMPARE(setrlimit(RLIMIT_AS, &tight), 0);
    int size = 0;
    const QByteArray result = vq::readCurrentZipEntry(size, zip);
    // Restored before any check that could leave the function, or the remaining tests would run
    // under the tight limit.
    setrlimit(RLIMIT_AS, &old);
    unzClose(zip);
    QCOMPARE(size, -1);
    QVERIFY(result.isEmpty());
}

void TestFileNames::countZipEntriesWithPrefix_data()
{
    QTest::addColumn<QString>("prefix");
    QTest::addColumn<int>("count");
    QTest::newRow("all") << "" << 6;
    // Counts the folder entry itself, a.xml, and d.xml, whose name is stored with backslashes and
    // matches once they are read as slashes.
    QTest::newRow("folder") << "swf/12/" << 3;
    // A plain text prefix, not a folder: without the closing slash "swf/120/b.xml" matches too,
    // which makes four.
    QTest::newRow("plain string") << "swf/12" << 4;
    QTest::newRow("case") << "SWF/" << 0;
    // This entry's name is stored in code page 852, so it matches only if names are decoded before
    // they are compared.
    QTest::newRow("czech") << "obrázky/" << 1;
    QTest::newRow("none") << "audio/" << 0;
}

void TestFileNames::countZipEntriesWithPrefix()
{
    QFETCH(QString, prefix);
    QFETCH(int, count);
    const QString zipPath = tmp.path() + QStringLiteral("/count.zip");
    if (!QFileInfo::exists(zipPath)) {
        QJsonArray entries{
            vqtest::fixtureEntry(QStringLiteral("swf/12/"), QString()),
            vqtest::fixtureEntry(QStringLiteral("swf/12/a.xml"), QStringLiteral("a")),
            vqtest::fixtureEntry(QStringLiteral("swf\\12\\d.xml"), QStringLiteral("d")),
            vqtest::fixtureEntry(QStringLiteral("swf/120/b.xml"), QStringLiteral("b")),
            vqtest::fixtureEntry(QStringLiteral("images/c.png"), QStringLiteral("c")),
            vqtest::fixtureEntry(QStringLiteral("obrázky/č.png"), QStringLiteral("c"),
                                 QStringLiteral("cp852")),
        };
        QVERIFY(vqtest::makeFixtureZip(zipPath, entries));
    }
    unzFile zip = unzOpen64(QFile::encodeName(zipPath).constData());
    QVERIFY(zip);
    QCOMPARE(vq::countZipEntriesWithPrefix(zip, prefix), count);
    unzClose(zip);
}

void TestFileNames::countZipEntriesDamagedArchive()
{
    const QString zipPath = tmp.path() + QStringLiteral("/damaged.zip");
    QVERIFY(vqtest::makeFixtureZip(zipPath, QJsonArray{
        vqtest::fixtureEntry(QStringLiteral("a.txt"), QStringLiteral("a")),
        vqtest::fixtureEntry(QStringLiteral("b.txt"), QStringLiteral("b")),
        vqtest::fixtureEntry(QStringLiteral("c.txt"), QStringLiteral("c"))}));
    QFile f(zipPath);
    QVERIFY(f.open(QIODevice::ReadWrite));
    QByteArray blob = f.readAll();
    // These four bytes open each entry's record in the zip central directory, the list that is
    // walked when entries are counted. The file data lies before it, so the first hit must be
    // above 0.
    const int first = blob.indexOf("PK\x01\x02");
    const int second = blob.indexOf("PK\x01\x02", first + 4);
    QVERIFY(second > first && first > 0);
    // Spoils the last signature byte of the second record. The first entry can still be read, so
    // the error appears in the middle of the walk.
    blob[second + 3] = '\x07';
    // readAll left the position at the end; without going back, the changed bytes would be
    // appended instead of written over the old ones.
    QVERIFY(f.seek(0));
    QCOMPARE(f.write(blob), qint64(blob.size()));
    f.close();

    unzFile zip = unzOpen64(QFile::encodeName(zipPath).constData());
    QVERIFY(zip);
    // One entry was readable, but the answer is -1 and not 1: a count cut short by an error must
    // not look like a real one.
    QCOMPARE(vq::countZipEntriesWithPrefix(zip, QString()), -1);
    unzClose(zip);
}

// Runs with a QCoreApplication, so no display is needed. The moc output is included below because
// the Q_OBJECT class is declared in this .cpp.
QTEST_GUILESS_MAIN(TestFileNames)
#include "tst_filenames.moc"
