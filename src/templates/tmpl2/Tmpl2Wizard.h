#ifndef VQ_TMPL2WIZARD_H
#define VQ_TMPL2WIZARD_H

#include "templates/WizardStandIn.h"

namespace vq {

// The new-exercise wizard of template 2 (choices marked in a text): the
// header and task of the exercise. "Dokončit" writes the whole file of the
// template, as the configurator writes it, with an empty text, so that
// the configurator opens on it.
class Tmpl2Wizard : public WizardStandIn
{
public:
    Tmpl2Wizard(const QDir &folder, const QString &pageFile, QWidget *parent);

    // Finishing writes the file first: a file that cannot be written keeps
    // the wizard open.
    void done(int result) override;

private:
    bool writeConfig();
};

} // namespace vq

#endif
