/*
 * Checks the vq picture import and save functions against real files in temporary folders,
 * comparing the returned path, the stored bytes or pixels and the dialogs raised. Small generators
 * write the source pictures, mostly below one shared temporary directory, while a ModalAnswerer
 * collects the dialogs and a TempTitleDir gives a test its own title folder. Data-driven tests
 * take rows from the matching _data slot, and the row name becomes part of the outside source path
 * so that rows do not share files. importUserImageScaled, importImageAsPng and importImageToImages
 * get no title argument, so their tests set the document folder in titlecontext first, and
 * cleanup() clears it again.
 */
#include "titledb/TitleContext.h"
#include "util/ImageImport.h"
#include "util/TitleFiles.h"

#include "ModalAnswerer.h"
#include "TempTitleDir.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QPainter>
#include <QPixmap>
#include <QTemporaryDir>
#include <QtEndian>
#include <QtTest>

#include <csignal>
#include <sys/resource.h>

namespace {

// Creates the parent folder first. The result of mkpath is not looked at, because a missing folder
// shows up as a failed open. A short write counts as failure too.
bool writeBytes(const QString &path, const QByteArray &data)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(data) == data.size();
}

// QDir::System makes dangling links appear in the list and Hidden does the same for dot files, so
// a stray entry of either kind is noticed. Sorting by name lets callers compare whole lists:
// "kocka-0000.jpg" comes before "kocka.jpg" because '-' sorts before '.'. A folder that does not
// exist gives an empty list.
QStringList entriesOf(const QString &folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                                  QDir::Name);
}

// A picture whose pixels depend on the seed, so that two seeds give files of
// different content.
QImage patternImage(int width, int height, int seed)
{
    QImage image(width, height, QImage::Format_RGB32);
    // Unsigned arithmetic, so a large seed wraps instead of overflowing. Seed 0 fills with
    // 0x102030 and seed 1 with 0x204060.
    image.fill(QColor(QRgb(0x102030u * unsigned(seed + 1))));
    QPainter painter(&image);
    painter.setPen(QColor(255, (seed * 40) & 255, 0));
    // The end points are taken modulo the height, which therefore must not be 0. With height 80
    // and seed 0, step i = 3 draws from y = 111 % 80 = 31 to y = 159 % 80 = 79.
    for (int i = 0; i < 20; ++i)
        painter.drawLine(0, (i * 37 + seed) % height, width - 1, (i * 53 + seed * 7) % height);
    return image;
}

// The bitwise, reflected form of the CRC-32 that PNG chunks carry: it starts with all bits set and
// returns the complement.
quint32 crc32Of(const QByteArray &data)
{
    quint32 crc = 0xffffffffu;
    for (const char c : data) {
        // The cast matters where char is signed: a byte of 0x80 or more would be sign-extended and
        // disturb the upper 24 bits of the register.
        crc ^= quint8(c);
        for (int k = 0; k < 8; ++k)
            crc = (crc & 1) ? (crc >> 1) ^ 0xedb88320u : crc >> 1;
    }
    return ~crc;
}

// The first bytes of a PNG file: signature and a well-formed header chunk
// claiming the size, but no picture data at all. Only its header can tell
// the size; decoding it fails.
QByteArray pngHeaderOnly(quint32 width, quint32 height)
{
    // The chunk type is kept together with the chunk data because a PNG checksum covers both, but
    // not the length in front of them.
    QByteArray chunk("IHDR");
    char numbers[8];
    qToBigEndian(width, numbers);
    qToBigEndian(height, numbers + 4);
    chunk.append(numbers, 8);
    // The length is passed explicitly since the literal contains zero bytes, at which a plain C
    // string would end. The data is now 4 + 4 + 5 = 13 bytes long, which must agree with the 0x0d
    // in the length field below.
    chunk.append("\x08\x02\x00\x00\x00", 5);
    char crc[4];
    qToBigEndian(crc32Of(chunk), crc);
    // Eight bytes of signature followed by the four-byte big-endian chunk length. The checksum has
    // to be right, or a reader could reject the header before it ever reports a size.
    QByteArray data("\x89PNG\r\n\x1a\n\x00\x00\x00\x0d", 12);
    data.append(chunk);
    data.append(crc, 4);
    return data;
}

// A GIF89a of the given screen size holding one 1 x 1 frame of one colour.
QByteArray gifBytes(int width, int height, int seed)
{
    // GIF stores its sizes as 16-bit little-endian numbers, so 640 (0x0280) is written as 0x80,
    // 0x02. Sides above 65535 do not fit.
    QByteArray data("GIF89a");
    data.append(char(width & 0xff)).append(char(width >> 8));
    data.append(char(height & 0xff)).append(char(height >> 8));
    data.append("\x80\x00\x00", 3);                                  // 2-colour table, background 0
    // The seed changes just this first table colour; the second one is black. Files with different
    // seeds therefore differ in bytes though their structure is the same.
    data.append(char(seed * 50)).append(char(seed * 90)).append(char(200));
    data.append("\x00\x00\x00", 3);
    data.append("\x2c\x00\x00\x00\x00\x01\x00\x01\x00\x00", 10);    // image descriptor 1 x 1
    data.append("\x02\x02\x44\x01\x00\x3b", 6);                     // LZW data, trailer
    return data;
}

