/*
 * Shows either the trash icon or the progress of a deletion, depending on the record's
 * deleteSteps. The constructor scales the icon once and derives the grey variant from the same
 * image, so both have equal size.
 */
#include "titles/ShowDocIndexSID4.h"

#include "app/PrefStore.h"
#include "titles/CommonDocIndexData.h"
#include "titles/ShowDocIndexSID.h"
#include "util/FontFunctions.h"
#include "util/ImageFunctions.h"

#include <QPainter>

namespace vq {

ShowDocIndexSID4::ShowDocIndexSID4(QList<CommonDocIndexData *> *records_) : records(records_)
{
    int h = 24;
    // On a tablet an unset size gives 64 and a set one is capped at 65, so 80 becomes 65.
    if (prefs.flag(PrefFlag::tabletOpt))
        h = qMin(prefs.tabletToolsSize > 0 ? prefs.tabletToolsSize : 64, 65);
    const QImage image = QImage(QStringLiteral(":/panel/resources/images/trash.png"))
                             .scaled(300, h, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    trash = QPixmap::fromImage(image);
    trashGrey = QPixmap::fromImage(grayedImage(image));
    bar.setMinimum(0);
    bar.setAlignment(Qt::AlignCenter);
}

void ShowDocIndexSID4::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    QStyledItemDelegate::paint(painter, option, index);
    const CommonDocIndexData *record = ShowDocIndexSID::recordAt(records, index);
    if (!record)
        return;
    const QRect cell = option.rect;
    if (record->deleteSteps < 1) {
        const QPixmap &icon = record->infoState == -1 ? trashGrey : trash;
        if (icon.isNull())
            return;
        // Only the width is squeezed: an icon 40x24 in a cell 30 wide is drawn 30x24.
        if (icon.width() > cell.width() && cell.width() > 0) {
            const QPixmap scaled = icon.scaled(cell.width(), icon.height(), Qt::IgnoreAspectRatio,
                                               Qt::SmoothTransformation);
            painter->drawPixmap(cell.left(), cell.top() + ((cell.height() - scaled.height()) >> 1), scaled);
        } else {
            painter->drawPixmap(cell.left(), cell.top() + ((cell.height() - icon.height()) >> 1), icon);
        }
        return;
    }
    // One bar serves all rows, so maximum and value are both set at each painting. The maximum
    // comes first because QProgressBar ignores a value outside its range.
    bar.setMaximum(record->deleteSteps);
    // With 10 steps, 3 files and 1 folder left the bar shows 6; qMax keeps the value at 0 when
    // more entries are left than steps were counted.
    bar.setValue(qMax(0, record->deleteSteps - record->filesToDelete.size() - record->foldersToDelete.size()));
    const int barHeight = bar.sizeHint().height();
    QRect rect = cell;
    if (barHeight < cell.height())
        rect = QRect(cell.left(), cell.top() + ((cell.height() - barHeight) >> 1), cell.width(), barHeight);
    renderWidgetInto(painter, rect, &bar);
}

} // namespace vq
