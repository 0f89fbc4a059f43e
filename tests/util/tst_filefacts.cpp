/*
 * Checks the vq helpers that read a picture's size, find the length of a sound through a library
 * loaded at run time, and tell whether a file can be read or written. The picture cases are built
 * byte by byte by small functions, so a file can hold a header and nothing that could be decoded.
 * The sound tests share one library handle for the whole process, and the loader tests unload it
 * before they set up their own state. Wave files come from the sox program, the lock test needs
 * the sqlite3 program, and two macros name the fake libraries.
 */
#include "WaitUntil.h"
#include "util/FileFacts.h"
#include "util/MediaInfo.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QtEndian>
#include <QtTest>

#include <dlfcn.h>
#include <unistd.h>

// The order of the slots matters for the library: the duration tests run before the loader tests
// start to swap the loaded library.
class TestFileFacts : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void imageFileSize_data();
    void imageFileSize();
    void imageFileSizeOfSavedPictures_data();
    void imageFileSizeOfSavedPictures();
    void mediaDurationOfRealWave_data();
    void mediaDurationOfRealWave();
    void mediaDurationFailures();
    void loaderRefusesIncompleteLibrary();
    void loaderUsesCompleteLibraryAndDeletesObjects();
    void loaderCandidates();
    void fileAccessReport();
    void fileAccessReportReadOnly();
    void canWriteFile();
    void canWriteFileReadOnly();
    void canWriteFileKeepsTheWriteLock();

private:
    QString file(const QString &name) const { return dir.path() + QLatin1Char('/') + name; }
    bool write(const QString &name, const QByteArray &data) const;
    QString makeWave(const QString &name, const QString &seconds, const QString &rate, const QString &channels);
    QTemporaryDir dir;
};

namespace {

// Keeps the low 16 bits of the value, most significant byte first: 480 becomes 01 E0. JPEG stores
// its numbers this way, while GIF and BMP use the little-endian helpers.
QByteArray be16(int v)
{
    QByteArray b(2, '\0');
    qToBigEndian<quint16>(quint16(v), b.data());
    return b;
}

QByteArray le16(int v)
{
    QByteArray b(2, '\0');
    qToLittleEndian<quint16>(quint16(v), b.data());
    return b;
}

// Signed, because a BMP height may be negative: -2 becomes FE FF FF FF.
QByteArray le32(qint32 v)
{
    QByteArray b(4, '\0');
    qToLittleEndian<qint32>(v, b.data());
    return b;
}

QByteArray be32(quint32 v)
{
    QByteArray b(4, '\0');
    qToBigEndian<quint32>(v, b.data());
    return b;
}

// One JPEG marker segment: 0xFF, the code, the length and the payload.
QByteArray segment(int code, const QByteArray &payload)
{
    // The stored length counts its own two bytes but not the marker. A payload of 14 bytes gives
    // 16, and 65533 is the longest payload that fits.
    return QByteArray("\xFF") + char(code) + be16(payload.size() + 2) + payload;
}

QByteArray frame(int code, int width, int height)
{
    // The payload is the sample precision, then height before width, then one colour component of
    // three bytes after its count. The 4 is needed because the last byte is zero and would
    // otherwise be lost.
    return segment(code, QByteArray(1, 8) + be16(height) + be16(width) + QByteArray("\x01\x01\x11\x00", 4));
}

// A JPEG made of headers only: nothing in it can be decoded, so a size can
// only come from reading the headers.
QByteArray jpeg(const QByteArray &body)
{
    return QByteArray("\xFF\xD8") + body + QByteArray("\xFF\xD9");
}

QByteArray gif(const char *version, int width, int height)
{
    // Version, size and three zero bytes make the 13 bytes that open a GIF; the zero flags
    // announce no colour table.
    return QByteArray(version) + le16(width) + le16(height) + QByteArray("\x00\x00\x00", 3);
}

QByteArray png(quint32 width, quint32 height)
{
    // The first 16 bytes are the signature (8), the chunk length 13 and the chunk's name. With
    // size and the five bytes after it the file has 29 bytes; no checksum follows.
    return QByteArray("\x89PNG\r\n\x1A\n\x00\x00\x00\x0DIHDR", 16) + be32(width) + be32(height)
           + QByteArray("\x08\x02\x00\x00\x00", 5);
}

QByteArray bmpCore(const char *kind, int width, int height)
{
    // 14 bytes of file header and 12 of core header make 26, which is both the file size and the
    // pixel offset. This short header stores width and height in 16 bits each.
    return QByteArray(kind) + le32(26) + le32(0) + le32(26) + le32(12) + le16(width) + le16(height)
           + le16(1) + le16(24);
}

QByteArray bmpInfo(const char *kind, qint32 width, qint32 height, const QByteArray &pixels = QByteArray())
{
    // Here 14 + 40 = 54 bytes come before the pixels, and the size takes 32 bits each way. Rows
    // are padded to a multiple of 4 bytes: three pixels of 24 bits take 9 bytes, padded to 12, so
    // a picture of 3 x 2 needs 24.
    return QByteArray(kind) + le32(54 + pixels.size()) + le32(0) + le32(54) + le32(40) + le32(width)
           + le32(height) + le16(1) + le16(24) + le32(0) + le32(pixels.size()) + le32(2835) + le32(2835)
           + le32(0) + le32(0) + pixels;
}

} // namespace

