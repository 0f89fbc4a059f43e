#ifndef VQ_TMPL11WIZARD_H
#define VQ_TMPL11WIZARD_H

#include "templates/ConfiguratorStandIn.h"
#include "templates/WizardStandIn.h"

namespace vq {

// The new-exercise wizard of template 11 (a quiz), also for the quiz of
// template 24 when it is given the page "tmpl24.html".
class Tmpl11Wizard : public WizardStandIn
{
public:
    Tmpl11Wizard(const QDir &folder, const QString &pageFile, QWidget *parent)
        : WizardStandIn(folder, pageFile, ConfiguratorStandIn::quizConfigName(pageFile, false),
                        ExerciseConfigFile::Workspace, tr("Kvíz"), parent)
    {
    }
};

} // namespace vq

#endif
