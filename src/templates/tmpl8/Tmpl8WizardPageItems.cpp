/*
 * Collects the items of the wizard, each with its sounds and the index of its container.
 * validatePage turns the fields into a new heap row, and the list owns it until removeLast or
 * clearItems deletes it. resetFields prepares the next item and rebuilds the container choice from
 * the wizard's current containers, so it has to run whenever that list has changed before the page
 * is used again.
 */
#include "templates/tmpl8/Tmpl8WizardPageItems.h"

#include "templates/tmpl8/FileSelectWithVal.h"
#include "templates/tmpl8/Tmpl8Row.h"
#include "templates/tmpl8/Tmpl8Wizard.h"
#include "templates/tmpl8/Tmpl8WizardCont.h"
#include "templates/tmpl8/Tmpl8WizardItem.h"
#include "templates/tmpl8/Tmpl8WizardRowParts.h"

#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace vq {

QColor Tmpl8WizardPageItems::proposedColor(int n)
{
    static const char *const colors[] = {"#ff0000", "#00ff00", "#0000ff", "#ffff00", "#ff00ff", "#00ffff",
                                         "#777777", "#ff7700", "#ff0077", "#7700ff", "#0077ff", "#00ff77"};
    // Twelve different colours repeat in turn: item 0 is red, and so is item 12. n must not be
    // negative, as it indexes the array.
    return QColor(QLatin1String(colors[n % 12]));
}

Tmpl8WizardPageItems::Tmpl8WizardPageItems(Tmpl8Wizard *wizard_, QWidget *parent)
    : Tmpl8WizardRowPage(wizard_->exerciseFolder(), tr("Položky"),
                         tr("Nastavte položku, její vlastnosti a přiřazení ke kontejneru."),
                         QStringLiteral(":/wizard/tmpl8/resources/images/wizard/tmpl8/kontejner_3.png"), parent),
      wizard(wizard_)
{
    cbContainer = new QComboBox;
    cbContainer->setObjectName(QStringLiteral("cbContainer"));
    // These rows join the form that the base class has already set up, below the fields shared
    // with the container page.
    form->addRow(tr("Kontejner"), cbContainer);
    form->addRow(new QLabel(tr("Zvuky")));
    fsOkSound = tmpl8WizardSoundCell(exerciseDir);
    fsOkSound->setObjectName(QStringLiteral("fsOkSound"));
    form->addRow(tr("Správně"), fsOkSound);
    fsErrSound = tmpl8WizardSoundCell(exerciseDir);
    fsErrSound->setObjectName(QStringLiteral("fsErrSound"));
    form->addRow(tr("Chybně"), fsErrSound);
    column->addStretch(1);
    // Has to follow the creation of the combo box and both sound cells, all of which it resets.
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
    // The combo index serves directly as the container index, because the entries follow the
    // container list. The last entry, for no container, has the number of containers as its index:
    // 3 when there are three.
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
    // The labels count from 1 while the indexes count from 0, so the first container is shown as
    // number 1.
    for (int i = 0; i < n; ++i)
        cbContainer->addItem(tmpl8ContainerChoice(i + 1, wizard->containers().at(i)->text));
    cbContainer->addItem(tr("Není"));
    // Index n is the entry added last. An item thus belongs to no container until the author picks
    // one, and with no containers this is the only entry.
    cbContainer->setCurrentIndex(n);
    setDefaultColor();
}

void Tmpl8WizardPageItems::setDefaultColor()
{
    // The colour follows the number of items collected, so after removeLast the same proposal
    // comes up again.
    showColor(proposedColor(items.size()));
}

} // namespace vq

#include "moc_Tmpl8WizardPageItems.cpp"
