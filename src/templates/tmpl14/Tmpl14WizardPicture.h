#ifndef VQ_TMPL14WIZARDPICTURE_H
#define VQ_TMPL14WIZARDPICTURE_H

#include <QPixmap>

namespace vq {

// An example picture of the secret-word quiz wizard's pages.
inline QPixmap tmpl14WizardPicture(const char *name)
{
    return QPixmap(QStringLiteral(":/wizard/tmpl14/resources/images/wizard/tmpl14/") + QLatin1String(name));
}

} // namespace vq

#endif
