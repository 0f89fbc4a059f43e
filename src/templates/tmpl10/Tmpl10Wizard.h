#ifndef VQ_TMPL10WIZARD_H
#define VQ_TMPL10WIZARD_H

#include "templates/WizardStandIn.h"

namespace vq {

// The new-exercise wizard of template 10 (pictures moving along paths in a scene).
class Tmpl10Wizard : public WizardStandIn
{
public:
    Tmpl10Wizard(const QDir &folder, const QString &pageFile, QWidget *parent)
        : WizardStandIn(folder, pageFile, QStringLiteral("tmpl10_sample.xml"),
                        ExerciseConfigFile::Workspace, tr("Scéna"), parent)
    {
    }
};

} // namespace vq

#endif
