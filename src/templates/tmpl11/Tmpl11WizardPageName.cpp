/*
 * Sets up the shared name page with the quiz's picture and heading font.
 */
#include "templates/tmpl11/Tmpl11WizardPageName.h"

#include <QFont>
#include <QPixmap>

namespace vq {

namespace {

// Starts from the application's default font and changes only the size.
QFont quizHeadingFont()
{
    QFont font;
    font.setPointSize(24);
    return font;
}

} // namespace

Tmpl11WizardPageName::Tmpl11WizardPageName(QWidget *parent)
    : WizardPageName(QPixmap(QStringLiteral(":/wizard/tmpl11/resources/images/wizard/tmpl11/kviz_1.png")),
                     quizHeadingFont(), parent)
{
}

} // namespace vq

#include "moc_Tmpl11WizardPageName.cpp"
