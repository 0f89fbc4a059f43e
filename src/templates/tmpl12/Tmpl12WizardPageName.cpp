#include "templates/tmpl12/Tmpl12WizardPageName.h"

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

Tmpl12WizardPageName::Tmpl12WizardPageName(Tmpl12Wizard *wizard, QWidget *parent)
    : QWizardPage(parent), wizard(wizard)
{
    setTitle(tr("Krok 1: Nadpis"));
    setSubTitle(tr("Zadejte nadpis a úkol."));
    QFormLayout *form = crosswordWizardForm(this, "krizovka_1.png");
    leName = crosswordWizardEdit(QStringLiteral("leName"), QString());
    btnNameFont = crosswordWizardButton(QStringLiteral("btnNameFont"), tr("Písmo"));
    btnNameCol = crosswordWizardSwatch(QStringLiteral("btnNameCol"), QStringLiteral("background-color: #000"));
    form->addRow(tr("Nadpis:"), crosswordWizardRow({leName, btnNameFont, btnNameCol}));
    leTask = crosswordWizardEdit(QStringLiteral("leTask"), QString());
    btnTaskFont = crosswordWizardButton(QStringLiteral("btnTaskFont"), tr("Písmo"));
    btnTaskCol = crosswordWizardSwatch(QStringLiteral("btnTaskCol"), QStringLiteral("background-color: #000"));
    form->addRow(tr("Úkol:"), crosswordWizardRow({leTask, btnTaskFont, btnTaskCol}));
    nameFont = QFont();
    nameFont.setPointSize(24);
    taskFont = QFont();
    taskFont.setPointSize(18);
    setNameColor(QColor(0, 0, 0, 255));
    setTaskColor(QColor(0, 0, 0, 255));
    QMetaObject::connectSlotsByName(this);
}

void Tmpl12WizardPageName::setNameColor(const QColor &color)
{
    if (!color.isValid())
        return;
    nameColor = color;
    btnNameCol->setStyleSheet(QStringLiteral("background: ") + color.name());
}

void Tmpl12WizardPageName::setTaskColor(const QColor &color)
{
    if (!color.isValid())
        return;
    taskColor = color;
    btnTaskCol->setStyleSheet(QStringLiteral("background: ") + color.name());
}

void Tmpl12WizardPageName::on_btnNameFont_clicked()
{
    chooseFont(nameFont, this);
}

void Tmpl12WizardPageName::on_btnTaskFont_clicked()
{
    chooseFont(taskFont, this);
}

void Tmpl12WizardPageName::on_btnNameCol_clicked()
{
    setNameColor(MainWindow::getColor(nameColor, this, tr("Zvol barvu zadání úkolu")));
}

void Tmpl12WizardPageName::on_btnTaskCol_clicked()
{
    setTaskColor(MainWindow::getColor(taskColor, this, tr("Zvol barvu zadání úkolu")));
}

} // namespace vq

#include "moc_Tmpl12WizardPageName.cpp"
