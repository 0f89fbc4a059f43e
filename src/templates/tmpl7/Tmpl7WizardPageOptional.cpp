#include "templates/tmpl7/Tmpl7WizardPageOptional.h"

#include "templates/frame/WizardPageParts.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QPixmap>
#include <QPushButton>

namespace vq {

QStringList Tmpl7WizardPageOptional::boardSizes()
{
    return {QStringLiteral("2 x 2"), QStringLiteral("3 x 2"), QStringLiteral("4 x 3"), QStringLiteral("4 x 4"),
            QStringLiteral("5 x 4"), QStringLiteral("6 x 4"), QStringLiteral("6 x 5")};
}

Tmpl7WizardPageOptional::Tmpl7WizardPageOptional(const QDir &folder, QWidget *parent)
    : WizardPageOptional(folder, tr("Nastavte pozadí cvičení, rub karet a velikost hracího pole."),
                         QPixmap(QStringLiteral(":/wizard/tmpl7/resources/images/wizard/tmpl7/pexeso_3.png")),
                         parent)
{
    addSecondPictureRow(tr("Rub:"), QStringLiteral("Back"));
    cbBoard = new QComboBox;
    cbBoard->setObjectName(QStringLiteral("cbBoard"));
    cbBoard->addItems(boardSizes());
    cbBoard->setCurrentIndex(0);
    cbInverse = new QCheckBox(tr("Inverzní"));
    cbInverse->setObjectName(QStringLiteral("cbInverse"));
    auto *boardRow = wizardRow({cbBoard, cbInverse});
    boardRow->addSpacerItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    form()->addRow(tr("Očíslovat:"), boardRow);
    connect(btnSecondLoad, &QPushButton::clicked, this, &Tmpl7WizardPageOptional::on_btnBackLoad_clicked);
    connect(btnSecondCol, &QPushButton::clicked, this, &Tmpl7WizardPageOptional::on_btnBackCol_clicked);
}

void Tmpl7WizardPageOptional::on_btnBackLoad_clicked()
{
    choosePicture(leSecond, tr("Zvol obrázek rubu"), tr("Obrázky (*.png *.PNG *.jpg *.JPG *.gif *.GIF)"));
}

void Tmpl7WizardPageOptional::on_btnBackCol_clicked()
{
    chooseColor(secondColor, btnSecondCol, tr("Zvol barvu pozadí"));
}

} // namespace vq

#include "moc_Tmpl7WizardPageOptional.cpp"
