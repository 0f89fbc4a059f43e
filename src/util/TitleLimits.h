#ifndef VQ_TITLELIMITS_H
#define VQ_TITLELIMITS_H

#include <QByteArray>
#include <QImage>
#include <QSize>
#include <QString>
#include <QVariant>

#include <limits>

class QFile;
class QIODevice;

namespace vq {

// Sizes and pictures read from a title are bounded here, so that a title
// with absurd numbers or pictures whose headers claim giant sizes cannot make
// the program allocate gigabytes or loop for hours.

// The largest side of a page, as the title and page dialogs allow it.
constexpr int maxPageSide = 9999;
// The largest extent of an item row, in either direction (a line's width and
// height are signed offsets), as the largest property field allows it.
constexpr int maxItemExtent = 100000;

// A size column of a title row: its integer value bounded to
// [-limit, limit]. A real number is rounded; a value that is no number (text,
// null, infinite or not a number) reads as 0.
int boundedSizeColumn(const QVariant &value, int limit);
// A size worked out in the program, bounded the same way; not a number is 0.
int boundedSize(double value, int limit);
// An integer size bounded the same way.
int boundedSizeInteger(qlonglong value, int limit);

// Text files of a title (pages, configurations, players) are read whole only
// up to this size.
constexpr qint64 maxTitleTextBytes = qint64(64) * 1024 * 1024;
// A text of an item row (its text, layout, script, properties) is read only
// up to the same size; a longer one is left unread.
constexpr int maxItemTextBytes = int(maxTitleTextBytes);

// Reads an open file whole when it holds at most maxBytes bytes; false (and
// nothing in bytes) for a larger file or a short read.
bool readLimitedFile(QIODevice &file, qint64 maxBytes, QByteArray *bytes);

// No file of a title comes near a tebibyte: a size a manifest or server
// claims above it is read as this, so that sums of sizes cannot wrap.
constexpr qint64 maxTitleFileBytes = qint64(1) << 40;

// a + b for byte counts, held at the largest qint64 where the sum would not
// fit, so that a total is never smaller than its parts. A count below 0 (a
// size nobody could tell) adds nothing.
constexpr qint64 addByteCounts(qint64 a, qint64 b)
{
    if (a < 0)
        a = 0;
    if (b < 0)
        b = 0;
    return b > std::numeric_limits<qint64>::max() - a ? std::numeric_limits<qint64>::max() : a + b;
}

// A title of a thousand pages with its exercises holds some ten thousand
// files in a few hundred folders, and the program's data archives fewer: an
// archive that would make more entries or folders than these is refused whole
// before anything is written, as a hundred thousand empty entries would keep
// the program busy creating files.
constexpr qint64 maxArchiveEntries = 60000;
constexpr qint64 maxArchiveFolders = 20000;

// The deepest and longest entry name of an archive, counted below the folder
// it unpacks to: its folders are its "/", its length is in characters. The
// program's own archives stay far below both: the exercise players keep every
// file at their root under names of some 20 characters, an export names a
// title's files as its rows do (images/user_images/x.png,
// swf/user_swf/exc0001/ with the exercise's own few levels), and the MathJax
// and OCR data hold about ten levels in under 100 characters. A name past
// either cap is no real title's, and every folder of a chain thousands deep
// costs a look at each folder above it, so an archive holding one is refused
// whole before anything is written.
constexpr int maxArchiveNameFolders = 64;
constexpr int maxArchiveNameLength = 1024;

// Every reader of a title's files goes through one of these two, so that
// none takes in a file larger than maxTitleTextBytes, whole or token by
// token. Neither translates line ends: the XML and HTML readers do that.
// Opens the file (its name set) for reading when it holds at most
// maxTitleTextBytes bytes; false, and the file closed, otherwise.
bool openTitleFile(QFile &file);
// The whole of the file at path, opened through openTitleFile; false (and
// nothing in bytes) when it cannot be opened or read whole.
bool readTitleFile(const QString &path, QByteArray *bytes);

// Pixel limits for decoding pictures of a title.
// Pictures shown on pages, slides, the title's icon: as many pixels as the
// largest picture the program inserts (maxImageSize()).
qint64 maxPicturePixels();
// Page icons and user pictures: small pictures by design.
constexpr qint64 maxIconPixels = qint64(1024) * 1024;
// Page previews, which have the page's size.
constexpr qint64 maxPreviewPixels = qint64(maxPageSide) * maxPageSide;

// Decodes a picture only after its header has told a size of at least 1 x 1
// and at most maxPixels pixels; a null image otherwise (also for a picture
// whose size cannot be told without decoding it). format may be null.
QImage readLimitedImage(const QString &path, qint64 maxPixels);
QImage readLimitedImage(const QByteArray &bytes, qint64 maxPixels, const char *format = nullptr);
// The same for a thumbnail: a picture wider than maxWidth is decoded
// straight at that width (the height in proportion, at least 1), never whole.
QImage readLimitedThumbnail(const QString &path, qint64 maxPixels, int maxWidth);

// A pixel size for a picture to be made of about width x height pixels:
// each side at least 1, and scaled down, keeping the proportions, to at most
// maxPixels pixels and 32767 pixels a side. Not a number counts as 1.
QSize boundedPixelSize(double width, double height, qint64 maxPixels);

} // namespace vq

#endif
