#include "player/ShowPixmapDetail.h"

#include <QGraphicsPixmapItem>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QVBoxLayout>

namespace vq {

namespace {

// The window opens at the picture's size with a margin, within these bounds.
const int largestWidth = 1200;
const int largestHeight = 900;

} // namespace

ShowPixmapDetail::ShowPixmapDetail(const QPixmap &picture, const QPixmap &overlay, const QTransform &transform)
    : DetailDialog(nullptr), shownPicture(picture)
{
    setWindowTitle(tr("Detail oblasti"));
    pictureScene = new QGraphicsScene(this);
    pictureScene->addPixmap(picture)->setTransformationMode(Qt::SmoothTransformation);
    if (!overlay.isNull())
        pictureScene->addPixmap(overlay)->setTransformationMode(Qt::SmoothTransformation);
    pictureView = new QGraphicsView(pictureScene, this);
    pictureView->setFrameShape(QFrame::NoFrame);
    pictureView->setRenderHints(QPainter::SmoothPixmapTransform);
    pictureView->setDragMode(QGraphicsView::ScrollHandDrag);
    pictureView->setTransform(transform);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(pictureView);
    const QRect shown = transform.mapRect(QRect(QPoint(0, 0), picture.size()));
    resize(qBound(100, shown.width() + 40, largestWidth), qBound(100, shown.height() + 40, largestHeight));
}

ShowPixmapDetail::~ShowPixmapDetail() = default;

} // namespace vq

#include "moc_ShowPixmapDetail.cpp"