// Writes a picture of the given kind: "png", "jpg", "gif", "mono" (a 1-bit
// PNG, cheap at large sizes), "header" (a PNG header without data) or "text".
QString writePicture(const QString &path, const QString &kind, int width, int height, int seed = 0)
{
    // QImage::save does not create folders, so this is needed for the kinds that do not go through
    // writeBytes. The kind alone decides the format written, whatever suffix the path has, and an
    // unknown kind gives a PNG. An empty result means the file could not be written.
    QDir().mkpath(QFileInfo(path).absolutePath());
    if (kind == QLatin1String("gif"))
        return writeBytes(path, gifBytes(width, height, seed)) ? path : QString();
    if (kind == QLatin1String("header"))
        return writeBytes(path, pngHeaderOnly(quint32(width), quint32(height))) ? path : QString();
    if (kind == QLatin1String("text"))
        return writeBytes(path, "this is no picture\n") ? path : QString();
    if (kind == QLatin1String("mono")) {
        QImage image(width, height, QImage::Format_Mono);
        image.fill(seed & 1);
        return image.save(path, "PNG") ? path : QString();
    }
    const QImage image = patternImage(width, height, seed);
    return image.save(path, kind == QLatin1String("jpg") ? "JPEG" : "PNG") ? path : QString();
}

// Judges by the content and not the suffix, so a JPEG stored under a .png name would be found out.
// The result is empty if no reader recognises the file.
QByteArray formatOf(const QString &path)
{
    QImageReader reader(path);
    reader.setDecideFormatFromContent(true);
    return reader.format();
}

} // namespace

// Qt Test runs the private slots in the order of declaration, calling a test once for each row of
// its _data slot. One object serves the whole run, so a member keeps its state from test to test.
class TestImageImport : public QObject
{
    Q_OBJECT

private slots:
    void cleanup();
    void importUserImage_data();
    void importUserImage();
    void repeatedImportsReuseOrNumber();
    void importFileToFolderNeverWritesThroughLinks();
    void importImageToTitleImagesStaysInsideTitle();
    void importImageToTitleImagesUsesKnownSize();
    void saveToFolder_data();
    void saveToFolder();
    void importUserImageScaled_data();
    void importUserImageScaled();
    void importImageAsPng_data();
    void importImageAsPng();
    void importImageAsPngWarnsWhenFolderFails();
    void importImageToImages_data();
    void importImageToImages();
    void failedWritesLeaveNoFile_data();
    void failedWritesLeaveNoFile();
    void failedScaleGivesEmpty();

private:
    // Lives as long as the test object and is not emptied between tests. Each test therefore
    // writes below a subfolder of its own, such as "uui/" or "links/".
    QTemporaryDir outside;
};

// Called by Qt Test after each test function and each data row, also after a failed one. The
// document folder is global state and would otherwise still name a title directory that has
// already been deleted.
void TestImageImport::cleanup()
{
    vq::titlecontext::setDocFolder(QString(), 0);
}