bool TestFileFacts::write(const QString &name, const QByteArray &data) const
{
    QFile f(file(name));
    return f.open(QIODevice::WriteOnly) && f.write(data) == data.size();
}

// Makes silence of the wanted length: -n stands for no input file and trim cuts the endless
// result. An empty string means that sox did not start, did not finish in time or reported an
// error.
QString TestFileFacts::makeWave(const QString &name, const QString &seconds, const QString &rate,
                                const QString &channels)
{
    const QString path = file(name);
    QProcess sox;
    sox.start(QStringLiteral("sox"), {"-n", "-r", rate, "-c", channels, path, "trim", "0", seconds});
    if (!sox.waitForFinished(vqtest::waitMs) || sox.exitCode() != 0)
        return QString();
    return path;
}

void TestFileFacts::initTestCase()
{
    QVERIFY(dir.isValid());
}

void TestFileFacts::imageFileSize_data()
{
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<QSize>("size");

    QTest::newRow("PNG header") << png(640, 480) << QSize(640, 480);
    // Decoding a picture of this size would need many gigabytes, so the answer has to come from
    // the header.
    QTest::newRow("PNG header of a huge picture") << png(100000, 80000) << QSize(100000, 80000);
    // 0x80000000 is one more than the largest int. The width must be refused and not turn
    // negative.
    QTest::newRow("PNG with size beyond int") << png(0x80000000u, 10) << QSize(0, 0);
    // Bytes 12 to 15 hold the chunk's name, so the sizes stay right and the name alone is wrong.
    QTest::newRow("PNG first chunk not IHDR")
        << QByteArray(png(640, 480)).replace(12, 4, "IDAT") << QSize(0, 0);
    QTest::newRow("GIF87a") << gif("GIF87a", 300, 200) << QSize(300, 200);
    QTest::newRow("GIF89a") << gif("GIF89a", 65535, 1) << QSize(65535, 1);
    QTest::newRow("GIF88a is no GIF") << gif("GIF88a", 300, 200) << QSize(0, 0);
    QTest::newRow("BMP core header") << bmpCore("BM", 500, 400) << QSize(500, 400);
    QTest::newRow("BMP info header") << bmpInfo("BM", 1200, 900) << QSize(1200, 900);
    QTest::newRow("BA info header") << bmpInfo("BA", 12, 34) << QSize(12, 34);
    QTest::newRow("PT core header") << bmpCore("PT", 7, 9) << QSize(7, 9);
    QTest::newRow("BMP zero width") << bmpInfo("BM", 0, 9) << QSize(0, 0);
    // Top-down: the header's height is negative, the decoded picture is 3 x 2.
    QTest::newRow("BMP top-down") << bmpInfo("BM", 3, -2, QByteArray(24, '\x7f')) << QSize(3, 2);
    // Offset 14 holds the size of the second header. 65536 here and 11 in the next row must be
    // refused; 12, the core header's size, is accepted above.
    QTest::newRow("BMP header size too large")
        << QByteArray(bmpInfo("BM", 5, 5)).replace(14, 4, le32(65536)) << QSize(0, 0);
    QTest::newRow("BMP header size too small")
        << QByteArray(bmpInfo("BM", 5, 5)).replace(14, 4, le32(11)) << QSize(0, 0);
    // The core header file has 26 bytes; this one lacks the last.
    QTest::newRow("BMP too short") << bmpCore("BM", 5, 5).left(25) << QSize(0, 0);

    QTest::newRow("JPEG baseline") << jpeg(frame(0xC0, 3000, 2000)) << QSize(3000, 2000);
    QTest::newRow("JPEG progressive") << jpeg(frame(0xC2, 1024, 768)) << QSize(1024, 768);
    // With C0 and C2 above, these are the codes from C0 to CF that start a frame. The three left
    // out are in the next loop, where a reader that took them for frames would answer 1 x 1.
    for (int code : {0xC1, 0xC3, 0xC5, 0xC6, 0xC7, 0xC9, 0xCA, 0xCB, 0xCD, 0xCE, 0xCF})
        QTest::addRow("JPEG frame code %X", code) << jpeg(frame(code, 17, 19)) << QSize(17, 19);
    // Segments that look like frames but are not: DHT, JPG and DAC.
    for (int code : {0xC4, 0xC8, 0xCC})
        QTest::addRow("JPEG skips %X", code) << jpeg(frame(code, 1, 1) + frame(0xC0, 55, 66)) << QSize(55, 66);
    // Contains a segment of the greatest length, 65533 + 2 = 65535, so the frame lies more than
    // 100 KB into the file.
    QTest::newRow("JPEG after EXIF and thumbnails")
        << jpeg(segment(0xE0, QByteArray(14, 'j')) + segment(0xE1, QByteArray(65533, 'e'))
                + segment(0xE2, QByteArray(40000, 't')) + segment(0xFE, QByteArray(999, 'c'))
                + segment(0xDB, QByteArray(130, 'q')) + segment(0xC4, QByteArray(400, 'h'))
                + frame(0xC0, 3000, 2000))
        << QSize(3000, 2000);
    // mid(1) drops the frame's own 0xFF, so three of them stand before the code. Extra 0xFF bytes
    // before a marker code are padding and must be skipped.
    QTest::newRow("JPEG fill bytes") << jpeg(QByteArray("\xFF\xFF\xFF") + frame(0xC0, 8, 9).mid(1))
                                     << QSize(8, 9);
    // These markers have neither length nor payload. Reading the next two bytes as a length would
    // jump past the frame.
    QTest::newRow("JPEG standalone markers")
        << jpeg(QByteArray("\xFF\xD0\xFF\x01\xFF\xD7", 6) + frame(0xC0, 8, 9)) << QSize(8, 9);
    // Height 0 in a frame means that a segment with code DC gives the number of lines. The DD
    // segment between them has to be passed over.
    QTest::newRow("JPEG lines after frame")
        << jpeg(frame(0xC0, 640, 0) + segment(0xDD, be16(0)) + segment(0xDC, be16(480))) << QSize(640, 480);
    QTest::newRow("JPEG lines before frame")
        << jpeg(segment(0xDC, be16(480)) + frame(0xC0, 640, 0)) << QSize(640, 480);
    QTest::newRow("JPEG two frames without lines agree")
        << jpeg(frame(0xC0, 640, 0) + frame(0xC0, 640, 0) + segment(0xDC, be16(10))) << QSize(640, 10);
    // Both frames leave their height open, but their widths differ, so no size can be given.
    QTest::newRow("JPEG frames disagree") << jpeg(frame(0xC0, 640, 0) + frame(0xC0, 320, 0)) << QSize(0, 0);
    QTest::newRow("JPEG lines zero") << jpeg(frame(0xC0, 640, 0) + segment(0xDC, be16(0))) << QSize(0, 0);
    // The payload must be exactly two bytes; the extra one makes the segment invalid.
    QTest::newRow("JPEG lines segment too long")
        << jpeg(frame(0xC0, 640, 0) + segment(0xDC, be16(5) + "x")) << QSize(0, 0);
    QTest::newRow("JPEG width zero") << jpeg(frame(0xC0, 0, 10)) << QSize(0, 0);
    // The payload has 8 bytes where one component needs 9.
    QTest::newRow("JPEG frame too short")
        << jpeg(segment(0xC0, QByteArray(1, 8) + be16(10) + be16(10) + QByteArray(3, 1))) << QSize(0, 0);
    // The length includes its own two bytes, so 1 is impossible.
    QTest::newRow("JPEG segment length below 2")
        << jpeg(QByteArray("\xFF\xE0\x00\x01", 4) + frame(0xC0, 5, 5)) << QSize(0, 0);
    QTest::newRow("JPEG no marker") << jpeg(QByteArray("\x00", 1) + frame(0xC0, 5, 5)) << QSize(0, 0);
    // The segment claims 0x1000 = 4096 bytes, but 100 follow.
    QTest::newRow("JPEG ends inside a segment")
        << QByteArray("\xFF\xD8\xFF\xE0\x10\x00", 6) + QByteArray(100, 'x') << QSize(0, 0);
    // Six bytes reach as far as the first byte of the height.
    QTest::newRow("JPEG ends inside the frame header")
        << QByteArray("\xFF\xD8") + frame(0xC0, 5, 5).left(6) << QSize(0, 0);
    // Every position of the frame header against the window of 256 bytes and
    // its refills at multiples of 128.
    for (int length = 2; length <= 400; length += (length < 280 ? 1 : 29)) {
        // The segment takes length + 2 bytes in the file, so the frame starts at length + 4. Steps
        // of 1 up to 280 cover each alignment, then steps of 29 go on to 396. The width changes
        // with the length, so a result left from another row cannot pass.
        QTest::addRow("JPEG after segment of %d", length)
            << jpeg(segment(0xE0, QByteArray(length - 2, 'p')) + frame(0xC0, 1000 + length, 700))
            << QSize(1000 + length, 700);
    }
    QTest::newRow("JPEG after many short segments")
        << jpeg(QByteArray().fill('\0', 0) + [] {
               // Payloads run from 0 to 6 bytes, so the markers fall at shifting positions. The
               // 500 segments take 2000 + 1494 = 3494 bytes in all, which forces many refills.
               QByteArray b;
               for (int i = 0; i < 500; ++i)
                   b += segment(0xE0 + i % 16, QByteArray(i % 7, 'z'));
               return b;
           }() + frame(0xC0, 4000, 3000))
        << QSize(4000, 3000);

    QTest::newRow("text") << QByteArray("This is not a picture at all.\n") << QSize(0, 0);
    QTest::newRow("empty") << QByteArray() << QSize(0, 0);
    // Holds the whole signature and one byte more, but no size.
    QTest::newRow("nine bytes of PNG") << png(5, 5).left(9) << QSize(0, 0);
}

