#ifndef VQ_TMPL8WIZARD_H
#define VQ_TMPL8WIZARD_H

#include "templates/WizardStandIn.h"

namespace vq {

// The new-exercise wizard of template 8 (items sorted into containers).
class Tmpl8Wizard : public WizardStandIn
{
public:
    Tmpl8Wizard(const QDir &folder, const QString &pageFile, QWidget *parent)
        : WizardStandIn(folder, pageFile, QStringLiteral("sample.xml"),
                        ExerciseConfigFile::Workspace, tr("Cvičení s kontejnery"), parent)
    {
    }
};

} // namespace vq

#endif
