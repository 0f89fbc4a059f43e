/*
 * Adds two sound rows and a hint-delay row to the form of the shared optional page. Each sound
 * button passes its own field to chooseSound, which hands it to the common sound chooser with this
 * page's caption and filter. The wizard reads the widgets even if the page was skipped, so the
 * values set in the constructor are the ones a basic run uses.
 */
#include "templates/tmpl12/Tmpl12WizardPageOptional.h"

#include "templates/frame/ExerciseSoundChoice.h"
#include "templates/frame/WizardPageParts.h"
#include "templates/tmpl12/Tmpl12WizardPageParts.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace vq {

Tmpl12WizardPageOptional::Tmpl12WizardPageOptional(const QDir &folder, QWidget *parent)
    : WizardPageOptional(folder, tr("Zde můžete nastavit pozadí křížovky."), crosswordWizardPicture("krizovka_3.png"),
                         parent)
{
    setTitle(tr("Krok 3: Další"));
    soundDialogTitle = tr("Zvol zvuk");
    soundFilter = tr("Audio soubory (*.wav *.WAV *.mp3 *.MP3 *.ogg *.OGG)");
    form()->addRow(new QLabel(tr("Zvuky:")));
    leSndRight = wizardEdit(QStringLiteral("leSndRight"), QStringLiteral("ok.mp3"));
    btnSndRightLoad = wizardButton(QStringLiteral("btnSndRightLoad"), tr("Vyber"));
    form()->addRow(tr("Správně:"), wizardRow({leSndRight, btnSndRightLoad, wizardReset(leSndRight)}));
    leSndWrong = wizardEdit(QStringLiteral("leSndWrong"), QStringLiteral("err.mp3"));
    btnSndWrongLoad = wizardButton(QStringLiteral("btnSndWrongLoad"), tr("Vyber"));
    form()->addRow(tr("Chyba:"), wizardRow({leSndWrong, btnSndWrongLoad, wizardReset(leSndWrong)}));
    cbHintDelay = new QComboBox;
    cbHintDelay->setObjectName(QStringLiteral("cbHintDelay"));
    for (int delay = 1; delay <= 5; ++delay)
        cbHintDelay->addItem(QString::number(delay));
    // The author cannot change the delay here, but its index is still read for the file.
    cbHintDelay->setEnabled(false);
    auto *delayRow = wizardRow({new QLabel(tr("Prodleva nápovědy:")), cbHintDelay});
    delayRow->addSpacerItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    form()->addRow(delayRow);
    // Comes after the loop, since a selection in an empty box would not take.
    setHintDelayIndex(2);
    setPixmap(QWizard::WatermarkPixmap,
              crosswordWizardPicture("03dalsi.png").scaled(200, 500, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    // Connected by hand; calling connectSlotsByName as well would run these on_ slots twice per
    // click.
    connect(btnSndRightLoad, &QPushButton::clicked, this, &Tmpl12WizardPageOptional::on_btnSndRightLoad_clicked);
    connect(btnSndWrongLoad, &QPushButton::clicked, this, &Tmpl12WizardPageOptional::on_btnSndWrongLoad_clicked);
}

void Tmpl12WizardPageOptional::setHintDelayIndex(int index)
{
    // Index 2 is the entry "3"; -1 or 5 also ends there, so the box keeps a valid selection.
    cbHintDelay->setCurrentIndex(index >= 0 && index <= 4 ? index : 2);
}

void Tmpl12WizardPageOptional::chooseSound(QLineEdit *field)
{
    chooseExerciseSound(this, field, soundDialogTitle, soundFilter, exerciseDir);
}

void Tmpl12WizardPageOptional::on_btnSndRightLoad_clicked()
{
    chooseSound(leSndRight);
}

void Tmpl12WizardPageOptional::on_btnSndWrongLoad_clicked()
{
    chooseSound(leSndWrong);
}

} // namespace vq

#include "moc_Tmpl12WizardPageOptional.cpp"