void TestFileFacts::imageFileSize()
{
    QFETCH(QByteArray, data);
    QFETCH(QSize, size);
    QVERIFY(write(QStringLiteral("picture.bin"), data));
    QCOMPARE(vq::imageFileSize(file(QStringLiteral("picture.bin"))), size);
}

void TestFileFacts::imageFileSizeOfSavedPictures_data()
{
    QTest::addColumn<QString>("format");
    QTest::addColumn<QSize>("size");
    QTest::newRow("PNG") << "PNG" << QSize(37, 23);
    QTest::newRow("JPEG") << "JPG" << QSize(41, 17);
    QTest::newRow("BMP") << "BMP" << QSize(33, 21);
    // A format with no header case in the table above; the size must still come out right.
    QTest::newRow("PPM decoded") << "PPM" << QSize(13, 11);
}

void TestFileFacts::imageFileSizeOfSavedPictures()
{
    QFETCH(QString, format);
    QFETCH(QSize, size);
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    // The characters #, ? and % have a meaning in URLs, so the size is lost if the path is treated
    // as one.
    const QString path = file(QStringLiteral("saved #1 ?%.") + format.toLower());
    QVERIFY(image.save(path, qPrintable(format)));
    QCOMPARE(vq::imageFileSize(path), size);
}

