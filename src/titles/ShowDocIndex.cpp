#include "titles/ShowDocIndex.h"

#include "titles/CommonDocIndexData.h"
#include "titles/ShowDocIndexModel.h"
#include "titles/ShowDocIndexSID3.h"
#include "titles/ShowDocIndexTV.h"
#include "titles/TitleUpdateDownload.h"

#include <QPainter>
#include <QPixmap>
#include <QPoint>
#include <QRect>

namespace vq {

ShowDocIndex::ShowDocIndex(bool startFlag, QDialog *host) : CommonDocIndex(startFlag, host)
{
}

ShowDocIndex::~ShowDocIndex()
{
    closingHandshake();
}

bool ShowDocIndex::refreshActionColumn()
{
    return false;
}

bool ShowDocIndex::rebuildRowsIfReady()
{
    return false;
}

int ShowDocIndex::addFoundTitle(const QString &folder, bool foundLater)
{
    Q_UNUSED(folder);
    Q_UNUSED(foundLater);
    return 0;
}

bool ShowDocIndex::libraryLive()
{
    return false;
}

bool ShowDocIndex::pressInStatusCell(CommonDocIndexData *record, const QPoint &position)
{
    if (!record || record != updateDownloadTitle || !record->updateDownload
        || !statusCellButton.contains(view, position))
        return false;
    record->updateDownload->togglePause();
    if (model)
        CommonDocIndexModel::cellsChanged(model, record->rows, 4);
    return true;
}

void ShowDocIndex::paintProgressButton(QPainter *painter, QRect &rect, CommonDocIndexData *record)
{
    if (!record || record != updateDownloadTitle || !record->updateDownload)
        return;
    QPixmap icon = (record->updateDownload->state() & TitleUpdateDownload::Paused) ? ShowDocIndexSID3::playIcon()
                                                                                   : ShowDocIndexSID3::pauseIcon();
    const int left = statusCellButton.draw(painter, rect, rect.left(), rect.width(), icon);
    rect.setRight(rect.left() + left - 1);
}

} // namespace vq
