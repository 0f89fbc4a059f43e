#include "users/tests/InertTextDocument.h"

#include <QUrl>
#include <QVariant>

namespace vq {

InertTextDocument::InertTextDocument(QObject *parent)
    : QTextDocument(parent)
{
}

QVariant InertTextDocument::loadResource(int type, const QUrl &name)
{
    Q_UNUSED(type);
    Q_UNUSED(name);
    return QVariant();
}

} // namespace vq

#include "moc_InertTextDocument.cpp"
