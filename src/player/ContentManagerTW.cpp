/*
 * Makes a one-row table look like a plain tree row with a check box and an editable name. Edits
 * stay in its two cells, where the content manager reads them when saving.
 */
#include "player/ContentManagerTW.h"

#include <QCheckBox>
#include <QHeaderView>
#include <QResizeEvent>
#include <QTreeWidget>
#include <QTreeWidgetItem>

namespace vq {

ContentManagerTW::ContentManagerTW(QTreeWidgetItem *row_)
    : QTableWidget(1, 2)
    , treeRow(row_)
{
    const QString text = treeRow ? treeRow->text(0) : QString();
    check = new QCheckBox;
    // The first character is the flag and the rest the name: 0Intro gives an unchecked box and
    // Intro. An empty text gives a checked box and an empty name.
    check->setChecked(!text.startsWith(QLatin1Char('0')));
    setCellWidget(0, 0, check);
    setItem(0, 1, new QTableWidgetItem(text.mid(1)));
    horizontalHeader()->hide();
    verticalHeader()->hide();
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setSelectionMode(QAbstractItemView::NoSelection);
    setShowGrid(false);
    const QSize box = check->sizeHint();
    setRowHeight(0, box.height());
    setFixedHeight(box.height());
    setColumnWidth(0, box.width());
}

bool ContentManagerTW::isShownInPanel() const
{
    return check->isChecked();
}

QString ContentManagerTW::chapterName() const
{
    const QTableWidgetItem *name = QTableWidget::item(0, 1);
    return name ? name->text() : QString();
}

void ContentManagerTW::resizeEvent(QResizeEvent *event)
{
    // The name takes what the check box leaves: 280 of 300 pixels beside a box of 20.
    setColumnWidth(1, event->size().width() - columnWidth(0));
    QTableWidget::resizeEvent(event);
}

void ContentManagerTW::mousePressEvent(QMouseEvent *event)
{
    // The table covers its item, so a press has to make that item current for adding and deleting
    // to act on this row.
    if (treeRow && treeRow->treeWidget())
        treeRow->treeWidget()->setCurrentItem(treeRow);
    QTableWidget::mousePressEvent(event);
}

} // namespace vq

#include "moc_ContentManagerTW.cpp"
