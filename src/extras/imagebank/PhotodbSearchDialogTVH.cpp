#include "extras/imagebank/PhotodbSearchDialogTVH.h"

#include "app/PrefStore.h"
#include "extras/imagebank/PhotodbSearchDialog.h"
#include "extras/imagebank/PhotodbSearchDialogModelH.h"
#include "util/SortOrderWord.h"

#include <QEvent>
#include <QHeaderView>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>

#include <cmath>

namespace vq {

PhotodbSearchDialogTVH::PhotodbSearchDialogTVH(PhotodbSearchDialog *dialog_) : QTableView(nullptr), dialog(dialog_)
{
    setObjectName(QStringLiteral("PhotodbSearchDialogTVH"));
    horizontalHeader()->hide();
    verticalHeader()->hide();
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    setSelectionMode(QAbstractItemView::NoSelection);
    setShowGrid(false);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setFrameShape(QFrame::NoFrame);
    setMouseTracking(true);
    // The borders are one pixel wide, the strip 16 high.
    horizontalHeader()->setMinimumSectionSize(0);
    verticalHeader()->setMinimumSectionSize(0);

    const QFont plainFont;
    QFont underlinedFont;
    underlinedFont.setUnderline(true);
    const QStringList labels{tr("Náhled"), tr("Cesta"), tr("Název"), tr("Vytvořen"), tr("Změněn"), tr("Typ")};
    QPixmap pixmap(1, 1);
    QPainter painter(&pixmap);
    painter.setFont(underlinedFont);
    for (int k = 0; k < labels.size(); ++k)
        labelWidths[k] = painter.boundingRect(QRect(0, 0, 2147483646, 2147483646), Qt::AlignLeft, labels.at(k)).width();
    painter.end();

    const QPalette &palette = dialog->palette();
    headerModel = new PhotodbSearchDialogModelH(palette.brush(palette.currentColorGroup(), dialog->backgroundRole()),
                                                plainFont, underlinedFont, labels);
    setModel(headerModel);
    setCurrentIndex(headerModel->index(0, 20));
    setColumnHidden(20, true);
    setColumnWidth(19, 9999);
    for (int column = 18; column >= 2; column -= 2)
        setColumnWidth(column, 1);
    setRowHeight(0, 16);
}

PhotodbSearchDialogTVH::~PhotodbSearchDialogTVH()
{
    setModel(nullptr);
    delete headerModel;
}

bool PhotodbSearchDialogTVH::event(QEvent *event)
{
    // The strip takes no keys.
    if (event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease) {
        event->accept();
        return true;
    }
    return QTableView::event(event);
}

QSize PhotodbSearchDialogTVH::sizeHint() const
{
    return QSize(1, 16);
}

QSize PhotodbSearchDialogTVH::minimumSizeHint() const
{
    return QSize(1, 16);
}

int PhotodbSearchDialogTVH::nearestVisibleBorder(int column) const
{
    for (int c = column - 2; c >= 1; c -= 2) {
        if (!isColumnHidden(c))
            return (c - 1) / 2;
    }
    return -1;
}

PhotodbSearchDialogTVH::Hit PhotodbSearchDialogTVH::hitTest(const QPoint &pos, int &number) const
{
    const int x = pos.x();
    const int c = columnAt(x);
    if (c <= 0)
        return HitNothing;
    if (c % 2 == 0) {
        number = c / 2 - 1;
        return HitBorder;
    }
    const int k = (c - 1) / 2;
    // A finger gets a wider zone to grab a border with.
    const int grab = prefs.flag(16) ? 30 : 1;
    for (int d = 1; d <= grab; ++d) {
        if (columnAt(x - d) != c) {
            const int left = nearestVisibleBorder(c);
            if (left >= 0) {
                number = left;
                return HitBorder;
            }
            continue;
        }
        if (columnAt(x + d) != c) {
            number = k;
            return HitBorder;
        }
    }
    if (k < 1 || k > 5)
        return HitNothing;
    // Only the label text itself sorts, centred in its column.
    const int half = int(std::floor((columnWidth(c) - labelWidths[k]) / 2.0));
    if (half <= 0 || (columnAt(x - half) == c && columnAt(x + half) == c)) {
        number = k;
        return HitLabel;
    }
    return HitNothing;
}

void PhotodbSearchDialogTVH::updateCursor(const QPoint &pos)
{
    int number = -1;
    switch (hitTest(pos, number)) {
    case HitLabel:
        viewport()->setCursor(Qt::PointingHandCursor);
        break;
    case HitBorder:
        viewport()->setCursor(Qt::SizeHorCursor);
        break;
    default:
        viewport()->unsetCursor();
        break;
    }
}

void PhotodbSearchDialogTVH::mousePressEvent(QMouseEvent *event)
{
    event->accept();
    dialog->focusFilter();
    const QPoint pos = event->localPos().toPoint();
    int number = -1;
    switch (hitTest(pos, number)) {
    case HitLabel:
        promoteSortKey(sortOrder, number, 6);
        dialog->sortList();
        break;
    case HitBorder:
        resizing = true;
        pressX = pos.x();
        dialog->startColumnResize(number);
        break;
    default:
        break;
    }
}

void PhotodbSearchDialogTVH::mouseMoveEvent(QMouseEvent *event)
{
    event->accept();
    const QPoint pos = event->localPos().toPoint();
    if (resizing)
        dialog->resizeColumnBy(pos.x() - pressX);
    else
        updateCursor(pos);
}

void PhotodbSearchDialogTVH::mouseReleaseEvent(QMouseEvent *event)
{
    resizing = false;
    updateCursor(event->localPos().toPoint());
    event->accept();
}

} // namespace vq

#include "moc_PhotodbSearchDialogTVH.cpp"