// Expected paths are relative to the folder of use. From swf/exc0001 two steps up lead to the
// title, hence "../../images/...". The mode column holds a Qt::AspectRatioMode as a number: 1
// keeps the aspect ratio, 0 ignores it.
void TestImageImport::importUserImage_data()
{
    QTest::addColumn<QString>("source");      // "use:" (in the folder of use), "title:" or "out:" + relative path
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QString>("folderOfUse");
    QTest::addColumn<QSize>("limit");
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<QSize>("storedSize");    // invalid: the stored file is the source's bytes
    QTest::addColumn<int>("warnings");

    const QSize cards(320, 320);
    const QSize background(1600, 1200);
    const QString exercise = QStringLiteral("swf/exc0001");
    // A picture that lies in the folder of use and fits the limit is referenced in place, so
    // nothing may be copied.
    QTest::newRow("in the exercise folder, fits")
        << "use:pics/a.png" << "png" << QSize(100, 80) << exercise << cards << 1 << "pics/a.png" << QSize() << 0;
    // Stored names are reduced to plain characters: the accent is dropped here, and a space
    // becomes an underscore in the GIF row below.
    QTest::newRow("png from outside")
        << "out:Žabka.png" << "png" << QSize(100, 80) << exercise << cards << 1
        << "../../images/user_images/Zabka.png" << QSize() << 0;
    QTest::newRow("jpeg from outside")
        << "out:kůň.jpg" << "jpg" << QSize(300, 200) << exercise << cards << 1
        << "../../images/user_images/kun.jpg" << QSize() << 0;
    QTest::newRow("gif from outside")
        << "out:a b.gif" << "gif" << QSize(40, 30) << exercise << cards << 1
        << "../../images/user_images/a_b.gif" << QSize() << 0;
    QTest::newRow("already in the title's images, not the exercise")
        << "title:images/x.png" << "png" << QSize(50, 50) << exercise << cards << 1
        << "../../images/x.png" << QSize() << 0;
    // Here the folder of use lies one level deeper, and the picture is put straight into it
    // instead of the title's images/user_images.
    QTest::newRow("folder of use not directly under swf")
        << "out:a.png" << "png" << QSize(100, 80) << "swf/user_swf/exc0002" << cards << 1 << "a.png" << QSize() << 0;
    // The width decides: 2000 to 1600 is a factor of 0.8, so 1000 becomes 800, which is below the
    // 1200 allowed.
    QTest::newRow("larger than the limit, aspect kept")
        << "out:big.png" << "png" << QSize(2000, 1000) << exercise << background << 1
        << "../../images/user_images/big.png" << QSize(1600, 800) << 0;
    QTest::newRow("larger than the limit, aspect ignored")
        << "out:big.png" << "png" << QSize(2000, 1000) << exercise << background << 0
        << "../../images/user_images/big.png" << QSize(1600, 1200) << 0;
    QTest::newRow("larger jpeg stored as png")
        << "out:big.jpg" << "jpg" << QSize(2000, 1000) << exercise << background << 1
        << "../../images/user_images/big.png" << QSize(1600, 800) << 0;
    // The size in question is that of the GIF screen, 640 x 100, not of its 1 x 1 frame. Halving
    // it to fit 320 gives 320 x 50.
    QTest::newRow("larger gif stored as png")
        << "out:wide.gif" << "gif" << QSize(640, 100) << exercise << cards << 1
        << "../../images/user_images/wide.png" << QSize(320, 50) << 0;
    // Lying in the folder of use does not exempt a picture from the limit. The reduced copy goes
    // to user_images, and the returned path no longer points at the source.
    QTest::newRow("in the exercise folder but larger")
        << "use:pics/big.png" << "png" << QSize(700, 350) << exercise << cards << 1
        << "../../images/user_images/big.png" << QSize(320, 160) << 0;
    QTest::newRow("larger, folder not under swf")
        << "out:big.png" << "png" << QSize(700, 350) << "swf/user_swf/exc0002" << cards << 1
        << "big.png" << QSize(320, 160) << 0;
    // The maximum is inclusive. The limit equals the picture size, so no scaling takes place and
    // the bytes are copied unchanged.
    QTest::newRow("largest accepted picture")
        << "out:max.png" << "mono" << QSize(6400, 4800) << exercise << QSize(6400, 4800) << 1
        << "../../images/user_images/max.png" << QSize() << 0;
    // This and the next row exceed one side by a single pixel while the other is tiny, which shows
    // that the sides are checked separately and not the number of pixels.
    QTest::newRow("one pixel too wide")
        << "out:wide.png" << "mono" << QSize(6401, 10) << exercise << background << 1 << "" << QSize() << 1;
    QTest::newRow("one pixel too high")
        << "out:high.png" << "mono" << QSize(10, 4801) << exercise << background << 1 << "" << QSize() << 1;
    // The file cannot be decoded, so the one expected warning can come only from the size in the
    // header. A picture that is merely unreadable gives an empty result without a warning, as in
    // the row after this.
    QTest::newRow("too large, known from the header alone")
        << "out:huge.png" << "header" << QSize(30000, 20000) << exercise << background << 1 << "" << QSize() << 1;
    QTest::newRow("not a picture")
        << "out:notes.png" << "text" << QSize() << exercise << background << 1 << "" << QSize() << 0;
    // The bare prefix stands for a path at which the test creates no file.
    QTest::newRow("missing file")
        << "out:" << "png" << QSize() << exercise << background << 1 << "" << QSize() << 0;
}

void TestImageImport::importUserImage()
{
    QFETCH(QString, source);
    QFETCH(QString, kind);
    QFETCH(QSize, size);
    QFETCH(QString, folderOfUse);
    QFETCH(QSize, limit);
    QFETCH(int, mode);
    QFETCH(QString, expected);
    QFETCH(QSize, storedSize);
    QFETCH(int, warnings);
    vqtest::ModalAnswerer answerer;
    vqtest::TempTitleDir title;
    const QString use = title.filePath(folderOfUse);
    QVERIFY(QDir().mkpath(use));
    // "use:" and "out:" are 4 characters long and "title:" is 6, hence the offsets for mid(). A
    // source longer than 4 characters names a file to be written; the bare "out:" falls through to
    // a path that stays missing.
    QString path;
    if (source.startsWith(QLatin1String("use:")))
        path = use + QLatin1Char('/') + source.mid(4);
    else if (source.startsWith(QLatin1String("title:")))
        path = title.filePath(source.mid(6));
    else if (source.size() > 4)
        path = outside.filePath(QStringLiteral("uui/") + QString::fromUtf8(QTest::currentDataTag())
                                + QLatin1Char('/') + source.mid(4));
    else
        path = outside.filePath(QStringLiteral("uui/missing.png"));
    if (source.size() > 4)
        QVERIFY(!writePicture(path, kind, size.width(), size.height()).isEmpty());
    // Taken after the source picture has been written, since that may itself lie in the folder of
    // use and must not count as a change made by the import.
    const QStringList userImagesBefore = entriesOf(title.filePath(QStringLiteral("images/user_images")));
    const QStringList useBefore = entriesOf(use);

    const QString result = vq::importUserImage(path, QDir(use), limit, Qt::AspectRatioMode(mode));
    QCOMPARE(result, expected);
    QCOMPARE(answerer.shown().size(), warnings);
    if (warnings)
        QCOMPARE(answerer.last().title, QStringLiteral("Příliš velký obrázek"));
    // The prefix "use:pics/a" matches the fitting picture only; "use:pics/big.png" is scaled and
    // has to be checked as a stored file below.
    if (expected.isEmpty() || source.startsWith(QLatin1String("use:pics/a"))) {
        // Nothing written anywhere in the title.
        QCOMPARE(entriesOf(title.filePath(QStringLiteral("images/user_images"))), userImagesBefore);
        QCOMPARE(entriesOf(use), useBefore);
        return;
    }
    // Resolves the ".." parts by text: <title>/swf/exc0001/../../images/user_images/a.png becomes
    // <title>/images/user_images/a.png. Without this the prefix check would accept a path that
    // climbs out of the title.
    const QString stored = QDir::cleanPath(use + QLatin1Char('/') + result);
    QVERIFY2(stored.startsWith(title.path() + QLatin1Char('/')), qPrintable(stored));
    // An invalid size marks rows without scaling, where the file must be identical byte for byte
    // and not just look the same. For a picture referenced in place, both paths name the same
    // file.
    if (!storedSize.isValid()) {
        QCOMPARE(vqtest::readFileAt(stored), vqtest::readFileAt(path));
    } else {
        // A scaled picture is a PNG whatever the source was, so the content is checked along with
        // the size.
        QCOMPARE(formatOf(stored), QByteArray("png"));
        QCOMPARE(QImage(stored).size(), storedSize);
    }
}

