/*
 * Paints a running download by dividing the cell's width from right to left. The counter label
 * takes its part first, the pause or play button is drawn in the remaining room, and the progress
 * bar fills what the button leaves. Each step ends the painting when no width remains. The label
 * and the bar are temporary widgets, rendered once and dropped.
 */
#include "titles/ShowDocIndexSID3.h"

#include "titles/FramedIcon.h"
#include "titles/ShowDocIndexData.h"
#include "titles/ShowDocIndexSID.h"
#include "titles/TitleCatalogTitleDownload.h"
#include "util/FontFunctions.h"

#include <QLabel>
#include <QPainter>
#include <QProgressBar>

namespace vq {

ShowDocIndexSID3::ShowDocIndexSID3(QList<CommonDocIndexData *> *records_) : records(records_)
{
}

const QPixmap &ShowDocIndexSID3::playIcon()
{
    // Made on the first call, when the application object a QPixmap needs exists, and not deleted,
    // so no pixmap is destroyed during static cleanup at exit.
    static const QPixmap *icon = new QPixmap(QPixmap::fromImage(framedIcon(QStringLiteral(":/panel/resources/images/play2.png"))));
    return *icon;
}

const QPixmap &ShowDocIndexSID3::pauseIcon()
{
    static const QPixmap *icon = new QPixmap(QPixmap::fromImage(framedIcon(QStringLiteral(":/panel/resources/images/pause.png"))));
    return *icon;
}

void ShowDocIndexSID3::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    QStyledItemDelegate::paint(painter, option, index);
    auto *record = dynamic_cast<ShowDocIndexData *>(ShowDocIndexSID::recordAt(records, index));
    if (!record)
        return;
    // Cleared before the early returns below, so a cell that no longer shows a button does not
    // keep its old hit area.
    record->cellButton.clear();
    TitleCatalogTitleDownload *download = TitleCatalogTitleDownload::find(record->folder.toLower());
    if (!download)
        return;
    const int state = download->downloadState();
    if (state == 0 || (state & TitleCatalogTitleDownload::Failed))
        return;
    const QRect cell = option.rect;
    const int w = cell.width();
    // A cell 120 wide gets margin 8, room 112 and starts 4 pixels in; one 40 wide gets margin 5,
    // room 35 and starts 2 pixels in.
    const int margin = qMin(w >> 3, 8);
    const int fullRoom = w - margin;
    int room = fullRoom;
    const int left = cell.left() + (margin >> 1);

    const QString counter = download->itemCounterText();
    if (!counter.isEmpty()) {
        QLabel label(counter);
        QPalette palette = label.palette();
        palette.setBrush(QPalette::All, QPalette::Window, QBrush(Qt::white));
        label.setPalette(palette);
        const QSize hint = label.sizeHint();
        const int d = room - hint.width();
        int labelLeft;
        // With room 112, a counter 30 wide starts at left + 82 and leaves 79, keeping a gap of 3.
        // One 130 wide is cut to 112, and the negative room ends the painting after the label.
        if (d < 0) {
            labelLeft = left;
            room = d;
        } else {
            room = d - 3;
            labelLeft = left + d;
        }
        const int labelRight = left + fullRoom - 1;
        QRect labelRect(labelLeft, cell.top(), labelRight - labelLeft + 1, cell.height());
        if (hint.height() < cell.height())
            labelRect = QRect(labelLeft, cell.top() + ((cell.height() - hint.height()) >> 1), labelRect.width(),
                              hint.height());
        if (labelRect.width() > 0)
            renderWidgetInto(painter, labelRect, &label);
    }
    if (room <= 0)
        return;
    QPixmap icon = (state & TitleCatalogTitleDownload::Paused) ? playIcon() : pauseIcon();
    const int rest = record->cellButton.draw(painter, cell, left, room, icon);
    if (rest <= 0)
        return;
    QProgressBar bar;
    bar.setRange(0, 2147483647);
    bar.setAlignment(Qt::AlignCenter);
    download->updateProgressBar(&bar);
    bar.setFixedWidth(rest);
    const int barHeight = bar.sizeHint().height();
    QRect barRect(left, cell.top(), rest, cell.height());
    if (barHeight < cell.height())
        barRect = QRect(left, cell.top() + ((cell.height() - barHeight) >> 1), rest, barHeight);
    renderWidgetInto(painter, barRect, &bar);
}

} // namespace vq
