/*
 * Builds small sample files in memory, chosen by suffix in sampleDocument(). The text kinds are
 * constants, the picture is encoded by QImage, the sound is put together field by field, and the
 * packaged kinds go through zipOf(), which needs a temporary file because minizip writes to a
 * path. An empty result means an unknown suffix or a zip that could not be made.
 */
#include "SampleDocuments.h"

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QList>
#include <QPair>
#include <QTemporaryDir>
#include <QtEndian>

#include <zip.h>

#include <cmath>

namespace vqtest {

namespace {

using ZipEntry = QPair<QByteArray, QByteArray>;

// A zip of the entries in their order; the first one stored, as the
// OpenDocument format wants its "mimetype", the others compressed.
QByteArray zipOf(const QList<ZipEntry> &entries)
{
    // The folder and the archive in it are removed when the function returns, by which time the
    // bytes have been read.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("a.zip"));
    zipFile zip = zipOpen64(QFile::encodeName(path).constData(), APPEND_STATUS_CREATE);
    if (!zip)
        return QByteArray();
    bool first = true;
    for (const ZipEntry &entry : entries) {
        zip_fileinfo info = {};
        // Method 0 stores the bytes as they are. Only the first entry gets it, so the order of the
        // caller's list matters: "mimetype" has to lead in an odt.
        const int method = first ? 0 : Z_DEFLATED;
        const int level = first ? 0 : Z_DEFAULT_COMPRESSION;
        first = false;
        if (zipOpenNewFileInZip(zip, entry.first.constData(), &info, nullptr, 0, nullptr, 0, nullptr, method, level)
                != ZIP_OK
            || zipWriteInFileInZip(zip, entry.second.constData(), unsigned(entry.second.size())) != ZIP_OK
            || zipCloseFileInZip(zip) != ZIP_OK) {
            // The handle is closed on this path too, otherwise it would leak and keep the file
            // open.
            zipClose(zip, nullptr);
            return QByteArray();
        }
    }
    // Closing writes the zip's central directory, so the file is complete, and worth reading, only
    // after this has succeeded.
    if (zipClose(zip, nullptr) != ZIP_OK)
        return QByteArray();
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QByteArray littleEndian32(quint32 value)
{
    // The array has its full size before the write, since qToLittleEndian() fills the memory it is
    // given and does not grow it. 0x0102 as 32 bits gives 02 01 00 00 on any host.
    QByteArray bytes(4, '\0');
    qToLittleEndian(value, bytes.data());
    return bytes;
}

QByteArray littleEndian16(quint16 value)
{
    QByteArray bytes(2, '\0');
    qToLittleEndian(value, bytes.data());
    return bytes;
}

// A tenth of a second of a 440 Hz tone, 8 kHz, 16-bit mono PCM.
QByteArray waveTone()
{
    // 8000 / 10 gives 800 samples of 2 bytes each, so 1600 bytes of sound. The peak of 8000 stays
    // well inside the 16-bit range, and the cast through qint16 keeps the sign bits of negative
    // samples.
    const quint32 rate = 8000;
    QByteArray samples;
    for (quint32 i = 0; i < rate / 10; ++i)
        samples += littleEndian16(quint16(qint16(8000 * std::sin(2 * M_PI * 440 * i / rate))));
    // The fields are, in this order, PCM format 1, one channel, sample rate, bytes per second
    // (16000), bytes per sample frame (2) and bits per sample, 16 bytes in all.
    QByteArray format = littleEndian16(1) + littleEndian16(1) + littleEndian32(rate) + littleEndian32(rate * 2)
        + littleEndian16(2) + littleEndian16(16);
    QByteArray body = "WAVE" + QByteArray("fmt ") + littleEndian32(quint32(format.size())) + format
        + QByteArray("data") + littleEndian32(quint32(samples.size())) + samples;
    // The size leaves out "RIFF" and the size field itself: the body is 1636 bytes here and the
    // whole file 1644.
    return "RIFF" + littleEndian32(quint32(body.size())) + body;
}

QByteArray pngPicture()
{
    // Small and of one colour, so the encoded file stays tiny.
    QImage picture(8, 8, QImage::Format_RGB32);
    picture.fill(Qt::darkGreen);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "PNG");
    return bytes;
}

// One blank page, 200 by 200 points.
const char pdfText[] = "%PDF-1.4\n"
                       "1 0 obj << /Type /Catalog /Pages 2 0 R >> endobj\n"
                       "2 0 obj << /Type /Pages /Kids [3 0 R] /Count 1 >> endobj\n"
                       "3 0 obj << /Type /Page /Parent 2 0 R /MediaBox [0 0 200 200] >> endobj\n"
                       "trailer << /Root 1 0 R >>\n%%EOF\n";

// The same words stand in the docx body below, so both text kinds show the same content.
const char odtContent[] = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                          "<office:document-content xmlns:office=\"urn:oasis:names:tc:opendocument:xmlns:office:1.0\" "
                          "xmlns:text=\"urn:oasis:names:tc:opendocument:xmlns:text:1.0\" office:version=\"1.2\">"
                          "<office:body><office:text><text:p>Pracovní list</text:p></office:text></office:body>"
                          "</office:document-content>\n";

const char docxTypes[] = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                         "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">"
                         "<Default Extension=\"xml\" ContentType=\"application/xml\"/>"
                         "<Override PartName=\"/word/document.xml\" ContentType=\"application/"
                         "vnd.openxmlformats-officedocument.wordprocessingml.document.main+xml\"/></Types>\n";

const char docxBody[] = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                        "<w:document xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\">"
                        "<w:body><w:p><w:r><w:t>Pracovní list</w:t></w:r></w:p></w:body></w:document>\n";

} // namespace

// The comparison is exact: "PDF" or ".pdf" gives an empty result.
QByteArray sampleDocument(const QString &suffix)
{
    if (suffix == QLatin1String("pdf"))
        return QByteArray(pdfText);
    if (suffix == QLatin1String("png"))
        return pngPicture();
    if (suffix == QLatin1String("wav"))
        return waveTone();
    if (suffix == QLatin1String("odt"))
        return zipOf({{"mimetype", "application/vnd.oasis.opendocument.text"},
                      {"content.xml", odtContent},
                      {"META-INF/manifest.xml", "<?xml version=\"1.0\"?><manifest:manifest/>"}});
    if (suffix == QLatin1String("docx"))
        return zipOf({{"[Content_Types].xml", docxTypes}, {"word/document.xml", docxBody}});
    if (suffix == QLatin1String("jar"))
        return zipOf({{"META-INF/MANIFEST.MF", "Manifest-Version: 1.0\nMain-Class: Run\n"}, {"Run.class", "\xCA\xFE\xBA\xBE"}});
    // This sample carries a script element, unlike a plain drawing.
    if (suffix == QLatin1String("svg"))
        return QByteArray("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"10\" height=\"10\">"
                          "<script>alert(1)</script></svg>\n");
    return QByteArray();
}

} // namespace vqtest
