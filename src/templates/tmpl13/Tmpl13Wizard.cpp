/*
 * Puts together the five pages of the wizard and turns what they hold into the exercise's
 * configuration. The constructor adds the pages in the order in which they are shown, and keeps
 * pointers to those whose widgets are read later. toXml copies the widget values into a
 * Tmpl13Settings and leaves the XML itself to tmpl13ConfigXml.
 */
#include "templates/tmpl13/Tmpl13Wizard.h"

#include "templates/tmpl13/Tmpl13ConfigXml.h"
#include "templates/tmpl13/Tmpl13Dialog.h"
#include "templates/tmpl13/Tmpl13WizardPageFirst.h"
#include "templates/tmpl13/Tmpl13WizardPageImages.h"
#include "templates/tmpl13/Tmpl13WizardPageLast.h"
#include "templates/tmpl13/Tmpl13WizardPageName.h"
#include "templates/tmpl13/Tmpl13WizardPageOptional.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>

namespace vq {

Tmpl13Wizard::Tmpl13Wizard(const QDir &folder, const QString &pageFile, QWidget *parent)
    : ConfigWizardFrame(folder, pageFile, tmpl13ConfigFileName(), parent)
{
    addPage(new Tmpl13WizardPageFirst);
    pageName = new Tmpl13WizardPageName;
    addPage(pageName);
    pageImages = new Tmpl13WizardPageImages(folder);
    addPage(pageImages);
    pageOptional = new Tmpl13WizardPageOptional(folder);
    addPage(pageOptional);
    addPage(new Tmpl13WizardPageLast);
    setWindowTitle(tr("Průvodce odkrývačkou"));
}

int Tmpl13Wizard::nextId() const
{
    // The ids follow the order of the addPage calls from 0: 2 is the pictures page, 3 the optional
    // one, 4 the last. A page inserted before them shifts the numbers.
    return nextIdSkippingOptional(2, 4);
}

QDialog *Tmpl13Wizard::makeConfigurator()
{
    return new Tmpl13Dialog(exerciseDir, pageFile, this);
}

bool Tmpl13Wizard::toXml(QString &xml)
{
    Tmpl13Settings s;
    s.bgImg = pageOptional->leBg->text();
    s.bgColor = pageOptional->bgColor;
    s.hdrText = pageName->leName->text();
    s.hdrFont = pageName->nameFont;
    s.hdrColor = pageName->nameColor;
    s.todoText = pageName->leTask->text();
    s.todoFont = pageName->taskFont;
    s.todoColor = pageName->taskColor;
    s.helpText = tmpl13WizardHelpText();
    s.labelContext = "vq::Tmpl13Wizard";
    s.backImg = pageOptional->leBack->text();
    for (int row = 0; row < pageImages->images->count(); ++row) {
        // item() returns null past the end of the list, so a picture without a description row
        // gets an empty text.
        QListWidgetItem *text = pageImages->texts->item(row);
        s.entries.append({pageImages->images->item(row)->text(), text ? text->text() : QString()});
    }
    s.partsV = pageImages->cbPartsV->currentText();
    s.partsH = pageImages->cbPartsH->currentText();
    // Entry 0 of the box is the yes entry; the position is tested because the text is translated.
    s.numbers = pageOptional->cbNumbers->currentIndex() == 0;
    s.ordered = pageOptional->cbOrdered->isChecked();
    s.soundOk = pageOptional->leSnd->text();
    return tmpl13ConfigXml(s, xml);
}

} // namespace vq

#include "moc_Tmpl13Wizard.cpp"