// The expected time is the seconds times 1000, whatever the sample rate or number of channels.
void TestFileFacts::mediaDurationOfRealWave_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("seconds");
    QTest::addColumn<QString>("rate");
    QTest::addColumn<QString>("channels");
    QTest::addColumn<int>("ms");
    QTest::newRow("3 s mono") << "x.wav" << "3" << "8000" << "1" << 3000;
    QTest::newRow("1.5 s stereo") << "y.wav" << "1.5" << "16000" << "2" << 1500;
    QTest::newRow("name with # ? % and Czech") << QStringLiteral("zvuk ž #1 ?%20.wav") << "3" << "8000" << "1" << 3000;
}

void TestFileFacts::mediaDurationOfRealWave()
{
    QFETCH(QString, name);
    QFETCH(QString, seconds);
    QFETCH(QString, rate);
    QFETCH(QString, channels);
    QFETCH(int, ms);
    const QString path = makeWave(name, seconds, rate, channels);
    QVERIFY2(!path.isEmpty(), "sox could not make the wave file");
    QCOMPARE(vq::mediaDurationMs(path), ms);
    // The handle stays loaded after a query, ready for the next one.
    QVERIFY(vq::mediaInfoHandle());
}

// A missing file, a file that is no sound and a folder all give -1, which cannot be mistaken for a
// sound of length 0.
void TestFileFacts::mediaDurationFailures()
{
    QCOMPARE(vq::mediaDurationMs(file(QStringLiteral("missing.wav"))), -1);
    QVERIFY(write(QStringLiteral("text.wav"), "not a sound\n"));
    QCOMPARE(vq::mediaDurationMs(file(QStringLiteral("text.wav"))), -1);
    QCOMPARE(vq::mediaDurationMs(dir.path()), -1);
}

