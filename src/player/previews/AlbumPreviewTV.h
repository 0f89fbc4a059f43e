#ifndef VQ_ALBUMPREVIEWTV_H
#define VQ_ALBUMPREVIEWTV_H

#include "player/previews/MyTableView.h"
#include "props/QsKineticScroller.h"

#include <QList>
#include <QMenu>

class QAction;

namespace vq {

class AlbumPreviewData;

// The table of an open album: a picture row and a label row per member
// between spacer rows, in a content column between two 8-pixel margins. The
// content column is fitted to the viewport on every resize (a list that
// overflows by a few pixels narrows it instead of showing a scroll bar), the
// reader keeps the place, Escape ends a label edit, and the context menu
// inserts the members into a page or opens the property dialog of one.
class AlbumPreviewTV : public MyTableView
{
    Q_OBJECT

public:
    explicit AlbumPreviewTV(const QList<AlbumPreviewData *> *entries);
    ~AlbumPreviewTV() override;

    bool event(QEvent *event) override;
    QMenu *contextMenu() { return &menu; }
    QAction *propertiesMenuAction() const { return propertiesAction; }
    // The item ids the last context menu was opened for.
    QList<int> contextIds;

    // The width of the vertical scroll bar when one was last shown.
    static int lastScrollBarWidth;

public slots:
    void slot_insToPage();
    void slot_editProp();
    void slot_verticalScrollBar_rangeChanged(int min, int max);

protected:
    void resizeEvent(QResizeEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;

private:
    void setColumnWidths(int extra);
    int overflow() const;
    int fitColumns();

    const QList<AlbumPreviewData *> *entries = nullptr;
    QMenu menu;
    QAction *insertAction = nullptr;
    QAction *propertiesAction = nullptr;
    int pendingOverflow = 0;
    QsKineticScroller scroller{Qt::Vertical};
};

} // namespace vq

#endif
