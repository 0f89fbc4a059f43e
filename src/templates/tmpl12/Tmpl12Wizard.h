#ifndef VQ_TMPL12WIZARD_H
#define VQ_TMPL12WIZARD_H

#include "templates/WizardStandIn.h"

namespace vq {

// The new-exercise wizard of template 12 (a crossword with a secret word).
class Tmpl12Wizard : public WizardStandIn
{
public:
    Tmpl12Wizard(const QDir &folder, const QString &pageFile, QWidget *parent)
        : WizardStandIn(folder, pageFile, QStringLiteral("tmpl12_sample.xml"),
                        ExerciseConfigFile::Workspace, tr("Křížovka"), parent)
    {
    }
};

} // namespace vq

#endif