void TestFileFacts::loaderRefusesIncompleteLibrary()
{
    vq::unloadMediaInfo();
    QVERIFY(!vq::mediaInfoHandle());
    QCOMPARE(vq::loadMediaInfoFrom({file(QStringLiteral("nothing.so"))}), -1);
    QVERIFY(!vq::mediaInfoHandle());
    // This library can be opened but must be refused, and the handle stays null just as for a file
    // that is not there.
    QCOMPARE(vq::loadMediaInfoFrom({QStringLiteral(FAKE_MEDIAINFO_INCOMPLETE)}), -1);
    QVERIFY(!vq::mediaInfoHandle());
    // Closed again: the library is not mapped any more.
    QVERIFY(!::dlopen(FAKE_MEDIAINFO_INCOMPLETE, RTLD_LAZY | RTLD_NOLOAD));
}

void TestFileFacts::loaderUsesCompleteLibraryAndDeletesObjects()
{
    vq::unloadMediaInfo();
    // The first path cannot be loaded, so the loader has to go on to the second.
    QCOMPARE(vq::loadMediaInfoFrom({file(QStringLiteral("nothing.so")), QStringLiteral(FAKE_MEDIAINFO_COMPLETE)}), 1);
    void *handle = vq::mediaInfoHandle();
    QVERIFY(handle);
    // The fake exports a count of its live objects. The pointer leads into the library, so it must
    // not be called after unloadMediaInfo().
    auto live = reinterpret_cast<int (*)()>(::dlsym(handle, "fakeMediaInfoLiveObjects"));
    QVERIFY(live);
    QVERIFY(write(QStringLiteral("clip.fake"), "x"));
    QVERIFY(write(QStringLiteral("clip.other"), "x"));
    // Both clips hold the same single byte, so the fake's answers depend on the name alone.
    QCOMPARE(vq::mediaDurationMs(file(QStringLiteral("clip.fake"))), 4321);
    QCOMPARE(live(), 0);
    QCOMPARE(vq::mediaDurationMs(file(QStringLiteral("clip.other"))), -1);   // library cannot open it
    // The object must be deleted on the failing path as well.
    QCOMPARE(live(), 0);
    vq::unloadMediaInfo();
    QVERIFY(!vq::mediaInfoHandle());
}