void TestImageImport::repeatedImportsReuseOrNumber()
{
    vqtest::ModalAnswerer answerer;
    vqtest::TempTitleDir title;
    const QString use = title.filePath(QStringLiteral("swf/exc0003"));
    QVERIFY(QDir().mkpath(use));
    const QString userImages = title.filePath(QStringLiteral("images/user_images"));
    const QSize limit(320, 320);
    auto import = [&](const QString &path) {
        return vq::importUserImage(path, QDir(use), limit, Qt::KeepAspectRatio);
    };

    // Copied pictures keep their extension.
    const QString first = writePicture(outside.filePath(QStringLiteral("rep1/kočka.jpg")), "jpg", 100, 100, 1);
    // Same name and same seed as the first picture but another folder, so a reuse can rest only on
    // name and content, not on the source path.
    const QString same = writePicture(outside.filePath(QStringLiteral("rep2/kočka.jpg")), "jpg", 100, 100, 1);
    const QString other = writePicture(outside.filePath(QStringLiteral("rep3/kočka.jpg")), "jpg", 100, 100, 2);
    const QString third = writePicture(outside.filePath(QStringLiteral("rep4/kočka.jpg")), "jpg", 100, 100, 3);
    // The plain name is used first. Other content under a taken name gets -0000, then -0001, while
    // content already stored under one of these names is found again, so the last import returns
    // -0000 and adds nothing.
    QCOMPARE(import(first), QStringLiteral("../../images/user_images/kocka.jpg"));
    QCOMPARE(import(first), QStringLiteral("../../images/user_images/kocka.jpg"));
    QCOMPARE(import(same), QStringLiteral("../../images/user_images/kocka.jpg"));
    QCOMPARE(import(other), QStringLiteral("../../images/user_images/kocka-0000.jpg"));
    QCOMPARE(import(third), QStringLiteral("../../images/user_images/kocka-0001.jpg"));
    QCOMPARE(import(other), QStringLiteral("../../images/user_images/kocka-0000.jpg"));
    QCOMPARE(entriesOf(userImages),
             (QStringList{"kocka-0000.jpg", "kocka-0001.jpg", "kocka.jpg"}));

    // Scaled pictures are stored as PNG, identical results reused.
    const QString big1 = writePicture(outside.filePath(QStringLiteral("rep5/pes.png")), "png", 800, 400, 1);
    const QString big2 = writePicture(outside.filePath(QStringLiteral("rep6/pes.png")), "png", 800, 400, 2);
    // The source is 800 x 400 and is stored as 320 x 160. Reuse must hold here as well, although
    // the scaled result is produced anew at each import.
    QCOMPARE(import(big1), QStringLiteral("../../images/user_images/pes.png"));
    QCOMPARE(import(big1), QStringLiteral("../../images/user_images/pes.png"));
    QCOMPARE(import(big2), QStringLiteral("../../images/user_images/pes-0000.png"));
    // Three JPEG files from above plus two scaled PNG files.
    QCOMPARE(entriesOf(userImages).size(), 5);
    QVERIFY(answerer.shown().isEmpty());
}

void TestImageImport::importFileToFolderNeverWritesThroughLinks()
{
    vqtest::ModalAnswerer answerer;
    QTemporaryDir folder;
    QTemporaryDir elsewhere;
    const QString source = writePicture(outside.filePath(QStringLiteral("links/a.png")), "png", 10, 10, 4);
    const QString escape = elsewhere.filePath(QStringLiteral("escape.png"));
    // A dangling link and a link to an identical file outside the folder.
    QVERIFY(QFile::link(escape, folder.filePath(QStringLiteral("a.png"))));
    QVERIFY(QFile::copy(source, elsewhere.filePath(QStringLiteral("same.png"))));
    // The content behind this link equals the source, so a search for an identical file must not
    // settle for it: the result would then depend on a file outside the folder.
    QVERIFY(QFile::link(elsewhere.filePath(QStringLiteral("same.png")), folder.filePath(QStringLiteral("a-0000.png"))));

    const QString result = vq::importFileToFolder(source, QDir(folder.path()));
    // Both "a.png" and "a-0000.png" are occupied by links, which leaves -0001 as the first usable
    // name.
    QCOMPARE(result, folder.filePath(QStringLiteral("a-0001.png")));
    QVERIFY(!QFileInfo::exists(escape));
    QCOMPARE(vqtest::readFileAt(result), vqtest::readFileAt(source));
    QVERIFY(!QFileInfo(result).isSymLink());

    // A picture already in the folder under a safe name is returned as it is.
    QCOMPARE(vq::importFileToFolder(result, QDir(folder.path())), result);
    QCOMPARE(vq::importFileToFolder(QString(), QDir(folder.path())), QString());
}

