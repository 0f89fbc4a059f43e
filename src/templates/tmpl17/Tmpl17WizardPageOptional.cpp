/*
 * Uses the shared optional page's second picture row for the crop picture and adds a shuffle box.
 */
#include "templates/tmpl17/Tmpl17WizardPageOptional.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>

namespace vq {

Tmpl17WizardPageOptional::Tmpl17WizardPageOptional(const QDir &folder, QWidget *parent)
    : WizardPageOptional(folder, QString(), QPixmap(), parent)
{
    addSecondPictureRow(tr("Výřez:"), QStringLiteral("Crop"));
    // These copy the frame's pointers, so the row has to be added first.
    leCrop = leSecond;
    btnCropLoad = btnSecondLoad;
    btnBgCol->hide();
    btnSecondCol->hide();
    cbShuffle = new QCheckBox(tr("Míchat odpovědi"));
    cbShuffle->setObjectName(QStringLiteral("cbShuffle"));
    addBelowForm(cbShuffle);
    connect(btnCropLoad, &QPushButton::clicked, this, &Tmpl17WizardPageOptional::on_btnCropLoad_clicked);
}

void Tmpl17WizardPageOptional::on_btnCropLoad_clicked()
{
    // The translated text ends in an invisible soft hyphen, which is part of its lookup key.
    choosePicture(leCrop, pictureDialogTitle + tr(" výřez\u00AD"), pictureFilter);
}

} // namespace vq

#include "moc_Tmpl17WizardPageOptional.cpp"
