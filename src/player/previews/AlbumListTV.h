#ifndef VQ_ALBUMLISTTV_H
#define VQ_ALBUMLISTTV_H

#include "player/previews/MyTableView.h"
#include "props/QsKineticScroller.h"

#include <QList>

class QMenu;

namespace vq {

// The table of the album list; its context menu puts album icons into the
// page for the albums under the press or the selected ones.
class AlbumListTV : public MyTableView
{
    Q_OBJECT

public:
    explicit AlbumListTV(QWidget *parent = nullptr);

    QMenu *contextMenu() const { return menu; }
    // The albums the menu acts on.
    QList<int> albumIds;

public slots:
    void slot_insToPage();

protected:
    void contextMenuEvent(QContextMenuEvent *event) override;

private:
    QMenu *menu = nullptr;
    QsKineticScroller scroller{Qt::Vertical};
};

} // namespace vq

#endif