void TestImageImport::importImageToTitleImagesStaysInsideTitle()
{
    vqtest::ModalAnswerer answerer;
    vqtest::TempTitleDir title;
    QTemporaryDir elsewhere;
    const QString source = writePicture(outside.filePath(QStringLiteral("tti/a.png")), "png", 50, 50);
    // Above the 320 limit, so this picture is scaled and saved, whereas the first is copied. Both
    // ways of writing have to respect the linked folder.
    const QString scaledSource = writePicture(outside.filePath(QStringLiteral("tti/b.png")), "png", 900, 900);
    // The title's user_images folder is a link that leaves the title.
    QVERIFY(QDir(title.filePath(QStringLiteral("images/user_images"))).removeRecursively());
    QVERIFY(QFile::link(elsewhere.path(), title.filePath(QStringLiteral("images/user_images"))));

    const QString titleFolder = title.path() + QLatin1Char('/');
    QCOMPARE(vq::importImageToTitleImages(source, titleFolder, QSize(320, 320), Qt::KeepAspectRatio),
             QString());
    QCOMPARE(vq::importImageToTitleImages(scaledSource, titleFolder, QSize(320, 320), Qt::KeepAspectRatio),
             QString());
    QVERIFY(entriesOf(elsewhere.path()).isEmpty());

    // A picture already below images is referenced where it lies.
    const QString inside = writePicture(title.filePath(QStringLiteral("images/lekce/c.png")), "png", 50, 50);
    // The path returned by this function is relative to the title folder, unlike that of
    // importUserImage, which is relative to the folder of use.
    QCOMPARE(vq::importImageToTitleImages(inside, titleFolder, QSize(320, 320), Qt::KeepAspectRatio),
             QStringLiteral("images/lekce/c.png"));
}

void TestImageImport::importImageToTitleImagesUsesKnownSize()
{
    vqtest::ModalAnswerer answerer;
    vqtest::TempTitleDir title;
    const QString titleFolder = title.path() + QLatin1Char('/');
    const QString source = writePicture(outside.filePath(QStringLiteral("known/a.png")), "png", 50, 50);
    // A known size above the maximum is refused without looking at the file.
    QCOMPARE(vq::importImageToTitleImages(source, titleFolder, QSize(320, 320), Qt::KeepAspectRatio,
                                          QSize(7000, 100)),
             QString());
    QCOMPARE(answerer.shown().size(), 1);
    // A negative side means unknown: the header is read.
    QCOMPARE(vq::importImageToTitleImages(source, titleFolder, QSize(320, 320), Qt::KeepAspectRatio,
                                          QSize(-1, 50)),
             QStringLiteral("images/user_images/a.png"));
    // Still one dialog, the one from the refused call. The successful import has added none.
    QCOMPARE(answerer.shown().size(), 1);
}

void TestImageImport::saveToFolder_data()
{
    QTest::addColumn<bool>("asPixmap");
    QTest::newRow("pixmap") << true;
    QTest::newRow("image") << false;
}

void TestImageImport::saveToFolder()
{
    QFETCH(bool, asPixmap);
    vqtest::ModalAnswerer answerer;
    QTemporaryDir folder;
    const QDir dir(folder.path());
    // Sends the same picture through either function, so both must name, number and reuse files
    // alike.
    auto save = [&](const QString &name, const QImage &image) {
        return asPixmap ? vq::savePixmapToFolder(name, QPixmap::fromImage(image), dir)
                        : vq::saveImageToFolder(name, image, dir);
    };
    const QImage one = patternImage(60, 40, 1);
    const QImage two = patternImage(60, 40, 2);

    // The suffix of the proposed name is replaced, because the picture is saved as PNG whatever
    // the name says.
    QCOMPARE(save(QStringLiteral("Žluť.jpg"), one), folder.filePath(QStringLiteral("Zlut.png")));
    // The file may load in a different pixel format from the one it was drawn in, so it is
    // converted before comparing. PNG is lossless, which allows an exact comparison.
    QCOMPARE(QImage(folder.filePath(QStringLiteral("Zlut.png"))).convertToFormat(QImage::Format_RGB32), one);
    QCOMPARE(save(QStringLiteral("Žluť.jpg"), one), folder.filePath(QStringLiteral("Zlut.png")));
    // "Zlut.gif" also leads to Zlut.png, which holds the other picture, hence -0000. The next call
    // arrives there from "Zlut.png" and reuses the file.
    QCOMPARE(save(QStringLiteral("Zlut.gif"), two), folder.filePath(QStringLiteral("Zlut-0000.png")));
    QCOMPARE(save(QStringLiteral("Zlut.png"), two), folder.filePath(QStringLiteral("Zlut-0000.png")));
    QCOMPARE(save(QStringLiteral("Zlut.bmp"), patternImage(60, 40, 3)), folder.filePath(QStringLiteral("Zlut-0001.png")));
    QCOMPARE(entriesOf(folder.path()), (QStringList{"Zlut-0000.png", "Zlut-0001.png", "Zlut.png"}));

    // Only the name counts: a folder part never leads elsewhere.
    QCOMPARE(save(QStringLiteral("../../escape.tif"), one), folder.filePath(QStringLiteral("escape.tif.png")));
    QCOMPARE(save(QStringLiteral("null"), QImage()), QString());
    // Three Zlut files and the one from the escape name. The null image has left nothing behind.
    QCOMPARE(entriesOf(folder.path()).size(), 4);
}

