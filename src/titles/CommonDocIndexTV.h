#ifndef VQ_COMMONDOCINDEXTV_H
#define VQ_COMMONDOCINDEXTV_H

#include "props/QsKineticScroller.h"

#include <QList>
#include <QTableView>

#include <atomic>

namespace vq {

class CommonDocIndexData;

// The table of a title library: no selection, no grid, no built-in
// headers, per-pixel and flick scrolling. Its context menu belongs to the
// window below it.
class CommonDocIndexTV : public QTableView
{
    Q_OBJECT

public:
    CommonDocIndexTV(QList<CommonDocIndexData *> *records, const std::atomic<bool> *closingFlag);

public slots:
    void slot_createLnkOnDesktop();

protected:
    void contextMenuEvent(QContextMenuEvent *event) override;

    QList<CommonDocIndexData *> *records;
    const std::atomic<bool> *closingFlag;
    QsKineticScroller scroller;
};

} // namespace vq

#endif
