#include "lists/ShowCatList.h"

#include "mainwindow/MainWindow.h"
#include "titledb/FilePage.h"
#include "titledb/VarnelFile.h"

#include <QHeaderView>
#include <QTableWidget>
#include <QVBoxLayout>

namespace vq {

ShowCatList::ShowCatList(int category, QWidget *parent) : QDialog(parent), categoryId(category)
{
    setObjectName(QStringLiteral("ShowCatList"));
    setWindowTitle(category == 2 ? tr("MPV") : tr("Zajímavosti"));
    rows = new QTableWidget(0, 2, this);
    rows->setObjectName(QStringLiteral("catTable"));
    rows->setHorizontalHeaderLabels({tr("Strana"), tr("Název")});
    rows->setEditTriggers(QAbstractItemView::NoEditTriggers);
    rows->verticalHeader()->hide();
    rows->horizontalHeader()->setStretchLastSection(true);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(rows);
    resize(420, 480);
    connect(rows, &QTableWidget::cellActivated, this, [this](int row, int) {
        if (MainWindow::exists() && rowPageId(row) > 0)
            MainWindow::instance()->gotoPage(rowPageId(row));
    });
    MainWindow::listDialogs.append(this);
    butApplyFilter_clicked();
}

ShowCatList::~ShowCatList()
{
    MainWindow::listDialogs.removeAll(this);
}

int ShowCatList::rowPageId(int row) const
{
    const QTableWidgetItem *cell = row >= 0 && row < rows->rowCount() ? rows->item(row, 0) : nullptr;
    return cell ? cell->data(Qt::UserRole).toInt() : -1;
}

void ShowCatList::butApplyFilter_clicked()
{
    rows->setRowCount(0);
    if (!openTitle)
        return;
    const QList<int> ids = openTitle->pageIdsInOrder();
    for (const int id : ids) {
        const FilePage *page = openTitle->cachedPage(id);
        if (!page || page->hidden || page->catId != categoryId)
            continue;
        const int row = rows->rowCount();
        rows->insertRow(row);
        fillRow(row, id);
    }
}

void ShowCatList::updatePageRows(int pageId)
{
    for (int row = 0; row < rows->rowCount(); ++row)
        if (rowPageId(row) == pageId)
            fillRow(row, pageId);
}

void ShowCatList::fillRow(int row, int pageId)
{
    auto *number = new QTableWidgetItem(openTitle ? openTitle->pageLabelById(pageId) : QString());
    number->setData(Qt::UserRole, pageId);
    rows->setItem(row, 0, number);
    rows->setItem(row, 1, new QTableWidgetItem(openTitle ? openTitle->pageName(pageId) : QString()));
}

void ShowCatList::showEvent(QShowEvent *event)
{
    MainWindow::closeOtherContentLists(this);
    QDialog::showEvent(event);
}

} // namespace vq

#include "moc_ShowCatList.cpp"
