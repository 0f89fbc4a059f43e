#include "props/JumpDialog.h"

#include "props/ItemProp.h"
#include "titledb/VarnelFile.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QSpacerItem>
#include <QVBoxLayout>

namespace vq {

JumpDialog::JumpDialog(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("JumpDialog"));
    setWindowTitle(tr("Folvex - Skok"));
    resize(490, 83);

    auto *verticalLayout = new QVBoxLayout(this);
    verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    auto *horizontalLayout = new QHBoxLayout;
    horizontalLayout->setObjectName(QStringLiteral("horizontalLayout"));
    auto *label = new QLabel(tr("Skok na stranu"), this);
    label->setObjectName(QStringLiteral("label"));
    rbJmpHistPg = new QRadioButton(tr("dle historie"), this);
    rbJmpHistPg->setObjectName(QStringLiteral("rbJmpHistPg"));
    rbJmpPrevPg = new QRadioButton(tr("předchozí"), this);
    rbJmpPrevPg->setObjectName(QStringLiteral("rbJmpPrevPg"));
    rbJmpPgOrd = new QRadioButton(tr("číslo"), this);
    rbJmpPgOrd->setObjectName(QStringLiteral("rbJmpPgOrd"));
    comboBoxPgOrd = new QComboBox(this);
    comboBoxPgOrd->setObjectName(QStringLiteral("comboBoxPgOrd"));
    horizontalLayout->addWidget(label);
    horizontalLayout->addWidget(rbJmpHistPg);
    horizontalLayout->addWidget(rbJmpPrevPg);
    horizontalLayout->addWidget(rbJmpPgOrd);
    horizontalLayout->addWidget(comboBoxPgOrd);
    verticalLayout->addLayout(horizontalLayout);
    verticalLayout->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding));
    buttonBox = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, Qt::Horizontal, this);
    buttonBox->setObjectName(QStringLiteral("buttonBox"));
    verticalLayout->addWidget(buttonBox);
    connect(buttonBox, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttonBox, &QDialogButtonBox::rejected, this, &QDialog::reject);

    pageIds = ItemProp::fillPageCombo(comboBoxPgOrd);
    if (comboBoxPgOrd->count() > 0)
        comboBoxPgOrd->setCurrentIndex(0);
    rbJmpPgOrd->setChecked(true);
    QMetaObject::connectSlotsByName(this);
    on_rbJmpPgOrd_toggled(rbJmpPgOrd->isChecked());
}

JumpDialog::~JumpDialog() = default;

void JumpDialog::on_rbJmpPgOrd_toggled(bool checked)
{
    comboBoxPgOrd->setEnabled(checked);
}

int JumpDialog::jumpTarget() const
{
    if (rbJmpHistPg->isChecked())
        return -999;
    if (rbJmpPrevPg->isChecked())
        return -1;
    const int index = comboBoxPgOrd->currentIndex();
    const int pageId = index >= 0 && index < pageIds.size() ? pageIds.at(index) : -1;
    return openTitle ? openTitle->pageOrd(pageId) : -1;
}

bool JumpDialog::event(QEvent *event)
{
    help.helpEvent(event);
    return QDialog::event(event);
}

} // namespace vq

#include "moc_JumpDialog.cpp"
