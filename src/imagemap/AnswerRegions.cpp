#include "imagemap/AnswerRegions.h"

#include "imagemap/ItemRegionText.h"
#include "imagemap/Text2Image.h"

#include "util/TitleLimits.h"

#include <QPainter>
#include <QPolygon>
#include <QStringList>

namespace vq {

QList<ImageMapEntry> readImageMapRegions(const QString &regionText)
{
    return ItemRegionText(regionText).entries;
}

namespace {

// A box whose second text is the rendering of its formula: the picture (made
// at twice the box's size) at its place in a box of one four-point cycle, or
// nothing for a box of another shape. False when there is no such picture.
bool answerRegionRendered(const ImageMapEntry &entry, QList<AnswerPicture> &pictures)
{
    if (entry.texts.size() < 2)
        return false;
    int x = 0;
    int y = 0;
    const QImage picture = Text2Image::resultImage(&x, &y, entry.texts.at(1));
    if (picture.isNull())
        return false;
    if (entry.cycles.size() == 1 && entry.cycles.first().points.size() == 4) {
        const QRect box = QPolygon(entry.cycles.first().points.toVector()).boundingRect();
        pictures.append({QPointF(box.left() + x * 0.5, box.top() + y * 0.5), picture});
    }
    return true;
}

} // namespace

void answerRegionPictures(const QList<ImageMapEntry> &entries, QList<AnswerPicture> &pictures,
                          QList<AnswerTextBox> &texts)
{
    const int answerKind = 3;
    for (const ImageMapEntry &entry : entries) {
        if (entry.kind != answerKind)
            continue;
        if (answerRegionRendered(entry, pictures))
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
            pictures.append({QPointF(box.topLeft()), mask});
        }
    }
}

} // namespace vq
