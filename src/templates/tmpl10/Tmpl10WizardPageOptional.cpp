/*
 * Extends the shared background page with a row for choosing how pictures move.
 */
#include "templates/tmpl10/Tmpl10WizardPageOptional.h"

#include "app/ComboBoxHook.h"

#include <QComboBox>
#include <QFormLayout>
#include <QPixmap>

namespace vq {

Tmpl10WizardPageOptional::Tmpl10WizardPageOptional(const QDir &folder, QWidget *parent)
    : WizardPageOptional(folder, tr("Nastavte pozadí scény a způsob přesunu položek."),
                         QPixmap(QStringLiteral(":/wizard/tmpl10/resources/images/wizard/tmpl10/scena_2.png")),
                         parent)
{
    cbMode = new QComboBox;
    cbMode->setObjectName(QStringLiteral("cbMode"));
    // Tmpl10Wizard::mode() relies on this order: index 0 is "move", 1 is "click" and 2 is
    // "click2". A new item must be added there too, or it would be written as "click2".
    cbMode->addItems({tr("Ruční přesun"), tr("Odlet"), tr("Přesun kliknutím")});
    cbMode->setCurrentIndex(2);
    adjustComboBox(cbMode);
    form()->addRow(tr("Režim:"), cbMode);
}

} // namespace vq

#include "moc_Tmpl10WizardPageOptional.cpp"