void TestFileFacts::loaderCandidates()
{
    const QStringList names = vq::mediaInfoLibraryCandidates();
    QCOMPARE(names.size(), 6);
    // A bare name leaves the search to the system's dynamic linker. The other candidates must be
    // absolute, or they would depend on the working folder.
    QCOMPARE(names.at(0), QStringLiteral("libmediainfo.so.0"));
    QCOMPARE(names.at(1), QCoreApplication::applicationDirPath() + QStringLiteral("/libmediainfo.so.0"));
    for (const QString &name : names.mid(1))
        QVERIFY2(QDir::isAbsolutePath(name), qPrintable(name));

    // A library in the working folder is never taken.
    const QString planted = QDir::currentPath() + QStringLiteral("/libmediainfo.so.0");
    // Puts the fake under the name the loader looks for. Its extra exported symbol is what gives
    // it away if it gets loaded.
    QVERIFY(QFile::copy(QStringLiteral(FAKE_MEDIAINFO_COMPLETE), planted));
    vq::unloadMediaInfo();
    vq::loadMediaInfoFrom(names.mid(1));
    // The absolute candidates may find nothing on this machine, which is fine; what matters is
    // that a library found there is not the fake.
    if (vq::mediaInfoHandle())
        QVERIFY(!::dlsym(vq::mediaInfoHandle(), "fakeMediaInfoLiveObjects"));
    vq::unloadMediaInfo();
    // Now the bare name takes part too, so a real library has to be installed for this to return
    // 1.
    QCOMPARE(vq::loadMediaInfo(), 1);
    QVERIFY(!::dlsym(vq::mediaInfoHandle(), "fakeMediaInfoLiveObjects"));
    QVERIFY(QFile::remove(planted));
}

void TestFileFacts::fileAccessReport()
{
    const QString missing = file(QStringLiteral("nic.vq"));
    QCOMPARE(vq::fileAccessReport(missing),
             QStringLiteral("Soubor \"%1\" neexistuje.").arg(QDir::toNativeSeparators(missing)));

    QVERIFY(write(QStringLiteral("kniha.vq"), "data"));
    const QString path = file(QStringLiteral("kniha.vq"));
    // Qt keeps one hex digit each for owner, user, group and others, with 4 for reading and 2 for
    // writing. Read and write for the first two and read for the rest give 0x6644.
    QVERIFY(QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser
                                            | QFile::WriteUser | QFile::ReadGroup | QFile::ReadOther));
    QCOMPARE(vq::fileAccessReport(path),
             QStringLiteral("Soubor \"%1\" má přístupová práva 0x6644 a lze jej otevřít pro čtení i pro zápis.")
                 .arg(QDir::toNativeSeparators(path)));
    // Asking twice and reading the content back shows that the trial opening for writing neither
    // cut the file nor changed its rights.
    QCOMPARE(vq::fileAccessReport(path), vq::fileAccessReport(path));   // nothing changed by asking
    QFile check(path);
    QVERIFY(check.open(QIODevice::ReadOnly));
    QCOMPARE(check.readAll(), QByteArray("data"));

    // A folder exists but cannot be opened as a file.
    const QString folder = file(QStringLiteral("slozka"));
    QVERIFY(QDir().mkdir(folder));
    // Taken from the folder itself, because the rights of a new folder depend on the umask.
    const QString rights = QString::number(uint(QFile::permissions(folder)), 16);
    QCOMPARE(vq::fileAccessReport(folder),
             QStringLiteral("Soubor \"%1\" má přístupová práva 0x%2 a nelze jej otevřít pro čtení.")
                 .arg(QDir::toNativeSeparators(folder), rights));
}

void TestFileFacts::fileAccessReportReadOnly()
{
    // Permission bits do not stop root, so the file would open for writing and the expected text
    // would be wrong.
    if (::geteuid() == 0)
        QSKIP("the superuser may write to read-only files");
    QVERIFY(write(QStringLiteral("ro.vq"), "data"));
    const QString path = file(QStringLiteral("ro.vq"));
    QVERIFY(QFile::setPermissions(path, QFile::ReadOwner | QFile::ReadUser | QFile::ReadGroup));
    QCOMPARE(vq::fileAccessReport(path),
             QStringLiteral("Soubor \"%1\" má přístupová práva 0x4440, lze jej otevřít pro čtení ale nelze jej otevřít pro zápis.")
                 .arg(QDir::toNativeSeparators(path)));
    // With write permission alone the report ends at the failed reading and says nothing of
    // writing.
    QVERIFY(QFile::setPermissions(path, QFile::WriteOwner | QFile::WriteUser));
    QVERIFY(vq::fileAccessReport(path).endsWith(QStringLiteral("0x2200 a nelze jej otevřít pro čtení.")));
}

