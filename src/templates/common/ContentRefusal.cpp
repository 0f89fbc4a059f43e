#include "templates/common/ContentRefusal.h"

#include "app/Prompts.h"

#include <QCoreApplication>

namespace vq {

void refuseContent(QWidget *parent, const QString &text)
{
    prompts::warning(parent, QCoreApplication::translate("vq::ContentRefusal", "Chyba"), text);
}

} // namespace vq
