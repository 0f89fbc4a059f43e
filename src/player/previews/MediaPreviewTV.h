#ifndef VQ_MEDIAPREVIEWTV_H
#define VQ_MEDIAPREVIEWTV_H

#include "props/QsKineticScroller.h"

#include <QList>
#include <QTableView>

class QMenu;

namespace vq {

// The table view of the media strip: its context menu inserts the chosen
// entries into a page, Escape ends a caption edit.
class MediaPreviewTV : public QTableView
{
    Q_OBJECT

public:
    explicit MediaPreviewTV(QWidget *parent = nullptr);

    bool event(QEvent *event) override;
    QMenu *contextMenu() const { return menu; }
    // The item ids the menu's insertion takes.
    QList<int> chosenIds;

signals:
    // The context menu opens over the cell: the media list fills chosenIds.
    void chooseEntries(const QModelIndex &cell);

public slots:
    // Copies of the chosen entries go into a page the user chooses.
    void slot_insToPage();

protected:
    void contextMenuEvent(QContextMenuEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;

private:
    QMenu *menu = nullptr;
    QsKineticScroller scroller{Qt::Vertical};
};

} // namespace vq

#endif