void TestFileFacts::canWriteFile()
{
    const QString missing = file(QStringLiteral("new.vq"));
    QVERIFY(vq::canWriteFile(missing));
    // If the check creates the file to find out, it must remove it again.
    QVERIFY(!QFileInfo::exists(missing));

    QVERIFY(write(QStringLiteral("full.vq"), "content"));
    QVERIFY(vq::canWriteFile(file(QStringLiteral("full.vq"))));
    QFile full(file(QStringLiteral("full.vq")));
    QVERIFY(full.open(QIODevice::ReadOnly));
    // The check must not truncate a file that has content.
    QCOMPARE(full.readAll(), QByteArray("content"));

    QVERIFY(write(QStringLiteral("empty.vq"), QByteArray()));
    QVERIFY(vq::canWriteFile(file(QStringLiteral("empty.vq"))));
    QVERIFY(QFileInfo::exists(file(QStringLiteral("empty.vq"))));   // existed before: kept

    // A folder cannot be written as a file, and a missing parent folder is not created.
    QVERIFY(!vq::canWriteFile(dir.path()));
    QVERIFY(!vq::canWriteFile(file(QStringLiteral("no/such/folder/x.vq"))));

    // A dangling link: the file made through it is removed, the link stays.
    const QString target = file(QStringLiteral("target.vq"));
    const QString link = file(QStringLiteral("link.vq"));
    QVERIFY(QFile::link(target, link));
    QVERIFY(vq::canWriteFile(link));
    QVERIFY(!QFileInfo::exists(target));
    QVERIFY(QFileInfo(link).isSymLink());
}

void TestFileFacts::canWriteFileReadOnly()
{
    if (::geteuid() == 0)
        QSKIP("the superuser may write to read-only files");
    QVERIFY(write(QStringLiteral("locked.vq"), "data"));
    const QString path = file(QStringLiteral("locked.vq"));
    QVERIFY(QFile::setPermissions(path, QFile::ReadOwner | QFile::ReadUser));
    QVERIFY(!vq::canWriteFile(path));
    // A failed check must not remove the file that was there before.
    QVERIFY(QFileInfo::exists(path));
}

namespace {

// Whether another process finds the file's write lock taken: the sqlite3
// tool, which waits for no lock, cannot begin a write transaction.
bool lockedForOthers(const QString &path, QString *seen)
{
    // The question has to come from another process, because POSIX locks do not conflict within
    // the one that holds them.
    QProcess other;
    other.start(QStringLiteral("sqlite3"), {QStringLiteral("-batch"), path, QStringLiteral("BEGIN IMMEDIATE;")});
    // After a minute the tool is killed and waited for, so that the QProcess object is not
    // destroyed while it still runs.
    if (!other.waitForFinished(60000)) {
        other.kill();
        other.waitForFinished();
        *seen = QStringLiteral("sqlite3 did not finish");
        return false;
    }
    *seen = QString::fromUtf8(other.readAllStandardError()).trimmed();
    // SQLite reports a taken lock as "database is locked". The whole message goes to seen, so a
    // failing test can show what came instead.
    return seen->contains(QLatin1String("locked"));
}

} // namespace

// On POSIX systems, closing any descriptor of a file drops the locks the process holds on it. If
// canWriteFile opened and closed a database held by this process, SQLite's lock would vanish
// without notice.
void TestFileFacts::canWriteFileKeepsTheWriteLock()
{
    // A title as the program holds it open: its write lock taken by a
    // connection of this process.
    const QString path = file(QStringLiteral("held.vq"));
    // The braces below end the lives of the database object and the query before removeDatabase(),
    // which warns if the connection is still in use.
    const QString connection = QStringLiteral("held");
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
        db.setDatabaseName(path);
        QVERIFY(db.open());
        QSqlQuery query(db);
        QVERIFY(query.exec(QStringLiteral("create table t(x);")));
        // Takes the write lock at once, not at the first change.
        QVERIFY(query.exec(QStringLiteral("BEGIN IMMEDIATE;")));
        QString seen;
        // Proves first that the lock is seen from outside; without this, the check after the call
        // could not tell what canWriteFile did.
        QVERIFY2(lockedForOthers(path, &seen), qPrintable(seen));

        QVERIFY(vq::canWriteFile(path));
        QVERIFY2(lockedForOthers(path, &seen), qPrintable(QStringLiteral("the lock went: ") + seen));
        QVERIFY(query.exec(QStringLiteral("ROLLBACK;")));
        query.finish();
        db.close();
    }
    QSqlDatabase::removeDatabase(connection);
}

QTEST_GUILESS_MAIN(TestFileFacts)
#include "tst_filefacts.moc"
