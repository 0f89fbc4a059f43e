// The configuration file the memory-card wizard writes: the configurator's
// layout of "tmpl7_sample.xml" with the wizard's own places of the help
// panel and buttons, its seven boards and its fixed help text.
#include "templates/tmpl7/Tmpl7Wizard.h"

#include "templates/tmpl7/Tmpl7ConfigBlocks.h"
#include "templates/tmpl7/Tmpl7Pair.h"
#include "templates/tmpl7/Tmpl7WizardPageImages.h"
#include "templates/tmpl7/Tmpl7WizardPageName.h"
#include "templates/tmpl7/Tmpl7WizardPageOptional.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>

namespace vq {

namespace {

Tmpl7HelpLayout tmpl7WizardHelpLayout()
{
    Tmpl7HelpLayout layout;
    layout.helpLeft = 823;
    layout.helpWidth = 200;
    layout.helpButtonLeft = 980;
    layout.newButtonLeft = 824;
    layout.soundButtonLeft = 876;
    layout.configButtonLeft = 928;
    return layout;
}

} // namespace

QString Tmpl7Wizard::configXml() const
{
    return tmpl7FileStart()
           + tmpl7WorkspaceLine(pageOptional->leBg->text(), pageOptional->bgColor, pageOptional->cbInverse->isChecked())
           + tmpl7HeaderLine(pageName->nameColor, pageName->nameFont, pageName->leName->text())
           + tmpl7TodoLine(pageName->taskColor, pageName->taskFont, pageName->leTask->text())
           + tmpl7HelpBlock(tmpl7WizardHelpLayout(), QStringLiteral("Otáčejte dvojice karet (pexes), které k sobě patří."))
           + tmpl7PlayArea(1, QString(), pageOptional->cbBoard)
           + tmpl7PairsToEnd(pageOptional->leSecond->text(), pageOptional->secondColor, pageImages->pairs);
}

} // namespace vq
