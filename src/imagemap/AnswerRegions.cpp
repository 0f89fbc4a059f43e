#include "imagemap/AnswerRegions.h"

#include "imagemap/ItemRegionText.h"

#include "util/TitleLimits.h"

#include <QPainter>
#include <QPolygon>
#include <QStringList>

namespace vq {

QList<ImageMapEntry> readImageMapRegions(const QString &regionText)
{
    return ItemRegionText(regionText).entries;
}

void answerRegionPictures(const QList<ImageMapEntry> &entries, QList<AnswerPicture> &pictures,
                          QList<AnswerTextBox> &texts)
{
    const int answerKind = 3;
    for (const ImageMapEntry &entry : entries) {
        if (entry.kind != answerKind)
            continue;
        for (int i = 0; i < entry.cycles.size(); ++i) {
            const QPolygon shape(entry.cycles.at(i).points.toVector());
            const QRect box = shape.boundingRect();
            if (box.isEmpty())
                continue;
            const QString text = i < entry.texts.size() ? entry.texts.at(i) : QString();
            if (!text.isEmpty()) {
                texts.append({box, text});
                continue;
            }
            // Drawn at twice the density so that the edges stay smooth.
            const QSize size = boundedPixelSize(2.0 * box.width(), 2.0 * box.height(), maxPicturePixels());
            QImage mask(size, QImage::Format_ARGB32);
            mask.fill(Qt::transparent);
            QPainter painter(&mask);
            painter.setRenderHint(QPainter::Antialiasing);
            painter.scale(double(size.width()) / box.width(), double(size.height()) / box.height());
            painter.translate(-box.topLeft());
            painter.setPen(Qt::NoPen);
            painter.setBrush(Qt::black);
            painter.drawPolygon(shape);
            painter.end();
            pictures.append({box.topLeft(), mask});
        }
    }
}

} // namespace vq
