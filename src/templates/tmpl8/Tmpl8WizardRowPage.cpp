#include "templates/tmpl8/Tmpl8WizardRowPage.h"

#include "app/Prompts.h"
#include "templates/frame/WizardPageParts.h"
#include "templates/tmpl8/Tmpl8WizardRowParts.h"
#include "util/FontFunctions.h"

#include <QFormLayout>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>

namespace vq {

Tmpl8WizardRowPage::Tmpl8WizardRowPage(const QDir &folder, const QString &title, const QString &subTitle,
                                       const QString &picture, QWidget *parent)
    : QWizardPage(parent), exerciseDir(folder)
{
    setTitle(title);
    setSubTitle(subTitle);
    column = wizardPageColumn(this, QPixmap(picture));
    form = new QFormLayout;
    column->addLayout(form);
    const Tmpl8WizardRowParts parts = tmpl8WizardRowParts(form, exerciseDir);
    btnColor = parts.btnColor;
    sbTransparency = parts.sbTransparency;
    fsImage = parts.fsImage;
    leText = parts.leText;
    btnFont = parts.btnFont;
    connect(btnColor, &QPushButton::clicked, this, &Tmpl8WizardRowPage::on_btnColor_clicked);
    connect(btnFont, &QPushButton::clicked, this, &Tmpl8WizardRowPage::on_btnFont_clicked);
}

void Tmpl8WizardRowPage::showColor(const QColor &chosen)
{
    color = chosen;
    btnColor->setStyleSheet(wizardSwatchStyle(color.name()));
}

void Tmpl8WizardRowPage::on_btnColor_clicked()
{
    const QColor chosen = prompts::getColor(color, this, tr("Zvol barvu položky"));
    if (chosen.isValid())
        showColor(chosen);
}

void Tmpl8WizardRowPage::on_btnFont_clicked()
{
    chooseFont(font, this);
}

} // namespace vq

#include "moc_Tmpl8WizardRowPage.cpp"
