#ifndef VQ_TMPL14WIZARD_H
#define VQ_TMPL14WIZARD_H

#include "templates/WizardStandIn.h"

namespace vq {

// The new-exercise wizard of template 14 (a quiz with a secret word).
class Tmpl14Wizard : public WizardStandIn
{
public:
    Tmpl14Wizard(const QDir &folder, const QString &pageFile, QWidget *parent)
        : WizardStandIn(folder, pageFile, QStringLiteral("tmpl14_sample.xml"),
                        ExerciseConfigFile::Workspace, tr("Kvíz s tajenkou"), parent)
    {
    }
};

} // namespace vq

#endif
