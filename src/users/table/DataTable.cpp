#include "users/table/DataTable.h"

#include "users/table/DataTableModel.h"
#include "users/table/TableDetailDialog.h"
#include "util/TextFunctions.h"

#include <QApplication>
#include <QCheckBox>
#include <QCoreApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpacerItem>
#include <QTableView>

namespace vq {

const QRegExp DataTable::filterExpression(QStringLiteral("(?:^|\\s+)([123456789][0123456789]*)(=|<|>|<=|>=)"),
                                          Qt::CaseSensitive);

namespace {

QString tableFormText(const char *text)
{
    return QCoreApplication::translate("TableForm", text);
}

QPushButton *tableFormButton(QWidget *parent, const char *name, const QString &text)
{
    auto *button = new QPushButton(text, parent);
    button->setObjectName(QLatin1String(name));
    return button;
}

QPushButton *tablePageButton(QWidget *parent, const char *name, const char *text)
{
    QPushButton *button = tableFormButton(parent, name, tableFormText(text));
    button->setMaximumWidth(30);
    button->setAutoDefault(false);
    button->setDefault(false);
    return button;
}

} // namespace

DataTable::DataTable(DataTableModel *tableModel, TableDetailDialog *dialog, QWidget *parent)
    : QScrollArea(parent)
    , model(tableModel)
    , detailDialog(dialog)
{
    buildForm();
    tableView->setSortingEnabled(true);
    active = model && model->hasSource();
    if (active)
        init();
    if (model) {
        connect(model, &DataTableModel::pageChanged, this, &DataTable::setPageLabelText);
        connect(model, &DataTableModel::objectsRefresh, this, &DataTable::createCellsObject);
        connect(model, &DataTableModel::freshCheckBoxes, this, &DataTable::checkBoxesRefresh);
        connect(model, &DataTableModel::actualized, this, &DataTable::recountSize);
    }
    connect(lineEditFind, &QLineEdit::returnPressed, this, &DataTable::findClicked);
}

void DataTable::buildForm()
{
    setObjectName(QStringLiteral("TableForm"));
    setWindowTitle(tableFormText("Form"));
    setMinimumSize(450, 300);
    resize(725, 354);
    auto *gridLayout = new QGridLayout(this);
    gridLayout->setObjectName(QStringLiteral("gridLayout"));
    auto *layoutTop = new QGridLayout;
    layoutTop->setObjectName(QStringLiteral("layoutTop"));
    lineEditFind = new QLineEdit(this);
    lineEditFind->setObjectName(QStringLiteral("lineEditFind"));
    layoutTop->addWidget(lineEditFind, 0, 0);
    pushButtonFind = tableFormButton(this, "pushButtonFind", tableFormText("Hledat"));
    pushButtonFind->setDefault(true);
    layoutTop->addWidget(pushButtonFind, 0, 1);
    pushButtonReset = tableFormButton(this, "pushButtonReset", QString());
    pushButtonReset->setIcon(QIcon(QStringLiteral(":/graphicstoolbox/resources/images/reset.png")));
    pushButtonReset->setFixedWidth(26);
    pushButtonReset->setAutoDefault(false);
    layoutTop->addWidget(pushButtonReset, 0, 2);
    layoutTop->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum), 0, 3);
    pushButtonLL = tablePageButton(this, "pushButtonLL", "<<");
    layoutTop->addWidget(pushButtonLL, 0, 4);
    pushButtonL = tablePageButton(this, "pushButtonL", "<");
    layoutTop->addWidget(pushButtonL, 0, 5);
    labelPages = new QLabel(tableFormText("NoData"), this);
    labelPages->setObjectName(QStringLiteral("labelPages"));
    layoutTop->addWidget(labelPages, 0, 6);
    pushButtonR = tablePageButton(this, "pushButtonR", ">");
    layoutTop->addWidget(pushButtonR, 0, 7);
    pushButtonRR = tablePageButton(this, "pushButtonRR", ">>");
    layoutTop->addWidget(pushButtonRR, 0, 8);
    gridLayout->addLayout(layoutTop, 0, 0);
    auto *layoutTable = new QGridLayout;
    layoutTable->setObjectName(QStringLiteral("layoutTable"));
    tableView = new QTableView(this);
    tableView->setObjectName(QStringLiteral("tableView"));
    layoutTable->addWidget(tableView, 0, 0);
    gridLayout->addLayout(layoutTable, 1, 0);
    setTabOrder(pushButtonFind, lineEditFind);
    setTabOrder(lineEditFind, tableView);
    setTabOrder(tableView, pushButtonReset);
    setTabOrder(pushButtonReset, pushButtonRR);
    setTabOrder(pushButtonRR, pushButtonR);
    setTabOrder(pushButtonR, pushButtonL);
    setTabOrder(pushButtonL, pushButtonLL);
    connect(pushButtonFind, &QPushButton::clicked, this, &DataTable::findClicked);
    connect(pushButtonReset, &QPushButton::clicked, this, &DataTable::resetClicked);
    connect(pushButtonLL, &QPushButton::clicked, this, &DataTable::LLClicked);
    connect(pushButtonL, &QPushButton::clicked, this, &DataTable::LClicked);
    connect(pushButtonR, &QPushButton::clicked, this, &DataTable::RClicked);
    connect(pushButtonRR, &QPushButton::clicked, this, &DataTable::RRClicked);
}

