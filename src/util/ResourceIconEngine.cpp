#include "util/ResourceIconEngine.h"

#include <QBuffer>
#include <QDataStream>
#include <QGuiApplication>
#include <QImage>
#include <QImageReader>
#include <QPainter>
#include <QtPlugin>

// The plug-in that gives icons of the built-in pictures this engine.
Q_IMPORT_PLUGIN(ResourceIconPlugin)

namespace vq {

namespace {

// An icon whose engine is Qt's pixmap engine holding nothing: additions to
// a copy of it reach that engine, not the plug-in that picks engines for
// new icons by the file's suffix. No engine claims the suffix, and the file
// does not exist.
QIcon resourceIconEmptyPixmapIcon()
{
    QIcon icon;
    icon.addFile(QStringLiteral(":/vq/no-picture.none"));
    return icon;
}

// Qt's PNG reader alone, without asking the image plug-ins first.
void resourceIconUsePngReader(QImageReader &reader)
{
    reader.setFormat("png");
    reader.setAutoDetectImageFormat(false);
}

bool resourceIconStartsAsPng(const QString &fileName)
{
    QImageReader reader(fileName);
    resourceIconUsePngReader(reader);
    return reader.canRead();
}

} // namespace

bool ResourceIconEngine::readAsPng(const Addition &addition)
{
    return !addition.size.isValid() && addition.fileName.endsWith(QLatin1String(".png"), Qt::CaseInsensitive);
}

bool ResourceIconEngine::takes(const QString &fileName)
{
    // The pictures of a screen at a larger scale come from "@2x" files that
    // Qt adds itself; those icons stay Qt's own.
    return fileName.startsWith(QLatin1Char(':')) && qGuiApp && qGuiApp->devicePixelRatio() == 1.0;
}

void ResourceIconEngine::paint(QPainter *painter, const QRect &rect, QIcon::Mode mode, QIcon::State state)
{
    // As Qt's pixmap engine paints: the pixmap for the whole rectangle.
    const qreal scale = QCoreApplication::testAttribute(Qt::AA_UseHighDpiPixmaps) ? qGuiApp->devicePixelRatio() : 1.0;
    painter->drawPixmap(rect, pixmap(rect.size() * scale, mode, state));
}

QSize ResourceIconEngine::actualSize(const QSize &size, QIcon::Mode mode, QIcon::State state)
{
    return decoded().actualSize(size, mode, state);
}

QPixmap ResourceIconEngine::pixmap(const QSize &size, QIcon::Mode mode, QIcon::State state)
{
    return decoded().pixmap(size, mode, state);
}

void ResourceIconEngine::addPixmap(const QPixmap &pixmap, QIcon::Mode mode, QIcon::State state)
{
    pending.append({QString(), pixmap, QSize(), mode, state});
}

void ResourceIconEngine::addFile(const QString &fileName, const QSize &size, QIcon::Mode mode, QIcon::State state)
{
    pending.append({fileName, QPixmap(), size, mode, state});
    if (!takes(fileName))
        decoded();
}

QString ResourceIconEngine::key() const
{
    // Written as Qt's pixmap engine writes (see write), and so read back by
    // it.
    return QStringLiteral("QPixmapIconEngine");
}

QIconEngine *ResourceIconEngine::clone() const
{
    return new ResourceIconEngine(*this);
}

bool ResourceIconEngine::write(QDataStream &out) const
{
    // Qt's engine writes the icon after its key; the key is written
    // already.
    QByteArray bytes;
    {
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        QDataStream stream(&buffer);
        stream.setVersion(out.version());
        stream << const_cast<ResourceIconEngine *>(this)->decoded();
    }
    QDataStream written(bytes);
    written.setVersion(out.version());
    QString writtenKey;
    written >> writtenKey;
    const int keyLength = int(written.device()->pos());
    return out.writeRawData(bytes.constData() + keyLength, bytes.size() - keyLength) == bytes.size() - keyLength;
}

void ResourceIconEngine::virtual_hook(int id, void *data)
{
    switch (id) {
    case QIconEngine::AvailableSizesHook: {
        auto &argument = *reinterpret_cast<QIconEngine::AvailableSizesArgument *>(data);
        argument.sizes = decoded().availableSizes(argument.mode, argument.state);
        break;
    }
    case QIconEngine::IsNullHook:
        *reinterpret_cast<bool *>(data) = showsNothing();
        break;
    default:
        QIconEngine::virtual_hook(id, data);
    }
}

bool ResourceIconEngine::showsNothing()
{
    // Asked for every icon a button lays out with and for every icon that
    // gets a second picture: answered without decoding where it can be. A
    // PNG picture whose file starts as one gives Qt's engine its entry.
    if (made && !icon.isNull())
        return false;
    for (const Addition &addition : qAsConst(pending)) {
        if (addition.fileName.isEmpty() ? !addition.pixmap.isNull()
                                        : readAsPng(addition) && resourceIconStartsAsPng(addition.fileName))
            return false;
    }
    return decoded().isNull();
}

QIcon &ResourceIconEngine::decoded()
{
    if (!made) {
        icon = resourceIconEmptyPixmapIcon();
        made = true;
    }
    const QVector<Addition> additions = pending;
    pending.clear();
    for (const Addition &addition : additions)
        apply(addition);
    return icon;
}

void ResourceIconEngine::apply(const Addition &addition)
{
    if (addition.fileName.isEmpty()) {
        icon.addPixmap(addition.pixmap, addition.mode, addition.state);
        return;
    }
    // A PNG picture at its own size is read by Qt's PNG reader directly:
    // the reader otherwise first asks every image plug-in whether the file
    // is theirs. Its pixmap is the entry Qt's engine would add for the file;
    // anything else (or a picture the same size as one already there) is
    // added by Qt's engine itself.
    if (readAsPng(addition)) {
        QImageReader reader(addition.fileName);
        resourceIconUsePngReader(reader);
        QImage image;
        if (reader.read(&image) && !icon.availableSizes(addition.mode, addition.state).contains(image.size())) {
            QPixmap pixmap;
            pixmap.convertFromImage(image);
            pixmap.setDevicePixelRatio(1.0);
            icon.addPixmap(pixmap, addition.mode, addition.state);
            return;
        }
    }
    icon.addFile(addition.fileName, addition.size, addition.mode, addition.state);
}

} // namespace vq
