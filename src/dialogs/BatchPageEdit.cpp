#include "dialogs/BatchPageEdit.h"

#include "titledb/VarnelFile.h"
#include "util/DialogButtonRow.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QVBoxLayout>

namespace vq {

BatchPageEdit::BatchPageEdit(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("BatchPageEdit"));
    setWindowTitle(tr("Hromadné operace"));
    auto *layout = new QVBoxLayout(this);
    pages = new QListWidget(this);
    pages->setObjectName(QStringLiteral("pages"));
    pages->setSelectionMode(QAbstractItemView::ExtendedSelection);
    layout->addWidget(pages);
    auto *gridRow = new QHBoxLayout;
    gridRow->addWidget(new QLabel(tr("Mřížka a pozadí:"), this));
    grid = new QComboBox(this);
    grid->setObjectName(QStringLiteral("grid"));
    grid->addItems({tr("Beze změny"), tr("Bez mřížky"), tr("Linky"), tr("Čtverečky"), tr("Pozadí 1"),
                    tr("Pozadí 2"), tr("Pozadí 3"), tr("Pozadí 4")});
    gridRow->addWidget(grid);
    layout->addLayout(gridRow);
    layout->addLayout(dialogButtonRow(this, {{QStringLiteral("butOK"), tr("OK")}, {QStringLiteral("butCancel"), tr("Zrušit")}}));

    if (openTitle) {
        const QList<int> ids = openTitle->pageIdsInOrder();
        for (int i = 0; i < ids.size(); ++i) {
            auto *row = new QListWidgetItem(QStringLiteral("%1 %2").arg(i + 1).arg(openTitle->pageName(ids.at(i))),
                                            pages);
            row->setData(Qt::UserRole, ids.at(i));
        }
    }
    QMetaObject::connectSlotsByName(this);
}

void BatchPageEdit::on_butOK_clicked()
{
    const int gridType = grid->currentIndex() - 1;
    if (openTitle && gridType >= 0) {
        for (int i = 0; i < pages->count(); ++i)
            if (pages->item(i)->isSelected())
                openTitle->setPageGridType(pages->item(i)->data(Qt::UserRole).toInt(), gridType);
    }
    accept();
}

} // namespace vq

#include "moc_BatchPageEdit.cpp"
