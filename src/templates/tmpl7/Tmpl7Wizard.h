#ifndef VQ_TMPL7WIZARD_H
#define VQ_TMPL7WIZARD_H

#include "templates/WizardStandIn.h"

namespace vq {

// The new-exercise wizard of template 7 (memory cards).
class Tmpl7Wizard : public WizardStandIn
{
public:
    Tmpl7Wizard(const QDir &folder, const QString &pageFile, QWidget *parent)
        : WizardStandIn(folder, pageFile, QStringLiteral("tmpl7_sample.xml"),
                        ExerciseConfigFile::Workspace, tr("Pexeso"), parent)
    {
    }
};

} // namespace vq

#endif