// Paths are relative to the title's images folder here, and the limit used by the test is 400 x
// 400.
void TestImageImport::importUserImageScaled_data()
{
    QTest::addColumn<QString>("source");    // "title:" or "out:" + path
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<QSize>("storedSize");  // invalid: copied byte for byte
    QTest::addColumn<int>("warnings");
    QTest::addColumn<QString>("again");     // what the same picture gives the second time

    // At 900 x 900 this is over the limit, yet a picture already below images under a safe name is
    // referenced unscaled, the second time too.
    QTest::newRow("in images under a safe name, larger than the limit")
        << "title:images/lekce/a.png" << "png" << QSize(900, 900) << "lekce/a.png" << QSize() << 0
        << "lekce/a.png";
    // The accented name rules out a reference in place, so a copy is made in user_images even
    // though the source already lies in images.
    QTest::newRow("in images under an unsafe name")
        << "title:images/á.png" << "png" << QSize(100, 100) << "user_images/a.png" << QSize() << 0
        << "user_images/a-0000.png";
    // A second import does not reuse the stored file as importUserImage does, but makes a numbered
    // copy.
    QTest::newRow("from outside, fits")
        << "out:foto.jpg" << "jpg" << QSize(300, 200) << "user_images/foto.jpg" << QSize() << 0
        << "user_images/foto-0000.jpg";
    QTest::newRow("from outside, larger")
        << "out:foto.jpg" << "jpg" << QSize(1000, 500) << "user_images/foto.png" << QSize(400, 200) << 0
        << "user_images/foto-0000.png";
    QTest::newRow("too large")
        << "out:obr.png" << "mono" << QSize(6401, 10) << "" << QSize() << 1 << "";
    QTest::newRow("too large, header only")
        << "out:obr.png" << "header" << QSize(9000, 9000) << "" << QSize() << 1 << "";
    QTest::newRow("not a picture") << "out:obr.png" << "text" << QSize() << "" << QSize() << 0 << "";
}

void TestImageImport::importUserImageScaled()
{
    QFETCH(QString, source);
    QFETCH(QString, kind);
    QFETCH(QSize, size);
    QFETCH(QString, expected);
    QFETCH(QSize, storedSize);
    QFETCH(int, warnings);
    QFETCH(QString, again);
    vqtest::ModalAnswerer answerer;
    vqtest::TempTitleDir title;
    // The function learns the title from this global setting, so it has to be set before the
    // import.
    vq::titlecontext::setDocFolder(title.path(), 0);
    const QString path = source.startsWith(QLatin1String("title:"))
                             ? title.filePath(source.mid(6))
                             : outside.filePath(QStringLiteral("scaled/") + QString::fromUtf8(QTest::currentDataTag())
                                                + QLatin1Char('/') + source.mid(4));
    QVERIFY(!writePicture(path, kind, size.width(), size.height()).isEmpty());

    const QString result = vq::importUserImageScaled(path, QSize(400, 400), Qt::KeepAspectRatio);
    QCOMPARE(result, expected);
    QCOMPARE(answerer.shown().size(), warnings);
    if (expected.isEmpty()) {
        QVERIFY(entriesOf(title.filePath(QStringLiteral("images/user_images"))).isEmpty());
        return;
    }
    const QString stored = title.filePath(QStringLiteral("images/") + result);
    if (!storedSize.isValid()) {
        QCOMPARE(vqtest::readFileAt(stored), vqtest::readFileAt(path));
    } else {
        QCOMPARE(formatOf(stored), QByteArray("png"));
        QCOMPARE(QImage(stored).size(), storedSize);
    }
    // Importing it again gives the new entry a file of its own (one kept
    // where it lies stays the one file), and the first file stays as it was.
    const QByteArray first = vqtest::readFileAt(stored);
    // Recorded between the two imports as the base for the expected listing. If the second import
    // makes a file, its name is added and the list sorted to match entriesOf(): "foto.jpg" becomes
    // "foto-0000.jpg", "foto.jpg".
    QStringList after = entriesOf(title.filePath(QStringLiteral("images/user_images")));
    QCOMPARE(vq::importUserImageScaled(path, QSize(400, 400), Qt::KeepAspectRatio), again);
    if (again != result) {
        after << QFileInfo(again).fileName();
        after.sort();
        QCOMPARE(vqtest::readFileAt(title.filePath(QStringLiteral("images/") + again)), first);
    }
    QCOMPARE(entriesOf(title.filePath(QStringLiteral("images/user_images"))), after);
    QCOMPARE(vqtest::readFileAt(stored), first);
}

