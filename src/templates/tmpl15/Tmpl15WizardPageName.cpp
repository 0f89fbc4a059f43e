/*
 * Turns the shared name page into one that asks for the task alone, by hiding the header's
 * controls. It also supplies tmpl15WizardPicture, from which the wizard's other pages take their
 * example pictures.
 */
#include "templates/tmpl15/Tmpl15WizardPageName.h"

#include <QFormLayout>
#include <QLayoutItem>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>

namespace vq {

QPixmap tmpl15WizardPicture(const char *name)
{
    return QPixmap(QStringLiteral(":/wizard/tmpl15/resources/images/wizard/tmpl15/") + QLatin1String(name));
}

Tmpl15WizardPageName::Tmpl15WizardPageName(QWidget *parent)
    : WizardPageName(tmpl15WizardPicture("ciselna_osa_1.png"), QFont(), parent)
{
    setTitle(tr("Úkol"));
    setSubTitle(tr("Zadejte úkol."));
    for (QWidget *w : std::initializer_list<QWidget *>{leName, btnNameFont, btnNameCol})
        w->hide();
    if (auto *form = findChild<QFormLayout *>()) {
        // The header's label is reached through the form's first row; a row without a label widget
        // is left alone.
        if (QLayoutItem *label = form->itemAt(0, QFormLayout::LabelRole))
            if (label->widget())
                label->widget()->hide();
    }
    taskFont = QFont(QStringLiteral("Arial"), 18);
}

} // namespace vq

#include "moc_Tmpl15WizardPageName.cpp"
