#ifndef VQ_TMPL2WIZARD_H
#define VQ_TMPL2WIZARD_H

#include "templates/WizardStandIn.h"

namespace vq {

// The new-exercise wizard of template 2 (choices marked in a text).
class Tmpl2Wizard : public WizardStandIn
{
public:
    Tmpl2Wizard(const QDir &folder, const QString &pageFile, QWidget *parent)
        : WizardStandIn(folder, pageFile, QStringLiteral("tmpl2_sample.xml"),
                        ExerciseConfigFile::Workspace, tr("Doplňovací cvičení"), parent)
    {
    }
};

} // namespace vq

#endif
