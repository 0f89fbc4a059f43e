#include "props/PageProp.h"

#include "titledb/VarnelFile.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QSpinBox>

namespace vq {

PageProp::PageProp(int id, QWidget *parent) : QDialog(parent), pageId(id)
{
    setObjectName(QStringLiteral("PageProp"));
    setWindowTitle(tr("Vlastnosti stránky"));
    auto *form = new QFormLayout(this);
    nameEdit = new QLineEdit(this);
    widthBox = new QSpinBox(this);
    heightBox = new QSpinBox(this);
    for (QSpinBox *box : {widthBox, heightBox})
        box->setRange(1, 20000);
    gridBox = new QComboBox(this);
    gridBox->addItems({tr("Bez mřížky"), tr("Linky"), tr("Čtverečky"), tr("Barva pozadí 1"), tr("Barva pozadí 2"),
                       tr("Barva pozadí 3"), tr("Barva pozadí 4")});
    form->addRow(tr("Název:"), nameEdit);
    form->addRow(tr("Šířka:"), widthBox);
    form->addRow(tr("Výška:"), heightBox);
    form->addRow(tr("Mřížka:"), gridBox);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &PageProp::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &PageProp::reject);
    form->addRow(buttons);
    if (openTitle) {
        nameEdit->setText(openTitle->pageName(pageId));
        const QSize size = openTitle->pageSize(pageId);
        widthBox->setValue(size.width());
        heightBox->setValue(size.height());
    }
    connect(gridBox, QOverload<int>::of(&QComboBox::currentIndexChanged), this, [this]() { gridChosen = true; });
}

void PageProp::accept()
{
    if (openTitle) {
        openTitle->setPageName(pageId, nameEdit->text());
        const QSize size = openTitle->pageSize(pageId);
        if (size != QSize(widthBox->value(), heightBox->value()))
            openTitle->setPageSize(pageId, widthBox->value(), heightBox->value(), 0);
        // The grid is stored only when chosen: the kind alone would drop
        // the grid size the title keeps with it.
        if (gridChosen)
            openTitle->setPageGridType(pageId, gridBox->currentIndex());
    }
    QDialog::accept();
}

} // namespace vq

#include "moc_PageProp.cpp"
