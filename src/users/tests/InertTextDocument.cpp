/*
 * Replaces a text widget's document with one that answers each resource request with an empty
 * value.
 */
#include "users/tests/InertTextDocument.h"

#include <QTextEdit>
#include <QUrl>
#include <QVariant>

namespace vq {

InertTextDocument::InertTextDocument(QObject *parent)
    : QTextDocument(parent)
{
}

void InertTextDocument::installOn(QTextEdit *edit)
{
    // The widget is the parent, so the document goes when the widget does.
    auto *document = new InertTextDocument(edit);
    document->setDefaultFont(edit->font());
    edit->setDocument(document);
}

QVariant InertTextDocument::loadResource(int type, const QUrl &name)
{
    Q_UNUSED(type);
    Q_UNUSED(name);
    return QVariant();
}

} // namespace vq

#include "moc_InertTextDocument.cpp"
