/*
 * Adds the card back, the uncovering sound and the numbering to the form of the shared optional
 * page. Both load buttons open a chooser that is given the edit belonging to the button. The
 * results stay in the public widgets, from which the wizard reads them.
 */
#include "templates/tmpl13/Tmpl13WizardPageOptional.h"

#include "app/ComboBoxHook.h"
#include "templates/frame/ExerciseSoundChoice.h"
#include "templates/frame/WizardPageParts.h"
#include "templates/tmpl13/Tmpl13WizardPageName.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>

namespace vq {

Tmpl13WizardPageOptional::Tmpl13WizardPageOptional(const QDir &folder, QWidget *parent)
    : WizardPageOptional(folder, tr("Zde můžete nastavit pozadí, rub karet a jejich číslování."),
                         tmpl13WizardPicture("odkryvacka_3.png"), parent)
{
    leBack = wizardEdit(QStringLiteral("leBack"), QString());
    btnBackLoad = wizardButton(QStringLiteral("btnBackLoad"), tr("Vyber"));
    form()->addRow(tr("Rub:"), wizardRow({leBack, btnBackLoad, wizardReset(leBack)}));
    // The wizard reads this edit even when the page is passed over, so its starting content ends
    // up in the configuration.
    leSnd = wizardEdit(QStringLiteral("leSnd"), QStringLiteral("ok.mp3"));
    btnSndLoad = wizardButton(QStringLiteral("btnSndLoad"), tr("Vyber"));
    form()->addRow(tr("Zvuk po odkrytí:"), wizardRow({leSnd, btnSndLoad, wizardReset(leSnd)}));
    cbNumbers = new QComboBox;
    cbNumbers->setObjectName(QStringLiteral("cbNumbers"));
    // The yes entry has to stay first, as the wizard tests for index 0. It is also the entry a
    // newly filled box shows, so numbering is on until changed.
    cbNumbers->addItem(tr("Ano"));
    cbNumbers->addItem(tr("Ne"));
    adjustComboBox(cbNumbers);
    cbOrdered = new QCheckBox(tr("Seřadit"));
    cbOrdered->setObjectName(QStringLiteral("cbOrdered"));
    auto *numbersRow = wizardRow({cbNumbers, cbOrdered});
    numbersRow->addStretch(1);
    form()->addRow(tr("Očíslovat:"), numbersRow);
    connect(btnBackLoad, &QPushButton::clicked, this, &Tmpl13WizardPageOptional::on_btnBackLoad_clicked);
    connect(btnSndLoad, &QPushButton::clicked, this, &Tmpl13WizardPageOptional::on_btnSndLoad_clicked);
}

void Tmpl13WizardPageOptional::on_btnBackLoad_clicked()
{
    // GIF files are offered here, although the filter for the pictures to uncover leaves them out.
    choosePicture(leBack, tr("Zvol obrázek rubu"), tr("Obrázky (*.png *.PNG *.jpg *.JPG *.gif *.GIF)"));
}

void Tmpl13WizardPageOptional::on_btnSndLoad_clicked()
{
    chooseExerciseSound(this, leSnd, tr("Zvol zvuk"), tr("Audio soubory (*.wav *.WAV *.mp3 *.MP3 *.ogg *.OGG)"),
                        exerciseDir);
}

} // namespace vq

#include "moc_Tmpl13WizardPageOptional.cpp"
