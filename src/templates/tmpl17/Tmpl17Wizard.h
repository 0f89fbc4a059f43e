#ifndef VQ_TMPL17WIZARD_H
#define VQ_TMPL17WIZARD_H

#include "templates/WizardStandIn.h"

namespace vq {

// The new-exercise wizard of template 17 (animated choices filled into a text).
class Tmpl17Wizard : public WizardStandIn
{
public:
    Tmpl17Wizard(const QDir &folder, const QString &pageFile, QWidget *parent)
        : WizardStandIn(folder, pageFile, QStringLiteral("tmpl17_sample.xml"),
                        ExerciseConfigFile::Workspace, tr("Animované doplňování"), parent)
    {
    }
};

} // namespace vq

#endif
