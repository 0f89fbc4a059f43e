// The choice among the associated files of a title.
#include "titles/AssocVQFiles.h"

#include <QDialogButtonBox>
#include <QFileInfo>
#include <QListWidget>
#include <QVBoxLayout>

namespace vq {

AssocVQFiles::AssocVQFiles(const QStringList &files, const QRect &screen, const QPoint &at, QWidget *parent)
    : QDialog(parent)
{
    setWindowTitle(tr("Pracovní sešity"));
    list = new QListWidget(this);
    for (const QString &file : files) {
        auto *row = new QListWidgetItem(QFileInfo(file).completeBaseName(), list);
        row->setToolTip(file);
    }
    if (!files.isEmpty())
        list->setCurrentRow(0);
    connect(list, &QListWidget::itemActivated, this, &QDialog::accept);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(list);
    layout->addWidget(buttons);
    adjustSize();
    if (!at.isNull() && screen.isValid()) {
        QRect placed(at, size());
        placed.moveRight(qMin(placed.right(), screen.right()));
        placed.moveBottom(qMin(placed.bottom(), screen.bottom()));
        placed.moveLeft(qMax(placed.left(), screen.left()));
        placed.moveTop(qMax(placed.top(), screen.top()));
        move(placed.topLeft());
    }
}

int AssocVQFiles::chosenRow() const
{
    return list->currentRow();
}

void AssocVQFiles::setChosenRow(int row)
{
    list->setCurrentRow(row);
}

} // namespace vq
