#ifndef VQ_TMPL10WIZARD_H
#define VQ_TMPL10WIZARD_H

#include "templates/frame/ConfigWizardFrame.h"

#include <QColor>

namespace vq {

class Tmpl10WizardPageName;
class Tmpl10WizardPageOptional;
class Tmpl10WizardPageScene;

// "Průvodce scénou": the new-exercise wizard of template 10 (pictures moving
// along paths in a scene). The optional page (background and mode) comes
// before the scene page here; Finish writes "tmpl10_sample.xml" whole.
class Tmpl10Wizard : public ConfigWizardFrame
{
    Q_OBJECT
public:
    enum PageId { FirstPage, NamePage, OptionalPage, ScenePage, LastPage };

    Tmpl10Wizard(const QDir &folder, const QString &pageFile, QWidget *parent);

    int nextId() const override;
    // The whole file text from the pages.
    QString configXml();
    // Writes the file whole; false after a warning (the former file stays).
    bool writeConfig();
    bool writeConfigFile() override;

    // Read from the optional page also when it was passed over.
    QString backgroundFile() const;
    QColor backgroundColor() const;
    QString mode() const;

    Tmpl10WizardPageName *namePage() const { return pageName; }
    Tmpl10WizardPageOptional *optionalPage() const { return pageOptional; }
    Tmpl10WizardPageScene *scenePage() const { return pageScene; }

protected:
    QDialog *makeConfigurator() override;

private:
    Tmpl10WizardPageName *pageName = nullptr;
    Tmpl10WizardPageScene *pageScene = nullptr;
    Tmpl10WizardPageOptional *pageOptional = nullptr;
};

} // namespace vq

#endif
