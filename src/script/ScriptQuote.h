#ifndef VQ_SCRIPTQUOTE_H
#define VQ_SCRIPTQUOTE_H

#include <QString>

namespace vq {

// The text as a JavaScript string literal in double quotes. Every character
// that could end the literal or the line (quotes, backslash, line breaks,
// U+2028, U+2029, other control characters) is escaped, and so is "<", so
// that the literal inside an HTML script element can never close the element
// ("</script>") or open a comment. Evaluating the literal gives the text back.
QString jsQuote(const QString &text);

} // namespace vq

#endif