void TestImageImport::importImageAsPng_data()
{
    QTest::addColumn<QString>("source");
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<QSize>("storedSize");   // invalid: referenced where it lies

    // Being a PNG below images is enough to be referenced; its 900 x 900 pixels are not reduced to
    // the 400 x 400 limit.
    QTest::newRow("png already in images")
        << "title:images/p/a.png" << "png" << QSize(900, 900) << "p/a.png" << QSize();
    // Lying in images does not help a picture of another format. It is converted at its own size,
    // and the result goes to user_images.
    QTest::newRow("jpeg in images is converted")
        << "title:images/p/a.jpg" << "jpg" << QSize(90, 60) << "user_images/a.png" << QSize(90, 60);
    QTest::newRow("gif from outside")
        << "out:Ýbis.gif" << "gif" << QSize(30, 20) << "user_images/Ybis.png" << QSize(30, 20);
    QTest::newRow("larger than the limit, aspect kept")
        << "out:w.png" << "png" << QSize(1000, 250) << "user_images/w.png" << QSize(400, 100);
    // Only the last suffix is exchanged, so the inner ".PNG" remains part of the name.
    QTest::newRow("other format name gets .png added")
        << "out:w.PNG.jpg" << "jpg" << QSize(40, 40) << "user_images/w.PNG.png" << QSize(40, 40);
}

void TestImageImport::importImageAsPng()
{
    QFETCH(QString, source);
    QFETCH(QString, kind);
    QFETCH(QSize, size);
    QFETCH(QString, expected);
    QFETCH(QSize, storedSize);
    vqtest::ModalAnswerer answerer;
    vqtest::TempTitleDir title;
    vq::titlecontext::setDocFolder(title.path(), 0);
    const QString path = source.startsWith(QLatin1String("title:"))
                             ? title.filePath(source.mid(6))
                             : outside.filePath(QStringLiteral("aspng/") + QString::fromUtf8(QTest::currentDataTag())
                                                + QLatin1Char('/') + source.mid(4));
    QVERIFY(!writePicture(path, kind, size.width(), size.height()).isEmpty());

    const QString result = vq::importImageAsPng(path, QSize(400, 400));
    QCOMPARE(result, expected);
    QVERIFY(answerer.shown().isEmpty());
    if (storedSize.isValid()) {
        const QString stored = title.filePath(QStringLiteral("images/") + result);
        QCOMPARE(formatOf(stored), QByteArray("png"));
        QCOMPARE(QImage(stored).size(), storedSize);
        // Unlike importUserImageScaled, a repeated import returns the same file, which is why the
        // folder holds a single entry afterwards.
        QCOMPARE(vq::importImageAsPng(path, QSize(400, 400)), result);
        QCOMPARE(entriesOf(title.filePath(QStringLiteral("images/user_images"))).size(), 1);
    }
}

void TestImageImport::importImageAsPngWarnsWhenFolderFails()
{
    vqtest::ModalAnswerer answerer;
    vqtest::TempTitleDir title;
    vq::titlecontext::setDocFolder(title.path(), 0);
    // An ordinary file takes the place of the folder. Creating the folder then fails whatever the
    // user's rights are, which permission bits would not ensure for root.
    QVERIFY(QDir(title.filePath(QStringLiteral("images/user_images"))).removeRecursively());
    QVERIFY(!title.writeFile(QStringLiteral("images/user_images"), "a file in the way").isEmpty());
    const QString source = writePicture(outside.filePath(QStringLiteral("warn/a.png")), "png", 20, 20);

    QCOMPARE(vq::importImageAsPng(source, QSize(400, 400)), QString());
    QCOMPARE(answerer.shown().size(), 1);
    QCOMPARE(answerer.last().kind, QStringLiteral("critical"));
    // Only the beginning of the message is fixed; what follows the line break is left open.
    QVERIFY(answerer.last().text.startsWith(QStringLiteral("Nepodařilo se vytvořit složku\n")));
}

// Paths are relative to the title folder. No limit is passed to this import, so an accepted
// picture keeps its full size.
void TestImageImport::importImageToImages_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<int>("warnings");
    QTest::addColumn<bool>("oversized");

    QTest::newRow("jpeg") << "jpg" << QSize(120, 90) << "images/user_images/obr.png" << 0 << false;
    QTest::newRow("gif") << "gif" << QSize(120, 90) << "images/user_images/obr.png" << 0 << false;
    QTest::newRow("not a picture") << "text" << QSize() << "" << 0 << false;
    QTest::newRow("too wide") << "mono" << QSize(6401, 10) << "" << 1 << true;
    QTest::newRow("too high, header only") << "header" << QSize(100, 4801) << "" << 1 << true;
}

