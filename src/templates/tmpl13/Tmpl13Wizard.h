/*
 * Declares a wizard that keeps pointers to three of its pages, so that toXml can collect the
 * exercise's values from their widgets.
 */
#ifndef VQ_TMPL13WIZARD_H
#define VQ_TMPL13WIZARD_H

#include "templates/frame/ConfigWizardFrame.h"

namespace vq {

class WizardPageName;
class Tmpl13WizardPageImages;
class Tmpl13WizardPageOptional;

// The new-exercise wizard of template 13: pictures to uncover card by card.
class Tmpl13Wizard : public ConfigWizardFrame
{
    Q_OBJECT
public:
    Tmpl13Wizard(const QDir &folder, const QString &pageFile, QWidget *parent);

    int nextId() const override;
    bool toXml(QString &xml) override;

    Tmpl13WizardPageImages *imagesPage() const { return pageImages; }

protected:
    QDialog *makeConfigurator() override;

private:
    // These pages are owned by the wizard through addPage and set once, in the constructor.
    WizardPageName *pageName = nullptr;
    Tmpl13WizardPageImages *pageImages = nullptr;
    Tmpl13WizardPageOptional *pageOptional = nullptr;
};

} // namespace vq

#endif
