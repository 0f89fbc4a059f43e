/*
 * Sets up the catalogue's table and lets a tool tip through only where a download has a status to
 * tell. viewportEvent() picks the text and arms toolTipArmed, and event() lets one tip event pass
 * for each arming.
 */
#include "titles/TitleCatalogTV.h"

#include "titles/TitleCatalog.h"
#include "titles/TitleCatalogTitleDownload.h"

#include <QHeaderView>
#include <QHelpEvent>

namespace vq {

TitleCatalogTV::TitleCatalogTV(TitleCatalog *catalogue) : QTableView(nullptr), catalog(catalogue), scroller(Qt::Vertical, nullptr)
{
    horizontalHeader()->hide();
    verticalHeader()->hide();
    setSelectionMode(QAbstractItemView::NoSelection);
    setShowGrid(false);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    // This text stands in until viewportEvent() sets a real one; event() swallows tips that were
    // not armed.
    setToolTip(QStringLiteral("x"));
    scroller.attachTo(this);
}

bool TitleCatalogTV::event(QEvent *e)
{
    if (e->type() == QEvent::ToolTip) {
        if (!toolTipArmed)
            return true;
        toolTipArmed = false;
    }
    return QTableView::event(e);
}

bool TitleCatalogTV::viewportEvent(QEvent *e)
{
    if (e->type() != QEvent::ToolTip)
        return QTableView::viewportEvent(e);
    // Row 9 is a title line (9 % 4 = 1) and asks for download 2 (9 / 4).
    const QModelIndex index = indexAt(static_cast<QHelpEvent *>(e)->pos());
    if (!index.isValid() || index.column() != 7 || index.row() % 4 != 1 || !catalog)
        return true;
    const TitleCatalogTitleDownload *download = catalog->downloadOfRow(index.row() / 4);
    if (!download)
        return true;
    const QString text = download->statusTitle();
    if (text.isEmpty())
        return true;
    setToolTip(text);
    toolTipArmed = true;
    return QTableView::viewportEvent(e);
}

} // namespace vq
