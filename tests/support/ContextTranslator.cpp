/*
 * Installs itself as an application translator for exactly its own lifetime and answers each
 * lookup with context and source text.
 */
#include "ContextTranslator.h"

#include <QCoreApplication>

namespace vqtest {

ContextTranslator::ContextTranslator()
{
    QCoreApplication::installTranslator(this);
}

ContextTranslator::~ContextTranslator()
{
    QCoreApplication::removeTranslator(this);
}

QString ContextTranslator::translate(const char *context, const char *sourceText, const char *, int) const
{
    return QString::fromLatin1(context) + QLatin1Char('/') + QString::fromUtf8(sourceText);
}

bool ContextTranslator::isEmpty() const
{
    // With no translation file loaded, the base class would report itself empty.
    return false;
}

} // namespace vqtest
