/*
 * Fits an album table to its viewport and turns key and mouse events into actions on the entries.
 * A resize runs fitColumns, which tries content widths through setColumnWidths and measures each
 * with overflow, because the row heights follow from the width. The scroll position is then scaled
 * to the new length, at once or when the scroll bar reports its new range. A context menu event
 * stores item ids in contextIds before the menu opens, and the two menu slots work on those ids
 * later.
 */
#include "player/previews/AlbumPreviewTV.h"

#include "items/GraphicsFileProxyImageItem.h"
#include "items/JumpItem.h"
#include "items/VideoItem.h"
#include "items/VideoItem2QtAV.h"
#include "player/previews/AlbumPreviewData.h"
#include "player/previews/AlbumPreviewModel.h"
#include "player/previews/InsertIntoPage.h"
#include "titledb/ItemKinds.h"
#include "titledb/VarnelFile.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QScrollBar>

#include <cmath>
#include <set>

namespace vq {

int AlbumPreviewTV::lastScrollBarWidth = 0;

AlbumPreviewTV::AlbumPreviewTV(const QList<AlbumPreviewData *> *entries)
    : MyTableView(nullptr)
    , entries(entries)
{
    insertAction = new QAction(tr("Vložit do stránky"), this);
    propertiesAction = new QAction(tr("Vlastnosti"), this);
    menu.addAction(insertAction);
    menu.addAction(propertiesAction);
    connect(insertAction, &QAction::triggered, this, &AlbumPreviewTV::slot_insToPage);
    connect(propertiesAction, &QAction::triggered, this, &AlbumPreviewTV::slot_editProp);
    setShowGrid(false);
    horizontalHeader()->hide();
    verticalHeader()->hide();
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    connect(verticalScrollBar(), &QScrollBar::rangeChanged, this,
            &AlbumPreviewTV::slot_verticalScrollBar_rangeChanged);
    scroller.attachTo(this);
}

AlbumPreviewTV::~AlbumPreviewTV()
{
    delete insertAction;
    delete propertiesAction;
}

void AlbumPreviewTV::setColumnWidths(int extra)
{
    const QRect contents = contentsRect();
    const int cw = contents.right() - contents.left();
    // The right edge of a QRect is left + width - 1, so cw is one less than the width and 15
    // accounts for both 8-pixel margins: a width of 300 gives 299 - 15 = 284, and 8 + 284 + 8 =
    // 300.
    const int middle = cw - 15 - extra;
    setColumnWidth(0, 8);
    setColumnWidth(1, middle <= 7 ? 8 : middle);
    setColumnWidth(2, 8);
    if (auto *album = qobject_cast<AlbumPreviewModel *>(model()))
        album->updateRowHeights();
}

// Positive is the number of pixels that do not fit, zero or negative means that the list fits.
int AlbumPreviewTV::overflow() const
{
    int total = 0;
    const int rows = model() ? model()->rowCount() : 0;
    for (int row = 0; row < rows; ++row) {
        if (!isRowHidden(row))
            total += rowHeight(row);
    }
    return total - contentsRect().height();
}

int AlbumPreviewTV::fitColumns()
{
    // The contents rectangle includes a shown scroll bar, so its width is kept free beside the
    // columns. It is also remembered as the limit of the search below in later calls.
    if (verticalScrollBar()->maximum() != 0) {
        lastScrollBarWidth = verticalScrollBar()->sizeHint().width();
        setColumnWidths(lastScrollBarWidth);
        return overflow();
    }
    setColumnWidths(0);
    int left = overflow();
    if (left <= 0)
        return left;
    // A narrower content column makes the pictures lower: a list that
    // overflows a little fits without a scroll bar.
    const int widest = lastScrollBarWidth > 0 ? lastScrollBarWidth : 16;
    // The search stops at the first width that fits. When none does, the content column stays
    // narrowed by the last width tried, which leaves room for the scroll bar.
    for (int extra = 1; extra <= widest; ++extra) {
        setColumnWidths(extra);
        left = overflow();
        if (left <= 0)
            break;
    }
    return left;
}

void AlbumPreviewTV::resizeEvent(QResizeEvent *event)
{
    MyTableView::resizeEvent(event);
    const int before = overflow();
    const int after = fitColumns();
    const int maximum = verticalScrollBar()->maximum();
    if (after > 0 && before > 0 && after != before && maximum > 0) {
        // The same share of the list stays above the viewport.
        const int value = int(std::lround(double(verticalScrollBar()->value()) * after / before));
        // Above the present maximum setValue would clamp the value, so the old overflow is kept
        // until the range changes. A value of 100 with the overflow going from 400 to 600 becomes
        // 150.
        if (value <= maximum)
            verticalScrollBar()->setValue(value);
        else
            pendingOverflow = before;
    }
}

void AlbumPreviewTV::slot_verticalScrollBar_rangeChanged(int, int max)
{
    if (pendingOverflow > 0 && pendingOverflow != max)
        verticalScrollBar()->setValue(int(std::lround(double(verticalScrollBar()->value()) * max / pendingOverflow)));
    pendingOverflow = 0;
}

bool AlbumPreviewTV::event(QEvent *event)
{
    // Accepting the override keeps Escape from also firing a shortcut when it has just ended a
    // label edit.
    if (event->type() == QEvent::ShortcutOverride && static_cast<QKeyEvent *>(event)->key() == Qt::Key_Escape) {
        auto *album = qobject_cast<AlbumPreviewModel *>(model());
        if (album && album->cancelEditing()) {
            event->accept();
            return true;
        }
    }
    return MyTableView::event(event);
}

void AlbumPreviewTV::contextMenuEvent(QContextMenuEvent *event)
{
    event->accept();
    const QModelIndex cell = indexAt(event->pos());
    const int count = entries ? entries->size() : 0;
    // The set counts an entry once when both its picture and its label row are selected, and keeps
    // the ids in album order.
    std::set<int> chosen;
    bool cellSelected = false;
    const QModelIndexList selected = selectedIndexes();
    for (const QModelIndex &index : selected) {
        if (index == cell)
            cellSelected = true;
        if (index.row() % 3 != 0 && index.row() / 3 < count)
            chosen.insert(index.row() / 3);
    }
    if (chosen.empty()) {
        if (!cell.isValid() || cell.column() != 1 || cell.row() % 3 == 0 || cell.row() / 3 >= count)
            return;
        chosen.insert(cell.row() / 3);
    } else if (!cellSelected) {
        return;
    }
    contextIds.clear();
    for (int k : chosen)
        contextIds << entries->at(k)->id;
    propertiesAction->setEnabled(contextIds.size() == 1);
    menu.popup(event->globalPos());
}

void AlbumPreviewTV::slot_insToPage()
{
    insertItemCopiesIntoChosenPage(contextIds);
}

void AlbumPreviewTV::slot_editProp()
{
    // The copy keeps the loop on the same ids even if contextIds is filled again while a dialog is
    // open.
    const QList<int> ids = contextIds;
    for (int id : ids) {
        const QString type = VarnelFile::getItemType(id);
        if (type == itemkind::image)
            GraphicsFileProxyImageItem::editImagePropById(id);
        else if (type == itemkind::video)
            VideoItem::editPropById(id);
        else if (type == itemkind::video2)
            VideoItem2QtAV::editPropById(id);
        else if (type == itemkind::jump)
            JumpItem::editPropById(id);
    }
}

} // namespace vq

#include "moc_AlbumPreviewTV.cpp"
