#include "player/previews/MediaPreviewTV.h"

#include "player/previews/InsertIntoPage.h"

#include "player/previews/MediaPreviewModel.h"


#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>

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

void MediaPreviewTV::mousePressEvent(QMouseEvent *event)
{
    // A right press leaves the selection as it is: the context menu that
    // follows acts on the selection, or on the entry under the mouse when
    // nothing is selected, and on nothing over a margin or outside the
    // selection.
    if (event->button() == Qt::RightButton) {
        event->accept();
        return;
    }
    QTableView::mousePressEvent(event);
}

void MediaPreviewTV::slot_insToPage()
{
    insertItemCopiesIntoChosenPage(chosenIds);
}

} // namespace vq

#include "moc_MediaPreviewTV.cpp"
