#include "imagemap/ImageMapDialog.h"

#include "imagemap/ImageMapModel.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QPainter>
#include <QPolygonF>
#include <QVBoxLayout>

namespace vq {

const QColor imageMapDefaultColor(255, 255, 255, 255);

namespace {

// The picture is shown at most this large; the regions follow its scale.
const int mapDialogMaxSide = 900;

} // namespace

ImageMapDialog::ImageMapDialog(int itemId, int pageId, QString &script,
                               QList<ImageMapRegion> &regions, const QString &bestPath,
                               const QImage &picture, const QSize &pictureSize,
                               const QTransform &sceneTransform, const QSize &pixmapSize,
                               const QString &text, QWidget *parent)
    : QDialog(parent), item(itemId), page(pageId), mapSize(pictureSize), regionList(&regions)
{
    Q_UNUSED(script);
    build(picture, text);
    buildModel(&regions, nullptr, bestPath, picture, sceneTransform, pixmapSize);
}

ImageMapDialog::ImageMapDialog(int itemId, int pageId, const QImage &picture,
                               const QSize &pictureSize, const QString &text,
                               QList<ImageMapRegion> &regions, QWidget *parent)
    : QDialog(parent), item(itemId), page(pageId), exercise(true), mapSize(pictureSize),
      regionList(&regions)
{
    build(picture, text);
    buildModel(nullptr, &regions, QString(), picture, QTransform(), pictureSize);
}

ImageMapDialog::~ImageMapDialog() = default;

void ImageMapDialog::build(const QImage &picture, const QString &text)
{
    setWindowTitle(tr("Obrázková mapa"));
    setObjectName(QStringLiteral("ImageMapDialog"));
    // The regions lie in the coordinates of mapSize, whatever size the
    // picture itself has (a high-resolution backdrop is larger).
    QSize target = mapSize.isValid() && !mapSize.isEmpty() ? mapSize : picture.size();
    if (target.width() > mapDialogMaxSide || target.height() > mapDialogMaxSide)
        target.scale(mapDialogMaxSide, mapDialogMaxSide, Qt::KeepAspectRatio);
    if (!picture.isNull() && !target.isEmpty()) {
        shown = picture.scaled(target, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                    .convertToFormat(QImage::Format_ARGB32);
        const double sx = mapSize.width() > 0 ? double(target.width()) / mapSize.width() : 1.0;
        const double sy = mapSize.height() > 0 ? double(target.height()) / mapSize.height() : 1.0;
        QPainter painter(&shown);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(QColor(255, 0, 0), 2));
        painter.setBrush(QColor(255, 0, 0, 60));
        for (const ImageMapRegion &region : *regionList)
            for (const ImageMapCycle &cycle : region.cycles) {
                QPolygonF polygon;
                for (const QPoint &point : cycle.points)
                    polygon << QPointF(point.x() * sx, point.y() * sy);
                painter.drawPolygon(polygon);
            }
    }
    auto *layout = new QVBoxLayout(this);
    if (!text.isEmpty())
        layout->addWidget(new QLabel(text));
    pictureLabel = new QLabel;
    pictureLabel->setObjectName(QStringLiteral("picture"));
    pictureLabel->setPixmap(QPixmap::fromImage(shown));
    layout->addWidget(pictureLabel, 1);
    buttonBox = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    buttonBox->setObjectName(QStringLiteral("buttonBox"));
    layout->addWidget(buttonBox);
    connect(buttonBox, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttonBox, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

} // namespace vq

#include "moc_ImageMapDialog.cpp"
