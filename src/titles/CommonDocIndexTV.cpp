#include "titles/CommonDocIndexTV.h"

#include <QHeaderView>

namespace vq {

CommonDocIndexTV::CommonDocIndexTV(QList<CommonDocIndexData *> *records_, const std::atomic<bool> *closingFlag_)
    : QTableView(nullptr), records(records_), closingFlag(closingFlag_), scroller(Qt::Vertical, nullptr)
{
    setSelectionMode(QAbstractItemView::NoSelection);
    setShowGrid(false);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    horizontalHeader()->hide();
    // The windows size their columns themselves, down to nothing.
    horizontalHeader()->setMinimumSectionSize(0);
    verticalHeader()->hide();
    scroller.attachTo(this);
}

void CommonDocIndexTV::slot_createLnkOnDesktop()
{
}

void CommonDocIndexTV::contextMenuEvent(QContextMenuEvent *event)
{
    QAbstractScrollArea::contextMenuEvent(event);
}

} // namespace vq

#include "moc_CommonDocIndexTV.cpp"
