#ifndef VQ_PAGEPREVIEWTV_H
#define VQ_PAGEPREVIEWTV_H

#include "props/QsKineticScroller.h"

#include <QTableView>

namespace vq {

class PagePreview;

// The table of the page previews: no keyboard navigation and no selection;
// a press goes to the preview, which shows or offers the page under it. The
// picture column narrows so that a list only just too long needs no scroll bar.
class PagePreviewTV : public QTableView
{
    Q_OBJECT

public:
    explicit PagePreviewTV(PagePreview *owner);

    bool eventFilter(QObject *object, QEvent *event) override;
    // Rows' heights beyond the viewport's height; not above 0 when all fit.
    int overflow() const;
    void layoutColumns(int reserve);
    int fitColumns();

    // The width of the vertical scroll bar last seen by any page list.
    static int scrollBarWidth;

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private slots:
    void slot_verticalScrollBar_rangeChanged(int min, int max);

private:
    PagePreview *owner = nullptr;
    int pendingScrollBase = 0;
    QsKineticScroller scroller{Qt::Vertical};
};

} // namespace vq

#endif