void TestImageImport::importImageToImages()
{
    QFETCH(QString, kind);
    QFETCH(QSize, size);
    QFETCH(QString, expected);
    QFETCH(int, warnings);
    QFETCH(bool, oversized);
    vqtest::ModalAnswerer answerer;
    vqtest::TempTitleDir title;
    vq::titlecontext::setDocFolder(title.path(), 0);
    // Kinds other than "gif" get a .jpg name, even when the content is a PNG or plain text. The
    // two oversized rows thus need the size to be found from the content, not from the suffix.
    const QString source = writePicture(
        outside.filePath(QStringLiteral("toimages/") + QString::fromUtf8(QTest::currentDataTag())
                         + QStringLiteral("/obr.") + (kind == QLatin1String("gif") ? "gif" : "jpg")),
        kind, size.width(), size.height());
    QVERIFY(!source.isEmpty());

    QCOMPARE(vq::importImageToImages(source), expected);
    QCOMPARE(answerer.shown().size(), warnings);
    if (!expected.isEmpty())
        QCOMPARE(QImage(title.filePath(expected)).size(), size);
    // Clears the dialogs of the import so that those of isImageOversized are counted alone. That
    // function raises the warning itself, once for an oversized picture.
    answerer.clear();
    QCOMPARE(vq::isImageOversized(source), oversized);
    QCOMPARE(answerer.shown().size(), warnings);
    QCOMPARE(vq::importImageToImages(QString()), QString());
}

void TestImageImport::failedWritesLeaveNoFile_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QSize>("limit");
    // 600 x 600 fits into the limit and is copied as it is, while 1200 x 1200 in the next row must
    // be scaled and saved. The rows thus fail in two different writing steps.
    QTest::newRow("copy fails part way") << QSize(600, 600) << QSize(1000, 1000);
    QTest::newRow("saving the scaled picture fails") << QSize(1200, 1200) << QSize(1000, 1000);
}

void TestImageImport::failedWritesLeaveNoFile()
{
    // A file-size limit makes writing fail part way, as a full disk would.
    QFETCH(QSize, size);
    QFETCH(QSize, limit);
    vqtest::ModalAnswerer answerer;
    vqtest::TempTitleDir title;
    const QString source = outside.filePath(QStringLiteral("fail/") + QString::fromUtf8(QTest::currentDataTag())
                                            + QStringLiteral("/noise.png"));
    QDir().mkpath(QFileInfo(source).absolutePath());
    QImage noise(size, QImage::Format_RGB32);
    // A simple generator fills the picture with noise that PNG can hardly compress, so the file
    // grows large. The product wraps at 32 bits by design, and the shift drops the lowest bits,
    // which repeat soonest.
    quint32 x = 1;
    for (int y = 0; y < noise.height(); ++y) {
        for (int i = 0; i < noise.width(); ++i) {
            x = x * 1103515245u + 12345u;
            noise.setPixel(i, y, x >> 8);
        }
    }
    QVERIFY(noise.save(source, "PNG"));
    // Guards the premise of the test: the source must exceed the 200000 bytes allowed below, or
    // the copy would succeed and prove nothing.
    QVERIFY(QFileInfo(source).size() > 300000);
    const QString userImages = title.filePath(QStringLiteral("images/user_images"));

    struct rlimit saved;
    QCOMPARE(getrlimit(RLIMIT_FSIZE, &saved), 0);
    struct rlimit limited = saved;
    // Only the soft limit is lowered. The hard limit stays as it was, so the process may raise the
    // soft one again without special rights.
    limited.rlim_cur = 200000;
    // By default this signal ends the process when a write passes the limit. Ignored, it lets the
    // write return an error that the import can handle, so it must be set before the limit.
    void (*previous)(int) = std::signal(SIGXFSZ, SIG_IGN);
    QCOMPARE(setrlimit(RLIMIT_FSIZE, &limited), 0);
    // The result is kept and compared later, because a failing QCOMPARE returns from the function
    // at once and would leave the limit and the signal setting in force for the following tests.
    const QString result = vq::importImageToTitleImages(source, title.path() + QLatin1Char('/'), limit,
                                                        Qt::KeepAspectRatio);
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previous);

    QCOMPARE(result, QString());
    // An empty result is not enough: a truncated file left in the folder would occupy the name and
    // show up as a damaged picture.
    QVERIFY(entriesOf(userImages).isEmpty());
}

void TestImageImport::failedScaleGivesEmpty()
{
    vqtest::ModalAnswerer answerer;
    QTemporaryDir folder;
    const QString source = writePicture(outside.filePath(QStringLiteral("scale/a.png")), "png", 50, 50);
    // A limit with a zero side leaves no picture to store. Both aspect modes must then give an
    // empty path and write no file.
    QCOMPARE(vq::importImageToFolder(source, QDir(folder.path()), QSize(0, 0), Qt::KeepAspectRatio), QString());
    QCOMPARE(vq::importImageToFolder(source, QDir(folder.path()), QSize(10, 0), Qt::IgnoreAspectRatio), QString());
    QVERIFY(entriesOf(folder.path()).isEmpty());
    // Scaling down into the folder works.
    const QString stored = vq::importImageToFolder(source, QDir(folder.path()), QSize(10, 20), Qt::IgnoreAspectRatio);
    QCOMPARE(stored, folder.filePath(QStringLiteral("a.png")));
    QCOMPARE(QImage(stored).size(), QSize(10, 20));
}

// Supplies main() with the application object that QPixmap needs. The .moc file is included below
// because a class with Q_OBJECT is defined in this source file and not in a header.
QTEST_MAIN(TestImageImport)
#include "tst_imageimport.moc"
