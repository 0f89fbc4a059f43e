/*
 * Collects the containers of the wizard, one for each accepted pass through the page. validatePage
 * copies the fields into a new heap row and appends it to the list, which owns it until removeLast
 * or clearContainers deletes it. resetFields only touches the fields, never the list, but its
 * proposed colour depends on how many containers the list holds.
 */
#include "templates/tmpl8/Tmpl8WizardPageConts.h"

#include "templates/tmpl8/FileSelectWithVal.h"
#include "templates/tmpl8/Tmpl8WizardCont.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace vq {

QColor Tmpl8WizardPageConts::proposedColor(int n)
{
    static const char *const colors[] = {"#ffff00", "#00ffff", "#ff00ff", "#777777"};
    // The cycle is 12 long though only the first four places have their own colour: 4 to 11 share
    // the green, and 12 starts again with yellow.
    const int k = n % 12;
    return QColor(QLatin1String(k < 4 ? colors[k] : "#00ff77"));
}

Tmpl8WizardPageConts::Tmpl8WizardPageConts(const QDir &folder, QWidget *parent)
    : Tmpl8WizardRowPage(folder, tr("Kontejnery"), tr("Zvolte barvu a obrázek nebo popisek kontejneru."),
                         QStringLiteral(":/wizard/tmpl8/resources/images/wizard/tmpl8/kontejner_2.png"), parent)
{
    cbVisible = new QCheckBox(tr("Viditelný"));
    cbVisible->setObjectName(QStringLiteral("cbVisible"));
    column->addWidget(cbVisible);
    column->addStretch(1);
    // Runs after cbVisible is created, because it sets that box too.
    resetFields();
}

Tmpl8WizardPageConts::~Tmpl8WizardPageConts()
{
    clearContainers();
}

void Tmpl8WizardPageConts::clearContainers()
{
    qDeleteAll(containers);
    containers.clear();
}

void Tmpl8WizardPageConts::removeLast()
{
    if (!containers.isEmpty())
        delete containers.takeLast();
}

bool Tmpl8WizardPageConts::validatePage()
{
    // rect keeps its unplaced default here; the place comes later from the layout editor or from
    // configText.
    auto *cont = new Tmpl8WizardCont;
    cont->visible = cbVisible->isChecked();
    cont->color = color;
    cont->transparency = sbTransparency->value();
    cont->image = fsImage->value().path;
    cont->text = leText->text();
    cont->font = font;
    containers.append(cont);
    return true;
}

void Tmpl8WizardPageConts::resetFields()
{
    cbVisible->setChecked(true);
    btnColor->setStyleSheet(QStringLiteral("background: white"));
    fsImage->setFile(false, QString());
    sbTransparency->setValue(0);
    leText->clear();
    font = QFont(QStringLiteral("Arial"), 18);
    // Comes last so that the proposed colour replaces the white button style set above.
    setDefaultColor();
}

void Tmpl8WizardPageConts::setDefaultColor()
{
    showColor(proposedColor(containers.size()));
}

} // namespace vq

#include "moc_Tmpl8WizardPageConts.cpp"
