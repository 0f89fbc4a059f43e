#include "templates/tmpl12/Tmpl12WizardPageOptional.h"

#include "mainwindow/MainWindow.h"
#include "templates/frame/Tmpl12WizardLabel.h"
#include "templates/tmpl12/Tmpl12WizardPageParts.h"
#include "templates/tmpl12/Tmpl12CharacterOrderComboBox.h"
#include "templates/tmpl12/Tmpl12FileSelect.h"
#include "templates/tmpl12/Tmpl12LettersDialog.h"
#include "templates/tmpl12/Tmpl12LineEditVal.h"
#include "templates/tmpl12/Tmpl12Wizard.h"
#include "util/FontFunctions.h"
#include "util/ImageImport.h"
#include "util/TitleFiles.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace vq {

Tmpl12WizardPageOptional::Tmpl12WizardPageOptional(const QDir &folder, QWidget *parent)
    : QWizardPage(parent), exerciseDir(folder)
{
    setTitle(tr("Krok 3: Další"));
    setSubTitle(tr("Zde můžete nastavit pozadí křížovky."));
    pictureDialogTitle = tr("Zvol obrázek");
    pictureFilter = tr("Obrázky (*.png *.PNG *.jpg *.JPG)");
    soundDialogTitle = tr("Zvol zvuk");
    soundFilter = tr("Audio soubory (*.wav *.WAV *.mp3 *.MP3 *.ogg *.OGG)");
    QFormLayout *form = crosswordWizardForm(this, "krizovka_3.png");
    leBg = crosswordWizardEdit(QStringLiteral("leBg"), QStringLiteral("bg1.png"));
    btnBgLoad = crosswordWizardButton(QStringLiteral("btnBgLoad"), tr("Vyber"));
    btnBgCol = crosswordWizardSwatch(QStringLiteral("btnBgCol"), QStringLiteral("background-color: #FFF"));
    bgColor = QColor(255, 255, 255);
    form->addRow(tr("Pozadí:"), crosswordWizardRow({leBg, btnBgLoad, crosswordWizardReset(leBg), btnBgCol}));
    form->addRow(new QLabel(tr("Zvuky:")));
    leSndRight = crosswordWizardEdit(QStringLiteral("leSndRight"), QStringLiteral("ok.mp3"));
    btnSndRightLoad = crosswordWizardButton(QStringLiteral("btnSndRightLoad"), tr("Vyber"));
    form->addRow(tr("Správně:"), crosswordWizardRow({leSndRight, btnSndRightLoad, crosswordWizardReset(leSndRight)}));
    leSndWrong = crosswordWizardEdit(QStringLiteral("leSndWrong"), QStringLiteral("err.mp3"));
    btnSndWrongLoad = crosswordWizardButton(QStringLiteral("btnSndWrongLoad"), tr("Vyber"));
    form->addRow(tr("Chyba:"), crosswordWizardRow({leSndWrong, btnSndWrongLoad, crosswordWizardReset(leSndWrong)}));
    cbHintDelay = new QComboBox;
    cbHintDelay->setObjectName(QStringLiteral("cbHintDelay"));
    for (int delay = 1; delay <= 5; ++delay)
        cbHintDelay->addItem(QString::number(delay));
    cbHintDelay->setEnabled(false);
    auto *delayRow = crosswordWizardRow({new QLabel(tr("Prodleva nápovědy:")), cbHintDelay});
    delayRow->addSpacerItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    form->addRow(delayRow);
    setHintDelayIndex(2);
    setPixmap(QWizard::WatermarkPixmap,
              crosswordWizardPicture("03dalsi.png").scaled(200, 500, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    QMetaObject::connectSlotsByName(this);
}

void Tmpl12WizardPageOptional::setHintDelayIndex(int index)
{
    cbHintDelay->setCurrentIndex(index >= 0 && index <= 4 ? index : 2);
}

void Tmpl12WizardPageOptional::on_btnBgLoad_clicked()
{
    const QString file = MainWindow::getOpenFileName(this, pictureDialogTitle + tr(" pozadí\u00AD"),
                                                     MainWindow::imageFileDialogPath, pictureFilter);
    if (file.isEmpty())
        return;
    MainWindow::imageFileDialogPath = QFileInfo(file).absolutePath();
    leBg->setText(importUserImage(file, exerciseDir, QSize(1600, 1200), Qt::KeepAspectRatio));
}

void Tmpl12WizardPageOptional::on_btnBgCol_clicked()
{
    const QColor color = MainWindow::getColor(bgColor, this, tr("Zvol barvu pozadí"));
    if (!color.isValid())
        return;
    bgColor = color;
    btnBgCol->setStyleSheet(QStringLiteral("background: ") + color.name());
}

void Tmpl12WizardPageOptional::chooseSound(QLineEdit *field)
{
    const QString file =
        MainWindow::getOpenFileName(this, soundDialogTitle, MainWindow::soundFileDialogPath, soundFilter);
    if (file.isEmpty())
        return;
    MainWindow::soundFileDialogPath = QFileInfo(file).absolutePath();
    field->setText(importUserFile(file, exerciseDir, QStringLiteral("audio")));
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
