#include "extras/wordlist/ShowWordsListTVH.h"

#include "app/PrefStore.h"
#include "extras/wordlist/ShowWordsList.h"
#include "extras/wordlist/ShowWordsListModelH.h"
#include "util/SortOrderWord.h"

#include <QEvent>
#include <QHeaderView>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>

namespace vq {

ShowWordsListTVH::ShowWordsListTVH(ShowWordsList *dialog) : QTableView(nullptr), dialog(dialog)
{
    setObjectName(QStringLiteral("ShowWordsListTVH"));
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
    // Separators are one pixel wide; the word columns decide the rest.
    horizontalHeader()->setMinimumSectionSize(0);

    QFont font;
    font.setUnderline(true);
    const QStringList labels{tr("Slovo"), tr("Frekvence"), tr("Beletrie"), tr("Oborová lit."), tr("Publicistika")};
    QPixmap pixmap(1, 1);
    QPainter painter(&pixmap);
    painter.setFont(font);
    for (int j = 0; j < labels.size(); ++j)
        labelWidths[j] = painter.boundingRect(QRect(0, 0, 2147483646, 2147483646), Qt::AlignLeft, labels.at(j)).width();
    painter.end();

    headerModel = new ShowWordsListModelH(dialog, &sortOrder, font, labels);
    setModel(headerModel);
    setCurrentIndex(headerModel->index(0, 16));
    setColumnHidden(16, true);
    setColumnWidth(15, 9999);
    for (int column = 14; column >= 2; column -= 2)
        setColumnWidth(column, 1);
    setRowHeight(0, 33);
    setRowHeight(1, 28);
}

ShowWordsListTVH::~ShowWordsListTVH()
{
    setModel(nullptr);
    delete headerModel;
}

bool ShowWordsListTVH::event(QEvent *event)
{
    if (event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease) {
        event->accept();
        return true;
    }
    return QTableView::event(event);
}

QSize ShowWordsListTVH::sizeHint() const
{
    return QSize(1, 61);
}

QSize ShowWordsListTVH::minimumSizeHint() const
{
    return QSize(1, 61);
}

int ShowWordsListTVH::nearestVisibleBorder(int column) const
{
    for (int c = column - 2; c >= 1; c -= 2) {
        if (!isColumnHidden(c))
            return (c - 1) / 2;
    }
    return -1;
}

ShowWordsListTVH::Hit ShowWordsListTVH::hitTest(const QPoint &pos, int &out) const
{
    const int x = pos.x();
    const int row = rowAt(pos.y());
    const int c = columnAt(x);
    if (row != 1 || c <= 0)
        return HitNothing;
    // Only the seven word columns have borders to drag.
    auto border = [&out](int k) {
        if (k < 0 || k > 6)
            return HitNothing;
        out = k;
        return HitBorder;
    };
    if (c % 2 == 0)
        return border(c / 2 - 1);
    const int grab = prefs.flag(16) ? 30 : 1;
    for (int i = 1; i <= grab; ++i) {
        const int left = columnAt(x - i);
        if (left == c && columnAt(x + i) != c)
            return border((c - 1) / 2);
        if (left != c) {
            const int k = nearestVisibleBorder(c);
            if (k >= 0)
                return border(k);
        }
    }
    if (c >= 3 && c <= 11) {
        const int j = (c - 3) / 2;
        const int half = (columnWidth(c) - labelWidths[j]) / 2;
        if (half < 1 || (columnAt(x - half) == c && columnAt(x + half) == c)) {
            out = j;
            return HitLabel;
        }
    }
    return HitNothing;
}

void ShowWordsListTVH::promoteSortKey(int &sortOrder, int j)
{
    vq::promoteSortKey(sortOrder, j, 5);
}

void ShowWordsListTVH::updateCursor(const QPoint &pos)
{
    int out = -1;
    switch (hitTest(pos, out)) {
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

void ShowWordsListTVH::mousePressEvent(QMouseEvent *event)
{
    event->accept();
    dialog->focusList();
    const QPoint pos = event->localPos().toPoint();
    int out = -1;
    switch (hitTest(pos, out)) {
    case HitBorder:
        resizing = true;
        pressX = pos.x();
        dialog->startColumnResize(out);
        break;
    case HitLabel:
        promoteSortKey(sortOrder, out);
        viewport()->update();
        dialog->sortList();
        break;
    default:
        break;
    }
}

void ShowWordsListTVH::mouseMoveEvent(QMouseEvent *event)
{
    event->accept();
    const QPoint pos = event->localPos().toPoint();
    if (resizing)
        dialog->resizeColumnBy(pos.x() - pressX);
    else
        updateCursor(pos);
}

void ShowWordsListTVH::mouseReleaseEvent(QMouseEvent *event)
{
    event->accept();
    resizing = false;
    updateCursor(event->localPos().toPoint());
}

} // namespace vq

#include "moc_ShowWordsListTVH.cpp"
