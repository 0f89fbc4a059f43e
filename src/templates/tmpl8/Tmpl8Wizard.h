#ifndef VQ_TMPL8WIZARD_H
#define VQ_TMPL8WIZARD_H

#include "templates/frame/ConfigWizardFrame.h"

#include <QList>

namespace vq {

class Tmpl8WizardPageConts;
class Tmpl8WizardPageItems;
class Tmpl8WizardPageName;
class Tmpl8WizardPageOptional;
struct Tmpl8WizardCont;
struct Tmpl8WizardItem;

// The new-exercise wizard of template 8 (items sorted into containers): the
// options, the heading and task, one container after another, one item
// after another, colours, fonts and the layout for all, the background and
// play options, and Finish, which writes "sample.xml" whole.
class Tmpl8Wizard : public ConfigWizardFrame
{
    Q_OBJECT
public:
    enum PageId {
        FirstPage,
        NamePage,
        ContsPage,
        ContsDonePage,
        ItemsPage,
        ItemsDonePage,
        FinishPage,
        OptionalPage,
        LastPage
    };

    Tmpl8Wizard(const QDir &folder, const QString &pageFile, QWidget *parent);

    int nextId() const override;
    const QList<Tmpl8WizardCont *> &containers() const;
    const QList<Tmpl8WizardItem *> &items() const;
    // The background name of the optional page as it stands.
    QString backgroundName() const;
    // The whole configuration file; every box without a place gets its cell
    // of the automatic grid first.
    QString configText();
    // Writes the file whole; false after a warning (the former file stays as
    // it was).
    bool writeConfigFile() override;

    Tmpl8WizardPageName *namePage() const { return pageName; }
    Tmpl8WizardPageConts *containersPage() const { return pageConts; }
    Tmpl8WizardPageItems *itemsPage() const { return pageItems; }
    Tmpl8WizardPageOptional *optionalPage() const { return pageOptional; }

public slots:
    void nextClicked();
    void backClicked();
    void newContainer();
    void newItem();

protected:
    QDialog *makeConfigurator() override;

private:
    Tmpl8WizardPageName *pageName = nullptr;
    Tmpl8WizardPageConts *pageConts = nullptr;
    Tmpl8WizardPageItems *pageItems = nullptr;
    Tmpl8WizardPageOptional *pageOptional = nullptr;
};

} // namespace vq

#endif
