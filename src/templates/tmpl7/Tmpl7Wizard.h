#ifndef VQ_TMPL7WIZARD_H
#define VQ_TMPL7WIZARD_H

#include "templates/frame/ConfigWizardFrame.h"

namespace vq {

class Tmpl7WizardPageImages;
class Tmpl7WizardPageName;
class Tmpl7WizardPageOptional;

// The new-exercise wizard of template 7 (memory cards): the options, the
// heading and task, the card pairs, the background, card backs and board,
// and Finish, which writes "tmpl7_sample.xml" whole.
class Tmpl7Wizard : public ConfigWizardFrame
{
    Q_OBJECT
public:
    Tmpl7Wizard(const QDir &folder, const QString &pageFile, QWidget *parent);

    int nextId() const override;
    // The whole configuration file from the pages.
    QString configXml() const;
    // Writes the file whole; false after a warning (the former file stays as
    // it was).
    bool writeConfigFile() override;

    Tmpl7WizardPageName *namePage() const { return pageName; }
    Tmpl7WizardPageImages *imagesPage() const { return pageImages; }
    Tmpl7WizardPageOptional *optionalPage() const { return pageOptional; }

protected:
    QDialog *makeConfigurator() override;

private:
    Tmpl7WizardPageName *pageName = nullptr;
    Tmpl7WizardPageImages *pageImages = nullptr;
    Tmpl7WizardPageOptional *pageOptional = nullptr;
};

} // namespace vq

#endif
