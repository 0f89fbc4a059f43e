#include "imagemap/AnswerRegions.h"

#include "imagemap/ItemRegionText.h"
#include "imagemap/Text2Image.h"

#include <QStringList>

#include <algorithm>

namespace vq {

namespace {

// The smallest and largest coordinates of all points of the entry; false
// when it has no point.
bool answerBoxBounds(const ImageMapEntry &entry, QPoint &min, QPoint &max)
{
    bool any = false;
    for (const ImageMapCycle &cycle : entry.cycles) {
        for (const QPoint &p : cycle.points) {
            if (!any) {
                min = max = p;
                any = true;
                continue;
            }
            min = QPoint(std::min(min.x(), p.x()), std::min(min.y(), p.y()));
            max = QPoint(std::max(max.x(), p.x()), std::max(max.y(), p.y()));
        }
    }
    return any;
}

// A box whose second text is the rendering of its formula: the picture at
// its place in a box of one four-point ring, nothing for another shape.
// False when the second text holds no picture.
bool answerBoxRendered(const ImageMapEntry &entry, QList<AnswerPicture> &pictures)
{
    if (entry.texts.size() < 2)
        return false;
    int x = 0;
    int y = 0;
    const QImage picture = Text2Image::resultImage(&x, &y, entry.texts.at(1));
    if (picture.isNull())
        return false;
    QPoint min;
    QPoint max;
    if (entry.cycles.size() == 1 && entry.cycles.first().points.size() == 4 && answerBoxBounds(entry, min, max))
        pictures.append({QPointF(min.x() + x * 0.5, min.y() + y * 0.5), picture});
    return true;
}

} // namespace

void answerBoxTexts(const ItemRegionText &regions, QList<AnswerPicture> &pictures, QList<AnswerTextBox> &texts)
{
    pictures.clear();
    texts.clear();
    const int answerKind = 3;
    for (const ImageMapEntry &entry : regions.entries) {
        if (entry.kind != answerKind || entry.texts.isEmpty())
            continue;
        if (answerBoxRendered(entry, pictures))
            continue;
        const QString &text = entry.texts.first();
        QPoint min;
        QPoint max;
        if (text.isEmpty() || !answerBoxBounds(entry, min, max))
            continue;
        if (min.x() < max.x() && min.y() < max.y())
            texts.append({QRect(min, QPoint(max.x() - 1, max.y() - 1)), text});
    }
}

} // namespace vq
