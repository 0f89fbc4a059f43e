#ifndef VQ_TMPL19WIZARD_H
#define VQ_TMPL19WIZARD_H

#include "templates/WizardStandIn.h"

namespace vq {

// The new-exercise wizard of template 19 (hangman).
class Tmpl19Wizard : public WizardStandIn
{
public:
    Tmpl19Wizard(const QDir &folder, const QString &pageFile, QWidget *parent)
        : WizardStandIn(folder, pageFile, QStringLiteral("tmpl19_sample.xml"),
                        ExerciseConfigFile::Workspace, tr("Šibenice"), parent)
    {
    }
};

} // namespace vq

#endif
