#include "templates/tmpl7/Tmpl7WizardPageName.h"

#include <QPixmap>

namespace vq {

namespace {

QFont memoryCardHeadingFont()
{
    QFont font;
    font.setPointSize(24);
    return font;
}

} // namespace

Tmpl7WizardPageName::Tmpl7WizardPageName(QWidget *parent)
    : WizardPageName(QPixmap(QStringLiteral(":/wizard/tmpl7/resources/images/wizard/tmpl7/pexeso_1.png")),
                     memoryCardHeadingFont(), parent)
{
}

} // namespace vq

#include "moc_Tmpl7WizardPageName.cpp"
