/*
 * Opens a context menu over the album table and hands the chosen albums on for insertion into a
 * page. contextMenuEvent fixes the list in albumIds before the menu appears, and slot_insToPage
 * uses that list later, so the action works on the albums as they were at the press.
 */
#include "player/previews/AlbumListTV.h"

#include "player/previews/InsertIntoPage.h"

#include "player/previews/AlbumListData.h"
#include "player/previews/AlbumListModel.h"


#include <QContextMenuEvent>
#include <QItemSelectionModel>
#include <QMenu>

#include <algorithm>

namespace vq {

AlbumListTV::AlbumListTV(QWidget *parent)
    : MyTableView(parent)
{
    menu = new QMenu(this);
    QAction *insert = menu->addAction(tr("Vložit do stránky"));
    connect(insert, &QAction::triggered, this, &AlbumListTV::slot_insToPage);
    scroller.attachTo(this);
}

void AlbumListTV::contextMenuEvent(QContextMenuEvent *event)
{
    event->accept();
    auto *albums = qobject_cast<AlbumListModel *>(model());
    if (!albums)
        return;
    const QModelIndex index = indexAt(event->pos());
    QList<int> positions;
    bool inside = false;
    if (selectionModel()) {
        const QModelIndexList selected = selectionModel()->selectedIndexes();
        for (const QModelIndex &cell : selected) {
            // The cells of one album in several columns collapse to a single position; separator
            // rows are passed over.
            if (cell.row() % 2 == 0 && !positions.contains(cell.row() / 2))
                positions << cell.row() / 2;
        }
    }
    std::sort(positions.begin(), positions.end());
    if (index.isValid()) {
        const int row = index.row();
        // The separator line just above or below a selected album counts as
        // the album's.
        for (int position : qAsConst(positions))
            inside = inside || row == 2 * position || row == 2 * position + 1 || row == 2 * position - 1;
    }
    if (positions.isEmpty()) {
        // With nothing selected the album under the pointer is taken alone, and a separator or
        // empty space opens no menu.
        if (!index.isValid() || index.row() % 2 != 0)
            return;
        positions << index.row() / 2;
    } else if (!inside) {
        // A press away from the selection opens nothing, so the menu does not act on albums far
        // from the pointer.
        return;
    }
    albumIds.clear();
    for (int position : qAsConst(positions)) {
        if (const AlbumListData *album = albums->albumAt(position))
            albumIds << album->id;
    }
    menu->popup(viewport()->mapToGlobal(event->pos()));
}

void AlbumListTV::slot_insToPage()
{
    insertAlbumIconsIntoChosenPage(albumIds);
}

} // namespace vq

#include "moc_AlbumListTV.cpp"
