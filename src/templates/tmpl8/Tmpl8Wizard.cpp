/*
 * Runs the page flow of the container wizard and keeps the collected rows in step with it. The row
 * pages append a row when Next validates them; the click handlers here then compare the page
 * reached with the page it was entered from, to start a list afresh or to take the last row out
 * again. The accessors read the pages' own lists and fields, so there is no second copy to keep up
 * to date, and writeConfigFile turns them into the file.
 */
#include "templates/tmpl8/Tmpl8Wizard.h"

#include "templates/frame/ConfigFileSave.h"
#include "templates/tmpl8/Tmpl8Dialog.h"
#include "templates/tmpl8/Tmpl8WizardPageConts.h"
#include "templates/tmpl8/Tmpl8WizardPageContsDone.h"
#include "templates/tmpl8/Tmpl8WizardPageFinish.h"
#include "templates/tmpl8/Tmpl8WizardPageFirst.h"
#include "templates/tmpl8/Tmpl8WizardPageItems.h"
#include "templates/tmpl8/Tmpl8WizardPageItemsDone.h"
#include "templates/tmpl8/Tmpl8WizardPageLast.h"
#include "templates/tmpl8/Tmpl8WizardPageName.h"
#include "templates/tmpl8/Tmpl8WizardPageOptional.h"

#include <QAbstractButton>
#include <QLineEdit>

namespace vq {

Tmpl8Wizard::Tmpl8Wizard(const QDir &folder, const QString &pageFile, QWidget *parent)
    : ConfigWizardFrame(folder, pageFile, QStringLiteral("sample.xml"), parent)
{
    // addPage numbers the pages upwards in call order, so these calls must keep the order of
    // PageId: the click handlers compare currentId() with those names.
    addPage(new Tmpl8WizardPageFirst);
    pageName = new Tmpl8WizardPageName;
    addPage(pageName);
    pageConts = new Tmpl8WizardPageConts(folder);
    addPage(pageConts);
    addPage(new Tmpl8WizardPageContsDone(this));
    // Must come after pageConts is set: the constructor of the items page fills its container
    // choice through containers(), which dereferences pageConts.
    pageItems = new Tmpl8WizardPageItems(this);
    addPage(pageItems);
    addPage(new Tmpl8WizardPageItemsDone(this));
    addPage(new Tmpl8WizardPageFinish(this));
    pageOptional = new Tmpl8WizardPageOptional(folder);
    addPage(pageOptional);
    addPage(new Tmpl8WizardPageLast);
    setWindowTitle(tr("Průvodce kontejnery"));
    // The wizard has turned the page when these run: they see where the
    // button led.
    connect(button(QWizard::NextButton), &QAbstractButton::clicked, this, &Tmpl8Wizard::nextClicked);
    connect(button(QWizard::BackButton), &QAbstractButton::clicked, this, &Tmpl8Wizard::backClicked);
}

int Tmpl8Wizard::nextId() const
{
    return nextIdSkippingOptional(FinishPage, LastPage);
}

const QList<Tmpl8WizardCont *> &Tmpl8Wizard::containers() const
{
    return pageConts->containers;
}

const QList<Tmpl8WizardItem *> &Tmpl8Wizard::items() const
{
    return pageItems->items;
}

QString Tmpl8Wizard::backgroundName() const
{
    return pageOptional->leBg->text();
}

void Tmpl8Wizard::nextClicked()
{
    // Only a Next that reaches a list page from the page before it starts
    // the list afresh; a Next a page refused turned no page.
    const int from = takeEnteredFrom();
    if (currentId() == ContsPage && from == NamePage) {
        // Clearing comes first because resetFields proposes a colour by the size of the list; an
        // empty list gives the first colour.
        pageConts->clearContainers();
        pageConts->resetFields();
    } else if (currentId() == ItemsPage && from == ContsDonePage) {
        // An item refers to its container by index, so items gathered for an earlier container
        // list would not fit the present one.
        pageItems->clearItems();
        pageItems->resetFields();
    }
}

void Tmpl8Wizard::backClicked()
{
    // The page still shows the row just taken out: the next Next brings it
    // back as edited.
    const int from = takeEnteredFrom();
    if (currentId() == ContsPage && from == ContsDonePage)
        pageConts->removeLast();
    else if (currentId() == ItemsPage && from == ItemsDonePage)
        pageItems->removeLast();
}

void Tmpl8Wizard::newContainer()
{
    pageConts->resetFields();
    // Calling back() directly emits no clicked() from the Back button, so backClicked does not run
    // and the container just added stays in the list.
    back();
}

void Tmpl8Wizard::newItem()
{
    pageItems->resetFields();
    back();
}

bool Tmpl8Wizard::writeConfigFile()
{
    // configText also stores the automatic places in the rows, so they keep them even if the write
    // fails.
    return saveConfigFile(this, configPath, configText().toUtf8(), WizardWriteForm::StreamedText, WriteFailureBox::Critical);
}

QDialog *Tmpl8Wizard::makeConfigurator()
{
    return new Tmpl8Dialog(QDir(exerciseDir), pageFile, this);
}

} // namespace vq

#include "moc_Tmpl8Wizard.cpp"
