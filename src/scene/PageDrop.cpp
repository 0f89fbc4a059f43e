/*
 * Reads a drop's data into a PageDrop that tells the caller what arrived: a picture, picture and
 * sound files, or objects dragged from a view. Picture data wins over file addresses, while
 * objects are read independently of both. Picture sizes are checked before encoded data is decoded
 * or a file is accepted. Nothing is inserted into a page here.
 */
#include "scene/PageDrop.h"

#include "titledb/ClipboardText.h"
#include "util/TitleFiles.h"

#include <QAbstractItemView>
#include <QBuffer>
#include <QByteArray>
#include <QFileInfo>
#include <QGraphicsView>
#include <QImageReader>
#include <QMimeData>
#include <QPixmap>
#include <QUrl>
#include <QVariant>
#include <QWidget>

namespace vq {

const char *const pageObjectsMimeType = "application/Folvex.objects";

namespace {

// The file name of a path without its last suffix, worked out on the text
// alone (nothing is looked up on disk).
QString pageDropBaseName(const QString &path)
{
    // Only the last suffix goes: "a/b.tar.gz" gives "b.tar", and a name such as ".png" gives an
    // empty text.
    const QString name = path.section(QLatin1Char('/'), -1);
    const int dot = name.lastIndexOf(QLatin1Char('.'));
    return dot >= 0 ? name.left(dot) : name;
}

// Lower case and without the dot, so "X.PNG" gives "png"; empty when the name has no dot.
QString pageDropSuffix(const QString &path)
{
    const QString name = path.section(QLatin1Char('/'), -1);
    const int dot = name.lastIndexOf(QLatin1Char('.'));
    return dot >= 0 ? name.mid(dot + 1).toLower() : QString();
}

bool pageDropHasEncodedPicture(const QMimeData *mime)
{
    const QStringList formats = mime->formats();
    for (const QString &format : formats) {
        if (format.startsWith(QLatin1String("image/"), Qt::CaseInsensitive))
            return true;
    }
    return false;
}

// The picture of the drop's picture data, its size checked first. An encoded
// form (image/...) is measured from its header and decoded only when it fits;
// a picture that this process put on the drag is already decoded and only
// measured. Null when there is none, it is no picture or it is too large (the
// user was warned then).
QImage pageDropPicture(const QMimeData *mime)
{
    const QStringList formats = mime->formats();
    for (const QString &format : formats) {
        if (!format.startsWith(QLatin1String("image/"), Qt::CaseInsensitive))
            continue;
        QByteArray bytes = mime->data(format);
        if (bytes.isEmpty())
            continue;
        QBuffer buffer(&bytes);
        if (!buffer.open(QIODevice::ReadOnly))
            continue;
        QImageReader reader(&buffer);
        const QSize size = reader.size();
        // No readable size in this form: the next image format may still give one.
        if (size.isEmpty())
            continue;
        // Ends the search instead of trying the next format, so the user is not warned again for
        // the same picture.
        if (rejectOversizeImage(size))
            return QImage();
        return reader.read();
    }
    if (!mime->hasImage())
        return QImage();
    const QVariant data = mime->imageData();
    QImage picture;
    if (data.canConvert<QImage>())
        picture = data.value<QImage>();
    else if (data.canConvert<QPixmap>())
        picture = data.value<QPixmap>().toImage();
    if (rejectOversizeImage(picture.size()))
        return QImage();
    return picture;
}

// Takes the name from the drop's text, else from its addresses, where the last one decides; "dd"
// if both give nothing. Names are cut to 30 characters: "pics/cat.png" gives "cat".
QString pageDropPictureBaseName(const QMimeData *mime)
{
    QString base;
    if (mime->hasText())
        base = pageDropBaseName(mime->text()).left(30);
    if (base.isEmpty() && mime->hasUrls()) {
        const QList<QUrl> urls = mime->urls();
        for (const QUrl &url : urls) {
            const QString path = url.isLocalFile() ? url.toLocalFile() : url.path(QUrl::FullyDecoded);
            base = pageDropBaseName(path).left(30);
        }
    }
    return base.isEmpty() ? QStringLiteral("dd") : base;
}

} // namespace

// Reads a list such as "i12;a7;x3;i" up to the first zero byte: it gives i with 12 and a with 7,
// while x3 has an unknown kind and the last i has no number. Bad entries are skipped without
// failing the rest; order and duplicates are kept.
QList<DroppedObject> parseDroppedObjects(const QByteArray &data)
{
    QList<DroppedObject> objects;
    const int zero = data.indexOf('\0');
    const QString text = QString::fromLatin1(zero >= 0 ? data.left(zero) : data);
    const QStringList tokens = text.split(QLatin1Char(';'));
    for (const QString &token : tokens) {
        if (token.size() < 2)
            continue;
        const QChar kind = token.at(0);
        if (kind != QLatin1Char('i') && kind != QLatin1Char('a'))
            continue;
        int id = 0;
        if (!parseStrictId(token.mid(1), &id))
            continue;
        DroppedObject object;
        object.kind = kind;
        object.id = id;
        objects.append(object);
    }
    return objects;
}

// Climbs the parents because the source can be a widget inside the view, such as its viewport. A
// drag from another application has a null source and gives false.
bool isOwnDragSource(const QWidget *source)
{
    for (const QWidget *widget = source; widget; widget = widget->parentWidget()) {
        if (qobject_cast<const QAbstractItemView *>(widget) || qobject_cast<const QGraphicsView *>(widget))
            return true;
    }
    return false;
}

PageDrop readPageDrop(const QMimeData *mime, bool fromOwnView)
{
    PageDrop drop;
    if (!mime)
        return drop;

    if (mime->hasImage() || pageDropHasEncodedPicture(mime)) {
        // Stays set even if the picture turns out null, so the caller can tell a refused picture
        // from a drop without one.
        drop.hadPicture = true;
        drop.picture = pageDropPicture(mime);
        drop.pictureBaseName = pageDropPictureBaseName(mime);
    } else if (mime->hasUrls()) {
        drop.hadFiles = true;
        const QList<QUrl> urls = mime->urls();
        for (const QUrl &url : urls) {
            // Empty for an address that is not a local file; it then has no suffix and is skipped
            // below.
            const QString path = url.toLocalFile();
            const QString suffix = pageDropSuffix(path);
            const bool picture = suffix == QLatin1String("jpg") || suffix == QLatin1String("jpeg")
                || suffix == QLatin1String("png");
            const bool sound = suffix == QLatin1String("wav") || suffix == QLatin1String("mp3");
            if (!picture && !sound)
                continue;
            // The disk is looked at only after the suffix has passed.
            const QFileInfo info(path);
            if (!info.isFile() || !info.isReadable())
                continue;
            if (sound) {
                drop.soundFiles << path;
                // `files` keeps pictures and sounds together in the order of the drop; the other
                // two lists hold one kind each.
                drop.files.append({path, true});
                continue;
            }
            // Measured from the file's header; a file whose size cannot be
            // read is no picture to insert.
            QImageReader reader(path);
            const QSize size = reader.size();
            // The empty size is tested first, so an unreadable file is skipped without a size
            // check.
            if (size.isEmpty() || rejectOversizeImage(size))
                continue;
            drop.pictureFiles << path;
            drop.files.append({path, false});
        }
    }

    // The ids count only for a drag that the caller says began in an own view; otherwise the list
    // stays empty even if the format is present.
    if (fromOwnView && mime->hasFormat(QLatin1String(pageObjectsMimeType)))
        drop.objects = parseDroppedObjects(mime->data(QLatin1String(pageObjectsMimeType)));
    return drop;
}

} // namespace vq
