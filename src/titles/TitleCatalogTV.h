#ifndef VQ_TITLECATALOGTV_H
#define VQ_TITLECATALOGTV_H

#include "props/QsKineticScroller.h"

#include <QTableView>

namespace vq {

class TitleCatalog;

// The catalogue's table: no headers, no selection, no grid, per-pixel and
// flick scrolling; a running download's status as the tip of column 7.
class TitleCatalogTV : public QTableView
{
public:
    explicit TitleCatalogTV(TitleCatalog *catalogue);

protected:
    bool event(QEvent *event) override;
    bool viewportEvent(QEvent *event) override;

private:
    TitleCatalog *catalog;
    QsKineticScroller scroller;
    bool toolTipArmed = false;
};

} // namespace vq

#endif