void DataTable::init()
{
    if (!model)
        return;
    tableView->setModel(model);
    if (detailDialog) {
        checkBoxes.clear();
        for (int i = 0; i < model->pageSize(); ++i)
            checkBoxes.append(QPointer<QCheckBox>());
        createCellsObject(0, model->shownRowCount());
    } else {
        tableView->setColumnHidden(model->checkColumn(), true);
    }
    recountSize();
}

void DataTable::setColumnHidden(int viewColumn, bool hidden)
{
    tableView->setColumnHidden(viewColumn, hidden);
}

void DataTable::hideResetButton()
{
    pushButtonReset->hide();
}

void DataTable::setFindCondition(int columnNumber, const QString &op, const QString &value)
{
    QString text = lineEditFind->text();
    setFindConditionText(text, model ? model->dataColumnCount() : 0, columnNumber, op, value);
    lineEditFind->setText(text);
}

QList<FindCondition> DataTable::findConditions(QString &freeText) const
{
    return parseFindText(lineEditFind->text(), model ? model->dataColumnCount() : 0, freeText);
}

void DataTable::RClicked()
{
    if (active)
        model->nextPage();
}

void DataTable::RRClicked()
{
    if (active)
        model->lastPage();
}

void DataTable::LClicked()
{
    if (active)
        model->previousPage();
}

void DataTable::LLClicked()
{
    if (active)
        model->firstPage();
}

void DataTable::recountSize()
{
    tableView->resizeColumnsToContents();
}

void DataTable::findClicked()
{
    if (!active)
        return;
    emit beforeFind();
    model->applyFind(lineEditFind->text());
}

void DataTable::resetClicked()
{
    if (!active)
        return;
    lineEditFind->clear();
    findClicked();
}

void DataTable::setPageLabelText(int first, int last)
{
    if (!active)
        return;
    if (last < first) {
        labelPages->setText(QString(9, QLatin1Char(' ')));
        return;
    }
    const int total = model->totalRows();
    labelPages->setText(QString::number(first) + QLatin1String(" - ") + QString::number(last)
                        + (czechZeBeforeNumber(total) ? tr(" ze ") : tr(" z ")) + QString::number(total));
}

QCheckBox *DataTable::checkBoxAt(int pageRow) const
{
    return pageRow >= 0 && pageRow < checkBoxes.size() ? checkBoxes.at(pageRow).data() : nullptr;
}

void DataTable::createCellsObject(int first, int count)
{
    if (active && detailDialog) {
        for (int i = first; i < first + count && i < checkBoxes.size(); ++i) {
            auto *box = new QCheckBox;
            box->setProperty("r", i);
            connect(box, &QCheckBox::clicked, this, &DataTable::slot_checkBoxClicked);
            checkBoxes[i] = box;
            tableView->setIndexWidget(model->index(i, model->checkColumn()), box);
        }
    }
    checkBoxesRefresh(first, count);
}

void DataTable::checkBoxesRefresh(int first, int count)
{
    checkAnchorRow = -1;
    if (!active || !detailDialog)
        return;
    const int dataColumns = model->dataColumnCount();
    for (int i = first; i < first + count; ++i) {
        if (QCheckBox *box = checkBoxAt(i))
            box->setChecked(model->isCheckedAt(i));
        for (int n = model->buttonColumnCount() - 1; n >= 0; --n) {
            const QModelIndex cell = model->index(i, dataColumns + 1 + n);
            if (!detailDialog->isDetailEnabled(i, n)) {
                tableView->setIndexWidget(cell, nullptr);
                continue;
            }
            auto *button = qobject_cast<QPushButton *>(tableView->indexWidget(cell));
            if (!button) {
                button = new QPushButton;
                button->setProperty("r", i);
                button->setProperty("c", n);
                connect(button, &QPushButton::clicked, this, &DataTable::clickedDetail);
                tableView->setIndexWidget(cell, button);
            }
            button->setEnabled(detailDialog->isRowUsable(i, n));
            button->setText(detailDialog->detailButtonText(i, n));
        }
    }
}

void DataTable::slot_checkBoxClicked()
{
    if (!active || !detailDialog || !sender())
        return;
    bool ok = false;
    const int r = sender()->property("r").toInt(&ok);
    QCheckBox *clicked = checkBoxAt(r);
    if (!ok || !clicked)
        return;
    if (r != checkAnchorRow) {
        QCheckBox *anchor = checkBoxAt(checkAnchorRow);
        if (anchor && QApplication::keyboardModifiers().testFlag(Qt::ShiftModifier)
            && clicked->isChecked() == anchor->isChecked()) {
            const bool state = anchor->isChecked();
            for (int i = qMin(r, checkAnchorRow) + 1; i < qMax(r, checkAnchorRow); ++i) {
                QCheckBox *between = checkBoxAt(i);
                if (between && between->isChecked() != state) {
                    between->setChecked(state);
                    model->toggleCheckedAt(i);
                }
            }
        }
        checkAnchorRow = r;
    }
    model->toggleCheckedAt(r);
    emit checkBoxClicked(model->idAt(r), model->isCheckedAt(r));
}

void DataTable::clickedDetail()
{
    if (!active || !sender())
        return;
    const int r = sender()->property("r").toInt();
    const int c = sender()->property("c").toInt();
    if (detailDialog)
        detailDialog->setDetail(model->idAt(r), r, c);
    emit detailIdSet();
}

void DataTable::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
        findClicked();
    event->accept();
}

} // namespace vq

#include "moc_DataTable.cpp"
