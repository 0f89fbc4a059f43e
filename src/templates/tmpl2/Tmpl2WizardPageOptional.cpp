/*
 * Extends the shared background page with a crop picture row, a font size list and a confirmation
 * check box. The base class supplies the form and the file and colour pickers; the two slots point
 * those pickers at the second row's fields.
 */
#include "templates/tmpl2/Tmpl2WizardPageOptional.h"

#include "app/ComboBoxHook.h"
#include "templates/frame/WizardPageParts.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QPixmap>
#include <QPushButton>

namespace vq {

Tmpl2WizardPageOptional::Tmpl2WizardPageOptional(const QDir &folder, QWidget *parent)
    : WizardPageOptional(folder, tr("Nastavte barvu pozadí cvičení."),
                         QPixmap(QStringLiteral(":/wizard/tmpl2/resources/images/wizard/tmpl2/doplnovani_3.png")),
                         parent)
{
    addSecondPictureRow(tr("Výřez:"), QStringLiteral("Crop"));
    cbFontSize = new QComboBox;
    cbFontSize->setObjectName(QStringLiteral("cbFontSize"));
    // The entries are texts, and "20" below is found by its text, so it has to be among them.
    for (int size = 1; size <= 99; ++size)
        cbFontSize->addItem(QString::number(size));
    cbFontSize->setCurrentText(QStringLiteral("20"));
    adjustComboBox(cbFontSize);
    auto *sizeRow = wizardRow({cbFontSize});
    sizeRow->addStretch(1);
    form()->addRow(tr("Velikost písma:"), sizeRow);
    cbConfirm = new QCheckBox(tr("Potvrzovat"));
    cbConfirm->setObjectName(QStringLiteral("cbConfirm"));
    // Hidden at first because the question page starts in mode 0; choosing index 1 there shows it
    // through Tmpl2Wizard::setConfirmVisible.
    cbConfirm->setVisible(false);
    addBelowForm(cbConfirm);
    connect(btnSecondLoad, &QPushButton::clicked, this, &Tmpl2WizardPageOptional::on_btnCropLoad_clicked);
    connect(btnSecondCol, &QPushButton::clicked, this, &Tmpl2WizardPageOptional::on_btnCropCol_clicked);
}

void Tmpl2WizardPageOptional::on_btnCropLoad_clicked()
{
    choosePicture(leSecond, pictureDialogTitle + tr(" výřezu\u00AD"), pictureFilter);
}

void Tmpl2WizardPageOptional::on_btnCropCol_clicked()
{
    chooseColor(secondColor, btnSecondCol, tr("Zvol barvu výřezu"));
}

} // namespace vq

#include "moc_Tmpl2WizardPageOptional.cpp"
