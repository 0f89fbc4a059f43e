#include "player/previews/MediaPreviewTV.h"

#include "player/previews/MediaPreviewModel.h"

#include "mainwindow/MainWindow.h"
#include "player/previews/SlideShowInstance.h"
#include "scene/PageDrop.h"
#include "scene/VarnelScene.h"

#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>

namespace vq {

MediaPreviewTV::MediaPreviewTV(QWidget *parent)
    : QTableView(parent)
{
    menu = new QMenu(this);
    QAction *insert = menu->addAction(tr("Vložit do stránky"));
    connect(insert, &QAction::triggered, this, &MediaPreviewTV::slot_insToPage);
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    scroller.attachTo(this);
}

bool MediaPreviewTV::event(QEvent *event)
{
    if (event->type() == QEvent::ShortcutOverride && static_cast<QKeyEvent *>(event)->key() == Qt::Key_Escape) {
        auto *media = qobject_cast<MediaPreviewModel *>(model());
        if (media && media->cancelNameEditing()) {
            event->accept();
            return true;
        }
    }
    return QTableView::event(event);
}

void MediaPreviewTV::contextMenuEvent(QContextMenuEvent *event)
{
    chosenIds.clear();
    emit chooseEntries(indexAt(event->pos()));
    if (!chosenIds.isEmpty())
        menu->popup(event->globalPos());
}

void MediaPreviewTV::slot_insToPage()
{
    if (!MainWindow::exists() || chosenIds.isEmpty())
        return;
    MainWindow *window = MainWindow::instance();
    VarnelScene *scene = window->varnelScene();
    if (!scene)
        return;
    PageDrop drop;
    for (int id : qAsConst(chosenIds)) {
        DroppedObject object;
        object.kind = QLatin1Char('i');
        object.id = id;
        drop.objects << object;
    }
    // While a slide show covers the page the copies go to its middle,
    // otherwise to the middle of what the view shows.
    const QPointF point = SlideShowInstance::isOpen() ? scene->sceneRect().center() : window->viewCenterScenePos();
    scene->insertDrop(drop, point);
}

} // namespace vq

#include "moc_MediaPreviewTV.cpp"
