/*
 * Confirms an added item, offers another through newItem, and holds the wizard here until at least
 * one item belongs to a container. The check reads the wizard's current lists each time Next is
 * pressed.
 */
#include "templates/tmpl8/Tmpl8WizardPageItemsDone.h"

#include "app/Prompts.h"
#include "templates/common/ContentRefusal.h"
#include "templates/tmpl8/Tmpl8Wizard.h"
#include "templates/tmpl8/Tmpl8WizardItem.h"
#include "templates/tmpl8/Tmpl8WizardRowParts.h"

#include <QMessageBox>
#include <QPushButton>

namespace vq {

Tmpl8WizardPageItemsDone::Tmpl8WizardPageItemsDone(Tmpl8Wizard *wizard, QWidget *parent)
    : QWizardPage(parent), wizard(wizard)
{
    setTitle(tr("Položky"));
    setSubTitle(tr("Položka vložena."));
    btnNewItem = tmpl8WizardLoopButton(this, QStringLiteral("btnNewItem"), tr("Nová položka"));
    connect(btnNewItem, &QPushButton::clicked, wizard, &Tmpl8Wizard::newItem);
}

QString Tmpl8WizardPageItemsDone::missingContent() const
{
    const int containers = wizard->containers().size();
    for (const Tmpl8WizardItem *item : wizard->items()) {
        // One item with a container is enough. The range is the one configText uses for a numbered
        // type: with two containers, 0 and 1 count, while 2 and -1 do not.
        if (item->container >= 0 && item->container < containers)
            return QString();
    }
    return tr("Žádná položka nepatří do kontejneru, cvičení by nešlo dokončit: přidejte tlačítkem \"Nová položka\" "
              "položku a vyberte jí kontejner.");
}

bool Tmpl8WizardPageItemsDone::validatePage()
{
    // The player ends when every item that belongs somewhere is sorted; with
    // none, the pupil never gets there. The author is told and stays.
    const QString missing = missingContent();
    if (missing.isEmpty())
        return true;
    // Returning false keeps QWizard on this page, where the button for a new item is at hand.
    refuseContent(this, missing);
    return false;
}

} // namespace vq

#include "moc_Tmpl8WizardPageItemsDone.cpp"
