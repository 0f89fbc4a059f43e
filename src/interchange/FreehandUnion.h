#ifndef VQ_FREEHANDUNION_H
#define VQ_FREEHANDUNION_H

#include <QImage>
#include <QString>

namespace vq {

// One user's two free-hand drawings of a page painted into one picture: the
// target drawing as it is, the source drawing over it, where a source pixel
// over a drawn one gives their average. Positions are page positions of the
// pictures' top left corners.
struct FreehandUnion
{
    QImage picture;         // the union; null when nothing changed or after an error
    qint64 left = 0;        // its page position and size
    qint64 top = 0;
    qint64 width = 0;
    qint64 height = 0;
    bool changed = false;   // the union shows something the target did not
    QString error;          // empty, or why there is no union
};

// Both pictures must be valid. The union may be no larger than the largest
// picture the program stores (maxImageSize()); a larger one is an error
// before anything is allocated.
FreehandUnion uniteFreehand(const QImage &target, qint64 targetLeft, qint64 targetTop, const QImage &source,
                            qint64 sourceLeft, qint64 sourceTop);

} // namespace vq

#endif
