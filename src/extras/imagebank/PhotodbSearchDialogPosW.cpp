/*
 * Flows child widgets into rows, left to right, and sizes itself to the result. A resize of the
 * watched area reaches eventFilter(), which calls relayout(); this measures the children and lets
 * place() position them once or twice. The size found is kept in flowWidth and flowHeight, which
 * the size hints report.
 */
#include "extras/imagebank/PhotodbSearchDialogPosW.h"

#include <QAbstractScrollArea>
#include <QEvent>
#include <QScrollBar>

namespace vq {

PhotodbSearchDialogPosW::PhotodbSearchDialogPosW(QAbstractScrollArea *watchedArea_)
    : QWidget(nullptr), watchedArea(watchedArea_)
{
    setObjectName(QStringLiteral("PhotodbSearchDialogPosW"));
    watchedArea->installEventFilter(this);
}

PhotodbSearchDialogPosW::~PhotodbSearchDialogPosW() = default;

bool PhotodbSearchDialogPosW::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == watchedArea && event->type() == QEvent::Resize)
        relayout();
    // Returning false lets the area handle the resize itself as well.
    return false;
}

QSize PhotodbSearchDialogPosW::sizeHint() const
{
    return QSize(flowWidth, flowHeight);
}

QSize PhotodbSearchDialogPosW::minimumSizeHint() const
{
    return QSize(flowWidth, flowHeight);
}

void PhotodbSearchDialogPosW::place(int availableWidth, int maxWidth)
{
    // The flow is never narrower than its widest child, so a child always fits in a row of its
    // own. With width 100 and children 40, 50 and 30 wide, all 20 high, the first two take 90, the
    // third would reach 120 and starts a row at 20, and flowHeight becomes 40.
    flowWidth = qMax(availableWidth, maxWidth);
    int x = 0;
    int rowTop = 0;
    int rowHeight = 0;
    for (QWidget *child : findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly)) {
        const QSize size = child->sizeHint();
        if (x + size.width() <= flowWidth) {
            child->setGeometry(x, rowTop, size.width(), size.height());
            rowHeight = qMax(rowHeight, size.height());
            x += size.width();
            continue;
        }
        rowTop += rowHeight;
        child->setGeometry(0, rowTop, size.width(), size.height());
        rowHeight = size.height();
        x = size.width();
    }
    flowHeight = rowTop + rowHeight;
}

void PhotodbSearchDialogPosW::relayout()
{
    int maxWidth = 0;
    for (const QWidget *child : findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly))
        maxWidth = qMax(maxWidth, child->sizeHint().width());
    const QSize available = watchedArea->contentsRect().size();
    place(available.width(), maxWidth);
    // Rows higher than the area bring the scroll bar: once, place them in
    // the width it leaves.
    if (flowHeight > available.height() && maxWidth != flowWidth)
        place(available.width() - watchedArea->verticalScrollBar()->sizeHint().width(), maxWidth);
    resize(flowWidth, flowHeight);
    update();
}

} // namespace vq

#include "moc_PhotodbSearchDialogPosW.cpp"
