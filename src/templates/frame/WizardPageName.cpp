/*
 * Builds the page for an exercise's heading and task and keeps the chosen fonts and colours in its
 * members. Colours go through setters that update the member and its swatch button together, both
 * at the start and after a chooser. Fonts have no swatch and are handed straight to the font
 * chooser.
 */
#include "templates/frame/WizardPageName.h"

#include "app/Prompts.h"
#include "templates/frame/WizardPageParts.h"
#include "util/FontFunctions.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>

namespace vq {

WizardPageName::WizardPageName(const QPixmap &picture, const QFont &headingFont, QWidget *parent)
    : QWizardPage(parent), nameFont(headingFont)
{
    setTitle(tr("Nadpis"));
    setSubTitle(tr("Zadejte nadpis a úkol."));
    QFormLayout *form = wizardPageForm(this, picture);
    leName = wizardEdit(QStringLiteral("leName"), QString());
    btnNameFont = wizardButton(QStringLiteral("btnNameFont"), tr("Písmo"));
    btnNameCol = wizardSwatch(QStringLiteral("btnNameCol"), QStringLiteral("background-color: #000"));
    form->addRow(tr("Nadpis:"), wizardRow({leName, btnNameFont, btnNameCol}));
    leTask = wizardEdit(QStringLiteral("leTask"), QString());
    btnTaskFont = wizardButton(QStringLiteral("btnTaskFont"), tr("Písmo"));
    btnTaskCol = wizardSwatch(QStringLiteral("btnTaskCol"), QStringLiteral("background-color: #000"));
    form->addRow(tr("Úkol:"), wizardRow({leTask, btnTaskFont, btnTaskCol}));
    taskFont = QFont();
    taskFont.setPointSize(18);
    // The setters style the swatch buttons, so they can run only after the rows above have created
    // them.
    setNameColor(QColor(0, 0, 0, 255));
    setTaskColor(QColor(0, 0, 0, 255));
    // Connected here, not by name: the template's pages add slots of their
    // own and would connect these a second time.
    connect(btnNameFont, &QPushButton::clicked, this, &WizardPageName::on_btnNameFont_clicked);
    connect(btnTaskFont, &QPushButton::clicked, this, &WizardPageName::on_btnTaskFont_clicked);
    connect(btnNameCol, &QPushButton::clicked, this, &WizardPageName::on_btnNameCol_clicked);
    connect(btnTaskCol, &QPushButton::clicked, this, &WizardPageName::on_btnTaskCol_clicked);
}

// Use this rather than writing nameColor directly, or the button would keep showing the former
// colour.
void WizardPageName::setNameColor(const QColor &color)
{
    if (!color.isValid())
        return;
    nameColor = color;
    // name() gives #rrggbb without alpha: a half-transparent red is shown as #ff0000, while
    // nameColor keeps its alpha.
    btnNameCol->setStyleSheet(wizardSwatchStyle(color.name()));
}

void WizardPageName::setTaskColor(const QColor &color)
{
    if (!color.isValid())
        return;
    taskColor = color;
    btnTaskCol->setStyleSheet(wizardSwatchStyle(color.name()));
}

void WizardPageName::on_btnNameFont_clicked()
{
    // Works on the member itself, so the next click starts from the font held there.
    chooseFont(nameFont, this);
}

void WizardPageName::on_btnTaskFont_clicked()
{
    chooseFont(taskFont, this);
}

void WizardPageName::on_btnNameCol_clicked()
{
    // The chooser starts at the current colour. Its answer needs no check here, because the setter
    // ignores an invalid one.
    setNameColor(prompts::getColor(nameColor, this, tr("Zvol barvu zadání úkolu")));
}

void WizardPageName::on_btnTaskCol_clicked()
{
    setTaskColor(prompts::getColor(taskColor, this, tr("Zvol barvu zadání úkolu")));
}

} // namespace vq

#include "moc_WizardPageName.cpp"
