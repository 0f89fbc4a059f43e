#include "interchange/ImportXMLCorrection.h"

#include "interchange/ImportXMLCorrectionModel.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QTableView>
#include <QVBoxLayout>

#include <climits>

namespace vq {

ImportXMLCorrection::ImportXMLCorrection(ImportXMLCorrectionList *items, QWidget *parent) : QDialog(parent)
{
    setWindowTitle(tr("Import souboru XML - oprava chyb"));
    resize(800, 600);
    auto *layout = new QVBoxLayout(this);
    label = new QLabel(tr("Poklepáním na zelený rámeček nastavte náhradní text:"), this);
    QFont font = label->font();
    font.setPointSize(13);
    label->setFont(font);
    layout->addWidget(label);
    tableView = new QTableView(this);
    tableView->setObjectName(QStringLiteral("tableView"));
    tableView->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    tableView->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    tableView->horizontalHeader()->setHighlightSections(false);
    tableView->verticalHeader()->setVisible(false);
    // Separator rows are one pixel high.
    tableView->verticalHeader()->setMinimumSectionSize(1);
    layout->addWidget(tableView);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    butOK = new QPushButton(tr("OK"), this);
    butOK->setObjectName(QStringLiteral("butOK"));
    butCancel = new QPushButton(tr("Zrušit"), this);
    butCancel->setObjectName(QStringLiteral("butCancel"));
    buttons->addWidget(butOK);
    buttons->addWidget(butCancel);
    layout->addLayout(buttons);
    model = new ImportXMLCorrectionModel(items, this);
    tableView->setModel(model);
    connect(tableView->verticalScrollBar(), &QScrollBar::rangeChanged, this,
            &ImportXMLCorrection::slot_vsbRangeChanged);
    QMetaObject::connectSlotsByName(this);
}

ImportXMLCorrection::~ImportXMLCorrection() = default;

void ImportXMLCorrection::on_butOK_clicked()
{
    accept();
}

void ImportXMLCorrection::on_butCancel_clicked()
{
    close();
}

void ImportXMLCorrection::slot_vsbRangeChanged(int, int max)
{
    if (!shown)
        return;
    const bool active = max > 0;
    if (active == scrollBarActive)
        return;
    scrollBarActive = active;
    widths[0] = -1;
    adjustColumns();
}

void ImportXMLCorrection::adjustColumns()
{
    tableView->resizeRowsToContents();
    for (int row = 0; row < model->rowCount(); ++row) {
        if (ImportXMLCorrectionModel::isSeparatorRow(row))
            tableView->setRowHeight(row, 1);
    }
    if (widths[0] != -1) {
        for (int column = 0; column < 3; ++column) {
            if (tableView->columnWidth(column) != widths[column]) {
                widths[0] = INT_MAX;
                return;
            }
        }
    }
    tableView->resizeColumnToContents(0);
    widths[0] = tableView->columnWidth(0);
    tableView->resizeColumnToContents(1);
    widths[1] = tableView->columnWidth(1);
    int rest = tableView->contentsRect().width() - widths[0] - widths[1];
    if (tableView->verticalScrollBar()->maximum() > 0)
        rest -= tableView->verticalScrollBar()->sizeHint().width();
    widths[2] = qMax(rest, 30);
    tableView->setColumnWidth(2, widths[2]);
}

void ImportXMLCorrection::resizeEvent(QResizeEvent *event)
{
    QDialog::resizeEvent(event);
    if (!shown)
        return;
    widths[0] = -1;
    adjustColumns();
}

void ImportXMLCorrection::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    shown = true;
    adjustColumns();
}

} // namespace vq

#include "moc_ImportXMLCorrection.cpp"
