#ifndef VQ_TEXTFUNCTIONS_H
#define VQ_TEXTFUNCTIONS_H

#include <QString>

namespace vq {

// The text with every single quote written twice; nothing else changes.
QString escapeSqlQuotes(const QString &text);

} // namespace vq

#endif
