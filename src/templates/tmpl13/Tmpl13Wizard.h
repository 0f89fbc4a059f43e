#ifndef VQ_TMPL13WIZARD_H
#define VQ_TMPL13WIZARD_H

#include "templates/WizardStandIn.h"

namespace vq {

// The new-exercise wizard of template 13 (uncovering a picture).
class Tmpl13Wizard : public WizardStandIn
{
public:
    Tmpl13Wizard(const QDir &folder, const QString &pageFile, QWidget *parent)
        : WizardStandIn(folder, pageFile, QStringLiteral("tmpl13_sample.xml"),
                        ExerciseConfigFile::Workspace, tr("Odkrývačka"), parent)
    {
    }
};

} // namespace vq

#endif
