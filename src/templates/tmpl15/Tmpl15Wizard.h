#ifndef VQ_TMPL15WIZARD_H
#define VQ_TMPL15WIZARD_H

#include "templates/WizardStandIn.h"

namespace vq {

// The new-exercise wizard of template 15 (a number line).
class Tmpl15Wizard : public WizardStandIn
{
public:
    Tmpl15Wizard(const QDir &folder, const QString &pageFile, QWidget *parent)
        : WizardStandIn(folder, pageFile, QStringLiteral("tmpl15_sample.xml"),
                        ExerciseConfigFile::WorkspaceTaskOnly, tr("Číselná osa"), parent)
    {
    }
};

} // namespace vq

#endif
