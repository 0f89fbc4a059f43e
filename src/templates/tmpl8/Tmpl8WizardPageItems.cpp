#include "templates/tmpl8/Tmpl8WizardPageItems.h"

#include "mainwindow/MainWindow.h"
#include "templates/frame/WizardPageParts.h"
#include "templates/tmpl8/FileSelectWithVal.h"
#include "templates/tmpl8/Tmpl8Wizard.h"
#include "templates/tmpl8/Tmpl8WizardItem.h"
#include "templates/tmpl8/Tmpl8WizardRowParts.h"
#include "util/FontFunctions.h"

#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace vq {

QColor Tmpl8WizardPageItems::proposedColor(int n)
{
    static const char *const colors[] = {"#ff0000", "#00ff00", "#0000ff", "#ffff00", "#ff00ff", "#00ffff",
                                         "#777777", "#ff7700", "#ff0077", "#7700ff", "#0077ff", "#00ff77"};
    return QColor(QLatin1String(colors[n % 12]));
}

Tmpl8WizardPageItems::Tmpl8WizardPageItems(Tmpl8Wizard *wizard_, QWidget *parent)
    : QWizardPage(parent), wizard(wizard_), exerciseDir(wizard_->exerciseFolder())
{
    setTitle(tr("Položky"));
    setSubTitle(tr("Nastavte položku, její vlastnosti a přiřazení ke kontejneru."));
    QVBoxLayout *column =
        wizardPageColumn(this, QPixmap(QStringLiteral(":/wizard/tmpl8/resources/images/wizard/tmpl8/kontejner_3.png")));
    auto *form = new QFormLayout;
    column->addLayout(form);
    const Tmpl8WizardRowParts parts = tmpl8WizardRowParts(form, exerciseDir);
    btnColor = parts.btnColor;
    sbTransparency = parts.sbTransparency;
    fsImage = parts.fsImage;
    leText = parts.leText;
    btnFont = parts.btnFont;
    cbContainer = new QComboBox;
    cbContainer->setObjectName(QStringLiteral("cbContainer"));
    form->addRow(tr("Kontejner"), cbContainer);
    form->addRow(new QLabel(tr("Zvuky")));
    fsOkSound = tmpl8WizardSoundCell(exerciseDir);
    fsOkSound->setObjectName(QStringLiteral("fsOkSound"));
    form->addRow(tr("Správně"), fsOkSound);
    fsErrSound = tmpl8WizardSoundCell(exerciseDir);
    fsErrSound->setObjectName(QStringLiteral("fsErrSound"));
    form->addRow(tr("Chybně"), fsErrSound);
    column->addStretch(1);
    connect(btnColor, &QPushButton::clicked, this, &Tmpl8WizardPageItems::on_btnColor_clicked);
    connect(btnFont, &QPushButton::clicked, this, &Tmpl8WizardPageItems::on_btnFont_clicked);
    resetFields();
}

Tmpl8WizardPageItems::~Tmpl8WizardPageItems()
{
    clearItems();
}

void Tmpl8WizardPageItems::clearItems()
{
    qDeleteAll(items);
    items.clear();
}

void Tmpl8WizardPageItems::removeLast()
{
    if (!items.isEmpty())
        delete items.takeLast();
}

bool Tmpl8WizardPageItems::validatePage()
{
    auto *item = new Tmpl8WizardItem;
    item->okSound = fsOkSound->value().path;
    item->errSound = fsErrSound->value().path;
    item->image = fsImage->value().path;
    item->text = leText->text();
    item->color = color;
    item->font = font;
    item->transparency = sbTransparency->value();
    item->container = cbContainer->currentIndex();
    items.append(item);
    return true;
}

void Tmpl8WizardPageItems::resetFields()
{
    fsImage->setFile(false, QString());
    fsOkSound->setFile(false, QString());
    fsErrSound->setFile(false, QString());
    sbTransparency->setValue(0);
    leText->clear();
    font = QFont(QStringLiteral("Arial"), 18);
    cbContainer->clear();
    const int n = wizard->containers().size();
    for (int i = 1; i <= n; ++i)
        cbContainer->addItem(tr("Kontejner") + QLatin1Char(' ') + QString::number(i));
    cbContainer->addItem(tr("Není"));
    cbContainer->setCurrentIndex(n);
    setDefaultColor();
}

void Tmpl8WizardPageItems::setDefaultColor()
{
    color = proposedColor(items.size());
    btnColor->setStyleSheet(wizardSwatchStyle(color.name()));
}

void Tmpl8WizardPageItems::on_btnColor_clicked()
{
    const QColor chosen = MainWindow::getColor(color, this, tr("Zvol barvu položky"));
    if (!chosen.isValid())
        return;
    color = chosen;
    btnColor->setStyleSheet(wizardSwatchStyle(color.name()));
}

void Tmpl8WizardPageItems::on_btnFont_clicked()
{
    chooseFont(font, this);
}

} // namespace vq

#include "moc_Tmpl8WizardPageItems.cpp"
