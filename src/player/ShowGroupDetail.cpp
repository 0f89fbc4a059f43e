#include "player/ShowGroupDetail.h"

#include "items/ItemGroup.h"
#include "mainwindow/MainWindow.h"
#include "util/ItemGeometry.h"
#include "util/TitleLimits.h"

#include <QGraphicsScene>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QtMath>
#include <QVBoxLayout>

namespace vq {

ShowGroupDetail::ShowGroupDetail(ItemGroup *group_)
    : DetailDialog(nullptr), group(group_), shownGroupId(group_ ? group_->groupId() : -1)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(tr("Detail"));
    picture = new QLabel(this);
    picture->setAlignment(Qt::AlignCenter);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(picture);
    takePicture();
}

ShowGroupDetail::~ShowGroupDetail()
{
    if (MainWindow::exists())
        MainWindow::instance()->groupDetailClosed(shownGroupId);
}

void ShowGroupDetail::refreshItem(int)
{
    takePicture();
}

void ShowGroupDetail::takePicture()
{
    auto *shown = qobject_cast<ItemGroup *>(group.data());
    QGraphicsScene *scene = shown ? shown->scene() : nullptr;
    const QRectF area = shown ? childrenFrameSceneRect(shown) : QRectF();
    if (!scene || area.isEmpty()) {
        picture->setPixmap(QPixmap());
        return;
    }
    // Page units are pixels at 100 %; the members' sizes come from the title,
    // so the picture is kept within the pixels a shown picture may have.
    QPixmap pixmap(boundedPixelSize(qCeil(area.width()), qCeil(area.height()), maxPicturePixels()));
    pixmap.fill(Qt::white);
    QPainter painter(&pixmap);
    scene->render(&painter, QRectF(pixmap.rect()), area);
    painter.end();
    picture->setPixmap(pixmap);
    resize(qMin(pixmap.width() + 4, 1200), qMin(pixmap.height() + 4, 900));
}

void ShowGroupDetail::undoFreeHand()
{
}

void ShowGroupDetail::toolSelected(int)
{
}

void ShowGroupDetail::applyZoom()
{
}

} // namespace vq

#include "moc_ShowGroupDetail.cpp"
