/*
 * Extends the base table with status tips for downloads and with presses on buttons that are
 * painted, not real widgets. A tip request first reaches viewportEvent, which sets the download's
 * status as the tip and arms event to let one tip through. A press that hits a button is kept from
 * the base class together with its release.
 */
#include "titles/ShowDocIndexTV.h"

#include "titles/ShowDocIndex.h"
#include "titles/ShowDocIndexData.h"
#include "titles/TitleCatalogTitleDownload.h"

#include <QHelpEvent>
#include <QMouseEvent>

namespace vq {

ShowDocIndexTV::ShowDocIndexTV(QList<CommonDocIndexData *> *records, const std::atomic<bool> *closingFlag,
                               ShowDocIndex *window_)
    : CommonDocIndexTV(records, closingFlag), window(window_)
{
    // Any tip at all, so that tool tip events reach the view.
    setToolTip(QStringLiteral("x"));
}

bool ShowDocIndexTV::event(QEvent *e)
{
    if (e->type() == QEvent::ToolTip) {
        // An unarmed request ends here without a tip. The flag is used up by one request, so the
        // next needs a fresh status.
        if (!toolTipArmed)
            return true;
        toolTipArmed = false;
    }
    return CommonDocIndexTV::event(e);
}

// The column is written even when null is returned; outside the cells it is -1.
CommonDocIndexData *ShowDocIndexTV::recordAtPosition(const QPoint &pos, int *column) const
{
    const QModelIndex index = indexAt(pos);
    *column = index.column();
    const int row = index.row();
    if (!index.isValid() || row < 0 || (row & 1) || row / 2 >= records->size())
        return nullptr;
    return records->at(row / 2);
}

bool ShowDocIndexTV::viewportEvent(QEvent *e)
{
    if (e->type() != QEvent::ToolTip)
        return CommonDocIndexTV::viewportEvent(e);
    auto *help = static_cast<QHelpEvent *>(e);
    int column = -1;
    CommonDocIndexData *record = recordAtPosition(help->pos(), &column);
    if (column != 5 || (closingFlag && *closingFlag) || !record)
        return true;
    const TitleCatalogTitleDownload *download = TitleCatalogTitleDownload::find(record->folder.toLower());
    if (!download)
        return true;
    const QString status = download->statusTitle();
    if (status.isEmpty())
        return true;
    setToolTip(status);
    toolTipArmed = true;
    return CommonDocIndexTV::viewportEvent(e);
}

void ShowDocIndexTV::mousePressEvent(QMouseEvent *e)
{
    int column = -1;
    // While closing, the record list is not read at all and the press goes to the base class.
    CommonDocIndexData *record = (closingFlag && *closingFlag) ? nullptr : recordAtPosition(e->pos(), &column);
    bool handled = false;
    if (record && column == 4 && window) {
        handled = window->pressInStatusCell(record, e->pos());
    } else if (record && column == 5) {
        auto *teacherRecord = dynamic_cast<ShowDocIndexData *>(record);
        TitleCatalogTitleDownload *download = TitleCatalogTitleDownload::find(record->folder.toLower());
        // The button's area comes from the last painting of the cell, which clears it when no
        // button is drawn.
        if (teacherRecord && download && teacherRecord->cellButton.contains(this, e->pos())) {
            download->togglePause();
            handled = true;
        }
    }
    if (handled) {
        // Remembered so that the base class does not get a release whose press it never saw.
        pressTaken = true;
        e->ignore();
        return;
    }
    CommonDocIndexTV::mousePressEvent(e);
}

void ShowDocIndexTV::mouseReleaseEvent(QMouseEvent *e)
{
    if (pressTaken) {
        pressTaken = false;
        e->ignore();
        return;
    }
    CommonDocIndexTV::mouseReleaseEvent(e);
}

} // namespace vq

#include "moc_ShowDocIndexTV.cpp"
